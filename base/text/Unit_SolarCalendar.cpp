#include "text/Unit_SolarCalendar.h"

#include "data/DataSet.h"
#include "data/Session.h"
#include "data/Unit_Sql.h"
#include "forms/Unit_Messages.h"
#include "forms/Unit_MyMsgDialog.h"

#include <QComboBox>
#include <QLineEdit>
#include <QSqlQuery>
#include <algorithm>
#include <array>
#include <cstdlib>
#include <map>

namespace {
const QString DateFormatMessage = QStringLiteral("فرمت تاریخ سیستم شما باید \"YYYY/MM/DD\" باشد.");

qint64 floorQuotient(qint64 a, qint64 b)
{
    return a / b - ((a % b != 0) && ((a < 0) != (b < 0)));
}

bool gregorianBasis()
{
    return Session.ReportLanguage == 2;
}

int monthLength(int year, int month)
{
    return gregorianBasis() ? fGregorianMonthLength(year, month) : fSolarMonthLength(year, month);
}

QString sessionToday()
{
    return gregorianBasis() ? Session.TodayGregorian : Session.TodaySolar;
}

// Month lengths of the calendar, or of the payroll's work calendar where asked. Work-calendar rows are
// read once per year, a range of years in one query.
class MonthLengths
{
public:
    MonthLengths(bool gregorian, bool useWorkCalendar, int employeeCode)
        : m_gregorian(gregorian), m_useWorkCalendar(useWorkCalendar), m_employeeCode(employeeCode)
    {
    }

    void read(int fromYear, int toYear)
    {
        for (int y = fromYear; y <= toYear; ++y)
            m_workDays[y].fill(DefaultDays);
        try {
            QSqlQuery q = fOpenQuery(
                QStringLiteral(
                    "SELECT Year, Day1, Day2, Day3, Day4, Day5, Day6, Day7, Day8, Day9, Day10, Day11, "
                    "Day12 FROM Tbl_Fee_DefineWorkCalendar WHERE Company = ? AND EmployeeCode = ? "
                    "AND Year BETWEEN ? AND ?"),
                {Session.CompanyCode, m_employeeCode, fromYear, toYear});
            while (q.next()) {
                std::array<int, 12> &days = m_workDays[q.value(0).toInt()];
                for (int m = 0; m < 12; ++m) {
                    const QVariant value = q.value(m + 1);
                    bool ok = false;
                    const int n = value.toInt(&ok);
                    days[m] = ok && !value.isNull() ? n : DefaultDays;
                }
            }
        } catch (const SqlError &) {
            // read as a year without a row
        }
    }

    // DayN of the work calendar, 30 when it has none.
    int workDays(int year, int month)
    {
        if (!m_workDays.count(year)) read(year, year);
        return m_workDays[year][month - 1];
    }

