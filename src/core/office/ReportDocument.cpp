/*
 * Builds a report on a Sheet: the logo and title block laid out as on the ticket, a chart image,
 * then a table of per-month or per-client figures closed by a totals row. It then renders that
 * sheet to a PDF. Build writes the whole sheet from scratch, and PdfPath names the file from the
 * edition, the translated word and the period. ExportPdf ties the two together on a sheet of its
 * own, so the ticket document in g.sheet is left as it is.
 */
#include "core/office/ReportDocument.h"

#include "core/office/TicketExport.h"
#include "core/document/DocumentContext.h"
#include "core/settings/Language.h"
#include "core/base/Resources.h"
#include "core/document/Amounts.h"
#include "core/document/TicketSheet.h"
#include "core/document/PdfExport.h"
#include "core/document/Sheet.h"

namespace ReportDocument {
namespace {

constexpr int kColumns = 10;
constexpr int kTitleRows = 5;
constexpr int kChartRow = 6;
constexpr int kChartRows = 15;
// The table heading sits right below the chart block, in row 6 + 15 = 21; the first data row is
// 22.
constexpr int kHeaderRow = kChartRow + kChartRows;
constexpr int kTableFont = 9;

QString capCaption(const DocumentContext& g, const char* name) { return CapitalizeFirst(g.jargon.Caption(QLatin1String(name))); }

// One row of the table: the client over columns 0-2, the month in 3, the figures in 4-9.
void writeRow(Sheet& s, int row, const QStringList& cells, bool shaded, bool bold)
{
    // Merging columns 0-2 leaves eight cells. Cells beyond the list's length are written empty,
    // and every cell gets its font, weight and alignment even when blank, with the figures
    // right-aligned from column 4.
    s.Merge(0, row, 3, 1);
    const int columns[] = {0, 3, 4, 5, 6, 7, 8, 9};
    for (int i = 0; i < 8; ++i) {
        const int c = columns[i];
        s.SetText(c, row, i < cells.size() ? cells[i] : QString());
        s.SetFontSize(c, row, kTableFont);
        s.SetBold(c, row, bold);
        s.SetAlignment(c, row, c >= 4 ? SheetAlign::Trailing : SheetAlign::Leading);
        if (shaded)
            s.SetColor(c, row, DocumentShade);
    }
}

// The six figures in the order of the heading: work, overtime, travel, distance, total Ex and
// total Inc.
QStringList figures(const ReportRow& r)
{
    return {TimeText(r.work), TimeText(r.overtime), TimeText(r.travel), QString::number(r.distance),
            AmountText(r.totalEx), AmountText(r.totalInc)};
}

QString clientText(const DocumentContext& g, const QString& client)
{
    // An empty client name is shown as the translated "Geen opdrachtgever" in parentheses.
    return client.isEmpty() ? QStringLiteral("(") + g.Translate(QStringLiteral("Geen opdrachtgever")) + QLatin1Char(')')
                            : client;
}

} // namespace

void Build(const DocumentContext& g, const TicketReportData& report, const QImage& chart, Sheet& s)
{
    QList<ReportRow> rows = report.rows;
    // When there are more rows than PageRows, TicketReport::ByClient regroups them per client,
    // with a translated catch-all label, and the month column is then left blank.
    const bool byClient = rows.size() > PageRows;
    if (byClient)
        rows = TicketReport::ByClient(report, PageRows, g.Translate(QStringLiteral("Overige opdrachtgevers")));

    s.BeginUpdate();
    s.Clear();
    // The report has no ticket row plan, so any alignment callback left from the ticket is
    // dropped.
    s.onGetCellLayout = nullptr;
    // The sheet holds the heading, one row per report row and the totals row. For example, 4
    // report rows give 21 + 1 + 4 + 1 = 27 rows, with the totals in row 26.
    s.Resize(kColumns, kHeaderRow + 1 + int(rows.size()) + 1);
    s.printCellBackground = PrintCellBackground::Full;
    for (int c = 0; c < kColumns; ++c)
        s.SetWordWrap(c, false);

    // Logo and title block, as on the ticket.
    InitCoreResources();
    // g is const here, so a missing logo falls back to the bundled image without being stored in
    // the context.
    s.images.Set(QStringLiteral("logo"), g.logo.isNull() ? QImage(QStringLiteral(":/images/logo.png")) : g.logo);
    s.Merge(0, 0, 7, kTitleRows);
    s.SetImage(0, 0, QStringLiteral("logo"), SheetAlign::Leading);
    s.Merge(7, 0, 3, 3);
    s.SetText(7, 0, g.Translate(QStringLiteral("Rapport")));
    s.SetFontSize(7, 0, 22);
    s.SetBold(7, 0, true);
    s.SetAlignment(7, 0, SheetAlign::Center);
    s.Merge(7, 3, 3, 1);
    s.SetText(7, 3, report.period.Text());
    s.SetAlignment(7, 3, SheetAlign::Center);
    s.Merge(7, 4, 3, 1);
    s.SetText(7, 4, g.settings.company.companyName);
    s.SetAlignment(7, 4, SheetAlign::Center);
    s.Merge(0, kTitleRows, kColumns, 1);
    s.SetColor(0, kTitleRows, DocumentShade);

    s.Merge(0, kChartRow, kColumns, kChartRows);
    // A null chart leaves the merged chart block empty.
    if (!chart.isNull())
        s.SetBitmap(0, kChartRow, chart, SheetAlign::Center);

    writeRow(s, kHeaderRow,
             {capCaption(g, "ListBoxItemOpdrachtgever"), g.Translate(QStringLiteral("Maand")),
              capCaption(g, "ListBoxItemWerktijd"), capCaption(g, "ListBoxItemOverwerk"),
              capCaption(g, "ListBoxItemReistijd"), g.settings.regional.distanceUnit,
              g.Translate(QStringLiteral("Totaal")) + QStringLiteral(" Ex"),
              g.Translate(QStringLiteral("Totaal")) + QStringLiteral(" Inc")},
             true, true);
    int row = kHeaderRow + 1;
    for (const ReportRow& r : rows) {
        QStringList cells = {clientText(g, r.client), byClient ? QString() : TicketReport::MonthText(g, r.month)};
        cells << figures(r);
        writeRow(s, row++, cells, false, false);
    }
    QStringList totals = {g.Translate(QStringLiteral("Totaal")), QString()};
    totals << figures(report.totals);
    writeRow(s, row, totals, true, true);
    s.EndUpdate();
}

QString PdfPath(const DocumentContext& g, const ReportPeriod& period)
{
    QString word = TicketExport::FileWord(g.Translate(QStringLiteral("Rapport")));
    // A translation that yields no file word falls back to "rapport".
    if (word.isEmpty())
        word = QStringLiteral("rapport");
    return g.DocumentsFolder() + EditionInfo::PdfFileWord(g.edition) + QLatin1Char('-') + word + QLatin1Char('-')
         + period.FileText() + QStringLiteral(".pdf");
}

QString ExportPdf(DocumentContext& g, const TicketReportData& report, const QImage& chart)
{
    // A local sheet leaves the ticket document in g.sheet untouched; the path written to is
    // returned to the caller.
    Sheet sheet;
    Build(g, report, chart, sheet);
    const QString path = PdfPath(g, report.period);
    TicketExport::WriteFile(g, path, RenderSheetPdf(sheet));
    return path;
}

} // namespace ReportDocument
