// The local store at scale: a 100 000-part and a 20 000-ticket database, and the cursor
// operations the catalogue and overview grids lean on.
//
//   bench_store [--benchmark_filter=...]
//
// The database is built in a temporary folder, or in $KV_BENCH_DIR when set (it is kept there,
// so that bench/store_floor.sh can run the same queries with the sqlite3 shell).
#include "core/session/Session.h"
#include "core/store/Database.h"
#include "core/store/RecordId.h"
#include "core/schema/LocalStore.h"
#include "core/store/Table.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <memory>
#include <random>

namespace {

constexpr int kParts = 100000;
constexpr int kTickets = 20000;

const char* const kWords[] = {"buis", "bocht", "kraan", "klep", "kabel", "koppeling", "moer", "bout", "pomp", "filter",
                              "thermostaat", "radiator", "ketel", "sifon", "afdichting", "vlotter", "ventiel", "beugel"};

struct Store {
    std::unique_ptr<QTemporaryDir> temp;
    QString folder;
    std::unique_ptr<Session> g;
    QStringList partIds, ticketIds;
};

void Fail(const QString& what)
{
    qFatal("%s", qPrintable(what));
}

void Exec(QSqlQuery& q)
{
    if (!q.exec())
        Fail(q.lastError().text());
}

// Builds the schema by running schema.sql one statement at a time. Lines whose trimmed text starts
// with "--" are dropped. A statement is sent as soon as a line's trimmed text ends with ';', so
// every statement must end on such a line and no line inside a statement may end with one. Any
// failure ends the run through Fail.
void InstallSchema(const QString& path)
{
    QFile schema(QStringLiteral(KV_SOURCE_DIR "/resources/schema.sql"));
    if (!schema.open(QIODevice::ReadOnly))
        Fail(QStringLiteral("schema.sql not found"));
    const QString name = QStringLiteral("bench-schema");
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(path);
        if (!db.open())
            Fail(db.lastError().text());
        QString statement;
        for (const QString& line : QString::fromUtf8(schema.readAll()).split(QLatin1Char('\n'))) {
            if (line.trimmed().startsWith(QLatin1String("--")))
                continue;
            statement += line + QLatin1Char('\n');
            if (line.trimmed().endsWith(QLatin1Char(';'))) {
                QSqlQuery q(db);
                if (!q.exec(statement))
                    Fail(q.lastError().text());
                statement.clear();
            }
        }
    }
    QSqlDatabase::removeDatabase(name);
}

// Every Session in this file is given the same three codes before its database is opened.
void UseCodes(Session& g)
{
    g.ids.location = QStringLiteral("L");
    g.ids.machine = QStringLiteral("M");
    g.ids.user = QStringLiteral("KV");
}

void Fill(Store& s)
{
    // A fixed seed, so every build of the store holds the same parts, clients and tickets, and the
    // timings stay comparable from run to run.
    std::mt19937 rng(7);
    auto word = [&] { return QLatin1String(kWords[rng() % std::size(kWords)]); };
    Session& g = *s.g;
    QSqlDatabase& db = g.db().connection();
    // All 120 500 inserts share one transaction, which keeps the build from paying a commit per
    // row.
    g.db().InTransaction([&] {
        QSqlQuery q(db);
        q.prepare(QStringLiteral("INSERT INTO onderdeel (id, bestelnr, omschr, prijs, synced) VALUES (?, ?, ?, ?, 0)"));
        for (int i = 0; i < kParts; ++i) {
            const QString id = NewRecordId(g);
            s.partIds << id;
            q.bindValue(0, id);
            // The order number is five digits from 10000 to 99999, a dash and i % 97, for example
            // "53211-42". Values repeat, so sorting on bestelnr meets many equal keys.
            q.bindValue(1, QStringLiteral("%1-%2").arg(rng() % 90000 + 10000).arg(i % 97));
            q.bindValue(2, QStringLiteral("%1 %2 %3 mm").arg(word(), word()).arg(rng() % 200));
            // The price is a whole number of cents from 0 to 99999, divided into 0.00 to 999.99.
            q.bindValue(3, double(rng() % 100000) / 100.0);
            Exec(q);
        }
        QSqlQuery c(db);
        c.prepare(QStringLiteral("INSERT INTO opdrachtgever (id, naam, contactpers, email) VALUES (?, ?, ?, ?)"));
        // There are 500 clients, and tickets below name them by the same "Klant n" text with n
        // from 0 to 499.
        for (int i = 0; i < 500; ++i) {
            c.bindValue(0, NewRecordId(g));
            c.bindValue(1, QStringLiteral("Klant %1").arg(i));
            c.bindValue(2, QStringLiteral("Contact %1").arg(i));
            c.bindValue(3, QStringLiteral("k%1@example.invalid").arg(i));
            Exec(c);
        }
        QSqlQuery t(db);
        t.prepare(QStringLiteral("INSERT INTO bon (id, bonnr, datum, opdrachtgever, contactpers, werklocatie, werkzh, "
                                 "werk1, werk2, km1, bestelnr1, aantal1, omschr1, prijs1, numodd, ondertekend) "
                                 "VALUES (?, ?, ?, ?, ?, ?, ?, 7.5, 8, 42, ?, 2, ?, 12.5, 1, 1)"));
        for (int i = 0; i < kTickets; ++i) {
            const QString id = NewRecordId(g);
            s.ticketIds << id;
            t.bindValue(0, id);
            // The ticket number is "1 + i % 10", a dash and 20200001 + i, so i = 0 gives
            // "1-20200001".
            t.bindValue(1, QStringLiteral("%1-%2").arg(1 + i % 10).arg(20200001 + i));
            // The date is dd-mm-yyyy text. For i = 29 this gives day 2, month 6 and year 2024, so
            // "02-06-2024". Sorting on datum therefore orders by day first.
            t.bindValue(2, QStringLiteral("%1-%2-%3").arg(1 + i % 28, 2, 10, QLatin1Char('0')).arg(1 + i % 12, 2, 10, QLatin1Char('0')).arg(2020 + i % 5));
            t.bindValue(3, QStringLiteral("Klant %1").arg(rng() % 500));
            t.bindValue(4, QStringLiteral("Contact %1").arg(rng() % 500));
            t.bindValue(5, QStringLiteral("Straat %1, Plaats").arg(rng() % 999));
            t.bindValue(6, QStringLiteral("Ketel onderhouden\r\nFilter vervangen\r\n"));
            t.bindValue(7, QStringLiteral("%1-%2").arg(rng() % 90000 + 10000).arg(i % 97));
            t.bindValue(8, QStringLiteral("%1 %2").arg(word(), word()));
            Exec(t);
        }
    });
}

