/*
 * Checks the ticket report, which sums stored tickets per month and client, and the one-page
 * document and PDF built from it. ReportTickets stores nine tickets, with dates in February, March
 * and April, one empty date and one written year first, and keeps the ids of the five dated in
 * March. The report's totals can then be compared with each ticket's own document totals. Other
 * tests cover how periods follow from a kind and a day, the statement's use of the date index,
 * keeping the largest clients with the rest summed, and folding rows that do not fit one page.
 */
#include "OfficeTickets.h"
#include "core/settings/Language.h"
#include "core/document/PdfExport.h"
#include "core/document/Sheet.h"
#include "core/office/ReportDocument.h"
#include "core/office/TicketFigures.h"
#include "core/office/TicketReport.h"
#include "core/store/Database.h"

#include <QFile>
#include <QRegularExpression>
#include <QSqlError>
#include <QSqlQuery>

using namespace office;

namespace {

// Tickets of three clients in February and March 2021, and some that belong to no period of
// March: one of April, one without a date, one whose date is written year first.
struct ReportTickets : StoreApp {
    ReportTickets()
    {
        // The language index from the settings is applied first, so month names and labels come
        // out in the language the text checks below expect.
        ApplyLanguageIndex(*g, g->settings.regional.language);
        // Each ticket gets 0.25 travel hours and a needed part that the report must never count.
        // prijsinc marks the prices as including VAT, and autocomp decides whether amounts are
        // computed.
        auto add = [this](const char* datum, const char* client, double work, double overtime, int km,
                          QList<PartLine> used = {}, bool prijsinc = false, bool autocomp = true) {
            TicketSpec s;
            s.date = QLatin1String(datum);
            s.client = QString::fromUtf8(client);
            s.work = work;
            s.overtime = overtime;
            s.travel = 0.25;
            s.distance = km;
            s.used = used;
            s.needed = {Part(QStringLiteral("N"), 3, 99)}; // never counted
            s.vatIncluded = prijsinc;
            s.autoComp = autocomp;
            const QString id = StoreTicket(*g, s);
            // Only dates written day-month-year in March and exactly ten characters long count as
            // March. The year-first 2021-03-10 does not end in -03-2021, so it is left out.
            if (QByteArray(datum).endsWith("-03-2021") && QByteArray(datum).size() == 10)
                march << id;
            return id;
        };
        add("01-03-2021", "Bakker", 8, 1, 20, {Part("A", 2, 12.5)});
        add("15-03-2021", "Bakker", 7.5, 0, 10, {}, true);
        add("31-03-2021", "Bakker", 4, 0, 0, {}, false, false);
        add("03-03-2021", "Müller & Zn", 6.25, 2, 35, {Part("B", 1, 80), Part("C", 4, 2.5)});
        // A ticket without a client forms its own row, and the empty name sorts before every other
        // client.
        add("20-03-2021", "", 1, 0, 0);
        add("28-02-2021", "Bakker", 8, 0, 50);
        add("01-04-2021", "Bakker", 8, 0, 50);
        // A ticket without a date belongs to no period.
        add("", "Bakker", 8, 0, 50);
        add("2021-03-10", "Bakker", 8, 0, 50);
    }
    QStringList march;
};

const ReportPeriod kMarch{QDate(2021, 3, 1), QDate(2021, 3, 31)};

} // namespace

