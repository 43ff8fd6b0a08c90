#include "TestDatabase.h"
#include "UserRoles.h"
#include "controls/MyDBGrid.h"
#include "controls/MyEdit.h"
#include "controls/TreeModel.h"
#include "data/DataSet.h"
#include "data/Registry.h"
#include "data/Services.h"
#include "data/Session.h"
#include "forms/ScriptedResponder.h"
#include "invoices/Unit_Buy_SelectObjectService.h"

#include <QAction>
#include <QItemSelectionModel>
#include <QTest>
#include <QToolButton>
#include <QTreeView>

using namespace UserRoles;

namespace {
const QString Password = QStringLiteral("Pass 1234!");
constexpr int Clerk = 6;

// The codes the list shows, in its order.
QString fListed(const TForm_Buy_SelectObjectService &picker)
{
    QStringList codes;
    for (int r = 0; r < picker.ADO_ListFormals->recordCount(); ++r)
        codes << picker.ADO_ListFormals->valueAt(r, QStringLiteral("CodeObject")).toString();
    return codes.join(u',');
}
} // namespace

// The goods-and-services picker as a clerk's role reads it: the active goods and services of the
// company's groups, the purchase forms' kinds of service group only; a group lists its whole subtree, a
// goods and a service group of the same key never mix; the search boxes replace the group filter; Esc
// chooses nothing.
class tst_SelectObjectService : public QObject
{
    Q_OBJECT

    void pOpen(TForm_Buy_SelectObjectService &picker, const SelectObjectServiceFilter &filter)
    {
        picker.pManageForm(QStringLiteral("لیست کالا و خدمات"), filter, true);
        picker.show();
        QVERIFY(QTest::qWaitForWindowExposed(&picker));
        QVERIFY(picker.ADO_ListFormals->isOpen());
    }

    QModelIndex fNode(const TForm_Buy_SelectObjectService &picker, const QString &key)
    {
        const QModelIndex node = picker.Model->fIndexOfKey(key);
        [&] { QVERIFY2(node.isValid(), qPrintable(key)); }();
        return node;
    }

private Q_SLOTS:
    void initTestCase()
    {
        TestDatabase::pCreate();
        Session.CompanyCode = 1;
        ScriptedResponder::start();
        // Goods groups 10 (top) and 11 under it; item A in 11, B in 10, C in no group, D inactive in 10.
        // Service groups: the root 10 (the same key as goods group 10), 12 bought, 13 provided; SV1 in 12,
        // SV2 in 13. Company 2 has an item of its own in a group 10.
        QVERIFY(fRun(QStringLiteral(
            "INSERT INTO Tbl_Main_DefineCompany (CompanyID, NameCompany) VALUES (1, 'یک'), (2, 'دو');"
            "INSERT INTO Tbl_Clr_DefineGroupObject (RecNo, Company, RNChild, CodeGroup, NameGroup, Router)"
            " VALUES (10, 1, 0, '1', 'مواد', '{10}'), (11, 1, 10, '11', 'پیچ و مهره', '{10}{11}'),"
            " (10, 2, 0, '1', 'دیگر', '{10}');"
            "INSERT INTO Tbl_Clr_DefineObject (Company, RecNo, CodeObject, NameObject, RNScruple, Active)"
            " VALUES (1, 1, 'A', 'پیچ شش گوش', 101, 1), (1, 2, 'B', 'ورق', 101, 1), (1, 3, 'C', 'بی گروه', "
            "101, 1),"
            " (1, 4, 'D', 'کهنه', 101, 0), (2, 9, 'X', 'دیگری', 101, 1);"
            "INSERT INTO Tbl_Clr_GroupObject (Company, RNObject, RNGroup) VALUES (1, 1, 11), (1, 2, 10), (1, "
            "4, 10),"
            " (2, 9, 10);"
            "INSERT INTO Sal.Tbl_GroupService (Company, RecNo, RNChild, GroupCode, GroupName, KindService)"
            " VALUES (1, 10, 0, '', 'خدمات شرکت', 0);"
            "INSERT INTO Sal.Tbl_GroupService (Company, RecNo, RNChild, GroupCode, GroupName, KindService)"
            " VALUES (1, 12, 10, '01', 'خدمات خرید', 1), (1, 13, 10, '02', 'خدمات فروش', 2);"
            "INSERT INTO Sal.Tbl_DefineService (Company, RecNo, ServiceCode, ServiceName, RNScruple, "
            "KindService)"
            " VALUES (1, 7, 'SV1', 'نصب', 101, 1), (1, 8, 'SV2', 'حمل', 101, 2);"
            "INSERT INTO Sal.Tbl_GroupServiceDetail (Company, RecNo, RefService, RefGroup) VALUES (1, 1, 7, "
            "12),"
            " (1, 2, 8, 13)")));
        pAddUser(Clerk, QStringLiteral("کارپرداز"), Password, {2146, 2147});
        QCOMPARE(fConnectAs(1, Clerk, Password), QString());
        Session.UserCode = Clerk;
    }

