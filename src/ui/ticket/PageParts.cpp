/*
 * Small builders shared by the ticket pages. The top bar, list rows and their captions bind to
 * Jargon through BindCaption under the control's object name. Layout helpers place an editor at
 * the right of its row, either pushed right or in a column 52% of the row wide. A repeating round
 * step button, two icons painted in code, an added style sheet and an icon setter finish the set.
 * Each function stands alone and keeps no state between calls.
 */
#include "ui/ticket/PageParts.h"

#include "core/settings/Jargon.h"
#include "ui/app/Widgets.h"
#include "ui/app/PageHost.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <functional>

namespace PageParts {

// An empty backName or okName leaves that button out, and its pointer in the returned struct stays
// null.
TopBarButtons SetUpTopBar(Jargon& j, AppPage* page, const QString& titleName, const QString& title,
                          const QString& backName, const QString& okName)
{
    TopBarButtons buttons;
    // The title label takes titleName as its object name, and the same name is the Jargon key for
    // its caption.
    page->topBar()->title()->setObjectName(titleName);
    BindCaption(j, page->topBar()->title(), titleName, title);
    if (!backName.isEmpty()) {
        buttons.back = page->topBar()->addLeft(backName, QString());
        BindCaption(j, buttons.back, backName, QStringLiteral("Terug"));
    }
    if (!okName.isEmpty()) {
        buttons.ok = page->topBar()->addRight(okName, QString());
        BindCaption(j, buttons.ok, okName, QStringLiteral("OK"));
    }
    return buttons;
}

ListItem* AddRow(Jargon& j, ItemList* list, const QString& itemName, const QString& caption, QWidget* editor)
{
    // The row is created with no text; BindCaption then sets its caption from Jargon, using
    // caption as the default text.
    ListItem* item = list->addItem(itemName, QString());
    BindCaption(j, item, itemName, caption);
    if (editor)
        item->setEditor(editor);
    return item;
}

void OffersTermEditor(PageHost& main, ListItem* item)
{
    // HostWidget is the connection context, so the link ends when the host widget goes; the term
    // editor is opened for the row's object name.
    QObject::connect(item, &ListItem::longPressed, &main.HostWidget(), [&main, item] { main.OpenTermEditor(item->objectName()); });
}

QWidget* AlignRight(QWidget* widget)
{
    auto* box = new QWidget;
    auto* row = new QHBoxLayout(box);
    row->setContentsMargins(0, 0, 0, 0);
    row->addStretch(1);
    row->addWidget(widget);
    return box;
}

namespace {
// Holds one widget at its right edge, as wide as the right-hand column of the row.
class ColumnBox : public QWidget {
public:
    // The child is reparented into the box, so the box owns it and places it by hand in
    // resizeEvent.
    explicit ColumnBox(QWidget* child) : m_child(child) { child->setParent(this); }
    QSize sizeHint() const override { return m_child->sizeHint(); }

protected:
    void resizeEvent(QResizeEvent*) override
    {
        // The child is as wide as the smaller of the box and 52% of the parent row, and sits at
        // the right edge. For a 500-pixel row and a 400-pixel box, w is min(400, 260) = 260 and
        // the child starts at x 140.
        const int row = parentWidget() ? parentWidget()->width() : width();
        const int w = std::min(width(), row * 52 / 100);
        m_child->setGeometry(width() - w, 0, w, height());
    }

private:
    QWidget* m_child;
};
}

QWidget* EditorColumn(QWidget* widget) { return new ColumnBox(widget); }

QPushButton* StepButton(const QString& objectName, const QString& text)
{
    auto* b = new QPushButton(text);
    b->setObjectName(objectName);
    // Held down, the button starts repeating after 400 ms and then clicks every 100 ms, each click
    // being one step.
    b->setAutoRepeat(true);
    b->setAutoRepeatDelay(400);
    b->setAutoRepeatInterval(100);
    // NoFocus keeps keyboard focus in the field being stepped while the button is pressed.
    b->setFocusPolicy(Qt::NoFocus);
    // A 44 by 40 button with a 20-pixel radius gives the round look the style sheet sets up.
    b->setFixedSize(44, 40);
    b->setStyleSheet(QStringLiteral("QPushButton { font-size: 22px; font-weight: bold; border-radius: 20px; padding: 0; }"
                                    "QPushButton:pressed { background: #2E6DA4; }"));
    return b;
}

namespace {
QIcon drawn(const std::function<void(QPainter&)>& draw)
{
    // Icons are drawn on a transparent 48 by 48 pixmap with a 3-pixel white round-capped pen and
    // no fill, so the draw functions use coordinates from 0 to 48.
    QPixmap pm(48, 48);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(Qt::white, 3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    draw(p);
    return QIcon(pm);
}
}

QIcon TrashIcon()
{
    return drawn([](QPainter& p) {
        p.drawLine(10, 13, 38, 13);
        p.drawLine(19, 13, 20, 8);
        p.drawLine(20, 8, 28, 8);
        p.drawLine(28, 8, 29, 13);
        p.drawPolyline(QPolygon({QPoint(13, 13), QPoint(16, 41), QPoint(32, 41), QPoint(35, 13)}));
        p.drawLine(20, 19, 21, 35);
        p.drawLine(28, 19, 27, 35);
    });
}

QIcon CameraIcon()
{
    return drawn([](QPainter& p) {
        QPainterPath body;
        body.addRoundedRect(QRectF(6, 14, 36, 25), 4, 4);
        p.drawPath(body);
        p.drawPolyline(QPolygon({QPoint(16, 14), QPoint(19, 9), QPoint(29, 9), QPoint(32, 14)}));
        p.drawEllipse(QPointF(24, 26.5), 7, 7);
    });
}

QString PageStyleSheet()
{
    return QStringLiteral("QDateEdit::drop-down { subcontrol-origin: padding; subcontrol-position: center right;"
                          "  width: 30px; border: none; }"
                          "QDateEdit::down-arrow { image: url(:/ui/down.png); width: 16px; height: 16px; }");
}

void SetIcon(FlatButton* button, const QIcon& icon)
{
    // The icon is 22 by 22 with the text beside it; the camera button later overrides both the
    // style and the size.
    button->setIcon(icon);
    button->setIconSize(QSize(22, 22));
    button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
}

} // namespace PageParts
