/*
 * Fixtures for cloud-sync tests that run against a live MariaDB server, whose address and admin
 * account come from environment variables. RunProvision drives the provisioning shell script.
 * TestCompany uses it to create a uniquely named company on construction and drop it on
 * destruction, and it opens a lazy admin connection that seeds and reads the company's inbox
 * tables directly. TestDevice builds a fresh session aimed at that company; LinkedDevice also
 * opens the local store, connects, points the probe at a local listener and installs the client
 * and part catalogue events. KillServer and RestartServer stop the shared server and wait for it
 * to return.
 */
#include "CloudTestSupport.h"
#include "core/session/StartUp.h"
#include "core/settings/SettingsStore.h"
#include "core/catalogue/CatalogueEvents.h"
#include "core/store/Table.h"
#include "core/schema/LocalStore.h"

#include <QBuffer>
#include <QElapsedTimer>
#include <QFile>
#include <QTcpSocket>
#include <QThread>
#include <QCoreApplication>
#include <QImage>
#include <QProcess>
#include <QRandomGenerator>
#include <gtest/gtest.h>
#include <csignal>

int RunProvision(const QStringList& args, QString* output, const QMap<QString, QString>& extra)
{
    QProcess p;
    // The admin password reaches the script through the environment, not the argument list; the
    // extra entries are inserted after it, so a duplicate key in extra overrides it.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("KV_ADMIN_PASSWORD"), TestServer::AdminPassword());
    for (auto it = extra.begin(); it != extra.end(); ++it)
        env.insert(it.key(), it.value());
    p.setProcessEnvironment(env);
    // Merged channels put stdout and stderr interleaved into the one string handed back through
    // output.
    p.setProcessChannelMode(QProcess::MergedChannels);
    QStringList all{QStringLiteral(KV_SOURCE_DIR "/scripts/provision-cloud.sh")};
    all << args << QStringLiteral("--host") << TestServer::Host() << QStringLiteral("--port")
        << QString::number(TestServer::Port()) << QStringLiteral("--admin-user") << TestServer::AdminUser();
    p.start(QStringLiteral("bash"), all);
    // A script still running after 60 seconds is killed and reported as -1, the same value as a
    // crash.
    if (!p.waitForFinished(60000)) {
        p.kill();
        p.waitForFinished();
        return -1;
    }
    const QString out = QString::fromUtf8(p.readAll());
    if (output)
        *output = out;
    // Only a normal exit yields the script's own code; a script ended by a signal also gives -1.
    return p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
}

TestCompany::TestCompany(int units)
{
    // The process id, a per-process counter and a random number keep names apart across parallel
    // test processes and between companies in one process; for example pid 4321, second company
    // and random 731 give "t4321_2_731".
    static int counter = 0;
    user = QStringLiteral("t%1_%2_%3")
               .arg(QCoreApplication::applicationPid())
               .arg(++counter)
               .arg(QRandomGenerator::global()->generate() % 100000);
    account = CloudSync::PrefixedAccountName(user);
    QString out;
    const int rc = RunProvision({QStringLiteral("--company"), user, QStringLiteral("--units"), QString::number(units)},
                                &out, passwordEnv());
    // The failure is recorded but construction goes on, so the test continues and typically fails
    // again at its first use of the company.
    if (rc != 0)
        ADD_FAILURE() << "provisioning failed: " << out.toStdString();
}

TestCompany::~TestCompany()
{
    // The admin connection is closed before the script drops the company, so it never outlives its
    // database.
    m_admin.reset();
    RunProvision({QStringLiteral("--company"), user, QStringLiteral("--drop")});
}

CloudConnection& TestCompany::admin()
{
    // The connection is created on first use and reconnected on any call that finds it closed, so
    // admin() keeps working after a test restarts the server.
    if (!m_admin) {
        m_admin = std::make_unique<CloudConnection>();
        m_admin->SetServer(TestServer::Setting());
        m_admin->SetUsername(TestServer::AdminUser());
        m_admin->SetPassword(TestServer::AdminPassword());
        m_admin->SetDatabase(account);
    }
    if (!m_admin->IsConnected())
        m_admin->Connect();
    return *m_admin;
}

