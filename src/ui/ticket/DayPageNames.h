#pragma once
// The object names of the page of one day of the week. Tests find the controls by these names and
// stored files refer to some, so each is spelled here once and used by its constant.
#include <QString>

namespace DayPageNames {
inline const QString Page = QStringLiteral("TabItemDag");
inline const QString Title = QStringLiteral("LabelDag");
inline const QString Back = QStringLiteral("SBDagTerug");
inline const QString Ok = QStringLiteral("SBDagOK");
inline const QString List = QStringLiteral("ListBoxDag");
inline const QString Date = QStringLiteral("DateEditDag");
inline const QString DateItem = QStringLiteral("ListBoxItemDagDatum");
inline const QString WorkTimeItem = QStringLiteral("ListBoxItemDagWerktijd");
inline const QString WorkTimeEdit = QStringLiteral("TimeEditWerktijd");
inline const QString WorkTimePlus = QStringLiteral("ButtonPlusWerktijd");
inline const QString WorkTimeMinus = QStringLiteral("ButtonMinWerktijd");
inline const QString OvertimeItem = QStringLiteral("ListBoxItemDagOverwerk");
inline const QString OvertimeEdit = QStringLiteral("TimeEditOverwerk");
inline const QString OvertimePlus = QStringLiteral("ButtonPlusOverwerk");
inline const QString OvertimeMinus = QStringLiteral("ButtonMinOverwerk");
inline const QString TravelTimeItem = QStringLiteral("ListBoxItemDagReistijd");
inline const QString TravelTimeEdit = QStringLiteral("TimeEditReistijd");
inline const QString TravelTimePlus = QStringLiteral("ButtonPlusReistijd");
inline const QString TravelTimeMinus = QStringLiteral("ButtonMinReistijd");
inline const QString DistanceBox = QStringLiteral("NumberBoxKilometer");
inline const QString DistancePlus = QStringLiteral("ButtonPlusKilometer");
inline const QString DistanceMinus = QStringLiteral("ButtonMinKilometer");
inline const QString DistanceItem = QStringLiteral("ListBoxItemAfstand");
} // namespace DayPageNames
