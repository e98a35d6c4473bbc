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
#include "ui/app/AboutPageNames.h"
#include "ui/catalogue/ClientPageNames.h"
#include "ui/app/CompanyPageNames.h"
#include "ui/cloud/ConflictsPageNames.h"
#include "ui/ticket/DayPageNames.h"
#include "ui/app/MainPageNames.h"
#include "ui/catalogue/OverviewPageNames.h"
#include "ui/catalogue/PartPageNames.h"
#include "ui/ticket/PhotoPageNames.h"
#include "ui/document/PreviewPageNames.h"
#include "ui/office/ReportPageNames.h"
#include "ui/app/SettingsPageNames.h"
#include "ui/ticket/SignPageNames.h"
#include "ui/cloud/SyncPageNames.h"
#include "ui/ticket/TemplatePageNames.h"
#include "ui/ticket/TicketPageNames.h"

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

static void initUiResources() { Q_INIT_RESOURCE(ui); }

MainWindow::MainWindow(Session& session, SeamsSetup setup, QWidget* parent)
    : QMainWindow(parent), m_g(&session)
{
    initUiResources();
    setObjectName(MainPageNames::Window);
    setWindowTitle(EditionInfo::ProductName(session.edition));
    resize(WindowSize::Preferred);

    m_scroll = new QScrollArea(this);
    m_scroll->setObjectName(MainPageNames::Scroll);
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_scroll->setWidgetResizable(true);
    m_content = new QWidget;
    m_content->setObjectName(MainPageNames::Content);
    auto* contentLayout = new QVBoxLayout(m_content);
    contentLayout->setContentsMargins(0, 0, 0, 0);
    m_pageStack = new QStackedWidget(m_content);
    m_pageStack->setObjectName(MainPageNames::PageStack);
    contentLayout->addWidget(m_pageStack);
    m_scroll->setWidget(m_content);
    setCentralWidget(m_scroll);

    m_sound = new SoundPlayer(this);
    InstallProductionSeams();
    if (setup)
        setup(*m_g);

    m_cloud = &session.StartCloud();
    m_cloud->Progress = [this](CloudSync::Transfer transfer, CloudKind, int done, int total) {
        if (!m_progress && total <= ProgressOverlay::MinimumRecords)
            return;
        Progress()->Records(m_g->Translate(transfer == CloudSync::Transfer::Download ? QStringLiteral("Ontvangen")
                                                                                    : QStringLiteral("Versturen")),
                            done, total);
    };
    m_connectAtStartUp = [this](Session&) { m_cloud->ConnectAtStartUp(); };
    // Before the store opens: its repairs already run the catalogues' row events.
    ClientCatalogue::InstallTableEvents(*m_g);
    PartCatalogue::InstallTableEvents(*m_g);

    // The style of the default scale, before the first control: each control is styled once,
    // when it is first shown, instead of once more when the scale is applied at the first show.
    ApplyScale(1);
    BuildMainPage();
    m_owners = {
        {{TicketPageNames::GeneralPage, TicketPageNames::TypePage, TicketPageNames::WeekPage,
          DayPageNames::Page, SignPageNames::Page, PhotoPageNames::PhotosPage, PhotoPageNames::ImagePage},
         [this] { Ticket(); }},
        {{PreviewPageNames::Page}, [this] { Preview(); }},
        {{OverviewPageNames::Page, ClientPageNames::ListPage, ClientPageNames::ClientPage,
          PartPageNames::CataloguePage, PartPageNames::PartPage, PartPageNames::LinesPage},
         [this] { Catalogue(); }},
        {{SettingsPageNames::Page}, [this] { Config(); }},
        {{CompanyPageNames::Page}, [this] { Company(); }},
        {{SyncPageNames::Page}, [this] { Sync(); }},
        {{ConflictsPageNames::Page}, [this] { Conflicts(); }},
        {{AboutPageNames::Page}, [this] { About(); }},
        {{TemplatePageNames::Page}, [this] { Templates(); }},
        {{ReportPageNames::Page}, [this] { Report(); }},
    };
    connectMainPage();
    new PageKeys(this, [this]() -> QWidget* {
        if (m_termEditor && m_termEditor->isVisible())
            return m_termEditor;
        // A choice or a name asked over the page takes the keys before the page beneath it.
        for (OverlayPopup* popup : QObject::findChildren<OverlayPopup*>(QString(), Qt::FindDirectChildrenOnly))
            if (popup->isVisible())
                return popup;
        return m_pageStack->currentWidget();
    });
    m_periodicCheck = new PeriodicCheck(this, *m_cloud);

    connect(QGuiApplication::inputMethod(), &QInputMethod::keyboardRectangleChanged, this,
            &MainWindow::onKeyboardRectangleChanged);
    connect(qApp, &QApplication::focusChanged, this, [this] { ScrollFocusedAboveKeyboard(); });

    StartUp();
    m_periodicCheck->ShowWaiting();
    ShowPage(MainPageNames::Page);
}

