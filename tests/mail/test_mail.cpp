/*
 * Tests the ticket mail: the subject, body and photo list it is built from, sending over SMTP to a
 * capture server, the checks that stop a send, and the hand-over to the desktop mail program. The
 * capture server writes each received message as a JSON file into a shared spool, and the tests
 * read those files back to compare envelope, headers and parts. MailTest gives every test a
 * TestApp whose ticket number is unique in the process, plus sender, office and client addresses
 * and two lines of mail text. Its Export lambda writes a PDF into the documents folder and returns
 * its path, and UseOwnServer or UseDeadServer point the settings at a server. Spooled then finds
 * the test's own message by the number at the end of its subject.
 */
#include "core/document/Mail.h"

#include "TestSupport.h"
#include "core/base/Edition.h"
#include "core/base/Errors.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTcpServer>
#include <QUrl>

#include <gtest/gtest.h>

#include <algorithm>

namespace {

// Expected user messages, compared exactly with what the TestApp recorded in app.rec.messages.
const QString kSenderMsg = QStringLiteral("Geef geldig email adres als afzender onder Config");
const QString kNoAddresseesMsg = QStringLiteral("Geen geadresseerden");
const QString kSentMsg = QStringLiteral("Mail succesvol verstuurd");
const QString kMailAppMsg = QStringLiteral("Outlook kan niet gestart worden!");

// A port on 127.0.0.1 that nothing listens on.
int DeadPort()
{
    // Listening on port 0 lets the system pick a free port; the server closes when s is destroyed
    // on return, so a connection to that port is refused.
    QTcpServer s;
    s.listen(QHostAddress::LocalHost, 0);
    return s.serverPort();
}

QString Sha256(const QByteArray& data)
{
    // Lowercase hex digest, the form the spool's sha256 field is compared against for each
    // attachment.
    return QString::fromLatin1(QCryptographicHash::hash(data, QCryptographicHash::Sha256).toHex());
}

// A TestApp with a ticket of its own number (unique per process, so parallel tests can find
// their own message in the shared spool) and a stand-in for the PDF export.
class MailTest : public ::testing::Test {
public:
    // g is bound to *app.g, which works only because app is declared before g and so is
    // constructed first.
    explicit MailTest(Edition edition = Edition::Dutch) : app(edition, false), g(*app.g)
    {
        static int serial = 0;
        // The number is "1-", the process id, then a running serial: pid 4321 and the first
        // fixture give "1-43211", the second "1-43212".
        g.ticket.number = QStringLiteral("1-%1%2").arg(QCoreApplication::applicationPid()).arg(++serial);
        g.ticket.email = QStringLiteral("klant@example.com");
        g.settings.device.email = QStringLiteral("kantoor@example.nl");
        g.settings.mail.reply = QStringLiteral("monteur@example.nl");
        g.settings.mailText = QStringList{QStringLiteral("Geachte klant,"), QStringLiteral("Met vriendelijke groet")};
    }

    // The same path that Export writes and that the tests expect as the PDF attachment's file
    // name.
    QString PdfName() const { return EditionInfo::PdfFileWord(g.edition) + g.ticket.number + QStringLiteral(".pdf"); }
    // Carries the ticket number, so each test's PDF has its own bytes and its own hash.
    QByteArray PdfContent() const { return "%PDF-1.4\n% " + g.ticket.number.toUtf8() + "\n%%EOF\n"; }
    ExportPdfFn Export()
    {
        // The returned path is what the mail code attaches; the file is written first, so it
        // exists when the send looks for it.
        return [this] {
            app.docs.WriteFile(PdfName(), PdfContent());
            return app.docs.file(PdfName());
        };
    }
    // An export that writes nothing where it says.
    ExportPdfFn ExportNothing() { return [this] { return app.docs.file(PdfName()); }; }

    void AddPhoto(const QString& name, const QString& desc, const QByteArray& content)
    {
        // photoCount is raised before it is used, so photos are stored from index 1 on, the
        // numbering PhotoListText prints.
        const int i = ++g.ticket.photoCount;
        g.ticket.photos[i] = name;
        g.ticket.photoDescriptions[i] = desc;
        app.docs.WriteFile(name, content);
    }

    void UseOwnServer(const QString& user = {}, const QString& password = {})
    {
        // Turning off the mail app sends SendTicketMail down the SMTP path.
        g.settings.mail.useMailApp = false;
        g.settings.mail.smtp = RequiredEnv("KV_TEST_SMTP_HOST");
        g.settings.mail.port = RequiredEnv("KV_TEST_SMTP_PORT").toInt();
        // An empty user name means the client sends without logging in, which the login and relay
        // cases check.
        g.settings.mail.user = user;
        g.settings.mail.password = password;
    }
    // An own server where nobody answers: any attempt to send fails loudly.
    void UseDeadServer()
    {
        // Any SMTP send after this fails at the connection, so a test can tell whether a check
        // stopped the send before it got that far.
        g.settings.mail.useMailApp = false;
        g.settings.mail.smtp = QStringLiteral("127.0.0.1");
        g.settings.mail.port = DeadPort();
    }

    // The messages of the capture server's spool whose subject ends with this ticket's number.
    QList<QJsonObject> Spooled() const
    {
        QList<QJsonObject> found;
        const QDir spool(RequiredEnv("KV_TEST_SMTP_SPOOL"));
        // Files are read in name order; a file that cannot be opened is skipped rather than
        // failing the scan.
        for (const QString& f : spool.entryList({QStringLiteral("*.json")}, QDir::Files, QDir::Name)) {
            QFile file(spool.filePath(f));
            if (!file.open(QIODevice::ReadOnly))
                continue;
            const QJsonObject o = QJsonDocument::fromJson(file.readAll()).object();
            // Matching " " plus the number at the end of the decoded subject ignores other tests'
            // mail in the same spool; the space stops "1-543211" from matching "1-43211".
            if (o.value("subject_decoded").toString().endsWith(QLatin1Char(' ') + g.ticket.number))
                found << o;
        }
        return found;
    }
    QJsonObject OnlySpooled() const
    {
        const QList<QJsonObject> all = Spooled();
        EXPECT_EQ(all.size(), 1) << "messages in the spool for " << g.ticket.number.toStdString();
        // With no match, value(0) returns an empty object, so the caller's checks fail instead of
        // crashing.
        return all.value(0);
    }