TEST(TicketReport, SumsPerMonthAndClientMatchTheTicketsDocuments)
{
    ReportTickets app;
    const TicketReportData report = TicketReport::Compute(*app.g, kMarch);
    // March gives three rows, one per client, sorted by name with the empty client first. They
    // hold five tickets in all, three of them for one client.
    ASSERT_EQ(report.rows.size(), 3);
    EXPECT_EQ(report.rows[0].client, "");
    EXPECT_EQ(report.rows[1].client, "Bakker");
    EXPECT_EQ(report.rows[2].client, QString::fromUtf8("Müller & Zn"));
    EXPECT_EQ(report.rows[1].month, "2021-03");
    EXPECT_EQ(report.rows[1].tickets, 3);
    EXPECT_EQ(report.totals.tickets, 5);

    // The same figures, ticket by ticket, from the documents of the tickets themselves.
    DocumentTotals sum;
    for (const QString& id : app.march) {
        const DocumentTotals t = TotalsOf(*app.g, id);
        sum.work += t.work;
        sum.overtime += t.overtime;
        sum.travel += t.travel;
        sum.distance += t.distance;
        if (app.g->ticket.rates.autoComp) { // a document without computed amounts shows none
            sum.ex += t.ex;
            sum.vat += t.vat;
            sum.inc += t.inc;
        }
    }
    const ReportRow& total = report.totals;
    EXPECT_DOUBLE_EQ(total.work, sum.work);
    EXPECT_DOUBLE_EQ(total.overtime, sum.overtime);
    EXPECT_DOUBLE_EQ(total.travel, sum.travel);
    // The report keeps distance as a whole number, so the double sum is converted before
    // comparing.
    EXPECT_EQ(total.distance, qint64(sum.distance));
    // Amounts are compared within 1e-9 because adding the same values in another order can differ
    // in the last bits.
    EXPECT_NEAR(total.totalEx, sum.ex, 1e-9);
    EXPECT_NEAR(total.vat, sum.vat, 1e-9);
    EXPECT_NEAR(total.totalInc, sum.inc, 1e-9);

    // Bakker: 2 x 8 + 2 x 7.5 + 2 x 4 hours; amounts of the first (plus parts) and of the
    // second (VAT included), none of the third.
    const ReportRow& bakker = report.rows[1];
    EXPECT_DOUBLE_EQ(bakker.work, 39);
    // The ticket of 1 March: 16 x 45 = 720, 2 x 60 = 120, 0.5 x 40 = 20, 40 x 0.35 = 14, plus
    // parts 2 x 12.5 = 25, which adds up to 899.
    const double first = 16 * 45 + 2 * 60 + 0.5 * 40 + 40 * 0.35 + 25; // 899.00 ex
    // The ticket of 15 March: 675 + 20 + 7 = 702, already including 21% VAT, so its ex part is 702
    // / 1.21 while the first ticket's inc part is 899 x 1.21.
    const double second = 15 * 45 + 0.5 * 40 + 20 * 0.35;               // 702.00 inc
    EXPECT_NEAR(bakker.totalEx, first + second / 1.21, 1e-9);
    EXPECT_NEAR(bakker.totalInc, first * 1.21 + second, 1e-9);
}

TEST(TicketReport, MonthsOfALongerPeriodAreRowsOfTheirOwn)
{
    ReportTickets app;
    // February to April gives one row per month and client, with months in order and clients
    // sorted within each month.
    const TicketReportData report = TicketReport::Compute(*app.g, {QDate(2021, 2, 1), QDate(2021, 4, 30)});
    QStringList keys;
    for (const ReportRow& r : report.rows)
        keys << r.month + QLatin1Char('/') + r.client;
    EXPECT_EQ(keys, QStringList({"2021-02/Bakker", "2021-03/", "2021-03/Bakker", QString::fromUtf8("2021-03/Müller & Zn"),
                                 "2021-04/Bakker"}));
    // MonthText turns a yyyy-MM key into the language's short month name followed by the year.
    EXPECT_EQ(TicketReport::MonthText(*app.g, "2021-03"), "mrt. 2021");
    // A period that finds nothing, and one that is no period at all.
    EXPECT_TRUE(TicketReport::Compute(*app.g, {QDate(2020, 1, 1), QDate(2020, 12, 31)}).rows.isEmpty());
    // Compute does not reorder a period whose start lies after its end; such a period finds no
    // tickets.
    EXPECT_EQ(TicketReport::Compute(*app.g, {QDate(2021, 3, 31), QDate(2021, 3, 1)}).totals.tickets, 0);
}

TEST(TicketReport, FindsThePeriodThroughTheDateIndex)
{
    ReportTickets app;
    // The plan of the report's own statement, inner query and all.
    QSqlQuery q(app.g->db().connection());
    ASSERT_TRUE(q.prepare(QStringLiteral("EXPLAIN QUERY PLAN ") + TicketReport::Statement()));
    // Both dates are bound as yyyyMMdd text, one for each placeholder of Statement().
    q.addBindValue(QStringLiteral("20210301"));
    q.addBindValue(QStringLiteral("20210331"));
    ASSERT_TRUE(q.exec()) << q.lastError().text().toStdString();
    QString plan;
    while (q.next())
        plan += q.value(3).toString() + QLatin1Char('\n');
    EXPECT_TRUE(plan.contains("kv_bon_dagsleutel")) << plan.toStdString();
}

