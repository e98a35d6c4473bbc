/*
 * Drives the main window through its catalogue pages with simulated clicks and key presses, then
 * checks both the visible widgets and the session tables behind them. Each test builds a fresh
 * Window. The Window owns a temporary documents folder holding the template database and sounds, a
 * recorder that captures shown messages, and the session and window built on that folder. Parts
 * and clients are seeded straight through the catalogue stores, and tickets through StoreTicket.
 * The tests then move between pages by object name and compare the page name, the grid rows and
 * the current record of the Parts, Clients and Tickets tables.
 */
#include "TestSupport.h"
#include "ui/app/Widgets.h"
#include "ui/app/MainWindow.h"
#include "core/catalogue/ClientCatalogue.h"
#include "core/catalogue/CursorModel.h"
#include "core/catalogue/PartCatalogue.h"
#include "core/document/TicketSheet.h"
#include "core/store/Database.h"
#include "core/store/Table.h"
#include "core/ticket/TicketStorage.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QDir>
#include <QDoubleSpinBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QTableView>
#include <QTest>
#include <gtest/gtest.h>

namespace {
// Members are built in declaration order, so docs is filled before session takes its path, and rec
// exists before the window's setup callback attaches it.
struct Window {
    Window() : session(Edition::Dutch, docs.path()), w(session, [this](Session& g) { rec.Attach(g); })
    {
        w.resize(480, 800);
        w.show();
        // Clearing after show drops whatever start-up reported, so each test's message checks see
        // only its own actions.
        rec.messages.clear();
    }
    // An immediately invoked lambda fills the folder with the template database and sounds before
    // any later member reads it.
    TempDocs docs = [] { TempDocs d; d.InstallTemplateDatabase(); d.InstallSounds(); return d; }();
    SeamRecorder rec;
    Session session;
    MainWindow w;

    Session& g() { return w.session(); }
    template <class T = QWidget> T* find(const char* name)
    {
        T* found = w.findChild<T*>(QLatin1String(name));
        // EXPECT rather than ASSERT: a missing widget is recorded as a failure naming it, and
        // nullptr goes back to the caller.
        EXPECT_TRUE(found) << name;
        return found;
    }
    void click(const char* name)
    {
        auto* b = find<QAbstractButton>(name);
        // A fatal assertion here returns only from this helper, not from the test; the failure is
        // still recorded and the test goes on.
        ASSERT_TRUE(b);
        b->click();
    }
    // A mouse click on a row of a grid, as a user makes it.
    void clickRow(const char* grid, int row)
    {
        auto* view = find<QTableView>(grid);
        ASSERT_TRUE(view);
        // Scrolling first puts the row inside the viewport, so its visual rect lies on screen and
        // the click lands on it.
        view->scrollTo(view->model()->index(row, 0));
        // Clicks the centre of the row's first cell in viewport coordinates, so the selection goes
        // through the view's own mouse handling.
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(view->model()->index(row, 0)).center());
    }
    void addPart(const QString& bestelnr, const QString& omschr, double prijs)
    {
        // The flag is raised before every store; the add button on the parts page raises the same
        // flag, as CompositionRowsFollowTheCompanyOnEachAdd checks.
        g().newCataloguePart = true;
        PartCatalogue::Store(g(), {bestelnr, omschr, 0, prijs});
    }
    void addClient(const QString& naam, const QString& contact, const QString& email = {})
    {
        ClientForm f;
        f.name = naam;
        f.contactPerson = contact;
        f.email = email;
        // As with parts, the new-client flag is raised before the store call.
        g().newCatalogueClient = true;
        ClientCatalogue::Store(g(), f);
    }
    QString page() const { return w.CurrentPageName(); }
    void newTicket() { click("SBNew"); }
};
} // namespace

