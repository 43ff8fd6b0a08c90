#include "../CostingTestSupport.h"
#include "TwoSessions.h"
#include "material/Unit_Cos_DeterminProFee.h"

#include <QTreeWidget>

using namespace UserRoles;
using namespace CostingTest;

namespace {
constexpr int Costing = 3; // keeps material costs
constexpr int Viewer = 4;  // opens the window only
constexpr int Other = 5;   // of company 2
constexpr int Second = 6;  // a second user keeping material costs

const QString LinesSql = QStringLiteral("SELECT string_agg(RNProduct || ':' || AmountNeeded::numeric(19,3) "
                                        "|| ':' || TotalSum::numeric(19,3), ' ' "
                                        "ORDER BY RNProduct) FROM dbo.Fun_Cos_MaterialCostLines(1, 1, 9)");
// The save, a stored determination with its version as read now.
const QString SaveSql = QStringLiteral(
    "SELECT dbo.SP_Cos_SaveDeterminProFee(1, 1, 9, ?::integer[], ?::integer[], Main.Fun_RecordVersion("
    "'cos.profee', 1, ARRAY[(SELECT RecNo::text FROM Tbl_Cos_HeadDeterminProFee WHERE Company = 1 AND "
    "RNStation = 9 AND RNPeriod = 1)]))");
} // namespace

