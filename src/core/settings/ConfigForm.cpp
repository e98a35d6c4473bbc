/*
 * Turns the settings page and the ProForm company page into plain functions over a Session. Each
 * Open copies the stored settings (s.inst, s.branche, s.mail, s.pro, s.cloud) into a value struct
 * for the page's controls, and each Confirm writes the values back, saves the settings files and
 * refreshes the document. The steppers, the coupled maxima maxgebruikt and maxnodig, and
 * RoundHalfEven shape the controls' numbers in between. ProForm keeps the logo in both g.logo and
 * the sheet's image-list item "logo", writes it as a JPEG file, and throws KVError when that
 * fails. AboutTextsFor gives the About texts by edition.
 */
#include "core/settings/ConfigForm.h"

#include "core/base/KVError.h"
#include "core/session/Session.h"
#include "core/settings/Language.h"
#include "core/base/Resources.h"
#include "core/settings/SettingsStore.h"
#include "core/document/KVGrid.h"

#include <QBuffer>
#include <QFileInfo>
#include <QImageReader>
#include <QPainter>
#include <QSaveFile>
#include <cfenv>
#include <cmath>

namespace ConfigForm {

// A plain copy of the stored values with no rounding; whole numbers become doubles here and are
// rounded again only in Confirm.
ConfigValues Open(const Session& g)
{
    const Settings& s = g.settings;
    ConfigValues v;
    v.schaal = s.inst.schaal;
    v.unit = s.inst.unit;
    v.monteur = s.inst.monteur;
    v.email = s.inst.email;
    v.bon = s.inst.bon;
    v.correctie = s.inst.correctie;
    v.werk = s.inst.werk;
    v.over = s.inst.over;
    v.reis = s.inst.reis;
    v.km = s.inst.km;
    v.btw = s.inst.btw;
    v.autoComp = s.inst.autoComp;
    v.prijsinc = s.inst.prijsinc;
    v.maxgebruikt = s.inst.maxgebruikt;
    v.maxnodig = s.inst.maxnodig;
    v.taal = s.branche.taal;
    v.valuta = s.branche.valuta;
    v.afstand = s.branche.afstand;
    v.port = s.mail.port;
    v.std = s.mail.std;
    v.smtp = s.mail.smtp;
    v.user = s.mail.user;
    v.ww = s.mail.ww;
    v.reply = s.mail.reply;
    v.mailTlsRequired = s.mail.tlsRequired;
    return v;
}

// With no current ticket both counts are 0 and the ranges are the full 0..13.
NumberRange MaxUsedRange(const Session& g)
{
    // The current bon's numodd lines are the floor, and its numnodig lines lower the ceiling: with
    // numodd 3 and numnodig 2, maxgebruikt may range over 3..11.
    return {double(g.bon.numodd), double(PartsLines - g.bon.numnodig)};
}

NumberRange MaxNeededRange(const Session& g)
{
    // The mirror image: with numodd 3 and numnodig 2, maxnodig may range over 2..10.
    return {double(g.bon.numnodig), double(PartsLines - g.bon.numodd)};
}

void MaxUsedChanged(ConfigValues& v)
{
    // The value just changed wins: maxgebruikt 10 with maxnodig 5 sums to 15, so maxnodig becomes
    // 3.
    if (v.maxgebruikt + v.maxnodig > PartsLines)
        v.maxnodig = PartsLines - v.maxgebruikt;
}

void MaxNeededChanged(ConfigValues& v)
{
    // The roles swapped: maxnodig 10 with maxgebruikt 5 makes maxgebruikt 3.
    if (v.maxgebruikt + v.maxnodig > PartsLines)
        v.maxgebruikt = PartsLines - v.maxnodig;
}

double Step(double typed, double delta, const NumberRange& range)
{
    // Rounded to a thousandth, so ten steps of 0.1 land exactly on the next whole value.
    const double stepped = std::round((typed + delta) * 1000.0) / 1000.0;
    // Clamping follows the rounding, so a step past a bound lands exactly on it.
    return range.Clamp(stepped);
}

int RoundHalfEven(double v)
{
    // The rounding mode is saved and put back, so halves go to even here (0.5 gives 0, 1.5 gives
    // 2) while other floating-point code keeps its own mode.
    const int saved = std::fegetround();
    std::fesetround(FE_TONEAREST);
    const double r = std::nearbyint(v);
    std::fesetround(saved);
    return int(r);
}

QStringList MailTextLines(const QString& memoText)
{
    // No lines for an empty memo, rather than one empty line.
    if (memoText.isEmpty())
        return {};
    QStringList lines = memoText.split(QLatin1Char('\n'));
    // At most one trailing empty element is removed: "x\n" gives one line, "x\n\n" gives "x" plus
    // an empty line. Carriage returns are kept.
    if (lines.size() > 1 && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

bool Confirm(Session& g, const ConfigValues& v)
{
    // Each assignment below lands in memory before the files are written, so a throwing write
    // leaves the in-memory settings changed and the document untouched.
    Settings& s = g.settings;
    // 1. Device.
    s.inst.schaal = float(v.schaal);
    s.inst.unit = RoundHalfEven(v.unit);
    s.inst.monteur = v.monteur;
    s.inst.email = v.email;
    s.inst.bon = RoundHalfEven(v.bon);
    s.inst.correctie = v.correctie;
    // 2. Prices.
    s.inst.werk = v.werk;
    s.inst.over = v.over;
    s.inst.reis = v.reis;
    s.inst.km = v.km;
    s.inst.btw = v.btw;
    s.inst.autoComp = v.autoComp;
    s.inst.prijsinc = v.prijsinc;
    // 3. The maxima; a change means a new row plan.
    const int used = RoundHalfEven(v.maxgebruikt), needed = RoundHalfEven(v.maxnodig);
    // The new maxima are compared with the old ones before those are overwritten; the order
    // matters, or the rebuild would never run.
    const bool maximaChanged = used != s.inst.maxgebruikt || needed != s.inst.maxnodig;
    s.inst.maxgebruikt = used;
    s.inst.maxnodig = needed;
    // 4. Regional settings.
    s.branche.taal = v.taal;
    s.branche.valuta = v.valuta;
    s.branche.afstand = v.afstand;
    // 5. The language of the chooser; an index outside the list applies none.
    ApplyLanguageIndex(g, v.taal);
    // 6. Mail.
    s.mail.port = RoundHalfEven(v.port);
    s.mail.smtp = v.smtp;
    s.mail.user = v.user;
    s.mail.ww = v.ww;
    s.mail.reply = v.reply;
    s.mail.std = v.std;
    s.mail.tlsRequired = v.mailTlsRequired;
    // 7. The file.
    WriteRegionalSettings(g);
    // If WriteRegionalSettings throws, WriteMainSettings and the document steps are skipped.
    WriteMainSettings(g);
    // 8. The document: rebuilt for a new plan, relabelled always.
    if (maximaChanged) {
        // Clearing, planning and building in this order lays the rows out for the new maxima;
        // RelabelDocument then runs whether or not they were rebuilt.
        ClearDocument(g);
        PlanDocumentRows(g);
        BuildDocument(g);
    }
    RelabelDocument(g);
    return maximaChanged;
}

} // namespace ConfigForm

namespace ProForm {

namespace {
// JPEG has no transparency: a picture with an alpha channel is laid on white first, so its
// transparent parts do not turn black in the file.
QByteArray encodeJpeg(const QImage& logo)
{
    // With no alpha channel the picture goes to the encoder unchanged.
    QImage flat = logo;
    if (logo.hasAlphaChannel()) {
        flat = QImage(logo.size(), QImage::Format_RGB32);
        flat.fill(Qt::white);
        // The painter ends with the block, before the image is saved.
        QPainter p(&flat);
        p.drawImage(0, 0, logo);
    }
    QByteArray jpeg;
    QBuffer buffer(&jpeg);
    buffer.open(QIODevice::WriteOnly);
    // Quality 95; an empty array signals failure, and Confirm treats it as a refused write.
    if (!flat.save(&buffer, "JPG", 95))
        return {};
    return jpeg;
}

void takeAccount(Settings::Cloud& c, const ProValues& v)
{
    // Only the user is normalised; Confirm and ConnectionTest share this, so both take the account
    // the same way.
    c.user = NormaliseCloudUser(v.user);
    c.ww = v.ww;
    c.server = v.server;
    c.tlsRequired = v.tlsRequired;
    c.ca = v.ca;
}

void setLogo(Session& g, const QImage& image)
{
    // Kept together so that the document and CurrentLogo never differ.
    g.logo = image;
    g.sheet.images.Set(QStringLiteral("logo"), image);
}
} // namespace

ProValues Open(const Session& g)
{
    const Settings& s = g.settings;
    // The order must match the fields of ProValues: bedrijf, three footers, user, ww, server, TLS
    // flag, CA.
    return {s.pro.bedrijf, s.pro.footer1, s.pro.footer2, s.pro.footer3, s.cloud.user, s.cloud.ww, s.cloud.server,
            s.cloud.tlsRequired, s.cloud.ca};
}

QImage CurrentLogo(Session& g)
{
    // The built-in logo is loaded once and cached in g.logo, without touching the image list.
    if (g.logo.isNull())
        g.logo = ResourceImage(QStringLiteral(":/images/logo.png"));
    return g.logo;
}

void Confirm(Session& g, const ProValues& v)
{
    Settings& s = g.settings;
    // 1. Footers.
    s.pro.footer1 = v.footer1;
    s.pro.footer2 = v.footer2;
    s.pro.footer3 = v.footer3;
    // 2. The logo file always exists after the first confirmation, holding the built-in logo
    //    when none was picked.
    s.pro.logo = LogoFileName();
    const QString path = g.DocumentsFolder() + s.pro.logo;
    const QByteArray jpeg = encodeJpeg(CurrentLogo(g));
    // The temporary file replaces the target only on commit, so a failure keeps an earlier logo
    // file whole.
    QSaveFile file(path);
    if (jpeg.isEmpty() || !file.open(QIODevice::WriteOnly) || file.write(jpeg) != jpeg.size() || !file.commit())
        throw KVError(QStringLiteral("Unable to write to %1").arg(path));
    ShowDocumentLogo(g);
    // 3. The account and the company name.
    takeAccount(s.cloud, v);
    s.pro.bedrijf = v.bedrijf;
    // 4. The connection takes the prefixed account name when it next connects; nothing
    //    connects here.
    g.cloud.ApplyAccount();
    // 5. Here the account also needs its server.
    g.CloudSyncEnabled = !s.cloud.user.isEmpty() && !s.cloud.ww.isEmpty() && !s.cloud.server.isEmpty();
    // 6. The file.
    WriteCompanySettings(g);
}

void ConnectionTest(Session& g, const ProValues& v)
{
    // Overwrites the in-memory account even if the page is later cancelled; CloudSyncEnabled and
    // the file change only in Confirm.
    takeAccount(g.settings.cloud, v);
    g.cloud.ConnectionTest();
}

void LoadLogoFile(Session& g, const QString& path)
{
    QImageReader reader(path);
    // Honours the orientation recorded in the file, so photos appear upright.
    reader.setAutoTransform(true);
    const QImage image = reader.read();
    // The throw comes before setLogo, so the previous logo stays in both places.
    if (image.isNull())
        throw KVError(g.Translate(QStringLiteral("Dit bestand is geen afbeelding:")) + QLatin1Char(' ')
                      + QFileInfo(path).fileName() + QStringLiteral(" (") + reader.errorString() + QLatin1Char(')'));
    setLogo(g, image);
}

bool LoadLogoAtStartUp(Session& g)
{
    // The file is read only when s.pro.logo names it; otherwise the cached or built-in logo is
    // used.
    if (g.settings.pro.logo == LogoFileName()) {
        QImageReader reader(g.DocumentsFolder() + LogoFileName());
        const QImage image = reader.read();
        if (!image.isNull()) {
            setLogo(g, image);
            return true;
        }
    }
    // Also the path for a missing or unreadable file, which returns false.
    setLogo(g, CurrentLogo(g));
    return false;
}

} // namespace ProForm

AboutTexts AboutTextsFor(const Session& g)
{
    const QString version = EditionInfo::Version();
    // The edition alone decides the texts; the brace lists follow the AboutTexts field order.
    if (g.EnglishEdition())
        return {{QStringLiteral("We have heavily invested in the development of this app and want to continue this."),
                 QStringLiteral("If you like TralVenorPdf, please support us by writing a positive review, like us on "
                                "Facebook or visit the site.")},
                QStringLiteral("TralVenorPdfPro ") + version,
                QStringLiteral("Write a review"),
                QStringLiteral("Like us on Facebook"),
                QStringLiteral("Visit the site")};
    return {{QString::fromUtf8("Wij hebben veel geïnvesteerd in de ontwikkeling van deze app en gaan hier graag mee door."),
             QStringLiteral("Als KolVarnPdf bevalt, ondersteun ons dan door een positieve review te schrijven, like ons "
                            "op facebook of bezoek de site.")},
            QStringLiteral("KolVarnPro ") + version,
            QStringLiteral("Schrijf een review"),
            QStringLiteral("Like ons op Facebook"),
            QStringLiteral("Bezoek de site")};
}
