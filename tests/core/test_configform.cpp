/*
 * Tests for the settings and company pages, the logo handling and the About texts. The helpers
 * parse the written ini file into a map with lower-cased sections and keys, and diff two such
 * maps. A test can therefore write a file that holds every key, confirm a page, and assert exactly
 * which keys changed. The tests work in TestApp's documents folder and read the recorder for
 * messages and opened addresses. Some tests make a write fail by creating a folder at the path
 * where a file should be written.
 */
#include "core/session/StartUp.h"
#include "core/session/ConfigForm.h"
#include "core/base/IniFile.h"
#include "core/base/Errors.h"
#include "core/base/WebAddress.h"
#include "core/settings/SettingsStore.h"
#include "core/document/TicketSheet.h"

#include "TestSupport.h"

#include <QBuffer>
#include <QDir>
#include <QImageReader>
#include <QMap>
#include <gtest/gtest.h>

namespace {
// section (lower case) -> key (lower case) -> value, as the file holds them.
using IniMap = QMap<QString, QMap<QString, QString>>;

// Each line is trimmed. A "[...]" line sets the section, and a line with "=" after at least one
// character sets a key. Other lines are skipped, keys before any section go under the empty
// section, and a repeated key keeps its last value. Lower-casing makes "User" and "user" the same
// key, so a write that only changes a key's case does not count as a change.
IniMap parseIni(const QByteArray& text)
{
    IniMap map;
    QString section;
    for (QString line : QString::fromUtf8(text).split(QLatin1Char('\n'))) {
        line = line.trimmed();
        if (line.startsWith(QLatin1Char('[')) && line.endsWith(QLatin1Char(']')))
            section = line.mid(1, line.size() - 2).toLower();
        else if (const qsizetype eq = line.indexOf(QLatin1Char('=')); eq > 0)
            map[section][line.left(eq).toLower()] = line.mid(eq + 1);
    }
    return map;
}

// The keys whose value differs between two files, or that only one of them has.
QStringList changedKeys(const IniMap& before, const IniMap& after)
{
    QStringList changed;
    QStringList sections = before.keys() + after.keys();
    sections.removeDuplicates();
    for (const QString& s : sections) {
        QStringList keys = before.value(s).keys() + after.value(s).keys();
        keys.removeDuplicates();
        for (const QString& k : keys)
            if (before.value(s).value(k, QStringLiteral("<none>")) != after.value(s).value(k, QStringLiteral("<none>")))
                changed << s + QLatin1Char('/') + k;
    }
    changed.sort();
    return changed;
}

// A file with a value in every section; each value differs from what the tests write, so the
// keys that changed are the keys that were written.
const QByteArray kFullFile =
    "[INST]\nschaal=2\nunit=7\nmonteur=Old\nemail=old@x\nbon=5\nwerk=1\nover=1\nreis=1\nkm=1\nbtw=1\nauto=0\n"
    "prijsinc=1\nmaxgebruikt=3\nmaxnodig=3\ncorrectie=1\n"
    "[MAIL]\nport=1\nsmtp=old\nuser=old\nww=old\nreply=old\nstd=0\nstarttls=0\n"
    "[mailtekst]\ncount=1\nregel0=old\n"
    "[BRANCHE]\ntaal=0\nvaluta=$\nafstand=mi\n"
    "[PRO]\nlogo=\nbedrijf=Old BV\nfooter1=f1\nfooter2=f2\nfooter3=f3\n"
    "[CLOUD]\nUser=olduser\nWW=oldpw\nServer=old.host\nTLS=0\nCA=old.pem\n"
    "[SYNC]\nDEV0=Kantoor\nACT0=1\nDEV1=Bus\nACT1=1\n"
    "[Other]\nkeep=me\n";

// Builds "section/key" strings in the caller's case; callers pass lower case to match parseIni.
QStringList keysOf(const char* section, std::initializer_list<const char*> keys)
{
    QStringList out;
    for (const char* k : keys)
        out << QLatin1String(section) + QLatin1Char('/') + QLatin1String(k);
    return out;
}

// The row plan is made before the document is built from it, the same order as at start-up.
void buildDocument(Session& g)
{
    PlanDocumentRows(g);
    BuildDocument(g);
}

// ARGB32 keeps the alpha channel, which the transparent-logo test needs.
QImage solid(int w, int h, QColor c)
{
    QImage img(w, h, QImage::Format_ARGB32);
    img.fill(c);
    return img;
}
} // namespace

