/*
 * Builds the popups that dim the window and centre a white panel over it: the base OverlayPopup, a
 * list of choices and a name entry. OverlayPopup covers its parent window and stays hidden until
 * popUp. It re-centres the panel on the window's resizes and hides on a press outside the panel.
 * ChoicePopup rebuilds its rows on every Open and reports the tapped row's name. NamePopup reuses
 * one edit and reports a trimmed, non-empty name. Each popup hides itself before it emits its
 * result.
 */
#include "ui/app/Popups.h"

#include "ui/app/PageKeys.h"

#include "ui/app/Widgets.h"
#include "core/settings/Jargon.h"
#include "ui/app/PopupNames.h"
#include "ui/app/WidgetNames.h"

#include <QEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
// Upper bound on the panel width in pixels; a narrower window gets its own width less 40.
constexpr int kMaxPanelWidth = 380;
}

OverlayPopup::OverlayPopup(const QString& objectName, QWidget* window) : QWidget(window)
{
    setObjectName(objectName);
    // Esc closes it like a tap beside the panel, where it has no "Terug" of its own.
    setProperty(PageKeys::ClosedByEscape, true);
    // Without this attribute a plain QWidget would not paint the stylesheet background, and the
    // ground would not be dimmed.
    setAttribute(Qt::WA_StyledBackground);
    // The selectors are scoped by this popup's object name, so the pages beneath and other popups
    // do not pick up these styles.
    setStyleSheet(QStringLiteral("#%1 { background: rgba(0, 0, 0, 90); }"
                                 "#%1 QFrame#%1Panel { background: white; border-radius: 10px; }")
                      .arg(objectName));
    m_panel = new QFrame(this);
    m_panel->setObjectName(objectName + WidgetNames::PanelSuffix);
    auto* v = new QVBoxLayout(m_panel);
    v->setContentsMargins(0, 12, 0, 12);
    m_title = new QLabel(m_panel);
    m_title->setObjectName(objectName + WidgetNames::TitleSuffix);
    m_title->setAlignment(Qt::AlignCenter);
    m_title->setWordWrap(true);
    m_title->setStyleSheet(QStringLiteral("font-weight: bold; color: #1F4E79; padding: 0 12px 6px 12px;"));
    v->addWidget(m_title);
    // Watching the window lets an open popup follow its resizes (see eventFilter).
    window->installEventFilter(this);
    hide();
}

void OverlayPopup::popUp()
{
    // The panel is placed before show, so the first paint already has the right geometry.
    placePanel();
    show();
    // Raising puts it above siblings made later, such as the progress band.
    raise();
}

void OverlayPopup::placePanel()
{
    const QWidget* w = parentWidget();
    setGeometry(0, 0, w->width(), w->height());
    // Example: a 400-wide window gives min(360, 380) = 360; a 1000-wide one gives 380. The height
    // is the panel's hint, capped at the window height less 40, and halving the spare room centres
    // the panel.
    const int width = std::min(w->width() - 40, kMaxPanelWidth);
    m_panel->setFixedWidth(width);
    // The width is fixed before adjustSize, so the word-wrapped title and rows get a height that
    // fits that width.
    m_panel->adjustSize();
    const int height = std::min(m_panel->sizeHint().height(), w->height() - 40);
    m_panel->setGeometry((w->width() - width) / 2, (w->height() - height) / 2, width, height);
}

void OverlayPopup::mousePressEvent(QMouseEvent* e)
{
    // A tap beside the panel closes the popup, as "Terug" would.
    if (!m_panel->geometry().contains(e->position().toPoint()))
        hide();
    // The press is accepted in both cases, so it is not passed on to the window.
    e->accept();
}

bool OverlayPopup::eventFilter(QObject* watched, QEvent* e)
{
    // A hidden popup is skipped; popUp places it afresh when it opens.
    if (watched == parentWidget() && e->type() == QEvent::Resize && isVisible())
        placePanel();
    return QWidget::eventFilter(watched, e);
}

// ---------------------------------------------------------------------------------------------

ChoicePopup::ChoicePopup(const QString& objectName, QWidget* window) : OverlayPopup(objectName, window) {}

void ChoicePopup::Open(const QString& heading, const QList<Choice>& choices)
{
    title()->setText(heading);
    title()->setVisible(!heading.isEmpty());
    // Each Open deletes the previous list, its rows and their connections; on the first Open this
    // deletes a null pointer and does nothing.
    delete m_list;
    m_list = new ItemList(objectName() + WidgetNames::ListSuffix, panel());
    for (const Choice& c : choices) {
        ListItem* item = m_list->addItem(c.name, c.caption);
        item->setChevron(false);
        if (!c.icon.isEmpty())
            item->setIconName(c.icon);
        // Copied by value, so each row's lambda reports its own name.
        const QString name = c.name;
        connect(item, &QAbstractButton::clicked, this, [this, name] {
            // Hidden before the emit, so a handler that opens a popup again finds this one already
            // closed.
            hide();
            emit chosen(name);
        });
    }
    panel()->layout()->addWidget(m_list);
    popUp();
}

// ---------------------------------------------------------------------------------------------

NamePopup::NamePopup(Jargon& j, const QString& objectName, QWidget* window) : OverlayPopup(objectName, window)
{
    auto* box = new QWidget(panel());
    auto* v = new QVBoxLayout(box);
    v->setContentsMargins(12, 0, 12, 0);
    m_edit = new QLineEdit(box);
    m_edit->setObjectName(PopupNames::NameEdit);
    auto* buttons = new QHBoxLayout;
    auto* back = new QPushButton(box);
    back->setObjectName(PopupNames::NameBack);
    // The back caption comes from the captions store, with "Terug" as its design text; OK keeps a
    // fixed text.
    BindCaption(j, back, PopupNames::NameBack, QStringLiteral("Terug"));
    auto* ok = new QPushButton(QStringLiteral("OK"), box);
    ok->setObjectName(PopupNames::NameOk);
    buttons->addWidget(back);
    buttons->addWidget(ok);
    v->addWidget(m_edit);
    v->addLayout(buttons);
    panel()->layout()->addWidget(box);
    // "Terug" only hides the popup; it emits nothing.
    connect(back, &QPushButton::clicked, this, &QWidget::hide);
    connect(ok, &QPushButton::clicked, this, &NamePopup::accept);
    // Enter in the edit reaches OK through the window's keys (the popup is the layer in front):
    // answering returnPressed here as well would hide the popup first and let the same key press
    // the OK of the page beneath.
}

void NamePopup::Open(const QString& heading, const QString& name)
{
    title()->setText(heading);
    m_edit->setText(name);
    // Everything is selected, so typing replaces the proposed name.
    m_edit->selectAll();
    popUp();
    // Focus is set after popUp because a hidden widget cannot take it.
    m_edit->setFocus();
}

void NamePopup::accept()
{
    // Example: "  Bus 3 " becomes "Bus 3"; "   " becomes empty, and the popup stays open with no
    // signal.
    const QString name = m_edit->text().trimmed();
    if (name.isEmpty())
        return;
    hide();
    emit accepted(name);
}