    static QStringList Headers(const QJsonObject& msg, const QString& name)
    {
        QStringList values;
        // Each header is a [name, value] pair; names are compared without regard to case, and
        // every value is returned so a repeated header shows up as a longer list.
        for (const QJsonValue& h : msg.value("headers").toArray())
            if (h.toArray().at(0).toString().compare(name, Qt::CaseInsensitive) == 0)
                values << h.toArray().at(1).toString();
        return values;
    }
    static QStringList Strings(const QJsonValue& v)
    {
        QStringList out;
        for (const QJsonValue& e : v.toArray())
            out << e.toString();
        return out;
    }

    TestApp app;
    Session& g;
};

} // namespace

// ---- message content ----

TEST(PhotoListText, NoneTwoAndTooMany)
{
    Ticket bon;
    // A ticket with no photos gives an empty string, so no photo block is added to the body.
    EXPECT_EQ(PhotoListText(bon), QString());

    bon.photoCount = 2;
    bon.photos[1] = "foto-1-20200001-134530.jpg";
    bon.photoDescriptions[1] = "Voor";
    bon.photos[2] = "foto-1-20200001-134612.jpg";
    bon.photoDescriptions[2] = "Ná";
    EXPECT_EQ(PhotoListText(bon), QStringLiteral("Bijgesloten afbeeldingen:\r\n"
                                                 "1. foto-1-20200001-134530.jpg: Voor\r\n"
                                                 "2. foto-1-20200001-134612.jpg: Ná\r\n"));

    // A count beyond the four slots (a damaged or foreign record) lists the four there are.
    bon.photoCount = 9;
    // Nine claimed photos give the heading line plus the four stored entries, five CR LF endings
    // in all.
    EXPECT_EQ(PhotoListText(bon).count(QStringLiteral("\r\n")), 5);
}

TEST_F(MailTest, BodyWithoutPhotosIsTextAndTwoLineBreaks)
{
    // Each mail-text line ends in CR LF, then one more CR LF leaves a blank line where a photo
    // list would follow.
    EXPECT_EQ(MailBody(g), QStringLiteral("Geachte klant,\r\nMet vriendelijke groet\r\n\r\n"));
    // The subject is the ticket caption, a space and the ticket number.
    EXPECT_EQ(MailSubject(g), QStringLiteral("Kolvarn ") + g.ticket.number);
}

// The whole message as the server received it: envelope, headers, parts, encodings, names.
TEST_F(MailTest, SmtpMessageAsReceived)
{
    // With both user and password set, the server offers LOGIN, so the test expects that
    // mechanism.
    UseOwnServer(RequiredEnv("KV_TEST_SMTP_USER"), RequiredEnv("KV_TEST_SMTP_PASSWORD"));
    // A non-ASCII caption forces the subject to be encoded; the spool's subject_decoded shows
    // whether it decodes back.
    g.jargon.SetCaption(QStringLiteral("ListBoxItemKolvarn"), QStringLiteral("Werkbön"));
    // Each line tests one encoding rule: non-ASCII, dot-stuffing, quoted-printable soft line
    // breaks and a literal "=" that must itself be escaped.
    g.settings.mailText = QStringList{
        QStringLiteral("Geachte heer Müller,"),
        QStringLiteral("."), // a lone dot would end the SMTP data if it were not escaped
        QStringLiteral("Kosten € 12,50 — ") + QString(120, QLatin1Char('x')), // longer than a QP line
        QStringLiteral("=3D stays =3D"),
    };
    QByteArray jpeg1, jpeg2;
    // Two 3000-byte binary photos with every byte value, so any base64 error changes the hash; the
    // factor 7 is odd, so jpeg2 also runs through all 256 values in its own order.
    for (int i = 0; i < 3000; ++i) {
        jpeg1 += char(i % 256);
        jpeg2 += char((i * 7) % 256);
    }
    AddPhoto(QStringLiteral("foto-a.jpg"), QStringLiteral("Voor"), jpeg1);
    AddPhoto(QStringLiteral("foto-b.jpg"), QStringLiteral("Na"), jpeg2);
    // Collects the busy callback's calls, expected to be true when sending starts and false when
    // it ends.
    QList<bool> busy;

    // SendTicketMail chooses SMTP here because UseOwnServer turned the mail app off.
    EXPECT_EQ(SendTicketMail(g, Export(), [&](bool b) { busy << b; }), MailOutcome::Sent);
    EXPECT_EQ(app.rec.messages, QStringList{kSentMsg});
    EXPECT_EQ(app.rec.sounds, QStringList{QStringLiteral("woosh.mp3")});
    EXPECT_EQ(busy, (QList<bool>{true, false}));

    const QJsonObject msg = OnlySpooled();
    EXPECT_EQ(msg.value("port").toInt(), g.settings.mail.port);
    EXPECT_EQ(msg.value("auth_user").toString(), RequiredEnv("KV_TEST_SMTP_USER"));
    EXPECT_EQ(msg.value("auth_mechanism").toString(), "LOGIN");
    // The esmtp flag is set when the client greeted with EHLO.
    EXPECT_TRUE(msg.value("esmtp").toBool()) << "greeted with HELO, not EHLO";
    EXPECT_FALSE(msg.value("ehlo").toString().isEmpty());
    EXPECT_EQ(msg.value("mail_from").toString(), "monteur@example.nl");
    // The office address is the first envelope recipient and the client's the second.
    EXPECT_EQ(Strings(msg.value("rcpt_tos")), (QStringList{"kantoor@example.nl", "klant@example.com"}));
    EXPECT_EQ(Headers(msg, "From"), QStringList{"monteur@example.nl"});
    EXPECT_EQ(Headers(msg, "Reply-To"), QStringList{"monteur@example.nl"});
    // The To header joins the recipients with a comma and no space.
    EXPECT_EQ(Headers(msg, "To"), QStringList{"kantoor@example.nl,klant@example.com"});
    EXPECT_TRUE(Headers(msg, "Cc").isEmpty());
    EXPECT_EQ(Headers(msg, "Date").size(), 1);
    EXPECT_EQ(msg.value("subject_decoded").toString(), QStringLiteral("Werkbön ") + g.ticket.number);
    EXPECT_EQ(msg.value("content_type").toString(), "multipart/mixed");

    const QJsonArray parts = msg.value("parts").toArray();
    // One text part, then the PDF and the two photos in that order.
    ASSERT_EQ(parts.size(), 4);
    const QJsonObject text = parts[0].toObject();
    EXPECT_EQ(text.value("content_type").toString(), "text/plain");
    EXPECT_EQ(text.value("encoding").toString(), "quoted-printable");
    EXPECT_TRUE(text.value("filename").isNull());
    // Decoding the quoted-printable part must give back exactly the body the client built.
    EXPECT_EQ(text.value("text").toString(), MailBody(g));
    EXPECT_TRUE(MailBody(g).endsWith(QStringLiteral("\r\n\r\nBijgesloten afbeeldingen:\r\n1. foto-a.jpg: Voor\r\n2. foto-b.jpg: Na\r\n")));

    const struct { QString type, name; QByteArray content; } files[] = {
        {"application/pdf", PdfName(), PdfContent()},
        {"image/jpeg", "foto-a.jpg", jpeg1},
        {"image/jpeg", "foto-b.jpg", jpeg2},
    };
    // parts[i + 1] skips the text part at index 0.
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(files[i].name.toStdString());
        const QJsonObject p = parts[i + 1].toObject();
        EXPECT_EQ(p.value("content_type").toString(), files[i].type);
        EXPECT_EQ(p.value("encoding").toString(), "base64");
        EXPECT_EQ(p.value("filename").toString(), files[i].name);
        EXPECT_EQ(p.value("sha256").toString(), Sha256(files[i].content));
    }
}

