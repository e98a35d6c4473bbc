/*
 * Converts between times and fractional hours, and steps values by fixed amounts. Times move by
 * half-hours, and stepping down stops below 00:30. Kilometres stay within 0..MaxKilometers, and a
 * weekday number maps to a date in today's Monday-based week.
 */
#include "core/ticket/DayMath.h"

#include <algorithm>
#include <cmath>

namespace DayMath {

double HoursOf(const QTime& time)
{
    if (!time.isValid())
        return 0;
    return time.hour() + time.minute() / 60.0;
}

QTime TimeOfHours(double x)
{
    if (!std::isfinite(x))
        return QTime(0, 0);
    const double hour = std::trunc(x);
    // nearbyint rounds halves to the even number in the default rounding mode.
    const double minute = std::nearbyint((x - hour) * 60.0);
    // The result is clamped to 00:00..23:59, so 24.5 gives 23:59 and -1 gives 00:00.
    const double total = std::clamp(hour * 60.0 + minute, 0.0, 23.0 * 60 + 59);
    const int minutes = static_cast<int>(total);
    return QTime(minutes / 60, minutes % 60);
}

QTime StepUp(const QTime& time)
{
    return time.addSecs(30 * 60); // addSecs wraps around midnight
}

QTime StepDown(const QTime& time)
{
    // Below 00:30 the time is kept as it is, so stepping down never wraps past midnight.
    if (HoursOf(time) < 0.5)
        return time;
    return time.addSecs(-30 * 60);
}

int StepKilometers(int km, int delta)
{
    return std::clamp(km + delta, 0, MaxKilometers);
}

QDate ProposedDate(const QDate& today, int day)
{
    // dayOfWeek runs from 1 (Monday) to 7. On a Wednesday, day 1 gives the Monday two days
    // earlier.
    return today.addDays(day - today.dayOfWeek());
}

} // namespace DayMath
