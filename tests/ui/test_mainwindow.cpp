/*
 * Tests the main window as a whole: the title of each edition, the side menu, and the set of pages
 * and buttons. It also covers lifting a field above an on-screen keyboard, the sections written on
 * close, the order of start-up steps, a missing or offered database, the upgrade of an old
 * database and the term editor. Most tests use Window, which prepares a temporary folder with
 * database and sounds, a session on it and a shown MainWindow that attaches a SeamRecorder. Tests
 * needing other files write them first, then create recorder, session and window in that order.
 */
#include "TestSupport.h"
#include "ui/app/Widgets.h"
#include "ui/app/MainWindow.h"
#include "core/store/Table.h"

#include <QLabel>
#include <QStackedWidget>
#include <QLineEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QProcess>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {
// As in the desktop fixture, the declaration order puts docs ahead of session, so session is built
// on a prepared folder.
struct Window {
    explicit Window(Edition e = Edition::Dutch) : session(e, docs.path()), w(session, [this](Session& g) { rec.Attach(g); })
    {
        w.show();
    }
    TempDocs docs = [] { TempDocs d; d.InstallTemplateDatabase(); d.InstallSounds(); return d; }();
    SeamRecorder rec;
    Session session;
    MainWindow w;
};
}

TEST(MainWindow, ShowsProductNameOfEachEdition)
{
    for (auto [edition, name] : {std::pair{Edition::Dutch, "KolVarnPro"}, std::pair{Edition::English, "TralVenorPro"}}) {
        Window win(edition);
        EXPECT_EQ(win.w.TitleLabel()->text(), name);
        EXPECT_EQ(win.w.CurrentPageName(), "TabItemMain");
    }
}

TEST(MainWindow, SideMenuHidesTitleAndBottomBarAndClosesOnListClick)
{
    Window win;
    auto* bottom = win.w.findChild<QWidget*>("ToolBarMainBottom");
    ASSERT_TRUE(bottom);
    EXPECT_FALSE(win.w.SideMenu()->isVisible());

    QTest::mouseClick(win.w.findChild<QWidget*>("SBMenu"), Qt::LeftButton);
    EXPECT_TRUE(win.w.SideMenu()->isVisible());
    EXPECT_FALSE(win.w.TitleLabel()->isVisible());
    EXPECT_FALSE(bottom->isVisible());

    // A tap on an empty area of the main list closes the menu and opens no page.
    auto* list = win.w.MainMenu();
    // A point 5 pixels in from the list's bottom-right corner is treated as empty. The click must
    // close the menu and restore the title and bar without opening a page.
    QTest::mouseClick(list, Qt::LeftButton, {}, QPoint(list->width() - 5, list->height() - 5));
    EXPECT_FALSE(win.w.SideMenu()->isVisible());
    EXPECT_TRUE(win.w.TitleLabel()->isVisible());
    EXPECT_TRUE(bottom->isVisible());
    EXPECT_EQ(win.w.CurrentPageName(), "TabItemMain");
}

TEST(MainWindow, EveryPageOfThePageMapIsInTheStack)
{
    Window win;
    for (const char* page : {"TabItemMain", "TabItemAlgemeen", "TabItemType", "TabItemSpecificatie", "TabItemDag",
                             "TabItemGB", "TabItemOnderdeel", "TabItemFoto", "TabItemImage", "TabItemInfo", "TabItemSign",
                             "TabItemOverzicht", "TabItemDBOpdrachtgevers", "TabItemOpdrachtgever",
                             "TabItemDBOnderdelen", "TabItemConfig", "TabItemPro", "TabItemSync", "TabItemAbout"})
        EXPECT_TRUE(win.w.Page(page)) << page;
    for (const char* button : {"SBMenu", "SBNew", "SBOverzicht", "SBConfig", "SBSync", "SBPro", "SBAbout", "SBBadgeKV",
                               "SBBadgeOG", "SBBadgeOD", "SBAlgemeenOK", "SBInfoEmail", "SBUploadKV", "SBAboutOK"})
        EXPECT_TRUE(win.w.findChild<QWidget*>(button)) << button;
}

