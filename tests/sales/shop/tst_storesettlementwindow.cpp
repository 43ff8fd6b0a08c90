#include "AdministratorSession.h"
#include "FormMessages.h"
#include "ListAnswer.h"
#include "TestDatabase.h"
#include "Unit_Acc_Module.h"
#include "Unit_Clr_Module.h"
#include "Unit_Sal_Module.h"
#include "controls/MyDBGrid.h"
#include "controls/NavBar.h"
#include "data/DataSet.h"
#include "data/Session.h"
#include "data/Unit_Sql.h"
#include "forms/ScriptedResponder.h"
#include "shell/Unit_Main.h"
#include "shell/Unit_Main_MenuFrame.h"
#include "shop/Unit_RecieveAndClearing.h"

#include <QAbstractButton>
#include <QAction>
#include <QButtonGroup>
#include <QGroupBox>
#include <QMenu>
#include <QScopeGuard>
#include <QStandardPaths>
#include <QTest>
#include <QTimer>

using namespace UserRoles;

// The settlement window as a new installation's first administrator: the shop menu opens it, and it
// settles a shop document through the server's settlement functions.
class tst_StoreSettlementWindow : public QObject
{
    Q_OBJECT

    AdministratorSession session;

    // A registered shop document of 1000 at the administrator's box: its Id.
    int document()
    {
        ++vNumber;
        const QString id =
            fValue(QStringLiteral(
                       "INSERT INTO Sal.Tbl_Store_HeadDocument (Company, RecNo_FiscalYear, DocumentNo, DayNo,"
                       " DocumentDate, IndexStatus, RecNo_Process, Id_StoreCashBox, RecNo_Customer, "
                       "SumAmount, SumTot)"
                       " SELECT ?, y.RecNo, ?, ?, '1403/02/01', 1, 1, 1, 100, 1000, 1000 FROM "
                       "Tbl_Main_DefineFiscalYear y"
                       " WHERE y.Company = ? AND y.StartFiscalYear = '1403/01/01' RETURNING Id"),
                   {Session.CompanyCode, vNumber, vNumber, Session.CompanyCode});
        [&] { QVERIFY2(id.toInt() > 0, qPrintable(id)); }();
        return id.toInt();
    }
    int vNumber = 0;
    // The status of a document's settlement lines.
    const QString LineStatus = QStringLiteral(
        "SELECT string_agg(d.Status_Index::text, ' ') FROM Tbl_RecieveAndClearingDetails d JOIN"
        " Tbl_RecieveAndClearing h ON h.Id = d.Id_Head WHERE h.Id_StoreHead = ?");

    QString status(int doc)
    {
        return fValue(QStringLiteral("SELECT concat_ws(' ', IndexStatus, Id_RecieptMethod) FROM "
                                     "Sal.Tbl_Store_HeadDocument WHERE Id = ?"),
                      {doc});
    }

private Q_SLOTS:
    void initTestCase()
    {
        QStandardPaths::setTestModeEnabled(true);
        pRegisterAccountingModule();
        pRegisterWarehouseModule();
        pRegisterSalesModule();
        QVERIFY(session.fOpen());
        const QString company = QString::number(Session.CompanyCode);
        QVERIFY(
            fRun(QStringLiteral(
                     "INSERT INTO Tbl_Main_DefineFiscalYear (RecNo, Company, FiscalYear, StartFiscalYear, "
                     "EndFiscalYear)"
                     " SELECT 9901, %1, '1403', '1403/01/01', '1403/12/29' WHERE NOT EXISTS (SELECT 1 FROM"
                     " Tbl_Main_DefineFiscalYear WHERE Company = %1 AND StartFiscalYear = '1403/01/01');"
                     "INSERT INTO Sal.Tbl_DefineProcess (Company, RecNo, ProcessCode, ProcessName, IsActive)"
                     " VALUES (%1, 1, 'P1', 'فروش', 1);"
                     "INSERT INTO Tbl_Acc_DefinePersona (Company, RecNo, CodePersona, NamePersona) VALUES "
                     "(%1, 601, '601', 'علی');"
                     "INSERT INTO Sal.Tbl_DefineCustomer (Company, RecNo, CustomerCode, IsActive, RefFormal) "
                     "VALUES (%1, 100, '100', 1, 601);"
                     "INSERT INTO Sal.Tbl_StoreCashBox (Id, Company, Code, Name, IsActive) VALUES (1, %1, "
                     "'01', 'صندوق یک', 1);"
                     "INSERT INTO Sal.Tbl_Store_DefaultInfo (Company, RecNo, IndexTypeProccess, "
                     "Id_StoreCash, UserId)"
                     " VALUES (%1, 1, 7, 1, %2);")
                     .arg(company)
                     .arg(Session.UserCode)));
    }
    void cleanupTestCase() { session.pClose(); }
    void init() { ScriptedResponder::clear(); }

