/*
 * Names are grouped by page: catalogue, part and lines. On the part page each row has an Item name
 * for the list row and a second name for the editor inside it. QuantityBox with QuantityMinus and
 * QuantityPlus, and the three Price names, name a stepper's field and its two buttons.
 */
#pragma once
// The object names of the parts catalogue, the part page and the page of the ticket's part lines.
// Tests find the controls by these names and stored files refer to some, so each is spelled here
// once and used by its constant.
#include <QString>

namespace PartPageNames {
// The catalogue
inline const QString CataloguePage = QStringLiteral("TabItemDBOnderdelen");
inline const QString CatalogueTitle = QStringLiteral("LabelDBOnderdeel");
inline const QString CatalogueBack = QStringLiteral("SBDBOnderdeelTerug");
inline const QString Load = QStringLiteral("SBLoadOnderdeel");
// With the CursorGridNames prefixes this gives SearchEditOD, BindNavigatorOD and FNCGridOD.
// PartPages also downloads the catalogue under its lower-case form "od".
inline const QString GridCode = QStringLiteral("OD");
inline const QString Delete = QStringLiteral("SBDeleteOnderdeelDB");
inline const QString SelectAll = QStringLiteral("SBSelectAllOdd");
inline const QString Download = QStringLiteral("SBDownloadOD");
inline const QString Add = QStringLiteral("SBAddOnderdeelDB");

// The part
inline const QString PartPage = QStringLiteral("TabItemOnderdeel");
inline const QString PartTitle = QStringLiteral("LabelOnderdeel");
inline const QString PartBack = QStringLiteral("SBOnderdeelTerug");
inline const QString PartOk = QStringLiteral("SBOnderdeelOK");
inline const QString PartList = QStringLiteral("ListBoxOnderdeel");
// The six Item/Combo pairs from here down to FinishCombo are listed in PartPages' picker table in
// this order, one pair per composition picker.
inline const QString PipeItem = QStringLiteral("ListBoxLeiding");
inline const QString PipeCombo = QStringLiteral("ComboBoxLeiding");
inline const QString SizeItem = QStringLiteral("ListBoxMaat");
inline const QString SizeCombo = QStringLiteral("ComboBoxMaat");
inline const QString ThicknessItem = QStringLiteral("ListBoxDikte");
inline const QString ThicknessCombo = QStringLiteral("ComboBoxDikte");
inline const QString BendItem = QStringLiteral("ListBoxBWRond");
inline const QString BendCombo = QStringLiteral("ComboBoxRond");
inline const QString MaterialItem = QStringLiteral("ListBoxMateriaal");
inline const QString MaterialCombo = QStringLiteral("ComboBoxMateriaal");
inline const QString FinishItem = QStringLiteral("ListBoxAfwerking");
inline const QString FinishCombo = QStringLiteral("ComboBoxAfwerking");
// Names the button in the composition row that writes the composed text into the description
// field.
inline const QString Compose = QStringLiteral("ButtonSamenstellingOK");
inline const QString CompositionItem = QStringLiteral("ListBoxSamenstelling");
inline const QString PartNumberItem = QStringLiteral("ListBoxBestelNr");
inline const QString PartNumberEdit = QStringLiteral("EditBestelNr");
inline const QString DescriptionItem = QStringLiteral("ListBoxOmschr");
inline const QString DescriptionEdit = QStringLiteral("EditOmschr");
inline const QString QuantityBox = QStringLiteral("NumberBoxAantal");
inline const QString QuantityMinus = QStringLiteral("ButtonMinAantal");
inline const QString QuantityPlus = QStringLiteral("ButtonPlusAantal");
inline const QString QuantityItem = QStringLiteral("ListBoxAantal");
inline const QString PriceBox = QStringLiteral("NumberBoxPrijs");
inline const QString PriceMinus = QStringLiteral("ButtonMinPrijs");
inline const QString PricePlus = QStringLiteral("ButtonPlusPrijs");
inline const QString PriceItem = QStringLiteral("ListBoxPrijs");

// The ticket's part lines
inline const QString LinesPage = QStringLiteral("TabItemGB");
// This name is set directly on the title label, not bound as a caption, because the title text
// comes from the parts lines' Title for the list shown.
inline const QString LinesTitle = QStringLiteral("LabelGB");
inline const QString LinesBack = QStringLiteral("SBGBTerug");
inline const QString LinesOk = QStringLiteral("SBGBOK");
inline const QString LinesFilter = QStringLiteral("TableViewGBFilter");
inline const QString LinesTable = QStringLiteral("TableViewGB");
// The delete action's object name also serves as its caption key when it is registered with
// Jargon.
inline const QString LinesDeleteAction = QStringLiteral("TableViewGBDeleteAction");
inline const QString LinesDelete = QStringLiteral("SBDeleteGB");
inline const QString LinesAdd = QStringLiteral("SBAddGB");
} // namespace PartPageNames
