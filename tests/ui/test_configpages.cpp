/*
 * Exercises the settings, company and About pages of the main window. The tests check how typed
 * and stepped values reach the session settings, the kvrn.ini file in the documents folder and the
 * document sheet. Window starts each test on a fresh folder holding the template database and an
 * optional ini text, which is written before the session reads the folder. Some tests install an
 * application error display that collects into shownErrors, to show that each action reports its
 * failure through the message seam and nothing reaches the event loop. main sets the Dutch locale,
 * so decimals are typed and stored with a comma.
 */
#include "TestSupport.h"
#include "core/session/ConfigForm.h"
#include "ui/app/Application.h"
#include "ui/app/Widgets.h"
#include "ui/app/SettingsPages.h"
#include "ui/app/MainWindow.h"
#include "core/document/TicketSheet.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {
// Errors that reach the event loop, as the application shows them: none should, each action
// reports its own through the message seam.
QStringList& shownErrors()
{
    // One list shared by every test in the process; each Window construction clears it.
    static QStringList errors;
    return errors;
}

// docs is declared first, so makeDocs has written the folder before session reads it, and rec
// exists before the window's callback attaches it.
struct Window {
    explicit Window(Edition e = Edition::Dutch, const QByteArray& ini = {}) : docs(makeDocs(ini)),
        session(e, docs.path()), w(session, [this](Session& g) { rec.Attach(g); })
    {
        shownErrors().clear();
        w.show();
    }
    static TempDocs makeDocs(const QByteArray& ini)
    {
        TempDocs d;
        d.InstallTemplateDatabase();
        // An empty argument writes no kvrn.ini, so the session starts on whatever the folder holds
        // without it.
        if (!ini.isEmpty())
            d.WriteFile("kvrn.ini", ini);
        return d;
    }
    template <class T = QWidget> T* find(const char* name) const
    {
        T* found = w.findChild<T*>(QLatin1String(name));
        EXPECT_TRUE(found) << name;
        return found;
    }
    // QTest::mouseClick presses and releases at the widget's centre, so this works on list items
    // and labels as well as buttons.
    void click(const char* name) const { QTest::mouseClick(find(name), Qt::LeftButton); }
    void clickTimes(const char* name, int n) const
    {
        for (int i = 0; i < n; ++i)
            click(name);
    }
    double number(const char* name) const { return find<QDoubleSpinBox>(name)->value(); }
    void type(const char* name, const QString& text) const
    {
        auto* box = find<QWidget>(name);
        // A line edit is cleared and a spin box gets its text selected, so the typed keys replace
        // the old value instead of adding to it; other widgets get the keys as they are.
        if (auto* e = qobject_cast<QLineEdit*>(box)) {
            e->clear();
        } else if (auto* s = qobject_cast<QAbstractSpinBox*>(box)) {
            s->selectAll();
        }
        QTest::keyClicks(box, text);
    }
    Session& g() { return w.session(); }

    TempDocs docs;
    SeamRecorder rec;
    Session session;
    MainWindow w;
};

QString imageFile(const TempDocs& docs, const QString& name, QSize size, QColor colour)
{
    // A solid-colour picture of the given size is saved into the documents folder in the format
    // chosen by the name's suffix, and the full path is returned.
    QImage img(size, QImage::Format_RGB32);
    img.fill(colour);
    img.save(docs.file(name));
    return docs.file(name);
}
} // namespace

// ---- settings page ----

TEST(ConfigPage, ScaleStepsPreviewTheWholeInterfaceAndTerugUndoesThem)
{
    Window win;
    win.click("SBConfig");
    EXPECT_EQ(win.w.CurrentPageName(), "TabItemConfig");
    EXPECT_DOUBLE_EQ(win.number("NumberBoxSchaal"), 1.0);
    // Five steps from 1.0 reach 1.5, so each step is 0.1, and the whole window's style sheet is
    // previewed at once.
    win.clickTimes("ButtonPlusSchaal", 5);
    EXPECT_DOUBLE_EQ(win.number("NumberBoxSchaal"), 1.5);
    EXPECT_EQ(win.w.styleSheet(), AppStyleSheet(1.5));
    EXPECT_TRUE(win.find<QDoubleSpinBox>("NumberBoxSchaal")->isReadOnly());

    // Terug restores the 1.0 style sheet and leaves the stored scale untouched.
    win.click("SBConfigTerug");
    EXPECT_EQ(win.w.CurrentPageName(), "TabItemMain");
    EXPECT_EQ(win.w.styleSheet(), AppStyleSheet(1.0));
    EXPECT_FLOAT_EQ(win.g().settings.device.scale, 1.0f);

    // Reopened, the box shows the stored scale again; this time OK keeps 1.5.
    win.click("SBConfig");
    EXPECT_DOUBLE_EQ(win.number("NumberBoxSchaal"), 1.0);
    win.clickTimes("ButtonPlusSchaal", 5);
    win.click("SBConfigOK");
    EXPECT_EQ(win.w.CurrentPageName(), "TabItemMain");
    EXPECT_FLOAT_EQ(win.g().settings.device.scale, 1.5f);
    EXPECT_EQ(win.w.styleSheet(), AppStyleSheet(1.5));
    // OK stores the scale and writes it to the ini with a comma, as the Dutch locale formats it.
    EXPECT_TRUE(QString::fromUtf8(win.docs.ReadFile("kvrn.ini")).contains("schaal=1,5"));
}