// ---- ranges, coupling, steps, rounding ----

TEST(ConfigForm, MaximaRangesFollowTheCurrentTicket)
{
    // The used range runs from the ticket's used count to 13 minus its needed count, and the
    // needed range from the needed count to 13 minus the used count. For 5 and 2 that gives 5 to
    // 11 and 2 to 8.
    struct Case { int numodd, numnodig; NumberRange used, needed; };
    const Case cases[] = {
        {0, 0, {0, 13}, {0, 13}},
        {5, 2, {5, 11}, {2, 8}},
        {13, 0, {13, 13}, {0, 0}},
    };
    TestApp app;
    for (const Case& c : cases) {
        app.g->ticket.usedCount = c.numodd;
        app.g->ticket.neededCount = c.numnodig;
        const NumberRange used = ConfigForm::MaxUsedRange(*app.g), needed = ConfigForm::MaxNeededRange(*app.g);
        EXPECT_EQ(used.min, c.used.min) << c.numodd << "/" << c.numnodig;
        EXPECT_EQ(used.max, c.used.max) << c.numodd << "/" << c.numnodig;
        EXPECT_EQ(needed.min, c.needed.min) << c.numodd << "/" << c.numnodig;
        EXPECT_EQ(needed.max, c.needed.max) << c.numodd << "/" << c.numnodig;
    }
}

// The maximum that was changed is kept, and the other one is cut to 13 minus it when the sum would
// pass 13. So 13 and 2 become 13 and 0, and needed 10 cuts used from 5 to 3.
TEST(ConfigForm, MaximaKeepTheirSumAtMostThirteen)
{
    struct Case { bool usedChanged; double used, needed, wantUsed, wantNeeded; };
    const Case cases[] = {
        {true, 13, 2, 13, 0},  // raising the used lines takes them from the needed ones
        {true, 9, 4, 9, 4},    // exactly 13: nothing moves
        {false, 5, 10, 3, 10}, // raising the needed lines takes them from the used ones
        {false, 2, 3, 2, 3},
    };
    for (const Case& c : cases) {
        ConfigValues v;
        v.maxUsedLines = c.used;
        v.maxNeededLines = c.needed;
        c.usedChanged ? ConfigForm::MaxUsedChanged(v) : ConfigForm::MaxNeededChanged(v);
        EXPECT_EQ(v.maxUsedLines, c.wantUsed);
        EXPECT_EQ(v.maxNeededLines, c.wantNeeded);
    }
}

TEST(ConfigForm, StepsCountFromTheTypedValueAndStopAtTheBounds)
{
    double scale = 1.0;
    for (int i = 0; i < 5; ++i)
        scale = ConfigForm::Step(scale, 0.1, {0, 1000});
    EXPECT_DOUBLE_EQ(scale, 1.5);
    for (int i = 0; i < 10; ++i)
        scale = ConfigForm::Step(scale, -0.1, {0, 1000});
    EXPECT_DOUBLE_EQ(scale, 0.5);
    // 0.05 minus 0.1 would be negative, so it is clamped to the lower bound 0.
    EXPECT_DOUBLE_EQ(ConfigForm::Step(0.05, -0.1, {0, 1000}), 0);
    EXPECT_DOUBLE_EQ(ConfigForm::Step(42, 1, {0, 100000000}), 43);
    EXPECT_DOUBLE_EQ(ConfigForm::Step(11, 1, {5, 11}), 11);
    EXPECT_DOUBLE_EQ(ConfigForm::Step(5, -1, {5, 11}), 5);
    EXPECT_DOUBLE_EQ(ConfigForm::Step(12.75, 1, {0, 100000}), 13.75);
}

