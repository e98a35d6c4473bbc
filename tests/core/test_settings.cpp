/*
 * Checks the settings file layer. IniFile has its own rules for reading integers, booleans,
 * locale-dependent floats and text, and its writes keep every other byte and put a new file with
 * owner-only rights in place by rename. The DurableWrite tests make each call of the replace fail
 * in turn through the session's FileCalls, or fill a real tmpfs, and require the old file to stay
 * byte for byte, no temporary to be left and one message for the user. The SettingsFile tests read
 * default and hand-written files into Settings, then check that the writers round-trip every group
 * and update keys where they already stand.
 */
#include "core/session/StartUp.h"
#include "core/base/DurableFile.h"
#include "core/base/IniFile.h"
#include "core/base/Errors.h"
#include "core/settings/SettingsStore.h"

#include "TestSupport.h"

#include <QDir>
#include <QFileInfo>
#include <QFile>
#include <QLocale>
#include <QRegularExpression>
#include <gtest/gtest.h>
#include <cerrno>
#include <cstring>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {
// Sets the default locale for one test and puts the previous one back.
class LocaleScope {
public:
    // Keeps the current default locale before replacing it, so one test's decimal separator cannot
    // reach the next. The destructor puts it back even when a failed ASSERT returns early.
    explicit LocaleScope(const QLocale& l) : m_old(QLocale()) { QLocale::setDefault(l); }
    ~LocaleScope() { QLocale::setDefault(m_old); }

private:
    QLocale m_old;
};

const QLocale kDutch(QLocale::Dutch, QLocale::Netherlands);
const QLocale kEnglish(QLocale::English, QLocale::UnitedStates);

// One value under [S]/k, read back through a fresh IniFile.
IniFile iniWith(const TempDocs& docs, const QByteArray& value)
{
    // Every call rewrites the same v.ini and opens a new IniFile, so each case reads only its own
    // value.
    docs.WriteFile("v.ini", "[S]\nk=" + value + "\n");
    return IniFile(docs.file("v.ini"));
}

// Returns only the permission bits, or -1 when stat fails, so a missing file never equals an
// expected mode.
int fileMode(const QString& path)
{
    struct stat st {};
    if (::stat(QFile::encodeName(path).constData(), &st) != 0)
        return -1;
    return int(st.st_mode & 0777);
}

// Lines of the file that hold this key, whatever the case of its spelling.
QStringList linesOfKey(const QByteArray& file, const QString& key)
{
    // The key goes into the pattern as it is, so it must not contain regular-expression
    // characters. Anchoring at the line start with = makes k match k=… only, not longer keys that
    // begin with k.
    const QRegularExpression re(QStringLiteral("^%1=").arg(key), QRegularExpression::CaseInsensitiveOption);
    QStringList found;
    for (const QString& line : QString::fromUtf8(file).split(QLatin1Char('\n')))
        if (re.match(line).hasMatch())
            found << line;
    return found;
}
} // namespace

// ---- value rules ----

TEST(IniFile, IntegerAndBooleanValues)
{
    struct Case {
        QByteArray value;
        int integer;  // read with default -7
        bool boolean; // read with default true
    };
    // Accepted: decimals with an optional sign, and 0x or 0X hexadecimal of up to 32 bits read as
    // a signed int, so 0xFFFFFFFF gives -1. Overflow, trailing characters and non-numbers give the
    // default. A boolean is false only for a value that reads as 0, true for any other number, and
    // the default otherwise.
    const Case cases[] = {
        {"16", 16, true},
        {"0", 0, false},
        {"-12", -12, true},
        {"+7", 7, true},
        {"0x10", 16, true},
        {"0X1f", 31, true},
        {"0xFFFFFFFF", -1, true},
        {"0x0", 0, false},
        {"0x", -7, true},            // two characters only: not hexadecimal, and no decimal number
        {"0xG1", -7, true},
        {"0x100000000", -7, true},   // more than 32 bits
        {"2147483647", 2147483647, true},
        {"-2147483648", -2147483647 - 1, true},
        {"2147483648", -7, true},
        {"12a", -7, true},
        {"1.5", -7, true},
        {"1 2", -7, true},
        {"", -7, true},
        {"-", -7, true},
        {"true", -7, true},
        {"  42  ", 42, true},        // the file's own spacing around a value is not part of it
    };
    TempDocs docs;
    for (const Case& c : cases) {
        const IniFile ini = iniWith(docs, c.value);
        // Each value is read twice, as an integer with default -7 and as a boolean with default
        // true, so a fallback shows up as those defaults.
        EXPECT_EQ(ini.ReadInteger("S", "k", -7), c.integer) << c.value.constData();
        EXPECT_EQ(ini.ReadBool("S", "k", true), c.boolean) << c.value.constData();
    }
    // An invalid boolean reads as the default, whichever it is.
    EXPECT_FALSE(iniWith(docs, "yes").ReadBool("S", "k", false));
    // Missing file, section or key.
    EXPECT_EQ(IniFile(docs.file("none.ini")).ReadInteger("S", "k", 5), 5);
    EXPECT_EQ(iniWith(docs, "1").ReadInteger("T", "k", 5), 5);
    EXPECT_EQ(iniWith(docs, "1").ReadInteger("S", "j", 5), 5);
}

