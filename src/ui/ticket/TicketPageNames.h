#pragma once
// The object names of the general, type and week pages of the ticket. Tests find the controls by
// these names and stored files refer to some, so each is spelled here once and used by its
// constant.
#include <QString>

namespace TicketPageNames {
// General
inline const QString GeneralPage = QStringLiteral("TabItemAlgemeen");
inline const QString GeneralTitle = QStringLiteral("LabelAlgemeen");
inline const QString GeneralBack = QStringLiteral("SBAlgemeenTerug");
inline const QString GeneralOk = QStringLiteral("SBAlgemeenOK");
inline const QString GeneralList = QStringLiteral("ListBoxAlgemeen");
inline const QString TicketNumberEdit = QStringLiteral("EditBonnr");
inline const QString DateEdit = QStringLiteral("DateEditAlg");
inline const QString ProjectNumberEdit = QStringLiteral("EditProjectnr");
inline const QString OrderNumberEdit = QStringLiteral("EditOpdrachtnr");
inline const QString CodeEdit = QStringLiteral("EditCode");
inline const QString ClientEdit = QStringLiteral("EditOpdrachtgever");
inline const QString ContactPersonEdit = QStringLiteral("EditContactpers");
inline const QString ClientEmailEdit = QStringLiteral("EditEmailOpdrachtgever");
inline const QString WorkLocationEdit = QStringLiteral("EditWerklocatie");
inline const QString TicketNumberItem = QStringLiteral("ListBoxItem2");
inline const QString DateItem = QStringLiteral("ListBoxItemAlgDatum");
inline const QString ProjectNumberItem = QStringLiteral("ListBoxItemProjectNr");
inline const QString OrderNumberItem = QStringLiteral("ListBoxItemOpdrachtNr");
inline const QString CodeItem = QStringLiteral("ListBoxItemCode");
inline const QString ClientItem = QStringLiteral("ListBoxItemOpdrachtgever");
inline const QString ContactItem = QStringLiteral("ListBoxItemContact");
inline const QString EmailItem = QStringLiteral("ListBoxItemEmail");
inline const QString WorkLocationItem = QStringLiteral("ListBoxItemWerkLocatie");
inline const QString WorkHeader = QStringLiteral("ListBoxItemWerkzaamheden");
inline const QString WorkMemo = QStringLiteral("MemoWerkzaamheden");
inline const QString WorkLines = QStringLiteral("LabelRegelsWerkzaamheden");

// Type
inline const QString TypePage = QStringLiteral("TabItemType");
inline const QString TypeTitle = QStringLiteral("LabelType");
inline const QString TypeBack = QStringLiteral("SBTypeTerug");
inline const QString TypeOk = QStringLiteral("SBTypeOK");
inline const QString TypeList = QStringLiteral("ListBoxType");
inline const QString TimeAndMaterialsItem = QStringLiteral("ListBoxItemRegie");
inline const QString ProjectItem = QStringLiteral("ListBoxItemProject");
inline const QString InspectionItem = QStringLiteral("ListBoxItemInspectie");
inline const QString ExtraWorkItem = QStringLiteral("ListBoxItemMeerwerk");
inline const QString FinishedItem = QStringLiteral("ListBoxItemGereed");
inline const QString StandbyItem = QStringLiteral("ListBoxItemWaakdienst");

// A type's check box, and a free type's name edit and row: these followed by the type's number
inline const QString TypeCheckPrefix = QStringLiteral("CheckBox");
inline const QString TypeNameEditPrefix = QStringLiteral("EditType");
inline const QString TypeRowPrefix = QStringLiteral("ListBoxItemType");

// Week
inline const QString WeekPage = QStringLiteral("TabItemSpecificatie");
inline const QString WeekTitle = QStringLiteral("LabelSpecificatie");
inline const QString WeekBack = QStringLiteral("SBSpecificatieTerug");
inline const QString WeekOk = QStringLiteral("SBSpecificatieOK");
inline const QString WeekList = QStringLiteral("ListBoxSpecificatie");

// A day's row: this followed by the day's number, 1 for Monday
inline const QString DayItemPrefix = QStringLiteral("ListBoxItemDag");
} // namespace TicketPageNames
