/*
 * Routes the ticket overview's buttons to the ticket storage functions. Copy uses the Tickets
 * cursor's current row, and DeleteRows uses 0-based grid rows. GridColumns makes each of its three
 * columns sortable by its own field.
 */
#include "core/catalogue/TicketOverview.h"

#include "core/catalogue/CatalogueContext.h"
#include "core/store/Table.h"
#include "core/ticket/TicketStorage.h"

namespace TicketOverview {

QList<GridColumn> GridColumns()
{
    return {
        {QStringLiteral("bonnr"), QStringLiteral("FNCGridKVBonnr"), QStringLiteral("Bonnr"), 100, QStringLiteral("bonnr")},
        {QStringLiteral("datum"), QStringLiteral("FNCGridKVDatum"), QStringLiteral("Datum"), 100, QStringLiteral("datum")},
        {QStringLiteral("opdrachtgever"), QStringLiteral("FNCGridKVOpdrachtgever"), QStringLiteral("Opdrachtgever"), 191,
         QStringLiteral("opdrachtgever")},
    };
}

QString CurrentId(CatalogueContext& g)
{
    Table& t = g.Tickets();
    // A closed or empty table gives an empty id, which Copy passes on to CopyTicket unchanged.
    return t.IsOpen() && !t.IsEmpty() ? t.AsString(QStringLiteral("id")) : QString();
}

void Copy(CatalogueContext& g) { CopyTicket(g, CurrentId(g)); }

void DeleteRows(CatalogueContext& g, int first, int last) { DeleteTicketRows(g, first, last); }


} // namespace TicketOverview
