#include "../CostingTestSupport.h"
#include "material/Unit_Cos_ReportCost.h"
#include "material/Unit_Cos_SetCellarPrice.h"

#include <QListWidget>
#include <QStandardItemModel>

using namespace UserRoles;
using namespace CostingTest;

namespace {
constexpr int Pricer = 3; // prices receipts with the finished cost
constexpr int Viewer = 4; // sees the window only
constexpr int Other = 5;  // of company 2

const QString PreviewSql = QStringLiteral(
    "SELECT string_agg(coalesce(CodeObject, '-') || ':' || CodeProject || ':' || coalesce(Value, "
    "0)::numeric(19,0) "
    "|| ':' || coalesce(Debtor, 0)::numeric(19,0) || ':' || coalesce(reat, 0)::numeric(19,0), ' ' ORDER BY "
    "CodeProject, CodeObject) FROM dbo.Fun_Cos_ValueCellarAndPrice(1, 1, 8, ?)");
const QString TransferSql =
    QStringLiteral("SELECT coalesce(string_agg(TypeError || ':' || Code, ' '), 'done') FROM "
                   "dbo.SP_Cos_SetCellarPriceOfCentre(1, 1, 8, ?)");
const QString PricesSql = QStringLiteral(
    "SELECT string_agg(d.RNObject || '=' || p.Tot::numeric(19,0), ' ' ORDER BY d.DRecNo) FROM "
    "Tbl_Clr_DetailPrice p "
    "JOIN Tbl_Clr_DetailDocument d ON d.Company = p.Company AND d.DRecNo = p.RefRecNo WHERE p.IndexKind = 2");

// A product receipt (1005) of one row at the giving centre 8 against an activity, in the product warehouse.
QString fReceipt(int recNo, int object, int qty, int project, const QString &date = "1403/02/10")
{
    return QStringLiteral("INSERT INTO Tbl_Clr_HeadDocument (Company, RecNo, DocumentNo, FiscalYear, "
                          "DocumentDate, DayNo, "
                          "IndexDocument, RNCellar, AutoPrice, IndexState, System) VALUES (1, %1, %1, "
                          "'1403/01/01', '%5', %1, "
                          "1005, 500, 0, 2, 0);"
                          "INSERT INTO Tbl_Clr_DetailDocument (Company, DRecNo, RefRecNo, Row, RNObject, "
                          "PriValue, Value, "
                          "DIndexDocument, DRNCellar, DIndexState, DDocumentDate, RNDCostCenter, RNDProject) "
                          "VALUES (1, %1, %1, "
                          "1, %2, %3, %3, 1005, 500, 2, '%5', 8, %4);")
        .arg(recNo)
        .arg(object)
        .arg(qty)
        .arg(project)
        .arg(date);
}
} // namespace

