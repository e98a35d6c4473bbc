/*
 * Checks the photo page of a new ticket through a test window whose file dialog and camera are
 * replaced by hooks. PhotoWindow writes a red 120×90 PNG into a separate source folder, opens a
 * new ticket and answers each file dialog with that picture. The tests cover adding photos and the
 * limit of four, the camera button, deleting, editing a description on the image page, a missing
 * file and going back. Photos and descriptions in the ticket are counted from 1, so list row 1 is
 * photos[2].
 */
#include "TicketUi.h"
#include "ui/ticket/PhotoPages.h"

#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>

using namespace ticketui;

namespace {
// A window with a new ticket whose file dialog answers with a picture file.
struct PhotoWindow {
    // docs and source are declared before win, so both folders exist when win is built on docs.
    PhotoWindow() : win(docs)
    {
        // Its 120×90 size is what the image page is later expected to show.
        QImage image(120, 90, QImage::Format_RGB32);
        image.fill(QColor(200, 30, 30));
        image.save(source.file("holiday.png"));
        win.click("SBNew");
        // Stands in for the file dialog: it records the folder it was opened in and returns
        // answer, where an empty answer behaves as a cancelled dialog.
        photos()->ChooseFile = [this](const QString& folder) {
            chosenIn << folder;
            return answer;
        };
        // Counts camera starts and returns a null image, so a test can prove the camera was never
        // started.
        photos()->TakePicture = [this] {
            ++cameraStarts;
            return QImage();
        };
        answer = source.file("holiday.png");
    }
    PhotoPage* photos() { return win.ticket().photos(); }
    QListWidget* list() { return photos()->PhotoList(); }
    void addOne()
    {
        // Moves the recorder's clock on by one second, so each photo gets a distinct time-stamped
        // name and no "-2" suffix.
        win.rec.clock = win.rec.clock.addSecs(1);
        win.click("SBAddFoto");
    }
    TempDocs docs = InstalledDocs();
    TempDocs source;
    Window win;
    QString answer;
    QStringList chosenIn;
    int cameraStarts = 0;
};
}

TEST(PhotoPage, AddsFromAFileChosenInTheDocumentsFolder)
{
    PhotoWindow pw;
    pw.win.click("ListBoxItem43");
    ASSERT_EQ(pw.win.page(), "TabItemFoto");
    EXPECT_EQ(pw.list()->count(), 0);
    pw.win.click("SBAddFoto");
    // The dialog must open in the documents folder, not in the source folder the picture comes
    // from.
    EXPECT_EQ(pw.chosenIn, QStringList{pw.docs.path()});
    ASSERT_EQ(pw.list()->count(), 1);
    EXPECT_EQ(pw.list()->item(0)->text(), "foto-1-20200001-143005.jpg");
    // The chosen picture is copied into the documents folder under a name built from the clock.
    EXPECT_TRUE(QFile::exists(pw.docs.file("foto-1-20200001-143005.jpg")));
    // A new photo starts with the description "....".
    EXPECT_EQ(pw.win.g().ticket.photoDescriptions[1], "....");

    // A second one in the same second does not overwrite the first.
    pw.win.click("SBAddFoto");
    ASSERT_EQ(pw.list()->count(), 2);
    // A second photo in the same clock second gets a "-2" suffix instead of replacing the first
    // file.
    EXPECT_EQ(pw.list()->item(1)->text(), "foto-1-20200001-143005-2.jpg");

    // Cancelling the dialog adds nothing; a file that is no picture says so.
    pw.answer.clear();
    pw.win.click("SBAddFoto");
    pw.source.WriteFile("notes.jpg", "not a picture");
    pw.answer = pw.source.file("notes.jpg");
    pw.win.click("SBAddFoto");
    EXPECT_EQ(pw.list()->count(), 2);
    // Only the file that is not a picture raises a message; the cancel adds nothing and says
    // nothing.
    EXPECT_EQ(pw.win.rec.messages.size(), 1);
    EXPECT_EQ(pw.win.g().ticket.photoCount, 2);
}

TEST(PhotoPage, AtFourPhotosBothButtonsShowTheLimitAndStartNothing)
{
    PhotoWindow pw;
    pw.win.click("ListBoxItem43");
    for (int i = 0; i < 4; ++i)
        pw.addOne();
    ASSERT_EQ(pw.list()->count(), 4);
    EXPECT_TRUE(pw.win.rec.messages.isEmpty());
    // The dialog count before the fifth attempt, to show that at the limit no dialog opens at all.
    const int dialogs = pw.chosenIn.size();
    pw.addOne();
    // Called directly because the camera button is hidden on a machine without a camera.
    pw.photos()->AddPhotoFromCamera();
    EXPECT_EQ(pw.win.rec.messages,
              QStringList({"Maximum aantal fotos op kolvarn.", "Maximum aantal fotos op kolvarn."}));
    EXPECT_EQ(pw.chosenIn.size(), dialogs);
    EXPECT_EQ(pw.cameraStarts, 0);
    EXPECT_EQ(pw.list()->count(), 4);
}

