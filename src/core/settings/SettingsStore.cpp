#include "core/settings/SettingsStore.h"
#include "core/base/Log.h"

#include "core/settings/Language.h"

#include "core/base/IniFile.h"
#include "core/base/Errors.h"
#include "core/settings/SettingsContext.h"
#include "core/settings/SettingsKeys.h"

#include <algorithm>
#include <limits>

namespace {
using namespace SettingsKeys;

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

    Read<Settings::Device>(ini, DEVICE, DeviceKeys, s.device, d.device);
    Read<Settings::Mail>(ini, MAIL, MailKeys, s.mail, d.mail);
    Read<Settings::Cloud>(ini, CLOUD, CloudKeys, s.cloud, d.cloud);
    s.cloud.user = NormaliseCloudUser(s.cloud.user);
    g.cloudSyncEnabled = !s.cloud.user.isEmpty() && !s.cloud.password.isEmpty();
    Read<Settings::Company>(ini, COMPANY, CompanyKeys, s.company, d.company);
    Read<Settings::Regional>(ini, REGIONAL, RegionalKeys, s.regional, d.regional);

    for (int n = 1; n <= 10; ++n) {
        s.syncSlots[n].name = ini.ReadString(SYNC, SlotName(n), d.syncSlots[n].name);
        s.syncSlots[n].active = ini.ReadBool(SYNC, SlotActive(n), d.syncSlots[n].active);
    }

    s.mailText = readMailText(ini);

    Read<Settings::Window>(ini, WINDOW, WindowKeys, s.window, d.window);
    s.window.width = std::max(0, s.window.width);
    s.window.height = std::max(0, s.window.height);
}

void ReadFootersAndCaptions(SettingsContext& g)
{
    Settings& s = g.settings;
    const IniFile ini(g.SettingsPath());
    Read<Settings::Company>(ini, COMPANY, FooterKeys, s.company, SettingsStore::Defaults(g.edition).company);

    s.syncSlots[0].name = ini.ReadString(SYNC, SlotName(0), g.Translate(QStringLiteral("Kantoor")));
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
    Write<Settings::Device>(ini, DEVICE, DeviceKeys, s.device);
    Write<Settings::Mail>(ini, MAIL, MailKeys, s.mail);
    ini.WriteInteger(MAIL_TEXT, QStringLiteral("count"), int(s.mailText.size()));
    for (int k = 0; k < int(s.mailText.size()); ++k)
        ini.WriteString(MAIL_TEXT, MailLine(k), s.mailText.at(k));
    if (s.window.width > 0 && s.window.height > 0)
        Write<Settings::Window>(ini, WINDOW, WindowKeys, s.window);
    ini.Save();
}

void WriteRegionalSettings(const SettingsContext& g)
{
    SettingsEdit ini(g);
    Write<Settings::Regional>(ini, REGIONAL, RegionalKeys, g.settings.regional);
    ini.Save();
}

void WriteCompanySettings(const SettingsContext& g)
{
    const Settings& s = g.settings;
    SettingsEdit ini(g);
    Write<Settings::Company>(ini, COMPANY, FooterKeys, s.company);
    Write<Settings::Company>(ini, COMPANY, CompanyKeys, s.company);
    Write<Settings::Cloud>(ini, CLOUD, CloudKeys, s.cloud);
    ini.Save();
}

void WriteSyncSettings(const SettingsContext& g)
{
    const Settings& s = g.settings;
    SettingsEdit ini(g);
    for (int n = 0; n <= 10; ++n) {
        ini.WriteString(SYNC, SlotName(n), s.syncSlots[n].name);
        ini.WriteBool(SYNC, SlotActive(n), s.syncSlots[n].active);
    }
    ini.Save();
}

void WriteTicketCounter(const SettingsContext& g)
{
    SettingsEdit ini(g);
    Write<Settings::Device>(ini, DEVICE, TicketCounterKey, g.settings.device);
    ini.Save();
}
