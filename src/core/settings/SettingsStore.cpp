#include "core/settings/SettingsStore.h"
#include "core/base/Log.h"

#include "core/settings/Language.h"

#include "core/base/IniFile.h"
#include "core/base/Errors.h"
#include "core/settings/SettingsContext.h"

#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <limits>

namespace {
const QString DEVICE = QStringLiteral("INST");
const QString MAIL = QStringLiteral("MAIL");
const QString CLOUD = QStringLiteral("CLOUD");
const QString COMPANY = QStringLiteral("PRO");
const QString REGIONAL = QStringLiteral("BRANCHE");
const QString SYNC = QStringLiteral("SYNC");
const QString MAIL_TEXT = QStringLiteral("mailtekst");
const QString WINDOW = QStringLiteral("VENSTER");

QString dev(int n) { return QStringLiteral("DEV") + QString::number(n); }
QString act(int n) { return QStringLiteral("ACT") + QString::number(n); }
QString lineKey(int k) { return QStringLiteral("regel") + QString::number(k); }

// The scale is held single-precision; written as the shortest decimal that gives the same
// single back (1.1, not 1.10000002384186).
double asWritten(float value)
{
    char buf[32];
    const auto r = std::to_chars(buf, buf + sizeof buf - 1, value);
    *r.ptr = '\0';
    return std::strtod(buf, nullptr);
}

// k for a key "regel" + k (any case, k in decimal without leading zeros), else -1.
int mailLineIndex(const QString& key)
{
    if (key.size() < 6 || !key.startsWith(QLatin1String("regel"), Qt::CaseInsensitive))
        return -1;
    const QStringView digits = QStringView(key).mid(5);
    if (digits.size() > 1 && digits.front() == QLatin1Char('0'))
        return -1;
    qint64 k = 0;
    for (QChar c : digits) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return -1;
        k = k * 10 + (c.unicode() - '0');
        if (k > std::numeric_limits<int>::max())
            return -1;
    }
    return int(k);
}

// The lines of the standard mail text: "regel" + k for k below count, up to the last such key
// the section holds; a line missing between them is empty. The section's own size bounds the
// text, not count: a damaged count cannot make start-up build millions of lines.
QStringList readMailText(const IniFile& ini)
{
    const int count = ini.ReadInteger(MAIL_TEXT, QStringLiteral("count"), 0);
    const int bound = std::min(count, ini.KeyCount(MAIL_TEXT));
    if (bound <= 0)
        return {};
    QStringList lines(bound);
    int last = -1;
    ini.ForEachKey(MAIL_TEXT, [&](const QString& key, const QString& value) {
        const int k = mailLineIndex(key);
        if (k >= 0 && k < bound) {
            lines[k] = value; // a key given twice reads as its last line, as every key does
            last = std::max(last, k);
        }
    });
    lines.resize(last + 1);
    return lines;
}

// The writers' file: one save for all the keys of a writer. A file that cannot be written is
// reported to the user and ends the action; the file keeps what it had.
class SettingsEdit : public IniEdit {
public:
    explicit SettingsEdit(const SettingsContext& g) : IniEdit(g.SettingsPath(), g.seams.files), m_g(g) {}
    void Save() const
    {
        try {
            IniEdit::Save();
        } catch (const FileWriteError& e) {
            qCWarning(logSettings).noquote() << "settings not saved:" << e.path() << "-" << e.reason();
            m_g.seams.ShowMessage(m_g.Translate(QStringLiteral("De instellingen zijn niet opgeslagen:")) + QLatin1Char(' ')
                                  + e.path() + QStringLiteral(" (") + e.reason() + QStringLiteral("). ")
                                  + m_g.Translate(QStringLiteral("Het instellingenbestand is ongewijzigd.")));
            throw SilentAbort(e.what());
        }
    }

private:
    const SettingsContext& m_g;
};
} // namespace

