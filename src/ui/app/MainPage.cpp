// The main page of the window: the current ticket's menu, the side menu, the top and bottom bars
// and the badge bar, and what their buttons do.
#include "ui/app/MainWindow.h"
#include "ui/app/UserAction.h"

#include "ui/app/Widgets.h"
#include "ui/app/SettingsPages.h"
#include "core/session/Session.h"
#include "ui/catalogue/ClientPages.h"
#include "ui/catalogue/OverviewPage.h"
#include "ui/catalogue/PartPages.h"
#include "ui/cloud/ConflictsPage.h"
#include "ui/cloud/SyncPage.h"
#include "ui/office/ReportPage.h"
#include "ui/ticket/TemplatePages.h"
#include "ui/ticket/TicketEditor.h"
#include "ui/cloud/ConflictsPageNames.h"
#include "ui/app/MainPageNames.h"
#include "ui/app/SettingsPageNames.h"
#include "ui/cloud/SyncPageNames.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// The main menu of the current ticket, in order.
struct MainItem {
    // The object name of the item, which is also the name its caption is stored under in the
    // jargon.
    QString name;
    const char* caption;
    const char* icon;
};
// The order here is the order of the menu; connectMainPage walks the same array to connect each
// item.
const MainItem kMainItems[] = {
    {MainPageNames::GeneralItem, "Algemeen", "general"},      {MainPageNames::TypeItem, "Type", "type"},
    {MainPageNames::WeekItem, "Specificatie", "week"}, {MainPageNames::UsedPartsItem, "Gebruikt", "used"},
    {MainPageNames::NeededPartsItem, "Benodigd", "needed"},       {MainPageNames::PhotosItem, "Foto's", "photos"},
    {MainPageNames::PreviewItem, "Bekijk", "view"},             {MainPageNames::SignItem, "Afronding", "sign"},
    {MainPageNames::SaveAsTemplateItem, "Opslaan als sjabloon", "template"},
};

// The detail text given at build time to the General, Type and Sign items.
const QString kNoDetail = QStringLiteral("....");

} // namespace

