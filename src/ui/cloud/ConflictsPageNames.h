#pragma once
// The object names of the conflicts page. Tests find the controls by these names and stored files
// refer to some, so each is spelled here once and used by its constant.
#include <QString>

namespace ConflictsPageNames {
inline const QString Page = QStringLiteral("TabItemConflicten");
inline const QString Title = QStringLiteral("TabItemConflictenTitle");
inline const QString Back = QStringLiteral("SBConflictenTerug");
inline const QString List = QStringLiteral("ListBoxConflicten");
inline const QString Fields = QStringLiteral("GridConflictVelden");
inline const QString KeepMine = QStringLiteral("SBConflictMijn");
inline const QString KeepTheirs = QStringLiteral("SBConflictAnder");
inline const QString KeepBoth = QStringLiteral("SBConflictBeide");
} // namespace ConflictsPageNames
