/*
 * Creates the client, parts and overview pages on the host and returns pointers to all three.
 */
#include "ui/catalogue/CataloguePages.h"

#include "ui/catalogue/ClientPages.h"
#include "ui/catalogue/OverviewPage.h"
#include "ui/catalogue/PartPages.h"
#include "ui/app/PageHost.h"

CataloguePages InstallCataloguePages(PageHost& w)
{
    CataloguePages p;
    p.clients = new ClientPages(w);
    p.parts = new PartPages(w);
    p.overview = new OverviewPage(w);
    return p;
}
