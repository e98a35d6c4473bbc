#pragma once
// The object names of the grid of a catalogue: these followed by the grid's code (the page's
// GridCode), and its navigator's buttons: the navigator's name followed by these. Tests find the
// controls by these names and stored files refer to some, so each is spelled here once and used by
// its constant.
#include <QString>

namespace CursorGridNames {
inline const QString GridPrefix = QStringLiteral("CursorGrid");
inline const QString SearchPrefix = QStringLiteral("SearchEdit");
inline const QString NavigatorPrefix = QStringLiteral("BindNavigator");
inline const QString TablePrefix = QStringLiteral("FNCGrid");
inline const QString FirstButton = QStringLiteral("First");
inline const QString PriorButton = QStringLiteral("Prior");
inline const QString NextButton = QStringLiteral("Next");
inline const QString LastButton = QStringLiteral("Last");
inline const QString DeleteButton = QStringLiteral("Delete");
} // namespace CursorGridNames
