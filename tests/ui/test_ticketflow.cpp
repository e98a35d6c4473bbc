/*
 * Drives the ticket editor end to end through its window, clicking menu items and page buttons by
 * object name and reading widgets and the shared ticket state through win.g(). Helpers fill the
 * general page, draw synthetic mouse strokes on the two signature pads and optionally save
 * screenshots. The tests check three things. Values must survive reopening a page and a full
 * restart over the same document folder. The number and counter must behave. Signing normally,
 * leaving with Back and signing from the preview must each decide correctly what is stored, shared
 * and marked signed.
 */
#include "TicketUi.h"
#include "core/store/Table.h"
#include "ui/ticket/PhotoPages.h"
#include "ui/ticket/SignPage.h"
#include "ui/ticket/TicketPages.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QSpinBox>
#include <QTimeEdit>
#include <cmath>

using namespace ticketui;

namespace {
// Both helpers address a QLineEdit by the object name the pages give their widgets, so the tests
// stay independent of layout.
void setText(Window& win, const char* edit, const QString& text) { win.find<QLineEdit>(edit)->setText(text); }
QString text(Window& win, const char* edit) { return win.find<QLineEdit>(edit)->text(); }

// Every field gets non-ASCII text (Ë, ö, ß, €) and the memo gets two lines, so round trips also
// cover encoding and line breaks. The date 5 March 2021 differs from the start-up date, so a
// reload can be told apart from a default.
void fillGeneralPage(Window& win)
{
    setText(win, "EditProjectnr", "P-77");
    setText(win, "EditOpdrachtnr", "O-12");
    setText(win, "EditCode", "K1");
    setText(win, "EditOpdrachtgever", "Bakkerij Ëlzinga");
    setText(win, "EditContactpers", "Jörg Straße");
    setText(win, "EditEmailOpdrachtgever", "info@bakkerij.test");
    setText(win, "EditWerklocatie", "Kelder");
    win.find<QDateEdit>("DateEditAlg")->setDate(QDate(2021, 3, 5));
    win.find<QPlainTextEdit>("MemoWerkzaamheden")->setPlainText("Ketel vervangen\nLeiding € 12 gecontroleerd");
}

// A looping, hand-written stroke.
void DrawSignature(QWidget* pad, double phase)
{
    // Press and moves carry the left button in the buttons state, and only the release clears it.
    // Moves report NoButton as the changing button, as a real drag does.
    auto send = [pad](QEvent::Type type, QPointF p) {
        QMouseEvent e(type, p, pad->mapToGlobal(p), type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton,
                      type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(pad, &e);
    };
    // The stroke is centred at 62% of the pad's height, so it scales with whatever height the
    // layout gives the pad.
    const double mid = pad->height() * 0.62;
    // Makes a drifting loop: x advances 2.6 per step around a 16-pixel circle, and y swings 22
    // pixels while sinking 0.08 per step. With phase 0, t = 0 gives (76, mid) and t = 120 ends
    // near (384, mid − 24).
    auto at = [&](double t) {
        return QPointF(60 + 2.6 * t + 16 * std::cos(0.32 * t + phase), mid - 22 * std::sin(0.32 * t + phase) - 0.08 * t);
    };
    // One press, 119 moves for t = 1 to 119 and a release at t = 120 make a single continuous
    // stroke.
    send(QEvent::MouseButtonPress, at(0));
    for (double t = 1; t < 120; t += 1)
        send(QEvent::MouseMove, at(t));
    send(QEvent::MouseButtonRelease, at(120));
}

// The two phases differ so the client and mechanic pads get different pictures.
void drawSignatures(Window& win)
{
    DrawSignature(win.find<SignaturePad>("TMSFMXSignatureCapture1"), 0);
    DrawSignature(win.find<SignaturePad>("TMSFMXSignatureCapture2"), 1.3);
}

// Saves the page as shown when KV_SCREENSHOT_DIR names a folder (the screenshots of the docs).
void shoot(Window& win, const char* file)
{
    // The wait lets queued layout and paint events run before the grab. The grab must succeed
    // either way, but the file is written only when the variable is non-empty.
    QTest::qWait(30);
    const QPixmap shot = win.w.grab();
    EXPECT_FALSE(shot.isNull());
    const QString dir = qEnvironmentVariable("KV_SCREENSHOT_DIR");
    if (!dir.isEmpty()) {
        EXPECT_TRUE(shot.save(QDir(dir).filePath(QLatin1String(file)))) << file;
    }
}
}

// Reopening the general page must refill its edits from the stored ticket rather than keep what is
// typed, and Back must discard edits.
TEST(TicketFlow, GeneralPageKeepsItsValuesOnReopen)
{
    TempDocs docs = InstalledDocs();
    Window win(docs);
    // SBNew starts a ticket numbered from the installed counter; the first number is 1-20200001.
    win.click("SBNew");
    win.click("ListBoxItemAlgemeen");
    ASSERT_EQ(win.page(), "TabItemAlgemeen");
    EXPECT_EQ(text(win, "EditBonnr"), "1-20200001");
    // Today's date after start-up.
    EXPECT_EQ(win.find<QDateEdit>("DateEditAlg")->date(), QDate(2021, 3, 3));
    fillGeneralPage(win);
    // OK stores the ticket, so it no longer has the placeholder id NEWNEW. The menu detail shows
    // the date as dd-MM-yyyy, and the week comes from that date: 5 March 2021 is in ISO week 9.
    win.click("SBAlgemeenOK");
    EXPECT_EQ(win.page(), "TabItemMain");
    EXPECT_EQ(win.detail("ListBoxItemAlgemeen"), "05-03-2021");
    EXPECT_NE(win.g().ticket.id, "NEWNEW");
    EXPECT_EQ(win.g().ticket.week, 9);

    // The edits are emptied to show that reopening fills them from the ticket.
    for (const char* e : {"EditProjectnr", "EditOpdrachtgever", "EditEmailOpdrachtgever"})
        setText(win, e, QString());
    win.click("ListBoxItemAlgemeen");
    EXPECT_EQ(text(win, "EditProjectnr"), "P-77");
    EXPECT_EQ(text(win, "EditOpdrachtgever"), "Bakkerij Ëlzinga");
    EXPECT_EQ(text(win, "EditEmailOpdrachtgever"), "info@bakkerij.test");
    EXPECT_EQ(win.find<QDateEdit>("DateEditAlg")->date(), QDate(2021, 3, 5));
    EXPECT_EQ(win.find<QPlainTextEdit>("MemoWerkzaamheden")->toPlainText(), "Ketel vervangen\nLeiding € 12 gecontroleerd");
    // Back changes nothing.
    setText(win, "EditCode", "changed");
    win.click("SBAlgemeenTerug");
    // The stored code stays K1 although the edit said changed.
    EXPECT_EQ(win.g().ticket.code, "K1");
}

TEST(TicketFlow, EmptiedNumberLeavesNoCurrentTicket)
{
    TempDocs docs = InstalledDocs();
    Window win(docs);
    win.click("SBNew");
    win.click("ListBoxItemAlgemeen");
    // After OK with the number emptied, the ticket has no number. The next ticket item then
    // refuses with a single message and stays on the main page.
    setText(win, "EditBonnr", QString());
    win.click("SBAlgemeenOK");
    EXPECT_EQ(win.g().ticket.number, "");
    win.click("ListBoxItemType");
    EXPECT_EQ(win.rec.messages.size(), 1);
    EXPECT_EQ(win.page(), "TabItemMain");
}

// Fills every page of one ticket, then opens a second Window over the same document folder and
// loads the ticket by id, so everything must come back from storage.
TEST(TicketFlow, EveryPageOfATicketIsThereAgainAfterARestart)
{
    TempDocs docs = InstalledDocs();
    // The source image lives outside the ticket's documents, and the photo list later shows
    // generated names rather than meter.png.
    TempDocs source;
    QImage photo(160, 120, QImage::Format_RGB32);
    photo.fill(QColor(20, 160, 40));
    photo.save(source.file("meter.png"));
    QString id;
    {
        Window win(docs);
        win.click("SBNew");
        win.click("ListBoxItemAlgemeen");
        fillGeneralPage(win);
        win.click("SBAlgemeenOK");

        win.click("ListBoxItemType");
        win.find<QCheckBox>("CheckBox1")->setChecked(true);
        win.click("ListBoxItemMeerwerk"); // a tap on the row ticks it too
        setText(win, "EditType7", "Storing");
        // EditType7 is a free-text type selected by CheckBox7. The summary lists the chosen types
        // in order, each followed by a space, hence the trailing space.
        win.find<QCheckBox>("CheckBox7")->setChecked(true);
        win.click("SBTypeOK");
        EXPECT_EQ(win.detail("ListBoxItemType"), "Regie Meerwerk Storing ");

        win.click("ListBoxItemSpecificatie");
        win.click("ListBoxItemDag1");
        // Fifteen steps give 7:30 of work time, so each step is half an hour; the single travel
        // step gives 0:30.
        for (int i = 0; i < 15; ++i)
            win.click("ButtonPlusWerktijd");
        win.click("ButtonPlusReistijd");
        win.find<QSpinBox>("NumberBoxKilometer")->setValue(42);
        win.click("SBDagOK");
        win.click("SBSpecificatieOK");
        EXPECT_EQ(win.page(), "TabItemMain");

        win.click("ListBoxItem43");
        // ChooseFile stands in for the file picker, and both additions pick the same image.
        win.ticket().photos()->ChooseFile = [&](const QString&) { return source.file("meter.png"); };
        win.click("SBAddFoto");
        // Moving the recorder's clock 61 s makes the second photo's name differ from the first.
        win.rec.clock = win.rec.clock.addSecs(61);
        win.click("SBAddFoto");
        win.click("SBFotosOK");

        win.click("ListBoxItemOndertekening");
        // Strokes drawn during this visit are what make OK mark the ticket signed.
        drawSignatures(win);
        win.find<QPlainTextEdit>("MemoOpmerkingen")->setPlainText("Graag volgende week terug");
        win.click("SBSignOK");
        EXPECT_EQ(win.page(), "TabItemMain");
        EXPECT_TRUE(win.g().ticket.isSigned);
        EXPECT_EQ(win.detail("ListBoxItemOndertekening"), "Bakkerij Ëlzinga");
        id = win.g().ticket.id;
        win.w.close();
    }

    Window win(docs);
    // The counter was advanced once, when SBNew took 20200001, and that value survives the
    // restart.
    EXPECT_EQ(win.g().settings.device.ticketCounter, 20200002);
    // LoadTicket returns whether the id was found, and it fills the title and the menu details.
    ASSERT_TRUE(win.ticket().LoadTicket(id));
    EXPECT_EQ(win.w.TitleLabel()->text(), "1-20200001");
    EXPECT_EQ(win.detail("ListBoxItemAlgemeen"), "05-03-2021");
    EXPECT_EQ(win.detail("ListBoxItemType"), "Regie Meerwerk Storing ");
    EXPECT_EQ(win.detail("ListBoxItemOndertekening"), "Bakkerij Ëlzinga");
    // Day 1 was confirmed with its proposed date, Monday 1 March 2021, in the week of 5 March.
    EXPECT_EQ(win.ticket().weekPage()->DayItem(1)->detail(), "01-03-2021");

    win.click("ListBoxItemAlgemeen");
    EXPECT_EQ(text(win, "EditContactpers"), "Jörg Straße");
    EXPECT_EQ(text(win, "EditWerklocatie"), "Kelder");
    EXPECT_EQ(win.find<QPlainTextEdit>("MemoWerkzaamheden")->toPlainText(), "Ketel vervangen\nLeiding € 12 gecontroleerd");
    win.click("SBAlgemeenTerug");

    win.click("ListBoxItemType");
    // The tap on ListBoxItemMeerwerk is what ticked CheckBox4; CheckBox2 was never touched.
    EXPECT_TRUE(win.find<QCheckBox>("CheckBox4")->isChecked());
    EXPECT_FALSE(win.find<QCheckBox>("CheckBox2")->isChecked());
    EXPECT_EQ(text(win, "EditType7"), "Storing");
    win.click("SBTypeTerug");

    win.click("ListBoxItemSpecificatie");
    win.click("ListBoxItemDag1");
    EXPECT_EQ(win.find<QTimeEdit>("TimeEditWerktijd")->time(), QTime(7, 30));
    EXPECT_EQ(win.find<QTimeEdit>("TimeEditReistijd")->time(), QTime(0, 30));
    EXPECT_EQ(win.find<QSpinBox>("NumberBoxKilometer")->value(), 42);
    win.click("SBDagTerug");
    win.click("SBSpecificatieTerug");

    win.click("ListBoxItem43");
    QListWidget* list = win.ticket().photos()->PhotoList();
    ASSERT_EQ(list->count(), 2);
    // Each name is foto-, then the ticket number, then the clock as hhmmss: 14:30:05 for the first
    // photo and, 61 s later, 14:31:06.
    EXPECT_EQ(list->item(0)->text(), "foto-1-20200001-143005.jpg");
    EXPECT_EQ(list->item(1)->text(), "foto-1-20200001-143106.jpg");
    win.click("SBFotosTerug");

    win.click("ListBoxItemOndertekening");
    // BluePixels counts stroke pixels. Over 500 on each pad shows that both pictures were stored
    // and reloaded, not only the flag.
    EXPECT_GT(BluePixels(win.find<SignaturePad>("TMSFMXSignatureCapture1")->Picture()), 500);
    EXPECT_GT(BluePixels(win.find<SignaturePad>("TMSFMXSignatureCapture2")->Picture()), 500);
    EXPECT_EQ(win.find<QPlainTextEdit>("MemoOpmerkingen")->toPlainText(), "Graag volgende week terug");
}

// isSigned becomes true only when a stroke was drawn during this visit to the signing page; a
// visit without one leaves the flag as it was.
TEST(SignFlow, SignedOnlyAfterAStrokeDuringTheVisit)
{
    TempDocs docs = InstalledDocs();
    Window win(docs);
    win.click("SBNew");
    Ticket& b = win.g().ticket;
    b.client = "Van Dijk";
    win.click("ListBoxItemOndertekening");
    // OK without a stroke stores the page but leaves the ticket unsigned. The detail still shows
    // the client until a reload, after which the unsigned ticket shows the dots.
    win.click("SBSignOK");
    EXPECT_FALSE(b.isSigned);
    EXPECT_EQ(win.detail("ListBoxItemOndertekening"), "Van Dijk");
    const QString id = b.id;
    ASSERT_TRUE(win.ticket().LoadTicket(id));
    EXPECT_EQ(win.detail("ListBoxItemOndertekening"), "....");

    // A stroke makes it signed; a later visit without a stroke keeps that.
    win.click("ListBoxItemOndertekening");
    // A stroke on the mechanic pad alone is enough to sign.
    DrawStroke(win.find<SignaturePad>("TMSFMXSignatureCapture2"));
    win.click("SBSignOK");
    EXPECT_TRUE(b.isSigned);
    // The stroke is copied into the ticket's mechanicSignature.
    EXPECT_GT(BluePixels(b.mechanicSignature), 500);
    win.click("ListBoxItemOndertekening");
    win.click("SBSignOK");
    EXPECT_TRUE(b.isSigned);
}

TEST(SignFlow, StrokesLeftWithBackAreStoredByTheNextStore)
{
    TempDocs docs = InstalledDocs();
    Window win(docs);
    win.click("SBNew");
    win.click("ListBoxItemOndertekening");
    DrawStroke(win.find<SignaturePad>("TMSFMXSignatureCapture1"));
    win.find<QPlainTextEdit>("MemoOpmerkingen")->setPlainText("typed");
    // Back leaves the ticket's remarks, picture and flag untouched, but the pad still holds the
    // stroke.
    win.click("SBSignTerug");
    EXPECT_FALSE(win.g().ticket.isSigned);
    EXPECT_TRUE(win.g().ticket.remarks.isEmpty());
    EXPECT_EQ(BluePixels(win.g().ticket.clientSignature), 0);
    win.click("ListBoxItemSpecificatie");
    // Storing from another page reads the client pad as it stands, so the handtekening column
    // receives the stroke left behind.
    win.click("SBSpecificatieOK");
    Table& t = win.g().Tickets();
    // Locate positions the table on the row with this id, and AsBytes then reads the stored image.
    ASSERT_TRUE(t.Locate("id", win.g().ticket.id));
    EXPECT_GT(BluePixels(QImage::fromData(t.AsBytes("handtekening"))), 500);
}

TEST(SignFlow, SigningFromThePreviewStoresWithoutSharing)
{
    TempDocs docs = InstalledDocs();
    Window win(docs);
    QStringList pushed;
    SharingRecorder sharing;
    // A recorder replaces the sharing service and logs each kind pushed. With cloud sync on, only
    // the path taken decides whether anything goes out.
    win.g().sharing = &sharing;
    sharing.share = [&](const QString& kind, Table&) {
        pushed << kind;
        return true; // went out
    };
    win.g().cloudSyncEnabled = true;
    win.click("SBNew");
    int refills = 0;
    // OK from the preview must emit RefillPreview exactly once so the preview can redraw the
    // signed ticket.
    QObject::connect(&win.ticket(), &TicketEditor::RefillPreview, [&] { ++refills; });
    // The preview mark makes OK and Back return to TabItemInfo instead of the main page.
    win.ticket().sign()->OpenFromPreview();
    EXPECT_TRUE(win.ticket().sign()->OpenedFromPreview());
    DrawStroke(win.find<SignaturePad>("TMSFMXSignatureCapture1"));
    win.click("SBSignOK");
    EXPECT_EQ(win.page(), "TabItemInfo");
    EXPECT_EQ(refills, 1);
    // From the preview the ticket is stored and flagged in the ondertekend column, yet nothing is
    // shared and no sound plays.
    EXPECT_TRUE(pushed.isEmpty());
    EXPECT_TRUE(win.rec.sounds.isEmpty());
    Table& t = win.g().Tickets();
    ASSERT_TRUE(t.Locate("id", win.g().ticket.id));
    EXPECT_TRUE(t.AsBoolean("ondertekend"));

    // Back from a page opened by the preview returns there.
    win.ticket().sign()->OpenFromPreview();
    win.click("SBSignTerug");
    EXPECT_EQ(win.page(), "TabItemInfo");

    // From the menu the same signed ticket is shared, with its sound.
    win.click("ListBoxItemOndertekening");
    // Opening through the menu clears the preview mark. OK then shares the already signed ticket
    // once, as kind kv, and plays woosh.mp3 without a new stroke.
    EXPECT_FALSE(win.ticket().sign()->OpenedFromPreview());
    win.click("SBSignOK");
    EXPECT_EQ(pushed, QStringList{"kv"});
    EXPECT_EQ(win.rec.sounds, QStringList{"woosh.mp3"});
    EXPECT_EQ(win.page(), "TabItemMain");
}

// Puts each ticket page into a representative state and grabs it. The assertions only require each
// grab to succeed.
TEST(Screens, TicketPagesRender)
{
    TempDocs docs = InstalledDocs();
    Window win(docs);
    win.click("SBNew");
    Ticket& b = win.g().ticket;
    b.date = "05-03-2021";
    b.client = "Bakkerij Ëlzinga";
    b.workTypes[1] = b.workTypes[4] = true;
    TicketDetails details;
    details.general = b.date;
    details.type = TypeSummary(win.g());
    details.signing = b.client;
    details.days.fill("....");
    // The main page's details are set directly through ApplyDetails instead of by storing the
    // ticket, with every day row showing the dots.
    win.ticket().ApplyDetails(details);
    shoot(win, "main.png");

    win.click("ListBoxItemAlgemeen");
    fillGeneralPage(win);
    shoot(win, "algemeen.png");
    win.click("SBAlgemeenTerug");

    win.click("ListBoxItemSpecificatie");
    win.click("ListBoxItemDag5");
    win.find<QTimeEdit>("TimeEditWerktijd")->setTime(QTime(7, 30));
    win.find<QTimeEdit>("TimeEditOverwerk")->setTime(QTime(1, 0));
    win.find<QTimeEdit>("TimeEditReistijd")->setTime(QTime(0, 45));
    win.find<QSpinBox>("NumberBoxKilometer")->setValue(38);
    shoot(win, "dag.png");
    win.click("SBDagTerug");
    win.click("SBSpecificatieTerug");

    win.click("ListBoxItemOndertekening");
    drawSignatures(win);
    win.find<QPlainTextEdit>("MemoOpmerkingen")->setPlainText("Graag volgende week terug voor de tweede ketel.");
    shoot(win, "afronding.png");
    win.click("SBSignTerug");

    win.click("ListBoxItemType");
    setText(win, "EditType7", "Storing");
    shoot(win, "type.png");
    win.click("SBTypeTerug");

    QImage photo(640, 480, QImage::Format_RGB32);
    photo.fill(QColor(70, 120, 160));
    const QString file = docs.file("meter.png");
    photo.save(file);
    win.click("ListBoxItem43");
    win.ticket().photos()->ChooseFile = [&](const QString&) { return file; };
    win.click("SBAddFoto");
    // Five seconds apart, so the two additions get different file names.
    win.rec.clock = win.rec.clock.addSecs(5);
    win.click("SBAddFoto");
    b.photoDescriptions[2] = "Meterkast na de reparatie";
    QFile::remove(docs.file(b.photos[1])); // shows the placeholder of a missing file
    // The list is rebuilt after the file was removed, so the missing file shows as its
    // placeholder.
    win.ticket().photos()->FillPhotoList();
    shoot(win, "fotos.png");
}