    void menuItem()
    {
        session.mainWindow->fModuleAction(QStringLiteral("PopupMenu_StoreSal"))->trigger();
        TNavBar *bar = session.mainWindow->fFrame(QStringLiteral("TFrame_Store_Main"))->NavBar;
        auto *link = bar->findChild<TNavBarItem *>(QStringLiteral("NavBar_StoreItem_Settlement"));
        QVERIFY(link && !link->isHidden() && link->isEnabled());
        link->click();
        QCOMPARE(ScriptedResponder::shownSummaries(),
                 QStringList{QStringLiteral("Form: پرداخت و تسویه فاکتور")});
    }

    // «انتخاب سند» offers the year's registered documents of the cashier's boxes and opens the
    // chosen one's settlement; a cashier linked to no box is told why the list is empty.
    void chooseDocument()
    {
        const int older = document();
        const int doc = document();
        const QString number = QString::number(vNumber);
        const int year = fValue(QStringLiteral("SELECT RecNo FROM Tbl_Main_DefineFiscalYear WHERE Company = ?"
                                               " AND StartFiscalYear = '1403/01/01'"),
                                {Session.CompanyCode})
                             .toInt();
        const int kept = Session.FiscalYearNo;
        Session.FiscalYearNo = year;
        const auto restore = qScopeGuard([kept] { Session.FiscalYearNo = kept; });
        QVERIFY(older > 0 && doc > 0);
        // The settlement opened here goes, so that the next cases see only their own.
        const auto drop = qScopeGuard([doc] {
            fRun(QStringLiteral("DELETE FROM Tbl_RecieveAndClearingDetails WHERE Id_Head IN (SELECT Id FROM"
                                " Tbl_RecieveAndClearing WHERE Id_StoreHead = ?)"),
                 {doc});
            fRun(QStringLiteral("DELETE FROM Tbl_RecieveAndClearing WHERE Id_StoreHead = ?"), {doc});
        });
        TForm_RecieveAndClearing window;
        QStringList offered;
        pAnswerNextList([&offered, number](TForm_MultiList &list) {
            offered = fListColumn(list, QStringLiteral("DocumentNo"));
            const int at = int(offered.indexOf(number));
            if (at < 0) return false;
            list.ADO_MultiList->setRecNo(at + 1);
            return true;
        });
        window.AclChooseDocument->trigger();
        QVERIFY2(offered.contains(number) && offered.contains(QString::number(vNumber - 1)),
                 qPrintable(offered.join(u',')));
        QCOMPARE(window.Label_NameFormal->text(), QStringLiteral("علی"));
        QVERIFY(fValue(QStringLiteral("SELECT count(*) FROM Tbl_RecieveAndClearing WHERE Id_StoreHead = ?"), {doc}) ==
                QLatin1String("1"));

        QVERIFY(fRun(QStringLiteral("DELETE FROM Sal.Tbl_Store_DefaultInfo WHERE Company = ? AND IndexTypeProccess = 7"),
                     {Session.CompanyCode}));
        const auto relink = qScopeGuard([] {
            fRun(QStringLiteral("INSERT INTO Sal.Tbl_Store_DefaultInfo (Company, RecNo, IndexTypeProccess, "
                                "Id_StoreCash, UserId) VALUES (?, 1, 7, 1, ?)"),
                 {Session.CompanyCode, Session.UserCode});
        });
        QString reason;
        pAnswerNextList([&offered, &reason](TForm_MultiList &list) {
            offered = fListColumn(list, QStringLiteral("DocumentNo"));
            reason = list.fShownEmptyReason();
            return false;
        });
        QVERIFY(!window.fChooseDocument());
        QCOMPARE(offered, QStringList());
        QCOMPARE(reason, QStringLiteral("شما به هیچ صندوق فروشگاهی متصل نیستید؛ کاربر را در «تعریف "
                                        "صندوق فروشگاهی» به صندوق اضافه کنید."));
    }