// Exact halves go to the even neighbour, so 0.5 gives 0 and 2.5 gives 2. The large value checks
// that ticket-counter sized numbers come back exact.
TEST(ConfigForm, RoundsHalvesToTheEvenNeighbour)
{
    const std::pair<double, int> cases[] = {{0.5, 0}, {1.5, 2}, {2.5, 2}, {3.5, 4}, {2.49, 2}, {2.51, 3}, {20200001.0, 20200001}};
    for (auto [in, out] : cases)
        EXPECT_EQ(ConfigForm::RoundHalfEven(in), out) << in;
}

// The memo is split on line breaks. A blank line in the middle is kept, a single trailing break
// adds no empty line, and a null text gives no lines.
TEST(ConfigForm, MailTextLinesOfTheMemo)
{
    EXPECT_EQ(ConfigForm::MailTextLines(QString()), QStringList());
    EXPECT_EQ(ConfigForm::MailTextLines("Beste klant,\n\nZie bijlage."), QStringList({"Beste klant,", "", "Zie bijlage."}));
    EXPECT_EQ(ConfigForm::MailTextLines("Groet\n"), QStringList({"Groet"}));
}

// ---- confirm the settings page ----

TEST(ConfigForm, ConfirmWritesExactlyTheMainAndRegionalKeys)
{
    // The file starts with old values everywhere, so each key the confirm writes shows up as
    // changed. The PRO, CLOUD and SYNC sections and the unrelated section must stay as they were.
    TestApp app;
    app.docs.WriteFile("kvrn.ini", kFullFile);
    Session& g = *app.g;
    ReadSettings(g);
    buildDocument(g);
    const IniMap before = parseIni(app.docs.ReadFile("kvrn.ini"));

    ConfigValues v = ConfigForm::Open(g);
    v.scale = 1.5;
    v.unit = 2.5; // halves to even: 2
    v.mechanic = QString::fromUtf8("Jürgen");
    v.email = "kantoor@firma.nl";
    v.ticketCounter = 20210001;
    v.renumberTickets = false;
    v.rates.work = 45.5;
    v.rates.overtime = 60;
    v.rates.travel = 30;
    v.rates.distance = 0.25;
    v.rates.vatPercentage = 9;
    v.rates.autoComp = true;
    v.rates.vatIncluded = false;
    v.maxUsedLines = 8;
    v.maxNeededLines = 5;
    v.language = 1;
    v.currency = QString::fromUtf8("€");
    v.distanceUnit = "Km";
    v.port = 587;
    v.smtp = "smtp.firma.nl";
    v.user = "u";
    v.password = "p";
    v.reply = "r@firma.nl";
    v.useMailApp = true;
    v.mailTlsRequired = true;
    g.settings.mailText = QStringList{"Hallo", QString::fromUtf8("Groet, €")};
    // Confirm returns true here because both maxima differ from the file's 3.
    EXPECT_TRUE(ConfigForm::Confirm(g, v));

    const IniMap after = parseIni(app.docs.ReadFile("kvrn.ini"));
    QStringList want = keysOf("inst", {"schaal", "unit", "monteur", "email", "bon", "werk", "over", "reis", "km", "btw",
                                       "auto", "prijsinc", "maxgebruikt", "maxnodig", "correctie"})
                       + keysOf("mail", {"port", "smtp", "user", "ww", "reply", "std", "starttls"})
                       + keysOf("mailtekst", {"count", "regel0", "regel1"}) + keysOf("branche", {"taal", "valuta", "afstand"});
    want.sort();
    EXPECT_EQ(changedKeys(before, after), want);
    // Decimals are written with a comma, so 1.5 becomes "1,5" and 45.5 becomes "45,5".
    EXPECT_EQ(after["inst"]["schaal"], "1,5");
    // 2.5 is rounded half to even before it is stored, so both the file and the session's own unit
    // hold 2.
    EXPECT_EQ(after["inst"]["unit"], "2");
    EXPECT_EQ(after["inst"]["werk"], "45,5");
    EXPECT_EQ(after["mail"]["std"], "1");
    EXPECT_EQ(after["mailtekst"]["regel1"], QString::fromUtf8("Groet, €"));
    EXPECT_EQ(g.OwnUnit(), 2);
    EXPECT_EQ(g.MaxUsedRows(), 8);
    EXPECT_EQ(g.MaxNeededRows(), 5);
}