TEST(CataloguePages, APartFromTheCatalogueBecomesALineOfTheTicket)
{
    Window win;
    ASSERT_TRUE(win.g().db().IsOpen());
    win.addPart("B-22", "Bocht 22", 1.75);
    win.addPart("K-15", "Knie 15", 2.5);
    win.addPart("T-28", "T-stuk 28", 4);
    win.newTicket();
    ASSERT_TRUE(win.g().ticket.IsCurrent());

    win.click("ListBoxItemGebruikt");
    EXPECT_EQ(win.page(), "TabItemGB");
    EXPECT_EQ(win.find<QLabel>("LabelGB")->text(), "Gebruikt");
    // The add button on the used-parts page opens the parts catalogue for picking, so
    // catalogueMode stays false; opening it from the menu sets it.
    win.click("SBAddGB");
    EXPECT_EQ(win.page(), "TabItemDBOnderdelen");
    EXPECT_FALSE(win.g().catalogueMode);

    // Sorted by description: Bocht, Knie, T-stuk. Pick Knie with the mouse.
    win.clickRow("FNCGridOD", 1);
    // Clicking row 1 of the three description-sorted rows makes that part current in the Parts
    // table itself, not only in the grid.
    EXPECT_EQ(win.g().Parts().AsString("omschr"), "Knie 15");
    win.click("SBLoadOnderdeel");
    EXPECT_EQ(win.page(), "TabItemOnderdeel");
    EXPECT_EQ(win.find<QLineEdit>("EditOmschr")->text(), "Knie 15");
    EXPECT_EQ(win.find<QDoubleSpinBox>("NumberBoxAantal")->value(), 1);
    // The quantity starts at 1 and one plus step makes it 2, which is the value aantal1 holds once
    // SBGBOK stores the ticket.
    win.click("ButtonPlusAantal");
    win.click("SBOnderdeelOK");

    EXPECT_EQ(win.page(), "TabItemGB");
    auto* list = win.find<QListView>("TableViewGB");
    ASSERT_EQ(list->model()->rowCount(), 1);
    EXPECT_EQ(list->model()->index(0, 0).data().toString(), "Knie 15");

    win.click("SBGBOK");
    EXPECT_EQ(win.page(), "TabItemMain");
    Table& bon = win.g().Tickets();
    ASSERT_EQ(bon.RecordCount(), 1);
    // With one line added numodd is 1, and that line's text and quantity are in the columns
    // suffixed 1.
    EXPECT_EQ(bon.AsInteger("numodd"), 1);
    EXPECT_EQ(bon.AsString("omschr1"), "Knie 15");
    EXPECT_EQ(bon.AsInteger("aantal1"), 2);

    // The line is on the document.
    FillDocument(win.g());
    // Only the first ten columns of each sheet row are searched; the text may sit in any of them.
    bool onDocument = false;
    for (int row = 0; row < win.g().sheet.RowCount(); ++row)
        for (int col = 0; col < 10; ++col)
            onDocument |= win.g().sheet.Text(col, row) == "Knie 15";
    EXPECT_TRUE(onDocument);
}

TEST(CataloguePages, ThePartsListNeedsACurrentTicket)
{
    Window win;
    win.click("ListBoxItemGebruikt");
    // Without a current ticket the used-parts item refuses: the main page stays, and exactly one
    // message is recorded.
    EXPECT_EQ(win.page(), "TabItemMain");
    EXPECT_EQ(win.rec.messages, QStringList{"Maak eerst nieuwe bon (+) of laad een bon uit het overzicht."});
}

