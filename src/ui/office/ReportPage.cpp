/*
 * Builds the report page: period tabs with a hidden date range, a totals text, a chart and a
 * table, all showing m_report. A change of tab recomputes the report through Refresh. So does a
 * change of either date, but only while the range tab is current. Refresh rebuilds the chart,
 * refills the table model and rewrites the totals. "PDF" renders the chart into an image at the
 * size of the document's chart block and passes it, with the report, to ReportDocument.
 */
#include "ui/office/ReportPage.h"
#include "ui/app/UserAction.h"

#include "ui/office/ReportChart.h"
#include "ui/office/ReportTableModel.h"
#include "core/session/Session.h"
#include "core/settings/Language.h"
#include "ui/app/PageHost.h"
#include "core/document/Amounts.h"
#include "core/office/ReportDocument.h"
#include "ui/app/MainPageNames.h"
#include "ui/office/ReportPageNames.h"
#include "ui/app/SettingsPageNames.h"

#include <QChart>
#include <QChartView>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QTabBar>
#include <QTableView>
#include <QVBoxLayout>

namespace {

// The chart block of the report's document is 10 columns by 15 rows of the sheet.
const QSize kPdfChartSize(795, 326);

// The period tabs, in order, with their captions.
const std::pair<QString, const char*> kPeriods[] = {
    {ReportPageNames::ThisWeekTab, "Deze week"},
    {ReportPageNames::ThisMonthTab, "Deze maand"},
    {ReportPageNames::LastMonthTab, "Vorige maand"},
    {ReportPageNames::RangeTab, "Periode"},
};
// kKinds is read by the same index as kPeriods, so both lists must stay in the same order.
// kRangeTab is the range tab's index in both.
constexpr ReportPeriod::Kind kKinds[] = {ReportPeriod::Kind::ThisWeek, ReportPeriod::Kind::ThisMonth,
                                        ReportPeriod::Kind::LastMonth, ReportPeriod::Kind::Range};
constexpr int kRangeTab = 3;

QDateEdit* dateEdit(const QString& name, QWidget* parent)
{
    auto* e = new QDateEdit(parent);
    e->setObjectName(name);
    e->setDisplayFormat(QStringLiteral("dd-MM-yyyy"));
    e->setCalendarPopup(true);
    return e;
}

} // namespace

ReportPage::ReportPage(PageHost& w) : AppPage(ReportPageNames::Page), m_w(w), m_g(w.session())
{
    Jargon& j = m_g.jargon;
    topBar()->title()->setObjectName(ReportPageNames::Title);
    BindCaption(j, topBar()->title(), ReportPageNames::Title, QStringLiteral("Rapport"));
    auto* back = topBar()->addLeft(ReportPageNames::Back, QString());
    BindCaption(j, back, ReportPageNames::Back, QStringLiteral("Terug"));
    auto* pdf = topBar()->addRight(ReportPageNames::Pdf, QStringLiteral("PDF"));
    connect(back, &QAbstractButton::clicked, this, UserAction(m_g.seams, [this] { m_w.ShowPage(MainPageNames::Page); }));
    connect(pdf, &QAbstractButton::clicked, this, UserAction(m_g.seams, std::bind_front(&ReportPage::SaveReportPdf, this)));

    auto* controls = new QWidget(body());
    auto* cv = new QVBoxLayout(controls);
    cv->setContentsMargins(8, 8, 8, 4);
    m_periods = new QTabBar(controls);
    m_periods->setObjectName(ReportPageNames::Periods);
    m_periods->setExpanding(true);
    m_periods->setDrawBase(false);
    // Each tab caption is registered under its name, so the jargon can rename it. The connection
    // below follows such renames by looking up the tab with the same index in kPeriods.
    for (const auto& [name, caption] : kPeriods) {
        const QString captionName = name;
        j.Register(captionName, QString::fromUtf8(caption));
        m_periods->addTab(j.Caption(captionName));
    }
    connect(&j, &Jargon::CaptionChanged, m_periods, [this](const QString& name, const QString& text) {
        for (int i = 0; i < int(std::size(kPeriods)); ++i)
            if (name == kPeriods[i].first)
                m_periods->setTabText(i, text);
    });
    cv->addWidget(m_periods);

    m_range = new QWidget(controls);
    auto* rv = new QHBoxLayout(m_range);
    rv->setContentsMargins(0, 4, 0, 0);
    auto* fromLabel = new QLabel(m_range);
    BindCaption(j, fromLabel, ReportPageNames::FromLabel, QStringLiteral("Van"));
    auto* toLabel = new QLabel(m_range);
    BindCaption(j, toLabel, ReportPageNames::ToLabel, QStringLiteral("Tot en met"));
    m_from = dateEdit(ReportPageNames::FromDate, m_range);
    m_to = dateEdit(ReportPageNames::ToDate, m_range);
    rv->addWidget(fromLabel);
    rv->addWidget(m_from, 1);
    rv->addWidget(toLabel);
    rv->addWidget(m_to, 1);
    // The date fields are shown only while the range tab is current.
    m_range->hide();
    cv->addWidget(m_range);

    m_totals = new QLabel(controls);
    m_totals->setObjectName(ReportPageNames::Totals);
    m_totals->setWordWrap(true);
    m_totals->setStyleSheet(QStringLiteral("color: #1F4E79; padding-top: 4px;"));
    cv->addWidget(m_totals);
    bodyLayout()->addWidget(controls);

    m_chart = new QChartView(body());
    m_chart->setObjectName(ReportPageNames::Chart);
    m_chart->setRenderHint(QPainter::Antialiasing);
    m_chart->setMinimumHeight(200);
    bodyLayout()->addWidget(m_chart, 3);

    m_rows = new ReportTableModel(m_g, this);
    m_table = new QTableView(body());
    m_table->setModel(m_rows);
    m_table->setObjectName(ReportPageNames::Table);
    m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_table->setSelectionMode(QAbstractItemView::NoSelection);
    m_table->verticalHeader()->hide();
    m_table->setWordWrap(false);
    bodyLayout()->addWidget(m_table, 4);

    // The first time it opens, the page shows this month.
    m_periods->setCurrentIndex(1);
    const QDate today = m_g.seams.Now().date();
    // The range defaults to the first of this month through today. These dates are set before
    // their dateChanged connections exist.
    m_from->setDate(QDate(today.year(), today.month(), 1));
    m_to->setDate(today);
    connect(m_periods, &QTabBar::currentChanged, this, UserAction(m_g.seams, [this](int index) {
        m_range->setVisible(index == kRangeTab);
        Refresh();
    }));
    connect(m_from, &QDateEdit::dateChanged, this, UserAction(m_g.seams, [this] {
        // Date edits recompute the report only while the range tab is current.
        if (m_periods->currentIndex() == kRangeTab)
            Refresh();
    }));
    connect(m_to, &QDateEdit::dateChanged, this, UserAction(m_g.seams, [this] {
        if (m_periods->currentIndex() == kRangeTab)
            Refresh();
    }));
    w.AddPage(this);
}

