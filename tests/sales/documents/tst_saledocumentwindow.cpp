#include "AdministratorSession.h"
#include "FormMessages.h"
#include "ListAnswer.h"
#include "ModalAction.h"
#include "SaleWindowSession.h"
#include "TestDatabase.h"
#include "UserRoles.h"
#include "controls/MyDBGrid.h"
#include "controls/MyEdit.h"
#include "data/Registry.h"
#include "data/Services.h"
#include "data/Session.h"
#include "documents/Unit_Sal_FullDes.h"
#include "documents/Unit_Sal_Functions.h"
#include "documents/Unit_Sal_SaleDocumentSettings.h"
#include "documents/Unit_Sal_SaleDocuments.h"
#include "forms/ScriptedResponder.h"
#include "forms/Unit_MultiList.h"
#include "items/Unit_Clr_Quantity.h"
#include "master/Unit_Sal_CustomerAddress.h"
#include "master/Unit_Sal_OtherAddress.h"
#include "master/Unit_Sal_TableDocuments.h"
#include "pricing/Unit_Sal_DocumentFactors.h"
#include "text/Money.h"
#include "trade/Unit_Sal_TradeRows.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QScreen>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>

using namespace UserRoles;

Q_DECLARE_METATYPE(QList<int>)

namespace {
// A step of a process: form, priority, kind, code, and the switches the opening reads.
SaleProcessStep step(int form, int priority, int kind, bool cellar = false, bool costCenter = false)
{
    SaleProcessStep s;
    s.form = form;
    s.priority = priority;
    s.indexKind = kind;
    s.formName = QStringLiteral("فرم %1").arg(form);
    s.formCode = QString::number(kind);
    s.cellar = cellar;
    s.costCenter = costCenter;
    return s;
}

// Every switch of a sale form the layout reads, off.
const QString SwitchesOff = QStringLiteral(
    "UPDATE Sal.Tbl_DefineForm SET ReceiptMethod = 0, PreReceipt = 0, Serial = 0, NoDetection = 0, DayNo = 0,"
    " DateDetection = 0, Cellar = 0, DCellar = 0, BarCode = 0, UseSupplier = 0, Treaty = 0, Amount = 0,"
    " ExternalSale = 0, Tolerance = 0, DSaleMethod = 0, DDeliverySite = 0, DReceiptMethod = 0, DProject = 0,"
    " ReciveVoucher = 0, RowSerial = 0, CodeSpecial = 0, DSaleCenter = 0, UseAllDocementList = 0,"
    " UseDeliveryStatus = 0, RejectDes = 0, StartColumn = 4 WHERE Company = 1 AND RecNo = 15");
} // namespace

// The sale document window as a new installation's first administrator opens it from a process of the
// sales menu. Forms of company 1: 10 pro-forma, 11 invoice, 12 a warehouse form (kind 1101), 13 an
// invoice of cost centres, 14 a return, 15 the form whose switches the layout cases set. Processes: 1 (10,
// 11), 2 (12, 11), 3 inactive (10), 4 starting from form 11 of process 1 (14), 5 (10, 13), 6 (15).
class tst_SaleDocumentWindow : public QObject
{
    Q_OBJECT

    AdministratorSession session;
    static constexpr int Clerk = 6;
    const QString Password = QStringLiteral("Pass 1234!");
    int vAdministrator = 0;

    std::unique_ptr<TForm_Sal_SaleDocuments> open(int form, int process)
    {
        auto window = std::make_unique<TForm_Sal_SaleDocuments>(session.mainWindow.get());
        window->pManageForm(form, process);
        return window;
    }

    // The window opened on a new document of `form` in `process`.
    std::unique_ptr<TForm_Sal_SaleDocuments> openNew(int form, int process)
    {
        auto window = open(form, process);
        window->show();
        if (!QTest::qWaitForWindowExposed(window.get())) return {};
        window->AclNew->trigger();
        return window->AclOk->isEnabled() ? std::move(window) : nullptr;
    }

    // The basis action with the first basis document of its list chosen: the list's basis numbers.
    static QStringList pickFirstBasis(TForm_Sal_SaleDocuments &window)
    {
        QStringList offered;
        pAnswerNextList([&offered](TForm_MultiList &list) {
            offered = fListColumn(list, QStringLiteral("BasisNo"));
            return true;
        });
        ScriptedResponder::clear();
        window.AclSelectForm->trigger();
        return offered;
    }

    // A new document typed into the window: its number and date, customer 000007, sale centre, method and
    // site 1, the first receipt method, and one row of service SV1, quantity 1, at `rate` when one is given.
    static void typeServiceDocument(TForm_Sal_SaleDocuments &window, const QString &number,
                                    const QString &date, const QString &rate = {})
    {
        window.AclNew->trigger();
        window.MyEdit_RDocumentNo->setText(number);
        window.MyEdit_DocumentDate->setText(date);
        window.MyEdit_CustomerCode->setFocus();
        QTest::keyClicks(window.MyEdit_CustomerCode, QStringLiteral("000007"));
        for (QComboBox *box : {window.DBLookupCombo_SaleCenter, window.DBLookupCombo_SaleMethod,
                               window.DBLookupCombo_DeliverySite})
            box->setCurrentIndex(box->findData(1));
        window.ComboBox_RcptMethod->setCurrentIndex(0);
        window.Rows->AclInsertExecute();
        DataSet &r = window.Rows->ADO_Exportation;
        r.edit();
        r.setValue(QStringLiteral("DRefServiceName"), 2);
        r.setValue(QStringLiteral("CodeObject"), QStringLiteral("SV1"));
        r.post();
        window.Rows->pManageData(tcCodeObject);
        r.edit();
        r.setValue(QStringLiteral("Qty"), QStringLiteral("1"));
        r.post();
        window.Rows->pManageData(tcQty);
        if (rate.isEmpty()) return;
        r.edit();
        r.setValue(QStringLiteral("Rate"), rate);
        r.post();
        window.Rows->pManageData(tcRate);
    }

    static bool shown(const QWidget *window, const char *name)
    {
        // Hidden by the layout itself, whichever page it stands on.
        const auto *w = window->findChild<QWidget *>(QLatin1String(name));
        return w && !w->isHidden();
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(SaleWindowSession::fOpenAsAdministrator(session));
        vAdministrator = Session.UserCode;
        const QString year = Session.FiscalYearStart;
        QVERIFY(fRun(QStringLiteral(
            "INSERT INTO Sal.Tbl_DefineForm (Company, RecNo, FormCode, FormName, IndexKind, IndexSpecial, "
            "CostCenter,"
            " Cellar, Amount)"
            " VALUES (1, 10, '010', 'پیش فاکتور', 3001, 1, 0, 1, 1), (1, 11, '011', 'فاکتور فروش', 3002, 2, "
            "0, 1, 1),"
            " (1, 12, '1101', 'حواله انبار', 1101, NULL, 0, 1, 0), (1, 13, '013', 'فاکتور مرکز', 3004, 2, 1, "
            "1, 1),"
            " (1, 14, '014', 'برگشت از فروش', 3003, 3, 0, 1, 1), (1, 15, '015', 'فرم آزمون', 3005, 1, 0, 0, "
            "0);"
            "INSERT INTO Sal.Tbl_DefineProcess (Company, RecNo, ProcessCode, ProcessName, IsActive, "
            "RefStartForm,"
            " RefStartProcess) VALUES (1, 1, '001', 'فروش نقدی', 1, NULL, NULL), (1, 2, '002', 'فروش از "
            "حواله', 1,"
            " NULL, NULL), (1, 3, '003', 'فروش قدیم', 0, NULL, NULL), (1, 4, '004', 'برگشت', 1, 11, 1),"
            " (1, 5, '005', 'فروش مرکز', 1, NULL, NULL), (1, 6, '006', 'آزمون', 1, NULL, NULL);"
            "INSERT INTO Sal.Tbl_ProcessForm (Company, RecNo, RefProcess, RefForm, Priority, Conf, Cancel, "
            "Finish)"
            " VALUES (1, 1, 1, 10, 1, 1, 0, 0), (1, 2, 1, 11, 2, 1, 1, 0), (1, 3, 2, 12, 1, 0, 0, 0),"
            " (1, 4, 2, 11, 2, 1, 0, 0), (1, 5, 3, 10, 1, 1, 0, 0), (1, 6, 4, 14, 1, 1, 0, 1),"
            " (1, 7, 5, 10, 1, 0, 0, 0), (1, 8, 5, 13, 2, 0, 0, 0), (1, 9, 6, 15, 1, 0, 0, 0);"
            "INSERT INTO Sal.Tbl_DefineCustomer (Company, RecNo, CustomerCode, IsActive, IndexClass) VALUES"
            " (1, 7, '000007', 1, 1), (2, 7, '000007', 1, 1);"
            "INSERT INTO Tbl_Acc_DefineCostCenter (Company, RecNo, CodeCostCenter, NameCostCenter, Active, "
            "IndexTypeTask)"
            " VALUES (1, 60, '60', 'مرکز شمال', 1, 1);"
            "INSERT INTO Sal.Tbl_DefineSaleCenter (Company, RecNo, RefFormal, SaleCenterCode, IsActive)"
            " VALUES (1, 1, 60, '01', 1);"
            "INSERT INTO Sal.Tbl_GroupCustomer (Company, RecNo, IndexKind, RNChild, GroupCode, GroupName) "
            "VALUES"
            " (1, 20, 1, 0, '', 'مشتري'), (1, 21, 1, 20, '01', 'عمده');"
            "INSERT INTO Sal.Tbl_GroupCustomerDetail (Company, RecNo, RefGroup, RefCustomer) VALUES (1, 1, "
            "21, 7);"
            "INSERT INTO Sal.Tbl_DefineSaleMethod (Company, RecNo, MethodCode, MethodName, IsActive)"
            " VALUES (1, 1, '01', 'حضوری', 1);"
            "INSERT INTO Sal.Tbl_DefineDeliverySite (Company, RecNo, SiteCode, SiteName, IsActive)"
            " VALUES (1, 1, '01', 'فروشگاه', 1);"
            // Serial numbers of kind 3005 typed from 100 to 999; document numbers of form 11 issued from 1
            // to 500 this year and by another row from next year, of form 10 by a row of last year.
            "INSERT INTO Tbl_Main_DefineFiscalYear (RecNo, Company, FiscalYear, StartFiscalYear, "
            "EndFiscalYear)"
            " VALUES (91, 1, '1402', '1402/01/01', '1402/12/29'), (92, 1, '1403', '1403/01/01', "
            "'1403/12/30'),"
            " (93, 1, '1404', '1404/01/01', '1404/12/29');"
            "INSERT INTO Tbl_Main_FiscalYearNumber (Company, RecNo, StartFiscalYear, Automatic, StartNumber,"
            " EndNumber) VALUES (1, 51, '1403/01/01', 0, 100, 999);"
            "INSERT INTO Tbl_Main_DocumentNumber (Company, RecNo, IndexDocument) VALUES (1, 51, 3005);"
            "INSERT INTO Sal.Tbl_DocumentNo (Company, RecNo, RefForm, StartFiscalYear, Automatic, Date, "
            "MinNo,"
            " MaxNo) VALUES (1, 1, 11, '1403/01/01', 1, 1, 1, 500), (1, 2, 11, '1404/01/01', 1, 1, 1, 900),"
            " (1, 3, 10, '1402/01/01', 1, 1, 10, 20);")));
        QVERIFY(
            fRun(QStringLiteral(
                     "INSERT INTO Sal.Tbl_HeadDocument (Company, RecNo, FiscalYear, DocumentNo, FinalNo,"
                     " IndexDocument, DocumentDate, RefForm, RefProcess, RefCustomer, IndexStatus, SumAmount,"
                     " SumTot, PreAmountTot, IssuantID) VALUES"
                     " (1, 100, ?, 1, 'R 1', 3002, '1403/02/01', 11, 1, 7, 1, 1500, 1650, 150, ?),"
                     " (1, 101, ?, 2, 'R 2', 3002, '1403/03/01', 11, 1, 7, 2, 3000, 3000, 0, ?),"
                     " (1, 300, ?, 10, '10', 3001, '1403/02/01', 10, 3, 7, 1, 10, 10, 0, ?),"
                     " (2, 900, ?, 1, '1', 3002, '1403/02/01', 11, 1, 7, 1, 10, 10, 0, 1);"),
                 {year, vAdministrator, year, vAdministrator, year, vAdministrator, year}));
        // The clerk may see the documents' amounts (right 3341).
        pAddUser(Clerk, QStringLiteral("فروشنده"), Password, {3341});
    }

    void init() { ScriptedResponder::clear(); }

    void cleanupTestCase() { session.pClose(); }

    // Where a form stands in its process: first form, a form on a sale form, on a warehouse form, a first
    // form on another process's form; the next kind, the basis, and which header values it inherits.
    void placeInProcess_data()
    {
        QTest::addColumn<int>("form");
        QTest::addColumn<int>("startForm");
        QTest::addColumn<int>("startProcess");
        QTest::addColumn<int>("firstForm");
        QTest::addColumn<int>("nextDocument");
        QTest::addColumn<int>("priorDocument");
        QTest::addColumn<int>("basisProcess");
        QTest::addColumn<bool>("firstFormSal");
        QTest::addColumn<int>("tagCellar");
        QTest::addColumn<bool>("cellarLocked");
        QTest::addColumn<int>("tagDeliverySite");
        // Chain: 20 warehouse kind 1101 (code 1101, warehouse), 21 sale 3001 (warehouse), 22 sale 3002.
        QTest::newRow("first form") << 20 << 0 << 0 << 1 << 3001 << 0 << 0 << true << 0 << false << 0;
        QTest::newRow("on a warehouse form")
            << 21 << 0 << 0 << 3 << 3002 << 1101 << 9 << true << 1 << true << 0;
        QTest::newRow("on a sale form, last")
            << 22 << 0 << 0 << 2 << 0 << 3001 << 9 << false << 2 << true << 1;
        QTest::newRow("start form of another process")
            << 20 << 40 << 8 << 4 << 3001 << 3010 << 8 << false << 2 << false << 1;
        QTest::newRow("start form, any process")
            << 20 << 40 << 0 << 4 << 3001 << 3010 << 0 << true << 0 << false << 0;
    }
    void placeInProcess()
    {
        QFETCH(int, form);
        QFETCH(int, startForm);
        QFETCH(int, startProcess);
        SaleProcessChain process;
        process.recNo = 9;
        process.active = true;
        process.refStartForm = startForm;
        process.refStartProcess = startProcess;
        process.startIndexKind = startForm ? 3010 : 0;
        process.steps = {step(20, 1, 1101, true), step(21, 2, 3001, true), step(22, 3, 3002)};
        const SaleFormPlace place = fPlaceForm(process, form);
        QVERIFY(place.found);
        QTEST(place.firstForm, "firstForm");
        QTEST(place.nextDocument, "nextDocument");
        QTEST(place.priorDocument, "priorDocument");
        QTEST(place.basisProcess, "basisProcess");
        QTEST(place.firstFormSal, "firstFormSal");
        QTEST(place.tagCellar, "tagCellar");
        QTEST(place.inherited(place.tagCellar), "cellarLocked");
        QTEST(place.tagDeliverySite, "tagDeliverySite");
        QCOMPARE(place.tagCustomer, place.firstForm >= 2 ? 1 : 0);
        QCOMPARE(fPlaceForm(process, 99).found, false);
    }

