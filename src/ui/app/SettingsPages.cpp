#include "ui/app/SettingsPages.h"
#include "core/ticket/Ticket.h"

#include "ui/app/ToggleSwitch.h"
#include "ui/app/Widgets.h"
#include "ui/app/NumberStepper.h"
#include "ui/app/PageHost.h"
#include "core/session/Session.h"
#include "core/base/WebAddress.h"
#include "core/base/Resources.h"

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

namespace {
QLineEdit* lineEdit(const QString& name, bool masked = false)
{
    auto* e = new QLineEdit;
    e->setObjectName(name);
    if (masked)
        e->setEchoMode(QLineEdit::Password);
    return e;
}

QCheckBox* checkBox(const QString& name)
{
    auto* c = new QCheckBox;
    c->setObjectName(name);
    c->setLayoutDirection(Qt::RightToLeft); // the box sits at the right edge of its row
    c->setProperty("kvRowCheck", true);
    return c;
}

// A row with a caption that follows the captions store and, optionally, an editor on the
// right. A caption that carries a term opens the term editor on a long press.
ListItem* captionRow(Session& g, PageHost& w, ItemList* list, const QString& name, const QString& design, QWidget* editor)
{
    ListItem* item = list->addItem(name, QString());
    BindCaption(g.jargon, item, name, design);
    if (!g.jargon.TermKey(name).isEmpty())
        QObject::connect(item, &ListItem::longPressed, &w.HostWidget(), [&w, name] { w.OpenTermEditor(name); });
    if (editor) {
        item->setEditor(editor);
        item->setEditorStart(0.4); // the editors of a page form one column
    }
    return item;
}

// Filled edits show the start of their text, not its end.
void fillEdit(QLineEdit* e, const QString& text)
{
    e->setText(text);
    e->setCursorPosition(0);
}

// A white band in the list that holds a widget over the whole width (a memo, the footers).
QWidget* band(const QString& name, QWidget* content)
{
    auto* holder = new QWidget;
    holder->setObjectName(name);
    holder->setAttribute(Qt::WA_StyledBackground);
    holder->setStyleSheet(QStringLiteral("#%1 { background: white; border-bottom: 1px solid #DDDDDD; }").arg(name));
    auto* l = new QVBoxLayout(holder);
    l->setContentsMargins(12, 8, 12, 8);
    l->addWidget(content);
    return holder;
}

QScrollArea* scrolled(QWidget* content)
{
    auto* area = new QScrollArea;
    area->setWidgetResizable(true);
    area->setFrameShape(QFrame::NoFrame);
    area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    area->setWidget(content);
    area->viewport()->setAutoFillBackground(false);
    content->setAutoFillBackground(false);
    return area;
}

QToolButton* topButton(AppPage* page, const char* name)
{
    return page->findChild<QToolButton*>(QLatin1String(name));
}
} // namespace

// ---- settings page --------------------------------------------------------------------------

ConfigPage::ConfigPage(PageHost& w) : QObject(&w.HostWidget()), m_w(w), m_g(w.session())
{
    build();
}

ItemList* ConfigPage::addTab(const QString& name, const QString& caption)
{
    auto* list = new ItemList(name + QStringLiteral("List"));
    list->setStyleSheet(QStringLiteral("#%1List { background: transparent; }").arg(name));
    auto* holder = new QWidget;
    holder->setObjectName(name);
    auto* v = new QVBoxLayout(holder);
    v->setContentsMargins(0, 8, 0, 0);
    v->addWidget(scrolled(list));
    m_g.jargon.Register(name, caption);
    const int index = m_tabs->addTab(holder, m_g.jargon.Caption(name));
    connect(&m_g.jargon, &Jargon::CaptionChanged, m_tabs, [this, index, name](const QString& n, const QString& text) {
        if (n == name)
            m_tabs->setTabText(index, text);
    });
    return list;
}

ListItem* ConfigPage::addRow(ItemList* list, const QString& name, const QString& design, QWidget* editor)
{
    return captionRow(m_g, m_w, list, name, design, editor);
}

