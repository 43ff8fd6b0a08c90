#include "TestDatabase.h"
#include "data/DataSet.h"
#include "data/Session.h"
#include "data/Unit_Sql.h"
#include "forms/ScriptedResponder.h"
#include "text/Unit_SolarCalendar.h"

#include <QComboBox>
#include <QLineEdit>
#include <QRegularExpression>
#include <QSqlQuery>
#include <QTest>

namespace {
// The session as a report form finds it: solar basis, company 1, fiscal year 1403, a day of 1403.
void resetSession()
{
    Session.CompanyCode = 1;
    Session.ReportLanguage = 1;
    Session.FiscalYearName = QStringLiteral("1403");
    Session.FiscalYearStart = QStringLiteral("1403/01/01");
    Session.FiscalYearEnd = QStringLiteral("1403/12/30");
    Session.TodaySolar = QStringLiteral("1403/05/10");
    Session.TodayGregorian = QStringLiteral("2024/07/31");
}

QDate serverToday()
{
    QSqlQuery q = fOpenQuery(QStringLiteral("SELECT current_date"));
    return q.next() ? q.value(0).toDate() : QDate();
}

// The report period controls over the company's fiscal years and the twelve months.
struct PeriodControls
{
    explicit PeriodControls(DataSet *years, DataSet *months)
    {
        for (QComboBox *box : {&startFiscal, &endFiscal})
            box->setModel(years);
        for (QComboBox *box : {&startMonth, &endMonth})
            box->setModel(months);
        for (QComboBox *box : {&startFiscal, &endFiscal, &startMonth, &endMonth})
            box->setCurrentIndex(-1);
    }
    void run(const QString &kind)
    {
        pFiscalPeriod(kind, &startFiscal, &endFiscal, &startMonth, &endMonth, &startDate, &endDate);
    }
    QComboBox startFiscal, endFiscal, startMonth, endMonth;
    QLineEdit startDate, endDate;
};

void choose(QComboBox &box, const QString &text)
{
    box.setCurrentIndex(box.findText(text));
    QVERIFY2(text.isEmpty() || box.currentIndex() >= 0, qPrintable(text));
}
} // namespace

class tst_SolarCalendar : public QObject
{
    Q_OBJECT

    DataSet *m_years = nullptr;
    DataSet *m_months = nullptr;

private Q_SLOTS:
    void initTestCase()
    {
        TestDatabase::pCreate();
        // Employment type 7: every month 30 days in 1402; the real lengths in 1403 but Mehr unset; no row
        // for 1404. Type 8: a Farvardin of 0 days. Company 2 has another calendar for type 7.
        QVERIFY(fExecSQL(QStringLiteral(
            "INSERT INTO Tbl_Fee_DefineWorkCalendar (Company, EmployeeCode, Year, Day1, Day2, Day3, Day4, "
            "Day5, "
            "Day6, Day7, Day8, Day9, Day10, Day11, Day12) VALUES "
            "(1, 7, 1402, 30, 30, 30, 30, 30, 30, 30, 30, 30, 30, 30, 30), "
            "(1, 7, 1403, 31, 31, 31, 31, 31, 31, NULL, 30, 30, 30, 30, 30), "
            "(1, 8, 1402, 0, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL), "
            "(2, 7, 1402, 25, 25, 25, 25, 25, 25, 25, 25, 25, 25, 25, 25)")));
        QVERIFY(fExecSQL(QStringLiteral(
            "INSERT INTO Tbl_Main_DefineFiscalYear (RecNo, Company, FiscalYear, StartFiscalYear, "
            "EndFiscalYear) "
            "VALUES (1, 1, '1402', '1402/01/01', '1402/12/29'), (2, 1, '1403', '1403/01/01', '1403/12/30'), "
            "(3, 2, '1402-1403', '1402/04/01', '1403/03/31'), "
            "(4, 3, '2023', '2023/01/01', '2023/12/31'), (5, 3, '2024', '2024/01/01', '2024/12/31')")));
        m_years = new DataSet(this);
        m_years->setSql(QStringLiteral("SELECT FiscalYear, StartFiscalYear, EndFiscalYear "
                                       "FROM Tbl_Main_DefineFiscalYear ORDER BY Company, StartFiscalYear"));
        m_years->open();
        m_months = new DataSet(this);
        m_months->setSql(
            QStringLiteral("SELECT 'month ' || n AS Month, n AS Number FROM generate_series(1, 12) n"));
        m_months->open();
        ScriptedResponder::start();
    }
    void cleanupTestCase()
    {
        ScriptedResponder::stop();
        TestDatabase::pDrop();
    }
    void init()
    {
        resetSession();
        ScriptedResponder::clear();
    }

