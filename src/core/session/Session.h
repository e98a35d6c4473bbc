#pragma once
#include "core/catalogue/CatalogueContext.h"
#include "core/cloud/CloudActions.h"

#include <QString>
#include <memory>

class CloudSync;

// The application state for one documents folder: every layer of BaseContext's list, and the
// link with the company's cloud database. The executable (or a test) creates it before the
// window and destroys it after; the window and its pages hold references to it and own no
// state. There are no hidden globals: a test may make as many sessions as it likes.
class Session : public CatalogueContext {
public:
    Session(Edition edition, QString documentsFolder);
    ~Session();

    CloudActions cloud;

    // The link with the company's cloud database: (re)created by StartCloud, as the window does
    // when it opens and a test does to start a device again on the same folder. It shares the
    // stored records (StoreContext::sharing) and fills in `cloud`.
    CloudSync& StartCloud();
    bool HasCloud() const { return m_cloud != nullptr; }
    CloudSync& Cloud() { return *m_cloud; }

private:
    // Declared last: it refers to everything above and goes first.
    std::unique_ptr<CloudSync> m_cloud;
};
