/*
 * Tests storing, loading, copying, deleting and finishing tickets in the installed database.
 * StoreApp opens the database as start-up does. fieldMap pairs every stored column with a reader
 * on Ticket, and stored reads the column back with the Table accessor that matches the expected
 * value's type, so one loop checks a whole row. fillEveryField gives every mapped field a value,
 * and stroke and png make signature pictures that can be compared pixel for pixel. NewTicket takes
 * a number from the device counter and gives the ticket the id NEWNEW. The first StoreTicket
 * appends a row and later ones update it.
 */
#include "TestSupport.h"
#include "core/document/TicketSheet.h"
#include "core/session/StartUp.h"
#include "core/base/IniFile.h"
#include "core/base/Errors.h"
#include "core/settings/SettingsStore.h"
#include "core/schema/LocalStore.h"
#include "core/store/Table.h"
#include "core/ticket/TicketStorage.h"

#include <QBuffer>
#include <QFile>
#include <functional>
#include <limits>
#include <gtest/gtest.h>

namespace {

// A state with the installed database opened, as after start-up.
struct StoreApp : TestApp {
    // Reads the settings before opening, in the same order as start-up. An open that fails marks
    // the test as failed but does not stop it.
    StoreApp()
    {
        ReadSettings(*g);
        EXPECT_TRUE(OpenDatabase(*g));
    }
    Ticket& b() { return g->ticket; }
    Table& bon() { return g->Tickets(); }
    // Starts a ticket, stores it, and returns the id the store gave it.
    QString newStoredTicket()
    {
        NewTicket(*g);
        StoreTicket(*g);
        return g->ticket.id;
    }
};

// Draws a blank pad picture with a horizontal band 250 pixels wide and 4 high, at x 50 to 299 and
// y 100 to 103. Two colours therefore give two pictures that differ.
QImage stroke(QColor colour)
{
    QImage picture = SignatureCapture::BlankPicture(SignatureCapture::DefaultPictureSize());
    for (int x = 50; x < 300; ++x)
        for (int y = 100; y < 104; ++y)
            picture.setPixelColor(x, y, colour);
    return picture;
}

// Encodes the image as PNG in memory, the form in which the tests write signature columns
// directly.
QByteArray png(const QImage& image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// The description holds non-ASCII characters, so text columns are also checked beyond ASCII.
PartLine line(const QString& nr, int aantal, double prijs)
{
    PartLine l;
    l.partNumber = nr;
    l.quantity = aantal;
    l.description = QStringLiteral("Buis ø22 – %1").arg(nr);
    l.price = prijs;
    return l;
}

// A ticket with a value in every field of the field map, non-ASCII text included.
void fillEveryField(Ticket& b)
{
    b.number = QStringLiteral("1-20210007");
    b.isSigned = true;
    b.projectNumber = QStringLiteral("P-ë1");
    b.workLocation = QStringLiteral("Kelder €");
    b.contactPerson = QStringLiteral("Jörg Straße");
    b.client = QStringLiteral("Bakkerij Ëlzinga");
    b.email = QStringLiteral("info@bakkerij.test");
    b.orderNumber = QStringLiteral("O-12");
    b.code = QStringLiteral("K1");
    b.address = QStringLiteral("Dorpsstraat 1");
    b.postcodePlace = QStringLiteral("1234 AB Ütrecht");
    b.date = QStringLiteral("05-03-2021");
    b.workLines = {QStringLiteral("Ketel vervangen"), QString(), QStringLiteral("ß")};
    b.remarks = {QStringLiteral("Graag terugbellen")};
    // Work types 1, 4, 7 and 10 are checked; types 7 to 10 also carry names.
    for (int k = 1; k <= 10; ++k)
        b.workTypes[k] = k % 3 == 1;
    for (int k = 7; k <= 10; ++k)
        b.workTypeNames[k] = QStringLiteral("Soort %1").arg(k);
    // Hours differ from day to day, travel falls only on day 3, and distance is 11 times the day
    // number.
    for (int d = 1; d <= 7; ++d) {
        b.dayDates[d] = QStringLiteral("0%1-03-2021").arg(d);
        b.workHours[d] = d * 0.5;
        b.overtimeHours[d] = d * 0.25;
        b.travelHours[d] = d == 3 ? 1.75 : 0;
        b.distance[d] = d * 11;
    }
    // Three used lines with quantities 1 to 3 at prices 2.5, 5 and 7.5, and two needed lines.
    b.usedCount = 3;
    for (int k = 1; k <= 3; ++k)
        b.usedParts[k] = line(QStringLiteral("G%1").arg(k), k, 2.5 * k);
    b.neededCount = 2;
    for (int k = 1; k <= 2; ++k)
        b.neededParts[k] = line(QStringLiteral("N%1").arg(k), 10 + k, 1.25);
    b.photoCount = 2;
    b.photos[1] = QStringLiteral("foto-1-20210007-101010.jpg");
    b.photos[2] = QStringLiteral("foto-1-20210007-101011.jpg");
    b.photoDescriptions[1] = QStringLiteral("Meter");
    b.photoDescriptions[2] = QStringLiteral("Lekkage\nbij de ketel");
    b.rates.work = 45.5;
    b.rates.overtime = 60.25;
    b.rates.travel = 30;
    b.rates.distance = 0.37;
    b.rates.vatPercentage = 9;
    b.rates.autoComp = false;
    b.rates.vatIncluded = true;
}

// Every stored field of the ticket: its column and how to read it from Ticket.
struct Field {
    QString column;
    std::function<QVariant(const Ticket&)> get;
};

QList<Field> fieldMap()
{
    QList<Field> f;
    // Adds a text column that is read straight from a QString member.
    auto text = [&f](const char* column, QString Ticket::*member) {
        f.append({QLatin1String(column), [member](const Ticket& b) { return QVariant(b.*member); }});
    };
    text("bonnr", &Ticket::number);
    text("projectnr", &Ticket::projectNumber);
    text("werklocatie", &Ticket::workLocation);
    text("contactpers", &Ticket::contactPerson);
    text("opdrachtgever", &Ticket::client);
    text("email", &Ticket::email);
    text("opdrachtnr", &Ticket::orderNumber);
    text("code", &Ticket::code);
    text("adres", &Ticket::address);
    text("pcplaats", &Ticket::postcodePlace);
    text("datum", &Ticket::date);
    f.append({"ondertekend", [](const Ticket& b) { return QVariant(b.isSigned); }});
    f.append({"werkzh", [](const Ticket& b) { return QVariant(JoinLines(b.workLines)); }});
    f.append({"opm", [](const Ticket& b) { return QVariant(JoinLines(b.remarks)); }});
    for (int k = 1; k <= 10; ++k)
        f.append({QStringLiteral("tw%1").arg(k), [k](const Ticket& b) { return QVariant(b.workTypes[k]); }});
    for (int k = 7; k <= 10; ++k)
        f.append({QStringLiteral("twd%1").arg(k), [k](const Ticket& b) { return QVariant(b.workTypeNames[k]); }});
    for (int d = 1; d <= 7; ++d) {
        f.append({QStringLiteral("dag%1").arg(d), [d](const Ticket& b) { return QVariant(b.dayDates[d]); }});
        f.append({QStringLiteral("werk%1").arg(d), [d](const Ticket& b) { return QVariant(b.workHours[d]); }});
        f.append({QStringLiteral("over%1").arg(d), [d](const Ticket& b) { return QVariant(b.overtimeHours[d]); }});
        f.append({QStringLiteral("reis%1").arg(d), [d](const Ticket& b) { return QVariant(b.travelHours[d]); }});
        f.append({QStringLiteral("km%1").arg(d), [d](const Ticket& b) { return QVariant(b.distance[d]); }});
    }
    f.append({"numodd", [](const Ticket& b) { return QVariant(b.usedCount); }});
    f.append({"numnodig", [](const Ticket& b) { return QVariant(b.neededCount); }});
    // Used lines in groups 1..3, needed lines in groups 4..5.
    for (int group = 1; group <= 5; ++group) {
        auto lineOf = [group](const Ticket& b) -> const PartLine& {
            return group <= 3 ? b.usedParts[group] : b.neededParts[group - 3];
        };
        f.append({QStringLiteral("bestelnr%1").arg(group), [lineOf](const Ticket& b) { return QVariant(lineOf(b).partNumber); }});
        f.append({QStringLiteral("aantal%1").arg(group), [lineOf](const Ticket& b) { return QVariant(lineOf(b).quantity); }});
        f.append({QStringLiteral("omschr%1").arg(group), [lineOf](const Ticket& b) { return QVariant(lineOf(b).description); }});
        f.append({QStringLiteral("prijs%1").arg(group), [lineOf](const Ticket& b) { return QVariant(lineOf(b).price); }});
    }
    f.append({"numfoto", [](const Ticket& b) { return QVariant(b.photoCount); }});
    for (int k = 1; k <= 2; ++k) {
        f.append({QStringLiteral("foto%1").arg(k), [k](const Ticket& b) { return QVariant(b.photos[k]); }});
        f.append({QStringLiteral("desc%1").arg(k), [k](const Ticket& b) { return QVariant(b.photoDescriptions[k]); }});
    }
    f.append({"uurprijswerk", [](const Ticket& b) { return QVariant(b.rates.work); }});
    f.append({"uurprijsover", [](const Ticket& b) { return QVariant(b.rates.overtime); }});
    f.append({"uurprijsreis", [](const Ticket& b) { return QVariant(b.rates.travel); }});
    f.append({"kmprijs", [](const Ticket& b) { return QVariant(b.rates.distance); }});
    f.append({"percob", [](const Ticket& b) { return QVariant(b.rates.vatPercentage); }});
    f.append({"autocomp", [](const Ticket& b) { return QVariant(b.rates.autoComp); }});
    f.append({"prijsinc", [](const Ticket& b) { return QVariant(b.rates.vatIncluded); }});
    return f;
}

// Picks the accessor from the type of like: an Int is compared as an int, a Double as a double, a
// Bool as a bool, and any other type as text.
QVariant stored(const Table& t, const QString& column, const QVariant& like)
{
    switch (like.typeId()) {
    case QMetaType::Bool: return t.AsBoolean(column);
    case QMetaType::Int: return static_cast<int>(t.AsInteger(column));
    case QMetaType::Double: return t.AsFloat(column);
    default: return t.AsString(column);
    }
}

} // namespace

// Stores a full ticket with both signatures and checks every column. It then loads the ticket into
// a fresh one and stores it again, so a field lost in either direction shows up under its column
// name.
TEST(TicketStore, EveryFieldGoesToItsColumnAndComesBack)
{
    StoreApp app;
    NewTicket(*app.g);
    fillEveryField(app.b());
    app.g->pads.Client().SetPicture(stroke(Qt::blue));
    app.g->pads.Mechanic().SetPicture(stroke(Qt::darkBlue));
    StoreTicket(*app.g);
    const Ticket original = app.b();

    Table& t = app.bon();
    ASSERT_TRUE(t.Locate("id", original.id));
    for (const Field& field : fieldMap()) {
        const QVariant want = field.get(original);
        EXPECT_EQ(stored(t, field.column, want), want) << field.column.toStdString();
    }
    // Each line, the empty one included, is followed by CR LF.
    EXPECT_EQ(t.AsString("werkzh"), "Ketel vervangen\r\n\r\nß\r\n");
    // The column groups after the five in use hold null, and so do the photo columns after the two
    // in use.
    for (int group = 6; group <= 13; ++group)
        for (const char* stem : {"bestelnr", "aantal", "omschr", "prijs"})
            EXPECT_TRUE(t.IsNull(QLatin1String(stem) + QString::number(group))) << stem << group;
    for (int k = 3; k <= 4; ++k) {
        EXPECT_TRUE(t.IsNull(QStringLiteral("foto%1").arg(k)));
        EXPECT_TRUE(t.IsNull(QStringLiteral("desc%1").arg(k)));
    }
    EXPECT_EQ(QImage::fromData(t.AsBytes("handtekening")).convertToFormat(QImage::Format_RGB32), stroke(Qt::blue));
    EXPECT_EQ(QImage::fromData(t.AsBytes("handtekening2")).convertToFormat(QImage::Format_RGB32), stroke(Qt::darkBlue));

    // Load it into a fresh ticket: every field as it was, the used lines with their amounts.
    NewTicket(*app.g);
    const LoadResult loaded = LoadTicket(*app.g, original.id);
    ASSERT_TRUE(loaded.found);
    const Ticket& b = app.b();
    EXPECT_EQ(b.id, original.id);
    for (const Field& field : fieldMap())
        EXPECT_EQ(field.get(b), field.get(original)) << field.column.toStdString();
    // The amount is worked out on load as quantity 3 times price 7.5. Line slots beyond the counts
    // stay empty.
    EXPECT_DOUBLE_EQ(b.usedParts[3].amount, 3 * 7.5);
    EXPECT_EQ(b.usedParts[4].partNumber, "");
    EXPECT_EQ(b.neededParts[3].partNumber, "");
    EXPECT_EQ(b.week, 9);
    EXPECT_EQ(b.clientSignature, stroke(Qt::blue));
    EXPECT_EQ(app.g->pads.Mechanic().Picture(), stroke(Qt::darkBlue));
    EXPECT_EQ(loaded.details.general, "05-03-2021");
    // The type lists checked types 1, 4, 7 and 10 with a space after each, types 7 and 10 by their
    // own names. signing shows the client of a signed ticket.
    EXPECT_EQ(loaded.details.type, "Regie Meerwerk Soort 7 Soort 10 ");
    EXPECT_EQ(loaded.details.signing, "Bakkerij Ëlzinga");

    // Storing the loaded ticket again writes the same row.
    StoreTicket(*app.g);
    ASSERT_TRUE(t.Locate("id", original.id));
    for (const Field& field : fieldMap())
        EXPECT_EQ(stored(t, field.column, field.get(original)), field.get(original)) << field.column.toStdString();
}

// The placeholder id NEWNEW marks a ticket that is not yet stored. StoreTicket appends it under a
// 15-character id, and a second store updates that row, so the count rises only once.
TEST(TicketStore, FirstStoreAppendsSecondStoreUpdates)
{
    StoreApp app;
    NewTicket(*app.g);
    EXPECT_EQ(app.b().id, "NEWNEW");
    const int before = app.bon().RecordCount();
    StoreTicket(*app.g);
    EXPECT_EQ(app.bon().RecordCount(), before + 1);
    const QString id = app.b().id;
    EXPECT_EQ(id.size(), 15);
    app.b().workLocation = QStringLiteral("Zolder");
    StoreTicket(*app.g);
    EXPECT_EQ(app.bon().RecordCount(), before + 1);
    EXPECT_EQ(app.b().id, id);
    ASSERT_TRUE(app.bon().Locate("id", id));
    EXPECT_EQ(app.bon().AsString("werklocatie"), "Zolder");
}

// fillEveryField runs first, so the test shows that NewTicket clears every field rather than
// finding them already empty. With unit 3 the number reads unit-counter, and the counter saved in
// the settings file is one higher. Rates come from the device settings, and the details start as
// "....".
TEST(TicketStore, NewTicketTakesTheNextNumberAndTheDefaultPrices)
{
    StoreApp app;
    app.g->settings.device.unit = 3;
    app.g->settings.device.rates.work = 52.5;
    app.g->settings.device.rates.vatPercentage = 9;
    fillEveryField(app.b());
    const TicketDetails details = NewTicket(*app.g);
    const Ticket& b = app.b();
    EXPECT_EQ(b.number, "3-20200001");
    EXPECT_EQ(IniFile(app.g->SettingsPath()).ReadInteger("INST", "bon", 0), 20200002);
    EXPECT_EQ(b.id, "NEWNEW");
    for (const QString* s : {&b.projectNumber, &b.client, &b.date, &b.email, &b.code, &b.address, &b.dayDates[3], &b.workTypeNames[7]})
        EXPECT_TRUE(s->isEmpty());
    EXPECT_TRUE(b.workLines.isEmpty());
    EXPECT_FALSE(b.workTypes[1]);
    EXPECT_EQ(b.distance[7], 0);
    EXPECT_EQ(b.usedCount + b.neededCount + b.photoCount, 0);
    EXPECT_EQ(b.usedParts[1].partNumber, "");
    EXPECT_FALSE(b.isSigned);
    EXPECT_DOUBLE_EQ(b.rates.work, 52.5);
    EXPECT_DOUBLE_EQ(b.rates.vatPercentage, 9);
    EXPECT_TRUE(b.rates.autoComp);
    EXPECT_EQ(details.general, "....");
    EXPECT_EQ(details.days[7], "....");
}

// A damaged or hand-edited settings file can hold a unit or a counter that the settings page
// could not have set: no ticket gets a number like "1--5", and the counter never wraps round.
TEST(TicketStore, ANumberOnlyFromAUnitAndACounterInRange)
{
    // Trace: unit 1000 with counter kMax-1 still gives a number. Counter kMax itself, negative
    // counters, and units outside 0 to 1000 are all refused.
    constexpr int kMax = std::numeric_limits<int>::max();
    struct Case {
        int unit, bon;
        const char* number; // nullptr: refused
    };
    const Case cases[] = {
        {0, 0, "0-0"},
        {1000, kMax - 1, "1000-2147483646"},
        {1, kMax, nullptr},
        {1, -5, nullptr},
        {1, std::numeric_limits<int>::min(), nullptr},
        {-1, 20200001, nullptr},
        {1001, 20200001, nullptr},
    };
    for (const Case& c : cases) {
        StoreApp app;
        app.g->settings.device.unit = c.unit;
        app.g->settings.device.ticketCounter = c.bon;
        const QString before = app.b().number = "7-20200003";
        if (c.number) {
            NewTicket(*app.g);
            EXPECT_EQ(app.b().number, c.number);
            EXPECT_TRUE(app.rec.messages.isEmpty());
            continue;
        }
        // A refusal throws SilentAbort after exactly one message naming the unit and the counter.
        // The number, the counter and the settings file stay as they were.
        EXPECT_THROW(NewTicket(*app.g), SilentAbort) << c.unit << " " << c.bon;
        ASSERT_EQ(app.rec.messages.size(), 1);
        EXPECT_EQ(app.rec.messages[0], QStringLiteral("Geen nieuw bonnummer: unit of bonteller ligt buiten het bereik. (%1, %2) "
                                                      "Pas ze aan in de instellingen.").arg(c.unit).arg(c.bon));
        EXPECT_EQ(app.b().number, before) << "the current ticket stays";
        EXPECT_EQ(app.g->settings.device.ticketCounter, c.bon);
        EXPECT_FALSE(QFile::exists(app.g->SettingsPath())) << "nothing written";
    }
}

// When ondertekend is false, the stored pictures are ignored. Both pads and the client signature
// come back blank, whatever the pad showed before, and signing shows "....".
TEST(TicketStore, UnsignedTicketLoadsWithBlankPadsWhateverItsColumnsHold)
{
    StoreApp app;
    const QString id = app.newStoredTicket();
    Table& t = app.bon();
    ASSERT_TRUE(t.Locate("id", id));
    t.Edit();
    t.SetBytes("handtekening", png(stroke(Qt::blue)));
    t.SetBytes("handtekening2", png(stroke(Qt::blue)));
    t.SetBoolean("ondertekend", false);
    t.Post();
    app.g->pads.Client().SetPicture(stroke(Qt::red));
    const LoadResult r = LoadTicket(*app.g, id);
    const QImage blank = SignatureCapture::BlankPicture(SignatureCapture::DefaultPictureSize());
    EXPECT_EQ(app.g->pads.Client().Picture(), blank);
    EXPECT_EQ(app.g->pads.Mechanic().Picture(), blank);
    EXPECT_EQ(app.b().clientSignature, blank);
    EXPECT_EQ(r.details.signing, "....");

    // Signed with a null column: a blank picture of the pad's size.
    t.Edit();
    t.SetBoolean("ondertekend", true);
    t.SetNull("handtekening");
    t.Post();
    LoadTicket(*app.g, id);
    EXPECT_EQ(app.b().clientSignature, blank);
    EXPECT_EQ(app.b().mechanicSignature, stroke(Qt::blue));
}

// An id that no row has returns found false, and the ticket in memory is unchanged.
TEST(TicketStore, LoadOfAnUnknownIdChangesNothing)
{
    StoreApp app;
    app.newStoredTicket();
    app.b().workLocation = QStringLiteral("kept");
    EXPECT_FALSE(LoadTicket(*app.g, "XXXXXXXXXXXXXXX").found);
    EXPECT_EQ(app.b().workLocation, "kept");
}

// The date is stored year first, a form load cannot read, so the week set before the load stays
// 33. A day is shown only when it holds something besides its date: day 2 has a distance, while
// day 4 has only a date and shows "....".
TEST(TicketStore, LoadKeepsTheWeekOfAnUnreadableDateAndShowsOnlyUsedDays)
{
    StoreApp app;
    NewTicket(*app.g);
    app.b().date = QStringLiteral("2021-03-05");
    app.b().dayDates[2] = QStringLiteral("02-03-2021");
    app.b().distance[2] = 12;
    app.b().dayDates[4] = QStringLiteral("04-03-2021");
    StoreTicket(*app.g);
    app.b().week = 33;
    const LoadResult r = LoadTicket(*app.g, app.b().id);
    EXPECT_EQ(app.b().week, 33);
    EXPECT_EQ(r.details.days[2], "02-03-2021");
    EXPECT_EQ(r.details.days[4], "....");
    EXPECT_EQ(r.details.type, "....");
}

// Ten used lines against a plan of 8 and 5: the first load widens used to 10, shrinks needed to 3
// to keep 13, and reports the change. The second load finds the maxima wide enough already.
TEST(TicketStore, LoadWidensTheMaximaOnceAndHoldsCountsInRange)
{
    StoreApp app;
    app.g->settings.device.maxUsedLines = 8;
    app.g->settings.device.maxNeededLines = 5;
    NewTicket(*app.g);
    app.b().usedCount = 10;
    for (int k = 1; k <= 10; ++k)
        app.b().usedParts[k] = line(QString::number(k), 1, 1);
    StoreTicket(*app.g);
    const QString id = app.b().id;
    EXPECT_TRUE(LoadTicket(*app.g, id).maximaChanged);
    EXPECT_EQ(app.g->settings.device.maxUsedLines, 10);
    EXPECT_EQ(app.g->settings.device.maxNeededLines, 3);
    EXPECT_FALSE(LoadTicket(*app.g, id).maximaChanged);

    // Counts that another unit got wrong are held inside the 13 groups and the 4 photos.
    Table& t = app.bon();
    ASSERT_TRUE(t.Locate("id", id));
    t.Edit();
    // Trace: 40 used lines are held to 13, which leaves 13 - 13 = 0 for needed lines whatever the
    // 7 asked; 9 photos are held to 4.
    t.SetInteger("numodd", 40);
    t.SetInteger("numnodig", 7);
    t.SetInteger("numfoto", 9);
    t.Post();
    LoadTicket(*app.g, id);
    EXPECT_EQ(app.b().usedCount, 13);
    EXPECT_EQ(app.b().neededCount, 0);
    EXPECT_EQ(app.b().photoCount, 4);
}

// CopyTicket writes a new row from the stored source and takes the next number, saving the counter
// to the settings file. The ticket in memory keeps its own number and id. The copy clears both
// signature columns but keeps ondertekend, the photos, and even columns outside Ticket such as
// monteur.
TEST(TicketStore, CopyIsANewNumberedRowThatLeavesTheCurrentTicketAlone)
{
    StoreApp app;
    NewTicket(*app.g);
    fillEveryField(app.b());
    app.g->pads.Client().SetPicture(stroke(Qt::blue));
    StoreTicket(*app.g);
    const QString source = app.b().id;
    Table& t = app.bon();
    ASSERT_TRUE(t.Locate("id", source));
    t.Edit();
    t.SetString("monteur", "Piet");
    t.Post();

    app.b().number = QStringLiteral("current");
    const int rows = t.RecordCount();
    const int counter = app.g->settings.device.ticketCounter;
    ASSERT_TRUE(CopyTicket(*app.g, source));
    EXPECT_EQ(t.RecordCount(), rows + 1);
    EXPECT_EQ(app.b().number, "current");
    EXPECT_EQ(app.b().id, source);
    EXPECT_EQ(app.g->settings.device.ticketCounter, counter + 1);
    EXPECT_EQ(IniFile(app.g->SettingsPath()).ReadInteger("INST", "bon", 0), counter + 1);

    ASSERT_TRUE(t.Locate("bonnr", QStringLiteral("1-%1").arg(counter)));
    EXPECT_NE(t.AsString("id"), source);
    EXPECT_EQ(t.AsString("id").size(), 15);
    EXPECT_TRUE(t.IsNull("handtekening"));
    EXPECT_TRUE(t.IsNull("handtekening2"));
    EXPECT_TRUE(t.AsBoolean("ondertekend"));
    EXPECT_EQ(t.AsString("foto2"), "foto-1-20210007-101011.jpg");
    EXPECT_EQ(t.AsString("desc2"), "Lekkage\nbij de ketel");
    EXPECT_EQ(t.AsString("monteur"), "Piet");
    EXPECT_EQ(t.AsString("werkzh"), "Ketel vervangen\r\n\r\nß\r\n");
    EXPECT_EQ(t.AsString("omschr5"), "Buis ø22 – N2");
    EXPECT_EQ(t.AsInteger("numnodig"), 2);
    EXPECT_DOUBLE_EQ(t.AsFloat("kmprijs"), 0.37);

    // A missing source uses no number.
    EXPECT_FALSE(CopyTicket(*app.g, "XXXXXXXXXXXXXXX"));
    EXPECT_EQ(app.g->settings.device.ticketCounter, counter + 1);
    EXPECT_EQ(t.RecordCount(), rows + 1);
}

TEST(TicketStore, DeleteRemovesExactlyTheSelectedRows)
{
    StoreApp app;
    QStringList ids;
    for (int i = 0; i < 5; ++i)
        ids << app.newStoredTicket();
    Table& t = app.bon();
    // Rows are ordered by number; ids[i] is at position i.
    DeleteTicketRows(*app.g, 3, 1); // last before first: nothing
    EXPECT_EQ(t.RecordCount(), 5);
    // Positions are inclusive: 1 to 3 removes three rows and leaves ids 0 and 4.
    DeleteTicketRows(*app.g, 1, 3);
    EXPECT_EQ(t.RecordCount(), 2);
    for (int i : {1, 2, 3})
        EXPECT_FALSE(t.Locate("id", ids[i])) << i;
    for (int i : {0, 4})
        EXPECT_TRUE(t.Locate("id", ids[i])) << i;
    // A range past the end removes only the rows that are there.
    DeleteTicketRows(*app.g, 1, 6);
    EXPECT_EQ(t.RecordCount(), 1);
    EXPECT_TRUE(t.Locate("id", ids[0]));
    // The current ticket's own row gone: the next store appends it again.
    app.b().id = ids[4];
    StoreTicket(*app.g);
    EXPECT_EQ(t.RecordCount(), 2);
    // The store finds no row with that id, so it appends the ticket under a new one.
    EXPECT_NE(app.b().id, ids[4]);
}

// FinishTicket shares only when cloud sync is on and the ticket is signed, and returns true in
// that case. The row handed to share is the ticket's own, as its bonnr shows, and the sound plays
// only when the ticket is shared.
TEST(TicketStore, FinishSharesOnlyASignedTicketWithItsSound)
{
    StoreApp app;
    QStringList pushed;
    SharingRecorder sharing;
    app.g->sharing = &sharing;
    sharing.share = [&](const QString& kind, Table& t) {
        pushed << kind + ":" + t.AsString("bonnr");
        return true; // went out
    };
    const struct {
        bool cloud, signedTicket, pushes;
    } cases[] = {{true, false, false}, {false, true, false}, {true, true, true}};
    for (const auto& c : cases) {
        pushed.clear();
        app.rec.sounds.clear();
        app.g->cloudSyncEnabled = c.cloud;
        NewTicket(*app.g);
        app.b().isSigned = c.signedTicket;
        EXPECT_EQ(FinishTicket(*app.g), c.pushes);
        EXPECT_EQ(pushed, c.pushes ? QStringList{"kv:" + app.b().number} : QStringList()) << c.cloud << c.signedTicket;
        EXPECT_EQ(app.rec.sounds, c.pushes ? QStringList{"woosh.mp3"} : QStringList()) << c.cloud << c.signedTicket;
    }
}
