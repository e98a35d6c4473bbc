/*
 * Turns a ticket report into a stacked bar chart of work, overtime and travel hours. barsOf picks
 * the categories. It makes one bar per month when the rows hold more than one month. Otherwise it
 * makes bars per client from TicketReport::ByClient, given kClientBars and a translated label for
 * the rest. Build creates the chart, its three coloured bar sets and both axes. Render puts the
 * same chart in a temporary chart view only to draw it onto an image for the PDF.
 */
#include "ui/office/ReportChart.h"

#include "core/session/Session.h"
#include "core/settings/Language.h"
#include "ui/app/SettingsPageNames.h"

#include <QBarCategoryAxis>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QGraphicsLayout>
#include <QPainter>
#include <QSet>
#include <QStackedBarSeries>
#include <QValueAxis>

namespace ReportChart {
namespace {

constexpr int kClientBars = 8;
constexpr int kLabelLength = 14;

// A category of the chart with its three kinds of hours.
struct Bar {
    QString label;
    double work = 0, overtime = 0, travel = 0;
};

QString shortLabel(const QString& text)
{
    // Example: a 20-character client name keeps its first 13 characters plus an ellipsis, 14
    // characters in all.
    return text.size() <= kLabelLength ? text : text.left(kLabelLength - 1) + QChar(0x2026);
}

QList<Bar> barsOf(const Session& g, const TicketReportData& report, bool* perMonth)
{
    QSet<QString> months;
    for (const ReportRow& r : report.rows)
        months.insert(r.month);
    *perMonth = months.size() > 1;
    QList<Bar> bars;
    if (*perMonth) {
        for (const ReportRow& r : report.rows) {
            const QString label = TicketReport::MonthText(g, r.month);
            // A new bar starts only when the month label differs from the previous one, so rows of
            // one month are merged only when they are adjacent in report.rows.
            if (bars.isEmpty() || bars.last().label != label)
                bars.append({label});
            bars.last().work += r.work;
            bars.last().overtime += r.overtime;
            bars.last().travel += r.travel;
        }
        return bars;
    }
    const QString others = g.Translate(QStringLiteral("Overige opdrachtgevers"));
    for (const ReportRow& r : TicketReport::ByClient(report, kClientBars, others)) {
        // An empty client name is shown as "-" so its category still has a visible label.
        const QString client = r.client.isEmpty() ? QStringLiteral("-") : r.client;
        bars.append({shortLabel(client), r.work, r.overtime, r.travel});
    }
    return bars;
}

} // namespace

QChart* Build(const Session& g, const TicketReportData& report)
{
    auto* chart = new QChart;
    chart->setAnimationOptions(QChart::NoAnimation);
    chart->setBackgroundRoundness(0);
    chart->layout()->setContentsMargins(0, 0, 0, 0);
    chart->legend()->setAlignment(Qt::AlignBottom);

    bool perMonth = false;
    const QList<Bar> bars = barsOf(g, report, &perMonth);
    // With no bars the chart gets only a title saying there are no tickets, with no series and no
    // axes.
    if (bars.isEmpty()) {
        chart->setTitle(g.Translate(QStringLiteral("Geen bonnen in deze periode.")));
        chart->legend()->hide();
        return chart;
    }
    chart->setTitle(g.Translate(perMonth ? QStringLiteral("Uren per maand") : QStringLiteral("Uren per opdrachtgever")));

    auto caption = [&g](const QString& name) { return CapitalizeFirst(g.jargon.Caption(name)); };
    auto* work = new QBarSet(caption(SettingsPageNames::WorkTimeItem));
    auto* overtime = new QBarSet(caption(SettingsPageNames::OvertimeItem));
    auto* travel = new QBarSet(caption(SettingsPageNames::TravelTimeItem));
    work->setColor(QColor(0x1F, 0x4E, 0x79));
    overtime->setColor(QColor(0xD9, 0x82, 0x2B));
    travel->setColor(QColor(0x7F, 0xA7, 0xCF));
    QStringList labels;
    double highest = 0;
    for (const Bar& b : bars) {
        labels << b.label;
        *work << b.work;
        *overtime << b.overtime;
        *travel << b.travel;
        // highest is the tallest stacked total, so the value axis covers the whole stack.
        highest = std::max(highest, b.work + b.overtime + b.travel);
    }
    for (QBarSet* set : {work, overtime, travel})
        set->setBorderColor(Qt::white);
    auto* series = new QStackedBarSeries;
    series->append(work);
    series->append(overtime);
    series->append(travel);
    chart->addSeries(series);

    auto* x = new QBarCategoryAxis;
    x->append(labels);
    chart->addAxis(x, Qt::AlignBottom);
    series->attachAxis(x);
    auto* y = new QValueAxis;
    // Example: a highest total of 40 hours gives a range up to 44, which applyNiceNumbers then
    // widens to round tick values. An all-zero report gets 0 to 1, so the axis still has a span.
    y->setRange(0, highest > 0 ? highest * 1.1 : 1);
    y->setLabelFormat(QStringLiteral("%.0f"));
    y->applyNiceNumbers();
    chart->addAxis(y, Qt::AlignLeft);
    series->attachAxis(y);
    return chart;
}

QImage Render(const Session& g, const TicketReportData& report, const QSize& size, qreal scale)
{
    // The view takes ownership of the chart from Build and deletes it when the view goes out of
    // scope at the end of this function.
    QChartView view(Build(g, report));
    view.resize(size);
    view.chart()->resize(QSizeF(size));
    // Example: 795x326 at scale 2 gives a 1590x652 image. The chart is laid out at the given size
    // and drawn over the whole image, so only the pixel density grows.
    QImage image((QSizeF(size) * scale).toSize(), QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    view.scene()->render(&p, QRectF(image.rect()), view.chart()->rect());
    return image;
}

} // namespace ReportChart
