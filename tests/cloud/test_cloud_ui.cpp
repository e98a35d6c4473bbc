// The window's side of the synchronisation: the sync page, Timer1 and the badges.
#include "CloudTestSupport.h"
#include "ui/app/Widgets.h"
#include "ui/app/MainWindow.h"
#include "ui/app/ProgressOverlay.h"
#include "core/cloud/CloudConflicts.h"
#include "ui/cloud/PeriodicCheck.h"
#include "core/store/Table.h"

#include <QCheckBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QTableWidget>
#include <QTcpServer>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace {
// A window whose settings file holds the company's account, so that its start-up connects.
struct Window {
    // Writes the settings file before the session exists, because the session reads it from the
    // folder when it is built. The unit number, the company's account and the extra SYNC lines all
    // land in it, so a sync argument such as "DEV1=Bus 1\nACT1=1\n" names slot 1 and switches it
    // on.
    Window(TestCompany& company, int unit, const QByteArray& sync = {})
    {
        docs.InstallTemplateDatabase();
        docs.InstallSounds();
        docs.WriteFile("kvrn.ini", "[INST]\nunit=" + QByteArray::number(unit) + "\n[CLOUD]\nUser=" + company.user.toUtf8() +
                                       "\nWW=" + company.password.toUtf8() + "\nServer=" + TestServer::Setting().toUtf8() +
                                       "\n[SYNC]\n" + sync);
        session = std::make_unique<Session>(Edition::Dutch, docs.path());
        // The callback hands the session to the recorder, which is where later checks read the
        // messages shown and the sounds played.
        w = std::make_unique<MainWindow>(*session, [this](Session& g) { rec.Attach(g); });
        w->show();
    }
    // A missing child fails the test with its object name, and the pointer is still returned to
    // the caller.
    template <class T> T* find(const QString& name) const
    {
        T* c = w->findChild<T*>(name);
        EXPECT_TRUE(c) << name.toStdString();
        return c;
    }
    // QTest clicks at the widget's centre, so the press goes to whatever child lies there.
    void click(const QString& name) { QTest::mouseClick(find<QWidget>(name), Qt::LeftButton); }
    TempDocs docs;
    SeamRecorder rec;
    // Members are destroyed in reverse order, so the window goes before the session it was built
    // on, and the recorder and the temporary folder outlive both.
    std::unique_ptr<Session> session;
    std::unique_ptr<MainWindow> w;
};

// Saves the window as shown when KV_SCREENSHOT_DIR names a folder (the screenshots of the docs).
void shoot(Window& win, const char* file)
{
    // The short wait lets pending layout and paint events run so the grab shows the finished
    // window. The picture is only written when the variable is set, and a failed save fails the
    // test.
    QTest::qWait(30);
    const QPixmap shot = win.w->grab();
    const QString dir = qEnvironmentVariable("KV_SCREENSHOT_DIR");
    if (!dir.isEmpty()) {
        EXPECT_TRUE(shot.save(QDir(dir).filePath(QLatin1String(file)))) << file;
    }
}
} // namespace

