/*
 * Implements the reading side of the Table cursor: opening and closing, sort order, navigation,
 * reads by position and whole-table scans. Queries, cached row windows and the current row's
 * values sit behind d, while the cursor itself keeps its state, the current rowid and the
 * AtStart/AtEnd flags. The Database calls rowChangedElsewhere and everythingChangedElsewhere when
 * another cursor or a statement changes the table. Navigation calls checkBrowseMode first, so a
 * pending edit is posted or cancelled before the current row changes. They end in moved(), which
 * signals at once or leaves the report to the transaction's commit.
 */
#include "core/store/Table.h"

#include "core/store/Database.h"
#include "core/store/OrderIndex.h"
#include "core/store/TableImpl.h"
#include "core/base/Errors.h"

#include <QMetaMethod>
#include <QScopeGuard>
#include <cmath>

Table::Table(Database& db, QString tableName, QString sortColumn, QObject* parent)
    : QObject(parent), d(std::make_unique<Impl>(db, m_table)), m_db(db), m_table(std::move(tableName)), m_sort(std::move(sortColumn))
{
    // Paired with the detach in the destructor; Open relies on this registration when it asks the
    // Database whether another cursor over the same table is open.
    m_db.attach(this);
}

Table::~Table()
{
    m_db.detach(this);
}

bool Table::IsValidIdentifier(const QString& name)
{
    if (name.isEmpty())
        return false;
    // Only ASCII letters, digits and underscore pass, because isLetterOrNumber alone would also
    // accept non-ASCII letters. For example "order_2" passes, while "a-b" and an empty name fail.
    for (const QChar c : name)
        if (!(c.unicode() < 128 && (c.isLetterOrNumber() || c == QLatin1Char('_'))))
            return false;
    return true;
}

void Table::SetTableName(const QString& name)
{
    // The loaded columns and the shared state were taken for the table opened under the old name,
    // so renaming is refused while open; the new name is only checked when Open runs.
    if (IsOpen())
        throw UserError(QStringLiteral("%1: the table name cannot change while the table is open").arg(m_table));
    m_table = name;
}

// ---------------------------------------------------------------- open and close

void Table::Open()
{
    if (IsOpen())
        return;
    // The database must be open; with no table name the error text says "table" instead.
    m_db.RequireOpen(m_table.isEmpty() ? QStringLiteral("table") : m_table);
    if (!IsValidIdentifier(m_table))
        throw UserError(QStringLiteral("\"%1\" is not a table name").arg(m_table));
    if (!m_sort.isEmpty() && !IsValidIdentifier(m_sort))
        throw UserError(QStringLiteral("%1: \"%2\" is not a column name").arg(m_table, m_sort));
    d->loadColumns();
    int sortIndex = -1;
    if (!m_sort.isEmpty()) {
        // The index is keyed by lower-cased names, so "NAME" finds a column declared as "name";
        // the following assignment then keeps the table's own spelling in m_sort.
        sortIndex = d->index.value(m_sort.toLower(), -1);
        if (sortIndex < 0)
            throw UserError(QStringLiteral("%1: no column %2 to sort by").arg(m_table, m_sort));
        m_sort = d->columns[sortIndex];
    }
    // The first cursor over a table cannot know what happened to it while none was open.
    d->shared = &m_db.sharedState(m_table);
    if (!m_db.anotherCursorOpen(this))
        d->shared->reset();
    d->setSort(sortIndex);
    // Rows cached by an earlier open are dropped, so the first row and its position 0 are read
    // fresh.
    d->forgetRows();
    Row first;
    const bool any = d->firstRow(first);
    m_state = State::Browse;
    m_modified = false;
    if (any)
        setCurrent(first, 0);
    else
        clearCurrent();
    // AtStart is set even on an empty table; AtEnd is set only when there is no row at all.
    m_atStart = true;
    m_atEnd = !any;
    emit RowsChanged();
}

void Table::Close()
{
    if (m_state == State::Inactive)
        return;
    // A row being edited or inserted is discarded here, not posted.
    m_state = State::Inactive;
    m_modified = false;
    d->dropStatements();
    d->forgetRows();
    d->buffer.clear();
    d->assigned.clear();
    clearCurrent();
    emit RowsChanged();
}

// The cursor keeps its Browse or Edit state when the database closes under it, so the database's
// own flag is checked as well.
bool Table::IsOpen() const { return m_state != State::Inactive && m_db.IsOpen(); }

