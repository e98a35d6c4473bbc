/*
 * Tests for the catalogue layer: the cursor-backed grid model, the client and part catalogue
 * pages, the composition pickers and the parts lines on a ticket. Each test builds a Store
 * fixture, which is a TestApp with default settings, the table events of both catalogues, an
 * opened local database and an empty message log. Rows are added through the catalogue Store
 * functions with the matching "new" flag set. Tests then read them back through the Table cursor,
 * the CursorModel or the PartsLines list model. Several tests check that storing a row again
 * clears its synced flag, and that a post is pushed to sharing only for local rows with sync on.
 */
#include "TestSupport.h"
#include "core/session/StartUp.h"
#include "core/settings/SettingsStore.h"
#include "core/catalogue/ClientCatalogue.h"
#include "core/catalogue/Composition.h"
#include "core/catalogue/CursorModel.h"
#include "core/catalogue/PartCatalogue.h"
#include "core/catalogue/PartsLines.h"
#include "core/store/Database.h"
#include "core/schema/LocalStore.h"
#include "core/store/Table.h"

#include <gtest/gtest.h>

namespace {

// A state with an opened local store and the catalogue events in place.
struct Store : TestApp {
    // Both catalogues' events are installed before the database is opened, and the message log is
    // cleared last, so that a test only sees messages it raised itself.
    Store()
    {
        ReadSettings(*g, {});
        ClientCatalogue::InstallTableEvents(*g);
        PartCatalogue::InstallTableEvents(*g);
        OpenDatabase(*g);
        rec.messages.clear();
    }
    Table& clients() { return g->Clients(); }
    Table& parts() { return g->Parts(); }

    // The new-client flag is set before each Store, as the Add page does, so every call appends a
    // row instead of editing the client that is current.
    void addClient(const QString& naam, const QString& contact = {}, const QString& email = {})
    {
        ClientForm f;
        f.name = naam;
        f.contactPerson = contact;
        f.email = email;
        g->newCatalogueClient = true;
        ClientCatalogue::Store(*g, f);
    }
    // The form holds order number, description, quantity and price in that order; the quantity is
    // 0 here, and Load later shows it as 1.
    void addPart(const QString& bestelnr, const QString& omschr, double prijs)
    {
        g->newCataloguePart = true;
        PartCatalogue::Store(*g, {bestelnr, omschr, 0, prijs});
    }
    // The values of one column in the cursor's order.
    static QStringList column(Table& t, const QString& name)
    {
        QStringList out;
        // The position is saved so that a test can read a whole column and still have the same
        // current record afterwards; a negative position is left where the loop ends.
        const int keep = t.Position();
        for (t.First(); !t.AtEnd(); t.Next())
            out << t.AsString(name);
        if (keep >= 0)
            t.MoveTo(keep);
        return out;
    }
};

// Reads the client name column of whatever record the cursor is on.
QString currentName(Table& t) { return t.AsString(QStringLiteral("naam")); }

} // namespace

// ---- grids on the cursors -------------------------------------------------------------------

TEST(CatalogueGrid, SearchFindsTheNearestKeyUnderTheCurrentSort)
{
    // Contact persons and e-mail addresses run opposite to the names, so each header click gives a
    // visibly different order.
    Store s;
    s.addClient("Aa", "Zeger", "a@x");
    s.addClient("Bb", "Yvonne", "b@x");
    s.addClient("Cc", "Xander", "c@x");
    CursorModel model(s.clients(), ClientCatalogue::GridColumns(), s.g->jargon);
    ASSERT_EQ(model.rowCount(), 3);
    EXPECT_EQ(model.data(model.index(1, 0)).toString(), "Bb");

    struct Case {
        int header; // -1: no header click
        const char* text;
        const char* found;
    };
    // Search goes to the first key at or after the text under the current sort. In name order "Bz"
    // lands on Cc, "" on the first row and "Zz" past the end on the last row, Cc. Under header 1
    // the contact order is Xander, Yvonne, Zeger, which puts the rows as Cc, Bb, Aa. So "Z" finds
    // Aa, "" finds Cc, and "Zz" stays on the last row, Aa. Header 0 restores name order.
    const Case cases[] = {
        {-1, "B", "Bb"},   {-1, "Bz", "Cc"},  {-1, "", "Aa"}, {-1, "Zz", "Cc"}, {-1, "Bb", "Bb"},
        {1, "Y", "Bb"},    {1, "Z", "Aa"},    {1, "", "Cc"},  {1, "Zz", "Aa"},
        {2, "Xa", "Cc"}, // the e-mail header keeps the contact order
        {0, "C", "Cc"},
    };
    for (const Case& c : cases) {
        if (c.header >= 0)
            model.SortByHeader(c.header);
        model.Search(QString::fromUtf8(c.text));
        EXPECT_EQ(currentName(s.clients()), c.found) << "header " << c.header << " text '" << c.text << "'";
        // The model's current row has to match the table cursor after every search.
        EXPECT_EQ(model.CurrentRow(), s.clients().Position());
    }
    // After the last click the list is in name order again.
    EXPECT_EQ(Store::column(s.clients(), "naam"), QStringList({"Aa", "Bb", "Cc"}));
}

