#include "../documents/SaleDocumentTestData.h"
#include "TestDatabase.h"
#include "TwoSessions.h"
#include "UserRoles.h"
#include "data/Session.h"
#include "data/Unit_Connections.h"
#include "data/Unit_Sql.h"
#include "data/Unit_Transactions.h"
#include "documents/Unit_Clr_DocumentBases.h"
#include "documents/Unit_Sal_SaleDelivery.h"
#include "documents/Unit_Sal_SaleDeliveryData.h"
#include "documents/Unit_Sal_SaleDocumentStatus.h"

#include <QScopeGuard>
#include <QSqlError>
#include <QSqlQuery>
#include <QTest>
#include <functional>

using namespace UserRoles;

namespace {
const QString Password = QStringLiteral("Pass 1234!");
constexpr int Clerk = 3;    // delivers invoices of process 1: confirmation right, the delivery kinds' rights
constexpr int Second = 5;   // another such clerk
constexpr int Viewer = 6;   // may only view the process's documents
constexpr int Stranger = 4; // a clerk of company 2

// Company 1: invoice form 20 (kind 3001) of process 1; warehouses 500 and 502 and the consignment warehouse
// 501; items 1-3, service 5 whose product tree takes 0.5 of item 2 and 2 of item 3 per unit; customer 100
// on detail account 7; the delivery kinds take invoices as their base.
const QString Fixture = QStringLiteral(
    "INSERT INTO Tbl_Acc_DefineValuta (Company, RecNo, NameValuta, CodeValuta, CodeFormal) VALUES"
    " (1, 1, 'ریال', 1, '01');"
    "INSERT INTO Tbl_Clr_DefineObject (RecNo, Company, CodeObject, NameObject, RNScruple) VALUES"
    " (1, 1, '1001', 'پیچ', 101), (2, 1, '1002', 'مهره', 101), (3, 1, '1003', 'واشر', 101);"
    "INSERT INTO Sal.Tbl_DefineService (Company, RecNo, ServiceCode, ServiceName, RNScruple)"
    " VALUES (1, 5, '01', 'نصب', 101);"
    // Item 4 carries a serial per piece.
    "INSERT INTO Tbl_Clr_DefineGroupObject (RecNo, Company, RNChild, CodeGroup, NameGroup) VALUES (20, 1, 0, "
    "'20', "
    "'موبایل');"
    "INSERT INTO Tbl_Clr_DefineObject (RecNo, Company, CodeObject, NameObject, RNScruple, Serial) VALUES"
    " (4, 1, '1004', 'گوشی', 101, 1);"
    "INSERT INTO Tbl_Clr_GroupObject (Company, RNObject, RNGroup) VALUES (1, 4, 20);"
    "INSERT INTO Tbl_Clr_DefineSerialBarcode (RowId, Company, RNGroup, CreateDate, Title, IsActive, Kind)"
    " VALUES (20, 1, 20, '1403/01/01', 'سریال', 1, 1);"
    "INSERT INTO Tbl_Por_NewProductTree (Company, id, Parent, RNObject, KindOfService, RNScruple, "
    "ConSumption)"
    " VALUES (1, 1, 0, 5, 2, 101, 1), (1, 2, 1, 1, 1, 101, 9), (1, 10, 0, 5, 2, 101, 1),"
    " (1, 11, 10, 2, 1, 101, 0.5), (1, 12, 10, 3, 1, 101, 2);"
    "INSERT INTO Tbl_Clr_DefineCellar (RecNo, Company, CodeCellar, NameCellar, CodeFormal, Active, IsAmani)"
    " VALUES (500, 1, '101', 'انبار الف', '001', 1, 0), (502, 1, '103', 'انبار ب', '003', 1, 0),"
    " (501, 1, '102', 'انبار امانی', '002', 1, 1);"
    "INSERT INTO Tbl_Clr_DefineCellarKind (RecNo, Company, CodeKind, NameKind, IsAllCellar)"
    " VALUES (2, 1, '2', 'کالا', 0), (8, 1, '8', 'امانی', 0);"
    "INSERT INTO Tbl_Clr_CellarKind (RecNo, Company, RefCellar, RefKind) VALUES (1, 1, 500, 2), (2, 1, 502, "
    "2),"
    " (3, 1, 501, 8);"
    "INSERT INTO Tbl_Acc_DefinePersona (Company, RecNo, CodePersona, NamePersona) VALUES (1, 7, 'P7', "
    "'خریدار');"
    "INSERT INTO Sal.Tbl_DefineCustomer (Company, RecNo, CustomerCode, IsActive, RefFormal)"
    " VALUES (1, 100, '100', 1, 7);"
    "INSERT INTO Sal.Tbl_DefineForm (Company, RecNo, FormCode, FormName, IndexKind, IndexSpecial, Cellar)"
    " VALUES (1, 20, '20', 'فاکتور', 3001, 2, 1);"
    "INSERT INTO Sal.Tbl_DefineProcess (Company, RecNo, ProcessCode, ProcessName, IsActive)"
    " VALUES (1, 1, 'P1', 'فروش', 1);"
    "INSERT INTO Sal.Tbl_ProcessForm (Company, RecNo, RefProcess, RefForm, Priority, Conf) VALUES (1, 1, 1, "
    "20, 1, "
    "1);"
    "INSERT INTO Sal.Tbl_ProcessAccess (Company, RecNo, RefProcess, RefForm, RefUser, IsView, IsInsert, "
    "IsEdit,"
    " IsDelete, ShowDoc, IsOK, IsNotOK) VALUES (1, 1, 1, 20, 3, 1, 1, 1, 1, 1, 1, 1),"
    " (1, 2, 1, 20, 5, 1, 1, 1, 1, 1, 1, 1), (1, 3, 1, 20, 6, 1, 0, 0, 0, 1, 0, 0);"
    "INSERT INTO Tbl_Clr_PermissionCellar (RecNo, Company, RNCellar, UserID, ViewDocument, InsertDocument,"
    " ConfValue, NotConfValue, Pricing, Del_Pricing, Show_Pricing, Active)"
    " SELECT row_number() OVER (), 1, c, u, 1, 1, 0, 0, 0, 0, 0, 1 FROM unnest(ARRAY[500, 501, 502]) c,"
    " unnest(ARRAY[3, 5, 6]) u;"
    "UPDATE Tbl_Clr_SetupDocuments SET IndexBase = '1000,3001' WHERE Company = 1 AND IndexKind IN (1124, "
    "1085);");

// What every test starts from: no documents, the stock of the receipts each test makes.
const QString Clear =
    QStringLiteral("DELETE FROM Tbl_Clr_SerialObject; DELETE FROM Tbl_Clr_TempSerialObject;"
                   "DELETE FROM Clr.Tbl_DetailTempSpecial; DELETE FROM "
                   "Clr.Tbl_DetailDocumentSpecialAndValue; DELETE FROM Clr.Tbl_DetailDocumentSpecial;"
                   "DELETE FROM Tbl_Clr_TempExportation; DELETE FROM "
                   "Tbl_Clr_DetailDocument; DELETE FROM Tbl_Clr_HeadDocument;"
                   "DELETE FROM Sal.Tbl_DetailDocument; DELETE FROM Sal.Tbl_HeadDocument;"
                   "DELETE FROM Tbl_Main_DocumentNumber WHERE Company = 1; DELETE FROM "
                   "Tbl_Main_FiscalYearNumber WHERE Company = 1;"
                   "UPDATE Tbl_Clr_SetupDocuments SET IndexBase = '1000,3001' WHERE "
                   "Company = 1 AND IndexKind IN (1124, 1085);");

// A receipt of qty units of an item into a warehouse, as the installation writes it.
QString fReceiptSql(int cellar, int item, const QString &qty)
{
    return QStringLiteral("SELECT dbo.SP_Clr_SaveDocument('{\"Company\": 1, \"RecNo\": 0, \"IndexDocument\": "
                          "1002, \"FiscalYear\": \"1403/01/01\", \"DocumentDate\": \"1403/01/10\", "
                          "\"RNCellar\": %1, \"RNFormal\": 7, \"IndexBase\": 1000, \"IndexState\": 1}', "
                          "'[{\"RNObject\": %2, \"RNScruple\": 101, \"Value\": \"%3\"}]')")
        .arg(cellar)
        .arg(item)
        .arg(qty);
}

struct Row
{
    int item;
    QString qty;
    int cellar; // 0: the header's
    int kind = 1;
    int status = 2;
};

// An invoice of customer 100 into warehouse 500, confirmed with its rows (status 2), keys recNo and
// recNo * 10 + row.
QString fInvoiceSql(int recNo, int number, const QList<Row> &rows, int reserve = 0, int seller = 0,
                    int supplier = 0, int status = 2)
{
    const auto key = [](int value) { return value ? QString::number(value) : QStringLiteral("NULL"); };
    QString sql =
        QStringLiteral("INSERT INTO Sal.Tbl_HeadDocument (Company, RecNo, FiscalYear, DocumentNo, FinalNo, "
                       "IndexDocument, DocumentDate, RefForm, RefProcess, RefCustomer, RefCellar, "
                       "IndexStatus, IssuantID, Reserve, IndexSell, IndexDeliveryStatus, RefSeller, "
                       "RNPersona_Supplier) VALUES (1, %1, '1403/01/01', %2, 'F %2', 3001, '1403/02/01', 20, "
                       "1, 100, 500, %6, 3, %3, 1, 1, %4, %5);")
            .arg(recNo)
            .arg(number)
            .arg(reserve)
            .arg(key(seller), key(supplier))
            .arg(status);
    for (int r = 0; r < rows.size(); ++r)
        sql += QStringLiteral(
                   "INSERT INTO Sal.Tbl_DetailDocument (Company, DRecNo, RefRecNo, Row, KindOfService, "
                   "RNObject, RNScruple, RNCellar, Qty, PriQty, Rate, DIndexStatus) VALUES (1, %1, %2, "
                   "%3, %4, %5, 101, %6, %7, %7, 1000, %8);")
                   .arg(recNo * 10 + r + 1)
                   .arg(recNo)
                   .arg(r + 1)
                   .arg(rows[r].kind)
                   .arg(rows[r].item)
                   .arg(rows[r].cellar ? QString::number(rows[r].cellar) : QStringLiteral("NULL"))
                   .arg(rows[r].qty)
                   .arg(rows[r].status);
    return sql;
}

// The outcome of a step: "done", the refusal's text, or the error in angle brackets.
QString fOutcome(const std::function<void()> &step)
{
    try {
        step();
    } catch (const SaleDeliveryNumberNeeded &) {
        return QStringLiteral("number needed");
    } catch (const SaleDocumentRefused &refused) {
        return refused.text;
    } catch (const SqlError &error) {
        return u'<' + error.text + u'>';
    }
    return QStringLiteral("done");
}

// The delivery notes: "kind warehouse number state: sale row/row quantity, ..." per note, in key order.
QString fNotes()
{
    return fValue(QStringLiteral(
        "SELECT string_agg(n, ' | ' ORDER BY r) FROM (SELECT h.RecNo AS r, concat(h.IndexDocument, ' ', "
        "h.RNCellar, "
        "' ', h.DocumentNo, ' ', h.IndexState, ' ', h.RefSale, ' ', h.IndexBase, ' > ', "
        "string_agg(concat(d.RecNoAdvert, "
        "'/', d.Row, ' ', coalesce(d.RNObject, 0), 'x', trim_scale(d.PriValue)), ', ' ORDER BY d.Row)) AS n "
        "FROM "
        "Tbl_Clr_HeadDocument h JOIN Tbl_Clr_DetailDocument d ON d.Company = h.Company AND d.RefRecNo = "
        "h.RecNo "
        "WHERE h.Company = 1 AND h.IndexDocument IN (1124, 1044, 1085) GROUP BY h.Company, h.RecNo) x"));
}

// Ten of each goods component of service 5 (items 2 and 3) received into the consignment warehouse.
const QString ComponentsInConsignment =
    fReceiptSql(501, 2, QStringLiteral("10")).replace(QStringLiteral("1002"), QStringLiteral("1006")) + u';' +
    fReceiptSql(501, 3, QStringLiteral("10")).replace(QStringLiteral("1002"), QStringLiteral("1006"));

// Kept stock, reserved stock and sale delivery marks: the stock by warehouse/item, "drift" when a kept
// figure differs from what the documents give.
QString fStock()
{
    return fValue(QStringLiteral("SELECT coalesce(string_agg(concat(RNCellar, '/', RNObject, '=', "
                                 "trim_scale(Qty)), ' ' ORDER BY RNCellar, "
                                 "RNObject), '') || CASE WHEN EXISTS ((SELECT RNCellar, RNObject, "
                                 "RNPhysical, Qty FROM Clr.Tbl_Stock WHERE "
                                 "Company = 1 AND Qty <> 0 EXCEPT SELECT RNCellar, RNObject, RNPhysical, Qty "
                                 "FROM Clr.Fun_RecomputeStock(1) "
                                 "WHERE Qty <> 0) UNION ALL (SELECT RNCellar, RNObject, RNPhysical, Qty FROM "
                                 "Clr.Fun_RecomputeStock(1) "
                                 "WHERE Qty <> 0 EXCEPT SELECT RNCellar, RNObject, RNPhysical, Qty FROM "
                                 "Clr.Tbl_Stock WHERE Company = 1 AND "
                                 "Qty <> 0)) OR EXISTS ((SELECT RNCellar, RNObject, Qty FROM "
                                 "Sal.Tbl_ReservedStock WHERE Company = 1 AND Qty "
                                 "<> 0 EXCEPT SELECT RNCellar, RNObject, Qty FROM "
                                 "Sal.Fun_RecomputeReservedStock(1) WHERE Qty <> 0) UNION "
                                 "ALL (SELECT RNCellar, RNObject, Qty FROM Sal.Fun_RecomputeReservedStock(1) "
                                 "WHERE Qty <> 0 EXCEPT SELECT "
                                 "RNCellar, RNObject, Qty FROM Sal.Tbl_ReservedStock WHERE Company = 1 AND "
                                 "Qty <> 0)) THEN ' drift' ELSE '' "
                                 "END FROM (SELECT RNCellar, RNObject, sum(Qty) AS Qty FROM Clr.Tbl_Stock "
                                 "WHERE Company = 1 GROUP BY 1, 2 "
                                 "HAVING sum(Qty) <> 0) s"));
}

QString fMarks(int recNo)
{
    return fValue(
        QStringLiteral("SELECT concat(IndexSell, '/', IndexDeliveryStatus) FROM Sal.Tbl_HeadDocument "
                       "WHERE Company = 1 AND RecNo = ?"),
        {recNo});
}

// A delivery as the clerk's session runs it, in a transaction of its own, committed when it went through.
QString fDeliverCommitted(int recNo, int documentNo = 0)
{
    QString messages;
    const QString outcome = fOutcome([&] {
        TransactionScope transaction;
        messages = SaleDeliveryData::fDeliver(recNo, documentNo);
        transaction.commit();
    });
    return outcome == QLatin1String("done") ? messages : outcome;
}
} // namespace