TEST(PhotoPage, CameraButtonOnlyWithACamera)
{
    PhotoWindow pw;
    // This machine has no camera, so the button is absent.
    EXPECT_FALSE(pw.win.find<QWidget>("SBAddCamera")->isVisibleTo(pw.photos()));
}

TEST(PhotoPage, DeleteRemovesTheFileAtOnceAndMovesTheRestUp)
{
    PhotoWindow pw;
    pw.win.click("ListBoxItem43");
    for (int i = 0; i < 3; ++i)
        pw.addOne();
    Ticket& b = pw.win.g().ticket;
    b.photoDescriptions[3] = "third";
    const QString second = b.photos[2], third = b.photos[3];
    // With no row selected, delete does nothing and removes no file.
    pw.win.click("SBDeleteFoto"); // nothing selected: nothing happens
    EXPECT_EQ(pw.list()->count(), 3);
    pw.list()->setCurrentRow(1);
    // Row 1 is photos[2]; its file is removed at once and photos[3], with its description, moves
    // up to index 2.
    pw.win.click("SBDeleteFoto");
    EXPECT_FALSE(QFile::exists(pw.docs.file(second)));
    ASSERT_EQ(pw.list()->count(), 2);
    EXPECT_EQ(pw.list()->item(1)->text(), third);
    EXPECT_EQ(b.photoCount, 2);
    EXPECT_EQ(b.photos[2], third);
    EXPECT_EQ(b.photoDescriptions[2], "third");
}

TEST(PhotoPage, DescriptionIsEditedOnTheImagePage)
{
    PhotoWindow pw;
    pw.win.click("ListBoxItem43");
    pw.addOne();
    pw.addOne();
    // With no row selected the page stays on the photo list.
    pw.photos()->OpenSelectedPhoto(); // nothing selected: stays
    EXPECT_EQ(pw.win.page(), "TabItemFoto");
    pw.list()->setCurrentRow(1);
    pw.photos()->OpenSelectedPhoto();
    ASSERT_EQ(pw.win.page(), "TabItemImage");
    ImagePage* image = pw.win.ticket().image();
    EXPECT_EQ(pw.win.find<QLabel>("LabelImage")->text(), pw.win.g().ticket.photos[2]);
    EXPECT_EQ(image->DescriptionEdit()->toPlainText(), "....");
    EXPECT_EQ(image->ShownPicture().size(), QSize(120, 90));
    image->DescriptionEdit()->setPlainText("Lekkage\nbij de meter");
    pw.win.click("SBImageOK");
    EXPECT_EQ(pw.win.page(), "TabItemFoto");
    EXPECT_EQ(pw.win.g().ticket.photoDescriptions[2], "Lekkage\nbij de meter");
    // OK writes the text both into the ticket and into the list item's UserRole + 1 data.
    EXPECT_EQ(pw.list()->item(1)->data(Qt::UserRole + 1).toString(), "Lekkage\nbij de meter");
    // Back from the image page changes nothing.
    pw.list()->setCurrentRow(0);
    pw.photos()->OpenSelectedPhoto();
    image->DescriptionEdit()->setPlainText("dropped");
    // Back leaves the image page without storing the edited text.
    pw.win.click("SBImageTerug");
    EXPECT_EQ(pw.win.g().ticket.photoDescriptions[1], "....");
}

TEST(PhotoPage, AMissingFileShowsAPlaceholderInsteadOfStopping)
{
    PhotoWindow pw;
    pw.win.click("ListBoxItem43");
    pw.addOne();
    pw.addOne();
    // Removes the first photo's file behind the page's back; refilling the list must not stop on
    // it.
    QFile::remove(pw.docs.file(pw.win.g().ticket.photos[1]));
    pw.photos()->FillPhotoList();
    ASSERT_EQ(pw.list()->count(), 2);
    // The list row still gets a non-null placeholder icon.
    EXPECT_FALSE(pw.list()->item(0)->data(Qt::DecorationRole).value<QPixmap>().isNull());
    pw.list()->setCurrentRow(0);
    pw.photos()->OpenSelectedPhoto();
    EXPECT_EQ(pw.win.page(), "TabItemImage");
    EXPECT_EQ(pw.win.ticket().image()->ShownPicture(), MissingPhotoPicture(QSize(800, 600)));
}

TEST(PhotoPage, BackKeepsTheFileAndThePhotoInTheTicket)
{
    PhotoWindow pw;
    pw.win.click("ListBoxItem43");
    pw.addOne();
    // Going back from the photo page keeps both the ticket's photo and its file.
    pw.win.click("SBFotosTerug");
    EXPECT_EQ(pw.win.page(), "TabItemMain");
    EXPECT_EQ(pw.win.g().ticket.photoCount, 1);
    EXPECT_TRUE(QFile::exists(pw.docs.file(pw.win.g().ticket.photos[1])));
}
