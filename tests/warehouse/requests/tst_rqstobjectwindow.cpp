#include "FormMessages.h"
#include "GridTyping.h"
#include "TestDatabase.h"
#include "UserRoles.h"
#include "controls/MyDBGrid.h"
#include "controls/MyEdit.h"
#include "data/DataSet.h"
#include "data/Session.h"
#include "documents/Unit_Clr_FullDes.h"
#include "forms/ScriptedResponder.h"
#include "forms/Unit_MultiList.h"
#include "requests/Unit_Clr_RqstObject.h"
#include "session/Unit_DM_Main.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScopeGuard>
#include <QTest>
#include <QTimer>
#include <QToolButton>

using namespace UserRoles;

namespace {
const QString Password = QStringLiteral("Pass 1234!");
constexpr int Requester = 3;
constexpr int Confirmer = 4;

QString fStored()
{
    return fValue(QStringLiteral(
        "SELECT concat_ws('/', h.IndexState, h.DocumentDate, h.RNCellar, h.RNCostCenter, "
        "string_agg(concat_ws(' ', "
        "d.RNObject, d.RNScruple, d.ValueTotal::float8, d.Value::float8, d.PriValue::float8), ', ' ORDER BY "
        "d.Row)) "
        "FROM Tbl_Clr_HeadDocument h JOIN Tbl_Clr_DetailDocument d ON d.Company = h.Company AND d.RefRecNo = "
        "h.RecNo GROUP BY h.Company, h.RecNo"));
}
} // namespace

// The request window as its users work it: a requester enters a request by keyboard, with the stock panel
// following the row; a confirmer confirms every row at once, and takes the confirmation back.
class tst_RqstObjectWindow : public QObject
{
    Q_OBJECT

    std::unique_ptr<TDM_Main> dm;

    void pAs(int user)
    {
        QCOMPARE(fConnectAs(1, user, Password), QString());
        Session.UserCode = user;
        QVERIFY(dm->CADO_DefineAccessUser());
    }

private Q_SLOTS:
    void initTestCase()
    {
        TestDatabase::pCreate();
        dm = std::make_unique<TDM_Main>();
        QVERIFY(fRun(QStringLiteral(
            "INSERT INTO Tbl_Main_DefineCompany (CompanyID, NameCompany) VALUES (1, 'یک');"
            "INSERT INTO Tbl_Main_DefineFiscalYear (RecNo, Company, StartFiscalYear, EndFiscalYear)"
            " VALUES (1, 1, '1403/01/01', '1403/12/29');"
            "INSERT INTO Tbl_Clr_DefineObject (RecNo, Company, CodeObject, NameObject, RNScruple, "
            "RNSecScruple, "
            "Each, Equal) VALUES (1, 1, '1001', 'پیچ', 101, NULL, 0, 0);"
            "INSERT INTO Tbl_Clr_DefineCellar (RecNo, Company, CodeCellar, NameCellar, CodeFormal)"
            " VALUES (500, 1, '101', 'انبار مرکزی', '001');"
            "INSERT INTO Clr.Tbl_Stock (Company, RNCellar, RNObject, RNPhysical, Qty) VALUES (1, 500, 1, 0, "
            "12);"
            "INSERT INTO Tbl_Acc_DefineCostCenter (Company, RecNo, CodeCostCenter, NameCostCenter, Active)"
            " VALUES (1, 8, '08', 'تولید', 1)")));
        pAddUser(Requester, QStringLiteral("درخواست کننده"), Password, {1229, 1231, 1232, 1233});
        pAddUser(Confirmer, QStringLiteral("تایید کننده"), Password, {1230, 1234, 1373, 1235, 1236});
        QVERIFY(fRun(QStringLiteral("INSERT INTO Tbl_Clr_PermissionCellar (RecNo, Company, RNCellar, UserID, "
                                    "ViewDocument, InsertDocument, Active) VALUES (1, 1, 500, 3, 1, 1, 1), "
                                    "(2, 1, 500, 4, 1, 0, 1)")));
        Session.CompanyCode = 1;
        Session.FiscalYearStart = QStringLiteral("1403/01/01");
        Session.FiscalYearEnd = QStringLiteral("1403/12/29");
        Session.TodaySolar = QStringLiteral("1403/02/10");
        ScriptedResponder::start();
    }

