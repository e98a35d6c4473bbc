// The Table cursor's statements: its columns and SQL text, the prepared statements and the
// writes bound straight on SQLite's connection.
#include "core/store/Database.h"
#include "core/store/TableImpl.h"
#include "core/base/Errors.h"

#include <QScopeGuard>
#include <QSqlError>
#include <algorithm>
#include <sqlite3.h>

bool IsSqlNull(const QVariant& v)
{
    if (v.isNull())
        return true;
    // A text or byte array counts as null only when it is null, not merely empty, so an empty text
    // is stored as a value.
    if (v.typeId() == QMetaType::QString)
        return v.toString().isNull();
    if (v.typeId() == QMetaType::QByteArray)
        return v.toByteArray().isNull();
    return false;
}

bool SameStoredValue(const QVariant& a, const QVariant& b)
{
    // A null equals only another null.
    const bool an = IsSqlNull(a), bn = IsSqlNull(b);
    if (an || bn)
        return an && bn;
    // Otherwise the Qt types must match as well, so Int 1 and QString "1" are different values.
    return a.typeId() == b.typeId() && a == b;
}

QString QuotedName(const QString& name)
{
    // Doubling each inner double quote keeps any name a single identifier: a"b becomes "a""b".
    QString inner = name;
    inner.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return QLatin1Char('"') + inner + QLatin1Char('"');
}

void Table::Impl::loadColumns()
{
    // The table name is bound: pragma_table_info takes it as a parameter.
    QSqlQuery q(db.connection());
    q.setForwardOnly(true);
    if (!q.prepare(QStringLiteral("SELECT name FROM pragma_table_info(?)")))
        fail(q);
    q.addBindValue(table);
    if (!q.exec())
        fail(q);
    QStringList names;
    while (q.next())
        names << q.value(0).toString();
    if (names.isEmpty())
        throw UserError(QStringLiteral("%1: no such table").arg(table));
    columns = names;
    index.clear();
    exact.clear();
    for (int i = 0; i < columns.size(); ++i) {
        // index is keyed by lower-case name so lookups ignore case. Where two names differ only in
        // case, the later column wins in index, while exact keeps both.
        index.insert(columns[i].toLower(), i);
        exact.insert(columns[i], i);
    }
}

void Table::Impl::setSort(int column)
{
    // Every SQL piece depends on the sort column, so the texts and the caches built from them are
    // rebuilt.
    sortIndex = column;
    rebuildSql();
}

void Table::Impl::rebuildSql()
{
    // Statements and statement texts made from the old columns or sort all go, including the raw
    // write statements.
    dropStatements();
    locateSql.clear();
    insertColumns.clear();
    updateColumns.clear();
    from = QuotedName(table);
    QStringList list{QStringLiteral("rowid")};
    for (const QString& c : columns)
        list << QuotedName(c);
    select = QStringLiteral("SELECT ") + list.join(QStringLiteral(", ")) + QStringLiteral(" FROM ") + from;
    // key is the expression compared in the keyset queries. rowid breaks ties in both directions,
    // so the order is total.
    if (sortIndex < 0) {
        key = QStringLiteral("rowid");
        orderAsc = QStringLiteral(" ORDER BY rowid");
        orderDesc = QStringLiteral(" ORDER BY rowid DESC");
    } else {
        key = QuotedName(columns[sortIndex]);
        orderAsc = QStringLiteral(" ORDER BY %1, rowid").arg(key);
        orderDesc = QStringLiteral(" ORDER BY %1 DESC, rowid DESC").arg(key);
    }
}

void Table::Impl::forgetRows()
{
    // Only this cursor's windows and position are dropped; the shared count and order indexes
    // stay.
    windows.clear();
    position = -1;
}

void Table::Impl::Finalize::operator()(sqlite3_stmt* st) const { sqlite3_finalize(st); }

void Table::Impl::dropStatements()
{
    statements.clear();
    writes.clear();
}

namespace {
// The kinds of value whose binding by Qt's SQLite driver is plain: null, blob, integer, double
// and text. Anything else (dates, times, ...) goes through the driver itself.
bool plainValue(const QVariant& v)
{
    if (IsSqlNull(v))
        return true;
    switch (v.typeId()) {
    case QMetaType::QByteArray:
    case QMetaType::Int:
    case QMetaType::Bool:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::Double:
    case QMetaType::QString:
        return true;
    default:
        return false;
    }
}

// Binds the value as the driver does; the value must outlive the statement's step.
int bindPlain(sqlite3_stmt* st, int at, const QVariant& v)
{
    if (IsSqlNull(v))
        return sqlite3_bind_null(st, at);
    switch (v.typeId()) {
    case QMetaType::QByteArray: {
        const QByteArray* b = static_cast<const QByteArray*>(v.constData());
        // SQLITE_STATIC makes SQLite keep the pointer rather than a copy, so the variant must live
        // until the step and reset are done.
        return sqlite3_bind_blob(st, at, b->constData(), int(b->size()), SQLITE_STATIC);
    }
    case QMetaType::Int:
    case QMetaType::Bool: return sqlite3_bind_int(st, at, v.toInt());
    case QMetaType::Double: return sqlite3_bind_double(st, at, v.toDouble());
    case QMetaType::QString: {
        const QString* t = static_cast<const QString*>(v.constData());
        // The text goes in as UTF-16, with its length in bytes: two per QChar.
        return sqlite3_bind_text16(st, at, t->utf16(), int(t->size() * qsizetype(sizeof(QChar))), SQLITE_STATIC);
    }
    default: return sqlite3_bind_int64(st, at, v.toLongLong()); // UInt, LongLong
    }
}
} // namespace