TEST(IniFile, FloatValuesFollowTheLocale)
{
    TempDocs docs;
    {
        LocaleScope dutch(kDutch);
        // Under the Dutch locale the comma is the decimal separator. Exponents are accepted, but
        // group separators, nan and inf are not.
        const std::pair<QByteArray, double> reads[] = {
            {"37,5", 37.5}, {"-0,25", -0.25}, {"21", 21}, {"1,5e2", 150},
            {"37.5", -1},    // the dot is no decimal separator here
            {"1.234,5", -1}, // nor are group separators accepted
            {"", -1}, {"abc", -1}, {"nan", -1}, {"inf", -1},
        };
        for (const auto& [text, expected] : reads)
            EXPECT_DOUBLE_EQ(iniWith(docs, text).ReadFloat("S", "k", -1), expected) << text.constData();

        // Writes use the locale's separator, no grouping, and up to 15 significant digits, as 1/3
        // shows.
        const std::pair<double, const char*> writes[] = {
            {37.5, "37,5"}, {1234.5, "1234,5"}, {21, "21"}, {0.1, "0,1"},
            {1.0 / 3, "0,333333333333333"}, {-2.75, "-2,75"}, {0, "0"},
        };
        IniFile ini(docs.file("w.ini"));
        for (const auto& [value, text] : writes) {
            ini.WriteFloat("S", "k", value);
            // A new IniFile for each check, so the value comes from disk and not from the writer's
            // memory.
            const IniFile back(docs.file("w.ini"));
            EXPECT_EQ(back.ReadString("S", "k", {}), text);
            // The 1e-14 margin allows for the 15-digit rounding of 1/3.
            EXPECT_NEAR(back.ReadFloat("S", "k", -1), value, 1e-14) << text;
        }
        ini.WriteFloat("S", "big", 1e20);
        // 1e20 must read back as the same number in whatever notation it was written.
        EXPECT_DOUBLE_EQ(IniFile(docs.file("w.ini")).ReadFloat("S", "big", 0), 1e20);
        // 37,5 is left in the file for the English read below.
        ini.WriteFloat("S", "k", 37.5);
    }
    LocaleScope english(kEnglish);
    IniFile ini(docs.file("w.ini"));
    // Read under English, the same file's 37,5 is no number and the default 8 comes back, so a
    // float file is bound to the locale it was written in.
    EXPECT_DOUBLE_EQ(ini.ReadFloat("S", "k", 8), 8) << "37,5 is no number under English";
    EXPECT_DOUBLE_EQ(iniWith(docs, "37.5").ReadFloat("S", "k", 8), 37.5);
}

TEST(IniFile, TextValues)
{
    TempDocs docs;
    EXPECT_EQ(iniWith(docs, "\xE2\x82\xAC \xC3\xAB\xC3\xBC\xC3\x9F").ReadString("S", "k", {}), QString::fromUtf8("€ ëüß"));
    // Only the first = separates the key from its value.
    EXPECT_EQ(iniWith(docs, "a=b").ReadString("S", "k", {}), "a=b");
    // The key exists with an empty value, so the empty text comes back and not the default.
    EXPECT_EQ(iniWith(docs, "").ReadString("S", "k", "def"), "");

    const QByteArray longText(3000, 'x');
    // 3000 bytes come back cut to 2047 characters, while exactly 2047 come back whole.
    EXPECT_EQ(iniWith(docs, longText).ReadString("S", "k", {}).size(), 2047);
    EXPECT_EQ(iniWith(docs, QByteArray(2047, 'y')).ReadString("S", "k", {}), QString(2047, 'y'));
    // A character outside the basic plane is kept whole or dropped whole at the limit.
    const QString cut = iniWith(docs, QByteArray(2046, 'z') + "\xF0\x9F\x94\xA7").ReadString("S", "k", {});
    EXPECT_EQ(cut, QString(2046, 'z'));

    // Written text is one line of the file: a line break cannot start a key or a section.
    IniFile ini(docs.file("w.ini"));
    // CRLF, a lone LF and the text after them become one line with single spaces, so the written
    // value cannot create the [X] section.
    ini.WriteString("S", "k", "a\r\nb\n[X]\ny=1");
    const IniFile back(docs.file("w.ini"));
    EXPECT_EQ(back.ReadString("S", "k", {}), "a b [X] y=1");
    EXPECT_EQ(back.ReadString("X", "y", "none"), "none");
}

// ---- writing ----

TEST(IniFile, KeysIgnoreCaseAndAWriteKeepsTheRestOfTheFile)
{
    TempDocs docs;
    docs.WriteFile("kvrn.ini",
                   "; written by hand\n"
                   "[mail]\n"
                   "smtp=mail.example.org\n"
                   "std=0\n"
                   "\n"
                   "[Other]\n"
                   "x=1\n");
    const QString path = docs.file("kvrn.ini");
    // Section and key names match in any case.
    EXPECT_FALSE(IniFile(path).ReadBool("MAIL", "Std", true));
    EXPECT_EQ(IniFile(path).ReadString("Mail", "SMTP", {}), "mail.example.org");

    // Each write uses a fresh IniFile, so the second write starts from the first one's result on
    // disk.
    IniFile(path).WriteBool("MAIL", "Std", true);
    IniFile(path).WriteString("other", "New", "n");
    // Comments, keys, their spelling and their order stay; only the blank lines are laid out anew.
    EXPECT_EQ(QString::fromUtf8(docs.ReadFile("kvrn.ini")).split('\n', Qt::SkipEmptyParts),
              QStringList({"; written by hand", "[mail]", "smtp=mail.example.org", "std=1", "[Other]", "x=1", "New=n"}));
}

TEST(IniFile, WriteReplacesTheFileAtOnceReadableByOwnerOnly)
{
    TempDocs docs;
    const QString path = docs.file("kvrn.ini");

    IniFile(path).WriteInteger("INST", "bon", 1);
    // A file that did not exist is created with mode 0600.
    EXPECT_EQ(fileMode(path), 0600) << "a new file";

    docs.WriteFile("kvrn.ini", "[INST]\nbon=5\nmonteur=Jan\n");
    // The file is made 0644 and given a second hard link, old.ini. A write that reused the same
    // file would change old.ini too.
    ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), 0644), 0);
    ASSERT_EQ(::link(QFile::encodeName(path).constData(), QFile::encodeName(docs.file("old.ini")).constData()), 0);

    IniFile ini(path);
    ini.WriteInteger("INST", "bon", 6);
    // The old file was not rewritten in place: a new one took its name.
    EXPECT_EQ(docs.ReadFile("old.ini"), "[INST]\nbon=5\nmonteur=Jan\n");
    EXPECT_EQ(docs.ReadFile("kvrn.ini"), "[INST]\nbon=6\nmonteur=Jan\n");
    EXPECT_EQ(fileMode(path), 0600) << "an existing file";
    // Hidden entries are listed as well, so a dot-named temporary would also be found.
    EXPECT_EQ(QDir(docs.path()).entryList(QDir::Files | QDir::Hidden), QStringList({"kvrn.ini", "old.ini"}));
    EXPECT_EQ(ini.ReadInteger("INST", "bon", 0), 6) << "the writer's own reads see its write";
}