// A header click reorders the rows but leaves the cursor on its record. The grid must report the
// record's new row index.
TEST(CatalogueGrid, HeaderClickOrdersTheRowsAndKeepsTheCurrentRecord)
{
    Store s;
    s.addClient("Aa", "Zeger");
    s.addClient("Bb", "Yvonne");
    s.addClient("Cc", "Xander");
    CursorModel model(s.clients(), ClientCatalogue::GridColumns(), s.g->jargon);
    QList<int> moves;
    QObject::connect(&model, &CursorModel::CurrentRowChanged, [&](int row) { moves << row; });
    // Aa is row 0 in name order. In contact order the rows become Cc, Bb, Aa, so Aa moves to row
    // 2.
    model.SetCurrentRow(0); // Aa
    model.SortByHeader(1);
    EXPECT_EQ(model.data(model.index(0, 0)).toString(), "Cc");
    EXPECT_EQ(currentName(s.clients()), "Aa");
    EXPECT_EQ(model.CurrentRow(), 2);
    ASSERT_FALSE(moves.isEmpty());
    EXPECT_EQ(moves.last(), 2); // the grid follows the record to its new row
    // The header caption comes from the jargon captions passed to the model.
    EXPECT_EQ(model.headerData(1, Qt::Horizontal).toString(), "Contactpers");
}

// The model gets the database here, so a block delete can run as one transaction that is closed
// again afterwards.
TEST(CatalogueGrid, DeletingABlockRemovesExactlyThoseRows)
{
    Store s;
    for (const char* n : {"A1", "A2", "A3", "A4", "A5", "A6", "A7"})
        s.addClient(n);
    CursorModel model(s.clients(), ClientCatalogue::GridColumns(), s.g->jargon, &s.g->db());
    int resets = 0;
    QObject::connect(&model, &QAbstractItemModel::modelReset, [&] { ++resets; });
    // The bounds are zero-based and inclusive: rows 2 to 4 are A3, A4 and A5, and the whole block
    // gives a single model reset.
    model.DeleteRows(2, 4); // grid rows 3 to 5
    EXPECT_EQ(resets, 1);
    EXPECT_FALSE(s.g->db().InTransaction());
    EXPECT_EQ(Store::column(s.clients(), "naam"), QStringList({"A1", "A2", "A6", "A7"}));
    EXPECT_EQ(model.rowCount(), 4);

    // A block reaching the last row, and an empty block, delete nothing beyond it.
    model.DeleteRows(2, 3);
    EXPECT_EQ(Store::column(s.clients(), "naam"), QStringList({"A1", "A2"}));
    // A last row before the first row, and a pair of negative bounds, must both leave the table as
    // it is.
    model.DeleteRows(1, 0);
    model.DeleteRows(-1, -1);
    EXPECT_EQ(Store::column(s.clients(), "naam"), QStringList({"A1", "A2"}));
}

// DeleteCurrent asks the same confirmation through the seams every time. A "no" answer leaves the
// record count at 2.
TEST(CatalogueGrid, NavigatorDeleteAsksFirst)
{
    Store s;
    s.addClient("Aa");
    s.addClient("Bb");
    CursorModel model(s.clients(), ClientCatalogue::GridColumns(), s.g->jargon);
    model.First();
    s.rec.confirmAnswer = false;
    model.DeleteCurrent(s.g->seams);
    EXPECT_EQ(s.clients().RecordCount(), 2);
    s.rec.confirmAnswer = true;
    model.DeleteCurrent(s.g->seams);
    EXPECT_EQ(s.rec.confirmations, QStringList({"Delete record?", "Delete record?"}));
    EXPECT_EQ(Store::column(s.clients(), "naam"), QStringList({"Bb"}));
    // With one record left, Last and then Prior must both stay on Bb.
    model.Last();
    model.Prior();
    EXPECT_EQ(currentName(s.clients()), "Bb");
}