TEST(CataloguePages, GridAndCursorMoveTogether)
{
    Window win;
    // The store order differs from both sort orders. By description the order is Afsluiter, Bocht,
    // Clip; by number it is 100, 200, 300.
    for (const auto& [nr, d] : {std::pair{"300", "Afsluiter"}, std::pair{"100", "Bocht"}, std::pair{"200", "Clip"}})
        win.addPart(nr, d, 1);
    win.click("ListBoxItemOD");
    EXPECT_TRUE(win.g().catalogueMode);
    auto* grid = win.find<QTableView>("FNCGridOD");
    Table& parts = win.g().Parts();

    // No description starts with "Bz". The search makes Clip current, the first description
    // sorting after the typed text, at row 2.
    QTest::keyClicks(win.find<QLineEdit>("SearchEditOD"), "Bz");
    EXPECT_EQ(parts.AsString("omschr"), "Clip");
    EXPECT_EQ(grid->currentIndex().row(), 2);

    // "Bestelnr" header: the order follows the order numbers; the found part stays current.
    QTest::mouseClick(grid->horizontalHeader()->viewport(), Qt::LeftButton, {},
                      QPoint(grid->horizontalHeader()->sectionViewportPosition(0) + 5, 5));
    EXPECT_EQ(grid->model()->index(0, 0).data().toString(), "100");
    // Sorted by number the rows are 100 Bocht, 200 Clip, 300 Afsluiter, so the current part moves
    // to row 1 and stays Clip.
    EXPECT_EQ(grid->currentIndex().row(), 1);
    EXPECT_EQ(parts.AsString("omschr"), "Clip");

    win.click("BindNavigatorODFirst");
    EXPECT_EQ(grid->currentIndex().row(), 0);
    win.click("BindNavigatorODNext");
    win.click("BindNavigatorODNext");
    // First goes to row 0 (100); two Next steps reach row 2, number 300.
    EXPECT_EQ(parts.AsString("bestelnr"), "300");
    EXPECT_EQ(grid->currentIndex().row(), 2);

    win.click("SBSelectAllOdd");
    win.click("SBDeleteOnderdeelDB");
    // Select-all followed by delete empties both the table and the grid's model.
    EXPECT_EQ(parts.RecordCount(), 0);
    EXPECT_EQ(grid->model()->rowCount(), 0);
    win.click("SBDBOnderdeelTerug");
    EXPECT_EQ(win.page(), "TabItemMain");
    EXPECT_FALSE(win.g().catalogueMode);
}

TEST(CataloguePages, ClientCatalogueBuildsAListAndPicksAClientForTheTicket)
{
    Window win;
    win.click("ListBoxItemOG");
    EXPECT_EQ(win.page(), "TabItemDBOpdrachtgevers");
    EXPECT_TRUE(win.g().clientCatalogueMode);
    for (const char* name : {"Visser", "Bakker"}) {
        win.click("SBAddOpdrachtgeverDB");
        EXPECT_EQ(win.page(), "TabItemOpdrachtgever");
        win.find<QLineEdit>("EditXOpdrachtgever")->setText(name);
        win.find<QLineEdit>("EditXPC")->setText("1234 AB");
        win.find<QLineEdit>("EditXPlaats")->setText("Ede");
        win.click("ButtonOGPlusPrijsWerk");
        win.click("SBOpdrachtgeverOK");
        EXPECT_EQ(win.page(), "TabItemDBOpdrachtgevers");
    }
    auto* grid = win.find<QTableView>("FNCGridOG");
    ASSERT_EQ(grid->model()->rowCount(), 2);
    // The grid sorts by name, so the second name entered is at row 0.
    EXPECT_EQ(grid->model()->index(0, 0).data().toString(), "Bakker");
    win.click("SBDBOpdrachtgeverTerug");
    EXPECT_EQ(win.page(), "TabItemMain");
    EXPECT_FALSE(win.g().clientCatalogueMode);

    // Picking for the ticket: the catalogue is reached from the ticket's client field.
    win.newTicket();
    win.click("ListBoxItemAlgemeen");
    ASSERT_EQ(win.page(), "TabItemAlgemeen");
    auto* clientField = win.find<QLineEdit>("EditOpdrachtgever");
    // A click on the ticket's client field opens the client catalogue for picking, so
    // clientCatalogueMode stays false, unlike when it is opened from the menu.
    QTest::mouseClick(clientField, Qt::LeftButton);
    EXPECT_EQ(win.page(), "TabItemDBOpdrachtgevers");
    EXPECT_FALSE(win.g().clientCatalogueMode);
    // Row 1 after sorting holds the first name entered.
    win.clickRow("FNCGridOG", 1);
    win.click("SBLoadOpdrachtgever");
    EXPECT_EQ(win.find<QLineEdit>("EditXOpdrachtgever")->text(), "Visser");
    win.click("SBOpdrachtgeverOK");
    EXPECT_EQ(win.page(), "TabItemAlgemeen");
    // Postcode and place are joined with a space, "1234 AB" and "Ede" giving "1234 AB Ede". The
    // one plus step on the client form puts the work rate one above the device rate.
    EXPECT_EQ(win.g().ticket.postcodePlace, "1234 AB Ede");
    EXPECT_DOUBLE_EQ(win.g().ticket.rates.work, win.g().settings.device.rates.work + 1);
    EXPECT_EQ(clientField->text(), "Visser");
    // Picking a client adds no record: the count stays at the two entered.
    EXPECT_EQ(win.g().Clients().RecordCount(), 2);
    // The general page's OK takes the name into the stored ticket.
    win.click("SBAlgemeenOK");
    EXPECT_EQ(win.g().ticket.client, "Visser");
    ASSERT_TRUE(win.g().Tickets().Locate("id", win.g().ticket.id));
    EXPECT_EQ(win.g().Tickets().AsString("pcplaats"), "1234 AB Ede");
}