    // The length a day step uses: the work calendar's, kept between 1 and the month's real length so that
    // every step lands on a real date and ends.
    int operator()(int year, int month)
    {
        const int real = m_gregorian ? fGregorianMonthLength(year, month) : fSolarMonthLength(year, month);
        if (!m_useWorkCalendar || real == 0) return real;
        const int work = workDays(year, month);
        return work >= 1 ? std::min(work, real) : real;
    }

private:
    static constexpr int DefaultDays = 30;
    bool m_gregorian;
    bool m_useWorkCalendar;
    int m_employeeCode;
    std::map<int, std::array<int, 12>> m_workDays;
};

int monthDays(bool gregorian, int year, int month, bool useWorkCalendar, int employeeCode)
{
    if (month < 1 || month > 12) return 0;
    MonthLengths lengths(gregorian, useWorkCalendar, employeeCode);
    return useWorkCalendar ? lengths.workDays(year, month) : lengths(year, month);
}

void nextMonth(DateParts &p)
{
    if (++p.month > 12) {
        p.month = 1;
        ++p.year;
    }
}

void previousMonth(DateParts &p)
{
    if (--p.month < 1) {
        p.month = 12;
        --p.year;
    }
}

// The record a lookup box shows, and choosing the record whose field holds a value (none when no row does).
DataSet *listOf(const QComboBox *box)
{
    return qobject_cast<DataSet *>(box->model());
}

QVariant shownValue(const QComboBox *box, const QString &field)
{
    const DataSet *list = listOf(box);
    const int row = box->currentIndex();
    return list && row >= 0 && row < list->recordCount() ? list->valueAt(row, field) : QVariant();
}

void showRecord(QComboBox *box, const QString &field, const QVariant &value)
{
    const DataSet *list = listOf(box);
    int found = -1;
    for (int row = 0; list && row < list->recordCount() && found < 0; ++row)
        if (list->valueAt(row, field).toString() == value.toString()) found = row;
    box->setCurrentIndex(found);
}

const QString FiscalYearKey = QStringLiteral("FiscalYear");
const QString MonthKey = QStringLiteral("Number");

void startPeriod(QComboBox *startFiscal, QComboBox *startMonth, QLineEdit *startDate)
{
    const QString start = shownValue(startFiscal, QStringLiteral("StartFiscalYear")).toString();
    const QVariant month = shownValue(startMonth, MonthKey);
    if (start.isEmpty() || !month.isValid()) return;
    const int m = month.toInt();
    const QString date =
        m < fDateParts(start).month ? fDateAdd(start, QStringLiteral("Year"), QStringLiteral("+"), 1) : start;
    const DateParts p = fDateParts(date);
    startDate->setText(fDateText(p.year, m, std::min(p.day, monthLength(p.year, m))));
}

void endPeriod(QComboBox *endFiscal, QComboBox *endMonth, QLineEdit *endDate)
{
    const QString end = shownValue(endFiscal, QStringLiteral("EndFiscalYear")).toString();
    const QVariant month = shownValue(endMonth, MonthKey);
    if (end.isEmpty() || !month.isValid()) return;
    const int m = month.toInt();
    const DateParts p = fDateParts(end);
    const int year = p.month < m ? p.year - 1 : p.year;
    const QString date = fDateText(year, m, monthLength(year, m));
    const QString today = sessionToday();
    endDate->setText(date.left(7) == today.left(7) && date > today ? today : date);
}

void periodFromDate(QLineEdit *dateEdit, QComboBox *fiscal, QComboBox *month)
{
    const QString typed = dateEdit->text();
    try {
        QSqlQuery q =
            fOpenQuery(QStringLiteral("SELECT FiscalYear FROM Tbl_Main_DefineFiscalYear WHERE Company = ? "
                                      "AND ? BETWEEN StartFiscalYear AND EndFiscalYear "
                                      "ORDER BY StartFiscalYear LIMIT 1"),
                       {Session.CompanyCode, typed});
        if (!q.next()) return;
        showRecord(fiscal, FiscalYearKey, q.value(0));
        showRecord(month, MonthKey, fDateParts(typed).month);
    } catch (const SqlError &error) {
        pMsgSqlError(error);
    }
}
} // namespace

QString fServerDate(int length, const QString &calendar)
{
    if (length != 8 && length != 10) return {};
    try {
        QSqlQuery q = fOpenQuery(QStringLiteral("SELECT CAST(localtimestamp AS date)"));
        if (!q.next()) return {};
        const QDate today = q.value(0).toDate();
        const QString text = calendar == QLatin1String("FA") ? fGregorianToSolar(today)
                                                             : today.toString(QStringLiteral("yyyy/MM/dd"));
        return length == 8 ? text.mid(2, 8) : text.left(10);
    } catch (const SqlError &error) {
        pMsgSqlError(error);
        return {};
    }
}

QString fServerTime()
{
    try {
        QSqlQuery q = fOpenQuery(QStringLiteral("SELECT to_char(localtimestamp, 'HH24:MI:SS')"));
        return q.next() ? q.value(0).toString() : QString();
    } catch (const SqlError &error) {
        pMsgSqlError(error);
        return {};
    }
}

QString fMonthName(const QString &date, const QString &calendar)
{
    static const char *const english[12] = {"January",   "February", "March",    "April",
                                            "May",       "June",     "July",     "August",
                                            "September", "October",  "November", "December"};
    const QString digits = date.mid(5, 2);
    if (digits.isEmpty() ||
        !std::all_of(digits.begin(), digits.end(), [](QChar c) { return c >= u'0' && c <= u'9'; })) {
        pMsgError(DateFormatMessage);
        return {};
    }
    const int month = digits.toInt();
    if (calendar == QLatin1String("FA")) return fSolarMonthName(month);
    return month >= 1 && month <= 12 ? QString::fromLatin1(english[month - 1]) : QString();
}