TEST(IniFile, RefusedWriteThrows)
{
    TempDocs docs;
    docs.WriteFile("notafolder", "x");
    // A plain file stands where a folder is expected, so no path below it can be written.
    const QString path = docs.file("notafolder/kvrn.ini");
    try {
        IniFile(path).WriteString("INST", "monteur", "Jan");
        FAIL() << "no error";
    } catch (const UserError& e) {
        // IniFile's own error names the full path it could not write.
        EXPECT_EQ(e.text(), "Unable to write to " + path);
    }

    // The settings writers tell the user and end the action.
    Session g(Edition::Dutch, docs.file("notafolder"));
    SeamRecorder rec;
    rec.Attach(g);
    // Each writer turns the write error into one message for the user and then throws SilentAbort,
    // which ends the action without a second message.
    for (auto writer : {WriteMainSettings, WriteRegionalSettings, WriteCompanySettings, WriteSyncSettings, WriteTicketCounter}) {
        rec.messages.clear();
        EXPECT_THROW(writer(g), SilentAbort);
        ASSERT_EQ(rec.messages.size(), 1);
        // The system's reason for the failure follows the path in parentheses.
        EXPECT_TRUE(rec.messages[0].startsWith("De instellingen zijn niet opgeslagen: " + g.SettingsPath() + " (Not a directory)"))
            << rec.messages[0].toStdString();
    }
    // With the jargon switched to us, the message comes in English and ends by saying the settings
    // file is unchanged.
    g.jargon.SetLanguageCode("us");
    EXPECT_THROW(WriteTicketCounter(g), SilentAbort);
    EXPECT_EQ(rec.messages.last(),
              "The settings were not saved: " + g.SettingsPath() + " (Not a directory). The settings file is unchanged.");
}

// A value reads back with every character it was written with; files of earlier versions,
// which kept no blanks at the ends of a value, read as they always did.
TEST(IniFile, ValuesKeepTheirBlanksAndOldFilesReadTheSame)
{
    TempDocs docs;
    // Blanks at either end, a tab, quotes in every position, =, ; and #, a section-like text and a
    // NUL: each must come back exactly as written.
    const QString values[] = {"  geheim ", " a", "b ", "   ", "\t", "\"x\"", "\"\"", "\"", "\"a", " \"q\" ",
                              "\"\" x\"\"", "a \" b", "=", ";x", "#", "[X]", QString(QChar(0)) + "z"};
    IniFile ini(docs.file("w.ini"));
    for (const QString& v : values) {
        ini.WriteString("S", "k", v);
        EXPECT_EQ(IniFile(docs.file("w.ini")).ReadString("S", "k", "none"), v) << v.toStdString();
    }
    // The value holding a NUL is written between double quotes.
    EXPECT_EQ(linesOfKey(docs.ReadFile("w.ini"), "k"), QStringList({QStringLiteral("k=\"") + QChar(0) + "z\""}));
    ini.WriteString("S", "k", "  geheim ");
    // Blanks at the ends are kept by quoting the whole value.
    EXPECT_EQ(linesOfKey(docs.ReadFile("w.ini"), "k"), QStringList({"k=\"  geheim \""}));

    // A file of an earlier version is trimmed as before. A quoted value whose inside has no blank
    // at either end keeps its quotes, so old files read as they always did.
    const std::pair<QByteArray, const char*> old[] = {
        {"k=  geheim \n", "geheim"},       // the blanks an earlier version wrote unquoted were never read
        {"k = spaced\n", "spaced"},        // written by hand
        {"k=\"abc\"\n", "\"abc\""},        // quotes around a plain text are part of it
        {"k=\"\"\n", "\"\""},
        {"k=a b\r\n", "a b"},
    };
    for (const auto& [line, value] : old) {
        docs.WriteFile("old.ini", "[S]\n" + line);
        EXPECT_EQ(IniFile(docs.file("old.ini")).ReadString("S", "k", "none"), value) << line.constData();
    }
}

// Damage that a crash, a full disk or a hand edit leaves: reading goes on past it, and a write
// changes the lines it writes and nothing else.
TEST(IniFile, DamagedFilesReadPastTheDamageAndAWriteKeepsEveryKey)
{
    TempDocs docs;
    // The damage combines 4096 NUL bytes between sections, stray bytes, a line without =, an
    // unclosed section header, a NUL inside a value and a missing final newline.
    const QByteArray damaged = QByteArray("[INST]\nmonteur=Jan\nbon=7\n")
                             + QByteArray(4096, '\0') + "[CLOUD]\nUser=acme\nWW=pw\n"
                             + "[MAIL]\nsmtp=mail\xFF\xFE.example\nstray line without a value\n[broken\nww=s" + QByteArray(1, '\0')
                             + "cret\nuser=u"; // no line break at the end
    docs.WriteFile("kvrn.ini", damaged);
    const QString path = docs.file("kvrn.ini");
    {
        const IniFile ini(path);
        EXPECT_EQ(ini.ReadString("INST", "monteur", {}), "Jan");
        EXPECT_EQ(ini.ReadString("CLOUD", "User", {}), "acme") << "a block of NUL bytes ends nothing";
        EXPECT_EQ(ini.ReadString("CLOUD", "WW", {}), "pw");
        // The NUL inside the value is kept as a character.
        EXPECT_EQ(ini.ReadString("MAIL", "ww", {}), QStringLiteral("s") + QChar(0) + "cret");
        EXPECT_EQ(ini.ReadString("MAIL", "user", {}), "u");
        // The unclosed [broken line starts no section, so ww and user still belong to MAIL. With
        // smtp that makes three keys; the stray line is not counted.
        EXPECT_EQ(ini.KeyCount("MAIL"), 3);
    }

    // One key written: every other byte stays, the damage included.
    IniFile(path).WriteInteger("INST", "bon", 8);
    QByteArray expected = damaged;
    expected.replace("bon=7", "bon=8");
    // Only bon=7 became bon=8. The NUL block and the stray bytes are written back unchanged.
    EXPECT_EQ(docs.ReadFile("kvrn.ini"), expected);

    // New keys go to the end of their section, in the order written; a new section at the end.
    IniEdit edit(path);
    edit.WriteString("MAIL", "reply", "r");
    edit.WriteString("NIEUW", "a", "1");
    edit.WriteString("mail", "port", "25");
    edit.WriteString("MAIL", "REPLY", "r2"); // the same key again: its last value, its first place
    edit.Save();
    const IniFile back(path);
    EXPECT_EQ(back.ReadString("MAIL", "reply", {}), "r2");
    EXPECT_EQ(back.ReadString("CLOUD", "User", {}), "acme");
    // reply and port follow user=u in the order first written, after a line break that was missing
    // before. A blank line separates the new [NIEUW] section.
    EXPECT_TRUE(docs.ReadFile("kvrn.ini").endsWith("user=u\nreply=r2\nport=25\n\n[NIEUW]\na=1\n"));
    // Everything before MAIL's last line is byte for byte the same as before.
    EXPECT_TRUE(docs.ReadFile("kvrn.ini").startsWith(expected.left(expected.indexOf("user=u"))));
}

