// The ticket's small rules: default prices, rates as stored and part-line maxima, dates and
// lines as stored, and the detail texts of the menus.
#include "core/ticket/TicketStorage.h"

#include "core/base/Errors.h"
#include "core/store/Table.h"
#include "core/ticket/TicketContext.h"

#include <QRegularExpression>
#include <algorithm>

namespace {

// The captions of kinds 1..6.
const char* const kTypeItems[] = {"ListBoxItemRegie",   "ListBoxItemProject", "ListBoxItemInspectie",
                                  "ListBoxItemMeerwerk", "ListBoxItemGereed",  "ListBoxItemWaakdienst"};

} // namespace

void TakeDefaultPrices(Ticket& ticket, const Settings::Device& device)
{
    ticket.rates = device.rates;
}

Rates ReadRates(const Table& t)
{
    Rates r;
    r.work = t.AsFloat(QStringLiteral("uurprijswerk"));
    r.overtime = t.AsFloat(QStringLiteral("uurprijsover"));
    r.travel = t.AsFloat(QStringLiteral("uurprijsreis"));
    r.distance = t.AsFloat(QStringLiteral("kmprijs"));
    r.vatPercentage = t.AsFloat(QStringLiteral("percob"));
    r.autoComp = t.AsBoolean(QStringLiteral("autocomp"));
    r.vatIncluded = t.AsBoolean(QStringLiteral("prijsinc"));
    return r;
}

void WriteRates(Table& t, const Rates& r)
{
    t.SetFloat(QStringLiteral("uurprijswerk"), r.work);
    t.SetFloat(QStringLiteral("uurprijsover"), r.overtime);
    t.SetFloat(QStringLiteral("uurprijsreis"), r.travel);
    t.SetFloat(QStringLiteral("kmprijs"), r.distance);
    t.SetFloat(QStringLiteral("percob"), r.vatPercentage);
    t.SetBoolean(QStringLiteral("autocomp"), r.autoComp);
    t.SetBoolean(QStringLiteral("prijsinc"), r.vatIncluded);
}

void KeepPartLineMaximaInRange(Settings::Device& device)
{
    // Used is clamped first and needed gets what remains: a maxUsedLines of 20 becomes
    // MaxPartLines and maxNeededLines then becomes 0.
    device.maxUsedLines = std::clamp(device.maxUsedLines, 0, MaxPartLines);
    device.maxNeededLines = std::clamp(device.maxNeededLines, 0, MaxPartLines - device.maxUsedLines);
}

QString NoDetail() { return QStringLiteral("...."); }

void CreateSignatureImages(TicketContext& g)
{
    g.ticket.clientSignature = SignatureCapture::BlankPicture(g.pads.Client().PictureSize());
    g.ticket.mechanicSignature = SignatureCapture::BlankPicture(g.pads.Mechanic().PictureSize());
}

QDate ParseDate(const QString& text)
{
    auto number = [&text](int from, int length) {
        const QString part = text.mid(from, length);
        // A part cut short by the end of the text fails the size check, and only ASCII digits
        // count, so a letter or a non-ASCII digit throws.
        bool digits = part.size() == length;
        for (QChar c : part)
            digits = digits && c.isDigit() && c.unicode() < 128;
        if (!digits)
            throw UserError(QStringLiteral("'%1' is not a valid date").arg(text));
        return part.toInt();
    };
    // The separators at positions 2 and 5 are never checked and characters after position 9 are
    // ignored; a day of 31 with month 02 passes the digit checks but fails isValid.
    const QDate date(number(6, 4), number(3, 2), number(0, 2));
    if (!date.isValid())
        throw UserError(QStringLiteral("'%1' is not a valid date").arg(text));
    return date;
}

QString FormatDate(const QDate& date) { return date.toString(QStringLiteral("dd-MM-yyyy")); }

QString TypeText(const TicketContext& g, int k)
{
    // Kinds 1 to 6 index kTypeItems at k - 1; a k outside 1..10 gives an empty name.
    if (k >= 1 && k <= 6)
        return g.jargon.Caption(QLatin1String(kTypeItems[k - 1]));
    if (k >= 7 && k <= 10)
        return g.ticket.workTypeNames[k];
    return {};
}

QString TypeSummary(const TicketContext& g)
{
    QString summary;
    // Empty when no kind is ticked; ReadTicket turns that into NoDetail.
    for (int k = 1; k <= 10; ++k)
        if (g.ticket.workTypes[k])
            summary += TypeText(g, k) + QLatin1Char(' ');
    return summary;
}

QString DayDetail(const Ticket& b, int d)
{
    // Only positive values count, so a day with zero or negative hours and kilometres shows
    // NoDetail even when it has a date.
    const bool used = b.workHours[d] > 0 || b.overtimeHours[d] > 0 || b.travelHours[d] > 0 || b.distance[d] > 0;
    return used ? b.dayDates[d] : NoDetail();
}

QString JoinLines(const QStringList& lines)
{
    QString text;
    for (const QString& line : lines)
        text += line + QStringLiteral("\r\n");
    return text;
}

QStringList SplitLines(const QString& text)
{
    if (text.isEmpty())
        return {};
    // CR LF, a lone CR and a lone LF each count as one break; CR LF is tried first so it is not
    // taken as two.
    static const QRegularExpression breaks(QStringLiteral("\r\n|\r|\n"));
    QStringList lines = text.split(breaks);
    // With "a\r\nb\r\n" the split gives a, b and an empty part, which is dropped; "a\r\n\r\n"
    // keeps one empty line, matching what JoinLines made of a and an empty line.
    if (lines.last().isEmpty())
        lines.removeLast(); // the break after the last line
    return lines;
}

bool AdjustMaxima(Settings& settings, int usedCount, int neededCount)
{
    int& used = settings.device.maxUsedLines;
    int& needed = settings.device.maxNeededLines;
    const int oldUsed = used, oldNeeded = needed;
    // Raising one maximum shrinks the other so both still add up to MaxPartLines: with 8 and 5 and
    // usedCount 10, used becomes 10 and needed 3; a needed count of 2 then changes nothing more
    // and true is returned.
    if (usedCount > used) {
        used = usedCount;
        needed = MaxPartLines - usedCount;
    }
    if (neededCount > needed) {
        needed = neededCount;
        used = MaxPartLines - neededCount;
    }
    return used != oldUsed || needed != oldNeeded;
}
