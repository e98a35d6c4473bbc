// The Table cursor's changing side: the edit buffer, post/cancel/delete, the row events and
// typed access to the columns.
#include "core/store/Database.h"
#include "core/store/TableImpl.h"
#include "core/base/Errors.h"

#include <QSqlError>
#include <QSqlQuery>
#include <cmath>
#include <limits>

// ---------------------------------------------------------------- columns

QStringList Table::Columns() const
{
    requireOpen("list the columns");
    return d->columns;
}

bool Table::HasColumn(const QString& column) const
{
    requireOpen("look up a column");
    return d->index.contains(column.toLower());
}

int Table::ColumnIndex(const QString& column) const
{
    // Never throws: -1 when the table is closed or has no such column. The exact spelling is tried
    // first, then the lower-cased one.
    if (m_state == State::Inactive)
        return -1;
    if (const auto it = d->exact.constFind(column); it != d->exact.constEnd())
        return *it;
    return d->index.value(column.toLower(), -1);
}

int Table::columnOrThrow(const QString& column) const
{
    // Callers mostly spell a column as the table does; only other spellings need lowering.
    if (const auto it = d->exact.constFind(column); it != d->exact.constEnd())
        return *it;
    // Example: "NAME" misses the exact map, and its lower-cased form "name" is then found in the
    // index.
    const int i = d->index.value(column.toLower(), -1);
    if (i < 0)
        throw UserError(QStringLiteral("%1: no column %2").arg(m_table, column));
    return i;
}

const QVariant& Table::cell(int index) const
{
    static const QVariant null;
    // While editing, the buffer is read, so values set but not yet posted are seen. The static
    // null lets a reference be returned when there is no row.
    if (m_state == State::Edit || m_state == State::Insert)
        return d->buffer[index];
    if (m_rowid < 0)
        return null; // an empty table reads as nulls
    // The current row may hold only what Post needed at once, so it is completed before any of its
    // values is read.
    d->completeCurrent();
    return d->current.values[index];
}

QVariant Table::Value(const QString& column) const
{
    requireOpen("read a column");
    return cell(columnOrThrow(column));
}

bool Table::IsNull(const QString& column) const { return IsSqlNull(Value(column)); }

QString Table::AsString(const QString& column) const
{
    const QVariant v = Value(column);
    if (IsSqlNull(v))
        return QString();
    // Blobs read as UTF-8 text.
    if (v.typeId() == QMetaType::QByteArray)
        return QString::fromUtf8(v.toByteArray());
    return v.toString();
}

namespace {
[[noreturn]] void notANumber(const QString& table, const QString& column, const QString& text)
{
    // The value is cut to 40 characters in the message.
    throw UserError(QStringLiteral("%1: the value \"%2\" of column %3 is not a number").arg(table, text.left(40), column));
}

bool isNumber(const QVariant& v)
{
    switch (v.typeId()) {
    case QMetaType::LongLong:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
    case QMetaType::Double:
    // Booleans count as numbers, so true reads as 1.
    case QMetaType::Bool:
        return true;
    default:
        return false;
    }
}

// Text as SQLite would take it for a number: blanks around it are ignored, an empty text is 0.
bool textToDouble(const QString& text, double& out)
{
    const QString t = text.trimmed();
    if (t.isEmpty()) {
        out = 0;
        return true;
    }
    bool ok = false;
    out = t.toDouble(&ok); // C locale: the point is the decimal separator
    // Overflowing text such as "1e999" fails the isfinite test and counts as no number.
    return ok && std::isfinite(out);
}

qint64 roundToInteger(double x)
{
    // The negated test also catches NaN: values out of qint64 range, and NaN, read as 0. llround
    // rounds halves away from zero, so 2.5 gives 3 and -2.5 gives -3.
    if (!(std::abs(x) < 9.2e18))
        return 0;
    return qint64(std::llround(x));
}
}

qint64 Table::AsInteger(const QString& column) const
{
    const QVariant v = Value(column);
    if (IsSqlNull(v))
        return 0;
    // Doubles are tested before isNumber, so they go through roundToInteger and its range test.
    if (v.typeId() == QMetaType::Double)
        return roundToInteger(v.toDouble());
    if (isNumber(v))
        return v.toLongLong();
    const QString text = AsString(column);
    bool ok = false;
    // Integer text is tried first, so " 42 " gives 42. "4.6" fails here and then reads as 4.6 and
    // rounds to 5, while empty text gives 0 through textToDouble.
    const qint64 i = text.trimmed().toLongLong(&ok);
    if (ok)
        return i;
    double x = 0;
    if (!textToDouble(text, x))
        notANumber(m_table, column, text);
    return roundToInteger(x);
}

double Table::AsFloat(const QString& column) const
{
    const QVariant v = Value(column);
    if (IsSqlNull(v))
        return 0;
    if (isNumber(v))
        return v.toDouble();
    const QString text = AsString(column);
    double x = 0;
    if (!textToDouble(text, x))
        notANumber(m_table, column, text);
    return x;
}

