#include "FormMessages.h"
#include "TestDatabase.h"
#include "Unit_DM_Sale.h"
#include "Unit_Sal_Module.h"
#include "UserRoles.h"
#include "controls/MyDBGrid.h"
#include "controls/MyEdit.h"
#include "controls/TreeModel.h"
#include "data/DataSet.h"
#include "data/Session.h"
#include "data/Unit_Sql.h"
#include "forms/ScriptedResponder.h"
#include "forms/Unit_MultiList.h"
#include "items/Unit_Clr_DefineObject.h"
#include "master/Unit_Sal_GroupCustomer.h"
#include "master/Unit_Sal_GroupObject.h"
#include "session/Unit_DM_Main.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QTreeView>

using namespace UserRoles;

// The goods and customer group windows walked as a sales manager: the tree with its codes, members only in
// leaf groups, the branch's members with their path, a changed segment carried to the subtree, what an
// issued invoice keeps, and the ledger accounts of the main grouping; each window fits a 1366x768 screen.
class tst_SaleGroupWindows : public QObject
{
    Q_OBJECT

    std::unique_ptr<TDM_Main> dm;

    static QString fCodes(const QString &table, const QString &where = QStringLiteral("true"))
    {
        return fValue(
            QStringLiteral("SELECT string_agg(GroupCode || ':' || GroupName, ' ' ORDER BY GroupCode) FROM %1 "
                           "WHERE Company = 1 AND %2")
                .arg(table, where));
    }

    static void pFits(QWidget &form)
    {
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        QTest::qWait(20);
        QVERIFY2(form.frameGeometry().width() <= 1366 && form.frameGeometry().height() <= 768,
                 qPrintable(QStringLiteral("%1x%2")
                                .arg(form.frameGeometry().width())
                                .arg(form.frameGeometry().height())));
    }

private Q_SLOTS:
    void initTestCase()
    {
        TestDatabase::pCreate();
        Session.CompanyCode = 1;
        Session.UserCode = 1;
        Session.CompanyIsPrimary = true;
        QVERIFY(fRun(
            QStringLiteral("INSERT INTO Tbl_Main_DefineCompany (CompanyID, NameCompany) VALUES (1, 'یک') "
                           "ON CONFLICT DO NOTHING;"
                           "INSERT INTO Sal.Tbl_DefineCustomer (Company, RecNo, CustomerCode) VALUES "
                           "(1, 7, '7'), (1, 8, '8')")));
    }

    void cleanupTestCase() { TestDatabase::pDrop(); }

    void init()
    {
        ScriptedResponder::start();
        QVERIFY(fRunAsSteps(QStringLiteral(
            "DELETE FROM Sal.Tbl_HeadDocument; TRUNCATE Sal.Tbl_GroupObjectDetail, "
            "Sal.Tbl_GroupCustomerDetail,"
            " Sal.Tbl_GroupObject, Sal.Tbl_GroupCustomer, Tbl_Main_DefineAccessUser;"
            "DELETE FROM Tbl_Clr_DefineObject; DELETE FROM Sal.Tbl_DefineForm; DELETE FROM "
            "Tbl_Acc_DefineMoein; DELETE FROM Tbl_Clr_DefineCellarKind;"
            "INSERT INTO Tbl_Clr_DefineCellarKind (RecNo, Company, CodeKind, NameKind) VALUES (1, 1, '1', "
            "'کالای تجاری');"
            "INSERT INTO Tbl_Clr_DefineObject (Company, RecNo, CodeObject, NameObject, RNScruple) VALUES"
            " (1, 1, '1000001', 'پیچ', 101), (1, 2, '1000002', 'مهره', 101), (1, 3, '1000003', 'واشر', 101);"
            "INSERT INTO Sal.Tbl_DefineForm (Company, RecNo, IndexKind, FormCode, FormName, IndexSpecial) "
            "VALUES"
            " (1, 12, 3002, '02', 'فاکتور', 2);"
            "INSERT INTO Tbl_Acc_DefineMoein (Company, RecNo, CodeMoein, NameMoein, Formal, Active) VALUES"
            " (1, 41, '1101', 'پیش دریافت', 0, 1), (1, 42, '1102', 'حساب دریافتنی', 0, 1);"
            "INSERT INTO Tbl_Main_DefineAccessUser SELECT 1, 1, RecNo FROM Main.Tbl_SystemActionForms WHERE "
            "RecNo > 0")));
        dm = std::make_unique<TDM_Main>();
        QVERIFY(dm->CADO_DefineAccessUser());
    }

