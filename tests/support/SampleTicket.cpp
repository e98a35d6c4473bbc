/*
 * Builds a fixed, fully filled ticket for tests. SampleSignature draws a small pen trace on a
 * white image, and each variant draws a different one. MakeSampleTicket writes device and company
 * settings into the Session, resets and fills its ticket, and stores two SampleSignature images as
 * the signatures. It then sets the row limits to match the part counts and calls ClearDocument,
 * PlanDocumentRows and BuildDocument, in that order.
 */
#include "SampleTicket.h"

#include "core/session/Session.h"
#include "core/document/TicketSheet.h"

#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <cmath>

QImage SampleSignature(int variant)
{
    // As the signature pads hand them on: opaque, white ground.
    QImage img(392, 136, QImage::Format_RGB32);
    // Format_RGB32 image data starts uninitialised, so the white fill must come before any
    // drawing.
    img.fill(Qt::white);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(0, 0, 200), 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    QPainterPath path;
    path.moveTo(40, 90);
    // Sixty segments run x from 45 to 340. The sine's amplitude of 35 shrinks by the factor 1 -
    // t/2 down to 17.5, so y stays within 45..115, inside the 136-pixel height. The frequency is 9
    // for variant 0 and 12 for variant 1.
    for (int i = 1; i <= 60; ++i) {
        const double t = i / 60.0;
        path.lineTo(40 + 300 * t, 80 - 35 * std::sin(t * (9 + variant * 3)) * (1 - t * 0.5));
    }
    p.drawPath(path);
    // The underline ends at x 330 for variant 0 and at 290 for variant 1, so the two signatures
    // differ here as well.
    p.drawLine(60, 110, 330 - variant * 40, 104);
    return img;
}