    // The server's conversion, over every day of 1900-2100 in one query, gives the program's texts.
    void serverConversionAgreesWithProgram()
    {
        QSqlQuery q = fOpenQuery(QStringLiteral(
            "SELECT d::date, dbo.Fun_Main_MiladiToShamsi(d::date) "
            "FROM generate_series(DATE '1900-01-01', DATE '2100-12-31', INTERVAL '1 day') d ORDER BY 1"));
        int rows = 0;
        for (; q.next(); ++rows) {
            const QDate day = q.value(0).toDate();
            if (q.value(1).toString() != fGregorianToSolar(day))
                QFAIL(qPrintable(
                    QStringLiteral("%1: server %2, program %3")
                        .arg(day.toString(Qt::ISODate), q.value(1).toString(), fGregorianToSolar(day))));
        }
        QCOMPARE(rows, 73414);
    }

    void serverConversionTakesDatesAndTimes_data()
    {
        QTest::addColumn<QString>("argument");
        QTest::addColumn<QString>("expected");
        const auto row = [](const char *name, const QString &argument, const QString &expected) {
            QTest::newRow(name) << argument << expected;
        };
        row("date", "DATE '2025-03-20'", "1403/12/30");
        row("timestamp late in the day", "TIMESTAMP '2025-03-20 23:59:59.997'", "1403/12/30");
        row("timestamp(3) column type", "CAST('2024-03-20 08:00' AS timestamp(3))", "1403/01/01");
        row("untyped literal", "'2024-03-19'", "1402/12/29");
        row("null", "NULL::date", "");
    }
    void serverConversionTakesDatesAndTimes()
    {
        QFETCH(QString, argument);
        QFETCH(QString, expected);
        QSqlQuery q = fOpenQuery(QStringLiteral("SELECT dbo.Fun_Main_MiladiToShamsi(%1)").arg(argument));
        QVERIFY(q.next());
        QCOMPARE(q.value(0).toString(), expected);
    }

    void serverDate_data()
    {
        QTest::addColumn<int>("length");
        QTest::addColumn<QString>("calendar");
        QTest::addColumn<QString>("form");
        const auto row = [](const char *name, int length, const QString &calendar, const QString &form) {
            QTest::newRow(name) << length << calendar << form;
        };
        row("solar, long", 10, "FA", "solar");
        row("solar, short", 8, "FA", "solar short");
        row("gregorian, long", 10, "EN", "gregorian");
        row("gregorian, short", 8, "", "gregorian short");
        row("other length", 9, "FA", "empty");
    }
    void serverDate()
    {
        QFETCH(int, length);
        QFETCH(QString, calendar);
        QFETCH(QString, form);
        const QDate today = serverToday();
        const QString solar = fGregorianToSolar(today);
        const QString gregorian = today.toString(QStringLiteral("yyyy/MM/dd"));
        const QString expected = form == QLatin1String("solar")             ? solar
                                 : form == QLatin1String("solar short")     ? solar.mid(2)
                                 : form == QLatin1String("gregorian")       ? gregorian
                                 : form == QLatin1String("gregorian short") ? gregorian.mid(2)
                                                                            : QString();
        QCOMPARE(fServerDate(length, calendar), expected);
    }

