// The export's rows: the tickets read from their bon rows, the two sheets made of them, the files written.
#include "core/office/TicketExport.h"
#include "core/ticket/Ticket.h"

#include "core/office/TicketFigures.h"
#include "core/base/Errors.h"
#include "core/document/DocumentContext.h"
#include "core/settings/Language.h"
#include "core/base/Log.h"
#include "core/document/Amounts.h"
#include "core/schema/LocalStore.h"
#include "core/store/Table.h"
#include "core/ticket/TicketStorage.h"

#include <QLocale>
#include <QSaveFile>
#include <QSqlQuery>
#include <algorithm>
#include <cmath>

namespace TicketExport {
namespace {


// col("prijs", 3) gives "prijs3".
QString col(const char* stem, int k) { return QLatin1String(stem) + QString::number(k); }

// A stored number as the ticket's load reads it: null is 0, a fraction is rounded, a text that
// is no number counts as 0 here (the export reports, it does not refuse a ticket).
qint64 integerOf(const QVariant& v)
{
    if (v.isNull())
        return 0;
    // llround rounds half away from zero: 2.5 gives 3 and -2.5 gives -3.
    if (v.typeId() == QMetaType::Double)
        return std::llround(v.toDouble());
    bool ok = false;
    const qint64 i = v.toLongLong(&ok);
    if (ok)
        return i;
    // A text such as " 4.6 " is trimmed and read as 4.6, giving 5. An infinite or unreadable text
    // gives 0.
    const double d = ColumnText(v).trimmed().toDouble(&ok);
    return ok && std::isfinite(d) ? std::llround(d) : 0;
}

double floatOf(const QVariant& v)
{
    bool ok = false;
    const double d = v.isNull() ? 0 : v.toDouble(&ok);
    return ok ? d : 0;
}

// Keeps null apart from 0. A null comes from the TicketFigures amounts when autocomp is off, and
// it becomes an empty cell, not a zero amount.
std::optional<double> amountOf(const QVariant& v)
{
    if (v.isNull())
        return std::nullopt;
    return floatOf(v);
}

// An amount as the document shows it: rounded the way AmountText rounds, so that the cells of
// the spreadsheet add up to what the tickets say.
double shownAmount(double value)
{
    // Infinite and NaN values are passed through, as is any value whose text the default locale
    // cannot read back. Otherwise the shown text is parsed with the same locale AmountText writes
    // in, so a value shown as "12,35" becomes 12.35.
    if (!std::isfinite(value))
        return value;
    bool ok = false;
    const double shown = QLocale().toDouble(AmountText(value), &ok);
    return ok ? shown : value;
}

QVariant amountCell(const std::optional<double>& value)
{
    return value ? QVariant(shownAmount(*value)) : QVariant();
}

// The statement that reads one ticket by rowid: the figures its document computes, then the
// 13 column groups of its parts lines.
QString ticketStatement()
{
    using namespace TicketFigures;
    // The order here fixes the positions readTicket reads: 0 to 13 are the single fields, and from
    // 14 come the parts groups of four.
    QStringList fields = {QStringLiteral("bonnr"), QStringLiteral("datum"), QStringLiteral("opdrachtgever"),
                          QStringLiteral("werklocatie"), WorkHours(), Overtime(), TravelHours(), Distance(),
                          TotalEx(), Vat(), TotalInc(), Signed(), QStringLiteral("numodd"), QStringLiteral("numnodig")};
    for (int k = 1; k <= MaxPartLines; ++k)
        fields << col("bestelnr", k) << col("aantal", k) << col("omschr", k) << col("prijs", k);
    return QStringLiteral("SELECT ") + fields.join(QStringLiteral(", ")) + QStringLiteral(" FROM bon WHERE rowid = ?");
}
// Fourteen single fields stand before the first group in ticketStatement. Changing that list moves
// this number.
constexpr int kFirstGroup = 14; // the position of bestelnr1 in ticketStatement

ExportTicket readTicket(const QSqlQuery& q)
{
    ExportTicket t;
    t.number = ColumnText(q.value(0));
    t.date = ColumnText(q.value(1));
    t.client = ColumnText(q.value(2));
    t.workLocation = ColumnText(q.value(3));
    t.work = floatOf(q.value(4));
    t.overtime = floatOf(q.value(5));
    t.travel = floatOf(q.value(6));
    t.distance = integerOf(q.value(7));
    t.totalEx = amountOf(q.value(8));
    t.vat = amountOf(q.value(9));
    t.totalInc = amountOf(q.value(10));
    t.isSigned = integerOf(q.value(11)) != 0;
    // The counts are held inside the 13 groups, as the ticket's load holds them.
    const int used = int(std::clamp<qint64>(integerOf(q.value(12)), 0, MaxPartLines));
    const int needed = int(std::clamp<qint64>(integerOf(q.value(13)), 0, MaxPartLines - used));
    for (int k = 1; k <= used + needed; ++k) {
        // Group k starts four columns after group k-1. For k = 2 that is 14 + 4 = 18, the column
        // of bestelnr2.
        const int at = kFirstGroup + (k - 1) * 4;
        ExportPartLine line;
        line.used = k <= used;
        line.partNumber = ColumnText(q.value(at));
        line.quantity = integerOf(q.value(at + 1));
        line.description = ColumnText(q.value(at + 2));
        line.price = floatOf(q.value(at + 3));
        t.lines << line;
    }
    return t;
}

QString header(const DocumentContext& g, const char* caption)
{
    return CapitalizeFirst(g.jargon.Caption(QLatin1String(caption)));
}

} // namespace

// A closed table gives no rowids. first is raised to 0 and last lowered to the last record, so a
// range past the end yields only the rows that exist. A negative rowid from RowIdAt is skipped.
QList<qint64> RowIds(DocumentContext& g, int first, int last)
{
    QList<qint64> rowids;
    Table& t = g.Tickets();
    if (!t.IsOpen())
        return rowids;
    last = std::min(last, t.RecordCount() - 1);
    for (int p = std::max(first, 0); p <= last; ++p) {
        const qint64 rowid = t.RowIdAt(p);
        if (rowid >= 0)
            rowids << rowid;
    }
    return rowids;
}

QList<ExportTicket> ReadTickets(DocumentContext& g, const QList<qint64>& rowids)
{
    QList<ExportTicket> tickets;
    if (rowids.isEmpty())
        return tickets;
    // The statement is prepared once, for the first rowid. Each later ticket only rebinds the one
    // parameter.
    QSqlQuery q = TicketFigures::Select(g, ticketStatement(), {rowids.first()});
    for (int i = 0; i < rowids.size(); ++i) {
        if (i > 0) {
            q.bindValue(0, rowids[i]);
            // A failed exec is run again through Select, which either works or throws UserError
            // with the database's message.
            if (!q.exec())
                q = TicketFigures::Select(g, ticketStatement(), {rowids[i]}); // throws with the database's text
        }
        // A rowid with no bon row gives no ticket, so the list can be shorter than rowids.
        if (q.next())
            tickets << readTicket(q);
        // finish frees the result set before the next bindValue and exec reuse the query.
        q.finish();
    }
    return tickets;
}

ExportTable TicketTable(const DocumentContext& g, const QList<ExportTicket>& tickets)
{
    ExportTable table;
    table.name = g.jargon.Caption(QStringLiteral("ListBoxItemKolvarn"));
    // The column order here must match the order of the values appended per row below.
    table.columns = {
        {g.Translate(QStringLiteral("Bonnr")), CellKind::Text},
        {g.Translate(QStringLiteral("Datum")), CellKind::Date},
        {header(g, "ListBoxItemOpdrachtgever"), CellKind::Text},
        {header(g, "ListBoxItemWerkLocatie"), CellKind::Text},
        {header(g, "ListBoxItemWerktijd"), CellKind::Hours},
        {header(g, "ListBoxItemOverwerk"), CellKind::Hours},
        {header(g, "ListBoxItemReistijd"), CellKind::Hours},
        {g.settings.regional.distanceUnit, CellKind::Integer},
        {g.Translate(QStringLiteral("Totaal")) + QStringLiteral(" Ex"), CellKind::Amount},
        {g.Translate(QStringLiteral("BTW")), CellKind::Amount},
        {g.Translate(QStringLiteral("Totaal")) + QStringLiteral(" Inc"), CellKind::Amount},
        {g.Translate(QStringLiteral("Ondertekend")), CellKind::Boolean},
    };
    for (const ExportTicket& t : tickets) {
        // The stored text is the fallback cell, and an empty date stays a null cell. A date
        // ParseDate reads replaces the text with a QDate.
        QVariant date = t.date.isEmpty() ? QVariant() : QVariant(t.date);
        try {
            if (!t.date.isEmpty())
                date = ParseDate(t.date);
        } catch (const UserError&) {
            // an unreadable date is exported as it is stored
        }
        table.rows.append({t.number, date, t.client, t.workLocation, t.work, t.overtime, t.travel, t.distance,
                           amountCell(t.totalEx), amountCell(t.vat), amountCell(t.totalInc), t.isSigned});
    }
    return table;
}

ExportTable PartsTable(const DocumentContext& g, const QList<ExportTicket>& tickets)
{
    ExportTable table;
    table.name = g.Translate(QStringLiteral("Onderdelen"));
    table.columns = {
        {g.Translate(QStringLiteral("Bonnr")), CellKind::Text},
        {g.Translate(QStringLiteral("Soort")), CellKind::Text},
        {g.Translate(QStringLiteral("Bestelnr")), CellKind::Text},
        {g.Translate(QStringLiteral("Aantal")), CellKind::Integer},
        {g.Translate(QStringLiteral("Omschrijving")), CellKind::Text},
        {g.Translate(QStringLiteral("Prijs")), CellKind::Amount},
        {g.Translate(QStringLiteral("Bedrag")), CellKind::Amount},
    };
    const QString used = g.Translate(QStringLiteral("Gebruikt"));
    const QString needed = g.Translate(QStringLiteral("Benodigd"));
    for (const ExportTicket& t : tickets)
        for (const ExportPartLine& l : t.lines) {
            // Needed parts carry a price but no amount, as on the document.
            const QVariant amount = l.used ? QVariant(shownAmount(double(l.quantity) * l.price)) : QVariant();
            // Each parts line is one row, repeating the ticket number so the line can be traced to
            // its ticket.
            table.rows.append({t.number, l.used ? used : needed, l.partNumber, l.quantity, l.description, shownAmount(l.price), amount});
        }
    return table;
}

QString PeriodName(const QList<ExportTicket>& tickets, const QDate& today)
{
    QDate from, to;
    // Only the earliest and the latest readable dates are kept. Tickets in any order give the same
    // period.
    for (const ExportTicket& t : tickets) {
        try {
            const QDate d = ParseDate(t.date);
            if (!from.isValid() || d < from)
                from = d;
            if (!to.isValid() || d > to)
                to = d;
        } catch (const UserError&) {
            // a ticket without a readable date does not move the period
        }
    }
    if (!from.isValid())
        return today.toString(Qt::ISODate);
    if (from == to)
        return from.toString(Qt::ISODate);
    // 2021-03-05 to 2021-03-28 gives "2021-03". 2021-03-30 to 2021-04-02 falls to the next line as
    // "2021-03-30_2021-04-02".
    if (from.year() == to.year() && from.month() == to.month())
        return from.toString(QStringLiteral("yyyy-MM"));
    return from.toString(Qt::ISODate) + QLatin1Char('_') + to.toString(Qt::ISODate);
}

QStringList Export(DocumentContext& g, int first, int last, ExportFormat format)
{
    const QList<ExportTicket> tickets = ReadTickets(g, RowIds(g, first, last));
    // The base name has no extension, e.g. the documents folder, then the file word, '-' and
    // "2021-03". Each format adds its own ending.
    const QString base = g.DocumentsFolder() + EditionInfo::PdfFileWord(g.edition) + QLatin1Char('-')
                       + PeriodName(tickets, g.seams.Now().date());
    const ExportTable ticketTable = TicketTable(g, tickets);
    const ExportTable partsTable = PartsTable(g, tickets);
    if (format == ExportFormat::Xlsx) {
        const QString path = base + QStringLiteral(".xlsx");
        WriteFile(g, path, XlsxDocument({ticketTable, partsTable}));
        return {path};
    }
    const CsvStyle style = CsvStyleFor(g);
    const QString ticketsPath = base + QStringLiteral(".csv");
    // The parts file is named after the translated sheet name, e.g. "Onderdelen" gives
    // base-onderdelen.csv. A name with no letters or digits falls back to "parts".
    QString partsWord = FileWord(partsTable.name);
    if (partsWord.isEmpty())
        partsWord = QStringLiteral("parts");
    const QString partsPath = base + QLatin1Char('-') + partsWord + QStringLiteral(".csv");
    // The two files are written one after the other. If the parts file fails, the tickets file is
    // already in place when the UserError is thrown.
    WriteFile(g, ticketsPath, CsvDocument(ticketTable, style));
    WriteFile(g, partsPath, CsvDocument(partsTable, style));
    return {ticketsPath, partsPath};
}

void WriteFile(const DocumentContext& g, const QString& path, const QByteArray& bytes)
{
    QSaveFile file(path);
    // QSaveFile writes to a temporary file and commit puts it in place, so a failure leaves any
    // old file as it was. A short write counts as a failure too.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
        // The reason is logged before the throw, so it is kept even if the caller only shows the
        // message.
        qCWarning(logDocument).noquote() << "export not written:" << path << "-" << file.errorString();
        throw UserError(g.Translate(QStringLiteral("Kan het bestand niet schrijven:")) + QLatin1Char(' ') + path
                      + QStringLiteral(" (") + file.errorString() + QLatin1Char(')'));
    }
}

QString FileWord(const QString& word)
{
    QString out;
    // The word is lowercased first, then spaces and punctuation are dropped: "Benodigd deel" gives
    // "benodigddeel".
    for (const QChar c : word.toLower())
        if (c.isLetterOrNumber())
            out += c;
    return out;
}

QString ExportedMessage(const DocumentContext& g, const QStringList& paths)
{
    // The translated line comes first, then one path per line, in the order Export returned them.
    return g.Translate(QStringLiteral("Opgeslagen in de documentenmap:")) + QLatin1Char('\n') + paths.join(QLatin1Char('\n'));
}

} // namespace TicketExport