int TestCompany::Count(const QString& table)
{
    const auto rows = admin().Query(QStringLiteral("SELECT COUNT(*) FROM `%1`").arg(table));
    // COUNT(*) returns exactly one row, and its single cell is read without a null check.
    return rows.at(0).at(0)->toInt();
}

QList<QVariantMap> TestCompany::Rows(const QString& table, const QStringList& columns)
{
    QStringList quoted;
    for (const QString& c : columns)
        quoted << QLatin1Char('`') + c + QLatin1Char('`');
    // Names are back-quoted but not escaped, so only plain column and table names belong here;
    // ordering by id makes the row order predictable for the tests.
    const auto rows = admin().Query(QStringLiteral("SELECT %1 FROM `%2` ORDER BY `id`").arg(quoted.join(','), table));
    QList<QVariantMap> out;
    for (const CloudRow& r : rows) {
        QVariantMap m;
        for (int i = 0; i < columns.size(); ++i)
            m[columns[i]] = r[size_t(i)] ? QVariant(QString::fromUtf8(*r[size_t(i)])) : QVariant();
        out << m;
    }
    return out;
}

void TestCompany::Insert(const QString& table, const QVariantMap& values)
{
    QStringList cols, marks;
    QVariantList params;
    for (auto it = values.begin(); it != values.end(); ++it) {
        cols << QLatin1Char('`') + it.key() + QLatin1Char('`');
        marks << QStringLiteral("?");
        params << it.value();
    }
    // Columns, marks and params are filled in the same map order, so they line up; {id, naam} into
    // og1 gives "INSERT INTO `og1` (`id`,`naam`) VALUES (?,?)" with the two values bound.
    admin().Exec(QStringLiteral("INSERT INTO `%1` (%2) VALUES (%3)").arg(table, cols.join(','), marks.join(',')), params);
}

void TestCompany::Exec(const QString& sql, const QVariantList& params) { admin().Exec(sql, params); }

TestDevice::TestDevice(TestCompany& company, int unit, const QList<int>& active) : g(*app.g)
{
    ReadSettings(g); // a fresh installation: every default, the identifier inputs
    // These fields are set after ReadSettings, so they override its defaults.
    g.settings.device.unit = unit;
    g.settings.cloud.user = company.user;
    g.settings.cloud.password = company.password;
    g.settings.cloud.server = TestServer::Setting();
    // Slot 0 is always made active, whatever active holds; every entry of active must be a valid
    // slot index.
    g.SyncSlots()[0].active = true;
    for (int n : active)
        g.SyncSlots()[size_t(n)].active = true;
    // StartCloud runs last, once the account and slots are in place; connecting is left to Start.
    cloud = &g.StartCloud();
}

void OpenStore(Session& g)
{
    if (!OpenDatabase(g))
        ADD_FAILURE() << "the local database did not open";
}

void TestDevice::Start() { cloud->ConnectAtStartUp(); }

LinkedDevice::LinkedDevice(TestCompany& company, int unit) : TestDevice(company, unit, {1, 2})
{
    // Each device its own machine letter, as installed devices have: their new records never
    // share an identifier, even on the tests' fixed clock.
    g.ids.machine = QString(QLatin1Char(char('a' + unit)));
    OpenStore(g);
    Start();
    // Only the port is changed here; the probe host stays the build's probe host, which is the
    // loopback address in the test build.
    probe.listen(QHostAddress::LocalHost);
    cloud->probePort = probe.serverPort();
    // The client and part events use the og and od table prefixes, as in the og1 and od1 inboxes.
    InstallCatalogueEvents(g, g.Clients(), "og");
    InstallCatalogueEvents(g, g.Parts(), "od");
}

QString LinkedDevice::StoreClient(const QString& name, const QString& id)
{
    Table& t = g.Clients();
    // An empty id appends a new record; otherwise the record with that id must exist, and the test
    // fails if it does not.
    if (id.isEmpty()) {
        t.Append();
    } else {
        EXPECT_TRUE(t.Locate("id", id));
        t.Edit();
    }
    t.SetString("naam", name);
    t.Post();
    // The id is read after Post, so a new record reports the id it was given.
    return t.AsString("id");
}

QStringList ClientNames(Session& g)
{
    QStringList names;
    Table& t = g.Clients();
    for (t.First(); !t.AtEnd(); t.Next())
        names << t.AsString("naam");
    // Sorting makes comparisons independent of the table's record order.
    names.sort();
    return names;
}

