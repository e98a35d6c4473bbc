/*
 * Checks the money and time figures a ticket's document shows: the totals with and without VAT,
 * the week totals per kind with their amounts, and the text forms of hours and amounts. Each case
 * fills a ticket in a fresh test app, runs ComputeTicketTotals on it and formats the results with
 * AmountText or TimeText. The decimal separator of those texts follows the default locale, which
 * gives a comma in the Dutch cases.
 */
#include "TestSupport.h"
#include "core/document/Amounts.h"

#include <QLocale>
#include <gtest/gtest.h>

namespace {
// Builds a part line whose amount is already quantity times price, so line(2, 60.50) carries 121.
PartLine line(int aantal, double prijs)
{
    return {QStringLiteral("X"), aantal, QStringLiteral("part"), prijs, aantal * prijs};
}
}

// The examples of the amounts, as the sheet shows them.
TEST(Amounts, TicketTotals)
{
    struct Case {
        const char* name;
        std::function<void(Session&)> setup;
        const char *ex, *vat, *inc;
    };
    // As worked examples, 8 hours at 45 give 360, and 21% VAT adds 75.60 for 435.60 in all. With
    // prices that include VAT, 121 splits into 100 and 21.
    const Case cases[] = {
        {"prices include VAT, one used line 2 x 60.50",
         [](Session& g) { g.ticket.rates.vatIncluded = true; g.ticket.usedCount = 1; g.ticket.usedParts[1] = line(2, 60.50); },
         "100,00", "21,00", "121,00"},
        {"prices exclude VAT, 8 work hours at 45.00",
         [](Session& g) { g.ticket.workHours[3] = 8; g.ticket.rates.work = 45; },
         "360,00", "75,60", "435,60"},
        {"a needed line never counts",
         [](Session& g) { g.MaxNeededRows() = 2; g.ticket.neededCount = 1; g.ticket.neededParts[1] = line(3, 100); },
         "0,00", "0,00", "0,00"},
        {"used lines count only while the sheet has a used section",
         [](Session& g) { g.MaxUsedRows() = 0; g.ticket.usedCount = 1; g.ticket.usedParts[1] = line(1, 50); },
         "0,00", "0,00", "0,00"},
        {"all four rates and two lines",
         [](Session& g) {
             // Over seven days, 1.5, 0.25 and 0.5 hours and 10 km give 420 + 105 + 105 + 17.50.
             // The lines add 5.97 and 10, so the totals are 663.47 without VAT, 139.33 VAT and
             // 802.80 in all.
             for (int d = 1; d <= 7; ++d) { g.ticket.workHours[d] = 1.5; g.ticket.overtimeHours[d] = 0.25; g.ticket.travelHours[d] = 0.5; g.ticket.distance[d] = 10; }
             g.ticket.rates.work = 40; g.ticket.rates.overtime = 60; g.ticket.rates.travel = 30; g.ticket.rates.distance = 0.25;
             g.ticket.usedCount = 2; g.ticket.usedParts[1] = line(3, 1.99); g.ticket.usedParts[2] = line(1, 10);
         },
         "663,47", "139,33", "802,80"},
    };
    for (const Case& c : cases) {
        // Each case gets a fresh app, so a setup such as MaxUsedRows() = 0 cannot carry into the
        // next case.
        TestApp app(Edition::Dutch, false);
        Session& g = *app.g;
        g.ticket.rates.vatPercentage = 21;
        c.setup(g);
        // The second argument says whether used lines count; the fourth case sets the row count to
        // 0, so its line is ignored.
        const TicketTotals t = ComputeTicketTotals(g.ticket, g.MaxUsedRows() > 0);
        EXPECT_EQ(AmountText(t.totalEx), QString::fromUtf8(c.ex)) << c.name;
        EXPECT_EQ(AmountText(t.vatAmount), QString::fromUtf8(c.vat)) << c.name;
        EXPECT_EQ(AmountText(t.totalInc), QString::fromUtf8(c.inc)) << c.name;
    }
}

