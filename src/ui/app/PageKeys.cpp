/*
 * Turns key presses on the window into clicks on buttons of the layer in front, so the pages get
 * their keys without wiring any of them. The constructor installs the filter on the window. On
 * each press, eventFilter first gives Return and Enter to a focused multi-line text or a focused
 * plain button. It then asks the layer callback for the front widget, and ButtonFor finds the
 * first table row for that key and searches the layer's buttons by object name. Esc with no
 * matching button hides a layer marked with ClosedByEscape.
 */
#include "ui/app/PageKeys.h"
#include "ui/app/MainPageNames.h"
#include "ui/app/WidgetNames.h"

#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QTextEdit>

namespace {

// How a binding's name is compared with a button's object name: as its start, as its end, or as
// the whole name.
enum class Match { Prefix, Suffix, Exact };

struct Binding {
    int key;
    Qt::KeyboardModifiers modifiers;
    Match match;
    QString name;
};

// Keypad Enter carries the keypad modifier; it means the same as Return.
const Binding kBindings[] = {
    {Qt::Key_Escape, Qt::NoModifier, Match::Suffix, WidgetNames::BackSuffix},
    {Qt::Key_Return, Qt::NoModifier, Match::Suffix, WidgetNames::OkSuffix},
    {Qt::Key_Enter, Qt::NoModifier, Match::Suffix, WidgetNames::OkSuffix},
    {Qt::Key_N, Qt::ControlModifier, Match::Exact, MainPageNames::New},
    {Qt::Key_F5, Qt::NoModifier, Match::Prefix, WidgetNames::DownloadPrefix},
    {Qt::Key_Delete, Qt::NoModifier, Match::Prefix, WidgetNames::DeletePrefix},
};

bool matches(const QString& objectName, const Binding& b)
{
    switch (b.match) {
    case Match::Prefix: return objectName.startsWith(b.name);
    case Match::Suffix: return objectName.endsWith(b.name);
    case Match::Exact: return objectName == b.name;
    }
    // Not reached for the three listed values; it only gives every path a result.
    return false;
}

bool isMultiLineText(const QWidget* w)
{
    return qobject_cast<const QTextEdit*>(w) || qobject_cast<const QPlainTextEdit*>(w);
}

} // namespace

PageKeys::PageKeys(QWidget* window, std::function<QWidget*()> layer)
    : QObject(window), m_window(window), m_layer(std::move(layer))
{
    window->installEventFilter(this);
}

QAbstractButton* PageKeys::ButtonFor(QWidget* layer, int key, Qt::KeyboardModifiers modifiers)
{
    if (!layer)
        return nullptr;
    // The keypad bit is dropped before comparing, so keypad Enter (Key_Enter plus KeypadModifier)
    // meets the NoModifier row just as Return does.
    modifiers &= ~Qt::KeypadModifier;
    for (const Binding& b : kBindings) {
        // Only the first row whose key and modifiers are equal counts, so table order decides
        // between rows that share a key.
        if (b.key != key || b.modifiers != modifiers)
            continue;
        // findChildren searches the whole subtree, so a button deep inside the layer is found too.
        // The first one in child order whose name fits, that is visible within the layer and
        // enabled, wins.
        const auto buttons = layer->findChildren<QAbstractButton*>();
        for (QAbstractButton* button : buttons)
            if (matches(button->objectName(), b) && button->isVisibleTo(layer) && button->isEnabled())
                return button;
        // A fitting row with no usable button ends the search; later rows are not tried.
        return nullptr;
    }
    return nullptr;
}

bool PageKeys::eventFilter(QObject* watched, QEvent* event)
{
    // Any other event, or a press sent to another object, passes on untouched.
    if (watched != m_window || event->type() != QEvent::KeyPress)
        return false;
    auto* key = static_cast<QKeyEvent*>(event);
    if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
        QWidget* focus = QApplication::focusWidget();
        // A multi-line text keeps its line breaks, even when it lets one through.
        if (isMultiLineText(focus))
            return false;
        // Enter on a push button or list row that Tab brought the focus to presses it; a check
        // box or switch is turned with Space, and Enter still means OK there.
        if (auto* focused = qobject_cast<QAbstractButton*>(focus);
            focused && !focused->isCheckable() && m_window->isAncestorOf(focused)) {
            focused->click();
            return true;
        }
    }
    // The layer is asked again on every press, so whatever popup or page is in front at that
    // moment decides.
    QWidget* layer = m_layer();
    QAbstractButton* button = ButtonFor(layer, key->key(), key->modifiers());
    if (!button) {
        // Only a plain Esc hides a marked layer, and only when the layer has no usable back
        // button.
        if (key->key() == Qt::Key_Escape && key->modifiers() == Qt::NoModifier && layer &&
            layer->property(ClosedByEscape).toBool()) {
            layer->hide();
            return true;
        }
        return false;
    }
    // Returning true consumes the key, so the focused widget does not act on it as well.
    button->click();
    return true;
}
