/*
 * Keeps a local copy of this device's version when a downloaded row would overwrite a record that
 * still holds an unsent local change, and later carries out the user's choice between the two.
 * BeforeOverwrite compares the local row with the incoming values after passing the local values
 * through roundTrip, so a text the cloud would cut or a number it would clamp does not count as a
 * difference. It then either ends an earlier conflict whose copy now equals the incoming row, or
 * writes a marked copy plus a row in the conflicts table and moves the waiting outbox entry onto
 * the copy. List, Differences and Resolve read those rows back, and Resolve rewrites the records
 * in one local transaction before delivering the outcome.
 */
#include "core/cloud/CloudConflicts.h"
#include "core/document/TicketSheet.h"

#include "core/cloud/CloudOutbox.h"
#include "core/cloud/CloudSync.h"
#include "core/document/DocumentContext.h"
#include "core/base/Log.h"
#include "core/store/Database.h"
#include "core/store/RecordId.h"
#include "core/store/Table.h"
#include "core/ticket/TicketStorage.h"

#include <cmath>

namespace {
// Column names of the conflicts table, used in both Scan and Locate.
const QString kCopy = QStringLiteral("copy");
const QString kRecord = QStringLiteral("record");

// A local value in the form the download would store it: sent up, then taken down again.
QVariant roundTrip(const CloudColumns::Column& c, const QVariant& local)
{
    using K = CloudColumns::ValueKind;
    // Encodes the value as the cloud would hand it back, so FromCloud parses it exactly as a
    // download does. A decimal is written with 17 significant digits, so it survives the text form
    // without loss. A null or invalid value leaves bytes default-constructed.
    const QVariant up = CloudColumns::ToCloud(c, local);
    CloudValue bytes;
    if (up.isValid() && !up.isNull()) {
        switch (c.kind) {
        case K::Text: bytes = up.toString().toUtf8(); break;
        case K::Boolean: bytes = QByteArray(up.toBool() ? "1" : "0"); break;
        case K::Integer: bytes = QByteArray::number(up.toLongLong()); break;
        case K::Decimal: bytes = QByteArray::number(up.toDouble(), 'g', 17); break;
        case K::Image: bytes = up.toByteArray(); break;
        }
    }
    return CloudColumns::FromCloud(c, bytes);
}

bool sameValue(const CloudColumns::Column& c, const QVariant& a, const QVariant& b)
{
    using K = CloudColumns::ValueKind;
    switch (c.kind) {
    case K::Text: return a.toString() == b.toString();
    case K::Boolean: return a.toBool() == b.toBool();
    case K::Integer: return a.toLongLong() == b.toLongLong();
    // The tolerance is relative, but measured against at least 1. Below 1 it is an absolute 1e-9,
    // so 0.1 + 0.2 and 0.3 match. At 1e6 the allowed gap is 0.001.
    case K::Decimal: {
        const double x = a.toDouble(), y = b.toDouble();
        return std::abs(x - y) <= 1e-9 * std::max(1.0, std::max(std::abs(x), std::abs(y)));
    }
    case K::Image: return a.toByteArray() == b.toByteArray();
    }
    return false;
}

// Text for the differences list: decimals get two places, and booleans and images become single
// symbols. Two different non-empty pictures therefore show the same symbol.
QString shown(const CloudColumns::Column& c, const QVariant& v)
{
    using K = CloudColumns::ValueKind;
    switch (c.kind) {
    case K::Text: return v.toString();
    case K::Boolean: return v.toBool() ? QStringLiteral("\u2713") : QStringLiteral("\u2013");
    case K::Integer: return QString::number(v.toLongLong());
    case K::Decimal: return QString::number(v.toDouble(), 'f', 2);
    case K::Image: return v.toByteArray().isEmpty() ? QStringLiteral("\u2013") : QStringLiteral("\u25A3");
    }
    return {};
}
} // namespace

CloudConflicts::CloudConflicts(DocumentContext& global, CloudSync& c) : g(global), cloud(c) {}

CloudConflicts::~CloudConflicts() = default;

QString CloudConflicts::MarkedColumn(CloudKind kind)
{
    switch (kind) {
    case CloudKind::Tickets: return QStringLiteral("bonnr");
    case CloudKind::Clients: return QStringLiteral("naam");
    case CloudKind::Parts: break;
    }
    return QStringLiteral("omschr");
}