TEST(ConfigPage, MaximaStayWithinTheCurrentTicketAndKeepTheirSum)
{
    Window win(Edition::Dutch, "[INST]\nmaxgebruikt=9\nmaxnodig=4\n");
    win.g().ticket.number = "1-20200001";
    win.g().ticket.usedCount = 5;
    win.g().ticket.neededCount = 2;
    win.click("SBConfig");
    // The ini allows 9 used and 4 needed, and the ticket already has 5 used and 2 needed. Six
    // minus steps from 9 stop at 5, the used count.
    win.clickTimes("ButtonMinMaxGebruikt", 6);
    EXPECT_EQ(win.number("NumberBoxMaxGebruikt"), 5);
    win.clickTimes("ButtonPlusMaxGebruikt", 8);
    // From 5, eight plus steps would give 13 but stop at 11, and needed drops from 4 to 2. The sum
    // stays 13, and needed never goes below the ticket's 2.
    EXPECT_EQ(win.number("NumberBoxMaxGebruikt"), 11);
    EXPECT_EQ(win.number("NumberBoxMaxNodig"), 2); // pushed down by the coupling, not below its minimum
    win.clickTimes("ButtonPlusMaxNodig", 8);
    // Needed rises from 2 to 8 and used falls to 5, keeping the sum at 13. Eight minus steps then
    // stop at 2.
    EXPECT_EQ(win.number("NumberBoxMaxNodig"), 8);
    EXPECT_EQ(win.number("NumberBoxMaxGebruikt"), 5);
    win.clickTimes("ButtonMinMaxNodig", 8);
    EXPECT_EQ(win.number("NumberBoxMaxNodig"), 2);

    // No current ticket: the full range, and 13 used lines leave no needed ones.
    win.click("SBConfigTerug");
    // A default Ticket counts as no current ticket, so the minima of 5 and 2 no longer hold.
    win.g().ticket = Ticket();
    win.click("SBConfig");
    win.type("NumberBoxMaxNodig", "2");
    QTest::keyClick(win.find("NumberBoxMaxNodig"), Qt::Key_Return);
    win.type("NumberBoxMaxGebruikt", "13"); // typed, not committed: OK takes it over
    win.click("SBConfigOK");
    EXPECT_EQ(win.g().MaxUsedRows(), 13);
    // With 13 used lines the sum leaves 0 needed ones, and the needed-parts menu item is hidden.
    EXPECT_EQ(win.g().MaxNeededRows(), 0);
    EXPECT_FALSE(win.w.MainMenu()->item("ListBoxItemBenodigd")->isVisibleTo(&win.w));
    EXPECT_TRUE(win.w.MainMenu()->item("ListBoxItemGebruikt")->isVisibleTo(&win.w));
}

TEST(ConfigPage, StepsAndOKTakeTheNumberAsTyped)
{
    Window win;
    win.click("SBConfig");
    win.type("NumberBoxBonnr", "42");
    // The plus step starts from the typed 42, not from the last committed value.
    win.click("ButtonPlusBonnr");
    EXPECT_EQ(win.number("NumberBoxBonnr"), 43);
    win.type("NumberBoxPrijsWerk", "45,50"); // Dutch locale: comma decimals
    win.type("NumberBoxPort", "587");
    win.type("NumberBoxUnitnr", "3");
    win.click("SBConfigOK");
    EXPECT_EQ(win.g().settings.device.ticketCounter, 43);
    EXPECT_DOUBLE_EQ(win.g().settings.device.rates.work, 45.5);
    EXPECT_EQ(win.g().settings.mail.port, 587);
    EXPECT_EQ(win.g().OwnUnit(), 3);
    // findChild returning nullptr shows no plus button was created for the port box.
    EXPECT_EQ(win.w.findChild<QWidget*>("ButtonPlusPort"), nullptr); // the port box has no stepper
}

