#pragma once
#include "core/settings/SettingsContext.h"
#include "core/store/RecordSharing.h"

#include <QString>
#include <memory>

class Database;
class Table;

// Record identifier inputs and the per-run counter.
struct IdState {
    QString location, machine, user;
    qint32 counter = 0;
};

// The store layer of a session (see BaseContext): the local database with the cursors of its
// three shared tables and a cursor for other work, the record identifiers, and the link through
// which stored records are shared.
class StoreContext : public SettingsContext {
public:
    StoreContext(Edition edition, QString documentsFolder);

    // The local store: opened at start-up, closed when it failed to open.
    Database& db() { return *m_db; }
    Table& Tickets() { return *m_ticketTable; }
    Table& Clients() { return *m_clientTable; }
    Table& Parts() { return *m_partTable; }
    Table& Auxiliary() { return *m_auxiliaryTable; }

    IdState ids;

    // The cloud link while there is one; nothing is shared without it.
    RecordSharing* sharing = nullptr;
    // Shares the current row of table (see RecordSharing); true when there is nothing to share
    // with.
    bool Share(const QString& kind, Table& table) const { return !sharing || sharing->Share(kind, table); }

protected:
    ~StoreContext();

private:
    std::unique_ptr<Database> m_db;
    std::unique_ptr<Table> m_ticketTable, m_clientTable, m_partTable, m_auxiliaryTable;
};