// Confirm's result tells whether the document was rebuilt. A mark in an unowned cell survives a
// relabel but not a rebuild.
TEST(ConfigForm, ConfirmRebuildsTheDocumentOnlyWhenAMaximumChanged)
{
    TestApp app;
    Session& g = *app.g;
    ReadSettings(g);
    buildDocument(g);
    const int rows = g.sheet.RowCount();
    // A mark in a cell that no caption owns: a rebuild clears it, a relabel does not.
    g.sheet.SetText(5, 12, "mark");

    // Unchanged maxima, a renamed term: relabelled, not rebuilt.
    g.jargon.SetCaption("ListBoxItemKolvarn", "Werkbon");
    ConfigValues v = ConfigForm::Open(g);
    EXPECT_FALSE(ConfigForm::Confirm(g, v));
    EXPECT_EQ(g.sheet.Text(5, 12), "mark");
    // The renamed term reaches the sheet's captions even though nothing was rebuilt.
    EXPECT_EQ(g.sheet.Text(7, 0), "Werkbon");

    v.maxUsedLines = 10;
    v.maxNeededLines = 3;
    EXPECT_TRUE(ConfigForm::Confirm(g, v));
    EXPECT_EQ(g.sheet.Text(5, 12), "");
    // With three needed lines the remarks row comes five rows after the start of the needed parts.
    EXPECT_EQ(g.sheet.RowCount(), rows + 2); // the needed-parts block gained its two heading rows
    EXPECT_EQ(g.rowPlan.remarksRow, g.rowPlan.neededPartsRow + 3 + 2);
}

TEST(ConfigForm, ConfirmAppliesTheChosenLanguage)
{
    TestApp app;
    Session& g = *app.g;
    ReadSettings(g);
    g.jargon.Register("ListBoxItemAlgemeen", "Algemeen");
    struct Case { int index; const char* caption; };
    // Index 1 gives the English caption, 0 the German one and 4 the registered Dutch one. Index 4
    // appears twice, which checks that the Dutch caption comes back after a switch away from it.
    for (const Case& c : {Case{1, "General"}, Case{4, "Algemeen"}, Case{0, "Allgemein"}, Case{4, "Algemeen"}}) {
        ConfigValues v = ConfigForm::Open(g);
        v.language = c.index;
        ConfigForm::Confirm(g, v);
        EXPECT_EQ(g.jargon.Caption("ListBoxItemAlgemeen"), c.caption) << c.index;
    }
}

TEST(ConfigForm, RefusedWriteEndsTheConfirmBeforeTheDocument)
{
    TestApp app;
    Session& g = *app.g;
    ReadSettings(g);
    buildDocument(g);
    g.sheet.SetText(5, 12, "mark");
    // The ini path is taken by a folder, so the settings write fails.
    ASSERT_TRUE(QDir(app.docs.path()).mkdir("kvrn.ini")); // a folder where the file should be
    ConfigValues v = ConfigForm::Open(g);
    v.maxUsedLines = 6;
    // Confirm throws SilentAbort after showing exactly one message. The sheet mark remains, so the
    // document was not rebuilt after the failed write.
    EXPECT_THROW(ConfigForm::Confirm(g, v), SilentAbort);
    EXPECT_EQ(app.rec.messages.size(), 1) << "the user is told";
    EXPECT_EQ(g.sheet.Text(5, 12), "mark");
}