void ConfigPage::build()
{
    Jargon& j = m_g.jargon;
    m_page = new AppPage(QStringLiteral("TabItemConfig"));
    BindCaption(j, m_page->topBar()->title(), QStringLiteral("LabelConfig"), QStringLiteral("Config"));
    BindCaption(j, m_page->topBar()->addLeft(QStringLiteral("SBConfigTerug"), QString()), QStringLiteral("SBConfigTerug"),
                QStringLiteral("Terug"));
    m_page->topBar()->addRight(QStringLiteral("SBConfigOK"), QStringLiteral("OK"));
    m_tabs = new QTabWidget(m_page->body());
    m_tabs->setObjectName(QStringLiteral("TabControlConfig"));
    m_tabs->setUsesScrollButtons(false);
    m_page->bodyLayout()->setContentsMargins(0, 10, 0, 0);
    m_page->bodyLayout()->addWidget(m_tabs);

    // Algemeen
    ItemList* general = addTab(QStringLiteral("TabItemConfAlgemeen"), QStringLiteral("Algemeen"));
    m_scale = new NumberStepper(QStringLiteral("Schaal"), 0, 1000, 1, 0.1);
    m_scale->setTypingAllowed(false); // only the buttons change the scale
    addRow(general, QStringLiteral("ListBoxItemSchaal"), QStringLiteral("Schaal"), m_scale);
    m_unit = new NumberStepper(QStringLiteral("Unitnr"), 0, 1000, 0);
    m_unit->setSuffixLabel(QStringLiteral("nr"));
    addRow(general, QStringLiteral("ListBoxItemDevice"), QStringLiteral("Device"), m_unit);
    m_ticketNumber = new NumberStepper(QStringLiteral("Bonnr"), 0, 100000000, 0);
    m_ticketNumber->setSuffixLabel(QStringLiteral("nr"));
    addRow(general, QStringLiteral("ListBoxItemKolvarn"), QStringLiteral("Kolvarn"), m_ticketNumber);
    m_renumberTickets = checkBox(QStringLiteral("CheckBoxCorrectie"));
    addRow(general, QStringLiteral("ListBoxItemCorrectie"), QStringLiteral("Correctie bonnrs"), m_renumberTickets);
    m_mechanicName = lineEdit(QStringLiteral("EditMonteur"));
    addRow(general, QStringLiteral("ListBoxItemMonteur"), QStringLiteral("Monteur"), m_mechanicName);
    m_maxUsedLines = new NumberStepper(QStringLiteral("MaxGebruikt"), 0, MaxPartLines, 0);
    addRow(general, QStringLiteral("ListBoxItemMaxGebruikt"), QStringLiteral("Max Gebruikt"), m_maxUsedLines);
    m_maxNeededLines = new NumberStepper(QStringLiteral("MaxNodig"), 0, MaxPartLines, 0);
    addRow(general, QStringLiteral("ListBoxItemMaxNodig"), QStringLiteral("Max Benodigd"), m_maxNeededLines);
    general->addStretch();

    // Email
    ItemList* mail = addTab(QStringLiteral("TabItemConfEmail"), QStringLiteral("Email"));
    m_email = lineEdit(QStringLiteral("Editemail"));
    addRow(mail, QStringLiteral("ListBoxItemEmailKantoor"), QStringLiteral("E-mail kantoor"), m_email);
    m_useMailApp = checkBox(QStringLiteral("CheckBoxStdApp"));
    addRow(mail, QStringLiteral("ListBoxItemStdApp"), QStringLiteral("Standaard Mail App"), m_useMailApp);
    m_port = new NumberStepper(QStringLiteral("Port"), 0, 99999, 0, 0);
    addRow(mail, QStringLiteral("ListBoxItemPort"), QStringLiteral("Port"), m_port);
    m_smtp = lineEdit(QStringLiteral("EditSMTP"));
    addRow(mail, QStringLiteral("ListBoxItemSMTP"), QStringLiteral("SMTP"), m_smtp);
    m_user = lineEdit(QStringLiteral("EditUser"));
    addRow(mail, QStringLiteral("ListBoxItemMailUser"), QStringLiteral("Gebruiker"), m_user);
    m_password = lineEdit(QStringLiteral("EditWW"), true);
    addRow(mail, QStringLiteral("ListBoxItemMailWW"), QStringLiteral("Wachtwoord"), m_password);
    m_reply = lineEdit(QStringLiteral("EditReplyto"));
    addRow(mail, QStringLiteral("ListBoxItemAfzender"), QStringLiteral("Afzender"), m_reply);
    m_startTls = checkBox(QStringLiteral("CheckBoxStartTLS"));
    addRow(mail, QStringLiteral("ListBoxItemStartTLS"), QStringLiteral("STARTTLS vereist"), m_startTls);
    addRow(mail, QStringLiteral("ListBoxItemStdTekst"), QStringLiteral("Standaard tekst"), nullptr)->setHeader(true);
    m_mailText = new QPlainTextEdit;
    m_mailText->setObjectName(QStringLiteral("MemoMail"));
    m_mailText->setMinimumHeight(140);
    mail->addWidget(band(QStringLiteral("ListBoxItemMemoMail"), m_mailText));
    mail->addStretch();

    // Financieel
    ItemList* money = addTab(QStringLiteral("TabItemConfFinancieel"), QStringLiteral("Financieel"));
    auto* radios = new QWidget;
    auto* rl = new QHBoxLayout(radios);
    rl->setContentsMargins(0, 0, 0, 0);
    rl->setSpacing(18);
    rl->addStretch(1);
    m_pricesEx = new QRadioButton(QStringLiteral("Ex"), radios);
    m_pricesEx->setObjectName(QStringLiteral("RadioEx"));
    m_pricesInc = new QRadioButton(QStringLiteral("Inc"), radios);
    m_pricesInc->setObjectName(QStringLiteral("RadioInc"));
    rl->addWidget(m_pricesEx);
    rl->addWidget(m_pricesInc);
    addRow(money, QStringLiteral("ListBoxItemUurprijzen"), QStringLiteral("Uurprijzen"), radios);
    m_workRate = new NumberStepper(QStringLiteral("PrijsWerk"), 0, 100000, 2);
    addRow(money, QStringLiteral("ListBoxItemWerktijd"), QStringLiteral("Werktijd"), m_workRate);
    m_overtimeRate = new NumberStepper(QStringLiteral("PrijsOver"), 0, 100000, 2);
    addRow(money, QStringLiteral("ListBoxItemOverwerk"), QStringLiteral("Overwerk"), m_overtimeRate);
    m_travelRate = new NumberStepper(QStringLiteral("PrijsReis"), 0, 100000, 2);
    addRow(money, QStringLiteral("ListBoxItemReistijd"), QStringLiteral("Reistijd"), m_travelRate);
    m_distanceRate = new NumberStepper(QStringLiteral("PrijsKM"), 0, 100000, 2);
    addRow(money, QStringLiteral("ListBoxItemAfstandPrijs"), QStringLiteral("Kilometerprijs"), m_distanceRate);
    m_vatPercentage = new NumberStepper(QStringLiteral("BTW"), 0, 100, 2);
    addRow(money, QStringLiteral("ListBoxItemBTW"), QStringLiteral("BTW %"), m_vatPercentage);
    m_autoAmounts = new ToggleSwitch(QStringLiteral("SwitchAuto"));
    addRow(money, QStringLiteral("ListBoxItemAuto"), QStringLiteral("Berekening bedragen"), m_autoAmounts);
    money->addStretch();

    // Taal
    ItemList* lang = addTab(QStringLiteral("TabItemConfInternationaal"), QStringLiteral("Taal"));
    m_lang = new QComboBox;
    m_lang->setObjectName(QStringLiteral("ComboBoxLang"));
    m_lang->addItems({QStringLiteral("de"), QStringLiteral("en"), QStringLiteral("es"), QStringLiteral("fr"), QStringLiteral("nl")});
    addRow(lang, QStringLiteral("ListBoxItemTaal"), QStringLiteral("Taal"), m_lang);
    m_currency = lineEdit(QStringLiteral("EditValuta"));
    addRow(lang, QStringLiteral("ListBoxItemValuta"), QStringLiteral("Valuta"), m_currency);
    m_distanceUnit = lineEdit(QStringLiteral("EditAfstand"));
    addRow(lang, QStringLiteral("ListBoxItemAfstandUnit"), QStringLiteral("Afstand"), m_distanceUnit);
    lang->addStretch();

    connect(topButton(m_page, "SBConfigOK"), &QToolButton::clicked, this, &ConfigPage::ConfirmSettings);
    connect(topButton(m_page, "SBConfigTerug"), &QToolButton::clicked, this, &ConfigPage::CancelSettings);
    // The scale previews at once over the whole interface.
    connect(m_scale, &NumberStepper::stepped, this, [this](double v) { emit ScaleChanged(v); });
    connect(m_maxUsedLines, &NumberStepper::valueChanged, this, &ConfigPage::MaxUsedLinesChanged);
    connect(m_maxNeededLines, &NumberStepper::valueChanged, this, &ConfigPage::MaxNeededLinesChanged);
    connect(m_mailText, &QPlainTextEdit::textChanged, this, &ConfigPage::MailTextChanged);
    m_w.AddPage(m_page);
}

