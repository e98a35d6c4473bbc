/*
 * The constants are grouped by page. Each row is named by an Item constant, and its editor by an
 * Edit, Box, Radio or Switch constant. The Item names are also the caption names passed to
 * BindCaption.
 */
#pragma once
// The object names of the client list and the client page with its two tabs. Tests find the
// controls by these names and stored files refer to some, so each is spelled here once and used by
// its constant.
#include <QString>

namespace ClientPageNames {
// The list
inline const QString ListPage = QStringLiteral("TabItemDBOpdrachtgevers");
// A caption name for the list page's title label, not the name of a widget of its own.
inline const QString ListTitle = QStringLiteral("LabelDBOpdrachtgever");
// Used both as the back button's object name and as its caption name.
inline const QString ListBack = QStringLiteral("SBDBOpdrachtgeverTerug");
inline const QString Load = QStringLiteral("SBLoadOpdrachtgever");
// The code handed to CursorGrid for the client grid.
inline const QString GridCode = QStringLiteral("OG");
// The four bottom-bar icon buttons of the list, in the order the list page creates them.
inline const QString Delete = QStringLiteral("SBDeleteOpdrachtgeverDB");
inline const QString SelectAll = QStringLiteral("SBSelectAllOG");
inline const QString Download = QStringLiteral("SBDownloadOG");
inline const QString Add = QStringLiteral("SBAddOpdrachtgeverDB");

// The client
inline const QString ClientPage = QStringLiteral("TabItemOpdrachtgever");
inline const QString ClientTitle = QStringLiteral("LabelOpdrachtgever");
inline const QString ClientBack = QStringLiteral("SBOpdrachtgeverTerug");
// The OK button gets a fixed text and no caption binding, so this is only its object name.
inline const QString ClientOk = QStringLiteral("SBOpdrachtgeverOK");
// GeneralTab and MoneyTab below name the scroll areas that hold each tab. Their inner lists carry
// the same name followed by WidgetNames::ListSuffix, and the tab texts follow the captions
// registered under these names.
inline const QString Tabs = QStringLiteral("TabControlOG");
inline const QString GeneralTab = QStringLiteral("TabItemOGAlgemeen");
// These come in pairs: the Item names the row and its caption, and the Edit names the line edit
// shown on the right of that row.
inline const QString NameItem = QStringLiteral("ListBoxItemOGNaam");
inline const QString NameEdit = QStringLiteral("EditXOpdrachtgever");
inline const QString ContactItem = QStringLiteral("ListBoxItemOGContact");
inline const QString ContactEdit = QStringLiteral("EditXContactpers");
inline const QString EmailItem = QStringLiteral("ListBoxItemOGEmail");
inline const QString EmailEdit = QStringLiteral("EditXEmail");
inline const QString AddressItem = QStringLiteral("ListBoxItemOGAdres");
inline const QString AddressEdit = QStringLiteral("EditXAdres");
inline const QString PostcodeItem = QStringLiteral("ListBoxItemOGPC");
inline const QString PostcodeEdit = QStringLiteral("EditXPC");
inline const QString PlaceItem = QStringLiteral("ListBoxItemOGPlaats");
inline const QString PlaceEdit = QStringLiteral("EditXPlaats");
inline const QString CountryItem = QStringLiteral("ListBoxItemOGLand");
inline const QString CountryEdit = QStringLiteral("EditXLand");
inline const QString PhoneItem = QStringLiteral("ListBoxItemOGTelnr");
inline const QString PhoneEdit = QStringLiteral("EditXTelnr");
inline const QString MobileItem = QStringLiteral("ListBoxItemOGMobnr");
inline const QString MobileEdit = QStringLiteral("EditXMobnr");
inline const QString MoneyTab = QStringLiteral("TabItemOGFinancieel");
// The two radio buttons share one exclusive group, so at most one of them is checked.
inline const QString PricesExRadio = QStringLiteral("RadioOGEx");
inline const QString PricesIncRadio = QStringLiteral("RadioOGInc");
// The row that holds the Ex/Inc radios.
inline const QString RatesItem = QStringLiteral("ListBoxItemOGUurprijzen");

// A rate's minus and plus buttons: these followed by the rate's suffix
inline const QString MinusButtonPrefix = QStringLiteral("ButtonOGMin");
// Each rate gets three names. For the work rate, the box is WorkRateBox and its buttons are
// MinusButtonPrefix + WorkRateSuffix and PlusButtonPrefix + WorkRateSuffix, that is
// "ButtonOGMinPrijsWerk" and "ButtonOGPlusPrijsWerk".
inline const QString PlusButtonPrefix = QStringLiteral("ButtonOGPlus");
// The work, overtime, travel and VAT rows open the term editor on a long press under these Item
// names. The distance row does not.
inline const QString WorkRateItem = QStringLiteral("ListBoxItemOGWerkTijd");
inline const QString WorkRateBox = QStringLiteral("NumberBoxOGPrijsWerk");
inline const QString WorkRateSuffix = QStringLiteral("PrijsWerk");
inline const QString OvertimeRateItem = QStringLiteral("ListBoxItemOGOverwerk");
inline const QString OvertimeRateBox = QStringLiteral("NumberBoxOGPrijsOver");
inline const QString OvertimeRateSuffix = QStringLiteral("PrijsOver");
inline const QString TravelRateItem = QStringLiteral("ListBoxItemOGReistijd");
inline const QString TravelRateBox = QStringLiteral("NumberBoxOGPrijsReis");
inline const QString TravelRateSuffix = QStringLiteral("PrijsReis");
inline const QString DistanceRateItem = QStringLiteral("ListBoxItemOGKmPrijs");
inline const QString DistanceRateBox = QStringLiteral("NumberBoxOGPrijsKM");
inline const QString DistanceRateSuffix = QStringLiteral("PrijsKM");
inline const QString VatItem = QStringLiteral("ListBoxItem18");
inline const QString VatBox = QStringLiteral("NumberBoxOGOB");
inline const QString VatSuffix = QStringLiteral("BTW");
// The object name of the check box that sets whether amounts are calculated.
inline const QString AutoAmountsSwitch = QStringLiteral("SwitchOGAuto");
inline const QString AutoAmountsItem = QStringLiteral("ListBoxItemOGAuto");
// Debtor and VAT number rows on the financial tab, holding plain line edits.
inline const QString DebtorNumberItem = QStringLiteral("ListBoxItemOGDebnr");
inline const QString DebtorNumberEdit = QStringLiteral("EditXDebnr");
inline const QString VatNumberItem = QStringLiteral("ListBoxItemOGBTWnr");
inline const QString VatNumberEdit = QStringLiteral("EditXBTWnr");
} // namespace ClientPageNames
