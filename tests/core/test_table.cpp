/*
 * Exercises the Table cursor over a scratch SQLite file: ordering by a sort column with rowid as
 * the tie-break and nulls first, exact and nearest searches, typed reads and writes, the
 * browse/edit/insert states with their row events, errors for a closed store or bad names, and how
 * several cursors on one connection see each other's changes, inside transactions too. SetUp
 * creates table t through a connection of its own before db opens the file. Insert then puts rows
 * in through db's connection, so a test can set up data without the cursor. The last test checks
 * the cursor against a sorted in-memory model over thousands of random steps.
 */
#include "TestSupport.h"
#include "core/base/Errors.h"
#include "core/store/Database.h"
#include "core/store/Table.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QUuid>
#include <algorithm>
#include <optional>
#include <random>
#include <gtest/gtest.h>

namespace {

// A scratch database file made through a connection of its own, then opened as the program
// opens its file.
class TableTest : public ::testing::Test {
protected:
    // Table t has one column for each kind of value the cursor reads and writes: text, integer,
    // float, boolean and blob. db then opens the same file, so every test starts with t present
    // and empty.
    void SetUp() override
    {
        Create({QStringLiteral("CREATE TABLE t (id VARCHAR(15), naam VARCHAR(100), n INTEGER, x FLOAT, b BOOLEAN, img BLOB)")});
        db.Open(docs.file(QStringLiteral("kolvarn.db3")));
    }

    // Runs each statement on a connection registered under a fresh UUID name, so it never clashes
    // with db's own connection. The inner block destroys raw and every QSqlQuery before
    // removeDatabase, because Qt expects no handle to a connection to be alive when the connection
    // is removed.
    void Create(const QStringList& statements)
    {
        const QString name = QUuid::createUuid().toString();
        {
            QSqlDatabase raw = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
            raw.setDatabaseName(docs.file(QStringLiteral("kolvarn.db3")));
            ASSERT_TRUE(raw.open());
            for (const QString& s : statements) {
                QSqlQuery q(raw);
                ASSERT_TRUE(q.exec(s)) << q.lastError().text().toStdString();
            }
        }
        QSqlDatabase::removeDatabase(name);
    }

    // Rows straight into the file, bypassing the cursor.
    void Insert(const QString& id, const QVariant& naam, const QVariant& n = {})
    {
        // Uses db's connection, the one every cursor shares, so these rows are in the file before
        // any Table opens. An empty QVariant binds as SQL NULL, which is how the tests make null
        // names and numbers.
        QSqlQuery q(db.connection());
        q.prepare(QStringLiteral("INSERT INTO t (id, naam, n) VALUES (?, ?, ?)"));
        q.addBindValue(id);
        q.addBindValue(naam);
        q.addBindValue(n);
        ASSERT_TRUE(q.exec()) << q.lastError().text().toStdString();
    }

    // Reads the column from each row in cursor order, from First until AtEnd. It leaves the cursor
    // past the end, where the last row is still current, so a caller that needs a particular row
    // must move there again.
    static QStringList Walk(Table& t, const char* column = "id")
    {
        QStringList seen;
        for (t.First(); !t.AtEnd(); t.Next())
            seen << t.AsString(QLatin1String(column));
        return seen;
    }