// The material cost of a station's products: each direct component of the product's tree priced with the
// period's standard rate in the tree line's unit, a semi-finished component with its allocated cost per
// unit (once, however many allocations it has) and its own kept material cost; the save keeps one
// determination per station and period under the server's rights.
class tst_MaterialCost : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        pStartAllocationTest();
        QVERIFY(fRun(
            LedgerYearSql + StationChartSql +
            QStringLiteral(
                "INSERT INTO Tbl_Clr_DefineScruple (Company, RecNo, NameScruple, IndexMeasure) VALUES "
                "(1, 501, 'عدد تولید', 1), (1, 502, 'کارتن تولید', 1);"
                "INSERT INTO Tbl_Clr_DefineObject (Company, RecNo, CodeObject, NameObject, RNScruple, "
                "RNSecScruple, Each, Equal) VALUES (1, 60, '560', 'میز', 501, NULL, 1, 1), "
                "(1, 61, '561', 'پایه', 501, NULL, 1, 1), (1, 70, '270', 'ورق', 501, 502, 12, 1), "
                "(1, 71, '271', 'پیچ', 501, NULL, 1, 1);"
                // The table: a semi-finished leg twice, sheet in cartons and screws; the leg: screws.
                "INSERT INTO Tbl_Por_NewProductTree (Company, id, Parent, patch, RNObject, KindOfService, "
                "RNProduct, MethodsCode, RNScruple, ConSumption, ProductStatus) VALUES "
                "(1, 1, 0, '1', 60, 1, 60, 1, 501, 0, 1), (1, 2, 1, '1_2', 61, 1, 60, 1, 501, 2, 1), "
                "(1, 3, 1, '1_3', 70, 1, 60, 1, 502, 1.5, 1), (1, 4, 1, '1_4', 71, 1, 60, 1, 501, 4, 1), "
                "(1, 10, 0, '10', 61, 1, 61, 1, 501, 0, 1), (1, 11, 10, '10_11', 71, 1, 61, 1, 501, 3, 1);"
                "INSERT INTO Tbl_Cos_DeterminStandardFee (Company, RNPeriod, RNObject, RNScruple, "
                "StandardFee, PriStandardFee, ForStandardFee) VALUES (1, 1, 70, 501, 100, 100, 1200), "
                "(1, 1, 71, 501, 50, 50, NULL), (1, 1, 61, 501, 10, 10, NULL);"
                "INSERT INTO Tbl_Cos_DefineObjectStation (Company, RecNo, RNPeriod, RNStation, Stat, "
                "RNProduct, MethodCode, Row, PreductionPor) VALUES (1, 1, 1, 9, 1, 60, 1, 1, 100), "
                "(1, 2, 1, 9, 1, 61, 1, 2, 300);"
                // Two allocations give the leg 30 and 2 a unit.
                "INSERT INTO Tbl_Cos_HeadCostSharingProduct (RecNo, Company, FiscalYear, RNStation, "
                "RNPeriod, TypeCost) VALUES (1, 1, '1403/01/01', 9, 1, 1), (2, 1, '1403/01/01', 9, 1, 3);"
                "INSERT INTO Tbl_Cos_DetailCostSharingProduct (Company, RefRecno, RNProduct, MethodsCode, "
                "PreductionPro, CostFixed, CostVariable) VALUES (1, 1, 61, 1, 300, 3000, 6000), "
                "(1, 1, 60, 1, 100, 500, 0), (1, 2, 61, 1, 300, 600, 0);")));
        pAddUser(Costing, QStringLiteral("بهایاب"), Password, {7460, 7461, 7462});
        pAddUser(Viewer, QStringLiteral("بیننده"), Password, {7460});
        pAddUser(Other, QStringLiteral("دیگری"), Password, {7460, 7461, 7462}, 2);
        pAddUser(Second, QStringLiteral("دومی"), Password, {7461});
    }

    void cleanupTestCase() { pEndAllocationTest(); }

    // The leg: 3 screws of 50 = 150 a unit. The table: the leg at 10 + 30 + 2 = 42 (its standard rate
    // once, not once per allocation) twice, a carton of sheet at its second unit's 1200 times 1.5 and 4
    // screws of 50: 84 + 1800 + 200 = 2084. Kept, the leg's 150 joins its rate: 2 x 192 + 2000 = 2384.
    void materialCostOfProducts()
    {
        pAs(Costing);
        QCOMPARE(fSeen(LinesSql), QStringLiteral("60:2084.000:208400.000 61:150.000:45000.000"));
        // The same from the tables, by an independent query.
        QCOMPARE(fSeen(QStringLiteral(
                     "SELECT sum(c.ConSumption * (CASE WHEN c.RNScruple = 502 THEN f.ForStandardFee ELSE "
                     "f.PriStandardFee END + CASE c.RNObject WHEN 61 THEN 32 ELSE 0 END))::numeric(19,3) "
                     "FROM Tbl_Por_NewProductTree c JOIN Tbl_Cos_DeterminStandardFee f ON f.RNObject = "
                     "c.RNObject WHERE c.Parent = 1")),
                 QStringLiteral("2084.000"));
        const QString key = fSeen(SaveSql, {"{61}", "{1}"});
        QVERIFY2(key.toInt() > 0, qPrintable(key));
        QCOMPARE(fSeen(LinesSql), QStringLiteral("60:2384.000:238400.000 61:150.000:45000.000"));
        QCOMPARE(
            fSeen(QStringLiteral("SELECT string_agg(CodeObject || ':' || StandardFee::numeric(19,2) || ':' "
                                 "|| Fee::numeric(19,2), ' ' ORDER BY CodeObject) FROM "
                                 "dbo.Fun_Cos_MaterialCostBreakdown(1, 1, 60, 1, 1)")),
            QStringLiteral("270:1200.00:1800.00 271:50.00:200.00 561:192.00:384.00"));
        // A second save keeps the one determination with what is ticked now.
        QCOMPARE(fSeen(SaveSql, {"{60,61}", "{1,1}"}), key);
        QCOMPARE(fSeen(QStringLiteral("SELECT count(*) || ':' || string_agg(RNProduct || '=' || "
                                      "ProductFee::numeric(19,0), ' ' ORDER BY RNProduct) FROM "
                                      "Tbl_Cos_DetailDeterminProFee")),
                 QStringLiteral("2:60=2384 61=150"));
        QCOMPARE(fSeen(QStringLiteral("SELECT count(*) FROM Tbl_Cos_HeadDeterminProFee")),
                 QStringLiteral("1"));
        QCOMPARE(fSeen(QStringLiteral("SELECT dbo.SP_Cos_DeleteDeterminProFee(1, ?)"), {key}),
                 QStringLiteral("1"));
        QCOMPARE(fSeen(QStringLiteral("SELECT count(*) FROM Tbl_Cos_DetailDeterminProFee")),
                 QStringLiteral("0"));
        pRestoreInstallation();
    }

    // Two users making the same station and period's determination at once: the second waits for the
    // first and is refused, so the station keeps one determination, the first's products.
    void twoSessionsKeepOne()
    {
        const QString save =
            QStringLiteral("SELECT dbo.SP_Cos_SaveDeterminProFee(1, 1, 9, '{60,61}', '{1,1}')");
        const QString second = fSecondOfTwoSessions(save, save, Costing, Second, Password);
        QVERIFY2(second.startsWith(QStringLiteral("اطلاعات پس از خواندن توسط کاربر")), qPrintable(second));
        QCOMPARE(fValue(QStringLiteral(
                     "SELECT count(*) || '/' || (SELECT count(*) FROM Tbl_Cos_DetailDeterminProFee) "
                     "FROM Tbl_Cos_HeadDeterminProFee")),
                 QStringLiteral("1/2"));
        QVERIFY(fRun(QStringLiteral("DELETE FROM Tbl_Cos_HeadDeterminProFee")));
    }

    // What the save refuses, as each user's own role: nothing ticked, a product the station does not make
    // in the period, no right, another company, and writing the tables directly.
    void saveRefusals_data()
    {
        QTest::addColumn<int>("user");
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QVariantList>("values");
        QTest::addColumn<QString>("message");
        QTest::newRow("nothing ticked")
            << Costing << SaveSql << QVariantList{"{}", "{}"} << ".لطفا محصول یا نیمه ساخته را انتخاب نمایید";
        QTest::newRow("not the station's") << Costing << SaveSql << QVariantList{"{70}", "{0}"}
                                           << "محصول انتخاب شده در این دوره در ایستگاه تولید نمی شود";
        QTest::newRow("no right") << Viewer << SaveSql << QVariantList{"{60}", "{1}"}
                                  << "شما مجوز انجام این عملیات را ندارید";
        QTest::newRow("another company") << Other << SaveSql << QVariantList{"{60}", "{1}"} << "company";
        QTest::newRow("direct write")
            << Costing
            << QStringLiteral(
                   "INSERT INTO Tbl_Cos_HeadDeterminProFee (RecNo, Company, FiscalYear, RNStation, "
                   "RNPeriod) VALUES (99, 1, '1403/01/01', 9, 1)")
            << QVariantList{} << "permission";
    }
    void saveRefusals()
    {
        QFETCH(int, user);
        QFETCH(QString, sql);
        QFETCH(QVariantList, values);
        QFETCH(QString, message);
        pAs(user, user == Other ? 2 : 1);
        const QString seen = fSeen(sql, values);
        QVERIFY2(seen.contains(message, Qt::CaseInsensitive), qPrintable(seen));
        pRestoreInstallation();
        QCOMPARE(fValue(QStringLiteral("SELECT count(*) FROM Tbl_Cos_HeadDeterminProFee")),
                 QStringLiteral("0"));
    }

    // The window: the station's lines with their costs, the ticked one kept, shown ticked from the list,
    // and its breakdown for the forecast.
    void windowKeepsTicked()
    {
        pAs(Costing);
        ScriptedResponder::clear();
        {
            TForm_Cos_DeterminProFee form;
            form.AclNew->trigger();
            QVERIFY(form.fEditing());
            form.pSetPeriod(1, QStringLiteral("اردیبهشت"));
            form.pSetStation(9, QStringLiteral("09"), QStringLiteral("برش"), QString());
            QCOMPARE(form.TreeWidget_Lines->topLevelItemCount(), 2);
            QCOMPARE(form.TreeWidget_Lines->topLevelItem(0)->text(5), QStringLiteral("2,084"));
            form.AclOk->trigger();
            QCOMPARE(ScriptedResponder::shownTexts().last(),
                     QStringLiteral(".لطفا محصول یا نیمه ساخته را انتخاب نمایید"));
            form.pSetTicked(0, true);
            form.AclOk->trigger();
            QVERIFY2(!form.fEditing(), qPrintable(ScriptedResponder::shownTexts().join(u'|')));
            QCOMPARE(ScriptedResponder::shownTexts().last(), QStringLiteral("قیمت محصولات مشخص شد."));
            QCOMPARE(form.ADO_Head.recordCount(), 1);
            QCOMPARE(form.TreeWidget_Lines->topLevelItem(0)->checkState(0), Qt::Checked);
            QCOMPARE(form.TreeWidget_Lines->topLevelItem(1)->checkState(0), Qt::Unchecked);
            const QList<QStringList> breakdown = form.fBreakdown(0);
            QCOMPARE(breakdown.size(), 3);
            QCOMPARE(breakdown.at(0), (QStringList{"270", "ورق", "1.5", "100", "1,200", "180,000"}));
            ScriptedResponder::queueAnswer(QStringLiteral("Yes"));
            form.AclDelete->trigger();
            QCOMPARE(form.ADO_Head.recordCount(), 0);
        }
        pRestoreInstallation();
    }
};

QTEST_MAIN(tst_MaterialCost)
#include "tst_materialcost.moc"