void Table::requireOpen(const char* what) const
{
    // The database is checked first, so its error is the one reported when both are closed.
    if (!m_db.IsOpen())
        throw UserError(QStringLiteral("%1: cannot %2, the database is not open").arg(m_table, QLatin1String(what)));
    if (m_state == State::Inactive)
        throw UserError(QStringLiteral("%1: cannot %2, the table is not open").arg(m_table, QLatin1String(what)));
}

void Table::Refresh()
{
    requireOpen("refresh");
    // A pending edit is posted or cancelled before the columns are reloaded, because the edit
    // buffer is sized to the old column list.
    checkBrowseMode();
    d->loadColumns();
    int sortIndex = -1;
    if (!m_sort.isEmpty()) {
        sortIndex = d->index.value(m_sort.toLower(), -1);
        // A sort column that no longer exists throws here, after the columns have already been
        // reloaded.
        if (sortIndex < 0)
            throw UserError(QStringLiteral("%1: no column %2 to sort by").arg(m_table, m_sort));
    }
    // Unlike Open, the shared state is reset even with other cursors open, since the change being
    // answered may have bypassed all of them.
    d->shared->reset();
    d->setSort(sortIndex);
    reread();
    report();
}

void Table::reread()
{
    d->forgetRows();
    // Example: when the current row 7 was deleted, the next row in key order becomes current; if
    // row 7 was the last, the new last row; if the table is now empty, nothing. Each of these sets
    // the position to -1, so Position looks it up later.
    if (m_rowid >= 0) {
        // The current row as it is stored now; when it is gone, the row that followed it.
        const QVariant key = d->currentKey;
        const qint64 rowid = m_rowid;
        Row row;
        if (d->readRow(rowid, row)) {
            setCurrent(row, -1);
        } else if (QVector<Row> next = d->after(key, rowid, 1); !next.isEmpty()) {
            setCurrent(next.front(), -1);
        } else if (d->lastRow(row)) {
            setCurrent(row, -1);
        } else {
            clearCurrent();
        }
    } else if (Row first; d->firstRow(first)) {
        setCurrent(first, 0);
        m_atStart = true;
        m_atEnd = false;
    }
    if (m_rowid < 0)
        m_atEnd = m_atStart = true;
}

void Table::rowChangedElsewhere(qint64 rowid)
{
    // Positions may have shifted; the current row's values change only when it is that row.
    d->forgetRows();
    // The restore point of an Append would otherwise carry a position that may have shifted.
    d->savedPosition = -1;
    // A row in Edit or Insert keeps its buffer. A cursor with no current row rereads as well,
    // since the change may be the first row of a table that was empty.
    if (m_state == State::Browse && (m_rowid == rowid || m_rowid < 0)) {
        // Called while another cursor reports its change: nothing may escape.
        try {
            reread();
        } catch (const std::exception&) {
        }
    }
    report();
}

void Table::everythingChangedElsewhere()
{
    d->forgetRows();
    d->savedPosition = -1;
    if (m_state == State::Browse) {
        try {
            // Refresh reports by itself, hence the return; when it throws, the code falls through
            // to report below.
            Refresh();
            return;
        } catch (const std::exception&) {
        }
    } else if (d->shared) {
        // In Edit or Insert the shared state is still reset so that the next reading starts
        // afresh.
        d->shared->reset();
    }
    report();
}

void Table::report()
{
    // Inside a transaction the grids hear of it once, when it is committed.
    if (m_db.InTransaction())
        m_db.reportLater(this);
    else
        emit RowsChanged();
}

// ---------------------------------------------------------------- order and navigation

void Table::SetSortColumn(const QString& column)
{
    // Names are checked even while the table is closed, so a bad name is rejected at once and not
    // only at Open.
    if (!column.isEmpty() && !IsValidIdentifier(column))
        throw UserError(QStringLiteral("%1: \"%2\" is not a column name").arg(m_table, column));
    if (!IsOpen()) {
        m_sort = column;
        return;
    }
    checkBrowseMode();
    // columnOrThrow throws before any state changes; m_sort then takes the table's spelling.
    const int sortIndex = column.isEmpty() ? -1 : columnOrThrow(column);
    m_sort = sortIndex < 0 ? QString() : d->columns[sortIndex];
    d->setSort(sortIndex);
    d->forgetRows();
    if (m_rowid >= 0) {
        // Passing d->current itself skips the copy, because setCurrent compares addresses. It
        // still recomputes currentKey under the new sort and sets the position to -1 for Position
        // to look up.
        d->completeCurrent();
        setCurrent(d->current, -1);
    }
    report();
    moved();
}