QString CloudConflicts::Mark() { return QStringLiteral(" (conflict)"); }

QVariant CloudConflicts::Unmarked(CloudKind kind, const QString& column, const QVariant& value)
{
    if (column.compare(MarkedColumn(kind), Qt::CaseInsensitive) != 0)
        return value;
    const QString text = value.toString();
    // Only a text ending in exactly the mark loses it. For example, "Smith (conflict)" in naam
    // gives "Smith", while "Smith (conflict) 2", or any value in another column, stays as it is.
    return text.endsWith(Mark()) ? QVariant(text.left(text.size() - Mark().size())) : value;
}

// Works through the cursor held in m_conflicts. Each method below locates again before it reads,
// since other calls may have moved that cursor.
Table& CloudConflicts::conflicts() { return OwnCursor(m_conflicts, g.db(), QStringLiteral("conflicts")); }

Table& CloudConflicts::records(CloudKind kind) { return OwnCursor(m_records[kind], g.db(), CloudColumns::LocalTable(kind)); }

bool CloudConflicts::sameAsIncoming(CloudKind kind, Table& row, bool unmark, const std::vector<QVariant>& incoming)
{
    const auto& cols = CloudColumns::Columns(kind);
    // Index 0 is the id column and is skipped. The loop stops at the shorter of the two lists and
    // ignores columns not taken over, whose incoming entry is invalid.
    for (size_t i = 1; i < cols.size() && i < incoming.size(); ++i) {
        const CloudColumns::Column& c = cols[i];
        if (!c.takenOver)
            continue;
        QVariant v = row.Value(c.name);
        if (unmark)
            v = Unmarked(kind, c.name, v);
        if (!sameValue(c, roundTrip(c, v), incoming[i]))
            return false;
    }
    return true;
}

void CloudConflicts::BeforeOverwrite(CloudKind kind, Table& local, const QString& id, const std::vector<QVariant>& incoming)
{
    // Nothing needs keeping when the local row already equals what comes in once both are in the
    // downloaded form.
    if (sameAsIncoming(kind, local, false, incoming))
        return;

    // The other unit has taken this device's version (its user chose it): the copy that held it
    // is not needed any more, since the record is about to hold the same values.
    QList<QString> copies;
    const QString code = CloudColumns::Code(kind);
    // The copies are collected first because forget, called below, locates and deletes on the same
    // conflicts cursor.
    conflicts().Scan({QStringLiteral("kind"), kCopy, kRecord}, [&](qint64, const QVector<QVariant>& v) {
        if (v[0].toString() == code && v[2].toString() == id)
            copies << v[1].toString();
    });
    Table& rows = records(kind);
    for (const QString& copy : copies) {
        // A copy is compared with its mark removed, since the incoming row never carries the mark.
        if (!rows.Locate(QStringLiteral("id"), copy) || !sameAsIncoming(kind, rows, true, incoming))
            continue;
        rows.Delete();
        forget(copy);
        // If the outbox still sends this record's change from the copy, it is pointed back at the
        // record, because the copy is gone.
        if (cloud.Outbox().SourceOf(kind, id) == copy)
            cloud.Outbox().HandOver(kind, id, id);
        qCInfo(logCloud).noquote() << "conflict settled by another unit:" << code << id;
        changed();
        // Only the first matching copy is settled. The download then overwrites the record itself.
        return;
    }

    if (!cloud.Outbox().HoldsChange(kind, id))
        return; // nothing of this device's own is at stake: the cloud row wins
    const QString copy = keepCopy(kind, local, id);
    // What waits goes out with this device's version, which the copy now holds.
    cloud.Outbox().HandOver(kind, id, copy);
    qCInfo(logCloud).noquote() << "conflict:" << code << id << "came in while changed here; this device's version kept as" << copy;
    changed();
}

