#pragma once
#include "core/ticket/Ticket.h"
#include "core/ticket/TicketStorage.h"

#include <QList>
#include <QString>
#include <optional>

class DocumentContext;

// Named templates of routine work, kept in the local table sjabloon (never shared with other
// units): the kinds of work, the work description, the parts lines, the client with its
// address and rates, and the work location of a ticket. A new ticket can start from one.

struct TicketTemplate {
    QString id;
    QString name;
    QString client; // the client it starts a ticket for
};

namespace TicketTemplates {

// The templates by name.
QList<TicketTemplate> List(DocumentContext& g);
// The template with this name (compared without regard to case), if there is one.
std::optional<TicketTemplate> Find(DocumentContext& g, const QString& name);

// Saves the current ticket's template contents under the name (trimmed); a template of that
// name is replaced. Returns the template's id. Throws UserError for an empty name.
QString SaveCurrentTicket(DocumentContext& g, const QString& name);
// Renames a template; false when the name is empty or another template has it, or there is no
// such template.
bool Rename(DocumentContext& g, const QString& id, const QString& name);
// Deletes a template; false when there is none with that id.
bool Remove(DocumentContext& g, const QString& id);

// A new current ticket from the template: a fresh number and id as "+" gives them, today's
// date, and the template's contents; the document is widened for its parts lines. Nothing is
// stored until a page is confirmed. Returns nothing (and uses no number) when there is no
// such template.
std::optional<TicketDetails> NewTicketFromTemplate(DocumentContext& g, const QString& id);

} // namespace TicketTemplates