    void cleanupTestCase()
    {
        ScriptedResponder::stop();
        pRestoreInstallation();
        pDropRoles();
        TestDatabase::pDrop();
    }

    void init() { ScriptedResponder::clear(); }

    // What is offered by the caller's kinds and kinds of service group.
    void offered_data()
    {
        QTest::addColumn<QList<int>>("kinds");
        QTest::addColumn<QList<int>>("groupKinds");
        QTest::addColumn<QString>("listed");
        QTest::newRow("purchases") << QList<int>{1, 2} << QList<int>{0, 1} << QStringLiteral("A,B,SV1");
        QTest::newRow("the shop") << QList<int>{1, 2} << QList<int>{0, 2} << QStringLiteral("A,B,SV2");
        QTest::newRow("goods only") << QList<int>{1} << QList<int>{} << QStringLiteral("A,B");
        QTest::newRow("services only") << QList<int>{2} << QList<int>{} << QStringLiteral("SV1,SV2");
    }
    void offered()
    {
        QFETCH(QList<int>, kinds);
        QFETCH(QList<int>, groupKinds);
        QFETCH(QString, listed);
        TForm_Buy_SelectObjectService picker;
        pOpen(picker, {kinds, groupKinds});
        QCOMPARE(fListed(picker), listed);
        // The list opens on its first row, which is the choice until another is made.
        QCOMPARE(picker.vCodeFormal, listed.section(u',', 0, 0));
    }

    // A group lists the members of its subtree; the roots all of their kind; a service group with a goods
    // group's key lists its own members only; typing in a search box then replaces the group filter.
    void groupFilter_data()
    {
        QTest::addColumn<QString>("node");
        QTest::addColumn<QString>("listed");
        QTest::newRow("leaf") << QStringLiteral("1_11") << QStringLiteral("A");
        QTest::newRow("group with a subgroup") << QStringLiteral("1_10") << QStringLiteral("A,B");
        QTest::newRow("goods root") << QStringLiteral("1_-1") << QStringLiteral("A,B");
        QTest::newRow("service group of the same key") << QStringLiteral("2_10") << QStringLiteral("SV1,SV2");
        QTest::newRow("service leaf") << QStringLiteral("2_13") << QStringLiteral("SV2");
    }
    void groupFilter()
    {
        QFETCH(QString, node);
        QFETCH(QString, listed);
        TForm_Buy_SelectObjectService picker;
        pOpen(picker, {{1, 2}, {}});
        picker.pFilterGroup(fNode(picker, node));
        QCOMPARE(fListed(picker), listed);
        QVERIFY(picker.BitBtn_Status->isVisibleTo(&picker));
        QTest::keyClicks(picker.MyEdit_Search[1], QStringLiteral("SV"));
        QCOMPARE(fListed(picker), QStringLiteral("SV1,SV2"));
        QVERIFY(!picker.BitBtn_Status->isVisibleTo(&picker));
    }

