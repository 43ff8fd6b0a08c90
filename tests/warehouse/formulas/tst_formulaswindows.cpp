#include "FormMessages.h"
#include "TestDatabase.h"
#include "UserRoles.h"
#include "controls/MyDBGrid.h"
#include "data/DataSet.h"
#include "data/Registry.h"
#include "data/Services.h"
#include "data/Session.h"
#include "documents/Unit_Clr_CellarDocuments.h"
#include "documents/Unit_Clr_DocumentBases.h"
#include "documents/Unit_Clr_TableDocuments.h"
#include "forms/ScriptedResponder.h"
#include "forms/Unit_Main_ExportTo.h"
#include "forms/Unit_MultiList.h"
#include "formulas/Unit_Clr_AutoDocument.h"
#include "formulas/Unit_Clr_DefineAutoDoc.h"
#include "formulas/Unit_Clr_DefineMasterSemi.h"
#include "formulas/Unit_Clr_DocumentProductAndUse.h"
#include "formulas/Unit_Clr_FormulaObject.h"
#include "formulas/Unit_Clr_RemindOFProduct.h"
#include "session/Unit_DM_Main.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QScopeGuard>
#include <QTabBar>
#include <QTableWidget>
#include <QTest>
#include <QTimer>

using namespace UserRoles;

namespace {
const QString Password = QStringLiteral("Pass 1234!");
constexpr int Keeper = 3;
const QSize SmallScreen(1366, 768);

// The production module as it will answer: one confirmed order of three assemblies, each of two nuts.
class ProductionOrders : public IProductionOrders
{
public:
    QList<ProductionOrderRow> fConfirmedOrders(const QString &, const QString &) override
    {
        ProductionOrderRow row;
        row.DRecNo = 800001;
        row.RequestNo = 12;
        row.ConfirmedDate = QStringLiteral("1403/02/10");
        row.RNObject = 11;
        row.CodeObject = QStringLiteral("2011");
        row.NameObject = QStringLiteral("مونتاژ");
        row.ConfirmedValue = QStringLiteral("3");
        return {row};
    }
    QList<ProductTreeNode> fBreakdown(int kind, int object, int, const QString &quantity) override
    {
        if (kind == 2 && object == 55) {
            // A contractor's service: one assembly per unit, of two nuts each.
            ProductTreeNode product;
            product.Level = 2;
            product.RNObject = 11;
            product.CodeObject = QStringLiteral("2011");
            product.Quantity = quantity;
            product.Parent = -1;
            ProductTreeNode nut;
            nut.Level = 3;
            nut.RNObject = 12;
            nut.RNScruple = 101;
            nut.CodeObject = QStringLiteral("2012");
            nut.Quantity = QString::number(quantity.toInt() * 2);
            nut.Parent = 0;
            return {product, nut};
        }
        if (object != 11) return {};
        ProductTreeNode nut;
        nut.Level = 2;
        nut.RNObject = 12;
        nut.CodeObject = QStringLiteral("2012");
        nut.NameObject = QStringLiteral("مهره");
        nut.Quantity = QString::number(quantity.toInt() * 2);
        nut.Parent = -1;
        return {nut};
    }
};

bool fFits(const QWidget &form)
{
    return form.width() <= SmallScreen.width() && form.height() <= SmallScreen.height();
}
} // namespace

// Formulas, a setting and the automatic documents walked through their windows by the keeper: a
// composition formula typed in, a setting made, a base document issued once from the list and then found
// in the issued list; the master products' shares. Each window fits the small screen.
class tst_FormulasWindows : public QObject
{
    Q_OBJECT

