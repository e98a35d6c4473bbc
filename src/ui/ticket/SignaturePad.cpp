/*
 * Keeps a signature as a fixed-size image, drawn directly by strokes and shown scaled and centred
 * in the widget with its proportions kept. Mouse, pen and touch input all feed beginStroke,
 * continueStroke and endStroke, which convert widget positions to picture positions. m_drawing
 * gates the continue and end steps, and Clear and SetPicture reset it. Each stroke segment is
 * painted into the image and only its widget area is repainted. The caption is painted over the
 * image in paintEvent and never stored in the picture.
 */
#include "ui/ticket/SignaturePad.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QTabletEvent>
#include <QTouchEvent>

namespace {
const QColor kStroke(0, 0, 255);
const QColor kCaption(0x80, 0x80, 0x80);
const QColor kBorder(0xC8, 0xC8, 0xCC);
// Units are relative to PadWidth: the pen scales with the picture's pixel width and the caption
// with the shown width; a picture twice PadWidth wide gets a 4-pixel pen.
constexpr double kStrokeUnits = 2;
constexpr double kCaptionAt = 25;     // units from the top left
constexpr double kCaptionUnits = 12;  // font size in units
}

SignaturePad::SignaturePad(const QString& objectName, QWidget* parent)
    : QWidget(parent), m_picture(BlankPicture(DefaultPictureSize()))
{
    setObjectName(objectName);
    setAttribute(Qt::WA_AcceptTouchEvents);
    // paintEvent fills the whole widget white, so Qt need not clear the background first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setCursor(Qt::CrossCursor);
    QSizePolicy policy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    // With height-for-width, layouts size the pad to the picture's proportions.
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

void SignaturePad::Clear()
{
    m_drawing = false;
    m_picture = BlankPicture(m_picture.size());
    update();
}

void SignaturePad::SetPicture(const QImage& picture)
{
    m_drawing = false;
    // The new picture is placed on white at the current pixel size, so a loaded signature keeps
    // the pad's resolution.
    m_picture = OnWhite(picture, m_picture.size());
    updateGeometry();
    update();
}

void SignaturePad::SetCaption(const QString& caption)
{
    m_caption = caption;
    update();
}

QSize SignaturePad::sizeHint() const { return {PadWidth, PadHeight}; }
QSize SignaturePad::minimumSizeHint() const { return {PadWidth / 2, PadHeight / 2}; }

int SignaturePad::heightForWidth(int width) const
{
    // A zero-width picture would divide by zero, so the pad's default proportions are used; for
    // example, a width of 600 with a 400x200 picture gives 300.
    if (m_picture.width() <= 0)
        return width * PadHeight / PadWidth;
    return width * m_picture.height() / m_picture.width();
}

QRectF SignaturePad::pictureRect() const
{
    const QSizeF picture = m_picture.size();
    // The smaller scale keeps the whole picture visible. A 500x300 widget with a 400x200 picture
    // gives scale 1.25, shown at 500x250 from (0, 25).
    const double scale = std::min(width() / picture.width(), height() / picture.height());
    const QSizeF shown = picture * scale;
    return QRectF(QPointF((width() - shown.width()) / 2, (height() - shown.height()) / 2), shown);
}

QPointF SignaturePad::toPicture(const QPointF& widgetPos) const
{
    const QRectF r = pictureRect();
    // A zero-sized widget maps every point to the origin instead of dividing by zero.
    if (r.isEmpty())
        return {};
    return QPointF((widgetPos.x() - r.x()) * m_picture.width() / r.width(),
                   (widgetPos.y() - r.y()) * m_picture.height() / r.height());
}

double SignaturePad::penWidth() const { return kStrokeUnits * m_picture.width() / PadWidth; }

void SignaturePad::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), Qt::white);
    const QRectF r = pictureRect();
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.drawImage(r, m_picture);
    // Shown pixels per pad unit; the caption font never goes below 8 pixels.
    const double unit = r.width() / PadWidth;
    if (!m_caption.isEmpty()) {
        QFont f = font();
        f.setPixelSize(std::max(8, qRound(kCaptionUnits * unit)));
        p.setFont(f);
        p.setPen(kCaption);
        const QPointF at = r.topLeft() + QPointF(kCaptionAt, kCaptionAt) * unit;
        p.drawText(QRectF(at, QPointF(r.right(), r.bottom())), Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap,
                   m_caption);
    }
    p.setPen(kBorder);
    // Shrunk by one pixel so the right and bottom border lines fall inside the widget.
    p.drawRect(rect().adjusted(0, 0, -1, -1));
}

