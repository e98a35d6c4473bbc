// The current ticket's bon row: its columns read into the ticket and written from it.
#include "core/ticket/TicketStorage.h"
#include "core/ticket/TicketRowHelpers.h"

#include "core/base/Errors.h"
#include "core/ticket/TicketContext.h"
#include "core/store/Table.h"

#include <QBuffer>
#include <algorithm>

using namespace TicketRowHelpers;

namespace {

// Encodes the picture as PNG into an in-memory byte array through a QBuffer; if saving fails
// nothing is written and the array comes back empty.
QByteArray pngOf(const QImage& picture)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, "PNG");
    return bytes;
}

// Writes one parts line into its column group, e.g. group 3 fills bestelnr3, aantal3, omschr3 and
// prijs3; the line's amount is not stored, since readLine derives it.
void writeLine(Table& t, int group, const PartLine& line)
{
    t.SetString(col("bestelnr", group), line.partNumber);
    t.SetInteger(col("aantal", group), line.quantity);
    t.SetString(col("omschr", group), line.description);
    t.SetFloat(col("prijs", group), line.price);
}

// Nulls all four columns of a group, so a group left over after fewer lines keeps no stale line in
// the row.
void writeNullLine(Table& t, int group)
{
    for (const char* stem : {"bestelnr", "aantal", "omschr", "prijs"})
        t.SetNull(col(stem, group));
}

PartLine readLine(const Table& t, int group)
{
    PartLine line;
    line.partNumber = t.AsString(col("bestelnr", group));
    line.quantity = static_cast<qint32>(t.AsInteger(col("aantal", group)));
    line.description = t.AsString(col("omschr", group));
    line.price = t.AsFloat(col("prijs", group));
    // The amount is derived, not read: quantity 3 at price 12.5 gives 37.5.
    line.amount = line.quantity * line.price;
    return line;
}

// The picture stored in a signature column, or a blank one of the pad's size.
QImage storedSignature(const Table& t, const QString& column, SignatureCapture& pad)
{
    QImage picture;
    if (!t.IsNull(column))
        picture = QImage::fromData(t.AsBytes(column));
    return SignatureCapture::OnWhite(picture, pad.PictureSize());
}

void writeColumns(TicketContext& g, Table& t)
{
    Ticket& b = g.ticket;
    t.SetString(QStringLiteral("bonnr"), b.number);
    // The signatures come from the two pads as they are now, not from the ticket's image fields,
    // and are stored as PNG bytes.
    t.SetBytes(QStringLiteral("handtekening"), pngOf(g.pads.Client().Picture()));
    t.SetBytes(QStringLiteral("handtekening2"), pngOf(g.pads.Mechanic().Picture()));
    t.SetBoolean(QStringLiteral("ondertekend"), b.isSigned);
    const std::pair<const char*, const QString*> texts[] = {
        {"projectnr", &b.projectNumber},     {"werklocatie", &b.workLocation}, {"contactpers", &b.contactPerson},
        {"opdrachtgever", &b.client}, {"email", &b.email},       {"opdrachtnr", &b.orderNumber},
        {"code", &b.code},               {"adres", &b.address},             {"pcplaats", &b.postcodePlace},
        {"datum", &b.date}};
    for (const auto& [column, value] : texts)
        t.SetString(QLatin1String(column), *value);
    t.SetString(QStringLiteral("werkzh"), JoinLines(b.workLines));
    t.SetString(QStringLiteral("opm"), JoinLines(b.remarks));
    // The arrays are indexed from 1: ten kind flags, and names only for kinds 7 to 10, whose names
    // TypeText takes from the ticket.
    for (int k = 1; k <= 10; ++k)
        t.SetBoolean(col("tw", k), b.workTypes[k]);
    for (int k = 7; k <= 10; ++k)
        t.SetString(col("twd", k), b.workTypeNames[k]);
    for (int d = 1; d <= 7; ++d) {
        t.SetString(col("dag", d), b.dayDates[d]);
        t.SetFloat(col("werk", d), b.workHours[d]);
        t.SetFloat(col("over", d), b.overtimeHours[d]);
        t.SetFloat(col("reis", d), b.travelHours[d]);
        t.SetInteger(col("km", d), b.distance[d]);
    }
    WritePartsLines(t, b);
    // The photo count is held in 0..kPhotos, so 6 stores 4 and -1 stores 0; slots past the count
    // are nulled so no photo of an earlier ticket stays in the row.
    const int photos = std::clamp(b.photoCount, 0, kPhotos);
    t.SetInteger(QStringLiteral("numfoto"), photos);
    for (int k = 1; k <= kPhotos; ++k) {
        if (k <= photos) {
            t.SetString(col("foto", k), b.photos[k]);
            t.SetString(col("desc", k), b.photoDescriptions[k]);
        } else {
            t.SetNull(col("foto", k));
            t.SetNull(col("desc", k));
        }
    }
    WriteRates(t, b.rates);
}

} // namespace