TEST(IniFile, AFileThatCannotBeReadWholeIsNeverWrittenOver)
{
    TempDocs docs;
    // A folder in the file's place stands for a file that cannot be read.
    ASSERT_TRUE(QDir(docs.path()).mkdir("kvrn.ini"));
    const QString path = docs.file("kvrn.ini");
    // Reading falls back to the default.
    EXPECT_EQ(IniFile(path).ReadInteger("INST", "bon", 5), 5);
    // A write must throw FileWriteError rather than replace a file it could not read.
    EXPECT_THROW(IniFile(path).WriteInteger("INST", "bon", 6), FileWriteError);
    EXPECT_TRUE(QFileInfo(path).isDir());
}

// ---- a full or failing disk ----

namespace {
// The folder's file names, temporary files included; the sound files a test app installs left out.
QStringList namesIn(const QString& folder)
{
    // Hidden and system entries are included so that a dot-named temporary is counted too. .mp3
    // files are dropped from the list.
    QStringList names = QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
    names.removeIf([](const QString& n) { return n.endsWith(QLatin1String(".mp3")); });
    return names;
}

// A settings file with a key in every section the writers write.
const QByteArray kSettings = "[INST]\nunit=3\nbon=20210005\nmonteur=Jan\n[MAIL]\nww=geheim\n[CLOUD]\nUser=acme\nWW=pw\n"
                             "[SYNC]\nDEV1=Bus\n[BRANCHE]\ntaal=4\n[mailtekst]\ncount=1\nregel0=Beste klant\n";
} // namespace

// Every step of a replace that the disk can refuse: the writer reports it, the old file stays
// byte for byte, and no temporary file is left behind.
TEST(DurableWrite, AFailingStepLeavesTheOldFileAsItWas)
{
    struct Case {
        const char* step;
        // fail swaps one of the FileCalls for a version that fails with a chosen errno. reason is
        // that errno's text, expected in the message.
        std::function<void(FileCalls&)> fail;
        const char* reason;
    };
    const Case cases[] = {
        {"write refused", [](FileCalls& c) { c.write = [](int, const void*, size_t) -> ssize_t { errno = ENOSPC; return -1; }; },
         "No space left on device"},
        {"short writes, then nothing",
         [](FileCalls& c) {
             // The first call writes only 3 bytes and later calls write nothing. A write that
             // makes no progress is reported as running out of space.
             c.write = [calls = 0](int fd, const void* d, size_t) mutable -> ssize_t {
                 return ++calls == 1 ? ::write(fd, d, 3) : 0;
             };
         },
         "No space left on device"},
        {"sync refused", [](FileCalls& c) { c.fsync = [](int) { errno = EIO; return -1; }; }, "Input/output error"},
        {"close refused", [](FileCalls& c) { c.close = [](int fd) { ::close(fd); errno = EDQUOT; return -1; }; }, "Disk quota exceeded"},
        {"rename refused", [](FileCalls& c) { c.rename = [](const char*, const char*) { errno = EXDEV; return -1; }; },
         "Invalid cross-device link"},
    };
    for (const Case& c : cases) {
        TestApp app(Edition::Dutch, false);
        Session& g = *app.g;
        app.docs.WriteFile("kvrn.ini", kSettings);
        // The file is read first, so the writer writes a changed copy of the same keys.
        ReadSettings(g);
        c.fail(g.seams.files);
        g.settings.device.mechanic = "Piet";
        EXPECT_THROW(WriteMainSettings(g), SilentAbort) << c.step;
        ASSERT_EQ(app.rec.messages.size(), 1) << c.step;
        EXPECT_EQ(app.rec.messages[0], "De instellingen zijn niet opgeslagen: " + g.SettingsPath() + " (" + c.reason
                                           + "). Het instellingenbestand is ongewijzigd.") << c.step;
        // The old content stays byte for byte, and kvrn.ini is the only file left: the temporary
        // is gone after the failed step.
        EXPECT_EQ(app.docs.ReadFile("kvrn.ini"), kSettings) << c.step;
        EXPECT_EQ(namesIn(app.docs.path()), QStringList({"kvrn.ini"})) << c.step;

        // The same for a single key and for the term file's writer.
        EXPECT_THROW(IniFile(g.SettingsPath(), g.seams.files).WriteInteger("INST", "bon", 1), FileWriteError) << c.step;
        EXPECT_EQ(app.docs.ReadFile("kvrn.ini"), kSettings) << c.step;
    }
}

TEST(DurableWrite, TheNewFileIsSyncedBeforeItTakesTheNameAndTheFolderAfter)
{
    TestApp app(Edition::Dutch, false);
    Session& g = *app.g;
    QStringList steps;
    FileCalls& f = g.seams.files;
    // Each seam records its step and then makes the real call, so the write completes and the
    // order can be checked.
    f.write = [&](int fd, const void* d, size_t n) { steps << "write"; return ::write(fd, d, n); };
    f.fsync = [&](int fd) {
        struct stat st {};
        ::fstat(fd, &st);
        // fstat tells whether fsync was given the folder or the file.
        steps << (S_ISDIR(st.st_mode) ? "sync folder" : "sync file");
        return ::fsync(fd);
    };
    f.close = [&](int fd) { steps << "close"; return ::close(fd); };
    f.rename = [&](const char* from, const char* to) {
        steps << "rename";
        // The temporary lies next to the target, named after it with .new- and a suffix, so the
        // rename stays inside one folder.
        EXPECT_TRUE(QString::fromLocal8Bit(from).startsWith(g.SettingsPath() + ".new-"));
        EXPECT_EQ(QString::fromLocal8Bit(to), g.SettingsPath());
        return ::rename(from, to);
    };
    // A group of keys is one save, however many there are.
    g.settings.mailText = QStringList(5000, "regel");
    WriteMainSettings(g);
    // removeDuplicates folds the repeated calls of a large file. The first occurrences must run
    // write, sync of the file, close, rename, then sync of the folder.
    steps.removeDuplicates();
    EXPECT_EQ(steps, QStringList({"write", "sync file", "close", "rename", "sync folder"}));
    Session back(Edition::Dutch, app.docs.path());
    ReadSettings(back);
    EXPECT_EQ(back.settings.mailText.size(), 5000);
}