MainWindow::~MainWindow()
{
    // A focused control that goes reports a focus change: the window, half gone itself, must
    // no longer follow it.
    disconnect(qApp, nullptr, this, nullptr);
    disconnect(QGuiApplication::inputMethod(), nullptr, this, nullptr);
    // The session's cloud link outlives the window: it no longer reports to it.
    m_cloud->Progress = {};
    m_cloud->SetBadge = {};
    // Qt would delete the pages, their owners and the timer after this destructor, when the
    // window's own members they refer to are gone: they go now, while all is alive.
    const QObjectList owned = children();
    for (const QPointer<QObject>& child : QList<QPointer<QObject>>(owned.begin(), owned.end()))
        if (child && child != layout())
            delete child.data();
}

void MainWindow::InstallProductionSeams()
{
    Seams& s = m_g->seams;
    s.showMessage = [this](const QString& text) { QMessageBox::information(this, windowTitle(), text); };
    s.confirm = [this](const QString& text) {
        return QMessageBox::question(this, windowTitle(), text) == QMessageBox::Yes;
    };
    s.playSound = [this](const QString& path) { m_sound->Play(path); };
    s.runMailApp = RunDesktopMailApp;
    s.openUrl = [](const QUrl& url) { return QDesktopServices::openUrl(url); };
    s.installedDataFolder = InstalledDataFolder;
}

// ---- start-up -----------------------------------------------------------------------------

bool MainWindow::LockDocumentsFolder()
{
    // A crashed or killed program leaves its lock file behind; it is taken over once its
    // process is gone. Age alone never makes a lock stale: a program may run for days.
    m_folderLock = std::make_unique<QLockFile>(m_g->DocumentsFolder() + LockFileName());
    m_folderLock->setStaleLockTime(0);
    if (m_folderLock->tryLock(0))
        return true;
    // Only a running program is a reason not to start; a folder where no lock file can be
    // written (read-only, full) starts as before.
    return m_folderLock->error() != QLockFile::LockFailedError;
}

void MainWindow::StartUp()
{
    Session& g = *m_g;
    // 0. One program per documents folder: a second one would hand out the same ticket numbers
    //    and store over what the first stored. It only reads what it needs to say so.
    if (!LockDocumentsFolder()) {
        ReadSettings(g);
        LoadTerms(g);
        ApplyLanguageIndex(g, g.settings.regional.language);
        g.seams.ShowMessage(g.Translate(QStringLiteral("Het programma is al geopend met deze documentenmap:")) +
                            QLatin1Char(' ') + QDir::toNativeSeparators(g.DocumentsFolder()));
        return;
    }
    m_started = true;
    // 1-2. The virtual-keyboard tool bar has no counterpart here; the content bounds are
    //      extended by ExtendContentBounds whenever the content size is computed.
    // 3. Settings (ending with the first, silent connection to the company's cloud database).
    ReadSettings(g, m_connectAtStartUp);
    // 4-5. Terms, then the language.
    LoadTerms(g);
    ApplyLanguageIndex(g, g.settings.regional.language);
    // 6. Footers and the captions built from terms.
    ReadFootersAndCaptions(g);
    // 7. The product name.
    m_titleLabel->setText(EditionInfo::ProductName(g.edition));
    // 8. The two signature images of the current ticket.
    CreateSignatureImages(g);
    // 9. The sync button.
    if (auto* sync = m_mainPage->findChild<QWidget*>(MainPageNames::Sync))
        sync->setVisible(true);
    // 10. The company logo; a missing or unreadable file keeps the built-in one. The logo
    //     preview of the company page shows it when that page is built.
    CompanyForm::LoadLogoAtStartUp(g);
    // 11. The local database: upgrade, repairs; on failure the stores stay closed. A first start
    //     of an installed program offers the installed template database.
    OfferInstalledDataFiles(g, g.seams.InstalledDataFolder());
    OpenDatabase(g);
    // 12. The document sheet.
    RegisterDocumentCaptions(g);
    PlanDocumentRows(g);
    BuildDocument(g);
    // 13. The line stores of the ticket.
    g.ticket.workLines.clear();
    g.ticket.remarks.clear();
}