void WritePartsLines(Table& t, const Ticket& b)
{
    // Used lines first, then the needed lines, then empty groups; the counts are held inside
    // the 13 groups so that a count out of range cannot name a column that does not exist.
    const int used = std::clamp(b.usedCount, 0, MaxPartLines);
    // The needed lines get only what the used ones leave: with usedCount 10 and neededCount 8 in
    // the 13 groups, needed becomes 3 and fills groups 11 to 13; with 2 and 3, groups 1-2 and 3-5
    // hold lines and 6-13 are null.
    const int needed = std::clamp(b.neededCount, 0, MaxPartLines - used);
    t.SetInteger(QStringLiteral("numodd"), used);
    t.SetInteger(QStringLiteral("numnodig"), needed);
    for (int k = 1; k <= used; ++k)
        writeLine(t, k, b.usedParts[k]);
    for (int k = 1; k <= needed; ++k)
        writeLine(t, used + k, b.neededParts[k]);
    for (int k = used + needed + 1; k <= MaxPartLines; ++k)
        writeNullLine(t, k);
}

void ReadPartsLines(const Table& t, Ticket& b)
{
    // Counts from another unit are held inside the 13 groups.
    b.usedCount = static_cast<int>(std::clamp<qint64>(t.AsInteger(QStringLiteral("numodd")), 0, MaxPartLines));
    b.neededCount = static_cast<int>(
        std::clamp<qint64>(t.AsInteger(QStringLiteral("numnodig")), 0, MaxPartLines - b.usedCount));
    // Every slot up to MaxPartLines is visited, so lines past the counts are cleared instead of
    // keeping values of a ticket loaded before; needed line k comes from group usedCount + k.
    for (int k = 1; k <= MaxPartLines; ++k) {
        if (k <= b.usedCount)
            b.usedParts[k] = readLine(t, k);
        else
            clearLine(b.usedParts[k]);
        if (k <= b.neededCount)
            b.neededParts[k] = readLine(t, b.usedCount + k);
        else
            clearLine(b.neededParts[k]);
    }
}