TEST(CloudWindow, StartUpConnectsAndTheSyncPageShowsTheUnitsFound)
{
    TestCompany company(2);
    // Slots 1 and 4 get a name and are switched on; slot 4 lies beyond the two units the company
    // offers.
    Window win(company, 1, "DEV1=Bus 1\nACT1=1\nDEV4=Bus 4\nACT4=1\n");
    Session& g = win.w->session();
    EXPECT_TRUE(win.w->cloud().connection.IsConnected());
    EXPECT_EQ(g.syncUnits, 2);

    win.click("SBSync");
    EXPECT_EQ(win.w->CurrentPageName(), "TabItemSync");
    // Eleven rows, 0 to 10, always exist. Only those up to the unit count are visible, here 0, 1
    // and 2, and each caption is its own index.
    for (int n = 0; n <= 10; ++n) {
        auto* row = win.find<ListItem>(QStringLiteral("ListBoxSyncItem%1").arg(n));
        EXPECT_EQ(row->isVisible(), n <= 2) << n;
        EXPECT_EQ(row->caption(), QString::number(n));
    }
    // Slot 0 has no line in the settings and still shows a name and a tick.
    EXPECT_EQ(win.find<QLineEdit>("EditSync0")->text(), "Kantoor");
    EXPECT_TRUE(win.find<QCheckBox>("CheckBoxSync0")->isChecked());
    EXPECT_EQ(win.find<QLineEdit>("EditSync1")->text(), "Bus 1");
    // Hidden rows hold their slot too.
    EXPECT_EQ(win.find<QLineEdit>("EditSync4")->text(), "Bus 4");
    EXPECT_TRUE(win.find<QCheckBox>("CheckBoxSync4")->isChecked());

    // "Terug" keeps the slots as they were.
    win.find<QLineEdit>("EditSync1")->setText("Veranderd");
    win.find<QCheckBox>("CheckBoxSync1")->setChecked(false);
    win.click("SBSyncTerug");
    EXPECT_EQ(win.w->CurrentPageName(), "TabItemMain");
    EXPECT_EQ(g.SyncSlots()[1].name, "Bus 1");
    EXPECT_TRUE(g.SyncSlots()[1].active);

    // Opening again refills the rows; "OK" takes all eleven and writes them.
    win.click("SBSync");
    EXPECT_EQ(win.find<QLineEdit>("EditSync1")->text(), "Bus 1");
    win.find<QLineEdit>("EditSync2")->setText(QString::fromUtf8("Bus twee ë"));
    win.find<QCheckBox>("CheckBoxSync2")->setChecked(true);
    win.find<QCheckBox>("CheckBoxSync0")->setChecked(false);
    // After OK the session's slots hold the edited names and ticks. The settings file gets a DEV
    // line per slot, including the hidden slot 4.
    win.click("SBSyncOK");
    EXPECT_EQ(win.w->CurrentPageName(), "TabItemMain");
    EXPECT_EQ(g.SyncSlots()[2].name, QString::fromUtf8("Bus twee ë"));
    EXPECT_TRUE(g.SyncSlots()[2].active);
    EXPECT_FALSE(g.SyncSlots()[0].active); // until the next start
    const QString ini = QString::fromUtf8(win.docs.ReadFile("kvrn.ini"));
    EXPECT_TRUE(ini.contains(QString::fromUtf8("DEV2=Bus twee ë"))) << ini.toStdString();
    EXPECT_TRUE(ini.contains("DEV4=Bus 4")) << ini.toStdString();
}

TEST(CloudWindow, WithoutUnitInboxesOnlyTheOfficeRowIsShown)
{
    TestCompany company(0);
    Window win(company, 1);
    EXPECT_EQ(win.w->session().syncUnits, 0);
    // With no unit inboxes the unit count is zero, so only row 0 passes the "n <= units" rule.
    win.click("SBSync");
    EXPECT_TRUE(win.find<ListItem>("ListBoxSyncItem0")->isVisible());
    EXPECT_FALSE(win.find<ListItem>("ListBoxSyncItem1")->isVisible());
}

TEST(CloudWindow, TimerRunsEveryFiveMinutesAndBadgesStartAtZero)
{
    TestCompany company(1);
    Window win(company, 1);
    QTimer* timer = win.w->periodicCheck()->CheckTimer();
    EXPECT_EQ(timer->objectName(), "Timer1");
    EXPECT_TRUE(timer->isActive());
    // 300000 milliseconds is five minutes, and the timer is already running straight after
    // start-up.
    EXPECT_EQ(timer->interval(), 300000);
    for (const char* badge : {"BadgeKV", "BadgeOG", "BadgeOD"}) {
        EXPECT_EQ(win.find<QLabel>(badge)->text(), "0") << badge;
        EXPECT_TRUE(win.find<QLabel>(badge)->isVisible()) << badge;
    }
}

