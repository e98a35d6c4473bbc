/*
 * Groups the names by tab, in the order in which the page builds its rows. Most settings come as a
 * pair: the control itself, and the list row that holds it with its caption.
 */
#pragma once
// The object names of the settings page and its four tabs. Tests find the controls by these names
// and stored files refer to some, so each is spelled here once and used by its constant.
#include <QString>

namespace SettingsPageNames {
// The page's object name; ShowPage finds the settings page by it.
inline const QString Page = QStringLiteral("TabItemConfig");
// Also the key under which the page title's caption is bound.
inline const QString Title = QStringLiteral("LabelConfig");
// The top-bar buttons are looked up in the page by these names to connect cancel and confirm.
inline const QString Back = QStringLiteral("SBConfigTerug");
inline const QString Ok = QStringLiteral("SBConfigOK");
// The QTabWidget that holds the four tab lists.
inline const QString Tabs = QStringLiteral("TabControlConfig");

// General
inline const QString GeneralTab = QStringLiteral("TabItemConfAlgemeen");
// Stepper names go to NumberStepper controls, Item names to the list rows; each row name is also
// the key of its caption.
inline const QString ScaleStepper = QStringLiteral("Schaal");
inline const QString ScaleItem = QStringLiteral("ListBoxItemSchaal");
inline const QString DeviceStepper = QStringLiteral("Unitnr");
inline const QString DeviceItem = QStringLiteral("ListBoxItemDevice");
inline const QString TicketNumberStepper = QStringLiteral("Bonnr");
inline const QString TicketNumberItem = QStringLiteral("ListBoxItemKolvarn");
// A check box, placed at the right edge of its row.
inline const QString RenumberCheck = QStringLiteral("CheckBoxCorrectie");
inline const QString RenumberItem = QStringLiteral("ListBoxItemCorrectie");
// Edit names go to line edits.
inline const QString MechanicEdit = QStringLiteral("EditMonteur");
inline const QString MechanicItem = QStringLiteral("ListBoxItemMonteur");
inline const QString MaxUsedStepper = QStringLiteral("MaxGebruikt");
inline const QString MaxUsedItem = QStringLiteral("ListBoxItemMaxGebruikt");
inline const QString MaxNeededStepper = QStringLiteral("MaxNodig");
// The two line maxima are coupled, so changing one can move the other.
inline const QString MaxNeededItem = QStringLiteral("ListBoxItemMaxNodig");

// E-mail
inline const QString MailTab = QStringLiteral("TabItemConfEmail");
inline const QString OfficeMailEdit = QStringLiteral("Editemail");
inline const QString OfficeMailItem = QStringLiteral("ListBoxItemEmailKantoor");
inline const QString MailAppCheck = QStringLiteral("CheckBoxStdApp");
inline const QString MailAppItem = QStringLiteral("ListBoxItemStdApp");
inline const QString PortStepper = QStringLiteral("Port");
inline const QString PortItem = QStringLiteral("ListBoxItemPort");
inline const QString SmtpEdit = QStringLiteral("EditSMTP");
inline const QString SmtpItem = QStringLiteral("ListBoxItemSMTP");
inline const QString MailUserEdit = QStringLiteral("EditUser");
inline const QString MailUserItem = QStringLiteral("ListBoxItemMailUser");
// The edit with this name masks its text.
inline const QString MailPasswordEdit = QStringLiteral("EditWW");
inline const QString MailPasswordItem = QStringLiteral("ListBoxItemMailWW");
inline const QString ReplyToEdit = QStringLiteral("EditReplyto");
inline const QString ReplyToItem = QStringLiteral("ListBoxItemAfzender");
inline const QString StartTlsCheck = QStringLiteral("CheckBoxStartTLS");
inline const QString StartTlsItem = QStringLiteral("ListBoxItemStartTLS");
// A header row with no editor; the memo sits in a full-width band just below it.
inline const QString MailTextHeader = QStringLiteral("ListBoxItemStdTekst");
// The multi-line memo itself; Enter in it keeps the line break rather than pressing OK.
inline const QString MailTextMemo = QStringLiteral("MemoMail");
// Names the band that holds the memo, not a caption row.
inline const QString MailTextItem = QStringLiteral("ListBoxItemMemoMail");

// Money
inline const QString MoneyTab = QStringLiteral("TabItemConfFinancieel");
// The two radio buttons share one row, named by RatesItem.
inline const QString PricesExRadio = QStringLiteral("RadioEx");
inline const QString PricesIncRadio = QStringLiteral("RadioInc");
// Holds the Ex and Inc radios in place of a single editor.
inline const QString RatesItem = QStringLiteral("ListBoxItemUurprijzen");
inline const QString WorkRateStepper = QStringLiteral("PrijsWerk");
inline const QString WorkTimeItem = QStringLiteral("ListBoxItemWerktijd");
inline const QString OvertimeRateStepper = QStringLiteral("PrijsOver");
inline const QString OvertimeItem = QStringLiteral("ListBoxItemOverwerk");
inline const QString TravelRateStepper = QStringLiteral("PrijsReis");
inline const QString TravelTimeItem = QStringLiteral("ListBoxItemReistijd");
inline const QString DistanceRateStepper = QStringLiteral("PrijsKM");
inline const QString DistanceRateItem = QStringLiteral("ListBoxItemAfstandPrijs");
inline const QString VatStepper = QStringLiteral("BTW");
inline const QString VatItem = QStringLiteral("ListBoxItemBTW");
// A toggle switch control, not a check box.
inline const QString AutoAmountsSwitch = QStringLiteral("SwitchAuto");
inline const QString AutoAmountsItem = QStringLiteral("ListBoxItemAuto");

// Language
inline const QString LanguageTab = QStringLiteral("TabItemConfInternationaal");
// The combo box whose index, not its text, is what the page reads back.
inline const QString LanguageCombo = QStringLiteral("ComboBoxLang");
inline const QString LanguageItem = QStringLiteral("ListBoxItemTaal");
inline const QString CurrencyEdit = QStringLiteral("EditValuta");
inline const QString CurrencyItem = QStringLiteral("ListBoxItemValuta");
inline const QString DistanceUnitEdit = QStringLiteral("EditAfstand");
// The last row of the language tab.
inline const QString DistanceUnitItem = QStringLiteral("ListBoxItemAfstandUnit");
} // namespace SettingsPageNames
