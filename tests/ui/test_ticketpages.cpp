/*
 * Exercises single ticket pages and widgets through the window. It covers the menu's refusal
 * without a current ticket, the counter written to kvrn.ini, and the day page's proposed dates,
 * time steppers and date validation. It also covers signature input from mouse, pen and touch, pad
 * captions and picture copies, clearing, term captions, and the line counters under the long-text
 * editors. Each test builds its own Window over a fresh InstalledDocs folder, so no state passes
 * between tests.
 */
#include "TicketUi.h"
#include "core/base/IniFile.h"
#include "ui/app/TermEditor.h"
#include "ui/ticket/DayPage.h"
#include "core/document/TicketSheet.h"
#include "ui/ticket/SignPage.h"
#include "ui/ticket/TextFitLabel.h"
#include "ui/ticket/TicketPages.h"

#include <QDateEdit>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QScroller>
#include <QSpinBox>
#include <QTabletEvent>
#include <QTimeEdit>

using namespace ticketui;

TEST(TicketMenu, EveryTicketItemRefusesWithoutACurrentTicket)
{
    TempDocs docs = InstalledDocs();
    Window win(docs);
    const char* items[] = {"ListBoxItemAlgemeen", "ListBoxItemType", "ListBoxItemSpecificatie", "ListBoxItemGebruikt",
                           "ListBoxItemBenodigd", "ListBoxItem43", "ListBoxItemBekijk", "ListBoxItemOndertekening"};
    win.g().settings.device.maxNeededLines = 2; // so that "Benodigd" is there too
    for (const char* item : items) {
        win.rec.messages.clear();
        win.click(item);
        // Messages are cleared before each click, so every item must produce this one message by
        // itself and stay on the main page.
        EXPECT_EQ(win.rec.messages, QStringList{"Maak eerst nieuwe bon (+) of laad een bon uit het overzicht."}) << item;
        EXPECT_EQ(win.page(), "TabItemMain") << item;
    }
}

TEST(TicketMenu, NewTicketUsesTheNumberAndWritesTheCounterAtOnce)
{
    TempDocs docs = InstalledDocs();
    Window win(docs);
    win.click("SBNew");
    EXPECT_EQ(win.g().ticket.number, "1-20200001");
    EXPECT_EQ(win.g().ticket.id, "NEWNEW");
    EXPECT_EQ(win.w.TitleLabel()->text(), "1-20200001");
    // SBNew writes the next value, 20200002, to key bon of section INST in kvrn.ini at once, while
    // the ticket still has the id NEWNEW.
    EXPECT_EQ(IniFile(docs.file("kvrn.ini")).ReadInteger("INST", "bon", 0), 20200002);
    for (const char* item : {"ListBoxItemAlgemeen", "ListBoxItemType", "ListBoxItemOndertekening"})
        EXPECT_EQ(win.detail(item), "....") << item;
    // A second SBNew simply starts the next ticket, 1-20200002, and advances the stored counter
    // again.
    win.click("SBNew");
    EXPECT_EQ(win.g().ticket.number, "1-20200002");
    EXPECT_EQ(IniFile(docs.file("kvrn.ini")).ReadInteger("INST", "bon", 0), 20200003);
    EXPECT_EQ(win.page(), "TabItemMain");
}

TEST(DayPage, ProposesTheWeekdayAndConvertsTimes)
{
    TempDocs docs = InstalledDocs();
    Window win(docs);
    win.click("SBNew");
    win.click("ListBoxItemSpecificatie");
    ASSERT_EQ(win.page(), "TabItemSpecificatie");
    auto* date = win.find<QDateEdit>("DateEditDag");
    auto* werk = win.find<QTimeEdit>("TimeEditWerktijd");

    // Wednesday 3 March 2021: Friday proposes the 5th, Monday the 1st.
    win.click("ListBoxItemDag5");
    EXPECT_EQ(win.page(), "TabItemDag");
    EXPECT_EQ(win.find<QLabel>("LabelDag")->text(), "Vrijdag");
    // CurrentDay reports the tapped row, here 5 for Friday.
    EXPECT_EQ(win.ticket().dayPage()->CurrentDay(), 5);
    EXPECT_EQ(date->date(), QDate(2021, 3, 5));
    win.click("SBDagTerug");
    EXPECT_EQ(win.page(), "TabItemSpecificatie");
    win.click("ListBoxItemDag1");
    EXPECT_EQ(date->date(), QDate(2021, 3, 1));

    // A stored day shows its own date and 7.5 hours as 7:30; confirming keeps 7.5.
    Ticket& b = win.g().ticket;
    // A stored day uses the dd-MM-yyyy text form, and its index matches the Dag row number.
    b.dayDates[3] = "24-12-2020";
    b.workHours[3] = 7.5;
    b.distance[3] = 12;
    win.click("SBDagTerug");
    win.click("ListBoxItemDag3");
    EXPECT_EQ(date->date(), QDate(2020, 12, 24));
    // Hours are stored as decimals: 7.5 shows as 7:30, and OK converts back to exactly 7.5.
    EXPECT_EQ(werk->time(), QTime(7, 30));
    EXPECT_EQ(win.find<QSpinBox>("NumberBoxKilometer")->value(), 12);
    win.click("SBDagOK");
    EXPECT_EQ(win.page(), "TabItemSpecificatie");
    EXPECT_DOUBLE_EQ(b.workHours[3], 7.5);
    EXPECT_EQ(b.distance[3], 12);
}

