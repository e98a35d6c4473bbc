/*
 * Tests for the day and ticket-text helpers. They cover how decimal hours and clock times convert
 * into each other, how times and kilometres step and where they stop, and which date is proposed
 * in the current week. They also cover day-first date parsing, the work-type summary, CR LF line
 * storage, and how the line maxima widen for a loaded ticket. Each test feeds fixed inputs and
 * checks exact results, so any change in rounding, wrapping or clamping shows up here.
 */
#include "TestSupport.h"
#include "core/base/Errors.h"
#include "core/ticket/DayMath.h"
#include "core/ticket/TicketStorage.h"

#include <gtest/gtest.h>

using namespace DayMath;

TEST(DayMath, HoursAndTimesConvertBothWays)
{
    // Each pair must convert exactly both ways, so only hours that are whole minutes appear; 0.1 h
    // is 6 minutes and 6 minutes is 0.1 h.
    const struct {
        double hours;
        QTime time;
    } cases[] = {
        {0, QTime(0, 0)},   {7.5, QTime(7, 30)},  {1.25, QTime(1, 15)}, {0.1, QTime(0, 6)},
        {23.5, QTime(23, 30)}, {8.75, QTime(8, 45)},
    };
    for (const auto& c : cases) {
        // The streamed value labels whichever case fails.
        EXPECT_EQ(TimeOfHours(c.hours), c.time) << c.hours;
        EXPECT_DOUBLE_EQ(HoursOf(c.time), c.hours) << c.time.toString().toStdString();
    }
    // Seconds are ignored; the minutes are rounded to the nearest.
    EXPECT_DOUBLE_EQ(HoursOf(QTime(2, 30, 59)), 2.5);
    // 1 + 1.4/60 hours is 61.4 minutes, which rounds down to 1:01, while 61.6 minutes rounds up to
    // 1:02.
    EXPECT_EQ(TimeOfHours(1 + 1.4 / 60), QTime(1, 1));
    EXPECT_EQ(TimeOfHours(1 + 1.6 / 60), QTime(1, 2));
    EXPECT_EQ(TimeOfHours(7.9999), QTime(8, 0));         // 60 minutes carry into the hour
    // Stored values outside a day do not make an invalid time.
    EXPECT_EQ(TimeOfHours(30), QTime(23, 59));
    // Negative hours clamp to midnight.
    EXPECT_EQ(TimeOfHours(-2), QTime(0, 0));
}

TEST(DayMath, TimeSteppersWrapAndStop)
{
    // Stepping up adds half an hour and wraps past midnight: 23:30 gives 0:00 and 23:45 gives
    // 0:15.
    EXPECT_EQ(StepUp(QTime(23, 30)), QTime(0, 0));
    EXPECT_EQ(StepUp(QTime(23, 45)), QTime(0, 15));
    EXPECT_EQ(StepUp(QTime(7, 0)), QTime(7, 30));
    // Stepping down does not wrap. 0:20 would go below midnight, so it stays unchanged, while 0:30
    // reaches exactly 0:00.
    EXPECT_EQ(StepDown(QTime(0, 20)), QTime(0, 20));
    EXPECT_EQ(StepDown(QTime(0, 45)), QTime(0, 15));
    EXPECT_EQ(StepDown(QTime(0, 30)), QTime(0, 0));
    // Kilometres step by the given delta but never go below 0 or above 10000.
    EXPECT_EQ(StepKilometers(0, -1), 0);
    EXPECT_EQ(StepKilometers(10000, 1), 10000);
    EXPECT_EQ(StepKilometers(12, 1), 13);
}

