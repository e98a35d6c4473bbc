#pragma once
// The keys of kvrn.ini: one table per section, which both the reading and the writing of the
// settings go by, so that no key can be read under one name and written under another.
#include "core/base/IniFile.h"
#include "core/settings/Settings.h"

#include <QString>
#include <charconv>
#include <cstdlib>
#include <span>
#include <variant>

namespace SettingsKeys {

const QString DEVICE = QStringLiteral("INST");
const QString MAIL = QStringLiteral("MAIL");
const QString CLOUD = QStringLiteral("CLOUD");
const QString COMPANY = QStringLiteral("PRO");
const QString REGIONAL = QStringLiteral("BRANCHE");
const QString SYNC = QStringLiteral("SYNC");
const QString MAIL_TEXT = QStringLiteral("mailtekst");
const QString WINDOW = QStringLiteral("VENSTER");

// The keys of sync slot n (0 is the office).
inline QString SlotName(int n) { return QStringLiteral("DEV") + QString::number(n); }
inline QString SlotActive(int n) { return QStringLiteral("ACT") + QString::number(n); }
// The key of line k of the standard mail text.
inline QString MailLine(int k) { return QStringLiteral("regel") + QString::number(k); }

// The members a key of a section may hold: one of the section's values, or, for the device
// section, one of its default rates.
template <class Values>
struct KeyMember {
    using Type = std::variant<int Values::*, double Values::*, float Values::*, bool Values::*, QString Values::*>;
};
template <>
struct KeyMember<Settings::Device> {
    using Device = Settings::Device;
    using Type = std::variant<int Device::*, double Device::*, float Device::*, bool Device::*, QString Device::*,
                              double Rates::*, bool Rates::*>;
};

// One key of a section: its name in the file and the member of the section's values it holds.
// Keys are found whatever their case; they are written as spelled here.
template <class Values>
struct Key {
    const char* name;
    typename KeyMember<Values>::Type member;
};

// The value a member names: in the section's values, or in their rates.
template <class Values, class Class, class T>
auto& Field(Values& values, T Class::*member)
{
    if constexpr (std::is_same_v<Class, Rates>)
        return values.rates.*member;
    else
        return values.*member;
}

inline const Key<Settings::Device> DeviceKeys[] = {
    {"schaal", &Settings::Device::scale},
    {"unit", &Settings::Device::unit},
    {"monteur", &Settings::Device::mechanic},
    {"email", &Settings::Device::email},
    {"bon", &Settings::Device::ticketCounter},
    {"werk", &Rates::work},
    {"over", &Rates::overtime},
    {"reis", &Rates::travel},
    {"km", &Rates::distance},
    {"btw", &Rates::vatPercentage},
    {"auto", &Rates::autoComp},
    {"prijsinc", &Rates::vatIncluded},
    {"maxgebruikt", &Settings::Device::maxUsedLines},
    {"maxnodig", &Settings::Device::maxNeededLines},
    {"correctie", &Settings::Device::renumberTickets},
};
// The ticket counter alone, which is written the moment a number is used.
inline const Key<Settings::Device> TicketCounterKey[] = {{"bon", &Settings::Device::ticketCounter}};

inline const Key<Settings::Mail> MailKeys[] = {
    {"port", &Settings::Mail::port},
    {"smtp", &Settings::Mail::smtp},
    {"user", &Settings::Mail::user},
    {"ww", &Settings::Mail::password},
    {"reply", &Settings::Mail::reply},
    {"Std", &Settings::Mail::useMailApp},
    {"starttls", &Settings::Mail::tlsRequired},
};

inline const Key<Settings::Cloud> CloudKeys[] = {
    {"User", &Settings::Cloud::user},
    {"WW", &Settings::Cloud::password},
    {"Server", &Settings::Cloud::server},
    {"TLS", &Settings::Cloud::tlsRequired},
    {"CA", &Settings::Cloud::ca},
};

// The company section: its footers, read at start-up once the language is known, and the rest.
inline const Key<Settings::Company> FooterKeys[] = {
    {"footer1", &Settings::Company::footer1},
    {"footer2", &Settings::Company::footer2},
    {"footer3", &Settings::Company::footer3},
};
inline const Key<Settings::Company> CompanyKeys[] = {
    {"logo", &Settings::Company::logo},
    {"bedrijf", &Settings::Company::companyName},
};

inline const Key<Settings::Regional> RegionalKeys[] = {
    {"taal", &Settings::Regional::language},
    {"valuta", &Settings::Regional::currency},
    {"afstand", &Settings::Regional::distanceUnit},
};

inline const Key<Settings::Window> WindowKeys[] = {
    {"x", &Settings::Window::x},
    {"y", &Settings::Window::y},
    {"breedte", &Settings::Window::width},
    {"hoogte", &Settings::Window::height},
};

// The scale is held single-precision; written as the shortest decimal that gives the same
// single back (1.1, not 1.10000002384186).
inline double AsWritten(float value)
{
    char buf[32];
    const auto r = std::to_chars(buf, buf + sizeof buf - 1, value);
    *r.ptr = '\0';
    return std::strtod(buf, nullptr);
}

// Reads each key of the table into values; a key the file does not have keeps its default.
template <class Values>
void Read(const IniFile& ini, const QString& section, std::span<const Key<Values>> keys, Values& values, const Values& defaults)
{
    for (const Key<Values>& key : keys) {
        const QString name = QLatin1String(key.name);
        std::visit(
            [&](auto member) {
                auto& value = Field(values, member);
                const auto& fallback = Field(defaults, member);
                using T = std::remove_cvref_t<decltype(value)>;
                if constexpr (std::is_same_v<T, int>)
                    value = ini.ReadInteger(section, name, fallback);
                else if constexpr (std::is_same_v<T, double>)
                    value = ini.ReadFloat(section, name, fallback);
                else if constexpr (std::is_same_v<T, float>)
                    value = float(ini.ReadFloat(section, name, fallback));
                else if constexpr (std::is_same_v<T, bool>)
                    value = ini.ReadBool(section, name, fallback);
                else
                    value = ini.ReadString(section, name, fallback);
            },
            key.member);
    }
}

// Writes each key of the table from values.
template <class Values>
void Write(IniEdit& ini, const QString& section, std::span<const Key<Values>> keys, const Values& values)
{
    for (const Key<Values>& key : keys) {
        const QString name = QLatin1String(key.name);
        std::visit(
            [&](auto member) {
                const auto& value = Field(values, member);
                using T = std::remove_cvref_t<decltype(value)>;
                if constexpr (std::is_same_v<T, int>)
                    ini.WriteInteger(section, name, value);
                else if constexpr (std::is_same_v<T, double>)
                    ini.WriteFloat(section, name, value);
                else if constexpr (std::is_same_v<T, float>)
                    ini.WriteFloat(section, name, AsWritten(value));
                else if constexpr (std::is_same_v<T, bool>)
                    ini.WriteBool(section, name, value);
                else
                    ini.WriteString(section, name, value);
            },
            key.member);
    }
}

} // namespace SettingsKeys
