/*
 * Creates the session's database connection and its four cursors, each bound to that connection,
 * so m_db must exist before any Table.
 */
#include "core/store/StoreContext.h"

#include "core/store/Database.h"
#include "core/store/Table.h"

StoreContext::StoreContext(Edition e, QString documentsFolder)
    : SettingsContext(e, std::move(documentsFolder)), m_db(std::make_unique<Database>())
{
    m_ticketTable = std::make_unique<Table>(*m_db, QStringLiteral("bon"), QStringLiteral("bonnr"));
    m_clientTable = std::make_unique<Table>(*m_db, QStringLiteral("opdrachtgever"), QStringLiteral("naam"));
    m_partTable = std::make_unique<Table>(*m_db, QStringLiteral("onderdeel"), QStringLiteral("omschr"));
    m_auxiliaryTable = std::make_unique<Table>(*m_db, QString());
}

// Members are destroyed in reverse declaration order, so the cursors go before the Database they
// register with.
StoreContext::~StoreContext() = default;
