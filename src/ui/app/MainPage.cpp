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

#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// The main menu of the current ticket, in order.
struct MainItem {
    const char* name;
    const char* caption;
    const char* icon;
};
const MainItem kMainItems[] = {
    {"ListBoxItemAlgemeen", "Algemeen", "general"},      {"ListBoxItemType", "Type", "type"},
    {"ListBoxItemSpecificatie", "Specificatie", "week"}, {"ListBoxItemGebruikt", "Gebruikt", "used"},
    {"ListBoxItemBenodigd", "Benodigd", "needed"},       {"ListBoxItem43", "Foto's", "photos"},
    {"ListBoxItemBekijk", "Bekijk", "view"},             {"ListBoxItemOndertekening", "Afronding", "sign"},
    {"ListBoxItemSjabloon", "Opslaan als sjabloon", "template"},
};

const QString kNoDetail = QStringLiteral("....");

} // namespace

void MainWindow::BuildMainPage()
{
    Jargon& j = m_g->jargon;
    m_mainPage = new QWidget;
    m_mainPage->setObjectName(QStringLiteral("TabItemMain"));
    m_mainPage->setProperty("kvPage", true);
    m_mainPage->setAttribute(Qt::WA_StyledBackground);
    auto* v = new QVBoxLayout(m_mainPage);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(0);

    auto* top = new TopBar(QStringLiteral("ToolBarmainTop"), m_mainPage);
    auto* menu = top->addLeft(QStringLiteral("SBMenu"), QStringLiteral("\u2630"));
    m_titleLabel = top->title();
    m_titleLabel->setObjectName(QStringLiteral("LabelMain"));
    top->addRight(QStringLiteral("SBNew"), QStringLiteral("+"));
    v->addWidget(top);

    // The menu of the current ticket, with the side menu lying over its left part.
    auto* middle = new QWidget(m_mainPage);
    auto* mv = new QVBoxLayout(middle);
    mv->setContentsMargins(0, 0, 0, 0);
    m_mainMenu = new ItemList(QStringLiteral("ListBoxMain"), middle);
    for (const MainItem& m : kMainItems) {
        ListItem* item = m_mainMenu->addItem(QLatin1String(m.name), QString());
        BindCaption(j, item, QLatin1String(m.name), QString::fromUtf8(m.caption));
        item->setIconName(QStringLiteral(":/ui/icons/%1.svg").arg(QLatin1String(m.icon)));
    }
    for (const char* name : {"ListBoxItemAlgemeen", "ListBoxItemType", "ListBoxItemOndertekening"})
        m_mainMenu->item(QLatin1String(name))->setDetail(kNoDetail);
    m_mainMenu->addStretch();
    mv->addWidget(m_mainMenu);
    connect(m_mainMenu, &ItemList::clicked, this, UserAction(m_g->seams, std::bind_front(&MainWindow::CloseSideMenu, this)));

    m_sideMenu = new ItemList(QStringLiteral("ListBoxMenu"), middle);
    m_sideMenu->addHeader(QStringLiteral("ListBoxHeaderMenu"), QStringLiteral("Menu"));
    ListItem* clientsItem = m_sideMenu->addItem(QStringLiteral("ListBoxItemOG"), QString());
    BindCaption(j, clientsItem, QStringLiteral("ListBoxItemOG"), QStringLiteral("Opdrachtgevers"));
    clientsItem->setIconName(QStringLiteral(":/ui/icons/clients.svg"));
    ListItem* partsItem = m_sideMenu->addItem(QStringLiteral("ListBoxItemOD"), QString());
    BindCaption(j, partsItem, QStringLiteral("ListBoxItemOD"), QStringLiteral("Onderdelen"));
    partsItem->setIconName(QStringLiteral(":/ui/icons/parts.svg"));
    for (const auto& [name, caption, icon] : {std::tuple{"ListBoxItemSjablonen", "Sjablonen", "template"},
                                              std::tuple{"ListBoxItemRapport", "Rapport", "report"}}) {
        ListItem* item = m_sideMenu->addItem(QLatin1String(name), QString());
        BindCaption(j, item, QLatin1String(name), QString::fromUtf8(caption));
        item->setIconName(QStringLiteral(":/ui/icons/%1.svg").arg(QLatin1String(icon)));
    }
    m_sideMenu->addStretch();
    m_sideMenu->hide();
    connect(m_sideMenu, &ItemList::clicked, this, UserAction(m_g->seams, std::bind_front(&MainWindow::ToggleMenu, this)));
    v->addWidget(middle, 1);

    // The badge bar: records waiting in the cloud.
    m_toolBarBadges = new QWidget(m_mainPage);
    m_toolBarBadges->setObjectName(QStringLiteral("ToolBar1"));
    auto* badges = new QHBoxLayout(m_toolBarBadges);
    badges->setContentsMargins(6, 2, 6, 2);
    const auto addBadge = [&](const char* button, const char* badge, const QString& captionName, const QString& designText) {
        auto* b = new FlatButton(QLatin1String(button), QString(), m_toolBarBadges);
        BindCaption(j, b, captionName, designText);
        b->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        auto* count = new QLabel(b);
        count->setObjectName(QLatin1String(badge));
        count->setAlignment(Qt::AlignCenter);
        count->hide();
        badges->addWidget(b, 1);
    };
    // Each inbox badge carries the caption of what it counts: the ticket term, and the captions
    // of the two catalogues, so that languages and the user's terms reach them.
    for (const auto& [button, badge, caption] : {std::tuple{"SBBadgeKV", "BadgeKV", "ListBoxItemKolvarn"},
                                                 std::tuple{"SBBadgeOG", "BadgeOG", "ListBoxItemOG"},
                                                 std::tuple{"SBBadgeOD", "BadgeOD", "ListBoxItemOD"}})
        addBadge(button, badge, QLatin1String(caption), j.Caption(QLatin1String(caption)));
    // This device's own records that wait to be sent, and the conflicts that wait for a choice.
    addBadge("SBBadgeOutbox", "BadgeOutbox", QStringLiteral("SBBadgeOutbox"), QStringLiteral("Te verzenden"));
    addBadge("SBBadgeConflicten", "BadgeConflicten", QStringLiteral("SBBadgeConflicten"), QStringLiteral("Conflicten"));
    v->addWidget(m_toolBarBadges);

    m_toolBarBottom = new QWidget(m_mainPage);
    m_toolBarBottom->setObjectName(QStringLiteral("ToolBarMainBottom"));
    m_toolBarBottom->setProperty("kvBottomBar", true);
    m_toolBarBottom->setAttribute(Qt::WA_StyledBackground);
    auto* bottom = new QHBoxLayout(m_toolBarBottom);
    bottom->setContentsMargins(4, 0, 4, 0);
    for (const auto& [name, caption] : {std::pair{"SBOverzicht", "Overzicht"}, std::pair{"SBConfig", "Config"},
                                        std::pair{"SBSync", "Sync"}, std::pair{"SBPro", "Pro"}, std::pair{"SBAbout", "About"}}) {
        auto* b = new FlatButton(QLatin1String(name), QString(), m_toolBarBottom);
        b->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        BindCaption(j, b, QLatin1String(name), QString::fromUtf8(caption));
        bottom->addWidget(b, 1);
    }
    v->addWidget(m_toolBarBottom);

    connect(menu, &QToolButton::clicked, this, UserAction(m_g->seams, std::bind_front(&MainWindow::ToggleMenu, this)));
    AddPage(m_mainPage);
}