    // The time is the server's in 24-hour form, whatever its locale calls the afternoon.
    void serverTimeIs24Hour()
    {
        const int utcHour =
            fSqlValue(QStringLiteral("SELECT extract(hour FROM now() AT TIME ZONE 'UTC')::int")).toInt();
        int offset = 15 - utcHour;
        if (offset > 14) offset -= 24;
        QVERIFY(fExecSQL(QStringLiteral("SET TIME ZONE %1").arg(offset)));
        const QString time = fServerTime();
        QVERIFY(fExecSQL(QStringLiteral("RESET TIME ZONE")));
        QVERIFY2(QRegularExpression(QStringLiteral("^\\d\\d:[0-5]\\d:[0-5]\\d$")).match(time).hasMatch(),
                 qPrintable(time));
        QVERIFY2(fTimePart(time, QStringLiteral("Hour")).toInt() >= 15, qPrintable(time));
    }

    void serverClockErrorsShowTheSqlDialog()
    {
        QSqlDatabase main = fDatabaseFor({});
        QVERIFY(main.transaction());
        QSqlQuery(main).exec(QStringLiteral("SELECT 1/0")); // the transaction is now aborted
        QCOMPARE(fServerDate(10, QStringLiteral("FA")), QString());
        QCOMPARE(fServerTime(), QString());
        main.rollback();
        const QList<ShownDialog> shown = ScriptedResponder::shown();
        QCOMPARE(shown.size(), 2);
        for (const ShownDialog &d : shown) {
            QCOMPARE(d.kind, QStringLiteral("MyDialog"));
            QVERIFY2(d.detail.contains(QLatin1String("aborted")), qPrintable(d.detail));
        }
    }

    void monthDays_data()
    {
        QTest::addColumn<bool>("gregorian");
        QTest::addColumn<int>("year");
        QTest::addColumn<int>("month");
        QTest::addColumn<bool>("workCalendar");
        QTest::addColumn<int>("employee");
        QTest::addColumn<int>("days");
        const auto row = [](const char *name, bool gregorian, int year, int month, bool workCalendar,
                            int employee, int days) {
            QTest::newRow(name) << gregorian << year << month << workCalendar << employee << days;
        };
        row("farvardin", false, 1402, 1, false, 0, 31);
        row("mehr", false, 1402, 7, false, 0, 30);
        row("esfand of a leap year", false, 1403, 12, false, 0, 30);
        row("esfand of a common year", false, 1404, 12, false, 0, 29);
        row("solar month 0", false, 1402, 0, false, 0, 0);
        row("solar month 13", false, 1402, 13, false, 0, 0);
        row("february of a leap year", true, 2024, 2, false, 0, 29);
        row("february of a common year", true, 2023, 2, false, 0, 28);
        row("february of 1900", true, 1900, 2, false, 0, 28);
        row("february of 2000", true, 2000, 2, false, 0, 29);
        row("april", true, 2023, 4, false, 0, 30);
        row("december", true, 2023, 12, false, 0, 31);
        row("gregorian month 13", true, 2023, 13, false, 0, 0);
        row("work calendar", false, 1402, 1, true, 7, 30);
        row("work calendar of the session's company", false, 1402, 5, true, 7, 30);
        row("work calendar, day unset", false, 1403, 7, true, 7, 30);
        row("work calendar, another year", false, 1403, 1, true, 7, 31);
        row("work calendar, no row", false, 1404, 1, true, 7, 30);
        row("work calendar, month 13", false, 1402, 13, true, 7, 0);
        row("work calendar for gregorian too", true, 1402, 1, true, 7, 30);
    }
    void monthDays()
    {
        QFETCH(bool, gregorian);
        QFETCH(int, year);
        QFETCH(int, month);
        QFETCH(bool, workCalendar);
        QFETCH(int, employee);
        QFETCH(int, days);
        if (gregorian) {
            QCOMPARE(fGregorianMonthDays(year, month, workCalendar, employee), days);
        } else {
            QCOMPARE(fSolarMonthDays(year, month, workCalendar, employee), days);
            QCOMPARE(fMonthDays(year, month, workCalendar, employee), days);
        }
    }

