/*
 * Builds the ticket overview page and carries out its actions. The constructor makes a CursorModel
 * over the session's tickets with TicketOverview's columns, a CursorGrid with the code KV, a top
 * bar with back and load, and six bottom icon buttons, then registers the page with the host.
 * Every button, and a double-click on a row, is routed through UserAction with the session's seams
 * to one of the public methods. The methods that act on rows read the grid's SelectedRange, so
 * with nothing selected they act on the cursor row.
 */
#include "ui/catalogue/OverviewPage.h"
#include "ui/app/UserAction.h"

#include "ui/catalogue/CatalogueIcons.h"
#include "ui/catalogue/CursorGrid.h"
#include "core/session/Session.h"
#include "ui/app/Widgets.h"
#include "ui/app/PageHost.h"
#include "core/catalogue/CursorModel.h"
#include "core/store/Database.h"
#include "core/catalogue/TicketOverview.h"
#include "ui/ticket/TicketEditor.h"
#include "ui/app/MainPageNames.h"
#include "ui/catalogue/OverviewPageNames.h"

#include <QAbstractButton>
#include <QVBoxLayout>

OverviewPage::OverviewPage(PageHost& w) : QObject(&w.HostWidget()), m_w(w), m_g(w.session())
{
    Jargon& j = m_g.jargon;
    // The model is parented to this object and lives as long as the page object does.
    m_model = new CursorModel(m_g.Tickets(), TicketOverview::GridColumns(), j, &m_g.db(), this);
    m_page = new AppPage(OverviewPageNames::Page);
    QLabel* title = m_page->topBar()->title();
    BindCaption(j, title, OverviewPageNames::Title, QStringLiteral("Overzicht"));
    auto* back = m_page->topBar()->addLeft(OverviewPageNames::Back, QString());
    BindCaption(j, back, OverviewPageNames::Back, QStringLiteral("Terug"));
    auto* load = m_page->topBar()->addRight(OverviewPageNames::Load, QString());
    BindCaption(j, load, OverviewPageNames::Load, QStringLiteral("Laden"));

    // The grid's code KV gives its controls the names SearchEditKV, BindNavigatorKV and FNCGridKV.
    m_grid = new CursorGrid(OverviewPageNames::GridCode, m_model, m_g, m_page->body());
    m_page->bodyLayout()->addWidget(m_grid, 1);

    // Bottom bar, from left to right.
    auto* del = AddIconButton(m_page, j, OverviewPageNames::Delete, QStringLiteral("Verwijderen"), CatalogueIcon::Delete);
    auto* all = AddIconButton(m_page, j, OverviewPageNames::SelectAll, QStringLiteral("Alles"), CatalogueIcon::SelectAll);
    auto* down = AddIconButton(m_page, j, OverviewPageNames::Download, QStringLiteral("Download"), CatalogueIcon::Download);
    auto* up = AddIconButton(m_page, j, OverviewPageNames::Upload, QStringLiteral("Upload"), CatalogueIcon::Upload);
    auto* copy = AddIconButton(m_page, j, OverviewPageNames::Copy, QStringLiteral("Kopie"), CatalogueIcon::Copy);
    auto* add = AddIconButton(m_page, j, OverviewPageNames::Add, QStringLiteral("+"), CatalogueIcon::Add);

    connect(back, &QAbstractButton::clicked, this, UserAction(m_g.seams, std::bind_front(&OverviewPage::LeaveOverview, this)));
    connect(load, &QAbstractButton::clicked, this, UserAction(m_g.seams, std::bind_front(&OverviewPage::LoadSelectedTicket, this)));
    // Double-clicking a row does the same as the load button.
    connect(m_grid->grid(), &CursorGridView::rowActivated, this, UserAction(m_g.seams, std::bind_front(&OverviewPage::LoadSelectedTicket, this)));
    connect(del, &QAbstractButton::clicked, this, UserAction(m_g.seams, std::bind_front(&OverviewPage::DeleteSelectedTickets, this)));
    connect(all, &QAbstractButton::clicked, this, UserAction(m_g.seams, std::bind_front(&OverviewPage::SelectAllTickets, this)));
    connect(down, &QAbstractButton::clicked, this, UserAction(m_g.seams, std::bind_front(&OverviewPage::DownloadTickets, this)));
    connect(up, &QAbstractButton::clicked, this, UserAction(m_g.seams, std::bind_front(&OverviewPage::UploadSelectedTickets, this)));
    connect(copy, &QAbstractButton::clicked, this, UserAction(m_g.seams, std::bind_front(&OverviewPage::CopyTicket, this)));
    connect(add, &QAbstractButton::clicked, this, UserAction(m_g.seams, std::bind_front(&OverviewPage::AddTicket, this)));
    // The page is handed to the host only after all widgets and connections exist.
    w.AddPage(m_page);
}

void OverviewPage::OpenOverview() { m_w.ShowPage(OverviewPageNames::Page); }

// Leaving the overview always returns to the main page, whatever page opened it.
void OverviewPage::LeaveOverview() { m_w.ShowPage(MainPageNames::Page); }

void OverviewPage::LoadSelectedTicket()
{
    // An empty list hands an empty id over, which loads nothing; the main page shows anyway.
    m_w.Ticket()->LoadTicket(TicketOverview::CurrentId(m_g));
    m_w.ShowPage(MainPageNames::Page);
}

void OverviewPage::DeleteSelectedTickets()
{
    // This is the selected block, or (r, r) for cursor row r when nothing is selected.
    const auto [first, last] = m_grid->grid()->SelectedRange();
    // The deletion runs as the callback passed to the model's Batch, with the range captured by
    // reference.
    m_model->Batch([&] { TicketOverview::DeleteRows(m_g, first, last); });
}

void OverviewPage::SelectAllTickets() { m_grid->grid()->SelectAllRows(); }

// The download is requested under "kv", the grid code in lower case.
void OverviewPage::DownloadTickets() { m_g.cloud.Download(QStringLiteral("kv")); }

void OverviewPage::UploadSelectedTickets()
{
    const auto [first, last] = m_grid->grid()->SelectedRange();
    // The range is passed on unchanged, so an upload with nothing selected covers only the cursor
    // row.
    m_g.cloud.UploadTickets(first, last);
}

void OverviewPage::CopyTicket() { TicketOverview::Copy(m_g); }

// Page changes after adding are left to the ticket editor; this method shows no page itself.
void OverviewPage::AddTicket() { m_w.Ticket()->AddTicket(); }