TEST(CloudWindow, ABadgeOpensItsListAsItsControlDoes)
{
    TestCompany company(1);
    Window win(company, 1);
    // Each pair is a badge's button and the control that opens the same list. A click on the badge
    // must reach that control's clicked signal.
    for (const auto& [badge, opener] : {std::pair{"SBBadgeKV", "SBOverzicht"}, std::pair{"SBBadgeOG", "ListBoxItemOG"},
                                        std::pair{"SBBadgeOD", "ListBoxItemOD"}}) {
        int opened = 0;
        auto* target = win.find<QAbstractButton>(opener);
        // The lambda captures the loop's counter by reference, so the connection is dropped at the
        // end of each pass, before the counter goes away.
        auto c = QObject::connect(target, &QAbstractButton::clicked, [&] { ++opened; });
        win.click(badge);
        // A click on the count itself reaches the button under it.
        QTest::mouseClick(win.find<QLabel>(QString::fromLatin1(badge).mid(2)), Qt::LeftButton);
        EXPECT_EQ(opened, 2) << badge;
        QObject::disconnect(c);
    }
}

TEST(CloudWindow, TheConnectionTestOfTheCompanyPageUsesItsEdits)
{
    TestCompany company(3);
    TestCompany other(1);
    // The window logs in with a company of one unit while the edits name a company of three, so
    // "Units: 3" can only come from the edited values.
    Window win(other, 1);
    const QByteArray ini = win.docs.ReadFile("kvrn.ini");
    win.click("SBPro");
    ASSERT_EQ(win.w->CurrentPageName(), "TabItemPro");
    win.find<QLineEdit>("EditGebruiker")->setText("qurimsa_" + company.user);
    win.find<QLineEdit>("Editwachtwoord")->setText(company.password);
    win.find<QLineEdit>("EditServer")->setText(TestServer::Setting());
    // ListBoxItem47 runs the connection test with what the edits hold, not with the account read
    // at start-up.
    win.click("ListBoxItem47");
    EXPECT_EQ(win.rec.messages, QStringList{"Verbinding met server OK. Units: 3"});
    EXPECT_EQ(win.w->session().settings.cloud.user, company.user);
    EXPECT_EQ(win.docs.ReadFile("kvrn.ini"), ini); // nothing written

    win.rec.messages.clear();
    // Only the password changes, and the same test now reports no connection.
    win.find<QLineEdit>("Editwachtwoord")->setText("wrong");
    win.click("ListBoxItem47");
    EXPECT_EQ(win.rec.messages, QStringList{"Geen verbinding met server."});
}

// A download of many tickets shows how far it is in a band that is painted after every stored
// batch (the work runs on the interface thread), and the band goes when the download ends.
TEST(CloudWindow, ALongDownloadShowsItsProgressPaintedBetweenBatches)
{
    TestCompany company(1);
    Window win(company, 1);
    // Ids are padded with zeros to four digits, so row 7 ends in "0007" and all sixty ids differ.
    for (int i = 0; i < 60; ++i)
        company.Insert("kv1", SampleRow(CloudKind::Tickets, QString("LMKVL2FDjU6%1").arg(i, 4, 10, QChar('0'))));
    // Paint events only arrive once the window is on screen, so without this wait the counter
    // would stay at zero.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(win.w.get()));
    ProgressOverlay* band = win.w->Progress();
    struct PaintCounter : QObject {
        int paints = 0;
        // Counts the band's paint events and returns false, so the band still gets and handles
        // each one.
        bool eventFilter(QObject*, QEvent* e) override { paints += e->type() == QEvent::Paint; return false; }
    } counter;
    band->installEventFilter(&counter);
    CloudSync& cloud = win.w->cloud();
    cloud.downloadBatch = 20;
    cloud.downloadBytes = 1; // batches of one row after the first: many reports
    QStringList shown;
    QList<int> paintsAtReport;
    // The original reporter is kept and called first, so the band still updates. The wrapper then
    // records the band's text and the paint count at that moment.
    const auto show = cloud.Progress;
    cloud.Progress = [&](CloudSync::Transfer t, CloudKind k, int done, int total) {
        show(t, k, done, total);
        shown << band->text();
        paintsAtReport << counter.paints;
    };
    cloud.DownloadInbox(CloudKind::Tickets);
    // One sound is played for the whole download, not one per batch.
    EXPECT_EQ(win.rec.sounds, QStringList{"pop.mp3"});
    ASSERT_GE(shown.size(), 3);
    // The first report comes before any row is stored, so it reads 0 / 60.
    EXPECT_EQ(shown.first(), "Ontvangen 0 / 60");
    EXPECT_TRUE(shown.contains("Ontvangen 20 / 60")) << shown.join('|').toStdString();
    EXPECT_EQ(shown.last(), ""); // the band is gone at the end
    EXPECT_FALSE(band->isVisible());
    // Every report while the band showed painted it at once.
    for (int i = 1; i + 1 < paintsAtReport.size(); ++i)
        EXPECT_GT(paintsAtReport[i], paintsAtReport[i - 1]) << i;
}

