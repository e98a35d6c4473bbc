#pragma once
// The object names of the periodic check of the cloud that keeps the main page's badges
// (MainPageNames) up to date. Tests find the controls by these names and stored files refer to
// some, so each is spelled here once and used by its constant.
#include <QString>

namespace PeriodicCheckNames {
inline const QString Timer = QStringLiteral("Timer1");
} // namespace PeriodicCheckNames
