/*
 * Creates the synchronisation tables and their indexes when absent, running each statement through
 * the auxiliary cursor inside one transaction.
 */
#include "core/store/SyncTables.h"

#include "core/store/Database.h"
#include "core/store/Table.h"
#include "core/store/StoreContext.h"

namespace {
// IF NOT EXISTS turns each statement into a no-op once the object exists, so a second run changes
// nothing. The indexes are listed after the tables they cover.
const char* const kSyncTables[] = {
    "CREATE TABLE IF NOT EXISTS outbox (rec VARCHAR(20), kind VARCHAR(2), id VARCHAR(15), source VARCHAR(15), "
    "units VARCHAR(30), attempts INT, lasterror VARCHAR(200), queued VARCHAR(24), sent VARCHAR(24), settle BOOLEAN)",
    "CREATE TABLE IF NOT EXISTS conflicts (kind VARCHAR(2), copy VARCHAR(15), record VARCHAR(15), created VARCHAR(24))",
    "CREATE TABLE IF NOT EXISTS syncstatus (item VARCHAR(10), moment VARCHAR(24), detail VARCHAR(500))",
    // Entries and copies are looked up by their key on every store and every downloaded row.
    "CREATE INDEX IF NOT EXISTS outbox_rec ON outbox (rec)",
    "CREATE INDEX IF NOT EXISTS conflicts_copy ON conflicts (copy)",
};
}

void AddSyncTables(StoreContext& g)
{
    // If a statement throws, InTransaction rolls back the ones already run and rethrows.
    g.db().InTransaction([&] {
        for (const char* sql : kSyncTables)
            g.Auxiliary().ExecSQL(QLatin1String(sql));
    });
}
