/*
 * Sets up one device's cloud connection and wires it into the document: it registers itself as the
 * store's record sharing, fills in the page actions, and routes connection errors into the status.
 * The account name, database, password, server and TLS file go onto the connection from the
 * settings, with a start-up rule that differs from the one used by the company page and the
 * connection test. The number of units is counted from the ticket inbox tables on the server, and
 * a flag records whether that count was made on an open connection so that a device that started
 * offline counts again later. The outbox, the conflicts and the status are created here and are
 * given this object.
 */
#include "core/cloud/CloudSync.h"

#include "core/cloud/CloudActions.h"
#include "core/cloud/CloudConflicts.h"
#include "core/cloud/CloudOutbox.h"
#include "core/cloud/CloudStatus.h"
#include "core/document/DocumentContext.h"
#include "core/settings/SettingsStore.h"
#include "core/store/Table.h"

#include <QDir>
#include <QRegularExpression>
#include <QSet>

#include <thread>

CloudSync::CloudSync(DocumentContext& global, CloudActions& actions)
    : probeHost(EditionInfo::ProbeHost()), g(global), m_actions(actions), m_status(std::make_unique<CloudStatus>(global)),
      m_outbox(std::make_unique<CloudOutbox>(global, *this)), m_conflicts(std::make_unique<CloudConflicts>(global, *this))
{
    // The connection's error event (UniConnectionCloudError): no database error of this
    // connection is reported; the operation under way ends and its caller's recovery applies.
    // The sync page shows the last one.
    // An error on the download's delete thread is noted once its batch is back on this thread:
    // the status lives in the local database, which only this thread may use.
    connection.OnError = [this, home = std::this_thread::get_id()](int code, const QString& text) {
        if (std::this_thread::get_id() == home)
            m_status->NoteError(code, text);
        return false;
    };

    // A code that KindOfCode does not recognise calls nothing, so a download action with an
    // unknown code does nothing.
    auto withKind = [](const QString& code, const std::function<void(CloudKind)>& fn) {
        CloudKind kind;
        if (CloudColumns::KindOfCode(code, &kind))
            fn(kind);
    };
    // The store then sends every stored record through Share. The destructor clears this pointer
    // only while it still points here.
    g.sharing = this;
    CloudActions& s = m_actions;
    s.applyAccount = [this] { ApplyAccount(); };
    s.connectionTest = [this] { ConnectionTest(); };
    s.uploadTickets = [this](int start, int end) { UploadTickets(start, end); };
    s.download = [this, withKind](const QString& code) { withKind(code, [&](CloudKind k) { DownloadInbox(k); }); };
}

CloudSync::~CloudSync()
{
    if (g.sharing == this)
        g.sharing = nullptr;
    // Emptied so that a page calling an action after this object is gone finds no function instead
    // of a dangling one.
    m_actions = CloudActions{};
}

bool CloudSync::Share(const QString& code, Table& t)
{
    CloudKind kind;
    // A code that names no cloud kind counts as shared (true); otherwise the result is whether no
    // unit still waits for the record.
    return !CloudColumns::KindOfCode(code, &kind) || m_outbox->Send(kind, t.AsString(QStringLiteral("id")));
}

// ---- account ------------------------------------------------------------------------------

QString CloudSync::AccountName(const QString& normalisedUser)
{
    // "acme" gives "kolvarnp_acme"; "kolvarnp_acme" is kept as it is, as is any name holding
    // "kolvarnp" anywhere.
    return normalisedUser.contains(QLatin1String("kolvarnp")) ? normalisedUser : PrefixedAccountName(normalisedUser);
}

QString CloudSync::PrefixedAccountName(const QString& normalisedUser)
{
    return QStringLiteral("kolvarnp_") + normalisedUser;
}

QString CloudSync::DatabaseOf(const QString& account)
{
    // "kolvarnp_acme.3" gives "kolvarnp_acme"; "kolvarnp_acme.12345" has five digits and stays
    // whole.
    static const QRegularExpression unit(QStringLiteral("\\.[0-9]{1,4}$"));
    const QRegularExpressionMatch m = unit.match(account);
    return m.hasMatch() ? account.left(m.capturedStart()) : account;
}