// ---- client catalogue -----------------------------------------------------------------------

TEST(ClientCatalogue, PickingCopiesDataAndRatesIntoTheTicketAndStoresTheClientAgain)
{
    // Every field of the form is filled, so that the equality check after Load covers the whole
    // round trip through the table.
    Store s;
    ClientForm f;
    f.name = "Jansen Installaties";
    f.contactPerson = "Piet";
    f.email = "piet@jansen.nl";
    f.address = "Dorpsstraat 1";
    f.postcode = "1234 AB";
    f.place = "Ede";
    f.rates.vatIncluded = true;
    f.rates.autoComp = false;
    f.rates.work = 45.5;
    f.rates.overtime = 60;
    f.rates.travel = 30;
    f.rates.distance = 0.35;
    f.rates.vatPercentage = 9;
    s.g->newCatalogueClient = true;
    ClientCatalogue::Store(*s.g, f);
    // As if it had just arrived from the cloud.
    s.clients().Edit();
    // The row is posted with synced set, which is how a downloaded row looks, so the later Store
    // can be seen clearing it.
    s.clients().SetBoolean("synced", true);
    s.clients().Post();
    const QString id = s.clients().AsString("id");

    // Catalogue mode is off before Load, the state in which this test picks a client for the
    // ticket.
    s.g->clientCatalogueMode = false;
    const ClientForm loaded = ClientCatalogue::Load(*s.g);
    EXPECT_EQ(loaded, f);
    // CopyIntoTicket returns name, contact person and e-mail, and writes the address, the postcode
    // and place, and all rates into the session's ticket.
    const PickedClient picked = ClientCatalogue::CopyIntoTicket(*s.g, loaded);
    ClientCatalogue::Store(*s.g, loaded);

    EXPECT_EQ(picked.client, "Jansen Installaties");
    EXPECT_EQ(picked.contactPerson, "Piet");
    EXPECT_EQ(picked.email, "piet@jansen.nl");
    const Ticket& b = s.g->ticket;
    EXPECT_EQ(b.address, "Dorpsstraat 1");
    // Postcode and place are joined with one space, "1234 AB" plus "Ede".
    EXPECT_EQ(b.postcodePlace, "1234 AB Ede");
    EXPECT_DOUBLE_EQ(b.rates.work, 45.5);
    EXPECT_DOUBLE_EQ(b.rates.overtime, 60);
    EXPECT_DOUBLE_EQ(b.rates.travel, 30);
    EXPECT_DOUBLE_EQ(b.rates.distance, 0.35);
    EXPECT_DOUBLE_EQ(b.rates.vatPercentage, 9);
    EXPECT_TRUE(b.rates.vatIncluded);
    EXPECT_FALSE(b.rates.autoComp);
    // Stored again: same row, no longer marked as received.
    EXPECT_EQ(s.clients().RecordCount(), 1);
    EXPECT_EQ(s.clients().AsString("id"), id);
    EXPECT_FALSE(s.clients().AsBoolean("synced"));
    // Two empty parts still give the single joining space.
    EXPECT_EQ(ClientCatalogue::JoinPostcodePlace({}, {}), " ");
}

// Load on an empty table returns a default form, and Store then adds a row because there is no
// loaded client to edit. The row gets a 15-character id.
TEST(ClientCatalogue, LoadOnAnEmptyCatalogueGivesAnEmptyPageAndOkCreatesAClient)
{
    Store s;
    const ClientForm f = ClientCatalogue::Load(*s.g);
    EXPECT_EQ(f, ClientForm{});
    ClientCatalogue::Store(*s.g, f);
    ASSERT_EQ(s.clients().RecordCount(), 1);
    EXPECT_EQ(s.clients().AsString("id").size(), 15);
}