QString fDayName(const QString &date, const QString &calendar)
{
    static const char16_t *const persian[7] = {u"یکشنبه",   u"دوشنبه", u"سه شنبه", u"چهارشنبه",
                                               u"پنج شنبه", u"جمعه",   u"شنبه"};
    static const char *const english[7] = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                           "Thursday", "Friday", "Saturday"};
    const QDate d = QDate::fromString(date.trimmed(), QStringLiteral("yyyy/MM/dd"));
    if (!d.isValid()) {
        pMsgError(DateFormatMessage);
        return {};
    }
    const int day = d.dayOfWeek() % 7; // Sunday first
    return calendar == QLatin1String("FA") ? QString::fromUtf16(persian[day])
                                           : QString::fromLatin1(english[day]);
}

int fSolarMonthDays(int year, int month, bool useWorkCalendar, int employeeCode)
{
    return monthDays(false, year, month, useWorkCalendar, employeeCode);
}

int fMonthDays(int year, int month, bool useWorkCalendar, int employeeCode)
{
    return monthDays(false, year, month, useWorkCalendar, employeeCode);
}

int fGregorianMonthDays(int year, int month, bool useWorkCalendar, int employeeCode)
{
    return monthDays(true, year, month, useWorkCalendar, employeeCode);
}

QString fDateAdd(const QString &date, const QString &unit, const QString &sign, int count,
                 bool useWorkCalendar, int employeeCode)
{
    const bool gregorian = gregorianBasis();
    MonthLengths lengths(gregorian, useWorkCalendar, employeeCode);
    const qint64 steps = sign == QLatin1String("+") ? qint64(count) : -qint64(count);
    DateParts p = fDateParts(date);
    if (unit == QLatin1String("Year")) {
        p.year += int(steps);
        const int lastMonth = gregorian ? 2 : 12;
        const int shortest = gregorian ? 28 : 29;
        if (p.month == lastMonth && (p.day == shortest || p.day == shortest + 1))
            p.day = lengths(p.year, lastMonth);
    } else if (unit == QLatin1String("Month")) {
        const qint64 months = qint64(p.year) * 12 + (p.month - 1) + steps;
        p.year = int(floorQuotient(months, 12));
        p.month = int(months - qint64(p.year) * 12) + 1;
        p.day = std::min(p.day, monthLength(p.year, p.month));
    } else if (unit == QLatin1String("Day")) {
        if (useWorkCalendar) { // the years the steps will cross, in one query
            const int span = int(std::min<qint64>(std::abs(steps) / 300 + 1, 200));
            lengths.read(p.year - (steps < 0 ? span : 0), p.year + (steps > 0 ? span : 0));
        }
        qint64 day = p.day + steps;
        while (day > lengths(p.year, p.month)) {
            day -= lengths(p.year, p.month);
            nextMonth(p);
        }
        while (day < 1) {
            previousMonth(p);
            day += lengths(p.year, p.month);
        }
        p.day = int(day);
    }
    return fDateText(p.year, p.month, p.day);
}

int fDayCount(const QString &first, const QString &second, bool useWorkCalendar, int employeeCode)
{
    if (!fValidSolarDate(first) || !fValidSolarDate(second)) return 0;
    const QString from = first.trimmed();
    const QString to = second.trimmed();
    if (from > to) return 0;
    const DateParts a = fDateParts(from);
    const DateParts b = fDateParts(to);
    MonthLengths lengths(false, useWorkCalendar, employeeCode);
    if (useWorkCalendar) lengths.read(a.year, b.year);
    // Days from the start of the first date's year.
    const auto position = [&](const DateParts &p) {
        qint64 days = p.day;
        for (int y = a.year; y < p.year; ++y)
            for (int m = 1; m <= 12; ++m)
                days += lengths(y, m);
        for (int m = 1; m < p.month; ++m)
            days += lengths(p.year, m);
        return days;
    };
    return int(std::max<qint64>(1, position(b) - position(a) + 1));
}