    // Persian yeh and keheh typed find the stored Arabic ones; a search that finds nothing keeps the last
    // choice; Esc empties it.
    void searchAndClose()
    {
        QVERIFY(fRun(
            QStringLiteral("UPDATE Tbl_Clr_DefineObject SET NameObject = 'پيچ شش گوش' WHERE RecNo = 1")));
        TForm_Buy_SelectObjectService picker;
        pOpen(picker, {{1, 2}, {0, 1}});
        picker.MyEdit_Search[2]->insert(QStringLiteral("پیچ"));
        QCOMPARE(fListed(picker), QStringLiteral("A"));
        picker.MyEdit_Search[2]->setText(QStringLiteral("نیست"));
        QCOMPARE(fListed(picker), QString());
        QCOMPARE(picker.vCodeFormal, QStringLiteral("A"));
        QTest::keyClick(&picker, Qt::Key_Escape);
        QVERIFY(picker.vCodeFormal.isEmpty());
        QVERIFY(picker.fChosen().isEmpty());
    }

    // F2 turns the search boxes over to the grid's own filter strip and back, the list's filter gone each
    // time.
    void searchBarSwitch()
    {
        TForm_Buy_SelectObjectService picker;
        pOpen(picker, {{1, 2}, {0, 1}});
        const QString all = fListed(picker);
        picker.MyEdit_Search[1]->insert(QStringLiteral("SV"));
        QVERIFY(fListed(picker) != all);
        QVERIFY(picker.MyEdit_Search[1]->isVisible());
        QVERIFY(!picker.MyDBGrid_ListFormal->ShowFilterBar());
        QTest::keyClick(&picker, Qt::Key_F2);
        QVERIFY(!picker.CheckBox_FilterBar->isChecked());
        QVERIFY(!picker.MyEdit_Search[1]->isVisible());
        QVERIFY(picker.MyDBGrid_ListFormal->ShowFilterBar());
        QVERIFY(picker.MyEdit_Search[1]->text().isEmpty());
        QCOMPARE(fListed(picker), all);
        QTest::keyClick(&picker, Qt::Key_F2);
        QVERIFY(picker.CheckBox_FilterBar->isChecked());
        QVERIFY(picker.MyEdit_Search[1]->isVisible());
        QVERIFY(!picker.MyEdit_Search[3]->isVisible());
        QVERIFY(!picker.MyDBGrid_ListFormal->ShowFilterBar());
    }

    // Several rows chosen come back each with its kind and code.
    void severalChosen()
    {
        TForm_Buy_SelectObjectService picker;
        pOpen(picker, {{1, 2}, {0, 1}});
        QItemSelectionModel *selection = picker.MyDBGrid_ListFormal->selectionModel();
        for (int r : {0, 2})
            selection->select(picker.MyDBGrid_ListFormal->model()->index(r, 0),
                              QItemSelectionModel::Select | QItemSelectionModel::Rows);
        picker.AclOkExecute();
        QStringList chosen;
        for (const QVariantMap &row : picker.fChosen())
            chosen << row.value(QStringLiteral("kindofservice")).toString() + u':' +
                          row.value(QStringLiteral("codeobject")).toString();
        QCOMPARE(chosen.join(u','), QStringLiteral("1:A,2:SV1"));
    }
    // While production is there each active making method of an item is a row of its own, its code and
    // title shown and searched, and chosen it comes back with the row; an inactive tree is not offered. A
    // company that searches without the methods (UseMethodsCodeInSearche) lists each item once, without
    // the method columns and their search boxes.
    void makingMethods_data()
    {
        QTest::addColumn<int>("withoutMethods");
        QTest::addColumn<QString>("rows");
        QTest::newRow("methods searched") << 0 << QStringLiteral("A:1:ریخته گری,A:2:تراش,B::");
        QTest::newRow("searched without methods") << 1 << QStringLiteral("A::,B::");
    }