TEST(DayPage, SteppersWrapStopAndRepeatWhileHeld)
{
    TempDocs docs = InstalledDocs();
    Window win(docs);
    win.click("SBNew");
    win.click("ListBoxItemSpecificatie");
    win.click("ListBoxItemDag2");
    auto* over = win.find<QTimeEdit>("TimeEditOverwerk");
    over->setTime(QTime(23, 30));
    // Plus wraps 23:30 to 0:00. Minus refuses a step that would go below zero, so 0:20 stays,
    // while 0:45 drops by 30 minutes to 0:15.
    win.click("ButtonPlusOverwerk");
    EXPECT_EQ(over->time(), QTime(0, 0));
    over->setTime(QTime(0, 20));
    win.click("ButtonMinOverwerk");
    EXPECT_EQ(over->time(), QTime(0, 20));
    over->setTime(QTime(0, 45));
    win.click("ButtonMinOverwerk");
    EXPECT_EQ(over->time(), QTime(0, 15));
    auto* km = win.find<QSpinBox>("NumberBoxKilometer");
    // Kilometres stop at 0 and step by 1.
    win.click("ButtonMinKilometer");
    EXPECT_EQ(km->value(), 0);
    win.click("ButtonPlusKilometer");
    EXPECT_EQ(km->value(), 1);
    for (const char* name : {"ButtonPlusWerktijd", "ButtonMinWerktijd", "ButtonPlusOverwerk", "ButtonMinOverwerk",
                             "ButtonPlusReistijd", "ButtonMinReistijd", "ButtonPlusKilometer", "ButtonMinKilometer"})
        EXPECT_TRUE(win.find<QPushButton>(name)->autoRepeat()) << name;

    // Held down, "+" keeps stepping.
    auto* plus = win.find<QPushButton>("ButtonPlusReistijd");
    auto* reis = win.find<QTimeEdit>("TimeEditReistijd");
    reis->setTime(QTime(0, 0));
    QTest::mousePress(plus, Qt::LeftButton);
    // The repeat delay plus three intervals yields at least three 30-minute steps, hence at least
    // 1:30. The extra 50 ms absorbs timer jitter, and more steps may fire, hence GE.
    QTest::qWait(plus->autoRepeatDelay() + 3 * plus->autoRepeatInterval() + 50);
    QTest::mouseRelease(plus, Qt::LeftButton);
    EXPECT_GE(reis->time(), QTime(1, 30));
}

TEST(DayPage, ConfirmingAnEmptyDayStillShowsItsDate)
{
    TempDocs docs = InstalledDocs();
    Window win(docs);
    win.click("SBNew");
    win.click("ListBoxItemSpecificatie");
    // Day 4 in the week of Wednesday 3 March 2021 is Thursday the 4th. OK stores that proposed
    // date even with no hours, while day 5, never opened, keeps the dots.
    win.click("ListBoxItemDag4");
    win.click("SBDagOK");
    EXPECT_EQ(win.g().ticket.dayDates[4], "04-03-2021");
    EXPECT_EQ(win.ticket().weekPage()->DayItem(4)->detail(), "04-03-2021");
    EXPECT_EQ(win.ticket().weekPage()->DayItem(5)->detail(), "....");
}

TEST(DayPage, UnreadableStoredDateStopsTheOpening)
{
    TempDocs docs = InstalledDocs();
    Window win(docs);
    win.click("SBNew");
    // The day page reads dd-MM-yyyy, so yyyy-MM-dd is refused with a message naming the text, and
    // the page does not open.
    win.g().ticket.dayDates[2] = "2021-03-02";
    win.click("ListBoxItemSpecificatie");
    win.click("ListBoxItemDag2");
    EXPECT_EQ(win.page(), "TabItemSpecificatie");
    EXPECT_EQ(win.rec.messages, QStringList{"'2021-03-02' is not a valid date"});
}

