#pragma once
// The object names of the templates page and its popups. Tests find the controls by these names and
// stored files refer to some, so each is spelled here once and used by its constant.
#include <QString>

namespace TemplatePageNames {
inline const QString Page = QStringLiteral("TabItemSjablonen");
inline const QString Title = QStringLiteral("LabelSjablonen");
inline const QString Back = QStringLiteral("SBSjablonenTerug");
inline const QString Empty = QStringLiteral("LabelGeenSjablonen");
inline const QString List = QStringLiteral("ListBoxSjablonen");

// A template's row: this followed by its number, from 1
inline const QString TemplateItemPrefix = QStringLiteral("ListBoxItemSjablonen");
inline const QString NewChoice = QStringLiteral("PopupNieuw");
inline const QString Actions = QStringLiteral("PopupSjabloon");
inline const QString NamePopup = QStringLiteral("PopupSjabloonNaam");
inline const QString NewItem = QStringLiteral("ListBoxItemNieuw");
inline const QString StartItem = QStringLiteral("ListBoxItemSjabloonStart");
inline const QString RenameItem = QStringLiteral("ListBoxItemSjabloonHernoem");
inline const QString DeleteItem = QStringLiteral("ListBoxItemSjabloonVerwijder");

// A template in the choice of a new ticket: this followed by its number, from 0
inline const QString ChoiceItemPrefix = QStringLiteral("ListBoxItemKeuze");
} // namespace TemplatePageNames
