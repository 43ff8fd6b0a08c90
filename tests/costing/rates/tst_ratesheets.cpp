#include "../CostingTestSupport.h"
#include "rates/Unit_Cos_StandardRateOfOneProduct.h"

#include <QComboBox>

#include <QTest>

using namespace UserRoles;
using namespace CostingTest;

namespace {
constexpr int Costing = 3; // keeps the standard sheets
constexpr int Viewer = 4;  // reads only
constexpr int Other = 5;   // of company 2
constexpr int Second = 6;  // a second costing user

// Fetches a rate sheet's lines into the user's window `window` and lists them (product:rate:cost).
QString fSheetLines(int user, int window, int kind, int method, bool actual = false)
{
    const QString fetched =
        fSeen(QStringLiteral(
                  "SELECT dbo.SP_Cos_TempOperationManager(1, ?, ?, true, false, true, true, 11, 0, ?, 1, 9, "
                  "?, '1403/01/01', ?, 0)"),
              {user, window, method, kind, actual});
    if (fetched != QLatin1String("0")) return fetched;
    return fSeen(
        QStringLiteral("SELECT string_agg(RNProduct || ':' || coalesce(trim_scale(round(%1, 3))::text, "
                       "'-') || ':' || coalesce(trim_scale(round(TotalSum, 3))::text, '-'), ' ' ORDER "
                       "BY Row) FROM Tbl_Cos_TempOperation "
                       "WHERE WindowTag = ?")
            .arg(actual ? QStringLiteral("AmountNeeded") : QStringLiteral("PeopleAverageCost")),
        {window});
}

// The same lines computed apart from the server's functions, straight from the forecasts, capacities,
// quantities, trees, standard rates and the kept wage sheet.
const QString IndependentSql = QStringLiteral(
    "WITH wage AS (SELECT sum(coalesce(c.TotalAmount, c.PeopleAverageCost * c.CountOfMonths)) AS v "
    "  FROM Tbl_Cos_EstimateSalaryCosts c JOIN Tbl_Cos_EstimateSalaryOrganization o ON o.Id = c.RefId "
    "  WHERE o.RNStation = 9 AND o.RNPeriod = 1 AND NOT o.Actual), "
    "cost AS (SELECT CASE WHEN :kind = 1 THEN (SELECT v FROM wage) ELSE (SELECT sum(coalesce(TotalAmount, "
    "  CostAmount * (SELECT count(DISTINCT Month) FROM Tbl_Cos_Calendar WHERE RNPeriod = 1))) "
    "  FROM Tbl_Cos_EstimateCostOverhead WHERE RNStation = 9 AND RNPeriod = 1) END AS v), "
    "base AS (SELECT CASE :method WHEN 0 THEN (SELECT sum(WagesCapcity) / 60.0 FROM "
    "  Tbl_Main_StationSpecifications WHERE RNStation = 9) WHEN 1 THEN (SELECT sum(OverLoadCapcity) / 60.0 FROM "
    "  Tbl_Main_StationSpecifications WHERE RNStation = 9) WHEN 2 THEN (SELECT sum(s.PreductionPor) FROM Tbl_Cos_DefineObjectStation s JOIN "
    "  Tbl_Por_NewProductTree r ON r.Parent = 0 AND r.RNObject = s.RNProduct AND r.MethodsCode = "
    "s.MethodCode "
    "  WHERE s.RNStation = 9) WHEN 3 THEN (SELECT sum(TotalStandardCostofProduction) FROM "
    "  Tbl_Cos_DefineObjectStation WHERE RNStation = 9 AND Stat = 1) ELSE (SELECT v FROM wage) END AS v), "
    "avg AS (SELECT CASE WHEN base.v = 0 THEN 0 ELSE round(cost.v / base.v, 3) END AS v FROM cost, base), "
    "line AS (SELECT s.Row, s.RNProduct, s.PreductionPor, CASE :method WHEN 0 THEN r.Timewage "
    "  WHEN 1 THEN r.TimeMachine WHEN 2 THEN 1 WHEN 3 THEN (SELECT sum(t.ConSumption * f.StandardFee) FROM "
    "  Tbl_Por_NewProductTree t JOIN Tbl_Cos_DeterminStandardFee f ON f.RNObject = t.RNObject AND "
    "  f.RNPeriod = 1 WHERE t.Parent = r.id) ELSE (SELECT d.StandardRateOfOneProduct FROM "
    "  Tbl_Cos_StandardRateOfOneProductDetails d JOIN Tbl_Cos_StandardRateOfOneProduct h ON h.Id = d.RefId "
    "  WHERE h.KindIndex = 1 AND h.RNStation = 9 AND d.RNProduct = s.RNProduct) END AS factor "
    "  FROM Tbl_Cos_DefineObjectStation s LEFT JOIN Tbl_Por_NewProductTree r ON r.Parent = 0 AND "
    "  r.RNObject = s.RNProduct AND r.MethodsCode = s.MethodCode WHERE s.RNStation = 9 AND s.RNPeriod = 1) "
    "SELECT string_agg(RNProduct || ':' || trim_scale(round(avg.v * coalesce(factor, 0), 3)) || ':' || "
    "  trim_scale(round(avg.v * coalesce(factor, 0) * PreductionPor, 3)), ' ' ORDER BY Row) FROM line, avg");
} // namespace

