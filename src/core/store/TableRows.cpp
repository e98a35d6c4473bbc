// The Table cursor's reading side: keyset queries over the sort index and the small cache of
// row windows that positions are served from.
#include "core/store/Database.h"
#include "core/store/OrderIndex.h"
#include "core/store/TableImpl.h"
#include "core/base/Errors.h"

#include <QSqlDriver>
#include <algorithm>
#include <sqlite3.h>

bool Table::Impl::readRow(qint64 rowid, Row& out)
{
    const QVector<Row> rows = fetch(select + QStringLiteral(" WHERE rowid = ?"), {rowid});
    if (rows.isEmpty())
        return false;
    out = rows.front();
    return true;
}

// Collects each needed column only once: the sort column, then the column of each order index that
// this cursor's table still knows. Order columns are held in lower case, as the index hash is
// keyed.
void Table::Impl::readKeys(qint64 rowid, Row& out)
{
    QStringList names;
    QVector<int> at;
    auto want = [&](int column) {
        // -1 stands for rowid order, or for an order column missing from index; it is skipped, so
        // an order index on the sort column adds no second select item.
        if (column >= 0 && !at.contains(column)) {
            at << column;
            names << QuotedName(columns[column]);
        }
    };
    want(sortIndex);
    for (const auto& o : shared->orders)
        if (!o->column().isEmpty())
            want(index.value(o->column(), -1));
    out.rowid = rowid;
    // Columns that are not read stay invalid variants, which IsSqlNull counts as null; partial
    // tells completeCurrent to read them later.
    out.values = QVector<QVariant>(columns.size());
    out.partial = true;
    // With no sort column and no column orders, no query runs: the rowid alone places the row.
    if (at.isEmpty())
        return;
    QSqlQuery& q = prepared(QStringLiteral("SELECT ") + names.join(QStringLiteral(", ")) + QStringLiteral(" FROM ") + from +
                            QStringLiteral(" WHERE rowid = ?"));
    run(q, {rowid});
    // A row that is gone by now leaves every value invalid; no error is raised here.
    if (q.next())
        for (int i = 0; i < at.size(); ++i)
            out.values[at[i]] = q.value(i);
    // finish marks the cached statement as done with its results, so its next run starts fresh.
    q.finish();
}

// Replaces a partial current row with a full read. A row that has vanished since it was posted
// raises UserError instead of leaving the keys-only row in place.
void Table::Impl::completeCurrent()
{
    if (!current.partial)
        return;
    Row full;
    if (!readRow(current.rowid, full))
        throw UserError(QStringLiteral("%1: the posted row cannot be read back").arg(table));
    current = full;
}

// The first row of orderAsc: the lowest sort key, with ties broken by the lowest rowid.
bool Table::Impl::firstRow(Row& out)
{
    const QVector<Row> rows = fetch(select + orderAsc + QStringLiteral(" LIMIT 1"), {});
    if (rows.isEmpty())
        return false;
    out = rows.front();
    return true;
}

// orderDesc reverses both the key and the rowid, so this is the row that an ascending walk reaches
// last.
bool Table::Impl::lastRow(Row& out)
{
    const QVector<Row> rows = fetch(select + orderDesc + QStringLiteral(" LIMIT 1"), {});
    if (rows.isEmpty())
        return false;
    out = rows.front();
    return true;
}

