#pragma once
// The object names of the parts of the shared widgets, named after the widget they belong to (the
// widget's name followed or preceded by these), and the parts of names that the page keys go by.
// Tests find the controls by these names and stored files refer to some, so each is spelled here
// once and used by its constant.
#include <QString>

namespace WidgetNames {
// A page's top bar, body and bottom bar: the page's name followed by these
inline const QString TopBarSuffix = QStringLiteral("Top");
inline const QString BodySuffix = QStringLiteral("Body");
inline const QString BottomBarSuffix = QStringLiteral("Bottom");

// A popup's panel, title and list, and a tab's list: the popup's or the tab's name followed by
// these
inline const QString PanelSuffix = QStringLiteral("Panel");
inline const QString TitleSuffix = QStringLiteral("Title");
inline const QString ListSuffix = QStringLiteral("List");

// A number stepper: these followed by the stepper's name; its unit label is its name followed by
// UnitSuffix
inline const QString StepperPrefix = QStringLiteral("Stepper");
inline const QString NumberBoxPrefix = QStringLiteral("NumberBox");
inline const QString MinusButtonPrefix = QStringLiteral("ButtonMin");
inline const QString PlusButtonPrefix = QStringLiteral("ButtonPlus");
inline const QString UnitSuffix = QStringLiteral("Unit");

// The keys of a page go to the button whose name ends or starts with these
inline const QString BackSuffix = QStringLiteral("Terug");
inline const QString OkSuffix = QStringLiteral("OK");
inline const QString DownloadPrefix = QStringLiteral("SBDownload");
inline const QString DeletePrefix = QStringLiteral("SBDelete");
} // namespace WidgetNames