namespace {
// Before any fiscal year is defined the reports run to today; in a year that has not begun yet (its
// opening voucher written ahead) they run to its end, never to a day before its start.
QString fEndInFiscalYear(const QString &today)
{
    if (Session.FiscalYearEnd.isEmpty()) return today;
    const bool beforeStart = !Session.FiscalYearStart.isEmpty() && today < Session.FiscalYearStart;
    return today > Session.FiscalYearEnd || beforeStart ? Session.FiscalYearEnd : today;
}
} // namespace

QString fReportEndDate()
{
    return fEndInFiscalYear(Session.TodaySolar);
}

QString fReportEndDateEN()
{
    return fEndInFiscalYear(Session.TodayGregorian);
}

DataSet *fFiscalYearsModel(QObject *parent)
{
    auto *years = new DataSet(parent);
    years->setSql(QStringLiteral("SELECT FiscalYear, StartFiscalYear, EndFiscalYear FROM "
                                 "Tbl_Main_DefineFiscalYear WHERE Company = ? ORDER BY StartFiscalYear"),
                  {Session.CompanyCode});
    years->open();
    return years;
}

DataSet *fFiscalMonthsModel(QObject *parent)
{
    // Month 1 follows month 12.
    auto *months = new DataSet(parent);
    months->setSql(QStringLiteral("SELECT Month, Number FROM Tbl_Main_StaticValue WHERE Number BETWEEN 1 AND "
                                  "12 ORDER BY (Number + 12 - ?) % 12"),
                   {Session.FiscalYearStart.mid(5, 2).toInt()});
    months->open();
    return months;
}

void pFiscalPeriod(const QString &kind, QComboBox *startFiscal, QComboBox *endFiscal, QComboBox *startMonth,
                   QComboBox *endMonth, QLineEdit *startDate, QLineEdit *endDate)
{
    if (kind == QLatin1String("StartFiscal") || kind == QLatin1String("StartMonth")) {
        startPeriod(startFiscal, startMonth, startDate);
    } else if (kind == QLatin1String("EndFiscal") || kind == QLatin1String("EndMonth")) {
        if (kind == QLatin1String("EndFiscal")) {
            const QString today = sessionToday();
            const bool inCurrentYear =
                shownValue(endFiscal, FiscalYearKey).toString() == Session.FiscalYearName &&
                Session.FiscalYearStart <= today && today <= Session.FiscalYearEnd;
            const QString monthOf =
                inCurrentYear ? today : shownValue(endFiscal, QStringLiteral("EndFiscalYear")).toString();
            showRecord(endMonth, MonthKey, fDateParts(monthOf).month);
        }
        endPeriod(endFiscal, endMonth, endDate);
    } else if (kind == QLatin1String("StartDate")) {
        periodFromDate(startDate, startFiscal, startMonth);
    } else if (kind == QLatin1String("EndDate")) {
        periodFromDate(endDate, endFiscal, endMonth);
    }
}

void pFiscalMonths(QComboBox *monthNames, QComboBox *monthValues)
{
    monthNames->clear();
    monthValues->clear();
    if (!fValidSolarDate(Session.FiscalYearStart) || !fValidSolarDate(Session.FiscalYearEnd)) return;
    const DateParts start = fDateParts(Session.FiscalYearStart);
    const DateParts end = fDateParts(Session.FiscalYearEnd);
    int first = start.year * 12 + start.month - 1;
    int last = end.year * 12 + end.month - 1;
    if (start.year == end.year) {
        first = start.year * 12;
        last = first + 11;
    }
    for (int i = first; i <= last; ++i) {
        const QString yearMonth = fDateText(i / 12, i % 12 + 1, 1).left(7);
        monthNames->addItem(fMonthName(yearMonth, QStringLiteral("FA")));
        monthValues->addItem(yearMonth);
    }
    monthValues->setCurrentIndex(-1);
    const QString &today = Session.TodaySolar;
    if (today < Session.FiscalYearStart)
        monthNames->setCurrentIndex(0);
    else if (today > Session.FiscalYearEnd)
        monthNames->setCurrentIndex(monthNames->count() - 1);
    else
        monthNames->setCurrentIndex(
            monthNames->findText(fMonthName(today, QStringLiteral("FA")), Qt::MatchFixedString));
}