    // Combined: a cash line for what is left, then confirmed; a first settlement is not left with Esc.
    void combined()
    {
        const int doc = document();
        TForm_RecieveAndClearing window;
        QVERIFY(window.AclChooseDocument->isVisible() || !window.isVisible());
        QVERIFY(!window.AclConfirm->isEnabled());
        QVERIFY2(window.pManageForm(doc, 100, 2, false, true), qPrintable(fShownMessages().join(u'|')));
        window.show();
        QVERIFY(!window.AclExit->isEnabled());
        QVERIFY(window.GroupBox_NewLine->isVisible());
        QVERIFY(!window.GroupBox_Instalments->isVisible());
        window.Group_LineMethod->button(0)->click();
        window.AclNewLine->trigger();
        QCOMPARE(window.ADO_Details->recordCount(), 1);
        QCOMPARE(window.ADO_Details->value(QStringLiteral("PayMethod_Title")).toString(),
                 QStringLiteral("دریافت پول نقد"));
        QVERIFY(window.Label_RemindAmount->text().isEmpty() ||
                window.Label_RemindAmount->text() == QStringLiteral("0"));
        // Nothing left: the window says so before asking the server.
        window.AclNewLine->trigger();
        QCOMPARE(fShownMessages(), QStringList{QStringLiteral("مبلغی برای تسویه وجود ندارد!")});
        // The amount typed in the grid goes to the server.
        window.ADO_Details->edit();
        window.ADO_Details->setValue(QStringLiteral("Amount"), QStringLiteral("400"));
        window.ADO_Details->post();
        QCOMPARE(fValue(QStringLiteral("SELECT Amount::numeric(19,0) FROM Tbl_RecieveAndClearingDetails")),
                 QStringLiteral("400"));
        window.AclConfirm->trigger();
        QCOMPARE(status(doc), QStringLiteral("3 2"));
        // Settled, its lines are offered for no change (the server holds them); deleting the settlement is
        // the way back.
        TForm_RecieveAndClearing again;
        QVERIFY(again.pManageForm(doc, 100, 2, false, false));
        QVERIFY(!again.AclNewLine->isEnabled());
        QVERIFY(!again.AclDeleteLine->isEnabled());
        QVERIFY(again.AclDeleteSettlement->isEnabled());
        QVERIFY(again.MyDBGrid_Details->Columns()[1]->ReadOnly());
        QVERIFY(again.MyDBGrid_Details->Columns()[2]->ReadOnly());
    }