// The warehouse delivery of a confirmed sale document: its notes written by the warehouse's own save with
// the stock's move in the same transaction as the document's delivery marks, each row delivered once, a
// row's own removal, and the rules that hold a row whose delivery the warehouse confirmed.
class tst_SaleDelivery : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        SaleDocumentTestData::pCreateDatabase();
        QVERIFY(fRun(SaleDocumentTestData::TwoCompanies + Fixture));
        // The sale delivery (1124), its return (1044) and the consignment return (1085): view, insert, edit,
        // delete; the sale rights of editing and confirming.
        const QList<int> rights{1124, 1125, 1126, 1127, 1129, 1130, 1131,
                                1132, 1149, 1150, 1151, 1152, 3183, 3184};
        pAddUser(Clerk, QStringLiteral("فروشنده"), Password, rights);
        pAddUser(Second, QStringLiteral("فروشنده دوم"), Password, rights);
        pAddUser(Viewer, QStringLiteral("بیننده"), Password, rights);
        pAddUser(Stranger, QStringLiteral("فروشنده دیگر"), Password, rights, 2);
    }

    void cleanupTestCase() { SaleDocumentTestData::pDropDatabase(); }

    void init()
    {
        pRestoreInstallation();
        QVERIFY(fRunAsSteps(Clear));
        QVERIFY(fRun(fReceiptSql(500, 1, QStringLiteral("10")) + u';' +
                     fReceiptSql(500, 2, QStringLiteral("10")) + u';' +
                     fReceiptSql(502, 2, QStringLiteral("5"))));
        QCOMPARE(fConnectAs(1, Clerk, Password), QString());
    }

    // The sale documents as a warehouse delivery's base: each confirmed goods row of the delivery's warehouse
    // (or none) with what is left of it, less what warehouse rows took; unconfirmed rows, service rows and
    // rows of another warehouse stay out; a weighed ticket row not taken yet offers its weight; a user who
    // may view no process of them, or may not enter documents into the warehouse, sees none.
    void offeredAsABase()
    {
        pRestoreInstallation();
        QVERIFY(fRunAsSteps(
            fInvoiceSql(700, 1, {{1, "4", 0}, {2, "3", 502}, {1, "2", 0, 1, 1}, {5, "1", 0, 2}}) +
            QStringLiteral(
                "INSERT INTO Main.Tbl_SystemManager (Company, SalDelivery) VALUES (1, 1) ON CONFLICT "
                "(Company) DO UPDATE SET SalDelivery = 1")));
        pRegisterSalCellarBases();
        QVERIFY(fBaseSource(3001, 1124));
        QVERIFY(fBaseSource(3001, 1044));
        QVERIFY(!fBaseSource(3001, 1002));
        const auto offered = [](int user, int company = 1) {
            if (!fConnectAs(company, user, Password).isEmpty()) return QStringLiteral("not connected");
            QSqlQuery q(QSqlDatabase::database(Connection::Main));
            if (!q.exec(QStringLiteral(
                    "SELECT coalesce(string_agg(concat_ws(' ', DRecNo, DocumentNo, CodeObject, "
                    "trim_scale(Debris), "
                    "DCodeFormal, RefWeight, trim_scale(FinalWeight)), ', ' ORDER BY DRecNo), '') FROM "
                    "Sal.Fun_DebrisSaleDocumentsInCellar(3001, 1124, 0, '1403/02/10', 500, 0)")) ||
                !q.next())
                return q.lastError().text();
            return q.value(0).toString();
        };
        QCOMPARE(offered(Clerk), QStringLiteral("7001 1 1001 4 P7"));
        // A note of the warehouse takes one of the row.
        pRestoreInstallation();
        QVERIFY(fRun(QStringLiteral(
            "SELECT dbo.SP_Clr_SaveDocument('{\"Company\": 1, \"RecNo\": 0, \"IndexDocument\": 1124, "
            "\"FiscalYear\": \"1403/01/01\", \"DocumentDate\": \"1403/02/05\", \"RNCellar\": 500, "
            "\"RNFormal\": 7, \"IndexBase\": 3001, \"IndexState\": 1}', '[{\"RNObject\": 1, \"RNScruple\": "
            "101, \"Value\": \"1\", \"RecNoAdvert\": 7001, \"IndexAdvert\": 3001}]')")));
        QCOMPARE(offered(Clerk), QStringLiteral("7001 1 1001 3 P7"));
        // A ticket weighed out of it offers its weight until a warehouse row takes it.
        pRestoreInstallation();
        QVERIFY(fRun(QStringLiteral(
            "INSERT INTO Clr.Tbl_HeadWeight (Company, RecNo, FiscalYear, DocumentNo, DocumentDate, "
            "IndexBase, "
            "RefFormal, IndexStatus) VALUES (1, 90, '1403/01/01', 1, '1403/02/06', 3, 7, 3);"
            "INSERT INTO Clr.Tbl_DetailWeight (Company, DRecNo, RefRecNo, Row, RecNoAdvert, IndexAdvert, "
            "AdvertNo, RNObject, FirstWeight, LastWeight, NetWeight, FinalWeight, PriWeight) VALUES "
            "(1, 91, 90, 1, 7001, 3001, 1, 1, 300, 100, 200, 200, 2)")));
        QCOMPARE(offered(Clerk), QStringLiteral("7001 1 1001 3 P7 91 200"));
        const QString stranger = offered(Stranger, 2);
        // Nothing into a warehouse the user may not enter documents of.
        pRestoreInstallation();
        QVERIFY(
            fRun(QStringLiteral("UPDATE Tbl_Clr_PermissionCellar SET InsertDocument = 0 WHERE UserID = 3 AND "
                                "RNCellar = 500")));
        const QString barred = offered(Clerk);
        pRestoreInstallation();
        QVERIFY(
            fRun(QStringLiteral("UPDATE Tbl_Clr_PermissionCellar SET InsertDocument = 1 WHERE UserID = 3")));
        QCOMPARE(barred, QString());
        QVERIFY(fRun(QStringLiteral("UPDATE Sal.Tbl_ProcessAccess SET IsView = 0 WHERE RefUser = 3")));
        const QString hidden = offered(Clerk);
        pRestoreInstallation();
        QVERIFY(fRun(QStringLiteral("UPDATE Sal.Tbl_ProcessAccess SET IsView = 1 WHERE RefUser = 3;"
                                    "TRUNCATE Clr.Tbl_DetailWeight, Clr.Tbl_HeadWeight CASCADE")));
        QCOMPARE(stranger, QString());
        QCOMPARE(hidden, QString());
    }

    // One note per warehouse the confirmed goods rows name, rows numbered in the note's order, each naming
    // its sale row, kind and number; the stock moves by the notes and the document is marked delivered.
    // Rows not confirmed and service rows stay out. A reservation flag on a form that is not its process's
    // reserving form reserves nothing and holds nothing back (the sale window set it on every invoice).
    void deliveryWritesOneNotePerWarehouse()
    {
        QVERIFY(fRunAsSteps(fInvoiceSql(700, 1,
                                        {{1, QStringLiteral("3"), 0},
                                         {2, QStringLiteral("2"), 502},
                                         {2, QStringLiteral("4"), 500},
                                         {5, QStringLiteral("1"), 0, 2},
                                         {1, QStringLiteral("1"), 0, 1, 1}},
                                        1)));
        const QString messages = fDeliverCommitted(700);
        QVERIFY2(
            messages.contains(QStringLiteral("سند تحویل فروش انبار با شماره \"1 در انبار الف\" صادر شد.*")),
            qPrintable(messages));
        QVERIFY2(messages.contains(QStringLiteral("در انبار ب\" صادر شد.*")), qPrintable(messages));
        QCOMPARE(fNotes(), QStringLiteral("1124 500 1 1 700 3001 > 7001/1 1x3, 7003/2 2x4 | "
                                          "1124 502 1 1 700 3001 > 7002/1 2x2"));
        QCOMPARE(fValue(QStringLiteral(
                     "SELECT string_agg(DISTINCT concat(IndexAdvert, ' ', AdvertNo, ' ', "
                     "RNDFormal), ',') FROM Tbl_Clr_DetailDocument WHERE DIndexDocument = 1124")),
                 QStringLiteral("3001 1 7"));
        QCOMPARE(fMarks(700), QStringLiteral("3/2"));
        QCOMPARE(fStock(), QStringLiteral("500/1=7 500/2=6 502/2=3"));
        // Nothing is left to deliver: the notes issued are listed.
        const QString again = fDeliverCommitted(700);
        QVERIFY2(again.startsWith(QStringLiteral("حواله :* در انبار الفبه شماره 1 در تاريخ 1403/02/01*")),
                 qPrintable(again));
        QVERIFY2(again.endsWith(QStringLiteral(" براي اين فاکتور قبلا صادر گرديده است.")), qPrintable(again));
    }

    void counterParty_data()
    {
        QTest::addColumn<QString>("setup");
        QTest::addColumn<QString>("formal");
        QTest::newRow("the customer's")
            << QStringLiteral("UPDATE Main.Tbl_SystemManager SET SalDelivery = 1") << QStringLiteral("7");
        QTest::newRow("the seller's")
            << QStringLiteral("UPDATE Main.Tbl_SystemManager SET SalDelivery = 2") << QStringLiteral("8");
        QTest::newRow("the supplier")
            << QStringLiteral("UPDATE Sal.Tbl_DefineForm SET UseSupplierAsFormal = 1") << QStringLiteral("9");
    }

    // The note's counter-party, on the header and its rows: the customer's detail account, the seller's, or
    // the supplier when the form uses it.
    void counterParty()
    {
        QFETCH(QString, setup);
        QFETCH(QString, formal);
        pRestoreInstallation();
        QVERIFY(
            fRun(QStringLiteral("INSERT INTO Main.Tbl_SystemManager (Company, SalDelivery) VALUES (1, 1) ON "
                                "CONFLICT (Company) DO UPDATE "
                                "SET SalDelivery = 1; UPDATE Sal.Tbl_DefineForm SET UseSupplierAsFormal = 0;"
                                "INSERT INTO Tbl_Acc_DefinePersona (Company, RecNo, CodePersona, "
                                "NamePersona) VALUES (1, 8, 'P8', "
                                "'فروشنده'), (1, 9, 'P9', 'تامین کننده') ON CONFLICT DO NOTHING;"
                                "INSERT INTO Sal.Tbl_DefineSeller (Company, RecNo, RNPersona, SellerCode) "
                                "VALUES (1, 30, 8, '30') ON "
                                "CONFLICT DO NOTHING;")));
        QVERIFY(fRunAsSteps(fInvoiceSql(700, 1, {{1, QStringLiteral("1"), 0}}, 0, 30, 9)));
        QVERIFY(fRun(setup));
        QCOMPARE(fConnectAs(1, Clerk, Password), QString());
        QCOMPARE(fOutcome([] {
                     TransactionScope transaction;
                     SaleDeliveryData::fDeliver(700);
                     transaction.commit();
                 }),
                 QStringLiteral("done"));
        QCOMPARE(fValue(QStringLiteral(
                     "SELECT concat(h.RNFormal, ' ', d.RNDFormal) FROM Tbl_Clr_HeadDocument h JOIN "
                     "Tbl_Clr_DetailDocument d ON d.Company = h.Company AND d.RefRecNo = h.RecNo "
                     "WHERE h.RefSale = 700")),
                 formal + u' ' + formal);
        pRestoreInstallation();
        QVERIFY(fRun(
            QStringLiteral("UPDATE Main.Tbl_SystemManager SET SalDelivery = 1; UPDATE Sal.Tbl_DefineForm SET "
                           "UseSupplierAsFormal = 0")));
    }

    void refusals_data()
    {
        QTest::addColumn<QString>("setup");
        QTest::addColumn<int>("user");
        QTest::addColumn<QString>("outcome");
        QTest::newRow("not confirmed")
            << QStringLiteral("UPDATE Sal.Tbl_HeadDocument SET IndexStatus = 1") << Clerk
            << QStringLiteral("سند در وضعیت \"موقت\" می باشد؛ حواله فقط برای سند "
                              "تایید شده صادر می شود.");
        QTest::newRow("reserved")
            << QStringLiteral("UPDATE Sal.Tbl_HeadDocument SET Reserve = 1; UPDATE Sal.Tbl_DefineProcess SET "
                              "RefFormRsv = 20 WHERE Company = 1")
            << Clerk
            << QStringLiteral("اين فاکتور رزور شده است! بايستي از حالت رزرو خارج شود: با «برگشت از تایید» در "
                              "«وضعیت سند»، «ويرايش» و برداشتن علامت «موجودي رزرو شود» و سپس «تاييد».");
        QTest::newRow("kind without the sale base")
            << QStringLiteral("UPDATE Tbl_Clr_SetupDocuments SET IndexBase = '1000' WHERE IndexKind = 1124")
            << Clerk
            << QStringLiteral("سند از نوع \"فاکتور\" نمی تواند مبنای صدور حواله کالا باشد؛ در «انبار و "
                              "حسابداري انبار» → «تنظيمات» → «تنظيمات اسناد»، در ردیف «حواله تحویل فروش "
                              "کالا» کد 3001 را به ستون «سند مبنا» بیفزایید. این تنظیم را مدیر سیستم انجام "
                              "می دهد: از او بخواهید.");
        QTest::newRow("numbered by hand")
            << QStringLiteral(
                   "INSERT INTO Tbl_Main_FiscalYearNumber (Company, RecNo, StartFiscalYear, Automatic, "
                   "StartNumber, EndNumber) VALUES (1, 91, '1403/01/01', 0, 1, 999); INSERT INTO "
                   "Tbl_Main_DocumentNumber (Company, RecNo, IndexDocument) VALUES (1, 91, 1124)")
            << Clerk << QStringLiteral("number needed");
        QTest::newRow("more than in stock")
            << QStringLiteral(
                   "UPDATE Sal.Tbl_DetailDocument SET DIndexStatus = 1; UPDATE Sal.Tbl_DetailDocument SET "
                   "Qty = 11, PriQty = 11, DIndexStatus = 2")
            << Clerk
            << QStringLiteral("موجودی کالای \"پیچ\" در انبار \"انبار الف\"\nبرابر منفی 1 عدد می شود!");
        QTest::newRow("no warehouse named")
            << QStringLiteral(
                   "UPDATE Sal.Tbl_DetailDocument SET RNCellar = NULL; UPDATE Sal.Tbl_HeadDocument SET "
                   "RefCellar = NULL")
            << Clerk
            << QStringLiteral("انبار اسناد انبار مشحص نشده: انبار سربرگ یا ردیف سند را وارد کنید. اگر کادر "
                              "انبار در پنجره نیست، در «فروش» → «فرآيند فروش» → «معرفي فرم فروش» → «تنظيمات» "
                              "فرم \"فاکتور\"، «نوع موجودی» را علامت بزنید (این تنظیم را مدیر سیستم انجام می "
                              "دهد).");
        QTest::newRow("before the warehouse's opening")
            << QStringLiteral(
                   "INSERT INTO Tbl_Clr_HeadDocument (Company, RecNo, FiscalYear, IndexDocument, RNCellar, "
                   "DocumentNo, DocumentDate, IndexState) VALUES (1, 990, '1403/01/01', 1001, 500, 1, "
                   "'1403/03/01', 1)")
            << Clerk << QStringLiteral("کد خطا:16  تاریخ سند نمی تواند قبل از تاریخ سند ابتدای دوره باشد.");
        QTest::newRow("warehouse without the clerk's right")
            << QStringLiteral("UPDATE Tbl_Clr_PermissionCellar SET InsertDocument = 0 WHERE UserID = 3")
            << Clerk
            << QStringLiteral(
                   "برای انبار \"انبار الف\" اجازه ثبت سند ندارید؛ این اجازه در «انبار و "
                   "حسابداري انبار» → «انبار» → «انبار» با «حقوق دسترسي» انبار داده می شود: از مدیر "
                   "سیستم بخواهید آن را به شما بدهد.");
        // A sales clerk holding the sales rights alone: what he lacks, where it is given, and by whom, with
        // the warehouse menu's rights that reach the note's window.
        const QString noteRight =
            QStringLiteral("حواله انبار این سند با دسترسی شما صادر نمی شود: اجازه ثبت سند انبار \"حواله "
                           "تحویل فروش کالا\" را ندارید. این دسترسی در «تنظیمات سیستم» → «تنظيم محدوده "
                           "دسترسي کاربران» زیر «انبار» → «اسناد انبار» → «حواله تحویل فروش کالا» → «اضافه» "
                           "داده می شود.");
        QTest::newRow("note kind without the clerk's right")
            << QStringLiteral("DELETE FROM Tbl_Main_DefineAccessUser WHERE UserID = 3 AND StateIndex = 1125")
            << Clerk
            << noteRight +
                   QStringLiteral(
                       " برای باز کردن حواله در منوی انبار این دسترسی ها را هم ندارید: «اسناد انبار»: این "
                       "دسترسی در «تنظیمات سیستم» → «تنظيم محدوده دسترسي کاربران» زیر «انبار» → «اسناد "
                       "انبار» داده می شود. «اسناد فروش»: این دسترسی در «تنظیمات سیستم» → «تنظيم محدوده "
                       "دسترسي کاربران» زیر «انبار» → «اسناد انبار» → «اسناد فروش» داده می شود. از مدیر "
                       "سیستم بخواهید آن را به شما بدهد.");
        QTest::newRow("note kind alone without the clerk's right")
            << QStringLiteral("DELETE FROM Tbl_Main_DefineAccessUser WHERE UserID = 3 AND StateIndex = 1125; "
                              "INSERT INTO Tbl_Main_DefineAccessUser VALUES (1, 3, 1053), (1, 3, 1261)")
            << Clerk << noteRight + QStringLiteral(" از مدیر سیستم بخواهید آن را به شما بدهد.");
        QTest::newRow("no confirmation right")
            << QString() << Viewer << QStringLiteral("شما مجوز دسترسی به این قسمت را ندارید");
        QTest::newRow("another company's document")
            << QString() << Stranger
            << QStringLiteral("رکورد در حال ویرایش در بانک اطلاعاتی موجود نمی باشد.");
    }

    // Each refusal leaves nothing written: no note, no stock moved, no delivery mark.
    void refusals()
    {
        QFETCH(QString, setup);
        QFETCH(int, user);
        QFETCH(QString, outcome);
        QVERIFY(fRunAsSteps(fInvoiceSql(700, 1, {{1, QStringLiteral("3"), 0}})));
        // The clerk's warehouse rights are not among what the next test's start puts back.
        auto rights = qScopeGuard([] {
            fRun(QStringLiteral("UPDATE Tbl_Clr_PermissionCellar SET InsertDocument = 1 WHERE UserID = 3"));
            fRun(QStringLiteral(
                "INSERT INTO Tbl_Main_DefineAccessUser VALUES (1, 3, 1125) ON CONFLICT DO NOTHING; DELETE "
                "FROM Tbl_Main_DefineAccessUser WHERE UserID = 3 AND StateIndex IN (1053, 1261)"));
            fRun(QStringLiteral("UPDATE Sal.Tbl_DefineProcess SET RefFormRsv = NULL WHERE Company = 1"));
        });
        if (!setup.isEmpty()) QVERIFY(fRunAsSteps(setup));
        QCOMPARE(fConnectAs(user == Stranger ? 2 : 1, user, Password), QString());
        Session.CompanyCode = user == Stranger ? 2 : 1;
        const QString got = fDeliverCommitted(700);
        Session.CompanyCode = 1;
        QVERIFY2(got.startsWith(outcome), qPrintable(got));
        QCOMPARE(fNotes(), QString());
        QCOMPARE(fStock(), QStringLiteral("500/1=10 500/2=10 502/2=5"));
        QCOMPARE(fMarks(700), QStringLiteral("1/1"));
    }

    // A warehouse numbered by hand takes the typed number, the next warehouse the next one; a failure in the
    // second warehouse takes back the first one's note too.
    void handNumbersAndOneTransaction()
    {
        QVERIFY(fRun(QStringLiteral(
            "INSERT INTO Tbl_Main_FiscalYearNumber (Company, RecNo, StartFiscalYear, Automatic, StartNumber, "
            "EndNumber) VALUES (1, 91, '1403/01/01', 0, 1, 999); INSERT INTO Tbl_Main_DocumentNumber "
            "(Company, RecNo, "
            "IndexDocument) VALUES (1, 91, 1124)")));
        QVERIFY(
            fRunAsSteps(fInvoiceSql(700, 1, {{1, QStringLiteral("3"), 0}, {2, QStringLiteral("9"), 502}})));
        const QString refused = fDeliverCommitted(700, 50);
        QVERIFY2(refused.startsWith(QStringLiteral("موجودی کالای \"مهره\" در انبار \"انبار ب\"")),
                 qPrintable(refused));
        QCOMPARE(fNotes(), QString());
        QCOMPARE(fStock(), QStringLiteral("500/1=10 500/2=10 502/2=5"));
        QCOMPARE(fMarks(700), QStringLiteral("1/1"));
        QVERIFY(fRunAsSteps(
            QStringLiteral("UPDATE Sal.Tbl_DetailDocument SET DIndexStatus = 1 WHERE DRecNo = 7002;"
                           "UPDATE Sal.Tbl_DetailDocument SET Qty = 2, PriQty = 2, DIndexStatus = 2 "
                           "WHERE DRecNo = 7002")));
        const QString messages = fDeliverCommitted(700, 50);
        QVERIFY2(messages.contains(QStringLiteral("\"51 در انبار ب\"")), qPrintable(messages));
        QCOMPARE(fNotes(),
                 QStringLiteral("1124 500 50 1 700 3001 > 7001/1 1x3 | 1124 502 51 1 700 3001 > 7002/1 2x2"));
        QCOMPARE(fStock(), QStringLiteral("500/1=7 500/2=10 502/2=3"));
    }

    // A row's own removal takes back only what delivers it; the document can then deliver it again.
    // Removing the whole delivery leaves the document undelivered.
    void rowRemovalTakesOnlyItsOwn()
    {
        QVERIFY(fRunAsSteps(fInvoiceSql(700, 1, {{1, QStringLiteral("3"), 0}, {2, QStringLiteral("4"), 0}})));
        fDeliverCommitted(700);
        QCOMPARE(SaleDeliveryData::fRemoveDelivery(700, 7001), 7);
        QCOMPARE(fNotes(), QStringLiteral("1124 500 1 1 700 3001 > 7002/2 2x4"));
        QCOMPARE(fStock(), QStringLiteral("500/1=10 500/2=6 502/2=5"));
        fDeliverCommitted(700);
        QCOMPARE(fNotes(),
                 QStringLiteral("1124 500 1 1 700 3001 > 7002/2 2x4 | 1124 500 2 1 700 3001 > 7001/1 1x3"));
        QCOMPARE(SaleDeliveryData::fRemoveDelivery(700), 7);
        QCOMPARE(fNotes(), QString());
        QCOMPARE(fMarks(700), QStringLiteral("1/1"));
        QCOMPARE(fStock(), QStringLiteral("500/1=10 500/2=10 502/2=5"));
        QCOMPARE(SaleDeliveryData::fRemoveDelivery(700), 1);
        // A note of the document whose rows deliver none of its rows is not its delivery: nothing is taken
        // back, and the removal says so rather than "removed".
        fDeliverCommitted(700);
        const QString delivered = fNotes();
        QVERIFY(fRunAsSteps(QStringLiteral("UPDATE Tbl_Clr_DetailDocument SET RecNoAdvert = 0, IndexAdvert = 0"
                                           " WHERE RecNoAdvert IN (7001, 7002)")));
        QCOMPARE(SaleDeliveryData::fRemoveDelivery(700), 1);
        QCOMPARE(fNotes().count(u'|'), delivered.count(u'|'));
    }

    void takenDeliveryHolds_data()
    {
        QTest::addColumn<int>("process");
        QTest::addColumn<QString>("setup");
        QTest::addColumn<QString>("reason");
        QTest::addColumn<QString>("removal");
        // A later sale row built on the note's row (as a return is built on a delivery).
        QTest::newRow("a sale row on the note")
            << 1
            << QStringLiteral("%1 UPDATE Sal.Tbl_DetailDocument SET RecNoAdvert = %2, IndexAdvert = 1124 "
                              "WHERE DRecNo = 7101;")
            << QStringLiteral("فاکتور به شماره 2 در مورخه 1403/02/01 بر مبناي حواله فروش به شماره 1 صادر "
                              "گرديده است.")
            << QStringLiteral("2");
        // A return process's note brought the goods in; they were issued since.
        QTest::newRow("the goods it brought in issued")
            << 2
            << QStringLiteral(
                   "%1 SELECT dbo.SP_Clr_SaveDocument('{\"Company\": 1, \"RecNo\": 0, \"IndexDocument\": "
                   "1124, \"FiscalYear\": \"1403/01/01\", \"DocumentDate\": \"1403/02/02\", "
                   "\"RNCellar\": 500, \"RNFormal\": 7, \"IndexBase\": 1000, \"IndexState\": 1}', "
                   "'[{\"RNObject\": 1, \"RNScruple\": 101, \"Value\": \"12\"}]');")
            << QStringLiteral("کالای \"پیچ\" به تعداد 2 موجودی منفی می شود")
            << QStringLiteral("برابر منفی 2 عدد می شود!");
    }

    // A temporary delivery that later documents rest on is not taken back: the return from confirmation
    // names every reason under one heading, the removal answers "used by other documents", and the note's
    // row neither goes nor gives less of its goods, nor changes its item, by any writer. Once the reason is
    // gone the return takes the delivery back.
    void takenDeliveryHolds()
    {
        QFETCH(int, process);
        QFETCH(QString, setup);
        QFETCH(QString, reason);
        QFETCH(QString, removal);
        pRestoreInstallation();
        QVERIFY(fRun(QStringLiteral("UPDATE Sal.Tbl_DefineProcess SET IndexTypeProcess = %1 WHERE RecNo = 1;"
                                    "UPDATE Tbl_Clr_SetupDocuments SET IndexBase = '1000,3001', NameKind = "
                                    "'حواله فروش' WHERE Company = 1 AND IndexKind IN (1044, 1124);")
                         .arg(process)));
        const auto restore = qScopeGuard([] {
            pRestoreInstallation();
            fRunAsSteps(QStringLiteral("DELETE FROM Sal.Tbl_HeadDocument WHERE RecNo = 710"));
            fRunAsSteps(Clear);
            fRun(QStringLiteral("UPDATE Sal.Tbl_DefineProcess SET IndexTypeProcess = 1 WHERE RecNo = 1"));
        });
        QVERIFY(fRunAsSteps(fInvoiceSql(700, 1, {{1, QStringLiteral("2"), 500}})));
        QCOMPARE(fConnectAs(1, Clerk, Password), QString());
        QVERIFY(!fDeliverCommitted(700).startsWith(u'<'));
        pRestoreInstallation();
        const QString note =
            fValue(QStringLiteral("SELECT DRecNo FROM Tbl_Clr_DetailDocument WHERE RecNoAdvert = 7001"));
        QVERIFY(
            fRunAsSteps(setup
                            .replace(QStringLiteral("%1"),
                                     fInvoiceSql(710, 2, {{1, QStringLiteral("1"), 500, 1, 1}}, 0, 0, 0, 1))
                            .replace(QStringLiteral("%2"), note)));

        QCOMPARE(fConnectAs(1, Clerk, Password), QString());
        const QString refused =
            fOutcome([] { SaleDocumentStatus::fSetStatus(700, SaleStatusStep::CancelConfirm, 0, 2); });
        QCOMPARE(refused, QStringLiteral("عمليات برگشت از تاييد بدليل خطاهاي زير انجام نشد\n\n") + reason);
        int code = 0;
        const QString removed = fOutcome([&] { code = SaleDeliveryData::fRemoveDelivery(700); });
        QVERIFY2((removed == QLatin1String("done") ? QString::number(code) : removed).contains(removal),
                 qPrintable(removed));
        pRestoreInstallation();
        if (process == 1) {
            for (const QString &write :
                 {QStringLiteral("DELETE FROM Tbl_Clr_DetailDocument WHERE DRecNo = %1"),
                  QStringLiteral("UPDATE Tbl_Clr_DetailDocument SET PriValue = 0.5, "
                                 "Value = 0.5 WHERE DRecNo = %1"),
                  QStringLiteral("UPDATE Tbl_Clr_DetailDocument SET RNObject = 2 WHERE "
                                 "DRecNo = %1")})
                QVERIFY2(!fRunAsSteps(write.arg(note)), qPrintable(write));
            QVERIFY(fRunAsSteps(QStringLiteral("UPDATE Tbl_Clr_DetailDocument SET PriValue = 1, Value = 1 "
                                               "WHERE DRecNo = %1")
                                    .arg(note)));
            QVERIFY(fRunAsSteps(QStringLiteral("DELETE FROM Sal.Tbl_HeadDocument WHERE RecNo = 710")));
            QCOMPARE(fConnectAs(1, Clerk, Password), QString());
            QCOMPARE(
                fOutcome([] { SaleDocumentStatus::fSetStatus(700, SaleStatusStep::CancelConfirm, 0, 2); }),
                QStringLiteral("done"));
            QCOMPARE(fNotes(), QString());
        }
        QCOMPARE(fStock().endsWith(QLatin1String("drift")), false);
    }

    void confirmedDeliveryHolds_data()
    {
        QTest::addColumn<bool>("asUser");
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QString>("refusal");
        const QString row = QStringLiteral("تحویل آن برگشت نمی شود.");
        const QString document = QStringLiteral("تحویل سند برگشت نمی شود.");
        const QString denied = QStringLiteral("permission denied");
        // The removal through its function (code 1, divided by to fail), by the clerk.
        QTest::newRow("removal") << true
                                 << QStringLiteral(
                                        "SELECT 1 / (dbo.SP_Clr_DeleteDocCellarInSal(700, 0, 1) - 1)")
                                 << QStringLiteral("division by zero");
        QTest::newRow("row's removal")
            << true << QStringLiteral("SELECT 1 / (dbo.SP_Clr_DeleteDocCellarInSal(700, 7001, 1) - 1)")
            << QStringLiteral("division by zero");
        QTest::newRow("return from confirmation")
            << true << QStringLiteral("SELECT Sal.SP_SetDocumentStatus(700, 2, NULL, 2, 1)") << QString();
        QTest::newRow("row's return from confirmation")
            << true << QStringLiteral("SELECT Sal.SP_SetDocumentStatus(700, 2, 7001, 2, 1)") << QString();
        QTest::newRow("user's row back to temporary")
            << true
            << QStringLiteral("UPDATE Sal.Tbl_DetailDocument SET DIndexStatus = 1 WHERE DRecNo = 7001")
            << denied;
        QTest::newRow("user's note row deleted")
            << true << QStringLiteral("DELETE FROM Tbl_Clr_DetailDocument WHERE RecNoAdvert = 7001")
            << denied;
        QTest::newRow("user's switch set by hand")
            << true
            << QStringLiteral("SELECT Main.SP_SwitchRule('Sal.CancelConfirm', true); SELECT "
                              "Sal.SP_SetDocumentStatus(700, "
                              "2, NULL, 2, 1)")
            << denied;
        QTest::newRow("row back to temporary")
            << false
            << QStringLiteral(
                   "SELECT Main.SP_SwitchRule('Sal.CancelConfirm', true); UPDATE Sal.Tbl_DetailDocument SET "
                   "DIndexStatus = 1 WHERE DRecNo = 7001")
            << row;
        QTest::newRow("row's quantity")
            << false
            << QStringLiteral(
                   "SELECT Main.SP_SwitchRule('Sal.CancelConfirm', true); UPDATE Sal.Tbl_DetailDocument SET "
                   "DIndexStatus = 1, Qty = 1, PriQty = 1 WHERE DRecNo = 7001")
            << row;
        QTest::newRow("row deleted") << false
                                     << QStringLiteral(
                                            "DELETE FROM Sal.Tbl_DetailDocument WHERE DRecNo = 7001")
                                     << row;
        QTest::newRow("document back to temporary")
            << false
            << QStringLiteral(
                   "SELECT Main.SP_SwitchRule('Sal.CancelConfirm', true); UPDATE Sal.Tbl_HeadDocument SET "
                   "IndexStatus = 1 WHERE RecNo = 700")
            << document;
        QTest::newRow("delivery marks cleared")
            << false
            << QStringLiteral("UPDATE Sal.Tbl_HeadDocument SET IndexSell = 1, IndexDeliveryStatus = 1")
            << document;
        QTest::newRow("document deleted")
            << false << QStringLiteral("DELETE FROM Sal.Tbl_HeadDocument") << document;
        QTest::newRow("note row deleted")
            << false << QStringLiteral("DELETE FROM Tbl_Clr_DetailDocument WHERE RecNoAdvert = 7001")
            << QStringLiteral("قابل حذف نیست.");
    }

    // A row whose delivery the warehouse confirmed is not un-delivered by anyone: the removal refuses (its
    // code 1), so do the status steps, a user's role writes nothing by hand, and the installation's own
    // statements are refused by the rows' and headers' rules even with the status steps' switches off.
    void confirmedDeliveryHolds()
    {
        QFETCH(bool, asUser);
        QFETCH(QString, sql);
        QFETCH(QString, refusal);
        QVERIFY(fRunAsSteps(fInvoiceSql(700, 1, {{1, QStringLiteral("3"), 0}, {2, QStringLiteral("4"), 0}})));
        fDeliverCommitted(700);
        const QString notes = fNotes();
        // The warehouse confirms the first row of the note.
        QVERIFY(fRun(
            QStringLiteral("UPDATE Tbl_Clr_DetailDocument SET DIndexState = 2 WHERE RecNoAdvert = 7001")));
        const QSqlDatabase db = asUser ? QSqlDatabase::database(Connection::Main)
                                       : QSqlDatabase::database(TestDatabase::Installation, false);
        QVERIFY(fExecText(db, QStringLiteral("BEGIN")).ok());
        const PgResult result = fExecText(db, sql);
        fExecText(db, QStringLiteral("ROLLBACK"));
        QVERIFY2(!result.ok(), qPrintable(sql));
        QVERIFY2(result.error().contains(refusal), qPrintable(result.error()));
        QCOMPARE(fNotes(), notes);
        QCOMPARE(fMarks(700), QStringLiteral("3/2"));
        QCOMPARE(fValue(QStringLiteral(
                     "SELECT string_agg(concat(DIndexStatus, ' ', trim_scale(PriQty)), ',' ORDER BY "
                     "DRecNo) FROM Sal.Tbl_DetailDocument WHERE RefRecNo = 700")),
                 QStringLiteral("2 3,2 4"));
    }

    // A delivery mark that was never set is not cleared: a document whose note the warehouse confirmed
    // keeps its free columns free (its settlement status here), and its status still does not go back.
    void unsetMarkLeavesDocumentFree()
    {
        QVERIFY(fRunAsSteps(fInvoiceSql(700, 1, {{1, QStringLiteral("3"), 0}})));
        fDeliverCommitted(700);
        QVERIFY(fRun(QStringLiteral("UPDATE Sal.Tbl_HeadDocument SET IndexSell = NULL WHERE RecNo = 700")));
        QVERIFY(fRun(
            QStringLiteral("UPDATE Tbl_Clr_DetailDocument SET DIndexState = 2 WHERE RecNoAdvert = 7001")));
        QVERIFY(
            fRun(QStringLiteral("UPDATE Sal.Tbl_HeadDocument SET RecieptStatusIndex = 2 WHERE RecNo = 700")));
        QVERIFY(!fRunAsSteps(
            QStringLiteral("UPDATE Sal.Tbl_HeadDocument SET IndexStatus = 1 WHERE RecNo = 700")));
    }

    // The warehouse's own save names no sale document: a delivery note is the sale's alone.
    void warehouseSaveNamesNoSale()
    {
        QString recNo;
        QCOMPARE(fUserMessage(QStringLiteral(
                                  "SELECT dbo.SP_Clr_SaveDocument('{\"RecNo\": 0, \"IndexDocument\": "
                                  "1124, \"FiscalYear\": \"1403/01/01\", \"DocumentDate\": \"1403/02/01\", "
                                  "\"RNCellar\": 500, \"RNFormal\": 7, \"IndexBase\": 1000, \"IndexState\": "
                                  "1, \"RefSale\": 999}', '[{\"RNObject\": 1, \"RNScruple\": 101, \"Value\": "
                                  "\"1\"}]')"),
                              {}, &recNo),
                 QString());
        QCOMPARE(
            fValue(QStringLiteral("SELECT coalesce(RefSale, 0) FROM Tbl_Clr_HeadDocument WHERE RecNo = ?"),
                   {recNo}),
            QStringLiteral("0"));
    }

    // A warehouse row takes of a sale row only what is open of it, and only of a confirmed one, whoever
    // saves it.
    void saleRowAsBase_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("outcome");
        QTest::newRow("all of it") << 2 << QStringLiteral("3") << QString();
        QTest::newRow("more") << 2 << QStringLiteral("4")
                              << QStringLiteral("مقدار کالای \"پیچ\" بیشتر از مانده سند مبنا (3) است.");
        QTest::newRow("not confirmed")
            << 1 << QStringLiteral("1") << QStringLiteral("ردیف سند فروش مبنا در وضعیت تایید نمی باشد.");
    }

    void saleRowAsBase()
    {
        QFETCH(int, status);
        QFETCH(QString, value);
        QFETCH(QString, outcome);
        QVERIFY(fRunAsSteps(fInvoiceSql(700, 1, {{1, QStringLiteral("3"), 0, 1, status}})));
        const QString got =
            fUserMessage(QStringLiteral("SELECT dbo.SP_Clr_SaveDocument('{\"RecNo\": 0, \"IndexDocument\": "
                                        "1124, \"FiscalYear\": \"1403/01/01\", "
                                        "\"DocumentDate\": \"1403/02/01\", \"RNCellar\": 500, \"RNFormal\": "
                                        "7, \"IndexBase\": 3001, \"IndexState\": "
                                        "1}', '[{\"RNObject\": 1, \"RNScruple\": 101, \"Value\": \"%1\", "
                                        "\"RecNoAdvert\": 7001, \"IndexAdvert\": "
                                        "3001}]')")
                             .arg(value));
        QCOMPARE(got, outcome);
    }

    // Two clerks delivering the last unit at once in two invoices: the second waits for the first's stock
    // row, then finds nothing left and is refused; stock never below zero, kept and reserved figures as the
    // documents give them. The same invoice delivered twice at once: the second finds the first's note.
    void twoDeliveriesAtOnce()
    {
        pRestoreInstallation();
        QVERIFY(fRunAsSteps(Clear));
        QVERIFY(fRun(fReceiptSql(500, 1, QStringLiteral("1"))));
        QVERIFY(fRunAsSteps(fInvoiceSql(700, 1, {{1, QStringLiteral("1"), 0}}) +
                            fInvoiceSql(701, 2, {{1, QStringLiteral("1"), 0}})));
        const QString a = QStringLiteral("SELECT Sal.SP_SaveDocSellar(700, 0, 1)");
        const QString b = QStringLiteral("SELECT Sal.SP_SaveDocSellar(701, 0, 1)");
        QString outcome = fSecondOfTwoSessions(a, b, Clerk, Second, Password);
        QVERIFY2(outcome.contains(QStringLiteral("برابر منفی 1 عدد می شود!")), qPrintable(outcome));
        QCOMPARE(fNotes(), QStringLiteral("1124 500 1 1 700 3001 > 7001/1 1x1"));
        QCOMPARE(fStock(), QString());
        QCOMPARE(fMarks(701), QStringLiteral("1/1"));

        QVERIFY(fRunAsSteps(Clear));
        QVERIFY(fRunAsSteps(fReceiptSql(500, 1, QStringLiteral("5")) + u';' +
                            fInvoiceSql(700, 1, {{1, QStringLiteral("1"), 0}})));
        outcome = fSecondOfTwoSessions(a, a, Clerk, Second, Password);
        QVERIFY2(outcome.contains(QStringLiteral(" براي اين فاکتور قبلا صادر گرديده است.")),
                 qPrintable(outcome));
        QCOMPARE(fNotes(), QStringLiteral("1124 500 1 1 700 3001 > 7001/1 1x1"));
        QCOMPARE(fStock(), QStringLiteral("500/1=4"));

        // Two invoices taking what there is: the second waits for the first's locks and takes the next
        // number.
        QVERIFY(fRunAsSteps(Clear));
        QVERIFY(fRunAsSteps(fReceiptSql(500, 1, QStringLiteral("5")) + u';' +
                            fInvoiceSql(700, 1, {{1, QStringLiteral("2"), 0}}) +
                            fInvoiceSql(701, 2, {{1, QStringLiteral("3"), 0}})));
        QCOMPARE(fSecondOfTwoSessions(a, b, Clerk, Second, Password), QStringLiteral("saved"));
        QCOMPARE(fNotes(),
                 QStringLiteral("1124 500 1 1 700 3001 > 7001/1 1x2 | 1124 500 2 1 701 3001 > 7011/1 1x3"));
        QCOMPARE(fStock(), QString());
    }

    void confirmationAndIssueAtOnce_data()
    {
        QTest::addColumn<int>("header"); // the invoice's status; a confirmed one has its row confirmed alone
        QTest::addColumn<bool>("issueFirst");
        QTest::addColumn<QString>("outcome");
        QTest::addColumn<QString>("statuses");
        QTest::addColumn<QString>("stock");
        QTest::newRow("issue first") << 1 << true << QStringLiteral("برای رزرو کافی نیست")
                                     << QStringLiteral("1 1") << QString();
        QTest::newRow("confirmation first")
            << 1 << false << QStringLiteral("saved") << QStringLiteral("2 2") << QString();
        QTest::newRow("issue before a row's confirmation")
            << 2 << true << QStringLiteral("برای رزرو کافی نیست") << QStringLiteral("2 1") << QString();
        QTest::newRow("a row's confirmation first")
            << 2 << false << QStringLiteral("saved") << QStringLiteral("2 2") << QString();
    }

    // A confirmation reserving the last unit and a warehouse issue of it by another document at once: the
    // confirmation locks the stock rows the issue moves, so the second waits for the first. An issue first
    // leaves nothing to reserve; a reservation first does not hold the issue back. Stock never below zero,
    // the kept figures as the documents give them.
    void confirmationAndIssueAtOnce()
    {
        QFETCH(int, header);
        QFETCH(bool, issueFirst);
        QFETCH(QString, outcome);
        QFETCH(QString, statuses);
        QFETCH(QString, stock);
        pRestoreInstallation();
        QVERIFY(fRunAsSteps(Clear));
        QVERIFY(fRun(QStringLiteral("UPDATE Sal.Tbl_DefineProcess SET RefFormRsv = 20, ReserveStatus = 2 "
                                    "WHERE Company = 1 AND RecNo = 1")));
        const auto restore = qScopeGuard([] {
            pRestoreInstallation();
            fRun(QStringLiteral("UPDATE Sal.Tbl_DefineProcess SET RefFormRsv = NULL WHERE Company = 1"));
        });
        QVERIFY(fRun(fReceiptSql(500, 1, QStringLiteral("1"))));
        QVERIFY(fRunAsSteps(fInvoiceSql(700, 1, {{1, QStringLiteral("1"), 500, 1, 1}}, 1, 0, 0, header)));
        const QString confirm = header == 1
                                    ? QStringLiteral("SELECT Sal.SP_SetDocumentStatus(700, 1, NULL, 1, 1)")
                                    : QStringLiteral("SELECT Sal.SP_SetDocumentStatus(700, 1, 7001, 2, 1)");
        const QString issue = QStringLiteral(
            "SELECT dbo.SP_Clr_SaveDocument('{\"RecNo\": 0, \"IndexDocument\": 1124, \"FiscalYear\": "
            "\"1403/01/01\", \"DocumentDate\": \"1403/02/01\", \"RNCellar\": 500, \"RNFormal\": 7, "
            "\"IndexBase\": 1000, \"IndexState\": 1}', '[{\"RNObject\": 1, \"RNScruple\": 101, "
            "\"Value\": \"1\"}]')");
        const QString got = issueFirst ? fSecondOfTwoSessions(issue, confirm, Second, Clerk, Password)
                                       : fSecondOfTwoSessions(confirm, issue, Clerk, Second, Password);
        QVERIFY2(got.contains(outcome), qPrintable(got));
        QCOMPARE(fValue(QStringLiteral(
                     "SELECT concat(h.IndexStatus, ' ', d.DIndexStatus) FROM "
                     "Sal.Tbl_HeadDocument h JOIN Sal.Tbl_DetailDocument d ON d.Company = "
                     "h.Company AND d.RefRecNo = h.RecNo WHERE h.Company = 1 AND h.RecNo = 700")),
                 statuses);
        QCOMPARE(fStock(), stock);
        QCOMPARE(fValue(QStringLiteral("SELECT count(*) FROM Clr.Tbl_Stock WHERE Qty < 0")),
                 QStringLiteral("0"));
    }

    void serialsGoWithTheRow_data()
    {
        QTest::addColumn<QString>("serials");
        QTest::addColumn<QString>("outcome");
        QTest::addColumn<QString>("delivered");
        QTest::newRow("its own") << QStringLiteral("2") << QStringLiteral("done") << QStringLiteral("S2");
        QTest::newRow("more than its quantity")
            << QStringLiteral("1,2") << QStringLiteral("سریالهای فاکتور معتبر نیستند") << QString();
        QTest::newRow("none") << QString() << QString() << QString();
        QTest::newRow("not in stock") << QStringLiteral("3") << QString() << QString();
    }

    // A row's serials go to its note's row, as many as its quantity and each in stock, as the warehouse's
    // save holds them; a row without its serials is not delivered.
    void serialsGoWithTheRow()
    {
        QFETCH(QString, serials);
        QFETCH(QString, outcome);
        QFETCH(QString, delivered);
        pRestoreInstallation();
        QVERIFY(fRun(QStringLiteral("INSERT INTO Tbl_Clr_TempSerialObject (TagSystem, RNSerialBarcode, "
                                    "RNObject, RefDRecNo, SerialFix, "
                                    "SerialCounter, UserID, Company, Selected) VALUES (1, 20, 4, 7, 'S', 1, "
                                    "0, 1, 1), (1, 20, 4, 7, 'S', 2, "
                                    "0, 1, 1); SELECT dbo.SP_Clr_SaveDocument('{\"Company\": 1, \"RecNo\": "
                                    "0, \"IndexDocument\": 1002, "
                                    "\"FiscalYear\": \"1403/01/01\", \"DocumentDate\": \"1403/01/10\", "
                                    "\"RNCellar\": 500, \"RNFormal\": "
                                    "7, \"IndexBase\": 1000, \"IndexState\": 1}', '[{\"AutoNumber\": 7, "
                                    "\"RNObject\": 4, \"RNScruple\": "
                                    "101, \"Value\": \"2\"}]'); DELETE FROM Tbl_Clr_TempSerialObject;")));
        QVERIFY(fRunAsSteps(fInvoiceSql(700, 1, {{4, QStringLiteral("1"), 0}})));
        for (const QString &counter : serials.split(u',', Qt::SkipEmptyParts))
            QVERIFY(fRun(
                QStringLiteral("INSERT INTO Tbl_Clr_SerialObject (Company, TagSystem, RNSerialBarcode, "
                               "RNObject, RefDRecNoSale, SerialFix, SerialCounter, Selected) VALUES (1, 2, "
                               "20, 4, 7001, 'S', ?, 1)"),
                {counter.toInt()}));
        QCOMPARE(fConnectAs(1, Clerk, Password), QString());
        const QString got = fOutcome([] {
            TransactionScope transaction;
            SaleDeliveryData::fDeliver(700);
            transaction.commit();
        });
        if (outcome.isEmpty())
            QVERIFY2(got != QLatin1String("done"), qPrintable(got));
        else
            QCOMPARE(got, outcome);
        QCOMPARE(fValue(QStringLiteral(
                     "SELECT coalesce(string_agg(s.SerialFix || s.SerialCounter, ','), '') FROM "
                     "Tbl_Clr_SerialObject s JOIN Tbl_Clr_DetailDocument d ON d.Company = s.Company "
                     "AND d.DRecNo = s.RefDRecNoClr WHERE s.TagSystem = 1 AND d.DIndexDocument = "
                     "1124")),
                 delivered);
        QCOMPARE(fValue(QStringLiteral("SELECT count(*) FROM Tbl_Clr_TempSerialObject")),
                 QStringLiteral("0"));
    }

    // A row's attribute set goes with it to its note's row.
    void attributesGoWithTheRow()
    {
        pRestoreInstallation();
        QVERIFY(fRunAsSteps(
            fInvoiceSql(700, 1, {{1, QStringLiteral("3"), 0}, {2, QStringLiteral("1"), 0}}) +
            QStringLiteral("INSERT INTO Clr.Tbl_DetailDocumentSpecial (RecNo, Company, TagSystem, "
                           "RefDRecNoSale, RNObject) VALUES (90, 1, 2, 7001, 1);"
                           "INSERT INTO Clr.Tbl_DetailDocumentSpecialAndValue (Company, refRecNo, SpecialID, "
                           "SpecialValue) VALUES (1, 90, 1, 'قرمز'), (1, 90, 2, '12');")));
        QCOMPARE(fConnectAs(1, Clerk, Password), QString());
        QCOMPARE(fOutcome([] {
                     TransactionScope transaction;
                     SaleDeliveryData::fDeliver(700);
                     transaction.commit();
                 }),
                 QStringLiteral("done"));
        QCOMPARE(fValue(QStringLiteral(
                     "SELECT string_agg(concat(d.RecNoAdvert, ':', v.SpecialID, '=', v.SpecialValue), ' ' "
                     "ORDER BY "
                     "v.SpecialID) FROM Clr.Tbl_DetailDocumentSpecial x JOIN Tbl_Clr_DetailDocument d ON "
                     "d.Company = "
                     "x.Company AND d.DRecNo = x.RefDRecNo JOIN Clr.Tbl_DetailDocumentSpecialAndValue v ON "
                     "v.Company = x.Company AND v.refRecNo = x.RecNo WHERE x.TagSystem = 1")),
                 QStringLiteral("7001:1=قرمز 7001:2=12"));
        QCOMPARE(fValue(QStringLiteral("SELECT count(*) FROM Clr.Tbl_DetailTempSpecial")),
                 QStringLiteral("0"));
    }

    // The consignment return of a service's goods components goes out at the consumption the latest tree
    // of the service records (4 services: 2 of item 2, 8 of item 3), whatever the prepared list was changed
    // to; it is issued once, from a consignment warehouse only.
    void serviceComponentsAtTheTreesConsumption()
    {
        pRestoreInstallation();
        QVERIFY(fRun(ComponentsInConsignment));
        QVERIFY(
            fRunAsSteps(fInvoiceSql(700, 1, {{5, QStringLiteral("4"), 0, 2}, {1, QStringLiteral("1"), 0}})));
        QCOMPARE(fOutcome([] { SaleDeliveryData::pPrepareServiceReturn(700); }).trimmed(),
                 QStringLiteral("برای حواله برگشت امانی انبار باید از نوع امانی انتخاب شود"));
        QVERIFY(fRunAsSteps(QStringLiteral("UPDATE Sal.Tbl_HeadDocument SET RefCellar = 501")));
        QCOMPARE(fConnectAs(1, Clerk, Password), QString());
        QCOMPARE(fOutcome([] { SaleDeliveryData::pPrepareServiceReturn(700); }), QStringLiteral("done"));
        QCOMPARE(fValue(QStringLiteral(
                     "SELECT string_agg(concat(Row, ':', RNObject, 'x', trim_scale(PriValue), '@', "
                     "DRNCellar), ' ' ORDER BY RNObject) FROM Tbl_Clr_TempExportation")),
                 QStringLiteral("1:2x2@501 1:3x8@501"));
        // The user's own staging rows, changed by hand: what they say of quantities does not count.
        QCOMPARE(
            fUserMessage(QStringLiteral("UPDATE Tbl_Clr_TempExportation SET PriValue = 100, Value = '100', "
                                        "Des = 'بازبینی'")),
            QString());
        QString messages;
        QCOMPARE(fOutcome([&] {
                     TransactionScope transaction;
                     messages = SaleDeliveryData::fIssueServiceReturn(700);
                     transaction.commit();
                 }),
                 QStringLiteral("done"));
        QVERIFY2(messages.contains(
                     QStringLiteral("سند برگشت امانی انبار با شماره \"1 در انبار امانی\" صادر شد.*")),
                 qPrintable(messages));
        QCOMPARE(fNotes(), QStringLiteral("1085 501 1 1 700 3001 > 7001/1 2x2, 7001/2 3x8"));
        QCOMPARE(
            fValue(QStringLiteral("SELECT string_agg(DISTINCT Des, ',') FROM Tbl_Clr_DetailDocument WHERE "
                                  "DIndexDocument = 1085")),
            QStringLiteral("بازبینی"));
        QCOMPARE(fValue(QStringLiteral("SELECT count(*) FROM Tbl_Clr_TempExportation")), QStringLiteral("0"));
        QCOMPARE(fMarks(700), QStringLiteral("3/2"));
        QVERIFY2(fOutcome([] {
                     SaleDeliveryData::pPrepareServiceReturn(700);
                 }).startsWith(QStringLiteral("برگشت امانی :* در انبار امانیبه شماره 1")),
                 "issued once");
    }

    // The attribute set the user records on a prepared component row goes with it to the return's row,
    // with the attribute text its values make.
    void serviceComponentsCarryTheirAttributes()
    {
        pRestoreInstallation();
        QVERIFY(fRun(ComponentsInConsignment));
        QVERIFY(fRunAsSteps(fInvoiceSql(700, 1, {{5, QStringLiteral("4"), 0, 2}}) +
                            QStringLiteral(";UPDATE Sal.Tbl_HeadDocument SET RefCellar = 501")));
        QCOMPARE(fConnectAs(1, Clerk, Password), QString());
        QCOMPARE(fOutcome([] { SaleDeliveryData::pPrepareServiceReturn(700); }), QStringLiteral("done"));
        QCOMPARE(
            fUserMessage(QStringLiteral(
                "WITH s AS (INSERT INTO Clr.Tbl_DetailTempSpecial (Company, UserID, TagSystem, RNObject, "
                "RefDRecNo, Selected) SELECT t.Company, t.UserID, 1, t.RNObject, t.AutoNumber, 1 FROM "
                "Tbl_Clr_TempExportation t WHERE t.RNObject = 3 RETURNING AutoNumber, UserID) INSERT INTO "
                "Clr.Tbl_DetailTempSpecialAndValue (Company, UserID, refRecNo, SpecialID, SpecialValue) "
                "SELECT 1, UserID, AutoNumber, 1, 'آبی' FROM s")),
            QString());
        QCOMPARE(fOutcome([] {
                     TransactionScope transaction;
                     SaleDeliveryData::fIssueServiceReturn(700);
                     transaction.commit();
                 }),
                 QStringLiteral("done"));
        QCOMPARE(fValue(QStringLiteral(
                     "SELECT string_agg(concat(d.RNObject, ':', v.SpecialID, '=', v.SpecialValue), ' ') FROM "
                     "Clr.Tbl_DetailDocumentSpecial x JOIN Tbl_Clr_DetailDocument d ON d.Company = x.Company "
                     "AND d.DRecNo = x.RefDRecNo JOIN Clr.Tbl_DetailDocumentSpecialAndValue v ON v.Company = "
                     "x.Company AND v.refRecNo = x.RecNo WHERE x.TagSystem = 1 AND d.DIndexDocument = 1085")),
                 QStringLiteral("3:1=آبی"));
        QCOMPARE(fValue(QStringLiteral("SELECT count(*) FROM Clr.Tbl_DetailTempSpecial")),
                 QStringLiteral("0"));
    }
};

QTEST_GUILESS_MAIN(tst_SaleDelivery)
#include "tst_saledelivery.moc"