    // docs holds the scratch file. db is the connection that every Table in a test is built on.
    TempDocs docs;
    Database db;
};

// Trace with naam as the sort column: r2's null comes first, then by binary compare "B" (r5) and
// "a" (r3), then the two "b" rows by rowid, r1 before r4. Sorted by n: r5's null, then the two 1s
// in rowid order r2 and r4, then r3 with 2 at position 3, then r1 with 3.
TEST_F(TableTest, OrdersBySortColumnThenRowidWithNullsFirstAndResortsAtRunTime)
{
    Insert("r1", "b", 3);
    Insert("r2", {}, 1);
    Insert("r3", "a", 2);
    Insert("r4", "b", 1);
    Insert("r5", "B", {});
    Table t(db, "t", "naam");
    t.Open();
    EXPECT_EQ(t.RecordCount(), 5);
    EXPECT_EQ(Walk(t), QStringList({"r2", "r5", "r3", "r1", "r4"})); // binary: "B" < "a"
    EXPECT_TRUE(t.AtEnd());
    EXPECT_EQ(t.AsString("id"), "r4") << "past the end the last row stays current";

    // Re-sorting keeps the current row current, now at its place in the new order.
    ASSERT_TRUE(t.Locate("id", "r3"));
    t.SetSortColumn("N"); // names compare without regard to case
    // SetSortColumn accepts the name in any case, but SortColumn reports the column as declared.
    EXPECT_EQ(t.SortColumn(), "n");
    EXPECT_EQ(t.AsString("id"), "r3");
    EXPECT_EQ(t.Position(), 3);
    EXPECT_EQ(Walk(t), QStringList({"r5", "r2", "r4", "r3", "r1"}));

    // Walking back from Last with Prior until AtStart must give exactly the reverse of the forward
    // walk.
    QStringList back;
    for (t.Last(); !t.AtStart(); t.Prior())
        back << t.AsString("id");
    EXPECT_EQ(back, QStringList({"r1", "r3", "r4", "r2", "r5"}));

    // An empty sort column means rowid order alone, which here is insertion order r1 to r5.
    t.SetSortColumn(QString());
    EXPECT_EQ(Walk(t), QStringList({"r1", "r2", "r3", "r4", "r5"}));
}

// Locate compares values exactly, case included, while column names match in any case. FindNearest
// searches the sort column naam, whose order here is the row starting with B, the two J rows by
// rowid, then the P row.
TEST_F(TableTest, LocateIsExactAndFindNearestTakesTheFirstKeyNotSmaller)
{
    Insert("LMKVL2FDjU63001", "Bakker");
    Insert("lmkvl2fdju63001", "Jansen");
    Insert("LMKVL2FDjU63003", "Jansen");
    Insert("LMKVL2FDjU63004", "Pieters");
    Table t(db, "t", "naam");
    t.Open();

    ASSERT_TRUE(t.Locate("id", "lmkvl2fdju63001"));
    EXPECT_EQ(t.AsString("naam"), "Jansen");
    ASSERT_TRUE(t.Locate("ID", "LMKVL2FDjU63001"));
    EXPECT_EQ(t.AsString("naam"), "Bakker");
    // This id differs from both stored ids only in letter case, so no row matches.
    EXPECT_FALSE(t.Locate("id", "LMKVL2FDJU63001"));
    EXPECT_EQ(t.AsString("naam"), "Bakker") << "a failed locate leaves the current row";

    struct Case {
        const char* text;
        const char* id;
        int position;
    };
    // Trace for "Jan": the first naam that is not smaller is the first J row, at position 1, and
    // the same holds for "C". "A" is smaller than every key, giving the first row. "Zwart" is
    // larger than all keys, and the cursor lands on the last row rather than past the end.
    const Case cases[] = {
        {"Jansen", "lmkvl2fdju63001", 1}, // equal key: the first of the equal rows
        {"Jan", "lmkvl2fdju63001", 1},
        {"C", "lmkvl2fdju63001", 1},
        {"A", "LMKVL2FDjU63001", 0},
        {"Zwart", "LMKVL2FDjU63004", 3}, // every key smaller: the last row
        {"", "LMKVL2FDjU63001", 0},       // empty text: the first row
    };
    for (const Case& c : cases) {
        t.FindNearest(QLatin1String(c.text));
        EXPECT_EQ(t.AsString("id"), QLatin1String(c.id)) << c.text;
        EXPECT_EQ(t.Position(), c.position) << c.text;
        EXPECT_FALSE(t.AtEnd()) << c.text;
    }
}

// Writes two rows through Append, the Set calls and Post, then finds them again with Locate. The
// text with quotes and comment marks can only come back unchanged if values travel as bound
// parameters. The second row's text of over a million characters checks that nothing is cut.
TEST_F(TableTest, TypedReadingAndWritingRoundTrip)
{
    Table t(db, "t", "naam");
    t.Open();
    // Never in SQL text: quotes, semicolons and comment marks are plain data.
    const QString nasty = QStringLiteral("O'Brien \"quoted\"; DROP TABLE t; -- ë ü € ß");
    const QString longText = QString(1 << 20, QLatin1Char('x')) + QStringLiteral("end");
    // The explicit length 16 keeps every byte, including those after a zero byte, where the
    // C-string constructor alone would stop.
    QByteArray png("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16);
    t.Append();
    t.SetString("id", "a");
    t.SetString("naam", nasty);
    // This value is beyond 32-bit range, so AsInteger and AsString must both give all of its
    // digits.
    t.SetInteger("n", 9007199254740993LL);
    t.SetFloat("x", 1.5);
    t.SetBoolean("b", true);
    t.SetBytes("img", png);
    t.Post();
    t.Append();
    t.SetString("id", "b");
    t.SetString("naam", longText);
    t.Post();

    ASSERT_TRUE(t.Locate("naam", nasty));
    EXPECT_EQ(t.AsString("naam"), nasty);
    EXPECT_EQ(t.AsInteger("n"), 9007199254740993LL);
    EXPECT_DOUBLE_EQ(t.AsFloat("x"), 1.5);
    EXPECT_TRUE(t.AsBoolean("b"));
    EXPECT_EQ(t.AsBytes("img"), png);
    EXPECT_EQ(t.AsString("n"), "9007199254740993");
    // Reading a float column as an integer rounds: 1.5 gives 2.
    EXPECT_EQ(t.AsInteger("x"), 2);

    ASSERT_TRUE(t.Locate("id", "b"));
    EXPECT_EQ(t.AsString("naam"), longText);
    // Nulls read as empty text, 0 and false.
    EXPECT_TRUE(t.IsNull("n"));
    EXPECT_EQ(t.AsString("n"), "");
    EXPECT_EQ(t.AsInteger("n"), 0);
    EXPECT_EQ(t.AsFloat("x"), 0.0);
    EXPECT_FALSE(t.AsBoolean("b"));
    EXPECT_TRUE(t.AsBytes("img").isEmpty());
    EXPECT_EQ(t.RecordCount(), 2);
}

// How text behaves under numeric reads depends on the column's declared type. naam is VARCHAR and
// keeps " 12 " as text, which AsInteger, AsFloat and AsBoolean still accept despite the spaces.
// img is a BLOB and keeps "true" as text. n is INTEGER and stores "7" as a 64-bit number.
TEST_F(TableTest, TextInNumberColumnsConvertsOrFailsClearly)
{
    Table t(db, "t", "naam");
    t.Open();
    t.Append();
    t.SetString("naam", " 12 "); // text affinity keeps it as text
    t.SetString("img", "true");  // no affinity: stays text
    t.Post();
    EXPECT_EQ(t.AsInteger("naam"), 12);
    EXPECT_DOUBLE_EQ(t.AsFloat("naam"), 12.0);
    EXPECT_TRUE(t.AsBoolean("naam"));
    EXPECT_TRUE(t.AsBoolean("img"));
    // Edit reopens the posted row. Text that is not a number then makes each numeric read throw
    // UserError instead of returning 0, and an unknown column name throws as well.
    t.Edit();
    t.SetString("naam", "abc");
    t.SetString("n", "7"); // integer affinity makes it a number
    t.Post();
    EXPECT_EQ(t.Value("n").typeId(), QMetaType::LongLong);
    EXPECT_THROW(t.AsInteger("naam"), UserError);
    EXPECT_THROW(t.AsFloat("naam"), UserError);
    EXPECT_THROW(t.AsBoolean("naam"), UserError);
    EXPECT_THROW(t.AsString("nope"), UserError);
}

// OnNewRecord runs inside Append and AfterEdit inside Edit, before the caller's own Set calls, so
// whatever the handlers set is posted with the row. AfterPost runs once the row is written and
// sees its final values. The log confirms the order, and shows that the edit handler runs only on
// Edit, not on Append.
TEST_F(TableTest, RowEventsRunInOrderAndTheirValuesArePosted)
{
    Table t(db, "t", "naam");
    t.Open();
    QStringList log;
    t.OnNewRecord = [&](Table& r) {
        log << QStringLiteral("new");
        r.SetString("id", "NEW");
    };
    t.AfterEdit = [&](Table& r) {
        log << QStringLiteral("edit");
        r.SetBoolean("b", false); // as a catalogue clears its synced flag
    };
    t.AfterPost = [&](Table& r) { log << QStringLiteral("post ") + r.AsString("id") + QLatin1Char(' ') + r.AsString("naam"); };

    t.Append();
    EXPECT_EQ(t.state(), Table::State::Insert);
    t.SetString("naam", "a");
    t.Post();
    EXPECT_EQ(t.state(), Table::State::Browse);
    t.Edit();
    t.SetString("naam", "b");
    t.Post();
    EXPECT_EQ(log, QStringList({"new", "post NEW a", "edit", "post NEW b"}));
    // n was never set on either pass, so it stays null. b was set false by the edit handler, so it
    // is stored rather than null.
    EXPECT_TRUE(t.IsNull("n"));
    EXPECT_FALSE(t.IsNull("b"));

    // A failing new-row handler ends the insertion: nothing is added, the old row is current.
    t.OnNewRecord = [](Table&) { throw UserError(QStringLiteral("ID overflow 65535 ")); };
    EXPECT_THROW(t.Append(), UserError);
    EXPECT_EQ(t.state(), Table::State::Browse);
    EXPECT_EQ(t.RecordCount(), 1);
    EXPECT_EQ(t.AsString("naam"), "b");
}

// Starts with four rows a to d, each naam equal to its id. They are sorted by naam, so position k
// holds the k-th letter.
TEST_F(TableTest, EditCancelDeleteAndPendingChangesOnMoving)
{
    for (const char* k : {"a", "b", "c", "d"})
        Insert(QLatin1String(k), QLatin1String(k));
    Table t(db, "t", "naam");
    t.Open();
    EXPECT_THROW(t.SetString("naam", "x"), UserError) << "writing needs edit mode";

    // Cancel drops the pending "zz", and the row reads as it is stored.
    t.MoveTo(1);
    t.Edit();
    t.SetString("naam", "zz");
    t.Cancel();
    EXPECT_EQ(t.AsString("naam"), "b");

    // Moving away from a modified row posts it; from an untouched new row cancels it.
    t.Edit();
    t.SetString("naam", "bb");
    t.Next();
    // Values set by OnNewRecord leave the new row counting as untouched. Next has already posted
    // "bb", and the walk still shows only four rows.
    t.OnNewRecord = [](Table& r) { r.SetString("id", "untouched"); };
    t.Append();
    t.First();
    EXPECT_EQ(Walk(t, "naam"), QStringList({"a", "bb", "c", "d"}));

    // Delete makes the following row current; after the last, the new last one.
    t.MoveTo(1);
    t.Delete();
    EXPECT_EQ(t.AsString("naam"), "c");
    EXPECT_EQ(t.Position(), 1);
    // Trace: after "bb" goes, the rows are a, c, d. Deleting d, the last, leaves c current as the
    // new last row, and two more deletes empty the table.
    t.Last();
    t.Delete();
    EXPECT_EQ(t.AsString("naam"), "c");
    t.Delete();
    t.Delete();
    EXPECT_EQ(t.RecordCount(), 0);
    EXPECT_TRUE(t.AtEnd());
    // An empty table has position -1 and reads as empty text. Delete then throws rather than doing
    // nothing.
    EXPECT_EQ(t.Position(), -1);
    EXPECT_EQ(t.AsString("naam"), "");
    EXPECT_THROW(t.Delete(), UserError);
}

// Table and column names are checked when they are used. A missing table, an unknown sort column
// and a table name carrying a second statement all fail at Open with UserError. A sort or search
// column carrying SQL fails the same way.
TEST_F(TableTest, ClosedStoreAndBadNamesFailWithClearErrors)
{
    Table t(db, "t", "naam");
    EXPECT_THROW(t.First(), UserError) << "not yet open";
    Table missing(db, "geen", "naam");
    EXPECT_THROW(missing.Open(), UserError);
    Table badSort(db, "t", "nope");
    EXPECT_THROW(badSort.Open(), UserError);
    Table injected(db, "t; DROP TABLE t", QString());
    EXPECT_THROW(injected.Open(), UserError);

    t.Open();
    EXPECT_THROW(t.SetSortColumn("naam DESC"), UserError);
    EXPECT_THROW(t.Locate("naam = naam --", "x"), UserError);
    db.Close(); // closing the connection closes its cursors
    EXPECT_FALSE(t.IsOpen());
    // Every operation listed here throws a UserError whose text contains "not open". ValueAt
    // instead returns an empty QVariant.
    for (const auto& op : std::vector<std::function<void()>>{
             [&] { t.First(); }, [&] { t.Open(); }, [&] { t.Append(); }, [&] { t.Locate("id", "a"); },
             [&] { t.RecordCount(); }, [&] { t.AsString("id"); }, [&] { t.ExecSQL("SELECT 1"); }}) {
        try {
            op();
            ADD_FAILURE() << "no error";
        } catch (const UserError& e) {
            EXPECT_TRUE(e.text().contains("not open")) << e.text().toStdString();
        }
    }
    EXPECT_EQ(t.ValueAt(0, "id"), QVariant());
}

// Two cursors on one connection: grid sorts by naam, second by rowid. A row posted through second
// reaches grid's count and order at once and raises RowsChanged. The new "0" sorts before "a", so
// grid stays on "a" while its position moves from 0 to 1.
TEST_F(TableTest, CursorsOverOneTableSeeEachOthersChangesAndRollback)
{
    Insert("a", "a");
    Table grid(db, "t", "naam");
    Table second(db, "t", QString());
    grid.Open();
    second.Open();
    int changes = 0;
    QObject::connect(&grid, &Table::RowsChanged, [&] { ++changes; });
    EXPECT_EQ(grid.RecordCount(), 1);

    second.Append();
    second.SetString("naam", "0");
    second.Post();
    EXPECT_GE(changes, 1);
    EXPECT_EQ(grid.RecordCount(), 2);
    EXPECT_EQ(grid.ValueAt(0, "naam").toString(), "0");
    EXPECT_EQ(grid.AsString("naam"), "a");
    EXPECT_EQ(grid.Position(), 1);

    // InTransaction rolls back when its function throws and passes the error on. grid's posted
    // "changed" is then gone from the file, so grid must read its row afresh.
    EXPECT_THROW(db.InTransaction([&] {
        grid.Edit();
        grid.SetString("naam", "changed");
        grid.Post();
        throw UserError(QStringLiteral("later step failed"));
    }),
                 UserError);
    EXPECT_EQ(grid.AsString("naam"), "a") << "the cursor re-reads the rolled-back row";
    EXPECT_EQ(Walk(second, "naam"), QStringList({"a", "0"}));

    // The row under one cursor deleted through the other: moving on finds its neighbours.
    second.Append();
    second.SetString("naam", "b");
    second.Post();
    // grid's order is now "0", "a", "b", and both cursors stand on "a". After second deletes it,
    // grid's Next and Prior reach the rows that were on either side of it.
    ASSERT_TRUE(grid.Locate("naam", "a"));
    ASSERT_TRUE(second.Locate("naam", "a"));
    second.Delete();
    grid.Next();
    EXPECT_EQ(grid.AsString("naam"), "b");
    grid.Prior();
    EXPECT_EQ(grid.AsString("naam"), "0");

    // A statement that changes the schema reaches open cursors.
    second.ExecSQL("ALTER TABLE t ADD extra CHAR(50)");
    // Column names match in any case, so EXTRA finds extra.
    EXPECT_TRUE(grid.HasColumn("EXTRA"));
}

// grid stands on "c" at position 1. Inside the transaction, writer adds b, 0 and d and renames a
// to e, so grid's order becomes 0, b, c, d, e: grid keeps "c", now at position 2, with e at 4. The
// signals are held until the commit. Then RowsChanged fires once for all four changes and
// CurrentChanged not at all.
TEST_F(TableTest, InsideATransactionOtherCursorsSeeChangesAtOnceAndReportOnceAtCommit)
{
    Insert("a", "a");
    Insert("c", "c");
    Table grid(db, "t", "naam");
    Table writer(db, "t", QString());
    grid.Open();
    writer.Open();
    ASSERT_TRUE(grid.Locate("naam", "c"));
    ASSERT_EQ(grid.Position(), 1);
    int rows = 0, moves = 0;
    QObject::connect(&grid, &Table::RowsChanged, [&] { ++rows; });
    QObject::connect(&grid, &Table::CurrentChanged, [&] { ++moves; });

    db.InTransaction([&] {
        for (const char* naam : {"b", "0", "d"}) {
            writer.Append();
            writer.SetString("naam", QLatin1String(naam));
            writer.Post();
        }
        ASSERT_TRUE(writer.Locate("naam", "a"));
        writer.Edit();
        writer.SetString("naam", "e");
        writer.Post();
        // The grid's cursor stays on its row and knows where that row now is.
        EXPECT_EQ(grid.AsString("naam"), "c");
        EXPECT_EQ(grid.Position(), 2);
        EXPECT_EQ(grid.RecordCount(), 5);
        EXPECT_EQ(grid.ValueAt(4, "naam").toString(), "e");
        EXPECT_EQ(rows + moves, 0) << "nothing is reported before the commit";
    });
    EXPECT_EQ(rows, 1);
    EXPECT_EQ(moves, 0);

    // Outside a transaction each change is reported as it happens.
    writer.Append();
    writer.SetString("naam", "f");
    writer.Post();
    // Outside the transaction, the single insert raises RowsChanged at once, taking the count from
    // 1 to 2.
    EXPECT_EQ(rows, 2);
    EXPECT_EQ(grid.RecordCount(), 6);
}

// The window cache and the order index against a plain model of the table: random moves,
// searches, reads by position and changes, through the cursor and through a second one, over
// several hundred rows with duplicate and null keys.
TEST_F(TableTest, MatchesAModelUnderRandomOperations)
{
    // One model row: the SQLite rowid, which breaks ties between equal keys in the cursor's order,
    // and the three columns the steps change, with nullopt standing for NULL.
    struct Ref {
        qint64 rowid;
        QString id;
        std::optional<QString> naam;
        std::optional<qint64> n;
    };
    // A fixed seed makes every run take the same steps, so a failure at a given step number can be
    // repeated.
    std::mt19937 rng(20210215);
    // Returns an int from 0 to n-1; n must be positive.
    auto pick = [&](int n) { return int(rng() % unsigned(n)); };
    // Keys are one to three letters from a to e, so many rows share a key and the rowid tie-break
    // is used often.
    auto randomKey = [&] {
        QString s;
        for (int i = 0, len = 1 + pick(3); i < len; ++i)
            s += QLatin1Char(char('a' + pick(5)));
        return s;
    };
    std::vector<Ref> ref;
    db.InTransaction([&] {
        // Adds 600 rows, about one in ten with a null naam and one in ten with a null n. The model
        // gives row i the rowid i+1, which relies on SQLite numbering rows 1, 2, ... when they are
        // added to an empty table.
        for (int i = 0; i < 600; ++i) {
            const QVariant naam = pick(10) == 0 ? QVariant() : QVariant(randomKey());
            const QVariant n = pick(10) == 0 ? QVariant() : QVariant(qint64(pick(50)));
            Insert(QStringLiteral("r%1").arg(i), naam, n);
            ref.push_back({i + 1, QStringLiteral("r%1").arg(i), naam.isNull() ? std::nullopt : std::optional(naam.toString()),
                           n.isNull() ? std::nullopt : std::optional(n.toLongLong())});
        }
    });
    int mode = 0; // 0 naam, 1 n, 2 rowid
    // Mirrors the cursor's order. In modes 0 and 1 a null key sorts before any value and values
    // compare ascending. Equal keys, and every pair in mode 2, fall back to rowid. Example: a null
    // naam with rowid 9 comes before naam "a" with rowid 3.
    auto less = [&](const Ref& a, const Ref& b) {
        if (mode == 0 && a.naam != b.naam)
            return !a.naam || (b.naam && *a.naam < *b.naam);
        if (mode == 1 && a.n != b.n)
            return !a.n || (b.n && *a.n < *b.n);
        return a.rowid < b.rowid;
    };
    auto resort = [&] { std::sort(ref.begin(), ref.end(), less); };
    // Returns the index of the model row with this rowid, or ref.size() when there is none.
    auto indexOf = [&](qint64 rowid) {
        return int(std::find_if(ref.begin(), ref.end(), [&](const Ref& r) { return r.rowid == rowid; }) - ref.begin());
    };
    resort();
    Table t(db, "t", "naam");
    t.Open();
    // A second cursor over the table, as the download has: its changes reach t's positions.
    Table other(db, "t", QString());
    other.Open();
    // Counter for the ids of added rows, continuing after r599.
    int next = 600;
    // One transaction, so that the test spends its time in the cursor, not in disk syncs.
    db.InTransaction([&] {
        for (int step = 0; step < 3000; ++step) {
            const int n = int(ref.size());
            // Sixteen choices. Op 11, op 5 in rowid mode, and ops 10 or 14 with one row left all
            // fall through to the final branch, which only checks the count.
            const int op = pick(16);
            SCOPED_TRACE(testing::Message() << "step " << step << " op " << op);
            if (op == 0) {
                // Changes the cursor's sort and the model's order together. Mode 2 passes an empty
                // column, which means rowid order.
                mode = pick(3);
                t.SetSortColumn(mode == 0 ? "naam" : mode == 1 ? "n" : "");
                resort();
            } else if (op <= 2) {
                t.MoveTo(pick(n));
            } else if (op == 3) {
                t.Next();
            } else if (op == 4) {
                t.Prior();
            } else if (op == 5 && mode != 2) {
                // In mode 1 the search number runs from 0 to 54, above the largest stored n of 49.
                // Some searches therefore find no key that is not smaller and must land on the
                // last row.
                const QString text = mode == 0 ? randomKey() : QString::number(pick(55));
                t.FindNearest(text);
                // The model's answer is the first row whose key is not smaller than the text. A
                // null key never qualifies.
                auto it = std::find_if(ref.begin(), ref.end(), [&](const Ref& r) {
                    return mode == 0 ? (r.naam && *r.naam >= text) : (r.n && *r.n >= text.toLongLong());
                });
                ASSERT_EQ(t.Position(), it == ref.end() ? n - 1 : int(it - ref.begin()));
            } else if (op == 6) {
                // p may be n or n+1, past the last row, where ValueAt must give an empty value.
                const int p = pick(n + 2);
                const QVariant v = t.ValueAt(p, "id");
                ASSERT_EQ(v.toString(), p < n ? ref[p].id : QString());
            } else if (op == 7) {
                const int p = pick(n);
                ASSERT_TRUE(t.Locate("id", ref[p].id));
            } else if (op == 8) {
                t.Append();
                const QString id = QStringLiteral("r%1").arg(next++);
                const QString naam = randomKey();
                t.SetString("id", id);
                t.SetString("naam", naam);
                t.Post();
                // After Post, CurrentRowId is the new row's rowid. n was never set, so the model
                // holds null for it.
                ref.push_back({t.CurrentRowId(), id, naam, std::nullopt});
                resort();
            } else if (op == 9) {
                t.Edit();
                const QString naam = randomKey();
                const qint64 v = pick(50);
                t.SetString("naam", naam);
                t.SetInteger("n", v);
                t.Post();
                Ref& r = ref[indexOf(t.CurrentRowId())];
                r.naam = naam;
                r.n = v;
                resort();
            } else if (op == 10 && n > 1) {
                // Trace: deleting at p leaves n-1 rows. The cursor takes the following row, which
                // is now at p, unless p was the last row, n-1; then it takes the new last row at
                // n-2.
                const int p = t.Position();
                t.Delete();
                ref.erase(ref.begin() + p);
                ASSERT_EQ(t.Position(), std::min(p, n - 2));
            } else if (op == 12) {
                // Rows added or changed through other must show up in t's count and positions
                // without any call on t.
                other.Append();
                const QString id = QStringLiteral("r%1").arg(next++);
                const QString naam = randomKey();
                other.SetString("id", id);
                other.SetString("naam", naam);
                other.Post();
                ref.push_back({other.CurrentRowId(), id, naam, std::nullopt});
                resort();
            } else if (op == 13) {
                const int p = pick(n);
                ASSERT_TRUE(other.Locate("id", ref[p].id));
                other.Edit();
                const QString naam = randomKey();
                const qint64 v = pick(50);
                other.SetString("naam", naam);
                other.SetInteger("n", v);
                other.Post();
                ref[p].naam = naam;
                ref[p].n = v;
                resort();
            } else if (op == 15) {
                t.Refresh(); // forgets what the cursors share: positions are found afresh
            } else if (op == 14 && n > 1) {
                // other may delete t's own current row. The checks below then require t to be on a
                // row the model still holds, at the right position.
                const int p = pick(n);
                ASSERT_TRUE(other.Locate("id", ref[p].id));
                other.Delete();
                ref.erase(ref.begin() + p);
            } else {
                ASSERT_EQ(t.RecordCount(), n);
            }
            // After every step the counts must match, t must have a current row, its position must
            // equal the model's index for its rowid, and its id must match. Any drift in the
            // cursor therefore fails at the step that caused it.
            ASSERT_EQ(int(ref.size()), t.RecordCount());
            const int p = t.Position();
            ASSERT_GE(p, 0);
            ASSERT_EQ(p, indexOf(t.CurrentRowId()));
            ASSERT_EQ(t.AsString("id"), ref[p].id);
        }
    });
}

}
