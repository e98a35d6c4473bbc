#include "core/session/Session.h"

#include "core/cloud/CloudSync.h"

Session::Session(Edition e, QString documentsFolder) : CatalogueContext(e, std::move(documentsFolder)) {}

Session::~Session() = default;

CloudSync& Session::StartCloud()
{
    m_cloud.reset(); // the old link stops sharing and empties `cloud` as it goes
    m_cloud = std::make_unique<CloudSync>(*this, cloud);
    return *m_cloud;
}
