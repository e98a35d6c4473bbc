/*
 * Draws the line icons of the list pages with QPainter and sets them on buttons. MakeCatalogueIcon
 * paints one icon kind onto a 48×48 transparent pixmap in a single stroke colour. ShowAsIcon puts
 * that icon on a button at twice the font's line height. AddIconButton builds a bottom-bar button
 * on a page whose text comes from the captions store and whose face is the icon.
 */
#include "ui/catalogue/CatalogueIcons.h"

#include "ui/app/Widgets.h"

#include <QAbstractButton>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QToolButton>

QIcon MakeCatalogueIcon(CatalogueIcon kind, const QColor& colour)
{
    // All coordinates below are on this 48-unit canvas, and the shapes sit around its centre at
    // 24. The QIcon scales the pixmap to whatever icon size the button asks for.
    constexpr int S = 48;
    QPixmap pm(S, S);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    // A 3.5 pen with round caps and joins keeps the strokes readable once the icon is scaled down.
    // The brush stays empty so shapes are drawn as outlines only.
    QPen pen(colour, 3.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    p.setPen(pen);
    p.setBrush(Qt::NoBrush);
    // Draws a filled triangle with its tip at (x, 24) and its base 10 units away, spanning y 14 to
    // 34. With left true the base is at x + 10, so the tip points left. For example, triangle(19,
    // true) has its base at x 29 and its tip at 19. The brush is cleared again so later shapes
    // stay outlines.
    auto triangle = [&](double x, bool left) {
        QPainterPath t;
        t.moveTo(left ? x + 10 : x - 10, 14);
        t.lineTo(x, 24);
        t.lineTo(left ? x + 10 : x - 10, 34);
        t.closeSubpath();
        p.setBrush(colour);
        p.drawPath(t);
        p.setBrush(Qt::NoBrush);
    };
    // Each of the twelve enumerators has its own case, so there is no default.
    switch (kind) {
    case CatalogueIcon::Delete: // waste bin
        p.drawLine(12, 13, 36, 13);
        p.drawLine(20, 13, 21, 8);
        p.drawLine(21, 8, 27, 8);
        p.drawLine(27, 8, 28, 13);
        p.drawPolyline(QPolygonF({QPointF(15, 17), QPointF(17, 40), QPointF(31, 40), QPointF(33, 17)}));
        p.drawLine(21, 21, 21, 35);
        p.drawLine(27, 21, 27, 35);
        break;
    case CatalogueIcon::SelectAll: // a checked list
        // Three rows at y 12, 24 and 36, each with a tick followed by a line.
        for (int i = 0; i < 3; ++i) {
            const int y = 12 + i * 12;
            p.drawPolyline(QPolygonF({QPointF(8, y), QPointF(11, y + 3), QPointF(16, y - 3)}));
            p.drawLine(22, y, 40, y);
        }
        break;
    case CatalogueIcon::Download:
    case CatalogueIcon::Upload: {
        const bool down = kind == CatalogueIcon::Download;
        p.drawPolyline(QPolygonF({QPointF(9, 30), QPointF(9, 39), QPointF(39, 39), QPointF(39, 30)}));
        p.drawLine(24, 8, 24, 31);
        if (down)
            p.drawPolyline(QPolygonF({QPointF(15, 22), QPointF(24, 31), QPointF(33, 22)}));
        else
            p.drawPolyline(QPolygonF({QPointF(15, 17), QPointF(24, 8), QPointF(33, 17)}));
        break;
    }
    case CatalogueIcon::Copy:
        p.drawRoundedRect(QRectF(8, 8, 22, 26), 3, 3);
        p.drawRoundedRect(QRectF(18, 15, 22, 26), 3, 3);
        break;
    case CatalogueIcon::Add:
        p.drawLine(24, 10, 24, 38);
        p.drawLine(10, 24, 38, 24);
        break;
    case CatalogueIcon::First:
        p.drawLine(13, 14, 13, 34);
        triangle(16, true);
        triangle(26, true);
        break;
    case CatalogueIcon::Prior: triangle(19, true); break;
    case CatalogueIcon::Next: triangle(29, false); break;
    case CatalogueIcon::Last:
        triangle(22, false);
        triangle(32, false);
        p.drawLine(35, 14, 35, 34);
        break;
    case CatalogueIcon::Remove: p.drawLine(14, 24, 34, 24); break;
    case CatalogueIcon::Search:
        p.drawEllipse(QRectF(9, 9, 20, 20));
        p.drawLine(27, 27, 38, 38);
        break;
    }
    return QIcon(pm);
}

void ShowAsIcon(QAbstractButton* button, CatalogueIcon kind, const QColor& colour)
{
    button->setIcon(MakeCatalogueIcon(kind, colour));
    // The icon is square at twice the line height. With a 16-pixel line height it is 32×32.
    const int s = button->fontMetrics().height() * 2;
    button->setIconSize(QSize(s, s));
    // Only tool buttons get the icon-only style, so their text is kept as the caption but not
    // drawn.
    if (auto* tool = qobject_cast<QToolButton*>(button))
        tool->setToolButtonStyle(Qt::ToolButtonIconOnly);
}

FlatButton* AddIconButton(AppPage* page, Jargon& jargon, const QString& name, const QString& design, CatalogueIcon kind)
{
    // The button starts with empty text. BindCaption then fills it from the captions store under
    // name, and ShowAsIcon draws it white by default.
    FlatButton* b = page->addBottomButton(name, QString());
    BindCaption(jargon, b, name, design);
    ShowAsIcon(b, kind);
    return b;
}
