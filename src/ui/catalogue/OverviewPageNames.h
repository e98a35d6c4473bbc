#pragma once
// The object names of the overview of the tickets. Tests find the controls by these names and
// stored files refer to some, so each is spelled here once and used by its constant.
#include <QString>

namespace OverviewPageNames {
inline const QString Page = QStringLiteral("TabItemOverzicht");
inline const QString Title = QStringLiteral("LabelOverzicht");
inline const QString Back = QStringLiteral("SBOverzichtTerug");
inline const QString Load = QStringLiteral("SBLoad");
inline const QString GridCode = QStringLiteral("KV");
inline const QString Delete = QStringLiteral("SBDeleteBon");
inline const QString SelectAll = QStringLiteral("SBSelectAll");
inline const QString Download = QStringLiteral("SBDownloadKV");
inline const QString Upload = QStringLiteral("SBUploadKV");
inline const QString Copy = QStringLiteral("SBCopyBon");
inline const QString Add = QStringLiteral("SBAddBon");
} // namespace OverviewPageNames