namespace SettingsStore {
Settings Defaults(Edition edition)
{
    Settings s;
    s.cloud.server = EditionInfo::DefaultCloudHost();
    s.regional.language = EditionInfo::DefaultLanguageIndex(edition);
    s.company.footer1 = EditionInfo::DefaultFooter(edition, 1);
    s.company.footer2 = EditionInfo::DefaultFooter(edition, 2);
    s.company.footer3 = EditionInfo::DefaultFooter(edition, 3);
    return s;
}
} // namespace SettingsStore

QString NormaliseCloudUser(const QString& user)
{
    static const QString prefix = QStringLiteral("qurimsa_");
    return user.startsWith(prefix) ? user.mid(prefix.size()) : user;
}

void ReadSettingsFile(SettingsContext& g)
{
    const Settings d = SettingsStore::Defaults(g.edition);
    Settings& s = g.settings;
    // Temporary files of writers that were killed halfway: they may hold passwords.
    RemoveStaleTemporaries(g.SettingsPath());
    RemoveStaleTemporaries(g.TermsPath());
    const IniFile ini(g.SettingsPath());

    s.device.scale = float(ini.ReadFloat(DEVICE, QStringLiteral("schaal"), d.device.scale));
    s.device.unit = ini.ReadInteger(DEVICE, QStringLiteral("unit"), d.device.unit);
    s.device.mechanic = ini.ReadString(DEVICE, QStringLiteral("monteur"), d.device.mechanic);
    s.device.email = ini.ReadString(DEVICE, QStringLiteral("email"), d.device.email);
    s.device.ticketCounter = ini.ReadInteger(DEVICE, QStringLiteral("bon"), d.device.ticketCounter);
    s.device.workRate = ini.ReadFloat(DEVICE, QStringLiteral("werk"), d.device.workRate);
    s.device.overtimeRate = ini.ReadFloat(DEVICE, QStringLiteral("over"), d.device.overtimeRate);
    s.device.travelRate = ini.ReadFloat(DEVICE, QStringLiteral("reis"), d.device.travelRate);
    s.device.distanceRate = ini.ReadFloat(DEVICE, QStringLiteral("km"), d.device.distanceRate);
    s.device.vatPercentage = ini.ReadFloat(DEVICE, QStringLiteral("btw"), d.device.vatPercentage);
    s.device.autoComp = ini.ReadBool(DEVICE, QStringLiteral("auto"), d.device.autoComp);
    s.device.vatIncluded = ini.ReadBool(DEVICE, QStringLiteral("prijsinc"), d.device.vatIncluded);
    s.device.maxUsedLines = ini.ReadInteger(DEVICE, QStringLiteral("maxgebruikt"), d.device.maxUsedLines);
    s.device.maxNeededLines = ini.ReadInteger(DEVICE, QStringLiteral("maxnodig"), d.device.maxNeededLines);
    s.device.renumberTickets = ini.ReadBool(DEVICE, QStringLiteral("correctie"), d.device.renumberTickets);

    s.mail.port = ini.ReadInteger(MAIL, QStringLiteral("port"), d.mail.port);
    s.mail.smtp = ini.ReadString(MAIL, QStringLiteral("smtp"), d.mail.smtp);
    s.mail.user = ini.ReadString(MAIL, QStringLiteral("user"), d.mail.user);
    s.mail.password = ini.ReadString(MAIL, QStringLiteral("ww"), d.mail.password);
    s.mail.reply = ini.ReadString(MAIL, QStringLiteral("reply"), d.mail.reply);
    s.mail.useMailApp = ini.ReadBool(MAIL, QStringLiteral("std"), d.mail.useMailApp);
    s.mail.tlsRequired = ini.ReadBool(MAIL, QStringLiteral("starttls"), d.mail.tlsRequired);

    s.cloud.user = NormaliseCloudUser(ini.ReadString(CLOUD, QStringLiteral("User"), d.cloud.user));
    s.cloud.password = ini.ReadString(CLOUD, QStringLiteral("WW"), d.cloud.password);
    s.cloud.server = ini.ReadString(CLOUD, QStringLiteral("Server"), d.cloud.server);
    s.cloud.tlsRequired = ini.ReadBool(CLOUD, QStringLiteral("TLS"), d.cloud.tlsRequired);
    s.cloud.ca = ini.ReadString(CLOUD, QStringLiteral("CA"), d.cloud.ca);
    g.cloudSyncEnabled = !s.cloud.user.isEmpty() && !s.cloud.password.isEmpty();

    s.company.logo = ini.ReadString(COMPANY, QStringLiteral("logo"), d.company.logo);
    s.company.companyName = ini.ReadString(COMPANY, QStringLiteral("bedrijf"), d.company.companyName);

    s.regional.language = ini.ReadInteger(REGIONAL, QStringLiteral("taal"), d.regional.language);
    s.regional.currency = ini.ReadString(REGIONAL, QStringLiteral("valuta"), d.regional.currency);
    s.regional.distanceUnit = ini.ReadString(REGIONAL, QStringLiteral("afstand"), d.regional.distanceUnit);

    for (int n = 1; n <= 10; ++n) {
        s.syncSlots[n].name = ini.ReadString(SYNC, dev(n), d.syncSlots[n].name);
        s.syncSlots[n].active = ini.ReadBool(SYNC, act(n), d.syncSlots[n].active);
    }

    s.mailText = readMailText(ini);

    s.window.x = ini.ReadInteger(WINDOW, QStringLiteral("x"), d.window.x);
    s.window.y = ini.ReadInteger(WINDOW, QStringLiteral("y"), d.window.y);
    s.window.width = std::max(0, ini.ReadInteger(WINDOW, QStringLiteral("breedte"), d.window.width));
    s.window.height = std::max(0, ini.ReadInteger(WINDOW, QStringLiteral("hoogte"), d.window.height));

}