void ConfigPage::OpenSettings()
{
    const ConfigValues v = ConfigForm::Open(m_g);
    m_filling = true; // no coupling while the boxes are filled
    m_scale->setValue(v.scale);
    m_unit->setValue(v.unit);
    fillEdit(m_mechanicName, v.mechanic);
    fillEdit(m_email, v.email);
    m_ticketNumber->setValue(v.ticketCounter);
    m_renumberTickets->setChecked(v.renumberTickets);
    m_workRate->setValue(v.workRate);
    m_overtimeRate->setValue(v.overtimeRate);
    m_travelRate->setValue(v.travelRate);
    m_distanceRate->setValue(v.distanceRate);
    m_vatPercentage->setValue(v.vatPercentage);
    m_autoAmounts->setChecked(v.autoComp);
    m_pricesInc->setChecked(v.vatIncluded);
    m_pricesEx->setChecked(!v.vatIncluded);
    // The values first, within the design range; then the ranges the current ticket allows.
    m_maxUsedLines->setRange(0, MaxPartLines);
    m_maxNeededLines->setRange(0, MaxPartLines);
    m_maxUsedLines->setValue(v.maxUsedLines);
    m_maxNeededLines->setValue(v.maxNeededLines);
    const NumberRange used = ConfigForm::MaxUsedRange(m_g), needed = ConfigForm::MaxNeededRange(m_g);
    m_maxUsedLines->setRange(used.min, used.max);
    m_maxNeededLines->setRange(needed.min, needed.max);
    m_lang->setCurrentIndex(v.language);
    fillEdit(m_currency, v.currency);
    fillEdit(m_distanceUnit, v.distanceUnit);
    m_port->setValue(v.port);
    m_useMailApp->setChecked(v.useMailApp);
    fillEdit(m_smtp, v.smtp);
    fillEdit(m_user, v.user);
    fillEdit(m_password, v.password);
    fillEdit(m_reply, v.reply);
    m_startTls->setChecked(v.mailTlsRequired);
    // The memo is the in-memory mail text; it only shows it again.
    if (ConfigForm::MailTextLines(m_mailText->toPlainText()) != m_g.settings.mailText)
        m_mailText->setPlainText(m_g.settings.mailText.join(QLatin1Char('\n')));
    m_filling = false;
    m_tabs->setCurrentIndex(0);
    m_w.ShowPage(QStringLiteral("TabItemConfig"));
}

