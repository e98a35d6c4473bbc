#pragma once
// The object names of the main window and its main page: the current ticket's menu, the side menu,
// the badge bar and the bottom bar. Tests find the controls by these names and stored files refer
// to some, so each is spelled here once and used by its constant.
#include <QString>

namespace MainPageNames {
// The window
inline const QString Window = QStringLiteral("FMain");
inline const QString Scroll = QStringLiteral("VertScrollBox1");
inline const QString Content = QStringLiteral("Layout1");
inline const QString PageStack = QStringLiteral("TabControl1");
inline const QString SoundPlayer = QStringLiteral("MediaPlayer1");

// The main page and its top bar
inline const QString Page = QStringLiteral("TabItemMain");
inline const QString TopBar = QStringLiteral("ToolBarmainTop");
inline const QString MenuButton = QStringLiteral("SBMenu");
inline const QString Title = QStringLiteral("LabelMain");
inline const QString New = QStringLiteral("SBNew");

// The menu of the current ticket; the caption of each item is stored under its name
inline const QString Menu = QStringLiteral("ListBoxMain");
inline const QString GeneralItem = QStringLiteral("ListBoxItemAlgemeen");
inline const QString TypeItem = QStringLiteral("ListBoxItemType");
inline const QString WeekItem = QStringLiteral("ListBoxItemSpecificatie");
inline const QString UsedPartsItem = QStringLiteral("ListBoxItemGebruikt");
inline const QString NeededPartsItem = QStringLiteral("ListBoxItemBenodigd");
inline const QString PhotosItem = QStringLiteral("ListBoxItem43");
inline const QString PreviewItem = QStringLiteral("ListBoxItemBekijk");
inline const QString SignItem = QStringLiteral("ListBoxItemOndertekening");
inline const QString SaveAsTemplateItem = QStringLiteral("ListBoxItemSjabloon");

// The side menu
inline const QString SideMenu = QStringLiteral("ListBoxMenu");
inline const QString SideMenuHeader = QStringLiteral("ListBoxHeaderMenu");
inline const QString ClientsItem = QStringLiteral("ListBoxItemOG");
inline const QString PartsItem = QStringLiteral("ListBoxItemOD");
inline const QString TemplatesItem = QStringLiteral("ListBoxItemSjablonen");
inline const QString ReportItem = QStringLiteral("ListBoxItemRapport");

// The badge bar: each button with the label that carries its count
inline const QString BadgeBar = QStringLiteral("ToolBar1");
inline const QString TicketsBadgeButton = QStringLiteral("SBBadgeKV");
inline const QString TicketsBadge = QStringLiteral("BadgeKV");
inline const QString ClientsBadgeButton = QStringLiteral("SBBadgeOG");
inline const QString ClientsBadge = QStringLiteral("BadgeOG");
inline const QString PartsBadgeButton = QStringLiteral("SBBadgeOD");
inline const QString PartsBadge = QStringLiteral("BadgeOD");
inline const QString OutboxBadgeButton = QStringLiteral("SBBadgeOutbox");
inline const QString OutboxBadge = QStringLiteral("BadgeOutbox");
inline const QString ConflictsBadgeButton = QStringLiteral("SBBadgeConflicten");
inline const QString ConflictsBadge = QStringLiteral("BadgeConflicten");

// The bottom bar
inline const QString BottomBar = QStringLiteral("ToolBarMainBottom");
inline const QString Overview = QStringLiteral("SBOverzicht");
inline const QString Settings = QStringLiteral("SBConfig");
inline const QString Sync = QStringLiteral("SBSync");
inline const QString Company = QStringLiteral("SBPro");
inline const QString About = QStringLiteral("SBAbout");
} // namespace MainPageNames
