// Controls that the settings, company and About pages are built from.
#include "ui/app/SettingsPageParts.h"
#include "core/ticket/Ticket.h"

#include "ui/app/ToggleSwitch.h"
#include "ui/app/Widgets.h"
#include "ui/app/NumberStepper.h"
#include "ui/app/PageHost.h"
#include "core/session/Session.h"
#include "core/base/WebAddress.h"
#include "core/base/Resources.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QEvent>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QScrollArea>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>


namespace SettingsPageParts {

QLineEdit* lineEdit(const QString& name, bool masked)
{
    auto* e = new QLineEdit;
    e->setObjectName(name);
    if (masked)
        e->setEchoMode(QLineEdit::Password);
    return e;
}

QCheckBox* checkBox(const QString& name)
{
    auto* c = new QCheckBox;
    c->setObjectName(name);
    c->setLayoutDirection(Qt::RightToLeft); // the box sits at the right edge of its row
    c->setProperty("kvRowCheck", true);
    return c;
}

// A row with a caption that follows the captions store and, optionally, an editor on the
// right. A caption that carries a term opens the term editor on a long press.
ListItem* captionRow(Session& g, PageHost& w, ItemList* list, const QString& name, const QString& design, QWidget* editor)
{
    ListItem* item = list->addItem(name, QString());
    BindCaption(g.jargon, item, name, design);
    if (!g.jargon.TermKey(name).isEmpty())
        QObject::connect(item, &ListItem::longPressed, &w.HostWidget(), [&w, name] { w.OpenTermEditor(name); });
    if (editor) {
        item->setEditor(editor);
        item->setEditorStart(0.4); // the editors of a page form one column
    }
    return item;
}

// Filled edits show the start of their text, not its end.
void fillEdit(QLineEdit* e, const QString& text)
{
    e->setText(text);
    e->setCursorPosition(0);
}

// A white band in the list that holds a widget over the whole width (a memo, the footers).
QWidget* band(const QString& name, QWidget* content)
{
    auto* holder = new QWidget;
    holder->setObjectName(name);
    holder->setAttribute(Qt::WA_StyledBackground);
    holder->setStyleSheet(QStringLiteral("#%1 { background: white; border-bottom: 1px solid #DDDDDD; }").arg(name));
    auto* l = new QVBoxLayout(holder);
    l->setContentsMargins(12, 8, 12, 8);
    l->addWidget(content);
    return holder;
}

QScrollArea* scrolled(QWidget* content)
{
    auto* area = new QScrollArea;
    area->setWidgetResizable(true);
    area->setFrameShape(QFrame::NoFrame);
    area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    area->setWidget(content);
    area->viewport()->setAutoFillBackground(false);
    content->setAutoFillBackground(false);
    return area;
}

QToolButton* topButton(AppPage* page, const QString& name)
{
    return page->findChild<QToolButton*>(name);
}
} // namespace SettingsPageParts
