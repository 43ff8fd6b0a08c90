#include "../CostingTestSupport.h"
#include "rates/Unit_Cos_OverheadAbsorptionRateOfProductionUnit.h"

#include <QTest>

using namespace UserRoles;
using namespace CostingTest;

namespace {
constexpr int Absorber = 3; // keeps absorption rates and activity rates
constexpr int Viewer = 4;   // reads only
constexpr int Second = 6;   // a second user with the standard rights

const QString DeniedText = QStringLiteral("شما مجوز انجام این عملیات را ندارید");

// The lines of window 9101 (station:driver value:variable:fixed:total).
QString fAbsorptionLines()
{
    return fSeen(QStringLiteral(
        "SELECT string_agg(RNStation || ':' || coalesce(trim_scale(TotalSum)::text, '-') || ':' || "
        "coalesce(trim_scale(ScaleObject)::text, '-') || ':' || coalesce(trim_scale(TimeWage)::text, '-') || "
        "':' "
        "|| coalesce(trim_scale(ScaleCost)::text, '-'), ' ' ORDER BY Row) FROM Tbl_Cos_TempOperation WHERE "
        "WindowTag = 9101"));
}

QString fFetchAbsorption(int user, bool actual)
{
    const QString result =
        fSeen(QStringLiteral("SELECT dbo.SP_Cos_TempOperationManager(1, ?, 9101, true, false, "
                             "true, true, 15, 0, 0, 1, 0, 0, '1403/01/01', ?, 0)"),
              {user, actual});
    return result == QLatin1String("0") ? fAbsorptionLines() : result;
}

// The kept rows (station:driver:total:fixed:variable|actual total:fixed:variable).
QString fKeptRates()
{
    return fValue(QStringLiteral(
        "SELECT string_agg(RNStation || ':' || RNPortion || ':' || "
        "coalesce(trim_scale(OverheadAbsorptionRate)::text, "
        "'-') || ':' || coalesce(trim_scale(OverheadAbsorptionFixRate)::text, '-') || ':' || "
        "coalesce(trim_scale(OverheadAbsorptionVariableRate)::text, '-') || '|' || "
        "coalesce(trim_scale(ActualOverheadAbsorptionRate)::text, '-') || ':' || "
        "coalesce(trim_scale(ActualOverheadAbsorptionFixRate)::text, '-') || ':' || "
        "coalesce(trim_scale(ActualOverheadAbsorptionVariableRate)::text, '-'), ' ' ORDER BY RNStation) FROM "
        "Tbl_Cos_OverheadAbsorptionRateOfStation"));
}

const QString SaveAbsorptionSql =
    QStringLiteral("SELECT dbo.SP_Cos_SaveOverheadAbsorptionRateOfStation(1, ?, 9101, 1, ?, "
                   "Main.Fun_RecordVersion('cos.absorption', 1, ARRAY['1']))");
} // namespace