// A real full disk: a small tmpfs that the test mounts and fills.
TEST(DurableWrite, AFullDiskKeepsTheSettingsAndTellsTheUser)
{
    TempDocs mountPoint;
    const QByteArray where = QFile::encodeName(mountPoint.path());
    // Mounting needs root, so elsewhere the test is skipped. A 64 KiB file system fills quickly.
    if (::mount("kvtest", where.constData(), "tmpfs", 0, "size=64k,mode=0700") != 0)
        GTEST_SKIP() << "cannot mount a tmpfs here (" << std::strerror(errno) << "); needs root";
    // Unmounts on every way out of the test, failed ASSERTs included. MNT_DETACH lets the unmount
    // go through even while something still uses the mount.
    struct Unmount {
        QByteArray at;
        ~Unmount() { ::umount2(at.constData(), MNT_DETACH); }
    } unmount{where};

    Session g(Edition::Dutch, mountPoint.path());
    SeamRecorder rec;
    rec.Attach(g);
    mountPoint.WriteFile("kvrn.ini", kSettings);
    ReadSettings(g);
    // Fill the file system to the last byte.
    {
        QFile filler(mountPoint.file("filler"));
        ASSERT_TRUE(filler.open(QIODevice::WriteOnly));
        const QByteArray block(4096, 'x');
        // Writes 4 KiB blocks until a write or a flush falls short, which leaves no room at all.
        while (filler.write(block) == block.size() && filler.flush()) {
        }
    }
    g.settings.device.mechanic = "Piet";
    // 200 long lines make the new file larger than any room left.
    g.settings.mailText = QStringList(200, "Een regel van de standaard mailtekst die het bestand groter maakt");
    EXPECT_THROW(WriteMainSettings(g), SilentAbort);
    ASSERT_EQ(rec.messages.size(), 1);
    EXPECT_TRUE(rec.messages[0].contains("(No space left on device)")) << rec.messages[0].toStdString();
    EXPECT_EQ(mountPoint.ReadFile("kvrn.ini"), kSettings);
    // No temporary is left beside the settings file after the failure.
    EXPECT_EQ(namesIn(mountPoint.path()), QStringList({"filler", "kvrn.ini"}));

    // Room again: the same write goes through.
    ASSERT_TRUE(QFile::remove(mountPoint.file("filler")));
    // With room again, the same settings in memory are saved, and keys the writer does not touch,
    // such as the cloud user, survive.
    WriteMainSettings(g);
    Session back(Edition::Dutch, mountPoint.path());
    ReadSettings(back);
    EXPECT_EQ(back.settings.device.mechanic, "Piet");
    EXPECT_EQ(back.settings.cloud.user, "acme");
    EXPECT_EQ(back.settings.mailText.size(), 200);
}

TEST(DurableWrite, StartUpRemovesWhatKilledWritersLeftAndNothingElse)
{
    TestApp app(Edition::Dutch, false);
    // stale holds the shapes of temporary names that must be removed. kept holds close look-alikes
    // that must stay: an empty or short suffix after .new-, backup and copy names, and another
    // file's .new- name.
    const QStringList stale = {"kvrn.ini.new-a1B2c3", "jargon.ini.new-ZZ99zz", "kvrn.ini.Xy12ab"};
    const QStringList kept = {"kvrn.ini", "kvrn.ini.new-", "kvrn.ini.new-abc", "kvrn.ini.bak", "kvrn.ini.backup", "kvrn.ini.kopie-1",
                              "kolvarn.db3.new-a1B2c3", "notes.txt"};
    for (const QString& name : stale + kept)
        app.docs.WriteFile(name, "[MAIL]\nww=geheim\n");
    // ReadSettings is where start-up clears the leftovers.
    ReadSettings(*app.g);
    QStringList expected = kept;
    expected.sort();
    EXPECT_EQ(namesIn(app.docs.path()), expected);
}

// ---- the settings of the program ----

TEST(SettingsFile, FreshStartDefaultsOfBothEditions)
{
    struct Case {
        Edition edition;
        int taal;
        const char* footer1;
        const char* office;
        const char* clientPad;
        const char* mechanicPad;
        const char* distancePrice;
    };
    // Defaults when no settings file exists: language index 4 in the Dutch edition and 1 in the
    // English one, with the captions and footers of each.
    const Case cases[] = {
        {Edition::Dutch, 4, "Levering volgens algemene leveringsvoorwaarden zoals gedeponeerd...", "Kantoor",
         "Indien akkoord handtekening opdrachtgever", "Indien akkoord handtekening monteur", "Prijs per km"},
        {Edition::English, 1, "Delivery under terms and conditions as filed...", "Office",
         "If agreement signature client", "If agreement signature mechanic", "Price per km"},
    };
    for (const Case& c : cases) {
        TestApp app(c.edition, false);
        Session& g = *app.g;
        ReadSettings(g);
        const Settings& s = g.settings;
        EXPECT_EQ(s.device.scale, 0.0f);
        EXPECT_EQ(s.device.unit, 1);
        EXPECT_EQ(s.device.ticketCounter, 20200001);
        EXPECT_EQ(s.device.rates.vatPercentage, 21);
        EXPECT_TRUE(s.device.rates.autoComp);
        EXPECT_FALSE(s.device.rates.vatIncluded);
        EXPECT_EQ(s.device.maxUsedLines, 13);
        EXPECT_EQ(s.device.maxNeededLines, 0);
        EXPECT_FALSE(s.device.renumberTickets);
        EXPECT_TRUE(s.mail.useMailApp);
        // TLS is used where offered, not required: older files keep working with any server.
        EXPECT_FALSE(s.mail.tlsRequired);
        EXPECT_FALSE(s.cloud.tlsRequired);
        EXPECT_TRUE(s.cloud.ca.isEmpty());
        EXPECT_EQ(s.regional.currency, QString::fromUtf8("€"));
        EXPECT_EQ(s.regional.distanceUnit, "Km");
        EXPECT_EQ(s.regional.language, c.taal);
        EXPECT_EQ(s.cloud.server, EditionInfo::DefaultCloudHost());
        EXPECT_FALSE(g.cloudSyncEnabled);
        EXPECT_TRUE(s.mailText.isEmpty());
        EXPECT_EQ(g.ticket.rates.vatPercentage, 21);
        EXPECT_TRUE(g.ticket.rates.autoComp);
        EXPECT_FALSE(g.ticket.rates.vatIncluded);
        EXPECT_EQ(g.ids.location + g.ids.machine + g.ids.user, "LMKV");
        for (int n = 1; n <= 10; ++n)
            EXPECT_FALSE(s.syncSlots[n].active || !s.syncSlots[n].name.isEmpty()) << n;

        // Footers and captions depend on the language code, so it is set from the settings before
        // they are read.
        g.jargon.SetLanguageCode(Jargon::CodeForIndex(s.regional.language));
        ReadFootersAndCaptions(g);
        EXPECT_EQ(s.company.footer1, c.footer1);
        EXPECT_EQ(s.company.footer2, EditionInfo::DefaultFooter(c.edition, 2));
        EXPECT_EQ(s.company.footer3, EditionInfo::DefaultFooter(c.edition, 3));
        EXPECT_EQ(s.syncSlots[0].name, c.office);
        EXPECT_TRUE(s.syncSlots[0].active);
        EXPECT_EQ(g.jargon.Caption("TMSFMXSignatureCapture1"), c.clientPad);
        EXPECT_EQ(g.jargon.Caption("TMSFMXSignatureCapture2"), c.mechanicPad);
        EXPECT_EQ(g.jargon.Caption("ListBoxItemAfstand"), "Km");
        EXPECT_EQ(g.jargon.Caption("ListBoxItemAfstandPrijs"), c.distancePrice);
        EXPECT_FALSE(QFile::exists(g.SettingsPath())) << "reading creates no file";
    }
}