void Table::PrepareOrder(const QString& column)
{
    requireOpen("learn an order");
    d->requireOrder(column.isEmpty() ? -1 : columnOrThrow(column));
}

int Table::RecordCount() const
{
    requireOpen("count rows");
    return d->rowCount();
}

int Table::Position() const
{
    if (!IsOpen() || m_rowid < 0)
        return -1;
    if (d->position < 0)
        d->position = d->positionOf(d->currentKey, m_rowid);
    return d->position;
}

void Table::setCurrent(const Row& row, int position)
{
    if (&row != &d->current)
        d->current = row;
    m_rowid = d->current.rowid;
    d->currentKey = d->keyOf(d->current);
    d->position = position;
}

void Table::clearCurrent()
{
    d->current = Row();
    d->currentKey = QVariant();
    d->position = -1;
    m_rowid = -1;
    m_atEnd = m_atStart = true;
}

void Table::moved()
{
    if (m_db.InTransaction()) {
        m_db.reportLater(this);
        return;
    }
    // The QMetaMethod is looked up once. The connection test avoids computing Position, which may
    // need an index lookup, when nobody listens.
    static const QMetaMethod signal = QMetaMethod::fromSignal(&Table::CurrentChanged);
    if (isSignalConnected(signal))
        emit CurrentChanged(Position());
}

void Table::First()
{
    requireOpen("go to the first row");
    checkBrowseMode();
    if (const Row* r = d->rowAt(0)) {
        const Row row = *r;
        setCurrent(row, 0);
        // On a non-empty table AtEnd is cleared even when the only row is both first and last.
        m_atEnd = false;
    } else {
        clearCurrent();
    }
    m_atStart = true;
    moved();
}

void Table::Last()
{
    requireOpen("go to the last row");
    checkBrowseMode();
    Row row;
    if (d->lastRow(row)) {
        // The last row's position is rowCount - 1.
        setCurrent(row, d->rowCount() - 1);
        m_atStart = false;
    } else {
        clearCurrent();
    }
    m_atEnd = true;
    moved();
}

void Table::Next()
{
    requireOpen("go to the next row");
    checkBrowseMode();
    // With no current row only AtEnd is set; no signal is emitted.
    if (m_rowid < 0) {
        m_atEnd = true;
        return;
    }
    // From a known position through the window cache; otherwise by key.
    const int p = d->position;
    const Row* here = p >= 0 ? d->rowAt(p) : nullptr;
    // The cached row at p is trusted only when it is still the current rowid; the window may have
    // been reread since p was recorded.
    if (here && here->rowid == m_rowid) {
        if (const Row* r = d->rowAt(p + 1)) {
            const Row row = *r;
            setCurrent(row, p + 1);
            m_atEnd = m_atStart = false;
            moved();
        } else {
            // At the last row the current row stays and no signal is emitted.
            m_atEnd = true;
        }
        return;
    }
    // The current row may also have gone (deleted through another cursor): it is followed by key.
    QVector<Row> next = d->after(d->currentKey, m_rowid, 1);
    if (next.isEmpty()) {
        m_atEnd = true;
        return;
    }
    // A move by key cannot know the new position, so it is left at -1.
    setCurrent(next.front(), -1);
    m_atEnd = m_atStart = false;
    moved();
}

void Table::Prior()
{
    requireOpen("go to the prior row");
    checkBrowseMode();
    if (m_rowid < 0) {
        m_atStart = true;
        return;
    }
    const int p = d->position;
    const Row* here = p >= 0 ? d->rowAt(p) : nullptr;
    if (here && here->rowid == m_rowid) {
        // The p > 0 test keeps rowAt from being asked for position -1.
        if (const Row* r = p > 0 ? d->rowAt(p - 1) : nullptr) {
            const Row row = *r;
            setCurrent(row, p - 1);
            m_atEnd = m_atStart = false;
            moved();
        } else {
            m_atStart = true;
        }
        return;
    }
    QVector<Row> prior = d->before(d->currentKey, m_rowid, 1);
    if (prior.isEmpty()) {
        m_atStart = true;
        return;
    }
    setCurrent(prior.front(), -1);
    m_atEnd = m_atStart = false;
    moved();
}