// ---- confirm the company page ----

TEST(CompanyForm, ConfirmWritesExactlyTheCompanyKeysAndTheLogoFile)
{
    // The account hook counts how often the confirm applies the cloud account.
    TestApp app;
    app.docs.WriteFile("kvrn.ini", kFullFile);
    Session& g = *app.g;
    int applied = 0;
    g.cloud.applyAccount = [&] { ++applied; };
    ReadSettings(g);
    ReadFootersAndCaptions(g);
    buildDocument(g);
    const IniMap before = parseIni(app.docs.ReadFile("kvrn.ini"));
    ASSERT_FALSE(QFile::exists(app.docs.file("logokvpro.jpg")));

    CompanyValues v = CompanyForm::Open(g);
    EXPECT_EQ(v.companyName, "Old BV");
    v.companyName = QString::fromUtf8("Müller & Zn");
    v.footer1 = "Voorwaarden";
    v.footer2 = "Regel twee";
    v.footer3 = QString::fromUtf8("Prijzen in €");
    // This user name checks the part before and including the underscore being dropped: it is
    // stored as "acme", both in the file and in memory.
    v.user = "qurimsa_acme";
    v.password = "geheim";
    v.server = "db.firma.nl";
    v.tlsRequired = true;
    v.ca = "firma-ca.pem";
    CompanyForm::Confirm(g, v);

    const IniMap after = parseIni(app.docs.ReadFile("kvrn.ini"));
    QStringList want = keysOf("pro", {"logo", "bedrijf", "footer1", "footer2", "footer3"})
                       + keysOf("cloud", {"user", "ww", "server", "tls", "ca"});
    want.sort();
    EXPECT_EQ(changedKeys(before, after), want);
    // With no picked logo, the logo key still gets the fixed file name, and the built-in image is
    // written to that file.
    EXPECT_EQ(after["pro"]["logo"], "logokvpro.jpg");
    EXPECT_EQ(after["cloud"]["user"], "acme");
    EXPECT_EQ(after["cloud"]["tls"], "1");
    EXPECT_EQ(after["cloud"]["ca"], "firma-ca.pem");
    EXPECT_EQ(applied, 1);
    // User, password and server are all set, so the confirm turns cloud sync on.
    EXPECT_TRUE(g.cloudSyncEnabled);

    // Without a picked logo the file holds the built-in one, and the document draws it.
    QImageReader reader(app.docs.file("logokvpro.jpg"));
    EXPECT_EQ(reader.format(), "jpeg");
    EXPECT_EQ(reader.read().size(), g.logo.size());
    EXPECT_EQ(g.sheet.Cell(0, 0).imageName, "logo");
}

TEST(CompanyForm, AnEmptyServerTurnsCloudSyncOff)
{
    // Sync is turned on only when user, password and server are all non-empty. Each case starts
    // from the opposite state, so every expectation proves a change.
    struct Case { const char *user, *ww, *server; bool enabled; };
    const Case cases[] = {
        {"acme", "pw", "", false},
        {"", "pw", "db", false},
        {"acme", "", "db", false},
        {"acme", "pw", "db", true},
    };
    TestApp app;
    Session& g = *app.g;
    ReadSettings(g);
    for (const Case& c : cases) {
        g.cloudSyncEnabled = !c.enabled;
        CompanyValues v = CompanyForm::Open(g);
        v.user = c.user;
        v.password = c.ww;
        v.server = c.server;
        CompanyForm::Confirm(g, v);
        EXPECT_EQ(g.cloudSyncEnabled, c.enabled) << c.user << "/" << c.ww << "/" << c.server;
    }
}

