// The periodic check: reachability probe, inbox counts, and the tick with its badges.
#include "CloudTestSupport.h"
#include "core/store/Table.h"

#include <QElapsedTimer>
#include <QTcpServer>
#include <gtest/gtest.h>

namespace {
// A port on the loopback address where nothing listens.
int closedPort()
{
    QTcpServer s;
    s.listen(QHostAddress::LocalHost);
    // The operating system picks a free port, which closes again when s is destroyed on return.
    return s.serverPort(); // closed again when s goes
}

// A device whose probe reaches a listener of the test instead of port 80.
struct CheckedDevice : TestDevice {
    CheckedDevice(TestCompany& company, int unit) : TestDevice(company, unit)
    {
        probe.listen(QHostAddress::LocalHost);
        cloud->probeHost = QStringLiteral("127.0.0.1");
        cloud->probePort = probe.serverPort();
        // badges is indexed by CloudKind as int, in the order tickets, clients, parts.
        cloud->SetBadge = [this](CloudKind kind, int n) { badges[int(kind)] = n; };
        // The store is opened so that records taken from the inboxes have local tables to land in.
        OpenStore(g);
    }
    QTcpServer probe;
    int badges[3] = {-9, -9, -9}; // tickets, clients, parts; -9: never set
};
} // namespace

TEST(CloudCheck, ProbeReachesAListenerAndGivesUpOnAClosedPort)
{
    TestCompany company(0);
    TestDevice dev(company, 1);
    // The build's probe host is the loopback address in the test build.
    EXPECT_EQ(EditionInfo::ProbeHost(), "127.0.0.1");
    EXPECT_EQ(dev.cloud->probeHost, EditionInfo::ProbeHost());
    // Without an override the probe aims at port 80.
    EXPECT_EQ(dev.cloud->probePort, 80);
    QTcpServer listener;
    ASSERT_TRUE(listener.listen(QHostAddress::LocalHost));
    dev.cloud->probeHost = QStringLiteral("127.0.0.1");
    dev.cloud->probePort = listener.serverPort();
    EXPECT_TRUE(dev.cloud->ReachabilityProbe());
    dev.cloud->probePort = closedPort();
    QElapsedTimer t;
    t.start();
    // A closed port refuses at once, and finishing under 1.5 seconds shows the probe does not wait
    // out a long timeout.
    EXPECT_FALSE(dev.cloud->ReachabilityProbe());
    EXPECT_LT(t.elapsed(), 1500);
}

TEST(CloudCheck, InboxCountOpensAClosedConnectionAndCountsOnAnOpenOne)
{
    TestCompany company(2);
    company.Insert("og2", {{"id", "LMKVL2FDjU63001"}});
    company.Insert("og2", {{"id", "LMKVL2FDjU63002"}});
    TestDevice dev(company, 2);
    dev.cloud->ApplyAccount();
    ASSERT_FALSE(dev.cloud->connection.IsConnected());
    // On a closed connection the first call connects and returns -1 instead of a count; the next
    // call counts.
    EXPECT_EQ(dev.cloud->InboxCount(CloudKind::Clients), -1);
    EXPECT_TRUE(dev.cloud->connection.IsConnected());
    EXPECT_EQ(dev.cloud->InboxCount(CloudKind::Clients), 2);
    // The kv2 ticket inbox is empty, so it counts 0.
    EXPECT_EQ(dev.cloud->InboxCount(CloudKind::Tickets), 0);
}

TEST(CloudCheck, NothingHappensWhileTheAccountIsIncomplete)
{
    TestCompany company(1);
    company.Insert("og1", {{"id", "LMKVL2FDjU63001"}});
    CheckedDevice dev(company, 1);
    dev.g.cloudSyncEnabled = false;
    dev.cloud->CheckInbox();
    // No connection reached the probe listener within 200 ms.
    EXPECT_FALSE(dev.probe.waitForNewConnection(200)); // not even probed
    EXPECT_FALSE(dev.cloud->connection.IsConnected());
    EXPECT_EQ(dev.badges[1], -9);
    EXPECT_EQ(company.Count("og1"), 1);
}

