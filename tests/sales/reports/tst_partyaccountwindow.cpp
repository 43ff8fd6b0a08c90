#include "../documents/SaleWindowSession.h"
#include "AdministratorSession.h"
#include "TestDatabase.h"
#include "UserRoles.h"
#include "controls/MyEdit.h"
#include "controls/NavBar.h"
#include "controls/Unit_FiscalPeriod.h"
#include "data/DataSet.h"
#include "data/Session.h"
#include "forms/ScriptedResponder.h"
#include "reports/Unit_Sal_CustomerAccount.h"
#include "reports/Unit_Sal_CustomersAccount.h"
#include "reports/Unit_Sal_GroupCostumerMoein.h"
#include "shell/Unit_Main_MenuFrame.h"
#include <QLabel>

#include <QAction>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using namespace UserRoles;

// The account report's ledgers as a new installation's first administrator reaches and keeps them: from the
// sales menu, fitting the screen, a ledger chosen and removed only after "edit"; and a party's account lines
// in the turnover window with its totals.
class tst_PartyAccountWindow : public QObject
{
    Q_OBJECT

    AdministratorSession session;

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(SaleWindowSession::fOpenAsAdministrator(session));
        QVERIFY(fRunAsSteps(QStringLiteral(
            "INSERT INTO Tbl_Acc_DefineMoein (Company, RecNo, CodeMoein, NameMoein) VALUES"
            " (1, 950, '9500', 'حساب مشتریان'), (1, 960, '9600', 'اسناد دریافتنی');"
            "INSERT INTO Tbl_Acc_DefinePersona (Company, RecNo, CodePersona, NamePersona) VALUES (1, 7, "
            "'P7', 'خریدار یک');"
            "INSERT INTO Tbl_Acc_HeadDocumentAccounting (Company, RecNo, FiscalYear, DocumentNo, AdvertNo, "
            "DocumentDate,"
            " DaysNo, DocumentStateNo, CodeDocumentSpecies, IssuantID) VALUES"
            " (1, 901, '1403/01/01', 901, 901, '1403/02/01', 1, 2, 100, NULL);"
            "INSERT INTO Tbl_Acc_DetailDocumentAccounting (Company, DRecNo, RefRecNo, RNMoein, RNPersona, "
            "Debtor,"
            " Creditor, VDebtor) VALUES (1, 1, 901, 950, 7, 1500.4, 0, 3), (1, 2, 901, 960, 7, 0, 200, 0),"
            " (1, 3, 901, 960, NULL, 0, 1300.4, 0);")));
        // The administrator issues its own vouchers.
        QVERIFY(fRunAsSteps(
            QStringLiteral("UPDATE Tbl_Acc_HeadDocumentAccounting SET IssuantID = %1 WHERE Company = 1"
                           " AND RecNo = 901")
                .arg(Session.UserCode)));
    }

    void cleanupTestCase() { session.pClose(); }

    void init()
    {
        ScriptedResponder::start();
        ScriptedResponder::clear();
    }
    void cleanup() { ScriptedResponder::stop(); }

    void menuItem()
    {
        session.mainWindow->fModuleAction(QStringLiteral("PopupMenu_Sale"))->trigger();
        TNavBar *bar = session.mainWindow->fFrame(QStringLiteral("TFrame_Sal_Main"))->NavBar;
        auto *link = bar->findChild<TNavBarItem *>(QStringLiteral("NavBar_Item_GroupCostumerMoein"));
        QVERIFY(link && !link->isHidden());
        ScriptedResponder::clear();
        link->click();
        QCOMPARE(ScriptedResponder::shownSummaries(),
                 QStringList{QStringLiteral("Form: معین گذاری گزارش حساب طرف تجاری")});
    }

    void chooseAndRemove()
    {
        TForm_Sal_GroupCostumerMoein form(session.mainWindow.get());
        form.show();
        QVERIFY(form.width() <= 1366 && form.height() <= 768);
        QVERIFY(!form.BitBtn_Add->isEnabled() && !form.BitBtn_Delete->isEnabled() &&
                form.AclEdit->isEnabled());
        const int offered = form.ADO_ListMoein->recordCount();
        QVERIFY(offered >= 2);
        QCOMPARE(form.ADO_SelectedMoein->recordCount(), 0);

        form.AclEdit->trigger();
        QVERIFY(form.BitBtn_Add->isEnabled() && form.AclOk->isEnabled());
        QVERIFY(form.ADO_ListMoein->locate({QStringLiteral("RecNo")}, {950}));
        form.BitBtn_Add->click();
        // The chosen ledger leaves the offered list, so it cannot be chosen twice.
        QCOMPARE(form.ADO_SelectedMoein->recordCount(), 1);
        QCOMPARE(form.ADO_SelectedMoein->value(QStringLiteral("CodeMoein")).toString(),
                 QStringLiteral("9500"));
        QCOMPARE(form.ADO_ListMoein->recordCount(), offered - 1);
        QCOMPARE(fValue(QStringLiteral("SELECT count(*) FROM Sal.Tbl_DefineGroupMoein WHERE Company = 1")),
                 QStringLiteral("1"));

        form.BitBtn_Delete->click();
        QCOMPARE(form.ADO_SelectedMoein->recordCount(), 0);
        QCOMPARE(form.ADO_ListMoein->recordCount(), offered);

        ScriptedResponder::clear();
        form.AclOk->trigger();
        QVERIFY(!form.BitBtn_Add->isEnabled() && form.AclEdit->isEnabled());
    }

    // The party's account in the turnover window: opening line and the period's lines, the balance totals
    // from the server (1500.4 - 200 rounded side by side: 1300), and nothing to print without lines.
    void turnover()
    {
        QVERIFY(
            fRunAsSteps(QStringLiteral("INSERT INTO Sal.Tbl_DefineGroupMoein VALUES (1, 950), (1, 960)")));
        TForm_Sal_CustomerAccount form(session.mainWindow.get());
        QVERIFY(form.width() <= 1366 && form.height() <= 768);
        QVERIFY(form.fOpenLines(QStringLiteral("SELECT * FROM Sal.SP_CustomerAccount(?, ?, ?) ORDER BY Seq"),
                                {7, QStringLiteral("1403/01/01"), QStringLiteral("1403/12/29")}));
        QCOMPARE(form.ADO_Circuit->recordCount(), 3);
        QCOMPARE(form.MyEdit_Remain->text(), QStringLiteral("1,300"));
        QCOMPARE(form.MyEdit_vRemain->text(), QStringLiteral("3"));
        QCOMPARE(form.MyEdit_Credit->text(), QStringLiteral("0"));

        QVERIFY(form.fOpenLines(QStringLiteral("SELECT * FROM Sal.SP_CustomerAccount(?, ?, ?) WHERE Seq < 0"),
                                {7, QStringLiteral("1403/01/01"), QStringLiteral("1403/12/29")}));
        ScriptedResponder::clear();
        form.pConfPrint(2);
        QCOMPARE(ScriptedResponder::shownSummaries().size(), 1);
        QVERIFY(ScriptedResponder::shownSummaries().constFirst().contains(
            QStringLiteral("!!داده ای برای گزارش نیست")));
        QCOMPARE(form.MyEdit_Remain->text(), QStringLiteral("0"));
    }

    // The account report from the sales and accounting menus: the parties of the period, the current
    // party's split by ledger and by currency adding up to its row, and the ledger button's turnover on the
    // split's current ledger only.
    void accountReport_data()
    {
        QTest::addColumn<QString>("menu");
        QTest::addColumn<QString>("frame");
        QTest::addColumn<QString>("item");
        QTest::newRow("sales") << "PopupMenu_Sale"
                               << "TFrame_Sal_Main"
                               << "NavBar_Item_CustomerAccount";
        QTest::newRow("shop") << "PopupMenu_StoreSal"
                              << "TFrame_Store_Main"
                              << "NavBar_StoreItem_CAcc";
        QTest::newRow("accounting") << "PopupMenu_Accountancy"
                                    << "TFrame_Acc_Main"
                                    << "NavBar_Item_CustomersAccount";
    }
    void accountReport()
    {
        QFETCH(QString, menu);
        QFETCH(QString, frame);
        QFETCH(QString, item);
        QAction *module = session.mainWindow->fModuleAction(menu);
        QVERIFY(module);
        module->trigger();
        TNavBar *bar = session.mainWindow->fFrame(frame)->NavBar;
        auto *link = bar->findChild<TNavBarItem *>(item);
        QVERIFY(link && !link->isHidden());
        ScriptedResponder::clear();
        link->click();
        QCOMPARE(ScriptedResponder::shownSummaries(),
                 QStringList{QStringLiteral("Form: گزارش حساب طرف تجاری")});

        TForm_Sal_CustomersAccount form(session.mainWindow.get());
        form.vCustomersOnly = QStringLiteral("0");
        form.show();
        QVERIFY(form.frameGeometry().width() <= 1366 && form.frameGeometry().height() <= 768);
        form.Period->MyEdit_StartDate->setText(QStringLiteral("1403/01/01"));
        form.Period->pFollow(QStringLiteral("StartDate"));
        form.Period->MyEdit_EndDate->setText(QStringLiteral("1403/12/29"));
        form.Period->pFollow(QStringLiteral("EndDate"));
        form.AclApplicatorFilterExecute();
        QCOMPARE(form.ADO_Circuit->recordCount(), 1);
        QCOMPARE(form.ADO_Circuit->value(QStringLiteral("SumRemain")).toInt(), 1300);
        QCOMPARE(form.ADO_Detail->recordCount(), 2);
        QCOMPARE(form.ADO_Detail->value(QStringLiteral("CodeMoein")).toString(), QStringLiteral("9500"));
        QCOMPARE(form.Label_DetailSums->text(), QStringLiteral("جمع: 0 | 0 | 1,500 | 200 | 1,300"));
        QCOMPARE(form.ADO_Valuta->recordCount(), 1);
        QCOMPARE(form.ADO_Valuta->value(QStringLiteral("SumRemain")).toInt(), 3);

        ScriptedResponder::clear();
        form.AclCircuitExecute(true);
        QCOMPARE(ScriptedResponder::shownSummaries(),
                 QStringList{QStringLiteral("Form: گردش حساب مشتری - خریدار یک")});
        // Only the ledger's own line after the opening line.
        QCOMPARE(
            fValue(QStringLiteral("SELECT count(*) FROM Sal.SP_CustomerAccount(7, '1403/01/01', '1403/12/29',"
                                  " '9500', 1)")),
            QStringLiteral("2"));
        ScriptedResponder::clear();
        form.findChild<QAction *>(QStringLiteral("AclPrintSetup"))->trigger();
        QVERIFY2(ScriptedResponder::shownSummaries().join(u' ').contains(
                     QStringLiteral("Rep_Sal_CustomersAccount")),
                 qPrintable(ScriptedResponder::shownSummaries().join(u' ')));
    }
};

QTEST_MAIN(tst_PartyAccountWindow)
#include "tst_partyaccountwindow.moc"
