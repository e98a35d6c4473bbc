/*
 * Computes the office report. ReportPeriod::Of turns a period kind and today into a first and last
 * day. Compute binds their DayKey values to one cached aggregate statement and reads back one row
 * per month and client, adding each row into the totals. MonthText turns a month key into a
 * caption in the document's language. ByClient folds the month rows into one row per client,
 * ordered by amount, with an overflow row. Statement builds its SQL once, on first use, from the
 * TicketFigures expressions.
 */
#include "core/office/TicketReport.h"

#include "core/office/TicketFigures.h"
#include "core/document/DocumentContext.h"
#include "core/ticket/TicketStorage.h"

#include <QHash>
#include <QLocale>
#include <QSqlQuery>
#include <algorithm>

namespace {

// Maps the caption language code to a locale; any other code, including an empty one, falls
// through to Dutch.
QLocale localeOf(const QString& languageCode)
{
    if (languageCode == QLatin1String("de"))
        return QLocale(QLocale::German, QLocale::Germany);
    if (languageCode == QLatin1String("us"))
        return QLocale(QLocale::English, QLocale::UnitedStates);
    if (languageCode == QLatin1String("es"))
        return QLocale(QLocale::Spanish, QLocale::Spain);
    if (languageCode == QLatin1String("fr"))
        return QLocale(QLocale::French, QLocale::France);
    return QLocale(QLocale::Dutch, QLocale::Netherlands); // the source texts
}

// The statement of the report: one row per month and client of the tickets whose date lies in
// the bound range (two DayKey values). Its WHERE clause names the indexed expression exactly.
// The figures of each ticket are computed once, in the materialized inner query, and the
// amounts taken from its sum there, instead of the sum again for each of the three.
QString reportStatement()
{
    using namespace TicketFigures;
    const QString b = QStringLiteral("b"), i = QStringLiteral("i"), p = QStringLiteral("p");
    // The placeholders are filled in two passes: the first nine arguments take %1 to %9, then the
    // second call, for which %10 to %13 are now the lowest left, fills in the date condition and
    // the three amount expressions over the inner aliases b, i and p. SQLite's total() gives 0.0,
    // not null, for a group whose values are all null.
    return QStringLiteral("WITH f AS MATERIALIZED (SELECT %1 AS m, ifnull(opdrachtgever,'') AS c, %2 AS w, %3 AS o, "
                          "%4 AS t, %5 AS k, %6 AS b, %7 AS i, %8 AS p FROM bon WHERE %9 BETWEEN ? AND ? AND %10) "
                          "SELECT m, c, count(*), total(w), total(o), total(t), total(k), total(%11), total(%12), "
                          "total(%13) FROM f GROUP BY 1, 2 ORDER BY 1, 2")
        .arg(MonthKey(), WorkHours(), Overtime(), TravelHours(), Distance(), AmountBase(), VatIncluded(), VatPercentage(),
             DayKey())
        .arg(IsDated(), TotalExOf(b, i, p), VatOf(b, i, p), TotalIncOf(b, i, p));
}

} // namespace

ReportPeriod ReportPeriod::Of(Kind kind, const QDate& today, const QDate& from, const QDate& to)
{
    ReportPeriod p;
    switch (kind) {
    case Kind::ThisWeek:
        // dayOfWeek runs from 1 for Monday to 7 for Sunday, so this steps back to Monday: a
        // Wednesday (3) goes back 2 days, and a Monday stays put.
        p.from = today.addDays(1 - today.dayOfWeek());
        p.to = p.from.addDays(6);
        break;
    case Kind::ThisMonth:
        p.from = QDate(today.year(), today.month(), 1);
        // One month on from the first, less a day, is the month's last day: from 1 February this
        // gives 28 or 29 February.
        p.to = p.from.addMonths(1).addDays(-1);
        break;
    case Kind::LastMonth:
        // Stepping back from the first of this month, not from today, makes from the first of the
        // previous month whatever today's day is.
        p.from = QDate(today.year(), today.month(), 1).addMonths(-1);
        p.to = p.from.addMonths(1).addDays(-1);
        break;
    case Kind::Range:
        // A reversed pair is swapped, so the period runs from the earlier date to the later one.
        p.from = std::min(from, to);
        p.to = std::max(from, to);
        break;
    }
    return p;
}

QString ReportPeriod::Text() const
{
    if (from == to)
        return FormatDate(from);
    return FormatDate(from) + QStringLiteral(" - ") + FormatDate(to);
}

