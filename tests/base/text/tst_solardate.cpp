#include "text/Unit_SolarDate.h"

#include <QTest>
#include <memory>
#include <unicode/calendar.h>
#include <unicode/gregocal.h>
#include <unicode/timezone.h>

// The solar date of a Gregorian day as ICU's Persian calendar gives it.
static QString icuSolar(icu::Calendar &persian, icu::GregorianCalendar &gregorian, const QDate &d)
{
    UErrorCode status = U_ZERO_ERROR;
    gregorian.clear();
    gregorian.set(d.year(), d.month() - 1, d.day(), 12, 0, 0);
    persian.setTime(gregorian.getTime(status), status);
    const int y = persian.get(UCAL_YEAR, status);
    const int m = persian.get(UCAL_MONTH, status) + 1;
    const int day = persian.get(UCAL_DATE, status);
    if (U_FAILURE(status)) return QStringLiteral("ICU error");
    return QStringLiteral("%1/%2/%3")
        .arg(y)
        .arg(m, 2, 10, QLatin1Char('0'))
        .arg(day, 2, 10, QLatin1Char('0'));
}

// ICU's calendars, proleptic Gregorian as QDate counts.
struct IcuCalendars
{
    IcuCalendars()
    {
        UErrorCode status = U_ZERO_ERROR;
        persian.reset(icu::Calendar::createInstance(icu::TimeZone::getGMT()->clone(),
                                                    icu::Locale("fa_IR@calendar=persian"), status));
        gregorian = std::make_unique<icu::GregorianCalendar>(icu::TimeZone::getGMT()->clone(), status);
        gregorian->setGregorianChange(-8.64e15, status);
        persian->setLenient(false);
        ok = U_SUCCESS(status);
    }
    // The Gregorian day of a solar date; a null date when ICU refuses the date.
    QDate gregorianOf(int year, int month, int day)
    {
        UErrorCode status = U_ZERO_ERROR;
        persian->clear();
        persian->set(year, month - 1, day, 12, 0, 0);
        const UDate time = persian->getTime(status);
        if (U_FAILURE(status)) return {};
        gregorian->setTime(time, status);
        const QDate d(gregorian->get(UCAL_YEAR, status), gregorian->get(UCAL_MONTH, status) + 1,
                      gregorian->get(UCAL_DATE, status));
        return U_SUCCESS(status) ? d : QDate();
    }
    std::unique_ptr<icu::Calendar> persian;
    std::unique_ptr<icu::GregorianCalendar> gregorian;
    bool ok = false;
};

static QString solarText(int year, int month, int day)
{
    return QStringLiteral("%1/%2/%3")
        .arg(year)
        .arg(month, 2, 10, QLatin1Char('0'))
        .arg(day, 2, 10, QLatin1Char('0'));
}

