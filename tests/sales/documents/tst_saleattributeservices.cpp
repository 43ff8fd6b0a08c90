#include "SaleDocumentTestData.h"
#include "TestDatabase.h"
#include "TwoSessions.h"
#include "UserRoles.h"
#include "controls/MyDBGrid.h"
#include "controls/MyEdit.h"
#include "data/Session.h"
#include "data/Unit_Sql.h"
#include "documents/Unit_Sal_ListDocBase.h"
#include "documents/Unit_Sal_SaleDocumentsData.h"

#include <QSqlQuery>
#include <QTest>

using namespace UserRoles;

namespace {
const QString Password = QStringLiteral("Pass 1234!");
constexpr int Clerk = 3;  // enters invoices of process 3
constexpr int Second = 5; // another such clerk
constexpr int Viewer = 6; // may only view invoices

// Company 1: process 3 of a warehouse form (kind 1124) and then an invoice (form 20, kind 3001); customers
// 100 (detail account 40) and 101 (41); services 30 "برش" and 31 "رنگ آمیزی" measured by the specials 71
// and 72, 32 measured by none; special 73 a colour. Receipt 800 of customer 100 in warehouse 500 has row
// 8001 (10 of item 1) whose set gives 12 of service 30, 2.5 of service 31 and the colour "قرمز".
const QString Fixture = QStringLiteral(
    "INSERT INTO Tbl_Main_DefineFiscalYear (RecNo, Company, FiscalYear, StartFiscalYear, EndFiscalYear)"
    " VALUES (1, 1, '1403', '1403/01/01', '1403/12/29');"
    "INSERT INTO Tbl_Acc_DefineValuta (Company, RecNo, NameValuta, CodeValuta, CodeFormal) VALUES"
    " (1, 1, 'ریال', 1, '01');"
    "INSERT INTO Tbl_Clr_DefineObject (RecNo, Company, CodeObject, NameObject, RNScruple, StylePrice) VALUES"
    " (1, 1, '1001', 'پارچه', 101, 1);"
    "INSERT INTO Tbl_Clr_DefineCellar (RecNo, Company, CodeCellar, NameCellar, CodeFormal, Active, IsAmani)"
    " VALUES (500, 1, '101', 'انبار الف', '001', 1, 0);"
    "INSERT INTO Sal.Tbl_DefineCustomer (Company, RecNo, CustomerCode, IsActive, RefFormal) VALUES"
    " (1, 100, '100', 1, 40), (1, 101, '101', 1, 41);"
    "INSERT INTO Sal.Tbl_GroupCustomerDetail (Company, RecNo, RefGroup, RefCustomer) VALUES (1, 1, 2, 100),"
    " (1, 2, 2, 101);"
    "INSERT INTO Sal.Tbl_DefineForm (Company, RecNo, FormCode, FormName, IndexKind, IndexSpecial, Cellar,"
    " ReceiptMethod, MultiUse) VALUES (1, 20, '20', 'فاکتور', 3001, 1, 1, 1, 1),"
    " (1, 23, '23', 'رسید', 1124, 0, 1, 0, 1);"
    "INSERT INTO Sal.Tbl_DefineProcess (Company, RecNo, ProcessCode, ProcessName, IsActive,"
    " IndexTypeProcess, RefStartForm, RefStartProcess) VALUES (1, 3, 'P3', 'خدمات', 1, 1, NULL, NULL);"
    "INSERT INTO Sal.Tbl_ProcessForm (Company, RecNo, RefProcess, RefForm, Priority, Conf) VALUES"
    " (1, 4, 3, 23, 1, 1), (1, 5, 3, 20, 2, 1);"
    "INSERT INTO Sal.Tbl_DocumentNo (Company, RecNo, RefForm, StartFiscalYear, MinNo, MaxNo, Automatic, Date,"
    " Title1, Separator1, Title2, Separator2) VALUES (1, 1, 20, '1403/01/01', 1, 99999, 1, 0, 0, 0, 0, 0);"
    "INSERT INTO Sal.Tbl_ProcessAccess (Company, RecNo, RefProcess, RefForm, RefUser, IsView, IsInsert, "
    "IsEdit, IsDelete, ShowDoc, IsOK, IsNotOK) VALUES (1, 1, 3, 20, 3, 1, 1, 1, 1, 1, 1, 1),"
    " (1, 2, 3, 20, 5, 1, 1, 1, 1, 1, 1, 1), (1, 3, 3, 20, 6, 1, 0, 0, 0, 1, 0, 0);"
    "INSERT INTO Tbl_Clr_PermissionCellar (RecNo, Company, RNCellar, UserID, ViewDocument, InsertDocument,"
    " ConfValue, NotConfValue, Pricing, Del_Pricing, Show_Pricing, Active)"
    " SELECT row_number() OVER (), 1, 500, u, 1, 1, 0, 0, 0, 0, 0, 1 FROM unnest(ARRAY[3, 5, 6]) u;"
    "INSERT INTO Sal.Tbl_DefineService (Company, RecNo, ServiceCode, ServiceName, RNScruple) VALUES"
    " (1, 30, '30', 'برش', 101), (1, 31, '31', 'رنگ آمیزی', 101), (1, 32, '32', 'بسته بندی', 101);"
    "INSERT INTO Clr.Tbl_NewDefineSpecial (RecNo, Company, SpecialName, IndexKind, RefService, "
    "LengthSpecialCode) VALUES"
    " (71, 1, 'متر برش', 2, 30, 1), (72, 1, 'متر رنگ', 2, 31, 1), (73, 1, 'رنگ', 4, NULL, 1);");

// What every test starts from: receipt 800 with its row 8001 and its set, no sale documents.
const QString Clear = QStringLiteral(
    "DELETE FROM Sal.Tbl_TempExportation; DELETE FROM Sal.Tbl_HeadDocument;"
    "DELETE FROM Clr.Tbl_DetailDocumentSpecial; DELETE FROM Tbl_Clr_DetailDocument;"
    "DELETE FROM Tbl_Clr_HeadDocument;"
    "UPDATE Tbl_Clr_PermissionCellar SET ViewDocument = 1;"
    "UPDATE Clr.Tbl_NewDefineSpecial SET RefService = 30 + RecNo - 71 WHERE RecNo IN (71, 72);"
    "INSERT INTO Tbl_Clr_HeadDocument (Company, RecNo, FiscalYear, IndexDocument, DocumentNo, DocumentDate,"
    " IndexState, RNCellar, RNFormal) VALUES (1, 800, '1403/01/01', 1001, 5, '1403/02/03', 2, 500, 40);"
    "INSERT INTO Tbl_Clr_DetailDocument (Company, DRecNo, RefRecNo, Row, RNObject, PriValue, DIndexState,"
    " DIndexDocument, DRNCellar, DDocumentDate) VALUES (1, 8001, 800, 1, 1, 10, 2, 1001, 500, '1403/02/03');"
    "INSERT INTO Clr.Tbl_DetailDocumentSpecial (RecNo, Company, TagSystem, RefDRecNo, RNObject)"
    " VALUES (60, 1, 1, 8001, 1);"
    "INSERT INTO Clr.Tbl_DetailDocumentSpecialAndValue (Company, refRecNo, SpecialID, SpecialValue) VALUES"
    " (1, 60, 71, '12'), (1, 60, 72, '2.5'), (1, 60, 73, 'قرمز');");

// An invoice of process 3.
QVariantMap fHeader(const QVariantMap &changes = {})
{
    return SaleDocumentTestData::fHeader(
        SaleDocumentTestData::fWith({{QStringLiteral("RefProcess"), 3},
                                     {QStringLiteral("Accept"), QStringList{QStringLiteral("ZeroPrice"),
                                                                            QStringLiteral("RepeatedItem")}}},
                                    changes),
        QStringLiteral("1403/02/05"));
}

// A service row invoicing `qty` of `service` on warehouse row 8001.
QVariantMap fService(int row, int service, const QString &qty, int basis = 8001)
{
    return {{QStringLiteral("Row"), row},           {QStringLiteral("DRefServiceName"), 2},
            {QStringLiteral("RNObject"), service},  {QStringLiteral("RNScruple"), 101},
            {QStringLiteral("Qty"), qty},           {QStringLiteral("PriQty"), qty},
            {QStringLiteral("RecNoAdvert"), basis}, {QStringLiteral("IndexAdvert"), 1001}};
}

using SaleDocumentTestData::fSaveOutcome;

// The rows listed for the customer, "row attributes services" each.
QString fListed(const QString &customer, const QString &year = QStringLiteral("1403/01/01"))
{
    QSqlQuery q = fOpenQuery(QStringLiteral("SELECT DRecNo, Attributes::text, Services::text FROM "
                                            "Sal.Fun_AttributeServiceRows(?, ?)"),
                             {year, customer});
    QStringList rows;
    while (q.next())
        rows << q.value(0).toString() + u' ' + q.value(1).toString() + u' ' + q.value(2).toString();
    return rows.join(u',');
}

// An invoice of the installation's that took `qty` of service `service` from row 8001, in `status`.
QString fInvoiced(int service, const QString &qty, int status = 1)
{
    return QStringLiteral(
               "INSERT INTO Sal.Tbl_HeadDocument (Company, RecNo, FiscalYear, DocumentNo, FinalNo, "
               "IndexDocument, DocumentDate, RefForm, RefProcess, RefCustomer, RefGroupCustomer, RefCellar,"
               " RefSaleCenter, RefSaleMethod, RefDeliverySite, IndexRcptMethod, IndexStatus, IssuantID) "
               "VALUES"
               " (1, 9200, '1403/01/01', 1, 'F 1', 3001, '1403/02/04', 20, 3, 100, 2, 500, 1, 1, 1, 1, %3, "
               "3);"
               "INSERT INTO Sal.Tbl_DetailDocument (Company, DRecNo, RefRecNo, Row, KindOfService, RNObject, "
               "RNScruple, Qty, PriQty, DIndexStatus, RecNoAdvert, IndexAdvert) VALUES"
               " (1, 92001, 9200, 1, 2, %1, 101, %2, %2, %3, 8001, 1001);")
        .arg(service)
        .arg(qty)
        .arg(status);
}
} // namespace