ReportPeriod ReportPage::ChosenPeriod() const
{
    // The clamp maps -1, the index of a tab bar with no current tab, to the first period.
    const int index = std::clamp(m_periods->currentIndex(), 0, int(std::size(kKinds)) - 1);
    return ReportPeriod::Of(kKinds[index], m_g.seams.Now().date(), m_from->date(), m_to->date());
}

void ReportPage::OpenReport()
{
    // The report is recomputed each time the page opens, so tickets changed since the last visit
    // are counted.
    Refresh();
    m_w.ShowPage(ReportPageNames::Page);
}

void ReportPage::Refresh()
{
    m_report = TicketReport::Compute(m_g, ChosenPeriod());
    showReport();
}

void ReportPage::showReport()
{
    // The old chart is fetched before setChart, so it can be deleted once the view holds the new
    // one.
    QChart* old = m_chart->chart();
    m_chart->setChart(ReportChart::Build(m_g, m_report));
    delete old; // the view lets go of its previous chart without deleting it
    fillTable();
    m_totals->setText(totalsText());
}

void ReportPage::fillTable()
{
    m_rows->SetReport(m_report);
    // The columns are sized again to fit the new contents after each refill.
    m_table->resizeColumnsToContents();
}

QString ReportPage::totalsText() const
{
    auto caption = [this](const QString& name) { return CapitalizeFirst(m_g.jargon.Caption(name)); };
    const ReportRow& t = m_report.totals;
    const QString dot = QStringLiteral(" \u00B7 ");
    const QString total = m_g.Translate(QStringLiteral("Totaal"));
    // The text has three lines. The first gives the period text and the ticket count. The second
    // gives the work, overtime and travel times and the distance. The third gives the totals
    // excluding VAT, the VAT and the totals including VAT. Parts within a line are joined by a
    // middle dot.
    return m_report.period.Text() + dot + QString::number(t.tickets) + QLatin1Char(' ')
         + m_g.Translate(QStringLiteral("Bonnen")).toLower() + QLatin1Char('\n') + caption(SettingsPageNames::WorkTimeItem)
         + QLatin1Char(' ') + TimeText(t.work) + dot + caption(SettingsPageNames::OvertimeItem) + QLatin1Char(' ')
         + TimeText(t.overtime) + dot + caption(SettingsPageNames::TravelTimeItem) + QLatin1Char(' ') + TimeText(t.travel) + dot
         + m_g.settings.regional.distanceUnit + QLatin1Char(' ') + QString::number(t.distance) + QLatin1Char('\n') + total
         + QStringLiteral(" Ex ") + AmountText(t.totalEx) + dot + m_g.Translate(QStringLiteral("BTW")) + QLatin1Char(' ')
         + AmountText(t.vat) + dot + total + QStringLiteral(" Inc ") + AmountText(t.totalInc);
}

void ReportPage::SaveReportPdf()
{
    // The image is drawn from m_report as last computed, at kPdfChartSize with Render's default
    // scale of 2.
    const QImage chart = ReportChart::Render(m_g, m_report, kPdfChartSize);
    const QString path = ReportDocument::ExportPdf(m_g, m_report, chart);
    // The message shows the path that the export returned, on its own line.
    m_g.seams.ShowMessage(m_g.Translate(QStringLiteral("Opgeslagen in de documentenmap:")) + QLatin1Char('\n') + path);
}
