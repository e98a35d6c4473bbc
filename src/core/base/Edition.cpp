/*
 * Maps an Edition to its per-edition texts and settings. Each edition-taking function returns the
 * English value for Edition::English and the Dutch one otherwise. The relay, site, cloud and probe
 * values come from compile-time macros, so they are fixed per build. RelayPort, DefaultCloudHost,
 * ProbeHost and Version are the same for both editions.
 */
#include "core/base/Edition.h"

namespace EditionInfo {

QString ProductName(Edition e) { return e == Edition::English ? QStringLiteral("TralVenorPro") : QStringLiteral("KolVarnPro"); }

int DefaultLanguageIndex(Edition e) { return e == Edition::English ? 1 : 4; }

// n picks footer 1 or 2; any other n, including 3, 0 or 7, gives the third footer.
QString DefaultFooter(Edition e, int n)
{
    if (e == Edition::English) {
        switch (n) {
        case 1: return QStringLiteral("Delivery under terms and conditions as filed...");
        case 2: return QStringLiteral("Please check the work before signing.");
        default: return QStringLiteral("Thank you for your order.");
        }
    }
    switch (n) {
    case 1: return QStringLiteral("Levering volgens algemene leveringsvoorwaarden zoals gedeponeerd...");
    case 2: return QStringLiteral("Controleer het werk voordat u tekent.");
    default: return QStringLiteral("Bedankt voor uw opdracht.");
    }
}

QString PdfFileWord(Edition e) { return e == Edition::English ? QStringLiteral("tralvenor") : QStringLiteral("kolvarn"); }
QString RelayHost(Edition e) { return QString::fromUtf8(e == Edition::English ? KV_RELAY_HOST_EN : KV_RELAY_HOST_NL); }
int RelayPort() { return KV_RELAY_PORT; }
QString RelayUser(Edition e) { return QString::fromUtf8(e == Edition::English ? KV_RELAY_USER_EN : KV_RELAY_USER_NL); }
QString RelayPassword(Edition e) { return QString::fromUtf8(e == Edition::English ? KV_RELAY_PASS_EN : KV_RELAY_PASS_NL); }
QString SiteUrl(Edition e) { return QString::fromUtf8(e == Edition::English ? KV_SITE_EN : KV_SITE_NL); }
// QStringLiteral needs KV_CLOUD_HOST to be a string literal, while the relay and site macros only
// need to be UTF-8 char strings.
QString DefaultCloudHost() { return QStringLiteral(KV_CLOUD_HOST); }
QString ProbeHost() { return QStringLiteral(KV_PROBE_HOST); }
QString Version() { return QStringLiteral("3.12"); }

} // namespace EditionInfo