TEST(Amounts, WeekTotalsAndAmounts)
{
    TestApp app(Edition::Dutch, false);
    Session& g = *app.g;
    g.ticket.workHours = {0, 8, 8, 8, 8, 8, 1.75, 0};
    g.ticket.overtimeHours[2] = 2.5;
    g.ticket.travelHours[1] = 0.25;
    g.ticket.distance = {0, 10, 20, 0, 0, 0, 0, 5};
    g.ticket.rates.work = 50;
    g.ticket.rates.overtime = 75;
    g.ticket.rates.travel = 40;
    g.ticket.rates.distance = 0.5;
    // The stale 99s must not leak into the result, which is computed from the ticket alone.
    g.totals.weekAmounts.fill(99); // a previous fill
    const TicketTotals t = ComputeTicketTotals(g.ticket, g.MaxUsedRows() > 0);
    // Days 1 to 7 are summed: 8 × 5 + 1.75 = 41.75 hours of work, and 10 + 20 + 5 = 35 km.
    EXPECT_DOUBLE_EQ(t.weekTotals[1], 41.75);
    EXPECT_DOUBLE_EQ(t.weekTotals[2], 2.5);
    EXPECT_DOUBLE_EQ(t.weekTotals[3], 0.25);
    EXPECT_DOUBLE_EQ(t.weekTotals[4], 35);
    // Each amount is its total times its rate: 41.75 × 50 = 2087.5, 2.5 × 75 = 187.5, 0.25 × 40 =
    // 10 and 35 × 0.5 = 17.5, together 2302.5.
    EXPECT_DOUBLE_EQ(t.weekAmounts[1], 2087.5);
    EXPECT_DOUBLE_EQ(t.weekAmounts[2], 187.5);
    EXPECT_DOUBLE_EQ(t.weekAmounts[3], 10);
    EXPECT_DOUBLE_EQ(t.weekAmounts[4], 17.5);
    EXPECT_DOUBLE_EQ(t.totalEx, 2302.5);
    EXPECT_EQ(TimeText(t.weekTotals[1]), QStringLiteral("41:45"));
}

TEST(Amounts, TimeText)
{
    const std::pair<double, const char*> cases[] = {
        {0, "00:00"}, {0.25, "00:15"}, {7.5, "07:30"}, {23.75, "23:45"}, {24, "24:00"}, {41.75, "41:45"},
        {40.5, "40:30"}, {24.1, "24:06"}, {100 + 59.0 / 60, "100:59"},
        {0.1 + 0.2, "00:18"},             // floating-point noise does not show
        {23.9999, "24:00"}, {9.995, "10:00"}, {47.999, "48:00"}, // 60 minutes carry into the hour
        {-1.5, "-01:30"},
    };
    // Hours become hours and minutes, so 24.1 shows as 24:06. Minutes that round to 60 carry into
    // the hour, so 23.9999 shows 24:00.
    for (const auto& [hours, text] : cases)
        EXPECT_EQ(TimeText(hours), QString::fromUtf8(text)) << hours;
}

TEST(Amounts, AmountText)
{
    const std::pair<double, const char*> cases[] = {
        {0, "0,00"}, {360, "360,00"}, {75.6, "75,60"}, {435.6, "435,60"}, {1234.5, "1234,50"},
        {0.125, "0,13"}, {2.675, "2,68"}, {1.005, "1,01"}, // decimal halves round up, as on paper
        {0.004, "0,00"}, {0.006, "0,01"}, {-3.5, "-3,50"}, {-0.001, "0,00"}, {99.999, "100,00"},
        {1234567.891, "1234567,90"}, {12345678.9, "12345679,00"}, // eight significant digits
        {100.0 / 121 * 21, "17,36"},
    };
    // 2.675 and 1.005 lie just below the half as doubles, yet they still round up.
    for (const auto& [value, text] : cases)
        EXPECT_EQ(AmountText(value), QString::fromUtf8(text)) << value;
    // From 100 million up, and for -2.5e9, the text switches to exponent form without a '.'.
    for (double big : {1e8, 123456789.0, 99999999.5, -2.5e9}) {
        const QString t = AmountText(big);
        EXPECT_TRUE(t.contains(QLatin1Char('e'))) << big << " " << t.toStdString();
        EXPECT_FALSE(t.contains(QLatin1Char('.'))) << t.toStdString();
    }
}

TEST(Amounts, TheLocaleGivesTheSeparator)
{
    // The default locale is saved here and restored at the end, so later tests keep it. Neither
    // locale adds a thousands separator.
    const QLocale saved;
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedKingdom));
    EXPECT_EQ(AmountText(1234.5), QStringLiteral("1234.50"));
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    EXPECT_EQ(AmountText(1234.5), QStringLiteral("1234,50"));
    QLocale::setDefault(saved);
}
