/*
 * Draws the session's sheet in a scroll area whose scroll bars are hidden; their values are only
 * the scroll offset in pixels. The scale is the viewport width over the sheet width, plus one
 * while g.previewZoomed is set. updateScrollRange turns that scale into ranges and runs on
 * construction, resize, sheet change and zoom toggle. Mouse and touch share the press, drag and
 * tap state. A move past the drag distance scrolls. A release without a drag is a tap, tested
 * against the signature block rows. A double click, a double tap or a pinch toggles the zoom.
 */
#include "ui/document/SheetView.h"

#include "core/session/Session.h"
#include "core/document/TicketSheet.h"
#include "core/document/SheetPainter.h"
#include "ui/document/PreviewPageNames.h"

#include <QApplication>
#include <QEventPoint>
#include <QLineF>
#include <QMouseEvent>
#include <QNativeGestureEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyleHints>
#include <QTouchEvent>

namespace {
const QColor kSurround(0xE6, 0xE6, 0xE6);
// Example: if the fingers start 200 px apart, the pinch fires once they are closer than 170 px or
// farther than 230 px.
constexpr qreal kPinchThreshold = 0.15; // relative change of the finger distance
}

SheetView::SheetView(Session& g, QWidget* parent) : QAbstractScrollArea(parent), m_g(g)
{
    setObjectName(PreviewPageNames::Sheet);
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    viewport()->setAttribute(Qt::WA_AcceptTouchEvents);
    viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
    // The sheet calls back on each change; the destructor clears this handler, so the sheet is
    // left with no callback into a destroyed view.
    m_g.sheet.SetChangedHandler([this] { sheetChanged(); });
    updateScrollRange();
}

SheetView::~SheetView()
{
    m_g.sheet.SetChangedHandler({});
}

QSize SheetView::sizeHint() const
{
    return QSize(530, 700);
}

qreal SheetView::FittedScale() const
{
    const double w = m_g.sheet.WidthUnits();
    // A sheet of zero width falls back to scale 1 instead of dividing by zero. Example: a 530 px
    // viewport over a 265-unit sheet gives 2 pixels per unit.
    return w > 0 ? viewport()->width() / w : 1.0;
}

qreal SheetView::Scale() const
{
    // Zooming adds a fixed 1 rather than multiplying: a fitted scale of 2 zooms to 3, and a fitted
    // scale of 0.5 zooms to 1.5.
    return FittedScale() + (m_g.previewZoomed ? 1.0 : 0.0);
}

void SheetView::ToggleZoom()
{
    // Keep the point at the centre of the view where it is on the sheet.
    const qreal before = Scale();
    // Example: offset (0,100), viewport 400x600 and scale 2 put the centre at (100,200) units. At
    // scale 3 the new offset is (300-200, 600-300) = (100,300).
    const QPointF centre = (QPointF(horizontalScrollBar()->value(), verticalScrollBar()->value())
                            + QPointF(viewport()->width() / 2.0, viewport()->height() / 2.0)) / before;
    m_g.previewZoomed = !m_g.previewZoomed;
    // The ranges must grow before the values are set, or setValue would clamp them to the old,
    // smaller ranges.
    updateScrollRange();
    const QPointF at = centre * Scale() - QPointF(viewport()->width() / 2.0, viewport()->height() / 2.0);
    horizontalScrollBar()->setValue(qRound(at.x()));
    verticalScrollBar()->setValue(qRound(at.y()));
    viewport()->update();
    emit zoomToggled(m_g.previewZoomed);
}

void SheetView::ResetZoom()
{
    if (m_g.previewZoomed)
        ToggleZoom();
}

void SheetView::sheetChanged()
{
    updateScrollRange();
    viewport()->update();
}

void SheetView::updateScrollRange()
{
    const QSizeF size = QSizeF(m_g.sheet.WidthUnits(), m_g.sheet.HeightUnits()) * Scale();
    // Each range is the scaled sheet minus the viewport, floored at zero, so a sheet that fits
    // inside the viewport does not scroll on that axis.
    horizontalScrollBar()->setRange(0, std::max(0, qCeil(size.width()) - viewport()->width()));
    verticalScrollBar()->setRange(0, std::max(0, qCeil(size.height()) - viewport()->height()));
    horizontalScrollBar()->setPageStep(viewport()->width());
    verticalScrollBar()->setPageStep(viewport()->height());
    // One wheel step scrolls one sheet row at the current scale.
    verticalScrollBar()->setSingleStep(qRound(Sheet::RowHeight * Scale()));
}

void SheetView::resizeEvent(QResizeEvent* event)
{
    QAbstractScrollArea::resizeEvent(event);
    updateScrollRange();
}

void SheetView::paintEvent(QPaintEvent* event)
{
    QPainter p(viewport());
    // The viewport is marked as painting all of its pixels, so the surround colour must be filled
    // here first.
    p.fillRect(event->rect(), kSurround);
    const qreal scale = Scale();
    const QPointF offset(horizontalScrollBar()->value(), verticalScrollBar()->value());
    p.translate(-offset);
    // The exposed rectangle is turned into sheet units by shifting it by the scroll offset and
    // dividing by the scale. It is then widened by one unit on each side.
    const QRectF exposed = QRectF(QRectF(event->rect()).translated(offset).topLeft() / scale,
                                  QSizeF(event->rect().size()) / scale);
    SheetPainter(m_g.sheet).Paint(p, scale, SheetPainter::Target::Screen, exposed.adjusted(-1, -1, 1, 1));
}

