// Upload: records pushed into the inboxes of the other active units.
#include "CloudTestSupport.h"
#include "core/cloud/CloudOutbox.h"
#include "core/catalogue/CatalogueEvents.h"
#include "core/store/Table.h"
#include "core/ticket/TicketStorage.h"

#include <gtest/gtest.h>

namespace {
// The map is captured by value, so a source built from a temporary such as SampleRow(...) stays
// valid for the whole push.
CloudSync::RowSource fromMap(const QVariantMap& m)
{
    return [m](const QString& column) { return m.value(column); };
}
const QString kId = QStringLiteral("LMKVL2FDjU63001");
}

TEST(CloudUpload, FanOutSkipsTheOwnUnitAndInactiveSlots)
{
    TestCompany company(5);
    // The device is unit 2 of five units, with slots 1, 2, 3 and 5 switched on.
    TestDevice dev(company, 2, {1, 2, 3, 5});
    dev.Start();
    ASSERT_EQ(dev.g.syncUnits, 5);
    dev.g.syncUnits = 3; // slot 5 lies beyond the units taking part
    dev.g.SyncSlots()[4].active = false;
    const QVariantMap client = SampleRow(CloudKind::Clients, kId, "Jansen");
    dev.cloud->FanOut(CloudKind::Clients, fromMap(client));
    // Inboxes 0, 1 and 3 receive the row. Inbox 2 is the device's own unit, slot 4 is off, and
    // slot 5 lies past the unit count of 3.
    for (const auto& [table, rows] : {std::pair{"og0", 1}, {"og1", 1}, {"og2", 0}, {"og3", 1}, {"og4", 0}, {"og5", 0}})
        EXPECT_EQ(company.Count(table), rows) << table;
    // A client push touches only the client tables; the ticket and part inboxes stay empty.
    EXPECT_EQ(company.Count("kv0") + company.Count("od0"), 0);

    // Every column arrives with its value.
    QStringList names;
    for (const auto& c : CloudColumns::Columns(CloudKind::Clients))
        names << c.name;
    const QVariantMap got = company.Rows("og3", names).at(0);
    for (const auto& c : CloudColumns::Columns(CloudKind::Clients)) {
        const QVariant want = client[c.name];
        // Text columns are compared as strings and the others as numbers, so a price stored as
        // 12.50 still equals 12.5.
        if (c.kind == CloudColumns::ValueKind::Text)
            EXPECT_EQ(got[c.name].toString(), want.toString()) << c.name.toStdString();
        else
            EXPECT_EQ(got[c.name].toDouble(), want.toDouble()) << c.name.toStdString();
    }
}

TEST(CloudUpload, TheOfficeNeverWritesToItsOwnInboxAndAtMostTenUnitsTakePart)
{
    TestCompany company(11);
    TestDevice dev(company, 0);
    // Every slot is switched on before start-up, so only the unit rules limit the fan-out.
    for (auto& slot : dev.g.SyncSlots())
        slot.active = true;
    dev.Start();
    EXPECT_EQ(dev.g.syncUnits, 11);
    dev.cloud->FanOut(CloudKind::Parts, fromMap(SampleRow(CloudKind::Parts, kId)));
    EXPECT_EQ(company.Count("od0"), 0);
    // Of eleven unit inboxes only 1 to 10 receive the part; inbox 11 is past the limit.
    for (int n = 1; n <= 10; ++n)
        EXPECT_EQ(company.Count(QStringLiteral("od%1").arg(n)), 1) << n;
    EXPECT_EQ(company.Count("od11"), 0);
}

TEST(CloudUpload, APushUpdatesTheRowWithItsIdAndAddsNoOther)
{
    TestCompany company(1);
    TestDevice dev(company, 1);
    dev.Start();
    QVariantMap part = SampleRow(CloudKind::Parts, kId);
    // A record whose id differs only in letter case is another record.
    QVariantMap other = SampleRow(CloudKind::Parts, "LMKVL2FDJU63001", "other");
    // The first push adds the upper-case id. The next two use kId, so the second push inserts its
    // row and the third updates that same row.
    dev.cloud->FanOut(CloudKind::Parts, fromMap(other));
    dev.cloud->FanOut(CloudKind::Parts, fromMap(part));
    part["omschr"] = QString::fromUtf8("Kraan ë €");
    part["prijs"] = 12.5;
    dev.cloud->FanOut(CloudKind::Parts, fromMap(part));
    // Two rows remain: the upper-case one untouched, and kId's row with the last push's text, its
    // non-ASCII letters intact, and a price of 12.5.
    const auto rows = company.Rows("od0", {"id", "omschr", "prijs"});
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows[0]["id"].toString(), "LMKVL2FDJU63001");
    EXPECT_EQ(rows[0]["omschr"].toString(), "other-omschr");
    EXPECT_EQ(rows[1]["omschr"].toString(), QString::fromUtf8("Kraan ë €"));
    EXPECT_EQ(rows[1]["prijs"].toDouble(), 12.5);
}