    void cleanupTestCase()
    {
        ScriptedResponder::stop();
        dm.reset();
        pRestoreInstallation();
        pDropRoles();
        TestDatabase::pDrop();
    }

    void enteredThenConfirmed()
    {
        pAs(Requester);
        {
            TForm_Clr_RqstObject form;
            form.pManageForm(true);
            form.show();
            QVERIFY(QTest::qWaitForWindowActive(&form));
            QVERIFY(!form.AclAllOk->isVisible());
            form.AclNew->trigger();
            QVERIFY(form.AclOk->isEnabled());
            QCOMPARE(form.MyEdit_RqstDate->text(), QStringLiteral("1403/02/10"));
            form.ComboBox_RqstKind->setCurrentIndex(1);
            QTest::keyClicks(form.MyEdit_CodeApplicator, QStringLiteral("08"));
            QCOMPARE(form.MyEdit_NameApplicator->text(), QStringLiteral("تولید"));
            QTest::keyClicks(form.MyEdit_CodeCostCenter, QStringLiteral("08"));
            QCOMPARE(form.MyEdit_NameCostCenter->text(), QStringLiteral("تولید"));
            // Both named, the kind stays as chosen.
            QVERIFY(!form.ComboBox_RqstKind->isEnabled());
            QVERIFY(!form.MyEdit_CodeConsumer->isEnabled());
            pTypeCell(form.MyDBGrid_Exportation, form.ADO_Exportation, 0, QStringLiteral("CodeObject"),
                      QStringLiteral("1001"));
            QCOMPARE(form.ADO_Exportation.asString(QStringLiteral("NameObject")), QStringLiteral("پیچ"));
            pTypeCell(form.MyDBGrid_Exportation, form.ADO_Exportation, 0, QStringLiteral("ValueTotal"),
                      QStringLiteral("5"));
            // The long description, typed while editing, is saved with the request.
            QTimer::singleShot(0, [] {
                auto *des = qobject_cast<TForm_Clr_FullDes *>(QApplication::activeModalWidget());
                if (!des) return;
                QCOMPARE(des->windowTitle(), QStringLiteral("توضیحات درخواست کالا"));
                des->Memo_FullDes->setPlainText(QStringLiteral("برای تعمیرات"));
                des->AclOk->trigger();
            });
            form.AclFullDes->trigger();
            form.activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(&form));
            QTest::keyClick(&form, Qt::Key_F2);
            QCOMPARE(fShownMessages(), QStringList());
            QVERIFY(!form.AclOk->isEnabled());
            QCOMPARE(fStored(), QStringLiteral("1//8/8/1 101 5 0 0"));
            QCOMPARE(fValue(QStringLiteral("SELECT FullDes FROM Tbl_Clr_HeadDocument")),
                     QStringLiteral("برای تعمیرات"));
            QCOMPARE(form.StaticText_DocumentState->text(), QStringLiteral("موقت"));
            // The panel: the stock in the user's warehouse, and the request itself still unconfirmed.
            QCOMPARE(form.Label_Stock->text(), QStringLiteral("12"));
            QCOMPARE(form.Label_Unconfirmed->text(), QStringLiteral("5"));
        }