TEST(ConfigPage, ChoosingALanguageRelabelsTheInterface)
{
    Window win;
    ListItem* general = win.w.MainMenu()->item("ListBoxItemAlgemeen");
    auto* lang = win.find<QComboBox>("ComboBoxLang");
    struct Case { const char* code; const char* caption; };
    for (const Case& c : {Case{"en", "General"}, Case{"nl", "Algemeen"}}) {
        win.click("SBConfig");
        lang->setCurrentText(c.code);
        win.click("SBConfigOK");
        // The menu caption follows each language chosen, first "en" and then "nl".
        EXPECT_EQ(general->caption(), c.caption) << c.code;
    }
    // The settings hold the language as an integer, not as the code chosen in the box.
    EXPECT_EQ(win.g().settings.regional.language, 4);
}

TEST(ConfigPage, TheMemoIsTheInMemoryMailText)
{
    Window win(Edition::Dutch, "[mailtekst]\ncount=1\nregel0=Beste klant,\n");
    win.click("SBConfig");
    auto* memo = win.find<QPlainTextEdit>("MemoMail");
    EXPECT_EQ(memo->toPlainText(), "Beste klant,");
    memo->setPlainText(QString::fromUtf8("Geachte heer,\nMet vriendelijke groet €"));
    // Terug still keeps the memo's edits in memory; the memo edits the settings' mail text
    // directly.
    win.click("SBConfigTerug");
    EXPECT_EQ(win.g().settings.mailText, QStringList({"Geachte heer,", QString::fromUtf8("Met vriendelijke groet €")}));
    // Closing the window writes the mail text to the ini, one line per numbered key, with the euro
    // sign kept.
    win.w.close();
    EXPECT_TRUE(QString::fromUtf8(win.docs.ReadFile("kvrn.ini")).contains(QString::fromUtf8("regel1=Met vriendelijke groet €")));
}

// ---- company page ----

TEST(CompanyPage, LogoFileDialogStartsInTheDocumentsFolderAndRefusesNonImages)
{
    Window win;
    // The error display is static application state, so it is set after the window exists and
    // reset at the end to keep it from reaching later tests.
    Application::SetErrorDisplay([](const QString& t) { shownErrors() << t; });
    win.rec.messages.clear();
    CompanyPage* pro = win.w.Company();
    QString startFolder, answer;
    // The file chooser is replaced: it records the folder it was opened on and returns answer,
    // where an empty answer acts as a cancel.
    pro->ChooseLogoFile = [&](const QString& folder) { startFolder = folder; return answer; };
    win.click("SBPro");
    const QImage builtIn = win.g().logo;

    // Cancelled: nothing changes.
    win.click("ListBoxItemLogo");
    EXPECT_EQ(startFolder, win.docs.path());
    EXPECT_EQ(win.g().logo, builtIn);

    // Not a picture: a clear message, the old logo stays.
    win.docs.WriteFile("offerte.jpg", "%PDF-1.4 not a picture");
    answer = win.docs.file("offerte.jpg");
    win.click("ListBoxItemLogo");
    ASSERT_EQ(win.rec.messages.size(), 1);
    EXPECT_TRUE(win.rec.messages.first().startsWith("Dit bestand is geen afbeelding: offerte.jpg"));
    EXPECT_TRUE(shownErrors().isEmpty()); // caught where the action began
    EXPECT_EQ(win.g().logo, builtIn);
    EXPECT_EQ(win.w.CurrentPageName(), "TabItemPro");

    // A picture: shown on the page and in the image list at once, also when left with Terug.
    answer = imageFile(win.docs, "logo-firma.png", {120, 40}, Qt::darkGreen);
    // A double-click on the logo image opens the same chooser as the list item.
    QTest::mouseDClick(win.find("ImageLogopro"), Qt::LeftButton);
    EXPECT_EQ(win.g().logo.size(), QSize(120, 40));
    EXPECT_EQ(win.g().sheet.images.Find("logo").size(), QSize(120, 40));
    EXPECT_FALSE(win.find<QLabel>("ImageLogopro")->pixmap().isNull());
    win.click("SBProTerug");
    // Leaving with Terug writes no logo file and stores no logo name in the company settings.
    EXPECT_FALSE(QFile::exists(win.docs.file("logokvpro.jpg")));
    EXPECT_TRUE(win.g().settings.company.logo.isEmpty());
    Application::SetErrorDisplay({});
}