TEST(CloudWindow, TheBadgeBarCountsWhatWaitsAndLeadsToTheConflicts)
{
    TestCompany company(2);
    Window win(company, 1, "ACT2=1\n");
    Session& g = win.w->session();
    // The cloud's probe is pointed at a port the test itself listens on, on the local machine.
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost);
    win.w->cloud().probePort = probe.serverPort();
    auto* outbox = win.find<QLabel>("BadgeOutbox");
    EXPECT_EQ(outbox->text(), "0");
    EXPECT_FALSE(win.find<QWidget>("SBBadgeConflicten")->isVisible());

    // Stored while the connection is down: it waits, and the badge says so.
    win.w->cloud().connection.Disconnect();
    Table& clients = g.Clients();
    clients.Append();
    clients.SetString("naam", "mine");
    clients.Post();
    const QString id = clients.AsString("id");
    EXPECT_EQ(outbox->text(), "1");
    EXPECT_TRUE(win.rec.messages.isEmpty());
    shoot(win, "badges-waiting.png");

    // Another unit's version arrives with the next check: a conflict, and what waited went out.
    QVariantMap theirs = SampleRow(CloudKind::Clients, id);
    theirs["naam"] = "theirs";
    // A row with the same id but another name is placed in og1, where the next check finds it
    // beside the unsent local change.
    company.Insert("og1", theirs);
    // The check both sends what waited and takes in the incoming row, which meets the local edit
    // and makes one conflict.
    win.w->periodicCheck()->CheckInbox();
    EXPECT_EQ(outbox->text(), "0");
    EXPECT_TRUE(win.find<QWidget>("SBBadgeConflicten")->isVisible());
    EXPECT_EQ(win.find<QLabel>("BadgeConflicten")->text(), "1");
    shoot(win, "badges-conflict.png");

    win.click("SBBadgeConflicten");
    EXPECT_EQ(win.w->CurrentPageName(), "TabItemConflicten");
    auto* list = win.find<QListWidget>("ListBoxConflicten");
    ASSERT_EQ(list->count(), 1);
    EXPECT_TRUE(list->item(0)->text().contains("mine")) << list->item(0)->text().toStdString();
    // The grid gives one field per row: its name, the local value and the incoming value.
    auto* fields = win.find<QTableWidget>("GridConflictVelden");
    ASSERT_GE(fields->rowCount(), 1);
    EXPECT_EQ(fields->item(0, 0)->text(), "naam");
    EXPECT_EQ(fields->item(0, 1)->text(), "mine");
    EXPECT_EQ(fields->item(0, 2)->text(), "theirs");
    shoot(win, "conflicts.png");

    // Keeping both leaves two clients, one per name, and hides the conflict badge.
    win.click("SBConflictBeide");
    EXPECT_EQ(win.w->CurrentPageName(), "TabItemMain");
    EXPECT_FALSE(win.find<QWidget>("SBBadgeConflicten")->isVisible());
    QStringList names;
    for (clients.First(); !clients.AtEnd(); clients.Next())
        names << clients.AsString("naam");
    names.sort();
    EXPECT_EQ(names, QStringList({"mine", "theirs"}));

    // The sync page tells the last exchange and the last error.
    win.click("SBBadgeOutbox");
    EXPECT_EQ(win.w->CurrentPageName(), "TabItemSync");
    EXPECT_EQ(win.find<QLabel>("LabelSyncWachtend")->text(), "Te verzenden: 0");
    EXPECT_TRUE(win.find<QLabel>("LabelSyncLaatste")->text().startsWith("Laatste uitwisseling: 15-02-2021"))
        << win.find<QLabel>("LabelSyncLaatste")->text().toStdString();
    EXPECT_EQ(win.find<QLabel>("LabelSyncFout")->text(), "Laatste fout: geen");
    shoot(win, "sync-status.png");
}