TEST(CataloguePages, CompositionRowsFollowTheCompanyOnEachAdd)
{
    Window win;
    win.click("ListBoxItemOD");
    auto* row = win.find("ListBoxLeiding");
    // The name in its stored casing shows the row and all capitals hide it. The third pass shows
    // it again, so the check is case-sensitive and is made on each add.
    for (const auto& [bedrijf, shown] : {std::pair{"Pelmont", true}, std::pair{"PELMONT", false}, std::pair{"Pelmont", true}}) {
        win.g().settings.company.companyName = bedrijf;
        win.click("SBAddOnderdeelDB");
        EXPECT_EQ(!row->isHidden(), shown) << bedrijf;
        EXPECT_TRUE(win.g().newCataloguePart);
        win.click("SBOnderdeelTerug");
        EXPECT_EQ(win.page(), "TabItemDBOnderdelen");
    }
    // Compose: the chosen entries and points, then the pickers are reset.
    win.click("SBAddOnderdeelDB");
    win.find<QComboBox>("ComboBoxLeiding")->setCurrentText("CV");
    win.find<QComboBox>("ComboBoxMaat")->setCurrentText("22");
    win.find<QComboBox>("ComboBoxMateriaal")->setCurrentText("Elastomeer");
    win.click("ButtonSamenstellingOK");
    // The three picks fill their positions in a slash-separated description and the unpicked
    // positions show as dots; index -1 afterwards shows the pickers were cleared.
    EXPECT_EQ(win.find<QLineEdit>("EditOmschr")->text(), "CV/22/././Elastomeer/.");
    EXPECT_EQ(win.find<QComboBox>("ComboBoxLeiding")->currentIndex(), -1);
    win.click("SBOnderdeelOK");
    EXPECT_EQ(win.page(), "TabItemDBOnderdelen");
    EXPECT_EQ(win.g().Parts().RecordCount(), 0); // composed: not in the firm's catalogue
}