TEST(CompanyPage, SynchronisatieRowTestsTheConnectionWithThePageAccount)
{
    Window win;
    QString user;
    int tests = 0;
    win.g().cloud.connectionTest = [&] { ++tests; user = win.g().settings.cloud.user; };
    win.click("SBPro");
    // The page account typed with a prefix and underscore reaches the settings as the part after
    // the underscore, which is what the connection test sees.
    win.type("EditGebruiker", "qurimsa_acme");
    win.type("Editwachtwoord", "pw");
    win.click("ListBoxItem47");
    EXPECT_EQ(tests, 1);
    EXPECT_EQ(user, "acme");
    // Testing the connection does not switch synchronisation on, and the page stays open.
    EXPECT_FALSE(win.g().cloudSyncEnabled);
    EXPECT_EQ(win.w.CurrentPageName(), "TabItemPro");
}

// ---- About page ----

TEST(AboutPage, TextsAreRewrittenOnEachOpeningForEitherEdition)
{
    struct Case { Edition edition; const char *info, *site; };
    for (const Case& c : {Case{Edition::Dutch, "KolVarnPro 3.12", "Bezoek de site"},
                          Case{Edition::English, "TralVenorPdfPro 3.12", "Visit the site"}}) {
        // The ini's taal=0 picks German, yet the page shows the texts of the window's edition.
        Window win(c.edition, "[BRANCHE]\ntaal=0\n"); // German chosen: the page keeps the edition's texts
        const AboutTexts t = AboutTextsFor(win.g());
        // Opening the page twice checks that its texts are rewritten on each opening.
        for (int i = 0; i < 2; ++i) {
            win.click("SBAbout");
            EXPECT_EQ(win.w.CurrentPageName(), "TabItemAbout");
            EXPECT_EQ(win.find<QLabel>("MemoBeg")->text(), t.intro.join('\n'));
            EXPECT_EQ(win.find<QLabel>("MemoInfo")->text().split('\n').first(), c.info);
            EXPECT_EQ(win.find<ListItem>("ListBoxItemSite")->caption(), c.site);
            win.click("SBAboutOK");
            EXPECT_EQ(win.w.CurrentPageName(), "TabItemMain");
        }
    }
}

TEST(AboutPage, SiteOpensInTheBrowserReviewAndFacebookAreNotSupported)
{
    Window win(Edition::English);
    Application::SetErrorDisplay([](const QString& t) { shownErrors() << t; });
    win.rec.messages.clear();
    win.click("SBAbout");
    win.click("ListBoxItemSite");
    // The site is opened through the URL seam; the recorder keeps it instead of launching a
    // browser.
    EXPECT_EQ(win.rec.openedUrls, QList<QUrl>({QUrl(EditionInfo::SiteUrl(Edition::English))}));
    win.click("ListBoxItemReview");
    win.click("ListBoxItemFacebook");
    // Review and Facebook each give one message and open no URL.
    EXPECT_EQ(win.rec.messages, QStringList({"Not supported!", "Not supported!"}));
    EXPECT_TRUE(shownErrors().isEmpty()); // caught where the action began
    EXPECT_EQ(win.rec.openedUrls.size(), 1);
    EXPECT_EQ(win.w.CurrentPageName(), "TabItemAbout");
    Application::SetErrorDisplay({});
}

// ---- a new user's whole configuration, kept over a restart ----

