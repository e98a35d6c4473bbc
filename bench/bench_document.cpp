/*
 * Times the work behind one ticket's document: filling the sheet, rebuilding it after its row plan
 * changes, exporting it to a PDF file, and rendering that PDF in memory. Beside these sits a floor
 * that draws the same grid straight onto a bare QPdfWriter. Every benchmark builds its own
 * Fixture, so each starts from the sample ticket with the sheet filled once. Run with
 * --sample-out=DIR, the program writes the exported PDF and a preview PNG instead and runs no
 * benchmark.
 */
#include "SampleTicket.h"
#include "core/session/Session.h"
#include "core/document/TicketSheet.h"
#include "core/document/PdfExport.h"
#include "core/document/SheetPainter.h"
#include "ui/document/SheetView.h"

#include <QApplication>
#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstring>
#include <iostream>

namespace {

// dir is declared before g because members are built in declaration order, so the Session receives
// a temporary directory that already exists.
struct Fixture {
    QTemporaryDir dir;
    Session g{Edition::Dutch, dir.path()};
    Fixture() { MakeSampleTicket(g); FillDocument(g); }
};

void BM_FillDocument(benchmark::State& state)
{
    Fixture f;
    for (auto _ : state)
        FillDocument(f.g);
}

void BM_BuildAfterPlanChange(benchmark::State& state)
{
    Fixture f;
    // Flipping between the two plans means each iteration plans and builds with different row
    // counts than the one before it.
    bool flip = false;
    for (auto _ : state) {
        flip = !flip;
        f.g.MaxUsedRows() = flip ? 13 : 8;
        f.g.MaxNeededRows() = flip ? 0 : 5;
        ClearDocument(f.g);
        PlanDocumentRows(f.g);
        BuildDocument(f.g);
    }
}

void BM_ExportTicketPdf(benchmark::State& state)
{
    Fixture f;
    QString path;
    for (auto _ : state)
        path = ExportTicketPdf(f.g);
    // Only the last iteration's path is kept, so the counter gives the size of the last exported
    // file.
    state.counters["pdf_bytes"] = double(QFileInfo(path).size());
}

// The floors of the export: the same page drawn straight onto a bare QPdfWriter, with the same
// page setup, every block of the same 53 x 10 grid with its shade, border and text (the cell's
// font and alignment, wrapped in column 0), with or without the images, and none of the
// sheet's own rules.
QByteArray barePdf(const Sheet& sheet, bool images)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter writer(&buffer);
    writer.setResolution(1200);
    writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(20, 15, 20, 1),
                                     QPageLayout::Point));
    QPainter p(&writer);
    // Points per sheet unit, times 1200/72 to reach device pixels at 1200 dpi. A4 is about 595
    // points wide; with the 20-point margins that leaves about 555 points, and the sheet's full
    // width is scaled to fit that.
    const qreal scale = writer.pageLayout().paintRect(QPageLayout::Point).width() / sheet.WidthUnits() * (1200 / 72.0);
    p.scale(scale, scale);
    p.setPen(QPen(QColor(0xB4, 0xB4, 0xB4), 0.5));
    for (int r = 0; r < sheet.RowCount(); ++r)
        for (int c = 0; c < sheet.ColumnCount(); ++c) {
            const SheetCell& cell = sheet.Cell(c, r);
            // A covered cell lies under another cell's span, and that spanning cell already draws
            // the whole rectangle.
            if (cell.IsCovered())
                continue;
            const QRectF rect(c * Sheet::ColumnWidth, r * Sheet::RowHeight, cell.colSpan * Sheet::ColumnWidth,
                              cell.rowSpan * Sheet::RowHeight);
            if (cell.color != 0)
                p.fillRect(rect, QColor::fromRgba(cell.color));
            // A named image comes from the sheet's shared image list; otherwise the cell's own
            // image is used, which may be null.
            const QImage image = cell.imageName.isEmpty() ? cell.image : sheet.images.Find(cell.imageName);
            if (images && !image.isNull())
                p.drawImage(rect, image);
            QString text;
            const QString inlineImage = SheetPainter::SplitInlineImage(cell.text, &text);
            QRectF textRect = rect.adjusted(2, 1, -2, -1);
            if (images && !inlineImage.isEmpty()) {
                p.drawImage(QRectF(textRect.topLeft(), QSizeF(12, 12)), sheet.images.Find(inlineImage));
                // Room for the 12-unit icon plus a 3-unit gap before the text.
                textRect.setLeft(textRect.left() + 15);
            }
            if (!text.isEmpty()) {
                const SheetAlign a = sheet.DisplayAlignment(c, r);
                const int align = a == SheetAlign::Center ? Qt::AlignHCenter : a == SheetAlign::Trailing ? Qt::AlignRight : Qt::AlignLeft;
                p.setFont(SheetPainter::CellFont(cell));
                p.drawText(textRect, align | Qt::AlignVCenter | (sheet.WordWrap(c) ? Qt::TextWordWrap : 0), text);
            }
            // The border is drawn last so that it sits on top of the fill and any image.
            p.drawRect(rect);
        }
    p.end();
    return buffer.data();
}