void ReadFootersAndCaptions(SettingsContext& g)
{
    Settings& s = g.settings;
    const IniFile ini(g.SettingsPath());
    s.company.footer1 = ini.ReadString(COMPANY, QStringLiteral("footer1"), EditionInfo::DefaultFooter(g.edition, 1));
    s.company.footer2 = ini.ReadString(COMPANY, QStringLiteral("footer2"), EditionInfo::DefaultFooter(g.edition, 2));
    s.company.footer3 = ini.ReadString(COMPANY, QStringLiteral("footer3"), EditionInfo::DefaultFooter(g.edition, 3));

    s.syncSlots[0].name = ini.ReadString(SYNC, dev(0), g.Translate(QStringLiteral("Kantoor")));
    s.syncSlots[0].active = true; // the office always takes part, whatever the file says

    Jargon& j = g.jargon;
    const QString agreed = g.Translate(QStringLiteral("Indien akkoord handtekening")) + QLatin1Char(' ');
    j.SetCaption(QStringLiteral("TMSFMXSignatureCapture1"),
                 agreed + j.Caption(QStringLiteral("ListBoxItemOpdrachtgever")).toLower());
    j.SetCaption(QStringLiteral("TMSFMXSignatureCapture2"),
                 agreed + j.Caption(QStringLiteral("ListBoxItemMonteur")).toLower());

    SetDistanceCaptions(g);
}

