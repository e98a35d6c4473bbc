// The company page: name, logo, footers and the cloud account.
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
#include "ui/app/CompanyPageNames.h"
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

// ---- company page ---------------------------------------------------------------------------

CompanyPage::CompanyPage(PageHost& w) : QObject(&w.HostWidget()), m_w(w), m_g(w.session())
{
    // The chooser is a function object, so it can be swapped out; PickLogoFile calls it only when
    // it is set. The dialog returns an empty string on cancel, which PickLogoFile treats as no
    // choice.
    ChooseLogoFile = [this](const QString& startFolder) {
        return QFileDialog::getOpenFileName(m_page, QStringLiteral("Logo"), startFolder,
                                            QStringLiteral("Afbeeldingen (*.jpg *.jpeg *.png *.bmp *.gif);;* (*)"));
    };

    Jargon& j = m_g.jargon;
    // The page is built whole and handed to the host with AddPage at the end of the constructor.
    m_page = new AppPage(CompanyPageNames::Page);
    BindCaption(j, m_page->topBar()->title(), CompanyPageNames::Title, QStringLiteral("Pro"));
    auto* back = m_page->topBar()->addLeft(CompanyPageNames::Back, QString());
    BindCaption(j, back, CompanyPageNames::Back, QStringLiteral("Terug"));
    auto* ok = m_page->topBar()->addRight(CompanyPageNames::Ok, QStringLiteral("OK"));

    auto* list = new ItemList(CompanyPageNames::List);
    list->setStyleSheet(QStringLiteral("#ListBoxPro { background: transparent; }"));
    // The logo row has no editor (nullptr); a click on it offers a logo file (see the connect
    // below).
    ListItem* logoItem = captionRow(m_g, m_w, list, CompanyPageNames::LogoItem, QStringLiteral("Logo"), nullptr);
    m_logo = new QLabel;
    m_logo->setObjectName(CompanyPageNames::Logo);
    m_logo->setAlignment(Qt::AlignCenter);
    m_logo->setMinimumHeight(96);
    // The filter lets eventFilter catch a double-click on the preview label itself.
    m_logo->installEventFilter(this);
    m_logo->setToolTip(QStringLiteral("Dubbelklik om een logo-bestand te kiezen"));
    list->addWidget(band(CompanyPageNames::LogoPreviewItem, m_logo));

    m_companyName = lineEdit(CompanyPageNames::CompanyNameEdit);
    captionRow(m_g, m_w, list, CompanyPageNames::CompanyNameItem, QStringLiteral("Bedrijfsnaam"), m_companyName);
    captionRow(m_g, m_w, list, CompanyPageNames::FootersHeader, QStringLiteral("Footers"), nullptr)->setHeader(true);
    auto* footers = new QWidget;
    auto* fl = new QVBoxLayout(footers);
    fl->setContentsMargins(0, 0, 0, 0);
    fl->setSpacing(8);
    m_footerTop = lineEdit(CompanyPageNames::FooterTopEdit);
    m_footerMiddle = lineEdit(CompanyPageNames::FooterMiddleEdit);
    m_footerBottom = lineEdit(CompanyPageNames::FooterBottomEdit);
    // The edits are added top, middle, bottom, matching footer1, footer2 and footer3 in
    // OpenCompany and ControlValues.
    for (QLineEdit* e : {m_footerTop, m_footerMiddle, m_footerBottom})
        fl->addWidget(e);
    list->addWidget(band(CompanyPageNames::FooterEditsItem, footers));

    // The sync header is also a button: clicking it runs TestConnection with the values on screen.
    ListItem* sync = captionRow(m_g, m_w, list, CompanyPageNames::SyncHeader, QStringLiteral("Synchronisatie"), nullptr);
    sync->setCaptionColor(QColor(0x1E, 0x6F, 0xD9));
    m_cloudUser = lineEdit(CompanyPageNames::CloudUserEdit);
    captionRow(m_g, m_w, list, CompanyPageNames::CloudUserItem, QStringLiteral("Gebruiker"), m_cloudUser);
    m_cloudPassword = lineEdit(CompanyPageNames::CloudPasswordEdit, true);
    captionRow(m_g, m_w, list, CompanyPageNames::CloudPasswordItem, QStringLiteral("Wachtwoord"), m_cloudPassword);
    m_server = lineEdit(CompanyPageNames::ServerEdit);
    captionRow(m_g, m_w, list, CompanyPageNames::ServerItem, QStringLiteral("Server"), m_server);
    m_tls = checkBox(CompanyPageNames::TlsCheck);
    captionRow(m_g, m_w, list, CompanyPageNames::TlsItem, QStringLiteral("TLS vereist"), m_tls);
    m_ca = lineEdit(CompanyPageNames::CaEdit);
    captionRow(m_g, m_w, list, CompanyPageNames::CaItem, QStringLiteral("CA-bestand"), m_ca);
    list->addStretch();
    m_page->bodyLayout()->setContentsMargins(0, 10, 0, 0);
    m_page->bodyLayout()->addWidget(scrolled(list));

    // Each handler is wrapped in UserAction with the session's seams, so an error thrown by one
    // action is handled at that action.
    connect(back, &QToolButton::clicked, this, UserAction(m_g.seams, std::bind_front(&CompanyPage::CancelCompany, this)));
    connect(ok, &QToolButton::clicked, this, UserAction(m_g.seams, std::bind_front(&CompanyPage::ConfirmCompany, this)));
    connect(logoItem, &QAbstractButton::clicked, this, UserAction(m_g.seams, std::bind_front(&CompanyPage::OfferLogoFile, this)));
    connect(sync, &QAbstractButton::clicked, this, UserAction(m_g.seams, std::bind_front(&CompanyPage::TestConnection, this)));
    m_w.AddPage(m_page);
}