void ConfigPage::MailTextChanged()
{
    if (!m_filling)
        m_g.settings.mailText = ConfigForm::MailTextLines(m_mailText->toPlainText());
}

ConfigValues ConfigPage::ControlValues() const
{
    // Take over every typed number first: a committed number may move the other maximum.
    for (NumberStepper* s : {m_scale, m_unit, m_ticketNumber, m_maxUsedLines, m_maxNeededLines, m_workRate, m_overtimeRate, m_travelRate,
                             m_distanceRate, m_vatPercentage, m_port})
        s->value();
    ConfigValues v;
    v.scale = m_scale->value();
    v.unit = m_unit->value();
    v.mechanic = m_mechanicName->text();
    v.email = m_email->text();
    v.ticketCounter = m_ticketNumber->value();
    v.renumberTickets = m_renumberTickets->isChecked();
    v.workRate = m_workRate->value();
    v.overtimeRate = m_overtimeRate->value();
    v.travelRate = m_travelRate->value();
    v.distanceRate = m_distanceRate->value();
    v.vatPercentage = m_vatPercentage->value();
    v.autoComp = m_autoAmounts->isChecked();
    v.vatIncluded = m_pricesInc->isChecked();
    v.maxUsedLines = m_maxUsedLines->value();
    v.maxNeededLines = m_maxNeededLines->value();
    v.language = m_lang->currentIndex();
    v.currency = m_currency->text();
    v.distanceUnit = m_distanceUnit->text();
    v.port = m_port->value();
    v.useMailApp = m_useMailApp->isChecked();
    v.smtp = m_smtp->text();
    v.user = m_user->text();
    v.password = m_password->text();
    v.reply = m_reply->text();
    v.mailTlsRequired = m_startTls->isChecked();
    return v;
}