void MainWindow::showEvent(QShowEvent* e)
{
    QMainWindow::showEvent(e);
    if (!m_shownOnce) {
        m_shownOnce = true;
        FirstShow();
    }
}

void MainWindow::FirstShow()
{
    // 1. Scale the whole interface.
    if (m_g->settings.device.scale == 0)
        m_g->settings.device.scale = 1;
    ApplyScale(m_g->settings.device.scale);
    // 2. The parts items of the main menu.
    ApplyPartsVisibility();
    // 3. This platform asks for no run-time permissions.
}

void MainWindow::closeEvent(QCloseEvent* e)
{
    if (!m_started) {
        e->accept();
        return;
    }
    // The inside of the window as the user left it; a maximised window keeps its normal place.
    const QRect place = isMaximized() || isFullScreen() ? normalGeometry() : geometry();
    m_g->settings.window = {place.x(), place.y(), place.width(), place.height()};
    WriteMainSettings(*m_g);
    m_g->ticket.workLines.clear();
    m_g->ticket.remarks.clear();
    e->accept();
}

void MainWindow::PlaceOnScreen()
{
    const Settings::Window& v = m_g->settings.window;
    const QRect stored = v.width > 0 && v.height > 0 ? QRect(v.x, v.y, v.width, v.height) : QRect();
    QScreen* target = stored.isEmpty() ? nullptr : QGuiApplication::screenAt(stored.center());
    if (!target)
        target = QGuiApplication::primaryScreen();
    if (!target)
        return;
    const QRect available = target->availableGeometry();
    setMinimumSize(WindowSize::Minimum.boundedTo(available.marginsRemoved(WindowSize::AssumedFrame).size()));
    setGeometry(WindowPlacement(available, stored, WindowSize::AssumedFrame));
}

void MainWindow::ApplyScale(double scale)
{
    // Setting a style sheet styles every control built so far again, even with the same text.
    const QString sheet = AppStyleSheet(scale);
    if (sheet != styleSheet())
        setStyleSheet(sheet);
}

void MainWindow::ApplyPartsVisibility()
{
    const int used = m_g->MaxUsedRows(), needed = m_g->MaxNeededRows();
    m_mainMenu->item(MainPageNames::UsedPartsItem)->setVisible(used > 0);
    m_mainMenu->item(MainPageNames::NeededPartsItem)->setVisible(needed > 0);
    m_sideMenu->item(MainPageNames::PartsItem)->setVisible(used + needed > 0);
}

// ---- pages --------------------------------------------------------------------------------

void MainWindow::AddPage(QWidget* page)
{
    m_pages.insert(page->objectName(), page);
    m_pageStack->addWidget(page);
}

QWidget* MainWindow::Page(const QString& name)
{
    if (!m_pages.contains(name))
        for (const PageOwner& owner : std::as_const(m_owners))
            if (owner.pages.contains(name)) {
                owner.build();
                break;
            }
    return m_pages.value(name);
}

void MainWindow::ShowPage(const QString& name)
{
    QWidget* page = Page(name);
    if (!page)
        return;
    m_pageStack->setCurrentWidget(page);
    emit PageShown(name);
}