TEST(CloudUpload, ATicketCarriesItsImagesAndARemovedSignatureIsClearedThere)
{
    TestCompany company(1);
    TestDevice dev(company, 1);
    dev.Start();
    QVariantMap ticket = SampleRow(CloudKind::Tickets, kId);
    // Over-long local texts are cut to the cloud's columns instead of failing the push.
    ticket["bestelnr1"] = QString(45, 'b');
    dev.cloud->FanOut(CloudKind::Tickets, fromMap(ticket));
    // The raw query reads the cloud table directly, so signatures compare byte for byte and a NULL
    // can be told apart from an empty value.
    auto rows = company.admin().Query("SELECT `handtekening`, `handtekening2`, `bestelnr1`, `foto1`, `numfoto` FROM `kv0`");
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(*rows[0][0], ticket["handtekening"].toByteArray());
    EXPECT_EQ(*rows[0][1], ticket["handtekening2"].toByteArray());
    // The 45-character order number arrives as its first 30 characters.
    EXPECT_EQ(*rows[0][2], QByteArray(30, 'b'));
    EXPECT_EQ(*rows[0][3], "x-foto1"); // photo names travel
    // An empty byte array in the first signature stands for a removed signature.
    ticket["handtekening"] = QByteArray();
    dev.cloud->FanOut(CloudKind::Tickets, fromMap(ticket));
    rows = company.admin().Query("SELECT `handtekening`, `handtekening2` FROM `kv0`");
    // The cleared signature is NULL in the cloud, while the second one keeps its value.
    EXPECT_FALSE(rows[0][0].has_value());
    EXPECT_TRUE(rows[0][1].has_value());
}

TEST(CloudUpload, AClosedConnectionStopsTheFanOutWithItsError)
{
    TestCompany company(2);
    TestDevice dev(company, 1, {2});
    dev.Start();
    dev.cloud->connection.Disconnect();
    try {
        dev.cloud->FanOut(CloudKind::Clients, fromMap(SampleRow(CloudKind::Clients, kId)));
        FAIL() << "pushed without a connection";
    } catch (const SilentAbort&) {
        FAIL() << "the error must reach the user";
    } catch (const UserError& e) {
        EXPECT_EQ(e.text(), "Connection is not connected");
    }
    // The error comes before any inbox is written.
    EXPECT_EQ(company.Count("og0") + company.Count("og2"), 0);
    // With no unit to push to there is nothing to fail.
    dev.g.SyncSlots()[0].active = dev.g.SyncSlots()[2].active = false;
    EXPECT_NO_THROW(dev.cloud->FanOut(CloudKind::Clients, fromMap(SampleRow(CloudKind::Clients, kId))));
}

TEST(CloudUpload, AServerErrorEndsTheFanOutSilentlyAndKeepsWhatWasWritten)
{
    TestCompany company(3);
    TestDevice dev(company, 3, {1, 2});
    dev.Start();
    // The device is unit 3 with slots 1 and 2 on. Dropping og1 makes the second target fail.
    company.Exec("DROP TABLE `og1`");
    EXPECT_THROW(dev.cloud->FanOut(CloudKind::Clients, fromMap(SampleRow(CloudKind::Clients, kId))), CloudError);
    // Inboxes are written in order, so og0 keeps its row, og1 fails, and og2 is never reached.
    EXPECT_EQ(company.Count("og0"), 1);
    EXPECT_EQ(company.Count("og2"), 0);
    // A server error shows no message and leaves the connection open.
    EXPECT_TRUE(dev.app.rec.messages.isEmpty());
    EXPECT_TRUE(dev.cloud->connection.IsConnected());
}

// ---- with the local tables --------------------------------------------------------------