TEST(SettingsFile, ReadsAFileAsWrittenByHand)
{
    TestApp app(Edition::Dutch, false);
    // Sections in any case, comma decimals, a hexadecimal bon, an = inside a value, prijsinc=2, a
    // qurimsa_ prefix on the cloud user, and a mail-text count that stops before regel2.
    app.docs.WriteFile("kvrn.ini",
                       "[inst]\nSCHAAL=1,25\nunit=3\nmonteur=J\xC3\xBCrgen\nemail=kantoor@example.org\nbon=0x10\n"
                       "werk=45,5\nover=60\nreis=30,25\nkm=0,35\nbtw=9\nauto=0\nprijsinc=2\nmaxgebruikt=8\nmaxnodig=5\ncorrectie=1\n"
                       "[MAIL]\nport=587\nsmtp=smtp.example.org\nuser=u\nww=p=w\nreply=r@example.org\nstd=0\n"
                       "[CLOUD]\nUser=qurimsa_acme\nWW=secret\nServer=db.example.org\n"
                       "[PRO]\nlogo=logokvpro.jpg\nbedrijf=Acme B.V.\nfooter2=Eigen voet\n"
                       "[BRANCHE]\ntaal=0\nvaluta=CHF\nafstand=MIJL\n"
                       "[SYNC]\nDEV0=Werkplaats\nACT0=0\nDEV3=Bus 3\nACT3=1\nACT4=x\n"
                       "[mailtekst]\ncount=2\nregel0=Beste klant,\nregel1=\nregel2=never read\n");
    Session& g = *app.g;
    int hookCalls = 0;
    // The hook passed to ReadSettings runs once, after every value has been read.
    ReadSettings(g, [&](Session& seen) {
        ++hookCalls;
        // The start-up connection runs last, with every setting in place.
        EXPECT_EQ(seen.settings.cloud.user, "acme");
        EXPECT_EQ(seen.ids.user, "KV");
        EXPECT_EQ(seen.settings.mailText.size(), 2);
    });
    EXPECT_EQ(hookCalls, 1);

    const Settings& s = g.settings;
    // 1,25 reads as a comma decimal under the test's default locale.
    EXPECT_EQ(s.device.scale, 1.25f);
    EXPECT_EQ(s.device.unit, 3);
    EXPECT_EQ(s.device.mechanic, QString::fromUtf8("Jürgen"));
    EXPECT_EQ(s.device.email, "kantoor@example.org");
    // bon=0x10 reads as 16.
    EXPECT_EQ(s.device.ticketCounter, 16);
    EXPECT_EQ(s.device.rates.work, 45.5);
    EXPECT_EQ(s.device.rates.overtime, 60);
    EXPECT_EQ(s.device.rates.travel, 30.25);
    EXPECT_EQ(s.device.rates.distance, 0.35);
    EXPECT_EQ(s.device.rates.vatPercentage, 9);
    EXPECT_FALSE(s.device.rates.autoComp);
    // prijsinc=2 is a non-zero number, so it reads as true; correctie=1 gives renumberTickets.
    EXPECT_TRUE(s.device.rates.vatIncluded);
    EXPECT_EQ(s.device.maxUsedLines, 8);
    EXPECT_EQ(s.device.maxNeededLines, 5);
    EXPECT_TRUE(s.device.renumberTickets);
    // The device rates are also copied into the current ticket's rates.
    EXPECT_EQ(g.ticket.rates.work, 45.5);
    EXPECT_EQ(g.ticket.rates.overtime, 60);
    EXPECT_EQ(g.ticket.rates.travel, 30.25);
    EXPECT_EQ(g.ticket.rates.distance, 0.35);
    EXPECT_EQ(g.ticket.rates.vatPercentage, 9);
    EXPECT_FALSE(g.ticket.rates.autoComp);
    EXPECT_TRUE(g.ticket.rates.vatIncluded);

    EXPECT_EQ(s.mail.port, 587);
    EXPECT_EQ(s.mail.smtp, "smtp.example.org");
    EXPECT_EQ(s.mail.user, "u");
    // Everything after the first = is the password.
    EXPECT_EQ(s.mail.password, "p=w");
    EXPECT_EQ(s.mail.reply, "r@example.org");
    EXPECT_FALSE(s.mail.useMailApp);
    // The qurimsa_ prefix is removed from the cloud user.
    EXPECT_EQ(s.cloud.user, "acme");
    EXPECT_EQ(s.cloud.password, "secret");
    EXPECT_EQ(s.cloud.server, "db.example.org");
    EXPECT_TRUE(g.cloudSyncEnabled);
    EXPECT_EQ(s.company.logo, "logokvpro.jpg");
    EXPECT_EQ(s.company.companyName, "Acme B.V.");
    EXPECT_EQ(s.regional.language, 0);
    EXPECT_EQ(s.regional.currency, "CHF");
    EXPECT_EQ(s.regional.distanceUnit, "MIJL");
    EXPECT_EQ(s.syncSlots[3].name, "Bus 3");
    EXPECT_TRUE(s.syncSlots[3].active);
    // ACT4=x is no number, so slot 4 stays inactive.
    EXPECT_FALSE(s.syncSlots[4].active);
    // count=2 reads regel0 and regel1 only; regel2 is never read.
    EXPECT_EQ(s.mailText, QStringList({"Beste klant,", ""}));

    // Start-up goes on with the terms and the language before the footers and captions.
    app.docs.WriteFile("jargon.ini", "[Jargon]\nOpdrachtgever=Klant\nMonteur=Technieker\n");
    g.jargon.LoadTerms(g.TermsPath());
    g.jargon.SetLanguageCode(Jargon::CodeForIndex(s.regional.language));
    ReadFootersAndCaptions(g);
    // footer1 is missing from [PRO], so it falls back to the edition's default.
    EXPECT_EQ(s.company.footer1, EditionInfo::DefaultFooter(Edition::Dutch, 1));
    EXPECT_EQ(s.company.footer2, "Eigen voet");
    EXPECT_EQ(s.syncSlots[0].name, "Werkplaats");
    EXPECT_TRUE(s.syncSlots[0].active) << "the office slot is active whatever the file says";
    // Language index 0 gives these captions, and the terms file's Technieker replaces the
    // mechanic's word inside them.
    EXPECT_EQ(g.jargon.Caption("TMSFMXSignatureCapture1"), "Wenn einverstanden, Unterschrift klant");
    EXPECT_EQ(g.jargon.Caption("TMSFMXSignatureCapture2"), "Wenn einverstanden, Unterschrift technieker");
    // The distance unit MIJL appears as Mijl in the captions.
    EXPECT_EQ(g.jargon.Caption("ListBoxItemAfstand"), "Mijl");
    EXPECT_EQ(g.jargon.Caption("ListBoxItemAfstandPrijs"), "Preis pro mijl");
}

