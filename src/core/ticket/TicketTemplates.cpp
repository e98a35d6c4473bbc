/*
 * Keeps named ticket templates in the sjabloon table: saving copies the client texts, work
 * location, work lines, kinds, parts lines and rates of the current ticket into a row, and
 * starting a ticket from a template copies them back over a fresh ticket. Every public function
 * except Find opens its own Templates cursor, and Find goes through List, which reads every row.
 * Names are trimmed and matched case-insensitively through Find, so each name is used by one
 * template. Edits go through the local changing, which posts the row or cancels it.
 */
#include "core/ticket/TicketTemplates.h"

#include "core/base/KVError.h"
#include "core/session/Session.h"
#include "core/document/KVGrid.h"
#include "core/store/KVid.h"
#include "core/store/Table.h"

#include <algorithm>

namespace TicketTemplates {
namespace {

const QString kTable = QStringLiteral("sjabloon");

QString col(const char* stem, int k) { return QLatin1String(stem) + QString::number(k); }

// The client's texts and the work location: what a template keeps of the general page.
const std::pair<const char*, QString TBon::*> kTexts[] = {
    {"opdrachtgever", &TBon::opdrachtgever}, {"contactpers", &TBon::contactpers}, {"email", &TBon::email},
    {"adres", &TBon::adres},                 {"pcplaats", &TBon::pcplaats},       {"werklocatie", &TBon::werklocatie},
};
// The client's rates, which picking the client puts into a ticket.
const std::pair<const char*, double TBon::*> kRates[] = {
    {"uurprijswerk", &TBon::uurprijswerk}, {"uurprijsover", &TBon::uurprijsover}, {"uurprijsreis", &TBon::uurprijsreis},
    {"kmprijs", &TBon::kmprijs},           {"percob", &TBon::percob},
};

// A cursor of its own over the templates: no other cursor of the program moves with it.
struct Templates {
    // The table is opened at construction, and each public function makes its own Templates, so no
    // cursor carries over between calls.
    explicit Templates(Session& g) : table(g.db(), kTable, QStringLiteral("naam")) { table.Open(); }
    Table table;
};

// Only what a template holds is written: not the number, date, days, photos or signatures of the
// ticket.
void writeContents(Table& t, const TBon& b)
{
    for (const auto& [column, field] : kTexts)
        t.SetString(QLatin1String(column), b.*field);
    t.SetString(QStringLiteral("werkzh"), JoinLines(b.werkzh));
    for (int k = 1; k <= 10; ++k)
        t.SetBoolean(col("tw", k), b.tw[k]);
    for (int k = 7; k <= 10; ++k)
        t.SetString(col("twd", k), b.twd[k]);
    WritePartsLines(t, b);
    for (const auto& [column, field] : kRates)
        t.SetFloat(QLatin1String(column), b.*field);
    t.SetBoolean(QStringLiteral("autocomp"), b.autocomp);
    t.SetBoolean(QStringLiteral("prijsinc"), b.prijsinc);
}

// The template's contents onto a ticket; the other fields of the ticket stay as they are.
void readContents(const Table& t, TBon& b)
{
    for (const auto& [column, field] : kTexts)
        b.*field = t.AsString(QLatin1String(column));
    b.werkzh = SplitLines(t.AsString(QStringLiteral("werkzh")));
    for (int k = 1; k <= 10; ++k)
        b.tw[k] = t.AsBoolean(col("tw", k));
    for (int k = 7; k <= 10; ++k)
        b.twd[k] = t.AsString(col("twd", k));
    ReadPartsLines(t, b);
    for (const auto& [column, field] : kRates)
        b.*field = t.AsFloat(QLatin1String(column));
    b.autocomp = t.AsBoolean(QStringLiteral("autocomp"));
    b.prijsinc = t.AsBoolean(QStringLiteral("prijsinc"));
}

// Runs a change of the current row; a failure cancels it before it goes on.
template <class F> void changing(Table& t, F&& change)
{
    try {
        change();
        t.Post();
    } catch (...) {
        t.Cancel();
        throw;
    }
}

} // namespace

QList<TicketTemplate> List(Session& g)
{
    Templates templates(g);
    Table& t = templates.table;
    QList<TicketTemplate> list;
    // IsEmpty is tested before each row, so an empty table gives an empty list without reading a
    // field.
    for (t.First(); !t.IsEmpty() && !t.Eof(); t.Next())
        list.append({t.AsString(QStringLiteral("id")), t.AsString(QStringLiteral("naam")),
                     t.AsString(QStringLiteral("opdrachtgever"))});
    // Locale-aware order of naam; stable_sort keeps equal names in table order.
    std::stable_sort(list.begin(), list.end(), [](const TicketTemplate& a, const TicketTemplate& b) {
        return a.naam.localeAwareCompare(b.naam) < 0;
    });
    return list;
}

std::optional<TicketTemplate> Find(Session& g, const QString& name)
{
    const QString wanted = name.trimmed();
    // Both names are trimmed and compared case-insensitively, so ' Name ' finds 'name'; the first
    // match in sorted order is returned.
    for (const TicketTemplate& t : List(g))
        if (t.naam.trimmed().compare(wanted, Qt::CaseInsensitive) == 0)
            return t;
    return std::nullopt;
}

QString SaveCurrentTicket(Session& g, const QString& name)
{
    const QString naam = name.trimmed();
    if (naam.isEmpty())
        throw KVError(g.Translate(QStringLiteral("Geef het sjabloon een naam.")));
    // Find runs on its own cursor before this one opens; a name already in use overwrites that
    // template under its id, otherwise a new id and a new row are made.
    const std::optional<TicketTemplate> existing = Find(g, naam);
    Templates templates(g);
    Table& t = templates.table;
    QString id;
    if (existing && t.Locate(QStringLiteral("id"), existing->id)) {
        id = existing->id;
        t.Edit();
    } else {
        id = NewRecordId(g);
        t.Append();
    }
    changing(t, [&] {
        t.SetString(QStringLiteral("id"), id);
        t.SetString(QStringLiteral("naam"), naam);
        writeContents(t, g.bon);
    });
    return id;
}

bool Rename(Session& g, const QString& id, const QString& name)
{
    const QString naam = name.trimmed();
    if (naam.isEmpty())
        return false;
    const std::optional<TicketTemplate> same = Find(g, naam);
    // A name held by another template is refused, but a template may be renamed to another case of
    // its own name.
    if (same && same->id != id)
        return false;
    Templates templates(g);
    Table& t = templates.table;
    if (!t.Locate(QStringLiteral("id"), id))
        return false;
    t.Edit();
    changing(t, [&] { t.SetString(QStringLiteral("naam"), naam); });
    return true;
}

bool Remove(Session& g, const QString& id)
{
    Templates templates(g);
    Table& t = templates.table;
    if (!t.Locate(QStringLiteral("id"), id))
        return false;
    t.Delete();
    return true;
}

std::optional<TicketDetails> NewBonFromTemplate(Session& g, const QString& id)
{
    // The template is read into a scratch ticket inside this block, so its cursor is gone before
    // NewBon; an unknown id returns nullopt and starts no ticket.
    TBon contents;
    {
        Templates templates(g);
        Table& t = templates.table;
        if (!t.Locate(QStringLiteral("id"), id))
            return std::nullopt;
        readContents(t, contents);
    }
    // NewBon sets up the fresh current ticket and its details; only the template's fields are then
    // copied over it, and the number and other fields of the new ticket stay.
    TicketDetails details = NewBon(g);
    TBon& b = g.bon;
    for (const auto& [column, field] : kTexts)
        b.*field = contents.*field;
    b.werkzh = contents.werkzh;
    b.tw = contents.tw;
    b.twd = contents.twd;
    b.numodd = contents.numodd;
    b.numnodig = contents.numnodig;
    b.gebruikt = contents.gebruikt;
    b.benodigd = contents.benodigd;
    for (const auto& [column, field] : kRates)
        b.*field = contents.*field;
    b.autocomp = contents.autocomp;
    b.prijsinc = contents.prijsinc;

    // The date is today as g.seams reports it, with its week number, never anything from the
    // template.
    const QDate today = g.seams.Now().date();
    b.datum = FormatDatum(today);
    b.week = today.weekNumber();
    details.algemeen = b.datum;
    const QString summary = TypeSummary(g);
    details.type = summary.isEmpty() ? NoDetail() : summary;
    // The document reserves rows for at least the template's lines, as on a load.
    AdjustDocumentPlanToTicket(g, b.numodd, b.numnodig);
    return details;
}

} // namespace TicketTemplates
