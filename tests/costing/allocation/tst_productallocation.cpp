#include "../CostingTestSupport.h"
#include "TwoSessions.h"
#include "allocation/Unit_Cos_ProductSharing.h"
#include "controls/MyDBGrid.h"
#include "controls/MyEdit.h"

#include <QTabWidget>
#include <QTest>

using namespace UserRoles;
using namespace CostingTest;

namespace {
constexpr int Costing = 3; // keeps the allocations to products and the station allocation's standard run
constexpr int Viewer = 4;  // reads only
constexpr int Other = 5;   // of company 2
constexpr int Second = 6;  // a second costing user

const QString ProductSql = QStringLiteral("SELECT dbo.SP_Cos_SaveCostSharingProduct(1, 1, 9, ?::smallint)");
// The activity allocation's save, a stored one with its version as read now.
const QString ProjectSql = QStringLiteral(
    "SELECT dbo.SP_Cos_SaveProjectCostSharing(1, 1, 9, 1::smallint, ?::smallint, ?::integer[], "
    "Main.Fun_RecordVersion('cos.projectsharing', 1, ARRAY[(SELECT Id::text FROM Tbl_Cos_ProjectCostSharing "
    "WHERE Company = 1 AND RNStation = 9 AND RNPeriod = 1 AND KindIndex = 1)]))");
const QString StationSql = QStringLiteral(
    "SELECT Id FROM dbo.SP_Cos_SaveCostSharingStation(1, 1, 8, 1, '{0}', '{21}', 0::smallint, "
    "Main.Fun_RecordVersion('cos.stationsharing', 1, ARRAY[(SELECT Id::text FROM Tbl_Cos_HeadSharingStations "
    "WHERE Company = 1 AND RNStation = 8 AND RNPeriod = 1)]))");
const QString NotChanged = QStringLiteral("اين رکورد قابل تغییر یا حذف نمي باشد.");

// The product lines kept (product:ratio:fixed:variable).
QString fProductLines(const QString &key)
{
    return fValue(
        QStringLiteral("SELECT string_agg(RNProduct || ':' || round(Ratio, 2) || ':' || CostFixed::bigint "
                       "|| ':' || CostVariable::bigint, ' ' ORDER BY RNProduct) FROM "
                       "Tbl_Cos_DetailCostSharingProduct WHERE RefRecno = ?"),
        {key});
}

QString fProjectLines(const QString &key)
{
    return fValue(
        QStringLiteral("SELECT string_agg(RNProduct || ':' || TotalSum::bigint, ' ' ORDER BY RNProduct) "
                       "FROM Tbl_Cos_ProjectCostSharingDetails WHERE RefId = ?"),
        {key});
}

// The standard run's lines of the station allocation (station:activity:share).
QString fStationLines()
{
    return fValue(QStringLiteral("SELECT string_agg(RNStation || ':' || coalesce(RNProject, 0) || ':' || "
                                 "StandardShare::bigint, ' ' ORDER BY RNStation, RNProject) FROM "
                                 "Tbl_Cos_DetailSharingStations"));
}
} // namespace