TEST(SettingsFile, CloudUserAndSyncEnabled)
{
    // The qurimsa_ prefix is removed only at the start of the name. The prefix alone leaves an
    // empty user, and other names stay as they are.
    const std::pair<const char*, const char*> names[] = {
        {"qurimsa_acme", "acme"}, {"acme", "acme"}, {"kolvarnp_acme", "kolvarnp_acme"},
        {"xqurimsa_y", "xqurimsa_y"}, {"qurimsa_", ""}, {"", ""},
    };
    for (const auto& [in, out] : names)
        EXPECT_EQ(NormaliseCloudUser(in), out) << in;

    struct Case {
        QByteArray cloud;
        const char* user;
        bool enabled;
    };
    // Sync is enabled only when the user, after removing the prefix, is not empty and a password
    // is present.
    const Case cases[] = {
        {"User=acme\nWW=pw\n", "acme", true},
        {"User=acme\nWW=pw\nServer=\n", "acme", true}, // the server plays no part at start-up
        {"WW=pw\n", "", false},
        {"User=qurimsa_\nWW=pw\n", "", false},
        {"User=acme\n", "acme", false},
    };
    for (const Case& c : cases) {
        TestApp app(Edition::Dutch, false);
        app.docs.WriteFile("kvrn.ini", "[CLOUD]\n" + c.cloud);
        ReadSettings(*app.g);
        EXPECT_EQ(app.g->settings.cloud.user, c.user) << c.cloud.constData();
        EXPECT_EQ(app.g->cloudSyncEnabled, c.enabled) << c.cloud.constData();
    }
}

TEST(SettingsFile, MailTextLines)
{
    // A line missing within the count reads as empty. A huge count yields only the lines present,
    // not empty lines up to the count. REGEL0 matches regel0, regel01 is another key, and of two
    // regel1 lines the last wins.
    const std::pair<QByteArray, QStringList> cases[] = {
        {"count=2\nregel0=a\nregel1=b\nregel2=c\n", {"a", "b"}},
        {"count=3\nregel0=a\nregel2=c\n", {"a", "", "c"}},
        {"count=0\nregel0=a\n", {}},
        {"count=-1\nregel0=a\n", {}},
        {"count=twee\nregel0=a\n", {}},
        // A damaged count reads no further than the lines the file holds.
        {"count=2147483647\nregel0=a\nregel1=b\n", {"a", "b"}},
        {"count=2147483647\nregel0=a\nregel2000000000=z\n", {"a"}}, // not two thousand million lines
        {"count=3\nREGEL0=a\nregel01=x\nregel1=b\nregel1=c\n", {"a", "c"}},
    };
    for (const auto& [section, lines] : cases) {
        TestApp app(Edition::Dutch, false);
        app.docs.WriteFile("kvrn.ini", "[mailtekst]\n" + section);
        // A stale list set beforehand shows that reading replaces the mail text, even with an
        // empty result.
        app.g->settings.mailText = QStringList({"stale"});
        ReadSettings(*app.g);
        EXPECT_EQ(app.g->settings.mailText, lines) << section.constData();
    }
}

TEST(SettingsFile, PartsLineMaximaStayWithinTheDocument)
{
    struct Case {
        QByteArray file;
        int used, needed;
    };
    // Used lines are kept between 0 and 13. Needed lines get at most what the used lines leave of
    // 13, so 9 asked after 8 used gives 5.
    const Case cases[] = {
        {"maxgebruikt=11\nmaxnodig=2\n", 11, 2},
        {"maxgebruikt=0\nmaxnodig=0\n", 0, 0},
        {"maxgebruikt=20\n", 13, 0},
        {"maxgebruikt=8\nmaxnodig=9\n", 8, 5},
        {"maxgebruikt=-3\nmaxnodig=4\n", 0, 4},
    };
    for (const Case& c : cases) {
        TestApp app(Edition::Dutch, false);
        app.docs.WriteFile("kvrn.ini", "[INST]\n" + c.file);
        ReadSettings(*app.g);
        EXPECT_EQ(app.g->MaxUsedRows(), c.used) << c.file.constData();
        EXPECT_EQ(app.g->MaxNeededRows(), c.needed) << c.file.constData();
    }
}

