#include "Unit_SolarDate.h"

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
        }
        QCOMPARE(checked, 73414);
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
