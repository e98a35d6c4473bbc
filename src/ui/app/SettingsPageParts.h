#pragma once
// Controls that the settings, company and About pages are built from.
#include <QString>

class ItemList;
class ListItem;
class PageHost;
class QCheckBox;
class QLineEdit;
class QScrollArea;
class QToolButton;
class QWidget;
class AppPage;
class Session;

namespace SettingsPageParts {
// A line edit with this object name; a masked one shows dots.
QLineEdit* lineEdit(const QString& name, bool masked = false);
QCheckBox* checkBox(const QString& name);
// A row with a caption that follows the captions store and, optionally, an editor on the
// right. A caption that carries a term opens the term editor on a long press.
ListItem* captionRow(Session& g, PageHost& w, ItemList* list, const QString& name, const QString& design, QWidget* editor);
// Filled edits show the start of their text, not its end.
void fillEdit(QLineEdit* e, const QString& text);
// A white band in the list that holds a widget over the whole width (a memo, the footers).
QWidget* band(const QString& name, QWidget* content);
QScrollArea* scrolled(QWidget* content);
QToolButton* topButton(AppPage* page, const QString& name);
} // namespace SettingsPageParts
