#pragma once
// The object names of the About page. Tests find the controls by these names and stored files refer
// to some, so each is spelled here once and used by its constant.
#include <QString>

namespace AboutPageNames {
inline const QString Page = QStringLiteral("TabItemAbout");
inline const QString TopBar = QStringLiteral("ToolBarAbout");
inline const QString Title = QStringLiteral("LabelAbout");
inline const QString Ok = QStringLiteral("SBAboutOK");
inline const QString IntroText = QStringLiteral("MemoBeg");
inline const QString VersionText = QStringLiteral("MemoInfo");
inline const QString IconFrame = QStringLiteral("Rectangle1");
inline const QString Icon = QStringLiteral("Image1");
inline const QString Links = QStringLiteral("ListBoxAbout");
inline const QString ReviewItem = QStringLiteral("ListBoxItemReview");
inline const QString FacebookItem = QStringLiteral("ListBoxItemFacebook");
inline const QString SiteItem = QStringLiteral("ListBoxItemSite");
} // namespace AboutPageNames