namespace {
// The client cursor's events as the client catalogue installs them: an edit clears synced, a
// store runs the upload rule.
void installClientEvents(Session& g)
{
    InstallCatalogueEvents(g, g.Clients(), "og");
}

// Finds a ticket by its number and edits it, or appends a new one with that number. Either way it
// sets the signed flag and a client name with a non-ASCII letter, then posts.
void storeTicket(Table& bon, const QString& bonnr, bool signed_)
{
    if (!bon.Locate("bonnr", bonnr)) {
        bon.Append();
        bon.SetString("bonnr", bonnr);
    } else {
        bon.Edit();
    }
    bon.SetBoolean("ondertekend", signed_);
    bon.SetString("opdrachtgever", QString::fromUtf8("Bäcker & Zn"));
    bon.Post();
}
} // namespace

TEST(CloudUpload, ADownloadedClientIsNotSentBackUntilItIsEditedHere)
{
    TestCompany company(2);
    TestDevice dev(company, 1, {2});
    OpenStore(dev.g);
    dev.Start();
    installClientEvents(dev.g);
    company.Insert("og1", SampleRow(CloudKind::Clients, kId, "Jansen"));

    // Pulling the client from og1 stores it locally without echoing it to the other inboxes and
    // without a sound.
    EXPECT_TRUE(dev.cloud->PullInbox(CloudKind::Clients));
    EXPECT_EQ(company.Count("og0") + company.Count("og2"), 0);
    EXPECT_TRUE(dev.app.rec.sounds.isEmpty());

    Table& og = dev.g.Clients();
    ASSERT_TRUE(og.Locate("id", kId));
    // A local edit fires the store rule installed above, which pushes the client to og0 and og2
    // and plays the send sound.
    og.Edit();
    og.SetString("telnr", "0612345678");
    og.Post();
    EXPECT_EQ(dev.app.rec.sounds, QStringList{"woosh.mp3"});
    for (const char* table : {"og0", "og2"}) {
        const auto rows = company.Rows(table, {"id", "telnr", "naam"});
        ASSERT_EQ(rows.size(), 1) << table;
        EXPECT_EQ(rows[0]["telnr"].toString(), "0612345678");
        EXPECT_EQ(rows[0]["naam"].toString(), "Jansen-naam");
    }
    // The device's own inbox og1 gets nothing back.
    EXPECT_EQ(company.Count("og1"), 0);

    // A closed connection: the store itself is done, and the record waits to be sent.
    dev.cloud->connection.Disconnect();
    og.Edit();
    og.SetString("telnr", "0699999999");
    // The post succeeds even without a connection. The local row keeps its new value, is marked as
    // not synced, and the outbox counts one waiting record.
    EXPECT_NO_THROW(og.Post());
    ASSERT_TRUE(og.Locate("id", kId));
    EXPECT_EQ(og.AsString("telnr"), "0699999999");
    EXPECT_FALSE(og.AsBoolean("synced"));
    EXPECT_EQ(dev.cloud->Outbox().Waiting(), 1);
}

TEST(CloudUpload, OnlyASignedTicketIsSentWhenStored)
{
    TestCompany company(2);
    TestDevice dev(company, 2, {1});
    OpenStore(dev.g);
    dev.Start();
    Session& g = dev.g;
    NewTicket(g);
    g.ticket.client = QString::fromUtf8("Bäcker & Zn");
    // An unsigned ticket is stored but not sent: FinishTicket returns false, also when called a
    // second time.
    EXPECT_FALSE(FinishTicket(g));
    EXPECT_FALSE(FinishTicket(g));
    EXPECT_EQ(company.Count("kv0") + company.Count("kv1"), 0);
    EXPECT_TRUE(dev.app.rec.sounds.isEmpty());

    g.ticket.isSigned = true;
    // Once signed, the ticket goes to the office inbox kv0 and the active slot kv1, but not to the
    // device's own kv2.
    EXPECT_TRUE(FinishTicket(g));
    EXPECT_EQ(dev.app.rec.sounds, QStringList{"woosh.mp3"});
    const auto rows = company.Rows("kv1", {"id", "bonnr", "opdrachtgever", "ondertekend"});
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows[0]["id"].toString(), g.ticket.id);
    EXPECT_EQ(rows[0]["bonnr"].toString(), g.ticket.number);
    EXPECT_EQ(rows[0]["opdrachtgever"].toString(), QString::fromUtf8("Bäcker & Zn"));
    EXPECT_EQ(rows[0]["ondertekend"].toString(), "1");
    EXPECT_EQ(company.Count("kv0"), 1);
    EXPECT_EQ(company.Count("kv2"), 0);
    // Nothing changes locally.
    EXPECT_FALSE(g.Tickets().AsBoolean("synced"));

    // Without a complete account, even a signed ticket stays here.
    g.cloudSyncEnabled = false;
    NewTicket(g);
    g.ticket.isSigned = true;
    EXPECT_FALSE(FinishTicket(g));
    EXPECT_EQ(company.Count("kv1"), 1);
}