// Services measured by the attributes of a customer's warehouse rows: the open quantity of each (row,
// service) listed for the user, ticked cells taken into the row buffer, and the save's check of every
// such row against the attributes under the warehouse row's lock, also for two clerks at once and for
// direct writes.
class tst_SaleAttributeServices : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        SaleDocumentTestData::pCreateDatabase();
        QVERIFY(fRun(SaleDocumentTestData::Companies + SaleDocumentTestData::CentreMethodSite +
                     SaleDocumentTestData::CustomerGroups + Fixture));
        // 1054: reading the receipts (kind 1001).
        pAddUser(Clerk, QStringLiteral("فروشنده"), Password, {3183, 3341, 1054});
        pAddUser(Second, QStringLiteral("فروشنده دوم"), Password, {3183, 3341, 1054});
        pAddUser(Viewer, QStringLiteral("بیننده"), Password, {3183, 3341});
    }

    void cleanupTestCase() { SaleDocumentTestData::pDropDatabase(); }

    void init()
    {
        pRestoreInstallation();
        QVERIFY(fRunAsSteps(Clear));
        QCOMPARE(fConnectAs(1, Clerk, Password), QString());
    }

    // What is open of each service: the attribute's value less the invoices that are not void; the
    // customer, the fiscal year and the warehouse rights narrow the list; without a customer it is empty.
    void listed_data()
    {
        QTest::addColumn<QString>("setup");
        QTest::addColumn<QString>("customer");
        QTest::addColumn<QString>("year");
        QTest::addColumn<int>("user");
        QTest::addColumn<QString>("listed");
        const QString year = QStringLiteral("1403/01/01");
        const QString untouched = QStringLiteral(R"(8001 {"رنگ": "قرمز"} {"30": 12, "31": 2.5})");
        QTest::newRow("untouched") << QString() << "100" << year << Clerk << untouched;
        QTest::newRow("4.75 of 12 invoiced")
            << fInvoiced(30, QStringLiteral("4.75")) << "100" << year << Clerk
            << QStringLiteral(R"(8001 {"رنگ": "قرمز"} {"30": 7.25, "31": 2.5})");
        QTest::newRow("invoiced, void")
            << fInvoiced(30, QStringLiteral("4"), 3) << "100" << year << Clerk << untouched;
        QTest::newRow("all invoiced") << fInvoiced(31, QStringLiteral("2.5")) << "100" << year << Clerk
                                      << QStringLiteral(R"(8001 {"رنگ": "قرمز"} {"30": 12, "31": 0})");
        QTest::newRow("no customer") << QString() << "" << year << Clerk << "";
        QTest::newRow("another customer") << QString() << "101" << year << Clerk << "";
        QTest::newRow("another fiscal year") << QString() << "100"
                                             << "1402/01/01" << Clerk << "";
        QTest::newRow("warehouse not viewed")
            << QStringLiteral("UPDATE Tbl_Clr_PermissionCellar SET ViewDocument = 0 WHERE UserID = 3;")
            << "100" << year << Clerk << "";
        QTest::newRow("no special measures a service")
            << QStringLiteral("UPDATE Clr.Tbl_NewDefineSpecial SET RefService = NULL;") << "100" << year
            << Clerk << "";
        QTest::newRow("receipts not read") << QString() << "100" << year << Viewer << "";
    }

    void listed()
    {
        QFETCH(QString, setup);
        QFETCH(QString, customer);
        QFETCH(QString, year);
        QFETCH(int, user);
        QFETCH(QString, listed);
        pRestoreInstallation();
        QVERIFY(setup.isEmpty() || fRunAsSteps(setup));
        QCOMPARE(fConnectAs(1, user, Password), QString());
        QCOMPARE(fListed(customer, year), listed);
    }

    // Ticked cells come into the buffer at what is open, less what the buffer holds of the cell already; a
    // cell with nothing open adds nothing. The invoice saved from the buffer leaves nothing open.
    void takeAndSave()
    {
        const QString year = QStringLiteral("1403/01/01");
        QCOMPARE(SaleListDocBase::fTakeCells(3, 20, year, QStringLiteral("100"),
                                             {{8001, 30}, {8001, 31}, {8001, 30}}),
                 2);
        QCOMPARE(
            fValue(QStringLiteral(
                "SELECT string_agg(concat_ws(' ', Row, RecNoAdvert, IndexAdvert, AdvertNo, DRefServiceName,"
                " RNObject, CodeObject, trim_scale(Qty), MasterRNObject, trim_scale(MasterAmount)), ', '"
                " ORDER BY Row) FROM Sal.Tbl_TempExportation")),
            QStringLiteral("1 8001 1001 5 2 30 30 12 1 12, 2 8001 1001 5 2 31 31 2.5 1 2.5"));
        QCOMPARE(fSaveOutcome(fHeader(), std::nullopt), QStringLiteral("saved"));
        QCOMPARE(fListed(QStringLiteral("100")),
                 QStringLiteral(R"(8001 {"رنگ": "قرمز"} {"30": 0, "31": 0})"));
        SaleDocumentsData::pClearBuffer();
        QCOMPARE(SaleListDocBase::fTakeCells(3, 20, year, QStringLiteral("100"), {{8001, 30}, {8001, 32}}),
                 0);
        QCOMPARE(fValue(QStringLiteral("SELECT count(*) FROM Sal.Tbl_TempExportation")), QStringLiteral("0"));
    }

    // Service rows on the warehouse row, through the save as the clerk: no more of a service than is open
    // (exactly), only a service the row's attributes measure, for the row's customer; the goods of the row
    // are taken apart from its services.
    void saved_data()
    {
        QTest::addColumn<QString>("setup");
        QTest::addColumn<QVariantMap>("header");
        QTest::addColumn<QList<QVariantMap>>("lines");
        QTest::addColumn<QString>("outcome");
        QTest::newRow("all that is open")
            << QString() << fHeader() << QList<QVariantMap>{fService(1, 31, QStringLiteral("2.5"))}
            << QStringLiteral("saved");
        QTest::newRow("a ten-thousandth more")
            << QString() << fHeader() << QList<QVariantMap>{fService(1, 31, QStringLiteral("2.5001"))}
            << QStringLiteral("مقدار ردیف 1 بیشتر از مانده ردیف مبنا (2.5) است.|Qty");
        QTest::newRow("two rows together too much")
            << QString() << fHeader()
            << QList<QVariantMap>{fService(1, 30, QStringLiteral("8")), fService(2, 30, QStringLiteral("5"))}
            << QStringLiteral("مقدار ردیف 1 بیشتر از مانده ردیف مبنا (12) است.|Qty");
        QTest::newRow("after an invoice")
            << fInvoiced(30, QStringLiteral("10")) << fHeader()
            << QList<QVariantMap>{fService(1, 30, QStringLiteral("3"))}
            << QStringLiteral("مقدار ردیف 1 بیشتر از مانده ردیف مبنا (2) است.|Qty");
        QTest::newRow("a service not measured")
            << QString() << fHeader() << QList<QVariantMap>{fService(1, 32, QStringLiteral("1"))}
            << QStringLiteral("خدمت ردیف 1 با ویژگی های ردیف مبنای آن سنجیده نمی شود.|AdvertNo");
        QTest::newRow("another customer")
            << QString() << fHeader({{QStringLiteral("RefCustomer"), 101}})
            << QList<QVariantMap>{fService(1, 30, QStringLiteral("1"))}
            << QStringLiteral("مشتري سند مبنای ردیف 1 با مشتري این سند یکی نیست.|AdvertNo");
        QTest::newRow("dated before the receipt")
            << QString() << fHeader({{QStringLiteral("DocumentDate"), QStringLiteral("1403/02/01")}})
            << QList<QVariantMap>{fService(1, 30, QStringLiteral("1"))}
            << QStringLiteral("تاريخ سند از تاريخ اسناد مبنا کوچکتر است.|DocumentDate");
        QVariantMap goods{{QStringLiteral("Row"), 2},
                          {QStringLiteral("DRefServiceName"), 1},
                          {QStringLiteral("RNObject"), 1},
                          {QStringLiteral("RNScruple"), 101},
                          {QStringLiteral("RNCellar"), 500},
                          {QStringLiteral("Qty"), QStringLiteral("10")},
                          {QStringLiteral("PriQty"), QStringLiteral("10")},
                          {QStringLiteral("RecNoAdvert"), 8001},
                          {QStringLiteral("IndexAdvert"), 1001}};
        QTest::newRow("goods and services of one row")
            << QString() << fHeader() << QList<QVariantMap>{fService(1, 30, QStringLiteral("12")), goods}
            << QStringLiteral("saved");
    }

    void saved()
    {
        QFETCH(QString, setup);
        QFETCH(QVariantMap, header);
        QFETCH(QList<QVariantMap>, lines);
        QFETCH(QString, outcome);
        pRestoreInstallation();
        QVERIFY(setup.isEmpty() || fRunAsSteps(setup));
        QCOMPARE(fConnectAs(1, Clerk, Password), QString());
        QCOMPARE(fSaveOutcome(header, lines), outcome);
    }

    // Without the right to enter or change the form's documents no cell is taken.
    void rightsRefused()
    {
        QCOMPARE(fConnectAs(1, Viewer, Password), QString());
        QVERIFY(
            fUserMessage(QStringLiteral("SELECT Sal.SP_AttributeServiceIntoBuffer(3, 20, '1403/01/01', '100',"
                                        " '{8001}', '{30}')"))
                .contains(QStringLiteral("شما مجوز دسترسی به این قسمت را ندارید")));
        QVERIFY(!fUserMessage(QStringLiteral("SELECT * FROM Sal.Fun_AttributeServiceOpen(1, '{8001}')"))
                     .isEmpty());
        QCOMPARE(fValue(QStringLiteral("SELECT count(*) FROM Sal.Tbl_TempExportation")), QStringLiteral("0"));
    }

    // Direct writes: the clerk writes no sale rows nor specials' services; the installation's own rows past
    // what is open are held by the rows' trigger; a special's service stays while rows invoice it, and is a
    // numeric special's service of its own company.
    void directWritesHeld()
    {
        QVERIFY(!fUserMessage(fInvoiced(30, QStringLiteral("5"))).isEmpty());
        fUserMessage(QStringLiteral("UPDATE Clr.Tbl_NewDefineSpecial SET RefService = 32 WHERE RecNo = 71"));
        QCOMPARE(fValue(QStringLiteral("SELECT RefService FROM Clr.Tbl_NewDefineSpecial WHERE RecNo = 71")),
                 QStringLiteral("30"));
        pRestoreInstallation();
        QVERIFY(fRunAsSteps(fInvoiced(30, QStringLiteral("5"))));
        QVERIFY(!fRun(QStringLiteral(
            "UPDATE Sal.Tbl_DetailDocument SET Qty = 12.5, PriQty = 12.5 WHERE DRecNo = 92001")));
        QVERIFY(!fRun(QStringLiteral(
            "INSERT INTO Sal.Tbl_DetailDocument (Company, DRecNo, RefRecNo, Row, KindOfService, RNObject, "
            "RNScruple, Qty, PriQty, DIndexStatus, RecNoAdvert, IndexAdvert) VALUES"
            " (1, 92002, 9200, 2, 2, 32, 101, 1, 1, 1, 8001, 1001)")));
        QVERIFY(fRun(
            QStringLiteral("UPDATE Sal.Tbl_DetailDocument SET Qty = 12, PriQty = 12 WHERE DRecNo = 92001")));
        QVERIFY(
            !fRun(QStringLiteral("UPDATE Clr.Tbl_NewDefineSpecial SET RefService = 32 WHERE RecNo = 71")));
        QVERIFY(fRun(QStringLiteral("UPDATE Clr.Tbl_NewDefineSpecial SET RefService = 32 WHERE RecNo = 72")));
        QVERIFY(
            !fRun(QStringLiteral("UPDATE Clr.Tbl_NewDefineSpecial SET RefService = 33 WHERE RecNo = 72")));
        QVERIFY(
            !fRun(QStringLiteral("UPDATE Clr.Tbl_NewDefineSpecial SET RefService = 30 WHERE RecNo = 73")));
        QCOMPARE(fValue(QStringLiteral(
                     "SELECT trim_scale(sum(Qty)) FROM Sal.Tbl_DetailDocument WHERE RecNoAdvert = 8001")),
                 QStringLiteral("12"));
        // Nor do the warehouse row's attributes fall below what was invoiced of them.
        QVERIFY(!fRun(QStringLiteral(
            "UPDATE Clr.Tbl_DetailDocumentSpecialAndValue SET SpecialValue = '11.9' WHERE SpecialID = 71")));
        QVERIFY(
            !fRun(QStringLiteral("DELETE FROM Clr.Tbl_DetailDocumentSpecialAndValue WHERE SpecialID = 71")));
        QVERIFY(!fRun(QStringLiteral("DELETE FROM Clr.Tbl_DetailDocumentSpecial WHERE RecNo = 60")));
        // Nor does the warehouse row go with its set, even where the steps may delete what was confirmed.
        QVERIFY(!fRunAsSteps(QStringLiteral("DELETE FROM Clr.Tbl_DetailDocumentSpecial WHERE RecNo = 60;"
                                            "DELETE FROM Tbl_Clr_DetailDocument WHERE DRecNo = 8001")));
        QCOMPARE(fValue(QStringLiteral("SELECT count(*) FROM Tbl_Clr_DetailDocument WHERE DRecNo = 8001")),
                 QStringLiteral("1"));
        QVERIFY(fRun(QStringLiteral(
            "UPDATE Clr.Tbl_DetailDocumentSpecialAndValue SET SpecialValue = '12.0' WHERE SpecialID = 71")));
        QVERIFY(
            fRun(QStringLiteral("DELETE FROM Clr.Tbl_DetailDocumentSpecialAndValue WHERE SpecialID = 72")));
    }

    // The dialog: without a customer the list stays empty; a customer's list has the warehouse columns, the
    // attributes on their colour and a tick column per service; a service title clicked twice restores the
    // ticks, other titles change none; the ticked cells go into the buffer, and a cell with nothing open
    // adds nothing.
    void dialog()
    {
        TForm_Sale_ListDocBase list(3, 20);
        list.pLoad();
        QVERIFY(!list.ADO_HeadDocument.isOpen() || list.ADO_HeadDocument.isEmpty());
        QCOMPARE(list.fTickedCells().size(), 0);

        list.MyEdit_CustomerCode->setText(QStringLiteral("100"));
        list.pLoad();
        QCOMPARE(list.ADO_HeadDocument.recordCount(), 1);
        TDBGridColumns &columns = list.MyDBGrid_HeadDocument->Columns();
        QStringList captions;
        for (int c = 0; c < columns.Count(); ++c)
            captions << columns.Items(c)->Title().Caption();
        QCOMPARE(captions.join(u','),
                 QStringLiteral("شماره,تاریخ,کد انبار,عنوان انبار,کد کالا,نام کالا,تعداد,"
                                "ایجاد کننده,وضعیت,واحد,رنگ,برش,رنگ آمیزی"));
        QCOMPARE(columns.Items(10)->Color(), QColor(213, 255, 249));
        QCOMPARE(list.ADO_HeadDocument.value(QStringLiteral("A1")).toString(), QStringLiteral("قرمز"));
        QCOMPARE(list.vFirstService, 11);

        list.ADO_HeadDocument.edit();
        list.ADO_HeadDocument.setValue(QStringLiteral("S31"), 1);
        list.ADO_HeadDocument.post();
        const QList<SaleListDocBase::Cell> first{{8001, 31}};
        QCOMPARE(list.fTickedCells(), first);
        list.pToggleColumn(11);
        QCOMPARE(list.fTickedCells(), (QList<SaleListDocBase::Cell>{{8001, 30}, {8001, 31}}));
        list.pToggleColumn(11);
        QCOMPARE(list.fTickedCells(), first);
        list.pToggleColumn(10);
        list.pToggleColumn(3);
        QCOMPARE(list.fTickedCells(), first);

        list.pToggleColumn(11);
        QCOMPARE(list.fTransfer(), 2);
        QCOMPARE(fValue(QStringLiteral(
                     "SELECT string_agg(concat_ws(' ', RNObject, trim_scale(Qty)), ', ' ORDER BY "
                     "Row) FROM Sal.Tbl_TempExportation")),
                 QStringLiteral("30 12, 31 2.5"));
        QCOMPARE(list.fTransfer(), 0);
        QCOMPARE(fValue(QStringLiteral("SELECT count(*) FROM Sal.Tbl_TempExportation")), QStringLiteral("2"));
    }

    // Two clerks invoice the last 12 of one service at once: the second waits for the first and is
    // refused, and the service is never invoiced past its attribute.
    void twoClerksTakeTheLast()
    {
        QVariantMap header = fHeader();
        header.insert(QStringLiteral("Company"), 1);
        const QString save = QStringLiteral("SELECT Sal.SP_SaveDocument(%1::jsonb, %2::jsonb)")
                                 .arg(fQuoted(SaleDocumentsData::fJson(header)),
                                      fQuoted(SaleDocumentsData::fJson(
                                          QList<QVariantMap>{fService(1, 30, QStringLiteral("12"))})));
        const QString outcome = fSecondOfTwoSessions(save, save, Clerk, Second, Password);
        QVERIFY2(outcome.contains(QStringLiteral("مقدار ردیف 1 بیشتر از مانده ردیف مبنا (0) است.")),
                 qPrintable(outcome));
        pRestoreInstallation();
        QCOMPARE(fValue(QStringLiteral(
                     "SELECT trim_scale(sum(Qty)) FROM Sal.Tbl_DetailDocument WHERE RecNoAdvert = 8001")),
                 QStringLiteral("12"));
    }
};

QTEST_MAIN(tst_SaleAttributeServices)
#include "tst_saleattributeservices.moc"
