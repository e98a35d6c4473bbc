#include "core/ticket/TicketStorage.h"

#include "core/base/Errors.h"
#include "core/ticket/TicketContext.h"
#include "core/settings/SettingsStore.h"
#include "core/store/Table.h"

#include <QBuffer>
#include <QRegularExpression>
#include <algorithm>
#include <limits>

namespace {

constexpr int kPhotos = 4;
// The highest unit number the settings page offers.
constexpr int kMaxUnit = 1000;

QString col(const char* stem, int k) { return QLatin1String(stem) + QString::number(k); }

// The captions of kinds 1..6.
const char* const kTypeItems[] = {"ListBoxItemRegie",   "ListBoxItemProject", "ListBoxItemInspectie",
                                  "ListBoxItemMeerwerk", "ListBoxItemGereed",  "ListBoxItemWaakdienst"};

QByteArray pngOf(const QImage& picture)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, "PNG");
    return bytes;
}

void clearLine(PartLine& line) { line = PartLine(); }

void writeLine(Table& t, int group, const PartLine& line)
{
    t.SetString(col("bestelnr", group), line.partNumber);
    t.SetInteger(col("aantal", group), line.quantity);
    t.SetString(col("omschr", group), line.description);
    t.SetFloat(col("prijs", group), line.price);
}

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
    t.SetFloat(QStringLiteral("uurprijswerk"), b.workRate);
    t.SetFloat(QStringLiteral("uurprijsover"), b.overtimeRate);
    t.SetFloat(QStringLiteral("uurprijsreis"), b.travelRate);
    t.SetFloat(QStringLiteral("kmprijs"), b.distanceRate);
    t.SetFloat(QStringLiteral("percob"), b.vatPercentage);
    t.SetBoolean(QStringLiteral("autocomp"), b.autoComp);
    t.SetBoolean(QStringLiteral("prijsinc"), b.vatIncluded);
}

// Columns that CopyTicket carries over, by the kind it reads and writes them as.
enum class Kind { Text, Integer, Float, Boolean, Raw };
struct CopyColumn {
    QString name;
    Kind kind;
};

const QList<CopyColumn>& copyColumns()
{
    static const QList<CopyColumn> columns = [] {
        QList<CopyColumn> c;
        auto add = [&c](const QString& name, Kind kind) { c.append({name, kind}); };
        for (const char* n : {"projectnr", "werklocatie", "contactpers", "opdrachtgever", "email", "opdrachtnr",
                              "datum", "werkzh1", "werkzh2"})
            add(QLatin1String(n), Kind::Text);
        for (int k = 1; k <= 10; ++k)
            add(col("tw", k), Kind::Boolean);
        for (int k = 7; k <= 10; ++k)
            add(col("twd", k), Kind::Text);
        for (int d = 1; d <= 7; ++d)
            add(col("dag", d), Kind::Text);
        for (const char* stem : {"werk", "over", "reis"})
            for (int d = 1; d <= 7; ++d)
                add(col(stem, d), Kind::Float);
        for (int d = 1; d <= 7; ++d)
            add(col("km", d), Kind::Integer);
        for (int k = 1; k <= MaxPartLines; ++k)
            add(col("bestelnr", k), Kind::Text);
        for (int k = 1; k <= MaxPartLines; ++k)
            add(col("aantal", k), Kind::Integer);
        for (int k = 1; k <= MaxPartLines; ++k)
            add(col("omschr", k), Kind::Text);
        for (int k = 1; k <= MaxPartLines; ++k)
            add(col("prijs", k), Kind::Float);
        add(QStringLiteral("numodd"), Kind::Integer);
        for (int k = 1; k <= kPhotos; ++k)
            add(col("foto", k), Kind::Text);
        // The descriptions travel with the photo names, so the copy's photos keep their texts.
        for (int k = 1; k <= kPhotos; ++k)
            add(col("desc", k), Kind::Text);
        add(QStringLiteral("numfoto"), Kind::Integer);
        add(QStringLiteral("ondertekend"), Kind::Boolean);
        add(QStringLiteral("code"), Kind::Text);
        add(QStringLiteral("werkzh"), Kind::Raw);
        add(QStringLiteral("opm"), Kind::Raw);
        add(QStringLiteral("adres"), Kind::Text);
        add(QStringLiteral("pcplaats"), Kind::Text);
        for (const char* n : {"uurprijswerk", "uurprijsover", "uurprijsreis", "kmprijs", "percob"})
            add(QLatin1String(n), Kind::Float);
        add(QStringLiteral("autocomp"), Kind::Boolean);
        add(QStringLiteral("prijsinc"), Kind::Boolean);
        add(QStringLiteral("monteur"), Kind::Text);
        add(QStringLiteral("numnodig"), Kind::Integer);
        return c;
    }();
    return columns;
}

