#include "AdministratorSession.h"
#include "FormMessages.h"
#include "TestDatabase.h"
#include "Unit_Acc_Module.h"
#include "Unit_Buy_Module.h"
#include "Unit_Clr_Module.h"
#include "Unit_Sal_Module.h"
#include "UserRoles.h"
#include "contracts/Unit_Buy_DefineTreaty.h"
#include "contracts/Unit_Buy_DetailTreaty.h"
#include "controls/NavBar.h"
#include "data/DataSet.h"
#include "data/Session.h"
#include "definitions/Unit_Main_Definitions.h"
#include "forms/ScriptedResponder.h"
#include "session/Unit_Main_Administration.h"
#include "session/Unit_Main_Dictionary.h"
#include "shell/Unit_Main.h"
#include "shell/Unit_Main_MenuFrame.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScopeGuard>
#include <QTableWidget>
#include <QTest>

using namespace UserRoles;

// The purchase contract windows as a new installation's first administrator works them: the list from
// the purchasing menu, a contract entered, its base contract and an amendment entered in the details
// window and read back, the base contract then frozen.
class tst_BuyContractWindow : public QObject
{
    Q_OBJECT

    AdministratorSession session;

    static void pType(QTableWidget *grid, int row, int column, const QString &text)
    {
        grid->setItem(row, column, new QTableWidgetItem(text));
    }

private Q_SLOTS:
    void initTestCase()
    {
        pRegisterAdministrationForms();
        pRegisterDictionaryForms();
        pRegisterDefinitionForms();
        pRegisterAccountingModule();
        pRegisterWarehouseModule();
        pRegisterSalesModule();
        pRegisterPurchasingModule();
        QVERIFY(session.fOpen());
        Session.TodaySolar = QStringLiteral("1403/05/01");
        QVERIFY(fRun(QStringLiteral(
            "INSERT INTO Tbl_Clr_DefineScruple (RecNo, Company, NameScruple) VALUES (101, 1, 'عدد')"
            " ON CONFLICT DO NOTHING;"
            "INSERT INTO Sal.Tbl_DefineService (Company, RecNo, ServiceCode, ServiceName, RNScruple, Active)"
            " VALUES (1, 1, 'S1', 'نقاشی', 101, 1);"
            "INSERT INTO Tbl_Acc_DefinePersona (Company, RecNo, CodePersona, NamePersona)"
            " VALUES (1, 7, '7', 'پیمانکار');"
            "INSERT INTO Tbl_Acc_DefineProject (Company, RecNo, CodeProject, NameProject, Active)"
            " VALUES (1, 9, '09', 'طرح', 1)")));
    }

    void init() { ScriptedResponder::clear(); }

    void cleanupTestCase() { session.pClose(); }

    // The menu's item opens the list; both windows fit a small screen.
    void openedFromTheMenu()
    {
        session.mainWindow->fModuleAction(QStringLiteral("PopupMenu_Buy"))->trigger();
        TNavBar *bar = session.mainWindow->fFrame(QStringLiteral("TFrame_Buy_Main"))->NavBar;
        auto *link = bar->findChild<TNavBarItem *>(QStringLiteral("NavBar_Item_DefineTeaty"));
        QVERIFY(link && !link->isHidden());
        link->click();
        // Shown modally, with no message on the way.
        QCOMPARE(ScriptedResponder::shownSummaries(),
                 QStringList{QStringLiteral("Form: معرفي قرارداد خرید")});
        TForm_Buy_DefineTreaty list;
        QVERIFY(list.width() <= 1366 && list.height() <= 768 - 32);
        TForm_Buy_DetailTreaty details;
        QVERIFY(details.width() <= 1366 && details.height() <= 768 - 32);
    }

