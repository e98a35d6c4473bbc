/*
 * Stores and applies ticket templates in the sjabloon table. Each function opens its own Templates
 * cursor, ordered on naam, so positioning it never moves the document's ticket cursor.
 * writeContents and readContents copy the same set of fields in opposite directions, and changing
 * wraps each edit or append so that a throwing write is cancelled rather than left pending. Name
 * lookups go through Find, which lists all templates and compares trimmed names without regard to
 * case, so saving under an existing name overwrites that template. NewTicketFromTemplate reads a
 * template into a scratch Ticket, lets NewTicket reset the current one, then copies the template
 * fields over it and dates it today.
 */
#include "core/office/TicketTemplates.h"

#include "core/base/Errors.h"
#include "core/document/DocumentContext.h"
#include "core/document/TicketSheet.h"
#include "core/store/RecordId.h"
#include "core/store/Table.h"
#include "core/ticket/TicketStorage.h"

#include <algorithm>

namespace TicketTemplates {
namespace {

const QString kTable = QStringLiteral("sjabloon");

// Builds a numbered column name: col("tw", 3) gives "tw3".
QString col(const char* stem, int k) { return QLatin1String(stem) + QString::number(k); }

// The client's texts and the work location: what a template keeps of the general page.
const std::pair<const char*, QString Ticket::*> kTexts[] = {
    {"opdrachtgever", &Ticket::client}, {"contactpers", &Ticket::contactPerson}, {"email", &Ticket::email},
    {"adres", &Ticket::address},                 {"pcplaats", &Ticket::postcodePlace},       {"werklocatie", &Ticket::workLocation},
};

// A cursor of its own over the templates: no other cursor of the program moves with it.
struct Templates {
    // The cursor is opened on construction and goes with the object when the calling function
    // returns.
    explicit Templates(DocumentContext& g) : table(g.db(), kTable, QStringLiteral("naam")) { table.Open(); }
    Table table;
};

void writeContents(Table& t, const Ticket& b)
{
    for (const auto& [column, field] : kTexts)
        t.SetString(QLatin1String(column), b.*field);
    t.SetString(QStringLiteral("werkzh"), JoinLines(b.workLines));
    // Indices 1 to 10 of workTypes are stored, so index 0 is never written; names are stored only
    // for kinds 7 to 10.
    for (int k = 1; k <= 10; ++k)
        t.SetBoolean(col("tw", k), b.workTypes[k]);
    for (int k = 7; k <= 10; ++k)
        t.SetString(col("twd", k), b.workTypeNames[k]);
    WritePartsLines(t, b);
    WriteRates(t, b.rates); // the client's rates, which picking the client puts into a ticket
}

// The template's contents onto a ticket; the other fields of the ticket stay as they are.
void readContents(const Table& t, Ticket& b)
{
    for (const auto& [column, field] : kTexts)
        b.*field = t.AsString(QLatin1String(column));
    b.workLines = SplitLines(t.AsString(QStringLiteral("werkzh")));
    for (int k = 1; k <= 10; ++k)
        b.workTypes[k] = t.AsBoolean(col("tw", k));
    for (int k = 7; k <= 10; ++k)
        b.workTypeNames[k] = t.AsString(col("twd", k));
    ReadPartsLines(t, b);
    b.rates = ReadRates(t);
}

// Runs a change of the current row; a failure cancels it before it goes on.
template <class F> void changing(Table& t, F&& change)
{
    try {
        change();
        // Post commits the row; if the change or Post throws, Cancel drops the pending edit and
        // the exception goes on to the caller.
        t.Post();
    } catch (...) {
        t.Cancel();
        throw;
    }
}

} // namespace

QList<TicketTemplate> List(DocumentContext& g)
{
    Templates templates(g);
    Table& t = templates.table;
    QList<TicketTemplate> list;
    // The IsEmpty test ends the loop at once on an empty table.
    for (t.First(); !t.IsEmpty() && !t.AtEnd(); t.Next())
        list.append({t.AsString(QStringLiteral("id")), t.AsString(QStringLiteral("naam")),
                     t.AsString(QStringLiteral("opdrachtgever"))});
    // Sorted by name in the user's locale collation; stable_sort keeps table order for equal
    // names.
    std::stable_sort(list.begin(), list.end(), [](const TicketTemplate& a, const TicketTemplate& b) {
        return a.name.localeAwareCompare(b.name) < 0;
    });
    return list;
}

std::optional<TicketTemplate> Find(DocumentContext& g, const QString& name)
{
    const QString wanted = name.trimmed();
    // Scans every template on each call, and the first whose trimmed name matches wins, so "
    // Boiler " finds "boiler".
    for (const TicketTemplate& t : List(g))
        if (t.name.trimmed().compare(wanted, Qt::CaseInsensitive) == 0)
            return t;
    return std::nullopt;
}

QString SaveCurrentTicket(DocumentContext& g, const QString& name)
{
    const QString trimmedName = name.trimmed();
    if (trimmedName.isEmpty())
        throw UserError(g.Translate(QStringLiteral("Geef het sjabloon een naam.")));
    // Find's own cursor is already gone by the time this one opens.
    const std::optional<TicketTemplate> existing = Find(g, trimmedName);
    Templates templates(g);
    Table& t = templates.table;
    QString id;
    // If the found id can no longer be located, a new record with a fresh id is appended instead.
    if (existing && t.Locate(QStringLiteral("id"), existing->id)) {
        id = existing->id;
        t.Edit();
    } else {
        id = NewRecordId(g);
        t.Append();
    }
    changing(t, [&] {
        t.SetString(QStringLiteral("id"), id);
        t.SetString(QStringLiteral("naam"), trimmedName);
        // Saves from the document's current ticket; id and name are written on every save, also on
        // an overwrite.
        writeContents(t, g.ticket);
    });
    return id;
}

bool Rename(DocumentContext& g, const QString& id, const QString& name)
{
    const QString trimmedName = name.trimmed();
    if (trimmedName.isEmpty())
        return false;
    const std::optional<TicketTemplate> same = Find(g, trimmedName);
    // Renaming a template to its own name, or to a case variant of it, is allowed, because the
    // match carries the same id.
    if (same && same->id != id)
        return false;
    Templates templates(g);
    Table& t = templates.table;
    if (!t.Locate(QStringLiteral("id"), id))
        return false;
    t.Edit();
    changing(t, [&] { t.SetString(QStringLiteral("naam"), trimmedName); });
    return true;
}

bool Remove(DocumentContext& g, const QString& id)
{
    Templates templates(g);
    Table& t = templates.table;
    if (!t.Locate(QStringLiteral("id"), id))
        return false;
    t.Delete();
    return true;
}

std::optional<TicketDetails> NewTicketFromTemplate(DocumentContext& g, const QString& id)
{
    Ticket contents;
    {
        Templates templates(g);
        Table& t = templates.table;
        if (!t.Locate(QStringLiteral("id"), id))
            return std::nullopt;
        readContents(t, contents);
    }
    // NewTicket resets g.ticket; only the fields copied below come from the template, and every
    // other field keeps what NewTicket gave it.
    TicketDetails details = NewTicket(g);
    Ticket& b = g.ticket;
    for (const auto& [column, field] : kTexts)
        b.*field = contents.*field;
    b.workLines = contents.workLines;
    b.workTypes = contents.workTypes;
    b.workTypeNames = contents.workTypeNames;
    b.usedCount = contents.usedCount;
    b.neededCount = contents.neededCount;
    b.usedParts = contents.usedParts;
    b.neededParts = contents.neededParts;
    b.rates = contents.rates;

    // Today comes from the context's clock; the ticket gets it in the stored date format along
    // with its ISO week number.
    const QDate today = g.seams.Now().date();
    b.date = FormatDate(today);
    b.week = today.weekNumber();
    details.general = b.date;
    const QString summary = TypeSummary(g);
    // An empty type summary is shown as NoDetail().
    details.type = summary.isEmpty() ? NoDetail() : summary;
    // The document reserves rows for at least the template's lines, as on a load.
    AdjustDocumentPlanToTicket(g, b.usedCount, b.neededCount);
    return details;
}

} // namespace TicketTemplates