TEST(DayMath, ProposedDateIsThatWeekdayOfThisWeek)
{
    // The weekday runs from 1 for Monday to 7 for Sunday. From a Wednesday, 5 gives the Friday two
    // days later and 1 gives the Monday two days earlier.
    const QDate wednesday(2021, 3, 3);
    EXPECT_EQ(ProposedDate(wednesday, 5), QDate(2021, 3, 5));
    EXPECT_EQ(ProposedDate(wednesday, 1), QDate(2021, 3, 1));
    EXPECT_EQ(ProposedDate(wednesday, 7), QDate(2021, 3, 7));
    // On a Sunday, Monday is six days back.
    EXPECT_EQ(ProposedDate(QDate(2021, 3, 7), 1), QDate(2021, 3, 1));
}

TEST(ParseDate, ReadsDayMonthYearAndRefusesOtherForms)
{
    // Day, month and year must have two, two and four digits.
    EXPECT_EQ(ParseDate("05-03-2021"), QDate(2021, 3, 5));
    EXPECT_EQ(ParseDate("31/12/1999"), QDate(1999, 12, 31)); // only the positions count
    EXPECT_EQ(FormatDate(QDate(2021, 3, 5)), "05-03-2021");
    // Each rejected form breaks one rule: year first, missing leading zeros, empty, a day the
    // month lacks, letters, or a two-digit year.
    for (const char* bad : {"2021-03-05", "5-3-2021", "", "31-02-2021", "ab-cd-efgh", "05-03-21"})
        EXPECT_THROW(ParseDate(QString::fromLatin1(bad)), UserError) << bad;
}

TEST(TicketText, TypeSummaryFollowsCaptionsAndOwnNames)
{
    // Every ticked work type adds its caption followed by one space. Types 1 and 4 use built-in
    // captions.
    TestApp app(Edition::Dutch, false);
    Session& g = *app.g;
    g.ticket.workTypes[1] = g.ticket.workTypes[4] = true;
    EXPECT_EQ(TypeSummary(g), "Regie Meerwerk ");
    g.ticket.workTypes[8] = true;
    g.ticket.workTypeNames[8] = QStringLiteral("Storing");
    // A jargon caption replaces the built-in word for the same type, and type 8 shows the name
    // stored for it in workTypeNames.
    g.jargon.SetCaption(QStringLiteral("ListBoxItemRegie"), QStringLiteral("Uurloon"));
    EXPECT_EQ(TypeSummary(g), "Uurloon Meerwerk Storing ");
    EXPECT_EQ(TypeText(g, 7), "");
}

TEST(TicketText, LinesAreStoredWithCrLfAfterEachLine)
{
    // Every line, including the last, ends with CR LF. An empty list therefore stores nothing,
    // while one empty line stores a lone CR LF, and both round-trip.
    EXPECT_EQ(JoinLines({"a", "b"}), "a\r\nb\r\n");
    EXPECT_EQ(JoinLines({}), "");
    for (const QStringList& lines : {QStringList{"a", "", "ë€"}, QStringList{}, QStringList{""}, QStringList{"x", ""}})
        EXPECT_EQ(SplitLines(JoinLines(lines)), lines) << lines.join('|').toStdString();
    // A bare LF or a bare CR also ends a line when reading.
    EXPECT_EQ(SplitLines("a\nb\rc"), (QStringList{"a", "b", "c"}));
}

TEST(TicketText, MaximaWidenForALoadedTicket)
{
    // AdjustMaxima returns true only when it changes a maximum, and it keeps the two maxima at 13
    // together. With 8 and 5, ten used lines give 10 and 3, and a repeat call changes nothing. Six
    // needed lines then give 7 and 6.
    Settings s;
    s.device.maxUsedLines = 8;
    s.device.maxNeededLines = 5;
    EXPECT_TRUE(AdjustMaxima(s, 10, 0));
    EXPECT_EQ(s.device.maxUsedLines, 10);
    EXPECT_EQ(s.device.maxNeededLines, 3);
    EXPECT_FALSE(AdjustMaxima(s, 10, 0));
    EXPECT_TRUE(AdjustMaxima(s, 2, 6));
    EXPECT_EQ(s.device.maxUsedLines, 7);
    EXPECT_EQ(s.device.maxNeededLines, 6);
}