    void dateAdd_data()
    {
        QTest::addColumn<QString>("date");
        QTest::addColumn<QString>("unit");
        QTest::addColumn<QString>("sign");
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("language");
        QTest::addColumn<int>("employee"); // 0: no work calendar
        QTest::addColumn<QString>("expected");
        const auto row = [](const char *name, const QString &date, const QString &unit, const QString &sign,
                            int count, int language, int employee, const QString &expected) {
            QTest::newRow(name) << date << unit << sign << count << language << employee << expected;
        };
        row("year keeps esfand's last day", "1402/12/29", "Year", "+", 1, 1, 0, "1403/12/30");
        row("esfand 30 into a common year", "1403/12/30", "Year", "+", 1, 1, 0, "1404/12/29");
        row("esfand 29 of a leap year", "1403/12/29", "Year", "-", 1, 1, 0, "1402/12/29");
        row("ordibehesht 29 is not february", "1403/02/29", "Year", "+", 1, 1, 0, "1404/02/29");
        row("month keeps the day", "1402/01/15", "Month", "+", 1, 1, 0, "1402/02/15");
        row("month ends at a shorter month's end", "1402/06/31", "Month", "+", 1, 1, 0, "1402/07/30");
        row("into esfand of a common year", "1402/06/31", "Month", "+", 6, 1, 0, "1402/12/29");
        row("into esfand of a leap year", "1403/06/31", "Month", "+", 6, 1, 0, "1403/12/30");
        row("month carries a year on", "1402/11/15", "Month", "+", 3, 1, 0, "1403/02/15");
        row("month carries a year back", "1402/02/15", "Month", "-", 3, 1, 0, "1401/11/15");
        row("months over two years back", "1402/01/15", "Month", "-", 14, 1, 0, "1400/11/15");
        row("day into the next month", "1402/06/31", "Day", "+", 1, 1, 0, "1402/07/01");
        row("day back into the last year", "1402/01/01", "Day", "-", 1, 1, 0, "1401/12/29");
        row("day onto esfand 30", "1403/12/29", "Day", "+", 1, 1, 0, "1403/12/30");
        row("day past esfand 30", "1403/12/30", "Day", "+", 1, 1, 0, "1404/01/01");
        row("day back onto esfand 30", "1404/01/01", "Day", "-", 1, 1, 0, "1403/12/30");
        row("a leap year of days", "1403/01/01", "Day", "+", 366, 1, 0, "1404/01/01");
        row("another sign subtracts", "1402/01/10", "Day", "x", 5, 1, 0, "1402/01/05");
        row("a negative count goes back", "1402/01/10", "Day", "+", -15, 1, 0, "1401/12/24");
        row("another unit keeps the date", "1402/01/10", "Week", "+", 1, 1, 0, "1402/01/10");
        row("short year keeps one zero", "0999/01/01", "Day", "+", 1, 1, 0, "0999/01/02");
        row("gregorian: february 29 a year on", "2024/02/29", "Year", "+", 1, 2, 0, "2025/02/28");
        row("gregorian: february 28 into a leap year", "2023/02/28", "Year", "+", 1, 2, 0, "2024/02/29");
        row("gregorian: month ends at february's end", "2024/01/31", "Month", "+", 1, 2, 0, "2024/02/29");
        row("gregorian: day after february 28", "2023/02/28", "Day", "+", 1, 2, 0, "2023/03/01");
        row("gregorian: day before march 1", "2024/03/01", "Day", "-", 1, 2, 0, "2024/02/29");
        row("gregorian: day into a new year", "2023/12/31", "Day", "+", 1, 2, 0, "2024/01/01");
        row("work calendar: day 30 ends farvardin", "1402/01/30", "Day", "+", 1, 1, 7, "1402/02/01");
        row("work calendar: two steps as two days", "1402/01/30", "Day", "+", 2, 1, 7, "1402/02/02");
        row("work calendar: back over farvardin 31", "1402/02/01", "Day", "-", 1, 1, 7, "1402/01/30");
        row("work calendar: its year of days", "1402/01/01", "Day", "+", 359, 1, 7, "1403/01/01");
        row("work calendar: no esfand 30 in a common year", "1402/12/29", "Day", "+", 1, 1, 7, "1403/01/01");
        row("work calendar: esfand 30 of a leap year", "1403/12/29", "Day", "+", 1, 1, 7, "1403/12/30");
        row("work calendar: esfand's last day a year on", "1402/12/29", "Year", "+", 1, 1, 7, "1403/12/30");
        row("work calendar: no row, no esfand 30", "1403/12/30", "Year", "+", 1, 1, 7, "1404/12/29");
        row("work calendar: a month of 0 days", "1402/01/31", "Day", "+", 1, 1, 8, "1402/02/01");
    }
    void dateAdd()
    {
        QFETCH(QString, date);
        QFETCH(QString, unit);
        QFETCH(QString, sign);
        QFETCH(int, count);
        QFETCH(int, language);
        QFETCH(int, employee);
        QFETCH(QString, expected);
        Session.ReportLanguage = language;
        QCOMPARE(fDateAdd(date, unit, sign, count, employee != 0, employee), expected);
    }