    void cleanup()
    {
        dm.reset();
        ScriptedResponder::stop();
    }

    void goodsGroups()
    {
        TForm_Sal_GroupObject form;
        pFits(form);
        // The empty tree got its root, which takes children coded 01, 02 by the server.
        QCOMPARE(form.Model->fNodeCount(), 1);
        const int root = form.fSelectedKey();
        for (const QString &name : {QStringLiteral("ابزار"), QStringLiteral("قطعات")}) {
            QVERIFY(form.fSelectNode(root));
            form.AclNew->trigger();
            QVERIFY(form.MyEdit_CodeParent->text().isEmpty());
            form.MyEdit_Name->setText(name);
            form.AclOk->trigger();
        }
        QCOMPARE(fShownMessages(), QStringList());
        QCOMPARE(fCodes(QStringLiteral("Sal.Tbl_GroupObject")),
                 QStringLiteral(":گروه كالا 01:ابزار 02:قطعات"));
        QCOMPARE(form.Model->fNodeCount(), 3);
        QCOMPARE(DM_Sale().ADO_GroupObject.recordCount(), 3);
        const int tools =
            fValue(QStringLiteral("SELECT RecNo FROM Sal.Tbl_GroupObject WHERE GroupCode = '01'")).toInt();
        const int parts =
            fValue(QStringLiteral("SELECT RecNo FROM Sal.Tbl_GroupObject WHERE GroupCode = '02'")).toInt();
        QVERIFY(form.fSelectNode(tools));
        QCOMPARE(form.fAddMembers({1, 2, 1}), 2);
        QCOMPARE(form.ADO_Members->recordCount(), 2);
        QCOMPARE(form.StatusBar->text(), QStringLiteral(" مسیر محل فیزیکی : گروه كالا->ابزار"));
        // A group with items takes no sub-group, a group with sub-groups no items.
        form.AclNew->trigger();
        QCOMPARE(fShownMessages(), QStringList{QStringLiteral("برای شاخه انتخابی کالا معرفی شده است.")});
        QVERIFY(!form.fEditing());
        QVERIFY(!form.AclDelete->isEnabled());
        ScriptedResponder::clear();
        QVERIFY(form.fSelectNode(root));
        QCOMPARE(form.ADO_Members->recordCount(), 2);
        form.AclAdd->trigger();
        // An item in a goods group goes into no second one.
        QVERIFY(form.fSelectNode(parts));
        QCOMPARE(form.fAddMembers({1}), 0);
        QCOMPARE(fShownMessages().size(), 1);
        QVERIFY(form.fSelectNode(root));
        QCOMPARE(fShownMessages(), QStringList{QStringLiteral("برای شاخه انتخابی زیر شاخه معرفی شده است.")});
        ScriptedResponder::clear();
        // The picker offers only the items in no goods group yet.
        QVERIFY(form.fSelectNode(parts));
        QStringList offered;
        QTimer::singleShot(0, qApp, [&offered] {
            auto *list = qobject_cast<TForm_MultiList *>(QApplication::activeModalWidget());
            if (!list) return;
            for (int row = 1; row <= list->ADO_MultiList->recordCount(); ++row) {
                list->ADO_MultiList->setRecNo(row);
                offered << list->ADO_MultiList->asString(QStringLiteral("CodeObject")) + u':' +
                               list->ADO_MultiList->asString(QStringLiteral("NameKind"));
            }
            list->reject();
        });
        ScriptedResponder::stop(); // the picker is shown for the step above to read
        form.AclAdd->trigger();
        ScriptedResponder::start();
        // Each with its inventory kind, the kind whose code begins the item's.
        QCOMPARE(offered, QStringList{QStringLiteral("1000003:کالای تجاری")});
        // A child under 02, then 02 takes the segment 05: the child follows.
        QVERIFY(form.fSelectNode(parts));
        form.AclNew->trigger();
        QCOMPARE(form.MyEdit_CodeParent->text(), QStringLiteral("02"));
        form.MyEdit_Name->setText(QStringLiteral("واشر"));
        form.AclOk->trigger();
        QVERIFY(form.fSelectNode(parts));
        form.AclEdit->trigger();
        form.MyEdit_Code->setText(QStringLiteral("05"));
        form.AclOk->trigger();
        QCOMPARE(fShownMessages(), QStringList());
        QCOMPARE(fCodes(QStringLiteral("Sal.Tbl_GroupObject")),
                 QStringLiteral(":گروه كالا 01:ابزار 05:قطعات 0501:واشر"));
        // Item 2 on an invoice: its group keeps its name, and the item stays in it.
        QVERIFY(fRunAsSteps(QStringLiteral("INSERT INTO Sal.Tbl_HeadDocument (Company, RecNo, FiscalYear, "
                                           "DocumentNo, RefForm, RefProcess, IndexStatus)"
                                           " VALUES (1, 200, '1403/01/01', 2, 12, 1, 1);"
                                           "INSERT INTO Sal.Tbl_DetailDocument (Company, DRecNo, RefRecNo, "
                                           "Row, KindOfService, RNObject, Qty)"
                                           " VALUES (1, 2001, 200, 1, 1, 2, 1)")));
        QVERIFY(form.fSelectNode(tools));
        form.AclEdit->trigger();
        QVERIFY(!form.fEditing());
        QVERIFY(form.ADO_Members->locate({QStringLiteral("RefObject")}, {2}));
        form.AclDel->trigger();
        const QString invoice = QStringLiteral("به دلیل صدور فاکتور فروش امکان تغییر وجود ندارد.");
        QCOMPARE(fShownMessages(), (QStringList{invoice, invoice}));
        QCOMPARE(form.ADO_Members->recordCount(), 2);
        // Item 1 is free to go.
        QVERIFY(form.ADO_Members->locate({QStringLiteral("RefObject")}, {1}));
        form.AclDel->trigger();
        QCOMPARE(form.ADO_Members->recordCount(), 1);
        // Opened for item 2 alone: on its group, listing it only, and adding it nowhere else.
        {
            TForm_Sal_GroupObject one;
            one.pManageForm(2);
            QCOMPARE(one.fSelectedKey(), tools);
            QCOMPARE(one.ADO_Members->recordCount(), 1);
            QCOMPARE(one.ADO_Members->asString(QStringLiteral("NameObject")), QStringLiteral("مهره"));
            QVERIFY(one.fSelectNode(parts));
            QCOMPARE(one.ADO_Members->recordCount(), 0);
        }
        // Search: the groups whose name holds the text, in turn.
        form.Edit_Search->setText(QStringLiteral("ا"));
        form.AclFind->trigger();
        const int first = form.fSelectedKey();
        form.AclNextFind->trigger();
        QVERIFY(form.fSelectedKey() != first);
    }