// The store is built once, on the first call from any benchmark. Every benchmark shares its
// session, its cursors and its rows, including the rows that BM_AppendPost adds.
Store& TheStore()
{
    static Store s = [] {
        Store s;
        const QByteArray dir = qgetenv("KV_BENCH_DIR");
        if (dir.isEmpty()) {
            s.temp = std::make_unique<QTemporaryDir>();
            s.folder = s.temp->path();
        } else {
            s.folder = QString::fromLocal8Bit(dir);
            QDir().mkpath(s.folder);
            // An older database left in $KV_BENCH_DIR is removed, so the schema is installed on an
            // empty file and Fill does not add to earlier rows.
            QFile::remove(s.folder + QStringLiteral("/kolvarn.db3"));
        }
        InstallSchema(s.folder + QStringLiteral("/kolvarn.db3"));
        s.g = std::make_unique<Session>(Edition::Dutch, s.folder);
        UseCodes(*s.g);
        s.g->seams.showMessage = [](const QString& text) { Fail(text); };
        // Any message during the open ends the run through Fail, because figures measured after a
        // failed open would mean nothing.
        if (!OpenDatabase(*s.g))
            Fail(QStringLiteral("open failed"));
        Fill(s);
        // Fill wrote through the raw connection after OpenDatabase had opened the cursors, so both
        // cursors are refreshed only once the rows are in.
        s.g->Tickets().Refresh();
        s.g->Parts().Refresh();
        return s;
    }();
    return s;
}

// Argument 0 selects the parts cursor and any other value the tickets cursor. This matches Arg(0)
// and Arg(1) and the text that Label writes.
Table& Cursor(Store& s, int which) { return which == 0 ? s.g->Parts() : s.g->Tickets(); }
const QStringList& Ids(Store& s, int which) { return which == 0 ? s.partIds : s.ticketIds; }
void Label(benchmark::State& state) { state.SetLabel(state.range(0) == 0 ? "100k parts" : "20k tickets"); }

// The start-up sequence on a fresh state object: connect, check the 43 columns and the indexes,
// open the three cursors, scan for identifiers to repair and descriptions to migrate.
void BM_OpenDatabase(benchmark::State& state)
{
    Store& s = TheStore();
    // A new Session on each pass, so every pass times the whole open against the same file that
    // s.g still holds open.
    for (auto _ : state) {
        Session g(Edition::Dutch, s.folder);
        UseCodes(g);
        if (!OpenDatabase(g))
            Fail(QStringLiteral("open failed"));
        benchmark::DoNotOptimize(g.Parts().RecordCount());
    }
}
BENCHMARK(BM_OpenDatabase)->Unit(benchmark::kMillisecond);

