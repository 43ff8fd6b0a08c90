#include "register/Unit_Ass_Function.h"
#include "text/Unit_SolarCalendar.h"

#include <QTest>
#include <memory>
#include <unicode/calendar.h>
#include <unicode/timezone.h>

namespace {
// ICU's Persian calendar, the independent reference of the asset dates.
struct Persian
{
    std::unique_ptr<icu::Calendar> cal;
    Persian()
    {
        UErrorCode status = U_ZERO_ERROR;
        cal.reset(icu::Calendar::createInstance(icu::TimeZone::getGMT()->clone(),
                                                icu::Locale("fa_IR@calendar=persian"), status));
        cal->setLenient(false);
    }
    void set(const QString &date)
    {
        cal->clear();
        cal->set(date.left(4).toInt(), date.mid(5, 2).toInt() - 1, date.mid(8, 2).toInt(), 12, 0, 0);
    }
    QString text()
    {
        UErrorCode status = U_ZERO_ERROR;
        return QStringLiteral("%1/%2/%3")
            .arg(cal->get(UCAL_YEAR, status), 4, 10, QLatin1Char('0'))
            .arg(cal->get(UCAL_MONTH, status) + 1, 2, 10, QLatin1Char('0'))
            .arg(cal->get(UCAL_DATE, status), 2, 10, QLatin1Char('0'));
    }
    QString add(const QString &date, UCalendarDateFields field, int amount)
    {
        UErrorCode status = U_ZERO_ERROR;
        set(date);
        cal->add(field, amount, status);
        return text();
    }
    // Days from a to b, both counted.
    int days(const QString &a, const QString &b)
    {
        UErrorCode status = U_ZERO_ERROR;
        set(a);
        const int ja = cal->get(UCAL_JULIAN_DAY, status);
        set(b);
        return cal->get(UCAL_JULIAN_DAY, status) - ja + 1;
    }
    QString lastDayOfYears(const QString &start, int years)
    {
        return add(add(start, UCAL_YEAR, years), UCAL_DATE, -1);
    }
};

// Whole rials of a quotient, halves away from zero, in plain integers.
__int128 roundDiv(__int128 n, __int128 d)
{
    return (2 * n + d) / (2 * d);
}

// The declining walk worked out again over ICU's dates and integer rials.
QString decliningByIcu(Persian &icu, const QString &start, qint64 cost, qint64 residual, int percent)
{
    QString yearStart = start;
    __int128 book = cost;
    for (int year = 0; year < 1000 && residual <= book; ++year) {
        const QString yearEnd = icu.lastDayOfYears(yearStart, 1);
        const int days = icu.days(yearStart, yearEnd);
        const __int128 amount = roundDiv(book * percent * days, 36500);
        if (amount == 0) return {};
        if (book - amount >= residual) {
            book -= amount;
            if (book == residual) return yearEnd;
            yearStart = icu.add(yearStart, UCAL_YEAR, 1);
            continue;
        }
        const int more = int(roundDiv(__int128(days) * (book - residual), amount));
        return more > 0 ? icu.add(yearStart, UCAL_DATE, more) : yearStart;
    }
    return {};
}

Money money(qint64 rials)
{
    return *Money::fromText(QString::number(rials));
}
} // namespace