int Table::Impl::write(const QString& sql, const QVariantList& binds, qint64* rowid)
{
    sqlite3* handle = rawHandle();
    // With no SQLite handle, or any value that is not plain, the whole statement goes through Qt,
    // so all of a row's values are bound one way.
    if (!handle || !std::all_of(binds.begin(), binds.end(), plainValue)) {
        QSqlQuery& q = prepared(sql);
        run(q, binds);
        const int changed = q.numRowsAffected();
        if (rowid)
            *rowid = q.lastInsertId().toLongLong();
        q.finish();
        return changed;
    }
    auto failed = [&] { throw UserError(QStringLiteral("%1: %2").arg(table, QString::fromUtf8(sqlite3_errmsg(handle)))); };
    auto it = writes.find(sql);
    if (it == writes.end()) {
        // Past 64 statements the whole cache is emptied; no single statement is evicted.
        if (writes.size() > 64) // as for the Qt statements: the column sets are few
            writes.clear();
        const QByteArray text = sql.toUtf8();
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(handle, text.constData(), int(text.size()), &st, nullptr) != SQLITE_OK)
            failed();
        // The map owns the statement, and Finalize frees it when it is erased or cleared.
        it = writes.emplace(sql, std::unique_ptr<sqlite3_stmt, Finalize>(st)).first;
    }
    sqlite3_stmt* st = it->second.get();
    // The statement lets go of the values (and of its lock on the table) however it ends.
    const auto reset = qScopeGuard([st] {
        sqlite3_reset(st);
        sqlite3_clear_bindings(st);
    });
    for (int i = 0; i < binds.size(); ++i)
        if (bindPlain(st, i + 1, binds[i]) != SQLITE_OK)
            failed();
    if (sqlite3_step(st) != SQLITE_DONE)
        failed();
    // The connection's last inserted rowid, read right after this step.
    if (rowid)
        *rowid = sqlite3_last_insert_rowid(handle);
    // The number of rows this statement changed, as sqlite3_changes reports for the connection.
    return sqlite3_changes(handle);
}

QSqlQuery& Table::Impl::prepared(const QString& sql)
{
    // Statements are cached by their exact text, so the same text always yields the same
    // QSqlQuery. The callers here run it and finish it before it is used again.
    auto it = statements.find(sql);
    if (it != statements.end())
        return *it->second;
    // Past 64 statements the whole cache is cleared, and references handed out before this point
    // stop being valid.
    if (statements.size() > 64) // the distinct UPDATE column sets are few; keep the cache bounded
        statements.clear();
    auto q = std::make_unique<QSqlQuery>(db.connection());
    q->setForwardOnly(true);
    if (!q->prepare(sql))
        fail(*q);
    return *statements.emplace(sql, std::move(q)).first->second;
}

void Table::Impl::run(QSqlQuery& q, const QVariantList& binds)
{
    // Binds are positional, counted from 0, in the order of the ? marks.
    for (int i = 0; i < binds.size(); ++i)
        q.bindValue(i, binds[i]);
    if (!q.exec()) {
        // finish comes before fail, so the cached statement is not left active when the exception
        // leaves.
        q.finish();
        fail(q);
    }
}

void Table::Impl::fail(const QSqlQuery& q) const
{
    const QSqlError e = q.lastError();
    // The database's own message is preferred, then Qt's, then a fixed phrase; the table name
    // always comes first.
    QString text = e.databaseText().isEmpty() ? e.text() : e.databaseText();
    if (text.isEmpty())
        text = QStringLiteral("database error");
    throw UserError(QStringLiteral("%1: %2").arg(table, text));
}

QVector<Table::Row> Table::Impl::fetch(const QString& sql, const QVariantList& binds)
{
    QSqlQuery& q = prepared(sql);
    run(q, binds);
    QVector<Row> rows;
    // Column 0 of the result is the rowid, followed by the columns in table order, as select lists
    // them. A row's values are therefore indexed by column number.
    const int n = int(columns.size());
    while (q.next()) {
        Row r;
        r.rowid = q.value(0).toLongLong();
        r.values.resize(n);
        for (int i = 0; i < n; ++i)
            r.values[i] = q.value(i + 1);
        rows.push_back(std::move(r));
    }
    q.finish();
    return rows;
}

qint64 Table::Impl::scalar(const QString& sql, const QVariantList& binds, qint64 none)
{
    QSqlQuery& q = prepared(sql);
    run(q, binds);
    // none is returned when there is no row. A row whose value is null converts to 0.
    const qint64 v = q.next() ? q.value(0).toLongLong() : none;
    q.finish();
    return v;
}