void ConfigPage::MaxUsedLinesChanged()
{
    if (m_filling)
        return;
    // The other box by its committed value: taking over its typed text here would run its
    // own coupling in the middle of this one.
    ConfigValues v;
    v.maxUsedLines = m_maxUsedLines->box()->value();
    v.maxNeededLines = m_maxNeededLines->box()->value();
    ConfigForm::MaxUsedChanged(v);
    m_filling = true;
    m_maxNeededLines->setValue(v.maxNeededLines);
    m_filling = false;
}

void ConfigPage::MaxNeededLinesChanged()
{
    if (m_filling)
        return;
    ConfigValues v;
    v.maxUsedLines = m_maxUsedLines->box()->value();
    v.maxNeededLines = m_maxNeededLines->box()->value();
    ConfigForm::MaxNeededChanged(v);
    m_filling = true;
    m_maxUsedLines->setValue(v.maxUsedLines);
    m_filling = false;
}

void ConfigPage::ConfirmSettings()
{
    // Steps 1 to 8; a refused write ends here and the page stays open.
    ConfigForm::Confirm(m_g, ControlValues());
    // 9. The parts items of the main menu; 10. the main page.
    emit PartsLinesChanged();
    m_w.ShowPage(QStringLiteral("TabItemMain"));
}

void ConfigPage::CancelSettings()
{
    // Undo a scale preview; nothing else is taken over.
    emit ScaleChanged(m_g.settings.device.scale);
    m_w.ShowPage(QStringLiteral("TabItemMain"));
}

// ---- company page ---------------------------------------------------------------------------

CompanyPage::CompanyPage(PageHost& w) : QObject(&w.HostWidget()), m_w(w), m_g(w.session())
{
    ChooseLogoFile = [this](const QString& startFolder) {
        return QFileDialog::getOpenFileName(m_page, QStringLiteral("Logo"), startFolder,
                                            QStringLiteral("Afbeeldingen (*.jpg *.jpeg *.png *.bmp *.gif);;* (*)"));
    };

    Jargon& j = m_g.jargon;
    m_page = new AppPage(QStringLiteral("TabItemPro"));
    BindCaption(j, m_page->topBar()->title(), QStringLiteral("LabelPro"), QStringLiteral("Pro"));
    auto* back = m_page->topBar()->addLeft(QStringLiteral("SBProTerug"), QString());
    BindCaption(j, back, QStringLiteral("SBProTerug"), QStringLiteral("Terug"));
    auto* ok = m_page->topBar()->addRight(QStringLiteral("SBProOK"), QStringLiteral("OK"));

    auto* list = new ItemList(QStringLiteral("ListBoxPro"));
    list->setStyleSheet(QStringLiteral("#ListBoxPro { background: transparent; }"));
    ListItem* logoItem = captionRow(m_g, m_w, list, QStringLiteral("ListBoxItemLogo"), QStringLiteral("Logo"), nullptr);
    m_logo = new QLabel;
    m_logo->setObjectName(QStringLiteral("ImageLogopro"));
    m_logo->setAlignment(Qt::AlignCenter);
    m_logo->setMinimumHeight(96);
    m_logo->installEventFilter(this);
    m_logo->setToolTip(QStringLiteral("Dubbelklik om een logo-bestand te kiezen"));
    list->addWidget(band(QStringLiteral("ListBoxItemLogoPreview"), m_logo));

    m_companyName = lineEdit(QStringLiteral("EditBedrijf"));
    captionRow(m_g, m_w, list, QStringLiteral("ListBoxItemBedrijf"), QStringLiteral("Bedrijfsnaam"), m_companyName);
    captionRow(m_g, m_w, list, QStringLiteral("ListBoxItemFooters"), QStringLiteral("Footers"), nullptr)->setHeader(true);
    auto* footers = new QWidget;
    auto* fl = new QVBoxLayout(footers);
    fl->setContentsMargins(0, 0, 0, 0);
    fl->setSpacing(8);
    m_footerTop = lineEdit(QStringLiteral("EditFooter1"));
    m_footerMiddle = lineEdit(QStringLiteral("EditFooter2"));
    m_footerBottom = lineEdit(QStringLiteral("EditFooter3"));
    for (QLineEdit* e : {m_footerTop, m_footerMiddle, m_footerBottom})
        fl->addWidget(e);
    list->addWidget(band(QStringLiteral("ListBoxItemFooterEdits"), footers));

    ListItem* sync = captionRow(m_g, m_w, list, QStringLiteral("ListBoxItem47"), QStringLiteral("Synchronisatie"), nullptr);
    sync->setCaptionColor(QColor(0x1E, 0x6F, 0xD9));
    m_cloudUser = lineEdit(QStringLiteral("EditGebruiker"));
    captionRow(m_g, m_w, list, QStringLiteral("ListBoxItemCloudUser"), QStringLiteral("Gebruiker"), m_cloudUser);
    m_cloudPassword = lineEdit(QStringLiteral("Editwachtwoord"), true);
    captionRow(m_g, m_w, list, QStringLiteral("ListBoxItemCloudWW"), QStringLiteral("Wachtwoord"), m_cloudPassword);
    m_server = lineEdit(QStringLiteral("EditServer"));
    captionRow(m_g, m_w, list, QStringLiteral("ListBoxItemCloudServer"), QStringLiteral("Server"), m_server);
    m_tls = checkBox(QStringLiteral("CheckBoxTLS"));
    captionRow(m_g, m_w, list, QStringLiteral("ListBoxItemCloudTLS"), QStringLiteral("TLS vereist"), m_tls);
    m_ca = lineEdit(QStringLiteral("EditCA"));
    captionRow(m_g, m_w, list, QStringLiteral("ListBoxItemCloudCA"), QStringLiteral("CA-bestand"), m_ca);
    list->addStretch();
    m_page->bodyLayout()->setContentsMargins(0, 10, 0, 0);
    m_page->bodyLayout()->addWidget(scrolled(list));

    connect(back, &QToolButton::clicked, this, &CompanyPage::CancelCompany);
    connect(ok, &QToolButton::clicked, this, &CompanyPage::ConfirmCompany);
    connect(logoItem, &QAbstractButton::clicked, this, &CompanyPage::OfferLogoFile);
    connect(sync, &QAbstractButton::clicked, this, &CompanyPage::TestConnection);
    m_w.AddPage(m_page);
}