void MainWindow::connectMainPage()
{
    // Every control of the main page that leads to another page builds that page on first use.
    const auto onClick = [this](const char* name, std::function<void()> action) {
        if (auto* button = m_mainPage->findChild<QAbstractButton*>(QLatin1String(name)))
            connect(button, &QAbstractButton::clicked, this, UserAction(m_g->seams, std::move(action)));
    };
    // The items of the current ticket pass the ticket editor's guard first.
    for (const MainItem& m : kMainItems) {
        const QString item = QLatin1String(m.name);
        onClick(m.name, [this, item] { Ticket()->menuItemClicked(item); });
    }
    onClick("SBNew", [this] { Ticket()->OfferNewTicket(); });
    onClick("SBOverzicht", [this] { Catalogue().overview->OpenOverview(); });
    onClick("SBBadgeKV", [this] { Catalogue().overview->OpenOverview(); });
    onClick("ListBoxItemOG", [this] { Catalogue().clients->OpenClients(); });
    onClick("SBBadgeOG", [this] { Catalogue().clients->OpenClients(); });
    onClick("ListBoxItemOD", [this] { Catalogue().parts->OpenParts(); });
    onClick("SBBadgeOD", [this] { Catalogue().parts->OpenParts(); });
    onClick("ListBoxItemSjablonen", [this] { Templates()->OpenTemplates(); });
    onClick("ListBoxItemRapport", [this] { Report()->OpenReport(); });
    onClick("SBConfig", [this] { Config()->OpenSettings(); });
    onClick("SBPro", [this] { Company()->OpenCompany(); });
    onClick("SBAbout", [this] { About()->OpenAbout(); });
    onClick("SBSync", [this] {
        Sync()->FillSlots();
        ShowPage(QStringLiteral("TabItemSync"));
    });
    // What waits to be sent is told on the sync page, with the state of the exchange.
    onClick("SBBadgeOutbox", [this] {
        Sync()->FillSlots();
        ShowPage(QStringLiteral("TabItemSync"));
    });
    onClick("SBBadgeConflicten", [this] {
        Conflicts()->FillConflicts();
        ShowPage(QStringLiteral("TabItemConflicten"));
    });
}

// ---- side menu ----------------------------------------------------------------------------

void MainWindow::ToggleMenu()
{
    m_sideMenu->setFixedWidth(m_mainMenu->width() * 2 / 3);
    m_sideMenu->setFixedHeight(m_mainMenu->height());
    m_sideMenu->move(0, 0);
    m_sideMenu->setVisible(!m_sideMenu->isVisible());
    if (m_sideMenu->isVisible())
        m_sideMenu->raise();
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
    m_titleLabel->setText(b.IsCurrent() ? b.number : EditionInfo::ProductName(m_g->edition));
}

// ---- keyboard avoidance -------------------------------------------------------------------