TEST(SettingsPages, EverythingConfiguredIsKeptAfterARestartAndOnTheDocument)
{
    TempDocs docs;
    docs.InstallTemplateDatabase();
    const QString logoFile = imageFile(docs, "mijnlogo.png", {200, 50}, QColor(0x22, 0x88, 0xCC));
    {
        SeamRecorder rec;
        Session session(Edition::Dutch, docs.path());
        MainWindow w(session, [&](Session& g) { rec.Attach(g); });
        w.show();
        auto edit = [&](const char* name, const QString& text) {
            auto* e = w.findChild<QLineEdit*>(name);
            // A fatal assertion inside the lambda ends only that call, not the test.
            ASSERT_TRUE(e) << name;
            e->setText(text);
        };
        // setValue sets the box directly, skipping the typing path that type() exercises.
        auto box = [&](const char* name, double v) { w.findChild<QDoubleSpinBox*>(name)->setValue(v); };
        QTest::mouseClick(w.findChild<QWidget*>("SBConfig"), Qt::LeftButton);
        box("NumberBoxUnitnr", 4);
        edit("EditMonteur", QString::fromUtf8("Jürgen Bakker"));
        box("NumberBoxMaxGebruikt", 10);
        box("NumberBoxMaxNodig", 3);
        edit("Editemail", "kantoor@firma.nl");
        w.findChild<QCheckBox*>("CheckBoxStdApp")->setChecked(false);
        edit("EditSMTP", "127.0.0.1");
        w.findChild<QCheckBox*>("CheckBoxStartTLS")->setChecked(true);
        box("NumberBoxPrijsWerk", 52.5);
        box("NumberBoxBTW", 9);
        w.findChild<QRadioButton*>("RadioInc")->setChecked(true);
        w.findChild<QComboBox*>("ComboBoxLang")->setCurrentText("en");
        edit("EditValuta", "$");
        edit("EditAfstand", "mile");
        QTest::mouseClick(w.findChild<QWidget*>("SBConfigOK"), Qt::LeftButton);

        w.Company()->ChooseLogoFile = [&](const QString&) { return logoFile; };
        QTest::mouseClick(w.findChild<QWidget*>("SBPro"), Qt::LeftButton);
        QTest::mouseClick(w.findChild<QWidget*>("ListBoxItemLogo"), Qt::LeftButton);
        edit("EditBedrijf", QString::fromUtf8("Bakker Installatietechniek"));
        edit("EditFooter1", "Algemene voorwaarden op aanvraag");
        edit("EditFooter2", "IBAN NL00 BANK 0123 4567 89");
        edit("EditFooter3", QString::fromUtf8("Bedragen in €"));
        w.findChild<QCheckBox*>("CheckBoxTLS")->setChecked(true);
        edit("EditCA", "firma-ca.pem");
        QTest::mouseClick(w.findChild<QWidget*>("SBProOK"), Qt::LeftButton);
        EXPECT_EQ(w.CurrentPageName(), "TabItemMain");
        // Closing writes the settings to the folder, as the memo test shows for the mail text.
        w.close();
    }

    SeamRecorder rec;
    Session session(Edition::Dutch, docs.path());
    MainWindow w(session, [&](Session& g) { rec.Attach(g); });
    w.show();
    Session& g = w.session();
    EXPECT_EQ(g.OwnUnit(), 4);
    EXPECT_EQ(g.settings.device.mechanic, QString::fromUtf8("Jürgen Bakker"));
    EXPECT_EQ(g.MaxUsedRows(), 10);
    EXPECT_EQ(g.MaxNeededRows(), 3);
    EXPECT_FALSE(g.settings.mail.useMailApp);
    EXPECT_TRUE(g.settings.mail.tlsRequired);
    EXPECT_TRUE(g.settings.cloud.tlsRequired);
    EXPECT_EQ(g.settings.cloud.ca, "firma-ca.pem");
    EXPECT_DOUBLE_EQ(g.ticket.rates.work, 52.5);
    EXPECT_TRUE(g.ticket.rates.vatIncluded);
    // "en" is kept as the integer 1, and the menu caption and the jargon's distance caption follow
    // it.
    EXPECT_EQ(g.settings.regional.language, 1);
    EXPECT_EQ(w.MainMenu()->item("ListBoxItemAlgemeen")->caption(), "General");
    EXPECT_EQ(g.jargon.Caption("ListBoxItemAfstandPrijs"), "Price per mile");
    EXPECT_EQ(g.settings.company.companyName, "Bakker Installatietechniek");
    EXPECT_TRUE(w.MainMenu()->item("ListBoxItemBenodigd")->isVisibleTo(&w));

    // The document: the chosen logo in its corner, the footers below, the rows for 10 + 3 lines.
    EXPECT_EQ(g.logo.size(), QSize(200, 50));
    EXPECT_EQ(g.sheet.images.Find("logo").size(), QSize(200, 50));
    // The chosen logo is in the sheet's image list and sits in cell (0, 0).
    EXPECT_EQ(g.sheet.Cell(0, 0).imageName, "logo");
    FillDocument(g);
    EXPECT_EQ(g.sheet.Text(0, g.rowPlan.footerRow), "Algemene voorwaarden op aanvraag");
    // The three footers fill consecutive rows from footerRow, so the third is at footerRow + 2.
    EXPECT_EQ(g.sheet.Text(0, g.rowPlan.footerRow + 2), QString::fromUtf8("Bedragen in €"));
    // The remarks row follows the needed-parts row by the 3 needed lines plus 2.
    EXPECT_EQ(g.rowPlan.remarksRow, g.rowPlan.neededPartsRow + 3 + 2);

    // The pages show it all again.
    QTest::mouseClick(w.findChild<QWidget*>("SBPro"), Qt::LeftButton);
    EXPECT_EQ(w.findChild<QLineEdit*>("EditFooter2")->text(), "IBAN NL00 BANK 0123 4567 89");
    EXPECT_TRUE(w.findChild<QCheckBox*>("CheckBoxTLS")->isChecked());
    EXPECT_EQ(w.findChild<QLineEdit*>("EditCA")->text(), "firma-ca.pem");
    EXPECT_EQ(w.findChild<ListItem*>("ListBoxItemCloudTLS")->caption(), "TLS required");
    QTest::mouseClick(w.findChild<QWidget*>("SBProTerug"), Qt::LeftButton);
    QTest::mouseClick(w.findChild<QWidget*>("SBConfig"), Qt::LeftButton);
    EXPECT_EQ(w.findChild<QComboBox*>("ComboBoxLang")->currentText(), "en");
    EXPECT_EQ(w.findChild<QLineEdit*>("Editemail")->text(), "kantoor@firma.nl");
    EXPECT_TRUE(w.findChild<QCheckBox*>("CheckBoxStartTLS")->isChecked());
    EXPECT_DOUBLE_EQ(w.findChild<QDoubleSpinBox*>("NumberBoxBTW")->value(), 9);
}

