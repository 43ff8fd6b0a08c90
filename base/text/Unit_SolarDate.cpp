#include "text/Unit_SolarDate.h"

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

// Digits only: a sign, a blank or a letter makes the part unreadable.
int number(const QString &text, int from, int length)
{
    const QString part = text.mid(from, length);
    if (part.isEmpty()) return 0;
    int n = 0;
    for (const QChar c : part) {
        if (c < u'0' || c > u'9') return 0;
        n = n * 10 + (c.unicode() - u'0');
    }
    return n;
}

bool validDate(const QString &text, int (*monthLength)(int, int))
{
    const QString t = text.trimmed();
    if (t.size() != 10) return false;
    const DateParts p = fDateParts(t);
    return p.day >= 1 && p.day <= monthLength(p.year, p.month);
}
} // namespace

QString fGregorianToSolar(const QDate &date)
{
    const QDate d = date.year() < 100 ? date.addYears(1900) : date;
    const qint64 days = d.toJulianDay() - PersianEpoch;
    const qint64 year = 1 + floorDiv(33 * days + 3, 12053);
    const qint64 dayOfYear = days - (365 * (year - 1) + floorDiv(8 * year + 21, 33));
    const int month = dayOfYear < 216 ? int(dayOfYear / 31) : int((dayOfYear - 6) / 30);
    return fDateText(int(year), month + 1, int(dayOfYear) - DaysBeforeMonth[month] + 1);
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

bool fSolarLeapYear(int year)
{
    const int r = int(year - 33 * floorDiv(year, 33));
    return r == 1 || r == 5 || r == 9 || r == 13 || r == 17 || r == 22 || r == 26 || r == 30;
}

int fSolarMonthLength(int year, int month)
{
    if (month < 1 || month > 12) return 0;
    if (month <= 6) return 31;
    if (month <= 11) return 30;
    return fSolarLeapYear(year) ? 30 : 29;
}

int fGregorianMonthLength(int year, int month)
{
    switch (month) {
    case 2:
        return gregorianLeap(year) ? 29 : 28;
    case 4:
    case 6:
    case 9:
    case 11:
        return 30;
    default:
        return month >= 1 && month <= 12 ? 31 : 0;
    }
}

DateParts fDateParts(const QString &date)
{
    return {number(date, 0, 4), number(date, 5, 2), number(date, 8, 2)};
}

QString fDateText(int year, int month, int day)
{
    QString y = QString::number(year);
    if (y.size() < 4) y.prepend(u'0');
    return QStringLiteral("%1/%2/%3")
        .arg(y)
        .arg(month, 2, 10, QLatin1Char('0'))
        .arg(day, 2, 10, QLatin1Char('0'));
}

QDate fEncodeDate(int year, int month, int day)
{
    if (year < 1 || year > 9999 || day < 1 || day > fSolarMonthLength(year, month)) return {};
    return QDate::fromJulianDay(PersianEpoch - 1 + 365 * qint64(year - 1) +
                                floorDiv(8 * qint64(year) + 21, 33) + DaysBeforeMonth[month - 1] + day);
}

QDateTime fSolarToGregorian(const QDate &packed, const QTime &time)
{
    if (!packed.isValid() || !time.isValid()) throw DateError();
    return QDateTime(packed, time);
}

QString fSolarMonthName(int month)
{
    static const char16_t *const names[12] = {u"فروردین", u"اردیبهشت", u"خرداد", u"تیر", u"مرداد", u"شهریور",
                                              u"مهر",     u"آبان",     u"آذر",   u"دی",  u"بهمن",  u"اسفند"};
    return month >= 1 && month <= 12 ? QString::fromUtf16(names[month - 1]) : QString();
}

QString fDatePart(const QString &date, const QString &part)
{
    if (part == QLatin1String("Year")) return date.mid(0, 4);
    if (part == QLatin1String("Month")) return date.mid(5, 2);
    if (part == QLatin1String("Day")) return date.mid(8, 2);
    return {};
}

QString fDateValue(const QString &date, const QString &year, const QString & /*unused*/, const QString &kind)
{
    if (kind == QLatin1String("FirstDayYear")) return year + QLatin1String("/01/01");
    if (kind == QLatin1String("Month")) return QString::number(fDateParts(date).month);
    if (kind == QLatin1String("Year")) return QString::number(fDateParts(date).year);
    return {};
}

QString fTimePart(const QString &time, const QString &part)
{
    if (part == QLatin1String("Minute")) return time.mid(3, 2);
    if (part == QLatin1String("Second")) return time.mid(6, 2);
    return time.mid(0, 2);
}

bool fValidSolarDate(const QString &text)
{
    return validDate(text, fSolarMonthLength);
}

bool fValidGregorianDate(const QString &text)
{
    return validDate(text, fGregorianMonthLength);
}

QString fMonthEdge(const QString &date, const QString &edge)
{
    const DateParts p = fDateParts(date);
    const int last = fSolarMonthLength(p.year, p.month);
    QString day = date.mid(8, 2);
    if (edge == QLatin1String("Start"))
        day = QStringLiteral("01");
    else if (last > 0 && edge == QLatin1String("End"))
        day = QString::number(last);
    return date.left(8) + day;
}