        // The confirmer sees the requester's requests only as the warehouse system's group rights show them.
        pAs(Confirmer);
        {
            TForm_Clr_RqstObject hidden;
            hidden.pManageForm(false);
            QCOMPARE(hidden.ADO_Head.recordCount(), 0);
        }
        pRestoreInstallation();
        QVERIFY(fRun(
            QStringLiteral("INSERT INTO Tbl_Main_GroupUser (Company, UserID, UserView, System, AccessView) "
                           "VALUES (1, 4, 3, 2500, 1)")));
        pAs(Confirmer);
        TForm_Clr_RqstObject form;
        form.pManageForm(false);
        form.show();
        QVERIFY(QTest::qWaitForWindowActive(&form));
        QVERIFY(!form.AclNew->isVisible());
        QCOMPARE(form.ADO_Head.recordCount(), 1);
        form.AclEdit->trigger();
        QVERIFY(form.AclOk->isEnabled());
        QCOMPARE(form.MyEdit_ConfDate->text(), QStringLiteral("1403/02/10"));
        form.AclAllOk->trigger();
        QTest::keyClick(&form, Qt::Key_F2);
        QCOMPARE(fShownMessages(), QStringList());
        QCOMPARE(fStored(), QStringLiteral("2/1403/02/10/8/8/1 101 5 5 5"));
        QCOMPARE(form.StaticText_DocumentState->text(), QStringLiteral("تایید"));
        QCOMPARE(form.StaticText_EndRqst->text(), QStringLiteral("در جريان"));
        QCOMPARE(form.Label_Confirmed->text(), QStringLiteral("5"));
        QCOMPARE(form.Label_Available->text(), QStringLiteral("7"));