// Rows that follow (key, rowid). Each piece is a range on the sort index (which holds the rowid
// as its last part), so the cost does not depend on where in the table the row lies. Nulls sort
// first and never satisfy a comparison, hence the separate pieces for them.
QVector<Table::Row> Table::Impl::after(const QVariant& k, qint64 rowid, int n)
{
    // In rowid order the key is the rowid itself, so one range does it.
    if (sortIndex < 0)
        return fetch(select + QStringLiteral(" WHERE rowid > ? ORDER BY rowid LIMIT ?"), {rowid, n});
    QVector<Row> rows;
    // For a null key, the rows after it are first the remaining nulls with higher rowids, then
    // every non-null row from the start. For example, with n 64 and 10 such nulls, 54 non-null
    // rows follow.
    if (IsSqlNull(k)) {
        rows = fetch(select + QStringLiteral(" WHERE %1 IS NULL AND rowid > ? ORDER BY rowid LIMIT ?").arg(key), {rowid, n});
        if (rows.size() < n)
            rows += fetch(select + QStringLiteral(" WHERE %1 IS NOT NULL").arg(key) + orderAsc + QStringLiteral(" LIMIT ?"),
                          {n - int(rows.size())});
    } else {
        // For a non-null key, the rows after it are those with the same key and a higher rowid,
        // then those with strictly greater keys. Nulls are never reached, since they sort first.
        rows = fetch(select + QStringLiteral(" WHERE %1 = ? AND rowid > ? ORDER BY rowid LIMIT ?").arg(key), {k, rowid, n});
        if (rows.size() < n)
            rows += fetch(select + QStringLiteral(" WHERE %1 > ?").arg(key) + orderAsc + QStringLiteral(" LIMIT ?"),
                          {k, n - int(rows.size())});
    }
    return rows;
}

QVector<Table::Row> Table::Impl::before(const QVariant& k, qint64 rowid, int n)
{
    QVector<Row> rows;
    if (sortIndex < 0) {
        rows = fetch(select + QStringLiteral(" WHERE rowid < ? ORDER BY rowid DESC LIMIT ?"), {rowid, n});
    } else if (IsSqlNull(k)) {
        // A null key has only nulls with lower rowids before it, because nothing sorts below null.
        rows = fetch(select + QStringLiteral(" WHERE %1 IS NULL AND rowid < ? ORDER BY rowid DESC LIMIT ?").arg(key), {rowid, n});
    } else {
        // For a non-null key, the rows before it are the same key with lower rowids, then smaller
        // keys in descending order, and last the nulls, nearest first.
        rows = fetch(select + QStringLiteral(" WHERE %1 = ? AND rowid < ? ORDER BY rowid DESC LIMIT ?").arg(key), {k, rowid, n});
        if (rows.size() < n)
            rows += fetch(select + QStringLiteral(" WHERE %1 < ?").arg(key) + orderDesc + QStringLiteral(" LIMIT ?"),
                          {k, n - int(rows.size())});
        if (rows.size() < n)
            rows += fetch(select + QStringLiteral(" WHERE %1 IS NULL ORDER BY rowid DESC LIMIT ?").arg(key), {n - int(rows.size())});
    }
    // The pieces were gathered nearest first. Reversing them gives the ascending order that
    // after() returns: rows at positions 9, 8, 7 become 7, 8, 9.
    std::reverse(rows.begin(), rows.end());
    return rows;
}

bool Table::Impl::nearest(const QString& text, Row& out)
{
    // The first row whose sort key is at or above the text. Null keys never satisfy >=, so a row
    // with a null key is never found.
    const QVector<Row> rows = fetch(select + QStringLiteral(" WHERE %1 >= ?").arg(key) + orderAsc + QStringLiteral(" LIMIT 1"), {text});
    if (rows.isEmpty())
        return false;
    out = rows.front();
    return true;
}

int Table::Impl::knownCount() const
{
    // An unknown shared count is taken from the size of the current order's index when there is
    // one, without a query. Otherwise it stays -1.
    if (shared->count < 0)
        if (const OrderIndex* o = order())
            shared->count = o->size();
    return shared->count;
}

int Table::Impl::rowCount()
{
    // COUNT(*) runs only when neither the shared count nor an order index knows the size. The
    // result is stored in the shared state, where every cursor over the table sees it.
    if (knownCount() < 0)
        shared->count = int(scalar(QStringLiteral("SELECT COUNT(*) FROM ") + from, {}));
    return shared->count;
}

