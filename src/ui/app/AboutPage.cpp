// The About page.
#include "ui/app/SettingsPages.h"
#include "ui/app/UserAction.h"
#include "ui/app/SettingsPageParts.h"
#include "core/ticket/Ticket.h"

#include "ui/app/ToggleSwitch.h"
#include "ui/app/Widgets.h"
#include "ui/app/NumberStepper.h"
#include "ui/app/PageHost.h"
#include "core/session/Session.h"
#include "core/base/WebAddress.h"
#include "core/base/Resources.h"
#include "ui/app/AboutPageNames.h"
#include "ui/app/MainPageNames.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QEvent>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QScrollArea>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>


using namespace SettingsPageParts;

// ---- About page -----------------------------------------------------------------------------

AboutPage::AboutPage(PageHost& w) : QObject(&w.HostWidget()), m_w(w), m_g(w.session())
{
    InitCoreResources(); // the app icon lives with the core's images
    // The page is built once here; every text that depends on the session is left empty and filled
    // by OpenAbout.
    m_page = new AppPage(AboutPageNames::Page);
    m_page->topBar()->setObjectName(AboutPageNames::TopBar);
    m_page->topBar()->title()->setObjectName(AboutPageNames::Title);
    m_page->topBar()->title()->setText(QStringLiteral("About"));
    auto* ok = m_page->topBar()->addRight(AboutPageNames::Ok, QStringLiteral("OK"));

    auto* content = new QWidget;
    auto* v = new QVBoxLayout(content);
    v->setContentsMargins(0, 18, 0, 0);
    v->setSpacing(14);
    m_introText = new QLabel;
    m_introText->setObjectName(AboutPageNames::IntroText);
    m_introText->setWordWrap(true);
    m_introText->setAlignment(Qt::AlignCenter);
    m_introText->setContentsMargins(22, 0, 22, 0);
    m_introText->setStyleSheet(QStringLiteral("color: #444444;"));
    m_versionText = new QLabel;
    m_versionText->setObjectName(AboutPageNames::VersionText);
    m_versionText->setAlignment(Qt::AlignCenter);
    // Mouse events pass through the version label to whatever lies beneath it.
    m_versionText->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_versionText->setStyleSheet(QStringLiteral("color: #1F4E79;"));

    auto* rect = new QWidget;
    rect->setObjectName(AboutPageNames::IconFrame);
    // WA_StyledBackground lets the style sheet paint the background of this plain QWidget.
    rect->setAttribute(Qt::WA_StyledBackground);
    rect->setStyleSheet(QStringLiteral("#Rectangle1 { background: white; }"));
    auto* rl = new QVBoxLayout(rect);
    rl->setContentsMargins(0, 12, 0, 12);
    auto* icon = new QLabel(rect);
    icon->setObjectName(AboutPageNames::Icon);
    icon->setAlignment(Qt::AlignCenter);
    // The icon is scaled to fit 100 by 100 pixels, keeping its proportions.
    icon->setPixmap(QPixmap(QStringLiteral(":/images/appicon.png")).scaled(100, 100, Qt::KeepAspectRatio, Qt::SmoothTransformation));
    rl->addWidget(icon);

    m_links = new ItemList(AboutPageNames::Links);
    m_links->setStyleSheet(QStringLiteral("#ListBoxAbout { background: transparent; }"));
    // Three link items are added with empty captions and icons from the ui resources named by
    // iconName; their captions come from AboutTextsFor on each opening.
    for (const auto& [name, iconName] : {std::pair{AboutPageNames::ReviewItem, "review"}, std::pair{AboutPageNames::FacebookItem, "like"},
                                         std::pair{AboutPageNames::SiteItem, "site"}})
        m_links->addItem(name, QString())->setIconName(QStringLiteral(":/ui/icons/%1.svg").arg(QLatin1String(iconName)));

    v->addWidget(m_introText);
    v->addWidget(m_versionText);
    v->addWidget(rect);
    v->addSpacing(10);
    v->addWidget(m_links);
    v->addStretch();
    m_page->bodyLayout()->addWidget(content);

    // Each click handler is bound to this page and wrapped in UserAction with the session's seams;
    // with this as context the connections end with the page object.
    connect(ok, &QToolButton::clicked, this, UserAction(m_g.seams, std::bind_front(&AboutPage::CloseAbout, this)));
    connect(m_links->item(AboutPageNames::ReviewItem), &QAbstractButton::clicked, this, UserAction(m_g.seams, std::bind_front(&AboutPage::OpenReview, this)));
    connect(m_links->item(AboutPageNames::FacebookItem), &QAbstractButton::clicked, this, UserAction(m_g.seams, std::bind_front(&AboutPage::OpenFacebook, this)));
    connect(m_links->item(AboutPageNames::SiteItem), &QAbstractButton::clicked, this, UserAction(m_g.seams, std::bind_front(&AboutPage::OpenSite, this)));
    // The host gets the page here, so ShowPage can find it by AboutPageNames::Page later.
    m_w.AddPage(m_page);
}

void AboutPage::OpenAbout()
{
    // Rewritten, not appended, on every opening.
    const AboutTexts t = AboutTextsFor(m_g);
    // The intro lines become one label text, one line each.
    m_introText->setText(t.intro.join(QLatin1Char('\n')));
    // The version label holds the product and version on its first line and a fixed line under it.
    m_versionText->setText(t.productVersion + QLatin1Char('\n') + QString::fromUtf8("Kolvarn Software \u00B7 2019\u20132024"));
    m_links->item(AboutPageNames::ReviewItem)->setCaption(t.review);
    m_links->item(AboutPageNames::FacebookItem)->setCaption(t.facebook);
    m_links->item(AboutPageNames::SiteItem)->setCaption(t.site);
    // The texts are set before the page is shown, so it never appears with the texts of an earlier
    // opening.
    m_w.ShowPage(AboutPageNames::Page);
}

// Closing only switches pages; the texts stay until the next opening rewrites them.
void AboutPage::CloseAbout() { m_w.ShowPage(MainPageNames::Page); }

// Review and Facebook have no desktop address; the site opens in the default browser.
void AboutPage::OpenReview() { OpenWebAddress(m_g, QString(), false); }
void AboutPage::OpenFacebook() { OpenWebAddress(m_g, QString(), false); }
// The site's address is chosen by the session's edition.
void AboutPage::OpenSite() { OpenWebAddress(m_g, EditionInfo::SiteUrl(m_g.edition), false); }