// ---- screenshots (only when KV_SCREENSHOT_DIR names a folder) ----

TEST(SettingsPages, Screenshots)
{
    const QString dir = qEnvironmentVariable("KV_SCREENSHOT_DIR");
    if (dir.isEmpty())
        GTEST_SKIP() << "set KV_SCREENSHOT_DIR to write the screenshots";
    QDir().mkpath(dir);
    // The ini fills fields on every tab, so no shot shows an empty form.
    Window win(Edition::Dutch,
               "[INST]\nschaal=1\nunit=2\nmonteur=Jan de Vries\nemail=kantoor@bakker-installatie.nl\nbon=20240117\n"
               "werk=52,5\nover=65\nreis=40\nkm=0,35\nbtw=21\nmaxgebruikt=10\nmaxnodig=3\n"
               "[MAIL]\nport=587\nsmtp=mail.bakker-installatie.nl\nuser=jan\nww=geheim\nreply=jan@bakker-installatie.nl\nstd=0\n"
               "[mailtekst]\ncount=3\nregel0=Beste klant,\nregel1=In de bijlage vindt u de werkbon.\nregel2=Met vriendelijke groet,\n"
               "[PRO]\nbedrijf=Bakker Installatietechniek\n[CLOUD]\nUser=bakker\nWW=geheim\n");
    win.w.resize(480, 800);
    auto shot = [&](const char* file) {
        QTest::qWait(50);
        EXPECT_TRUE(win.w.grab().save(dir + QLatin1Char('/') + QLatin1String(file))) << file;
    };
    win.click("SBConfig");
    auto* tabs = win.find<QTabWidget>("TabControlConfig");
    const char* files[] = {"config-algemeen.png", "config-email.png", "config-financieel.png", "config-taal.png"};
    // One shot for each of the four tabs of the settings page, in tab order.
    for (int i = 0; i < 4; ++i) {
        tabs->setCurrentIndex(i);
        shot(files[i]);
    }
    win.click("SBConfigTerug");
    win.click("SBPro");
    shot("pro.png");
    win.click("SBProTerug");
    win.click("SBAbout");
    shot("about.png");
}

int main(int argc, char** argv)
{
    // Keeps a platform named in the environment; otherwise runs offscreen, so no display is
    // needed.
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? QByteArray("offscreen") : qgetenv("QT_QPA_PLATFORM"));
    // Set before any widget exists, so spin boxes read and show comma decimals, as in "45,50".
    QLocale::setDefault(QLocale(QLocale::Dutch, QLocale::Netherlands));
    Application app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