sqlite3* Table::Impl::rawHandle() const
{
    // Qt's own SQLite connection, as its driver documents handing it out.
    const QVariant v = db.connection().driver()->handle();
    // The type name is checked before the cast, so any other driver's handle gives null and
    // callers fall back to QSqlQuery.
    if (v.isValid() && qstrcmp(v.typeName(), "sqlite3*") == 0)
        return *static_cast<sqlite3* const*>(v.constData());
    return nullptr;
}

OrderIndex* Table::Impl::order() const
{
    // Order indexes are found by lower-case column name, or by the empty name for rowid order, as
    // requireOrder names them when it builds them.
    return shared->order(sortIndex < 0 ? QString() : columns[sortIndex].toLower());
}

OrderIndex& Table::Impl::requireOrder() { return requireOrder(sortIndex); }

OrderIndex& Table::Impl::requireOrder(int column)
{
    const QString name = column < 0 ? QString() : columns[column].toLower();
    if (OrderIndex* o = shared->order(name))
        return *o;
    // One pass along the sort index, keys and rowids only: the rows themselves stay on disk.
    auto built = std::make_unique<OrderIndex>(name);
    const QString quoted = column < 0 ? QString() : QuotedName(columns[column]);
    // The order matches orderAsc, with ties broken by rowid, so a rank in the index equals the
    // position that the keyset queries walk to.
    const QString sql = column < 0 ? QStringLiteral("SELECT rowid FROM %1 ORDER BY rowid").arg(from)
                                   : QStringLiteral("SELECT rowid, %1 FROM %2 ORDER BY %1, rowid").arg(quoted, from);
    if (sqlite3* handle = rawHandle()) {
        // Straight from SQLite: a hundred thousand keys cost milliseconds instead of a QVariant
        // each, and text keys arrive as the very bytes SQLite compares.
        const QByteArray text = sql.toUtf8();
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(handle, text.constData(), int(text.size()), &st, nullptr) != SQLITE_OK)
            throw UserError(QStringLiteral("%1: %2").arg(table, QString::fromUtf8(sqlite3_errmsg(handle))));
        int rc;
        while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
            const qint64 rowid = sqlite3_column_int64(st, 0);
            if (column < 0) {
                // Rowid order keeps no key: each entry is the rowid with a null key.
                built->appendStored(SQLITE_NULL, 0, 0, nullptr, 0, rowid);
                continue;
            }
            // Each value as what it is: asking a text for a number would convert it.
            switch (const int type = sqlite3_column_type(st, 1)) {
            case SQLITE_INTEGER: built->appendStored(type, sqlite3_column_int64(st, 1), 0, nullptr, 0, rowid); break;
            case SQLITE_FLOAT: built->appendStored(type, 0, sqlite3_column_double(st, 1), nullptr, 0, rowid); break;
            case SQLITE_TEXT:
                built->appendStored(type, 0, 0, reinterpret_cast<const char*>(sqlite3_column_text(st, 1)),
                                    size_t(sqlite3_column_bytes(st, 1)), rowid);
                break;
            case SQLITE_BLOB:
                built->appendStored(type, 0, 0, static_cast<const char*>(sqlite3_column_blob(st, 1)),
                                    size_t(sqlite3_column_bytes(st, 1)), rowid);
                break;
            // Any other type code, SQLITE_NULL among them, is stored as null.
            default: built->appendStored(SQLITE_NULL, 0, 0, nullptr, 0, rowid); break;
            }
        }
        // The statement is finalized before rc is checked, so a failed step leaves no open
        // statement. rc still holds the step's result.
        sqlite3_finalize(st);
        // Any code other than SQLITE_DONE means the walk stopped early. The partly built index is
        // freed by its unique_ptr when the exception leaves.
        if (rc != SQLITE_DONE)
            throw UserError(QStringLiteral("%1: %2").arg(table, QString::fromUtf8(sqlite3_errmsg(handle))));
    } else {
        // Without a raw handle the same walk goes through Qt, with one QVariant per key.
        QSqlQuery& q = prepared(sql);
        run(q, {});
        while (q.next())
            built->append(column < 0 ? QVariant() : q.value(1), q.value(0).toLongLong());
        q.finish();
    }
    // The pass saw every row, so the shared count is refreshed from it as well.
    shared->count = built->size();
    // Pushed onto the shared list, where other cursors over the table find it through order().
    shared->orders.push_back(std::move(built));
    return *shared->orders.back();
}