void MainWindow::BuildMainPage()
{
    Jargon& j = m_g->jargon;
    m_mainPage = new QWidget;
    m_mainPage->setObjectName(MainPageNames::Page);
    m_mainPage->setProperty("kvPage", true);
    // A plain QWidget paints a stylesheet background only with this attribute set.
    m_mainPage->setAttribute(Qt::WA_StyledBackground);
    auto* v = new QVBoxLayout(m_mainPage);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(0);

    auto* top = new TopBar(MainPageNames::TopBar, m_mainPage);
    auto* menu = top->addLeft(MainPageNames::MenuButton, QStringLiteral("\u2630"));
    m_titleLabel = top->title();
    m_titleLabel->setObjectName(MainPageNames::Title);
    // The New button is not connected here; connectMainPage finds it by its object name.
    top->addRight(MainPageNames::New, QStringLiteral("+"));
    v->addWidget(top);

    // The menu of the current ticket, with the side menu lying over its left part.
    auto* middle = new QWidget(m_mainPage);
    auto* mv = new QVBoxLayout(middle);
    mv->setContentsMargins(0, 0, 0, 0);
    // The main menu is the only widget in the middle's layout; the side menu, also a child of
    // middle, stays outside it so ToggleMenu can place it over the main menu.
    m_mainMenu = new ItemList(MainPageNames::Menu, middle);
    for (const MainItem& m : kMainItems) {
        ListItem* item = m_mainMenu->addItem(m.name, QString());
        BindCaption(j, item, m.name, QString::fromUtf8(m.caption));
        item->setIconName(QStringLiteral(":/ui/icons/%1.svg").arg(QLatin1String(m.icon)));
    }
    // item(name) must find each of these three, all of which come from kMainItems above.
    for (const QString& name : {MainPageNames::GeneralItem, MainPageNames::TypeItem, MainPageNames::SignItem})
        m_mainMenu->item(name)->setDetail(kNoDetail);
    m_mainMenu->addStretch();
    mv->addWidget(m_mainMenu);
    // A click anywhere in the main menu closes an open side menu; it never opens it.
    connect(m_mainMenu, &ItemList::clicked, this, UserAction(m_g->seams, std::bind_front(&MainWindow::CloseSideMenu, this)));

    m_sideMenu = new ItemList(MainPageNames::SideMenu, middle);
    m_sideMenu->addHeader(MainPageNames::SideMenuHeader, QStringLiteral("Menu"));
    ListItem* clientsItem = m_sideMenu->addItem(MainPageNames::ClientsItem, QString());
    BindCaption(j, clientsItem, MainPageNames::ClientsItem, QStringLiteral("Opdrachtgevers"));
    clientsItem->setIconName(QStringLiteral(":/ui/icons/clients.svg"));
    ListItem* partsItem = m_sideMenu->addItem(MainPageNames::PartsItem, QString());
    BindCaption(j, partsItem, MainPageNames::PartsItem, QStringLiteral("Onderdelen"));
    partsItem->setIconName(QStringLiteral(":/ui/icons/parts.svg"));
    // Each tuple is name, design caption and icon base name, unpacked by a structured binding.
    for (const auto& [name, caption, icon] : {std::tuple{MainPageNames::TemplatesItem, "Sjablonen", "template"},
                                              std::tuple{MainPageNames::ReportItem, "Rapport", "report"}}) {
        ListItem* item = m_sideMenu->addItem(name, QString());
        BindCaption(j, item, name, QString::fromUtf8(caption));
        item->setIconName(QStringLiteral(":/ui/icons/%1.svg").arg(QLatin1String(icon)));
    }
    m_sideMenu->addStretch();
    // The side menu starts hidden; ToggleMenu sizes and shows it.
    m_sideMenu->hide();
    // A click on any side menu item toggles the menu, which closes it because it is open then.
    connect(m_sideMenu, &ItemList::clicked, this, UserAction(m_g->seams, std::bind_front(&MainWindow::ToggleMenu, this)));
    v->addWidget(middle, 1);

    // The badge bar: records waiting in the cloud.
    m_toolBarBadges = new QWidget(m_mainPage);
    m_toolBarBadges->setObjectName(MainPageNames::BadgeBar);
    auto* badges = new QHBoxLayout(m_toolBarBadges);
    badges->setContentsMargins(6, 2, 6, 2);
    // The count label is a child of its button and starts hidden. The Ignored size policy with
    // stretch 1 gives every badge button the same width, whatever its caption's length.
    const auto addBadge = [&](const QString& button, const QString& badge, const QString& captionName, const QString& designText) {
        auto* b = new FlatButton(button, QString(), m_toolBarBadges);
        BindCaption(j, b, captionName, designText);
        b->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        auto* count = new QLabel(b);
        count->setObjectName(badge);
        count->setAlignment(Qt::AlignCenter);
        count->hide();
        badges->addWidget(b, 1);
    };
    // Each inbox badge carries the caption of what it counts: the ticket term, and the captions
    // of the two catalogues, so that languages and the user's terms reach them.
    for (const auto& [button, badge, caption] : {std::tuple{MainPageNames::TicketsBadgeButton, MainPageNames::TicketsBadge, SettingsPageNames::TicketNumberItem},
                                                 std::tuple{MainPageNames::ClientsBadgeButton, MainPageNames::ClientsBadge, MainPageNames::ClientsItem},
                                                 std::tuple{MainPageNames::PartsBadgeButton, MainPageNames::PartsBadge, MainPageNames::PartsItem}})
        addBadge(button, badge, caption, j.Caption(caption));
    // This device's own records that wait to be sent, and the conflicts that wait for a choice.
    addBadge(MainPageNames::OutboxBadgeButton, MainPageNames::OutboxBadge, MainPageNames::OutboxBadgeButton, QStringLiteral("Te verzenden"));
    addBadge(MainPageNames::ConflictsBadgeButton, MainPageNames::ConflictsBadge, MainPageNames::ConflictsBadgeButton, QStringLiteral("Conflicten"));
    v->addWidget(m_toolBarBadges);

    m_toolBarBottom = new QWidget(m_mainPage);
    m_toolBarBottom->setObjectName(MainPageNames::BottomBar);
    m_toolBarBottom->setProperty("kvBottomBar", true);
    m_toolBarBottom->setAttribute(Qt::WA_StyledBackground);
    auto* bottom = new QHBoxLayout(m_toolBarBottom);
    bottom->setContentsMargins(4, 0, 4, 0);
    for (const auto& [name, caption] : {std::pair{MainPageNames::Overview, "Overzicht"}, std::pair{MainPageNames::Settings, "Config"},
                                        std::pair{MainPageNames::Sync, "Sync"}, std::pair{MainPageNames::Company, "Pro"}, std::pair{MainPageNames::About, "About"}}) {
        // Bottom bar buttons share the width equally, the same way as the badge buttons.
        auto* b = new FlatButton(name, QString(), m_toolBarBottom);
        b->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        BindCaption(j, b, name, QString::fromUtf8(caption));
        bottom->addWidget(b, 1);
    }
    v->addWidget(m_toolBarBottom);

    // The top bar's menu button opens and closes the side menu.
    connect(menu, &QToolButton::clicked, this, UserAction(m_g->seams, std::bind_front(&MainWindow::ToggleMenu, this)));
    AddPage(m_mainPage);
}