void CompanyPage::ShowLogo()
{
    const QImage logo = CompanyForm::CurrentLogo(m_g);
    m_logo->setPixmap(QPixmap::fromImage(logo.scaled(380, 84, Qt::KeepAspectRatio, Qt::SmoothTransformation)));
}

CompanyValues CompanyPage::ControlValues() const
{
    return {m_companyName->text(), m_footerTop->text(), m_footerMiddle->text(),  m_footerBottom->text(),
            m_cloudUser->text(), m_cloudPassword->text(), m_server->text(), m_tls->isChecked(), m_ca->text()};
}

void CompanyPage::OpenCompany()
{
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
    m_w.ShowPage(QStringLiteral("TabItemPro"));
}

void CompanyPage::ConfirmCompany()
{
    // Steps 1 to 6; a refused write ends here and the page stays open.
    CompanyForm::Confirm(m_g, ControlValues());
    m_w.ShowPage(QStringLiteral("TabItemMain"));
}

void CompanyPage::CancelCompany() { m_w.ShowPage(QStringLiteral("TabItemMain")); }

void CompanyPage::OfferLogoFile()
{
    // This desktop has no photo library: the row offers the file instead.
    PickLogoFile();
}

void CompanyPage::PickLogoFile()
{
    const QString file = ChooseLogoFile ? ChooseLogoFile(m_g.DocumentsFolder()) : QString();
    if (file.isEmpty())
        return;
    CompanyForm::LoadLogoFile(m_g, file);
    ShowLogo();
}

void CompanyPage::TestConnection() { CompanyForm::ConnectionTest(m_g, ControlValues()); }

bool CompanyPage::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_logo && event->type() == QEvent::MouseButtonDblClick) {
        PickLogoFile();
        return true;
    }
    return QObject::eventFilter(watched, event);
}

// ---- About page -----------------------------------------------------------------------------