QString CloudConflicts::keepCopy(CloudKind kind, Table& local, const QString& id)
{
    // Every value is read before Append, so the copy takes the local values even if local and
    // records(kind) are the same cursor.
    const QStringList columns = local.Columns();
    QList<QVariant> values;
    for (const QString& c : columns)
        values << local.Value(c);
    const QString marked = MarkedColumn(kind);
    // The copy gets a fresh id. The record keeps its own id, so the download overwrites the record
    // and the copy stays.
    const QString copy = NewRecordId(g);

    // Through a cursor without row events: the copy is neither sent nor given blank signatures.
    Table& rows = records(kind);
    rows.Append();
    for (int i = 0; i < columns.size(); ++i) {
        const QString& c = columns[i];
        if (c.compare(QLatin1String("id"), Qt::CaseInsensitive) == 0)
            continue;
        if (c.compare(marked, Qt::CaseInsensitive) == 0)
            rows.SetString(c, values[i].toString() + Mark());
        else
            rows.SetValue(c, values[i]);
    }
    rows.SetString(QStringLiteral("id"), copy);
    rows.SetBoolean(QStringLiteral("synced"), false);
    rows.Post();

    Table& t = conflicts();
    t.Append();
    t.SetString(QStringLiteral("kind"), CloudColumns::Code(kind));
    t.SetString(kCopy, copy);
    t.SetString(kRecord, id);
    // Stored as ISO text with milliseconds; List parses it back with the same format.
    t.SetString(QStringLiteral("created"), g.seams.Now().toString(Qt::ISODateWithMs));
    t.Post();
    return copy;
}

bool CloudConflicts::IsCopy(CloudKind kind, const QString& id)
{
    // With the database closed there is nothing to look up, and the answer is false.
    if (!g.db().IsOpen())
        return false;
    Table& t = conflicts();
    // Locate finds a row with this copy id. The kind check rejects an id recorded under another
    // kind.
    return t.Locate(kCopy, id) && t.AsString(QStringLiteral("kind")) == CloudColumns::Code(kind);
}

int CloudConflicts::Count() { return g.db().IsOpen() ? conflicts().RecordCount() : 0; }

QList<CloudConflict> CloudConflicts::List()
{
    QList<CloudConflict> list;
    if (!g.db().IsOpen())
        return list;
    QStringList stale;
    conflicts().Scan({QStringLiteral("kind"), kCopy, kRecord, QStringLiteral("created")}, [&](qint64, const QVector<QVariant>& v) {
        CloudConflict c;
        // Rows with a kind code other than the three are left out of the list.
        if (!CloudColumns::KindOfCode(v[0].toString(), &c.kind))
            return;
        c.copy = v[1].toString();
        c.record = v[2].toString();
        c.created = QDateTime::fromString(v[3].toString(), Qt::ISODateWithMs);
        list << c;
    });
    for (auto it = list.begin(); it != list.end();) {
        Table& rows = records(it->kind);
        if (!rows.Locate(QStringLiteral("id"), it->copy)) {
            stale << it->copy; // the user deleted the copy: there is nothing left to choose
            it = list.erase(it);
            continue;
        }
        // The title is the copy's marked column without the mark. For example, a ticket number
        // "B12 (conflict)" shows as "B12".
        it->title = Unmarked(it->kind, MarkedColumn(it->kind), rows.Value(MarkedColumn(it->kind))).toString();
        ++it;
    }
    if (!stale.isEmpty()) {
        // Stale conflict rows are removed after the scan has finished, all in one transaction.
        g.db().InTransaction([&] {
            for (const QString& copy : stale)
                forget(copy);
        });
        changed();
    }
    return list;
}

QList<ConflictField> CloudConflicts::Differences(const CloudConflict& conflict)
{
    QList<ConflictField> fields;
    Table& rows = records(conflict.kind);
    // Read into lists first: the cursor holds one row at a time.
    std::vector<QVariant> mine, theirs;
    const auto& cols = CloudColumns::Columns(conflict.kind);
    // When the record is gone, every "theirs" value is null, so the copy is compared against
    // nulls.
    const bool hasRecord = rows.Locate(QStringLiteral("id"), conflict.record);
    for (const CloudColumns::Column& c : cols)
        theirs.push_back(hasRecord ? rows.Value(c.name) : QVariant());
    if (!rows.Locate(QStringLiteral("id"), conflict.copy))
        return fields;
    for (const CloudColumns::Column& c : cols)
        mine.push_back(Unmarked(conflict.kind, c.name, rows.Value(c.name)));
    for (size_t i = 1; i < cols.size(); ++i) {
        const CloudColumns::Column& c = cols[i];
        if (!c.takenOver)
            continue;
        // Both sides pass through roundTrip, so only differences that survive the trip to the
        // cloud are listed.
        const QVariant a = roundTrip(c, mine[i]), b = roundTrip(c, theirs[i]);
        if (!sameValue(c, a, b))
            fields << ConflictField{c.name, shown(c, a), shown(c, b)};
    }
    return fields;
}

