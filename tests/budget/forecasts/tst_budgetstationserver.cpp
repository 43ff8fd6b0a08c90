#include "TestDatabase.h"
#include "UserRoles.h"
#include "data/Session.h"
#include "data/Unit_Connections.h"
#include "data/Unit_Sql.h"

#include <QSqlDatabase>
#include <QTest>

using namespace UserRoles;

namespace {
const QString Password = QStringLiteral("Pass 1234!");
constexpr int Planner = 3; // the station data's right
constexpr int Reader = 4;  // none

void pAs(int user, int company = 1)
{
    QCOMPARE(fConnectAs(company, user, Password), QString());
    Session.UserCode = user;
    Session.CompanyCode = company;
}

QString fSeen(const QString &sql, const QVariantList &values = {})
{
    QString value;
    const QString error = fUserMessage(sql, values, &value);
    return error.isEmpty() ? value : error;
}

// Saves a shift row (id 0: new) of station 1: its period, shift, basis, people, machines, machine hours; a
// stored one with its version as read now.
QString fSave(int id, int period, int shift, int basis, const QVariant &people, const QVariant &machines,
              const QVariant &hours)
{
    return fSeen(QStringLiteral("SELECT dbo.SP_Bud_SaveStationSpecification(?, 1, ?, 1, 0, ?, ?, ?, ?, "
                                "?::numeric, Main.Fun_RecordVersion('bud.stationshift', 1, ARRAY[?::text]))::text"),
                 {id, period, shift, basis, people, machines, hours, id});
}

QString fRow(const QString &id)
{
    return fSeen(
        QStringLiteral("SELECT concat_ws('/', coalesce(PeopleNumber, 0), coalesce(MachineNumber, 0), "
                       "trim_scale(coalesce(MachineWorkTime, 0)), trim_scale(coalesce(WagesCapcity, 0)), "
                       "trim_scale(coalesce(OverLoadCapcity, 0)), (SELECT count(*) FROM "
                       "Tbl_Bud_StationSpecificationsDetail d WHERE d.RefId = s.Id)) FROM "
                       "Tbl_Bud_StationSpecifications s WHERE Id = ?"),
        {id});
}
} // namespace

