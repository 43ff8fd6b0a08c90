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
#include "controls/MyDBGrid.h"
#include "controls/NavBar.h"
#include "data/DataSet.h"
#include "data/Session.h"
#include "definitions/Unit_Main_Definitions.h"
#include "forms/ScriptedResponder.h"
#include "forms/Unit_MultiList.h"
#include "session/Unit_Main_Administration.h"
#include "session/Unit_Main_Dictionary.h"
#include "shell/Unit_Main.h"
#include "shell/Unit_Main_MenuFrame.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScopeGuard>
#include <QTableWidget>
#include <QTest>
#include <QTimer>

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
        grid->item(row, column)->setText(text);
    }

    // Opens the picker of the item grid's cell with F7's action and chooses the rows whose field holds
    // the texts (several with Ctrl held), as a user does.
    static void pPickCell(TForm_Buy_DetailTreaty &details, int column, const QString &field,
                          const QStringList &texts)
    {
        details.MyDBGrid_Object->setCurrentCell(details.MyDBGrid_Object->currentRow(), column);
        ScriptedResponder::stop();
        const auto restart = qScopeGuard([] { ScriptedResponder::start(); });
        bool picked = false;
        QTimer::singleShot(0, qApp, [&] {
            auto *list = qobject_cast<TForm_MultiList *>(QApplication::activeModalWidget());
            QVERIFY(list);
            // A failed check closes the list, so the test goes on to report it.
            auto close = qScopeGuard([list] { list->reject(); });
            for (const QString &text : texts) {
                QVERIFY2(list->ADO_MultiList->locate({field}, {text}), qPrintable(text));
                if (texts.size() > 1)
                    list->MyDBGrid_ListMulti->selectionModel()->select(
                        list->MyDBGrid_ListMulti->currentIndex(),
                        QItemSelectionModel::Select | QItemSelectionModel::Rows);
            }
            picked = true;
            close.dismiss();
            list->AclOk->trigger();
        });
        details.AclShowList->trigger();
        QVERIFY(picked);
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
            pPickCell(details, 1, QStringLiteral("ServiceName"), {QStringLiteral("خدمات")});
            pType(details.MyDBGrid_Object, 0, 3, QStringLiteral("S1"));
            QCOMPARE(details.MyDBGrid_Object->item(0, 4)->text(), QStringLiteral("نقاشی"));
            QCOMPARE(details.MyDBGrid_Object->item(0, 5)->text(), QStringLiteral("عدد"));
            pType(details.MyDBGrid_Object, 0, 6, kind == 1 ? QStringLiteral("100") : QStringLiteral("30"));
            pType(details.MyDBGrid_Object, 0, 7, QStringLiteral("50"));
            details.AclDInsert->trigger();
            pType(details.MyDBGrid_Deductions, 0, 1, QStringLiteral("بیمه"));
            pType(details.MyDBGrid_Deductions, 0, 2, QStringLiteral("5"));
            details.AclOk->trigger();
            QCOMPARE(fShownMessages(), QStringList());
        }
        QCOMPARE(fValue(QStringLiteral(
                     "SELECT string_agg(concat_ws(' ', t.Priority, t.IndexKind, t.DTreatyNo,"
                     " trim_scale(t.TotAmount), trim_scale(o.Qty), d.DeductionsTitle), ', ' ORDER BY"
                     " t.Priority) FROM Tbl_Buy_DetailTreaty t JOIN Tbl_Buy_ObjectTreaty o ON"
                     " o.RefRecNo = t.RecNo JOIN Tbl_Buy_DeductionsTreaty d ON d.RefRecNo = t.RecNo")),
                 QStringLiteral("1 1 T-1 5000 100 بیمه, 2 -1 T-1 1500 30 بیمه"));
        // The details with their item rows go to the export window.
        ScriptedResponder::clear();
        details.AclExportTo->trigger();
        QCOMPARE(ScriptedResponder::shownSummaries(), QStringList{QStringLiteral("Form: ارسال اطلاعات به")});
        ScriptedResponder::clear();
        // The amendment shown, then the base contract: read back whole, and frozen.
        QCOMPARE(details.MyDBGrid_Object->item(0, 6)->text(), QStringLiteral("30"));
        details.AclFirst->trigger();
        QCOMPARE(details.MyDBGrid_Object->item(0, 3)->text(), QStringLiteral("S1"));
        QCOMPARE(details.MyDBGrid_Object->item(0, 6)->text(), QStringLiteral("100"));
        QCOMPARE(details.MyDBGrid_Deductions->item(0, 1)->text(), QStringLiteral("بیمه"));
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

    // A contract takes its activity's group, and a supplier company's representative; a person has none.
    void groupAndRepresentative()
    {
        QVERIFY(fRun(QStringLiteral(
            "INSERT INTO Tbl_Acc_DefineGroupFormal (Company, RecNo, Name, Router) VALUES (1, 4, 'عمرانی', '{4}');"
            "INSERT INTO Tbl_Acc_DefineProject (Company, RecNo, CodeProject, NameProject, Active, RNGroupFormal)"
            " VALUES (1, 10, '10', 'سد', 1, 4);"
            "INSERT INTO Tbl_Acc_DefineCompany (Company, RecNo, CodeCompany, NameCompany)"
            " VALUES (1, 30, '30', 'پیمانکاری نو');"
            "INSERT INTO Tbl_Acc_DefineEmployee (Company, RecNo, RefRecNo, NameEmployee, FamilyEmployee, Job)"
            " VALUES (1, 31, 30, 'علی', 'رضایی', 'مدیر')")));
        TForm_Buy_DefineTreaty list(session.mainWindow.get());
        list.AclNew->trigger();
        list.MyEdit_TreatyNo->setText(QStringLiteral("T-30"));
        list.MyCombo_Project->setCurrentIndex(list.MyCombo_Project->findData(10));
        QCOMPARE(list.MyEdit_NameGroup->text(), QStringLiteral("عمرانی"));
        list.MyCombo_Formal->setCurrentIndex(list.MyCombo_Formal->findData(7));
        QCOMPARE(list.MyCombo_Employee->count(), 0);
        list.MyCombo_Formal->setCurrentIndex(list.MyCombo_Formal->findData(30));
        QCOMPARE(list.MyCombo_Employee->count(), 1);
        list.MyCombo_Employee->setCurrentIndex(0);
        list.AclOk->trigger();
        QCOMPARE(fShownMessages(), QStringList());
        QCOMPARE(fValue(QStringLiteral("SELECT concat_ws(' ', RNCompany, RefEmployee, RNGroupProject) FROM"
                                       " Tbl_Buy_DefineTreaty WHERE TreatyNo = 'T-30'")),
                 QStringLiteral("30 31 4"));
        QVERIFY(list.ADO_DefineTreaty->locate({QStringLiteral("TreatyNo")}, {QStringLiteral("T-30")}));
        QCOMPARE(list.ADO_DefineTreaty->value(QStringLiteral("NameEmployee")).toString(),
                 QStringLiteral("علی رضایی"));
        QCOMPARE(list.ADO_DefineTreaty->value(QStringLiteral("GroupName")).toString(), QStringLiteral("عمرانی"));
        QCOMPARE(list.MyCombo_Employee->currentText(), QStringLiteral("علی رضایی"));
        QVERIFY(fRun(QStringLiteral("DELETE FROM Tbl_Buy_DefineTreaty WHERE TreatyNo = 'T-30'")));
    }

    // Goods: two items chosen at once fill the row and a new one; the second one's quantity entered in its
    // second unit; a deleted row closes the numbering's gap; the account of a deduction picked.
    void goodsRows()
    {
        QVERIFY(fRun(QStringLiteral(
            "INSERT INTO Tbl_Clr_DefineScruple (RecNo, Company, NameScruple) VALUES (902, 1, 'بسته دوازده')"
            " ON CONFLICT DO NOTHING;"
            "INSERT INTO Tbl_Clr_DefineObject (RecNo, Company, CodeObject, NameObject, RNScruple, "
            "RNSecScruple,"
            " Each, Equal) VALUES (1, 1, '1000001', 'پیچ', 101, NULL, 0, 0),"
            " (2, 1, '1000002', 'مهره', 101, 902, 1, 12) ON CONFLICT DO NOTHING;"
            "INSERT INTO Tbl_Acc_DefineMoein (Company, RecNo, CodeMoein, NameMoein, Active) VALUES"
            " (1, 71, '2101', 'بیمه پرداختنی', 1) ON CONFLICT DO NOTHING;"
            "INSERT INTO Tbl_Buy_DefineTreaty (RecNo, Company, TreatyNo, RefProject, RNPersona)"
            " VALUES (90, 1, 'T-90', 9, 7)")));
        TForm_Buy_DetailTreaty details;
        details.pSetTreaty(90, QStringLiteral("T-90"), QString());
        details.AclNew->trigger();
        details.MyEdit_StartDate->setText(QStringLiteral("1403/05/01"));
        details.MyEdit_EndDate->setText(QStringLiteral("1403/12/01"));
        details.AclOInsert->trigger();
        pPickCell(details, 3, QStringLiteral("CodeObject"),
                  {QStringLiteral("1000001"), QStringLiteral("1000002")});
        QTableWidget *rows = details.MyDBGrid_Object;
        QCOMPARE(rows->rowCount(), 2);
        QCOMPARE(rows->item(1, 4)->text(), QStringLiteral("مهره"));
        rows->setCurrentCell(1, 5);
        pPickCell(details, 5, QStringLiteral("NameScruple"), {QStringLiteral("بسته دوازده")});
        QCOMPARE(rows->item(1, 5)->text(), QStringLiteral("بسته دوازده"));
        for (int row : {0, 1}) {
            pType(rows, row, 6, QStringLiteral("10"));
            pType(rows, row, 7, QStringLiteral("3"));
        }
        QCOMPARE(details.MyEdit_TotAmount->text(), QStringLiteral("60"));
        rows->setCurrentCell(0, 3);
        details.AclODel->trigger();
        QCOMPARE(rows->rowCount(), 1);
        QCOMPARE(rows->item(0, 0)->text(), QStringLiteral("1"));
        details.AclDInsert->trigger();
        pType(details.MyDBGrid_Deductions, 0, 1, QStringLiteral("بیمه"));
        details.MyDBGrid_Deductions->setCurrentCell(0, 3);
        details.MyDBGrid_Deductions->setFocus();
        ScriptedResponder::stop();
        QTimer::singleShot(0, qApp, [] {
            auto *list = qobject_cast<TForm_MultiList *>(QApplication::activeModalWidget());
            QVERIFY(list &&
                    list->ADO_MultiList->locate({QStringLiteral("CodeMoein")}, {QStringLiteral("2101")}));
            list->AclOk->trigger();
        });
        Q_EMIT details.MyDBGrid_Deductions->cellDoubleClicked(0, 3);
        ScriptedResponder::start();
        QCOMPARE(details.MyDBGrid_Deductions->item(0, 4)->text(), QStringLiteral("بیمه پرداختنی"));
        details.AclOk->trigger();
        QCOMPARE(fShownMessages(), QStringList());
        QCOMPARE(fValue(QStringLiteral(
                     "SELECT concat_ws(' ', o.Row, o.RefObject, o.RefScruple, trim_scale(o.Qty),"
                     " trim_scale(o.PriQty), trim_scale(o.ForQty), d.RNMoein) FROM Tbl_Buy_ObjectTreaty o"
                     " JOIN Tbl_Buy_DetailTreaty t ON t.RecNo = o.RefRecNo JOIN Tbl_Buy_DeductionsTreaty d"
                     " ON d.RefRecNo = t.RecNo WHERE t.RefTreaty = 90")),
                 QStringLiteral("1 2 902 10 0.833 10 71"));
        // The saved detail's files.
        ScriptedResponder::clear();
        details.AclAttach->trigger();
        QCOMPARE(ScriptedResponder::shownSummaries().size(), 1);
        QVERIFY(ScriptedResponder::shownSummaries().constFirst().startsWith(QStringLiteral("Form:")));
    }
};

QTEST_MAIN(tst_BuyContractWindow)
#include "tst_buycontractwindow.moc"