// A mail with a large attachment reports the bytes sent as it goes, the last report at the end.
TEST_F(MailTest, LargeAttachmentsReportTheBytesSent)
{
    // 600 KiB of fixed filler, large enough for the client to report progress several times.
    QByteArray photo(600 * 1024, Qt::Uninitialized);
    for (int i = 0; i < photo.size(); ++i)
        photo[i] = char(quint64(i) * 7919 % 251);
    AddPhoto(QStringLiteral("foto-groot.jpg"), QStringLiteral("Groot"), photo);
    UseOwnServer();
    QList<std::pair<qint64, qint64>> reports;
    // The empty arguments are the busy callback and the default time-outs; the last argument takes
    // (bytes sent, bytes in total).
    ASSERT_EQ(MailViaSmtp(g, Export(), {}, {}, [&](qint64 sent, qint64 total) { reports.append({sent, total}); }),
              MailOutcome::Sent);
    ASSERT_GE(reports.size(), 3);
    for (int i = 1; i < reports.size(); ++i)
        EXPECT_GT(reports[i].first, reports[i - 1].first);
    // Base64 of 614400 bytes is exactly 819200 bytes; line breaks and the PDF take the total past
    // that.
    EXPECT_GT(reports.last().first, 800 * 1024); // base64 of the photo and the PDF
    // The last report comes when everything is sent, so its count equals the total.
    EXPECT_EQ(reports.last().first, reports.last().second);
}

// ---- own server or relay, and the To header ----

struct ServerCase {
    const char* name;
    Edition edition;
    // A false smtp clears the host, which sends the mail through the relay; user and ww choose
    // whether login credentials are set.
    bool smtp, user, ww;          // which of MAIL/smtp, user, ww are set
    const char* office;
    const char* client;
    bool relay;
    // The expected To header, comma-joined; split on commas it is also the expected envelope
    // recipient list.
    const char* to;
};

// Makes gtest print a case by its name rather than by its bytes.
void PrintTo(const ServerCase& c, std::ostream* os) { *os << c.name; }

class ServerChoice : public ::testing::TestWithParam<ServerCase> {};

TEST_P(ServerChoice, SendsWhereTheSettingsSay)
{
    const ServerCase& c = GetParam();
    // The gtest base class cannot be instantiated without a TestBody, so this local subclass adds
    // an empty one, just to use MailTest's setup and helpers with the case's edition.
    struct Fixture : MailTest {
        explicit Fixture(Edition e) : MailTest(e) {}
        void TestBody() override {}
    } t(c.edition);
    Session& g = t.g;
    t.UseOwnServer(c.user ? RequiredEnv("KV_TEST_SMTP_USER") : QString(),
                   c.ww ? RequiredEnv("KV_TEST_SMTP_PASSWORD") : QString());
    // With no host configured, MailViaSmtp sends through the edition's relay.
    if (!c.smtp)
        g.settings.mail.smtp.clear();
    g.settings.device.email = QString::fromUtf8(c.office);
    g.ticket.email = QString::fromUtf8(c.client);

    ASSERT_EQ(MailViaSmtp(g, t.Export()), MailOutcome::Sent);
    const QJsonObject msg = t.OnlySpooled();
    if (c.relay) {
        // The relay port is fixed by EditionInfo, and the capture server must be listening on that
        // same port for the relay cases to reach it.
        EXPECT_EQ(msg.value("port").toInt(), EditionInfo::RelayPort());
        EXPECT_EQ(msg.value("port").toInt(), RequiredEnv("KV_TEST_RELAY_PORT").toInt());
        // On the relay the login is the edition's relay account, not anything from the user's
        // settings.
        EXPECT_EQ(msg.value("auth_user").toString(), EditionInfo::RelayUser(c.edition));
        EXPECT_EQ(msg.value("auth_mechanism").toString(), "LOGIN");
    } else {
        EXPECT_EQ(msg.value("port").toInt(), RequiredEnv("KV_TEST_SMTP_PORT").toInt());
        if (c.user)
            EXPECT_EQ(msg.value("auth_user").toString(), RequiredEnv("KV_TEST_SMTP_USER"));
        else
            EXPECT_TRUE(msg.value("auth_user").isNull()) << "logged in without a user name";
    }
    // The sender is the user's own address, also on the relay's account.
    EXPECT_EQ(msg.value("mail_from").toString(), "monteur@example.nl");
    EXPECT_EQ(MailTest::Headers(msg, "From"), QStringList{"monteur@example.nl"});
    EXPECT_EQ(MailTest::Headers(msg, "To"), QStringList{QString::fromUtf8(c.to)});
    EXPECT_EQ(MailTest::Headers(msg, "Subject"), QStringList{QStringLiteral("Kolvarn ") + g.ticket.number});
    EXPECT_EQ(MailTest::Strings(msg.value("rcpt_tos")), QString::fromUtf8(c.to).split(','));
}