QVariant readAs(const Table& t, const CopyColumn& c)
{
    switch (c.kind) {
    case Kind::Text: return t.AsString(c.name);
    case Kind::Integer: return t.AsInteger(c.name);
    case Kind::Float: return t.AsFloat(c.name);
    case Kind::Boolean: return t.AsBoolean(c.name) ? 1 : 0;
    case Kind::Raw: return t.Value(c.name);
    }
    return {};
}

// Runs fn on a cursor in Edit or Insert state; a failure cancels the change before it goes on,
// so the cursor is never left half-edited.
template <class F> void changing(Table& t, F&& fn)
{
    try {
        fn();
    } catch (...) {
        t.Cancel();
        throw;
    }
}

} // namespace

void TakeDefaultPrices(Ticket& ticket, const Settings::Device& device)
{
    ticket.workRate = device.workRate;
    ticket.overtimeRate = device.overtimeRate;
    ticket.travelRate = device.travelRate;
    ticket.distanceRate = device.distanceRate;
    ticket.vatPercentage = device.vatPercentage;
    ticket.autoComp = device.autoComp;
    ticket.vatIncluded = device.vatIncluded;
}

void KeepPartLineMaximaInRange(Settings::Device& device)
{
    device.maxUsedLines = std::clamp(device.maxUsedLines, 0, MaxPartLines);
    device.maxNeededLines = std::clamp(device.maxNeededLines, 0, MaxPartLines - device.maxUsedLines);
}

QString NoDetail() { return QStringLiteral("...."); }

