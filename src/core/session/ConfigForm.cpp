/*
 * Turns the settings page and the company page into plain functions over a Session. Each Open
 * copies the stored settings into a value struct that the page's controls edit, and each Confirm
 * writes those values back, saves the settings files and refreshes the document. While the page is
 * open, the steppers, the coupled part-line maxima and RoundHalfEven shape what the controls hold.
 * The company side keeps the logo in two places, g.logo and the sheet's image-list item "logo",
 * and writes it to a JPEG file. AboutTextsFor supplies the About page's fixed texts for the
 * edition.
 */
#include "core/session/ConfigForm.h"

#include "core/base/Errors.h"
#include "core/session/Session.h"
#include "core/settings/Language.h"
#include "core/base/Resources.h"
#include "core/settings/SettingsStore.h"
#include "core/document/TicketSheet.h"

#include <QBuffer>
#include <QFileInfo>
#include <QImageReader>
#include <QPainter>
#include <QSaveFile>
#include <cfenv>
#include <cmath>

namespace ConfigForm {

// Copies every value as stored, with no rounding or checks; whole-number settings become doubles
// here and are rounded again only by Confirm.
ConfigValues Open(const Session& g)
{
    const Settings& s = g.settings;
    ConfigValues v;
    v.scale = s.device.scale;
    v.unit = s.device.unit;
    v.mechanic = s.device.mechanic;
    v.email = s.device.email;
    v.ticketCounter = s.device.ticketCounter;
    v.renumberTickets = s.device.renumberTickets;
    v.rates = s.device.rates;
    v.maxUsedLines = s.device.maxUsedLines;
    v.maxNeededLines = s.device.maxNeededLines;
    v.language = s.regional.language;
    v.currency = s.regional.currency;
    v.distanceUnit = s.regional.distanceUnit;
    v.port = s.mail.port;
    v.useMailApp = s.mail.useMailApp;
    v.smtp = s.mail.smtp;
    v.user = s.mail.user;
    v.password = s.mail.password;
    v.reply = s.mail.reply;
    v.mailTlsRequired = s.mail.tlsRequired;
    return v;
}

// With no current ticket both counts are 0 and the ranges are the full 0..13.
NumberRange MaxUsedRange(const Session& g)
{
    // The lines already on the ticket set the floor, and the lines of the other kind lower the
    // ceiling: with 3 used and 2 needed lines, the used maximum may range over 3..11.
    return {double(g.ticket.usedCount), double(MaxPartLines - g.ticket.neededCount)};
}

NumberRange MaxNeededRange(const Session& g)
{
    // The mirror image of MaxUsedRange: with 3 used and 2 needed lines, the needed maximum may
    // range over 2..10.
    return {double(g.ticket.neededCount), double(MaxPartLines - g.ticket.usedCount)};
}

void MaxUsedChanged(ConfigValues& v)
{
    // The maximum that just changed wins and the other gives way: used 10 with needed 5 sums to
    // 15, so needed drops to 3.
    if (v.maxUsedLines + v.maxNeededLines > MaxPartLines)
        v.maxNeededLines = MaxPartLines - v.maxUsedLines;
}

void MaxNeededChanged(ConfigValues& v)
{
    // The same rule with the roles swapped: needed 10 with used 5 makes used 3.
    if (v.maxUsedLines + v.maxNeededLines > MaxPartLines)
        v.maxUsedLines = MaxPartLines - v.maxNeededLines;
}

double Step(double typed, double delta, const NumberRange& range)
{
    // Rounded to a thousandth, so ten steps of 0.1 land exactly on the next whole value.
    const double stepped = std::round((typed + delta) * 1000.0) / 1000.0;
    // Clamping comes after rounding, so a step past a bound returns the bound itself; typed 0.95
    // plus 0.1 gives 1.05.
    return range.Clamp(stepped);
}

int RoundHalfEven(double v)
{
    // The current floating-point rounding mode is saved and restored, so nearbyint rounds halves
    // to even here (2.5 gives 2, 3.5 gives 4) without changing the mode for any other code.
    const int saved = std::fegetround();
    std::fesetround(FE_TONEAREST);
    const double r = std::nearbyint(v);
    std::fesetround(saved);
    return int(r);
}

QStringList MailTextLines(const QString& memoText)
{
    // An empty memo gives no lines, not one empty line.
    if (memoText.isEmpty())
        return {};
    QStringList lines = memoText.split(QLatin1Char('\n'));
    // Only one trailing empty element is dropped: "a\nb\n" gives two lines, "a\n\n" gives "a" and
    // an empty line, and "\n" alone gives one empty line. Carriage returns stay inside the lines.
    if (lines.size() > 1 && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

bool Confirm(Session& g, const ConfigValues& v)
{
    // Settings in memory change before any file is written, so a write that throws leaves them
    // changed while the document stays as it was.
    Settings& s = g.settings;
    // 1. Device.
    s.device.scale = float(v.scale);
    s.device.unit = RoundHalfEven(v.unit);
    s.device.mechanic = v.mechanic;
    s.device.email = v.email;
    s.device.ticketCounter = RoundHalfEven(v.ticketCounter);
    s.device.renumberTickets = v.renumberTickets;
    // 2. Prices.
    s.device.rates = v.rates;
    // 3. The maxima; a change means a new row plan.
    const int used = RoundHalfEven(v.maxUsedLines), needed = RoundHalfEven(v.maxNeededLines);
    // The new maxima are compared with the stored ones before those are overwritten below; doing
    // the assignments first would always give false and skip the rebuild.
    const bool maximaChanged = used != s.device.maxUsedLines || needed != s.device.maxNeededLines;
    s.device.maxUsedLines = used;
    s.device.maxNeededLines = needed;
    // 4. Regional settings.
    s.regional.language = v.language;
    s.regional.currency = v.currency;
    s.regional.distanceUnit = v.distanceUnit;
    // 5. The language of the chooser; an index outside the list applies none.
    ApplyLanguageIndex(g, v.language);
    // 6. Mail.
    s.mail.port = RoundHalfEven(v.port);
    s.mail.smtp = v.smtp;
    s.mail.user = v.user;
    s.mail.password = v.password;
    s.mail.reply = v.reply;
    s.mail.useMailApp = v.useMailApp;
    s.mail.tlsRequired = v.mailTlsRequired;
    // 7. The file.
    WriteRegionalSettings(g);
    // The regional settings are written before the main ones; if the regional write throws, the
    // main settings are not written and the document is neither rebuilt nor relabelled.
    WriteMainSettings(g);
    // 8. The document: rebuilt for a new plan, relabelled always.
    if (maximaChanged) {
        // Clear, plan and build run in this order so that the rows follow the new maxima; the
        // relabelling after it then covers both a rebuilt and an unchanged document.
        ClearDocument(g);
        PlanDocumentRows(g);
        BuildDocument(g);
    }
    RelabelDocument(g);
    return maximaChanged;
}

} // namespace ConfigForm

namespace CompanyForm {

namespace {
// JPEG has no transparency: a picture with an alpha channel is laid on white first, so its
// transparent parts do not turn black in the file.
QByteArray encodeJpeg(const QImage& logo)
{
    // A picture without an alpha channel is encoded as it is.
    QImage flat = logo;
    if (logo.hasAlphaChannel()) {
        flat = QImage(logo.size(), QImage::Format_RGB32);
        flat.fill(Qt::white);
        // The painter lives only inside this block, so its drawing is finished before the image is
        // saved.
        QPainter p(&flat);
        p.drawImage(0, 0, logo);
    }
    QByteArray jpeg;
    QBuffer buffer(&jpeg);
    buffer.open(QIODevice::WriteOnly);
    // Quality 95. An empty result means the encoding failed, and Confirm treats that as a failed
    // write.
    if (!flat.save(&buffer, "JPG", 95))
        return {};
    return jpeg;
}

void takeAccount(Settings::Cloud& c, const CompanyValues& v)
{
    // Only the user name is normalised; the other account values are taken as typed. Confirm and
    // ConnectionTest both call this, so both store the account the same way.
    c.user = NormaliseCloudUser(v.user);
    c.password = v.password;
    c.server = v.server;
    c.tlsRequired = v.tlsRequired;
    c.ca = v.ca;
}

void setLogo(Session& g, const QImage& image)
{
    // Both copies are set together, so the document and CurrentLogo show the same picture.
    g.logo = image;
    g.sheet.images.Set(QStringLiteral("logo"), image);
}
} // namespace

CompanyValues Open(const Session& g)
{
    const Settings& s = g.settings;
    // The braced list follows the field order of CompanyValues: name, three footers, user,
    // password, server, TLS flag, CA.
    return {s.company.companyName, s.company.footer1, s.company.footer2, s.company.footer3, s.cloud.user, s.cloud.password, s.cloud.server,
            s.cloud.tlsRequired, s.cloud.ca};
}

QImage CurrentLogo(Session& g)
{
    // The built-in logo is loaded once and cached in g.logo; the sheet's image list is not touched
    // here.
    if (g.logo.isNull())
        g.logo = ResourceImage(QStringLiteral(":/images/logo.png"));
    return g.logo;
}

void Confirm(Session& g, const CompanyValues& v)
{
    Settings& s = g.settings;
    // 1. Footers.
    s.company.footer1 = v.footer1;
    s.company.footer2 = v.footer2;
    s.company.footer3 = v.footer3;
    // 2. The logo file always exists after the first confirmation, holding the built-in logo
    //    when none was picked.
    s.company.logo = LogoFileName();
    const QString path = g.DocumentsFolder() + s.company.logo;
    const QByteArray jpeg = encodeJpeg(CurrentLogo(g));
    // QSaveFile writes to a temporary file that replaces the target only on commit, so a failed
    // write leaves any earlier logo file intact.
    QSaveFile file(path);
    if (jpeg.isEmpty() || !file.open(QIODevice::WriteOnly) || file.write(jpeg) != jpeg.size() || !file.commit())
        throw UserError(QStringLiteral("Unable to write to %1").arg(path));
    // Runs only after the file has been committed.
    ShowDocumentLogo(g);
    // 3. The account and the company name.
    takeAccount(s.cloud, v);
    s.company.companyName = v.companyName;
    // 4. The connection takes the prefixed account name when it next connects; nothing
    //    connects here.
    g.cloud.ApplyAccount();
    // 5. Here the account also needs its server.
    g.cloudSyncEnabled = !s.cloud.user.isEmpty() && !s.cloud.password.isEmpty() && !s.cloud.server.isEmpty();
    // 6. The file.
    WriteCompanySettings(g);
}

void ConnectionTest(Session& g, const CompanyValues& v)
{
    // The page's values overwrite the in-memory account even when the page is cancelled later;
    // only Confirm sets cloudSyncEnabled and writes the file.
    takeAccount(g.settings.cloud, v);
    g.cloud.ConnectionTest();
}

void LoadLogoFile(Session& g, const QString& path)
{
    QImageReader reader(path);
    // Applies the orientation stored in the image file, so photos appear upright.
    reader.setAutoTransform(true);
    const QImage image = reader.read();
    // Throwing before setLogo keeps the previous logo in both places; the message joins the
    // translated prefix, the bare file name and the reader's reason.
    if (image.isNull())
        throw UserError(g.Translate(QStringLiteral("Dit bestand is geen afbeelding:")) + QLatin1Char(' ')
                      + QFileInfo(path).fileName() + QStringLiteral(" (") + reader.errorString() + QLatin1Char(')'));
    setLogo(g, image);
}

bool LoadLogoAtStartUp(Session& g)
{
    // The file is read only when the stored setting names it; any other setting goes straight to
    // the cached or built-in logo.
    if (g.settings.company.logo == LogoFileName()) {
        QImageReader reader(g.DocumentsFolder() + LogoFileName());
        const QImage image = reader.read();
        if (!image.isNull()) {
            setLogo(g, image);
            return true;
        }
    }
    // Also reached when the named file is missing or unreadable; the image list then gets the
    // cached or built-in logo and the result is false.
    setLogo(g, CurrentLogo(g));
    return false;
}

} // namespace CompanyForm

AboutTexts AboutTextsFor(const Session& g)
{
    const QString version = EditionInfo::Version();
    // The edition picks the texts, not the chosen language. Each brace list follows the order of
    // AboutTexts: intro lines, product and version, then the review, Facebook and site labels.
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