TEST(SettingsFile, WritersRoundTrip)
{
    TestApp app(Edition::English, false);
    Session& g = *app.g;
    Settings& s = g.settings;
    // Every group gets values unlike the defaults, and the odd-numbered sync slots are active.
    s.device = {.scale = 1.1f, .unit = 7, .mechanic = QString::fromUtf8("Renée"), .email = "o@example.org",
              .ticketCounter = 70000012, .rates = {.work = 45.5, .overtime = 60.25, .travel = 30, .distance = 0.19, .vatPercentage = 19,
                         .autoComp = false, .vatIncluded = true},
              .maxUsedLines = 9, .maxNeededLines = 4, .renumberTickets = true};
    s.mail = {.port = 2525, .smtp = "smtp.example.org", .user = "user", .password = QString::fromUtf8("wächter"),
              .reply = "reply@example.org", .useMailApp = false, .tlsRequired = true};
    s.cloud = {.user = "acme", .password = "pw", .server = "db.example.org", .tlsRequired = true, .ca = "/etc/kv/ca.pem"};
    s.company = {.logo = "logokvpro.jpg", .companyName = QString::fromUtf8("Müller & Zoon"), .footer1 = "f1", .footer2 = "f2",
             .footer3 = QString::fromUtf8("f3 €")};
    s.regional = {.language = 3, .currency = "$", .distanceUnit = "mi"};
    for (int n = 0; n <= 10; ++n)
        s.syncSlots[n] = {QStringLiteral("Unit %1").arg(n), n % 2 == 1};
    s.mailText = QStringList({"Dear client,", "", QString::fromUtf8("Grüße")});

    WriteMainSettings(g);
    WriteRegionalSettings(g);
    WriteCompanySettings(g);
    WriteSyncSettings(g);
    const QByteArray file = app.docs.ReadFile("kvrn.ini");
    // 1.1f is written as 1,1, the shortest decimal that reads back as the same float, rather than
    // the longer expansion of the float as a double.
    EXPECT_EQ(linesOfKey(file, "schaal"), QStringList({"schaal=1,1"})) << "the single's own shortest decimal";
    // In a new file the writer spells this key Std.
    EXPECT_EQ(linesOfKey(file, "std"), QStringList({"Std=0"}));
    // Slot 0 is written inactive because 0 % 2 == 1 is false; reading makes it active anyway.
    EXPECT_EQ(linesOfKey(file, "ACT0"), QStringList({"ACT0=0"}));

    Session back(Edition::English, app.docs.path());
    ReadSettings(back);
    ReadFootersAndCaptions(back);
    const Settings& r = back.settings;
    EXPECT_EQ(r.device.scale, 1.1f);
    EXPECT_EQ(r.device.unit, 7);
    EXPECT_EQ(r.device.mechanic, s.device.mechanic);
    EXPECT_EQ(r.device.email, s.device.email);
    EXPECT_EQ(r.device.ticketCounter, 70000012);
    EXPECT_EQ(r.device.rates.work, 45.5);
    EXPECT_EQ(r.device.rates.overtime, 60.25);
    EXPECT_EQ(r.device.rates.travel, 30);
    EXPECT_EQ(r.device.rates.distance, 0.19);
    EXPECT_EQ(r.device.rates.vatPercentage, 19);
    EXPECT_FALSE(r.device.rates.autoComp);
    EXPECT_TRUE(r.device.rates.vatIncluded);
    EXPECT_EQ(r.device.maxUsedLines, 9);
    EXPECT_EQ(r.device.maxNeededLines, 4);
    EXPECT_TRUE(r.device.renumberTickets);
    EXPECT_EQ(r.mail.port, 2525);
    EXPECT_EQ(r.mail.smtp, s.mail.smtp);
    EXPECT_EQ(r.mail.user, s.mail.user);
    EXPECT_EQ(r.mail.password, s.mail.password);
    EXPECT_EQ(r.mail.reply, s.mail.reply);
    EXPECT_FALSE(r.mail.useMailApp);
    EXPECT_TRUE(r.mail.tlsRequired);
    EXPECT_EQ(r.cloud.user, "acme");
    EXPECT_EQ(r.cloud.password, "pw");
    EXPECT_EQ(r.cloud.server, "db.example.org");
    EXPECT_TRUE(r.cloud.tlsRequired);
    EXPECT_EQ(r.cloud.ca, "/etc/kv/ca.pem");
    EXPECT_EQ(r.company.logo, s.company.logo);
    EXPECT_EQ(r.company.companyName, s.company.companyName);
    EXPECT_EQ(r.company.footer1, "f1");
    EXPECT_EQ(r.company.footer2, "f2");
    EXPECT_EQ(r.company.footer3, s.company.footer3);
    EXPECT_EQ(r.regional.language, 3);
    EXPECT_EQ(r.regional.currency, "$");
    EXPECT_EQ(r.regional.distanceUnit, "mi");
    for (int n = 0; n <= 10; ++n) {
        EXPECT_EQ(r.syncSlots[n].name, s.syncSlots[n].name) << n;
        // Slot 0 is always read as active; the other slots keep what was written.
        EXPECT_EQ(r.syncSlots[n].active, n == 0 || s.syncSlots[n].active) << n;
    }
    EXPECT_EQ(r.mailText, s.mailText);
}

TEST(SettingsFile, WritersUpdateTheKeysAlreadyThere)
{
    TestApp app(Edition::Dutch, false);
    app.docs.WriteFile("kvrn.ini",
                       "[MAIL]\nstd=0\n"
                       "[INST]\nbon=0x10\nmonteur=Jan\n"
                       "[mailtekst]\ncount=3\nregel0=a\nregel1=b\nregel2=c\n");
    Session& g = *app.g;
    ReadSettings(g);
    // bon=0x10 reads as 16, and std=0 turns the mail app off.
    EXPECT_EQ(g.settings.device.ticketCounter, 16);
    EXPECT_FALSE(g.settings.mail.useMailApp);

    // The ticket counter is written on its own.
    g.settings.device.ticketCounter = 17;
    g.settings.device.mechanic = "Piet";
    // WriteTicketCounter writes bon only, so the mechanic changed in memory stays as it was in the
    // file.
    WriteTicketCounter(g);
    EXPECT_EQ(IniFile(g.SettingsPath()).ReadInteger("INST", "bon", 0), 17);
    EXPECT_EQ(IniFile(g.SettingsPath()).ReadString("INST", "monteur", {}), "Jan");

    // "Std" updates the key spelled std; a shorter mail text leaves the old lines unread.
    g.settings.mail.useMailApp = true;
    g.settings.mailText = QStringList({"x"});
    WriteMainSettings(g);
    const QByteArray file = app.docs.ReadFile("kvrn.ini");
    // The key already spelled std keeps its spelling.
    EXPECT_EQ(linesOfKey(file, "std"), QStringList({"std=1"}));
    // regel2=c stays in the file, but count=1 keeps it from being read back.
    EXPECT_EQ(linesOfKey(file, "regel2"), QStringList({"regel2=c"}));
    Session back(Edition::Dutch, app.docs.path());
    ReadSettings(back);
    EXPECT_TRUE(back.settings.mail.useMailApp);
    EXPECT_EQ(back.settings.mailText, QStringList({"x"}));
    // WriteMainSettings did write the mechanic that WriteTicketCounter left out.
    EXPECT_EQ(back.settings.device.mechanic, "Piet");
}
