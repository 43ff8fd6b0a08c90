#include "../../sales/documents/SaleDocumentTestData.h"
#include "TestDatabase.h"
#include "UserRoles.h"
#include "dailyreports/Unit_Por_MacroReports.h"
#include "data/DataSet.h"
#include "data/Session.h"
#include "data/Unit_Access.h"
#include "data/Unit_Sql.h"
#include "data/Unit_XlsxWriter.h"
#include "documents/Unit_Sal_MacroDocuments.h"
#include "forms/FieldBinder.h"
#include "forms/ScriptedResponder.h"
#include "macro/Unit_Mac_Reception.h"
#include "macro/Unit_Mac_SendDataMacro.h"
#include "macro/Unit_Mac_SetupMacro.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>

#include "controls/MyEdit.h"

using namespace UserRoles;

namespace {
const QString Password = QStringLiteral("Pass 1234!");
constexpr int Clerk = 3;    // templates, receptions, the sale and delivery rights
constexpr int Second = 5;   // another such clerk
constexpr int Outsider = 6; // the same sale and delivery rights, neither macro right

// Company 1: items "1001" and "1002" (unit 101) and service "01", warehouse 500 ("101") with 10 of each item,
// customer "100" of group 2 on detail account 7, the invoice form 20 of process 1 (confirmed in a step,
// numbered automatically), the sale centre, method and site 1, the delivery kind taking invoices as its
// base.
const QString Fixture = QStringLiteral(
    "INSERT INTO Tbl_Acc_DefineValuta (Company, RecNo, NameValuta, CodeValuta, CodeFormal) VALUES"
    " (1, 1, 'ریال', 1, '01');"
    "INSERT INTO Tbl_Clr_DefineObject (RecNo, Company, CodeObject, NameObject, RNScruple, StylePrice) VALUES"
    " (1, 1, '1001', 'پیچ', 101, 1), (2, 1, '1002', 'مهره', 101, 1);"
    "INSERT INTO Sal.Tbl_DefineService (Company, RecNo, ServiceCode, ServiceName, RNScruple)"
    " VALUES (1, 5, '01', 'نصب', 101);"
    "INSERT INTO Tbl_Clr_DefineCellar (RecNo, Company, CodeCellar, NameCellar, CodeFormal, Active, IsAmani)"
    " VALUES (500, 1, '101', 'انبار الف', '001', 1, 0);"
    "INSERT INTO Tbl_Clr_DefineCellarKind (RecNo, Company, CodeKind, NameKind, IsAllCellar)"
    " VALUES (2, 1, '2', 'کالا', 0);"
    "INSERT INTO Tbl_Clr_CellarKind (RecNo, Company, RefCellar, RefKind) VALUES (1, 1, 500, 2);"
    "INSERT INTO Tbl_Acc_DefinePersona (Company, RecNo, CodePersona, NamePersona) VALUES (1, 7, 'P7', "
    "'خریدار');"
    "INSERT INTO Sal.Tbl_DefineCustomer (Company, RecNo, CustomerCode, IsActive, RefFormal)"
    " VALUES (1, 100, '100', 1, 7);"
    "INSERT INTO Sal.Tbl_GroupCustomerDetail (Company, RecNo, RefGroup, RefCustomer) VALUES (1, 1, 2, 100);"
    "INSERT INTO Sal.Tbl_DefineForm (Company, RecNo, FormCode, FormName, IndexKind, IndexSpecial, Cellar,"
    " ReceiptMethod) VALUES (1, 20, '20', 'فاکتور', 3001, 2, 1, 1);"
    "INSERT INTO Sal.Tbl_DefineProcess (Company, RecNo, ProcessCode, ProcessName, IsActive)"
    " VALUES (1, 1, 'P1', 'فروش', 1);"
    "INSERT INTO Sal.Tbl_ProcessForm (Company, RecNo, RefProcess, RefForm, Priority, Conf) VALUES"
    " (1, 1, 1, 20, 1, 1);"
    "INSERT INTO Sal.Tbl_DocumentNo (Company, RecNo, RefForm, StartFiscalYear, MinNo, MaxNo, Automatic, Date)"
    " VALUES (1, 1, 20, '1403/01/01', 1, 99999, 1, 0);"
    "INSERT INTO Sal.Tbl_ProcessAccess (Company, RecNo, RefProcess, RefForm, RefUser, IsView, IsInsert, "
    "IsEdit, IsDelete, ShowDoc, IsOK, IsNotOK) SELECT 1, u, 1, 20, u, 1, 1, 1, 1, 1, 1, 1"
    " FROM unnest(ARRAY[3, 5, 6]) u;"
    "INSERT INTO Tbl_Clr_PermissionCellar (RecNo, Company, RNCellar, UserID, ViewDocument, InsertDocument,"
    " ConfValue, NotConfValue, Pricing, Del_Pricing, Show_Pricing, Active)"
    " SELECT row_number() OVER (), 1, 500, u, 1, 1, 0, 0, 0, 0, 0, 1 FROM unnest(ARRAY[3, 5, 6]) u;"
    "UPDATE Tbl_Clr_SetupDocuments SET IndexBase = '1000,3001' WHERE Company = 1 AND IndexKind = 1124;"
    "UPDATE Tbl_Main_DefineCompany SET IsPrimary = 1 WHERE CompanyID = 1;");

// Company 1's production: product "4040" (made by method 1 of its tree, half a board "2020" each) and
// "4041" (no tree) made on station 4 of production basis 70 in shift 1 and period 1, from the material
// warehouse 500 into the product warehouse 502; activity "601". Company 2 has an item "4040" of its own.
const QString Production = QStringLiteral(
    "INSERT INTO Main.Tbl_SystemManager (Company, ClrLenKind) VALUES (1, 1)"
    " ON CONFLICT (Company) DO UPDATE SET ClrLenKind = 1;"
    "INSERT INTO Tbl_Clr_DefineObject (RecNo, Company, CodeObject, NameObject, RNScruple, StylePrice) VALUES"
    " (40, 1, '4040', 'میز', 101, 1), (41, 1, '4041', 'قفسه', 101, 1), (20, 1, '2020', 'تخته', 101, 1),"
    " (90, 2, '4040', 'میز دیگر', 101, 1);"
    "INSERT INTO Tbl_Clr_DefineCellarKind (RecNo, Company, CodeKind, NameKind, IsAllCellar)"
    " VALUES (4, 1, '4', 'محصول', 0);"
    "INSERT INTO Tbl_Clr_DefineCellar (RecNo, Company, CodeCellar, NameCellar, CodeFormal, Active, IsAmani,"
    " AllowNegative) VALUES (502, 1, '502', 'انبار محصول', '502', 1, 0, 0);"
    "INSERT INTO Tbl_Clr_CellarKind (RecNo, Company, RefCellar, RefKind) VALUES (2, 1, 502, 4), (3, 1, 500, "
    "4);"
    "INSERT INTO Tbl_Clr_PermissionCellar (RecNo, Company, RNCellar, UserID, ViewDocument, InsertDocument,"
    " ConfValue, NotConfValue, Pricing, Del_Pricing, Show_Pricing, Active)"
    " SELECT 10 + u, 1, 502, u, 1, 1, 1, 1, 0, 0, 0, 1 FROM unnest(ARRAY[3, 5, 6]) u;"
    "UPDATE Tbl_Clr_PermissionCellar SET ConfValue = 1, NotConfValue = 1 WHERE Company = 1;"
    "UPDATE Tbl_Clr_SetupDocuments SET KindCellar = '1,2,3,4,5,6,7,8' WHERE Company = 1"
    " AND IndexKind IN (1002, 1004, 1005, 1121, 1124);"
    "UPDATE Tbl_Clr_SetupDocuments SET IndexBase = '1000,3001,4002' WHERE Company = 1 AND IndexKind = 1124;"
    "UPDATE Tbl_Clr_SetupDocuments SET Project = 0 WHERE Company = 1 AND IndexKind IN (1005, 1121);"
    "INSERT INTO Tbl_Acc_DefineCostCenter (Company, RecNo, CodeCostCenter, NameCostCenter, "
    "IndexTypeCostCenter)"
    " VALUES (1, 4, '401', 'برش', 0);"
    "INSERT INTO Tbl_Acc_DefineProject (Company, RecNo, CodeProject, NameProject) VALUES (1, 6, '601', "
    "'مونتاژ');"
    "INSERT INTO Tbl_Por_ProductionActivity (RecNo, Company, CodeActivity, NameActivity, RNObject,"
    " KindOfService) VALUES (70, 1, '1', 'ساخت میز', 40, 1);"
    "INSERT INTO Tbl_Por_ProductionLineStation (RowID, Company, ParentKind, RefDRecNo, RNCostCenter)"
    " VALUES (80, 1, 2, 70, 4);"
    "INSERT INTO Tbl_Main_DefineShiftWork (Company, RecNo, ShiftName, StartTime, StartTimeMin, EndTime,"
    " EndTimeMin, RENGSHIFT) VALUES (1, 1, 'روز', 8, 0, 16, 0, 480);"
    "INSERT INTO Tbl_Clr_StandardPeriod (Company, FiscalYear, RecNo, Name) VALUES (1, '1403/01/01', 1, "
    "'فروردین');"
    "INSERT INTO Tbl_Por_NewProductTree (Company, ID, Parent, RNObject, KindOfService, RNScruple, "
    "ConSumption,"
    " MethodsCode, ProductStatus) VALUES (1, 1, 0, 40, 1, 101, 1, 1, 1), (1, 2, 1, 20, 1, 101, 0.5, 1, 1),"
    " (2, 3, 0, 90, 1, 101, 1, 1, 1);");

const QString Clear = QStringLiteral(
    "DELETE FROM Tbl_Mac_TempImportFromExcel; DELETE FROM Tbl_Mac_SetupMacro;"
    "DELETE FROM Tbl_Clr_TempExportation; DELETE FROM Tbl_Clr_DetailDocument; DELETE FROM "
    "Tbl_Clr_HeadDocument;"
    "DELETE FROM Sal.Tbl_DocumentOrigin; DELETE FROM Sal.Tbl_DetailDocument; DELETE FROM "
    "Sal.Tbl_HeadDocument;"
    "DELETE FROM Tbl_Main_DocumentNumber WHERE Company = 1; DELETE FROM "
    "Tbl_Main_FiscalYearNumber WHERE Company = 1; "
    "SELECT Main.SP_SwitchRule('Por.ReportStatus', true); UPDATE Tbl_Por_DailyReport SET Status = 1;"
    "DELETE FROM Tbl_Por_DailyReport;");

QString fReceiptSql(int item, const QString &qty)
{
    return QStringLiteral("SELECT dbo.SP_Clr_SaveDocument('{\"Company\": 1, \"RecNo\": 0, \"IndexDocument\": "
                          "1002, \"FiscalYear\": \"1403/01/01\", \"DocumentDate\": \"1403/01/10\", "
                          "\"RNCellar\": 500, \"RNFormal\": 7, \"IndexBase\": 1000, \"IndexState\": 1}', "
                          "jsonb_build_array(jsonb_build_object('RNObject', %1, 'RNScruple', 101, 'Value', "
                          "'%2', 'RNPhysical', Clr.Fun_DefaultPlace(1, 500, %1))))")
        .arg(item)
        .arg(qty);
}

// A template of the session's user, as the window writes it; its RowId.
int fAddTemplate(int isUseClr = 1)
{
    return fValue(QStringLiteral(
                      "INSERT INTO Tbl_Mac_SetupMacro (UserID, Company, Title, RefCellarPro, RefProcess,"
                      " RefForm, RefSaleCenter, RefSaleMethod, RefDeliverySite, IsUseClr, IsUseSal)"
                      " VALUES (?, 1, 'الگوی فروش', 500, 1, 20, 1, 1, 1, ?, 1) RETURNING RowId"),
                  {Session.UserCode, isUseClr})
        .toInt();
}

// A production template of the session's user: the production basis, station, shift, period and both
// warehouses, with the sales process too when sell.
int fAddProductionTemplate(int sell = 1)
{
    return fValue(
               QStringLiteral(
                   "INSERT INTO Tbl_Mac_SetupMacro (UserID, Company, Title, RefActivity, RefStation, "
                   "RefShift,"
                   " RefPeriod, RefCellarUse, RefCellarPro, RefProcess, RefForm, RefSaleCenter, "
                   "RefSaleMethod, RefDeliverySite, isUsePor, IsUseClr, IsUseSal) VALUES (?, 1, 'تولید', 70,"
                   " 4, 1, 1, 500, 502, 1, 20, 1, 1, 1, 1, ?, ?) RETURNING RowId"),
               {Session.UserCode, sell, sell})
        .toInt();
}

// A workbook row (columns A to O): number, date, customer, kind, item, quantity, price, description.
QStringList fRow(const QString &no, const QString &kind, const QString &item, const QString &qty,
                 const QString &rate, const QString &des = {},
                 const QString &date = QStringLiteral("1403/02/01"))
{
    QStringList row(19);
    row[0] = no;
    row[1] = date;
    row[2] = QStringLiteral("F") + no;
    row[3] = QStringLiteral("100");
    row[6] = kind;
    row[8] = item;
    row[10] = QStringLiteral("1");
    row[11] = qty;
    row[12] = rate;
    row[14] = des;
    return row;
}

// A production line: the row of fRow with its final number, activity code, method and consumed items.
QStringList fMade(const QString &no, const QString &final, const QString &item, const QString &qty,
                  const QString &method = {}, const QString &consumed = {}, const QString &consumedQty = {},
                  const QString &activity = {})
{
    QStringList row = fRow(no, QStringLiteral("1"), item, qty, QStringLiteral("1000"));
    row[2] = final;
    row[4] = activity;
    row[9] = method;
    row[15] = consumed;
    row[16] = consumedQty;
    return row;
}

// Daily reports as "number status station shift period: item x qty [consumed x qty ...] {activity=value}".
QString fDailyReports()
{
    return fValue(QStringLiteral(
        "SELECT string_agg(concat(r.ReportNo, ' ', r.Status, ' ', r.RNCostCenter, ' ', r.RNShiftWork, ' ',"
        " r.RNPeriod, ' ', r.RNCellarUse, '>', r.RNCellarpro, ': ', (SELECT string_agg(concat(p.RNObject, "
        "'x',"
        " trim_scale(p.ConfirmedValue), ' [', (SELECT string_agg(concat(w.RNObject, 'x', "
        "trim_scale(w.Value)),"
        " ' ' ORDER BY w.Row) FROM Tbl_Por_WasterObject w WHERE w.RefDRecNo = p.DRecNo), ']', (SELECT"
        " string_agg(concat(' {', a.RNProject, '=', trim_scale(a.Value), '}'), '') FROM "
        "Tbl_Por_ProjectObject a"
        " WHERE a.RefDRecNo = p.DRecNo)), ', ' ORDER BY p.Row) FROM Tbl_Por_ProductionObject p WHERE "
        "p.RefRecNo"
        " = r.RecNo)), ' | ' ORDER BY r.ReportNo::bigint) FROM Tbl_Por_DailyReport r"));
}

// The warehouse documents of the daily reports as "kind warehouse: item x qty, ..." in kind order.
QString fReportDocuments()
{
    return fValue(QStringLiteral(
        "SELECT string_agg(concat(h.IndexDocument, ' ', h.RNCellar, ': ', (SELECT "
        "string_agg(concat(d.RNObject,"
        " 'x', trim_scale(d.PriValue)), ', ' ORDER BY d.Row) FROM Tbl_Clr_DetailDocument d WHERE d.Company ="
        " h.Company AND d.RefRecNo = h.RecNo)), ' | ' ORDER BY h.IndexDocument, h.RecNo) FROM"
        " Tbl_Clr_HeadDocument h WHERE h.IndexDocument IN (1005, 1121)"));
}

QString fWorkbook(const QTemporaryDir &dir, const QList<QStringList> &rows)
{
    XlsxWorkbook book;
    XlsxSheet sheet;
    sheet.name = QStringLiteral("Sheet1");
    sheet.setValue(2, 0, QStringLiteral("شماره سند"));
    for (int r = 0; r < rows.size(); ++r)
        for (int column = 0; column < rows[r].size(); ++column)
            if (!rows[r][column].isEmpty()) sheet.setValue(3 + r, column, rows[r][column]);
    book.sheets << sheet;
    const QString path = dir.filePath(QStringLiteral("macro.xlsx"));
    QString error;
    if (!fWriteXlsx(path, book, error)) qWarning() << error;
    return path;
}

// Goods document 7 (two rows), service document 8, and document 9 whose item does not exist.
const QList<QStringList> Workbook{fRow(QStringLiteral("7"), QStringLiteral("1"), QStringLiteral("1001"),
                                       QStringLiteral("2"), QStringLiteral("1000"),
                                       QStringLiteral("دو بسته")),
                                  fRow(QStringLiteral("7"), QStringLiteral("1"), QStringLiteral("1002"),
                                       QStringLiteral("3"), QStringLiteral("500")),
                                  fRow(QStringLiteral("8"), QStringLiteral("2"), QStringLiteral("01"),
                                       QStringLiteral("1"), QStringLiteral("2500")),
                                  fRow(QStringLiteral("9"), QStringLiteral("1"), QStringLiteral("9999"),
                                       QStringLiteral("1"), QStringLiteral("100"))};

MacroOutcome fReceiveWorkbook(int rowId, const QList<QStringList> &rows)
{
    QTemporaryDir dir;
    QList<QVariantMap> read;
    QString error;
    if (!MacroReception::fReadWorkbook(fWorkbook(dir, rows), read, error)) qWarning() << error;
    return MacroReception::fReceive(MacroReception::fTemplate(rowId), MacroSend::Workbook, read);
}

// Sale documents as "number status customer: item x qty, ...", in number order.
QString fSaleDocuments()
{
    return fValue(QStringLiteral(
        "SELECT string_agg(concat(h.DocumentNo, ' ', h.IndexStatus, ' ', h.RefCustomer, ': ', (SELECT "
        "string_agg(concat(d.RNObject, 'x', trim_scale(d.Qty), coalesce(' ' || nullif(d.Des, ''), '')), ', ' "
        "ORDER BY d.Row)"
        " FROM Sal.Tbl_DetailDocument d WHERE d.RefRecNo = h.RecNo)), ' | ' ORDER BY h.DocumentNo)"
        " FROM Sal.Tbl_HeadDocument h"));
}

// The warehouse notes as "kind sale-document: item x qty, ...".
QString fNotes()
{
    return fValue(QStringLiteral(
        "SELECT string_agg(concat(w.IndexDocument, ' ', s.DocumentNo, ': ', (SELECT "
        "string_agg(concat(d.RNObject,"
        " 'x', trim_scale(d.PriValue)), ', ' ORDER BY d.Row) FROM Tbl_Clr_DetailDocument d WHERE d.Company = "
        "w.Company AND d.RefRecNo = w.RecNo)), ' | ' ORDER BY s.DocumentNo) FROM Tbl_Clr_HeadDocument w JOIN "
        "Sal.Tbl_HeadDocument s ON "
        "s.RecNo = w.RefSale WHERE w.IndexDocument = 1124"));
}

QString fRefusals(const MacroOutcome &outcome)
{
    QStringList lines;
    for (const MacroRefusal &r : outcome.Refused)
        lines << QStringLiteral("%1/%2: %3").arg(r.Row).arg(r.DocumentNo).arg(r.Text.trimmed());
    return lines.join(QStringLiteral(" | "));
}

// Picks the record in a chooser of the template window as a user does.
void pChoose(QComboBox *box, int recNo)
{
    const int index = box->findData(recNo);
    QVERIFY2(index >= 0, qPrintable(box->objectName()));
    box->setCurrentIndex(index);
    Q_EMIT box->activated(index);
}

void pActAs(int user)
{
    pRestoreInstallation();
    Session.UserCode = user;
    QCOMPARE(fConnectAs(1, user, Password), QString());
}
} // namespace