    std::unique_ptr<TDM_Main> dm;

private Q_SLOTS:
    void initTestCase()
    {
        TestDatabase::pCreate();
        dm = std::make_unique<TDM_Main>();
        QVERIFY(fRun(QStringLiteral(
            "INSERT INTO Tbl_Main_DefineCompany (CompanyID, NameCompany) VALUES (1, 'یک');"
            "INSERT INTO Tbl_Main_DefineFiscalYear (RecNo, Company, StartFiscalYear, EndFiscalYear)"
            " VALUES (1, 1, '1403/01/01', '1403/12/30');"
            "INSERT INTO Tbl_Clr_DefineObject (RecNo, Company, CodeObject, NameObject, RNScruple, "
            "RNSecScruple, "
            "Each, Equal) VALUES (10, 1, '2010', 'پیچ', 101, 107, 1, 12), (11, 1, '2011', 'مونتاژ', 101, "
            "NULL, "
            "0, 0), (12, 1, '2012', 'مهره', 101, NULL, 0, 0);"
            "INSERT INTO Tbl_Clr_DefineCellarKind (RecNo, Company, CodeKind, NameKind, IsAllCellar)"
            " VALUES (2, 1, '2', 'کالا', 0);"
            "INSERT INTO Tbl_Clr_DefineCellar (RecNo, Company, CodeCellar, NameCellar) VALUES (500, 1, "
            "'101', "
            "'انبار الف');"
            "INSERT INTO Tbl_Clr_CellarKind (RecNo, Company, RefCellar, RefKind) VALUES (1, 1, 500, 2);"
            "INSERT INTO Tbl_Clr_PermissionCellar (RecNo, Company, RNCellar, UserID, ViewDocument, "
            "InsertDocument, ConfValue, NotConfValue) VALUES (1, 1, 500, 3, 1, 1, 1, 1);"
            "UPDATE Tbl_Clr_SetupDocuments SET KindCellar = '2', StateFormal = NULL, CostCenter = 0, Project "
            "= 0 "
            "WHERE Company = 1 AND IndexKind IN (1002, 1005);")));
        pAddUser(Keeper, QStringLiteral("انباردار"), Password,
                 {1049, 1051, 1052, 1319, 1320, 1321, 1322, 1323, 1324, 1359, 13591, 1060, 1242, 1105, 1080,
                  2146, 30, 31});
        // The base: a receipt of 10 boxes of screws, by the keeper.
        QCOMPARE(fConnectAs(1, Keeper, Password), QString());
        Session.CompanyCode = 1;
        Session.UserCode = Keeper;
        Session.FiscalYearStart = QStringLiteral("1403/01/01");
        Session.FiscalYearEnd = QStringLiteral("1403/12/30");
        Session.TodaySolar = QStringLiteral("1403/03/01");
        QVERIFY(dm->CADO_DefineAccessUser());
        QSqlQuery q(QSqlDatabase::database(Connection::Main));
        QVERIFY2(
            q.exec(QStringLiteral(
                "SELECT dbo.SP_Clr_SaveDocument('{\"IndexDocument\": 1002, \"FiscalYear\": \"1403/01/01\", "
                "\"DocumentDate\": \"1403/02/01\", \"RNCellar\": 500}', jsonb_build_array(jsonb_build_object("
                "'RNObject', 10, 'RNScruple', 101, 'Value', 10, 'RNPhysical', Clr.Fun_DefaultPlace(1, 500, "
                "NULL))))")),
            qPrintable(q.lastError().text()));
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

    void issuedThroughTheWindows()
    {
        {
            TForm_Clr_FormulaObjectList list;
            list.show();
            QVERIFY(fFits(list));
            list.ComboBox_Filter->setCurrentIndex(0);
            QVERIFY2(list.ADO_DefineObject->recordCount() == 3,
                     qPrintable(QString::number(list.ADO_DefineObject->recordCount())));
            // The item moves follow the position in the items.
            auto *firstItem = list.findChild<QAction *>(QStringLiteral("AclFirstObject"));
            auto *lastItem = list.findChild<QAction *>(QStringLiteral("AclLastObject"));
            QVERIFY(firstItem && lastItem);
            lastItem->trigger();
            QCOMPARE(list.ADO_DefineObject->recNo(), 3);
            QVERIFY(!lastItem->isEnabled() && firstItem->isEnabled());
            firstItem->trigger();
            QCOMPARE(list.ADO_DefineObject->recNo(), 1);
            QVERIFY(!firstItem->isEnabled() && lastItem->isEnabled());
            QVERIFY(list.ADO_DefineObject->locate({QStringLiteral("CodeObject")}, {QStringLiteral("2011")}));
            TForm_Clr_FormulaObject editor(&list, 1);
            editor.show();
            QVERIFY(fFits(editor));
            editor.Edit_NameFormula->setText(QStringLiteral("مونتاژ با پیچ"));
            editor.Edit_Value->setText(QStringLiteral("1"));
            editor.Grid_Rows->item(0, TForm_Clr_FormulaObject::colCode)->setText(QStringLiteral("2010"));
            auto *unit = qobject_cast<QComboBox *>(
                editor.Grid_Rows->cellWidget(0, TForm_Clr_FormulaObject::colScruple));
            QCOMPARE(unit->count(), 2);
            unit->setCurrentIndex(1); // pieces
            editor.Grid_Rows->item(0, TForm_Clr_FormulaObject::colValue)->setText(QStringLiteral("24"));
            editor.Grid_Rows->item(0, TForm_Clr_FormulaObject::colBase)->setCheckState(Qt::Checked);
            editor.AclOk->trigger();
            QCOMPARE(fShownMessages(), QStringList());
            QVERIFY(editor.vSavedRecNo > 0);
            // A second main formula of the item is refused by the server's rule, shown as its message.
            TForm_Clr_FormulaObject second(&list, 1);
            second.Edit_NameFormula->setText(QStringLiteral("دوم"));
            second.Edit_Value->setText(QStringLiteral("1"));
            second.Grid_Rows->item(0, TForm_Clr_FormulaObject::colCode)->setText(QStringLiteral("2012"));
            second.Grid_Rows->item(0, TForm_Clr_FormulaObject::colValue)->setText(QStringLiteral("1"));
            second.AclOk->trigger();
            QCOMPARE(fShownMessages().value(0), QStringLiteral("فرمول اصلی مشخص شده است."));
            ScriptedResponder::clear();
        }
        {
            TForm_Clr_DefineAutoDoc form;
            form.show();
            QVERIFY(fFits(form));
            form.AclNew->trigger();
            form.DBLookupComboBox_Base->setCurrentIndex(form.DBLookupComboBox_Base->findData(1002));
            form.DBLookupComboBox_Auto->setCurrentIndex(form.DBLookupComboBox_Auto->findData(1005));
            form.RadioGroup_Items->setCurrentIndex(1);
            form.SpinEdit_Num->setText(QStringLiteral("1"));
            form.AclOk->trigger();
            QCOMPARE(fShownMessages(), QStringList());
            QCOMPARE(fValue(QStringLiteral("SELECT IndexItems || ':' || Num FROM Tbl_Clr_DefineAutoDoc")),
                     QStringLiteral("2:1"));
            // The list shows the saved setting, its fields its choices.
            QCOMPARE(form.ADO_List->recordCount(), 1);
            QCOMPARE(form.RadioGroup_Items->currentIndex(), 1);
            QCOMPARE(form.SpinEdit_Num->text(), QStringLiteral("1"));
        }
        {
            TForm_Clr_AutoDocument form;
            form.show();
            QVERIFY(fFits(form));
            QCOMPARE(form.ADO_HeadDocument->recordCount(), 0); // the issued tab first
            QVERIFY(form.rbIssued->isEnabled() && form.rbIssued->isChecked());
            QVERIFY(form.rbIssued->text().endsWith(QStringLiteral(" های اتوماتیک")));
            form.PageControl_Status->setCurrentIndex(1);
            QCOMPARE(form.ADO_HeadDocument->recordCount(), 1);
            // The grid's rows are the base document's now.
            QVERIFY(form.rbBase->isChecked() && !form.rbIssued->isEnabled());
            // The advanced search keeps the base documents with a row that matches.
            form.vFilterSql = QStringLiteral("T3.CodeObject = ?");
            form.vFilterValues = {QStringLiteral("2012")};
            form.pReadList();
            QCOMPARE(form.ADO_HeadDocument->recordCount(), 0);
            form.vFilterValues = {QStringLiteral("2010")};
            form.pReadList();
            QCOMPARE(form.ADO_HeadDocument->recordCount(), 1);
            form.vFilterSql.clear();
            form.vFilterValues.clear();
            QCOMPARE(form.MyDBGrid_Base->rowCount(), 1);
            QCOMPARE(form.MyEdit_DocumentDate->text(), QStringLiteral("1403/02/02"));
            QCOMPARE(form.AclOkExecute(), 1);
            QCOMPARE(fShownMessages(), QStringList{QStringLiteral("اسناد انتخابی صادر شد.")});
            ScriptedResponder::clear();
            QCOMPARE(form.ADO_HeadDocument->recordCount(), 0);
            form.PageControl_Status->setCurrentIndex(0);
            QCOMPARE(form.ADO_HeadDocument->recordCount(), 1);
            QCOMPARE(form.MyDBGrid_Base->item(0, 1)->text(), QStringLiteral("2011"));
            QCOMPARE(form.MyDBGrid_Base->item(0, 4)->text(), QStringLiteral("5"));
        }
        QCOMPARE(fValue(QStringLiteral(
                     "SELECT trim_scale(Value) FROM Tbl_Clr_DetailDocument WHERE DIndexDocument = "
                     "1005")),
                 QStringLiteral("5"));
    }

    // A contractor's invoice: a product into the warehouse and its material from the contractor's, issued
    // from the window at once; opened again the window shows them and takes no change.
    void contractorThroughTheWindow()
    {
        QVERIFY(fRun(QStringLiteral(
            "INSERT INTO Tbl_Acc_DefineOther (Company, RecNo, CodeOther, NameOther) VALUES (1, 7, '7001', "
            "'پیمانکار');"
            "INSERT INTO Tbl_Clr_DefineCellar (RecNo, Company, CodeCellar, NameCellar, CodeCellarage) VALUES "
            "(501, 1, "
            "'102', 'انبار پیمانکار', '7001');"
            "INSERT INTO Tbl_Clr_CellarKind (RecNo, Company, RefCellar, RefKind) VALUES (2, 1, 501, 2);"
            "INSERT INTO Tbl_Clr_PermissionCellar (RecNo, Company, RNCellar, UserID, ViewDocument, "
            "InsertDocument, "
            "ConfValue, NotConfValue) VALUES (2, 1, 501, 3, 1, 1, 1, 1);"
            "UPDATE Tbl_Clr_SetupDocuments SET KindCellar = '2', StateFormal = NULL, CostCenter = 0, Project "
            "= 0, "
            "IndexBase = CASE IndexKind WHEN 1121 THEN '1004,1005' ELSE '1000,1169' END WHERE Company = 1 "
            "AND "
            "IndexKind IN (1004, 1121);"
            "INSERT INTO Tbl_Clr_HeadDocument (RecNo, Company, DocumentNo, FiscalYear, DocumentDate, DayNo, "
            "IndexDocument, IndexState, IssuantID) VALUES (900000, 1, 5, '1403/01/01', '1403/03/01', 1, "
            "1169, 2, 3);"
            "INSERT INTO Tbl_Clr_DetailDocument (Company, DRecNo, RefRecNo, Row, KindOfService, RNDFormal, "
            "Value, "
            "PriValue, ForValue, DIndexState, DDocumentDate, DFiscalYear, DIndexDocument) VALUES (1, 900001, "
            "900000, "
            "1, 2, 7, 2, 2, 0, 2, '1403/03/01', '1403/01/01', 1169)")));
        QSqlQuery q(QSqlDatabase::database(Connection::Main));
        QVERIFY2(
            q.exec(QStringLiteral(
                "SELECT dbo.SP_Clr_SaveDocument('{\"IndexDocument\": 1002, \"FiscalYear\": \"1403/01/01\", "
                "\"DocumentDate\": \"1403/02/01\", \"RNCellar\": 501}', jsonb_build_array(jsonb_build_object("
                "'RNObject', 12, 'RNScruple', 101, 'Value', 8, 'RNPhysical', Clr.Fun_DefaultPlace(1, 501, "
                "NULL))))")),
            qPrintable(q.lastError().text()));
        {
            // The purchase invoice's window offers the issue on the confirmed invoice.
            pRegisterDocumentProductAndUse();
            TForm_Clr_CellarDocuments documents;
            TForm_Clr_TableDocuments::pPermissionOperation(1169, &documents);
            QVERIFY(documents.pManageForm(1169));
            documents.show();
            QVERIFY(documents.AclSendDocument->isVisible());
            QVERIFY(documents.AclSendDocument->isEnabled());
        }
        {
            // A loss of 20 percent on a product weighed at 80: each consumption weighed takes 80 × 100 / 80.
            QVERIFY(fRun(QStringLiteral(
                "INSERT INTO Tbl_Clr_DefineObject (RecNo, Company, CodeObject, NameObject, RNScruple) VALUES"
                " (14, 1, '2014', 'قاب', 100), (15, 1, '2015', 'ورق', 100)")));
            TForm_Clr_DocumentProductAndUse form(900000);
            const int weighed = form.fAddProduct(1, QStringLiteral("2014"), QStringLiteral("80"));
            form.MyDBGrid_Exportation->setCurrentCell(weighed, TForm_Clr_DocumentProductAndUse::pcValue);
            const int consumed = form.fAddConsumption(QStringLiteral("2015"), QStringLiteral("1"));
            form.Edit_Coefficient->setText(QStringLiteral("20"));
            ScriptedResponder::queueAnswer(QStringLiteral("Yes"));
            QVERIFY(form.AclCalculateExecute());
            QCOMPARE(form.MyDBGrid_WasterContractor->item(consumed, TForm_Clr_DocumentProductAndUse::wcValue)
                         ->text(),
                     QStringLiteral("100.0000"));
            QVERIFY(fRun(QStringLiteral("DELETE FROM Tbl_Clr_DefineObject WHERE RecNo IN (14, 15)")));
            ScriptedResponder::clear();
        }
        {
            TForm_Clr_DocumentProductAndUse form(900000);
            form.show();
            QVERIFY(fFits(form));
            QVERIFY2(form.vRNCellar == 501, qPrintable(fShownMessages().join(u'|')));
            QCOMPARE(form.MyDBGrid_ListCellar->rowCount(), 1);
            const int product = form.fAddProduct(1, QStringLiteral("2011"), QStringLiteral("2"));
            form.MyDBGrid_Exportation->setCurrentCell(product, TForm_Clr_DocumentProductAndUse::pcValue);
            form.ComboBox_CellarPro->setCurrentIndex(form.ComboBox_CellarPro->findData(500));
            form.pApplyCellar();
            // F7 on an item column lists the items of the products' inventory kinds (not kind 3's).
            QVERIFY(fRun(
                QStringLiteral("INSERT INTO Tbl_Clr_DefineObject (RecNo, Company, CodeObject, NameObject, "
                               "RNScruple) VALUES (13, 1, '3013', 'ابزار', 101)")));
            const int picked = form.fAddProduct(1, QString(), QString());
            form.MyDBGrid_Exportation->setCurrentCell(picked, TForm_Clr_DocumentProductAndUse::pcCode);
            form.activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(&form));
            form.MyDBGrid_Exportation->setFocus();
            QTimer::singleShot(0, qApp, [] {
                auto *list = qobject_cast<TForm_MultiList *>(QApplication::activeModalWidget());
                QVERIFY(list);
                // A failed check leaves no list open.
                const auto closed = qScopeGuard([list] {
                    if (list->isVisible()) list->reject();
                });
                QCOMPARE(list->StaticText_Title->text(), QStringLiteral("لیست محصولات"));
                QVERIFY(
                    !list->ADO_MultiList->locate({QStringLiteral("CodeObject")}, {QStringLiteral("3013")}));
                QVERIFY(
                    list->ADO_MultiList->locate({QStringLiteral("CodeObject")}, {QStringLiteral("2011")}));
                list->AclOk->trigger();
            });
            QTest::keyClick(form.MyDBGrid_Exportation, Qt::Key_F7);
            QCOMPARE(form.MyDBGrid_Exportation->item(picked, TForm_Clr_DocumentProductAndUse::pcName)->text(),
                     QStringLiteral("مونتاژ"));
            // F7 on the service row column lists the invoice's service rows.
            form.MyDBGrid_Exportation->setCurrentCell(picked, TForm_Clr_DocumentProductAndUse::pcRow);
            QString listed;
            QTimer::singleShot(0, qApp, [&listed] {
                auto *list = qobject_cast<TForm_MultiList *>(QApplication::activeModalWidget());
                QVERIFY(list);
                const auto closed = qScopeGuard([list] {
                    if (list->isVisible()) list->reject();
                });
                listed = list->StaticText_Title->text() + u'/' +
                         QString::number(list->ADO_MultiList->recordCount());
                list->AclOk->trigger();
            });
            QTest::keyClick(form.MyDBGrid_Exportation, Qt::Key_F7);
            QCOMPARE(listed, QStringLiteral("لیست اقلام فاکتور/1"));
            form.MyDBGrid_Exportation->removeRow(picked);
            QVERIFY(fRun(QStringLiteral("DELETE FROM Tbl_Clr_DefineObject WHERE RecNo = 13")));
            form.MyDBGrid_Exportation->setCurrentCell(product, TForm_Clr_DocumentProductAndUse::pcValue);
            form.fAddConsumption(QStringLiteral("2012"), QStringLiteral("3.5"));
            form.Edit_Coefficient->setText(QStringLiteral("100"));
            QVERIFY(!form.AclCalculateExecute());
            QCOMPARE(fShownMessages(), QStringList{QStringLiteral("ضریب سوخت باید کمتر از 100 باشد.")});
            ScriptedResponder::clear();
            QVERIFY(form.AclDocumentExecute());
            QCOMPARE(fShownMessages().value(0).count(QStringLiteral("صادر شد.*")), 2);
            ScriptedResponder::clear();
        }
        QCOMPARE(fValue(QStringLiteral(
                     "SELECT string_agg(DIndexDocument || '@' || DRNCellar || ':' || RNObject || '=' "
                     "|| trim_scale(Value), ' ' ORDER BY DIndexDocument) FROM Tbl_Clr_DetailDocument "
                     "WHERE DIndexDocument IN (1004, 1121)")),
                 QStringLiteral("1004@500:11=2 1121@501:12=3.5"));
        TForm_Clr_DocumentProductAndUse again(900000);
        QVERIFY(again.vIssued);
        QCOMPARE(again.MyDBGrid_Exportation->rowCount(), 1);
        QCOMPARE(again.MyDBGrid_WasterContractor->rowCount(), 1);
        QVERIFY(!again.Button_Document->isEnabled());
    }

