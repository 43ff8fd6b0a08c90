#include "SaleDocumentTestData.h"
#include "TestDatabase.h"
#include "TwoSessions.h"
#include "UserRoles.h"
#include "data/Session.h"
#include "data/Unit_Sql.h"
#include "documents/Unit_Sal_BasisDocumentsData.h"
#include "documents/Unit_Sal_SaleDocumentsData.h"

#include <QSqlQuery>
#include <QTest>

using namespace UserRoles;

namespace {
const QString Password = QStringLiteral("Pass 1234!");
constexpr int Clerk = 3;  // enters pro-formas and invoices of process 1
constexpr int Second = 5; // another such clerk
constexpr int Viewer = 6; // may only view invoices

// Company 1: process 1 of a pro-forma (form 22, kind 3003, served once or more as the test sets it) and
// then an invoice (form 20, kind 3001); items 1-3 in unit 101, warehouse 500, customers 100 and 101 in
// group 2; the confirmed pro-forma 100 for customer 100 with row 1001 (10 of item 1 at 333.5) and row 1002
// (4 of item 2 at 1000); company 2's pro-forma 900 with row 9001.
const QString Fixture = QStringLiteral(
    "INSERT INTO Tbl_Acc_DefineValuta (Company, RecNo, NameValuta, CodeValuta, CodeFormal) VALUES"
    " (1, 1, 'ریال', 1, '01');"
    "INSERT INTO Tbl_Clr_DefineObject (RecNo, Company, CodeObject, NameObject, RNScruple, StylePrice) VALUES"
    " (1, 1, '1001', 'پیچ', 101, 1), (2, 1, '1002', 'مهره', 101, 1), (3, 1, '1003', 'واشر', 101, 1);"
    "INSERT INTO Tbl_Clr_DefineCellar (RecNo, Company, CodeCellar, NameCellar, CodeFormal, Active, IsAmani)"
    " VALUES (500, 1, '101', 'انبار الف', '001', 1, 0);"
    "INSERT INTO Sal.Tbl_DefineCustomer (Company, RecNo, CustomerCode, IsActive) VALUES (1, 100, '100', 1),"
    " (1, 101, '101', 1);"
    "INSERT INTO Sal.Tbl_GroupCustomerDetail (Company, RecNo, RefGroup, RefCustomer) VALUES (1, 1, 2, 100),"
    " (1, 2, 2, 101);"
    "INSERT INTO Sal.Tbl_DefineForm (Company, RecNo, FormCode, FormName, IndexKind, IndexSpecial, Cellar,"
    " ReceiptMethod, MultiUse) VALUES (1, 20, '20', 'فاکتور', 3001, 2, 1, 1, 1),"
    " (1, 22, '22', 'پیش فاکتور', 3003, 1, 1, 0, 1), (1, 21, '21', 'برگشت', 3002, 3, 1, 0, 1),"
    " (1, 23, '23', 'حواله فروش', 1124, 0, 1, 0, 1);"
    "INSERT INTO Sal.Tbl_DefineProcess (Company, RecNo, ProcessCode, ProcessName, IsActive,"
    " IndexTypeProcess, RefStartForm, RefStartProcess) VALUES (1, 1, 'P1', 'فروش', 1, 1, NULL, NULL),"
    " (1, 2, 'P2', 'برگشت از فروش', 1, 2, 20, 1), (1, 3, 'P3', 'فروش از حواله', 1, 1, NULL, NULL);"
    "INSERT INTO Sal.Tbl_ProcessForm (Company, RecNo, RefProcess, RefForm, Priority, Conf) VALUES"
    " (1, 1, 1, 22, 1, 1), (1, 2, 1, 20, 2, 1), (1, 3, 2, 21, 1, 1), (1, 4, 3, 23, 1, 1), (1, 5, 3, 20, 2, "
    "1);"
    "INSERT INTO Sal.Tbl_DocumentNo (Company, RecNo, RefForm, StartFiscalYear, MinNo, MaxNo, Automatic, Date,"
    " Title1, Separator1, Title2, Separator2) VALUES (1, 1, 20, '1403/01/01', 1, 99999, 1, 0, 0, 0, 0, 0),"
    " (1, 2, 22, '1403/01/01', 1, 99999, 1, 0, 0, 0, 0, 0), (1, 3, 21, '1403/01/01', 1, 99999, 1, 0, 0, 0, "
    "0, 0);"
    "INSERT INTO Sal.Tbl_ProcessAccess (Company, RecNo, RefProcess, RefForm, RefUser, IsView, IsInsert, "
    "IsEdit, IsDelete, ShowDoc, IsOK, IsNotOK) VALUES (1, 1, 1, 20, 3, 1, 1, 1, 1, 1, 1, 1),"
    " (1, 2, 1, 22, 3, 1, 1, 1, 1, 1, 1, 1), (1, 3, 1, 20, 5, 1, 1, 1, 1, 1, 1, 1),"
    " (1, 4, 1, 22, 5, 1, 1, 1, 1, 1, 1, 1), (1, 5, 2, 21, 3, 1, 1, 1, 1, 1, 1, 1),"
    " (1, 6, 3, 20, 3, 1, 1, 1, 1, 1, 1, 1), (1, 7, 1, 20, 6, 1, 0, 0, 0, 1, 0, 0);"
    "INSERT INTO Tbl_Clr_PermissionCellar (RecNo, Company, RNCellar, UserID, ViewDocument, InsertDocument,"
    " ConfValue, NotConfValue, Pricing, Del_Pricing, Show_Pricing, Active)"
    " SELECT row_number() OVER (), 1, 500, u, 1, 1, 0, 0, 0, 0, 0, 1 FROM unnest(ARRAY[3, 5]) u;");

// What every test starts from: the confirmed pro-forma 100 (and company 2's 900), no other documents.
const QString Clear = QStringLiteral(
    "UPDATE Sal.Tbl_DefineForm SET MultiUse = 1;"
    "INSERT INTO Sal.Tbl_HeadDocument (Company, RecNo, FiscalYear, DocumentNo, FinalNo, IndexDocument,"
    " DocumentDate, RefForm, RefProcess, RefCustomer, RefGroupCustomer, RefCellar, RefSaleCenter,"
    " RefSaleMethod, RefDeliverySite, IndexRcptMethod, IndexStatus, IssuantID) VALUES"
    " (1, 100, '1403/01/01', 7, 'P 7', 3003, '1403/02/01', 22, 1, 100, 2, 500, 1, 1, 1, 1, 2, 3),"
    " (2, 900, '1403/01/01', 7, 'P 7', 3003, '1403/02/01', 22, 1, 100, 2, 500, 1, 1, 1, 1, 2, 3);"
    "INSERT INTO Sal.Tbl_DetailDocument (Company, DRecNo, RefRecNo, Row, KindOfService, RNObject, RNScruple,"
    " RNCellar, Qty, PriQty, Rate, DIndexStatus) VALUES (1, 1001, 100, 1, 1, 1, 101, 500, 10, 10, 333.5, 2),"
    " (1, 1002, 100, 2, 1, 2, 101, 500, 4, 4, 1000, 2), (2, 9001, 900, 1, 1, 1, 101, 500, 10, 10, 333.5, "
    "2);");

// An invoice taking rows of pro-forma 100.
QVariantMap fHeader(const QVariantMap &changes = {})
{
    return SaleDocumentTestData::fHeader(
        SaleDocumentTestData::fWith({{QStringLiteral("RefPriorForm"), 100},
                                     {QStringLiteral("Accept"), QStringList{QStringLiteral("RepeatedItem")}}},
                                    changes),
        QStringLiteral("1403/02/05"));
}

// A row taken from basis row `basis` of the pro-forma.
QVariantMap fTaken(int row, int item, const QString &qty, int basis = 1001, int kind = 3003)
{
    return {{QStringLiteral("Row"), row},           {QStringLiteral("DRefServiceName"), 1},
            {QStringLiteral("RNObject"), item},     {QStringLiteral("RNScruple"), 101},
            {QStringLiteral("RNCellar"), 500},      {QStringLiteral("Qty"), qty},
            {QStringLiteral("PriQty"), qty},        {QStringLiteral("Rate"), QStringLiteral("333.5")},
            {QStringLiteral("RecNoAdvert"), basis}, {QStringLiteral("IndexAdvert"), kind}};
}

using SaleDocumentTestData::fSaveOutcome;

// The rows offered for the invoice, "row:open" in their order.
QString fOffered(const SaleBasisFilter &filter, int process = 1, int form = 20)
{
    QSqlQuery q = fOpenQuery(QStringLiteral("SELECT DRecNo, trim_scale(OpenQty) FROM (") +
                                 SaleBasis::fRowsSql() + QStringLiteral(") b"),
                             SaleBasis::fRowsValues(process, form, filter));
    QStringList rows;
    while (q.next())
        rows << q.value(0).toString() + u':' + q.value(1).toString();
    return rows.join(u',');
}

// An invoice that took 4 of row 1001, as the installation writes one.
const QString TookFour = QStringLiteral(
    "INSERT INTO Sal.Tbl_HeadDocument (Company, RecNo, FiscalYear, DocumentNo, FinalNo, IndexDocument,"
    " DocumentDate, RefForm, RefProcess, RefCustomer, RefGroupCustomer, RefCellar, RefSaleCenter,"
    " RefSaleMethod, RefDeliverySite, IndexRcptMethod, IndexStatus, IssuantID, RefPriorForm) VALUES"
    " (1, 200, '1403/01/01', 1, 'F 1', 3001, '1403/02/02', 20, 1, 100, 2, 500, 1, 1, 1, 1, %1, 3, 100);"
    "INSERT INTO Sal.Tbl_DetailDocument (Company, DRecNo, RefRecNo, Row, KindOfService, RNObject, RNScruple,"
    " RNCellar, Qty, PriQty, Rate, DIndexStatus, RecNoAdvert, IndexAdvert) VALUES"
    " (1, 2001, 200, 1, 1, 1, 101, 500, 4, 4, 333.5, %1, 1001, 3003);");
// A sale delivery (warehouse kind 1124) of `qty` of sale row `row` of kind `kind`.
QString fDelivery(int row, int kind, int qty)
{
    return QStringLiteral(
               "INSERT INTO Tbl_Clr_HeadDocument (Company, RecNo, FiscalYear, IndexDocument, DocumentNo, "
               "DocumentDate,"
               " IndexState, RNCellar) VALUES (1, 800, '1403/01/01', 1124, 1, '1403/02/03', 2, 500);"
               "INSERT INTO Tbl_Clr_DetailDocument (Company, DRecNo, RefRecNo, Row, RecNoAdvert, "
               "IndexAdvert, RNObject,"
               " PriValue, DIndexState, DIndexDocument) VALUES (1, 8001, 800, 1, %1, %2, 1, %3, 2, 1124);")
        .arg(row)
        .arg(kind)
        .arg(qty);
}
} // namespace