// A station's wage and overhead rates per product by the five methods, standard and actual, kept as rate
// sheets on the server under their own rights, each user's and window's preview lines apart.
class tst_RateSheets : public QObject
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
                "INSERT INTO Tbl_Main_StationSpecifications (Company, FiscalYear, RNPeriod, RNStation, "
                // Capacities in minutes: 400 and 100 labour hours, 250 machine hours.
                "WagesCapcity, OverLoadCapcity) VALUES (1, '1403/01/01', 1, 9, 24000, 15000), "
                "(1, '1403/01/01', 1, 9, 6000, 0), (1, '1403/01/01', 1, 10, 59940, 59940);"
                // The forecast wages: 30,000 a month and a typed total of 20,000; the actual row is no
                // forecast.
                "INSERT INTO Tbl_Cos_EstimateSalaryOrganization (Id, Company, RNStation, RNPeriod, UnitCode, "
                "Actual) VALUES (1, 1, 9, 1, 0, false), (2, 1, 9, 1, 0, true), (3, 1, 10, 1, 0, false);"
                "INSERT INTO Tbl_Cos_EstimateSalaryCosts (RefId, Company, RNMoein, PeopleAverageCost, "
                "CountOfMonths, TotalAmount) VALUES (1, 1, 20, 30000, 1, NULL), (1, 1, 21, 0, 1, 20000), "
                "(2, 1, 20, 99999, 1, 60000), (3, 1, 20, 77777, 1, NULL);"
                "INSERT INTO Tbl_Cos_EstimateCostOverhead (Company, RNPeriod, RNStation, RNMoein, "
                "CostAmount, "
                "TotalAmount) VALUES (1, 1, 9, 21, 45000, NULL), (1, 1, 9, 20, 0, 35000), "
                "(1, 1, 10, 21, 5555, NULL);"
                "INSERT INTO Tbl_Clr_DefineScruple (Company, RecNo, NameScruple, IndexMeasure) VALUES "
                "(1, 501, 'عدد تولید', 1);"
                "INSERT INTO Tbl_Clr_DefineObject (Company, RecNo, CodeObject, NameObject, RNScruple) VALUES "
                "(1, 60, '560', 'میز', 501), (1, 61, '561', 'پایه', 501), (1, 70, '270', 'ورق', 501), "
                "(1, 71, '271', 'پیچ', 501);"
                "INSERT INTO Tbl_Por_NewProductTree (Company, id, Parent, patch, RNObject, KindOfService, "
                "RNProduct, MethodsCode, ConSumption, Overheadtime, Timewage, TimeMachine, ProductStatus) "
                "VALUES (1, 1, 0, '1', 60, 1, 60, 1, 0, 0, 2, 1, 1), (1, 2, 1, '1_2', 70, 1, 60, 1, 2, 0, 0, "
                "0, 1), "
                "(1, 3, 1, '1_3', 71, 1, 60, 1, 1, 0, 0, 0, 1), (1, 4, 0, '4', 61, 1, 61, 0, 0, 0, 3, 0.5, "
                "1), "
                "(1, 5, 4, '4_5', 70, 1, 61, 0, 4, 0, 0, 0, 1);"
                "INSERT INTO Tbl_Cos_DeterminStandardFee (Company, RNPeriod, RNObject, RNScruple, "
                "StandardFee, "
                "PriStandardFee) VALUES (1, 1, 70, 501, 100, 100), (1, 1, 71, 501, 50, 50);"
                "INSERT INTO Tbl_Cos_DefineObjectStation (Company, RecNo, RNPeriod, RNStation, Stat, "
                "RNProduct, MethodCode, Row, PreductionPor, TotalStandardCostofProduction, ActualProduction) "
                "VALUES (1, 1, 1, 9, 1, 60, 1, 1, 100, 25000, 80), (1, 2, 1, 9, 1, 61, 0, 2, 50, 20000, 20);"
                // The actual wage kept for the station (organisation row 2): 60,000 on its fixed wage
                // account.
                "INSERT INTO Tbl_Cos_CostFactorsBehavior (Company, RNPeriod, RNStation, RNMoein, "
                "RNMoeinType, "
                "BehaviorIndex, FixPrecent) VALUES (1, 1, 9, 20, 1, 0, 100);")));
        pAddUser(Costing, QStringLiteral("بهایاب"), Password, {7420, 7421, 7422, 7423, 7424, 7425});
        pAddUser(Viewer, QStringLiteral("بیننده"), Password, {7082});
        pAddUser(Other, QStringLiteral("دیگری"), Password, {7420, 7421, 7422, 7423}, 2);
        pAddUser(Second, QStringLiteral("دومی"), Password, {7420});
    }

    void cleanupTestCase() { pEndAllocationTest(); }

    // Each method's standard rates equal the independent computation and the hand-computed table: wage
    // 50,000 (the actual row and another station's left out) over 500 labour hours, 250 machine hours,
    // 150 units or 45,000 of material; overhead 80,000 over the kept wage sheet's wages (by labour hours).
    void standardMethods_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("method");
        QTest::addColumn<QString>("lines");
        QTest::newRow("wage by labour hours") << 1 << 0 << "60:200:20000 61:300:15000";
        QTest::newRow("wage by machine hours") << 1 << 1 << "60:200:20000 61:100:5000";
        QTest::newRow("wage by quantity") << 1 << 2 << "60:333.333:33333.3 61:333.333:16666.65";
        QTest::newRow("wage by material cost") << 1 << 3 << "60:277.75:27775 61:444.4:22220";
        QTest::newRow("overhead by labour hours") << 2 << 0 << "60:320:32000 61:480:24000";
        QTest::newRow("overhead by wage cost") << 2 << 4 << "60:320:32000 61:480:24000";
    }
    void standardMethods()
    {
        QFETCH(int, kind);
        QFETCH(int, method);
        QFETCH(QString, lines);
        pAs(Costing);
        if (method == 4)
            QVERIFY(
                fSeen(QStringLiteral("SELECT dbo.SP_Cos_SaveStandardRateOfOneProduct(1, 1, 9, 1, 0, false)"))
                    .toInt() > 0);
        QCOMPARE(fSheetLines(Costing, 9001, kind, method), lines);
        pRestoreInstallation();
        const QString independent = fValue(QString(IndependentSql)
                                               .replace(QStringLiteral(":kind"), QString::number(kind))
                                               .replace(QStringLiteral(":method"), QString::number(method)));
        QCOMPARE(independent, lines);
        if (method == 4) QVERIFY(fRun(QStringLiteral("DELETE FROM Tbl_Cos_StandardRateOfOneProduct")));
    }

    // Without a wage sheet the overhead by wage cost is 0, and a base of 0 gives rates of 0.
    void emptyBases()
    {
        pAs(Costing);
        QCOMPARE(fSheetLines(Costing, 9001, 2, 4), QStringLiteral("60:0:0 61:0:0"));
        pRestoreInstallation();
        QVERIFY(fRun(QStringLiteral("UPDATE Tbl_Main_StationSpecifications SET WagesCapcity = 0")));
        pAs(Costing);
        QCOMPARE(fSheetLines(Costing, 9001, 1, 0), QStringLiteral("60:0:0 61:0:0"));
        pRestoreInstallation();
        QVERIFY(fRun(QStringLiteral("UPDATE Tbl_Main_StationSpecifications SET WagesCapcity = 24000 WHERE "
                                    "OverLoadCapcity = 15000; UPDATE Tbl_Main_StationSpecifications SET "
                                    "WagesCapcity = 6000 WHERE OverLoadCapcity = 0")));
    }

    // A kept sheet fixes its method and shows its kept rates; a product added later comes after them,
    // computed now; the actual run by quantity (60,000 fixed over 100 produced) fills the kept rows'
    // actual columns and leaves the standard ones; deleting takes both.
    void keptSheet()
    {
        pAs(Costing);
        QVERIFY(fSeen(QStringLiteral("SELECT dbo.SP_Cos_SaveStandardRateOfOneProduct(1, 1, 9, 1, 0, false)"))
                    .toInt() > 0);
        // A second save by another method keeps the first.
        QVERIFY(fSeen(QStringLiteral("SELECT dbo.SP_Cos_SaveStandardRateOfOneProduct(1, 1, 9, 1, 2, false)"))
                    .toInt() > 0);
        QCOMPARE(fSheetLines(Costing, 9001, 1, 2), QStringLiteral("60:200:20000 61:300:15000"));
        pRestoreInstallation();
        QVERIFY(fRun(QStringLiteral(
            "INSERT INTO Tbl_Por_NewProductTree (Company, id, Parent, patch, RNObject, KindOfService, "
            "RNProduct, "
            "MethodsCode, ConSumption, Overheadtime, Timewage, TimeMachine, ProductStatus) VALUES "
            "(1, 6, 0, '6', 71, 1, 71, 0, 0, 0, 1, 0, 1);"
            "INSERT INTO Tbl_Cos_DefineObjectStation (Company, RecNo, RNPeriod, RNStation, Stat, RNProduct, "
            "MethodCode, Row, PreductionPor, TotalStandardCostofProduction) VALUES "
            "(1, 3, 1, 9, 1, 71, 0, 0, 10, 0);")));
        pAs(Costing);
        QCOMPARE(fSheetLines(Costing, 9001, 1, 0), QStringLiteral("60:200:20000 61:300:15000 71:100:1000"));
        QCOMPARE(fSeen(QStringLiteral("SELECT count(*) FROM Tbl_Cos_TempOperation WHERE WindowTag = 9001 AND "
                                      "RecNo = 0")),
                 QStringLiteral("1"));
        // The kept method 0 has no actual base: no actual figures, the kept rows still show.
        QCOMPARE(fSeen(QStringLiteral("SELECT dbo.SP_Cos_SaveStandardRateOfOneProduct(1, 1, 9, 1, 0, true)")),
                 QStringLiteral("نرخ واقعی با این روش محاسبه نمی شود"));
        QCOMPARE(fSheetLines(Costing, 9001, 1, 0, true), QStringLiteral("60:-:- 61:-:-"));
        QCOMPARE(fSeen(QStringLiteral(
                     "SELECT dbo.SP_Cos_DeleteStandardRateOfOneProduct(1, 1, 9, 1, false)::text")),
                 QString());
        // Without a sheet the actual run by quantity: 60,000 fixed over the 100 units produced (the third
        // line none).
        QCOMPARE(fSheetLines(Costing, 9001, 1, 2, true),
                 QStringLiteral("71:600:0 60:600:48000 61:600:12000"));
        QVERIFY(fSeen(QStringLiteral("SELECT dbo.SP_Cos_SaveStandardRateOfOneProduct(1, 1, 9, 1, 2, true)"))
                    .toInt() > 0);
        QCOMPARE(fSeen(QStringLiteral("SELECT string_agg(RNProduct || ':' || trim_scale(ActualRateOfProduct) "
                                      "|| ':' || coalesce(StandardRateOfProduct::text, '-'), ' ' ORDER BY "
                                      "RNProduct) FROM Tbl_Cos_StandardRateOfOneProductDetails")),
                 QStringLiteral("60:48000:- 61:12000:- 71:0:-"));
        QCOMPARE(
            fSeen(QStringLiteral("SELECT dbo.SP_Cos_DeleteStandardRateOfOneProduct(1, 1, 9, 1, true)::text")),
            QString());
        QCOMPARE(fSeen(QStringLiteral("SELECT count(*) FROM Tbl_Cos_StandardRateOfOneProductDetails")),
                 QStringLiteral("0"));
        pRestoreInstallation();
        QVERIFY(fRun(QStringLiteral("DELETE FROM Tbl_Cos_DefineObjectStation WHERE RecNo = 3")));
    }

    // The rights are the server's: no save right, another company, a direct write; the sheet tables are
    // closed to every user.
    void rightsOnServer_data()
    {
        QTest::addColumn<int>("user");
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QString>("message");
        const QString denied = QStringLiteral("شما مجوز انجام این عملیات را ندارید");
        QTest::newRow("viewer saves")
            << Viewer << "SELECT dbo.SP_Cos_SaveStandardRateOfOneProduct(1, 1, 9, 1, 0, false)" << denied;
        QTest::newRow("standard right saves actual")
            << Second << "SELECT dbo.SP_Cos_SaveStandardRateOfOneProduct(1, 1, 9, 1, 2, true)" << denied;
        QTest::newRow("standard save right deletes")
            << Second << "SELECT dbo.SP_Cos_DeleteStandardRateOfOneProduct(1, 1, 9, 1, false)" << denied;
        QTest::newRow("another company")
            << Other << "SELECT dbo.SP_Cos_SaveStandardRateOfOneProduct(1, 1, 9, 1, 0, false)" << QString();
        QTest::newRow("direct write")
            << Costing
            << "INSERT INTO Tbl_Cos_StandardRateOfOneProduct (Company, RNPeriod, RNStation, KindIndex, "
               "CalculateMethodIndex) VALUES (1, 1, 9, 1, 0)"
            << QString();
    }
    void rightsOnServer()
    {
        QFETCH(int, user);
        QFETCH(QString, sql);
        QFETCH(QString, message);
        pAs(user, user == Other ? 2 : 1);
        const QString error = fUserMessage(sql);
        if (message.isEmpty())
            QVERIFY(!error.isEmpty());
        else
            QCOMPARE(error, message);
        pRestoreInstallation();
        QCOMPARE(fValue(QStringLiteral("SELECT count(*) FROM Tbl_Cos_StandardRateOfOneProduct")),
                 QStringLiteral("0"));
    }

    // Preview lines are each user's and each window's own: a second user's fetch and a second window's
    // leave the first window's lines as they were, and no user reads another's.
    void previewLinesApart()
    {
        pAs(Costing);
        QCOMPARE(fSheetLines(Costing, 9001, 1, 0), QStringLiteral("60:200:20000 61:300:15000"));
        QCOMPARE(fSheetLines(Costing, 9002, 2, 0), QStringLiteral("60:320:32000 61:480:24000"));
        QCOMPARE(fSeen(QStringLiteral("SELECT string_agg(trim_scale(round(PeopleAverageCost, 3))::text, ' ' "
                                      "ORDER BY Row) FROM Tbl_Cos_TempOperation WHERE WindowTag = 9001")),
                 QStringLiteral("200 300"));
        pAs(Second);
        QCOMPARE(fSheetLines(Second, 9001, 1, 1), QStringLiteral("60:200:20000 61:100:5000"));
        QCOMPARE(fSeen(QStringLiteral("SELECT count(*) FROM Tbl_Cos_TempOperation")), QStringLiteral("2"));
        QVERIFY(!fUserMessage(QStringLiteral("INSERT INTO Tbl_Cos_TempOperation (Company, UserID, WindowTag) "
                                             "VALUES (1, 3, 9001)"))
                     .isEmpty());
        pAs(Costing);
        QCOMPARE(fSeen(QStringLiteral("SELECT string_agg(trim_scale(round(PeopleAverageCost, 3))::text, ' ' "
                                      "ORDER BY Row) FROM Tbl_Cos_TempOperation WHERE WindowTag = 9001")),
                 QStringLiteral("200 300"));
        pRestoreInstallation();
    }

    // The wage and the overhead windows open side by side, each with its own lines: the overhead one's save
    // and reload leave the wage one's lines as they were, and a kept sheet fixes the method shown.
    void windowsSideBySide()
    {
        pAs(Costing);
        TForm_Cos_StandardRateOfOneProduct wage;
        wage.pManageForm(1, false);
        wage.show();
        wage.pSetPeriod(1, QStringLiteral("اردیبهشت"));
        wage.pSetStation(9, QStringLiteral("برش"));
        TForm_Cos_StandardRateOfOneProduct overhead;
        overhead.pManageForm(2, false);
        overhead.show();
        overhead.pSetPeriod(1, QStringLiteral("اردیبهشت"));
        overhead.pSetStation(9, QStringLiteral("برش"));
        QVERIFY(wage.Window != overhead.Window);
        QCOMPARE(wage.ADO_TempOperation.recordCount(), 2);
        QCOMPARE(wage.ADO_TempOperation.value(QStringLiteral("PeopleAverageCost")).toDouble(), 200.0);
        overhead.RadioGroup1->setCurrentIndex(1);
        QCOMPARE(overhead.ADO_TempOperation.value(QStringLiteral("PeopleAverageCost")).toDouble(), 320.0);
        overhead.AclSaveRates->trigger();
        QVERIFY(overhead.vRecNo != 0);
        QVERIFY(!overhead.RadioGroup1->isEnabled());
        QCOMPARE(wage.ADO_TempOperation.recordCount(), 2);
        QVERIFY(wage.fReload());
        QCOMPARE(wage.ADO_TempOperation.value(QStringLiteral("PeopleAverageCost")).toDouble(), 200.0);
        QVERIFY(wage.RadioGroup1->isEnabled());
        pRestoreInstallation();
        QVERIFY(fRun(QStringLiteral("DELETE FROM Tbl_Cos_StandardRateOfOneProduct")));
    }
};

QTEST_MAIN(tst_RateSheets)
#include "tst_ratesheets.moc"