// RelayDutch has no client, so only the office is addressed; OfficeList shows that ";" and ","
// both separate addresses, spaces are trimmed and a trailing comma adds nothing.
INSTANTIATE_TEST_SUITE_P(Mail, ServerChoice, ::testing::Values(
    ServerCase{"OwnServerNoLogin", Edition::Dutch, true, false, false, "", "klant@example.com", false, "klant@example.com"},
    ServerCase{"OwnServerLogin", Edition::Dutch, true, true, true, "kantoor@example.nl", "klant@example.com", false,
               "kantoor@example.nl,klant@example.com"},
    ServerCase{"RelayDutch", Edition::Dutch, false, false, false, "kantoor@example.nl", "", true, "kantoor@example.nl"},
    ServerCase{"RelayEnglish", Edition::English, false, false, false, "kantoor@example.nl", "klant@example.com", true,
               "kantoor@example.nl,klant@example.com"},
    // An office field may hold a list; each of its addresses is a recipient of its own.
    ServerCase{"OfficeList", Edition::Dutch, true, false, false, "kantoor@example.nl; chef@example.nl ,", "klant@example.com",
               false, "kantoor@example.nl,chef@example.nl,klant@example.com"}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- login and STARTTLS ----

// LOGIN when the server offers it, else PLAIN when it offers that, else no login at all; and
// STARTTLS whenever it is offered.
TEST_F(MailTest, LogsInAsTheServerAllowsAndEncryptsWhenItCan)
{
    const struct {
        const char* name;
        const char* portVariable;
        bool tls;
        // Each port variable names a listener of the capture server that offers a different set of
        // login mechanisms, or STARTTLS.
        const char* mechanism; // null: sent without logging in
    } cases[] = {
        {"login offered", "KV_TEST_SMTP_PORT", false, "LOGIN"},
        {"only plain offered", "KV_TEST_SMTP_PLAIN_PORT", false, "PLAIN"},
        {"neither offered", "KV_TEST_SMTP_FOREIGN_AUTH_PORT", false, nullptr},
        {"starttls offered", "KV_TEST_SMTP_STARTTLS_PORT", true, "LOGIN"},
    };
    const QString bonnr = g.ticket.number;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The suffix "-0" to "-3" comes from the case's position in the array, so OnlySpooled
        // finds one message for each case.
        g.ticket.number = bonnr + QLatin1Char('-') + QString::number(&c - cases);
        UseOwnServer(RequiredEnv("KV_TEST_SMTP_USER"), RequiredEnv("KV_TEST_SMTP_PASSWORD"));
        // Overrides the port set by UseOwnServer with the listener for this case.
        g.settings.mail.port = RequiredEnv(c.portVariable).toInt();
        EXPECT_EQ(MailViaSmtp(g, Export()), MailOutcome::Sent);
        const QJsonObject msg = OnlySpooled();
        EXPECT_EQ(msg.value("port").toInt(), g.settings.mail.port);
        EXPECT_EQ(msg.value("tls").toBool(), c.tls);
        if (c.mechanism) {
            EXPECT_EQ(msg.value("auth_mechanism").toString(), c.mechanism);
            EXPECT_EQ(msg.value("auth_user").toString(), RequiredEnv("KV_TEST_SMTP_USER"));
        } else {
            EXPECT_TRUE(msg.value("auth_user").isNull());
        }
    }
}

// With STARTTLS required, a server without it, or with a certificate nobody vouches for, is
// left before the password is sent; the login of a user of this test's own shows whether it was.
TEST_F(MailTest, RequiredStartTlsIsMetBeforeThePasswordGoes)
{
    // A user name unique to this test; auth.jsonl logs login attempts, so finding it there shows
    // that credentials reached the server.
    const QString probe = QStringLiteral("probe-") + g.ticket.number;
    auto triedToLogIn = [&] {
        QFile f(RequiredEnv("KV_TEST_SMTP_SPOOL") + QStringLiteral("/auth.jsonl"));
        return f.open(QIODevice::ReadOnly) && f.readAll().contains(probe.toUtf8());
    };
    const QString noStartTls =
        QStringLiteral("De mailserver biedt geen versleutelde verbinding (STARTTLS) aan; er is niets verstuurd.");
    const QString untrusted = QStringLiteral("Het certificaat van de mailserver wordt niet vertrouwd of hoort niet bij "
                                             "deze server; er is niets verstuurd.");
    const struct {
        const char* portVariable;
        QString message;
    } cases[] = {{"KV_TEST_SMTP_PORT", noStartTls}, {"KV_TEST_SMTP_STARTTLS_PORT", untrusted}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.portVariable);
        // A wrong password is enough, because the test passes only if no login is attempted at
        // all.
        UseOwnServer(probe, QStringLiteral("wrong"));
        g.settings.mail.port = RequiredEnv(c.portVariable).toInt();
        g.settings.mail.tlsRequired = true;
        // The failure arrives as a thrown UserError whose text starts with the expected message,
        // not as a returned outcome.
        try {
            MailViaSmtp(g, Export());
            ADD_FAILURE() << "sent without the TLS the settings require";
        } catch (const UserError& e) {
            EXPECT_TRUE(e.text().startsWith(c.message)) << e.text().toStdString();
        }
        EXPECT_TRUE(app.rec.messages.isEmpty());
        EXPECT_FALSE(triedToLogIn());
    }
    // Neither case may have delivered anything.
    EXPECT_TRUE(Spooled().isEmpty());

    // The same login without the requirement reaches the server (and is refused there).
    g.settings.mail.tlsRequired = false;
    g.settings.mail.port = RequiredEnv("KV_TEST_SMTP_PORT").toInt();
    // Same port and wrong password without the requirement: the login is attempted, refused with
    // an error, and the probe shows up in the log.
    EXPECT_THROW(MailViaSmtp(g, Export()), UserError);
    EXPECT_TRUE(triedToLogIn());
}