class tst_SolarDate : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void knownDates_data()
    {
        QTest::addColumn<QDate>("gregorian");
        QTest::addColumn<QString>("solar");
        QTest::newRow("last day of 1402") << QDate(2024, 3, 19) << "1402/12/29";
        QTest::newRow("nowruz 1403") << QDate(2024, 3, 20) << "1403/01/01";
        QTest::newRow("esfand 30 of 1403") << QDate(2025, 3, 20) << "1403/12/30";
        QTest::newRow("nowruz 1404") << QDate(2025, 3, 21) << "1404/01/01";
        QTest::newRow("new year's day 2021") << QDate(2021, 1, 1) << "1399/10/12";
        QTest::newRow("last day of 1404") << QDate(2026, 3, 20) << "1404/12/29";
        QTest::newRow("first day of mehr") << QDate(2024, 9, 22) << "1403/07/01";
        QTest::newRow("two-digit year is 19xx") << QDate(24, 3, 20) << "1302/12/29";
        QTest::newRow("nowruz 1408 (old rule a day late)") << QDate(2029, 3, 20) << "1408/01/01";
    }
    void knownDates()
    {
        QFETCH(QDate, gregorian);
        QFETCH(QString, solar);
        QCOMPARE(fGregorianToSolar(gregorian), solar);
    }

    void agreesWithIcuFrom1900To2100()
    {
        UErrorCode status = U_ZERO_ERROR;
        std::unique_ptr<icu::Calendar> persian(icu::Calendar::createInstance(
            icu::TimeZone::getGMT()->clone(), icu::Locale("fa_IR@calendar=persian"), status));
        icu::GregorianCalendar gregorian(icu::TimeZone::getGMT()->clone(), status);
        gregorian.setGregorianChange(-8.64e15, status); // proleptic, as QDate counts
        QVERIFY(U_SUCCESS(status));
        int checked = 0;
        for (QDate d(1900, 1, 1); d <= QDate(2100, 12, 31); d = d.addDays(1), ++checked) {
            const QString expected = icuSolar(*persian, gregorian, d);
            if (fGregorianToSolar(d) != expected)
                QFAIL(qPrintable(QStringLiteral("%1: %2, ICU %3")
                                     .arg(d.toString(Qt::ISODate), fGregorianToSolar(d), expected)));
            const DateParts p = fDateParts(expected);
            if (fSolarToGregorian(fEncodeDate(p.year, p.month, p.day)).date() != d)
                QFAIL(qPrintable(
                    QStringLiteral("%1 does not come back to %2").arg(expected, d.toString(Qt::ISODate))));
        }
        QCOMPARE(checked, 73414);
    }

    // Every text of the solar years around 1900-2100: valid exactly when ICU knows the date, and packed
    // and converted back to ICU's Gregorian day.
    void validityAgreesWithIcu()
    {
        IcuCalendars icu;
        QVERIFY(icu.ok);
        for (int year = 1278; year <= 1480; ++year)
            for (int month = 0; month <= 13; ++month)
                for (int day = 0; day <= 32; ++day) {
                    const QString text = solarText(year, month, day);
                    const QDate expected =
                        month >= 1 && month <= 12 ? icu.gregorianOf(year, month, day) : QDate();
                    if (fValidSolarDate(text) != expected.isValid())
                        QFAIL(qPrintable(text + QStringLiteral(": validity differs from ICU")));
                    if (fEncodeDate(year, month, day) != expected)
                        QFAIL(qPrintable(text + QStringLiteral(": packed date differs from ICU")));
                }
    }

    void packedSolarDate_data()
    {
        QTest::addColumn<int>("year");
        QTest::addColumn<int>("month");
        QTest::addColumn<int>("day");
        QTest::addColumn<QDate>("gregorian");
        QTest::newRow("nowruz 1403") << 1403 << 1 << 1 << QDate(2024, 3, 20);
        QTest::newRow("nowruz 1400") << 1400 << 1 << 1 << QDate(2021, 3, 21);
        QTest::newRow("nowruz 1371") << 1371 << 1 << 1 << QDate(1992, 3, 21);
        QTest::newRow("esfand 30 of 1403") << 1403 << 12 << 30 << QDate(2025, 3, 20);
        QTest::newRow("esfand 30 of 1399") << 1399 << 12 << 30 << QDate(2021, 3, 20);
        QTest::newRow("nowruz 1408") << 1408 << 1 << 1 << QDate(2029, 3, 20);
        QTest::newRow("last day of shahrivar") << 1402 << 6 << 31 << QDate(2023, 9, 22);
        QTest::newRow("esfand 30 of 1404") << 1404 << 12 << 30 << QDate();
        QTest::newRow("mehr 31") << 1402 << 7 << 31 << QDate();
        QTest::newRow("month 13") << 1402 << 13 << 1 << QDate();
        QTest::newRow("day 0") << 1402 << 1 << 0 << QDate();
        QTest::newRow("year 0") << 0 << 1 << 1 << QDate();
    }
    void packedSolarDate()
    {
        QFETCH(int, year);
        QFETCH(int, month);
        QFETCH(int, day);
        QFETCH(QDate, gregorian);
        const QTime time(13, 45, 10);
        if (gregorian.isValid()) {
            QCOMPARE(fSolarToGregorian(fEncodeDate(year, month, day), time), QDateTime(gregorian, time));
            return;
        }
        QVERIFY(fEncodeDate(year, month, day).isNull());
        try {
            fSolarToGregorian(fEncodeDate(year, month, day), time);
            QFAIL("an invalid date was converted");
        } catch (const DateError &error) {
            QCOMPARE(error.text(), QStringLiteral("'%s' is not a valid date"));
        }
    }

    void validDates_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("solar");
        QTest::addColumn<bool>("gregorian");
        QTest::newRow("esfand 30 of a leap year") << "1403/12/30" << true << true;
        QTest::newRow("esfand 30 of a common year") << "1404/12/30" << false << true;
        QTest::newRow("esfand 29") << "1404/12/29" << true << true;
        QTest::newRow("nine characters") << "1402/7/01" << false << false;
        QTest::newRow("trimmed") << " 1402/07/01 " << true << true;
        QTest::newRow("shahrivar 31") << "1402/06/31" << true << false;
        QTest::newRow("mehr 31") << "1402/07/31" << false << true;
        QTest::newRow("month 0") << "1402/00/10" << false << false;
        QTest::newRow("month 13") << "1402/13/10" << false << false;
        QTest::newRow("day 0") << "1402/01/00" << false << false;
        QTest::newRow("separators not examined") << "1402-01-05" << true << true;
        QTest::newRow("blank in the month") << "1402/ 1/05" << false << false;
        QTest::newRow("sign in the day") << "1402/01/+5" << false << false;
        QTest::newRow("empty") << "" << false << false;
        QTest::newRow("february 29 of a leap year") << "2024/02/29" << true << true;
        QTest::newRow("february 29 of a common year") << "2023/02/29" << true << false;
        QTest::newRow("february 29 of 1900") << "1900/02/29" << true << false;
        QTest::newRow("february 29 of 2000") << "2000/02/29" << true << true;
        QTest::newRow("april 31") << "2023/04/31" << true << false;
        QTest::newRow("december 31") << "2023/12/31" << false << true;
    }
    void validDates()
    {
        QFETCH(QString, text);
        QFETCH(bool, solar);
        QFETCH(bool, gregorian);
        QCOMPARE(fValidSolarDate(text), solar);
        QCOMPARE(fValidGregorianDate(text), gregorian);
    }

    void monthEdge_data()
    {
        QTest::addColumn<QString>("date");
        QTest::addColumn<QString>("edge");
        QTest::addColumn<QString>("expected");
        const auto row = [](const char *name, const QString &date, const QString &edge,
                            const QString &expected) { QTest::newRow(name) << date << edge << expected; };
        row("end of esfand in a leap year", "1403/12/05", "End", "1403/12/30");
        row("end of esfand in a common year", "1404/12/05", "End", "1404/12/29");
        row("end of shahrivar", "1402/06/10", "End", "1402/06/31");
        row("end of mehr", "1402/07/10", "End", "1402/07/30");
        row("start", "1402/07/15", "Start", "1402/07/01");
        row("other edge keeps the day", "1402/07/15", "Middle", "1402/07/15");
        row("month 13 keeps the day", "1402/13/15", "End", "1402/13/15");
    }
    void monthEdge()
    {
        QFETCH(QString, date);
        QFETCH(QString, edge);
        QFETCH(QString, expected);
        QCOMPARE(fMonthEdge(date, edge), expected);
    }

    void textParts_data()
    {
        QTest::addColumn<QString>("result");
        QTest::addColumn<QString>("expected");
        const QString date = QStringLiteral("1402/07/05");
        QTest::newRow("year") << fDatePart(date, QStringLiteral("Year")) << "1402";
        QTest::newRow("month") << fDatePart(date, QStringLiteral("Month")) << "07";
        QTest::newRow("day") << fDatePart(date, QStringLiteral("Day")) << "05";
        QTest::newRow("other part") << fDatePart(date, QStringLiteral("Week")) << "";
        QTest::newRow("first day of year")
            << fDateValue(date, QStringLiteral("1403"), {}, QStringLiteral("FirstDayYear")) << "1403/01/01";
        QTest::newRow("month as number") << fDateValue(date, {}, {}, QStringLiteral("Month")) << "7";
        QTest::newRow("year as number") << fDateValue(date, {}, {}, QStringLiteral("Year")) << "1402";
        QTest::newRow("unreadable month is 0")
            << fDateValue(QStringLiteral("1402/xx/05"), {}, {}, QStringLiteral("Month")) << "0";
        QTest::newRow("second") << fTimePart(QStringLiteral("10:15:30"), QStringLiteral("Second")) << "30";
        QTest::newRow("minute") << fTimePart(QStringLiteral("10:15:30"), QStringLiteral("Minute")) << "15";
        QTest::newRow("hour") << fTimePart(QStringLiteral("10:15:30"), QStringLiteral("Hour")) << "10";
        QTest::newRow("other part gives the hour")
            << fTimePart(QStringLiteral("10:15:30"), QStringLiteral("x")) << "10";
        QTest::newRow("farvardin") << fSolarMonthName(1) << "فروردین";
        QTest::newRow("esfand") << fSolarMonthName(12) << "اسفند";
        QTest::newRow("month 0 has no name") << fSolarMonthName(0) << "";
        QTest::newRow("month 13 has no name") << fSolarMonthName(13) << "";
        QTest::newRow("short year gets one zero") << fDateText(999, 1, 2) << "0999/01/02";
    }
    void textParts()
    {
        QFETCH(QString, result);
        QFETCH(QString, expected);
        QCOMPARE(result, expected);
    }

    void leapYear_data()
    {
        QTest::addColumn<int>("year");
        QTest::addColumn<int>("type");
        QTest::addColumn<bool>("leap");
        QTest::newRow("gregorian 2024") << 2024 << 0 << true;
        QTest::newRow("gregorian 1900") << 1900 << 0 << false;
        QTest::newRow("gregorian 2000") << 2000 << 0 << true;
        QTest::newRow("gregorian two digits 96") << 96 << 0 << true;
        QTest::newRow("solar 1403 (2024)") << 1403 << 1 << true;
        QTest::newRow("solar 1402 (2023)") << 1402 << 1 << false;
        QTest::newRow("solar two digits 3 (1924)") << 3 << 1 << true;
        QTest::newRow("solar 100 unchanged") << 100 << 1 << false;
        QTest::newRow("other type unchanged") << 2023 << 5 << false;
    }
    void leapYear()
    {
        QFETCH(int, year);
        QFETCH(int, type);
        QFETCH(bool, leap);
        QCOMPARE(fLeapYear(year, type), leap);
    }
};

QTEST_APPLESS_MAIN(tst_SolarDate)
#include "tst_solardate.moc"