void Table::MoveTo(int position)
{
    requireOpen("move");
    checkBrowseMode();
    // Example: with 10 rows, MoveTo(15) goes to 9 and MoveTo(-3) goes to 0. On an empty table the
    // current row is cleared and no signal is emitted.
    const int n = d->rowCount();
    if (n == 0) {
        clearCurrent();
        return;
    }
    position = std::clamp(position, 0, n - 1);
    if (const Row* r = d->rowAt(position)) {
        const Row row = *r;
        setCurrent(row, position);
        m_atEnd = m_atStart = false;
        moved();
    }
}

bool Table::GotoRowId(qint64 rowid)
{
    requireOpen("go to a row");
    checkBrowseMode();
    Row row;
    if (!d->readRow(rowid, row))
        return false;
    setCurrent(row, -1);
    m_atEnd = m_atStart = false;
    moved();
    return true;
}

bool Table::Locate(const QString& column, const QVariant& value)
{
    requireOpen("locate");
    checkBrowseMode();
    const int c = columnOrThrow(column);
    const bool null = IsSqlNull(value);
    // The rowid first, so that a search that finds nothing reads no row.
    QString& sql = d->locateSql[null ? -1 - c : c];
    if (sql.isEmpty()) {
        const QString col = QuotedName(d->columns[c]);
        sql = QStringLiteral("SELECT rowid FROM ") + d->from +
              (null ? QStringLiteral(" WHERE %1 IS NULL").arg(col) : QStringLiteral(" WHERE %1 = ?").arg(col)) + d->orderAsc +
              QStringLiteral(" LIMIT 1");
    }
    // -1 is the result when no row matches; the current row then stays as it was.
    const qint64 found = d->scalar(sql, null ? QVariantList{} : QVariantList{value}, -1);
    Row row;
    if (found < 0 || !d->readRow(found, row))
        return false;
    setCurrent(row, -1);
    m_atEnd = m_atStart = false;
    moved();
    return true;
}

void Table::FindNearest(const QString& text)
{
    requireOpen("search");
    checkBrowseMode();
    if (text.isEmpty()) {
        First();
        return;
    }
    Row row;
    if (d->nearest(text, row)) {
        setCurrent(row, -1);
        m_atEnd = m_atStart = false;
        moved();
    } else {
        // The last row is made current, then AtEnd is cleared, because Last sets it and this row
        // is a match rather than a move past the end.
        Last();
        m_atEnd = false;
    }
}

QVariant Table::ValueAt(int position, int column) const
{
    // Never throws: item models get a null value for a closed table or a column out of range.
    if (!IsOpen() || column < 0 || column >= d->columns.size())
        return {};
    const Row* r = d->rowAt(position);
    return r ? r->values[column] : QVariant();
}

QVariant Table::ValueAt(int position, const QString& column) const
{
    return ValueAt(position, ColumnIndex(column));
}

qint64 Table::RowIdAt(int position) const
{
    if (!IsOpen())
        return -1;
    const Row* r = d->rowAt(position);
    return r ? r->rowid : -1;
}

void Table::Scan(const QStringList& columns, const std::function<void(qint64, const QVector<QVariant>&)>& fn) const
{
    requireOpen("read the rows");
    // The rowid is selected first, so column i of the caller's list is read from query column i +
    // 1.
    QStringList list{QStringLiteral("rowid")};
    for (const QString& c : columns)
        list << QuotedName(d->columns[columnOrThrow(c)]);
    QSqlQuery& q = d->prepared(QStringLiteral("SELECT ") + list.join(QStringLiteral(", ")) + QStringLiteral(" FROM ") + d->from + QStringLiteral(" ORDER BY rowid"));
    d->run(q, {});
    // The guard finishes the query even when fn throws, so the prepared statement is not left
    // active.
    auto done = qScopeGuard([&q] { q.finish(); });
    // One vector is reused for every row; fn must copy what it keeps.
    QVector<QVariant> values(columns.size());
    while (q.next()) {
        for (int i = 0; i < values.size(); ++i)
            values[i] = q.value(i + 1);
        fn(q.value(0).toLongLong(), values);
    }
}
