/*
 * Reads and writes the parts catalogue table on behalf of the part page. Load copies the cursor's
 * current row into a PartForm and records its row id, while Add only marks that the next store
 * must append. Store then either appends or edits the recorded row, whereas StoreMatching looks
 * the row up by order number and description. Both write through writePart, which posts, and both
 * skip a description that Composition reports as composed for the configured company. GridColumns
 * gives the catalogue grid two columns, each sorted by its own field.
 */
#include "core/catalogue/PartCatalogue.h"

#include "core/catalogue/CatalogueEvents.h"
#include "core/catalogue/Composition.h"
#include "core/catalogue/CatalogueContext.h"
#include "core/store/Table.h"

namespace PartCatalogue {

namespace {
// The caller has already put the row in append or edit state; this writes the three catalogue
// fields and posts. The quantity is never written.
void writePart(Table& t, const PartForm& f)
{
    t.SetString(QStringLiteral("bestelnr"), f.partNumber);
    t.SetString(QStringLiteral("omschr"), f.description);
    t.SetFloat(QStringLiteral("prijs"), f.price);
    t.Post();
}

// Makes the part with exactly this order number and description current. The description has
// an index; only when its first match has another order number are the rows read in one pass.
bool locatePart(Table& t, const QString& partNumber, const QString& description)
{
    // Locate on the indexed description lands on its first match. A miss means no row can match
    // both values, so no scan is needed.
    if (!t.Locate(QStringLiteral("omschr"), description))
        return false;
    if (t.AsString(QStringLiteral("bestelnr")) == partNumber)
        return true;
    // Example: two rows share the description "Filter", with order numbers A1 and B2, and B2 is
    // wanted. Locate lands on A1, so the scan runs and found keeps the first row id Scan reports
    // with both values equal.
    qint64 found = -1;
    t.Scan({QStringLiteral("bestelnr"), QStringLiteral("omschr")}, [&](qint64 rowid, const QVector<QVariant>& v) {
        if (found < 0 && v[0].toString() == partNumber && v[1].toString() == description)
            found = rowid;
    });
    return found >= 0 && t.GotoRowId(found);
}
} // namespace

QList<GridColumn> GridColumns()
{
    return {
        {QStringLiteral("bestelnr"), QStringLiteral("FNCGridODBestelnr"), QStringLiteral("Bestelnr"), 68,
         QStringLiteral("bestelnr")},
        {QStringLiteral("omschr"), QStringLiteral("FNCGridODOmschr"), QStringLiteral("Omschr"), 323, QStringLiteral("omschr")},
    };
}

PartForm Load(CatalogueContext& g)
{
    PartForm f;
    Table& t = g.Parts();
    if (t.IsOpen() && !t.IsEmpty()) {
        f.partNumber = t.AsString(QStringLiteral("bestelnr"));
        f.description = t.AsString(QStringLiteral("omschr"));
        f.price = t.AsFloat(QStringLiteral("prijs"));
    }
    // Store edits this row id later. It is -1 only when the table is closed.
    g.loadedPartRow = t.IsOpen() ? t.CurrentRowId() : -1;
    f.quantity = 1;
    // Clearing the add flag makes a following Store edit the loaded row instead of appending.
    g.newCataloguePart = false;
    return f;
}

PartForm Add(CatalogueContext& g)
{
    g.newCataloguePart = true;
    return {};
}

bool ShowsComposition(const CatalogueContext& g) { return Composition::ShowsPickers(g.settings.company.companyName); }

void Store(CatalogueContext& g, const PartForm& f)
{
    // When the description is composed, nothing is appended or edited, and newCataloguePart stays
    // as it was.
    if (Composition::IsComposedForFirm(g.settings.company.companyName, f.description))
        return;
    Table& t = g.Parts();
    // The add flag is used by one store only. Any further Store goes to EditLoadedRow.
    if (g.newCataloguePart) {
        g.newCataloguePart = false;
        t.Append();
    } else {
        EditLoadedRow(t, g.loadedPartRow);
    }
    writePart(t, f);
}

bool StoreMatching(CatalogueContext& g, const QString& partNumber, const QString& description, const PartForm& f)
{
    if (Composition::IsComposedForFirm(g.settings.company.companyName, f.description))
        return false;
    Table& t = g.Parts();
    // An exact match is edited in place, so a line's part is updated rather than added a second
    // time.
    if (locatePart(t, partNumber, description))
        t.Edit();
    else
        t.Append();
    writePart(t, f);
    return true;
}

void InstallTableEvents(CatalogueContext& g)
{
    // "od" is the same code CloudColumns::Code gives the parts kind.
    InstallCatalogueEvents(g, g.Parts(), QStringLiteral("od"));
}

} // namespace PartCatalogue