// Sale documents built on basis documents: the basis rows offered with what is open on each, their taking
// into the row buffer, and the save's checks of every taken row against its basis row under that row's
// lock (party, item, unit, state, open quantity), also for two clerks at once and for direct writes.
class tst_SaleBasis : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        SaleDocumentTestData::pCreateDatabase();
        QVERIFY(fRun(SaleDocumentTestData::TwoCompanies + SaleDocumentTestData::CentreMethodSite +
                     SaleDocumentTestData::CustomerGroups + Fixture));
        pAddUser(Clerk, QStringLiteral("فروشنده"), Password, {3183, 3341});
        pAddUser(Second, QStringLiteral("فروشنده دوم"), Password, {3183, 3341});
        pAddUser(Viewer, QStringLiteral("بیننده"), Password, {3183, 3341});
    }

    void cleanupTestCase() { SaleDocumentTestData::pDropDatabase(); }

    void init()
    {
        pRestoreInstallation();
        QVERIFY(fRunAsSteps(SaleDocumentTestData::ClearDocuments + Clear));
        QCOMPARE(fConnectAs(1, Clerk, Password), QString());
    }

    // What is open on a basis row: its quantity less what later documents took that are not void; a form
    // that serves once offers untouched rows only; the party, the date and the buffer narrow the list.
    void offered_data()
    {
        QTest::addColumn<QString>("setup");
        QTest::addColumn<int>("customer");
        QTest::addColumn<QString>("date");
        QTest::addColumn<QString>("offered");
        QTest::newRow("untouched") << QString() << 100 << "1403/02/05"
                                   << "1001:10,1002:4";
        QTest::newRow("4 of 10 taken") << TookFour.arg(1) << 100 << "1403/02/05"
                                       << "1001:6,1002:4";
        QTest::newRow("4 invoiced, 3 delivered")
            << TookFour.arg(1) + fDelivery(1001, 3003, 3) << 100 << "1403/02/05"
            << "1001:3,1002:4";
        QTest::newRow("taken by a void invoice") << TookFour.arg(3) << 100 << "1403/02/05"
                                                 << "1001:10,1002:4";
        QTest::newRow("served once")
            << TookFour.arg(1) +
                   QStringLiteral("UPDATE Sal.Tbl_DefineForm SET MultiUse = 0 WHERE RecNo = 22;")
            << 100 << "1403/02/05"
            << "1002:4";
        QTest::newRow("another customer") << QString() << 101 << "1403/02/05"
                                          << "";
        QTest::newRow("dated before the basis") << QString() << 100 << "1403/01/20"
                                                << "";
        QTest::newRow("not confirmed")
            << QStringLiteral("UPDATE Sal.Tbl_DetailDocument SET DIndexStatus = 1 WHERE DRecNo = 1001;")
            << 100 << "1403/02/05"
            << "1002:4";
        // The warehouse chosen on the header: rows of another one stay out; a basis that names none (its
        // form keeps no warehouse) takes the header's, instead of leaving the list empty.
        QTest::newRow("the header's warehouse") << QString() << 100 << "1403/02/05@500"
                                                << "1001:10,1002:4";
        QTest::newRow("another warehouse") << QString() << 100 << "1403/02/05@501"
                                           << "";
        QTest::newRow("a basis without warehouse")
            << QStringLiteral(
                   "UPDATE Sal.Tbl_HeadDocument SET IndexStatus = 1; UPDATE Sal.Tbl_DetailDocument SET "
                   "DIndexStatus = 1; UPDATE Sal.Tbl_DetailDocument SET RNCellar = NULL, DIndexStatus = 2; "
                   "UPDATE Sal.Tbl_HeadDocument SET RefCellar = NULL, IndexStatus = 2;")
            << 100 << "1403/02/05@501"
            << "1001:10,1002:4";
    }

    void offered()
    {
        QFETCH(QString, setup);
        QFETCH(int, customer);
        QFETCH(QString, date);
        QFETCH(QString, offered);
        pRestoreInstallation();
        QVERIFY(setup.isEmpty() || fRunAsSteps(setup));
        QCOMPARE(fConnectAs(1, Clerk, Password), QString());
        SaleBasisFilter filter;
        // A date may carry the header's warehouse after an "@".
        filter.date = date.section(u'@', 0, 0);
        filter.cellar = date.section(u'@', 1).toInt();
        filter.party = customer;
        QCOMPARE(fOffered(filter), offered);
    }

    // Chosen rows come into the buffer at their open quantity with the basis price and the rounded amount
    // (3 x 333.5 = 1001); a row in the buffer is not offered again; the invoice saved from the buffer keeps
    // each row's basis, and what it took is no longer open.
    void takeAndSave()
    {
        pRestoreInstallation();
        QVERIFY(fRunAsSteps(
            TookFour.arg(1) +
            QStringLiteral("UPDATE Sal.Tbl_DetailDocument SET Qty = 7, PriQty = 7 WHERE DRecNo = 2001;"
                           "INSERT INTO Clr.Tbl_DetailDocumentSpecial (RecNo, Company, TagSystem, "
                           "RefDRecNoSale, RNObject)"
                           " VALUES (50, 1, 2, 1001, 1);"
                           "INSERT INTO Clr.Tbl_DetailDocumentSpecialAndValue (Company, refRecNo, SpecialID, "
                           "SpecialValue)"
                           " VALUES (1, 50, 7, 'قرمز')")));
        QCOMPARE(fConnectAs(1, Clerk, Password), QString());
        SaleBasisFilter filter;
        filter.date = QStringLiteral("1403/02/05");
        filter.party = 100;
        QCOMPARE(SaleBasis::fTakeRows(1, 20, {1002, 1001}, filter), 2);
        QCOMPARE(fValue(QStringLiteral(
                     "SELECT string_agg(concat_ws(' ', Row, RecNoAdvert, IndexAdvert, AdvertNo, RNObject, "
                     "trim_scale(Qty), trim_scale(Rate), trim_scale(Amount)), ', ' ORDER BY Row) FROM "
                     "Sal.Tbl_TempExportation WHERE UserID = 3")),
                 QStringLiteral("1 1002 3003 P 7 2 4 1000 4000, 2 1001 3003 P 7 1 3 333.5 1001"));
        QCOMPARE(fOffered(filter), QString());
        SaleDocumentsData::fSave(fHeader());
        // The basis row's attributes went with it.
        QCOMPARE(fValue(QStringLiteral(
                     "SELECT string_agg(concat_ws(' ', d.RecNoAdvert, v.SpecialID, v.SpecialValue), ', ')"
                     " FROM Clr.Tbl_DetailDocumentSpecial s JOIN Sal.Tbl_DetailDocument d ON d.Company ="
                     " s.Company AND d.DRecNo = s.RefDRecNoSale JOIN Clr.Tbl_DetailDocumentSpecialAndValue"
                     " v ON v.Company = s.Company AND v.refRecNo = s.RecNo WHERE s.TagSystem = 2"
                     " AND d.RecNoAdvert IS NOT NULL")),
                 QStringLiteral("1001 7 قرمز"));
        QCOMPARE(fValue(QStringLiteral(
                     "SELECT string_agg(concat_ws(' ', RecNoAdvert, IndexAdvert, trim_scale(Qty)),"
                     " ', ' ORDER BY Row) FROM Sal.Tbl_DetailDocument d JOIN Sal.Tbl_HeadDocument"
                     " h ON h.Company = d.Company AND h.RecNo = d.RefRecNo WHERE h.RefForm = 20"
                     " AND h.RecNo <> 200")),
                 QStringLiteral("1002 3003 4, 1001 3003 3"));
        SaleDocumentsData::pClearBuffer();
        QCOMPARE(fOffered(filter), QString());
        try {
            SaleBasis::fTakeRows(1, 20, {1001}, filter);
            QFAIL("a row with nothing open was taken");
        } catch (const SaleDocumentRefused &refused) {
            QCOMPARE(refused.text, QStringLiteral("ردیف انتخابی در سند مبنا مانده ای ندارد."));
        }
        // Nothing open on the basis: it is delivered; once a taking row goes, it is in progress again.
        const QString basisStatus =
            QStringLiteral("SELECT IndexDeliveryStatus FROM Sal.Tbl_HeadDocument WHERE RecNo = 100");
        QCOMPARE(fValue(basisStatus), QStringLiteral("2"));
        QVERIFY(fRunAsSteps(QStringLiteral("DELETE FROM Sal.Tbl_DetailDocument WHERE RefRecNo = 200")));
        QCOMPARE(fValue(basisStatus), QStringLiteral("1"));
    }

    // Rows of two basis documents taken at once, each with its own basis number, saved in one invoice.
    void rowsOfTwoBases()
    {
        pRestoreInstallation();
        QVERIFY(fRunAsSteps(QStringLiteral(
            "INSERT INTO Sal.Tbl_HeadDocument (Company, RecNo, FiscalYear, DocumentNo, FinalNo, "
            "IndexDocument,"
            " DocumentDate, RefForm, RefProcess, RefCustomer, RefGroupCustomer, RefCellar, RefSaleCenter,"
            " RefSaleMethod, RefDeliverySite, IndexRcptMethod, IndexStatus, IssuantID) VALUES"
            " (1, 110, '1403/01/01', 8, 'P 8', 3003, '1403/02/03', 22, 1, 100, 2, 500, 1, 1, 1, 1, 2, 3);"
            "INSERT INTO Sal.Tbl_DetailDocument (Company, DRecNo, RefRecNo, Row, KindOfService, RNObject,"
            " RNScruple, RNCellar, Qty, PriQty, Rate, DIndexStatus) VALUES"
            " (1, 1101, 110, 1, 1, 3, 101, 500, 2, 2, 50, 2);")));
        QCOMPARE(fConnectAs(1, Clerk, Password), QString());
        SaleBasisFilter filter;
        filter.date = QStringLiteral("1403/02/05");
        filter.party = 100;
        QCOMPARE(fOffered(filter), QStringLiteral("1001:10,1002:4,1101:2"));
        QCOMPARE(SaleBasis::fTakeRows(1, 20, {1101, 1001}, filter), 2);
        QCOMPARE(fValue(QStringLiteral(
                     "SELECT string_agg(concat_ws(' ', Row, AdvertNo, RecNoAdvert), ', ' ORDER BY "
                     "Row) FROM Sal.Tbl_TempExportation")),
                 QStringLiteral("1 P 8 1101, 2 P 7 1001"));
        QCOMPARE(fSaveOutcome(fHeader(), std::nullopt), QStringLiteral("saved"));
        QCOMPARE(fOffered(filter), QStringLiteral("1002:4"));
    }

    // A row that contradicts its basis row, or takes more than is open on it, is refused with its message,
    // through the save as the clerk.
    void refused_data()
    {
        QTest::addColumn<QString>("setup");
        QTest::addColumn<QVariantMap>("header");
        QTest::addColumn<QVariantMap>("line");
        QTest::addColumn<QString>("outcome");
        const QString four = QStringLiteral("4");
        QTest::newRow("another customer")
            << QString() << fHeader({{QStringLiteral("RefCustomer"), 101}}) << fTaken(1, 1, four)
            << QStringLiteral("مشتري سند مبنای ردیف 1 با مشتري این سند یکی نیست.|AdvertNo");
        QTest::newRow("another item")
            << QString() << fHeader() << fTaken(1, 3, four)
            << QStringLiteral("کالای ردیف 1 با کالای ردیف مبنای آن یکی نیست.|AdvertNo");
        QVariantMap unit = fTaken(1, 1, four);
        unit.insert(QStringLiteral("RNScruple"), 102);
        QTest::newRow("another unit")
            << QString() << fHeader() << unit
            << QStringLiteral("واحد سنجش ردیف 1 با واحد ردیف مبنای آن یکی نیست.|AdvertNo");
        QTest::newRow("more than is open")
            << TookFour.arg(1) << fHeader() << fTaken(1, 1, QStringLiteral("6.5"))
            << QStringLiteral("مقدار ردیف 1 بیشتر از مانده ردیف مبنا (6) است.|Qty");
        QTest::newRow("basis not confirmed")
            << QStringLiteral("UPDATE Sal.Tbl_DetailDocument SET DIndexStatus = 1 WHERE DRecNo = 1001;")
            << fHeader() << fTaken(1, 1, four) << QStringLiteral("سند مبنای ردیف 1 تایید نشده است.|AdvertNo");
        QTest::newRow("another company's row") << QString() << fHeader() << fTaken(1, 1, four, 9001)
                                               << QStringLiteral("ردیف مبنای ردیف 1 یافت نشد.|AdvertNo");
        QTest::newRow("another kind") << QString() << fHeader() << fTaken(1, 1, four, 1001, 3001)
                                      << QStringLiteral("ردیف مبنای ردیف 1 یافت نشد.|AdvertNo");
        QTest::newRow("served once, taken already")
            << TookFour.arg(1) +
                   QStringLiteral("UPDATE Sal.Tbl_DefineForm SET MultiUse = 0 WHERE RecNo = 22;")
            << fHeader() << fTaken(1, 1, QStringLiteral("1"))
            << QStringLiteral("ردیف مبنای ردیف 1 در سند دیگری استفاده شده است.|AdvertNo");
        const QVariantMap fromCellar =
            fHeader({{QStringLiteral("RefProcess"), 3}, {QStringLiteral("RefPriorForm"), QVariant()}});
        const QString delivered =
            fDelivery(1001, 3003, 5) + QStringLiteral("UPDATE Tbl_Clr_HeadDocument SET RefSale = 100;");
        QTest::newRow("a warehouse basis of another customer")
            << delivered
            << fHeader({{QStringLiteral("RefProcess"), 3},
                        {QStringLiteral("RefPriorForm"), QVariant()},
                        {QStringLiteral("RefCustomer"), 101}})
            << fTaken(1, 1, four, 8001, 1124)
            << QStringLiteral("مشتري سند مبنای ردیف 1 با مشتري این سند یکی نیست.|AdvertNo");
        QVariantMap cellarUnit = fTaken(1, 1, four, 8001, 1124);
        cellarUnit.insert(QStringLiteral("RNScruple"), 102);
        QTest::newRow("a warehouse basis in another unit")
            << delivered << fromCellar << cellarUnit
            << QStringLiteral("واحد سنجش ردیف 1 با واحد ردیف مبنای آن یکی نیست.|AdvertNo");
        QTest::newRow("the whole open quantity")
            << TookFour.arg(1) << fHeader() << fTaken(1, 1, QStringLiteral("6")) << QStringLiteral("saved");
    }

    void refused()
    {
        QFETCH(QString, setup);
        QFETCH(QVariantMap, header);
        QFETCH(QVariantMap, line);
        QFETCH(QString, outcome);
        pRestoreInstallation();
        QVERIFY(setup.isEmpty() || fRunAsSteps(setup));
        QCOMPARE(fConnectAs(1, Clerk, Password), QString());
        QCOMPARE(fSaveOutcome(header, QList<QVariantMap>{line}), outcome);
    }

    // Without the right to enter or change the form's documents a user is offered no basis rows and takes
    // none into the buffer.
    void rightsRefused()
    {
        QCOMPARE(fConnectAs(1, Viewer, Password), QString());
        const QString refused = QStringLiteral("شما مجوز دسترسی به این قسمت را ندارید");
        QVERIFY(fUserMessage(QStringLiteral("SELECT count(*) FROM Sal.Fun_BasisRows(1, 20, '{}')"))
                    .contains(refused));
        QVERIFY(
            fUserMessage(QStringLiteral("SELECT Sal.SP_BasisIntoBuffer(1, 20, '{1001}')")).contains(refused));
        QVERIFY(
            !fUserMessage(QStringLiteral("SELECT * FROM Sal.Fun_BasisOpen(1, 3003, '{1001}')")).isEmpty());
        QCOMPARE(fValue(QStringLiteral("SELECT count(*) FROM Sal.Tbl_TempExportation")), QStringLiteral("0"));
    }

    // Two rows of one document on one basis row count together; a stored document saved again does not
    // count its own rows as taken.
    void ownRowsCounted()
    {
        QCOMPARE(fSaveOutcome(fHeader(), QList<QVariantMap>{fTaken(1, 1, QStringLiteral("6")),
                                                            fTaken(2, 1, QStringLiteral("5"))}),
                 QStringLiteral("مقدار ردیف 1 بیشتر از مانده ردیف مبنا (10) است.|Qty"));
        const SaleSavedDocument saved =
            SaleDocumentsData::fSave(fHeader(), QList<QVariantMap>{fTaken(1, 1, QStringLiteral("6")),
                                                                   fTaken(2, 1, QStringLiteral("4"))});
        SaleDocumentsData::fLoad(saved.RecNo);
        QCOMPARE(fSaveOutcome(
                     fHeader({{QStringLiteral("RecNo"), saved.RecNo}, {QStringLiteral("IndexStatus"), 1}}),
                     std::nullopt),
                 QStringLiteral("saved"));
    }

    // Direct writes past the open quantity are refused for every role: the clerk may not write rows at
    // all, and the installation's own insert is held by the rows' trigger.
    void directWritesHeld()
    {
        QVERIFY(!fUserMessage(TookFour.arg(1)).isEmpty());
        pRestoreInstallation();
        QVERIFY(fRunAsSteps(TookFour.arg(1)));
        QVERIFY(!fRun(
            QStringLiteral("UPDATE Sal.Tbl_DetailDocument SET Qty = 11, PriQty = 11 WHERE DRecNo = 2001")));
        QVERIFY(!fRun(
            QStringLiteral("INSERT INTO Sal.Tbl_DetailDocument (Company, DRecNo, RefRecNo, Row, "
                           "KindOfService, RNObject, RNScruple,"
                           " RNCellar, Qty, PriQty, Rate, DIndexStatus, RecNoAdvert, IndexAdvert) VALUES"
                           " (1, 2002, 200, 2, 1, 1, 101, 500, 7, 7, 333.5, 1, 1001, 3003)")));
        QCOMPARE(fValue(QStringLiteral(
                     "SELECT trim_scale(sum(Qty)) FROM Sal.Tbl_DetailDocument WHERE RecNoAdvert = 1001")),
                 QStringLiteral("4"));
    }

    // A return weighs against what was returned before, not against the delivery: a delivered invoice row
    // may be returned, once.
    void returnAfterDelivery()
    {
        pRestoreInstallation();
        QVERIFY(fRunAsSteps(TookFour.arg(2) + fDelivery(2001, 3001, 4)));
        QCOMPARE(fConnectAs(1, Clerk, Password), QString());
        SaleBasisFilter filter;
        filter.date = QStringLiteral("1403/02/05");
        filter.party = 100;
        QCOMPARE(fOffered(filter, 2, 21), QStringLiteral("2001:4"));
        const QVariantMap header = fHeader({{QStringLiteral("RefForm"), 21},
                                            {QStringLiteral("RefProcess"), 2},
                                            {QStringLiteral("RefPriorForm"), 200}});
        QCOMPARE(fSaveOutcome(header, QList<QVariantMap>{fTaken(1, 1, QStringLiteral("3"), 2001, 3001)}),
                 QStringLiteral("saved"));
        QCOMPARE(fOffered(filter, 2, 21), QStringLiteral("2001:1"));
        QCOMPARE(fSaveOutcome(header, QList<QVariantMap>{fTaken(1, 1, QStringLiteral("2"), 2001, 3001)}),
                 QStringLiteral("مقدار ردیف 1 بیشتر از مانده ردیف مبنا (1) است.|Qty"));
    }

    // A return on an invoice of another process (4 sold, 1 returned before) returns no more than was sold
    // less what was returned before, for every writer: the clerk's save, two clerks at once, the
    // installation's direct insert; a void return gives its quantity back.
    void returnsHeld_data()
    {
        QTest::addColumn<QString>("setup");
        QTest::addColumn<QString>("how");
        QTest::addColumn<QString>("qty");
        QTest::addColumn<QString>("outcome");
        QTest::addColumn<QString>("returned");
        const QString past = QStringLiteral("مقدار ردیف 1 بیشتر از مانده ردیف مبنا (3) است.|Qty");
        QTest::newRow("the rest") << QString() << "save"
                                  << "3"
                                  << "saved"
                                  << "4";
        QTest::newRow("past the rest") << QString() << "save"
                                       << "3.5" << past << "1";
        QTest::newRow("past the sale") << QString() << "save"
                                       << "5" << past << "1";
        QTest::newRow("the earlier return void")
            << QStringLiteral("UPDATE Sal.Tbl_DetailDocument SET DIndexStatus = 3 WHERE DRecNo = 3001;")
            << "save"
            << "4"
            << "saved"
            << "4";
        QTest::newRow("two clerks, 2 each")
            << QString() << "two"
            << "2" << QStringLiteral("مقدار ردیف 1 بیشتر از مانده ردیف مبنا (1) است.") << "3";
        QTest::newRow("direct insert")
            << QString() << "direct"
            << "4" << QStringLiteral("مقدار ردیف 2 بیشتر از مانده ردیف مبنا است.") << "1";
    }
    void returnsHeld()
    {
        QFETCH(QString, setup);
        QFETCH(QString, how);
        QFETCH(QString, qty);
        QFETCH(QString, outcome);
        QFETCH(QString, returned);
        pRestoreInstallation();
        QVERIFY(fRunAsSteps(
            TookFour.arg(2) +
            QStringLiteral(
                "INSERT INTO Sal.Tbl_ProcessAccess (Company, RecNo, RefProcess, RefForm, RefUser, IsView,"
                " IsInsert, IsEdit, IsDelete, ShowDoc, IsOK, IsNotOK) VALUES (1, 8, 2, 21, 5, 1, 1, 1, 1, 1, "
                "1,"
                " 1) ON CONFLICT DO NOTHING;"
                "INSERT INTO Sal.Tbl_HeadDocument (Company, RecNo, FiscalYear, DocumentNo, FinalNo,"
                " IndexDocument, DocumentDate, RefForm, RefProcess, RefCustomer, RefGroupCustomer, RefCellar,"
                " RefSaleCenter, RefSaleMethod, RefDeliverySite, IndexRcptMethod, IndexStatus, IssuantID,"
                " RefPriorForm) VALUES (1, 300, '1403/01/01', 1, 'B 1', 3002, '1403/02/03', 21, 2, 100, 2,"
                " 500, 1, 1, 1, 1, 1, 3, 200);"
                "INSERT INTO Sal.Tbl_DetailDocument (Company, DRecNo, RefRecNo, Row, KindOfService, RNObject,"
                " RNScruple, RNCellar, Qty, PriQty, Rate, DIndexStatus, RecNoAdvert, IndexAdvert) VALUES"
                " (1, 3001, 300, 1, 1, 1, 101, 500, 1, 1, 333.5, 1, 2001, 3001);") +
            setup));
        QVariantMap header = fHeader({{QStringLiteral("RefForm"), 21},
                                      {QStringLiteral("RefProcess"), 2},
                                      {QStringLiteral("RefPriorForm"), 200}});
        const QList<QVariantMap> lines{fTaken(1, 1, qty, 2001, 3001)};
        if (how == u"save") {
            QCOMPARE(fConnectAs(1, Clerk, Password), QString());
            QCOMPARE(fSaveOutcome(header, lines), outcome);
        } else if (how == u"two") {
            header.insert(QStringLiteral("Company"), 1);
            const QString save =
                QStringLiteral("SELECT Sal.SP_SaveDocument(%1::jsonb, %2::jsonb)")
                    .arg(fQuoted(SaleDocumentsData::fJson(header)), fQuoted(SaleDocumentsData::fJson(lines)));
            const QString second = fSecondOfTwoSessions(save, save, Clerk, Second, Password);
            QVERIFY2(second.contains(outcome), qPrintable(second));
        } else {
            // The clerk may not write rows at all; the installation's own insert is held by the trigger.
            const QString insert =
                QStringLiteral(
                    "INSERT INTO Sal.Tbl_DetailDocument (Company, DRecNo, RefRecNo, Row, KindOfService,"
                    " RNObject, RNScruple, RNCellar, Qty, PriQty, Rate, DIndexStatus, RecNoAdvert,"
                    " IndexAdvert) VALUES (1, 3002, 300, 2, 1, 1, 101, 500, %1, %1, 333.5, 1, 2001,"
                    " 3001)")
                    .arg(qty);
            QCOMPARE(fConnectAs(1, Clerk, Password), QString());
            QVERIFY(!fUserMessage(insert).isEmpty());
            pRestoreInstallation();
            QVERIFY(fUserMessage(insert).contains(outcome));
        }
        pRestoreInstallation();
        QCOMPARE(fValue(QStringLiteral("SELECT trim_scale(sum(d.Qty)) FROM Sal.Tbl_DetailDocument d"
                                       " WHERE d.RecNoAdvert = 2001 AND coalesce(d.DIndexStatus, 1) <> 3"
                                       " AND d.RefRecNo <> 200")),
                 returned);
    }

    // The header's basis kind (RefPriorIndex) is the kind of the basis document it names, whatever the
    // writer sends; a header without a basis names no kind.
    void basisKindIsTheBasis_data()
    {
        QTest::addColumn<QVariantMap>("header");
        QTest::addColumn<int>("basisRow");
        QTest::addColumn<int>("basisKind");
        QTest::addColumn<QString>("stored");
        QTest::newRow("an invoice on the pro-forma")
            << fHeader({{QStringLiteral("RefPriorIndex"), 3001}}) << 1001 << 3003 << "100 3003";
        QTest::newRow("a return on the invoice") << fHeader({{QStringLiteral("RefForm"), 21},
                                                             {QStringLiteral("RefProcess"), 2},
                                                             {QStringLiteral("RefPriorForm"), 200},
                                                             {QStringLiteral("RefPriorIndex"), 9999}})
                                                 << 2001 << 3001 << "200 3001";
        QTest::newRow("no basis") << fHeader({{QStringLiteral("RefForm"), 22},
                                              {QStringLiteral("RefPriorForm"), QVariant()},
                                              {QStringLiteral("RefPriorIndex"), 3003}})
                                  << 0 << 0 << " ";
    }
    void basisKindIsTheBasis()
    {
        QFETCH(QVariantMap, header);
        QFETCH(int, basisRow);
        QFETCH(int, basisKind);
        QFETCH(QString, stored);
        pRestoreInstallation();
        QVERIFY(fRunAsSteps(TookFour.arg(2)));
        QCOMPARE(fConnectAs(1, Clerk, Password), QString());
        QVariantMap line = fTaken(1, 1, QStringLiteral("1"), basisRow, basisKind);
        if (basisRow == 0) {
            line.remove(QStringLiteral("RecNoAdvert"));
            line.remove(QStringLiteral("IndexAdvert"));
        }
        const SaleSavedDocument saved = SaleDocumentsData::fSave(header, QList<QVariantMap>{line});
        QCOMPARE(fValue(QStringLiteral("SELECT concat(RefPriorForm, ' ', RefPriorIndex) FROM"
                                       " Sal.Tbl_HeadDocument WHERE RecNo = ?"),
                        {saved.RecNo}),
                 stored);
    }

    // A sale form after a warehouse form takes the warehouse rows: offered at what is open, into the buffer,
    // saved with the link, and then no longer open.
    void warehouseBasis()
    {
        pRestoreInstallation();
        QVERIFY(fRunAsSteps(fDelivery(1001, 3003, 5)));
        QCOMPARE(fConnectAs(1, Clerk, Password), QString());
        SaleBasisFilter filter;
        filter.date = QStringLiteral("1403/02/05");
        QCOMPARE(fOffered(filter, 3, 20), QStringLiteral("8001:5"));
        // Nor are a warehouse's rows offered to a clerk who may not view its documents.
        pRestoreInstallation();
        QVERIFY(
            fRun(QStringLiteral("UPDATE Tbl_Clr_PermissionCellar SET ViewDocument = 0 WHERE UserID = 3")));
        QCOMPARE(fConnectAs(1, Clerk, Password), QString());
        QCOMPARE(fOffered(filter, 3, 20), QString());
        pRestoreInstallation();
        QVERIFY(
            fRun(QStringLiteral("UPDATE Tbl_Clr_PermissionCellar SET ViewDocument = 1 WHERE UserID = 3")));
        QCOMPARE(fConnectAs(1, Clerk, Password), QString());
        const QVariantMap header =
            fHeader({{QStringLiteral("RefProcess"), 3},
                     {QStringLiteral("RefPriorForm"), QVariant()},
                     {QStringLiteral("Accept"), QStringList{QStringLiteral("ZeroPrice")}}});
        QCOMPARE(fSaveOutcome(header, QList<QVariantMap>{fTaken(1, 1, QStringLiteral("6"), 8001, 1124)}),
                 QStringLiteral("مقدار ردیف 1 بیشتر از مانده ردیف مبنا (5) است.|Qty"));
        QCOMPARE(SaleBasis::fTakeRows(3, 20, {8001}, filter), 1);
        QCOMPARE(fValue(QStringLiteral("SELECT concat_ws(' ', RecNoAdvert, IndexAdvert, AdvertNo, RNObject, "
                                       "trim_scale(Qty), trim_scale(PriQty)) FROM Sal.Tbl_TempExportation")),
                 QStringLiteral("8001 1124 1 1 5 5"));
        // Unpriced, as the warehouse row is: the declarations price it on the window.
        QCOMPARE(fSaveOutcome(header, std::nullopt), QStringLiteral("saved"));
        QCOMPARE(fOffered(filter, 3, 20), QString());
    }

    // A basis row priced from a final declaration price (9,000,000) comes into the invoice with that price
    // and its declaration row: the invoice saves it, by the buffer or by the lines the window sends, for a
    // clerk who sees amounts and for one who does not (and was shown no price to send back). A row put off
    // its final price is refused; the clerk who may not see the price is not told it.
    void declaredBasisPriceKept_data()
    {
        QTest::addColumn<bool>("amounts");
        QTest::addColumn<bool>("byLines");
        QTest::newRow("amounts, buffer") << true << false;
        QTest::newRow("amounts, lines") << true << true;
        QTest::newRow("no amounts, buffer") << false << false;
        QTest::newRow("no amounts, lines") << false << true;
    }
    void declaredBasisPriceKept()
    {
        QFETCH(bool, amounts);
        QFETCH(bool, byLines);
        pRestoreInstallation();
        const auto clear = qScopeGuard([] {
            pRestoreInstallation();
            QVERIFY(fRunAsSteps(SaleDocumentTestData::ClearDocuments +
                                QStringLiteral("DELETE FROM Sal.Tbl_DetailSalePrice WHERE RefRecNo = 60;"
                                               "DELETE FROM Sal.Tbl_HeadSalePrice WHERE RecNo = 60;")));
        });
        QVERIFY(fRun(QStringLiteral(
            "INSERT INTO Sal.Tbl_HeadSalePrice (Company, RecNo, FiscalYear, DocumentNo, StartDate, RefValuta,"
            " RefIssuant, IndexStatus) VALUES (1, 60, '1403/01/01', 1, '1403/02/02', 1, 3, 1);"
            "INSERT INTO Sal.Tbl_DetailSalePrice (Company, DRecNo, RefRecNo, Row, KindOfService, RefObject,"
            " RefScruple, LowQty, HighQty, Rate, IndexTypePrice) VALUES"
            " (1, 601, 60, 1, 1, 1, 101, 6, 100, 9000000, 1), (1, 602, 60, 2, 1, 1, 101, 1, 5, 9000000, 1);"
            "UPDATE Sal.Tbl_HeadSalePrice SET IndexStatus = 2 WHERE RecNo = 60;")));
        // The confirmed pro-forma 110 priced from the declaration.
        QVERIFY(fRunAsSteps(QStringLiteral(
            "INSERT INTO Sal.Tbl_HeadDocument (Company, RecNo, FiscalYear, DocumentNo, FinalNo, "
            "IndexDocument,"
            " DocumentDate, RefForm, RefProcess, RefCustomer, RefGroupCustomer, RefCellar, RefSaleCenter,"
            " RefSaleMethod, RefDeliverySite, IndexRcptMethod, IndexStatus, IssuantID) VALUES"
            " (1, 110, '1403/01/01', 8, 'P 8', 3003, '1403/02/03', 22, 1, 100, 2, 500, 1, 1, 1, 1, 2, 3);"
            "INSERT INTO Sal.Tbl_DetailDocument (Company, DRecNo, RefRecNo, Row, KindOfService, RNObject,"
            " RNScruple, RNCellar, Qty, PriQty, Rate, RefSalePrice, DIndexStatus) VALUES"
            " (1, 1101, 110, 1, 1, 1, 101, 500, 10, 10, 9000000, 601, 2)")));
        if (!amounts)
            QVERIFY(fRun(QStringLiteral(
                "DELETE FROM Tbl_Main_DefineAccessUser WHERE UserID = 3 AND StateIndex = 3341")));
        const auto right = qScopeGuard([] {
            pRestoreInstallation();
            QVERIFY(fRun(QStringLiteral("INSERT INTO Tbl_Main_DefineAccessUser VALUES (1, 3, 3341)"
                                        " ON CONFLICT DO NOTHING")));
        });
        QCOMPARE(fConnectAs(1, Clerk, Password), QString());
        SaleBasisFilter filter;
        filter.date = QStringLiteral("1403/02/05");
        filter.party = 100;
        QCOMPARE(SaleBasis::fTakeRows(1, 20, {1101}, filter), 1);
        QVariantMap line = fTaken(1, 1, QStringLiteral("2"), 1101);
        line.insert(QStringLiteral("Rate"), amounts ? QVariant(QStringLiteral("9000000")) : QVariant());
        line.insert(QStringLiteral("RefSalePrice"), 601);
        QVariantMap off = line;
        off.insert(QStringLiteral("Rate"), QStringLiteral("8000000"));
        const QString stored = QStringLiteral(
            "SELECT string_agg(concat_ws(' ', RecNoAdvert, trim_scale(Qty), trim_scale(Rate), RefSalePrice), "
            "', ')"
            " FROM Sal.Tbl_DetailDocument d JOIN Sal.Tbl_HeadDocument h ON h.Company = d.Company"
            " AND h.RecNo = d.RefRecNo WHERE h.RefForm = 20");
        if (amounts) {
            // Off its final price: refused, with the price the clerk may see.
            QCOMPARE(fSaveOutcome(fHeader(), QList<QVariantMap>{off}).section(u'|', 0, 0),
                     QStringLiteral("فی ردیف 1 بر اساس اعلامیه قیمت قطعی است و باید 9000000 باشد."));
        } else if (byLines) {
            // The clerk who sees no price is never refused for one: the row takes the final price of its
            // quantity's range.
            SaleDocumentsData::fSave(fHeader(), QList<QVariantMap>{off});
            pRestoreInstallation();
            QCOMPARE(fValue(stored), QStringLiteral("1101 2 9000000 602"));
            return;
        }
        if (byLines)
            SaleDocumentsData::fSave(fHeader(), QList<QVariantMap>{line});
        else
            SaleDocumentsData::fSave(fHeader());
        pRestoreInstallation();
        // 2 of the 10 come under the range of 1 to 5, whose row is another: the row keeps its basis's.
        QCOMPARE(fValue(stored),
                 byLines ? QStringLiteral("1101 2 9000000 601") : QStringLiteral("1101 10 9000000 601"));
    }

    // Two clerks take the last 6 of one basis row at once: the second waits for the first and is refused,
    // and the row is never taken past its quantity.
    void twoClerksTakeTheLast()
    {
        pRestoreInstallation();
        QVERIFY(fRunAsSteps(TookFour.arg(1)));
        QVariantMap header = fHeader();
        header.insert(QStringLiteral("Company"), 1);
        const QString save =
            QStringLiteral("SELECT Sal.SP_SaveDocument(%1::jsonb, %2::jsonb)")
                .arg(
                    fQuoted(SaleDocumentsData::fJson(header)),
                    fQuoted(SaleDocumentsData::fJson(QList<QVariantMap>{fTaken(1, 1, QStringLiteral("6"))})));
        const QString outcome = fSecondOfTwoSessions(save, save, Clerk, Second, Password);
        QVERIFY2(outcome.contains(QStringLiteral("مقدار ردیف 1 بیشتر از مانده ردیف مبنا (0) است.")),
                 qPrintable(outcome));
        QCOMPARE(fValue(QStringLiteral(
                     "SELECT trim_scale(sum(Qty)) FROM Sal.Tbl_DetailDocument WHERE RecNoAdvert = 1001")),
                 QStringLiteral("10"));
    }

    // The rows' trigger locks the basis row it takes from, found by its key, and that company's row alone:
    // while a direct insert taking from company 1's row 1001 is open, that row is held and company 2's row
    // of the same key is free.
    void basisLockIsTheCompanys()
    {
        pRestoreInstallation();
        QVERIFY(fRunAsSteps(QStringLiteral(
            "INSERT INTO Sal.Tbl_DetailDocument (Company, DRecNo, RefRecNo, Row, KindOfService, RNObject, "
            "RNScruple, RNCellar, Qty, PriQty, Rate, DIndexStatus) VALUES"
            " (2, 1001, 900, 2, 1, 1, 101, 500, 10, 10, 333.5, 2)")));
        const QSqlDatabase first = QSqlDatabase::database(TestDatabase::Installation, false);
        QVERIFY(fExecText(first, QStringLiteral("BEGIN")).ok());
        const PgResult took = fExecText(first, TookFour.arg(1));
        QVERIFY2(took.ok(), qPrintable(took.error()));
        QCOMPARE(fOpenConnection(QStringLiteral("Second"), TestDatabase::fInstallationTarget()), QString());
        const QSqlDatabase second = QSqlDatabase::database(QStringLiteral("Second"), false);
        const QString lock = QStringLiteral(
            "SELECT 1 FROM Sal.Tbl_DetailDocument WHERE Company = %1 AND DRecNo = 1001 FOR UPDATE NOWAIT");
        const bool otherFree = fExecText(second, lock.arg(2)).ok();
        const bool ownHeld = !fExecText(second, lock.arg(1)).ok();
        pRemoveConnection(QStringLiteral("Second"));
        QVERIFY(fExecText(first, QStringLiteral("ROLLBACK")).ok());
        QVERIFY(otherFree);
        QVERIFY(ownHeld);
    }
};

QTEST_GUILESS_MAIN(tst_SaleBasis)
#include "tst_salebasis.moc"
