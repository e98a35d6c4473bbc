/*
 * Checks how photos are attached to a ticket. AddPhoto writes a JPEG into the documents folder at
 * once, records its name in the ticket's photos array from index 1 with a placeholder description,
 * and refuses a fifth photo with a single message. PhotoApp fixes the ticket number and the
 * recorder's clock, so names such as foto-1-20200001-090507.jpg can be predicted, and tests move
 * rec.clock forward to get distinct times. Deleting a photo removes its file and moves later
 * photos up. A name, whether made here or arriving with a ticket, must be a plain file name before
 * it is loaded or deleted.
 */
#include "TestSupport.h"
#include "core/ticket/Photos.h"

#include <QDir>
#include <QFile>
#include <QImageReader>
#include <gtest/gtest.h>

namespace {
// A small image in one solid colour, so the colour read back from a file shows which picture that
// file holds.
QImage picture(QColor c)
{
    QImage image(64, 48, QImage::Format_RGB32);
    image.fill(c);
    return image;
}

struct PhotoApp : TestApp {
    PhotoApp() : TestApp(Edition::Dutch, false)
    {
        g->ticket.number = QStringLiteral("1-20200001");
        // The recorder's clock supplies the time in photo names: 09:05:07 becomes 090507.
        rec.clock = QDateTime(QDate(2021, 3, 3), QTime(9, 5, 7));
    }
};
}

TEST(Photos, NewPhotoIsWrittenAtOnceUnderTicketAndTime)
{
    PhotoApp app;
    const QString name = Photos::AddPhoto(*app.g, picture(Qt::red));
    EXPECT_EQ(name, "foto-1-20200001-090507.jpg");
    EXPECT_EQ(app.g->ticket.photoCount, 1);
    EXPECT_EQ(app.g->ticket.photos[1], name);
    EXPECT_EQ(app.g->ticket.photoDescriptions[1], "....");
    // The file is read back by its content, so it must be a real JPEG of the original 64 by 48
    // size, already written when AddPhoto returns.
    QImageReader reader(app.docs.file(name));
    EXPECT_EQ(reader.format(), "jpeg");
    EXPECT_EQ(reader.size(), QSize(64, 48));
}

TEST(Photos, TwoPhotosInOneSecondGetDistinctNames)
{
    PhotoApp app;
    const QString first = Photos::AddPhoto(*app.g, picture(Qt::red));
    const QString second = Photos::AddPhoto(*app.g, picture(Qt::blue));
    // A second photo in the same second gets -2 before the extension instead of overwriting the
    // first.
    EXPECT_EQ(second, "foto-1-20200001-090507-2.jpg");
    EXPECT_NE(QFile(app.docs.file(first)).size(), 0);
    // The first file is not replaced by the second picture.
    EXPECT_GT(QImage(app.docs.file(first)).pixelColor(10, 10).red(), 200);
    EXPECT_GT(QImage(app.docs.file(second)).pixelColor(10, 10).blue(), 200);
    // A file left from an earlier ticket of that number counts as taken too.
    app.g->ticket.photoCount = 0;
    EXPECT_EQ(Photos::NewPhotoName(*app.g), "foto-1-20200001-090507-3.jpg");
}

TEST(Photos, LimitOfFourShowsTheMessageOnceAndWritesNothing)
{
    PhotoApp app;
    for (int i = 0; i < 4; ++i) {
        // Each photo is taken a second later, so the four names differ by their time and need no
        // suffix.
        app.rec.clock = app.rec.clock.addSecs(1);
        ASSERT_FALSE(Photos::AddPhoto(*app.g, picture(Qt::gray)).isEmpty());
    }
    EXPECT_TRUE(app.rec.messages.isEmpty());
    app.rec.clock = app.rec.clock.addSecs(1);
    // The fifth photo is refused: the name is empty, one message is shown, the count stays at 4,
    // and no file exists for its time 09:05:12.
    EXPECT_TRUE(Photos::AddPhoto(*app.g, picture(Qt::gray)).isEmpty());
    EXPECT_EQ(app.rec.messages, QStringList{"Maximum aantal fotos op kolvarn."});
    EXPECT_EQ(app.g->ticket.photoCount, 4);
    EXPECT_FALSE(QFile::exists(app.docs.file("foto-1-20200001-090512.jpg")));
}

