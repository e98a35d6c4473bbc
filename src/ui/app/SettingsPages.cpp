/*
 * Builds the settings page once, in the constructor, as four tabs of captioned rows in the
 * window's page stack, and moves values between those controls and ConfigForm. OpenSettings fills
 * the controls from ConfigForm::Open and shows the page. ConfirmSettings reads them back through
 * ControlValues and hands them to ConfigForm::Confirm. CancelSettings writes nothing back and only
 * undoes the scale preview. While m_filling is set, the handlers that couple the two line maxima
 * and the memo handler ignore changes made by code.
 */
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
#include "ui/app/MainPageNames.h"
#include "ui/app/SettingsPageNames.h"
#include "ui/app/WidgetNames.h"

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

// ---- settings page --------------------------------------------------------------------------

ConfigPage::ConfigPage(PageHost& w) : QObject(&w.HostWidget()), m_w(w), m_g(w.session())
{
    // The page is built here once and added to the host at the end of build, so ShowPage can find
    // it from construction on.
    build();
}

ItemList* ConfigPage::addTab(const QString& name, const QString& caption)
{
    // The tab's holder carries the tab name; its list carries that name plus the list suffix.
    auto* list = new ItemList(name + WidgetNames::ListSuffix);
    list->setStyleSheet(QStringLiteral("#%1List { background: transparent; }").arg(name));
    auto* holder = new QWidget;
    holder->setObjectName(name);
    auto* v = new QVBoxLayout(holder);
    v->setContentsMargins(0, 8, 0, 0);
    v->addWidget(scrolled(list));
    // The tab caption is registered under the tab name, so it can be renamed like a row caption.
    m_g.jargon.Register(name, caption);
    const int index = m_tabs->addTab(holder, m_g.jargon.Caption(name));
    // The lambda keeps the tab text in step with later caption changes. It updates the tab by the
    // index captured here, which stays right only while no tab is inserted before it.
    connect(&m_g.jargon, &Jargon::CaptionChanged, m_tabs, [this, index, name](const QString& n, const QString& text) {
        if (n == name)
            m_tabs->setTabText(index, text);
    });
    return list;
}

ListItem* ConfigPage::addRow(ItemList* list, const QString& name, const QString& design, QWidget* editor)
{
    // Every row of this page goes through captionRow with this page's session and host.
    return captionRow(m_g, m_w, list, name, design, editor);
}