TEST(CloudCheck, AFailingProbeClosesTheConnectionEvenWithTheServerReachable)
{
    TestCompany company(1);
    company.Insert("og1", {{"id", "LMKVL2FDjU63001"}});
    CheckedDevice dev(company, 1);
    dev.Start();
    ASSERT_TRUE(dev.cloud->connection.IsConnected());
    // The probe now fails while the database server itself still answers.
    dev.cloud->probePort = closedPort();
    dev.cloud->CheckInbox();
    EXPECT_FALSE(dev.cloud->connection.IsConnected());
    EXPECT_EQ(dev.badges[0], -9);
    EXPECT_EQ(dev.badges[1], -9);
    EXPECT_EQ(company.Count("og1"), 1);
    EXPECT_TRUE(dev.app.rec.sounds.isEmpty());
    EXPECT_TRUE(dev.app.rec.messages.isEmpty());
}

TEST(CloudCheck, AClosedConnectionCostsTheTicketStepOfOneTick)
{
    TestCompany company(1);
    // Unit 1's inboxes hold one ticket, two clients and one part.
    company.Insert("kv1", {{"id", "LMKVL2FDjU63009"}, {"bonnr", "0-20210001"}});
    company.Insert("og1", {{"id", "LMKVL2FDjU63001"}, {"naam", "Jansen"}});
    company.Insert("og1", {{"id", "LMKVL2FDjU63002"}, {"naam", "Pietersen"}});
    company.Insert("od1", {{"id", "LMKVL2FDjU63003"}, {"omschr", "Kraan"}});
    CheckedDevice dev(company, 1);
    dev.cloud->ApplyAccount();
    dev.g.cloudSyncEnabled = true;

    // The first tick finds the connection closed, skips the ticket step and takes the clients and
    // parts, playing one pop for each kind that brought records.
    dev.cloud->CheckInbox();
    EXPECT_TRUE(dev.cloud->connection.IsConnected());
    EXPECT_EQ(dev.badges[0], -9); // skipped
    EXPECT_EQ(dev.badges[1], 2);
    EXPECT_EQ(dev.badges[2], 1);
    EXPECT_EQ(dev.app.rec.sounds, QStringList({"pop.mp3", "pop.mp3"}));
    EXPECT_EQ(dev.g.Clients().RecordCount(), 2);
    EXPECT_EQ(dev.g.Parts().RecordCount(), 1);
    // The ticket row is still on the server after the first tick.
    EXPECT_EQ(company.Count("kv1"), 1);

    dev.app.rec.sounds.clear();
    // The second tick, on an open connection, takes the ticket; the client and part badges drop to
    // 0.
    dev.cloud->CheckInbox();
    EXPECT_EQ(dev.badges[0], 1);
    EXPECT_EQ(dev.badges[1], 0);
    EXPECT_EQ(dev.badges[2], 0);
    EXPECT_EQ(dev.app.rec.sounds, QStringList{"pop.mp3"});
    EXPECT_EQ(dev.g.Tickets().RecordCount(), 1);
}

TEST(CloudCheck, AServerErrorEndsTheTickSilently)
{
    TestCompany company(1);
    company.Insert("od1", {{"id", "LMKVL2FDjU63003"}});
    CheckedDevice dev(company, 1);
    dev.Start();
    dev.g.cloudSyncEnabled = true;
    // With og1 gone the client step fails: the ticket badge was already set to 0, the parts step
    // never runs, the od1 row stays and no message is shown.
    company.Exec("DROP TABLE `og1`");
    dev.cloud->CheckInbox();
    EXPECT_EQ(dev.badges[0], 0);
    EXPECT_EQ(dev.badges[1], -9);
    EXPECT_EQ(dev.badges[2], -9); // the parts step never ran
    EXPECT_EQ(company.Count("od1"), 1);
    EXPECT_TRUE(dev.app.rec.messages.isEmpty());
}