TEST(MainWindow, KeyboardLiftsOnlyACoveredField)
{
    Window win;
    win.w.resize(400, 700);
    QTest::qWait(10);
    // A field placed 500 pixels down inside the main menu and given focus. The short waits let
    // resize and focus events run before coordinates are read.
    auto* field = new QLineEdit(win.w.MainMenu());
    field->setGeometry(10, 500, 200, 30);
    field->show();
    field->setFocus();
    QTest::qWait(10);
    // Bottom of the field in window coordinates: its mapped top plus its 30-pixel height.
    const int fieldBottom = field->mapTo(&win.w, QPoint(0, 0)).y() + field->height();

    // A keyboard below the field: nothing moves.
    win.w.KeyboardShown(QRectF(win.w.mapToGlobal(QPoint(0, 650)), QSizeF(400, 50)));
    EXPECT_FALSE(win.w.NeedsOffset());

    // A keyboard over the field: lifted by exactly the covered height.
    const int kbTop = 400;
    // The keyboard rectangle is given in global coordinates. This one starts at window y 400,
    // above the field's bottom, so the scroll bar must move by exactly fieldBottom - 400. A bottom
    // at 580 would give 180.
    win.w.KeyboardShown(QRectF(win.w.mapToGlobal(QPoint(0, kbTop)), QSizeF(400, 300)));
    EXPECT_TRUE(win.w.NeedsOffset());
    EXPECT_EQ(win.w.ScrollArea()->verticalScrollBar()->value(), fieldBottom - kbTop);

    // Hiding the keyboard clears the offset and scrolls back to the top.
    win.w.KeyboardHidden();
    EXPECT_FALSE(win.w.NeedsOffset());
    EXPECT_EQ(win.w.ScrollArea()->verticalScrollBar()->value(), 0);
}

TEST(MainWindow, CloseWritesTheMainSections)
{
    Window win;
    // A plain close must write [INST], [MAIL] and [mailtekst] to kvrn.ini, and must not write
    // [PRO].
    win.w.close();
    const QString ini = QString::fromUtf8(win.docs.ReadFile("kvrn.ini"));
    for (const char* section : {"[INST]", "[MAIL]", "[mailtekst]"})
        EXPECT_TRUE(ini.contains(section)) << section;
    EXPECT_FALSE(ini.contains("[PRO]"));
}

TEST(MainWindow, LanguageOfTheSettingsReachesTheCaptions)
{
    TempDocs docs;
    docs.InstallTemplateDatabase();
    // taal=1 under [BRANCHE] turns the Dutch edition's captions English, for menu items and tool
    // buttons alike.
    docs.WriteFile("kvrn.ini", "[BRANCHE]\ntaal=1\n");
    SeamRecorder rec;
    Session session(Edition::Dutch, docs.path());
    MainWindow w(session, [&](Session& g) { rec.Attach(g); });
    EXPECT_EQ(w.MainMenu()->item("ListBoxItemAlgemeen")->caption(), "General");
    EXPECT_EQ(w.findChild<QToolButton*>("SBOverzicht")->text(), "Summary");
}