void WritePartsLines(Table& t, const Ticket& b)
{
    // Used lines first, then the needed lines, then empty groups; the counts are held inside
    // the 13 groups so that a count out of range cannot name a column that does not exist.
    const int used = std::clamp(b.usedCount, 0, MaxPartLines);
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

QString UseTicketNumber(TicketContext& g)
{
    Settings::Device& device = g.settings.device;
    // A unit the settings page could not have set, or a counter that cannot count on, would
    // give numbers like "1--5" or, at the top, numbers that come round again.
    if (device.unit < 0 || device.unit > kMaxUnit || device.ticketCounter < 0 || device.ticketCounter == std::numeric_limits<int>::max()) {
        g.seams.ShowMessage(g.Translate(QStringLiteral("Geen nieuw bonnummer: unit of bonteller ligt buiten het bereik."))
                            + QStringLiteral(" (") + QString::number(device.unit) + QStringLiteral(", ")
                            + QString::number(device.ticketCounter) + QStringLiteral(") ")
                            + g.Translate(QStringLiteral("Pas ze aan in de instellingen.")));
        throw SilentAbort("ticket number out of range");
    }
    const QString number = QString::number(device.unit) + QLatin1Char('-') + QString::number(device.ticketCounter);
    ++device.ticketCounter;
    WriteTicketCounter(g);
    return number;
}

TicketDetails NewTicket(TicketContext& g)
{
    Ticket& b = g.ticket;
    // The number first: when none can be had, the current ticket stays as it was.
    const QString number = UseTicketNumber(g);
    b.id = QStringLiteral("NEWNEW");
    b.number = number;
    for (QString* s : {&b.projectNumber, &b.workLocation, &b.contactPerson, &b.client, &b.orderNumber, &b.date,
                       // The client's mail address and address belong to the previous ticket's
                       // client: a new ticket starts without them, so no mail goes astray.
                       &b.email, &b.code, &b.address, &b.postcodePlace})
        s->clear();
    b.workLines.clear();
    b.remarks.clear();
    b.workTypes.fill(false);
    for (QString& s : b.workTypeNames)
        s.clear();
    for (int d = 1; d <= 7; ++d) {
        b.dayDates[d].clear();
        b.workHours[d] = b.overtimeHours[d] = b.travelHours[d] = 0;
        b.distance[d] = 0;
    }
    b.usedCount = 0;
    b.neededCount = 0;
    for (int k = 1; k <= MaxPartLines; ++k) {
        clearLine(b.usedParts[k]);
        clearLine(b.neededParts[k]);
    }
    b.photoCount = 0;
    for (int k = 1; k <= kPhotos; ++k) {
        b.photos[k].clear();
        b.photoDescriptions[k].clear();
    }
    TakeDefaultPrices(b, g.settings.device);
    b.isSigned = false;
    g.pads.Client().Clear();
    g.pads.Mechanic().Clear();
    b.clientSignature = g.pads.Client().Picture();
    b.mechanicSignature = g.pads.Mechanic().Picture();

    TicketDetails details;
    details.general = details.type = details.signing = NoDetail();
    for (int d = 1; d <= 7; ++d)
        details.days[d] = NoDetail();
    return details;
}

LoadResult ReadTicket(TicketContext& g, const QString& id)
{
    LoadResult result;
    Table& t = g.Tickets();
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

    for (auto [column, lines] : {std::pair{"werkzh", &b.workLines}, std::pair{"opm", &b.remarks}}) {
        try {
            *lines = SplitLines(t.AsString(QLatin1String(column)));
        } catch (const UserError&) {
            lines->clear();
        }
    }

    if (b.isSigned) {
        for (auto [column, image, pad] :
             {std::tuple{"handtekening", &b.clientSignature, &g.pads.Client()},
              std::tuple{"handtekening2", &b.mechanicSignature, &g.pads.Mechanic()}}) {
            *image = storedSignature(t, QLatin1String(column), *pad);
            pad->SetPicture(*image);
        }
        details.signing = b.client;
    } else {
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
    const QString summary = TypeSummary(g);
    details.type = summary.isEmpty() ? NoDetail() : summary;

    for (int d = 1; d <= 7; ++d) {
        b.dayDates[d] = t.AsString(col("dag", d));
        b.workHours[d] = t.AsFloat(col("werk", d));
        b.overtimeHours[d] = t.AsFloat(col("over", d));
        b.travelHours[d] = t.AsFloat(col("reis", d));
        b.distance[d] = static_cast<int>(t.AsInteger(col("km", d)));
        details.days[d] = DayDetail(b, d);
    }

    ReadPartsLines(t, b);

    b.photoCount = static_cast<int>(std::clamp<qint64>(t.AsInteger(QStringLiteral("numfoto")), 0, kPhotos));
    for (int k = 1; k <= kPhotos; ++k) {
        b.photos[k] = k <= b.photoCount ? t.AsString(col("foto", k)) : QString();
        b.photoDescriptions[k] = k <= b.photoCount ? t.AsString(col("desc", k)) : QString();
    }

    b.workRate = t.AsFloat(QStringLiteral("uurprijswerk"));
    b.overtimeRate = t.AsFloat(QStringLiteral("uurprijsover"));
    b.travelRate = t.AsFloat(QStringLiteral("uurprijsreis"));
    b.distanceRate = t.AsFloat(QStringLiteral("kmprijs"));
    b.vatPercentage = t.AsFloat(QStringLiteral("percob"));
    b.autoComp = t.AsBoolean(QStringLiteral("autocomp"));
    b.vatIncluded = t.AsBoolean(QStringLiteral("prijsinc"));
    return result;
}

void StoreTicket(TicketContext& g)
{
    Table& t = g.Tickets();
    if (t.Locate(QStringLiteral("id"), g.ticket.id)) {
        t.Edit();
    } else {
        t.Append(); // the new row's id comes from the row initialisation
        changing(t, [&] { g.ticket.id = t.AsString(QStringLiteral("id")); });
    }
    changing(t, [&] {
        writeColumns(g, t);
        t.Post();
    });
}

bool FinishTicket(TicketContext& g)
{
    StoreTicket(g);
    if (!g.cloudSyncEnabled || !g.Tickets().AsBoolean(QStringLiteral("ondertekend")))
        return false;
    if (g.Share(QStringLiteral("kv"), g.Tickets()))
        g.PlaySound(QStringLiteral("woosh.mp3"));
    return true;
}

bool CopyTicket(TicketContext& g, const QString& id)
{
    Table& source = g.Auxiliary();
    source.Close();
    source.SetTableName(QStringLiteral("bon"));
    source.Open();
    QList<QVariant> values;
    try {
        if (!source.Locate(QStringLiteral("id"), id)) {
            source.Close();
            return false;
        }
        for (const CopyColumn& c : copyColumns())
            values.append(readAs(source, c));
    } catch (...) {
        source.Close();
        throw;
    }
    source.Close();

    const QString number = UseTicketNumber(g);
    Table& t = g.Tickets();
    t.Append(); // a new id and null signatures
    changing(t, [&] {
        t.SetString(QStringLiteral("bonnr"), number);
        const QList<CopyColumn>& columns = copyColumns();
        for (int i = 0; i < columns.size(); ++i)
            t.SetValue(columns[i].name, values[i]);
        t.Post();
    });
    return true;
}

void DeleteTicketRows(TicketContext& g, int first, int last)
{
    Table& t = g.Tickets();
    // Only rows that exist: past the end, a delete would move on to the rows before first.
    last = std::min(last, t.RecordCount() - 1);
    if (first < 0 || last < first)
        return;
    t.MoveTo(first);
    for (int i = first; i <= last; ++i)
        t.Delete(); // the following row becomes current
}

void CreateSignatureImages(TicketContext& g)
{
    g.ticket.clientSignature = SignatureCapture::BlankPicture(g.pads.Client().PictureSize());
    g.ticket.mechanicSignature = SignatureCapture::BlankPicture(g.pads.Mechanic().PictureSize());
}

QDate ParseDate(const QString& text)
{
    auto number = [&text](int from, int length) {
        const QString part = text.mid(from, length);
        bool digits = part.size() == length;
        for (QChar c : part)
            digits = digits && c.isDigit() && c.unicode() < 128;
        if (!digits)
            throw UserError(QStringLiteral("'%1' is not a valid date").arg(text));
        return part.toInt();
    };
    const QDate date(number(6, 4), number(3, 2), number(0, 2));
    if (!date.isValid())
        throw UserError(QStringLiteral("'%1' is not a valid date").arg(text));
    return date;
}

QString FormatDate(const QDate& date) { return date.toString(QStringLiteral("dd-MM-yyyy")); }

QString TypeText(const TicketContext& g, int k)
{
    if (k >= 1 && k <= 6)
        return g.jargon.Caption(QLatin1String(kTypeItems[k - 1]));
    if (k >= 7 && k <= 10)
        return g.ticket.workTypeNames[k];
    return {};
}

QString TypeSummary(const TicketContext& g)
{
    QString summary;
    for (int k = 1; k <= 10; ++k)
        if (g.ticket.workTypes[k])
            summary += TypeText(g, k) + QLatin1Char(' ');
    return summary;
}

QString DayDetail(const Ticket& b, int d)
{
    const bool used = b.workHours[d] > 0 || b.overtimeHours[d] > 0 || b.travelHours[d] > 0 || b.distance[d] > 0;
    return used ? b.dayDates[d] : NoDetail();
}

QString JoinLines(const QStringList& lines)
{
    QString text;
    for (const QString& line : lines)
        text += line + QStringLiteral("\r\n");
    return text;
}

QStringList SplitLines(const QString& text)
{
    if (text.isEmpty())
        return {};
    static const QRegularExpression breaks(QStringLiteral("\r\n|\r|\n"));
    QStringList lines = text.split(breaks);
    if (lines.last().isEmpty())
        lines.removeLast(); // the break after the last line
    return lines;
}

bool AdjustMaxima(Settings& settings, int usedCount, int neededCount)
{
    int& used = settings.device.maxUsedLines;
    int& needed = settings.device.maxNeededLines;
    const int oldUsed = used, oldNeeded = needed;
    if (usedCount > used) {
        used = usedCount;
        needed = MaxPartLines - usedCount;
    }
    if (neededCount > needed) {
        needed = neededCount;
        used = MaxPartLines - neededCount;
    }
    return used != oldUsed || needed != oldNeeded;
}
