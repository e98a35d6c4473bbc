/*
 * Builds 15-character record identifiers from the device codes, the moment and a per-run counter,
 * writing each number as one or more base-62 digits through IdDigit.
 */
#include "core/store/RecordId.h"

#include "core/base/Errors.h"
#include "core/store/StoreContext.h"

// Digits first, then upper case, then lower case: 10 is 'A', 36 is 'a', 61 is 'z'.
QChar IdDigit(quint16 value)
{
    if (value < 10)
        return QLatin1Char(char('0' + value));
    if (value < 36)
        return QLatin1Char(char('A' + value - 10));
    if (value < 62)
        return QLatin1Char(char('a' + value - 36));
    throw UserError(QStringLiteral("ID overflow %1 ").arg(value));
}

QString NewRecordId(IdState& ids, const QString& location, const QString& machine, const QString& user, const QDateTime& moment)
{
    // 238327 is 62^3 - 1, the largest counter three digits hold.
    ids.counter = ids.counter >= 238327 ? 0 : ids.counter + 1;
    if (location.length() != 1 || machine.length() != 1 || user.length() != 2)
        throw UserError(QStringLiteral("lengte locatie, machine of gebruikerstring niet voldoende \"%1\" \"%2\" \"%3\" ").arg(location, machine, user));

    const QDate date = moment.date();
    const QTime time = moment.time();
    const int ms = time.msec();
    const int counter = ids.counter;
    // Each part must be below 62, so a year past 2061 throws in IdDigit. The counter takes three
    // digits: 4000 gives 1, 2 and 32, which is "12W".
    const quint16 parts[] = {
        quint16(date.year() - 2000), // a year before 2000 wraps to a large value
        quint16(date.month()),
        quint16(date.day()),
        quint16(time.hour()),
        quint16(time.minute()),
        quint16(time.second()),
        quint16(ms / 20),
        quint16(ms % 20),
        quint16(counter / 3844),
        quint16((counter % 3844) / 62),
        quint16(counter % 62),
    };
    // The four code characters plus eleven digits make the 15 characters reserved.
    QString id = location + machine + user;
    id.reserve(15);
    for (quint16 v : parts)
        id += IdDigit(v);
    return id;
}

// g.ids is both the counter that advances and the source of the three codes.
QString NewRecordId(StoreContext& g)
{
    return NewRecordId(g.ids, g.ids.location, g.ids.machine, g.ids.user, g.seams.Now());
}