TEST_F(MailTest, RequiredStartTlsSendsToAServerTheAuthorityVouchesFor)
{
    // Builds the server and the message by hand and calls SmtpClient directly, so the CA file can
    // be chosen per attempt.
    SmtpServer server;
    server.host = RequiredEnv("KV_TEST_SMTP_HOST");
    server.port = RequiredEnv("KV_TEST_SMTP_STARTTLS_PORT").toInt();
    server.user = RequiredEnv("KV_TEST_SMTP_USER");
    server.password = RequiredEnv("KV_TEST_SMTP_PASSWORD");
    server.requireTls = true;
    MailMessage m;
    m.from = m.replyTo = QStringLiteral("monteur@example.nl");
    m.to = QStringLiteral("klant@example.com");
    // recipients is the envelope list, separate from the To header text.
    m.recipients = QStringList{m.to};
    m.subject = MailSubject(g);
    m.body = MailBody(g);

    // A CA that did not sign the server's certificate must stop the send with an error of kind
    // Certificate.
    server.caFile = RequiredEnv("KV_TEST_TLS_OTHER_CA");
    try {
        SmtpClient(server).Send(m);
        ADD_FAILURE() << "sent to a server of another authority";
    } catch (const SmtpError& e) {
        EXPECT_EQ(e.kind(), SmtpError::Kind::Certificate) << e.text().toStdString();
    }
    EXPECT_TRUE(Spooled().isEmpty());

    // With the right CA, the same send goes through over TLS.
    server.caFile = RequiredEnv("KV_TEST_TLS_CA");
    SmtpClient(server).Send(m);
    const QJsonObject msg = OnlySpooled();
    EXPECT_TRUE(msg.value("tls").toBool());
    EXPECT_EQ(msg.value("auth_mechanism").toString(), "LOGIN");
}

// ---- failures of the connection ----

// The server's own words, all its lines, not only the library's summary.
TEST_F(MailTest, ARefusalShowsTheServersReply)
{
    const struct {
        const char* sender;
        const char* client;
        QStringList reply;
    } cases[] = {
        {"monteur@example.nl", "refused@example.com",
         {"550-5.1.1 The mailbox refused@example.com does not exist here.", "550 5.1.1 Please check the address and try again."}},
        {"refused@example.nl", "klant@example.com", {"554 5.7.1 This message was refused by the test server."}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.client);
        UseOwnServer();
        g.settings.mail.reply = QString::fromLatin1(c.sender);
        // With the office cleared, the client is the only recipient, so the refused address is the
        // one sent.
        g.settings.device.email.clear();
        g.ticket.email = QString::fromLatin1(c.client);
        try {
            MailViaSmtp(g, Export());
            ADD_FAILURE() << "a refusal was reported as success";
        } catch (const UserError& e) {
            // Every line of the server's reply must be in the error text, one line after another,
            // separated by "\n".
            EXPECT_TRUE(e.text().contains(c.reply.join('\n'))) << e.text().toStdString();
        }
        EXPECT_TRUE(app.rec.messages.isEmpty());
        EXPECT_TRUE(app.rec.sounds.isEmpty());
    }
    EXPECT_TRUE(Spooled().isEmpty());
}

TEST_F(MailTest, RefusedLoginShowsTheErrorAndNoSuccess)
{
    UseOwnServer(RequiredEnv("KV_TEST_SMTP_USER"), QStringLiteral("wrong"));
    QList<bool> busy;
    try {
        MailViaSmtp(g, Export(), [&](bool b) { busy << b; });
        ADD_FAILURE() << "a refused login was reported as success";
    } catch (const UserError& e) {
        // The server's 535 code must reach the user rather than a generic failure.
        EXPECT_TRUE(e.text().contains(QStringLiteral("535"))) << e.text().toStdString();
    }
    EXPECT_TRUE(app.rec.messages.isEmpty());
    EXPECT_TRUE(app.rec.sounds.isEmpty());
    // The busy flag is cleared even when the send fails.
    EXPECT_EQ(busy, (QList<bool>{true, false}));
    EXPECT_TRUE(Spooled().isEmpty());
}

TEST_F(MailTest, DeadPortFailsFastWithCurlsText)
{
    UseDeadServer();
    QElapsedTimer clock;
    clock.start();
    try {
        MailViaSmtp(g, Export());
        ADD_FAILURE() << "no server, yet no error";
    } catch (const UserError& e) {
        EXPECT_TRUE(e.text().contains(QStringLiteral("Couldn't connect to server"))) << e.text().toStdString();
    }
    // A refused connection must fail at once, well inside three seconds.
    EXPECT_LT(clock.elapsed(), 3000);
    EXPECT_TRUE(app.rec.messages.isEmpty());
    EXPECT_TRUE(app.rec.sounds.isEmpty());
    // The PDF is exported before connecting and stays in place after the failure.
    EXPECT_TRUE(QFile::exists(app.docs.file(PdfName())));
}