    // Day steps and day counts agree with the calendar (checked against ICU) on every day of 1900-2100.
    void daysAgreeWithTheCalendar()
    {
        const QString plus = QStringLiteral("+");
        const QString minus = QStringLiteral("-");
        const QString days = QStringLiteral("Day");
        for (QDate d(1900, 1, 1); d <= QDate(2100, 12, 31); d = d.addDays(1)) {
            const QString solar = fGregorianToSolar(d);
            for (int n : {1, 45, 400}) {
                const QString later = fGregorianToSolar(d.addDays(n));
                if (fDateAdd(solar, days, plus, n) != later || fDateAdd(later, days, minus, n) != solar ||
                    fDayCount(solar, later) != n + 1)
                    QFAIL(qPrintable(QStringLiteral("%1 and %2 days").arg(solar).arg(n)));
            }
        }
    }

    void dayCount_data()
    {
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("second");
        QTest::addColumn<int>("employee"); // 0: no work calendar
        QTest::addColumn<int>("count");
        const auto row = [](const char *name, const QString &first, const QString &second, int employee,
                            int count) { QTest::newRow(name) << first << second << employee << count; };
        row("equal dates", "1402/05/05", "1402/05/05", 0, 1);
        row("consecutive dates", "1402/05/05", "1402/05/06", 0, 2);
        row("first later", "1402/05/06", "1402/05/05", 0, 0);
        row("first invalid", "1402/07/31", "1402/08/05", 0, 0);
        row("second empty", "1402/07/01", "", 0, 0);
        row("over esfand 30", "1403/12/29", "1404/01/01", 0, 3);
        row("a leap year", "1403/01/01", "1403/12/30", 0, 366);
        row("a common year", "1402/01/01", "1402/12/29", 0, 365);
        row("trimmed texts", " 1402/05/05", "1402/05/06 ", 0, 2);
        row("work calendar skips farvardin 31", "1402/01/29", "1402/02/02", 7, 4);
        row("work calendar's year", "1402/01/01", "1402/12/29", 7, 359);
        row("work calendar over years", "1402/01/01", "1404/12/29", 7, 359 + 366 + 359);
    }
    void dayCount()
    {
        QFETCH(QString, first);
        QFETCH(QString, second);
        QFETCH(int, employee);
        QFETCH(int, count);
        QCOMPARE(fDayCount(first, second, employee != 0, employee), count);
    }

    // With a work calendar, the count is the number of one-day steps from the first date to the second.
    void dayCountFollowsDaySteps()
    {
        for (const QString &start :
             {QStringLiteral("1402/01/25"), QStringLiteral("1402/12/20"), QStringLiteral("1403/06/28")}) {
            QString date = start;
            for (int steps = 0; steps < 400; ++steps) {
                if (fDayCount(start, date, true, 7) != steps + 1)
                    QFAIL(qPrintable(QStringLiteral("%1 to %2: %3 steps").arg(start, date).arg(steps)));
                date = fDateAdd(date, QStringLiteral("Day"), QStringLiteral("+"), 1, true, 7);
            }
        }
    }