QVariantMap SampleRow(CloudKind kind, const QString& id, const QString& tag)
{
    QVariantMap m;
    int i = 0;
    // i numbers the columns from 1 in the kind's column order, so the sample values stay the same
    // from run to run.
    for (const CloudColumns::Column& c : CloudColumns::Columns(kind)) {
        ++i;
        switch (c.kind) {
        case CloudColumns::ValueKind::Text:
            // The id column gets the given id; every other text column gets tag, a dash and the
            // column name, cut to maxLength, so tag "x" and column "naam" give "x-naam".
            m[c.name] = c.name == QLatin1String("id") ? id : QString(tag + QLatin1Char('-') + c.name).left(c.maxLength);
            break;
        // Booleans alternate by position. An integer is its position capped at the column's high
        // bound, so the 7th column with high 5 gets 5. A decimal is its position plus 0.25, so the
        // 3rd column gets 3.25.
        case CloudColumns::ValueKind::Boolean: m[c.name] = i % 2 == 0; break;
        case CloudColumns::ValueKind::Integer: m[c.name] = qint64(std::min<double>(i, c.high)); break;
        case CloudColumns::ValueKind::Decimal: m[c.name] = i + 0.25; break;
        case CloudColumns::ValueKind::Image: m[c.name] = SamplePng(); break;
        }
    }
    return m;
}

QByteArray SamplePng(int w, int h, QColor color)
{
    QImage img(w, h, QImage::Format_RGB32);
    img.fill(color);
    QByteArray bytes;
    QBuffer buf(&bytes);
    buf.open(QIODevice::WriteOnly);
    // The PNG file bytes end up in the in-memory array behind buf.
    img.save(&buf, "PNG");
    return bytes;
}

static bool serverAnswers()
{
    QTcpSocket s;
    s.connectToHost(TestServer::Host(), quint16(TestServer::Port()));
    // This only attempts a connection, with a 200 ms limit, so the polling loops that call it stay
    // short.
    return s.waitForConnected(200);
}

void KillServer()
{
    QFile pidFile(RequiredEnv("KV_TEST_MYSQL_PIDFILE"));
    ASSERT_TRUE(pidFile.open(QIODevice::ReadOnly));
    const pid_t pid = pid_t(pidFile.readAll().trimmed().toLongLong());
    ASSERT_GT(pid, 0);
    // SIGKILL ends the server at once, with no clean shutdown.
    ASSERT_EQ(::kill(pid, SIGKILL), 0);
    QElapsedTimer t;
    t.start();
    // The loop polls every 50 ms for up to 20 seconds until the port stops answering; the final
    // check fails the test if it still answers.
    while (serverAnswers() && t.elapsed() < 20000)
        QThread::msleep(50);
    ASSERT_FALSE(serverAnswers());
}

void RestartServer()
{
    // splitCommand honours quoting, so the start command from the environment may contain quoted
    // arguments.
    const QStringList cmd = QProcess::splitCommand(RequiredEnv("KV_TEST_MYSQL_START"));
    ASSERT_FALSE(cmd.isEmpty());
    QProcess p;
    p.setProgram(cmd.first());
    p.setArguments(cmd.mid(1));
    // Detached, and holding none of this test's output channels.
    p.setStandardInputFile(QProcess::nullDevice());
    p.setStandardOutputFile(QProcess::nullDevice());
    p.setStandardErrorFile(QProcess::nullDevice());
    // Started detached, the server outlives both this QProcess object and the test.
    ASSERT_TRUE(p.startDetached());
    QElapsedTimer t;
    t.start();
    // Each round builds a fresh admin connection. The first Connect that succeeds returns; a throw
    // retries after 100 ms until 60 seconds have passed.
    for (;;) {
        CloudConnection probe;
        probe.SetServer(TestServer::Setting());
        probe.SetUsername(TestServer::AdminUser());
        probe.SetPassword(TestServer::AdminPassword());
        try {
            probe.Connect();
            return;
        } catch (const std::exception&) {
            // In this void function a failed ASSERT returns from RestartServer, which ends the
            // loop on timeout.
            ASSERT_LT(t.elapsed(), 60000) << "the server did not come back";
            QThread::msleep(100);
        }
    }
}