    // The form's switches lay out the window: each case sets them on form 15 and opens it; the parts
    // named show, the others hide, and so do the row columns; the cursor's first column follows.
    void layout_data()
    {
        QTest::addColumn<QString>("switches");
        QTest::addColumn<QStringList>("shownControls");
        QTest::addColumn<QStringList>("hiddenControls");
        QTest::addColumn<QList<int>>("shownColumns");
        QTest::addColumn<QList<int>>("hiddenColumns");
        QTest::addColumn<int>("startColumn");
        const QStringList all{"MyEdit_CellarCode",    "ComboBox_RcptMethod",
                              "MyEdit_PreAmount",     "MyEdit_SerialNo",
                              "MyEdit_NoDetection",   "MyEdit_DayNo",
                              "MyEdit_DateDetection", "MyEdit_SupplierCode",
                              "MyEdit_TreatyCode",    "MyEdit_Project",
                              "Panel_Amount",         "Panel_Currency",
                              "Panel_PreReceipt",     "CheckBox_UseAllDocementList",
                              "DatePicker_1",         "StaticText_DeliveryStatus",
                              "MyEdit_Form",          "StaticText_Document"};
        const QList<int> rowSwitched{tcAdvertNo,     tcCodeCellar,     tcNameCellar,       tcBarCode,
                                     tcToleranceQty, tcRate,           tcAmount,           tcNameValuta,
                                     tcCurRate,      tcCurAmount,      tcCurEqualRate,     tcDCodeSaleCenter,
                                     tcDCodeProject, tcSaleMethodName, tcDeliverySiteName, tcRcptMethodName,
                                     tcSerialObject, tcCodeSpecial,    tcMasterObjectName, tcMasterAmount,
                                     tcMasterScruple};
        const auto without = [](QList<int> list, const QList<int> &taken) {
            for (int t : taken)
                list.removeAll(t);
            return list;
        };
        const auto others = [&all](const QStringList &shown) {
            QStringList rest = all;
            for (const QString &s : shown)
                rest.removeAll(s);
            return rest;
        };
        // A form of role 1 shows the accounting reference.
        QTest::newRow("all off") << QString() << QStringList{"StaticText_Document"}
                                 << others({"StaticText_Document"}) << QList<int>{tcCodeObject, tcQty, tcDes}
                                 << rowSwitched << int(tcCodeObject);
        QTest::newRow("amounts without currency")
            << "Amount = 1, ExternalSale = 0" << QStringList{"Panel_Amount"} << QStringList{"Panel_Currency"}
            << QList<int>{tcRate, tcAmount}
            << QList<int>{tcNameValuta, tcCurRate, tcCurAmount, tcCurEqualRate} << int(tcCodeObject);
        QTest::newRow("currency needs amounts")
            << "Amount = 0, ExternalSale = 1" << QStringList{}
            << QStringList{"Panel_Amount", "Panel_Currency"} << QList<int>{}
            << QList<int>{tcRate, tcAmount, tcNameValuta, tcCurRate} << int(tcCodeObject);
        QTest::newRow("currency") << "Amount = 1, ExternalSale = 1"
                                  << QStringList{"Panel_Amount", "Panel_Currency"} << QStringList{}
                                  << QList<int>{tcRate, tcNameValuta, tcCurRate, tcCurAmount, tcCurEqualRate}
                                  << QList<int>{} << int(tcCodeObject);
        QTest::newRow("header warehouse only")
            << "Cellar = 1, StartColumn = 3" << QStringList{"MyEdit_CellarCode"} << QStringList{}
            << QList<int>{} << QList<int>{tcCodeCellar, tcNameCellar} << 3;
        QTest::newRow("warehouse per row")
            << "Cellar = 1, DCellar = 1" << QStringList{"MyEdit_CellarCode"} << QStringList{}
            << QList<int>{tcCodeCellar, tcNameCellar} << QList<int>{} << int(tcCodeCellar);
        QTest::newRow("row warehouse needs the header's")
            << "DCellar = 1, StartColumn = 5" << QStringList{} << QStringList{"MyEdit_CellarCode"}
            << QList<int>{} << QList<int>{tcCodeCellar, tcNameCellar} << int(tcCodeObject);
        QTest::newRow("barcode keeps its start column")
            << "BarCode = 1, StartColumn = 6" << QStringList{} << QStringList{} << QList<int>{tcBarCode}
            << QList<int>{} << int(tcBarCode);
        QTest::newRow("header parts")
            << "ReceiptMethod = 1, PreReceipt = 1, Serial = 1, NoDetection = 1, DayNo = 1, DateDetection = 1,"
               " UseSupplier = 1, Treaty = 1, UseAllDocementList = 1, UseDeliveryStatus = 1"
            << QStringList{"ComboBox_RcptMethod",
                           "MyEdit_PreAmount",
                           "Panel_PreReceipt",
                           "MyEdit_SerialNo",
                           "MyEdit_NoDetection",
                           "MyEdit_DayNo",
                           "MyEdit_DateDetection",
                           "MyEdit_SupplierCode",
                           "MyEdit_TreatyCode",
                           "MyEdit_Project",
                           "CheckBox_UseAllDocementList",
                           "DatePicker_1",
                           "StaticText_DeliveryStatus"}
            << QStringList{"MyEdit_CellarCode", "Panel_Amount"} << QList<int>{} << rowSwitched
            << int(tcCodeObject);
        QTest::newRow("row switches")
            << "Tolerance = 1, DSaleMethod = 1, DDeliverySite = 1, DReceiptMethod = 1, DProject = 1,"
               " ReciveVoucher = 1, RowSerial = 1, CodeSpecial = 1, DSaleCenter = 1, RejectDes = 1"
            << QStringList{} << QStringList{}
            << QList<int>{tcToleranceQty, tcSaleMethodName,   tcDeliverySiteName, tcRcptMethodName,
                          tcDCodeProject, tcMasterObjectName, tcMasterAmount,     tcMasterScruple,
                          tcSerialObject, tcCodeSpecial,      tcDCodeSaleCenter}
            << without(rowSwitched, {tcToleranceQty, tcSaleMethodName, tcDeliverySiteName, tcRcptMethodName,
                                     tcDCodeProject, tcMasterObjectName, tcMasterAmount, tcMasterScruple,
                                     tcSerialObject, tcCodeSpecial, tcDCodeSaleCenter})
            << int(tcCodeObject);
    }
    void layout()
    {
        QFETCH(QString, switches);
        QVERIFY(fRun(SwitchesOff));
        if (!switches.isEmpty())
            QVERIFY(fRun(QStringLiteral("UPDATE Sal.Tbl_DefineForm SET %1 WHERE Company = 1 AND RecNo = 15")
                             .arg(switches)));
        const auto window = open(15, 6);
        QCOMPARE(fShownMessages(), QStringList());
        QCOMPARE(window->windowTitle(), QStringLiteral("آزمون _ فرم آزمون"));
        QFETCH(QStringList, shownControls);
        QFETCH(QStringList, hiddenControls);
        for (const QString &name : shownControls)
            QVERIFY2(shown(window.get(), qPrintable(name)), qPrintable(name));
        for (const QString &name : hiddenControls)
            QVERIFY2(!shown(window.get(), qPrintable(name)), qPrintable(name));
        TDBGridColumns &columns = window->MyDBGrid_Exportation->Columns();
        QFETCH(QList<int>, shownColumns);
        QFETCH(QList<int>, hiddenColumns);
        for (int c : shownColumns)
            QVERIFY2(columns[c]->Visible(), qPrintable(QString::number(c)));
        for (int c : hiddenColumns)
            QVERIFY2(!columns[c]->Visible(), qPrintable(QString::number(c)));
        QTEST(window->vStartColumn, "startColumn");
        if (switches.contains(QRegularExpression(QStringLiteral("(^|, )Serial = 1")))) {
            QVERIFY(!window->vAutoSerial);
            QCOMPARE(window->MyEdit_SerialNo->MinValue(), 100.0);
        }
        QCOMPARE(window->vException, switches.contains(QStringLiteral("RejectDes")) ? int(tcDes) : -1);
        // The agreement details of a form of role 1 with agreements.
        const auto *agreement = window->findChild<QAction *>(QStringLiteral("BtnReciveVoucher"));
        QVERIFY(agreement);
        QCOMPARE(agreement->isVisible(), switches.contains(QStringLiteral("ReciveVoucher = 1")));
    }

    // An invoice built from a confirmed pro-forma: the basis action lists the pro-forma, and the one chosen
    // gives the new header its customer, centre, texts and advance payment and the buffer its open rows,
    // whose basis the save keeps.
    void invoiceFromProforma()
    {
        QVERIFY(fRunAsSteps(
            QStringLiteral(
                "UPDATE Sal.Tbl_DefineForm SET Cellar = 0, MultiUse = 1 WHERE Company = 1 AND RecNo IN (10, "
                "11);"
                "INSERT INTO Sal.Tbl_DefineService (Company, RecNo, ServiceCode, ServiceName, RNScruple,"
                " KindService, Active) VALUES (1, 8, 'SV8', 'حمل', 101, 0, 1);"
                "INSERT INTO Sal.Tbl_HeadDocument (Company, RecNo, FiscalYear, DocumentNo, FinalNo,"
                " IndexDocument, DocumentDate, RefForm, RefProcess, RefCustomer, RefGroupCustomer,"
                " RefSaleCenter, RefSaleMethod, RefDeliverySite, IndexRcptMethod, IndexStatus, IssuantID,"
                " FullDes, RecieptClause, DeliveryDate, PreAmount)"
                " VALUES (1, 400, '%1', 12, 'P 12', 3001, '1403/02/01', 10, 1, 7, 21, 1, 1, 1, 1, 2, %2,"
                " 'بسته بندی ویژه', 'سی روزه', '1403/02/20', 1000);"
                "INSERT INTO Sal.Tbl_DetailDocument (Company, DRecNo, RefRecNo, Row, KindOfService, RNObject,"
                " RNScruple, Qty, PriQty, Rate, DIndexStatus) VALUES (1, 4001, 400, 1, 2, 8, 101, 5, 5, "
                "2000, 2)")
                .arg(Session.FiscalYearStart)
                .arg(vAdministrator)));
        const auto restore = qScopeGuard([] {
            QVERIFY(fRunAsSteps(QStringLiteral(
                "DELETE FROM Sal.Tbl_HeadDocument WHERE Company = 1 AND (RecNo = 400 OR RefPriorForm = 400);"
                "DELETE FROM Sal.Tbl_DefineService WHERE Company = 1 AND RecNo = 8;"
                "UPDATE Sal.Tbl_DefineForm SET Cellar = 1 WHERE Company = 1 AND RecNo IN (10, 11)")));
        });
        const auto window = openNew(11, 1);
        QVERIFY(window);
        // Until a basis is named the invoice is priced as one typed from nothing: its centre and method
        // are the user's, its rows priced from the declarations.
        QVERIFY(window->DBLookupCombo_SaleCenter->isEnabled());
        QVERIFY(window->DBLookupCombo_SaleMethod->isEnabled());
        QVERIFY(!window->MyEdit_SellerCode->isReadOnly());
        QCOMPARE(window->Rows->fSettings().pricedEarlier, 0);
        const QStringList offered = pickFirstBasis(*window);
        QCOMPARE(fShownMessages().join(u'|'), QString());
        QCOMPARE(offered, QStringList{QStringLiteral("P 12")});
        QCOMPARE(window->MyEdit_CustomerCode->text(), QStringLiteral("000007"));
        QCOMPARE(window->MyEdit_Form->text(), QStringLiteral("P 12"));
        QCOMPARE(window->Label_Form->text(), QStringLiteral("پیش فاکتور :"));
        QCOMPARE(window->DBLookupCombo_SaleCenter->currentData().toInt(), 1);
        // The basis's centre, method and seller, and its prices, are kept.
        QVERIFY(!window->DBLookupCombo_SaleCenter->isEnabled());
        QVERIFY(!window->DBLookupCombo_SaleMethod->isEnabled());
        QVERIFY(window->MyEdit_SellerCode->isReadOnly());
        QCOMPARE(window->Rows->fSettings().pricedEarlier, window->vPlace.amountForms);
        const DataSet &rows = window->Rows->ADO_Exportation;
        QCOMPARE(rows.recordCount(), 1);
        QCOMPARE(rows.asString(QStringLiteral("AdvertNo")), QStringLiteral("P 12"));
        QCOMPARE(rows.asString(QStringLiteral("NameObject")), QStringLiteral("حمل"));
        ScriptedResponder::clear();
        window->AclOk->trigger();
        QCOMPARE(fShownMessages().join(u'|'), QString());
        QCOMPARE(fValue(QStringLiteral(
                     "SELECT concat_ws(',', h.RefPriorForm, h.RefCustomer, d.RecNoAdvert, d.IndexAdvert,"
                     " trim_scale(d.Qty), trim_scale(d.Rate)) FROM Sal.Tbl_HeadDocument h"
                     " JOIN Sal.Tbl_DetailDocument d ON d.Company = h.Company AND d.RefRecNo = h.RecNo"
                     " WHERE h.Company = 1 AND h.RefPriorForm = 400")),
                 QStringLiteral("400,7,4001,3001,5,2000"));
        // Its description, payment terms, delivery date and advance payment come with it.
        QCOMPARE(fValue(QStringLiteral("SELECT concat_ws('|', FullDes, RecieptClause, DeliveryDate,"
                                       " trim_scale(PreAmount)) FROM Sal.Tbl_HeadDocument"
                                       " WHERE Company = 1 AND RefPriorForm = 400")),
                 QStringLiteral("بسته بندی ویژه|سی روزه|1403/02/20|1000"));
        window->close();
    }

    // With no basis document to take, the basis action says what narrows the list instead of showing it
    // empty; a return form standing in a sale process also says that delivered rows are not open there
    // and where a return process is made (the clerk's return found an empty list).
    void emptyBasisSaysWhy_data()
    {
        QTest::addColumn<int>("form");
        QTest::addColumn<QString>("message");
        const QString none = QStringLiteral("هيچ «%1» با رديف باز تا تاريخ 1403/02/01 نيست.");
        QTest::newRow("invoice") << 11 << none.arg(QStringLiteral("پیش فاکتور"));
        QTest::newRow("return in a sale process")
            << 14
            << none.arg(QStringLiteral("فاکتور فروش")) +
                   QStringLiteral(
                       "\nبرگشت از فروش در فرآيند فروش «فروش آزمون» تنها رديف هاي تحويل نشده «فاکتور "
                       "فروش» را برمي گرداند؛ براي برگشت کالاي تحويل شده در «فرآيند فروش» > «معرفي "
                       "فرآيند» فرآيندي از نوع «برگشت از فروش» با فرم شروع «فاکتور فروش» بسازيد و "
                       "برگشت را در آن ثبت کنيد.");
    }
    void emptyBasisSaysWhy()
    {
        QFETCH(int, form);
        QFETCH(QString, message);
        QVERIFY(fRunAsSteps(QStringLiteral(
            "INSERT INTO Sal.Tbl_DefineProcess (Company, RecNo, ProcessCode, ProcessName, IsActive) VALUES"
            " (1, 7, '007', 'فروش آزمون', 1);"
            "INSERT INTO Sal.Tbl_ProcessForm (Company, RecNo, RefProcess, RefForm, Priority, Conf, Cancel, "
            "Finish)"
            " VALUES (1, 20, 7, 10, 1, 1, 0, 0), (1, 21, 7, 11, 2, 1, 0, 0), (1, 22, 7, 14, 3, 1, 0, 0)")));
        const auto restore = qScopeGuard([] {
            QVERIFY(fRunAsSteps(
                QStringLiteral("DELETE FROM Sal.Tbl_ProcessForm WHERE Company = 1 AND RefProcess = 7;"
                               "DELETE FROM Sal.Tbl_DefineProcess WHERE Company = 1 AND RecNo = 7")));
        });
        const auto window = open(form, 7);
        window->AclNew->trigger();
        window->MyEdit_DocumentDate->setText(QStringLiteral("1403/02/01"));
        ScriptedResponder::clear();
        bool listed = false;
        pAnswerNextList([&listed](TForm_MultiList &) {
            listed = true;
            return false;
        });
        window->AclSelectForm->trigger();
        QVERIFY(!listed);
        QCOMPARE(fShownMessages(), QStringList{message});
        QVERIFY(window->AclOk->isEnabled());
        window->AclUndo->trigger();
    }