bool Table::Impl::anyBefore(const QVariant& k, qint64 rowid)
{
    const QString head = QStringLiteral("SELECT rowid FROM ") + from;
    if (sortIndex < 0)
        return scalar(head + QStringLiteral(" WHERE rowid < ? LIMIT 1"), {rowid}, -1) >= 0;
    // As in before(): each piece a range on the sort index.
    if (IsSqlNull(k))
        return scalar(head + QStringLiteral(" WHERE %1 IS NULL AND rowid < ? LIMIT 1").arg(key), {rowid}, -1) >= 0;
    // A non-null key is preceded by any null, any smaller key, or the same key with a lower rowid.
    // || stops at the first piece that finds a row.
    return scalar(head + QStringLiteral(" WHERE %1 IS NULL LIMIT 1").arg(key), {}, -1) >= 0 ||
           scalar(head + QStringLiteral(" WHERE %1 < ? LIMIT 1").arg(key), {k}, -1) >= 0 ||
           scalar(head + QStringLiteral(" WHERE %1 = ? AND rowid < ? LIMIT 1").arg(key), {k, rowid}, -1) >= 0;
}

int Table::Impl::positionOf(const QVariant& k, qint64 rowid)
{
    // An existing order index answers at once with the row's rank.
    if (const OrderIndex* o = order())
        return o->rank(orderKey(k), rowid);
    // The first row needs no index: a list opens there.
    if (!anyBefore(k, rowid))
        return 0;
    // Any other position costs building the index once; later calls then find it through order().
    return requireOrder().rank(orderKey(k), rowid);
}

void Table::Impl::noteChange(qint64 rowid, const Row* was, const Row* now)
{
    // An insert adds one and a delete subtracts one, while a change leaves the count as it is. An
    // unknown count of -1 stays unknown.
    if (shared->count >= 0)
        shared->count += (now ? 1 : 0) - (was ? 1 : 0);
    bool inStep = true;
    for (const auto& o : shared->orders) {
        // -2 marks an order on a column this cursor does not know. Such an index cannot be kept up
        // to date, so the shared state is reset.
        const int column = o->column().isEmpty() ? -1 : index.value(o->column(), -2);
        if (column == -2) {
            inStep = false;
            break;
        }
        // Rowid-order entries hold null keys, as requireOrder stores them.
        const QVariant oldKey = was && column >= 0 ? was->values[column] : QVariant();
        const QVariant newKey = now && column >= 0 ? now->values[column] : QVariant();
        // A change that keeps the key leaves the entry where it is in this order.
        if (was && now && SameStoredValue(oldKey, newKey))
            continue; // the row keeps its place in this order
        // An erase that finds no entry means the index no longer matched the table.
        if (was && !o->erase(oldKey, rowid)) {
            inStep = false;
            break;
        }
        if (now)
            o->insert(newKey, rowid);
    }
    // The state is also reset when the first index's size drifts from a known count. For example,
    // the count is 101 after an insert but that index holds 100.
    if (!inStep || (shared->count >= 0 && !shared->orders.empty() && shared->orders.front()->size() != shared->count))
        shared->reset(); // read again from the table when next needed
}

const Table::Row* Table::Impl::cached(int pos)
{
    // A linear search over at most MaxWindows windows. A hit stamps its window with the next clock
    // tick, so eviction sees it as recently used.
    for (Window& w : windows)
        if (pos >= w.start && pos < w.end()) {
            w.used = ++clock;
            return &w.rows[pos - w.start];
        }
    return nullptr;
}

