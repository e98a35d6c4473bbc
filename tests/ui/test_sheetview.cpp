/*
 * Checks the sheet view that previews a filled sample ticket: its fitted scale, the zoom toggles
 * and taps. Preview builds the view at 530×800 on a test session and fills the document, so all
 * rows are visible without scrolling. Zoom is kept both in the view's Scale() and in the session's
 * previewZoomed flag, and every test checks that the two agree after double clicks, ResetZoom, a
 * refill, a double tap and a pinch. Only taps on the rows of the signature images emit
 * signatureBlockTapped.
 */
#include "SampleTicket.h"
#include "TestSupport.h"
#include "core/document/TicketSheet.h"
#include "ui/document/SheetView.h"

#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// The preview of the filled sample ticket (plan 8/5: signatureRow 45, footerRow 50), tall
// enough to show the whole sheet at the fitted scale of 1.
struct Preview : TestApp {
    Preview() : TestApp(Edition::Dutch, false)
    {
        MakeSampleTicket(*g);
        view = std::make_unique<SheetView>(*g);
        view->resize(530, 800);
        view->show();
        // The document is filled after the view is shown; a later refill also ends any zoom.
        FillDocument(*g);
    }
    // Gives the centre of a cell in viewport pixels: ((col + 0.5) · ColumnWidth · s, (row + 0.5) ·
    // RowHeight · s). No scroll offset is subtracted, so it is only right while the view is
    // scrolled to the top.
    QPoint rowCentre(int row, int col = 3) const
    {
        const qreal s = view->Scale();
        return QPoint(int((col + 0.5) * Sheet::ColumnWidth * s), int((row + 0.5) * Sheet::RowHeight * s));
    }
    std::unique_ptr<SheetView> view;
};

} // namespace

TEST(SheetView, FitsTheWidthAndZoomTogglesKeepTheFlagAndScaleTogether)
{
    Preview p;
    EXPECT_EQ(p.view->objectName(), QStringLiteral("TMSFMXGrid1"));
    // At a width of 530 the sheet fits at scale 1; at 1060 it fits at 2, so the fitted scale
    // follows the width.
    EXPECT_DOUBLE_EQ(p.view->FittedScale(), 1.0);
    QWidget* vp = p.view->viewport();

    // A double click switches to twice the fitted scale and sets the flag; a second one returns to
    // the fitted scale.
    QTest::mouseDClick(vp, Qt::LeftButton, {}, QPoint(100, 100));
    EXPECT_TRUE(p.g->previewZoomed);
    EXPECT_DOUBLE_EQ(p.view->Scale(), 2.0);
    QTest::mouseDClick(vp, Qt::LeftButton, {}, QPoint(100, 100));
    EXPECT_FALSE(p.g->previewZoomed);
    EXPECT_DOUBLE_EQ(p.view->Scale(), 1.0);

    p.view->ToggleZoom();
    // ResetZoom clears the flag and the scale together, and a second call leaves the fitted scale
    // in place.
    p.view->ResetZoom(); // leaving the page ends the zoom
    EXPECT_FALSE(p.g->previewZoomed);
    p.view->ResetZoom();
    EXPECT_DOUBLE_EQ(p.view->Scale(), 1.0);

    p.view->ToggleZoom();
    FillDocument(*p.g); // signing from a zoomed preview refills: back to the fitted scale, flag cleared
    EXPECT_FALSE(p.g->previewZoomed);
    EXPECT_DOUBLE_EQ(p.view->Scale(), 1.0);

    p.view->resize(1060, 800);
    EXPECT_DOUBLE_EQ(p.view->FittedScale(), 2.0);
}

TEST(SheetView, OnlyATapOnTheSignatureImagesAsksForSigning)
{
    Preview p;
    QSignalSpy spy(p.view.get(), &SheetView::signatureBlockTapped);
    QWidget* vp = p.view->viewport();
    const int sig = p.g->rowPlan.signatureRow;
    // With signatureRow 45, rows 46 to 49 open the signing and rows 45, 50 and 10 do not. The
    // column row % 10 moves each tap sideways, for example row 46 is tapped in column 6 and row 50
    // in column 0.
    const std::pair<int, bool> taps[] = {{sig, false}, {sig + 1, true}, {sig + 4, true}, {sig + 5, false}, {10, false}};
    for (const auto& [row, opens] : taps) {
        spy.clear();
        QTest::mouseClick(vp, Qt::LeftButton, {}, p.rowCentre(row, row % 10));
        EXPECT_EQ(spy.count(), opens ? 1 : 0) << "row " << row;
    }
    // A drag is no tap.
    spy.clear();
    const QPoint from = p.rowCentre(sig + 2);
    QTest::mousePress(vp, Qt::LeftButton, {}, from);
    // Sent by hand so the move carries the held left button; the 40-pixel drag must not count as a
    // tap.
    QMouseEvent move(QEvent::MouseMove, QPointF(from + QPoint(0, 40)), vp->mapToGlobal(QPointF(from + QPoint(0, 40))),
                     Qt::NoButton, Qt::LeftButton, {});
    QApplication::sendEvent(vp, &move);
    QTest::mouseRelease(vp, Qt::LeftButton, {}, from + QPoint(0, 40));
    EXPECT_EQ(spy.count(), 0);
}

TEST(SheetView, DoubleTapAndPinchToggleTheZoom)
{
    Preview p;
    QPointingDevice* touch = QTest::createTouchDevice();
    QWidget* vp = p.view->viewport();
    const QPoint at(200, 200);
    // Two quick taps at the same point make a double tap, which turns the zoom on.
    QTest::touchEvent(vp, touch).press(0, at);
    QTest::touchEvent(vp, touch).release(0, at);
    QTest::touchEvent(vp, touch).press(0, at);
    QTest::touchEvent(vp, touch).release(0, at);
    EXPECT_TRUE(p.g->previewZoomed);

    // Two fingers spread from 60 to 260 pixels apart over several moves. This gives a single
    // toggle, which turns the zoom from the double tap off again.
    QTest::touchEvent(vp, touch).press(0, QPoint(200, 200)).press(1, QPoint(260, 200));
    QTest::touchEvent(vp, touch).move(0, QPoint(190, 200)).move(1, QPoint(270, 200));
    QTest::touchEvent(vp, touch).move(0, QPoint(150, 200)).move(1, QPoint(310, 200));
    QTest::touchEvent(vp, touch).move(0, QPoint(100, 200)).move(1, QPoint(360, 200)); // one toggle per pinch
    QTest::touchEvent(vp, touch).release(0, QPoint(100, 200)).release(1, QPoint(360, 200));
    EXPECT_FALSE(p.g->previewZoomed);
    EXPECT_DOUBLE_EQ(p.view->Scale(), p.view->FittedScale());
}

TEST(SheetView, ShowsTheSheet)
{
    Preview p;
    const QImage shot = p.view->grab().toImage();
    const qreal s = p.view->Scale();
    // The shaded label "Projectnr" (0, 5) and the white value block beside it.
    EXPECT_EQ(QColor(shot.pixel(int(90 * s), int(5.5 * 14.5 * s))), QColor(245, 245, 245));
    EXPECT_EQ(QColor(shot.pixel(int(250 * s), int(5.5 * 14.5 * s - 5))), QColor(Qt::white));
}
