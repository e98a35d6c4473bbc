/*
 * Fills a new record of a table with an id from NewRecordId(g) and sets its handtekening and
 * handtekening2 columns to null.
 */
#include "core/ticket/BonStore.h"

#include "core/session/Session.h"
#include "core/store/KVid.h"
#include "core/store/Table.h"

void BonTableNewRecord(Session& g, Table& t)
{
    t.SetString(QStringLiteral("id"), NewRecordId(g));
    t.SetNull(QStringLiteral("handtekening"));
    t.SetNull(QStringLiteral("handtekening2"));
}