void ConfigPage::build()
{
    Jargon& j = m_g.jargon;
    m_page = new AppPage(SettingsPageNames::Page);
    BindCaption(j, m_page->topBar()->title(), SettingsPageNames::Title, QStringLiteral("Config"));
    BindCaption(j, m_page->topBar()->addLeft(SettingsPageNames::Back, QString()), SettingsPageNames::Back,
                QStringLiteral("Terug"));
    // OK keeps a fixed text; only the title and "Terug" follow the captions store.
    m_page->topBar()->addRight(SettingsPageNames::Ok, QStringLiteral("OK"));
    m_tabs = new QTabWidget(m_page->body());
    m_tabs->setObjectName(SettingsPageNames::Tabs);
    m_tabs->setUsesScrollButtons(false);
    m_page->bodyLayout()->setContentsMargins(0, 10, 0, 0);
    m_page->bodyLayout()->addWidget(m_tabs);

    // Algemeen
    ItemList* general = addTab(SettingsPageNames::GeneralTab, QStringLiteral("Algemeen"));
    m_scale = new NumberStepper(SettingsPageNames::ScaleStepper, 0, 1000, 1, 0.1);
    m_scale->setTypingAllowed(false); // only the buttons change the scale
    addRow(general, SettingsPageNames::ScaleItem, QStringLiteral("Schaal"), m_scale);
    m_unit = new NumberStepper(SettingsPageNames::DeviceStepper, 0, 1000, 0);
    m_unit->setSuffixLabel(QStringLiteral("nr"));
    addRow(general, SettingsPageNames::DeviceItem, QStringLiteral("Device"), m_unit);
    m_ticketNumber = new NumberStepper(SettingsPageNames::TicketNumberStepper, 0, 100000000, 0);
    m_ticketNumber->setSuffixLabel(QStringLiteral("nr"));
    addRow(general, SettingsPageNames::TicketNumberItem, QStringLiteral("Kolvarn"), m_ticketNumber);
    m_renumberTickets = checkBox(SettingsPageNames::RenumberCheck);
    addRow(general, SettingsPageNames::RenumberItem, QStringLiteral("Correctie bonnrs"), m_renumberTickets);
    m_mechanicName = lineEdit(SettingsPageNames::MechanicEdit);
    addRow(general, SettingsPageNames::MechanicItem, QStringLiteral("Monteur"), m_mechanicName);
    // Both maxima start with the design range 0..MaxPartLines; OpenSettings narrows them to what
    // the current ticket allows.
    m_maxUsedLines = new NumberStepper(SettingsPageNames::MaxUsedStepper, 0, MaxPartLines, 0);
    addRow(general, SettingsPageNames::MaxUsedItem, QStringLiteral("Max Gebruikt"), m_maxUsedLines);
    m_maxNeededLines = new NumberStepper(SettingsPageNames::MaxNeededStepper, 0, MaxPartLines, 0);
    addRow(general, SettingsPageNames::MaxNeededItem, QStringLiteral("Max Benodigd"), m_maxNeededLines);
    general->addStretch();

    // Email
    ItemList* mail = addTab(SettingsPageNames::MailTab, QStringLiteral("Email"));
    m_email = lineEdit(SettingsPageNames::OfficeMailEdit);
    addRow(mail, SettingsPageNames::OfficeMailItem, QStringLiteral("E-mail kantoor"), m_email);
    m_useMailApp = checkBox(SettingsPageNames::MailAppCheck);
    addRow(mail, SettingsPageNames::MailAppItem, QStringLiteral("Standaard Mail App"), m_useMailApp);
    m_port = new NumberStepper(SettingsPageNames::PortStepper, 0, 99999, 0, 0);
    addRow(mail, SettingsPageNames::PortItem, QStringLiteral("Port"), m_port);
    m_smtp = lineEdit(SettingsPageNames::SmtpEdit);
    addRow(mail, SettingsPageNames::SmtpItem, QStringLiteral("SMTP"), m_smtp);
    m_user = lineEdit(SettingsPageNames::MailUserEdit);
    addRow(mail, SettingsPageNames::MailUserItem, QStringLiteral("Gebruiker"), m_user);
    m_password = lineEdit(SettingsPageNames::MailPasswordEdit, true);
    addRow(mail, SettingsPageNames::MailPasswordItem, QStringLiteral("Wachtwoord"), m_password);
    m_reply = lineEdit(SettingsPageNames::ReplyToEdit);
    addRow(mail, SettingsPageNames::ReplyToItem, QStringLiteral("Afzender"), m_reply);
    m_startTls = checkBox(SettingsPageNames::StartTlsCheck);
    addRow(mail, SettingsPageNames::StartTlsItem, QStringLiteral("STARTTLS vereist"), m_startTls);
    // A caption-only row marked as a header; the memo band follows it.
    addRow(mail, SettingsPageNames::MailTextHeader, QStringLiteral("Standaard tekst"), nullptr)->setHeader(true);
    m_mailText = new QPlainTextEdit;
    m_mailText->setObjectName(SettingsPageNames::MailTextMemo);
    m_mailText->setMinimumHeight(140);
    mail->addWidget(band(SettingsPageNames::MailTextItem, m_mailText));
    mail->addStretch();

    // Financieel
    ItemList* money = addTab(SettingsPageNames::MoneyTab, QStringLiteral("Financieel"));
    // The radios share one row widget and one parent, so Qt keeps them mutually exclusive. The
    // leading stretch pushes them to the right end of the row.
    auto* radios = new QWidget;
    auto* rl = new QHBoxLayout(radios);
    rl->setContentsMargins(0, 0, 0, 0);
    rl->setSpacing(18);
    rl->addStretch(1);
    m_pricesEx = new QRadioButton(QStringLiteral("Ex"), radios);
    m_pricesEx->setObjectName(SettingsPageNames::PricesExRadio);
    m_pricesInc = new QRadioButton(QStringLiteral("Inc"), radios);
    m_pricesInc->setObjectName(SettingsPageNames::PricesIncRadio);
    rl->addWidget(m_pricesEx);
    rl->addWidget(m_pricesInc);
    addRow(money, SettingsPageNames::RatesItem, QStringLiteral("Uurprijzen"), radios);
    m_workRate = new NumberStepper(SettingsPageNames::WorkRateStepper, 0, 100000, 2);
    addRow(money, SettingsPageNames::WorkTimeItem, QStringLiteral("Werktijd"), m_workRate);
    m_overtimeRate = new NumberStepper(SettingsPageNames::OvertimeRateStepper, 0, 100000, 2);
    addRow(money, SettingsPageNames::OvertimeItem, QStringLiteral("Overwerk"), m_overtimeRate);
    m_travelRate = new NumberStepper(SettingsPageNames::TravelRateStepper, 0, 100000, 2);
    addRow(money, SettingsPageNames::TravelTimeItem, QStringLiteral("Reistijd"), m_travelRate);
    m_distanceRate = new NumberStepper(SettingsPageNames::DistanceRateStepper, 0, 100000, 2);
    addRow(money, SettingsPageNames::DistanceRateItem, QStringLiteral("Kilometerprijs"), m_distanceRate);
    m_vatPercentage = new NumberStepper(SettingsPageNames::VatStepper, 0, 100, 2);
    addRow(money, SettingsPageNames::VatItem, QStringLiteral("BTW %"), m_vatPercentage);
    m_autoAmounts = new ToggleSwitch(SettingsPageNames::AutoAmountsSwitch);
    addRow(money, SettingsPageNames::AutoAmountsItem, QStringLiteral("Berekening bedragen"), m_autoAmounts);
    money->addStretch();

    // Taal
    ItemList* lang = addTab(SettingsPageNames::LanguageTab, QStringLiteral("Taal"));
    m_lang = new QComboBox;
    m_lang->setObjectName(SettingsPageNames::LanguageCombo);
    // The order of these codes matters, because the page saves and restores the current index
    // rather than the code.
    m_lang->addItems({QStringLiteral("de"), QStringLiteral("en"), QStringLiteral("es"), QStringLiteral("fr"), QStringLiteral("nl")});
    addRow(lang, SettingsPageNames::LanguageItem, QStringLiteral("Taal"), m_lang);
    m_currency = lineEdit(SettingsPageNames::CurrencyEdit);
    addRow(lang, SettingsPageNames::CurrencyItem, QStringLiteral("Valuta"), m_currency);
    m_distanceUnit = lineEdit(SettingsPageNames::DistanceUnitEdit);
    addRow(lang, SettingsPageNames::DistanceUnitItem, QStringLiteral("Afstand"), m_distanceUnit);
    lang->addStretch();

    // OK and "Terug" are the top-bar buttons found by their names; both handlers run through
    // UserAction with the session's seams.
    connect(topButton(m_page, SettingsPageNames::Ok), &QToolButton::clicked, this, UserAction(m_g.seams, std::bind_front(&ConfigPage::ConfirmSettings, this)));
    connect(topButton(m_page, SettingsPageNames::Back), &QToolButton::clicked, this, UserAction(m_g.seams, std::bind_front(&ConfigPage::CancelSettings, this)));
    // The scale previews at once over the whole interface.
    connect(m_scale, &NumberStepper::stepped, this, [this](double v) { emit ScaleChanged(v); });
    // Each maximum has its own coupling handler that adjusts the other (see MaxUsedLinesChanged).
    connect(m_maxUsedLines, &NumberStepper::valueChanged, this, UserAction(m_g.seams, std::bind_front(&ConfigPage::MaxUsedLinesChanged, this)));
    connect(m_maxNeededLines, &NumberStepper::valueChanged, this, UserAction(m_g.seams, std::bind_front(&ConfigPage::MaxNeededLinesChanged, this)));
    // The memo writes to the session settings on every change, not only on OK.
    connect(m_mailText, &QPlainTextEdit::textChanged, this, &ConfigPage::MailTextChanged);
    // The page is added last, once all its controls exist.
    m_w.AddPage(m_page);
}

