/*
 * Adds an export button to the overview's bottom bar and a popup offering CSV or XLSX. A click
 * checks the grid's selected range and opens the popup with the count. The choice exports that
 * range through TicketExport and shows the message it returns. The range is read again when the
 * choice is made; it is not kept from the click.
 */
#include "ui/office/OverviewExport.h"
#include "ui/app/UserAction.h"

#include "core/session/Session.h"
#include "ui/app/Widgets.h"
#include "ui/app/Popups.h"
#include "ui/app/PageHost.h"
#include "ui/catalogue/CursorGrid.h"
#include "core/catalogue/CursorModel.h"
#include "ui/catalogue/OverviewPage.h"
#include "core/office/TicketExport.h"
#include "ui/office/OverviewExportNames.h"

#include <QHBoxLayout>

OverviewExport::OverviewExport(PageHost& w, OverviewPage& overview) : QObject(&w.HostWidget()), m_g(w.session()), m_overview(overview)
{
    // The export button stands before "+", the last button of the overview's bottom bar.
    AppPage* page = overview.page();
    m_export = new FlatButton(OverviewExportNames::Export, QString(), page);
    BindCaption(m_g.jargon, m_export, OverviewExportNames::Export, QStringLiteral("Export"));
    // The Ignored horizontal policy with stretch 1 makes the button share the bar's width instead
    // of insisting on its size hint.
    m_export->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    m_export->setIcon(QIcon(QStringLiteral(":/ui/icons/export.svg")));
    // The icon is twice the font's line height, so it scales with the font.
    const int s = m_export->fontMetrics().height() * 2;
    m_export->setIconSize(QSize(s, s));
    m_export->setToolButtonStyle(Qt::ToolButtonIconOnly);
    QHBoxLayout* bar = page->bottomBar();
    // Inserting at count minus one places the button before the last item. On an empty bar, max
    // keeps the index at 0.
    bar->insertWidget(std::max(0, bar->count() - 1), m_export, 1);
    connect(m_export, &QAbstractButton::clicked, this, UserAction(m_g.seams, std::bind_front(&OverviewExport::OfferExport, this)));

    m_exportChoice = new ChoicePopup(OverviewExportNames::Choice, &w.HostWidget());
    // Any chosen name other than the XLSX item, the CSV item included, exports CSV.
    connect(m_exportChoice, &ChoicePopup::chosen, this, UserAction(m_g.seams, [this](const QString& name) { ExportSelection(name == OverviewExportNames::XlsxItem); }));
}

void OverviewExport::OfferExport()
{
    const auto [first, last] = m_overview.grid()->grid()->SelectedRange();
    // A negative first row, or a last row before the first, means nothing is selected.
    if (first < 0 || last < first) {
        m_g.seams.ShowMessage(m_g.Translate(QStringLiteral("Geen bonnen om te exporteren.")));
        return;
    }
    // Example: rows 3 to 7 give 5, followed by the lower-cased translation of "Bonnen".
    const int count = last - first + 1;
    m_exportChoice->Open(QString::number(count) + QLatin1Char(' ') + m_g.Translate(QStringLiteral("Bonnen")).toLower(),
                         {{OverviewExportNames::CsvItem, QStringLiteral("CSV")}, {OverviewExportNames::XlsxItem, QStringLiteral("Excel (XLSX)")}});
}

void OverviewExport::ExportSelection(bool xlsx)
{
    const auto [first, last] = m_overview.grid()->grid()->SelectedRange();
    const QStringList paths =
        TicketExport::Export(m_g, first, last, xlsx ? ExportFormat::Xlsx : ExportFormat::Csv);
    m_g.seams.ShowMessage(TicketExport::ExportedMessage(m_g, paths));
}