// Terms come before the language, and the captions built from both come last: a user term
// outside the table stays as written, and the signature caption is built from the result.
TEST(MainWindow, StartUpAppliesTermsThenLanguageThenBuiltCaptions)
{
    TempDocs docs;
    docs.InstallTemplateDatabase();
    // jargon.ini renames Opdrachtgever to Klant and Kolvarn to Opdracht; the settings choose
    // English and the unit mijl. Klant is not in the language table, so it stays as written.
    // Werktijd has no user term and becomes Working. The built captions come last: the signature
    // texts use the term in lower case, and the distance captions use mijl, capitalised when
    // alone.
    docs.WriteFile("kvrn.ini", "[BRANCHE]\ntaal=1\nafstand=mijl\n");
    docs.WriteFile("jargon.ini", "[Jargon]\nOpdrachtgever=Klant\nKolvarn=Opdracht\n");
    SeamRecorder rec;
    Session session(Edition::Dutch, docs.path());
    MainWindow w(session, [&](Session& g) { rec.Attach(g); });
    Jargon& j = w.session().jargon;
    EXPECT_EQ(j.Caption("ListBoxItemOpdrachtgever"), "Klant");
    EXPECT_EQ(j.Caption("ListBoxItemKolvarn"), "Opdracht");
    EXPECT_EQ(j.Caption("ListBoxItemWerktijd"), "Working");
    EXPECT_EQ(j.Caption("TMSFMXSignatureCapture1"), "If agreement signature klant");
    EXPECT_EQ(j.Caption("TMSFMXSignatureCapture2"), "If agreement signature mechanic");
    EXPECT_EQ(j.Caption("ListBoxItemAfstand"), "Mijl");
    EXPECT_EQ(j.Caption("ListBoxItemAfstandPrijs"), "Price per mijl");
}

// With no database installed, start-up must give exactly one message and create no file. It must
// still reach the main page with a document that has rows.
TEST(MainWindow, StartUpWithoutDatabaseReportsItAndGoesOn)
{
    TempDocs docs;
    SeamRecorder rec;
    Session session(Edition::Dutch, docs.path());
    MainWindow w(session, [&](Session& g) { rec.Attach(g); });
    ASSERT_EQ(rec.messages.size(), 1);
    EXPECT_EQ(rec.messages.first(), docs.file("kolvarn.db3") + " opent niet. ontbrekend");
    EXPECT_FALSE(QFile::exists(docs.file("kolvarn.db3")));
    // Start-up went on to the document and the main page.
    EXPECT_EQ(w.CurrentPageName(), "TabItemMain");
    EXPECT_GT(w.session().sheet.RowCount(), 0);
}

// An installed program's first start on an empty documents folder offers the installed template
// database and sounds: yes puts them in place (an existing sound is kept) and the store opens;
// no leaves the folder as it was and reports the missing database as before.
TEST(MainWindow, FirstStartOffersTheInstalledDatabase)
{
    // Run once answering yes and once no to the single question, which ends with a line break and
    // the documents path. The own pop.mp3 must survive both answers. Yes copies kolvarn.db3 and
    // woosh.mp3, reports nothing and opens the ticket store. No copies nothing and gives the usual
    // missing-database message.
    for (const bool yes : {true, false}) {
        SCOPED_TRACE(yes ? "yes" : "no");
        TempDocs installed;
        installed.InstallTemplateDatabase();
        installed.InstallSounds();
        TempDocs docs;
        docs.WriteFile("pop.mp3", "own sound");
        SeamRecorder rec;
        rec.installedDataFolder = installed.path();
        rec.confirmAnswer = yes;
        Session session(Edition::Dutch, docs.path());
        MainWindow w(session, [&](Session& g) { rec.Attach(g); });
        ASSERT_EQ(rec.confirmations.size(), 1);
        EXPECT_TRUE(rec.confirmations.first().endsWith("\n" + docs.path()));
        EXPECT_EQ(QFile::exists(docs.file("kolvarn.db3")), yes);
        EXPECT_EQ(QFile::exists(docs.file("woosh.mp3")), yes);
        EXPECT_EQ(docs.ReadFile("pop.mp3"), "own sound");
        if (yes)
            EXPECT_TRUE(rec.messages.isEmpty()) << rec.messages.join("|").toStdString();
        else
            EXPECT_EQ(rec.messages, QStringList{docs.file("kolvarn.db3") + " opent niet. ontbrekend"});
        EXPECT_EQ(w.session().Tickets().IsOpen(), yes);
    }
}