// The finished cost of a giving centre's activities in a period over the products received against them,
// and the receipts priced with it through the warehouse's own price save: all or nothing, the rows that
// stop it told, a second run pricing nothing twice, under the server's rights.
class tst_FinishedCost : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        pStartAllocationTest();
        QVERIFY(fRun(
            LedgerYearSql + StationChartSql +
            QStringLiteral(
                "INSERT INTO Tbl_Clr_DefineCellarKind (Company, RecNo, CodeKind, NameKind) VALUES (1, 7, "
                "'7', "
                "'محصول');"
                "INSERT INTO Tbl_Clr_DefineCellar (RecNo, Company, CodeCellar, NameCellar, CodeFormal) "
                "VALUES "
                "(500, 1, '101', 'انبار محصول', '001');"
                "INSERT INTO Tbl_Clr_DefineScruple (Company, RecNo, NameScruple, IndexMeasure) VALUES (1, "
                "501, "
                "'عدد محصول', 1);"
                "INSERT INTO Tbl_Clr_DefineObject (Company, RecNo, CodeObject, NameObject, RNScruple, Each, "
                "Equal, Standard, StylePrice) VALUES (1, 60, '7060', 'میز', 501, 1, 1, 0, 1), "
                "(1, 61, '7061', 'صندلی', 501, 1, 1, 0, 1), (1, 62, '5062', 'پایه', 501, 1, 1, 0, 1);"
                "UPDATE Tbl_Acc_DefineMoein SET Formal = '{4}{5}' WHERE RecNo = 20;"
                "INSERT INTO Tbl_Cos_CostFactorsBehavior (Company, RNPeriod, RNStation, RNMoein, "
                "RNMoeinType, "
                "BehaviorIndex) VALUES (1, 1, 8, 20, 1, 1);") +
            fReceipt(1, 60, 100, 1) + fReceipt(2, 61, 200, 1) + fReceipt(3, 60, 30, 2) +
            fReceipt(4, 62, 10, 2) + fReceipt(5, 60, 999, 1, "1403/03/05")));
        // The wages of activity 1 (60,000) and 2 (9,000) booked on the centre in the period.
        QVERIFY(fBookCosts(
            QStringLiteral("(20, 8, 1, '1403/02/05', 60000, 1), (20, 8, 2, '1403/02/06', 9000, 2)")));
        pAddUser(Pricer, QStringLiteral("قیمت گذار"), Password, {7138, 576, 577, 1241, 1245, 7112});
        pAddUser(Viewer, QStringLiteral("بیننده"), Password, {7138, 1241, 1245});
        pAddUser(Other, QStringLiteral("دیگری"), Password, {7138, 576, 1241, 1245}, 2);
        QVERIFY(fRun(QStringLiteral("INSERT INTO Tbl_Clr_PermissionCellar (RecNo, Company, RNCellar, UserID, "
                                    "ViewDocument, Pricing, Show_Pricing) VALUES (1, 1, 500, ?, 1, 1, 1), "
                                    "(2, 1, 500, ?, 1, 1, 1)"),
                     {Pricer, Viewer}));
    }

    void cleanupTestCase() { pEndAllocationTest(); }

    // Activity 1's 60,000 over the 300 finished units it received (200 a unit), activity 2's 9,000 over its
    // 30 (the semi-finished leg is not a finished product); with semi-finished items only, activity 1 has
    // cost but no receipt. The receipt of the next period counts nowhere.
    void preview_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("rows");
        QTest::newRow("finished products")
            << 0 << "7060:01:100:60000:200 7061:01:200:60000:200 7060:02:30:9000:300";
        QTest::newRow("semi-finished") << 1 << "-:01:0:60000:0 5062:02:10:9000:900";
        QTest::newRow("every item") << 6
                                    << "7060:01:100:60000:200 7061:01:200:60000:200 5062:02:10:9000:225 "
                                       "7060:02:30:9000:225";
    }
    void preview()
    {
        QFETCH(int, type);
        QFETCH(QString, rows);
        pAs(Pricer);
        QCOMPARE(fSeen(PreviewSql, {type}), rows);
        // The activities' costs shown equal the ledger's, by an independent query.
        QCOMPARE(fSeen(QStringLiteral("SELECT sum(Debtor - Creditor)::numeric(19,0) FROM "
                                      "Tbl_Acc_DetailDocumentAccounting WHERE RNCostcenter = 8")),
                 QStringLiteral("69000"));
        pRestoreInstallation();
    }

    // A refusal writes nothing; the transfer prices every receipt of the period at its activity's price, and
    // a second run prices nothing again.
    void transfer()
    {
        pAs(Viewer);
        QCOMPARE(fSeen(TransferSql, {0}), QStringLiteral("شما مجوز انجام این عملیات را ندارید"));
        pAs(Other, 2);
        QVERIFY(fSeen(TransferSql, {0}).contains(QLatin1String("company")));
        pAs(Pricer);
        QCOMPARE(fSeen(TransferSql, {1}), QStringLiteral("فعالیت بدون رسید محصول:01"));
        QCOMPARE(fValue(PricesSql), QString());
        QCOMPARE(fSeen(TransferSql, {0}), QStringLiteral("done"));
        QCOMPARE(fValue(PricesSql), QStringLiteral("60=20000 61=40000 60=9000"));
        QCOMPARE(fSeen(TransferSql, {0}), QStringLiteral("done"));
        QCOMPARE(fValue(PricesSql), QStringLiteral("60=20000 61=40000 60=9000"));
        // The price rows are the warehouse's: nobody writes them by hand.
        QVERIFY(
            fSeen(QStringLiteral("DELETE FROM Tbl_Clr_DetailPrice")).contains(QLatin1String("permission")));
        pRestoreInstallation();
    }

    // The period's actual cost by the ticked cost-factor types per centre and activity, with what each
    // activity received (its finished and semi-finished items) and the unit cost; the report's total equals
    // the ledger's by an independent query; no type ticked gives no row.
    void costOfGoods()
    {
        pAs(Pricer);
        const QString sql = QStringLiteral(
            "SELECT coalesce(string_agg(CodeCostCenter || '/' || CodeProject || '/' || TypeName || ':' || "
            "Amount::bigint || ':' || Quantity::bigint, ' '), '-') FROM dbo.Fun_Cos_CostOfGoods(1, 1, "
            "?::integer[])");
        QCOMPARE(fSeen(sql, {"{1}"}), QStringLiteral("08/01/دستمزد:60000:300 08/02/دستمزد:9000:40"));
        QCOMPARE(fSeen(sql, {"{2}"}), QStringLiteral("-"));
        QCOMPARE(fSeen(sql, {"{}"}), QStringLiteral("-"));
        ScriptedResponder::clear();
        TForm_Cos_ReportCost form;
        QCOMPARE(form.CheckListBox_Types->count(), 1);
        form.pSetPeriod(1, QStringLiteral("اردیبهشت"));
        form.pTickType(1, true);
        form.pRefresh();
        QCOMPARE(form.Model_Cost->rowCount(), 2);
        QCOMPARE(form.Model_Cost->horizontalHeaderItem(5)->text(), QStringLiteral("دستمزد_مبلغ"));
        qint64 total = 0;
        for (int row = 0; row < form.Model_Cost->rowCount(); ++row)
            total += form.Model_Cost->item(row, 6)->text().remove(u',').toLongLong();
        QCOMPARE(QString::number(total),
                 fSeen(QStringLiteral(
                     "SELECT sum(Debtor - Creditor)::bigint FROM Tbl_Acc_DetailDocumentAccounting "
                     "WHERE RNCostcenter = 8 AND RNMoein = 20")));
        QCOMPARE(form.Model_Cost->item(1, 7)->text(), QStringLiteral("225"));
        pRestoreInstallation();
    }

    // The window: its header checks, the preview of what is entered, a failed run listing its rows.
    void window()
    {
        pAs(Pricer);
        ScriptedResponder::clear();
        {
            TForm_Cos_SetCellarPrice form;
            form.AclNew->trigger();
            QVERIFY(form.fEditing());
            form.pSetCentre(8, QStringLiteral("08"), QStringLiteral("تاسیسات"));
            QVERIFY(!form.fTransfer());
            QCOMPARE(ScriptedResponder::shownTexts().last(), QStringLiteral("نوع محرک را وارد کنيد"));
            form.pSetPeriod(1, QStringLiteral("اردیبهشت"));
            form.pSetPortion(1, QStringLiteral("نفرات"), 1);
            QCOMPARE(form.ADO_ListValuePrice.recordCount(), 2);
            QVERIFY(!form.fTransfer());
            QCOMPARE(ScriptedResponder::shownTexts().last(), QStringLiteral("قیمت گذاری انجام نشد"));
            QCOMPARE(form.Model_Errors->rowCount(), 1);
            // A failed run stays in editing; a run that priced the receipts leaves the window browsing, its
            // preview kept, and closing it asks nothing.
            QVERIFY(form.fEditing());
            form.pSetPortion(1, QStringLiteral("نفرات"), 0);
            const int previewed = form.ADO_ListValuePrice.recordCount();
            form.AclOk->trigger();
            QCOMPARE(ScriptedResponder::shownTexts().last(), QStringLiteral("اسناد انبار قیمت گذاری شدند"));
            QVERIFY(!form.fEditing());
            QVERIFY(form.AclNew->isEnabled());
            QCOMPARE(form.ADO_ListValuePrice.recordCount(), previewed);
            const qsizetype shown = ScriptedResponder::shownTexts().size();
            QVERIFY(form.close());
            QCOMPARE(ScriptedResponder::shownTexts().size(), shown);
        }
        pRestoreInstallation();
    }
};

QTEST_MAIN(tst_FinishedCost)
#include "tst_finishedcost.moc"