    // A return in a return process (4) made on an invoice of the sale process it starts from (form 11 of
    // process 1): when the invoice form keeps a warehouse the return takes the invoice's, as a basis in the
    // same process gives it, and is saved with it and with the basis's kind; when the invoice form keeps
    // none, the return asks for its own warehouse and says why and where a form's warehouse is set.
    void returnOnAnotherProcessInvoice_data()
    {
        QTest::addColumn<bool>("invoiceCellar");
        QTest::addColumn<QString>("message");
        QTest::newRow("the invoice form keeps a warehouse") << true << QString();
        QTest::newRow("the invoice form keeps none")
            << false
            << QStringLiteral("انبار مورد نظر را انتخاب کنيد.\n"
                              "فرم «فاکتور فروش» که مبناي اين سند است انبار ندارد: انبار را در سربرگ همين "
                              "سند برگزينيد، يا در «فرآيند فروش» > «معرفي فرم فروش» فرم «فاکتور فروش» را "
                              "برگزينيد و در «تنظيمات» > «جزئيات بالاي فرم» «نوع موجودی» را تيک بزنيد.");
    }
    void returnOnAnotherProcessInvoice()
    {
        QFETCH(bool, invoiceCellar);
        QFETCH(QString, message);
        QVERIFY(fRunAsSteps(
            QStringLiteral(
                "UPDATE Sal.Tbl_DefineProcess SET IndexTypeProcess = 2 WHERE Company = 1 AND RecNo = 4;"
                "UPDATE Sal.Tbl_DefineForm SET Cellar = %3, MultiUse = 1 WHERE Company = 1 AND RecNo = 11;"
                "INSERT INTO Tbl_Clr_DefineCellarKind (RecNo, Company, CodeKind, NameKind, IsAllCellar,"
                " IsAsset) VALUES (15, 1, '15', 'کالای برگشتی', 0, 0);"
                "INSERT INTO Tbl_Clr_DefineCellar (RecNo, Company, CodeCellar, NameCellar, Active) VALUES"
                " (510, 1, '510', 'انبار برگشت', 1);"
                "INSERT INTO Tbl_Clr_CellarKind (RecNo, Company, RefCellar, RefKind) VALUES (15, 1, 510, 15);"
                "INSERT INTO Sal.Tbl_DetailForm (Company, DRecNo, RefRecNo, RefCellarKind) VALUES (1, 15, 14,"
                " 15);"
                "INSERT INTO Tbl_Clr_PermissionCellar (RecNo, Company, RNCellar, UserID, ViewDocument,"
                " InsertDocument, Active) VALUES (65, 1, 510, %2, 1, 1, 1);"
                "INSERT INTO Sal.Tbl_DocumentNo (Company, RecNo, RefForm, StartFiscalYear, Automatic, Date,"
                " MinNo, MaxNo) VALUES (1, 15, 14, '1403/01/01', 1, 1, 1, 500);"
                "INSERT INTO Sal.Tbl_DefineService (Company, RecNo, ServiceCode, ServiceName, RNScruple,"
                " KindService, Active) VALUES (1, 9, 'SV9', 'نصب', 101, 0, 1);"
                "INSERT INTO Sal.Tbl_HeadDocument (Company, RecNo, FiscalYear, DocumentNo, FinalNo,"
                " IndexDocument, DocumentDate, RefForm, RefProcess, RefCustomer, RefGroupCustomer, RefCellar,"
                " RefSaleCenter, RefSaleMethod, RefDeliverySite, IndexRcptMethod, IndexStatus, IssuantID)"
                " VALUES (1, 410, '%1', 41, 'F 41', 3002, '1403/02/01', 11, 1, 7, 21, %4, 1, 1, 1, 1, 2,"
                " %2);"
                "INSERT INTO Sal.Tbl_DetailDocument (Company, DRecNo, RefRecNo, Row, KindOfService, RNObject,"
                " RNScruple, Qty, PriQty, Rate, DIndexStatus) VALUES (1, 4101, 410, 1, 2, 9, 101, 5, 5, "
                "2000, 2)")
                .arg(Session.FiscalYearStart)
                .arg(vAdministrator)
                .arg(invoiceCellar ? 1 : 0)
                .arg(invoiceCellar ? QStringLiteral("510") : QStringLiteral("NULL"))));
        const auto restore = qScopeGuard([] {
            QVERIFY(fRunAsSteps(QStringLiteral(
                "DELETE FROM Sal.Tbl_HeadDocument WHERE Company = 1 AND (RecNo = 410 OR RefPriorForm = 410);"
                "DELETE FROM Sal.Tbl_DefineService WHERE Company = 1 AND RecNo = 9;"
                "DELETE FROM Sal.Tbl_DocumentNo WHERE Company = 1 AND RecNo = 15;"
                "DELETE FROM Tbl_Clr_PermissionCellar WHERE Company = 1 AND RecNo = 65;"
                // A form keeping a warehouse keeps a kind: the return's goes while it keeps none.
                "UPDATE Sal.Tbl_DefineForm SET Cellar = 0 WHERE Company = 1 AND RecNo = 14;"
                "DELETE FROM Sal.Tbl_DetailForm WHERE Company = 1 AND DRecNo = 15;"
                "DELETE FROM Tbl_Clr_CellarKind WHERE Company = 1 AND RecNo = 15;"
                "DELETE FROM Tbl_Clr_DefineCellar WHERE Company = 1 AND RecNo = 510;"
                "DELETE FROM Tbl_Clr_DefineCellarKind WHERE Company = 1 AND RecNo = 15;"
                "UPDATE Sal.Tbl_DefineForm SET Cellar = 1 WHERE Company = 1 AND RecNo IN (11, 14);"
                "UPDATE Sal.Tbl_DefineProcess SET IndexTypeProcess = 1 WHERE Company = 1 AND RecNo = 4")));
        });
        const auto window = openNew(14, 4);
        QVERIFY(window);
        window->MyEdit_DocumentDate->setText(QStringLiteral("1403/02/05"));
        QCOMPARE(window->MyEdit_CellarCode->text(), QString());
        const QStringList offered = pickFirstBasis(*window);
        QCOMPARE(fShownMessages().join(u'|'), message);
        if (!message.isEmpty()) {
            QVERIFY(offered.isEmpty());
            window->AclUndo->trigger();
            return;
        }
        QCOMPARE(offered, QStringList{QStringLiteral("F 41")});
        QCOMPARE(window->MyEdit_Form->text(), QStringLiteral("F 41"));
        QCOMPARE(window->MyEdit_CustomerCode->text(), QStringLiteral("000007"));
        QCOMPARE(window->MyEdit_CellarCode->text(), QStringLiteral("510"));
        QCOMPARE(window->MyEdit_CellarName->text(), QStringLiteral("انبار برگشت"));
        QCOMPARE(window->Rows->ADO_Exportation.recordCount(), 1);
        ScriptedResponder::clear();
        window->AclOk->trigger();
        QCOMPARE(fShownMessages().join(u'|'), QString());
        QCOMPARE(fValue(QStringLiteral(
                     "SELECT concat_ws(',', h.RefPriorForm, h.RefPriorIndex, h.RefCellar, h.RefCustomer,"
                     " d.RecNoAdvert, d.IndexAdvert, trim_scale(d.Qty)) FROM Sal.Tbl_HeadDocument h"
                     " JOIN Sal.Tbl_DetailDocument d ON d.Company = h.Company AND d.RefRecNo = h.RecNo"
                     " WHERE h.Company = 1 AND h.RefPriorForm = 410")),
                 QStringLiteral("410,3002,510,7,4101,3002,5"));
        window->close();
    }

    // A row is priced from the declarations when its service is entered; a price typed over the same open
    // declaration row stays while the date box is left unchanged, and a new date prices the rows again.
    void pricesFollowTheDate()
    {
        QVERIFY(fRunAsSteps(
            QStringLiteral(
                "INSERT INTO Tbl_Acc_DefineValuta (Company, RecNo, NameValuta, CodeValuta, CodeFormal)"
                " SELECT 1, 1, 'ریال', 1, '01' WHERE NOT EXISTS (SELECT 1 FROM Tbl_Acc_DefineValuta"
                " WHERE Company = 1 AND CodeValuta = 1);"
                "INSERT INTO Sal.Tbl_DefineService (Company, RecNo, ServiceCode, ServiceName, RNScruple,"
                " KindService, Active) VALUES (1, 9, 'SV9', 'بسته بندی', 101, 0, 1);"
                "INSERT INTO Sal.Tbl_HeadSalePrice (Company, RecNo, FiscalYear, DocumentNo, StartDate, "
                "RefValuta,"
                " RefIssuant, IndexStatus) SELECT 1, 71, '%1', 71, '1403/01/01', v.RecNo, %2, 1 FROM"
                " Tbl_Acc_DefineValuta v WHERE v.Company = 1 AND v.CodeValuta = 1;"
                "INSERT INTO Sal.Tbl_DetailSalePrice (Company, DRecNo, RefRecNo, Row, KindOfService, "
                "RefObject,"
                " RefScruple, LowQty, HighQty, Rate, IndexTypePrice) VALUES (1, 701, 71, 1, 2, 9, 101, 1, "
                "100, 1000, 2);"
                "UPDATE Sal.Tbl_HeadSalePrice SET IndexStatus = 2 WHERE Company = 1 AND RecNo = 71;"
                "INSERT INTO Sal.Tbl_HeadSalePrice (Company, RecNo, FiscalYear, DocumentNo, StartDate, "
                "RefValuta,"
                " RefIssuant, IndexStatus) SELECT 1, 72, '%1', 72, '1403/04/01', v.RecNo, %2, 1 FROM"
                " Tbl_Acc_DefineValuta v WHERE v.Company = 1 AND v.CodeValuta = 1;"
                "INSERT INTO Sal.Tbl_DetailSalePrice (Company, DRecNo, RefRecNo, Row, KindOfService, "
                "RefObject,"
                " RefScruple, LowQty, HighQty, Rate, IndexTypePrice) VALUES (1, 702, 72, 1, 2, 9, 101, 1, "
                "100, 1500, 2);"
                "UPDATE Sal.Tbl_HeadSalePrice SET IndexStatus = 2 WHERE Company = 1 AND RecNo = 72;")
                .arg(Session.FiscalYearStart)
                .arg(vAdministrator)));
        const auto restore = qScopeGuard([] {
            QVERIFY(fRunAsSteps(QStringLiteral(
                "UPDATE Sal.Tbl_HeadSalePrice SET IndexStatus = 1 WHERE Company = 1 AND RecNo = 72;"
                "DELETE FROM Sal.Tbl_HeadSalePrice WHERE Company = 1 AND RecNo = 72;"
                "UPDATE Sal.Tbl_HeadSalePrice SET IndexStatus = 1 WHERE Company = 1 AND RecNo = 71;"
                "DELETE FROM Sal.Tbl_HeadSalePrice WHERE Company = 1 AND RecNo = 71;"
                "DELETE FROM Sal.Tbl_DefineService WHERE Company = 1 AND RecNo = 9")));
        });
        const auto window = open(10, 1);
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        window->AclNew->trigger();
        QVERIFY(window->AclOk->isEnabled());
        const auto leaveDate = [&](const QString &date) {
            window->MyEdit_DocumentDate->setText(date);
            Q_EMIT window->MyEdit_DocumentDate->editingFinished();
        };
        leaveDate(QStringLiteral("1403/03/01"));
        window->Rows->AclInsertExecute();
        DataSet &r = window->Rows->ADO_Exportation;
        const auto set = [&](const char *field, const QVariant &value, int column) {
            r.edit();
            r.setValue(QLatin1String(field), value);
            r.post();
            window->Rows->pManageData(column);
        };
        const auto rate = [&r] {
            return Money::fromText(r.asString(QStringLiteral("Rate"))).value_or(Money()).toString();
        };
        r.edit();
        r.setValue(QStringLiteral("DRefServiceName"), 2);
        r.post();
        set("CodeObject", QStringLiteral("SV9"), tcCodeObject);
        set("Qty", QStringLiteral("2"), tcQty);
        QCOMPARE(rate(), Money::fromText(QStringLiteral("1000"))->toString());
        QCOMPARE(r.value(QStringLiteral("RefSalePrice")).toInt(), 701);
        set("Rate", QStringLiteral("1200"), tcRate);
        leaveDate(QStringLiteral("1403/03/01"));
        QCOMPARE(rate(), Money::fromText(QStringLiteral("1200"))->toString());
        leaveDate(QStringLiteral("1403/04/10"));
        QCOMPARE(rate(), Money::fromText(QStringLiteral("1500"))->toString());
        QCOMPARE(r.value(QStringLiteral("RefSalePrice")).toInt(), 702);
        ScriptedResponder::queueAnswer(QStringLiteral("Yes"));
        window->AclUndo->trigger();
        window->close();
    }

    // «لغو» of a document being entered asks first: answered no, the rows typed stay and the document is
    // still being entered; answered yes, the edit goes.
    void undoAsksFirst()
    {
        const auto window = open(10, 1);
        window->AclNew->trigger();
        QVERIFY(window->AclOk->isEnabled());
        DataSet &r = window->Rows->ADO_Exportation;
        const int rows = r.recordCount();
        QVERIFY(rows > 0);
        r.edit();
        r.setValue(QStringLiteral("Des"), QStringLiteral("ردیف تایپ شده"));
        r.post();
        ScriptedResponder::clear();
        const QStringList asked{QStringLiteral("آیا تغییرات لغو شود؟")};
        ScriptedResponder::queueAnswer(QStringLiteral("No"));
        window->AclUndo->trigger();
        QCOMPARE(fShownMessages(), asked);
        QVERIFY(window->AclOk->isEnabled());
        QCOMPARE(r.recordCount(), rows);
        QCOMPARE(r.asString(QStringLiteral("Des")), QStringLiteral("ردیف تایپ شده"));
        ScriptedResponder::clear();
        ScriptedResponder::queueAnswer(QStringLiteral("Yes"));
        window->AclUndo->trigger();
        QCOMPARE(fShownMessages(), asked);
        QVERIFY(!window->AclOk->isEnabled());
    }

    // A later form of a process inherits its party, warehouse and centre from the basis: in edit mode the
    // warehouse stays locked, and the basis document shows; the centre is locked once a basis is named
    // (invoiceFromProforma), open while none is; a first form keeps them open.
    void inheritedValuesLock()
    {
        const auto invoice = open(11, 1);
        QCOMPARE(invoice->vPlace.firstForm, 2);
        QVERIFY(shown(invoice.get(), "MyEdit_Form"));
        invoice->AclNew->trigger();
        QCOMPARE(fShownMessages(), QStringList());
        QVERIFY(invoice->AclOk->isEnabled());
        QVERIFY(invoice->MyEdit_CellarCode->isReadOnly());
        QVERIFY(invoice->DBLookupCombo_SaleCenter->isEnabled());
        QVERIFY(!invoice->MyEdit_DocumentDate->isReadOnly());
        QVERIFY(!invoice->MyEdit_CustomerCode->isReadOnly());
        invoice->AclUndo->trigger();

        const auto proforma = open(10, 1);
        QCOMPARE(proforma->vPlace.firstForm, 1);
        QVERIFY(!shown(proforma.get(), "MyEdit_Form"));
        proforma->AclNew->trigger();
        QVERIFY(!proforma->MyEdit_CellarCode->isReadOnly());
        QVERIFY(proforma->DBLookupCombo_SaleCenter->isEnabled());
        proforma->AclUndo->trigger();
        QVERIFY(proforma->MyEdit_CellarCode->isReadOnly());
    }

    // A form whose rows come only from its basis (the invoice after a warehouse form) takes no typed item:
    // typing one says where the rows come from and where the form is put first, instead of the keys going
    // nowhere; a first form says nothing.
    void typedItemOnABasisFormIsTold()
    {
        const auto invoice = open(11, 2);
        QCOMPARE(invoice->vPlace.firstForm, 3);
        invoice->show();
        invoice->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(invoice.get()));
        invoice->AclNew->trigger();
        ScriptedResponder::clear();
        TMyDBGrid *grid = invoice->Rows->MyDBGrid_Exportation;
        DataSet &rows = invoice->Rows->ADO_Exportation;
        QVERIFY(!rows.isEmpty());
        grid->setFocus();
        grid->setCurrentIndex(rows.index(0, rows.fieldIndex(QStringLiteral("CodeObject"))));
        QTest::keyClick(grid, Qt::Key_7);
        QCOMPARE(fShownMessages(),
                 QStringList{QStringLiteral(
                     "ردیف های «فاکتور فروش» از سند مبنای آن، «حواله انبار»، می آیند: آن را با «سند مبنا» "
                     "بیاورید. برای وارد کردن ردیف ها بدون مبنا، «فاکتور فروش» را در «فروش» → «فرآيند "
                     "فروش» → «معرفي فرآيند» → «عمليات فرآيند» با «انتقال به بالا» اول فرآیند بگذارید.")});
        ScriptedResponder::clear();
        ScriptedResponder::queueAnswer(QStringLiteral("Yes"));
        invoice->AclUndo->trigger();