// ---- strokes: every move draws a quadratic curve from the middle of the previous segment,
//      through the previous point, to the middle of the new segment, which keeps fast
//      strokes round instead of angular.

void SignaturePad::beginStroke(const QPointF& widgetPos)
{
    m_drawing = true;
    m_last = m_mid = toPicture(widgetPos);
    // The start point serves as start, control and end, so strokeSegment draws a single dot.
    strokeSegment(m_last, m_last, m_last); // a tap leaves a dot
    emit PointerDown();
}

void SignaturePad::continueStroke(const QPointF& widgetPos)
{
    if (!m_drawing)
        return;
    const QPointF p = toPicture(widgetPos);
    // A repeated point would give a zero-length segment and is skipped.
    if (p == m_last)
        return;
    // With last point (0,0), mid (0,0) and new point (10,0), the mid becomes (5,0) and the curve
    // runs (0,0) to (5,0) through (0,0); the part from (5,0) to (10,0) waits for the next move or
    // for endStroke.
    const QPointF mid = (m_last + p) / 2;
    strokeSegment(m_mid, m_last, mid);
    m_mid = mid;
    m_last = p;
}

void SignaturePad::endStroke()
{
    if (!m_drawing)
        return;
    // Closes the stroke from the last midpoint straight to the final point, which no move has
    // drawn yet.
    strokeSegment(m_mid, m_last, m_last);
    m_drawing = false;
}

void SignaturePad::strokeSegment(const QPointF& from, const QPointF& control, const QPointF& to)
{
    QPainterPath path(from);
    path.quadTo(control, to);
    {
        QPainter p(&m_picture);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(kStroke, penWidth(), Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        // A segment collapsed to one point is drawn as a point with the round-capped pen, so a tap
        // leaves a visible dot.
        if (from == to && from == control)
            p.drawPoint(from);
        else
            p.drawPath(path);
    }
    // Repaint only what changed, in widget coordinates.
    const QRectF r = pictureRect();
    // Picture-to-widget scale factors, the inverse of toPicture.
    const double sx = r.width() / m_picture.width(), sy = r.height() / m_picture.height();
    // The control point rectangle contains the whole curve; the margin covers the pen's width plus
    // antialiasing.
    const double pad = penWidth() + 2;
    const QRectF changed = path.controlPointRect().adjusted(-pad, -pad, pad, pad);
    // Rounding out to whole pixels plus one more pixel on each side leaves no stale edge after the
    // repaint.
    update(QRectF(r.x() + changed.x() * sx, r.y() + changed.y() * sy, changed.width() * sx, changed.height() * sy)
               .toAlignedRect()
               .adjusted(-1, -1, 1, 1));
}

void SignaturePad::mousePressEvent(QMouseEvent* e)
{
    // Every mouse event is accepted, so none reaches the widgets behind the pad.
    e->accept();
    if (e->button() == Qt::LeftButton)
        beginStroke(e->position());
}

void SignaturePad::mouseMoveEvent(QMouseEvent* e)
{
    e->accept();
    // Move events carry no single button, so the held buttons are checked instead.
    if (e->buttons() & Qt::LeftButton)
        continueStroke(e->position());
}

void SignaturePad::mouseReleaseEvent(QMouseEvent* e)
{
    e->accept();
    if (e->button() == Qt::LeftButton)
        endStroke();
}

void SignaturePad::tabletEvent(QTabletEvent* e)
{
    // Accepted, so no mouse events are made from the pen as well.
    e->accept();
    switch (e->type()) {
    case QEvent::TabletPress: beginStroke(e->position()); break;
    case QEvent::TabletMove: continueStroke(e->position()); break;
    case QEvent::TabletRelease: endStroke(); break;
    default: break;
    }
}

bool SignaturePad::event(QEvent* e)
{
    switch (e->type()) {
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::TouchCancel: {
        // One finger draws; the pad keeps the whole touch, so nothing behind it scrolls.
        auto* te = static_cast<QTouchEvent*>(e);
        e->accept();
        // A touch without points is still accepted, so the pad keeps the touch, but nothing is
        // drawn.
        if (te->points().isEmpty())
            return true;
        // Only the first touch point is used; any other finger is ignored.
        const QPointF pos = te->points().first().position();
        if (e->type() == QEvent::TouchBegin)
            beginStroke(pos);
        else if (e->type() == QEvent::TouchUpdate)
            continueStroke(pos);
        else
            endStroke();
        return true;
    }
    default:
        return QWidget::event(e);
    }
}