TEST(Photos, DeletingTheSecondOfThreeRemovesItsFileAndMovesTheThirdUp)
{
    PhotoApp app;
    QStringList names;
    for (int i = 0; i < 3; ++i) {
        app.rec.clock = app.rec.clock.addSecs(1);
        names << Photos::AddPhoto(*app.g, picture(Qt::gray));
        app.g->ticket.photoDescriptions[i + 1] = QStringLiteral("desc %1").arg(i + 1);
    }
    // DeletePhoto takes an index counted from 0, while photos and photoDescriptions start at 1, so
    // index 1 removes the second photo, which is stored at photos[2].
    Photos::DeletePhoto(*app.g, 1);
    const Ticket& b = app.g->ticket;
    EXPECT_EQ(b.photoCount, 2);
    EXPECT_EQ(b.photos[1], names[0]);
    EXPECT_EQ(b.photos[2], names[2]);
    // The description moves up together with its photo.
    EXPECT_EQ(b.photoDescriptions[2], "desc 3");
    EXPECT_FALSE(QFile::exists(app.docs.file(names[1])));
    EXPECT_TRUE(QFile::exists(app.docs.file(names[0])));
    EXPECT_TRUE(QFile::exists(app.docs.file(names[2])));
    // An index beyond the count, or a negative one, changes nothing.
    Photos::DeletePhoto(*app.g, 5);  // beyond the count: nothing
    Photos::DeletePhoto(*app.g, -1);
    EXPECT_EQ(b.photoCount, 2);
}

TEST(Photos, NamesNeverReachOutsideTheDocumentsFolder)
{
    PhotoApp app;
    // A ticket number may be typed freely; its photo names stay plain file names.
    for (const char* bonnr : {"1/../../x", "a\\b", "..", "1-2..3"}) {
        // Whatever the number holds, the generated name must pass IsPlainFileName and keep the
        // foto- prefix and the time suffix.
        const QString name = Photos::PhotoName(QString::fromLatin1(bonnr), QTime(1, 2, 3));
        EXPECT_TRUE(Photos::IsPlainFileName(name)) << name.toStdString();
        EXPECT_TRUE(name.startsWith("foto-") && name.endsWith("-010203.jpg")) << name.toStdString();
    }
    EXPECT_EQ(Photos::PhotoName("1-20200001", QTime(14, 30, 5)), "foto-1-20200001-143005.jpg");

    // Names that arrive with a ticket are not opened or deleted when they are not plain.
    TempDocs outside;
    outside.WriteFile("victim.jpg", "keep");
    // A relative path that climbs out of the documents folder into another temporary folder and
    // names a file there.
    const QString sneaky = QStringLiteral("../") + QDir(outside.path()).dirName() + QStringLiteral("/victim.jpg");
    // Relative paths that climb out, absolute paths and .. on its own are all rejected.
    for (const QString& name : {sneaky, outside.file("victim.jpg"), QStringLiteral("..")})
        EXPECT_FALSE(Photos::IsPlainFileName(name)) << name.toStdString();
    app.g->ticket.photoCount = 1;
    app.g->ticket.photos[1] = sneaky;
    // LoadPhoto gives a null image for a name that is not plain.
    EXPECT_TRUE(Photos::LoadPhoto(*app.g, sneaky).isNull());
    // Deleting such an entry takes it off the ticket but leaves the file outside the folder
    // untouched.
    Photos::DeletePhoto(*app.g, 0);
    EXPECT_EQ(outside.ReadFile("victim.jpg"), "keep");
    EXPECT_EQ(app.g->ticket.photoCount, 0);
}