// Opening one cursor and asking its row count, as a grid does first.
void BM_OpenCursor(benchmark::State& state)
{
    Store& s = TheStore();
    Label(state);
    const bool parts = state.range(0) == 0;
    for (auto _ : state) {
        // Each pass builds a new Table on the shared connection and opens it, so the first open
        // and count are measured rather than a cached cursor.
        Table t(s.g->db(), parts ? QStringLiteral("onderdeel") : QStringLiteral("bon"), parts ? QStringLiteral("omschr") : QStringLiteral("bonnr"));
        t.Open();
        benchmark::DoNotOptimize(t.RecordCount());
    }
}
BENCHMARK(BM_OpenCursor)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// A grid header click: another sort column, the current row kept, its new position, and the
// 20 rows around it that a grid then shows.
void BM_SortChange(benchmark::State& state)
{
    Store& s = TheStore();
    Label(state);
    Table& t = Cursor(s, int(state.range(0)));
    const QStringList keys = state.range(0) == 0 ? QStringList{"bestelnr", "omschr"} : QStringList{"opdrachtgever", "datum", "bonnr"};
    // The cursor starts a third of the way in, so the kept row is neither at the first row nor at
    // the end.
    t.MoveTo(t.RecordCount() / 3);
    int k = 0;
    for (auto _ : state) {
        // k++ % keys.size() cycles the keys, so every pass really changes the sort. For parts it
        // alternates bestelnr and omschr.
        t.SetSortColumn(keys[k++ % keys.size()]);
        const int p = t.Position();
        // Twenty rows from p - 10 to p + 9, with the start clamped at row 0.
        for (int i = std::max(0, p - 10); i < p + 10; ++i)
            benchmark::DoNotOptimize(t.ValueAt(i, 1));
    }
    // Leaves the shared cursor on a known sort for the benchmarks that use it next.
    t.SetSortColumn(keys.last());
}
BENCHMARK(BM_SortChange)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// One keystroke in a search field: nearest key, its position, and the rows around it.
void BM_FindNearest(benchmark::State& state)
{
    Store& s = TheStore();
    Label(state);
    Table& t = Cursor(s, int(state.range(0)));
    std::mt19937 rng(11);
    for (auto _ : state) {
        // For parts the search is a catalogue word followed by " k", such as "klep k". For tickets
        // it is, for example, 3 and 412, which give "3-20200412" with the number zero-padded to
        // four digits.
        const QString text = state.range(0) == 0 ? QLatin1String(kWords[rng() % std::size(kWords)]) + QStringLiteral(" k")
                                                 : QStringLiteral("%1-2020%2").arg(1 + rng() % 10).arg(rng() % 9999, 4, 10, QLatin1Char('0'));
        t.FindNearest(text);
        const int p = t.Position();
        for (int i = std::max(0, p - 10); i < p + 10; ++i)
            benchmark::DoNotOptimize(t.ValueAt(i, 1));
    }
}
BENCHMARK(BM_FindNearest)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// Locating a record by its identifier (loading a ticket, merging a downloaded row).
void BM_LocateId(benchmark::State& state)
{
    Store& s = TheStore();
    Label(state);
    Table& t = Cursor(s, int(state.range(0)));
    const QStringList& ids = Ids(s, int(state.range(0)));
    std::mt19937 rng(13);
    // A random identifier from those recorded at build time on each pass. Any miss ends the run.
    for (auto _ : state)
        if (!t.Locate(QStringLiteral("id"), ids[int(rng() % unsigned(ids.size()))]))
            Fail(QStringLiteral("id not found"));
}
BENCHMARK(BM_LocateId)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// A new record through the cursor: new-row event (identifier), a few columns, post. Each post
// is its own transaction on disk, as in the program.
void BM_AppendPost(benchmark::State& state)
{
    Store& s = TheStore();
    Label(state);
    Table& t = Cursor(s, int(state.range(0)));
    const bool parts = state.range(0) == 0;
    // n keeps appended keys apart. Ticket numbers start at 9-30000000, above every ticket number
    // from Fill. The appended rows stay in the shared store.
    int n = 0;
    for (auto _ : state) {
        t.Append();
        if (parts) {
            t.SetString(QStringLiteral("bestelnr"), QStringLiteral("N-%1").arg(n));
            t.SetString(QStringLiteral("omschr"), QStringLiteral("nieuw onderdeel %1").arg(n));
            t.SetFloat(QStringLiteral("prijs"), 1.25);
        } else {
            t.SetString(QStringLiteral("bonnr"), QStringLiteral("9-%1").arg(30000000 + n));
            t.SetString(QStringLiteral("datum"), QStringLiteral("15-02-2021"));
            t.SetString(QStringLiteral("opdrachtgever"), QStringLiteral("Klant 1"));
            t.SetString(QStringLiteral("werkzh"), QStringLiteral("Ketel onderhouden\r\n"));
        }
        t.Post();
        ++n;
    }
}
BENCHMARK(BM_AppendPost)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// Every row from the first to the end, as the start-up repairs once walked the tables.
void BM_WalkAll(benchmark::State& state)
{
    Store& s = TheStore();
    Label(state);
    Table& t = Cursor(s, int(state.range(0)));
    for (auto _ : state) {
        int rows = 0;
        // Counts rows by stepping the shared cursor with First and Next. The count includes any
        // rows appended by earlier benchmarks.
        for (t.First(); !t.AtEnd(); t.Next())
            ++rows;
        benchmark::DoNotOptimize(rows);
    }
}
BENCHMARK(BM_WalkAll)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}

int main(int argc, char** argv)
{
    // The application object exists before any benchmark touches the Qt SQL classes, which need it
    // to load the SQLite driver.
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    // Arguments left over after Initialize has taken its own end the program with status 1 and run
    // no benchmark.
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