bool MainWindow::hasControlsToBuild() const
{
    if (!m_termEditor)
        return true;
    for (const PageOwner& owner : m_owners)
        for (const QString& page : owner.pages)
            if (!m_pages.contains(page))
                return true;
    return false;
}

void MainWindow::BuildAllPages()
{
    for (const PageOwner& owner : std::as_const(m_owners))
        owner.build();
    TermPopup();
}

QString MainWindow::CurrentPageName() const
{
    return m_pageStack->currentWidget() ? m_pageStack->currentWidget()->objectName() : QString();
}

void MainWindow::onKeyboardRectangleChanged()
{
    const QRectF r = QGuiApplication::inputMethod()->keyboardRectangle();
    if (r.isEmpty())
        KeyboardHidden();
    else
        KeyboardShown(r);
}

void MainWindow::KeyboardShown(const QRectF& screenRect)
{
    const QPointF tl = mapFromGlobal(screenRect.topLeft().toPoint());
    const QPointF br = mapFromGlobal(screenRect.bottomRight().toPoint());
    m_kbBounds = QRectF(tl, br);
    ScrollFocusedAboveKeyboard();
}

void MainWindow::KeyboardHidden()
{
    m_kbBounds = QRectF();
    m_needOffset = false;
    ResetScrollOffset();
}

void MainWindow::ScrollFocusedAboveKeyboard()
{
    m_needOffset = false;
    QWidget* focused = QApplication::focusWidget();
    if (focused && isAncestorOf(focused) && !m_kbBounds.isNull()) {
        QRectF r(focused->mapTo(this, QPoint(0, 0)), focused->size());
        r.translate(0, m_scroll->verticalScrollBar()->value());
        if (r.intersects(m_kbBounds) && r.bottom() > m_kbBounds.top()) {
            m_needOffset = true;
            // Keep the content's width but stop it following the scroll box's height.
            m_scroll->setWidgetResizable(false);
            updateContentSize();
            QCoreApplication::processEvents();
            m_scroll->verticalScrollBar()->setValue(qRound(r.bottom() - m_kbBounds.top()));
        }
    }
    if (!m_needOffset)
        ResetScrollOffset();
}

void MainWindow::ResetScrollOffset()
{
    m_scroll->verticalScrollBar()->setValue(0);
    m_scroll->setWidgetResizable(true);
}

QRectF MainWindow::ExtendContentBounds(const QRectF& content) const
{
    QRectF c = content;
    if (m_needOffset && m_kbBounds.top() > 0)
        c.setBottom(std::max(c.bottom(), 2.0 * m_scroll->viewport()->height() - m_kbBounds.top()));
    return c;
}

void MainWindow::updateContentSize()
{
    const QRectF content(0, 0, m_scroll->viewport()->width(), m_scroll->viewport()->height());
    const QRectF extended = ExtendContentBounds(content);
    m_content->resize(qRound(extended.width()), qRound(extended.height()));
}

void MainWindow::resizeEvent(QResizeEvent* e)
{
    QMainWindow::resizeEvent(e);
    if (m_sideMenu && m_sideMenu->isVisible()) {
        m_sideMenu->setFixedWidth(m_mainMenu->width() * 2 / 3);
        m_sideMenu->setFixedHeight(m_mainMenu->height());
    }
    if (m_termEditor && m_termEditor->isVisible())
        m_termEditor->move((width() - m_termEditor->width()) / 2, (height() - m_termEditor->height()) / 2);
}

// ---- term editor --------------------------------------------------------------------------

TermEditor* MainWindow::TermPopup()
{
    if (!m_termEditor) {
        m_termEditor = new TermEditor(this, [this](const QString& text) { return m_g->Translate(text); });
        connect(m_termEditor, &TermEditor::SaveTerm, this, UserAction(m_g->seams, [this](const QString& item, const QString& text) {
            m_g->jargon.SaveTerm(m_g->TermsPath(), item, text);
        }));
    }
    return m_termEditor;
}

void MainWindow::OpenTermEditor(const QString& itemName)
{
    TermPopup()->Open(itemName, m_g->jargon.Caption(itemName));
}