TEST(TicketReport, Periods)
{
    // 3 March 2021 is a Wednesday, and weeks run Monday to Sunday, so ThisWeek gives 1 to 7 March.
    const QDate wednesday(2021, 3, 3);
    using Kind = ReportPeriod::Kind;
    struct Case {
        Kind kind;
        QDate today, from, to;
        QDate expectedFrom, expectedTo;
        const char* file;
    };
    // LastMonth in January crosses into December of the year before. ThisWeek on 1 January 2021
    // starts on Monday 28 December 2020. A Range given backwards is swapped, and a one-day range
    // names its file by that single date.
    const Case cases[] = {
        {Kind::ThisWeek, wednesday, {}, {}, {2021, 3, 1}, {2021, 3, 7}, "2021-03-01_2021-03-07"},
        {Kind::ThisMonth, wednesday, {}, {}, {2021, 3, 1}, {2021, 3, 31}, "2021-03"},
        {Kind::LastMonth, wednesday, {}, {}, {2021, 2, 1}, {2021, 2, 28}, "2021-02"},
        {Kind::LastMonth, {2021, 1, 15}, {}, {}, {2020, 12, 1}, {2020, 12, 31}, "2020-12"},
        {Kind::ThisWeek, {2021, 1, 1}, {}, {}, {2020, 12, 28}, {2021, 1, 3}, "2020-12-28_2021-01-03"},
        {Kind::Range, wednesday, {2021, 3, 9}, {2021, 3, 2}, {2021, 3, 2}, {2021, 3, 9}, "2021-03-02_2021-03-09"},
        {Kind::Range, wednesday, {2021, 3, 9}, {2021, 3, 9}, {2021, 3, 9}, {2021, 3, 9}, "2021-03-09"},
    };
    for (const Case& c : cases) {
        const ReportPeriod p = ReportPeriod::Of(c.kind, c.today, c.from, c.to);
        EXPECT_EQ(p.from, c.expectedFrom) << c.file;
        EXPECT_EQ(p.to, c.expectedTo) << c.file;
        EXPECT_EQ(p.FileText(), QLatin1String(c.file));
    }
}

TEST(TicketReport, ByClientKeepsTheLargestAndSumsTheRest)
{
    // Five clients, K1 to K5, each in two identical rows of one ticket, with work i and amount 10
    // x i. The totals add every row.
    TicketReportData report;
    for (int i = 1; i <= 5; ++i) {
        ReportRow r;
        r.month = QStringLiteral("2021-0%1").arg(i % 2 + 1);
        r.client = QStringLiteral("K%1").arg(i);
        r.tickets = 1;
        r.work = i;
        r.totalEx = 10 * i;
        report.rows << r << r; // every client in two rows
        report.totals.Add(r);
        report.totals.Add(r);
    }
    // Keeping 3 keeps the two largest clients by amount, with K5's two rows merged to 100. The
    // other three clients, six rows in all, are summed under the label given.
    const QList<ReportRow> rows = TicketReport::ByClient(report, 3, QStringLiteral("Overige"));
    ASSERT_EQ(rows.size(), 3);
    EXPECT_EQ(rows[0].client, "K5");
    EXPECT_DOUBLE_EQ(rows[0].totalEx, 100);
    EXPECT_EQ(rows[1].client, "K4");
    EXPECT_EQ(rows[2].client, "Overige");
    EXPECT_EQ(rows[2].tickets, 6);
    ReportRow sum;
    for (const ReportRow& r : rows)
        sum.Add(r);
    // Nothing is lost: the kept rows and the summed row together add up to the report's total.
    EXPECT_DOUBLE_EQ(sum.totalEx, report.totals.totalEx);
    // A limit of 0 groups by client without a cap, so five clients give five rows.
    EXPECT_EQ(TicketReport::ByClient(report, 0, QString()).size(), 5);
}