void Table::Impl::addWindow(int start, QVector<Row> rows, bool reachedEnd)
{
    // A short fetch ended at the last row, so the count follows from it: start 128 with 20 rows
    // gives 148.
    if (reachedEnd && shared->count < 0)
        shared->count = start + int(rows.size());
    // An empty fetch may still set the count, but it adds no window.
    if (rows.isEmpty())
        return;
    // At MaxWindows (8) the window with the smallest used stamp goes. This can move or free rows
    // that earlier pointers refer to.
    if (int(windows.size()) >= MaxWindows) {
        auto oldest = std::min_element(windows.begin(), windows.end(), [](const Window& a, const Window& b) { return a.used < b.used; });
        windows.erase(oldest);
    }
    windows.push_back(Window{start, std::move(rows), ++clock});
}

const Table::Row* Table::Impl::rowAt(int pos)
{
    // Positions outside 0..count-1 return null before any fetch. rowCount may run COUNT(*) the
    // first time.
    if (pos < 0 || pos >= rowCount())
        return nullptr;
    if (const Row* r = cached(pos))
        return r;
    constexpr int N = WindowRows;
    // Walking forward or backward: continue from the neighbouring window by key.
    for (const Window& w : windows) {
        // When pos is just past a window, the next N rows are fetched after that window's last
        // key. Fewer than N means the table ended.
        if (w.end() == pos) {
            const Row last = w.rows.back();
            QVector<Row> rows = after(keyOf(last), last.rowid, N);
            const bool end = rows.size() < N;
            addWindow(pos, std::move(rows), end);
            break;
        }
        // When pos is just before a window, up to N rows before its first row are fetched, so that
        // the last of them lands at pos. For example, a window starting at 128, pos 127 and 64
        // rows found gives start 64.
        if (w.start == pos + 1) {
            const Row first = w.rows.front();
            QVector<Row> rows = before(keyOf(first), first.rowid, N);
            const int start = pos + 1 - int(rows.size());
            addWindow(start, std::move(rows), false);
            break;
        }
    }
    if (const Row* r = cached(pos))
        return r;
    // A short fetch above may have just set a smaller count.
    if (pos >= rowCount())
        return nullptr;
    // Near the current row (a grid showing the row just found): a window around it by key.
    if (current.rowid >= 0 && position >= 0 && std::abs(pos - position) <= N / 2) {
        // The current row goes into the window, so its values must be complete first.
        completeCurrent();
        // Up to 32 rows before and 32 after the current row, so the window holds about 65 rows
        // centred on it. At position 0 there is nothing before.
        QVector<Row> rows = position > 0 ? before(currentKey, current.rowid, N / 2) : QVector<Row>{};
        // The start counts back from the current position by the rows actually found.
        const int start = position - int(rows.size());
        rows.push_back(current);
        QVector<Row> tail = after(currentKey, current.rowid, N / 2);
        // Fewer than 32 rows after the current row means the table ended there.
        const bool end = tail.size() < N / 2;
        rows += tail;
        addWindow(start, std::move(rows), end);
        if (const Row* r = cached(pos))
            return r;
        if (pos >= rowCount())
            return nullptr;
    }
    // A jump: the order index tells which row is there; the window starts a little before it.
    const int start = std::max(0, pos - N / 4);
    QVector<Row> rows = rowsFrom(start, N);
    const bool end = rows.size() < N;
    addWindow(start, std::move(rows), end);
    // cached() finds pos unless fewer rows came back than reach it.
    return cached(pos);
}

QVector<Table::Row> Table::Impl::rowsFrom(int start, int n)
{
    // Position 0 needs no index: it is simply the first n rows in order.
    if (start == 0)
        return fetch(select + orderAsc + QStringLiteral(" LIMIT ?"), {n});
    const OrderIndex& o = requireOrder();
    // A start beyond the index's size has nothing to read. A start equal to the size reads after
    // the last row, which gives no rows.
    if (start > o.size())
        return {};
    // The rows after the one just before start.
    const int p = start - 1;
    // In rowid order the row's key is its rowid, as keyOf gives it. For example, start 200
    // continues after the entry ranked 199.
    return after(sortIndex < 0 ? QVariant(o.rowidAt(p)) : o.keyAt(p), o.rowidAt(p), n);
}