// The macro module's templates and data reception: each user's own templates, rows received from a workbook,
// the sale documents and the shop made into sale documents through the sale save and delivered through the
// warehouse save, one transaction a document, every refusal told; the macro rights held by the server.
class tst_MacroReception : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        SaleDocumentTestData::pCreateDatabase();
        Session.FiscalYearEnd = QStringLiteral("1403/12/29");
        Session.CompanyIsPrimary = true;
        pRegisterSalMacroDocuments();
        ScriptedResponder::start();
        // The rights the windows check on the client, as the log-in reads them.
        pSetRightsLookup([](int userId, int company, int right) {
            return fValue(
                       QStringLiteral("SELECT count(*) FROM Tbl_Main_DefineAccessUser WHERE UserID = ? AND "
                                      "Company = ? AND StateIndex = ?"),
                       {userId, company, right}) == QLatin1String("1");
        });
        QVERIFY(fRun(SaleDocumentTestData::TwoCompanies + SaleDocumentTestData::CentreMethodSite +
                     SaleDocumentTestData::CustomerGroups + Fixture + Production));
        pRegisterPorMacroReports();
        // The sale and delivery rights, the daily report's (save, confirm, warehouse, documents) and the
        // product receipt's and consumption issue's.
        const QList<int> sale{3341, 1124, 1125, 1126, 1127, 3183, 3184, 7230, 7236, 7239,
                              7242, 7243, 1241, 1242, 1079, 1080, 1164, 1165, 1169, 1170};
        pAddUser(Clerk, QStringLiteral("فروشنده"), Password, sale + QList<int>{7079, 7080});
        pAddUser(Second, QStringLiteral("فروشنده دوم"), Password, sale + QList<int>{7079, 7080});
        pAddUser(Outsider, QStringLiteral("بدون ماکرو"), Password, sale);
    }

    void cleanupTestCase()
    {
        ScriptedResponder::stop();
        SaleDocumentTestData::pDropDatabase();
    }

    void init()
    {
        pRestoreInstallation();
        QVERIFY(fRunAsSteps(Clear));
        QVERIFY(fRun(fReceiptSql(1, QStringLiteral("10")) + u';' + fReceiptSql(2, QStringLiteral("10")) +
                     u';' + fReceiptSql(20, QStringLiteral("10"))));
        ScriptedResponder::clear();
        pActAs(Clerk);
    }

    // The window writes the session user's template with what was chosen; an empty title is refused; the
    // other clerk sees none of it, nor may change it.
    void templateWindow()
    {
        TForm_Mac_SetupMacro window;
        window.AclNew->trigger();
        window.AclOk->trigger();
        QVERIFY(ScriptedResponder::shownSummaries().join(u'/').contains(
            QStringLiteral("عنوان الگو را انتخاب کنید")));
        QCOMPARE(fValue(QStringLiteral("SELECT count(*) FROM Tbl_Mac_SetupMacro")), QStringLiteral("0"));
        window.MyEdit_Title->setText(QStringLiteral("فروش روزانه"));
        pChoose(window.ComboBox_CellarPro, 500);
        pChoose(window.ComboBox_Process, 1);
        pChoose(window.ComboBox_Form, 20);
        pChoose(window.ComboBox_SaleCenter, 1);
        pChoose(window.ComboBox_SaleMethod, 1);
        pChoose(window.ComboBox_DeliverySite, 1);
        window.CheckBox_IsUseClr->setChecked(true);
        window.CheckBox_IsUseSal->setChecked(true);
        window.AclOk->trigger();
        QCOMPARE(
            fValue(QStringLiteral(
                "SELECT concat_ws(' ', UserID, Title, RefCellarPro, RefProcess, RefForm, RefSaleCenter, "
                "RefSaleMethod, RefDeliverySite, IsUseClr, IsUseSal, IsActive) FROM Tbl_Mac_SetupMacro")),
            QStringLiteral("3 فروش روزانه 500 1 20 1 1 1 1 1 1"));
        QCOMPARE(window.ADO_SetupMacro->recordCount(), 1);

        pActAs(Second);
        QCOMPARE(fUserMessage(QStringLiteral("SELECT count(*) FROM Tbl_Mac_SetupMacro")), QString());
        QString seen;
        fUserMessage(QStringLiteral("SELECT count(*) FROM Tbl_Mac_SetupMacro"), {}, &seen);
        QCOMPARE(seen, QStringLiteral("0"));
        fUserMessage(QStringLiteral("UPDATE Tbl_Mac_SetupMacro SET Title = 'x' RETURNING RowId"), {}, &seen);
        QCOMPARE(seen, QString());
        // A template made in another's name is refused.
        QVERIFY(
            !fUserMessage(
                 QStringLiteral("INSERT INTO Tbl_Mac_SetupMacro (UserID, Company, Title) VALUES (3, 1, 'x')"))
                 .isEmpty());
    }

    // The product warehouses offered are those of the product receipt's inventory kinds.
    void productWarehousesOfTheReceiptKinds()
    {
        const QString kinds = QStringLiteral(
            "UPDATE Tbl_Clr_SetupDocuments SET KindCellar = ? WHERE Company = 1 AND IndexKind = 1004");
        pRestoreInstallation();
        QVERIFY(fRun(kinds, {QStringLiteral("2")}));
        pActAs(Clerk);
        QList<int> offered;
        {
            TForm_Mac_SetupMacro window;
            for (int i = 0; i < window.ComboBox_CellarPro->count(); ++i)
                if (window.ComboBox_CellarPro->itemData(i).toInt() > 0)
                    offered << window.ComboBox_CellarPro->itemData(i).toInt();
        }
        pRestoreInstallation();
        QVERIFY(fRun(kinds, {QStringLiteral("1,2,3,4,5,6,7,8")}));
        pActAs(Clerk);
        QCOMPARE(offered, QList<int>{500});
    }

    // Outside the primary company templates are edited, never made or deleted, whatever the writer.
    void primaryCompanyMakesTemplates()
    {
        fAddTemplate();
        pRestoreInstallation();
        QVERIFY(fRun(QStringLiteral("UPDATE Tbl_Main_DefineCompany SET IsPrimary = 0 WHERE CompanyID = 1")));
        pActAs(Clerk);
        const QString insert = fUserMessage(
            QStringLiteral("INSERT INTO Tbl_Mac_SetupMacro (UserID, Company, Title) VALUES (3, 1, 'x')"));
        const QString remove = fUserMessage(QStringLiteral("DELETE FROM Tbl_Mac_SetupMacro"));
        const QString edit = fUserMessage(QStringLiteral("UPDATE Tbl_Mac_SetupMacro SET Title = 'دیگر'"));
        pRestoreInstallation();
        QVERIFY(fRun(QStringLiteral("UPDATE Tbl_Main_DefineCompany SET IsPrimary = 1 WHERE CompanyID = 1")));
        QVERIFY2(insert.contains(QStringLiteral("اين رکورد قابل ایجاد نمي باشد.")), qPrintable(insert));
        QVERIFY2(remove.contains(QStringLiteral("اين رکورد قابل حذف نمي باشد.")), qPrintable(remove));
        QCOMPARE(edit, QString());
        QCOMPARE(fValue(QStringLiteral("SELECT string_agg(Title, ',') FROM Tbl_Mac_SetupMacro")),
                 QStringLiteral("دیگر"));
    }

    // A workbook's documents: the goods document made, confirmed and delivered from the template's warehouse,
    // the service document made (nothing to deliver), the document whose item does not exist refused with
    // its row and reason while the others land; the same workbook again makes nothing more.
    void workbookIntoSaleDocuments()
    {
        const int rowId = fAddTemplate();
        const MacroOutcome outcome = fReceiveWorkbook(rowId, Workbook);
        QCOMPARE(outcome.Staged, 4);
        QCOMPARE(outcome.Documents, 2);
        QCOMPARE(outcome.Refused.size(), 1);
        QCOMPARE(outcome.Refused.first().Row, 7);
        QCOMPARE(outcome.Refused.first().DocumentNo, 9);
        QVERIFY2(outcome.Refused.first().Text.contains(QStringLiteral("کالا/خدمات نامعتبر است")),
                 qPrintable(fRefusals(outcome)));
        QCOMPARE(fSaleDocuments(), QStringLiteral("1 2 100: 1x2 دو بسته, 2x3 | 2 2 100: 5x1"));
        QCOMPARE(fNotes(), QStringLiteral("1124 1: 1x2, 2x3"));
        QCOMPARE(fValue(QStringLiteral("SELECT count(*) FROM Tbl_Mac_TempImportFromExcel")),
                 QStringLiteral("0"));

        const MacroOutcome again = fReceiveWorkbook(rowId, Workbook.mid(0, 3));
        QCOMPARE(again.Documents, 0);
        QCOMPARE(again.Refused.size(), 2);
        QCOMPARE(fValue(QStringLiteral("SELECT count(*) FROM Sal.Tbl_HeadDocument")), QStringLiteral("2"));
    }

    // A document whose delivery the warehouse refuses (more than the stock) leaves no sale document either;
    // a line dated outside the fiscal year is told; a row the staging refuses is told and the rest goes on.
    void refusalsLeaveNothingHalfWritten()
    {
        const int rowId = fAddTemplate();
        const MacroOutcome outcome = fReceiveWorkbook(
            rowId, {fRow(QStringLiteral("7"), QStringLiteral("1"), QStringLiteral("1001"),
                         QStringLiteral("50"), QStringLiteral("1000")),
                    fRow(QStringLiteral("8"), QStringLiteral("1"), QStringLiteral("1001"),
                         QStringLiteral("1"), QStringLiteral("1000"), {}, QStringLiteral("1404/02/01")),
                    fRow(QStringLiteral("9"), QStringLiteral("1"), QStringLiteral("1002"),
                         QStringLiteral("یک"), QStringLiteral("1000")),
                    fRow(QStringLiteral("10"), QStringLiteral("1"), QStringLiteral("1002"),
                         QStringLiteral("۲"), QStringLiteral("1,000"))});
        QCOMPARE(outcome.Documents, 1);
        QCOMPARE(outcome.StagingFailures.size(), 1);
        QVERIFY(outcome.StagingFailures.first().startsWith(QStringLiteral(" ردیف: 6 بدلیل خطا وارد نشد : ")));
        QCOMPARE(outcome.Refused.size(), 2);
        QCOMPARE(outcome.Refused[1].Text, QStringLiteral("تاریخ ورودی باید در محدوده سال مالی باشد."));
        QCOMPARE(outcome.Refused[0].DocumentNo, 7);
        QCOMPARE(fSaleDocuments(), QStringLiteral("1 2 100: 2x2"));
        QCOMPARE(fNotes(), QStringLiteral("1124 1: 2x2"));
    }

    // Sale documents received from sales: those of the template's process and form not delivered yet are
    // delivered, each once.
    void saleDocumentsDelivered()
    {
        const MacroOutcome made = fReceiveWorkbook(fAddTemplate(0), Workbook.mid(0, 2));
        QCOMPARE(made.Documents, 1);
        QCOMPARE(fNotes(), QString());
        const QVariantMap macro = MacroReception::fTemplate(fAddTemplate(1));
        const auto receive = [&] {
            return MacroReception::fReceive(macro, MacroSend::SaleDocuments,
                                            MacroReception::fSaleDocumentRows(macro,
                                                                              QStringLiteral("1403/01/01"),
                                                                              QStringLiteral("1403/12/29")));
        };
        const MacroOutcome delivered = receive();
        QCOMPARE(fRefusals(delivered), QString());
        QCOMPARE(delivered.Documents, 1);
        QCOMPARE(fNotes(), QStringLiteral("1124 1: 1x2, 2x3"));
        QCOMPARE(receive().Staged, 0);
    }

    // The shop's invoices of the date range become sale documents of the template's form, delivered; an
    // invoice received before is refused, not made again.
    void shopInvoicesReceived()
    {
        QVERIFY(fRunAsSteps(QStringLiteral(
            "INSERT INTO Sal.Tbl_Store_HeadDocument (Id, Company, RecNo_FiscalYear, DocumentNo, DocumentDate,"
            " RecNo_Customer) VALUES (1, 1, 1, 55, '1403/02/05', 100), (2, 1, 1, 56, '1403/06/05', 100);"
            "INSERT INTO Sal.Tbl_Store_DetailDocument (Id_Tbl_Store_HeadDocument, Company, Row, RecNo_Object,"
            " RecNo_Scruple, Qty, Rate) VALUES (1, 1, 1, 1, 101, 2, 700), (2, 1, 1, 2, 101, 1, 700);")));
        const QVariantMap macro = MacroReception::fTemplate(fAddTemplate());
        const auto receive = [&] {
            return MacroReception::fReceive(
                macro, MacroSend::ShopInvoices,
                MacroReception::fShopInvoiceRows(QStringLiteral("1403/02/01"), QStringLiteral("1403/02/30")));
        };
        const MacroOutcome outcome = receive();
        QCOMPARE(fRefusals(outcome), QString());
        QCOMPARE(outcome.Documents, 1);
        QCOMPARE(fSaleDocuments(), QStringLiteral("1 2 100: 1x2"));
        QCOMPARE(fNotes(), QStringLiteral("1124 1: 1x2"));
        const MacroOutcome again = receive();
        QCOMPARE(again.Documents, 0);
        QCOMPARE(again.Refused.size(), 1);
        QCOMPARE(fValue(QStringLiteral("SELECT count(*) FROM Sal.Tbl_HeadDocument")), QStringLiteral("1"));
        pRestoreInstallation();
        QVERIFY(fRunAsSteps(QStringLiteral(
            "DELETE FROM Sal.Tbl_Store_DetailDocument; DELETE FROM Sal.Tbl_Store_HeadDocument;")));
    }

    // A second session of the same user does not receive while the first holds the user's staging rows.
    void oneReceptionAtATime()
    {
        const int rowId = fAddTemplate();
        QCOMPARE(fConnectAs(1, Clerk, Password, QStringLiteral("second")), QString());
        QSqlDatabase second = QSqlDatabase::database(QStringLiteral("second"));
        QSqlQuery hold(second);
        QVERIFY(hold.exec(QStringLiteral("SELECT pg_advisory_lock(7080, 100003)")));
        QString refusal;
        try {
            fReceiveWorkbook(rowId, Workbook);
        } catch (const SqlError &error) {
            refusal = error.text;
        }
        QVERIFY(hold.exec(QStringLiteral("SELECT pg_advisory_unlock(7080, 100003)")));
        hold = QSqlQuery();
        second.close();
        QCOMPARE(refusal, QStringLiteral("دریافت اطلاعات دیگری با همین کاربر در جریان است"));
        QCOMPARE(fValue(QStringLiteral("SELECT count(*) FROM Sal.Tbl_HeadDocument")), QStringLiteral("0"));
        QCOMPARE(fReceiveWorkbook(rowId, Workbook).Documents, 2);
    }

    // Without the reception right the server refuses every staging row, so nothing is received; without the
    // templates right no template is written, whatever the writer.
    void rightsHeldByTheServer()
    {
        const int rowId = fAddTemplate();
        pRestoreInstallation();
        QVERIFY(fRun(QStringLiteral("UPDATE Tbl_Mac_SetupMacro SET UserID = 6")));
        pActAs(Outsider);
        const MacroOutcome outcome = fReceiveWorkbook(rowId, Workbook);
        QCOMPARE(outcome.Staged, 0);
        QCOMPARE(outcome.StagingFailures.size(), 4);
        QCOMPARE(fValue(QStringLiteral("SELECT count(*) FROM Sal.Tbl_HeadDocument")), QStringLiteral("0"));
        QVERIFY(!fUserMessage(QStringLiteral("INSERT INTO Tbl_Mac_TempImportFromExcel (UserID, Company, "
                                             "DocumentNo, DocumentDate) VALUES (6, 1, 1, '1403/02/01')"))
                     .isEmpty());
        QVERIFY(
            !fUserMessage(
                 QStringLiteral("INSERT INTO Tbl_Mac_SetupMacro (UserID, Company, Title) VALUES (6, 1, 'x')"))
                 .isEmpty());
        QVERIFY(!fUserMessage(QStringLiteral("UPDATE Tbl_Mac_SetupMacro SET Title = 'y'")).isEmpty());
        QVERIFY(!fUserMessage(QStringLiteral("DELETE FROM Tbl_Mac_SetupMacro")).isEmpty());
        QCOMPARE(fValue(QStringLiteral("SELECT Title FROM Tbl_Mac_SetupMacro")),
                 QStringLiteral("الگوی فروش"));
    }

    // The outside system's lines of the date range received as a workbook's are; the window refuses an
    // empty end date.
    void outsideSystemReceived()
    {
        const int rowId = fAddTemplate();
        QVERIFY(fRun(QStringLiteral(
            "INSERT INTO Tbl_Mac_OutsideSystemRows (Company, Row, KindOfService, DocumentNo, DocumentDate, "
            "CustomerCode, CodeObject, RNScruple, Qty, Rate) VALUES (1, 1, 1, 40, '1403/03/01', '100', "
            "'1001', 1, 4,"
            " 900), (1, 1, 1, 41, '1403/05/01', '100', '1002', 1, 1, 900), (2, 1, 1, 42, '1403/03/01', '100',"
            " '1001', 1, 1, 900)")));
        const MacroOutcome outcome = MacroReception::fReceiveOutside(
            MacroReception::fTemplate(rowId), QStringLiteral("1403/03/01"), QStringLiteral("1403/04/01"));
        QCOMPARE(fRefusals(outcome), QString());
        QCOMPARE(outcome.Documents, 1);
        QCOMPARE(fSaleDocuments(), QStringLiteral("1 2 100: 1x4"));
        QCOMPARE(fNotes(), QStringLiteral("1124 1: 1x4"));

        TForm_Mac_SendDataMacro window;
        window.ComboBox_Macro->setCurrentIndex(window.ComboBox_Macro->findData(rowId));
        window.MyEdit_FromDateOutside->setText(QStringLiteral("1403/03/01"));
        window.pReceiveOutside();
        QVERIFY2(ScriptedResponder::shownSummaries().join(u'/').contains(QStringLiteral("تا تاریخ")),
                 qPrintable(ScriptedResponder::shownSummaries().join(u'/')));
        pRestoreInstallation();
        QVERIFY(fRun(QStringLiteral("DELETE FROM Tbl_Mac_OutsideSystemRows")));
    }

    // The reception window: no template chosen is told, nor one that does not apply the sales process; a
    // workbook chosen through the file dialog is received and its refusals told with their details.
    void receptionWindow()
    {
        const int rowId = fAddTemplate();
        const int noSale =
            fValue(QStringLiteral("INSERT INTO Tbl_Mac_SetupMacro (UserID, Company, Title, IsUseClr, "
                                  "IsUseSal) VALUES (3, 1, 'بی فروش', 1, 0) RETURNING RowId"))
                .toInt();
        TForm_Mac_SendDataMacro window;
        window.pReceiveExcel();
        QVERIFY(ScriptedResponder::shownSummaries().join(u'/').contains(QStringLiteral("الگو انتخاب نشده!")));
        ScriptedResponder::clear();
        // A template that does not apply the sales process makes no documents.
        window.ComboBox_Macro->setCurrentIndex(window.ComboBox_Macro->findData(noSale));
        window.pReceiveExcel();
        QVERIFY(ScriptedResponder::shownSummaries().join(u'/').contains(
            QStringLiteral("اعمال فرایند فروش را انتخاب کنيد.")));
        ScriptedResponder::clear();
        window.ComboBox_Macro->setCurrentIndex(window.ComboBox_Macro->findData(rowId));
        QTemporaryDir dir;
        ScriptedResponder::queueAnswer(fWorkbook(dir, Workbook));
        window.pReceiveExcel();
        const QString shown = ScriptedResponder::shownSummaries().join(u'/');
        QVERIFY2(shown.contains(QStringLiteral("عملیات ورود اطلاعات با خطاهایی همراه بوده است")),
                 qPrintable(shown));
        QCOMPARE(fValue(QStringLiteral("SELECT count(*) FROM Sal.Tbl_HeadDocument")), QStringLiteral("2"));
    }

    // A workbook's production lines under the production process: each document's daily report of the
    // template's station, shift, period and warehouses, confirmed, its products received into the product
    // warehouse and what they consumed (the components of the item's tree by the method it takes, else the
    // consumed item typed) issued from the material warehouse, then sold and delivered from the product
    // warehouse. A final number the year already has takes the year's next; the documents issued are told.
    void productionReports()
    {
        const int rowId = fAddProductionTemplate();
        const MacroOutcome outcome = fReceiveWorkbook(
            rowId, {fMade(QStringLiteral("7"), QStringLiteral("70"), QStringLiteral("4040"),
                          QStringLiteral("4"), {}, {}, {}, QStringLiteral("601")),
                    fMade(QStringLiteral("8"), QStringLiteral("70"), QStringLiteral("4041"),
                          QStringLiteral("2"), {}, QStringLiteral("2020"), QStringLiteral("3"))});
        QCOMPARE(fRefusals(outcome), QString());
        QCOMPARE(outcome.Documents, 2);
        QCOMPARE(fDailyReports(), QStringLiteral("70 2 4 1 1 500>502: 40x4 [20x2] {6=0} | "
                                                 "71 2 4 1 1 500>502: 41x2 [20x3]"));
        QCOMPARE(fReportDocuments(),
                 QStringLiteral("1005 502: 40x4 | 1005 502: 41x2 | 1121 500: 20x2 | 1121 500: 20x3"));
        QCOMPARE(fSaleDocuments(), QStringLiteral("1 2 100: 40x4 | 2 2 100: 41x2"));
        QCOMPARE(fNotes(), QStringLiteral("1124 1: 40x4 | 1124 2: 41x2"));
        QVERIFY2(outcome.Issued.join(u'/').contains(QStringLiteral("سند رسید محصول انبار با شماره")),
                 qPrintable(outcome.Issued.join(u'/')));
    }

    // A product line with neither a method nor a consumed item, and one whose consumed item does not exist,
    // are refused with their rows; a document whose consumption the warehouse refuses (more than the stock),
    // or whose sale document the sales save refuses (no such customer), leaves nothing: no daily report,
    // receipt or sale document. The other document goes in.
    void productionRefusals()
    {
        const int rowId = fAddProductionTemplate();
        QStringList unknownCustomer =
            fMade(QStringLiteral("11"), {}, QStringLiteral("4040"), QStringLiteral("1"));
        unknownCustomer[3] = QStringLiteral("999");
        const MacroOutcome outcome = fReceiveWorkbook(
            rowId,
            {fMade(QStringLiteral("7"), {}, QStringLiteral("4041"), QStringLiteral("1")),
             fMade(QStringLiteral("8"), {}, QStringLiteral("4041"), QStringLiteral("1"), {},
                   QStringLiteral("2999"), QStringLiteral("1")),
             fMade(QStringLiteral("9"), {}, QStringLiteral("4040"), QStringLiteral("100")),
             fMade(QStringLiteral("10"), {}, QStringLiteral("4040"), QStringLiteral("2")), unknownCustomer});
        QCOMPARE(outcome.Documents, 1);
        QCOMPARE(outcome.Refused.size(), 4);
        QCOMPARE(outcome.Refused[3].DocumentNo, 11);
        QCOMPARE(
            fRefusals(outcome).section(QStringLiteral(" | "), 0, 1),
            QStringLiteral("4/7: اطلاعات فاکتور برای ثبت عملیات کامل نیست | 5/8: کالای مصرفی نامعتبر است"));
        QCOMPARE(outcome.Refused[2].DocumentNo, 9);
        QVERIFY2(outcome.Refused[2].Text.startsWith(QStringLiteral("موجودی کالای \"تخته\"")),
                 qPrintable(outcome.Refused[2].Text));
        QCOMPARE(fDailyReports(), QStringLiteral("1 2 4 1 1 500>502: 40x2 [20x1]"));
        QCOMPARE(fReportDocuments(), QStringLiteral("1005 502: 40x2 | 1121 500: 20x1"));
        QCOMPARE(fSaleDocuments(), QStringLiteral("1 2 100: 40x2"));
    }

    // The daily report's own rights hold for the reception: without the right to issue its warehouse
    // documents the document is refused and nothing is written. A template of the production process alone
    // makes the report without a sale document. Another company's report cannot be made.
    void productionRightsAndCompanies()
    {
        const int rowId = fAddProductionTemplate(0);
        const QList<QStringList> rows{
            fMade(QStringLiteral("7"), {}, QStringLiteral("4040"), QStringLiteral("2"))};
        pRestoreInstallation();
        QVERIFY(fRun(
            QStringLiteral("DELETE FROM Tbl_Main_DefineAccessUser WHERE UserID = ? AND StateIndex = 7242"),
            {Clerk}));
        pActAs(Clerk);
        const MacroOutcome refused = fReceiveWorkbook(rowId, rows);
        pRestoreInstallation();
        QVERIFY(fRun(QStringLiteral("INSERT INTO Tbl_Main_DefineAccessUser VALUES (1, ?, 7242)"), {Clerk}));
        pActAs(Clerk);
        QCOMPARE(refused.Documents, 0);
        QVERIFY2(fRefusals(refused).contains(QStringLiteral("شما مجوز انجام این عملیات را ندارید")),
                 qPrintable(fRefusals(refused)));
        QCOMPARE(fDailyReports(), QString());
        QCOMPARE(fReportDocuments(), QString());

        // A line without production data under the production process alone makes nothing.
        const MacroOutcome made = fReceiveWorkbook(
            rowId, rows + QList<QStringList>{
                              fMade(QStringLiteral("8"), {}, QStringLiteral("1001"), QStringLiteral("1"))});
        QCOMPARE(fRefusals(made), QString());
        QCOMPARE(made.Documents, 1);
        QCOMPARE(fDailyReports(), QStringLiteral("1 2 4 1 1 500>502: 40x2 [20x1]"));
        QCOMPARE(fSaleDocuments(), QString());

        // Company 2's item of the same code is not company 1's, nor may company 1's user act for company 2.
        const QString lines =
            QStringLiteral("[{\"Row\": 1, \"KindOfService\": 1, \"CodeObject\": \"4040\", \"Qty\": \"1\", "
                           "\"DocumentDate\": \"1403/02/01\", \"FinalNo\": \"\"}]");
        const QString macro = QStringLiteral("{\"RefActivity\": 70, \"RefStation\": 4, \"RefShift\": 1, "
                                             "\"RefCellarUse\": 500, \"RefCellarPro\": 502}");
        const QString other = fUserMessage(
            QStringLiteral(
                "SELECT RecNo FROM dbo.SP_Por_SaveMacroReport(2, '1403/01/01', ?::jsonb, ?::jsonb)"),
            {macro, lines});
        QVERIFY2(other.contains(QStringLiteral("permission denied")), qPrintable(other));
        // Only the reception's own function lets a report go without a time, and only for a reception's user.
        pActAs(Outsider);
        const QString outsider = fUserMessage(
            QStringLiteral(
                "SELECT RecNo FROM dbo.SP_Por_SaveMacroReport(1, '1403/01/01', ?::jsonb, ?::jsonb)"),
            {macro, lines});
        QVERIFY2(outsider.contains(QStringLiteral("شما مجوز انجام این عملیات را ندارید")),
                 qPrintable(outsider));
        QVERIFY(fUserMessage(QStringLiteral("SELECT Main.SP_SwitchRule('Por.MacroReport', true)"))
                    .contains(QStringLiteral("permission denied")));
        QString seen;
        fUserMessage(QStringLiteral("SELECT count(*) FROM Tbl_Por_DailyReport WHERE Company = 2"), {}, &seen);
        QCOMPARE(seen, QStringLiteral("0"));
    }

    // The template window offers the production bases, the stations of the chosen one, the shifts, the
    // periods and the material warehouses, and saves them with the production process.
    void productionTemplateWindow()
    {
        TForm_Mac_SetupMacro window;
        window.AclNew->trigger();
        window.MyEdit_Title->setText(QStringLiteral("تولید روزانه"));
        QCOMPARE(window.ComboBox_Station->count(), 0);
        pChoose(window.ComboBox_Activity, 70);
        pChoose(window.ComboBox_Station, 4);
        pChoose(window.ComboBox_Shift, 1);
        pChoose(window.ComboBox_Period, 1);
        pChoose(window.ComboBox_CellarUse, 500);
        pChoose(window.ComboBox_CellarPro, 502);
        window.CheckBox_IsUsePor->setChecked(true);
        window.AclOk->trigger();
        QCOMPARE(
            fValue(QStringLiteral("SELECT concat_ws(' ', RefActivity, RefStation, RefShift, RefPeriod, "
                                  "RefCellarUse, RefCellarPro, isUsePor, IsUseSal) FROM Tbl_Mac_SetupMacro")),
            QStringLiteral("70 4 1 1 500 502 1 0"));
        QCOMPARE(window.ADO_SetupMacro->value(QStringLiteral("NameActivity")).toString(),
                 QStringLiteral("ساخت میز"));
    }
};

QTEST_MAIN(tst_MacroReception)
#include "tst_macroreception.moc"