// A production station's costs over its products (direct from its forecast, indirect from what the station
// allocations gave it) and the indirect cost of chosen activities over its products by a basis, on the
// server as users' own roles; and a station allocation's line taken out and brought back.
class tst_ProductAllocation : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        pStartAllocationTest();
        QVERIFY(fRun(
            LedgerYearSql + StationChartSql +
            QStringLiteral(
                "INSERT INTO Tbl_Cos_ValuePortion (Company, RNPeriod, RNStation, RNProject, RNPortion, "
                "Value) "
                "VALUES (1, 1, 9, 1, 1, 1), (1, 1, 9, 2, 1, 1), (1, 1, 10, 1, 1, 2);"
                "INSERT INTO Tbl_Cos_CostFactorsBehavior (Company, RNPeriod, RNStation, RNMoein, "
                "RNMoeinType, "
                "BehaviorIndex, FixPrecent, ValiablePrecent) VALUES (1, 1, 8, 21, 2, 2, 40, 60), "
                "(1, 1, 9, 21, 2, 2, 40, 60);"
                "INSERT INTO Tbl_Cos_EstimateCostOverhead (Company, RNPeriod, RNStation, RNMoein, "
                "CostAmount, "
                "TotalAmount) VALUES (1, 1, 8, 21, 0, 100000), (1, 1, 9, 21, 0, 90000);"
                "INSERT INTO Tbl_Clr_DefineScruple (Company, RecNo, NameScruple, IndexMeasure) VALUES "
                "(1, 501, 'عدد تولید', 1);"
                "INSERT INTO Tbl_Clr_DefineObject (Company, RecNo, CodeObject, NameObject, RNScruple) VALUES "
                "(1, 60, 'P60', 'میز', 501), (1, 61, 'P61', 'پایه', 501), (1, 62, 'S62', 'رنگ کاری', 501);"
                "INSERT INTO Tbl_Por_NewProductTree (Company, id, Parent, patch, RNObject, KindOfService, "
                "RNProduct, MethodsCode, ConSumption, Overheadtime, Timewage, TimeMachine, ProductStatus) "
                "VALUES "
                "(1, 1, 0, '1', 60, 1, 60, 1, 0, 0, 0, 0, 1), (1, 2, 1, '1_2', 61, 1, 60, 1, 1, 0, 0, 0, 1);"
                "INSERT INTO Tbl_Cos_DefineObjectStation (Company, RecNo, RNPeriod, RNStation, Stat, "
                "RNProduct, "
                "MethodCode, Row, PreductionPor, TimeWage, OverHeadTime, StandardCostofProduction) VALUES "
                "(1, 1, 1, 9, 1, 60, 1, 1, 100, 2, 1, 5000), (1, 2, 1, 9, 1, 61, 1, 2, 300, 1, 3, 1000), "
                "(1, 3, 1, 9, 2, 62, 0, 3, 50, 0, 0, 0);")));
        pAddUser(Costing, QStringLiteral("بهایاب"), Password, {7407, 7408, 7097, 402, 403, 404});
        pAddUser(Viewer, QStringLiteral("بیننده"), Password, {7097});
        pAddUser(Other, QStringLiteral("دیگری"), Password, {7407, 7408, 402, 403, 404}, 2);
        pAddUser(Second, QStringLiteral("دومی"), Password, {7407});
        // The service station 8 gives its forecast power (100,000, 40% fixed) to stations 9 and 10.
        pAs(Costing);
        QVERIFY(fSeen(StationSql).toInt() > 0);
        pRestoreInstallation();
    }

    void cleanupTestCase() { pEndAllocationTest(); }

    // Direct overheads (90,000 forecast, 40% fixed) by quantity times machine time (100 and 900, the
    // service none) and indirect overheads (the 50,000 received, 20,000 fixed) the same way, in whole rials
    // that add up; one allocation per station, period and kind, replaced by a second save; no wages to
    // share is told; the rights are the server's.
    void stationToProducts_data()
    {
        QTest::addColumn<int>("user");
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("lines");
        QTest::newRow("direct overheads")
            << Costing << 1 << "60:0.10:3600:5400 61:0.90:32400:48600 62:0.00:0:0";
        QTest::newRow("indirect overheads")
            << Costing << 3 << "60:0.10:2000:3000 61:0.90:18000:27000 62:0.00:0:0";
        QTest::newRow("direct wages") << Costing << 0 << "هزینه ای برای تسهیم وجود ندارد";
        QTest::newRow("no right") << Viewer << 1 << "شما مجوز انجام این عملیات را ندارید";
    }
    void stationToProducts()
    {
        QFETCH(int, user);
        QFETCH(int, kind);
        QFETCH(QString, lines);
        pAs(user);
        const QString key = fSeen(ProductSql, {kind});
        if (!lines.contains(u':')) {
            QCOMPARE(key, lines);
        } else {
            QVERIFY2(key.toInt() > 0, qPrintable(key));
            QCOMPARE(fProductLines(key), lines);
            QCOMPARE(fSeen(ProductSql, {kind}), key);
            QCOMPARE(fProductLines(key), lines);
            QVERIFY(fSeen(QStringLiteral("DELETE FROM Tbl_Cos_DetailCostSharingProduct"))
                        .contains(QLatin1String("permission")));
            QCOMPARE(fSeen(QStringLiteral("SELECT dbo.SP_Cos_DeleteCostSharingProduct(1, ?)"), {key}),
                     QStringLiteral("1"));
        }
        pRestoreInstallation();
        QCOMPARE(fValue(QStringLiteral("SELECT count(*) FROM Tbl_Cos_HeadCostSharingProduct")),
                 QStringLiteral("0"));
    }

    // A save after the station's products changed keeps exactly the new products' lines in their order: a
    // product put first (row 0) shifts every kept line, and products taken out leave no line behind.
    void productsChangedBetweenSaves()
    {
        const QString order = QStringLiteral(
            "SELECT string_agg(RNProduct::text, ' ' ORDER BY DRecNo) FROM Tbl_Cos_DetailCostSharingProduct");
        pAs(Costing);
        const QString key = fSeen(ProductSql, {1});
        QCOMPARE(fProductLines(key), QStringLiteral("60:0.10:3600:5400 61:0.90:32400:48600 62:0.00:0:0"));
        pRestoreInstallation();
        QVERIFY(fRun(QStringLiteral(
            "INSERT INTO Tbl_Clr_DefineObject (Company, RecNo, CodeObject, NameObject, RNScruple) VALUES (1, 63, "
            "'P63', 'صندلی', 501);"
            "INSERT INTO Tbl_Cos_DefineObjectStation (Company, RecNo, RNPeriod, RNStation, Stat, RNProduct, "
            "MethodCode, Row, PreductionPor, TimeWage, OverHeadTime) VALUES (1, 4, 1, 9, 1, 63, 1, 0, 100, 1, "
            "1)")));
        pAs(Costing);
        QCOMPARE(fSeen(ProductSql, {1}), key);
        // 36,000 and 54,000 by 100, 100, 900 and 0: the last weighed line (61) takes the rest.
        QCOMPARE(fProductLines(key),
                 QStringLiteral("60:0.09:3273:4909 61:0.82:29454:44182 62:0.00:0:0 63:0.09:3273:4909"));
        QCOMPARE(fValue(order), QStringLiteral("63 60 61 62"));
        pRestoreInstallation();
        QVERIFY(fRun(QStringLiteral("DELETE FROM Tbl_Cos_DefineObjectStation WHERE RecNo IN (3, 4)")));
        pAs(Costing);
        QCOMPARE(fSeen(ProductSql, {1}), key);
        QCOMPARE(fProductLines(key), QStringLiteral("60:0.10:3600:5400 61:0.90:32400:48600"));
        QCOMPARE(fValue(order), QStringLiteral("60 61"));
        QCOMPARE(fValue(QStringLiteral("SELECT CostFixed::bigint || '/' || CostVariable::bigint FROM "
                                       "Tbl_Cos_HeadCostSharingProduct")),
                 QStringLiteral("36000/54000"));
        QCOMPARE(fSeen(QStringLiteral("SELECT dbo.SP_Cos_DeleteCostSharingProduct(1, ?)"), {key}),
                 QStringLiteral("1"));
        pRestoreInstallation();
        QVERIFY(fRun(QStringLiteral(
            "DELETE FROM Tbl_Clr_DefineObject WHERE Company = 1 AND RecNo = 63;"
            "INSERT INTO Tbl_Cos_DefineObjectStation (Company, RecNo, RNPeriod, RNStation, Stat, RNProduct, "
            "MethodCode, Row, PreductionPor, TimeWage, OverHeadTime, StandardCostofProduction) VALUES (1, 3, 1, "
            "9, 2, 62, 0, 3, 50, 0, 0, 0)")));
    }

    // Two users saving the same station, period and kind at once: the second waits for the first and
    // replaces its lines, so the station keeps one allocation of that kind.
    void twoSessionsKeepOne()
    {
        const QString save = QStringLiteral("SELECT dbo.SP_Cos_SaveCostSharingProduct(1, 1, 9, 1::smallint)");
        QCOMPARE(fSecondOfTwoSessions(save, save, Costing, Second, Password), QStringLiteral("saved"));
        QCOMPARE(
            fValue(QStringLiteral("SELECT count(*) || '/' || (SELECT count(*) FROM "
                                  "Tbl_Cos_DetailCostSharingProduct) FROM Tbl_Cos_HeadCostSharingProduct")),
            QStringLiteral("1/3"));
        QVERIFY(fRun(QStringLiteral("DELETE FROM Tbl_Cos_HeadCostSharingProduct")));
    }

    // A save while another session deletes the allocation waits for the delete and makes the allocation
    // anew with all its lines, rather than rewriting lines that are gone.
    void saveAfterDeleteMakesAnew()
    {
        const QString save = QStringLiteral("SELECT dbo.SP_Cos_SaveCostSharingProduct(1, 1, 9, 1::smallint)");
        pAs(Costing);
        const QString key = fSeen(save);
        pRestoreInstallation();
        QCOMPARE(fSecondOfTwoSessions(
                     QStringLiteral("SELECT dbo.SP_Cos_DeleteCostSharingProduct(1, %1)").arg(key), save, Costing,
                     Second, Password),
                 QStringLiteral("saved"));
        QCOMPARE(
            fValue(QStringLiteral("SELECT count(*) || '/' || (SELECT count(*) FROM "
                                  "Tbl_Cos_DetailCostSharingProduct) FROM Tbl_Cos_HeadCostSharingProduct")),
            QStringLiteral("1/3"));
        QVERIFY(fRun(QStringLiteral("DELETE FROM Tbl_Cos_HeadCostSharingProduct")));
    }

    // The ticked activities' received cost (activity 1: 25,000; both: 50,000) over the products by labour
    // time (2, 1), by the quantity of products at the top of their tree (only 60) and by material cost
    // (5,000, 1,000), the shares adding up; the basis of a kept allocation is fixed, and while the
    // allocation to products keeps the station's products nothing is changed or deleted.
    void activitiesToProducts()
    {
        pAs(Costing);
        QCOMPARE(fSeen(ProjectSql, {0, "{}"}), QStringLiteral("فعالیتی انتخاب نشده است"));
        const QString key = fSeen(ProjectSql, {0, "{1}"});
        QVERIFY2(key.toInt() > 0, qPrintable(key));
        QCOMPARE(fProjectLines(key), QStringLiteral("60:16667 61:8333 62:0"));
        QCOMPARE(fValue(QStringLiteral(
                     "SELECT Rate FROM dbo.Fun_Cos_ProjectCostSharingLines(1, 1, 9, 0::smallint, "
                     "'{1}') LIMIT 1")),
                 QStringLiteral("8333.333"));
        QCOMPARE(fSeen(ProjectSql, {2, "{1}"}), QStringLiteral("روش محاسبه نرخ ثبت شده تغییر نمی کند"));
        QCOMPARE(fSeen(ProjectSql, {0, "{1,2}"}), key);
        QCOMPARE(fProjectLines(key), QStringLiteral("60:33333 61:16667 62:0"));
        QCOMPARE(
            fValue(QStringLiteral("SELECT string_agg(RNProduct || ':' || TotalSum::bigint, ' ' ORDER BY "
                                  "RNProduct) FROM dbo.Fun_Cos_ProjectCostSharingLines(1, 1, 9, 2::smallint, "
                                  "'{1,2}')")),
            QStringLiteral("60:50000 61:0 62:0"));
        QCOMPARE(
            fValue(QStringLiteral("SELECT string_agg(RNProduct || ':' || TotalSum::bigint, ' ' ORDER BY "
                                  "RNProduct) FROM dbo.Fun_Cos_ProjectCostSharingLines(1, 1, 9, 3::smallint, "
                                  "'{1,2}')")),
            QStringLiteral("60:41667 61:8333 62:0"));

        const QString products = fSeen(ProductSql, {3});
        QVERIFY(products.toInt() > 0);
        QCOMPARE(fSeen(ProjectSql, {0, "{1}"}), NotChanged);
        QCOMPARE(fSeen(QStringLiteral("SELECT dbo.SP_Cos_DeleteProjectCostSharing(1, ?)"), {key}),
                 NotChanged);
        pAs(Other, 2);
        QVERIFY(!fSeen(QStringLiteral("SELECT dbo.SP_Cos_DeleteProjectCostSharing(1, ?)"), {key}).isEmpty());
        QCOMPARE(fSeen(QStringLiteral("SELECT count(*) FROM Tbl_Cos_ProjectCostSharingDetails")),
                 QStringLiteral("0"));
        pAs(Costing);
        QCOMPARE(fSeen(QStringLiteral("SELECT dbo.SP_Cos_DeleteCostSharingProduct(1, ?)"), {products}),
                 QStringLiteral("1"));
        QCOMPARE(fSeen(QStringLiteral("SELECT dbo.SP_Cos_DeleteProjectCostSharing(1, ?)"), {key}),
                 QStringLiteral("1"));
        pRestoreInstallation();
        QCOMPARE(fValue(QStringLiteral("SELECT count(*) FROM Tbl_Cos_ProjectCostSharingDetails")),
                 QStringLiteral("0"));
    }

    // The activity allocation's page «لیست اطلاعات ثبت شده» lists the stations with an allocation of the
    // window's kind in the period; a double click shows that station's allocation on the entry page.
    void activityAllocationStationList()
    {
        pAs(Costing);
        const QString key = fSeen(ProjectSql, {0, "{1}"});
        QVERIFY2(key.toInt() > 0, qPrintable(key));
        {
            TForm_Cos_ProjectsCostSharing form;
            form.show();
            QCOMPARE(form.PageControl->tabText(2), QStringLiteral("لیست اطلاعات ثبت شده"));
            form.PageControl->setCurrentIndex(2);
            QCOMPARE(form.ADO_StationList.recordCount(), 1);
            QCOMPARE(form.ADO_StationList.asString(QStringLiteral("کد ایستگاه")), QStringLiteral("09"));
            Q_EMIT form.MyDBGrid_StationList->doubleClicked(form.MyDBGrid_StationList->model()->index(0, 0));
            QCOMPARE(form.PageControl->currentIndex(), 0);
            QCOMPARE(form.MyEdit_CodeStation->text(), QStringLiteral("09"));
            // Another kind's list has none.
            form.pManageForm(2, false);
            form.pRefreshStationList();
            QCOMPARE(form.ADO_StationList.recordCount(), 0);
        }
        QCOMPARE(fSeen(QStringLiteral("SELECT dbo.SP_Cos_DeleteProjectCostSharing(1, ?)"), {key}),
                 QStringLiteral("1"));
        pRestoreInstallation();
    }

    // A line taken out of the run is left out of the run's spread, and of its later saves, until all are
    // brought back; the shares keep adding up to the cost.
    void stationLineTakenOut()
    {
        pAs(Costing);
        const QString id = fSeen(StationSql);
        QCOMPARE(fStationLines(), QStringLiteral("9:1:25000 9:2:25000 10:1:50000"));
        const QString line = fValue(QStringLiteral(
            "SELECT Id FROM Tbl_Cos_DetailSharingStations WHERE RNStation = 9 AND RNProject = 2"));
        const QString lineSql = QStringLiteral(
            "SELECT SumCost::bigint || '/' || Lines FROM dbo.SP_Cos_DeleteCostSharingStationLine(1, ?, "
            "?, 0::smallint)");
        pAs(Viewer);
        QCOMPARE(fSeen(QStringLiteral("SELECT Lines FROM dbo.SP_Cos_DeleteCostSharingStationLine(1, ?, ?, "
                                      "1::smallint)"),
                       {id, line}),
                 QStringLiteral("شما مجوز انجام این عملیات را ندارید"));
        pAs(Costing);
        QCOMPARE(fSeen(lineSql, {id, line}), QStringLiteral("100000/2"));
        QCOMPARE(fStationLines(), QStringLiteral("9:1:33333 10:1:66667"));
        QCOMPARE(fSeen(StationSql), id);
        QCOMPARE(fStationLines(), QStringLiteral("9:1:33333 10:1:66667"));
        QCOMPARE(fSeen(lineSql, {id, QVariant()}), QStringLiteral("100000/3"));
        QCOMPARE(fStationLines(), QStringLiteral("9:1:25000 9:2:25000 10:1:50000"));
        pRestoreInstallation();
    }
};

QTEST_MAIN(tst_ProductAllocation)
#include "tst_productallocation.moc"