// A budget station's shifts as the server keeps them: the day rows and capacities in hours, the shift
// checks held for every writer, the lost hours of reworked days, and a station used by a forecast kept.
class tst_BudgetStationServer : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        TestDatabase::pCreate();
        Session.CompanyCode = 1;
        Session.FiscalYearStart = QStringLiteral("1405/01/01");
        QVERIFY(fRun(QStringLiteral(
            "INSERT INTO Tbl_Main_DefineCompany (CompanyID, NameCompany) VALUES (1, 'یک');"
            "INSERT INTO Tbl_Clr_StandardPeriod (Company, RecNo, FiscalYear, Name, StartDate, EndDate, "
            "IsActive, Parent) VALUES (1, 1, '1405/01/01', 'فروردین', '1405/01/01', '1405/01/31', 1, 0),"
            " (1, 2, '1405/01/01', 'اردیبهشت', '1405/02/01', '1405/02/31', 1, 0);"
            // Twenty working days in the first period, none in the second.
            "INSERT INTO Tbl_Cos_Calendar (Company, RNPeriod, Holiday, Month, MonthNameFA, Day, PersianDate) "
            "SELECT 1, 1, CASE WHEN d > 20 THEN 1 ELSE 0 END, 1, 'فروردین', d, '1405/01/' || lpad(d::text, "
            "2, "
            "'0') FROM generate_series(1, 31) d;"
            "INSERT INTO Tbl_Bud_DefineCostCenter (RecNo, Company, CodeCostCenter, NameCostCenter) VALUES "
            "(1, 1, '01', 'تولید');"
            "INSERT INTO Tbl_Main_DefineShiftWork (Company, RecNo, ShiftName, StartTime, StartTimeMin, "
            "EndTime, "
            "EndTimeMin, RENGSHIFT) VALUES (1, 1, 'صبح', 8, 0, 16, 0, 480), (1, 2, 'بلند', 6, 0, 16, 0, 600),"
            " (1, 3, 'شب', 0, 0, 8, 0, 480), (1, 4, 'عصر', 16, 0, 22, 0, 360), (1, 5, 'دوازده', 8, 0, 20, 0, "
            "720),"
            " (1, 6, 'کوتاه', 20, 0, 23, 59, 239)")));
        pAddUser(Planner, QStringLiteral("برنامه ریز"), Password, {426, 402});
        pAddUser(Reader, QStringLiteral("خواننده"), Password, {});
    }

    void cleanupTestCase()
    {
        pRestoreInstallation();
        pDropRoles();
        TestDatabase::pDrop();
    }

    // Three people on an 8-hour shift over 20 days with 2 hours lost on one day: 474 hours; two machines of
    // 6 hours a day: 240; machine hours without a count are one machine's; a period without working days
    // keeps no capacity.
    void capacities()
    {
        pAs(Planner);
        const QString people = fSave(0, 1, 1, 0, 3, {}, {});
        QCOMPARE(fRow(people), QStringLiteral("3/0/0/480/0/20"));
        QCOMPARE(
            fSeen(QStringLiteral("SELECT dbo.SP_Bud_SaveStationDays(1, ?, ARRAY[(SELECT min(RNCalendar) FROM "
                                 "Tbl_Bud_StationSpecificationsDetail WHERE RefId = ?)], '{3}', '{8}', "
                                 "'{2}', Main.Fun_RecordVersion('bud.stationshift', 1, ARRAY[?::text]))::text"),
                  {people, people, people}),
            QStringLiteral("1"));
        QCOMPARE(fRow(people), QStringLiteral("3/0/0/474/0/20"));
        // Saving the row again resets the days' people and hours and keeps the lost ones.
        QCOMPARE(fSave(people.toInt(), 1, 1, 0, 3, {}, {}), people);
        QCOMPARE(fRow(people), QStringLiteral("3/0/0/474/0/20"));
        const QString machines = fSave(0, 1, 5, 1, {}, 2, 6);
        QCOMPARE(fRow(machines), QStringLiteral("0/2/6/0/240/20"));
        const QString one = fSave(0, 1, 4, 1, {}, {}, 5);
        QCOMPARE(fRow(one), QStringLiteral("0/1/5/0/100/20"));
        const QString empty = fSave(0, 2, 3, 0, 1, {}, {});
        QCOMPARE(fRow(empty), QStringLiteral("1/0/0/0/0/0"));
    }

    // What a save refuses, writing nothing: machine hours above the shift's, a shift of the basis past 24
    // hours in the year (the manpower shifts hold 8 + 8; 10 more do not fit, 4 do), the same shift in
    // another period of the year (even of the other basis), no shift, no people nor machine hours, a lost
    // time above the day's hours, a user without the right.
    void refusals()
    {
        pAs(Planner);
        const QString before = fSeen(QStringLiteral("SELECT count(*) FROM Tbl_Bud_StationSpecifications"));
        QCOMPARE(fSave(0, 1, 2, 0, 1, {}, {}), QStringLiteral("مجموع زمان شیفت از 24 بیشتر می باشد."));
        QCOMPARE(fSave(0, 1, 5, 1, {}, 1, 13), QStringLiteral("زمان ماشین بیشتر از زمان شیفت می باشد."));
        QCOMPARE(fSave(0, 2, 4, 0, 1, {}, {}), QStringLiteral("شیفت وارد شده تکراری می باشد"));
        QCOMPARE(fSave(0, 1, 9, 0, 1, {}, {}), QStringLiteral("لطفا  نام شیفت  را وارد کنيد."));
        QCOMPARE(fSave(0, 1, 6, 0, {}, {}, {}),
                 QStringLiteral("لطفا زمان کار ماشین یا تعداد نیروی انسانی را وارد کنيد."));
        const QString row =
            fSeen(QStringLiteral("SELECT Id FROM Tbl_Bud_StationSpecifications WHERE RNShift = 1"));
        QCOMPARE(
            fSeen(QStringLiteral("SELECT dbo.SP_Bud_SaveStationDays(1, ?, ARRAY[(SELECT max(RNCalendar) FROM "
                                 "Tbl_Bud_StationSpecificationsDetail WHERE RefId = ?)], '{3}', '{8}', "
                                 "'{9}', Main.Fun_RecordVersion('bud.stationshift', 1, ARRAY[?::text]))::text"),
                  {row, row, row}),
            QStringLiteral("زمان تلف شده نمی تواند از زمان شیفت بیشتر باشد."));
        pAs(Reader);
        QVERIFY(fSave(0, 1, 6, 0, 1, {}, {}).contains(QLatin1String("permission denied")));
        QVERIFY(
            fUserMessage(QStringLiteral("UPDATE Tbl_Bud_StationSpecificationsDetail SET ShiftMissedTime = 0"))
                .contains(QLatin1String("permission denied")));
        pAs(Planner);
        QCOMPARE(fSeen(QStringLiteral("SELECT count(*) FROM Tbl_Bud_StationSpecifications")), before);
        QVERIFY(fSave(0, 1, 6, 0, 2, {}, {}).toInt() > 0);
    }

    // A shift row goes with its days, but not while a salary or overhead forecast of the station and period
    // stands.
    void deleteWhileUsed()
    {
        pAs(Planner);
        QVERIFY(fRun(
            QStringLiteral("INSERT INTO Tbl_Bud_EstimateSalaryOrganization (Company, RNPeriod, RNStation, "
                           "UnitCode, PostCode) VALUES (1, 1, 1, 20, 30)")));
        QVERIFY(fUserMessage(QStringLiteral("DELETE FROM Tbl_Bud_StationSpecifications WHERE RNPeriod = 1"))
                    .contains(QStringLiteral(
                        "ازاطلاعات ایستگاه در فرم پیش بینی هزینه های دستمزد استفاده شده است!")));
        QCOMPARE(fUserMessage(QStringLiteral("DELETE FROM Tbl_Bud_StationSpecifications WHERE RNPeriod = 2")),
                 QString());
        QCOMPARE(
            fSeen(QStringLiteral("SELECT count(*) FROM Tbl_Bud_StationSpecificationsDetail d JOIN "
                                 "Tbl_Bud_StationSpecifications s ON s.Id = d.RefId WHERE s.RNPeriod = 2")),
            QStringLiteral("0"));
    }
};

QTEST_MAIN(tst_BudgetStationServer)
#include "tst_budgetstationserver.moc"
