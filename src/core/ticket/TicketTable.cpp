/*
 * Gives each new bon row its id from NewRecordId, which StoreTicket then copies into the ticket,
 * and nulls both signature columns.
 */
#include "core/ticket/TicketTable.h"

#include "core/store/StoreContext.h"
#include "core/store/RecordId.h"
#include "core/store/Table.h"

void InitTicketRow(StoreContext& g, Table& t)
{
    t.SetString(QStringLiteral("id"), NewRecordId(g));
    t.SetNull(QStringLiteral("handtekening"));
    t.SetNull(QStringLiteral("handtekening2"));
}