void WriteMainSettings(const SettingsContext& g)
{
    const Settings& s = g.settings;
    SettingsEdit ini(g);
    ini.WriteFloat(DEVICE, QStringLiteral("schaal"), asWritten(s.device.scale));
    ini.WriteInteger(DEVICE, QStringLiteral("unit"), s.device.unit);
    ini.WriteString(DEVICE, QStringLiteral("monteur"), s.device.mechanic);
    ini.WriteString(DEVICE, QStringLiteral("email"), s.device.email);
    ini.WriteInteger(DEVICE, QStringLiteral("bon"), s.device.ticketCounter);
    ini.WriteFloat(DEVICE, QStringLiteral("werk"), s.device.workRate);
    ini.WriteFloat(DEVICE, QStringLiteral("over"), s.device.overtimeRate);
    ini.WriteFloat(DEVICE, QStringLiteral("reis"), s.device.travelRate);
    ini.WriteFloat(DEVICE, QStringLiteral("km"), s.device.distanceRate);
    ini.WriteFloat(DEVICE, QStringLiteral("btw"), s.device.vatPercentage);
    ini.WriteBool(DEVICE, QStringLiteral("auto"), s.device.autoComp);
    ini.WriteBool(DEVICE, QStringLiteral("prijsinc"), s.device.vatIncluded);
    ini.WriteInteger(DEVICE, QStringLiteral("maxgebruikt"), s.device.maxUsedLines);
    ini.WriteInteger(DEVICE, QStringLiteral("maxnodig"), s.device.maxNeededLines);
    ini.WriteBool(DEVICE, QStringLiteral("correctie"), s.device.renumberTickets);

    ini.WriteInteger(MAIL, QStringLiteral("port"), s.mail.port);
    ini.WriteString(MAIL, QStringLiteral("smtp"), s.mail.smtp);
    ini.WriteString(MAIL, QStringLiteral("user"), s.mail.user);
    ini.WriteString(MAIL, QStringLiteral("ww"), s.mail.password);
    ini.WriteString(MAIL, QStringLiteral("reply"), s.mail.reply);
    ini.WriteBool(MAIL, QStringLiteral("Std"), s.mail.useMailApp);
    ini.WriteBool(MAIL, QStringLiteral("starttls"), s.mail.tlsRequired);

    ini.WriteInteger(MAIL_TEXT, QStringLiteral("count"), int(s.mailText.size()));
    for (int k = 0; k < int(s.mailText.size()); ++k)
        ini.WriteString(MAIL_TEXT, lineKey(k), s.mailText.at(k));

    if (s.window.width > 0 && s.window.height > 0) {
        ini.WriteInteger(WINDOW, QStringLiteral("x"), s.window.x);
        ini.WriteInteger(WINDOW, QStringLiteral("y"), s.window.y);
        ini.WriteInteger(WINDOW, QStringLiteral("breedte"), s.window.width);
        ini.WriteInteger(WINDOW, QStringLiteral("hoogte"), s.window.height);
    }
    ini.Save();
}

void WriteRegionalSettings(const SettingsContext& g)
{
    const Settings& s = g.settings;
    SettingsEdit ini(g);
    ini.WriteInteger(REGIONAL, QStringLiteral("taal"), s.regional.language);
    ini.WriteString(REGIONAL, QStringLiteral("valuta"), s.regional.currency);
    ini.WriteString(REGIONAL, QStringLiteral("afstand"), s.regional.distanceUnit);
    ini.Save();
}

void WriteCompanySettings(const SettingsContext& g)
{
    const Settings& s = g.settings;
    SettingsEdit ini(g);
    ini.WriteString(COMPANY, QStringLiteral("footer1"), s.company.footer1);
    ini.WriteString(COMPANY, QStringLiteral("footer2"), s.company.footer2);
    ini.WriteString(COMPANY, QStringLiteral("footer3"), s.company.footer3);
    ini.WriteString(COMPANY, QStringLiteral("logo"), s.company.logo);
    ini.WriteString(COMPANY, QStringLiteral("bedrijf"), s.company.companyName);
    ini.WriteString(CLOUD, QStringLiteral("User"), s.cloud.user);
    ini.WriteString(CLOUD, QStringLiteral("WW"), s.cloud.password);
    ini.WriteString(CLOUD, QStringLiteral("Server"), s.cloud.server);
    ini.WriteBool(CLOUD, QStringLiteral("TLS"), s.cloud.tlsRequired);
    ini.WriteString(CLOUD, QStringLiteral("CA"), s.cloud.ca);
    ini.Save();
}

void WriteSyncSettings(const SettingsContext& g)
{
    const Settings& s = g.settings;
    SettingsEdit ini(g);
    for (int n = 0; n <= 10; ++n) {
        ini.WriteString(SYNC, dev(n), s.syncSlots[n].name);
        ini.WriteBool(SYNC, act(n), s.syncSlots[n].active);
    }
    ini.Save();
}

void WriteTicketCounter(const SettingsContext& g)
{
    SettingsEdit ini(g);
    ini.WriteInteger(DEVICE, QStringLiteral("bon"), g.settings.device.ticketCounter);
    ini.Save();
}
