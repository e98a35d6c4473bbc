#pragma once
#include "core/catalogue/CursorModel.h"
#include "core/settings/Settings.h"

#include <QString>

class CatalogueContext;
class Table;
struct Settings;

// The values of the client page, in the order of its controls.
struct ClientForm {
    QString name, contactPerson, email, address, postcode, place, country, phone, mobile; // Algemeen
    QString debtorNumber, vatNumber;                                                   // Financieel
    Rates rates{.autoComp = false}; // "Inc" chosen: vatIncluded

    bool operator==(const ClientForm&) const = default;
};

// The texts that a picked client puts into the general page of the ticket editor.
struct PickedClient {
    QString client, contactPerson, email;
};

namespace ClientCatalogue {

// Ranges of the number boxes of the client page.
constexpr double MaxRate = 100000;
constexpr double MaxVat = 100;

QList<GridColumn> GridColumns();

// "Laden": the current client, or an empty page on an empty catalogue. Clears
// newCatalogueClient and remembers the row (loadedClientRow), so that the next confirmation
// edits the loaded client.
ClientForm Load(CatalogueContext& g);

// The add button: an empty page with the default rates. Sets newCatalogueClient.
ClientForm Add(CatalogueContext& g);

// "OK" on the client page, step one, only when the client is picked for the current ticket
// (clientCatalogueMode false): the client's address and rates go into the ticket; the
// returned texts are for the ticket's general page, which takes them over when confirmed.
PickedClient CopyIntoTicket(CatalogueContext& g, const ClientForm& form);

// "OK" on the client page, step two: the client is stored, inserted after the add button,
// otherwise the loaded client is edited (inserted when the catalogue was empty).
void Store(CatalogueContext& g, const ClientForm& form);

// The postcode and place of a ticket: postcode, one blank, place.
QString JoinPostcodePlace(const QString& postcode, const QString& place);

// The row events of Clients: a new identifier for a new row, not-synced after an
// edit, and the push to the other units after a store of a local change.
void InstallTableEvents(CatalogueContext& g);

} // namespace ClientCatalogue
