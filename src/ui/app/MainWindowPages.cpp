// The main window's page owners, each built when one of its pages is first needed.
#include "ui/app/MainWindow.h"
#include "ui/app/UserAction.h"

#include "ui/app/SoundPlayer.h"
#include "ui/app/PageKeys.h"
#include "ui/app/Popups.h"
#include "ui/app/ProgressOverlay.h"
#include "ui/app/WindowPlacement.h"
#include "ui/app/SettingsPages.h"
#include "ui/document/PreviewPage.h"
#include "ui/app/Widgets.h"
#include "ui/app/TermEditor.h"
#include "core/session/StartUp.h"
#include "core/cloud/CloudSync.h"
#include "ui/cloud/ConflictsPage.h"
#include "ui/cloud/PeriodicCheck.h"
#include "ui/cloud/SyncPage.h"
#include "core/session/ConfigForm.h"
#include "core/settings/Language.h"
#include "core/document/TicketSheet.h"
#include "core/settings/SettingsStore.h"
#include "ui/office/OverviewExport.h"
#include "ui/office/ReportPage.h"
#include "core/store/DataFiles.h"
#include "core/catalogue/ClientCatalogue.h"
#include "ui/catalogue/ClientPages.h"
#include "ui/catalogue/OverviewPage.h"
#include "core/catalogue/PartCatalogue.h"
#include "ui/catalogue/PartPages.h"
#include "core/schema/LocalStore.h"
#include "core/document/Mail.h"
#include "ui/ticket/SignPage.h"
#include "ui/ticket/TemplatePages.h"
#include "ui/ticket/TicketEditor.h"
#include "core/ticket/TicketStorage.h"
#include "ui/app/MainPageNames.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QDesktopServices>
#include <QFile>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QInputMethod>
#include <QLabel>
#include <QMessageBox>
#include <QPointer>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>
#include <QVBoxLayout>

// ---- the owners of the pages, each built on first use ---------------------------------------

TicketEditor* MainWindow::Ticket()
{
    // Each owner accessor builds its object on the first call and returns the same pointer after
    // that. Page() calls these through m_owners when a listed page name is missing from m_pages,
    // then looks the name up in m_pages again, so a page that the build does not add via AddPage
    // comes back null.
    if (!m_ticket) {
        m_ticket = new TicketEditor(*this);
        // The openers are lambdas, so the preview, catalogue and template owners they call are
        // built only when the menu item is used, not when the ticket editor is built.
        m_ticket->SetMenuOpener(MainPageNames::PreviewItem, [this] { Preview()->OpenPreview(); });
        // The parts items of the main menu open the parts lines of the ticket.
        m_ticket->SetMenuOpener(MainPageNames::UsedPartsItem, [this] { Catalogue().parts->OpenUsedParts(); });
        m_ticket->SetMenuOpener(MainPageNames::NeededPartsItem, [this] { Catalogue().parts->OpenNeededParts(); });
        // Catalogue() is reached inside the lambda, so asking for a client from a ticket builds
        // the whole catalogue set at that moment if it was not yet built.
        connect(m_ticket, &TicketEditor::OpenClientCatalogue, this, UserAction(m_g->seams, [this] { Catalogue().clients->PickClient(); }));
        // Signed from the preview: the preview filled again.
        connect(m_ticket, &TicketEditor::RefillPreview, this, UserAction(m_g->seams, [this] { FillDocument(*m_g); }));
        m_ticket->SetMenuOpener(MainPageNames::SaveAsTemplateItem, [this] { Templates()->AskTemplateName(); });
        // "+" offers the templates once there are any.
        m_ticket->SetNewTicketChooser([this] { return Templates()->OfferNewChoice(); });
    }
    return m_ticket;
}

TemplatePages* MainWindow::Templates()
{
    if (!m_templates)
        m_templates = new TemplatePages(*this);
    return m_templates;
}

ReportPage* MainWindow::Report()
{
    if (!m_report)
        m_report = new ReportPage(*this);
    return m_report;
}

// The cloud Progress callback set in the constructor calls this only when m_progress already
// exists or a transfer has more than ProgressOverlay::MinimumRecords records, so small transfers
// never build the overlay.
ProgressOverlay* MainWindow::Progress()
{
    if (!m_progress)
        m_progress = new ProgressOverlay(this);
    return m_progress;
}

PreviewPage* MainWindow::Preview()
{
    if (!m_preview) {
        m_preview = new PreviewPage(*this);
        // Signing from the preview goes through Ticket(), which builds the ticket editor and its
        // sign page if the preview was reached first.
        connect(m_preview, &PreviewPage::SignRequested, this, UserAction(m_g->seams, [this] { Ticket()->sign()->OpenFromPreview(); }));
    }
    return m_preview;
}

const CataloguePages& MainWindow::Catalogue()
{
    // A null clients pointer stands for the whole catalogue set not being built, because
    // InstallCataloguePages fills all its pointers at once. The overview pointer is dereferenced
    // right after, and the OverviewExport is not kept in any member.
    if (!m_catalogue.clients) {
        m_catalogue = InstallCataloguePages(*this);
        new OverviewExport(*this, *m_catalogue.overview);
    }
    return m_catalogue;
}

ConfigPage* MainWindow::Config()
{
    if (!m_config) {
        m_config = new ConfigPage(*this);
        // A scale change goes straight to ApplyScale, which restyles only when the sheet text
        // differs. A change of parts lines reruns ApplyPartsVisibility, so the menu items follow
        // the new row counts.
        connect(m_config, &ConfigPage::ScaleChanged, this, UserAction(m_g->seams, std::bind_front(&MainWindow::ApplyScale, this)));
        connect(m_config, &ConfigPage::PartsLinesChanged, this, UserAction(m_g->seams, std::bind_front(&MainWindow::ApplyPartsVisibility, this)));
    }
    return m_config;
}

CompanyPage* MainWindow::Company()
{
    if (!m_company) {
        m_company = new CompanyPage(*this);
        // StartUp loads the logo before this page exists, so the page's preview is filled here,
        // once, when it is built.
        m_company->ShowLogo();
    }
    return m_company;
}

AboutPage* MainWindow::About()
{
    if (!m_about)
        m_about = new AboutPage(*this);
    return m_about;
}

SyncPage* MainWindow::Sync()
{
    if (!m_syncPage) {
        // Unlike the other owners, Sync and Conflicts add their page to the stack themselves and
        // get the session and cloud instead of the window; their Leave signal returns to the main
        // page.
        m_syncPage = new SyncPage(*m_g, m_cloud);
        AddPage(m_syncPage);
        connect(m_syncPage, &SyncPage::Leave, this, UserAction(m_g->seams, [this] { ShowPage(MainPageNames::Page); }));
    }
    return m_syncPage;
}

ConflictsPage* MainWindow::Conflicts()
{
    if (!m_conflictsPage) {
        // The cloud is dereferenced here, so this needs m_cloud, which the constructor sets from
        // StartCloud before any page can be built.
        m_conflictsPage = new ConflictsPage(*m_g, *m_cloud);
        AddPage(m_conflictsPage);
        connect(m_conflictsPage, &ConflictsPage::Leave, this, UserAction(m_g->seams, [this] { ShowPage(MainPageNames::Page); }));
    }
    return m_conflictsPage;
}