void MainWindow::connectMainPage()
{
    // Every control of the main page that leads to another page builds that page on first use.
    const auto onClick = [this](const QString& name, std::function<void()> action) {
        if (auto* button = m_mainPage->findChild<QAbstractButton*>(name))
            connect(button, &QAbstractButton::clicked, this, UserAction(m_g->seams, std::move(action)));
    };
    // The items of the current ticket pass the ticket editor's guard first.
    for (const MainItem& m : kMainItems) {
        const QString item = m.name;
        // The item's name is copied into the lambda, since the loop variable does not outlive the
        // loop.
        onClick(m.name, [this, item] { Ticket()->menuItemClicked(item); });
    }
    onClick(MainPageNames::New, [this] { Ticket()->OfferNewTicket(); });
    onClick(MainPageNames::Overview, [this] { Catalogue().overview->OpenOverview(); });
    onClick(MainPageNames::TicketsBadgeButton, [this] { Catalogue().overview->OpenOverview(); });
    onClick(MainPageNames::ClientsItem, [this] { Catalogue().clients->OpenClients(); });
    onClick(MainPageNames::ClientsBadgeButton, [this] { Catalogue().clients->OpenClients(); });
    onClick(MainPageNames::PartsItem, [this] { Catalogue().parts->OpenParts(); });
    onClick(MainPageNames::PartsBadgeButton, [this] { Catalogue().parts->OpenParts(); });
    onClick(MainPageNames::TemplatesItem, [this] { Templates()->OpenTemplates(); });
    onClick(MainPageNames::ReportItem, [this] { Report()->OpenReport(); });
    onClick(MainPageNames::Settings, [this] { Config()->OpenSettings(); });
    onClick(MainPageNames::Company, [this] { Company()->OpenCompany(); });
    onClick(MainPageNames::About, [this] { About()->OpenAbout(); });
    // The slots are filled before the sync page is shown, so it shows the current state; the
    // outbox badge below does the same.
    onClick(MainPageNames::Sync, [this] {
        Sync()->FillSlots();
        ShowPage(SyncPageNames::Page);
    });
    // What waits to be sent is told on the sync page, with the state of the exchange.
    onClick(MainPageNames::OutboxBadgeButton, [this] {
        Sync()->FillSlots();
        ShowPage(SyncPageNames::Page);
    });
    onClick(MainPageNames::ConflictsBadgeButton, [this] {
        // The conflicts are gathered before the page is shown.
        Conflicts()->FillConflicts();
        ShowPage(ConflictsPageNames::Page);
    });
}

// ---- side menu ----------------------------------------------------------------------------

void MainWindow::ToggleMenu()
{
    // The size is taken from the main menu on every toggle, so it follows resizes: a main menu 600
    // pixels wide gives a side menu 400 wide.
    m_sideMenu->setFixedWidth(m_mainMenu->width() * 2 / 3);
    m_sideMenu->setFixedHeight(m_mainMenu->height());
    m_sideMenu->move(0, 0);
    m_sideMenu->setVisible(!m_sideMenu->isVisible());
    // The side menu is a sibling of the main menu, so it is raised to paint above it.
    if (m_sideMenu->isVisible())
        m_sideMenu->raise();
    // The title and the bottom bar are hidden while the side menu is open, and shown again when it
    // closes.
    const bool hidden = !m_sideMenu->isVisible();
    m_titleLabel->setVisible(hidden);
    m_toolBarBottom->setVisible(hidden);
}

void MainWindow::CloseSideMenu()
{
    if (m_sideMenu->isVisible())
        ToggleMenu();
}

void MainWindow::RefreshMainPage()
{
    const ::Ticket& b = m_g->ticket;
    // The title shows the ticket number while a ticket is current, and the product name of the
    // edition otherwise.
    m_titleLabel->setText(b.IsCurrent() ? b.number : EditionInfo::ProductName(m_g->edition));
}

// ---- keyboard avoidance -------------------------------------------------------------------