// A server that accepts the connection and then says nothing is given up after the response
// time-out instead of hanging the program.
TEST_F(MailTest, SilentServerTimesOut)
{
    QTcpServer silent; // the kernel completes the handshake; nobody ever greets
    ASSERT_TRUE(silent.listen(QHostAddress::LocalHost, 0));
    g.settings.mail.useMailApp = false;
    g.settings.mail.smtp = QStringLiteral("127.0.0.1");
    g.settings.mail.port = silent.serverPort();
    SmtpTimeouts t;
    // The response time-out of 1 s is what must end the wait; the 5 s total would exceed the 4 s
    // bound checked below.
    t.responseSec = 1;
    t.totalSec = 5;
    QElapsedTimer clock;
    clock.start();
    try {
        MailViaSmtp(g, Export(), {}, t);
        ADD_FAILURE() << "a server that never answered was reported as success";
    } catch (const UserError& e) {
        // The error text must mention the time-out, so the user can tell it from a refused
        // connection.
        EXPECT_TRUE(e.text().contains(QStringLiteral("timeout"))) << e.text().toStdString();
    }
    EXPECT_LT(clock.elapsed(), 4000);
    EXPECT_TRUE(app.rec.messages.isEmpty());
}

// ---- the checks before sending, in their order ----
// Every case points at a dead server, so reaching the send would throw.

struct CheckCase {
    const char* name;
    const char* reply;
    const char* office;
    const char* client;
    bool pdfWritten;
    // Appended to the ticket number, and so to the subject.
    const char* bonnrSuffix;
    MailOutcome outcome;
    const char* message; // empty: silent
};

void PrintTo(const CheckCase& c, std::ostream* os) { *os << c.name; }

class CheckOrder : public ::testing::TestWithParam<CheckCase> {};

TEST_P(CheckOrder, StopsAtTheFirstFailingCheck)
{
    const CheckCase& c = GetParam();
    struct Fixture : MailTest { void TestBody() override {} } t;
    Session& g = t.g;
    // Pointing at a dead server means a case that passed every check would throw and fail the
    // test.
    t.UseDeadServer();
    g.settings.mail.reply = QString::fromUtf8(c.reply);
    g.settings.device.email = QString::fromUtf8(c.office);
    g.ticket.email = QString::fromUtf8(c.client);
    g.ticket.number += QString::fromUtf8(c.bonnrSuffix);
    const QString pdf = t.app.docs.file(t.PdfName());

    // A failed check is returned as an outcome, not thrown.
    EXPECT_EQ(MailViaSmtp(g, c.pdfWritten ? t.Export() : t.ExportNothing()), c.outcome);
    // An empty message means the check stops without telling the user anything.
    EXPECT_EQ(t.app.rec.messages, c.message[0] ? QStringList{QString::fromUtf8(c.message)} : QStringList());
    EXPECT_TRUE(t.app.rec.sounds.isEmpty());
    // ExportNothing never creates the file, and Export always does, so this shows whether the
    // export ran.
    EXPECT_EQ(QFile::exists(pdf), c.pdfWritten);
}