    // The item window reaches the goods groups through sales' hook (right 3141), and lists each item's
    // group path while sales is on; with sales off neither the action nor the column is offered.
    void itemWindowGoodsGroup()
    {
        pRegisterSalesModule();
        QVERIFY(fRunAsSteps(QStringLiteral(
            "INSERT INTO Sal.Tbl_GroupObject (Company, RecNo, GroupCode, GroupName, Router, RNChild) VALUES"
            " (1, 70, '', 'گروه كالا', '{70}', 0), (1, 71, '01', 'ابزار', '{70}{71}', 70);"
            "INSERT INTO Sal.Tbl_GroupObjectDetail (Company, RecNo, RefObject, RefGroup) VALUES (1, 81, 2, "
            "71)")));
        for (const bool sales : {true, false}) {
            Session.ModuleFlags.ShowSale = sales;
            TForm_Clr_DefineObject form;
            pFits(form);
            QCOMPARE(form.AclGroupObjectSale->isVisible(), sales);
            QVERIFY(form.ADO_List->locate({QStringLiteral("RecNo")}, {2}));
            QCOMPARE(form.ADO_List->asString(QStringLiteral("GroupObjectSale")),
                     sales ? QStringLiteral("گروه كالا->ابزار") : QString());
            ScriptedResponder::clear();
            form.AclGroupObjectSale->trigger();
            QStringList forms;
            for (const ShownDialog &d : ScriptedResponder::shown())
                if (d.kind == QLatin1String("Form")) forms << d.caption;
            QCOMPARE(forms, sales ? QStringList{QStringLiteral("گروه بندي کالا فروش")} : QStringList());
        }
        // Without right 3141 the window says no and opens nothing.
        Session.ModuleFlags.ShowSale = true;
        QVERIFY(fRun(
            QStringLiteral("DELETE FROM Tbl_Main_DefineAccessUser WHERE StateIndex = 3141 OR StateIndex IN "
                           "(SELECT Twin FROM Main.Tbl_RightTwins WHERE RightNo = 3141)")));
        QVERIFY(dm->CADO_DefineAccessUser());
        TForm_Clr_DefineObject form;
        ScriptedResponder::clear();
        form.AclGroupObjectSale->trigger();
        QCOMPARE(ScriptedResponder::shown().size(), 1);
        QVERIFY(ScriptedResponder::shown().first().kind != QLatin1String("Form"));
        Session.ModuleFlags.ShowSale = false;
    }