bool CloudSync::connectSilently()
{
    try {
        connection.Connect();
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

void CloudSync::setAccount(const QString& account)
{
    // The account name is the user name and, but for a unit's own account, the database;
    // server, password and TLS rule from the settings. A CA file without a folder lies in the
    // documents folder.
    const Settings::Cloud& c = g.settings.cloud;
    connection.SetDatabase(DatabaseOf(account));
    connection.SetUsername(account);
    connection.SetPassword(c.password);
    connection.SetServer(c.server);
    const QString ca = c.ca.trimmed();
    // An empty CA stays empty and an absolute path is kept; a relative one such as "ca.pem" is
    // appended to the documents folder.
    connection.SetTls(c.tlsRequired, ca.isEmpty() || !QDir::isRelativePath(ca) ? ca : g.DocumentsFolder() + ca);
}

void CloudSync::ConnectAtStartUp()
{
    const Settings::Cloud& c = g.settings.cloud;
    // Needs only user and password here; ApplyAccount also requires a server.
    g.cloudSyncEnabled = !c.user.isEmpty() && !c.password.isEmpty();
    setAccount(AccountName(c.user));
    // Tried even with an incomplete account; a failure leaves the connection closed.
    connectSilently();
    try {
        g.syncUnits = CountUnits();
        // CountUnits gives 0 on a closed connection, so the flag stays false and
        // EnsureUnitsCounted counts again at a later connection.
        m_unitsCounted = connection.IsConnected();
    } catch (const std::exception&) {
        g.syncUnits = 0;
    }
}

void CloudSync::EnsureUnitsCounted()
{
    // Only a CloudError is caught here; the flag stays false so the next call tries again.
    if (m_unitsCounted || !connection.IsConnected())
        return;
    try {
        g.syncUnits = CountUnits();
        m_unitsCounted = true;
    } catch (const CloudError&) {
        // counted at the next connection
    }
}

void CloudSync::ApplyAccount()
{
    const Settings::Cloud& c = g.settings.cloud;
    setAccount(PrefixedAccountName(c.user));
    g.cloudSyncEnabled = !c.user.isEmpty() && !c.password.isEmpty() && !c.server.isEmpty();
}

int CloudSync::CountUnits()
{
    if (!connection.IsConnected())
        return 0;
    QSet<QString> names;
    for (const QString& t : connection.TableNames())
        names.insert(t.toLower());
    // With inboxes kv1, kv2 and kv4 on the server, n stops at 3 and the count is 2: only
    // consecutive inboxes from 1 count.
    int n = 1;
    while (names.contains(CloudColumns::TableName(CloudKind::Tickets, n)))
        ++n;
    return n - 1;
}

void CloudSync::TestConnection(const QString& user, const QString& password, const QString& server)
{
    // The page's values become the in-memory account; the file and cloudSyncEnabled stay.
    Settings::Cloud& c = g.settings.cloud;
    // Only the in-memory settings change; nothing is saved.
    c.user = NormaliseCloudUser(user);
    c.password = password;
    c.server = server;
    ConnectionTest();
}

void CloudSync::ConnectionTest()
{
    setAccount(PrefixedAccountName(g.settings.cloud.user));
    int units = 0;
    try {
        connection.Connect();
        units = CountUnits();
    } catch (const std::exception& e) {
        // Only a CloudError carries a refusal; any other failure gets the first line alone.
        const auto* refused = dynamic_cast<const CloudError*>(&e);
        const QString why = refused ? RefusalText(refused->refusal(), refused->text()) : QString();
        g.seams.ShowMessage(g.Translate(QStringLiteral("Geen verbinding met server.")) +
                            (why.isEmpty() ? QString() : QLatin1Char('\n') + why));
        return;
    }
    // On failure syncUnits and the flag keep their earlier values.
    g.syncUnits = units;
    m_unitsCounted = true;
    g.seams.ShowMessage(g.Translate(QStringLiteral("Verbinding met server OK. Units:")) + QLatin1Char(' ') +
                        QString::number(units));
}

QString CloudSync::RefusalText(CloudRefusal refusal, const QString& detail) const
{
    switch (refusal) {
    case CloudRefusal::None:
        break;
    case CloudRefusal::NoTls:
        return g.Translate(QStringLiteral("De server biedt geen versleutelde verbinding (TLS) aan."));
    case CloudRefusal::Certificate:
        return g.Translate(QStringLiteral("Het certificaat van de server wordt niet vertrouwd of hoort niet bij deze server.")) +
               QStringLiteral(" (") + detail + QLatin1Char(')');
    case CloudRefusal::CaFile:
        return g.Translate(QStringLiteral("Het CA-bestand kan niet gelezen worden:")) + QLatin1Char(' ') +
               connection.CaFile();
    case CloudRefusal::UnsafeLogin:
        return g.Translate(QStringLiteral("De server vraagt om een onveilige aanmelding; het wachtwoord is niet verstuurd."));
    }
    return {};
}

Table& CloudSync::localTable(CloudKind kind)
{
    switch (kind) {
    case CloudKind::Tickets: return g.Tickets();
    case CloudKind::Clients: return g.Clients();
    // Parts leaves the switch so that every path, an out-of-range value too, ends at a return.
    case CloudKind::Parts: break;
    }
    return g.Parts();
}
