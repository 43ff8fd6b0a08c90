#include "Unit_SolarDate.h"

namespace {
constexpr qint64 PersianEpoch = 1948320; // Julian day of 1 Farvardin of year 1
constexpr int DaysBeforeMonth[12] = {0, 31, 62, 93, 124, 155, 186, 216, 246, 276, 306, 336};

qint64 floorDiv(qint64 a, qint64 b)
{
    return a / b - ((a % b != 0) && ((a < 0) != (b < 0)));
}

bool gregorianLeap(int y)
{
    return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
}
} // namespace

QString fGregorianToSolar(const QDate &date)
{
    const QDate d = date.year() < 100 ? date.addYears(1900) : date;
    const qint64 days = d.toJulianDay() - PersianEpoch;
    const qint64 year = 1 + floorDiv(33 * days + 3, 12053);
    const qint64 dayOfYear = days - (365 * (year - 1) + floorDiv(8 * year + 21, 33));
    const int month = dayOfYear < 216 ? int(dayOfYear / 31) : int((dayOfYear - 6) / 30);
    const int day = int(dayOfYear) - DaysBeforeMonth[month] + 1;
    return QStringLiteral("%1/%2/%3")
        .arg(year)
        .arg(month + 1, 2, 10, QLatin1Char('0'))
        .arg(day, 2, 10, QLatin1Char('0'));
}

bool fLeapYear(int year, int type)
{
    int y = year;
    if (type == 1)
        y += year < 100 ? 1921 : (year > 100 ? 621 : 0);
    else if (type == 0 && year < 100)
        y += 1900;
    return gregorianLeap(y);
}
