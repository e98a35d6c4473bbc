/*
 * Keeps two lines of the sync page's status, the last good exchange and the last error, as one row
 * each in the local table syncstatus, keyed by item "ok" or "error". Each Note call stamps the
 * current time and overwrites that item's row, so only the latest of each kind survives.
 * LastExchange and LastError read the row back and give an empty Event, whose invalid time means
 * never, when there is none. InWords turns a connection error code into a translated phrase
 * followed by the code and the server's text.
 */
#include "core/cloud/CloudStatus.h"

#include "core/document/DocumentContext.h"
#include "core/base/Log.h"
#include "core/store/Database.h"
#include "core/store/Table.h"

#include <errmsg.h>
#include <mysqld_error.h>

namespace {
const QString kOk = QStringLiteral("ok");
const QString kError = QStringLiteral("error");
const QString kTable = QStringLiteral("syncstatus");
} // namespace

CloudStatus::CloudStatus(DocumentContext& global) : g(global) {}

// A good exchange stores an empty detail, so a text left over from an earlier write of this item
// is cleared.
void CloudStatus::NoteExchange() { write(kOk, {g.seams.Now(), {}}); }

void CloudStatus::NoteError(int code, const QString& text) { write(kError, {g.seams.Now(), InWords(code, text)}); }

void CloudStatus::NoteUnreachable()
{
    write(kError, {g.seams.Now(), g.Translate(QStringLiteral("Geen internetverbinding."))});
}

CloudStatus::Event CloudStatus::LastExchange() { return read(kOk); }

CloudStatus::Event CloudStatus::LastError() { return read(kError); }

// Several codes share one phrase; any code not listed gets the general phrase. For an unlisted
// code 42 with text "boom" the result is the translated general phrase followed by " (42: boom)".
QString CloudStatus::InWords(int code, const QString& text) const
{
    QString words;
    switch (code) {
    case CR_CONNECTION_ERROR:
    case CR_CONN_HOST_ERROR:
    case CR_UNKNOWN_HOST:
    case CR_SSL_CONNECTION_ERROR:
        words = QStringLiteral("Geen verbinding met server.");
        break;
    case CR_SERVER_GONE_ERROR:
    case CR_SERVER_LOST:
    case CR_SERVER_LOST_EXTENDED:
    case ER_CONNECTION_KILLED:
        words = QStringLiteral("De verbinding met de server is verbroken.");
        break;
    case ER_ACCESS_DENIED_ERROR:
    case ER_DBACCESS_DENIED_ERROR:
    case ER_TABLEACCESS_DENIED_ERROR:
    case ER_COLUMNACCESS_DENIED_ERROR:
        words = QStringLiteral("De server weigert deze gebruiker of dit wachtwoord.");
        break;
    case ER_NO_SUCH_TABLE:
        words = QStringLiteral("Een inbox ontbreekt op de server.");
        break;
    case ER_LOCK_WAIT_TIMEOUT:
    case ER_LOCK_DEADLOCK:
        words = QStringLiteral("De server was te lang bezet.");
        break;
    default:
        words = QStringLiteral("De server meldt een fout.");
        break;
    }
    return g.Translate(words) + QStringLiteral(" (") + QString::number(code) + QStringLiteral(": ") + text + QLatin1Char(')');
}

void CloudStatus::write(const QString& item, const Event& e)
{
    // With the local store closed nothing is noted and no error is raised.
    if (!g.db().IsOpen())
        return;
    try {
        Table t(g.db(), kTable);
        t.Open();
        // One row per item: an existing row is edited in place, otherwise a row is added and its
        // key set.
        if (t.Locate(QStringLiteral("item"), item)) {
            t.Edit();
        } else {
            t.Append();
            t.SetString(QStringLiteral("item"), item);
        }
        // Written with milliseconds in ISO form, the same format read parses back.
        t.SetString(QStringLiteral("moment"), e.at.toString(Qt::ISODateWithMs));
        // The detail is capped at 500 characters, server text included.
        t.SetString(QStringLiteral("detail"), e.detail.left(500));
        t.Post();
    } catch (const UserError& err) {
        // The status is a courtesy; a store that cannot take it loses only the line shown.
        qCWarning(logCloud).noquote() << "sync status not stored:" << err.text();
    }
}

CloudStatus::Event CloudStatus::read(const QString& item)
{
    // A closed store, a missing row and a failing read all give the empty Event.
    if (!g.db().IsOpen())
        return {};
    try {
        Table t(g.db(), kTable);
        t.Open();
        if (!t.Locate(QStringLiteral("item"), item))
            return {};
        return {QDateTime::fromString(t.AsString(QStringLiteral("moment")), Qt::ISODateWithMs), t.AsString(QStringLiteral("detail"))};
    } catch (const UserError&) {
        return {};
    }
}