        const auto proforma = open(10, 1);
        proforma->show();
        proforma->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(proforma.get()));
        proforma->AclNew->trigger();
        ScriptedResponder::clear();
        TMyDBGrid *first = proforma->Rows->MyDBGrid_Exportation;
        DataSet &typed = proforma->Rows->ADO_Exportation;
        first->setFocus();
        first->setCurrentIndex(typed.index(0, typed.fieldIndex(QStringLiteral("CodeObject"))));
        QTest::keyClick(first, Qt::Key_7);
        QCOMPARE(fShownMessages(), QStringList());
        if (QApplication::focusWidget() != first)
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        ScriptedResponder::queueAnswer(QStringLiteral("Yes"));
        proforma->AclUndo->trigger();
    }

    // The reservation box shows, and a new document reserves, only on the process's reserving form: on any
    // other form the flag reserved nothing and still held the invoice's delivery back.
    void reservationOnlyOnTheReservingForm()
    {
        const auto invoice = open(11, 1);
        invoice->show();
        QVERIFY(!invoice->CheckBox_Reserve->isVisible());
        invoice->AclNew->trigger();
        QVERIFY(!invoice->CheckBox_Reserve->isChecked());
        ScriptedResponder::queueAnswer(QStringLiteral("Yes"));
        invoice->AclUndo->trigger();
        ScriptedResponder::clear();

        QVERIFY(fRun(QStringLiteral("UPDATE Sal.Tbl_DefineProcess SET RefFormRsv = 11 WHERE Company = 1 AND "
                                    "RecNo = 1")));
        const auto restore = qScopeGuard([] {
            fRun(QStringLiteral("UPDATE Sal.Tbl_DefineProcess SET RefFormRsv = NULL WHERE Company = 1"));
        });
        const auto reserving = open(11, 1);
        reserving->show();
        QVERIFY(reserving->CheckBox_Reserve->isVisible());
        reserving->AclNew->trigger();
        QVERIFY(reserving->CheckBox_Reserve->isChecked());
        ScriptedResponder::queueAnswer(QStringLiteral("Yes"));
        reserving->AclUndo->trigger();
        ScriptedResponder::clear();
    }

    // Enter on a code that names one customer takes it and goes on, without the picker.
    void typedCodeTaken()
    {
        const auto proforma = open(10, 1);
        proforma->show();
        proforma->AclNew->trigger();
        proforma->MyEdit_CustomerCode->setFocus();
        QTest::keyClicks(proforma->MyEdit_CustomerCode, QStringLiteral("000007"));
        ScriptedResponder::clear();
        QTest::keyClick(proforma->MyEdit_CustomerCode, Qt::Key_Return);
        QCOMPARE(ScriptedResponder::shownSummaries(), QStringList());
        QVERIFY(!proforma->MyEdit_CustomerCode->hasFocus());
        proforma->AclUndo->trigger();
    }

    // A double click on a code box opens its picker, as Enter does, even over a code that names a row; the
    // customer picked is taken.
    void doubleClickOpensThePicker()
    {
        const auto proforma = open(10, 1);
        proforma->show();
        proforma->AclNew->trigger();
        QTest::keyClicks(proforma->MyEdit_CustomerCode, QStringLiteral("000007"));
        // The picker opens once the click is handled; it is closed when it is up.
        QTest::mouseDClick(proforma->MyEdit_CustomerCode, Qt::LeftButton);
        QStringList offered;
        pAnswerNextList([&offered](TForm_MultiList &list) {
            offered = fListColumn(list, QStringLiteral("Code"));
            return true;
        });
        QTRY_VERIFY(!offered.isEmpty());
        QCOMPARE(proforma->MyEdit_CustomerCode->text(), offered.first());
        proforma->AclUndo->trigger();
    }

    // The list holds the form's documents of the process in the fiscal year, none of another company's; a
    // temporary document may be changed, a confirmed one not.
    void listAndModes()
    {
        const auto window = open(11, 1);
        QCOMPARE(window->ADO_HeadDocument.recordCount(), 2);
        QVERIFY(window->ADO_HeadDocument.locate({QStringLiteral("RecNo")}, {100}));
        QCOMPARE(window->MyEdit_RDocumentNo->text(), QStringLiteral("1"));
        QCOMPARE(window->MyEdit_LDocumentNo->text(), QStringLiteral("R"));
        QCOMPARE(window->MyEdit_CustomerCode->text(), QStringLiteral("000007"));
        QCOMPARE(window->StaticText_State->text(), QStringLiteral("موقت"));
        QCOMPARE(window->MyEdit_NetPrice->text(), QStringLiteral("1,500"));
        QVERIFY(window->AclEdit->isEnabled());
        QCOMPARE(window->AclEdit->toolTip(), QStringLiteral("ويرايش"));
        QVERIFY(window->AclDelete->isEnabled());
        QVERIFY(window->ADO_HeadDocument.locate({QStringLiteral("RecNo")}, {101}));
        QCOMPARE(window->StaticText_State->text(), QStringLiteral("تایید"));
        QVERIFY(!window->AclEdit->isEnabled());
        // Greyed, it says why and how the document is made changeable again.
        QVERIFY(window->AclEdit->toolTip().contains(QStringLiteral("«تایید»")));
        QVERIFY(window->AclEdit->toolTip().contains(QStringLiteral("«برگشت از تاييد»")));
        QVERIFY(!window->AclDelete->isEnabled());
        QVERIFY(window->AclNew->isEnabled());
        // The navigation goes over the list, each document shown as it is reached.
        window->AclFirst->trigger();
        QCOMPARE(window->vRecNo, 100);
        QVERIFY(!window->AclBack->isEnabled());
        window->AclNext->trigger();
        QCOMPARE(window->vRecNo, 101);
        QCOMPARE(window->MyEdit_RDocumentNo->text(), QStringLiteral("2"));
        QVERIFY(!window->AclNext->isEnabled());
    }

    // A form with the date-limited list lists the documents between the two dates (today's at first), and
    // the whole list once its box is ticked.
    void datedList()
    {
        QVERIFY(fRun(QStringLiteral("UPDATE Sal.Tbl_DefineForm SET UseAllDocementList = 1 WHERE Company = 1"
                                    " AND RecNo = 11")));
        const auto window = open(11, 1);
        QVERIFY(shown(window.get(), "CheckBox_UseAllDocementList"));
        QCOMPARE(window->DatePicker_1->text(), Session.TodaySolar);
        QCOMPARE(window->ADO_HeadDocument.recordCount(), 0);
        window->DatePicker_1->setText(QStringLiteral("1403/02/15"));
        window->DatePicker_2->setText(QStringLiteral("1403/03/30"));
        Q_EMIT window->DatePicker_2->returnPressed();
        QCOMPARE(window->ADO_HeadDocument.recordCount(), 1);
        QCOMPARE(window->vRecNo, 101);
        window->CheckBox_UseAllDocementList->setChecked(true);
        QCOMPARE(window->ADO_HeadDocument.recordCount(), 2);
        QVERIFY(fRun(QStringLiteral("UPDATE Sal.Tbl_DefineForm SET UseAllDocementList = 0 WHERE Company = 1"
                                    " AND RecNo = 11")));
    }

    // An inactive process shows its documents only: new, edit and delete are off, and a new document asked
    // for all the same is refused with the process's name.
    void inactiveProcessReadOnly()
    {
        const auto window = open(10, 3);
        QCOMPARE(window->ADO_HeadDocument.recordCount(), 1);
        QCOMPARE(window->StaticText_State->text(), QStringLiteral("موقت"));
        QVERIFY(!window->AclNew->isEnabled());
        QVERIFY(!window->AclEdit->isEnabled());
        QVERIFY(!window->AclDelete->isEnabled());
        // Whatever path reaches it.
        window->AclNew->setEnabled(true);
        window->AclNew->trigger();
        QCOMPARE(fShownMessages(), QStringList{QStringLiteral("فرآينده \"فروش قدیم\" غير فعال شده است.")});
        QVERIFY(!window->AclOk->isEnabled());
    }

    // A form that does not fit the form before it in the chain is refused with where the forms are made to
    // agree: a return after an invoice that names a warehouse (the clerk met it opening the return).
    void processErrorSaysWhere_data()
    {
        QTest::addColumn<bool>("basisCellar");
        QTest::addColumn<bool>("formCellar");
        QTest::addColumn<bool>("formCostCenter");
        QTest::addColumn<QString>("message");
        QTest::newRow("both with a warehouse") << true << true << false << QString();
        QTest::newRow("the return without")
            << true << false << false
            << QStringLiteral("در فرم فاکتور انبار فعال مي باشد.\nفرم برگشت که پس از آن در "
                              "فرآيند مي آيد نيز انبار مي خواهد: در «فرآيند فروش» > «معرفي فرم "
                              "فروش» فرم برگشت را برگزينيد و در «تنظيمات» > «جزئيات بالاي "
                              "فرم» «نوع موجودی» را تيک بزنيد.");
        QTest::newRow("the return by cost centre")
            << true << true << true
            << QStringLiteral(
                   "فرم فاکتور و برگشت در مشتري و مرکز مسئوليت تفاوت دارند.\nدر «فرآيند فروش» > "
                   "«معرفي فرم فروش» > «تنظيمات» > «جزئيات بالاي فرم» «انتخاب مرکز هزينه» دو فرم را "
                   "يکسان کنيد.");
    }
    void processErrorSaysWhere()
    {
        QFETCH(bool, basisCellar);
        QFETCH(bool, formCellar);
        QFETCH(bool, formCostCenter);
        QFETCH(QString, message);
        SaleProcessChain chain;
        SaleProcessStep invoice;
        invoice.form = 6;
        invoice.formName = QStringLiteral("فاکتور");
        invoice.cellar = basisCellar;
        SaleProcessStep back;
        back.form = 7;
        back.formName = QStringLiteral("برگشت");
        back.cellar = formCellar;
        back.costCenter = formCostCenter;
        chain.steps = {invoice, back};
        QCOMPARE(fProcessError(chain, 6), QString());
        QCOMPARE(fProcessError(chain, 7), message);
    }

    // A form is not opened in a process where its basis form has the other kind of party; the process
    // window then shows the message and no window. An accepted form opens the sale document window.
    void openFromProcessWindow()
    {
        Registry::fService<ISalesProcessMenu>()->pOpenProcess(QStringLiteral("فروش مرکز"), 5,
                                                              session.mainWindow.get());
        TForm_Sal_TableDocuments *chooser = TForm_Sal_TableDocuments::pCreateForm(session.mainWindow.get());
        QCOMPARE(chooser->ListView_Documents->count(), 2);
        bool listed = false;
        for (const SaleProcess &p : Registry::fService<ISalesProcessMenu>()->fViewableProcesses())
            listed = listed || p.RecNo == 5;
        QVERIFY(listed);
        chooser->ListView_Documents->setCurrentRow(1);
        chooser->ListView_DocumentsDblClick();
        QCOMPARE(fShownMessages(), QStringList{QStringLiteral(
                                       "فرم پیش فاکتور و فاکتور مرکز در مشتري و مرکز مسئوليت تفاوت دارند.\n"
                                       "در «فرآيند فروش» > «معرفي فرم فروش» > «تنظيمات» > «جزئيات بالاي فرم» "
                                       "«انتخاب مرکز هزينه» دو فرم را يکسان کنيد.")});
        QVERIFY(!TForm_Sal_TableDocuments::fSaleWindow());

        ScriptedResponder::clear();
        Registry::fService<ISalesProcessMenu>()->pOpenProcess(QStringLiteral("فروش نقدی"), 1,
                                                              session.mainWindow.get());
        chooser->ListView_Documents->setCurrentRow(1);
        chooser->ListView_DocumentsDblClick();
        QCOMPARE(fShownMessages(), QStringList());
        auto *window = qobject_cast<TForm_Sal_SaleDocuments *>(TForm_Sal_TableDocuments::fSaleWindow());
        QVERIFY(window);
        QVERIFY(window->isVisible());
        QVERIFY(!chooser->isVisible());
        QCOMPARE(window->vRefForm, 11);
        QCOMPARE(window->ADO_HeadDocument.recordCount(), 2);
        // Within a 1366x768 screen, its whole tool bar and header showing.
        QVERIFY2(window->frameGeometry().width() <= 1366, qPrintable(QString::number(window->width())));
        QVERIFY2(window->frameGeometry().height() <= 768, qPrintable(QString::number(window->height())));
        QVERIFY(window->minimumSizeHint().width() <= 1366);
        QVERIFY(window->minimumSizeHint().height() <= 740);
        QPointer<QWidget> closed = window;
        window->close();
        QTRY_VERIFY(!closed);
        chooser->close();
    }

    // The numbering row of the form for the fiscal year: the latest that starts at or before it, as the
    // server's numbering takes it; a number is unique up to the year before a later row starts.
    void numbering()
    {
        const auto invoice = open(11, 1);
        QVERIFY(invoice->vAutoDoc);
        QCOMPARE(invoice->MyEdit_RDocumentNo->MaxValue(), 500.0);
        QCOMPARE(invoice->vStartFiscal, QStringLiteral("1403/01/01"));
        QCOMPARE(invoice->vEndFiscal, Session.FiscalYearEnd);
        invoice->AclNew->trigger();
        QVERIFY(invoice->MyEdit_RDocumentNo->isReadOnly());
        QVERIFY(!invoice->MyEdit_DocumentDate->isReadOnly());
        invoice->AclUndo->trigger();
        const auto proforma = open(10, 1);
        QVERIFY(proforma->vAutoDoc);
        QCOMPARE(proforma->MyEdit_RDocumentNo->MinValue(), 10.0);
        QCOMPARE(proforma->vEndFiscal, QStringLiteral("9999/99/99"));
        const auto free = open(15, 6);
        QVERIFY(!free->vAutoDoc);
        QCOMPARE(free->vEndFiscal, QString());
        free->AclNew->trigger();
        QVERIFY(!free->MyEdit_RDocumentNo->isReadOnly());
        free->AclUndo->trigger();
    }

    // A document typed in the window (a customer by its code, a service row by its code with quantity and
    // price), saved, the window closed, and opened again: the list holds it with its number, and its rows
    // come back as stored; changed and saved again, it keeps what the window does not change.
    void typedSavedReopened()
    {
        QVERIFY(fRun(SwitchesOff +
                     QStringLiteral(";UPDATE Sal.Tbl_DefineForm SET Amount = 1 WHERE Company = 1"
                                    " AND RecNo = 15;"
                                    "INSERT INTO Sal.Tbl_DefineService (Company, RecNo, ServiceCode,"
                                    " ServiceName, RNScruple, KindService, Active)"
                                    " VALUES (1, 7, 'SV1', 'نصب', 101, 0, 1)")));
        // As a sales clerk of the process, with the process's rights on the form and no other.
        QVERIFY(fRun(
            QStringLiteral("INSERT INTO Sal.Tbl_ProcessAccess (Company, RecNo, RefProcess, RefForm, RefUser,"
                           " IsView, IsInsert, IsEdit, IsDelete) VALUES (1, 61, 6, 15, ?, 1, 0, 1, 1)"),
            {Clerk}));
        QCOMPARE(fConnectAs(1, Clerk, Password), QString());
        Session.UserCode = Clerk;
        const auto administrator = qScopeGuard([this] {
            QCOMPARE(fConnectAs(1, vAdministrator, AdministratorSession::Password), QString());
            Session.UserCode = vAdministrator;
            QVERIFY(fRun(QStringLiteral("DELETE FROM Sal.Tbl_ProcessAccess")));
        });
        {
            // Without the process's insert right a new document is refused.
            const auto window = open(15, 6);
            ScriptedResponder::clear();
            window->AclNew->trigger();
            QCOMPARE(fShownMessages().size(), 1);
            QVERIFY(!window->AclOk->isEnabled());
        }
        // The step asks for confirmation, so a saved document stays temporary and may be changed (with the
        // edit right of sale documents).
        QVERIFY(fRun(QStringLiteral("UPDATE Sal.Tbl_ProcessAccess SET IsInsert = 1 WHERE RecNo = 61;"
                                    "UPDATE Sal.Tbl_ProcessForm SET Conf = 1 WHERE Company = 1 AND RecNo = 9;"
                                    "INSERT INTO Tbl_Main_DefineAccessUser VALUES (1, %1, 3183)")
                         .arg(Clerk)));
        QVERIFY(session.dm->CADO_DefineAccessUser());
        {
            const auto window = open(15, 6);
            window->show();
            QVERIFY(QTest::qWaitForWindowExposed(window.get()));
            QCOMPARE(window->ADO_HeadDocument.recordCount(), 0);
            window->AclNew->trigger();
            QVERIFY(window->AclOk->isEnabled());
            window->MyEdit_RDocumentNo->setText(QStringLiteral("41"));
            window->MyEdit_DocumentDate->setText(QStringLiteral("1403/04/10"));
            window->MyEdit_CustomerCode->setFocus();
            QTest::keyClicks(window->MyEdit_CustomerCode, QStringLiteral("000007"));
            // The customer's groups are offered, its only one chosen.
            QCOMPARE(window->DBLookupComboBox_GroupCustomer->count(), 2);
            QCOMPARE(window->DBLookupComboBox_GroupCustomer->currentText(), QStringLiteral("عمده"));
            for (QComboBox *box : {window->DBLookupCombo_SaleCenter, window->DBLookupCombo_SaleMethod,
                                   window->DBLookupCombo_DeliverySite})
                box->setCurrentIndex(box->findData(1));
            window->ComboBox_RcptMethod->setCurrentIndex(0);
            window->Rows->AclInsertExecute();
            DataSet &r = window->Rows->ADO_Exportation;
            QVERIFY(!r.isEmpty());
            r.edit();
            r.setValue(QStringLiteral("DRefServiceName"), 2);
            r.setValue(QStringLiteral("CodeObject"), QStringLiteral("SV1"));
            r.post();
            window->Rows->pManageData(tcCodeObject);
            QCOMPARE(r.asString(QStringLiteral("NameObject")), QStringLiteral("نصب"));
            r.edit();
            r.setValue(QStringLiteral("Qty"), QStringLiteral("3"));
            r.post();
            window->Rows->pManageData(tcQty);
            r.edit();
            r.setValue(QStringLiteral("Rate"), QStringLiteral("1250.5"));
            r.post();
            window->Rows->pManageData(tcRate);
            ScriptedResponder::clear();
            window->AclOk->trigger();
            QCOMPARE(fShownMessages().join(u'|'), QString());
            QVERIFY(!window->AclOk->isEnabled());
            QCOMPARE(window->ADO_HeadDocument.recordCount(), 1);
            QCOMPARE(window->MyEdit_RDocumentNo->text(), QStringLiteral("41"));
            window->close();
        }
        QCOMPARE(fValue(QStringLiteral(
                     "SELECT concat_ws(',', h.DocumentNo, h.RefCustomer, h.IndexStatus, h.IssuantID,"
                     " d.Row, d.KindOfService, d.RNObject, d.Qty::numeric(19,2), d.Rate::numeric(19,2))"
                     " FROM Sal.Tbl_HeadDocument h JOIN Sal.Tbl_DetailDocument d"
                     " ON d.Company = h.Company AND d.RefRecNo = h.RecNo"
                     " WHERE h.Company = 1 AND h.RefForm = 15")),
                 QStringLiteral("41,7,1,%1,1,2,7,3.00,1250.50").arg(Clerk));

        // A row without a price is asked about once, before the save, and saved on Yes.
        {
            const auto window = open(15, 6);
            window->show();
            typeServiceDocument(*window, QStringLiteral("42"), QStringLiteral("1403/04/11"));
            ScriptedResponder::clear();
            ScriptedResponder::queueAnswer(QStringLiteral("Yes"));
            window->AclOk->trigger();
            QCOMPARE(fShownMessages(),
                     QStringList{QStringLiteral("مبلغ وارد نشده است آيا مايل به ادامه هستيد؟")});
            QVERIFY(!window->AclOk->isEnabled());
            QCOMPARE(window->ADO_HeadDocument.recordCount(), 2);
            QVERIFY(fRunAsSteps(
                QStringLiteral("DELETE FROM Sal.Tbl_DetailDocument WHERE Company = 1 AND RefRecNo IN"
                               " (SELECT RecNo FROM Sal.Tbl_HeadDocument WHERE Company = 1 AND"
                               " RefForm = 15 AND DocumentNo = 42);"
                               "DELETE FROM Sal.Tbl_HeadDocument WHERE Company = 1 AND RefForm = 15"
                               " AND DocumentNo = 42")));
            window->close();
        }

        const auto again = open(15, 6);
        QCOMPARE(again->ADO_HeadDocument.recordCount(), 1);
        QCOMPARE(again->MyEdit_RDocumentNo->text(), QStringLiteral("41"));
        QCOMPARE(again->MyEdit_DocumentDate->text(), QStringLiteral("1403/04/10"));
        QCOMPARE(again->MyEdit_CustomerCode->text(), QStringLiteral("000007"));
        const DataSet &rows = again->Rows->ADO_Exportation;
        QCOMPARE(rows.recordCount(), 1);
        QCOMPARE(rows.asString(QStringLiteral("CodeObject")), QStringLiteral("SV1"));
        QCOMPARE(fQuantityFromText(rows.asString(QStringLiteral("Qty"))).toString(), QStringLiteral("3"));
        QCOMPARE(again->MyEdit_SumAmount->text(), QStringLiteral("3,752"));

        QVERIFY(fRun(QStringLiteral(
            "INSERT INTO Tbl_Acc_DefineCompany (Company, RecNo, CodeCompany, NameCompany) VALUES"
            " (1, 77, '77', 'تامین') ON CONFLICT DO NOTHING;"
            "INSERT INTO Sal.Tbl_DefineSupplier (Company, RecNo, RNCompany) VALUES (1, 1, 77)"
            " ON CONFLICT DO NOTHING;"
            "UPDATE Sal.Tbl_HeadDocument SET FullDes = 'تحویل در محل', DetectNumber = 41,"
            " RNCompany_Supplier = 77 WHERE Company = 1 AND RefForm = 15")));
        again->CADO_HeadDocument();
        again->ADO_HeadDocument.first();
        QVERIFY(again->AclEdit->isEnabled());
        again->AclEdit->trigger();
        QVERIFY(again->AclOk->isEnabled());
        again->MyEdit_NoDetection->setText(QStringLiteral("P-9"));
        ScriptedResponder::clear();
        again->AclOk->trigger();
        QCOMPARE(fShownMessages().join(u'|'), QString());
        QVERIFY(!again->AclOk->isEnabled());
        QCOMPARE(fValue(QStringLiteral(
                     "SELECT concat_ws(',', NoDetection, FullDes, DetectNumber, RNCompany_Supplier,"
                     " DocumentNo) FROM Sal.Tbl_HeadDocument WHERE Company = 1 AND RefForm = 15")),
                 QStringLiteral("P-9,تحویل در محل,41,77,41"));
        QCOMPARE(
            fValue(QStringLiteral("SELECT count(*) FROM Sal.Tbl_DetailDocument d JOIN Sal.Tbl_HeadDocument h"
                                  " ON h.Company = d.Company AND h.RecNo = d.RefRecNo WHERE h.RefForm = 15")),
            QStringLiteral("1"));
        // A clerk without the amounts right is shown no price, changes the quantity and saves: the stored
        // price stays and the total follows the quantity.
        QVERIFY(fRun(QStringLiteral("DELETE FROM Tbl_Main_DefineAccessUser WHERE Company = 1 AND UserID = %1"
                                    " AND StateIndex = 3341")
                         .arg(Clerk)));
        {
            const auto hidden = open(15, 6);
            hidden->ADO_HeadDocument.first();
            DataSet &r = hidden->Rows->ADO_Exportation;
            QCOMPARE(r.recordCount(), 1);
            QVERIFY(r.value(QStringLiteral("Rate")).isNull() && r.value(QStringLiteral("Amount")).isNull());
            hidden->AclEdit->trigger();
            QVERIFY(hidden->AclOk->isEnabled());
            r.edit();
            r.setValue(QStringLiteral("Qty"), QStringLiteral("4"));
            r.post();
            hidden->Rows->pManageData(tcQty);
            ScriptedResponder::clear();
            hidden->AclOk->trigger();
            QCOMPARE(fShownMessages().join(u'|'), QString());
            QVERIFY(!hidden->AclOk->isEnabled());
        }
        QCOMPARE(
            fValue(QStringLiteral(
                "SELECT concat_ws(',', trim_scale(d.Qty), trim_scale(d.Rate), trim_scale(h.SumAmount))"
                " FROM Sal.Tbl_HeadDocument h JOIN Sal.Tbl_DetailDocument d"
                " ON d.Company = h.Company AND d.RefRecNo = h.RecNo WHERE h.Company = 1 AND h.RefForm = 15")),
            QStringLiteral("4,1250.5,5002"));
        QVERIFY(
            fRun(QStringLiteral("INSERT INTO Tbl_Main_DefineAccessUser VALUES (1, %1, 3341)").arg(Clerk)));
        // Without the sale documents' edit right the stored document is not opened for a change.
        QVERIFY(fRun(QStringLiteral("DELETE FROM Tbl_Main_DefineAccessUser WHERE Company = 1 AND UserID = %1"
                                    " AND StateIndex = 3183")
                         .arg(Clerk)));
        QVERIFY(session.dm->CADO_DefineAccessUser());
        ScriptedResponder::clear();
        again->AclEdit->trigger();
        QCOMPARE(fShownMessages().size(), 1);
        QVERIFY(!again->AclOk->isEnabled());
    }

    // A serial typed outside the range of its kind's numbering (100 to 999) is refused by the save with the
    // shared error box, the window staying in its edit and nothing saved; inside the range it saves.
    void typedSerialOutOfRange()
    {
        QVERIFY(fRun(SwitchesOff +
                     QStringLiteral(";UPDATE Sal.Tbl_DefineForm SET Amount = 1, Serial = 1 WHERE Company = 1"
                                    " AND RecNo = 15;"
                                    "INSERT INTO Sal.Tbl_DefineService (Company, RecNo, ServiceCode,"
                                    " ServiceName, RNScruple, KindService, Active)"
                                    " VALUES (1, 7, 'SV1', 'نصب', 101, 0, 1) ON CONFLICT DO NOTHING")));
        const auto switchesOff = qScopeGuard([] { QVERIFY(fRun(SwitchesOff)); });
        const QString stored =
            QStringLiteral("SELECT count(*) FROM Sal.Tbl_HeadDocument WHERE Company = 1 AND RefForm = 15");
        const QString before = fValue(stored);
        const auto window = open(15, 6);
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        QVERIFY(!window->vAutoSerial);
        typeServiceDocument(*window, QStringLiteral("61"), QStringLiteral("1403/04/20"),
                            QStringLiteral("100"));
        window->MyEdit_SerialNo->setText(QStringLiteral("5"));
        ScriptedResponder::clear();
        window->AclOk->trigger();
        QCOMPARE(fShownMessages(), QStringList{QStringLiteral("سريال در محدوده تعريف شده نمي باشد.")});
        QVERIFY(window->AclOk->isEnabled());
        QCOMPARE(fValue(stored), before);
        window->MyEdit_SerialNo->setText(QStringLiteral("150"));
        ScriptedResponder::clear();
        window->AclOk->trigger();
        QCOMPARE(fShownMessages().join(u'|'), QString());
        QVERIFY(!window->AclOk->isEnabled());
        QCOMPARE(fValue(QStringLiteral(
                     "SELECT SerialNo FROM Sal.Tbl_HeadDocument WHERE Company = 1 AND RefForm = 15"
                     " AND DocumentNo = 61")),
                 QStringLiteral("150"));
        QVERIFY(fRunAsSteps(QStringLiteral(
            "DELETE FROM Sal.Tbl_DetailDocument WHERE Company = 1 AND RefRecNo IN"
            " (SELECT RecNo FROM Sal.Tbl_HeadDocument WHERE Company = 1 AND RefForm = 15"
            " AND DocumentNo = 61);"
            "DELETE FROM Sal.Tbl_HeadDocument WHERE Company = 1 AND RefForm = 15 AND DocumentNo = 61")));
        window->close();
    }

    // A mandatory quantity factor whose gift nothing prices: the save asks the gift's price as the
    // quantity factors window does and saves with it; cancelled, the refusal is told and nothing stored.
    // A row without a price asks its question once in each save, not again after the gift's price.
    void giftPriceAskedOnSave_data()
    {
        QTest::addColumn<QString>("rate");
        QTest::newRow("priced row") << QStringLiteral("900");
        QTest::newRow("row without a price") << QString();
    }
    void giftPriceAskedOnSave()
    {
        QFETCH(QString, rate);
        const QStringList zero =
            rate.isEmpty() ? QStringList{QStringLiteral("مبلغ وارد نشده است آيا مايل به ادامه هستيد؟")}
                           : QStringList();
        QVERIFY(fRun(
            SwitchesOff +
            QStringLiteral(
                ";UPDATE Sal.Tbl_DefineForm SET Amount = 1 WHERE Company = 1 AND RecNo = 15;"
                "INSERT INTO Sal.Tbl_DefineService (Company, RecNo, ServiceCode, ServiceName, RNScruple,"
                " KindService, Active) VALUES (1, 7, 'SV1', 'نصب', 101, 0, 1), (1, 8, 'SV2', 'بازدید', 101, "
                "0, 1)"
                " ON CONFLICT DO NOTHING;"
                "INSERT INTO Sal.Tbl_DefineGroupBelong (Company, RecNo, GroupCode, GroupName, "
                "IndexEffectType,"
                " IndexDistrictSale) VALUES (1, 9, '9', 'اشانتیون', 1, 2);"
                "INSERT INTO Sal.Tbl_DefineBelong (Company, RecNo, RefGroup, BelongCode, BelongName, "
                "CalOrdering,"
                " IndexBelongType, IndexCalType, IndexDocumentUse, IndexCost, IndexAmountType, IndexRelation,"
                " IndexValue, IndexSpecial, IsActive) VALUES (1, 91, 9, '901', 'بازدید رایگان', 1, 1, 2, 1, "
                "1, 2,"
                " 2, 1, 1, 1);"
                "INSERT INTO Sal.Tbl_HeadClause (Company, RecNo, RefBelong, StartDate, EndDate, "
                "IndexTypeBase)"
                " VALUES (1, 911, 91, '1403/01/01', '1403/12/30', 1);"
                "INSERT INTO Sal.Tbl_DetailClause (Company, DRecNo, RefRecNo, RefObject, KindOfService,"
                " RefScruple) VALUES (1, 9111, 911, 7, 2, 101);"
                "INSERT INTO Sal.Tbl_DetailStepwise (Company, RecNo, RefDRecNo, Low, High, EachBelong, "
                "Amount,"
                " RefCellar, RefObject, KindOfService, RefScruple) VALUES (1, 91111, 9111, 1, 999999, 1, 1,"
                " NULL, 8, 2, 101)")));
        const auto undo = qScopeGuard([] {
            QVERIFY(fRunAsSteps(QStringLiteral(
                "DELETE FROM Sal.Tbl_DetailBelong WHERE Company = 1 AND RefBelong = 91;"
                "DELETE FROM Sal.Tbl_DetailQtyBelong WHERE Company = 1 AND RefBelong = 91;"
                "DELETE FROM Sal.Tbl_DetailDocument WHERE Company = 1 AND RefRecNo IN (SELECT RecNo FROM"
                " Sal.Tbl_HeadDocument WHERE Company = 1 AND RefForm = 15 AND DocumentNo IN (71, 72));"
                "DELETE FROM Sal.Tbl_HeadDocument WHERE Company = 1 AND RefForm = 15 AND DocumentNo IN (71, "
                "72);"
                "DELETE FROM Sal.Tbl_DetailStepwise WHERE RecNo = 91111;"
                "DELETE FROM Sal.Tbl_DetailClause WHERE DRecNo = 9111;"
                "DELETE FROM Sal.Tbl_HeadClause WHERE RecNo = 911; DELETE FROM Sal.Tbl_DefineBelong WHERE "
                "RecNo = 91;"
                "DELETE FROM Sal.Tbl_DefineGroupBelong WHERE RecNo = 9")));
            QVERIFY(fRun(SwitchesOff));
        });
        const QString gift =
            QStringLiteral("SELECT concat_ws(' ', g.RNObject, trim_scale(g.Qty), trim_scale(g.Rate)) FROM "
                           "Sal.Tbl_DetailDocument g"
                           " JOIN Sal.Tbl_HeadDocument h ON h.Company = g.Company AND h.RecNo = g.RefRecNo"
                           " WHERE h.Company = 1 AND h.RefForm = 15 AND h.DocumentNo = %1 AND g.IsGift = 1");
        const auto window = open(15, 6);
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        typeServiceDocument(*window, QStringLiteral("71"), QStringLiteral("1403/04/21"), rate);
        ScriptedResponder::clear();
        if (!zero.isEmpty()) ScriptedResponder::queueAnswer(QStringLiteral("Yes"));
        ScriptedResponder::queueAnswer(QStringLiteral("Cancel"));
        window->AclOk->trigger();
        const QStringList cancelled =
            zero + QStringList{QStringLiteral("لطفا قیمت بازدید را وارد کنید:"),
                               QStringLiteral("قیمت اشانتیون «بازدید» مشخص نیست؛ قیمت آن را وارد کنید.")};
        QCOMPARE(fShownMessages(), cancelled);
        QVERIFY(window->AclOk->isEnabled());
        ScriptedResponder::clear();
        if (!zero.isEmpty()) ScriptedResponder::queueAnswer(QStringLiteral("Yes"));
        ScriptedResponder::queueAnswer(QStringLiteral("1,250"));
        window->AclOk->trigger();
        QCOMPARE(ScriptedResponder::shown().value(zero.size()).caption,
                 QStringLiteral("قیمت محصولات فاقد اعلامیه قیمت"));
        const QStringList priced = zero + QStringList{QStringLiteral("لطفا قیمت بازدید را وارد کنید:")};
        QCOMPARE(fShownMessages(), priced);
        QVERIFY(!window->AclOk->isEnabled());
        QCOMPARE(fValue(gift.arg(71)), QStringLiteral("8 1 1250"));
        window->close();
    }

    // «محاسبه عوامل» on the stored temporary document shown values its factors on the server and marks them
    // computed; pressed again it asks nothing more of the server.
    void factorActionOnStoredDocument()
    {
        const auto undo = qScopeGuard([] {
            QVERIFY(fRunAsSteps(QStringLiteral(
                "DELETE FROM Sal.Tbl_DetailDocument WHERE Company = 1 AND RefRecNo IN (SELECT RecNo FROM"
                " Sal.Tbl_HeadDocument WHERE Company = 1 AND RefForm = 15 AND DocumentNo = 74);"
                "DELETE FROM Sal.Tbl_HeadDocument WHERE Company = 1 AND RefForm = 15 AND DocumentNo = 74")));
        });
        const QString mark = QStringLiteral("SELECT IndexBelong FROM Sal.Tbl_HeadDocument WHERE Company = 1 "
                                            "AND RefForm = 15 AND DocumentNo = 74");
        const auto window = open(15, 6);
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        typeServiceDocument(*window, QStringLiteral("74"), QStringLiteral("1403/04/21"),
                            QStringLiteral("900"));
        ScriptedResponder::clear();
        window->AclOk->trigger();
        QCOMPARE(fShownMessages().join(u'|'), QString());
        QCOMPARE(fValue(mark), QStringLiteral("1"));
        auto *action = window->findChild<QAction *>(QStringLiteral("AclAutoBelong"));
        QVERIFY(action);
        action->trigger();
        QCOMPARE(fShownMessages(), QStringList{QStringLiteral("عوامل محاسبه شد.")});
        QCOMPARE(fValue(mark), QStringLiteral("3"));
        ScriptedResponder::clear();
        action->trigger();
        QCOMPARE(fShownMessages(), QStringList());
        window->close();
    }

    // A seller code typed that names no seller is refused by the save, not dropped unsaid (the clerk typed a
    // warehouse's code into the seller's box); cleared, the document saves.
    void unknownHeaderCodeRefused()
    {
        const auto undo = qScopeGuard([] {
            QVERIFY(fRunAsSteps(QStringLiteral(
                "DELETE FROM Sal.Tbl_DetailDocument WHERE Company = 1 AND RefRecNo IN (SELECT RecNo FROM"
                " Sal.Tbl_HeadDocument WHERE Company = 1 AND RefForm = 15 AND DocumentNo = 73);"
                "DELETE FROM Sal.Tbl_HeadDocument WHERE Company = 1 AND RefForm = 15 AND DocumentNo = 73")));
        });
        const auto window = open(15, 6);
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        typeServiceDocument(*window, QStringLiteral("73"), QStringLiteral("1403/04/21"),
                            QStringLiteral("900"));
        window->MyEdit_SellerCode->setFocus();
        QTest::keyClicks(window->MyEdit_SellerCode, QStringLiteral("701"));
        ScriptedResponder::clear();
        window->AclOk->trigger();
        QString seller = window->Label_Seller->text().trimmed();
        seller.chop(1);
        QCOMPARE(fShownMessages(),
                 QStringList{seller.trimmed() +
                             QStringLiteral(" با کد «701» يافت نشد؛ کد را درست کنيد يا پاک کنيد (دو بار "
                                            "کليک روي آن فهرست را باز مي کند).")});
        QVERIFY(window->fEditing());
        QCOMPARE(
            fValue(QStringLiteral("SELECT count(*) FROM Sal.Tbl_HeadDocument WHERE Company = 1 AND RefForm = "
                                  "15 AND DocumentNo = 73")),
            QStringLiteral("0"));
        window->MyEdit_SellerCode->selectAll();
        QTest::keyClick(window->MyEdit_SellerCode, Qt::Key_Backspace);
        ScriptedResponder::clear();
        window->AclOk->trigger();
        QCOMPARE(fShownMessages().join(u'|'), QString());
        QVERIFY(!window->fEditing());
    }

    // A temporary document is edited; leaving the edit asks first (cancel stays, no leaves without saving);
    // an inactive customer keeps the document from being edited.
    void editAndLeave()
    {
        TForm_Sal_SaleDocuments window(session.mainWindow.get());
        window.pManageForm(11, 1);
        window.show();
        QVERIFY(window.ADO_HeadDocument.locate({QStringLiteral("RecNo")}, {100}));
        QVERIFY(window.AclEdit->isEnabled());
        window.AclEdit->trigger();
        QVERIFY(window.AclOk->isEnabled());
        QVERIFY(!window.MyEdit_DocumentDate->isReadOnly());
        window.MyEdit_NoDetection->setText(QStringLiteral("پیگیری ۷"));
        ScriptedResponder::clear();
        ScriptedResponder::queueAnswer(QStringLiteral("Cancel"));
        window.close();
        QCOMPARE(ScriptedResponder::shown().size(), 1);
        QVERIFY(window.isVisible());
        QVERIFY(window.AclOk->isEnabled());
        ScriptedResponder::queueAnswer(QStringLiteral("No"));
        window.close();
        QVERIFY(!window.isVisible());
        QCOMPARE(fValue(QStringLiteral(
                     "SELECT coalesce(NoDetection, '') FROM Sal.Tbl_HeadDocument WHERE Company = 1"
                     " AND RecNo = 100")),
                 QString());

        QVERIFY(fRun(QStringLiteral(
            "UPDATE Sal.Tbl_DefineCustomer SET IsActive = 0 WHERE Company = 1 AND RecNo = 7")));
        TForm_Sal_SaleDocuments again(session.mainWindow.get());
        again.pManageForm(11, 1);
        QVERIFY(again.ADO_HeadDocument.locate({QStringLiteral("RecNo")}, {100}));
        ScriptedResponder::clear();
        again.AclEdit->trigger();
        QCOMPARE(fShownMessages(), QStringList{QStringLiteral("مشتري غير فعال است.")});
        QVERIFY(!again.AclOk->isEnabled());
        QVERIFY(fRun(QStringLiteral(
            "UPDATE Sal.Tbl_DefineCustomer SET IsActive = 1 WHERE Company = 1 AND RecNo = 7")));
    }

    // The other information is saved with the document as confirmed; Esc brings the texts back but keeps
    // the delivery date as typed; a browsed document shows its stored texts read-only.
    void otherInformation_data()
    {
        QTest::addColumn<bool>("confirm");
        QTest::addColumn<QString>("expected");
        QTest::newRow("confirmed") << true << QStringLiteral("با بسته بندی|چک یک ماهه|1403/05/01");
        QTest::newRow("left with Esc") << false << QStringLiteral("|چک قبلی|1403/05/01");
    }
    void otherInformation()
    {
        QFETCH(bool, confirm);
        QFETCH(QString, expected);
        // The document made complete enough to be saved, as it was put back afterwards.
        QVERIFY(fRun(QStringLiteral(
            "CREATE TEMP TABLE kept_100 AS SELECT RefSaleCenter, RefSaleMethod, RefDeliverySite, "
            "RefGroupCustomer,"
            " IndexRcptMethod FROM Sal.Tbl_HeadDocument WHERE Company = 1 AND RecNo = 100;"
            "UPDATE Sal.Tbl_HeadDocument SET RefSaleCenter = 1, RefSaleMethod = 1, RefDeliverySite = 1,"
            " RefGroupCustomer = 21, IndexRcptMethod = 1 WHERE Company = 1 AND RecNo = 100;"
            "INSERT INTO Sal.Tbl_DefineService (Company, RecNo, ServiceCode, ServiceName, RNScruple,"
            " KindService, Active) VALUES (1, 18, 'SV18', 'نصب کولر', 101, 0, 1);"
            "INSERT INTO Sal.Tbl_DetailDocument (Company, DRecNo, RefRecNo, Row, KindOfService, RNObject,"
            " RNScruple, Qty, PriQty, Rate) VALUES (1, 1801, 100, 1, 2, 18, 101, 2, 2, 750)")));
        QVERIFY(fRun(QStringLiteral(
            "UPDATE Sal.Tbl_HeadDocument SET FullDes = NULL, RecieptClause = 'چک قبلی',"
            " DeliveryDate = NULL WHERE Company = 1 AND RecNo = 100;"
            "UPDATE Sal.Tbl_DefineForm SET Cellar = 0 WHERE Company = 1 AND RecNo IN (10, 11)")));
        const auto restore = qScopeGuard([] {
            QVERIFY(fRun(QStringLiteral(
                "UPDATE Sal.Tbl_HeadDocument SET FullDes = NULL, RecieptClause = NULL,"
                " DeliveryDate = NULL WHERE Company = 1 AND RecNo = 100;"
                "UPDATE Sal.Tbl_DefineForm SET Cellar = 1 WHERE Company = 1 AND RecNo IN (10, 11)")));
            QVERIFY(fRun(QStringLiteral(
                "UPDATE Sal.Tbl_HeadDocument h SET RefSaleCenter = k.RefSaleCenter, RefSaleMethod = "
                "k.RefSaleMethod,"
                " RefDeliverySite = k.RefDeliverySite, RefGroupCustomer = k.RefGroupCustomer,"
                " IndexRcptMethod = k.IndexRcptMethod FROM kept_100 k WHERE h.Company = 1 AND h.RecNo = 100;"
                "DROP TABLE kept_100;"
                "DELETE FROM Sal.Tbl_DetailDocument WHERE Company = 1 AND RefRecNo = 100 AND RNObject = 18;"
                "DELETE FROM Sal.Tbl_DefineService WHERE Company = 1 AND RecNo = 18")));
        });
        TForm_Sal_SaleDocuments window(session.mainWindow.get());
        window.pManageForm(11, 1);
        window.show();
        QVERIFY(window.ADO_HeadDocument.locate({QStringLiteral("RecNo")}, {100}));
        auto *dialog = window.findChild<TForm_Sal_FullDes *>();
        QVERIFY(dialog);
        QAction *open = window.findChild<QAction *>(QStringLiteral("AclFullDes"));
        QVERIFY(open);
        bool readOnly = false;
        QTimer::singleShot(0, qApp, [dialog, &readOnly] {
            readOnly = dialog->Memo_RecieptClause->isReadOnly();
            dialog->AclExit->trigger();
        });
        open->trigger();
        QVERIFY(readOnly);
        QCOMPARE(dialog->Memo_RecieptClause->toPlainText(), QStringLiteral("چک قبلی"));
        QVERIFY(dialog->windowTitle().startsWith(QStringLiteral("توضيحات ")));

        window.AclEdit->trigger();
        QVERIFY(window.AclOk->isEnabled());
        QTimer::singleShot(0, qApp, [dialog, confirm] {
            dialog->Memo_Des->setPlainText(QStringLiteral("با بسته بندی"));
            dialog->Memo_RecieptClause->setPlainText(QStringLiteral("چک یک ماهه"));
            dialog->MyEdit_DeliveryDate->setText(QStringLiteral("1403/05/01"));
            (confirm ? dialog->AclOk : dialog->AclExit)->trigger();
        });
        open->trigger();
        QCOMPARE(dialog->Memo_Des->toPlainText(), confirm ? QStringLiteral("با بسته بندی") : QString());
        QCOMPARE(dialog->MyEdit_DeliveryDate->text(), QStringLiteral("1403/05/01"));
        ScriptedResponder::clear();
        window.AclOk->trigger();
        QCOMPARE(fShownMessages().join(u'|'), QString());
        QCOMPARE(
            fValue(QStringLiteral("SELECT concat_ws('|', coalesce(FullDes, ''), RecieptClause, DeliveryDate)"
                                  " FROM Sal.Tbl_HeadDocument WHERE Company = 1 AND RecNo = 100")),
            expected);
    }

    // The widest header (every switch on) still fits the screen.
    void widestHeaderFits()
    {
        QVERIFY(fRun(QStringLiteral(
            "UPDATE Sal.Tbl_DefineForm SET ReceiptMethod = 1, PreReceipt = 1, Serial = 1, NoDetection = 1,"
            " DayNo = 1, DateDetection = 1, Cellar = 1, DCellar = 1, BarCode = 1, UseSupplier = 1, Treaty = "
            "1,"
            " Amount = 1, ExternalSale = 1, UseAllDocementList = 1, UseDeliveryStatus = 1 WHERE Company = 1"
            " AND RecNo = 15")));
        const auto window = open(15, 6);
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        QVERIFY2(window->minimumSizeHint().width() <= 1366,
                 qPrintable(QString::number(window->minimumSizeHint().width())));
        QVERIFY2(window->minimumSizeHint().height() <= 740,
                 qPrintable(QString::number(window->minimumSizeHint().height())));
        QVERIFY(window->frameGeometry().width() <= 1366);
        // Each line of tools shows all its buttons in the window: none is pushed behind the bar's overflow
        // (the confirmation was, once the delivery's button stood on the header's line).
        for (const QToolBar *bar : window->findChildren<QToolBar *>(Qt::FindDirectChildrenOnly))
            QVERIFY2(bar->sizeHint().width() <= bar->width(), qPrintable(QStringLiteral("%1 %2 > %3")
                                                                             .arg(bar->objectName())
                                                                             .arg(bar->sizeHint().width())
                                                                             .arg(bar->width())));
        QVERIFY(window->findChild<QToolButton *>(QStringLiteral("ToolButton_Delivery"))->isVisible());
        window->close();
    }

    // The contract box's action takes what is left of the contract's items into the rows at the contract's
    // rates; once all of it is sold, a new document of the contract gets nothing more.
    void rowsFromContract()
    {
        QVERIFY(fRunAsSteps(
            SwitchesOff +
            QStringLiteral(
                ";UPDATE Sal.Tbl_DefineForm SET Amount = 1, Treaty = 1 WHERE Company = 1 AND RecNo = 15;"
                "INSERT INTO Sal.Tbl_DefineService (Company, RecNo, ServiceCode, ServiceName, RNScruple,"
                " KindService, Active) VALUES (1, 9, 'SV9', 'مشاوره', 101, 0, 1);"
                "INSERT INTO Tbl_Acc_DefinePersona (Company, RecNo, CodePersona, NamePersona, FamilyPersona)"
                " VALUES (1, 70, '70', 'سارا', 'نیکو');"
                "INSERT INTO Tbl_Acc_DefineProject (Company, RecNo, CodeProject, NameProject, Active)"
                " VALUES (1, 650, '650', 'ساختمان', 1);"
                "INSERT INTO Sal.Tbl_DefineCustomer (Company, RecNo, CustomerCode, IsActive, IndexClass, "
                "RefFormal)"
                " VALUES (1, 8, '000008', 1, 1, 70);"
                "INSERT INTO Sal.Tbl_GroupCustomerDetail (Company, RecNo, RefGroup, RefCustomer) VALUES (1, "
                "2, 21, 8);"
                "INSERT INTO Sal.Tbl_DefineTreaty (Company, RecNo, TreatyNo, RefProject, RNPersona, IsActive)"
                " VALUES (1, 800, 'T-800', 650, 70, 1);"
                "INSERT INTO Sal.Tbl_DetailTreaty (Company, RecNo, RefTreaty, DTreatyNo, DocumentDate, "
                "StartDate,"
                " EndDate, Priority, IndexKind, IsActive) VALUES (1, 801, 800, 'T-800', '1403/01/01',"
                " '1403/01/01', '1403/12/29', 1, 1, 1);"
                "INSERT INTO Sal.Tbl_ObjectTreaty (Company, DRecNo, RefRecNo, Row, KindOfService, RefObject,"
                " RefScruple, Qty, PriQty, Rate) VALUES (1, 802, 801, 1, 2, 9, 101, 4, 4, 2500)")));
        const auto restore = qScopeGuard([] {
            QVERIFY(fRunAsSteps(QStringLiteral(
                "DELETE FROM Sal.Tbl_HeadDocument WHERE Company = 1 AND RefTreaty = 800;"
                "DELETE FROM Sal.Tbl_DetailTreaty WHERE Company = 1 AND RefTreaty = 800;"
                "DELETE FROM Sal.Tbl_DefineTreaty WHERE Company = 1 AND RecNo = 800;"
                "DELETE FROM Sal.Tbl_GroupCustomerDetail WHERE Company = 1 AND RefCustomer = 8;"
                "DELETE FROM Sal.Tbl_DefineCustomer WHERE Company = 1 AND RecNo = 8;"
                "DELETE FROM Sal.Tbl_DefineService WHERE Company = 1 AND RecNo = 9")));
        });
        const auto window = open(15, 6);
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        QVERIFY(!window->ToolButton_TreatyRows->isHidden());
        QVERIFY(!window->AclTreatyRows->isEnabled());
        const auto start = [&window] {
            window->AclNew->trigger();
            QVERIFY(window->AclOk->isEnabled());
            QVERIFY(window->AclTreatyRows->isEnabled());
            window->MyEdit_DocumentDate->setText(QStringLiteral("1403/04/10"));
            window->MyEdit_CustomerCode->setFocus();
            QTest::keyClicks(window->MyEdit_CustomerCode, QStringLiteral("000008"));
            for (QComboBox *box : {window->DBLookupCombo_SaleCenter, window->DBLookupCombo_SaleMethod,
                                   window->DBLookupCombo_DeliverySite})
                box->setCurrentIndex(box->findData(1));
            window->MyEdit_TreatyCode->setFocus();
            QTest::keyClicks(window->MyEdit_TreatyCode, QStringLiteral("T-800"));
        };
        // No contract chosen yet: said so, nothing added.
        window->AclNew->trigger();
        ScriptedResponder::clear();
        window->AclTreatyRows->trigger();
        QCOMPARE(fShownMessages().join(u'|'), QStringLiteral("ابتدا قرارداد را انتخاب کنيد."));
        window->AclUndo->trigger();
        ScriptedResponder::clear();
        start();
        QCOMPARE(window->MyEdit_TreatyName->text(), QStringLiteral("ساختمان"));
        ScriptedResponder::clear();
        window->AclTreatyRows->trigger();
        QCOMPARE(fShownMessages().join(u'|'), QString());
        const DataSet &rows = window->Rows->ADO_Exportation;
        QCOMPARE(rows.recordCount(), 1);
        QCOMPARE(rows.asString(QStringLiteral("NameObject")), QStringLiteral("مشاوره"));
        QCOMPARE(QLocale::c().toDouble(rows.asString(QStringLiteral("Qty"))), 4.0);
        ScriptedResponder::clear();
        window->AclOk->trigger();
        QCOMPARE(fShownMessages().join(u'|'), QString());
        QCOMPARE(
            fValue(QStringLiteral(
                "SELECT concat_ws(',', h.RefTreaty, d.KindOfService, d.RNObject, trim_scale(d.Qty),"
                " trim_scale(d.Rate)) FROM Sal.Tbl_HeadDocument h JOIN Sal.Tbl_DetailDocument d"
                " ON d.Company = h.Company AND d.RefRecNo = h.RecNo WHERE h.Company = 1 AND h.RefForm = 15"
                " AND h.RefTreaty IS NOT NULL")),
            QStringLiteral("800,2,9,4,2500"));
        start();
        ScriptedResponder::clear();
        window->AclTreatyRows->trigger();
        QCOMPARE(fShownMessages().join(u'|'), QStringLiteral("از اقلام قرارداد مانده ای برای فروش نیست."));
        QCOMPARE(
            fValue(QStringLiteral("SELECT count(*) FROM Sal.Tbl_TempExportation WHERE RNObject IS NOT NULL")),
            QStringLiteral("0"));
        window->AclUndo->trigger();
        window->close();
    }

    // One stored document shown from another window: the list holds it alone, the list page, the
    // document navigation, the search and the tax numbers' call go.
    void showOneDocument()
    {
        TForm_Sal_SaleDocuments window(session.mainWindow.get());
        window.pManageForm(11, 1);
        QVERIFY(window.pShowDocument(100, Session.FiscalYearStart));
        QCOMPARE(window.ADO_HeadDocument.recordCount(), 1);
        QCOMPARE(window.vRecNo, 100);
        QCOMPARE(window.PageControl->indexOf(window.TabSheet_Head), -1);
        QVERIFY(!window.AclNext->isVisible());
        QVERIFY(!window.AclNew->isVisible());
        for (const char *name : {"AclFilter", "AclSetNoTax"})
            QVERIFY2(!window.findChild<QAction *>(QLatin1String(name))->isVisible(), name);
        QVERIFY(!window.pShowDocument(900, Session.FiscalYearStart));

        // A document of last year is shown in that year's list; the session's year stays.
        QVERIFY(fRun(QStringLiteral(
                         "INSERT INTO Sal.Tbl_HeadDocument (Company, RecNo, FiscalYear, DocumentNo, FinalNo,"
                         " IndexDocument, DocumentDate, RefForm, RefProcess, RefCustomer, IndexStatus,"
                         " IssuantID) VALUES (1, 130, '1402/01/01', 7, '7', 3002, '1402/11/05', 11, 1, 7,"
                         " 2, ?)"),
                     {vAdministrator}));
        QVERIFY(!window.pShowDocument(130, Session.FiscalYearStart));
        QVERIFY(Registry::fCallHook(QStringLiteral("TForm_Sal_SaleDocuments.pShowDocument"),
                                    {11, 1, 130, QStringLiteral("1402/01/01")})
                    .toBool());
        auto *shown = TForm_Sal_SaleDocuments::fOpenWindow();
        QVERIFY(shown && shown->isVisible());
        QCOMPARE(shown->vRecNo, 130);
        QCOMPARE(shown->MyEdit_DocumentDate->text(), QStringLiteral("1402/11/05"));
        QCOMPARE(Session.FiscalYearStart, QStringLiteral("1403/01/01"));
        QPointer<QWidget> closing = shown;
        shown->close();
        QTRY_VERIFY(!closing);
        QVERIFY(fRunAsSteps(
            QStringLiteral("DELETE FROM Sal.Tbl_HeadDocument WHERE Company = 1 AND RecNo = 130")));
    }

    // A form that keeps a customer account offers the customer's turnover or statement (by its kind) up to
    // the document's date; another form does not.
    void customerTurnover_data()
    {
        QTest::addColumn<int>("customerAccount");
        QTest::addColumn<int>("kind");
        QTest::addColumn<QStringList>("shown");
        QTest::newRow("turnover") << 1 << 0
                                  << QStringList{QStringLiteral("Form: گردش حساب مشتری - مشتری هفت")};
        QTest::newRow("statement") << 1 << 1 << QStringList{QStringLiteral("Form: صورت وضعیت - مشتری هفت")};
        QTest::newRow("no account") << 0 << 0 << QStringList();
    }
    void customerTurnover()
    {
        QFETCH(int, customerAccount);
        QFETCH(int, kind);
        QVERIFY(
            fRun(QStringLiteral("UPDATE Sal.Tbl_DefineForm SET CustomerAccount = ?, CustomerAccountKind = ?"
                                " WHERE Company = 1 AND RecNo = 11"),
                 {customerAccount, kind}));
        TForm_Sal_SaleDocuments window(session.mainWindow.get());
        window.pManageForm(11, 1);
        QVERIFY(window.pShowDocument(100, Session.FiscalYearStart));
        QCOMPARE(window.AclCustomerTurnover->isVisible(), customerAccount == 1);
        window.MyEdit_CustomerName->setText(QStringLiteral("مشتری هفت"));
        ScriptedResponder::clear();
        if (customerAccount == 1) window.AclCustomerTurnover->trigger();
        QTEST(ScriptedResponder::shownSummaries(), "shown");
    }

    // The list function reads for the session's user and company only, and only with the process right; its
    // texts stay values.
    void listFunctionRights()
    {
        const QString list =
            QStringLiteral("SELECT count(*) FROM Sal.SP_ListDocuments(?, ?, ?, 1, 11, NULL, ?)");
        const QVariantList values{Session.FiscalYearStart, QString(), QString(), 2};
        QString read;
        // The administrator holds every process right; the company is the session's, not the argument's.
        QCOMPARE(fUserMessage(list, values, &read), QString());
        QCOMPARE(read, QStringLiteral("2"));
        QCOMPARE(
            fUserMessage(list, {Session.FiscalYearStart, QStringLiteral("1403/02/15"), QString(), 1}, &read),
            QString());
        QCOMPARE(read, QStringLiteral("1"));
        const QString stored = fValue(QStringLiteral("SELECT count(*) FROM Sal.Tbl_HeadDocument"));
        const QString hostile = QStringLiteral("x'); DROP TABLE Sal.Tbl_HeadDocument; --");
        QCOMPARE(fUserMessage(list, {Session.FiscalYearStart, hostile, hostile, 1}, &read), QString());
        QCOMPARE(fValue(QStringLiteral("SELECT count(*) FROM Sal.Tbl_HeadDocument")), stored);

        QCOMPARE(fConnectAs(1, Clerk, Password), QString());
        QCOMPARE(fUserMessage(list, values, &read), QString());
        QCOMPARE(read, QStringLiteral("0"));
        QVERIFY(fRun(
            QStringLiteral("INSERT INTO Sal.Tbl_ProcessAccess (Company, RecNo, RefProcess, RefForm, RefUser,"
                           " IsView) VALUES (1, 1, 1, 11, ?, 1), (1, 2, 1, 10, ?, 0)"),
            {Clerk, Clerk}));
        QCOMPARE(fUserMessage(list, values, &read), QString());
        QCOMPARE(read, QStringLiteral("2"));
        // A form of the process the user holds no row of gives nothing.
        QCOMPARE(fUserMessage(QStringLiteral("SELECT count(*) FROM Sal.SP_ListDocuments(?, '', '', 1, 10)"),
                              {Session.FiscalYearStart}, &read),
                 QString());
        QCOMPARE(read, QStringLiteral("0"));
        QVERIFY(fRun(QStringLiteral("DELETE FROM Sal.Tbl_ProcessAccess")));
        QCOMPARE(fConnectAs(1, vAdministrator, AdministratorSession::Password), QString());
    }

    // Goods scanned as a sales clerk into a form with a header warehouse: the header's warehouse code takes
    // one of the clerk's warehouses of the form's inventory kinds, a scanned barcode makes the row of its
    // item in that warehouse, a second scan adds to it, and the document is saved so.
    void scannedGoods()
    {
        QVERIFY(fRun(QStringLiteral(
            "INSERT INTO Tbl_Clr_DefineCellarKind (RecNo, Company, CodeKind, NameKind, IsAllCellar, IsAsset)"
            " VALUES (5, 1, '1', 'کالا', 0, 0);"
            "INSERT INTO Tbl_Clr_DefineCellar (RecNo, Company, CodeCellar, NameCellar, Active) VALUES"
            " (500, 1, '500', 'انبار فروش', 1), (501, 1, '501', 'انبار دوم', 1);"
            "INSERT INTO Tbl_Clr_CellarKind (RecNo, Company, RefCellar, RefKind) VALUES (1, 1, 500, 5), (2, "
            "1, 501, 5);"
            "INSERT INTO Tbl_Clr_DefineObject (Company, RecNo, CodeObject, NameObject, RNScruple, "
            "RNSecScruple, Each,"
            " Equal, ActiveTolerance, Tolerance, Active) VALUES (1, 3, 'S1', 'پیچ', 101, NULL, 0, 0, 0, 0, "
            "1);"
            "INSERT INTO Tbl_Clr_ObjectBarCode (Company, RecNo, RNObject, RNScruple, BarCode, Priority, "
            "DefaultValue)"
            " VALUES (1, 4, 3, 101, 'SC-1', 1, NULL);"
            "INSERT INTO Sal.Tbl_DefineForm (Company, RecNo, FormCode, FormName, IndexKind, IndexSpecial, "
            "Cellar,"
            " DCellar, BarCode, Amount) VALUES (1, 16, '016', 'فاکتور کالا', 3006, 1, 1, 1, 1, 1);"
            "INSERT INTO Sal.Tbl_DetailForm (Company, DRecNo, RefRecNo, RefCellarKind) VALUES (1, 1, 16, 5);"
            "INSERT INTO Sal.Tbl_DefineProcess (Company, RecNo, ProcessCode, ProcessName, IsActive)"
            " VALUES (1, 7, '007', 'فروش کالا', 1);"
            "INSERT INTO Sal.Tbl_ProcessForm (Company, RecNo, RefProcess, RefForm, Priority, Conf, Cancel, "
            "Finish)"
            " VALUES (1, 10, 7, 16, 1, 1, 0, 0);")));
        QVERIFY(fRun(QStringLiteral("INSERT INTO Tbl_Clr_PermissionCellar (RecNo, Company, RNCellar, UserID,"
                                    " ViewDocument, InsertDocument, Active) VALUES (61, 1, 500, ?, 1, 1, 1),"
                                    " (62, 1, 501, ?, 1, 0, 1)"),
                     {Clerk, Clerk}));
        QVERIFY(fRun(
            QStringLiteral("INSERT INTO Sal.Tbl_ProcessAccess (Company, RecNo, RefProcess, RefForm, RefUser,"
                           " IsView, IsInsert, IsEdit, IsDelete) VALUES (1, 71, 7, 16, ?, 1, 1, 1, 1)"),
            {Clerk}));
        QCOMPARE(fConnectAs(1, Clerk, Password), QString());
        Session.UserCode = Clerk;
        const auto administrator = qScopeGuard([this] {
            QCOMPARE(fConnectAs(1, vAdministrator, AdministratorSession::Password), QString());
            Session.UserCode = vAdministrator;
            QVERIFY(fRun(QStringLiteral("DELETE FROM Sal.Tbl_ProcessAccess")));
        });
        const auto window = open(16, 7);
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        QVERIFY(shown(window.get(), "Edit_Barcode"));
        window->AclNew->trigger();
        QVERIFY(window->AclOk->isEnabled());
        window->MyEdit_RDocumentNo->setText(QStringLiteral("5"));
        window->MyEdit_DocumentDate->setText(QStringLiteral("1403/04/12"));
        // The warehouse the clerk may not issue from is not taken.
        window->MyEdit_CellarCode->setFocus();
        QTest::keyClicks(window->MyEdit_CellarCode, QStringLiteral("501"));
        QCOMPARE(window->MyEdit_CellarName->text(), QString());
        // A right granted while the window is open counts at the next typing (the save still judges it).
        QVERIFY(
            fRun(QStringLiteral("UPDATE Tbl_Clr_PermissionCellar SET InsertDocument = 1 WHERE RecNo = 62")));
        window->MyEdit_CellarCode->clear();
        QTest::keyClicks(window->MyEdit_CellarCode, QStringLiteral("501"));
        QCOMPARE(window->MyEdit_CellarName->text(), QStringLiteral("انبار دوم"));
        QVERIFY(
            fRun(QStringLiteral("UPDATE Tbl_Clr_PermissionCellar SET InsertDocument = 0 WHERE RecNo = 62")));
        window->MyEdit_CellarCode->clear();
        QTest::keyClicks(window->MyEdit_CellarCode, QStringLiteral("500"));
        QCOMPARE(window->MyEdit_CellarName->text(), QStringLiteral("انبار فروش"));
        window->MyEdit_CustomerCode->setFocus();
        QTest::keyClicks(window->MyEdit_CustomerCode, QStringLiteral("000007"));
        for (QComboBox *box : {window->DBLookupCombo_SaleCenter, window->DBLookupCombo_SaleMethod,
                               window->DBLookupCombo_DeliverySite})
            box->setCurrentIndex(box->findData(1));
        window->ComboBox_RcptMethod->setCurrentIndex(0);
        ScriptedResponder::clear();
        QVERIFY(window->Rows->pBarcodeManage(QStringLiteral("SC-1")));
        QVERIFY(window->Rows->pBarcodeManage(QStringLiteral("SC-1")));
        DataSet &r = window->Rows->ADO_Exportation;
        QCOMPARE(r.recordCount(), 1);
        QCOMPARE(r.value(QStringLiteral("RNObject")).toInt(), 3);
        QCOMPARE(r.value(QStringLiteral("RNCellar")).toInt(), 500);
        QCOMPARE(fQuantityFromText(r.asString(QStringLiteral("Qty"))).toString(), QStringLiteral("2"));
        r.edit();
        r.setValue(QStringLiteral("Rate"), QStringLiteral("700"));
        r.post();
        window->Rows->pManageData(tcRate);
        window->AclOk->trigger();
        QCOMPARE(fShownMessages().join(u'|'), QString());
        QVERIFY(!window->AclOk->isEnabled());
        QCOMPARE(fValue(QStringLiteral(
                     "SELECT concat_ws(',', h.RefCellar, d.RNCellar, d.RNObject, d.RNBarCode,"
                     " d.Qty::numeric(19,2), d.Rate::numeric(19,2)) FROM Sal.Tbl_HeadDocument h"
                     " JOIN Sal.Tbl_DetailDocument d ON d.Company = h.Company AND d.RefRecNo = h.RecNo"
                     " WHERE h.Company = 1 AND h.RefForm = 16")),
                 QStringLiteral("500,500,3,4,2.00,700.00"));
    }

    // A stored document shows the inactive sale method it names; a new one is offered active methods only.
    void inactiveLookups()
    {
        QVERIFY(fRun(
            QStringLiteral("INSERT INTO Sal.Tbl_DefineSaleMethod (Company, RecNo, MethodCode, MethodName,"
                           " IsActive) VALUES (1, 2, '02', 'تلفنی', 0)")));
        QVERIFY(fRun(QStringLiteral(
                         "INSERT INTO Sal.Tbl_HeadDocument (Company, RecNo, FiscalYear, DocumentNo, FinalNo,"
                         " IndexDocument, DocumentDate, RefForm, RefProcess, RefCustomer, RefSaleMethod,"
                         " IndexStatus, IssuantID) VALUES (1, 120, ?, 11, '11', 3001, '1403/03/05', 10, 1,"
                         " 7, 2, 1, ?)"),
                     {Session.FiscalYearStart, vAdministrator}));
        const auto window = open(10, 1);
        QVERIFY(window->ADO_HeadDocument.locate({QStringLiteral("RecNo")}, {120}));
        QCOMPARE(window->DBLookupCombo_SaleMethod->currentText(), QStringLiteral("تلفنی"));
        window->AclNew->trigger();
        QVERIFY(window->AclOk->isEnabled());
        QCOMPARE(window->DBLookupCombo_SaleMethod->findData(2), -1);
        QVERIFY(window->DBLookupCombo_SaleMethod->findData(1) > 0);
        window->AclUndo->trigger();
        QVERIFY(!window->AclOk->isEnabled());
        QCOMPARE(window->DBLookupCombo_SaleMethod->currentText(), QStringLiteral("تلفنی"));
        QVERIFY(fRun(QStringLiteral("DELETE FROM Sal.Tbl_HeadDocument WHERE Company = 1 AND RecNo = 120")));
    }

    // A temporary document is deleted with its rows after the question; the list no longer holds it.
    // On a server that receives documents from branches an edit first asks whether the factors may be
    // valued again by this server's conditions; No leaves the document as it is.
    void editOnReceivingServer()
    {
        QVERIFY(fRun(QStringLiteral("INSERT INTO Clr.Tbl_TransferData VALUES (1, 1, 0)")));
        const auto undo =
            qScopeGuard([] { QVERIFY(fRun(QStringLiteral("DELETE FROM Clr.Tbl_TransferData"))); });
        const auto window = open(11, 1);
        QVERIFY(window->ADO_HeadDocument.locate({QStringLiteral("RecNo")}, {100}));
        const QString question =
            QStringLiteral("با ویراش اطلاعات عوامل مجدد با شرایط این سیستم محاسبه می شود آیا ادامه میدهید؟");
        ScriptedResponder::clear();
        ScriptedResponder::queueAnswer(QStringLiteral("No"));
        window->AclEdit->trigger();
        QCOMPARE(ScriptedResponder::shownTexts(), QStringList{question});
        QVERIFY(!window->fEditing());
        ScriptedResponder::clear();
        ScriptedResponder::queueAnswer(QStringLiteral("Yes"));
        window->AclEdit->trigger();
        QCOMPARE(ScriptedResponder::shownTexts(), QStringList{question});
        QVERIFY(window->fEditing());
        window->AclUndo->trigger();
    }

    // Each of the form's switches shows its action or stock figure, and only that one.
    void actionsOfSwitches_data()
    {
        QTest::addColumn<QString>("switchOn");
        QTest::addColumn<QString>("control");
        QTest::newRow("customer information") << "TransAddress"
                                              << "AclInfoCustomer";
        QTest::newRow("receipt information") << "RecieveInfo"
                                             << "AclRecieveInfo";
        QTest::newRow("goods flow") << "FlowInv"
                                    << "tlbGoodsFlow";
        QTest::newRow("carriage information") << "TransInfo"
                                              << "ToolButton_TransInfo";
        QTest::newRow("company stock") << "ObjectInv"
                                       << "MyEdit_CountCompanyP";
        QTest::newRow("warehouse stock") << "CellarInv"
                                         << "MyEdit_CountCellarP";
        QTest::newRow("reserved stock") << "RsvInv"
                                        << "MyEdit_RsvInv";
        QTest::newRow("saleable stock") << "SaleInv"
                                        << "MyEdit_SaleInv";
        QTest::newRow("none") << ""
                              << "";
    }
    void actionsOfSwitches()
    {
        QFETCH(QString, switchOn);
        QFETCH(QString, control);
        const QStringList switches{"TransAddress", "RecieveInfo", "FlowInv", "TransInfo",
                                   "ObjectInv",    "CellarInv",   "RsvInv",  "SaleInv"};
        const QStringList controls{"AclInfoCustomer",      "AclRecieveInfo",       "tlbGoodsFlow",
                                   "ToolButton_TransInfo", "MyEdit_CountCompanyP", "MyEdit_CountCellarP",
                                   "MyEdit_RsvInv",        "MyEdit_SaleInv"};
        QStringList set;
        for (const QString &name : switches)
            set << QStringLiteral("%1 = %2").arg(name).arg(name == switchOn ? 1 : 0);
        QVERIFY(fRun(SwitchesOff + QStringLiteral(";UPDATE Sal.Tbl_DefineForm SET %1 WHERE Company = 1 AND "
                                                  "RecNo = 15")
                                       .arg(set.join(QStringLiteral(", ")))));
        const auto window = open(15, 6);
        for (const QString &name : controls) {
            const bool on = name == control;
            if (auto *action = window->findChild<QAction *>(name))
                QVERIFY2(action->isVisible() == on, qPrintable(name));
            else
                QVERIFY2(shown(window.get(), qPrintable(name)) == on, qPrintable(name));
        }
        // Each figure's caption is hidden with it.
        const auto *company = window->findChild<QWidget *>(QStringLiteral("Panel_Stock"));
        QVERIFY(company);
        bool captionShown = false;
        for (const QLabel *label : company->findChildren<QLabel *>())
            if (label->text().contains(QStringLiteral("موجودي کالا در شرکت :")))
                captionShown = !label->isHidden();
        QCOMPARE(captionShown, switchOn == u"ObjectInv");
    }

    // Entering the rows of a document being entered asks for the header they depend on, in order: the
    // customer, the sale centre, the sale method.
    void headerAskedBeforeRows_data()
    {
        QTest::addColumn<int>("filled"); // how many of customer, centre and method are filled
        QTest::addColumn<QString>("asked");
        QTest::newRow("none") << 0 << QStringLiteral("لطفا مشتري  را وارد کنيد.");
        QTest::newRow("customer") << 1 << QStringLiteral("لطفا مراکز فروش را وارد کنيد.");
        QTest::newRow("customer and centre") << 2 << QStringLiteral("لطفا نحوه فروش را وارد کنيد.");
        QTest::newRow("all three") << 3 << QString();
    }
    void headerAskedBeforeRows()
    {
        QFETCH(int, filled);
        QFETCH(QString, asked);
        // The pro-forma without its header warehouse, which would be asked for before the sale centre.
        const QString cellar =
            fValue(QStringLiteral("SELECT Cellar FROM Sal.Tbl_DefineForm WHERE Company = 1 AND RecNo = 10"));
        QVERIFY(fRun(
            QStringLiteral("UPDATE Sal.Tbl_DefineForm SET Cellar = 0 WHERE Company = 1 AND RecNo = 10")));
        const auto restore = qScopeGuard([&cellar] {
            QVERIFY(fRun(
                QStringLiteral("UPDATE Sal.Tbl_DefineForm SET Cellar = ? WHERE Company = 1 AND RecNo = 10"),
                {cellar}));
        });
        const auto window = open(10, 1);
        window->show();
        window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window.get()));
        window->AclNew->trigger();
        for (QComboBox *box : {window->DBLookupCombo_SaleCenter, window->DBLookupCombo_SaleMethod})
            box->setCurrentIndex(box->findData(0));
        if (filled >= 1) {
            window->MyEdit_CustomerCode->setFocus();
            QTest::keyClicks(window->MyEdit_CustomerCode, QStringLiteral("000007"));
        }
        if (filled >= 2)
            window->DBLookupCombo_SaleCenter->setCurrentIndex(window->DBLookupCombo_SaleCenter->findData(1));
        if (filled >= 3)
            window->DBLookupCombo_SaleMethod->setCurrentIndex(window->DBLookupCombo_SaleMethod->findData(1));
        ScriptedResponder::clear();
        window->Rows->MyDBGrid_Exportation->setFocus();
        QCOMPARE(fShownMessages(), asked.isEmpty() ? QStringList() : QStringList{asked});
        ScriptedResponder::clear();
        window->AclUndo->trigger();
    }

    // «ريز عوامل» of a stored document shown: «مقداري» and «ريالي» open the factor windows over it; while a
    // document is entered they open none (its rows are not stored yet).
    void factorDetails()
    {
        const auto window = open(11, 1);
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        QVERIFY(window->ADO_HeadDocument.locate({QStringLiteral("RecNo")}, {100}));
        const auto opened = [&window](const char *name) {
            QString title;
            fInModal<TForm_Sal_DocumentFactors>(
                [&] { window->findChild<QAction *>(QLatin1String(name))->trigger(); },
                [&title](TForm_Sal_DocumentFactors *factors) {
                    title = factors->windowTitle();
                    factors->reject();
                });
            return title;
        };
        QCOMPARE(opened("ItemMenu_Qty"), QStringLiteral("ريز عوامل مقداري"));
        QCOMPARE(opened("ItemMenu_Amount"), QStringLiteral("ريز عوامل ريالي"));
        window->AclNew->trigger();
        QCOMPARE(opened("ItemMenu_Amount"), QString());
        window->AclUndo->trigger();
    }

    // «اطلاعات مشتري» on a stored document: an ordinary customer's addresses, the document's own shown first,
    // only looked at in browse and chosen while editing; a miscellaneous customer's one-off buyer.
    void customerInformation()
    {
        QVERIFY(fRun(QStringLiteral(
            "UPDATE Sal.Tbl_DefineForm SET TransAddress = 1 WHERE RecNo = 11;"
            "INSERT INTO Sal.Tbl_InfoCustomer (Company, RecNo, RefCustomer, Address) VALUES"
            " (1, 71, 7, 'میدان انقلاب'), (1, 72, 7, 'خیابان آزادی');"
            "UPDATE Sal.Tbl_HeadDocument SET RefAddress = 71 WHERE Company = 1 AND RecNo = 100;"
            "INSERT INTO Sal.Tbl_OtherAddress (Company, RecNo, RefRecNo, CustomerName) VALUES"
            " (1, 80, 100, 'خریدار متفرقه')")));
        const auto restore = qScopeGuard([] {
            QVERIFY(fRunAsSteps(QStringLiteral(
                "UPDATE Sal.Tbl_DefineCustomer SET IndexKind = 1 WHERE RecNo = 7;"
                "UPDATE Sal.Tbl_HeadDocument SET RefAddress = NULL WHERE Company = 1 AND RecNo = 100;"
                "DELETE FROM Sal.Tbl_OtherAddress WHERE RecNo = 80;"
                "DELETE FROM Sal.Tbl_InfoCustomer WHERE RecNo IN (71, 72)")));
        });
        const auto window = open(11, 1);
        QVERIFY(window->ADO_HeadDocument.locate({QStringLiteral("RecNo")}, {100}));
        QVERIFY(window->AclInfoCustomer->isVisible());
        QCOMPARE(window->AclInfoCustomer->text(), QStringLiteral("اطلاعات مشتري"));
        const auto current = [&window](bool choose72, bool *locked = nullptr) {
            int shown = 0;
            const bool opened = fInModal<TForm_Sal_CustomerAddress>(
                [&window] { window->AclInfoCustomer->trigger(); },
                [&](TForm_Sal_CustomerAddress *addresses) {
                    shown = addresses->ADO_BaseInfo->value(QStringLiteral("RecNo")).toInt();
                    if (locked) *locked = !addresses->AclOk->isEnabled();
                    if (choose72 && addresses->ADO_BaseInfo->locate({QStringLiteral("RecNo")}, {72}))
                        addresses->AclOk->trigger();
                    // A locked window confirms nothing: it stays open until closed.
                    if (addresses->isVisible()) addresses->reject();
                });
            return opened ? shown : -1;
        };
        bool locked = false;
        QCOMPARE(current(true, &locked), 71);
        QVERIFY(locked);
        // Looked at in browse, the choice is not taken.
        QCOMPARE(current(false), 71);
        window->AclEdit->trigger();
        QVERIFY(window->fEditing());
        QCOMPARE(current(true, &locked), 71);
        QVERIFY(!locked);
        QCOMPARE(current(false), 72);
        window->AclUndo->trigger();
        QCOMPARE(current(false), 71);

        // A miscellaneous customer's buyer, in its own window.
        QVERIFY(fRun(QStringLiteral("UPDATE Sal.Tbl_DefineCustomer SET IndexKind = 2 WHERE RecNo = 7")));
        QString buyer;
        QVERIFY(fInModal<TForm_Sal_OtherAddress>([&window] { window->AclInfoCustomer->trigger(); },
                                                 [&buyer](TForm_Sal_OtherAddress *other) {
                                                     buyer = other->MyEdit_CustomerName->text();
                                                     other->reject();
                                                 }));
        QCOMPARE(buyer, QStringLiteral("خریدار متفرقه"));
    }

    // The buyer of a sale row a warehouse document took, as the warehouse window asks for it: an ordinary
    // customer's addresses on the document's own, or only the one for transport when there is one; a
    // miscellaneous customer's one-off buyer.
    void buyerOfASaleRow()
    {
        QVERIFY(fRun(QStringLiteral(
            "INSERT INTO Sal.Tbl_InfoCustomer (Company, RecNo, RefCustomer, Address) VALUES"
            " (1, 71, 7, 'میدان انقلاب'), (1, 72, 7, 'خیابان آزادی');"
            "UPDATE Sal.Tbl_HeadDocument SET RefAddress = 72 WHERE Company = 1 AND RecNo = 100;"
            "INSERT INTO Sal.Tbl_OtherAddress (Company, RecNo, RefRecNo, CustomerName) VALUES"
            " (1, 80, 100, 'خریدار متفرقه');"
            "INSERT INTO Sal.Tbl_DetailDocument (Company, DRecNo, RefRecNo, Row, KindOfService, RNObject,"
            " RNScruple, Qty, PriQty, Rate, DIndexStatus) VALUES (1, 1001, 100, 1, 2, 8, 101, 5, 5, 2000, "
            "1)")));
        const auto restore = qScopeGuard([] {
            QVERIFY(fRunAsSteps(QStringLiteral(
                "UPDATE Sal.Tbl_DefineCustomer SET IndexKind = 1 WHERE RecNo = 7;"
                "UPDATE Sal.Tbl_HeadDocument SET RefAddress = NULL WHERE Company = 1 AND RecNo = 100;"
                "DELETE FROM Sal.Tbl_OtherAddress WHERE RecNo = 80;"
                "DELETE FROM Sal.Tbl_InfoCustomer WHERE RecNo IN (71, 72);"
                "DELETE FROM Sal.Tbl_DetailDocument WHERE Company = 1 AND DRecNo = 1001")));
        });
        const int saleRow =
            fValue(QStringLiteral(
                       "SELECT min(DRecNo) FROM Sal.Tbl_DetailDocument WHERE Company = 1 AND RefRecNo = 100"))
                .toInt();
        QVERIFY(saleRow > 0);
        const auto ask = [saleRow] {
            Registry::fCallHook(QStringLiteral("TForm_Sal_CustomerAddress.pShowForSaleRow"),
                                {QVariant::fromValue<QObject *>(nullptr), saleRow});
        };
        // The current address, then every address listed.
        const auto shown = [&ask] {
            QList<int> rows;
            const bool opened =
                fInModal<TForm_Sal_CustomerAddress>(ask, [&rows](TForm_Sal_CustomerAddress *a) {
                    rows << a->ADO_BaseInfo->value(QStringLiteral("RecNo")).toInt();
                    for (int row = 0; row < a->ADO_BaseInfo->recordCount(); ++row)
                        rows << a->ADO_BaseInfo->valueAt(row, QStringLiteral("RecNo")).toInt();
                    QVERIFY(!a->AclOk->isEnabled());
                    a->reject();
                });
            return opened ? rows : QList<int>{};
        };
        QCOMPARE(shown(), (QList<int>{72, 71, 72}));
        QVERIFY(fRun(QStringLiteral("UPDATE Sal.Tbl_InfoCustomer SET Transport = 1 WHERE RecNo = 71")));
        QCOMPARE(shown(), (QList<int>{71, 71}));
        QVERIFY(fRun(QStringLiteral("UPDATE Sal.Tbl_DefineCustomer SET IndexKind = 2 WHERE RecNo = 7")));
        QString buyer;
        QVERIFY(fInModal<TForm_Sal_OtherAddress>(ask, [&buyer](TForm_Sal_OtherAddress *other) {
            buyer = other->MyEdit_CustomerName->text();
            other->reject();
        }));
        QCOMPARE(buyer, QStringLiteral("خریدار متفرقه"));
        QCOMPARE(fShownMessages(), QStringList());
    }

    // The form's switches show the shortage list's button (Extant) and the attachments' (Attach).
    void buttonsOfSwitches_data()
    {
        QTest::addColumn<int>("extant");
        QTest::addColumn<int>("attach");
        QTest::newRow("neither") << 0 << 0;
        QTest::newRow("shortage") << 1 << 0;
        QTest::newRow("attachments") << 0 << 1;
        QTest::newRow("both") << 1 << 1;
    }
    void buttonsOfSwitches()
    {
        QFETCH(int, extant);
        QFETCH(int, attach);
        QVERIFY(fRun(QStringLiteral("UPDATE Sal.Tbl_DefineForm SET Extant = ?, Attach = ? WHERE RecNo = 11"),
                     {extant, attach}));
        const auto restore = qScopeGuard([] {
            fRun(QStringLiteral("UPDATE Sal.Tbl_DefineForm SET Extant = 0, Attach = 1 WHERE RecNo = 11"));
        });
        const auto window = open(11, 1);
        QCOMPARE(window->findChild<QAction *>(QStringLiteral("tlbMojoodie_Kala"))->isVisible(), extant == 1);
        QCOMPARE(window->findChild<QAction *>(QStringLiteral("ToolButton_Attach"))->isVisible(), attach == 1);
    }

    // A saved document's files are attached under the right to edit sale documents; not while editing.
    void attachments()
    {
        QVERIFY(fRun(QStringLiteral("UPDATE Sal.Tbl_DefineForm SET Attach = 1 WHERE RecNo = 11")));
        const auto window = open(11, 1);
        QVERIFY(window->ADO_HeadDocument.locate({QStringLiteral("RecNo")}, {100}));
        auto *attach = window->findChild<QAction *>(QStringLiteral("ToolButton_Attach"));
        QVERIFY(attach);
        QCOMPARE(attach->text(), QStringLiteral("الصاق ضمائم"));
        ScriptedResponder::clear();
        attach->trigger();
        QCOMPARE(ScriptedResponder::shownSummaries(), QStringList{QStringLiteral("Form: فايل هاي ضميمه")});
        // A clerk without the edit right is refused.
        QCOMPARE(fConnectAs(1, Clerk, Password), QString());
        Session.UserCode = Clerk;
        const auto administrator = qScopeGuard([this] {
            QCOMPARE(fConnectAs(1, vAdministrator, AdministratorSession::Password), QString());
            Session.UserCode = vAdministrator;
        });
        ScriptedResponder::clear();
        attach->trigger();
        QCOMPARE(ScriptedResponder::shownSummaries().size(), 1);
        QVERIFY2(!ScriptedResponder::shownSummaries().first().startsWith(QStringLiteral("Form:")),
                 qPrintable(ScriptedResponder::shownSummaries().first()));
    }

    void deleteDocument()
    {
        QVERIFY(fRun(QStringLiteral(
                         "INSERT INTO Sal.Tbl_HeadDocument (Company, RecNo, FiscalYear, DocumentNo, FinalNo,"
                         " IndexDocument, DocumentDate, RefForm, RefProcess, RefCustomer, IndexStatus,"
                         " IssuantID) VALUES (1, 110, ?, 3, 'R 3', 3002, '1403/03/05', 11, 1, 7, 1, ?)"),
                     {Session.FiscalYearStart, vAdministrator}));
        QVERIFY(fRun(QStringLiteral(
            "INSERT INTO Sal.Tbl_DetailDocument (Company, DRecNo, RefRecNo, Row, KindOfService,"
            " RNObject, RNScruple, Qty, Rate, DIndexStatus) VALUES (1, 1101, 110, 1, 2, 7, 101,"
            " 1, 10, 1)")));
        const auto window = open(11, 1);
        QVERIFY(window->ADO_HeadDocument.locate({QStringLiteral("RecNo")}, {110}));
        QCOMPARE(window->Rows->ADO_Exportation.recordCount(), 1);
        QVERIFY(window->AclDelete->isEnabled());
        ScriptedResponder::clear();
        ScriptedResponder::queueAnswer(QStringLiteral("No"));
        window->AclDelete->trigger();
        QCOMPARE(fValue(QStringLiteral(
                     "SELECT count(*) FROM Sal.Tbl_HeadDocument WHERE Company = 1 AND RecNo = 110")),
                 QStringLiteral("1"));
        ScriptedResponder::queueAnswer(QStringLiteral("Yes"));
        window->AclDelete->trigger();
        QCOMPARE(fShownMessages(), (QStringList{QStringLiteral("آيا اطلاعات حذف شود؟"),
                                                QStringLiteral("آيا اطلاعات حذف شود؟")}));
        QCOMPARE(fValue(QStringLiteral(
                     "SELECT count(*) FROM Sal.Tbl_HeadDocument h LEFT JOIN Sal.Tbl_DetailDocument d"
                     " ON d.Company = h.Company AND d.RefRecNo = h.RecNo WHERE h.Company = 1"
                     " AND h.RecNo = 110")),
                 QStringLiteral("0"));
        QCOMPARE(fValue(QStringLiteral(
                     "SELECT count(*) FROM Sal.Tbl_DetailDocument WHERE Company = 1 AND DRecNo = 1101")),
                 QStringLiteral("0"));
        QVERIFY(!window->ADO_HeadDocument.locate({QStringLiteral("RecNo")}, {110}));
        QCOMPARE(window->ADO_HeadDocument.recordCount(), 2);
    }

    // The shared routines: sale kinds, the forms of roles, the units of an item, Enter's next column, and
    // references that fail closed.
    void sharedRoutines()
    {
        QVERIFY(fIsSaleIndex(3000) && fIsSaleIndex(3499) && !fIsSaleIndex(2999) && !fIsSaleIndex(3500));
        QCOMPARE(fSaleFormsOfSpecial({2, 3}), (QList<int>{3002, 3003, 3004}));
        QCOMPARE(fSaleFormsOfSpecial({9}), QList<int>{});
        QCOMPARE(fObjectScruples(QStringLiteral("1' OR '1'='1")), QList<int>{});
        QCOMPARE(fNextEditableColumn({true, false, true, true, false}, 0, 2), 3);
        QCOMPARE(fNextEditableColumn({true, false, true, false}, 2, -1), -1);
        QVERIFY(!fMissingReference(SaleReference::Customer, 7));
        QVERIFY(fMissingReference(SaleReference::Customer, 8));
        QVERIFY(!fMissingReference(SaleReference::Customer, 0));
        QVERIFY(fMissingReference(SaleReference::Object, 0));
        QVERIFY(fEmptyCustomerGroup(1));
        QVERIFY(!fEmptyCustomerGroup(21));
        // A serial proposal is raised to the range's start; a number outside the range says so.
        TMyEdit serial;
        serial.SetMinValue(100);
        serial.SetMaxValue(999);
        QCOMPARE(fNextSaleSerialNo(&serial, 1, 11), qint64(100));
        serial.setText(QStringLiteral("5"));
        ScriptedResponder::clear();
        QVERIFY(fErrorNumberRange(&serial, true));
        QCOMPARE(fShownMessages(), QStringList{QStringLiteral("شماره سند در محدوده تعریف شده نمی باشد.")});
        serial.setText(QStringLiteral("500"));
        QVERIFY(!fErrorNumberRange(&serial, true));
    }
};

QTEST_MAIN(tst_SaleDocumentWindow)
#include "tst_saledocumentwindow.moc"