TEST(CloudUpload, TheManualUploadSendsEverySelectedTicket)
{
    TestCompany company(3);
    TestDevice dev(company, 1, {1, 3});
    OpenStore(dev.g);
    dev.Start();
    dev.g.cloudSyncEnabled = false; // not consulted by the manual upload
    Table& bon = dev.g.Tickets();
    // Four unsigned tickets, stored only locally.
    for (const char* n : {"1-20210001", "1-20210002", "1-20210003", "1-20210004"})
        storeTicket(bon, QString::fromLatin1(n), false);
    dev.cloud->connection.Disconnect(); // it connects by itself

    // The range 1 to 3 picks the second, third and fourth tickets, with one sound each. They go to
    // the office and to unit 3; unit 1 is the device itself and unit 2 is not active.
    dev.cloud->UploadTickets(1, 3);
    EXPECT_EQ(dev.app.rec.sounds, QStringList({"woosh.mp3", "woosh.mp3", "woosh.mp3"}));
    for (const char* table : {"kv0", "kv3"}) {
        QStringList numbers;
        for (const QVariantMap& r : company.Rows(table, {"id", "bonnr"}))
            numbers << r["bonnr"].toString();
        numbers.sort();
        EXPECT_EQ(numbers, QStringList({"1-20210002", "1-20210003", "1-20210004"})) << table;
    }
    EXPECT_EQ(company.Count("kv1") + company.Count("kv2"), 0);

    // An empty range selects the first ticket and sends nothing.
    dev.app.rec.sounds.clear();
    dev.cloud->UploadTickets(2, 1);
    EXPECT_TRUE(dev.app.rec.sounds.isEmpty());
    EXPECT_EQ(bon.Position(), 2);
}

// The manual upload tells its progress after each ticket and once more at its end.
TEST(CloudUpload, TheManualUploadReportsItsProgress)
{
    TestCompany company(1);
    TestDevice dev(company, 1);
    OpenStore(dev.g);
    dev.Start();
    Table& bon = dev.g.Tickets();
    for (const char* n : {"1-20210001", "1-20210002", "1-20210003"})
        storeTicket(bon, QString::fromLatin1(n), false);
    QStringList reports;
    // Each report is kept as "done/total" text, after checking that it is an upload of tickets.
    dev.cloud->Progress = [&](CloudSync::Transfer t, CloudKind kind, int done, int total) {
        EXPECT_EQ(t, CloudSync::Transfer::Upload);
        EXPECT_EQ(kind, CloudKind::Tickets);
        reports << QString("%1/%2").arg(done).arg(total);
    };
    dev.cloud->UploadTickets(0, 5); // past the end: the three there are
    // There is one report before the first ticket and one after each, so three tickets give four
    // reports, with the total clipped to the three stored.
    EXPECT_EQ(reports, QStringList({"0/3", "1/3", "2/3", "3/3"}));
    EXPECT_EQ(company.Count("kv0"), 3);
}

TEST(CloudUpload, TheManualUploadStopsSilentlyWithoutAConnection)
{
    TestCompany company(1);
    TestDevice dev(company, 1);
    OpenStore(dev.g);
    // A wrong password makes start-up fail to connect.
    dev.g.settings.cloud.password = "wrong";
    dev.Start();
    storeTicket(dev.g.Tickets(), "1-20210001", true);
    // The manual upload then gives up without a sound, a message or a row in kv0, even for a
    // signed ticket.
    dev.cloud->UploadTickets(0, 0);
    EXPECT_TRUE(dev.app.rec.sounds.isEmpty());
    EXPECT_TRUE(dev.app.rec.messages.isEmpty());
    EXPECT_EQ(company.Count("kv0"), 0);
}