    void contractAndAmendment()
    {
        TForm_Buy_DefineTreaty list(session.mainWindow.get());
        list.AclNew->trigger();
        QVERIFY(list.AclOk->isEnabled());
        list.MyEdit_TreatyNo->setText(QStringLiteral("T-1"));
        list.MyCombo_Project->setCurrentIndex(list.MyCombo_Project->findData(9));
        list.MyCombo_Formal->setCurrentIndex(list.MyCombo_Formal->findData(7));
        list.Memo_Subject->setPlainText(QStringLiteral("نقاشی ساختمان"));
        list.AclOk->trigger();
        QCOMPARE(fShownMessages(), QStringList());
        QCOMPARE(
            fValue(QStringLiteral("SELECT concat_ws(' ', TreatyNo, RefProject, RNPersona, RNCompany, Subject,"
                                  " IsActive) FROM Tbl_Buy_DefineTreaty")),
            QStringLiteral("T-1 9 7 نقاشی ساختمان 1"));
        const int contract = fValue(QStringLiteral("SELECT RecNo FROM Tbl_Buy_DefineTreaty")).toInt();

        TForm_Buy_DetailTreaty details(&list);
        details.pSetTreaty(contract, QStringLiteral("T-1"), QString());
        for (int kind : {1, -1}) {
            details.AclNew->trigger();
            QCOMPARE(details.MyEdit_DocumentDate->text(), QStringLiteral("1403/05/01"));
            details.MyEdit_StartDate->setText(QStringLiteral("1403/05/01"));
            details.MyEdit_EndDate->setText(QStringLiteral("1403/12/01"));
            details.MyCombo_IndexKind->setCurrentIndex(details.MyCombo_IndexKind->findData(kind));
            details.AclOInsert->trigger();
            pType(details.MyDBGrid_Object, 0, 0, QStringLiteral("خدمات"));
            pType(details.MyDBGrid_Object, 0, 1, QStringLiteral("S1"));
            pType(details.MyDBGrid_Object, 0, 3, kind == 1 ? QStringLiteral("100") : QStringLiteral("30"));
            pType(details.MyDBGrid_Object, 0, 4, QStringLiteral("50"));
            details.AclDInsert->trigger();
            pType(details.MyDBGrid_Deductions, 0, 0, QStringLiteral("بیمه"));
            pType(details.MyDBGrid_Deductions, 0, 1, QStringLiteral("5"));
            details.AclOk->trigger();
            QCOMPARE(fShownMessages(), QStringList());
        }
        QCOMPARE(fValue(QStringLiteral(
                     "SELECT string_agg(concat_ws(' ', t.Priority, t.IndexKind, t.DTreatyNo,"
                     " trim_scale(t.TotAmount), trim_scale(o.Qty), d.DeductionsTitle), ', ' ORDER BY"
                     " t.Priority) FROM Tbl_Buy_DetailTreaty t JOIN Tbl_Buy_ObjectTreaty o ON"
                     " o.RefRecNo = t.RecNo JOIN Tbl_Buy_DeductionsTreaty d ON d.RefRecNo = t.RecNo")),
                 QStringLiteral("1 1 T-1 5000 100 بیمه, 2 -1 T-1 1500 30 بیمه"));
        // The amendment shown, then the base contract: read back whole, and frozen.
        QCOMPARE(details.MyDBGrid_Object->item(0, 3)->text(), QStringLiteral("30"));
        details.AclFirst->trigger();
        QCOMPARE(details.MyDBGrid_Object->item(0, 1)->text(), QStringLiteral("S1"));
        QCOMPARE(details.MyDBGrid_Object->item(0, 3)->text(), QStringLiteral("100"));
        QCOMPARE(details.MyDBGrid_Deductions->item(0, 0)->text(), QStringLiteral("بیمه"));
        details.AclEdit->trigger();
        QVERIFY(!details.AclOk->isEnabled());
        QCOMPARE(fShownMessages(),
                 QStringList{QStringLiteral("بعد از قرارداد انتخابی ، قرارداد دیگری تعریف شده است.")});
        // The contract, now with details, is not deleted.
        ScriptedResponder::clear();
        TForm_Buy_DefineTreaty again(session.mainWindow.get());
        ScriptedResponder::queueAnswer(QStringLiteral("Yes"));
        again.AclDelete->trigger();
        QCOMPARE(fValue(QStringLiteral("SELECT count(*) FROM Tbl_Buy_DefineTreaty")), QStringLiteral("1"));
    }
};

QTEST_MAIN(tst_BuyContractWindow)
#include "tst_buycontractwindow.moc"