TEST(ReportDocument, IsOnePageWithTheTotalsEvenWithManyClients)
{
    ReportTickets app;
    // 40 more clients in March: more rows than the page holds.
    for (int i = 0; i < 40; ++i) {
        TicketSpec s;
        s.date = QStringLiteral("10-03-2021");
        s.client = QStringLiteral("Klant %1").arg(i, 2, 10, QLatin1Char('0'));
        s.work = 1 + i;
        StoreTicket(*app.g, s);
    }
    const TicketReportData report = TicketReport::Compute(*app.g, kMarch);
    // The test only means something when there are more rows than one page holds.
    ASSERT_GT(report.rows.size(), ReportDocument::PageRows);
    Sheet sheet;
    QImage chart(795, 326, QImage::Format_RGB32);
    chart.fill(Qt::blue);
    ReportDocument::Build(*app.g, report, chart, sheet);
    EXPECT_LE(sheet.RowCount(), 53); // as many rows as the ticket's own page
    const int last = sheet.RowCount() - 1;
    // The last row holds the total, with the inc amount in column 9. The row above it sums the
    // clients that did not fit.
    EXPECT_EQ(sheet.Text(0, last), "Totaal");
    EXPECT_EQ(sheet.Text(9, last), AmountText(report.totals.totalInc));
    EXPECT_EQ(sheet.Text(0, last - 1), "Overige opdrachtgevers");
    // Row 22 is the first client row below the heading at row 21, and the client with the most
    // hours comes first.
    EXPECT_EQ(sheet.Text(0, 22), "Klant 39"); // the most hours (and amount) first
    // Cell (0, 6) holds the chart image when one is passed; with QImage() it stays empty, as the
    // next test shows.
    EXPECT_FALSE(sheet.Cell(0, 6).image.isNull());

    const QString path = ReportDocument::ExportPdf(*app.g, report, chart);
    // The report's file name is kolvarn-rapport- followed by the period's FileText.
    EXPECT_EQ(path, app.docs.file("kolvarn-rapport-2021-03.pdf"));
    QProcess info;
    info.start(QStringLiteral("pdfinfo"), {path});
    ASSERT_TRUE(info.waitForFinished(30000));
    EXPECT_TRUE(QString::fromUtf8(info.readAllStandardOutput()).contains(QRegularExpression("Pages:\\s+1\\n")));
    QProcess text;
    // -layout keeps columns on their own lines, so the period's two dates are found as one string.
    text.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), path, QStringLiteral("-")});
    ASSERT_TRUE(text.waitForFinished(30000));
    const QString shown = QString::fromUtf8(text.readAllStandardOutput());
    EXPECT_TRUE(shown.contains("Rapport"));
    EXPECT_TRUE(shown.contains("01-03-2021 - 31-03-2021"));
    EXPECT_TRUE(shown.contains(AmountText(report.totals.totalEx))) << shown.toStdString();
}

TEST(ReportDocument, AReportThatFitsListsEveryMonthAndClient)
{
    ReportTickets app;
    const TicketReportData report = TicketReport::Compute(*app.g, {QDate(2021, 2, 1), QDate(2021, 4, 30)});
    Sheet sheet;
    ReportDocument::Build(*app.g, report, QImage(), sheet);
    // 21 rows above the table, a heading row, one row for each of the 5 report rows, and the total
    // row.
    ASSERT_EQ(sheet.RowCount(), 21 + 1 + 5 + 1);
    EXPECT_EQ(sheet.Text(0, 21), "Opdrachtgever");
    // Column 3 holds the month, shown in its short name.
    EXPECT_EQ(sheet.Text(3, 22), "feb. 2021");
    // An empty client is shown as (Geen opdrachtgever).
    EXPECT_EQ(sheet.Text(0, 23), "(Geen opdrachtgever)");
    EXPECT_EQ(sheet.Text(4, 24), TimeText(report.rows[2].work));
    // Amount columns are aligned to the trailing edge.
    EXPECT_EQ(sheet.DisplayAlignment(8, 24), SheetAlign::Trailing);
    EXPECT_TRUE(sheet.Cell(0, 6).image.isNull());
}
