#include "core/session/Session.h"

#include "core/cloud/CloudSync.h"
#include "core/settings/SettingsStore.h"
#include "core/store/Database.h"
#include "core/store/Table.h"

namespace {
QString withSlash(QString folder)
{
    if (!folder.endsWith(QLatin1Char('/')))
        folder += QLatin1Char('/');
    return folder;
}
}

Session::Session(Edition e, QString documentsFolder)
    : edition(e)
    , settings(SettingsStore::Defaults(e))
    , m_documents(withSlash(std::move(documentsFolder)))
    , m_db(std::make_unique<Database>())
{
    m_ticketTable = std::make_unique<Table>(*m_db, QStringLiteral("bon"), QStringLiteral("bonnr"));
    m_clientTable = std::make_unique<Table>(*m_db, QStringLiteral("opdrachtgever"), QStringLiteral("naam"));
    m_partTable = std::make_unique<Table>(*m_db, QStringLiteral("onderdeel"), QStringLiteral("omschr"));
    m_auxiliaryTable = std::make_unique<Table>(*m_db, QString());
}

Session::~Session() = default;

CloudSync& Session::StartCloud()
{
    m_cloud.reset(); // the old link empties `cloud` as it goes
    m_cloud = std::make_unique<CloudSync>(*this);
    return *m_cloud;
}

void Session::PlaySound(const QString& name) const
{
    seams.PlaySound(m_documents + name);
}