// An old database is upgraded, its identifiers repaired, its work descriptions migrated and,
// with INST/correctie, its ticket numbers renumbered; checked with the sqlite3 shell.
TEST(MainWindow, StartUpBringsAnOldDatabaseUpToDate)
{
    TempDocs docs;
    docs.InstallTemplateDatabase();
    const QString db = docs.file("kolvarn.db3");
    // Old-style rows are written with the sqlite3 shell, which must be on the path: identifiers 17
    // and 5, ticket 1-7 dated 15-02-2021, and work text in werkzh1.
    QProcess::execute("sqlite3", {db, "INSERT INTO bon (id, bonnr, datum, werkzh1) VALUES ('17', '1-7', '15-02-2021', 'a');"
                                      "INSERT INTO opdrachtgever (id, naam) VALUES ('5', 'Bakker');"});
    docs.WriteFile("kvrn.ini", "[INST]\ncorrectie=1\n");
    SeamRecorder rec;
    {
        Session session(Edition::Dutch, docs.path());
        MainWindow w(session, [&](Session& g) { rec.Attach(g); });
        EXPECT_TRUE(rec.messages.isEmpty()) << rec.messages.join("|").toStdString();
    }
    QProcess q;
    q.start("sqlite3", {db, "SELECT length(id) || '|' || bonnr || '|' || hex(werkzh) || '|' || ifnull(werkzh1,'') FROM bon;"
                            "SELECT length(id) FROM opdrachtgever;"
                            "SELECT count(*) FROM pragma_table_info('bon') WHERE name IN ('synced','desc4','handtekening2');"});
    ASSERT_TRUE(q.waitForFinished());
    const QStringList out = QString::fromUtf8(q.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
    ASSERT_EQ(out.size(), 3);
    // After start-up, identifiers are 15 characters long and 1-7 carries its year as 1-20210007.
    // The text has moved to werkzh as "a" plus two CRLF pairs, compared in hex, and werkzh1 is
    // left empty (ifnull prints nothing). All three newer columns of bon exist.
    EXPECT_EQ(out[0], "15|1-20210007|" + QByteArray("a\r\n\r\n").toHex().toUpper() + "|");
    EXPECT_EQ(out[1], "15");
    EXPECT_EQ(out[2], "3");
}

// A long press on a term caption opens the term editor; its OK stores the term in jargon.ini
// and every widget showing that caption follows.
TEST(MainWindow, TermEditorRenamesACaptionEverywhere)
{
    Window win;
    win.w.resize(480, 800);
    win.w.session().ticket.number = QStringLiteral("1-1");
    QTest::mouseClick(win.w.findChild<QWidget*>("ListBoxItemType"), Qt::LeftButton);
    ASSERT_EQ(win.w.CurrentPageName(), "TabItemType");
    auto* item = win.w.findChild<ListItem*>("ListBoxItemRegie");
    ASSERT_TRUE(item);
    // Pressing, holding 800 ms and releasing is the long press. It must open the popup on the
    // original caption without changing page.
    QTest::mousePress(item, Qt::LeftButton);
    QTest::qWait(800);
    QTest::mouseRelease(item, Qt::LeftButton);
    auto* popup = win.w.findChild<QWidget*>("TMSFMXPopupJargon");
    ASSERT_TRUE(popup->isVisible());
    EXPECT_EQ(win.w.findChild<QLabel*>("LabelOrigin")->text(), "Regie");
    win.w.findChild<QLineEdit*>("EditJargon")->setText(QString::fromUtf8("Storing"));
    QTest::mouseClick(win.w.findChild<QWidget*>("ButtonJargonOK"), Qt::LeftButton);
    EXPECT_FALSE(popup->isVisible());
    EXPECT_EQ(item->caption(), "Storing");
    EXPECT_TRUE(win.docs.ReadFile("jargon.ini").contains("Regie=Storing"));
    // The long press opened no page of its own.
    EXPECT_EQ(win.w.CurrentPageName(), "TabItemType");
}