    // A line's choice cell opens its list by Ctrl+Enter, for a cashier without a mouse, as by its ellipsis:
    // the status cell's "تسویه" chosen by keys is stored.
    void choice_data()
    {
        QTest::addColumn<bool>("key");
        QTest::newRow("Ctrl+Enter") << true;
        QTest::newRow("ellipsis") << false;
    }
    void choice()
    {
        QFETCH(bool, key);
        const int doc = document();
        TForm_RecieveAndClearing window;
        QVERIFY(window.pManageForm(doc, 100, 2, false, true));
        window.show();
        window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        window.Group_LineMethod->button(0)->click();
        window.AclNewLine->trigger();
        QCOMPARE(fValue(LineStatus, {doc}), QStringLiteral("0"));
        window.MyDBGrid_Details->setFocus();
        window.MyDBGrid_Details->SetSelectedIndex(11);
        bool shown = false;
        QTimer::singleShot(200, this, [&shown] {
            auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
            if (!menu) return;
            shown = true;
            QTest::keyClick(menu, Qt::Key_Down);
            QTest::keyClick(menu, Qt::Key_Return);
        });
        if (key)
            QTest::keyClick(window.MyDBGrid_Details, Qt::Key_Return, Qt::ControlModifier);
        else
            Q_EMIT window.MyDBGrid_Details->OnEditButtonClick();
        QVERIFY(shown);
        QCOMPARE(fValue(LineStatus, {doc}), QStringLiteral("1"));
        // Ctrl+Tab leaves the grid, whose Tab moves between its cells.
        window.MyDBGrid_Details->setFocus();
        QTest::keyClick(window.MyDBGrid_Details, Qt::Key_Tab, Qt::ControlModifier);
        QVERIFY(QApplication::focusWidget() != window.MyDBGrid_Details);
    }

    // Cash alone: its one line is there at once, no line panel; confirmed, the document is settled.
    void cash()
    {
        const int doc = document();
        TForm_RecieveAndClearing window;
        QVERIFY(window.pManageForm(doc, 100, 0, false, true));
        window.show();
        QVERIFY(!window.GroupBox_NewLine->isVisible());
        QCOMPARE(window.ADO_Details->recordCount(), 1);
        QVERIFY(!window.GroupBox_Kind->isEnabled());
        window.AclConfirm->trigger();
        QCOMPARE(status(doc), QStringLiteral("2 0"));
        // Opened again it may be left freely.
        TForm_RecieveAndClearing again;
        QVERIFY(again.pManageForm(doc, 100, 0, false, false));
        QVERIFY(again.AclExit->isEnabled());
        QVERIFY(again.AclExport->isEnabled());
        // With the automatic export on, the export is the confirmation's, not a button's.
        TForm_RecieveAndClearing automatic;
        QVERIFY(automatic.pManageForm(doc, 100, 0, true, false));
        QVERIFY(!automatic.AclExport->isEnabled());
    }

    // When the company sends after settlement, the confirmation sends the settled document and tells how
    // it went (here: the process has no sale form); the settlement stands whatever the sending's outcome.
    void sendAfterSettlement()
    {
        QVERIFY(fRun(QStringLiteral("INSERT INTO Sal.Tbl_Store_Setting (Company, AutoSendDocumentToSaleIndex)"
                                    " VALUES (?, 2) ON CONFLICT (Company) DO UPDATE SET"
                                    " AutoSendDocumentToSaleIndex = 2"),
                     {Session.CompanyCode}));
        const int doc = document();
        TForm_RecieveAndClearing window;
        QVERIFY(window.pManageForm(doc, 100, 0, false, true));
        window.AclConfirm->trigger();
        QCOMPARE(status(doc), QStringLiteral("2 0"));
        QCOMPARE(ScriptedResponder::shownTexts(),
                 QStringList{QStringLiteral("اطلاعات فاکتور برای ارسال  کامل نمی باشد\n"
                                            "فرایند فروش سند فرم فروشی ندارد.")});
        QVERIFY(fRun(QStringLiteral("UPDATE Sal.Tbl_Store_Setting SET AutoSendDocumentToSaleIndex = 0"
                                    " WHERE Company = ?"),
                     {Session.CompanyCode}));
    }
};

QTEST_MAIN(tst_StoreSettlementWindow)
#include "tst_storesettlementwindow.moc"