TEST(SignaturePad, StrokesFromMousePenAndFingerDrawBlueAndNeverScrollThePage)
{
    TempDocs docs = InstalledDocs();
    Window win(docs);
    win.click("SBNew");
    // A kinetic scroller on the window, as a touch platform would have.
    QWidget* viewport = win.w.ScrollArea()->viewport();
    QScroller::grabGesture(viewport, QScroller::TouchGesture);
    win.click("ListBoxItemOndertekening");
    ASSERT_EQ(win.page(), "TabItemSign");
    auto* pad = win.find<SignaturePad>("TMSFMXSignatureCapture1");
    // The wait lets the page lay out, so the pad has its final size.
    QTest::qWait(20);
    // The picture is 784 × 272, twice 392 × 136, and the widget keeps the same 392:136 aspect; a
    // new ticket starts blank.
    EXPECT_EQ(pad->Picture().size(), QSize(784, 272));
    EXPECT_EQ(pad->height(), pad->width() * 136 / 392);
    EXPECT_EQ(BluePixels(pad->Picture()), 0);
    EXPECT_FALSE(win.ticket().sign()->SignedThisVisit());

    DrawStroke(pad);
    const int byMouse = BluePixels(pad->Picture());
    EXPECT_GT(byMouse, 500);
    EXPECT_TRUE(win.ticket().sign()->SignedThisVisit());

    // A pen.
    pad->Clear();
    // Four tablet events at pressure 0.5 along y = 40, from x = 30 to 200, form one pen stroke;
    // the release carries no button.
    const QPointingDevice* pen = QPointingDevice::primaryPointingDevice();
    for (auto [type, x] : {std::pair{QEvent::TabletPress, 30}, std::pair{QEvent::TabletMove, 120},
                           std::pair{QEvent::TabletMove, 200}, std::pair{QEvent::TabletRelease, 200}}) {
        const QPointF p(x, 40);
        QTabletEvent e(type, pen, p, pad->mapToGlobal(p), 0.5, 0, 0, 0, 0, 0, Qt::NoModifier,
                       type == QEvent::TabletRelease ? Qt::NoButton : Qt::LeftButton,
                       type == QEvent::TabletRelease ? Qt::NoButton : Qt::LeftButton);
        QApplication::sendEvent(pad, &e);
    }
    EXPECT_GT(BluePixels(pad->Picture()), 300);

    // A finger: draws, and the page beneath does not move.
    pad->Clear();
    QScrollBar* bar = win.w.ScrollArea()->verticalScrollBar();
    const int scrolled = bar->value();
    // One touch point presses, moves twice and releases. An unchanged scroll bar shows the pad
    // consumed the touch instead of the scroller.
    QPointingDevice* touch = QTest::createTouchDevice();
    QTest::touchEvent(pad, touch).press(0, QPoint(30, 60));
    QTest::touchEvent(pad, touch).move(0, QPoint(100, 20));
    QTest::touchEvent(pad, touch).move(0, QPoint(220, 100));
    QTest::touchEvent(pad, touch).release(0, QPoint(220, 100));
    EXPECT_GT(BluePixels(pad->Picture()), 300);
    EXPECT_EQ(bar->value(), scrolled);

    win.click("SBSignTerug");
    EXPECT_EQ(win.page(), "TabItemMain");
    // After leaving, the viewport still has its touch gesture, so the page scrolls as before.
    EXPECT_NE(QScroller::grabbedGesture(viewport), Qt::GestureType(0));
}

TEST(SignaturePad, CaptionFollowsTheTermsAndPicturesAreReplacedAndCopied)
{
    TempDocs docs = InstalledDocs();
    Window win(docs);
    auto* client = win.find<SignaturePad>("TMSFMXSignatureCapture1");
    auto* mechanic = win.find<SignaturePad>("TMSFMXSignatureCapture2");
    // The start-up builds both captions from the terms.
    EXPECT_EQ(client->Caption(), "Indien akkoord handtekening opdrachtgever");
    EXPECT_EQ(mechanic->Caption(), "Indien akkoord handtekening monteur");
    // The window's pads are the ones the ticket operations see.
    EXPECT_EQ(&win.g().pads.Client(), static_cast<SignatureCapture*>(client));
    EXPECT_EQ(&win.g().pads.Mechanic(), static_cast<SignatureCapture*>(mechanic));

    // A fully transparent 100 × 40 image probes how SetPicture treats alpha.
    QImage picture(100, 40, QImage::Format_ARGB32);
    picture.fill(Qt::transparent);
    client->SetPicture(picture);
    EXPECT_EQ(client->Picture().pixelColor(5, 5), QColor(Qt::white)); // transparent becomes white
    QImage copy = client->Picture();
    copy.fill(Qt::black);
    EXPECT_EQ(client->Picture().pixelColor(5, 5), QColor(Qt::white)); // a copy, not shared
}