TEST(ClientCatalogue, AddThenBackThenLoadEditsTheLoadedClient)
{
    Store s;
    s.addClient("Aa");
    s.addClient("Bb");
    // Add sets the new-client flag and seeds the rates from the device settings, here checked on
    // the VAT percentage.
    const ClientForm fresh = ClientCatalogue::Add(*s.g);
    EXPECT_TRUE(s.g->newCatalogueClient);
    EXPECT_DOUBLE_EQ(fresh.rates.vatPercentage, s.g->settings.device.rates.vatPercentage);
    // "Terug" on the client page changes nothing; "Laden" on Bb, then OK.
    s.clients().Locate("naam", "Bb");
    // Load after Add clears the new state, so the following Store edits Bb and the count stays 2.
    ClientForm f = ClientCatalogue::Load(*s.g);
    f.country = "NL";
    ClientCatalogue::Store(*s.g, f);
    EXPECT_EQ(s.clients().RecordCount(), 2);
    ASSERT_TRUE(s.clients().Locate("naam", "Bb"));
    EXPECT_EQ(s.clients().AsString("land"), "NL");
}

// Store edits the client that Load read, not the record under the cursor when OK is pressed.
TEST(ClientCatalogue, OkEditsTheLoadedClientWhereverTheCursorIsAndKeepsThePageWhenItWentAway)
{
    Store s;
    s.addClient("Aa");
    s.addClient("Bb");
    ASSERT_TRUE(s.clients().Locate("naam", "Bb"));
    ClientForm f = ClientCatalogue::Load(*s.g);
    // Something else moves the cursor while the page is open.
    ASSERT_TRUE(s.clients().Locate("naam", "Aa"));
    f.name = "Bb gewijzigd";
    ClientCatalogue::Store(*s.g, f);
    EXPECT_EQ(Store::column(s.clients(), "naam"), QStringList({"Aa", "Bb gewijzigd"}));

    // The loaded client deleted meanwhile: the page's values become a client of their own.
    ASSERT_TRUE(s.clients().Locate("naam", "Bb gewijzigd"));
    // The client is deleted after Load, so Store finds no loaded row and appends the page's values
    // as a new client.
    f = ClientCatalogue::Load(*s.g);
    s.clients().Delete();
    f.name = "Cc";
    ClientCatalogue::Store(*s.g, f);
    EXPECT_EQ(Store::column(s.clients(), "naam"), QStringList({"Aa", "Cc"}));
}

// Posting through the installed events gives the row a 15-character id. It pushes the row to
// sharing with kind "og" for clients or "od" for parts, and plays a sound, but only when cloud
// sync is on and the row is not marked synced.
TEST(CatalogueEvents, AStoreIsPushedOnlyWhenSyncIsOnAndTheRowIsLocal)
{
    struct Case {
        const char* name;
        bool cloud;
        bool fromCloud;
        bool pushed;
    };
    for (const Case c : {Case{"sync off", false, false, false}, Case{"local change", true, false, true},
                         Case{"downloaded row", true, true, false}}) {
        for (const char* kind : {"og", "od"}) {
            Store s;
            QStringList pushes;
            SharingRecorder sharing;
            s.g->sharing = &sharing;
            sharing.share = [&](const QString& k, Table& t) {
                pushes << k + ":" + t.AsString("id");
                return true; // went out
            };
            s.g->cloudSyncEnabled = c.cloud;
            // Clients are given a name and parts a description, the one field each kind needs to
            // be posted.
            Table& t = QString(kind) == "og" ? s.clients() : s.parts();
            t.Append();
            t.SetString(QString(kind) == "og" ? "naam" : "omschr", "x");
            if (c.fromCloud)
                t.SetBoolean("synced", true);
            t.Post();
            const QString id = t.AsString("id");
            EXPECT_EQ(id.size(), 15) << c.name;
            EXPECT_EQ(pushes, c.pushed ? QStringList{QString(kind) + ":" + id} : QStringList()) << c.name << kind;
            EXPECT_EQ(s.rec.sounds, c.pushed ? QStringList{"woosh.mp3"} : QStringList()) << c.name << kind;
            // Any local edit marks the row as not synced again.
            t.Edit();
            EXPECT_FALSE(t.AsBoolean("synced"));
            // Cancel drops the edit, so the check of the synced flag changes nothing in the table.
            t.Cancel();
        }
    }
}

// ---- parts catalogue and the composition pickers --------------------------------------------