bool Table::AsBoolean(const QString& column) const
{
    const QVariant v = Value(column);
    if (IsSqlNull(v))
        return false;
    // Any non-zero number is true, so 0.5 is true and 0.0 is false.
    if (isNumber(v))
        return v.toDouble() != 0;
    // "TRUE" and "False" are matched without regard to case; after them numeric text decides, so
    // "2" is true and empty text is false.
    const QString text = AsString(column).trimmed();
    if (text.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0)
        return true;
    if (text.compare(QLatin1String("false"), Qt::CaseInsensitive) == 0)
        return false;
    double x = 0;
    if (!textToDouble(text, x))
        throw UserError(QStringLiteral("%1: the value \"%2\" of column %3 is not a boolean").arg(m_table, text.left(40), column));
    return x != 0;
}

QByteArray Table::AsBytes(const QString& column) const
{
    const QVariant v = Value(column);
    if (IsSqlNull(v))
        return QByteArray();
    if (v.typeId() == QMetaType::QByteArray)
        return v.toByteArray();
    return v.toString().toUtf8();
}

void Table::SetValue(const QString& column, const QVariant& value)
{
    requireOpen("write a column");
    // The state is checked before the column is resolved, so a wrong state is reported before an
    // unknown column.
    if (m_state != State::Edit && m_state != State::Insert)
        throw UserError(QStringLiteral("%1: the row is not being edited").arg(m_table));
    SetValueAt(columnOrThrow(column), value);
}

void Table::SetValueAt(int column, const QVariant& value)
{
    requireOpen("write a column");
    if (m_state != State::Edit && m_state != State::Insert)
        throw UserError(QStringLiteral("%1: the row is not being edited").arg(m_table));
    if (column < 0 || column >= d->columns.size())
        throw UserError(QStringLiteral("%1: no column %2").arg(m_table).arg(column));
    d->buffer[column] = value;
    // Post writes only columns marked here; Modified becomes true even when the value equals the
    // stored one.
    d->assigned[column] = true;
    m_modified = true;
}

// ---------------------------------------------------------------- changes

void Table::checkBrowseMode()
{
    if (m_state == State::Edit || m_state == State::Insert) {
        // Post may throw, leaving the row in Edit or Insert and the caller's move undone.
        if (m_modified)
            Post();
        else
            Cancel();
    }
}

void Table::Edit()
{
    requireOpen("edit");
    if (m_state == State::Edit || m_state == State::Insert)
        return;
    // With no current row, as on an empty table, Edit starts a new row instead.
    if (m_rowid < 0) {
        Append();
        return;
    }
    d->completeCurrent();
    // The buffer starts as the stored values so cell reads untouched columns; with no column
    // marked, Post updates only what SetValue touches afterwards.
    d->buffer = d->current.values;
    d->assigned.fill(false, d->columns.size());
    m_modified = false;
    m_state = State::Edit;
    if (AfterEdit)
        AfterEdit(*this);
}

void Table::Append()
{
    requireOpen("append");
    checkBrowseMode();
    // The current row and its position are kept so that Cancel can restore them.
    d->saved = d->current;
    d->savedPosition = d->position;
    d->buffer = QVector<QVariant>(d->columns.size());
    d->assigned.fill(false, d->columns.size());
    m_state = State::Insert;
    if (OnNewRecord) {
        try {
            OnNewRecord(*this);
        } catch (...) {
            // When the handler throws, the new row is cancelled, the earlier row is current again,
            // and the error goes on to the caller.
            Cancel();
            throw;
        }
    }
    // Cleared after OnNewRecord, so defaults set by the handler alone do not count as a change: a
    // move then cancels the row, while an explicit Post still writes them.
    m_modified = false;
}

void Table::Insert() { Append(); }

void Table::Cancel()
{
    if (m_state != State::Edit && m_state != State::Insert)
        return;
    // Cancelling an Edit only discards the buffer; the current row is unchanged.
    const bool inserting = m_state == State::Insert;
    m_state = State::Browse;
    m_modified = false;
    d->buffer.clear();
    d->assigned.clear();
    if (inserting) {
        // rowid is negative when the new row was started with no current row, so nothing is
        // restored.
        if (d->saved.rowid >= 0) {
            const Row saved = d->saved;
            setCurrent(saved, d->savedPosition);
        } else {
            clearCurrent();
        }
    }
}