// state.range(0): 1 with the images (logo, signatures, checkboxes), 0 the text grid alone.
void BM_BarePdfWriterGrid(benchmark::State& state)
{
    Fixture f;
    QByteArray pdf;
    for (auto _ : state)
        pdf = barePdf(f.g.sheet, state.range(0) != 0);
    state.counters["pdf_bytes"] = double(pdf.size());
}

// The export without its file: the drawing and the PDF the writer builds in memory.
void BM_RenderSheetPdf(benchmark::State& state)
{
    Fixture f;
    QByteArray pdf;
    for (auto _ : state)
        pdf = RenderSheetPdf(f.g.sheet);
    state.counters["pdf_bytes"] = double(pdf.size());
}

// Nine repetitions, with only their aggregates reported, so that a single slow run does not set
// the figure.
BENCHMARK(BM_FillDocument)->Unit(benchmark::kMillisecond)->Repetitions(9)->ReportAggregatesOnly(true);
BENCHMARK(BM_BuildAfterPlanChange)->Unit(benchmark::kMillisecond)->Repetitions(9)->ReportAggregatesOnly(true);
BENCHMARK(BM_ExportTicketPdf)->Unit(benchmark::kMillisecond)->Repetitions(9)->ReportAggregatesOnly(true);
BENCHMARK(BM_RenderSheetPdf)->Unit(benchmark::kMillisecond)->Repetitions(9)->ReportAggregatesOnly(true);
BENCHMARK(BM_BarePdfWriterGrid)->ArgName("images")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Repetitions(9)->ReportAggregatesOnly(true);

int writeSample(const QString& outDir)
{
    Fixture f;
    QDir().mkpath(outDir);
    const QString pdf = ExportTicketPdf(f.g);
    const QString target = QDir(outDir).filePath(QStringLiteral("sample-ticket.pdf"));
    // QFile::copy does not overwrite an existing file, so a sample left by an earlier run would
    // make the copy fail.
    QFile::remove(target);
    if (!QFile::copy(pdf, target))
        return 1;
    // The preview at the width the PDF's sheet has at 80 dpi (555 points).
    SheetView view(f.g);
    // 555 points at 80 dpi gives 555 × 80 / 72 ≈ 616.7, rounded to 617 pixels. The height uses the
    // sheet's own aspect ratio, rounded up.
    const int width = qRound(555.0 * 80 / 72);
    view.resize(width, qCeil(f.g.sheet.HeightUnits() * width / f.g.sheet.WidthUnits()));
    FillDocument(f.g);
    if (!view.grab().save(QDir(outDir).filePath(QStringLiteral("sample-preview.png"))))
        return 1;
    std::cout << target.toStdString() << "\n";
    return 0;
}

}

int main(int argc, char** argv)
{
    // The offscreen platform is used only when the caller has not chosen a platform.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // Set before the application is built, so the Dutch locale applies to everything formatted
    // afterwards.
    QLocale::setDefault(QLocale(QLocale::Dutch, QLocale::Netherlands));
    QApplication app(argc, argv);
    // The sample mode is checked before benchmark::Initialize and returns straight away, so no
    // benchmark runs with it.
    for (int i = 1; i < argc; ++i)
        if (std::strncmp(argv[i], "--sample-out=", 13) == 0)
            return writeSample(QString::fromLocal8Bit(argv[i] + 13));
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