// The order is sender, then addressees, then PDF; the address checks name only the offending
// entry, and a bad sender counts as no sender at all.
INSTANTIATE_TEST_SUITE_P(Mail, CheckOrder, ::testing::Values(
    // The sender message alone, and the PDF has been written all the same.
    CheckCase{"NoSenderNoAddressees", "", "", "", true, "", MailOutcome::NoSender,
              "Geef geldig email adres als afzender onder Config"},
    CheckCase{"NoSender", "", "kantoor@example.nl", "klant@example.com", true, "", MailOutcome::NoSender,
              "Geef geldig email adres als afzender onder Config"},
    CheckCase{"NoAddressees", "monteur@example.nl", "", "", true, "", MailOutcome::NoAddressees, "Geen geadresseerden"},
    // The recipient checks come before the PDF check.
    CheckCase{"NoAddresseesNoPdf", "monteur@example.nl", "", "", false, "", MailOutcome::NoAddressees,
              "Geen geadresseerden"},
    CheckCase{"NoPdf", "monteur@example.nl", "kantoor@example.nl", "", false, "", MailOutcome::NoPdf, ""},
    // Anything but one plain address could smuggle in parameters or further recipients.
    CheckCase{"ParametersInClient", "monteur@example.nl", "", "a@b.c> NOTIFY=NEVER, <d@e.f", true, "",
              MailOutcome::Refused, "Geen geldig e-mailadres: a@b.c> NOTIFY=NEVER"},
    CheckCase{"DisplayNameInOffice", "monteur@example.nl", "Kantoor <kantoor@example.nl>", "klant@example.com", true, "",
              MailOutcome::Refused, "Geen geldig e-mailadres: Kantoor <kantoor@example.nl>"},
    CheckCase{"HostilePartOfAList", "monteur@example.nl", "a@example.nl, b@example.nl> NOTIFY=NEVER", "", true, "",
              MailOutcome::Refused, "Geen geldig e-mailadres: b@example.nl> NOTIFY=NEVER"},
    CheckCase{"ParametersInSender", "monteur@example.nl> SIZE=1", "kantoor@example.nl", "", true, "", MailOutcome::NoSender,
              "Geef geldig email adres als afzender onder Config"},
    // A line break in an address or the subject would add headers of its own choosing.
    CheckCase{"LineBreakInClient", "monteur@example.nl", "", "klant@example.com\r\nBcc: x@example.org", true, "",
              MailOutcome::Refused, SmtpClient::kLineBreakRefused},
    CheckCase{"LineBreakInSender", "monteur@example.nl\nBcc: x@example.org", "kantoor@example.nl", "", true, "",
              MailOutcome::Refused, SmtpClient::kLineBreakRefused},
    CheckCase{"LineBreakInSubject", "monteur@example.nl", "kantoor@example.nl", "", true, "\r\nBcc: x@example.org",
              MailOutcome::Refused, SmtpClient::kLineBreakRefused}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(MailTest, UnreadablePhotoEndsTheActionBeforeSending)
{
    // Missing; in a sub-folder; reached through "..". The last two exist, but not as plain
    // names in the documents folder (a photo name can come from another unit).
    QDir().mkpath(app.docs.file("sub"));
    app.docs.WriteFile("sub/foto.jpg", "jpeg");
    app.docs.WriteFile("secret.txt", "secret");
    // "../" plus the documents folder's own name points back into that folder, so the file exists
    // although the name is not a plain one.
    const QString viaParent = QStringLiteral("../") + QDir(app.docs.path()).dirName() + QStringLiteral("/secret.txt");
    ASSERT_TRUE(QFile::exists(app.docs.file(viaParent)));
    for (const QString& name : {QStringLiteral("foto-weg.jpg"), QStringLiteral("sub/foto.jpg"), viaParent}) {
        SCOPED_TRACE(name.toStdString());
        app.rec.mailAppCalls.clear();
        g.ticket.photoCount = 1;
        g.ticket.photos[1] = name;
        g.settings.mail.useMailApp = true;
        // On the mail-app path, the photo check throws before the mail program is called.
        EXPECT_THROW(SendTicketMail(g, Export()), UserError);
        EXPECT_TRUE(app.rec.mailAppCalls.isEmpty());
        // Also turns off the mail app, so the same name is now tried on the SMTP path.
        UseDeadServer(); // reaching the connection would throw a different error
        try {
            SendTicketMail(g, Export());
            ADD_FAILURE();
        } catch (const UserError& e) {
            // The file error, not a connection error, proves the photo is checked before
            // connecting.
            EXPECT_TRUE(e.text().startsWith(QStringLiteral("Bestand niet gevonden"))) << e.text().toStdString();
        }
    }
}

// ---- the mail-app path ----

TEST_F(MailTest, StandardMailAppWinsOverSmtpSettings)
{
    UseOwnServer(RequiredEnv("KV_TEST_SMTP_USER"), RequiredEnv("KV_TEST_SMTP_PASSWORD"));
    g.settings.mail.useMailApp = true;
    // With useMailApp set, a fully configured SMTP server is ignored and nothing reaches the
    // spool.
    EXPECT_EQ(SendTicketMail(g, Export()), MailOutcome::MailAppOpened);
    EXPECT_EQ(app.rec.mailAppCalls.size(), 1);
    EXPECT_TRUE(app.rec.messages.isEmpty());
    EXPECT_TRUE(app.rec.sounds.isEmpty());
    EXPECT_TRUE(Spooled().isEmpty());
}

TEST_F(MailTest, MailAppArgumentList)
{
    AddPhoto(QStringLiteral("foto-a.jpg"), QStringLiteral("Voor"), "jpeg");
    // The mail program gets the body with LF line ends, not the CR LF used over SMTP.
    const QString body = QStringLiteral("Geachte klant,\nMet vriendelijke groet\n\nBijgesloten afbeeldingen:\n1. foto-a.jpg: Voor\n");
    const QStringList tail{"--subject", QStringLiteral("Kolvarn ") + g.ticket.number, "--body", body,
                           "--attach", app.docs.file(PdfName()), "--attach", app.docs.file("foto-a.jpg")};
    const struct { const char* office; const char* client; QStringList to; } cases[] = {
        {"kantoor@example.nl", "klant@example.com", {"--to", "kantoor@example.nl", "--to", "klant@example.com"}},
        {"", "klant@example.com", {"--to", "klant@example.com"}},
        {"kantoor@example.nl; chef@example.nl", "", {"--to", "kantoor@example.nl", "--to", "chef@example.nl"}},
        {"", "", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.office);
        app.rec.mailAppCalls.clear();
        g.settings.device.email = QString::fromUtf8(c.office);
        g.ticket.email = QString::fromUtf8(c.client);
        EXPECT_EQ(MailViaMailApp(g, Export()), MailOutcome::MailAppOpened);
        ASSERT_EQ(app.rec.mailAppCalls.size(), 1);
        EXPECT_EQ(app.rec.mailAppCalls[0].program, "xdg-email");
        EXPECT_EQ(app.rec.mailAppCalls[0].args, QStringList{"--utf8"} + c.to + tail);
        EXPECT_TRUE(app.rec.messages.isEmpty());
        EXPECT_TRUE(app.rec.sounds.isEmpty());
    }
}

// The desktop mail program is handed nothing the SMTP path would refuse.
TEST_F(MailTest, MailAppRefusesWhatSmtpRefuses)
{
    const QString notAnAddress = QStringLiteral("Geen geldig e-mailadres: ");
    const QString lineBreak = QString::fromUtf8(SmtpClient::kLineBreakRefused);
    const struct {
        QString office, client, subjectTail, message;
    } cases[] = {
        {"", "a@b.c> NOTIFY=NEVER, <d@e.f", "", notAnAddress + "a@b.c> NOTIFY=NEVER"},
        {"--attach=/etc/passwd", "klant@example.com", "", notAnAddress + "--attach=/etc/passwd"},
        {"kantoor@example.nl", "klant@example.com\r\nBcc: x@example.org", "", lineBreak},
        {"kantoor@example.nl", "", "\n", lineBreak},
        {QStringLiteral("kantoor@example.nl") + QChar(0), "", "", lineBreak},
    };
    const QString bonnr = g.ticket.number;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.client.toStdString());
        // Messages are cleared per case, so each case must record exactly its own message.
        app.rec.messages.clear();
        g.settings.device.email = c.office;
        g.ticket.email = c.client;
        g.ticket.number = bonnr + c.subjectTail;
        EXPECT_EQ(MailViaMailApp(g, Export()), MailOutcome::Refused);
        EXPECT_EQ(app.rec.messages, QStringList{c.message});
        EXPECT_TRUE(app.rec.mailAppCalls.isEmpty());
    }
}