TEST(PartCatalogue, LoadSetsQuantityOneAndAddClearsThePage)
{
    // On an empty catalogue Load still sets quantity 1. After a part is added, Load returns its
    // fields with quantity 1 and clears the new-part flag. Add returns an empty form and sets the
    // flag again.
    Store s;
    EXPECT_EQ(PartCatalogue::Load(*s.g), (PartForm{"", "", 1, 0}));
    s.addPart("B-7", "Bocht 22", 3.25);
    EXPECT_EQ(PartCatalogue::Load(*s.g), (PartForm{"B-7", "Bocht 22", 1, 3.25}));
    EXPECT_FALSE(s.g->newCataloguePart);
    EXPECT_EQ(PartCatalogue::Add(*s.g), PartForm{});
    EXPECT_TRUE(s.g->newCataloguePart);
}

// The composition picker is shown only for one exact company name, matched case-sensitively. For
// that firm a description with exactly five "/" counts as composed and is not stored; four or six
// are stored, as is any description for other names.
TEST(PartCatalogue, PickerFirmKeepsComposedDescriptionsOutOfTheCatalogue)
{
    struct Case {
        const char* bedrijf;
        const char* omschr;
        bool stored;
    };
    const Case cases[] = {
        {"Pelmont", "CV/22/13/./Elastomeer", true},       // four "/"
        {"Pelmont", "CV/22/13/./Elastomeer/.", false},    // five: composed
        {"Pelmont", "CV/22/13/./Elastomeer/./x", true},   // six
        {"pelmont", "CV/22/13/./Elastomeer/.", true},     // other letter case: not the firm
        {"Jansen BV", "CV/22/13/./Elastomeer/.", true},
    };
    for (const Case& c : cases) {
        Store s;
        s.g->settings.company.companyName = c.bedrijf;
        EXPECT_EQ(PartCatalogue::ShowsComposition(*s.g), QString(c.bedrijf) == "Pelmont");
        s.g->newCataloguePart = true;
        PartCatalogue::Store(*s.g, {"", c.omschr, 2, 1.5});
        EXPECT_EQ(s.parts().RecordCount(), c.stored ? 1 : 0) << c.bedrijf << " " << c.omschr;
    }
}

TEST(Composition, ComposesSixFieldsWithPointsForEmptyChoices)
{
    using namespace Composition;
    // An empty choice becomes ".", so six empty choices give "./././././.".
    EXPECT_EQ(Compose({}), "./././././.");
    EXPECT_EQ(Compose({"CV", "22", "", "", "Elastomeer", ""}), "CV/22/././Elastomeer/.");
    // Every entry of every picker keeps a composed text at five "/".
    const std::pair<Picker, int> sizes[] = {{Pipe, 31}, {Size, 64}, {Thickness, 19}, {Round, 23}, {Material, 23}, {Finish, 4}};
    for (auto [picker, size] : sizes) {
        EXPECT_EQ(Entries(picker).size(), size) << picker;
        for (const QString& e : Entries(picker))
            EXPECT_FALSE(e.contains('/')) << e.toStdString();
    }
    EXPECT_EQ(Entries(Pipe).first(), "GKW");
    EXPECT_EQ(Entries(Pipe).last(), "Prefab");
    EXPECT_EQ(Entries(Size)[29], "0-25");
    EXPECT_EQ(Entries(Size).last(), "1000 ltr");
    // Some entries keep a trailing space, and the match includes it.
    EXPECT_TRUE(Entries(Material).contains("Wol rol "));
    EXPECT_TRUE(Entries(Material).contains("Soundac "));
    EXPECT_EQ(Entries(Finish), QStringList({"Aluminiumplaat", "Isogenopak", "Eindmanchet", "Mylarfolie"}));
}

// ---- parts lines on a ticket ----------------------------------------------------------------

namespace {
// The ticket number and id are set so that lines are added to a ticket that exists. The PartsLines
// member is built on the session after the Store base has set it up.
struct Lines : Store {
    Lines() : lines(*g)
    {
        g->ticket.number = "1-20200001";
        g->ticket.id = "NEWNEW";
    }
    // Add, choose the current catalogue part, OK.
    void addFromCatalogue(double aantal = 1, double prijs = -1)
    {
        // ASSERT in this helper only returns from the helper, so a failed add leaves the calling
        // test running without the line.
        ASSERT_TRUE(lines.AddLine());
        PartForm f = lines.LoadFromCatalogue();
        f.quantity = aantal;
        // A negative price, the default, keeps the catalogue part's own price.
        if (prijs >= 0)
            f.price = prijs;
        // Confirming a part from the catalogue has to lead back to the parts list.
        ASSERT_EQ(lines.ConfirmPart(f), PartPageExit::PartsList);
    }
    // The captions of the list model rows, in display order.
    QStringList shown()
    {
        QStringList out;
        for (int i = 0; i < lines.model().count(); ++i)
            out << lines.model().item(i).caption;
        return out;
    }
    PartsLines lines;
};
} // namespace

