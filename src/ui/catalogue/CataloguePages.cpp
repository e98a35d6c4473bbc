#include "ui/catalogue/CataloguePages.h"

#include "ui/catalogue/ClientPages.h"
#include "ui/catalogue/OverviewPage.h"
#include "ui/catalogue/PartPages.h"
#include "ui/app/TFMain.h"

CataloguePages InstallCataloguePages(TFMain& w)
{
    CataloguePages p;
    p.clients = new ClientPages(w);
    p.parts = new PartPages(w);
    p.overview = new OverviewPage(w);
    return p;
}
