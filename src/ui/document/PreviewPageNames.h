#pragma once
// The object names of the preview page. Tests find the controls by these names and stored files
// refer to some, so each is spelled here once and used by its constant.
#include <QString>

namespace PreviewPageNames {
inline const QString Page = QStringLiteral("TabItemInfo");
inline const QString Title = QStringLiteral("LabelInfo");
inline const QString Back = QStringLiteral("SBInfoTerug");
inline const QString Mail = QStringLiteral("SBInfoEmail");
inline const QString Sheet = QStringLiteral("TMSFMXGrid1");
} // namespace PreviewPageNames