    void makingMethods()
    {
        QFETCH(int, withoutMethods);
        QFETCH(QString, rows);
        pRestoreInstallation();
        QVERIFY(
            fRun(QStringLiteral("INSERT INTO Main.Tbl_SystemManager (Company, UseMethodsCodeInSearche) "
                                "VALUES (1, ?) ON CONFLICT (Company) DO UPDATE SET UseMethodsCodeInSearche "
                                "= EXCLUDED.UseMethodsCodeInSearche"),
                 {withoutMethods}));
        QVERIFY(fRun(QStringLiteral("INSERT INTO Tbl_Por_NewProductTree (Company, id, Parent, patch, "
                                    "RNObject, KindOfService, RNProduct, "
                                    "MethodsCode, MethodsTitle, RNScruple, ConSumption, ProductStatus) "
                                    "VALUES (1, 1, 0, '1', 1, 1, 1, 1, "
                                    "'ریخته گری', 101, 0, 1), (1, 2, 0, '2', 1, 1, 1, 2, 'تراش', 101, 0, 1), "
                                    "(1, 3, 0, '3', 2, 1, 2, 1, "
                                    "'کهنه', 101, 0, 0)")));
        const auto clear = qScopeGuard([] {
            pRestoreInstallation();
            QVERIFY(fRun(QStringLiteral("DELETE FROM Tbl_Por_NewProductTree; UPDATE Main.Tbl_SystemManager "
                                        "SET UseMethodsCodeInSearche = 0")));
            QCOMPARE(fConnectAs(1, Clerk, Password), QString());
        });
        QCOMPARE(fConnectAs(1, Clerk, Password), QString());
        struct Production : IProductionOrders
        {
            QList<ProductionOrderRow> fConfirmedOrders(const QString &, const QString &) override
            {
                return {};
            }
            QList<ProductTreeNode> fBreakdown(int, int, int, const QString &) override { return {}; }
        } production;
        Registry::pRegisterService<IProductionOrders>(&production);
        const auto unregister =
            qScopeGuard([&production] { Registry::pUnregisterService<IProductionOrders>(&production); });
        TForm_Buy_SelectObjectService picker;
        pOpen(picker, {{1}, {}});
        for (int c : {3, 4}) {
            QCOMPARE(picker.MyDBGrid_ListFormal->Columns()[c]->Visible(), withoutMethods == 0);
            QCOMPARE(picker.MyEdit_Search[c]->isVisible(), withoutMethods == 0);
        }
        QStringList listed;
        for (int r = 0; r < picker.ADO_ListFormals->recordCount(); ++r)
            listed << picker.ADO_ListFormals->valueAt(r, QStringLiteral("CodeObject")).toString() + u':' +
                          picker.ADO_ListFormals->valueAt(r, QStringLiteral("MethodsCode")).toString() +
                          u':' +
                          picker.ADO_ListFormals->valueAt(r, QStringLiteral("MethodsTitle")).toString();
        QCOMPARE(listed.join(u','), rows);
        if (withoutMethods == 1) return;
        picker.MyEdit_Search[3]->insert(QStringLiteral("تراش"));
        QCOMPARE(fListed(picker), QStringLiteral("A"));
        picker.AclOkExecute();
        QCOMPARE(picker.fChosen().value(0).value(QStringLiteral("methodscode")).toString(),
                 QStringLiteral("2"));
        // The goods-and-services view gives an item its first active method, and none for an inactive tree.
        QCOMPARE(
            fValue(QStringLiteral("SELECT string_agg(CodeObject || ':' || coalesce(MethodsCode, '-'), ',' "
                                  "ORDER BY CodeObject) FROM Sal.View_ObjectsAndServices WHERE "
                                  "KindOfService = 1 AND CodeObject IN ('A', 'B')")),
            QStringLiteral("A:1,B:-"));
    }
};

QTEST_MAIN(tst_SelectObjectService)
#include "tst_selectobjectservice.moc"