// FillPartsList(1) opens the used-parts list; list 2 is the needed parts, as the maxima test
// shows. Ticket lines are indexed from 1, so the first line is usedParts[1].
TEST(PartsLines, AddingAPartFromTheCatalogueMakesALineAndStoresThePartAgain)
{
    Lines l;
    l.addPart("K-15", "Knie 15", 2.5);
    // The part is marked synced so that the Store done by ConfirmPart can be seen clearing the
    // flag.
    l.parts().Edit();
    l.parts().SetBoolean("synced", true);
    l.parts().Post();
    l.lines.FillPartsList(1);
    l.addFromCatalogue();

    ASSERT_EQ(l.lines.model().count(), 1);
    EXPECT_EQ(l.lines.model().item(0).caption, "Knie 15");
    EXPECT_EQ(l.lines.model().item(0).description, "K-15");
    // The badge shows the quantity followed by " x".
    EXPECT_EQ(l.lines.model().item(0).badge, "1 x");
    const PartLine& line = l.g->ticket.usedParts[1];
    EXPECT_EQ(line.quantity, 1);
    EXPECT_DOUBLE_EQ(line.price, 2.5);
    EXPECT_DOUBLE_EQ(line.amount, 2.5);
    EXPECT_EQ(l.g->ticket.usedCount, 1);
    // The adding flag of list 1 is cleared once the line is confirmed.
    EXPECT_FALSE(l.g->addingLine[1]);
    EXPECT_EQ(l.parts().RecordCount(), 1);
    EXPECT_FALSE(l.parts().AsBoolean("synced")); // stored again

    // A changed price reaches the catalogue part too; quantities round halves to even.
    l.addFromCatalogue(2.5, 4.0);
    // A quantity of 2.5 rounds half to even, giving 2, and the amount is 2 times 4.0 = 8.0. The
    // new price is written to the same catalogue part, so the part count stays 1.
    EXPECT_EQ(l.g->ticket.usedParts[2].quantity, 2);
    EXPECT_DOUBLE_EQ(l.g->ticket.usedParts[2].amount, 8.0);
    EXPECT_DOUBLE_EQ(l.parts().AsFloat("prijs"), 4.0);
    EXPECT_EQ(l.parts().RecordCount(), 1);
}

TEST(PartsLines, BackFromTheCatalogueOrThePartPageLeavesTheListAsItWas)
{
    Lines l;
    l.addPart("A", "Alpha", 1);
    l.lines.FillPartsList(1);
    l.addFromCatalogue();
    const QStringList before = l.shown();

    // AddLine puts an extra row in the list model at once, so count is 2 while the catalogue is
    // open.
    ASSERT_TRUE(l.lines.AddLine());
    EXPECT_EQ(l.lines.model().count(), 2);
    // Leaving the catalogue removes that row and clears the adding flag of list 1.
    EXPECT_FALSE(l.lines.LeaveCatalogue()); // back to the parts list
    EXPECT_EQ(l.shown(), before);
    EXPECT_FALSE(l.g->addingLine[1]);

    ASSERT_TRUE(l.lines.AddLine());
    l.lines.NewCataloguePart();
    EXPECT_EQ(l.lines.LeavePartPage(), PartPageExit::PartsList);
    EXPECT_EQ(l.shown(), before);
    // TakeCount sets the ticket's used count from the lines. After the two abandoned adds it is
    // still 1, and no catalogue part was created.
    l.lines.TakeCount();
    EXPECT_EQ(l.g->ticket.usedCount, 1);
    EXPECT_EQ(l.parts().RecordCount(), 1);
}