void MakeSampleTicket(Session& g)
{
    g.settings.device.email = QStringLiteral("kantoor@voorbeeld.nl");
    g.settings.device.mechanic = QStringLiteral("Jürgen Weiß");
    g.settings.company.footer1 = QStringLiteral("Levering volgens algemene leveringsvoorwaarden, prijzen in € excl. BTW");
    g.settings.company.footer2 = QStringLiteral("Controleer het werk voordat u tekent — ë ü ß");
    g.settings.company.footer3 = QStringLiteral("Bedankt voor uw opdracht. IBAN NL00 BANK 0123 4567 89");

    Ticket& b = g.ticket;
    // Resetting to a default Ticket first keeps values from an earlier ticket out of every field
    // not set below.
    b = Ticket();
    b.id = QStringLiteral("NEWNEW");
    b.number = QStringLiteral("1-20200042");
    b.date = QStringLiteral("17-02-2021");
    b.week = 7;
    b.projectNumber = QStringLiteral("P-2021-ë17");
    b.orderNumber = QStringLiteral("OR-55231");
    b.code = QStringLiteral("ZÜ-3");
    b.workLocation = QStringLiteral("Schiedamseweg 12, Rotterdam");
    b.client = QStringLiteral("Bakkerij Groß & Zonen");
    b.contactPerson = QStringLiteral("Noël de Vries");
    b.address = QStringLiteral("Straße van Brabant 1");
    b.postcodePlace = QStringLiteral("3011 AB Rotterdam");
    b.email = QStringLiteral("info@gross.example");
    b.workLines = {QStringLiteral("Storing aan de koelcel verholpen: de verdamperventilator liep niet meer aan omdat het "
                               "relais op de besturingsprint was verbrand. Relais vervangen, print gereinigd en alle "
                               "aansluitingen nagelopen; daarna de \"ontdooicyclus\" twee keer volledig doorlopen."),
                QStringLiteral("Temperatuur na 2 uur: -18 °C. Klant geïnformeerd over het onderhoudscontract "
                               "(€ 245,- per jaar), zie 'offerte 2021-114 van 12 februari'.")};
    b.remarks = {QStringLiteral("Deurrubber van de vriescel is gescheurd en moet binnen twee weken worden vervangen; "
                            "onderdeel is besteld en wordt bij het volgende bezoek gemonteerd."),
             QStringLiteral("Sleutel ligt bij de buren (nr. 14). Groeten aan Zoë!")};
    // Odd k (1, 3, 5, 7, 9) plus 8 come out true, and 2, 4 and 6 false. Index 0 is left as the
    // reset Ticket has it.
    for (int k = 1; k <= 9; ++k)
        b.workTypes[k] = k % 2 == 1 || k == 8;
    b.workTypeNames[7] = QStringLiteral("Storingsdienst");
    b.workTypeNames[8] = QStringLiteral("Garantie");
    b.workTypeNames[9] = QStringLiteral("Onderhoud");
    // Each table has an unused slot 0 so that index d lines up with the 1-based day arrays. Only
    // slots 1..7 are copied.
    const char* days[] = {"", "15-02-2021", "16-02-2021", "17-02-2021", "18-02-2021", "19-02-2021", "20-02-2021", "21-02-2021"};
    const double werk[] = {0, 8, 7.5, 8.25, 6, 4.75, 0, 0};
    const double over[] = {0, 1.5, 0, 0.25, 2, 0, 3, 0};
    const double reis[] = {0, 0.75, 1, 0.5, 0.5, 1.25, 0.5, 0};
    const int km[] = {0, 42, 38, 12, 75, 60, 18, 0};
    for (int d = 1; d <= 7; ++d) {
        // Latin-1 conversion is enough here because every date string is ASCII.
        b.dayDates[d] = QString::fromLatin1(days[d]);
        b.workHours[d] = werk[d];
        b.overtimeHours[d] = over[d];
        b.travelHours[d] = reis[d];
        b.distance[d] = km[d];
    }
    const char* usedNr[] = {"RL-2201", "PCB-88", "KAB-3x1.5", "ZEK-16A", "VENT-230", "TAPE-ISO", "SCHR-M4", "KIT-SIL"};
    const char* usedDesc[] = {"Relais 230 V, 16 A", "Besturingsprint koelcel", "Kabel 3 × 1,5 mm² (meter)",
                              "Zekering 16 A traag", "Ventilatormotor verdamper", "Isolatietape zwart",
                              "Schroeven M4 × 20 (doos)", "Siliconenkit transparant"};
    const int usedQty[] = {2, 1, 12, 4, 1, 3, 1, 2};
    const double usedPrice[] = {14.95, 189.00, 1.35, 2.10, 124.50, 3.99, 8.75, 9.45};
    // The count is set to match the eight entries of the tables below, which fill rows 1..8.
    b.usedCount = 8;
    for (int i = 1; i <= 8; ++i) {
        PartLine& l = b.usedParts[i];
        // These tables hold non-ASCII text such as "×" and "²", so they are read as UTF-8.
        l.partNumber = QString::fromUtf8(usedNr[i - 1]);
        l.description = QString::fromUtf8(usedDesc[i - 1]);
        l.quantity = usedQty[i - 1];
        l.price = usedPrice[i - 1];
        // For example, row 1 gives 2 × 14.95 = 29.90.
        l.amount = l.quantity * l.price;
    }
    const char* neededNr[] = {"DR-VC12", "THERM-3", "FLT-400", "LAMP-LED", "SLOT-K"};
    const char* neededDesc[] = {"Deurrubber vriescel", "Thermostaat digitaal", "Filter 400 × 400",
                                "LED-armatuur koelcel", "Deurslot met sleutel"};
    b.neededCount = 5;
    for (int i = 1; i <= 5; ++i) {
        PartLine& l = b.neededParts[i];
        l.partNumber = QString::fromUtf8(neededNr[i - 1]);
        l.description = QString::fromUtf8(neededDesc[i - 1]);
        // Quantity and price follow the row index: row 3 gets quantity 3 at 30.50.
        l.quantity = i;
        l.price = 10.0 * i + 0.5;
    }
    b.rates.work = 52.50;
    b.rates.overtime = 68.25;
    b.rates.travel = 45.00;
    b.rates.distance = 0.38;
    b.rates.vatPercentage = 21;
    b.rates.autoComp = true;
    b.rates.vatIncluded = false;
    b.isSigned = true;
    b.clientSignature = SampleSignature(0);
    b.mechanicSignature = SampleSignature(1);

    // The limits equal usedCount and neededCount and are set before the clear, plan and build
    // steps run.
    g.MaxUsedRows() = 8;
    g.MaxNeededRows() = 5;
    ClearDocument(g);
    PlanDocumentRows(g);
    BuildDocument(g);
}