TEST(SmtpClient, PlainAddresses)
{
    // Non-ASCII letters are accepted in both the local part and the domain.
    for (const char* good : {"a@b.c", "klant@example.com", "o'brien@example.ie", "a+tag@example.nl", "j\xC3\xBCrgen@m\xC3\xBCller.de"})
        EXPECT_TRUE(SmtpClient::IsPlainAddress(QString::fromUtf8(good))) << good;
    // Refused: empty parts, doubled or extra "@", spaces, brackets, lists, quotes, comments, IP
    // literals, backslashes and empty domain labels.
    for (const char* bad : {"", "a", "@b.c", "a@", "a@@b.c", "a@b@c", "a b@c.d", "<a@b.c>", "a@b.c>", "Name <a@b.c>",
                            "a@b.c,d@e.f", "a@b.c;d@e.f", "a@b.c NOTIFY=NEVER", "a@b.c\r\n", "a@b.c\t", "a@.b",
                            "a@b.", "a@b..c", "\"a\"@b.c", "a(b)@c.d", "a@[127.0.0.1]", "a\\b@c.d"})
        EXPECT_FALSE(SmtpClient::IsPlainAddress(QString::fromUtf8(bad))) << bad;
    // Appended with QChar because the NUL would end a char literal.
    EXPECT_FALSE(SmtpClient::IsPlainAddress(QStringLiteral("a@b.c") + QChar(0)));
    EXPECT_FALSE(SmtpClient::IsPlainAddress(QStringLiteral("a\u00A0b@c.d")));     // a space of another kind
    EXPECT_FALSE(SmtpClient::IsPlainAddress(QStringLiteral("a@b.c\u2028")));      // a line separator
}

TEST_F(MailTest, MailAppThatCannotStart)
{
    // A start failure (-1) and a non-zero exit code (3) both count as a mail program that failed.
    for (int code : {-1, 3}) {
        app.rec.messages.clear();
        app.rec.mailAppResult = code;
        EXPECT_EQ(MailViaMailApp(g, Export()), MailOutcome::MailAppFailed);
        EXPECT_EQ(app.rec.messages, QStringList{kMailAppMsg});
    }
    // No PDF: nothing is started and nothing is said.
    app.rec.mailAppCalls.clear();
    app.rec.messages.clear();
    // Removes the PDF left by the earlier Export calls, or ExportNothing's path would still exist.
    QFile::remove(app.docs.file(PdfName()));
    EXPECT_EQ(MailViaMailApp(g, ExportNothing()), MailOutcome::NoPdf);
    EXPECT_TRUE(app.rec.mailAppCalls.isEmpty());
    EXPECT_TRUE(app.rec.messages.isEmpty());
}

// The real desktop hand-over: xdg-email with a stand-in mail program (MAILER) that records the
// mailto address it is given. Nothing passes through a shell of ours: quotes, "$(...)" and
// non-ASCII text arrive as typed.
TEST_F(MailTest, XdgEmailHandsEverythingToTheMailProgram)
{
    const QString record = app.docs.file("mailto.txt");
    const QString canary = app.docs.file("canary");
    // The mailer script writes its first argument, the mailto address, into mailto.txt.
    app.docs.WriteFile("fake-mailer.sh", "#!/bin/sh\nprintf '%s' \"$1\" > '" + record.toUtf8() + "'\n");
    QFile::setPermissions(app.docs.file("fake-mailer.sh"), QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    app.docs.WriteFile("fail-mailer.sh", "#!/bin/sh\nexit 1\n");
    QFile::setPermissions(app.docs.file("fail-mailer.sh"), QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    const QByteArray oldMailer = qgetenv("MAILER");
    // Runs the real desktop hand-over in place of the TestApp's recorder, so the program actually
    // starts.
    g.seams.runMailApp = RunDesktopMailApp;

    qputenv("MAILER", app.docs.file("fake-mailer.sh").toUtf8());
    // If any shell evaluated the subject, the command substitution would create the canary file.
    g.jargon.SetCaption(QStringLiteral("ListBoxItemKolvarn"), QStringLiteral("Werkbön \"$(touch ") + canary + ")\"");
    // Without an office address, the client is the only "to".
    g.settings.device.email.clear();
    // A space in the file name and "&" in the description must survive the percent-encoding of the
    // mailto address.
    AddPhoto(QStringLiteral("foto a.jpg"), QStringLiteral("Voor & na"), "jpeg");
    EXPECT_EQ(MailViaMailApp(g, Export()), MailOutcome::MailAppOpened);
    EXPECT_TRUE(app.rec.messages.isEmpty());
    EXPECT_FALSE(QFile::exists(canary));

    const QString mailto = QString::fromUtf8(app.docs.ReadFile("mailto.txt"));
    ASSERT_TRUE(mailto.startsWith(QStringLiteral("mailto:?"))) << mailto.toStdString();
    QMultiMap<QString, QString> fields;
    // Skips "mailto:?" (8 characters), then splits the fields on "&" and each field at its first
    // "=".
    for (const QString& pair : mailto.mid(8).split('&')) {
        const qsizetype eq = pair.indexOf('=');
        fields.insert(pair.left(eq), QUrl::fromPercentEncoding(pair.mid(eq + 1).toUtf8()));
    }
    EXPECT_EQ(fields.values("to"), QStringList{"klant@example.com"});
    EXPECT_EQ(fields.value("subject"), MailSubject(g));
    // xdg-email ends the lines with CR LF itself (and, being a shell script, drops the last ones).
    EXPECT_EQ(fields.value("body"), MailBody(g).trimmed());
    QStringList attached = fields.values("attach");
    std::reverse(attached.begin(), attached.end()); // QMultiMap gives the latest first
    EXPECT_EQ(attached, (QStringList{app.docs.file(PdfName()), app.docs.file("foto a.jpg")}));

    // A mail program that does not start is the failure message.
    qputenv("MAILER", app.docs.file("fail-mailer.sh").toUtf8());
    EXPECT_EQ(MailViaMailApp(g, Export()), MailOutcome::MailAppFailed);
    EXPECT_EQ(app.rec.messages, QStringList{kMailAppMsg});

    // Puts back the MAILER value found at the start; an empty one is unset again.
    if (oldMailer.isEmpty())
        qunsetenv("MAILER");
    else
        qputenv("MAILER", oldMailer);
}

TEST(RunDesktopMailApp, ExitCodes)
{
    // The program's exit code is returned as it is; a program that cannot be started gives -1.
    EXPECT_EQ(RunDesktopMailApp("/bin/sh", {"-c", "exit 3"}), 3);
    EXPECT_EQ(RunDesktopMailApp("/bin/sh", {"-c", "exit 0"}), 0);
    EXPECT_EQ(RunDesktopMailApp("/nonexistent/xdg-email", {}), -1);
}