// The receiving stations' overhead absorption rates (what the station allocations gave them over a driver)
// and the activity rates of a station (its forecast cost over its hours), kept by the server under their
// rights from the user's own working lines.
class tst_StationRates : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        pStartAllocationTest();
        QVERIFY(fRun(
            LedgerYearSql + StationChartSql +
            QStringLiteral(
                "INSERT INTO Tbl_Cos_Calendar (Company, RNPeriod, Holiday, Month, Day, PersianDate) "
                "SELECT 1, 1, 0, 2, d, '1403/02/' || lpad(d::text, 2, '0') FROM generate_series(1, 31) d;"
                // The service stations 8 and 12 gave 9 and 10 their shares.
                "INSERT INTO Tbl_Cos_HeadSharingStations (Id, Company, RNStation, RNPeriod) VALUES (1, 1, 8, "
                "1), "
                "(2, 1, 12, 1);"
                "INSERT INTO Tbl_Cos_DetailSharingStations (Company, RefId, RNStation, StandardShare, "
                "StandardFixShare, StandardVariableShare, ActualShare, ActualFixShare, ActualVariableShare) "
                "VALUES "
                "(1, 1, 9, 30000, 12000, 18000, 33000, 13000, 20000), (1, 1, 10, 70000, 28000, 42000, 0, 0, "
                "0), "
                "(1, 2, 9, 10000, 4000, 6000, 0, 0, 0);"
                "INSERT INTO Tbl_Cos_ValuePortion (Company, RNPeriod, RNStation, RNPortion, Value, "
                "ActualValue) "
                "VALUES (1, 1, 9, 1, 200, 220), (1, 1, 10, 1, 0, 0);"
                // Station 9's forecast: 45,000 of overheads and 30,000 of wages over 750 hours (the
                // capacities are kept in minutes: 30,000 of labour, 15,000 of machines); station 10 has no
                // capacity.
                "INSERT INTO Tbl_Main_StationSpecifications (Company, FiscalYear, RNPeriod, RNStation, "
                "WagesCapcity, OverLoadCapcity) VALUES (1, '1403/01/01', 1, 9, 30000, 15000);"
                "INSERT INTO Tbl_Cos_EstimateCostOverhead (Company, RNPeriod, RNStation, RNMoein, "
                "CostAmount) "
                "VALUES (1, 1, 9, 21, 45000), (1, 1, 10, 21, 7000);"
                "INSERT INTO Tbl_Cos_EstimateSalaryOrganization (Id, Company, RNStation, RNPeriod, Actual) "
                "VALUES "
                "(1, 1, 9, 1, false), (2, 1, 9, 1, true);"
                "INSERT INTO Tbl_Cos_EstimateSalaryCosts (RefId, Company, RNMoein, PeopleAverageCost, "
                "CountOfMonths) VALUES (1, 1, 20, 30000, 1), (2, 1, 20, 50000, 1);"
                "INSERT INTO Tbl_Cos_ProjectStation (Company, RNPeriod, RNStation, RNProject, Row, "
                "StandardTimeOfProduction, Production, TotalStandardTimeOfProduction) VALUES "
                "(1, 1, 9, 1, 1, 2, 10, 20), (1, 1, 9, 2, 2, 3, 5, 15), (1, 1, 10, 1, 1, 0.5, 4, 2);")));
        pAddUser(Absorber, QStringLiteral("جذب"), Password, {7428, 7429, 7430, 7431, 402, 403, 404});
        pAddUser(Viewer, QStringLiteral("بیننده"), Password, {7113});
        pAddUser(Second, QStringLiteral("دومی"), Password, {7428});
    }

    void cleanupTestCase() { pEndAllocationTest(); }

    // Station 9 received 40,000 (16,000 fixed) over a driver value of 200; the actual run 33,000 (13,000
    // fixed) over 220; a driver of value 0 is refused by name; the actual delete keeps the standard rates.
    void absorptionRates()
    {
        pAs(Absorber);
        QCOMPARE(fFetchAbsorption(Absorber, false), QStringLiteral("9:-:-:-:- 10:-:-:-:-"));
        QCOMPARE(fSeen(SaveAbsorptionSql, {Absorber, false}), QStringLiteral("نام محرک بها را وارد کنید"));
        QVERIFY(
            fSeen(QStringLiteral("UPDATE Tbl_Cos_TempOperation SET RNPortion = 1 WHERE WindowTag = 9101 AND "
                                 "RNStation = 9 RETURNING 1")) == QLatin1String("1"));
        QCOMPARE(fSeen(SaveAbsorptionSql, {Absorber, false}), QStringLiteral("1"));
        QCOMPARE(fKeptRates(), QStringLiteral("9:1:200:80:120|-:-:-"));
        QCOMPARE(fFetchAbsorption(Absorber, false), QStringLiteral("9:200:120:80:200 10:-:-:-:-"));
        QVERIFY(fSeen(QStringLiteral("UPDATE Tbl_Cos_TempOperation SET RNPortion = 1 WHERE WindowTag = 9101 "
                                     "RETURNING 1")) == QLatin1String("1"));
        QCOMPARE(fSeen(SaveAbsorptionSql, {Absorber, false}),
                 QStringLiteral("مقدار محرک بها برای ایستگاه رنگ صفر است"));
        QCOMPARE(fFetchAbsorption(Absorber, true), QStringLiteral("9:220:90.9091:59.0909:150 10:-:-:-:-"));
        QCOMPARE(fSeen(SaveAbsorptionSql, {Absorber, true}), QStringLiteral("1"));
        QCOMPARE(fKeptRates(), QStringLiteral("9:1:200:80:120|150:59.0909:90.9091"));
        QCOMPARE(fSeen(QStringLiteral(
                     "SELECT dbo.SP_Cos_DeleteOverheadAbsorptionRateOfStation(1, 1, 9, true)::text")),
                 QString());
        QCOMPARE(fKeptRates(), QStringLiteral("9:1:200:80:120|-:-:-"));
        pRestoreInstallation();
    }

    // The window: the driver chosen for a station while editing brings its value and rates at once; the
    // save keeps them, and a second open window keeps its own lines.
    void absorptionWindow()
    {
        pAs(Absorber);
        TForm_Cos_OverheadAbsorptionRateOfProductionUnit form;
        form.pManageForm(false);
        form.show();
        form.pSetPeriod(1, QStringLiteral("اردیبهشت"));
        QCOMPARE(form.ADO_TempOperation.recordCount(), 2);
        TForm_Cos_OverheadAbsorptionRateOfProductionUnit actual;
        actual.pManageForm(true);
        actual.show();
        actual.pSetPeriod(1, QStringLiteral("اردیبهشت"));
        form.AclEdit->trigger();
        form.RNPortion = 1;
        form.pApplyPortion(false);
        QCOMPARE(form.ADO_TempOperation.value(QStringLiteral("ScaleCost")).toDouble(), 200.0);
        QCOMPARE(form.ADO_TempOperation.value(QStringLiteral("TotalSum")).toDouble(), 200.0);
        form.AclOk->trigger();
        QCOMPARE(fValue(QStringLiteral("SELECT trim_scale(OverheadAbsorptionRate)::text FROM "
                                       "Tbl_Cos_OverheadAbsorptionRateOfStation WHERE RNStation = 9")),
                 QStringLiteral("200"));
        QCOMPARE(actual.ADO_TempOperation.recordCount(), 2);
        QVERIFY(actual.fReload());
        QCOMPARE(form.ADO_TempOperation.recordCount(), 2);
        pRestoreInstallation();
    }

    // The rights are the server's; a user saves only from its own lines; the table takes no direct write.
    void absorptionRights_data()
    {
        QTest::addColumn<int>("user");
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QString>("message");
        QTest::newRow("viewer saves") << Viewer
                                      << "SELECT dbo.SP_Cos_SaveOverheadAbsorptionRateOfStation(1, 4, 9101, "
                                         "1, false, Main.Fun_RecordVersion('cos.absorption', 1, ARRAY['1']))"
                                      << DeniedText;
        QTest::newRow("standard right saves actual")
            << Second
            << "SELECT dbo.SP_Cos_SaveOverheadAbsorptionRateOfStation(1, 6, 9101, 1, true, "
               "Main.Fun_RecordVersion('cos.absorption', 1, ARRAY['1']))"
            << DeniedText;
        QTest::newRow("standard save right deletes")
            << Second << "SELECT dbo.SP_Cos_DeleteOverheadAbsorptionRateOfStation(1, 1, 9, false)"
            << DeniedText;
        QTest::newRow("another user's lines")
            << Second
            << "SELECT dbo.SP_Cos_SaveOverheadAbsorptionRateOfStation(1, 3, 9101, 1, false, "
               "Main.Fun_RecordVersion('cos.absorption', 1, ARRAY['1']))"
            << QString();
        QTest::newRow("direct write")
            << Absorber << "UPDATE Tbl_Cos_OverheadAbsorptionRateOfStation SET OverheadAbsorptionRate = 1"
            << QString();
    }
    void absorptionRights()
    {
        QFETCH(int, user);
        QFETCH(QString, sql);
        QFETCH(QString, message);
        pAs(user);
        const QString error = fUserMessage(sql);
        if (message.isEmpty())
            QVERIFY(!error.isEmpty());
        else
            QCOMPARE(error, message);
        pRestoreInstallation();
        QCOMPARE(fKeptRates(), QStringLiteral("9:1:200:80:120|-:-:-"));
    }

    // Station 9's 75,000 of forecast (the actual wages left out) over 750 hours is 100 an hour: its
    // activities' rates and costs in the lines, kept on the rows and emptied again; station 10 without
    // capacity divides by 1; without the change right nothing is kept.
    void activityRates()
    {
        pAs(Absorber);
        const QString fetch =
            QStringLiteral("SELECT dbo.SP_Cos_TempOperationManager(1, 3, 9102, true, false, true, "
                           "true, 19, 0, 0, 1, ?, 1, '1403/01/01', false, 0)");
        const QString lines =
            QStringLiteral("SELECT string_agg(RNProduct || ':' || trim_scale(ScaleCost) || ':' || "
                           "trim_scale(ScaleObject), ' ' ORDER BY Row) FROM Tbl_Cos_TempOperation "
                           "WHERE WindowTag = 9102");
        QCOMPARE(fSeen(fetch, {9}), QStringLiteral("0"));
        QCOMPARE(fSeen(lines), QStringLiteral("1:200:2000 2:300:1500"));
        QCOMPARE(fSeen(fetch, {10}), QStringLiteral("0"));
        QCOMPARE(fSeen(lines), QStringLiteral("1:3500:14000"));
        QCOMPARE(fSeen(QStringLiteral("SELECT dbo.SP_Cos_SaveProjectRates(1, 1, 9, false)")),
                 QStringLiteral("2"));
        const QString kept =
            QStringLiteral("SELECT string_agg(RNProject || ':' || trim_scale(StandardCostOfProduction), "
                           "' ' ORDER BY RNProject) FROM Tbl_Cos_ProjectStation WHERE RNStation = 9");
        QCOMPARE(fValue(kept), QStringLiteral("1:200 2:300"));
        pAs(Viewer);
        QVERIFY(!fUserMessage(QStringLiteral("SELECT dbo.SP_Cos_SaveProjectRates(1, 1, 9, true)")).isEmpty());
        pAs(Absorber);
        QCOMPARE(fSeen(QStringLiteral("SELECT dbo.SP_Cos_SaveProjectRates(1, 1, 9, true)")),
                 QStringLiteral("2"));
        QCOMPARE(fValue(kept), QStringLiteral("1:0 2:0"));

        // 45 machine minutes are three quarters of an hour: station 10's 7,000 is 9,333.333 an hour, its
        // activity of half an hour a unit 4,666.6665 and of 2 hours in all 18,666.666.
        pRestoreInstallation();
        QVERIFY(fRun(QStringLiteral("INSERT INTO Tbl_Main_StationSpecifications (Company, FiscalYear, "
                                    "RNPeriod, RNStation, WagesCapcity, OverLoadCapcity) VALUES (1, "
                                    "'1403/01/01', 1, 10, 0, 45)")));
        pAs(Absorber);
        QCOMPARE(fSeen(QStringLiteral("SELECT trim_scale(cost) || ':' || trim_scale(hours) || ':' || "
                                      "trim_scale(rate) FROM dbo.Fun_Cos_ProjectStationRate(1, 1, 10)")),
                 QStringLiteral("7000:0.75:9333.333"));
        QCOMPARE(fSeen(fetch, {10}), QStringLiteral("0"));
        QCOMPARE(fSeen(lines), QStringLiteral("1:4666.6665:18666.666"));
        pRestoreInstallation();
        QVERIFY(fRun(QStringLiteral("DELETE FROM Tbl_Main_StationSpecifications WHERE RNStation = 10")));
    }
};

QTEST_MAIN(tst_StationRates)
#include "tst_stationrates.moc"
