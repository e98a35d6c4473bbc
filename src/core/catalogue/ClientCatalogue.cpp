/*
 * Moves a client between the Clients table, the client page's ClientForm and the current ticket.
 * Load and Add prepare a form and set the shared flags newCatalogueClient and loadedClientRow.
 * Store reads those flags, so it relies on one of Load or Add having run first. CopyIntoTicket
 * writes address, postcode-place and rates into g.ticket and returns the texts for the ticket's
 * general page.
 */
#include "core/catalogue/ClientCatalogue.h"

#include "core/catalogue/CatalogueEvents.h"
#include "core/catalogue/CatalogueContext.h"
#include "core/store/Table.h"
#include "core/ticket/TicketStorage.h"

namespace ClientCatalogue {

QList<GridColumn> GridColumns()
{
    return {
        {QStringLiteral("naam"), QStringLiteral("FNCGridOGNaam"), QStringLiteral("Naam"), 100, QStringLiteral("naam")},
        {QStringLiteral("contactpers"), QStringLiteral("FNCGridOGContactpers"), QStringLiteral("Contactpers"), 100,
         QStringLiteral("contactpers")},
        // The e-mail header changes nothing.
        {QStringLiteral("email"), QStringLiteral("FNCGridOGEmail"), QStringLiteral("Email"), 191, QString()},
    };
}

ClientForm Load(CatalogueContext& g)
{
    ClientForm f;
    Table& t = g.Clients();
    // A closed or empty table leaves the form default-built: empty texts and rates with autoComp
    // false.
    if (t.IsOpen() && !t.IsEmpty()) {
        f.name = t.AsString(QStringLiteral("naam"));
        f.contactPerson = t.AsString(QStringLiteral("contactpers"));
        f.email = t.AsString(QStringLiteral("email"));
        f.address = t.AsString(QStringLiteral("adres"));
        f.postcode = t.AsString(QStringLiteral("pc"));
        f.place = t.AsString(QStringLiteral("plaats"));
        f.country = t.AsString(QStringLiteral("land"));
        f.vatNumber = t.AsString(QStringLiteral("btwnr"));
        f.debtorNumber = t.AsString(QStringLiteral("debnr"));
        f.phone = t.AsString(QStringLiteral("telnr"));
        f.mobile = t.AsString(QStringLiteral("mobnr"));
        f.rates = ReadRates(t);
    }
    // Recorded even when the table is empty, so that Store can fall back to appending through
    // EditLoadedRow.
    g.loadedClientRow = t.IsOpen() ? t.CurrentRowId() : -1;
    // A Load after Add cancels the pending new client.
    g.newCatalogueClient = false;
    return f;
}

ClientForm Add(CatalogueContext& g)
{
    const Settings::Device& d = g.settings.device;
    ClientForm f;
    // Only the rates are prefilled, copied from the device settings.
    f.rates = d.rates;
    g.newCatalogueClient = true;
    return f;
}

QString JoinPostcodePlace(const QString& postcode, const QString& place)
{
    // Always exactly one blank: "A1" and "Town" give "A1 Town", and two empty texts give " ".
    return postcode + QLatin1Char(' ') + place;
}

PickedClient CopyIntoTicket(CatalogueContext& g, const ClientForm& f)
{
    Ticket& b = g.ticket;
    b.address = f.address;
    b.postcodePlace = JoinPostcodePlace(f.postcode, f.place);
    b.rates = f.rates;
    // Name, contact and e-mail are not put into the ticket here; the caller receives them.
    return {f.name, f.contactPerson, f.email};
}

void Store(CatalogueContext& g, const ClientForm& f)
{
    Table& t = g.Clients();
    if (g.newCatalogueClient) {
        // Cleared before the append.
        g.newCatalogueClient = false;
        t.Append();
    } else {
        EditLoadedRow(t, g.loadedClientRow);
    }
    t.SetString(QStringLiteral("naam"), f.name);
    t.SetString(QStringLiteral("contactpers"), f.contactPerson);
    t.SetString(QStringLiteral("email"), f.email);
    t.SetString(QStringLiteral("adres"), f.address);
    t.SetString(QStringLiteral("pc"), f.postcode);
    t.SetString(QStringLiteral("plaats"), f.place);
    t.SetString(QStringLiteral("land"), f.country);
    t.SetString(QStringLiteral("btwnr"), f.vatNumber);
    t.SetString(QStringLiteral("debnr"), f.debtorNumber);
    t.SetString(QStringLiteral("telnr"), f.phone);
    t.SetString(QStringLiteral("mobnr"), f.mobile);
    WriteRates(t, f.rates);
    // Posting runs the AfterPost event installed below, which may send the row to the other units.
    t.Post();
}

void InstallTableEvents(CatalogueContext& g)
{
    InstallCatalogueEvents(g, g.Clients(), QStringLiteral("og"));
}

} // namespace ClientCatalogue