// JPEG has no alpha channel. The transparent image is written with white behind it, so the centre
// pixel comes out near white rather than black.
TEST(CompanyForm, TransparentPartsOfALogoAreWhiteInTheFile)
{
    TestApp app;
    Session& g = *app.g;
    ReadSettings(g);
    g.logo = solid(40, 20, Qt::transparent);
    CompanyForm::Confirm(g, CompanyForm::Open(g));
    const QImage written(app.docs.file("logokvpro.jpg"));
    ASSERT_FALSE(written.isNull());
    EXPECT_GT(qGray(written.pixel(20, 10)), 245);
}

// The logo path is taken by a folder, so writing the logo fails. The UserError names the full
// path.
TEST(CompanyForm, RefusedLogoWriteSkipsTheAccountAndTheFile)
{
    TestApp app;
    Session& g = *app.g;
    ReadSettings(g);
    ASSERT_TRUE(QDir(app.docs.path()).mkdir("logokvpro.jpg"));
    CompanyValues v = CompanyForm::Open(g);
    v.user = "acme";
    try {
        CompanyForm::Confirm(g, v);
        ADD_FAILURE() << "no error";
    } catch (const UserError& e) {
        EXPECT_EQ(e.text(), "Unable to write to " + app.docs.file("logokvpro.jpg"));
    }
    // The failure comes before the account reaches the settings and before the ini file is
    // created.
    EXPECT_EQ(g.settings.cloud.user, "");
    EXPECT_FALSE(QFile::exists(app.docs.file("kvrn.ini")));
}

// ConnectionTest puts the page's account into the settings in memory, with the same trimmed user
// name, before it calls the test hook. It neither enables sync nor writes the ini file.
TEST(CompanyForm, ConnectionTestTakesThePageAccountIntoMemoryOnly)
{
    TestApp app;
    Session& g = *app.g;
    ReadSettings(g);
    QString seenUser, seenServer;
    g.cloud.connectionTest = [&] { seenUser = g.settings.cloud.user; seenServer = g.settings.cloud.server; };
    CompanyValues v = CompanyForm::Open(g);
    v.user = "qurimsa_acme";
    v.password = "pw";
    v.server = "db.test";
    v.tlsRequired = true;
    v.ca = "ca.pem";
    CompanyForm::ConnectionTest(g, v);
    EXPECT_EQ(seenUser, "acme");
    EXPECT_EQ(seenServer, "db.test");
    EXPECT_TRUE(g.settings.cloud.tlsRequired);
    EXPECT_EQ(g.settings.cloud.ca, "ca.pem");
    EXPECT_FALSE(g.cloudSyncEnabled);
    EXPECT_FALSE(QFile::exists(app.docs.file("kvrn.ini")));
}

// ---- logo files ----

TEST(CompanyForm, ANonImageLogoFileKeepsThePreviousLogo)
{
    // A file that does not decode as an image gives a UserError that starts with a Dutch message
    // and the file name. The session logo and the sheet's image-list entry both stay unchanged.
    TestApp app;
    Session& g = *app.g;
    buildDocument(g);
    const QImage before = g.logo;
    app.docs.WriteFile("notes.jpg", "this is text, not a picture");
    try {
        CompanyForm::LoadLogoFile(g, app.docs.file("notes.jpg"));
        ADD_FAILURE() << "no error";
    } catch (const UserError& e) {
        EXPECT_TRUE(e.text().startsWith("Dit bestand is geen afbeelding: notes.jpg")) << e.text().toStdString();
    }
    EXPECT_EQ(g.logo, before);
    EXPECT_EQ(g.sheet.images.Find("logo"), before);

    // A picture replaces the image-list item at once.
    solid(30, 10, Qt::red).save(app.docs.file("red.png"));
    // A readable picture replaces both the session logo and the "logo" entry of the sheet's image
    // list right away.
    CompanyForm::LoadLogoFile(g, app.docs.file("red.png"));
    EXPECT_EQ(g.logo.size(), QSize(30, 10));
    EXPECT_EQ(g.sheet.images.Find("logo").size(), QSize(30, 10));
}