// The register's dates: the first day depreciated, the completion of straight-line and declining rules
// and the days of a life, against ICU's Persian calendar and an independent walk.
class tst_AssetRegister : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void straightLineMatchesIcu_data()
    {
        QTest::addColumn<QString>("start");
        QTest::addColumn<int>("years");
        // Esfand's last day in leap and common years (1399 and 1403 are leap), month ends.
        for (const char *start : {"1402/07/01", "1399/12/30", "1402/12/29", "1403/12/30", "1403/12/29",
                                  "1404/01/01", "1402/06/31", "1408/12/29"})
            for (int years : {1, 2, 4, 5, 10, 33})
                QTest::addRow("%s+%d", start, years) << QString::fromLatin1(start) << years;
    }
    void straightLineMatchesIcu()
    {
        QFETCH(QString, start);
        QFETCH(int, years);
        Persian icu;
        AssCompletionInput in;
        in.inOperation = true;
        in.style = 1;
        in.rate = years;
        in.kind = 3501;
        in.calculationDate = start;
        in.cost = money(1000);
        in.residual = money(1);
        const QString complete = fAssCompleteDate(in);
        QCOMPARE(complete, icu.lastDayOfYears(start, years));
        const AssLife life = fAssLife(in);
        QCOMPARE(life.completeDays, icu.days(start, complete));
        QCOMPARE(fDayCount(start, complete), icu.days(start, complete));
    }

    void partCases()
    {
        AssCompletionInput in;
        in.inOperation = true;
        in.style = 1;
        in.rate = 5;
        in.kind = 3501;
        in.calculationDate = QStringLiteral("1402/07/01");
        in.operationDate = QStringLiteral("1402/06/20");
        QCOMPARE(fAssCompleteDate(in), QStringLiteral("1407/06/31"));
        // A receipt from group companies dates its life from the operation day.
        in.kind = 3504;
        QCOMPARE(fAssCompleteDate(in), QStringLiteral("1407/06/19"));
        in.inOperation = false;
        QCOMPARE(fAssCompleteDate(in), QString());
        in.inOperation = true;
        in.style = 2;
        in.percent = 100;
        in.fiscalYearEnd = QStringLiteral("1402/12/29");
        QCOMPARE(fAssCompleteDate(in), QStringLiteral("1402/12/29"));
        in.style = 3;
        QCOMPARE(fAssCompleteDate(in), QString());
    }

    void calculationDate_data()
    {
        QTest::addColumn<QString>("operation");
        QTest::addColumn<int>("rule");
        QTest::addColumn<QString>("expected");
        QTest::newRow("the day") << "1402/03/14" << 1 << "1402/03/14";
        QTest::newRow("month start") << "1402/03/14" << 2 << "1402/03/01";
        QTest::newRow("next month") << "1402/12/10" << 3 << "1403/01/01";
        QTest::newRow("before 15th") << "1402/03/14" << 4 << "1402/03/01";
        QTest::newRow("15th on") << "1402/03/15" << 4 << "1402/04/01";
        QTest::newRow("Esfand 30") << "1403/12/30" << 3 << "1404/01/01";
        QTest::newRow("no rule") << "1402/03/14" << 5 << "";
    }
    void calculationDate()
    {
        QFETCH(QString, operation);
        QFETCH(int, rule);
        QFETCH(QString, expected);
        QCOMPARE(fAssCalculationDate(operation, rule), expected);
    }

    // The declining walk gives ICU's walk's date; a residual never reached by a yearly amount of 0 ends the
    // walk with no date instead of running on.
    void decliningWalk_data()
    {
        QTest::addColumn<QString>("start");
        QTest::addColumn<qint64>("cost");
        QTest::addColumn<qint64>("residual");
        QTest::addColumn<int>("percent");
        QTest::newRow("25% of a car") << "1402/07/01" << qint64(1'000'000'000) << qint64(100'000'000) << 25;
        QTest::newRow("leap Esfand start") << "1403/12/30" << qint64(75'000'000) << qint64(5'000) << 35;
        QTest::newRow("small rate") << "1400/01/01" << qint64(1'000'001) << qint64(1'000) << 7;
        QTest::newRow("ends on a year's end") << "1402/01/01" << qint64(2'000) << qint64(1'000) << 50;
        QTest::newRow("residual at cost") << "1402/05/05" << qint64(5'000) << qint64(5'000) << 10;
    }
    void decliningWalk()
    {
        QFETCH(QString, start);
        QFETCH(qint64, cost);
        QFETCH(qint64, residual);
        QFETCH(int, percent);
        Persian icu;
        AssCompletionInput in;
        in.inOperation = true;
        in.style = 2;
        in.percent = percent;
        in.kind = 3501;
        in.calculationDate = start;
        in.cost = money(cost);
        in.residual = money(residual);
        const QString expected = decliningByIcu(icu, start, cost, residual, percent);
        QVERIFY(!expected.isEmpty());
        QCOMPARE(fAssCompleteDate(in), expected);
    }
    void decliningStops()
    {
        AssCompletionInput in;
        in.inOperation = true;
        in.style = 2;
        in.percent = 1;
        in.kind = 3501;
        in.calculationDate = QStringLiteral("1402/01/01");
        // 10 rials at 1% is 0.1 a year: no year brings the value down.
        in.cost = money(10);
        in.residual = money(1);
        QCOMPARE(fAssCompleteDate(in), QString());
        // A cost below the residual value has no completion either.
        in.cost = money(500);
        in.residual = money(1000);
        in.percent = 20;
        QCOMPARE(fAssCompleteDate(in), QString());
    }
};

QTEST_APPLESS_MAIN(tst_AssetRegister)
#include "tst_assetregister.moc"