    void reportEndDate_data()
    {
        QTest::addColumn<QString>("today");
        QTest::addColumn<QString>("fiscalYearStart");
        QTest::addColumn<QString>("fiscalYearEnd");
        QTest::addColumn<QString>("expected");
        QTest::newRow("inside the fiscal year") << "1403/05/10"
                                                << "1403/01/01"
                                                << "1403/12/30"
                                                << "1403/05/10";
        QTest::newRow("after the fiscal year") << "1404/01/10"
                                               << "1403/01/01"
                                               << "1403/12/30"
                                               << "1403/12/30";
        QTest::newRow("on its last day") << "1403/12/30"
                                         << "1403/01/01"
                                         << "1403/12/30"
                                         << "1403/12/30";
        QTest::newRow("before the fiscal year") << "1402/11/10"
                                                << "1403/01/01"
                                                << "1403/12/30"
                                                << "1403/12/30";
        QTest::newRow("gregorian after the year") << "2025/01/05"
                                                  << "2024/01/01"
                                                  << "2024/12/31"
                                                  << "2024/12/31";
    }
    void reportEndDate()
    {
        QFETCH(QString, today);
        QFETCH(QString, fiscalYearStart);
        QFETCH(QString, fiscalYearEnd);
        QFETCH(QString, expected);
        Session.FiscalYearStart = fiscalYearStart;
        Session.FiscalYearEnd = fiscalYearEnd;
        Session.TodaySolar = today;
        QCOMPARE(fReportEndDate(), expected);
        Session.TodaySolar = QStringLiteral("0000/00/00");
        Session.TodayGregorian = today;
        QCOMPARE(fReportEndDateEN(), expected);
    }

    void names_data()
    {
        QTest::addColumn<bool>("day");
        QTest::addColumn<QString>("date");
        QTest::addColumn<QString>("calendar");
        QTest::addColumn<QString>("expected");
        QTest::addColumn<bool>("errorBox");
        const auto row = [](const char *name, bool day, const QString &date, const QString &calendar,
                            const QString &expected, bool errorBox) {
            QTest::newRow(name) << day << date << calendar << expected << errorBox;
        };
        row("solar month", false, "1402/07/15", "FA", "مهر", false);
        row("english month", false, "2024/03/05", "EN", "March", false);
        row("month not a number", false, "1402/x7/15", "FA", "", true);
        row("short text", false, "1402/7/15", "FA", "", true);
        row("month 13", false, "1402/13/15", "FA", "", false);
        row("wednesday in persian", true, "2024/03/20", "FA", "چهارشنبه", false);
        row("wednesday in english", true, "2024/03/20", "EN", "Wednesday", false);
        row("sunday first", true, "2024/03/17", "FA", "یکشنبه", false);
        row("saturday last", true, "2024/03/23", "FA", "شنبه", false);
        row("no such day", true, "2023/02/29", "FA", "", true);
        row("not a date", true, "1402-07-15x", "EN", "", true);
    }
    void names()
    {
        QFETCH(bool, day);
        QFETCH(QString, date);
        QFETCH(QString, calendar);
        QFETCH(QString, expected);
        QFETCH(bool, errorBox);
        QCOMPARE(day ? fDayName(date, calendar) : fMonthName(date, calendar), expected);
        const QList<ShownDialog> shown = ScriptedResponder::shown();
        QCOMPARE(shown.size(), errorBox ? 1 : 0);
        if (errorBox)
            QCOMPARE(shown.first().text, QStringLiteral("فرمت تاریخ سیستم شما باید \"YYYY/MM/DD\" باشد."));
    }