TEST(CompanyForm, StartUpLoadsTheNamedLogoOrKeepsTheBuiltInOne)
{
    struct Case { const char* setting; QByteArray file; bool loaded; };
    QByteArray jpeg;
    {
        // The JPEG is encoded in memory so that each case can write the same bytes to its own
        // fresh folder.
        QBuffer b(&jpeg);
        b.open(QIODevice::WriteOnly);
        solid(30, 10, Qt::red).save(&b, "JPG");
    }
    const Case cases[] = {
        {"logokvpro.jpg", jpeg, true},
        {"logokvpro.jpg", QByteArray(), false},     // missing file
        {"logokvpro.jpg", "not a picture", false}, // unreadable file
        {"", jpeg, false},                           // no logo chosen: no file is read
    };
    for (const Case& c : cases) {
        TestApp app;
        if (!c.file.isEmpty())
            app.docs.WriteFile("logokvpro.jpg", c.file);
        app.g->settings.company.logo = c.setting;
        // LoadLogoAtStartUp returns true only when the setting names a file that exists and
        // decodes. In every other case the built-in resource image stays in place.
        EXPECT_EQ(CompanyForm::LoadLogoAtStartUp(*app.g), c.loaded) << c.setting << c.file.size();
        EXPECT_EQ(app.g->logo.size(), c.loaded ? QSize(30, 10) : QImage(":/images/logo.png").size());
    }
}

// ---- About texts and links ----

TEST(About, TextsFollowTheEditionNotTheLanguage)
{
    // The Dutch edition is given a German language code, which must not change its texts.
    TestApp nl(Edition::Dutch), en(Edition::English);
    nl.g->jargon.SetLanguageCode("de");
    const AboutTexts d = AboutTextsFor(*nl.g), e = AboutTextsFor(*en.g);
    EXPECT_EQ(d.intro.size(), 2);
    EXPECT_EQ(d.intro[0], QString::fromUtf8("Wij hebben veel geïnvesteerd in de ontwikkeling van deze app en gaan hier graag mee door."));
    EXPECT_EQ(d.productVersion, "KolVarnPro 3.12");
    EXPECT_EQ(QStringList({d.review, d.facebook, d.site}),
              QStringList({"Schrijf een review", "Like ons op Facebook", "Bezoek de site"}));
    EXPECT_EQ(e.intro[1], "If you like TralVenorPdf, please support us by writing a positive review, like us on Facebook or visit the site.");
    EXPECT_EQ(e.productVersion, "TralVenorPdfPro 3.12");
    EXPECT_EQ(QStringList({e.review, e.facebook, e.site}), QStringList({"Write a review", "Like us on Facebook", "Visit the site"}));
}

// OpenWebAddress hands only web addresses to the opener. An empty address, other schemes, plain
// text, or an opener that returns false each give a UserError. For the rejected addresses the
// recorder must show that the opener was never called.
TEST(About, OnlyWebAddressesReachTheBrowser)
{
    TestApp app;
    struct Case { QString address; bool opens; };
    const Case cases[] = {
        {EditionInfo::SiteUrl(Edition::Dutch), true},
        {"https://127.0.0.1/review", true},
        {"", false},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"not an address", false},
    };
    for (const Case& c : cases) {
        app.rec.openedUrls.clear();
        if (c.opens) {
            EXPECT_NO_THROW(OpenWebAddress(*app.g, c.address));
            EXPECT_EQ(app.rec.openedUrls, QList<QUrl>({QUrl(c.address)}));
        } else {
            try {
                OpenWebAddress(*app.g, c.address);
                ADD_FAILURE() << c.address.toStdString();
            } catch (const UserError& e) {
                EXPECT_EQ(e.text(), "Not supported!");
            }
            EXPECT_TRUE(app.rec.openedUrls.isEmpty()) << c.address.toStdString();
        }
    }
    // Nothing could open it: reported the same way.
    app.g->seams.openUrl = [](const QUrl&) { return false; };
    EXPECT_THROW(OpenWebAddress(*app.g, EditionInfo::SiteUrl(Edition::English)), UserError);
}