        QVERIFY(form.AclNoOk->isEnabled());
        ScriptedResponder::queueAnswer(QStringLiteral("Yes"));
        form.AclNoOk->trigger();
        ScriptedResponder::clear();
        QCOMPARE(fStored(), QStringLiteral("1//8/8/1 101 5 0 0"));
        QCOMPARE(form.StaticText_DocumentState->text(), QStringLiteral("موقت"));
    }

    // With the kind's settings using activities the activity is offered and saved; a barcode fills its row;
    // under a purchase contract the panel's figure is the contract's quantity of the row's item until a
    // warehouse is chosen, and the contract is saved with the request.
    void contractAndActivity()
    {
        QVERIFY(fRunAsSteps(QStringLiteral(
            "DELETE FROM Tbl_Clr_DetailDocument; DELETE FROM Tbl_Clr_HeadDocument;"
            "INSERT INTO dbo.Tbl_Buy_DefineTreaty (RecNo, Company, TreatyNo, RefProject, RNCompany, Subject) "
            "VALUES (1, 1, 'T-1', 1, 1, 'پیچ سالانه');"
            "INSERT INTO dbo.Tbl_Buy_DetailTreaty (RecNo, Company, RefTreaty, Priority, DTreatyNo) "
            "VALUES (1, 1, 1, 1, 'D-1');"
            "INSERT INTO dbo.Tbl_Buy_ObjectTreaty (DRecNo, Company, RefRecNo, Row, KindOfService, RefObject, "
            "PriQty) "
            "VALUES (1, 1, 1, 1, 1, 1, 9);"
            "INSERT INTO Tbl_Acc_DefineProject (Company, RecNo, CodeProject, NameProject, Active) "
            "VALUES (1, 3, '03', 'نصب', 1);"
            "INSERT INTO Tbl_Clr_DefineObject (RecNo, Company, CodeObject, NameObject, RNScruple) "
            "VALUES (2, 1, '1002', 'مهره', 101);"
            "INSERT INTO Tbl_Clr_DefineCellarKind (RecNo, Company, CodeKind, NameKind, IsAllCellar, IsAsset) "
            "VALUES (1, 1, '1', 'مواد', 1, 0);"
            "INSERT INTO Tbl_Clr_ObjectBarCode (RecNo, Company, RNObject, RNScruple, BarCode, Priority) "
            "VALUES (41, 1, 1, 101, '6260001', 1);"
            "UPDATE Tbl_Clr_SetupDocuments SET Project = 1 WHERE Company = 1 AND IndexKind = 1163")));
        pAs(Requester);
        TForm_Clr_RqstObject form;
        form.pManageForm(true);
        form.show();
        QVERIFY(QTest::qWaitForWindowActive(&form));
        QVERIFY(form.MyEdit_CodeProject->isVisible());
        form.AclNew->trigger();
        // No numbering row: the server numbers the request, the number is not typed.
        QVERIFY(!form.MyEdit_DocumentNo->isEnabled());
        QTest::keyClicks(form.MyEdit_CodeApplicator, QStringLiteral("08"));
        QTest::keyClicks(form.MyEdit_CodeCostCenter, QStringLiteral("08"));
        QTest::keyClicks(form.MyEdit_CodeProject, QStringLiteral("03"));
        QCOMPARE(form.MyEdit_NameProject->text(), QStringLiteral("نصب"));
        QTimer::singleShot(0, qApp, [] {
            auto *list = qobject_cast<TForm_MultiList *>(QApplication::activeModalWidget());
            QVERIFY(list);
            // A failed check leaves no list open.
            const auto closed = qScopeGuard([list] {
                if (list->isVisible()) list->reject();
            });
            QCOMPARE(list->StaticText_Title->text(), QStringLiteral("ليست سفارشها"));
            QVERIFY(list->ADO_MultiList->locate({QStringLiteral("DocumentNo")}, {QStringLiteral("D-1")}));
            list->AclOk->trigger();
        });
        form.BitBtn_SelectTreaty->click();
        QCOMPARE(form.MyEdit_OrderBuyNo->text() + u'/' + form.MyEdit_TreatySubject->text(),
                 QStringLiteral("T-1/پیچ سالانه"));
        // The item list offers the contract's goods alone, each with its inventory kind.
        form.MyDBGrid_Exportation->SetSelectedIndex(3);
        QTimer::singleShot(0, qApp, [] {
            auto *list = qobject_cast<TForm_MultiList *>(QApplication::activeModalWidget());
            QVERIFY(list);
            QCOMPARE(list->ADO_MultiList->recordCount(), 1);
            QCOMPARE(list->ADO_MultiList->asString(QStringLiteral("CodeObject")) + u'/' +
                         list->ADO_MultiList->asString(QStringLiteral("NameKind")),
                     QStringLiteral("1001/مواد"));
            list->reject();
        });
        form.AclShowList->trigger();
        // A barcode names the item and its unit; a code typed over it leaves the row without the barcode.
        pTypeCell(form.MyDBGrid_Exportation, form.ADO_Exportation, 0, QStringLiteral("BarCode"),
                  QStringLiteral("6260001"));
        QCOMPARE(form.ADO_Exportation.asString(QStringLiteral("NameObject")) + u'/' +
                     form.ADO_Exportation.asString(QStringLiteral("RNBarCode")),
                 QStringLiteral("پیچ/41"));
        pTypeCell(form.MyDBGrid_Exportation, form.ADO_Exportation, 0, QStringLiteral("CodeObject"),
                  QStringLiteral("1001"));
        QCOMPARE(form.ADO_Exportation.asString(QStringLiteral("RNBarCode")), QString());
        pTypeCell(form.MyDBGrid_Exportation, form.ADO_Exportation, 0, QStringLiteral("ValueTotal"),
                  QStringLiteral("4"));
        QCOMPARE(form.Label_StockCaption->text() + form.Label_Stock->text(),
                 QStringLiteral("مقدار قرار داد :9"));
        form.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&form));
        QTest::keyClick(&form, Qt::Key_F2);
        QCOMPARE(fShownMessages(), QStringList());
        QCOMPARE(
            fValue(QStringLiteral("SELECT concat_ws('/', RefTreaty, RNProject) FROM Tbl_Clr_HeadDocument")),
            QStringLiteral("1/3"));
        QCOMPARE(form.MyEdit_OrderBuyNo->text(), QStringLiteral("T-1"));
        QCOMPARE(form.Label_StockCaption->text() + form.Label_Stock->text(),
                 QStringLiteral("مقدار قرار داد :9"));
    }
};

QTEST_MAIN(tst_RqstObjectWindow)
#include "tst_rqstobjectwindow.moc"