    // Production orders are the production module's: the status window stays unregistered (its menu item
    // hidden) until that module offers them, then lists an order with what the server counts is left of it.
    void productionOrdersOnlyWithTheirModule()
    {
        pRegisterRemindOFProduct();
        QVERIFY(!Registry::fHasForm(QStringLiteral("TForm_Clr_RemindOFProduct")));
        ProductionOrders production;
        Registry::pRegisterService<IProductionOrders>(&production);
        Registry::fCallHook(QStringLiteral("TForm_Clr_RemindOFProduct.pOffer"));
        QVERIFY(Registry::fHasForm(QStringLiteral("TForm_Clr_RemindOFProduct")));
        // One confirmed order of three assemblies, each of two nuts.
        QVERIFY(fRun(QStringLiteral(
            "INSERT INTO Tbl_Por_HeadRequest (RecNo, Company, RequestNo, RequestDate, Status, FiscalYear, "
            "RequestTitle) VALUES (800000, 1, '12', '1403/02/01', 3, '1403/01/01', 'مونتاژ');"
            "INSERT INTO Tbl_Por_DetailRequest (DRecNo, Company, RefRecNo, CodeObject, RNObject, "
            "MethodsCode, "
            "RNScruple, RequestValue, ConfirmedValue, ConfirmedDate, Status) VALUES (800001, 1, 800000, "
            "'2011', "
            "11, 1, 101, 3, 3, '1403/02/10', 3);"
            "INSERT INTO Tbl_Por_NewProductTree (Company, id, Parent, patch, RNObject, KindOfService, "
            "RNProduct, "
            "MethodsCode, RNScruple, ConSumption) VALUES (1, 800100, 0, '800100', 11, 1, 11, 1, 101, 0), "
            "(1, 800101, 800100, '800100_800101', 12, 1, 11, 1, 101, 2)")));
        QVERIFY(fRun(QStringLiteral(
            "INSERT INTO Tbl_Clr_DetailDocument (Company, DRecNo, RefRecNo, Row, RNObject, RNScruple, "
            "IndexAdvert, "
            "RecNoAdvert, Value, PriValue, ForValue, DIndexState, DDocumentDate, DFiscalYear, "
            "DIndexDocument) VALUES "
            "(1, 900101, 900000, 9, 11, 101, 4001, 800001, 1, 1, 0, 1, '1403/03/01', '1403/01/01', 1005)")));
        {
            TForm_Clr_RemindOFProduct form;
            form.show();
            QVERIFY(fFits(form));
            QCOMPARE(form.MyDBGrid_Head->rowCount(), 1);
            QCOMPARE(form.MyDBGrid_Head->item(0, 6)->text(), QStringLiteral("2"));
            QCOMPARE(form.MyDBGrid_Detail->rowCount(), 1);
            QCOMPARE(form.MyDBGrid_Detail->item(0, 5)->text(), QStringLiteral("6"));
            // The orders as listed go to a workbook.
            QString title;
            int rows = -1;
            QTimer::singleShot(0, qApp, [&] {
                if (auto *window = qobject_cast<TForm_Main_ExportTo *>(QApplication::activeModalWidget())) {
                    title = window->MyEdit_Title->text();
                    rows = form.MyDBGrid_Head->model()->rowCount();
                    window->reject();
                }
            });
            form.Button_Export->click();
            QCOMPARE(title + u'/' + QString::number(rows), QStringLiteral("ليست نمایش/1"));
            form.ComboBox_Filter->setCurrentIndex(2);
            QCOMPARE(form.MyDBGrid_Head->rowCount(), 0);
        }
        // A contractor's invoice of that service proposes its product and the material it consumes.
        QVERIFY(fRun(QStringLiteral(
            "INSERT INTO Tbl_Clr_HeadDocument (RecNo, Company, DocumentNo, FiscalYear, DocumentDate, DayNo, "
            "IndexDocument, IndexState, IssuantID) VALUES (900010, 1, 6, '1403/01/01', '1403/03/02', 2, "
            "1169, 2, 3);"
            "INSERT INTO Tbl_Clr_DetailDocument (Company, DRecNo, RefRecNo, Row, KindOfService, RNService, "
            "RNDFormal, "
            "Value, PriValue, ForValue, DIndexState, DDocumentDate, DFiscalYear, DIndexDocument) VALUES (1, "
            "900011, "
            "900010, 1, 2, 55, 7, 3, 3, 0, 2, '1403/03/02', '1403/01/01', 1169)")));
        {
            TForm_Clr_DocumentProductAndUse form(900010);
            QVERIFY(!form.vIssued);
            QCOMPARE(form.MyDBGrid_Exportation->rowCount(), 1);
            QCOMPARE(form.MyDBGrid_Exportation->item(0, TForm_Clr_DocumentProductAndUse::pcCode)->text(),
                     QStringLiteral("2011"));
            QCOMPARE(form.MyDBGrid_Exportation->item(0, TForm_Clr_DocumentProductAndUse::pcValue)->text(),
                     QStringLiteral("3"));
            QCOMPARE(form.MyDBGrid_WasterContractor->rowCount(), 1);
            QCOMPARE(
                form.MyDBGrid_WasterContractor->item(0, TForm_Clr_DocumentProductAndUse::wcValue)->text(),
                QStringLiteral("6"));
            // With production there the products' list names each item's making method from its active
            // tree.
            QVERIFY(fRun(QStringLiteral(
                "UPDATE Tbl_Por_NewProductTree SET MethodsTitle = 'مونتاژ دستی' WHERE id = 800100")));
            form.show();
            const int picked = form.fAddProduct(1, QString(), QString());
            form.MyDBGrid_Exportation->setCurrentCell(picked, TForm_Clr_DocumentProductAndUse::pcCode);
            form.activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(&form));
            form.MyDBGrid_Exportation->setFocus();
            QString listed;
            QTimer::singleShot(0, qApp, [&listed] {
                auto *list = qobject_cast<TForm_MultiList *>(QApplication::activeModalWidget());
                QVERIFY(list);
                const auto closed = qScopeGuard([list] { list->reject(); });
                QStringList captions;
                for (int i = 0; i < list->MyDBGrid_ListMulti->Columns().Count(); ++i)
                    captions << list->MyDBGrid_ListMulti->Columns().Items(i)->Title().Caption();
                QVERIFY(
                    list->ADO_MultiList->locate({QStringLiteral("CodeObject")}, {QStringLiteral("2011")}));
                listed = captions.join(u',') + u'/' +
                         list->ADO_MultiList->asString(QStringLiteral("MethodsCode")) + u'/' +
                         list->ADO_MultiList->asString(QStringLiteral("MethodsTitle"));
            });
            QTest::keyClick(form.MyDBGrid_Exportation, Qt::Key_F7);
            QCOMPARE(listed, QStringLiteral("کد,عنوان,واحد سنجش,روش ساخت,عنوان روش ساخت/1/مونتاژ دستی"));
        }
        Registry::pUnregisterService<IProductionOrders>(&production);
        QVERIFY(fRun(QStringLiteral("DELETE FROM Tbl_Clr_DetailDocument WHERE DRecNo = 900101;"
                                    "DELETE FROM Tbl_Por_HeadRequest WHERE RecNo = 800000;"
                                    "DELETE FROM Tbl_Por_NewProductTree WHERE id IN (800100, 800101)")));
    }

    // Order rows taken into a document: an item without a storage place in the document's warehouse is
    // asked about with several rows (Yes skips it, No stops there) and refused alone.
    void orderRowsKeptInCellar_data()
    {
        QTest::addColumn<QList<int>>("items");
        QTest::addColumn<QString>("answer");
        QTest::addColumn<QList<int>>("kept");
        QTest::addColumn<int>("questions");
        QTest::newRow("all placed") << QList<int>{10} << QString() << QList<int>{10} << 0;
        QTest::newRow("one unplaced alone") << QList<int>{11} << QString() << QList<int>{} << 1;
        QTest::newRow("unplaced skipped")
            << QList<int>{11, 10} << QStringLiteral("Yes") << QList<int>{10} << 1;
        QTest::newRow("stopped at the unplaced")
            << QList<int>{10, 11, 12} << QStringLiteral("No") << QList<int>{10} << 1;
    }

    void orderRowsKeptInCellar()
    {
        QFETCH(QList<int>, items);
        QFETCH(QString, answer);
        QFETCH(QList<int>, kept);
        QFETCH(int, questions);
        QVERIFY(fRun(QStringLiteral(
            "INSERT INTO Tbl_Clr_PhysicalPlace (RecNo, Company, RNCellar, CodePhysical, NamePhysical)"
            " VALUES (700, 1, 500, '10101', 'قفسه') ON CONFLICT DO NOTHING;"
            "INSERT INTO Tbl_Clr_PhysicalPlaceObject (RecNo, Company, RNObject, RNPhysical)"
            " VALUES (701, 1, 10, 700) ON CONFLICT DO NOTHING")));
        QList<QVariantMap> rows;
        for (int item : items)
            rows << QVariantMap{{QStringLiteral("rnobject"), item},
                                {QStringLiteral("nameobject"), QStringLiteral("کالا%1").arg(item)}};
        ScriptedResponder::clear();
        if (!answer.isEmpty()) ScriptedResponder::queueAnswer(answer);
        QList<int> got;
        for (const QVariantMap &row : fKeptInCellar(rows, 500))
            got << row.value(QStringLiteral("rnobject")).toInt();
        QCOMPARE(got, kept);
        QCOMPARE(ScriptedResponder::shown().size(), questions);
        if (questions)
            QCOMPARE(ScriptedResponder::shown().first().text,
                     QStringLiteral("برای کالای \" کالا11 \" محل فیزیکی تعریف نشده است! آیا ادامه می دهید؟"));
        ScriptedResponder::clear();
    }

    // A production order's rows the document already holds are refused, in words: a product receipt's
    // product with its making method, another document's material taken from the same order row with the
    // same method; another method or order row, or a row of another base, is new.
    void repeatedProductionRows_data()
    {
        QTest::addColumn<int>("documentKind");
        QTest::addColumn<int>("base");
        QTest::addColumn<int>("method");
        QTest::addColumn<int>("orderRow");
        QTest::addColumn<int>("skipped");
        QTest::addColumn<QString>("refusal");
        const QString product = QStringLiteral("کالای \"مهره\" باروش ساخت: 1 قبلا به سند اضافه شده!");
        const QString material =
            QStringLiteral("کالای \"مهره\" باروش ساخت: 1 و شماره سند:12 قبلا به سند اضافه شده!");
        QTest::newRow("product again") << 1005 << 4001 << 1 << 800002 << -1 << product;
        QTest::newRow("product by another method") << 1005 << 4001 << 2 << 800001 << -1 << QString();
        QTest::newRow("the row being filled") << 1005 << 4001 << 1 << 800001 << 0 << QString();
        QTest::newRow("material again") << 1101 << 4001 << 1 << 800001 << -1 << material;
        QTest::newRow("material of another order row") << 1101 << 4001 << 1 << 800002 << -1 << QString();
        QTest::newRow("a formula base's material again")
            << 1101 << 1012 << 3 << 800003 << -1
            << QString(material).replace(QStringLiteral(": 1 "), QStringLiteral(": 3 "));
        QTest::newRow("not a production base") << 1101 << 1163 << 1 << 800001 << -1 << QString();
    }

    void repeatedProductionRows()
    {
        QFETCH(int, documentKind);
        QFETCH(int, base);
        QFETCH(int, method);
        QFETCH(int, orderRow);
        QFETCH(int, skipped);
        QFETCH(QString, refusal);
        // The document's rows: the nuts of order row 800001 by method 1, and of formula row 800003 by
        // method 3.
        DataSet rows;
        rows.setSql(QStringLiteral("SELECT * FROM (VALUES (12, 1, 800001, 4001), (12, 3, 800003, 1012)) "
                                   "r (RNObject, MethodsCode, RecNoAdvert, IndexAdvert)"));
        rows.open();
        const QVariantMap row{{QStringLiteral("rnobject"), 12},
                              {QStringLiteral("nameobject"), QStringLiteral("مهره")},
                              {QStringLiteral("methodscode"), method},
                              {QStringLiteral("drecno"), orderRow},
                              {QStringLiteral("documentno"), QStringLiteral("12")}};
        QCOMPARE(fRepeatedProductionRow(rows, documentKind, base, row, skipped), refusal);
    }

    void masterSharesThroughTheWindow()
    {
        TForm_Clr_DefineMasterSemi form;
        form.show();
        QVERIFY(fFits(form));
        QVERIFY(form.fSetMaster(QStringLiteral("2011")));
        for (const auto &[code, ratio] : {std::pair{"2010", "60"}, std::pair{"2012", "30"}}) {
            const int row = form.fAddRow();
            form.MyDBGrid_Components->item(row, TForm_Clr_DefineMasterSemi::colCode)
                ->setText(QLatin1String(code));
            form.MyDBGrid_Components->item(row, TForm_Clr_DefineMasterSemi::colRatio)
                ->setText(QLatin1String(ratio));
        }
        QVERIFY(!form.AclOkExecute());
        QCOMPARE(fShownMessages(), QStringList{QStringLiteral(".جمع ضریب وزنی ها بایستی 100باشد")});
        ScriptedResponder::clear();
        form.MyDBGrid_Components->item(1, TForm_Clr_DefineMasterSemi::colRatio)
            ->setText(QStringLiteral("40"));
        form.MyDBGrid_Components->item(0, TForm_Clr_DefineMasterSemi::colOverheadtime)
            ->setText(QStringLiteral("2.5"));
        form.MyDBGrid_Components->item(0, TForm_Clr_DefineMasterSemi::colTimewage)
            ->setText(QStringLiteral("4"));
        QVERIFY(form.AclOkExecute());
        QCOMPARE(form.ADO_Master->recordCount(), 1);
        const QString stored =
            QStringLiteral("SELECT string_agg(trim_scale(Ratio) || '/' || trim_scale(Overheadtime) || '/' || "
                           "trim_scale(Timewage), ',' ORDER BY RecNo) FROM Tbl_Clr_DefineMasterSemi");
        QCOMPARE(fValue(stored), QStringLiteral("60/2.5/4,40/0/0"));
        // The times come back with the components and stay through a save that does not touch them.
        QVERIFY(form.fSetMaster(QStringLiteral("2011")));
        QCOMPARE(form.MyDBGrid_Components->item(0, TForm_Clr_DefineMasterSemi::colTimewage)->text(),
                 QStringLiteral("4"));
        QVERIFY(form.AclOkExecute());
        QCOMPARE(fValue(stored), QStringLiteral("60/2.5/4,40/0/0"));

        ScriptedResponder::clear();
        form.findChild<QAction *>(QStringLiteral("AclPrintPreview"))->trigger();
        form.findChild<QAction *>(QStringLiteral("AclExportTo"))->trigger();
        QCOMPARE(ScriptedResponder::shownSummaries(),
                 (QStringList{QStringLiteral("Preview: Rep_Clr_DefineMasterSemi.fr3"),
                              QStringLiteral("Form: ارسال اطلاعات به")}));
    }
};

QTEST_MAIN(tst_FormulasWindows)
#include "tst_formulaswindows.moc"
