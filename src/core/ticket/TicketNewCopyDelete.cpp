// New, copied and deleted tickets, and the ticket numbers they use up.
#include "core/ticket/TicketStorage.h"
#include "core/ticket/TicketRowHelpers.h"

#include "core/base/Errors.h"
#include "core/ticket/TicketContext.h"
#include "core/settings/SettingsStore.h"
#include "core/store/Table.h"

#include <algorithm>
#include <limits>

using namespace TicketRowHelpers;

namespace {

// The highest unit number the settings page offers.
constexpr int kMaxUnit = 1000;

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

} // namespace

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