TEST(PartsLines, DeletingLineTwoOfFourMovesTheLaterLinesUp)
{
    Lines l;
    l.lines.FillPartsList(1);
    for (const char* d : {"L1", "L2", "L3", "L4"}) {
        l.addPart(d, d, 1);
        l.addFromCatalogue();
    }
    ASSERT_EQ(l.shown(), QStringList({"L1", "L2", "L3", "L4"}));
    // DeleteLine takes a zero-based row, so 1 removes L2; -1 is ignored.
    l.lines.DeleteLine(1);
    l.lines.DeleteLine(-1);
    EXPECT_EQ(l.shown(), QStringList({"L1", "L3", "L4"}));
    // The later lines move up one place in the one-based ticket array.
    EXPECT_EQ(l.g->ticket.usedParts[2].description, "L3");
    EXPECT_EQ(l.g->ticket.usedParts[3].description, "L4");
    EXPECT_EQ(l.g->ticket.usedCount, 4); // the count follows when the page is left
    l.lines.TakeCount();
    EXPECT_EQ(l.g->ticket.usedCount, 3);
}

// List 1 allows as many lines as the used maximum, and list 2 as many as the needed maximum, so a
// needed maximum of 0 allows none. A refused AddLine returns false, shows one message and adds no
// row.
TEST(PartsLines, TheMaximaStopTheAddButton)
{
    struct Case {
        int maxUsed, maxNeeded, list, allowed;
        const char* message;
    };
    const Case cases[] = {
        {13, 0, 1, 13, "Maximum aantal gebruikte onderdelen op kolvarn."},
        {11, 2, 2, 2, "Maximum aantal benodigde onderdelen op kolvarn."},
        {13, 0, 2, 0, "Maximum aantal benodigde onderdelen op kolvarn."},
    };
    for (const Case& c : cases) {
        Lines l;
        l.g->settings.device.maxUsedLines = c.maxUsed;
        l.g->settings.device.maxNeededLines = c.maxNeeded;
        l.lines.FillPartsList(c.list);
        for (int i = 0; i < c.allowed; ++i) {
            ASSERT_TRUE(l.lines.AddLine());
            // ConfirmPart is called without a catalogue part, so these lines need no parts in the
            // catalogue.
            l.lines.ConfirmPart({"x", "x", 1, 0});
        }
        EXPECT_TRUE(l.rec.messages.isEmpty());
        EXPECT_FALSE(l.lines.AddLine());
        EXPECT_EQ(l.rec.messages, QStringList{c.message});
        EXPECT_EQ(l.lines.model().count(), c.allowed);
    }
}

// An opened line is matched to its catalogue part by identity, not by the catalogue cursor. Here
// the cursor is on Filter, yet the new price goes to Pomp.
TEST(PartsLines, AnOpenedLineUpdatesThePartItCameFromAndNothingElse)
{
    Lines l;
    l.addPart("P-1", "Pomp", 100);
    l.addPart("F-1", "Filter", 10);
    l.lines.FillPartsList(1);
    ASSERT_TRUE(l.parts().Locate("omschr", "Pomp"));
    l.addFromCatalogue();
    // The catalogue's cursor moves on to another part before the line is opened again.
    ASSERT_TRUE(l.parts().Locate("omschr", "Filter"));

    // OpenLine takes a zero-based row and returns the line's fields as a form, or nothing when the
    // row does not exist.
    auto form = l.lines.OpenLine(0);
    ASSERT_TRUE(form);
    EXPECT_EQ(*form, (PartForm{"P-1", "Pomp", 1, 100}));
    form->price = 120;
    l.lines.ConfirmPart(*form);
    ASSERT_TRUE(l.parts().Locate("omschr", "Pomp"));
    EXPECT_DOUBLE_EQ(l.parts().AsFloat("prijs"), 120);
    ASSERT_TRUE(l.parts().Locate("omschr", "Filter"));
    EXPECT_DOUBLE_EQ(l.parts().AsFloat("prijs"), 10);
    EXPECT_EQ(l.parts().RecordCount(), 2);

    // A line whose part is no longer in the catalogue brings it back, even after an add that
    // was left with "Terug".
    ASSERT_TRUE(l.parts().Locate("omschr", "Pomp"));
    // After the part is deleted and an add is left through the part page, confirming the opened
    // line adds the part back. The new-part flag ends up false.
    l.parts().Delete();
    ASSERT_TRUE(l.lines.AddLine());
    l.lines.NewCataloguePart();
    l.lines.LeavePartPage();
    form = l.lines.OpenLine(0);
    l.lines.ConfirmPart(*form);
    EXPECT_EQ(l.parts().RecordCount(), 2);
    EXPECT_TRUE(l.parts().Locate("omschr", "Pomp"));
    EXPECT_FALSE(l.g->newCataloguePart);
    EXPECT_FALSE(l.lines.OpenLine(5));
}