    void customerGroupings()
    {
        TForm_Sal_GroupCustomer main;
        main.pManagerForm(1);
        pFits(main);
        QCOMPARE(main.windowTitle(), QStringLiteral("گروه بندي اصلي مشتريان"));
        QVERIFY(main.ToolBar_Tree->isVisible());
        QVERIFY(!main.PageControl->isTabVisible(1));
        // Its captions speak of its own branches, not of the places window's physical locations.
        for (const QAction *action : main.findChildren<QAction *>())
            QVERIFY2(!action->text().contains(QStringLiteral("فيزيکي")), qPrintable(action->text()));
        main.AclNew->trigger();
        main.MyEdit_Name->setText(QStringLiteral("عمده"));
        main.MyEdit_NameEN->setText(QStringLiteral("Wholesale"));
        main.AclOk->trigger();
        QCOMPARE(fShownMessages(), QStringList());
        TForm_Sal_GroupCustomer sub;
        sub.pManagerForm(2);
        pFits(sub);
        QCOMPARE(sub.windowTitle(), QStringLiteral("گروه بندي فرعی مشتريان"));
        sub.AclNew->trigger();
        sub.MyEdit_Name->setText(QStringLiteral("شمال"));
        sub.AclOk->trigger();
        QCOMPARE(fShownMessages(), QStringList());
        // Each grouping its own root and its own codes.
        QCOMPARE(fCodes(QStringLiteral("Sal.Tbl_GroupCustomer"), QStringLiteral("IndexKind = 1")),
                 QStringLiteral(":مشتري 01:عمده"));
        QCOMPARE(fCodes(QStringLiteral("Sal.Tbl_GroupCustomer"), QStringLiteral("IndexKind = 2")),
                 QStringLiteral(":مشتري 01:شمال"));
        QCOMPARE(
            fValue(QStringLiteral("SELECT GroupNameEN FROM Sal.Tbl_GroupCustomer WHERE IndexKind = 1 AND "
                                  "GroupCode = '01'")),
            QStringLiteral("Wholesale"));
        const int wholesale =
            fValue(QStringLiteral(
                       "SELECT RecNo FROM Sal.Tbl_GroupCustomer WHERE IndexKind = 1 AND GroupCode = '01'"))
                .toInt();
        QVERIFY(main.fSelectNode(wholesale));
        QCOMPARE(main.fAddMembers({7, 8}), 2);
        QCOMPARE(main.ADO_Members->recordCount(), 2);

        // Opened for customer 8 alone: its group, its row only; adding puts only it into another group.
        {
            TForm_Sal_GroupCustomer one;
            one.vRefCustomer = 8;
            one.setProperty("Tag", 1);
            one.pManagerForm(1);
            QCOMPARE(one.fSelectedKey(), wholesale);
            QCOMPARE(one.ADO_Members->recordCount(), 1);
            QCOMPARE(one.ADO_Members->value(QStringLiteral("RefCustomer")).toInt(), 8);
        }
        // The accounts: only the ledger page, typed codes stored by key, copied down the main grouping.
        TForm_Sal_GroupCustomer ledger;
        ledger.pManagerForm(3);
        pFits(ledger);
        QCOMPARE(ledger.windowTitle(), QStringLiteral("معين گروه مشتريان"));
        QVERIFY(!ledger.ToolBar_Tree->isVisible());
        QVERIFY(!ledger.PageControl->isTabVisible(0));
        QVERIFY(ledger.PageControl->isTabVisible(1));
        QVERIFY(ledger.MyEdit_Moein[0]->isReadOnly());
        ledger.AclMoeinEdit->trigger();
        QVERIFY(!ledger.MyEdit_Moein[0]->isReadOnly());
        ledger.MyEdit_Moein[0]->setText(QStringLiteral("1101"));
        ledger.MyEdit_Moein[1]->setText(QStringLiteral("1102"));
        ledger.MyEdit_Moein[2]->setText(QStringLiteral("9999"));
        ledger.AclMoeinOk->trigger();
        QCOMPARE(fShownMessages(), QStringList());
        QCOMPARE(ledger.Label_Moein[1]->text(), QStringLiteral("حساب دریافتنی"));
        QVERIFY(ledger.MyEdit_Moein[2]->text().isEmpty());
        ledger.AclCopyMoein->trigger();
        QCOMPARE(fValue(QStringLiteral(
                     "SELECT string_agg(GroupCode || '=' || concat_ws('/', RefMoein1, RefMoein2, "
                     "RefMoein3), ' ' ORDER BY IndexKind, GroupCode) FROM Sal.Tbl_GroupCustomer")),
                 QStringLiteral("=41/42 01=41/42 = 01="));
        // Customer 7 invoiced in the wholesale group, not posted: its accounts still change (the voucher
        // refused for want of them sends the clerk here); once posted they are held.
        QVERIFY(fRunAsSteps(QStringLiteral("INSERT INTO Sal.Tbl_HeadDocument (Company, RecNo, FiscalYear, "
                                           "DocumentNo, RefForm, RefProcess, "
                                           "RefCustomer, RefGroupCustomer, IndexStatus) VALUES (1, 200, "
                                           "'1403/01/01', 2, 12, 1, 7, %1, 1)")
                                .arg(wholesale)));
        QVERIFY(ledger.fSelectNode(wholesale));
        ledger.AclMoeinEdit->trigger();
        QCOMPARE(fShownMessages(), QStringList());
        QVERIFY(!ledger.MyEdit_Moein[0]->isReadOnly());
        ledger.MyEdit_Moein[0]->setText(QStringLiteral("1102"));
        ledger.AclMoeinOk->trigger();
        QCOMPARE(fShownMessages(), QStringList());
        QCOMPARE(fValue(QStringLiteral("SELECT RefMoein1 FROM Sal.Tbl_GroupCustomer WHERE RecNo = %1")
                            .arg(wholesale)),
                 QStringLiteral("42"));
        QVERIFY(
            fRunAsSteps(QStringLiteral("UPDATE Sal.Tbl_HeadDocument SET AdvertNo = 9 WHERE RecNo = 200")));
        ledger.AclMoeinEdit->trigger();
        QCOMPARE(fShownMessages(),
                 QStringList{QStringLiteral("به دلیل صدور سند حسابداری امکان تغییر وجود ندارد.")});
        QVERIFY(ledger.MyEdit_Moein[0]->isReadOnly());
    }
};

QTEST_MAIN(tst_SaleGroupWindows)
#include "tst_salegroupwindows.moc"