void CloudConflicts::Resolve(const CloudConflict& conflict, ConflictChoice choice)
{
    const CloudKind kind = conflict.kind;
    Table& rows = records(kind);
    CloudOutbox& outbox = cloud.Outbox();
    QStringList send; // the records whose outcome goes to the other units
    g.db().InTransaction([&] {
        // The record's presence is checked before the cursor moves to the copy. The switch below
        // relies on that flag.
        const bool recordHere = rows.Locate(QStringLiteral("id"), conflict.record);
        if (!rows.Locate(QStringLiteral("id"), conflict.copy)) {
            forget(conflict.copy);
            return;
        }
        // The values are read from the copy with the mark removed, so KeepMine writes the plain
        // name or number into the record.
        const QStringList columns = rows.Columns();
        QList<QVariant> values;
        for (const QString& c : columns)
            values << Unmarked(kind, c, rows.Value(c));
        switch (choice) {
        case ConflictChoice::KeepMine:
            // The copy is deleted first; its values then go into the record. If the record is no
            // longer here, it is recreated under its own id.
            rows.Delete();
            if (rows.Locate(QStringLiteral("id"), conflict.record)) {
                rows.Edit();
            } else {
                rows.Append();
                rows.SetString(QStringLiteral("id"), conflict.record);
            }
            for (int i = 0; i < columns.size(); ++i)
                if (columns[i].compare(QLatin1String("id"), Qt::CaseInsensitive) != 0)
                    rows.SetValue(columns[i], values[i]);
            rows.SetBoolean(QStringLiteral("synced"), false);
            rows.Post();
            send << conflict.record;
            break;
        case ConflictChoice::KeepTheirs:
            // Only the copy goes. The record is sent again if it still exists, so every unit
            // settles on the version that came in.
            rows.Delete();
            if (recordHere)
                send << conflict.record;
            break;
        case ConflictChoice::KeepBoth:
            // The cursor is still on the copy. Only its mark is removed, and synced is cleared so
            // the copy goes out as a record of its own.
            rows.Edit();
            rows.SetValue(MarkedColumn(kind), Unmarked(kind, MarkedColumn(kind), rows.Value(MarkedColumn(kind))));
            rows.SetBoolean(QStringLiteral("synced"), false);
            rows.Post();
            send << conflict.copy;
            if (recordHere)
                send << conflict.record;
            break;
        }
        forget(conflict.copy);
        // Written down in the same transaction: the choice reaches the other units even when
        // this device goes down right after it.
        if (g.cloudSyncEnabled)
            for (const QString& id : send)
                outbox.Queue(kind, id, true);
    });
    qCInfo(logCloud).noquote() << "conflict of" << CloudColumns::Code(kind) << conflict.record << "resolved:"
                               << (choice == ConflictChoice::KeepMine ? "this device's version"
                                   : choice == ConflictChoice::KeepTheirs ? "the version that came in" : "both kept");

    // The ticket in the editor follows what became of its row.
    if (kind == CloudKind::Tickets && (g.ticket.id == conflict.copy || g.ticket.id == conflict.record)) {
        // After KeepBoth the editor reloads the ticket it had open. Otherwise it loads the record,
        // because a copy that was open has just been deleted.
        const QString id = choice == ConflictChoice::KeepBoth ? g.ticket.id : conflict.record;
        LoadTicket(g, id);
    }
    changed();
    if (!g.cloudSyncEnabled)
        return;
    bool all = true;
    // DeliverNow is called for every id even after one fails, since the call is evaluated before
    // && all.
    for (const QString& id : send)
        all = outbox.DeliverNow(kind, id) && all;
    // The sound plays only when there was something to send and every delivery succeeded.
    if (all && !send.isEmpty())
        g.PlaySound(QStringLiteral("woosh.mp3"));
}

void CloudConflicts::forget(const QString& copy)
{
    Table& t = conflicts();
    // Loops because several conflict rows may name the same copy. After each Delete the next row
    // is located afresh.
    while (t.Locate(kCopy, copy))
        t.Delete();
}

void CloudConflicts::changed() const
{
    // Changed may be left empty, in which case nothing is called.
    if (Changed)
        Changed();
}
