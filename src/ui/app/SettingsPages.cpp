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

    connect(topButton(m_page, "SBConfigOK"), &QToolButton::clicked, this, UserAction(m_g.seams, std::bind_front(&ConfigPage::ConfirmSettings, this)));
    connect(topButton(m_page, "SBConfigTerug"), &QToolButton::clicked, this, UserAction(m_g.seams, std::bind_front(&ConfigPage::CancelSettings, this)));
    // The scale previews at once over the whole interface.
    connect(m_scale, &NumberStepper::stepped, this, [this](double v) { emit ScaleChanged(v); });
    connect(m_maxUsedLines, &NumberStepper::valueChanged, this, UserAction(m_g.seams, std::bind_front(&ConfigPage::MaxUsedLinesChanged, this)));
    connect(m_maxNeededLines, &NumberStepper::valueChanged, this, UserAction(m_g.seams, std::bind_front(&ConfigPage::MaxNeededLinesChanged, this)));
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
    v.rates.work = m_workRate->value();
    v.rates.overtime = m_overtimeRate->value();
    v.rates.travel = m_travelRate->value();
    v.rates.distance = m_distanceRate->value();
    v.rates.vatPercentage = m_vatPercentage->value();
    v.rates.autoComp = m_autoAmounts->isChecked();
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