    void periodDates_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("fiscalYear");
        QTest::addColumn<int>("month");
        QTest::addColumn<int>("language");
        QTest::addColumn<QString>("today");
        QTest::addColumn<QString>("expected");
        const QString later = QStringLiteral("1410/01/01");
        const auto row = [](const char *name, const QString &kind, const QString &fiscalYear, int month,
                            int language, const QString &today, const QString &expected) {
            QTest::newRow(name) << kind << fiscalYear << month << language << today << expected;
        };
        row("start month", "StartMonth", "1403", 5, 1, later, "1403/05/01");
        row("start month in the fiscal year's second year", "StartFiscal", "1402-1403", 2, 1, later,
            "1403/02/01");
        row("start month opening the fiscal year", "StartMonth", "1402-1403", 4, 1, later, "1402/04/01");
        row("end of esfand in a leap year", "EndMonth", "1403", 12, 1, later, "1403/12/30");
        row("end of esfand in a common year", "EndMonth", "1402", 12, 1, later, "1402/12/29");
        row("esfand's end reckoned in its own year", "EndMonth", "1402-1403", 12, 1, later, "1402/12/29");
        row("end month in the fiscal year's second year", "EndMonth", "1402-1403", 2, 1, later, "1403/02/31");
        row("not after today", "EndMonth", "1403", 5, 1, "1403/05/10", "1403/05/10");
        row("a month before today's", "EndMonth", "1403", 4, 1, "1403/05/10", "1403/04/31");
        row("a month after today's", "EndMonth", "1403", 6, 1, "1403/05/10", "1403/06/31");
        row("gregorian february", "EndMonth", "2023", 2, 2, "2030/01/01", "2023/02/28");
        row("gregorian february of a leap year", "EndMonth", "2024", 2, 2, "2030/01/01", "2024/02/29");
        row("gregorian: not after today", "EndMonth", "2024", 2, 2, "2024/02/10", "2024/02/10");
        row("gregorian start", "StartMonth", "2024", 2, 2, "2030/01/01", "2024/02/01");
    }
    void periodDates()
    {
        QFETCH(QString, kind);
        QFETCH(QString, fiscalYear);
        QFETCH(int, month);
        QFETCH(int, language);
        QFETCH(QString, today);
        QFETCH(QString, expected);
        Session.ReportLanguage = language;
        (language == 2 ? Session.TodayGregorian : Session.TodaySolar) = today;
        PeriodControls period(m_years, m_months);
        const bool start = kind.startsWith(QLatin1String("Start"));
        choose(start ? period.startFiscal : period.endFiscal, fiscalYear);
        choose(start ? period.startMonth : period.endMonth, QStringLiteral("month %1").arg(month));
        period.run(kind);
        QCOMPARE((start ? period.startDate : period.endDate).text(), expected);
        QCOMPARE((start ? period.endDate : period.startDate).text(), QString());
    }

    // A chosen end fiscal year first picks its end month: today's month within the session's fiscal year.
    void periodEndFiscalYear_data()
    {
        QTest::addColumn<QString>("fiscalYear");
        QTest::addColumn<QString>("today");
        QTest::addColumn<QString>("month");
        QTest::addColumn<QString>("expected");
        const auto row = [](const char *name, const QString &fiscalYear, const QString &today,
                            const QString &month, const QString &expected) {
            QTest::newRow(name) << fiscalYear << today << month << expected;
        };
        row("the session's year", "1403", "1403/05/10", "month 5", "1403/05/10");
        row("another year", "1402", "1403/05/10", "month 12", "1402/12/29");
        row("the session's year, today after it", "1403", "1404/02/01", "month 12", "1403/12/30");
        row("a year ending in the spring", "1402-1403", "1403/05/10", "month 3", "1403/03/31");
    }
    void periodEndFiscalYear()
    {
        QFETCH(QString, fiscalYear);
        QFETCH(QString, today);
        QFETCH(QString, month);
        QFETCH(QString, expected);
        Session.TodaySolar = today;
        PeriodControls period(m_years, m_months);
        choose(period.endFiscal, fiscalYear);
        period.run(QStringLiteral("EndFiscal"));
        QCOMPARE(period.endMonth.currentText(), month);
        QCOMPARE(period.endDate.text(), expected);
    }

    // A typed date picks its fiscal year of the session's company and its month; the text is a bound value.
    void periodFromTypedDate_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<int>("company");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("fiscalYear");
        QTest::addColumn<QString>("month");
        const auto row = [](const char *name, const QString &kind, int company, const QString &typed,
                            const QString &fiscalYear, const QString &month) {
            QTest::newRow(name) << kind << company << typed << fiscalYear << month;
        };
        row("start date", "StartDate", 1, "1402/08/15", "1402", "month 8");
        row("start date of another company", "StartDate", 2, "1402/08/15", "1402-1403", "month 8");
        row("end date", "EndDate", 1, "1403/02/10", "1403", "month 2");
        row("no fiscal year", "StartDate", 1, "1401/05/05", "", "");
        row("quotes are text", "EndDate", 1, "x' OR '1'='1", "", "");
    }
    void periodFromTypedDate()
    {
        QFETCH(QString, kind);
        QFETCH(int, company);
        QFETCH(QString, typed);
        QFETCH(QString, fiscalYear);
        QFETCH(QString, month);
        Session.CompanyCode = company;
        PeriodControls period(m_years, m_months);
        const bool start = kind == QLatin1String("StartDate");
        (start ? period.startDate : period.endDate).setText(typed);
        period.run(kind);
        QCOMPARE((start ? period.startFiscal : period.endFiscal).currentText(), fiscalYear);
        QCOMPARE((start ? period.startMonth : period.endMonth).currentText(), month);
        QCOMPARE((start ? period.endFiscal : period.startFiscal).currentIndex(), -1);
        QVERIFY(ScriptedResponder::shown().isEmpty());
    }

    void fiscalMonths_data()
    {
        QTest::addColumn<QString>("start");
        QTest::addColumn<QString>("end");
        QTest::addColumn<QString>("today");
        QTest::addColumn<QStringList>("values");
        QTest::addColumn<QString>("firstName");
        QTest::addColumn<int>("selected");
        QStringList crossing;
        for (int m = 4; m <= 12; ++m)
            crossing << QStringLiteral("1402/%1").arg(m, 2, 10, QLatin1Char('0'));
        crossing << QStringLiteral("1403/01") << QStringLiteral("1403/02") << QStringLiteral("1403/03");
        QStringList calendarYear;
        for (int m = 1; m <= 12; ++m)
            calendarYear << QStringLiteral("1403/%1").arg(m, 2, 10, QLatin1Char('0'));
        const auto row = [](const char *name, const QString &start, const QString &end, const QString &today,
                            const QStringList &values, const QString &firstName, int selected) {
            QTest::newRow(name) << start << end << today << values << firstName << selected;
        };
        row("year over two solar years", "1402/04/01", "1403/03/31", "1402/10/05", crossing, "تیر", 6);
        row("today before the year", "1402/04/01", "1403/03/31", "1402/01/05", crossing, "تیر", 0);
        row("today after the year", "1402/04/01", "1403/03/31", "1404/01/05", crossing, "تیر", 11);
        row("calendar year", "1403/01/01", "1403/12/30", "1403/12/30", calendarYear, "فروردین", 11);
        row("no fiscal year", "", "", "1403/12/30", QStringList(), "", -1);
    }
    void fiscalMonths()
    {
        QFETCH(QString, start);
        QFETCH(QString, end);
        QFETCH(QString, today);
        QFETCH(QStringList, values);
        QFETCH(QString, firstName);
        QFETCH(int, selected);
        Session.FiscalYearStart = start;
        Session.FiscalYearEnd = end;
        Session.TodaySolar = today;
        QComboBox names;
        QComboBox yearMonths;
        names.addItem(QStringLiteral("left over"));
        pFiscalMonths(&names, &yearMonths);
        QStringList shown;
        for (int i = 0; i < yearMonths.count(); ++i)
            shown << yearMonths.itemText(i);
        QCOMPARE(shown, values);
        QCOMPARE(names.count(), values.size());
        QCOMPARE(names.itemText(0), firstName);
        QCOMPARE(names.currentIndex(), selected);
        QCOMPARE(yearMonths.currentIndex(), -1);
    }
};

QTEST_MAIN(tst_SolarCalendar)
#include "tst_solarcalendar.moc"