QString ReportPeriod::FileText() const
{
    if (from == to)
        return from.toString(Qt::ISODate);
    // A period from the 1st to the last day of that same month is named by the month alone: 1 to
    // 31 March 2021 gives "2021-03", while 1 to 30 March falls through to the two-date form.
    if (from.day() == 1 && to == from.addMonths(1).addDays(-1))
        return from.toString(QStringLiteral("yyyy-MM"));
    return from.toString(Qt::ISODate) + QLatin1Char('_') + to.toString(Qt::ISODate);
}

// Sums every count and amount but leaves month and client untouched, so a sum row keeps whatever
// labels it was given.
void ReportRow::Add(const ReportRow& o)
{
    tickets += o.tickets;
    work += o.work;
    overtime += o.overtime;
    travel += o.travel;
    distance += o.distance;
    totalEx += o.totalEx;
    vat += o.vat;
    totalInc += o.totalInc;
}

namespace TicketReport {

TicketReportData Compute(DocumentContext& g, const ReportPeriod& period)
{
    TicketReportData report;
    report.period = period;
    // An invalid period returns the empty report with zero totals and runs no query.
    if (!period.IsValid())
        return report;
    // The first and last day fill the two BETWEEN parameters of Statement, in that order.
    QSqlQuery q = TicketFigures::Select(g, Statement(),
                                        {TicketFigures::DayKeyOf(period.from), TicketFigures::DayKeyOf(period.to)});
    while (q.next()) {
        ReportRow r;
        r.month = q.value(0).toString();
        r.client = q.value(1).toString();
        r.tickets = q.value(2).toInt();
        r.work = q.value(3).toDouble();
        r.overtime = q.value(4).toDouble();
        r.travel = q.value(5).toDouble();
        // total() sums distance as a real, so it is rounded to a whole number here; rows arrive
        // ordered by month, then client.
        r.distance = qRound64(q.value(6).toDouble());
        r.totalEx = q.value(7).toDouble();
        r.vat = q.value(8).toDouble();
        r.totalInc = q.value(9).toDouble();
        report.totals.Add(r);
        report.rows << r;
    }
    return report;
}

const QString& Statement()
{
    // Built once, on the first call, and shared after that; C++ makes this static initialization
    // thread-safe.
    static const QString statement = reportStatement();
    return statement;
}

QString MonthText(const DocumentContext& g, const QString& month)
{
    // "2021-03" becomes 1 March 2021; text that does not parse this way is returned unchanged.
    const QDate first = QDate::fromString(month + QStringLiteral("-01"), Qt::ISODate);
    if (!first.isValid())
        return month;
    const QLocale locale = localeOf(g.jargon.LanguageCode());
    return locale.standaloneMonthName(first.month(), QLocale::ShortFormat) + QLatin1Char(' ')
         + QString::number(first.year());
}

QList<ReportRow> ByClient(const TicketReportData& report, int limit, const QString& others)
{
    QList<ReportRow> clients;
    // Maps each client to its index in clients, so a client's sum row is made at its first
    // appearance and later rows are added into it.
    QHash<QString, int> at;
    for (const ReportRow& r : report.rows) {
        auto it = at.find(r.client);
        if (it == at.end()) {
            it = at.insert(r.client, int(clients.size()));
            ReportRow sum;
            sum.client = r.client;
            clients << sum;
        }
        clients[*it].Add(r);
    }
    // Highest totalEx first; on equal amounts, the larger sum of work, overtime and travel hours
    // comes first. stable_sort keeps first-appearance order among full ties.
    std::stable_sort(clients.begin(), clients.end(), [](const ReportRow& a, const ReportRow& b) {
        if (a.totalEx != b.totalEx)
            return a.totalEx > b.totalEx;
        return a.work + a.overtime + a.travel > b.work + b.overtime + b.travel;
    });
    // With more clients than limit, the first limit-1 stay and the rest fold into one row named
    // others, so exactly limit rows remain: 12 clients with limit 5 keep 4 and fold 8 into the
    // fifth. A limit of zero or less keeps them all.
    if (limit > 0 && clients.size() > limit) {
        ReportRow rest;
        rest.client = others;
        for (qsizetype i = limit - 1; i < clients.size(); ++i)
            rest.Add(clients[i]);
        clients.resize(limit - 1);
        clients << rest;
    }
    return clients;
}

} // namespace TicketReport