void Table::Post()
{
    requireOpen("post");
    if (m_state != State::Edit && m_state != State::Insert)
        throw UserError(QStringLiteral("%1: there is no row being edited to post").arg(m_table));
    const bool inserting = m_state == State::Insert;
    // Values are bound in column order, the same order in which the statement names its columns.
    QVariantList binds;
    for (int i = 0; i < d->columns.size(); ++i)
        if (d->assigned[i])
            binds << d->buffer[i];
    // The statement for this set of columns; a store of the same columns as the last one
    // (a page, a download) reuses its text.
    auto statement = [&](QVector<bool>& columns, QString& sql, const auto& build) -> const QString& {
        // Example: posting 100 rows that each set columns 1 and 3 builds the SQL once; a different
        // set of marked columns rebuilds it.
        if (sql.isEmpty() || columns != d->assigned) {
            QStringList names;
            for (int i = 0; i < d->columns.size(); ++i)
                if (d->assigned[i])
                    names << QuotedName(d->columns[i]);
            columns = d->assigned;
            sql = build(names);
        }
        return sql;
    };

    qint64 rowid = m_rowid;
    if (inserting) {
        const QString& sql = statement(d->insertColumns, d->insertSql, [&](const QStringList& names) {
            // A new row with no column set is written with the columns' defaults.
            if (names.isEmpty())
                return QStringLiteral("INSERT INTO %1 DEFAULT VALUES").arg(d->from);
            QStringList marks;
            marks.fill(QStringLiteral("?"), names.size());
            return QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)").arg(d->from, names.join(QStringLiteral(", ")), marks.join(QStringLiteral(", ")));
        });
        d->write(sql, binds, &rowid);
    } else if (!binds.isEmpty()) {
        const QString& sql = statement(d->updateColumns, d->updateSql, [&](const QStringList& names) {
            // Joining with " = ?, " and ending with " = ?" gives "a = ?, b = ?"; the rowid is
            // bound last for the WHERE.
            return QStringLiteral("UPDATE %1 SET %2 = ? WHERE rowid = ?").arg(d->from, names.join(QStringLiteral(" = ?, ")));
        });
        binds << rowid;
        // An affected-row count other than 1 means the row was removed since editing began.
        if (d->write(sql, binds, nullptr) != 1)
            throw UserError(QStringLiteral("%1: the row being edited is no longer in the table").arg(m_table));
    }

    // What the cursors need of the stored row at once; the rest is read when asked for.
    Row stored;
    d->readKeys(rowid, stored);
    // A new row, or a changed sort key, moves the row in the order; otherwise it keeps its place.
    const bool reordered = inserting || !SameStoredValue(d->keyOf(stored), d->currentKey);
    const int position = reordered ? -1 : d->position;
    // The old row goes with an update and null with an insert, so the change is recorded with both
    // its before and after keys.
    d->noteChange(rowid, inserting ? nullptr : &d->current, &stored);
    // The cached windows are read again where they are needed.
    d->forgetRows();
    m_state = State::Browse;
    m_modified = false;
    d->buffer.clear();
    d->assigned.clear();
    setCurrent(stored, position);
    m_atEnd = m_atStart = false;
    // The Database is told of the change, with this cursor passed as its source.
    m_db.rowChanged(m_table, this, rowid);
    report();
    moved();
    if (AfterPost)
        AfterPost(*this);
}

void Table::Delete()
{
    requireOpen("delete");
    // Deleting a row being inserted only discards it; nothing is written.
    if (m_state == State::Insert) {
        Cancel();
        return;
    }
    // An Edit in progress is cancelled, so its unposted values are lost before the delete.
    Cancel();
    if (m_rowid < 0)
        throw UserError(QStringLiteral("%1: there is no row to delete").arg(m_table));
    d->completeCurrent();
    // The key, rowid and position are taken before the delete, because the row is gone afterwards
    // and after() searches from its key.
    const QVariant key = d->currentKey;
    const qint64 rowid = m_rowid;
    const int position = d->position;
    {
        QSqlQuery& q = d->prepared(QStringLiteral("DELETE FROM %1 WHERE rowid = ?").arg(d->from));
        d->run(q, {rowid});
        // Finished at once, so no statement stays active on the connection.
        q.finish();
    }
    d->noteChange(rowid, &d->current, nullptr);
    d->forgetRows();
    // The following row takes the deleted row's place; after the last row, the new last one.
    const QVector<Row> next = d->after(key, rowid, 1);
    Row row;
    if (!next.isEmpty())
        setCurrent(next.front(), position);
    else if (d->lastRow(row))
        setCurrent(row, -1);
    else
        clearCurrent();
    // Both flags are set only when the table is now empty.
    m_atEnd = m_atStart = (m_rowid < 0);
    m_db.rowChanged(m_table, this, rowid);
    report();
    moved();
}

void Table::ExecSQL(const QString& sql)
{
    // Only the database must be open; without a table name the error says "statement".
    m_db.RequireOpen(m_table.isEmpty() ? QStringLiteral("statement") : m_table);
    {
        QSqlQuery q(m_db.connection());
        if (!q.exec(sql)) {
            const QSqlError e = q.lastError();
            // The SQL is cut to 200 characters; the driver's own text is preferred when it has
            // one.
            throw UserError(QStringLiteral("%1: %2").arg(sql.left(200), e.databaseText().isEmpty() ? e.text() : e.databaseText()));
        }
    }
    // Other cursors are told first; this one then rereads as well.
    m_db.everythingChanged(this);
    if (m_state == State::Browse) {
        Refresh();
    } else if (m_state != State::Inactive) {
        // In Edit or Insert the buffer is kept, but the statements and cached rows are dropped,
        // because the table's columns may have changed.
        d->dropStatements();
        d->forgetRows();
    }
}