void CompanyPage::ShowLogo()
{
    // The logo is scaled to fit within 380 by 84 and keeps its aspect ratio; a 760 by 84 image
    // becomes 380 by 42.
    const QImage logo = CompanyForm::CurrentLogo(m_g);
    m_logo->setPixmap(QPixmap::fromImage(logo.scaled(380, 84, Qt::KeepAspectRatio, Qt::SmoothTransformation)));
}

CompanyValues CompanyPage::ControlValues() const
{
    // The order of the braced values must follow the field order of CompanyValues: name, three
    // footers, user, password, server, TLS flag, CA.
    return {m_companyName->text(), m_footerTop->text(), m_footerMiddle->text(),  m_footerBottom->text(),
            m_cloudUser->text(), m_cloudPassword->text(), m_server->text(), m_tls->isChecked(), m_ca->text()};
}

void CompanyPage::OpenCompany()
{
    // The controls are filled from the stored values before the page is shown, so every open
    // discards edits left from an earlier visit.
    const CompanyValues v = CompanyForm::Open(m_g);
    fillEdit(m_companyName, v.companyName);
    fillEdit(m_footerTop, v.footer1);
    fillEdit(m_footerMiddle, v.footer2);
    fillEdit(m_footerBottom, v.footer3);
    fillEdit(m_cloudUser, v.user);
    fillEdit(m_cloudPassword, v.password);
    fillEdit(m_server, v.server);
    m_tls->setChecked(v.tlsRequired);
    fillEdit(m_ca, v.ca);
    // Empty, the system's trust store vouches for the server.
    m_ca->setPlaceholderText(m_g.Translate(QStringLiteral("Vertrouwde certificaten van het systeem")));
    m_w.ShowPage(CompanyPageNames::Page);
}

void CompanyPage::ConfirmCompany()
{
    // Steps 1 to 6; a refused write ends here and the page stays open.
    CompanyForm::Confirm(m_g, ControlValues());
    m_w.ShowPage(MainPageNames::Page);
}

// Cancel writes nothing; the controls are filled anew from storage on the next OpenCompany.
void CompanyPage::CancelCompany() { m_w.ShowPage(MainPageNames::Page); }

void CompanyPage::OfferLogoFile()
{
    // This desktop has no photo library: the row offers the file instead.
    PickLogoFile();
}

void CompanyPage::PickLogoFile()
{
    // The dialog starts in the documents folder; an unset chooser counts the same as a cancelled
    // dialog.
    const QString file = ChooseLogoFile ? ChooseLogoFile(m_g.DocumentsFolder()) : QString();
    if (file.isEmpty())
        return;
    // After the file is loaded, ShowLogo reads the logo back through CurrentLogo rather than
    // showing the file directly.
    CompanyForm::LoadLogoFile(m_g, file);
    ShowLogo();
}

// The test uses the values now in the controls, saved or not.
void CompanyPage::TestConnection() { CompanyForm::ConnectionTest(m_g, ControlValues()); }

bool CompanyPage::eventFilter(QObject* watched, QEvent* event)
{
    // A double-click on the preview opens the picker and is consumed; every other event goes on to
    // the base filter. This path calls PickLogoFile directly, not through UserAction.
    if (watched == m_logo && event->type() == QEvent::MouseButtonDblClick) {
        PickLogoFile();
        return true;
    }
    return QObject::eventFilter(watched, event);
}