TEST(CataloguePages, OverviewFindsCopiesAndDeletesTickets)
{
    Window win;
    for (const char* client : {"Visser", "Bakker", "Jansen"}) {
        win.newTicket();
        win.g().ticket.client = client;
        // A fixed date means the three tickets differ only in their client.
        win.g().ticket.date = "01-03-2021";
        StoreTicket(win.g());
    }
    win.click("SBOverzicht");
    EXPECT_EQ(win.page(), "TabItemOverzicht");
    auto* grid = win.find<QTableView>("FNCGridKV");
    ASSERT_EQ(grid->model()->rowCount(), 3);
    Table& bon = win.g().Tickets();

    // Sort on the client, then find by the start of a name.
    QTest::mouseClick(grid->horizontalHeader()->viewport(), Qt::LeftButton, {},
                      QPoint(grid->horizontalHeader()->sectionViewportPosition(2) + 5, 5));
    QTest::keyClicks(win.find<QLineEdit>("SearchEditKV"), "Ja");
    EXPECT_EQ(bon.AsString("opdrachtgever"), "Jansen");
    EXPECT_EQ(grid->currentIndex().row(), 1);

    win.click("SBCopyBon");
    // Copying adds a fourth row. Deleting the clicked row 0 brings the count back to three.
    EXPECT_EQ(grid->model()->rowCount(), 4);
    win.clickRow("FNCGridKV", 0);
    win.click("SBDeleteBon");
    EXPECT_EQ(grid->model()->rowCount(), 3);

    win.clickRow("FNCGridKV", 0);
    const QString bonnr = bon.AsString("bonnr");
    win.click("SBLoad");
    EXPECT_EQ(win.page(), "TabItemMain");
    // Loading the clicked ticket makes it the session's ticket, and its number also becomes the
    // window title.
    EXPECT_EQ(win.g().ticket.number, bonnr);
    EXPECT_EQ(win.w.TitleLabel()->text(), bonnr);

    win.click("SBOverzicht");
    win.click("SBSelectAll");
    win.click("SBDeleteBon");
    EXPECT_EQ(bon.RecordCount(), 0);
    EXPECT_EQ(grid->model()->rowCount(), 0);
}

// Screenshots of the three list pages, written when KV_SCREENSHOT_DIR names a folder.
TEST(CataloguePages, Screenshots)
{
    const QString dir = QString::fromLocal8Bit(qgetenv("KV_SCREENSHOT_DIR"));
    // Without the variable the test is skipped rather than failed.
    if (dir.isEmpty())
        GTEST_SKIP() << "KV_SCREENSHOT_DIR not set";
    Window win;
    // Resized below the fixture's 480 by 800, so the shots come out smaller than the test window.
    win.w.resize(420, 760);
    const std::tuple<const char*, const char*, const char*> clients[] = {
        {"Bakker Installatietechniek", "Johan Bakker", "johan@bakker-it.nl"},
        {"De Vries Klimaat", "Anouk de Vries", "anouk@devriesklimaat.nl"},
        {"Gemeente Ede", "Facilitair bureau", "facilitair@ede.nl"},
        {"Jansen & Zonen", "Piet Jansen", "piet@jansenzonen.nl"},
        {"Mulder Vastgoed", "Sanne Mulder", "s.mulder@muldervastgoed.nl"},
        {"Visser Bouw", "Kees Visser", "kees@visserbouw.nl"}};
    for (auto [n, c, e] : clients)
        win.addClient(n, c, e);
    const std::tuple<const char*, const char*, double> parts[] = {
        {"KV-1501", "Knie 15 mm koper", 1.35},        {"KV-2201", "Knie 22 mm koper", 1.95},
        {"AF-0022", "Kogelafsluiter 22 mm", 12.5},    {"EL-1322", "Elastomeer 13x22", 3.2},
        {"PO-0025", "Circulatiepomp 25-60", 189},     {"TS-2828", "T-stuk 28 mm", 2.9}};
    for (auto [nr, d, p] : parts)
        win.addPart(nr, d, p);
    for (const char* client : {"Bakker Installatietechniek", "Gemeente Ede", "Visser Bouw"}) {
        win.newTicket();
        win.g().ticket.client = client;
        win.g().ticket.date = "15-02-2021";
        StoreTicket(win.g());
    }
    QDir().mkpath(dir);
    for (const auto& [button, file] : {std::pair{"ListBoxItemOG", "clients.png"}, std::pair{"ListBoxItemOD", "parts.png"},
                                       std::pair{"SBOverzicht", "overview.png"}}) {
        win.click(button);
        // The short wait processes pending events, so the new page is painted before grab copies
        // it.
        QTest::qWait(50);
        EXPECT_TRUE(win.w.grab().save(dir + "/" + file));
    }
}