AboutPage::AboutPage(PageHost& w) : QObject(&w.HostWidget()), m_w(w), m_g(w.session())
{
    InitCoreResources(); // the app icon lives with the core's images
    m_page = new AppPage(QStringLiteral("TabItemAbout"));
    m_page->topBar()->setObjectName(QStringLiteral("ToolBarAbout"));
    m_page->topBar()->title()->setObjectName(QStringLiteral("LabelAbout"));
    m_page->topBar()->title()->setText(QStringLiteral("About"));
    auto* ok = m_page->topBar()->addRight(QStringLiteral("SBAboutOK"), QStringLiteral("OK"));

    auto* content = new QWidget;
    auto* v = new QVBoxLayout(content);
    v->setContentsMargins(0, 18, 0, 0);
    v->setSpacing(14);
    m_introText = new QLabel;
    m_introText->setObjectName(QStringLiteral("MemoBeg"));
    m_introText->setWordWrap(true);
    m_introText->setAlignment(Qt::AlignCenter);
    m_introText->setContentsMargins(22, 0, 22, 0);
    m_introText->setStyleSheet(QStringLiteral("color: #444444;"));
    m_versionText = new QLabel;
    m_versionText->setObjectName(QStringLiteral("MemoInfo"));
    m_versionText->setAlignment(Qt::AlignCenter);
    m_versionText->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_versionText->setStyleSheet(QStringLiteral("color: #1F4E79;"));

    auto* rect = new QWidget;
    rect->setObjectName(QStringLiteral("Rectangle1"));
    rect->setAttribute(Qt::WA_StyledBackground);
    rect->setStyleSheet(QStringLiteral("#Rectangle1 { background: white; }"));
    auto* rl = new QVBoxLayout(rect);
    rl->setContentsMargins(0, 12, 0, 12);
    auto* icon = new QLabel(rect);
    icon->setObjectName(QStringLiteral("Image1"));
    icon->setAlignment(Qt::AlignCenter);
    icon->setPixmap(QPixmap(QStringLiteral(":/images/appicon.png")).scaled(100, 100, Qt::KeepAspectRatio, Qt::SmoothTransformation));
    rl->addWidget(icon);

    m_links = new ItemList(QStringLiteral("ListBoxAbout"));
    m_links->setStyleSheet(QStringLiteral("#ListBoxAbout { background: transparent; }"));
    for (const auto& [name, iconName] : {std::pair{"ListBoxItemReview", "review"}, std::pair{"ListBoxItemFacebook", "like"},
                                         std::pair{"ListBoxItemSite", "site"}})
        m_links->addItem(QLatin1String(name), QString())->setIconName(QStringLiteral(":/ui/icons/%1.svg").arg(QLatin1String(iconName)));

    v->addWidget(m_introText);
    v->addWidget(m_versionText);
    v->addWidget(rect);
    v->addSpacing(10);
    v->addWidget(m_links);
    v->addStretch();
    m_page->bodyLayout()->addWidget(content);

    connect(ok, &QToolButton::clicked, this, &AboutPage::CloseAbout);
    connect(m_links->item(QStringLiteral("ListBoxItemReview")), &QAbstractButton::clicked, this, &AboutPage::OpenReview);
    connect(m_links->item(QStringLiteral("ListBoxItemFacebook")), &QAbstractButton::clicked, this, &AboutPage::OpenFacebook);
    connect(m_links->item(QStringLiteral("ListBoxItemSite")), &QAbstractButton::clicked, this, &AboutPage::OpenSite);
    m_w.AddPage(m_page);
}

void AboutPage::OpenAbout()
{
    // Rewritten, not appended, on every opening.
    const AboutTexts t = AboutTextsFor(m_g);
    m_introText->setText(t.intro.join(QLatin1Char('\n')));
    m_versionText->setText(t.productVersion + QLatin1Char('\n') + QString::fromUtf8("Kolvarn Software \u00B7 2019\u20132024"));
    m_links->item(QStringLiteral("ListBoxItemReview"))->setCaption(t.review);
    m_links->item(QStringLiteral("ListBoxItemFacebook"))->setCaption(t.facebook);
    m_links->item(QStringLiteral("ListBoxItemSite"))->setCaption(t.site);
    m_w.ShowPage(QStringLiteral("TabItemAbout"));
}

void AboutPage::CloseAbout() { m_w.ShowPage(QStringLiteral("TabItemMain")); }

// Review and Facebook have no desktop address; the site opens in the default browser.
void AboutPage::OpenReview() { OpenWebAddress(m_g, QString(), false); }
void AboutPage::OpenFacebook() { OpenWebAddress(m_g, QString(), false); }
void AboutPage::OpenSite() { OpenWebAddress(m_g, EditionInfo::SiteUrl(m_g.edition), false); }