void ConfigPage::OpenSettings()
{
    // The stored values for every control, read before any box is touched.
    const ConfigValues v = ConfigForm::Open(m_g);
    m_filling = true; // no coupling while the boxes are filled
    m_scale->setValue(v.scale);
    m_unit->setValue(v.unit);
    fillEdit(m_mechanicName, v.mechanic);
    fillEdit(m_email, v.email);
    m_ticketNumber->setValue(v.ticketCounter);
    m_renumberTickets->setChecked(v.renumberTickets);
    m_workRate->setValue(v.rates.work);
    m_overtimeRate->setValue(v.rates.overtime);
    m_travelRate->setValue(v.rates.travel);
    m_distanceRate->setValue(v.rates.distance);
    m_vatPercentage->setValue(v.rates.vatPercentage);
    m_autoAmounts->setChecked(v.rates.autoComp);
    m_pricesInc->setChecked(v.rates.vatIncluded);
    m_pricesEx->setChecked(!v.rates.vatIncluded);
    // The values first, within the design range; then the ranges the current ticket allows.
    m_maxUsedLines->setRange(0, MaxPartLines);
    m_maxNeededLines->setRange(0, MaxPartLines);
    m_maxUsedLines->setValue(v.maxUsedLines);
    m_maxNeededLines->setValue(v.maxNeededLines);
    const NumberRange used = ConfigForm::MaxUsedRange(m_g), needed = ConfigForm::MaxNeededRange(m_g);
    m_maxUsedLines->setRange(used.min, used.max);
    m_maxNeededLines->setRange(needed.min, needed.max);
    // An index into the five language codes added in build.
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
    // The page opens on the first tab each time.
    m_tabs->setCurrentIndex(0);
    m_w.ShowPage(SettingsPageNames::Page);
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
    v.rates.work = m_workRate->value();
    v.rates.overtime = m_overtimeRate->value();
    v.rates.travel = m_travelRate->value();
    v.rates.distance = m_distanceRate->value();
    v.rates.vatPercentage = m_vatPercentage->value();
    v.rates.autoComp = m_autoAmounts->isChecked();
    // Only Inc is read, and Ex is taken as its opposite.
    v.rates.vatIncluded = m_pricesInc->isChecked();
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
    // box()->value() reads the committed value of the inner box, without taking over text that is
    // still being typed.
    v.maxUsedLines = m_maxUsedLines->box()->value();
    v.maxNeededLines = m_maxNeededLines->box()->value();
    // MaxUsedChanged may change v.maxNeededLines in place; only that field is written back.
    ConfigForm::MaxUsedChanged(v);
    // With m_filling set, the other box's valueChanged does not bounce into MaxNeededLinesChanged.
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
    // The mirror of MaxUsedChanged: only v.maxUsedLines is written back, under the same guard.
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
    // The page closes only after Confirm has returned and the main menu has been told about the
    // parts lines.
    m_w.ShowPage(MainPageNames::Page);
}

void ConfigPage::CancelSettings()
{
    // Undo a scale preview; nothing else is taken over.
    emit ScaleChanged(m_g.settings.device.scale);
    m_w.ShowPage(MainPageNames::Page);
}