void SheetView::tapAt(const QPointF& viewportPos)
{
    // This uses the same mapping as paintEvent: viewport point plus scroll offset, divided by the
    // scale. Rows below zero are skipped before the signature test.
    const QPointF units = (viewportPos + QPointF(horizontalScrollBar()->value(), verticalScrollBar()->value())) / Scale();
    const QPoint cell = SheetPainter(m_g.sheet).CellAt(units);
    if (cell.y() >= 0 && IsSignatureBlockRow(m_g.rowPlan, cell.y()))
        emit signatureBlockTapped();
}

void SheetView::dragTo(const QPointF& viewportPos)
{
    const QPointF delta = viewportPos - m_pressPos;
    // Until the pointer moves past the drag distance, the press may still be a tap. Once dragging
    // starts, it stays on until the next press.
    if (!m_dragging && delta.manhattanLength() < QApplication::startDragDistance())
        return;
    m_dragging = true;
    // The offset is set relative to the offset at press time, so the sheet follows the pointer.
    // setValue clamps the offset to the range.
    horizontalScrollBar()->setValue(m_pressScroll.x() - qRound(delta.x()));
    verticalScrollBar()->setValue(m_pressScroll.y() - qRound(delta.y()));
}

void SheetView::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    m_pressed = true;
    m_dragging = false;
    m_pressPos = event->position();
    m_pressScroll = QPoint(horizontalScrollBar()->value(), verticalScrollBar()->value());
}

void SheetView::mouseMoveEvent(QMouseEvent* event)
{
    if (m_pressed)
        dragTo(event->position());
}

void SheetView::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton || !m_pressed)
        return;
    m_pressed = false;
    if (!m_dragging)
        tapAt(event->position());
}

void SheetView::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    m_pressed = false; // the release that follows is not a tap
    ToggleZoom();
}

bool SheetView::viewportEvent(QEvent* event)
{
    switch (event->type()) {
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::TouchCancel:
        return handleTouch(event);
    case QEvent::NativeGesture: {
        auto* g = static_cast<QNativeGestureEvent*>(event);
        // A native pinch toggles once per gesture: Begin re-arms it and the first Zoom step fires.
        // Smart zoom toggles on every event.
        if (g->gestureType() == Qt::BeginNativeGesture) {
            m_pinchDone = false;
        } else if (g->gestureType() == Qt::ZoomNativeGesture && !m_pinchDone) {
            m_pinchDone = true;
            ToggleZoom();
        } else if (g->gestureType() == Qt::SmartZoomNativeGesture) {
            ToggleZoom();
        }
        // Every native gesture is consumed, whether it was handled or not.
        return true;
    }
    default:
        return QAbstractScrollArea::viewportEvent(event);
    }
}

bool SheetView::handleTouch(QEvent* event)
{
    auto* touch = static_cast<QTouchEvent*>(event);
    const QList<QEventPoint>& points = touch->points();
    // The touch is accepted so that its updates and its end keep coming to this viewport.
    event->accept();
    if (event->type() == QEvent::TouchBegin) {
        m_pressed = true;
        m_dragging = false;
        m_pinchStart = 0;
        m_pinchDone = false;
        if (!points.isEmpty())
            m_pressPos = points.first().position();
        m_pressScroll = QPoint(horizontalScrollBar()->value(), verticalScrollBar()->value());
        return true;
    }
    if (event->type() == QEvent::TouchCancel) {
        m_pressed = false;
        return true;
    }
    // Once a second finger has touched, m_pinchStart stays set for the rest of the touch, so
    // moving one finger after a pinch does not drag.
    if (points.size() >= 2) {
        // Two fingers: a pinch in either direction toggles the zoom once per touch.
        m_dragging = true;
        const qreal distance = QLineF(points[0].position(), points[1].position()).length();
        if (m_pinchStart <= 0)
            m_pinchStart = distance;
        else if (!m_pinchDone && std::abs(distance / m_pinchStart - 1.0) > kPinchThreshold) {
            m_pinchDone = true;
            ToggleZoom();
        }
    } else if (!points.isEmpty() && m_pressed && m_pinchStart <= 0) {
        dragTo(points.first().position());
    }
    if (event->type() == QEvent::TouchEnd) {
        // A pinch sets m_dragging, so lifting the fingers after a pinch is not a tap.
        const bool tap = m_pressed && !m_dragging && !points.isEmpty();
        m_pressed = false;
        if (tap) {
            const QPointF pos = points.first().position();
            // A tap counts as the second of a double tap if it comes within the double click
            // interval and within three drag distances of the first tap.
            const bool doubleTap = m_lastTap.isValid()
                && m_lastTap.elapsed() < QGuiApplication::styleHints()->mouseDoubleClickInterval()
                && QLineF(pos, m_lastTapPos).length() < 3 * QApplication::startDragDistance();
            if (doubleTap) {
                // Invalidating the timer makes a third tap start a new pair instead of toggling
                // again.
                m_lastTap.invalidate();
                ToggleZoom();
            } else {
                m_lastTap.start();
                m_lastTapPos = pos;
                tapAt(pos);
            }
        }
    }
    return true;
}