TEST(SignPage, ClearingTheClientPadUnsignsAtOnceTheMechanicPadDoesNot)
{
    TempDocs docs = InstalledDocs();
    Window win(docs);
    win.click("SBNew");
    Ticket& b = win.g().ticket;
    b.isSigned = true;
    win.click("ListBoxItemOndertekening");
    // Clearing the mechanic pad keeps isSigned. Clearing the client pad drops the flag at once,
    // empties that pad and resets SignedThisVisit, and Back does not bring it back.
    win.click("SBClearSign2");
    EXPECT_TRUE(b.isSigned);
    DrawStroke(win.find<SignaturePad>("TMSFMXSignatureCapture1"));
    EXPECT_TRUE(win.ticket().sign()->SignedThisVisit());
    win.click("SBClearSign");
    EXPECT_FALSE(b.isSigned);
    EXPECT_FALSE(win.ticket().sign()->SignedThisVisit());
    EXPECT_EQ(BluePixels(win.find<SignaturePad>("TMSFMXSignatureCapture1")->Picture()), 0);
    win.click("SBSignTerug");
    EXPECT_FALSE(b.isSigned);
}

TEST(TicketPages, TermCaptionsOpenTheTermEditorAndDistanceFollowsTheUnit)
{
    TempDocs docs = InstalledDocs();
    // The ini is written before the Window is built so start-up reads it; afstand=MILES turns the
    // distance caption into Miles.
    docs.WriteFile("kvrn.ini", "[BRANCHE]\nafstand=MILES\n");
    Window win(docs);
    for (const char* item : {"ListBoxItem2", "ListBoxItemOpdrachtgever", "ListBoxItemWerkzaamheden", "ListBoxItemRegie"}) {
        // longPressed is emitted directly, and each of the four items must open TermPopup carrying
        // its own object name.
        emit win.find<ListItem>(item)->longPressed();
        EXPECT_TRUE(win.w.TermPopup()->isVisible()) << item;
        EXPECT_EQ(win.w.TermPopup()->ItemName(), item);
        win.w.TermPopup()->hide();
    }
    EXPECT_EQ(win.find<ListItem>("ListBoxItemAfstand")->caption(), "Miles");
}

// While typing, the two long-text editors say how many lines of their document block the text
// takes; once it takes more than the block shows, the count turns red.
TEST(TicketPages, TheLongTextEditorsCountTheLinesTheDocumentShows)
{
    TempDocs docs = InstalledDocs();
    Window win(docs);
    win.click("SBNew");
    win.click("ListBoxItemAlgemeen");
    auto* memo = win.find<QPlainTextEdit>("MemoWerkzaamheden");
    auto* count = win.find<TextFitLabel>("LabelRegelsWerkzaamheden");
    // The label reads used lines over available rows, and this memo's block starts at 3.
    EXPECT_EQ(count->text(), "0 / 3 regels");
    QTest::keyClicks(memo, "Pomp vervangen");
    EXPECT_EQ(count->text(), "1 / 3 regels");
    for (int k = 0; k < 2; ++k) {
        QTest::keyClick(memo, Qt::Key_Return);
        QTest::keyClicks(memo, "Nog een regel");
    }
    EXPECT_EQ(count->text(), "3 / 3 regels");
    EXPECT_FALSE(count->Over());
    // Twenty appended words wrap the third line onto a fourth, so the count follows displayed
    // lines rather than paragraphs.
    QTest::keyClicks(memo, QString(" woord").repeated(20)); // the third line wraps
    EXPECT_EQ(count->text(), "4 / 3 regels");
    EXPECT_TRUE(count->Over());
    EXPECT_TRUE(count->styleSheet().contains("#C00000"));

    // The block grows with the row plan: without parts sections the description has 16 rows.
    win.click("SBAlgemeenOK");
    // MaxUsedRows is reset and then clear, plan and build run in that order to recompute the rows
    // from the plan. Reopening the page picks up the new limit, 17, under which 4 lines are not
    // over.
    win.g().MaxUsedRows() = 0;
    ClearDocument(win.g());
    PlanDocumentRows(win.g());
    BuildDocument(win.g());
    win.click("ListBoxItemAlgemeen");
    EXPECT_EQ(count->text(), "4 / 17 regels");
    EXPECT_FALSE(count->Over());

    // The remarks on the signing page, in their block of three rows.
    win.click("SBAlgemeenTerug");
    win.click("ListBoxItemOndertekening");
    auto* remarks = win.find<QPlainTextEdit>("MemoOpmerkingen");
    auto* remarksCount = win.find<TextFitLabel>("LabelRegelsOpmerkingen");
    // Four paragraphs in the three-row remarks block count 4 and mark the label over.
    remarks->setPlainText("a\nb\nc\nd");
    EXPECT_EQ(remarksCount->text(), "4 / 3 regels");
    EXPECT_TRUE(remarksCount->Over());
}