LoadResult ReadTicket(TicketContext& g, const QString& id)
{
    LoadResult result;
    Table& t = g.Tickets();
    // Locate positions the bon cursor on the row; when no row has the id, found stays false and
    // neither the ticket nor the pads are touched.
    if (!t.Locate(QStringLiteral("id"), id))
        return result;
    result.found = true;
    Ticket& b = g.ticket;
    TicketDetails& details = result.details;

    b.id = t.AsString(QStringLiteral("id"));
    b.number = t.AsString(QStringLiteral("bonnr"));
    b.isSigned = t.AsBoolean(QStringLiteral("ondertekend"));
    b.projectNumber = t.AsString(QStringLiteral("projectnr"));
    b.workLocation = t.AsString(QStringLiteral("werklocatie"));
    b.contactPerson = t.AsString(QStringLiteral("contactpers"));
    b.client = t.AsString(QStringLiteral("opdrachtgever"));
    b.email = t.AsString(QStringLiteral("email"));
    b.orderNumber = t.AsString(QStringLiteral("opdrachtnr"));
    b.date = t.AsString(QStringLiteral("datum"));
    // The week is only recomputed from a date that parses; an empty date also keeps the previous
    // week.
    if (!b.date.isEmpty()) {
        try {
            b.week = ParseDate(b.date).weekNumber();
        } catch (const UserError&) {
            // an unreadable date keeps the week it had
        }
    }
    b.code = t.AsString(QStringLiteral("code"));
    b.address = t.AsString(QStringLiteral("adres"));
    b.postcodePlace = t.AsString(QStringLiteral("pcplaats"));
    details.general = b.date.isEmpty() ? NoDetail() : b.date;

    // A failure to read or split either column leaves that list empty instead of ending the load.
    for (auto [column, lines] : {std::pair{"werkzh", &b.workLines}, std::pair{"opm", &b.remarks}}) {
        try {
            *lines = SplitLines(t.AsString(QLatin1String(column)));
        } catch (const UserError&) {
            lines->clear();
        }
    }

    // Stored signatures are used only for a signed ticket, and each decoded image also goes onto
    // its pad so the pad shows it; an unsigned ticket ignores both columns.
    if (b.isSigned) {
        for (auto [column, image, pad] :
             {std::tuple{"handtekening", &b.clientSignature, &g.pads.Client()},
              std::tuple{"handtekening2", &b.mechanicSignature, &g.pads.Mechanic()}}) {
            *image = storedSignature(t, QLatin1String(column), *pad);
            pad->SetPicture(*image);
        }
        details.signing = b.client;
    } else {
        // The ticket's images are then taken from the freshly cleared pads so the two stay alike.
        g.pads.Client().Clear();
        g.pads.Mechanic().Clear();
        b.clientSignature = g.pads.Client().Picture();
        b.mechanicSignature = g.pads.Mechanic().Picture();
        details.signing = NoDetail();
    }

    for (int k = 1; k <= 10; ++k)
        b.workTypes[k] = t.AsBoolean(col("tw", k));
    for (int k = 7; k <= 10; ++k)
        b.workTypeNames[k] = t.AsString(col("twd", k));
    // TypeSummary reads the kinds from g.ticket, so it must follow the two loops above that load
    // them.
    const QString summary = TypeSummary(g);
    details.type = summary.isEmpty() ? NoDetail() : summary;

    for (int d = 1; d <= 7; ++d) {
        b.dayDates[d] = t.AsString(col("dag", d));
        b.workHours[d] = t.AsFloat(col("werk", d));
        b.overtimeHours[d] = t.AsFloat(col("over", d));
        b.travelHours[d] = t.AsFloat(col("reis", d));
        b.distance[d] = static_cast<int>(t.AsInteger(col("km", d)));
        // Each day's detail is taken after that day's hours and kilometres are read, since
        // DayDetail decides from them.
        details.days[d] = DayDetail(b, d);
    }

    ReadPartsLines(t, b);

    b.photoCount = static_cast<int>(std::clamp<qint64>(t.AsInteger(QStringLiteral("numfoto")), 0, kPhotos));
    for (int k = 1; k <= kPhotos; ++k) {
        b.photos[k] = k <= b.photoCount ? t.AsString(col("foto", k)) : QString();
        b.photoDescriptions[k] = k <= b.photoCount ? t.AsString(col("desc", k)) : QString();
    }

    b.rates = ReadRates(t);
    return result;
}

void StoreTicket(TicketContext& g)
{
    Table& t = g.Tickets();
    if (t.Locate(QStringLiteral("id"), g.ticket.id)) {
        t.Edit();
    } else {
        t.Append(); // the new row's id comes from the row initialisation
        // The id given by the row initialisation is copied back into the ticket so the next store
        // finds this row and edits it instead of appending another; a failure here cancels the
        // append.
        changing(t, [&] { g.ticket.id = t.AsString(QStringLiteral("id")); });
    }
    // Post is inside changing, so a failing column write or Post cancels the change and rethrows,
    // leaving the cursor out of Edit and Insert state.
    changing(t, [&] {
        writeColumns(g, t);
        t.Post();
    });
}

bool FinishTicket(TicketContext& g)
{
    StoreTicket(g);
    // Signed is read back from the row just posted; with cloud sync off or an unsigned ticket
    // nothing is shared and false is returned.
    if (!g.cloudSyncEnabled || !g.Tickets().AsBoolean(QStringLiteral("ondertekend")))
        return false;
    // True is returned whether or not Share reports success; the sound plays only when it does.
    if (g.Share(QStringLiteral("kv"), g.Tickets()))
        g.PlaySound(QStringLiteral("woosh.mp3"));
    return true;
}
