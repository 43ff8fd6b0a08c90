#include "SaleDocumentTestData.h"
#include "TestDatabase.h"
#include "UserRoles.h"
#include "controls/MyDBGrid.h"
#include "controls/MyEdit.h"
#include "data/Session.h"
#include "data/Unit_Sql.h"
#include "documents/Unit_Sal_SaleDocumentTotals.h"
#include "documents/Unit_Sal_SaleDocumentTotalsData.h"
#include "trade/Unit_Sal_TradeFigures.h"
#include "trade/Unit_Sal_TradeFiguresData.h"
#include "trade/Unit_Sal_TradeRows.h"
#include "trade/Unit_Sal_TradeRowsData.h"

#include <QAction>
#include <QSqlQuery>
#include <QTest>

using namespace UserRoles;

namespace {
const QString Password = QStringLiteral("Pass 1234!");
constexpr int Keeper = 3;   // reads warehouses 500 and 501, sees 500's prices, may see purchase prices
constexpr int Seller = 4;   // reads warehouse 500 only, without the purchase-price right, sees sale amounts
constexpr int Manager = 5;  // reads all three warehouses
constexpr int Stranger = 6; // a user of company 2

// Company 1: warehouses 500, 501 and 502; item 1 (group 7, whose attribute is its barcode) and item 2;
// process 1 reserves with its pro-forma form 10 from row status 1; form 11 an invoice, 12 a return;
// customer 100.
const QString Fixture = QStringLiteral(
    "INSERT INTO Tbl_Acc_DefineValuta (Company, RecNo, NameValuta, CodeValuta, CodeFormal) VALUES (1, 1, "
    "'ریال', 1, '01');"
    "INSERT INTO Tbl_Clr_DefineObject (RecNo, Company, CodeObject, NameObject, RNScruple) VALUES"
    " (1, 1, '1001', 'گوشی', 101), (2, 1, '1002', 'قاب', 101);"
    "INSERT INTO Tbl_Clr_DefineCellar (RecNo, Company, CodeCellar, NameCellar, CodeFormal, Active, IsAmani)"
    " VALUES (500, 1, '101', 'انبار الف', '001', 1, 0), (501, 1, '102', 'انبار ب', '002', 1, 0),"
    " (502, 1, '103', 'انبار ج', '003', 1, 0);"
    "INSERT INTO Tbl_Clr_DefineGroupObject (RecNo, Company, RNChild, CodeGroup, NameGroup, Router)"
    " VALUES (7, 1, 0, '07', 'موبایل', '{7}'), (8, 1, 0, '08', 'لوازم', '{8}');"
    "INSERT INTO Clr.Tbl_NewDefineSpecial (RecNo, Company, SpecialName, IndexKind, LengthSpecialCode)"
    " VALUES (1, 1, 'سریال', 1, 2);"
    "INSERT INTO Tbl_Clr_GroupObject (Company, RNObject, RNGroup) VALUES (1, 1, 7), (1, 2, 8);"
    "INSERT INTO Clr.Tbl_DefineGroupObjectSpec (Company, RNGroup, RNSpecial, SpecType, IsCompulsory,"
    " ControlStock, IsBarCode) VALUES (1, 7, 1, 2, 1, 1, 1), (1, 8, 1, 2, 1, 1, 0);"
    "INSERT INTO Sal.Tbl_DefineForm (Company, RecNo, FormCode, FormName, IndexKind, IndexSpecial) VALUES"
    " (1, 10, '010', 'پیش فاکتور', 3001, 1), (1, 11, '011', 'فاکتور', 3002, 2), (1, 12, '012', 'برگشت', "
    "3003, 3);"
    "INSERT INTO Sal.Tbl_DefineProcess (Company, RecNo, ProcessCode, ProcessName, IsActive, RefFormRsv,"
    " ReserveStatus) VALUES (1, 1, '001', 'فروش', 1, 10, 1);"
    "INSERT INTO Sal.Tbl_DefineCustomer (Company, RecNo, CustomerCode, IsActive) VALUES (1, 100, '100', 1);");

// The sale documents of the reservations: pro-forma 100 reserves (rows: 8 in 500; 5 in 500 of which a
// warehouse issue took 3; 4 in 500 void; 50 in 502; 1 in no warehouse); invoice 101 of 6 in 500 is no
// reserving form; pro-forma 102 does not reserve. The kept stock is set after the issue row, whatever it
// took.
const QString Reservations = QStringLiteral(
    "INSERT INTO Sal.Tbl_HeadDocument (Company, RecNo, FiscalYear, DocumentNo, IndexDocument, DocumentDate,"
    " RefForm, RefProcess, Reserve, IndexStatus) VALUES"
    " (1, 100, '1403/01/01', 1, 3001, '1403/02/01', 10, 1, 1, 1),"
    " (1, 101, '1403/01/01', 2, 3002, '1403/02/01', 11, 1, 1, 1),"
    " (1, 102, '1403/01/01', 3, 3001, '1403/02/01', 10, 1, 0, 1);"
    "INSERT INTO Sal.Tbl_DetailDocument (Company, DRecNo, RefRecNo, Row, KindOfService, RNObject, RNCellar,"
    " Qty, PriQty, DIndexStatus) VALUES"
    " (1, 1001, 100, 1, 1, 1, 500, 8, 8, 1), (1, 1002, 100, 2, 1, 1, 500, 5, 5, 2),"
    " (1, 1003, 100, 3, 1, 1, 500, 4, 4, 3), (1, 1004, 100, 4, 1, 1, 502, 50, 50, 1),"
    " (1, 1005, 100, 5, 1, 1, NULL, 1, 1, 1), (1, 1011, 101, 1, 1, 1, 500, 6, 6, 1),"
    " (1, 1021, 102, 1, 1, 1, 500, 7, 7, 1);"
    "INSERT INTO Clr.Tbl_Stock (Company, RNCellar, RNObject, RNPhysical, Qty) VALUES (1, 500, 1, 0, 100);"
    "INSERT INTO Tbl_Clr_HeadDocument (Company, RecNo, DocumentNo, FiscalYear, DocumentDate, DayNo,"
    " IndexDocument, IndexState, RNCellar) VALUES (1, 800, 1, '1403/01/01', '1403/02/02', 1, 1101, 1, 500);"
    "INSERT INTO Tbl_Clr_DetailDocument (Company, DRecNo, RefRecNo, Row, RNObject, DRNCellar, PriValue,"
    " RecNoAdvert, IndexAdvert, DIndexState, DIndexDocument) VALUES (1, 8001, 800, 1, 1, 500, 3, 1002, 3001, "
    "1, 1101);"
    "DELETE FROM Clr.Tbl_Stock;"
    "INSERT INTO Clr.Tbl_Stock (Company, RNCellar, RNObject, RNPhysical, Qty) VALUES"
    " (1, 500, 1, 0, 30), (1, 500, 1, 7, 10), (1, 501, 1, 0, 12.6), (1, 502, 1, 0, 100), (1, 501, 2, 0, 0.4),"
    " (1, 500, 2, 0, 9);");

QString fText(const Money &m)
{
    return m.toString();
}
} // namespace

// The figures under the sale document's rows, from the server's kept figures as the user may read them:
// stock on hand and reserved per warehouse, the customer's balance at the document's date, the last
// purchase price; and the rows' order and their serial check before a save.
class tst_SaleDocumentTotals : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        SaleDocumentTestData::pCreateDatabase();
        QVERIFY(fRun(SaleDocumentTestData::TwoCompanies + Fixture));
        QVERIFY(fRunAsSteps(Reservations));
        pAddUser(Keeper, QStringLiteral("انباردار"), Password, {3194});
        pAddUser(Seller, QStringLiteral("فروشنده"), Password, {3341});
        pAddUser(Manager, QStringLiteral("مدیر"), Password, {3194});
        pAddUser(Stranger, QStringLiteral("دیگری"), Password, {3194, 3341}, 2);
        QVERIFY(fRun(QStringLiteral(
            "INSERT INTO Tbl_Clr_PermissionCellar (RecNo, Company, RNCellar, UserID, ViewDocument, "
            "Show_Pricing,"
            " Active) VALUES (1, 1, 500, 3, 1, 1, 1), (2, 1, 501, 3, 1, 0, 1), (3, 1, 500, 4, 1, 0, 1),"
            " (4, 1, 500, 5, 1, 1, 1), (5, 1, 501, 5, 1, 1, 1), (6, 1, 502, 5, 1, 1, 1)")));
    }

    void cleanupTestCase() { SaleDocumentTestData::pDropDatabase(); }

    void init() { pRestoreInstallation(); }

    // Worked by hand for item 1 as each user reads it. On hand: 500 holds 30 + 10 (two places), 501 12.6,
    // 502 100. Reserved in 500: 8 + (5 - 3 issued) = 10; the void row, the invoice and the pro-forma
    // that does not reserve count nothing; 502 reserves 50, no warehouse 1. A warehouse the user may not
    // read adds neither stock nor reservations.
    void stockFigures_data()
    {
        QTest::addColumn<int>("user");
        QTest::addColumn<int>("cellar");
        QTest::addColumn<QString>("company");
        QTest::addColumn<QString>("inCellar");
        QTest::addColumn<QString>("reserved");
        QTest::addColumn<QString>("saleable");
        QTest::addColumn<QStringList>("others");
        QTest::newRow("keeper, warehouse 500") << Keeper << 500 << "52.6"
                                               << "40"
                                               << "10"
                                               << "30" << QStringList{QStringLiteral("انبار ب: 12.6 عدد")};
        QTest::newRow("keeper, warehouse 501") << Keeper << 501 << "52.6"
                                               << "12.6"
                                               << "0"
                                               << "12.6" << QStringList{QStringLiteral("انبار الف: 40 عدد")};
        // No warehouse on the row or header: the company's stock, every reservation the user reads.
        QTest::newRow("keeper, no warehouse") << Keeper << 0 << "52.6"
                                              << "52.6"
                                              << "11"
                                              << "41.6" << QStringList();
        QTest::newRow("seller reads 500 only") << Seller << 500 << "40"
                                               << "40"
                                               << "10"
                                               << "30" << QStringList();
        // The hidden warehouse's reading user, on the hidden one.
        QTest::newRow("hidden from the keeper")
            << Keeper << 502 << "52.6"
            << "0"
            << "0"
            << "0" << QStringList{QStringLiteral("انبار الف: 40 عدد"), QStringLiteral("انبار ب: 12.6 عدد")};
        QTest::newRow("manager, warehouse 502")
            << Manager << 502 << "152.6"
            << "100"
            << "50"
            << "50" << QStringList{QStringLiteral("انبار الف: 40 عدد"), QStringLiteral("انبار ب: 12.6 عدد")};
    }

    void stockFigures()
    {
        QFETCH(int, user);
        QFETCH(int, cellar);
        QCOMPARE(fConnectAs(1, user, Password), QString());
        const TradeStockFigures f = fStockFigures(fItemStock(1), cellar, QStringLiteral("عدد"));
        QTEST(fText(f.company), "company");
        QTEST(fText(f.cellar), "inCellar");
        QTEST(fText(f.reserved), "reserved");
        QTEST(fText(f.saleable), "saleable");
        QTEST(f.others, "others");
    }

    // Item 2 has 0.4 in 501 besides 500's 9: rounded to a whole unit it is nothing, so no line; another
    // company's user reads nothing of company 1; the window's panel shows the same figures.
    void stockEdges()
    {
        QCOMPARE(fConnectAs(1, Keeper, Password), QString());
        TradeStockFigures f = fStockFigures(fItemStock(2), 500, QStringLiteral("عدد"));
        QCOMPARE(fText(f.company), QStringLiteral("9.4"));
        QCOMPARE(f.others, QStringList());
        // Direct reads of the kept stock as the user are held to the same warehouses.
        QSqlQuery q = fOpenQuery(QStringLiteral("SELECT sum(Qty) FROM Clr.Tbl_Stock WHERE RNObject = 1"));
        QVERIFY(q.next());
        QCOMPARE(Money::fromText(q.value(0).toString())->toString(), QStringLiteral("52.6"));

        QCOMPARE(fConnectAs(2, Stranger, Password), QString());
        QVERIFY(fItemStock(1).isEmpty());
        // A session setting names no other company.
        QVERIFY(fExecSQL(QStringLiteral("SELECT set_config('tarvanel.company', '1', false)")));
        QVERIFY(fItemStock(1).isEmpty());

        QCOMPARE(fConnectAs(1, Keeper, Password), QString());
        TSal_TradeRows rows;
        rows.ADO_Exportation.setSql(TradeRowsData::fRowsSql(QStringLiteral(
            "SELECT 1 AS AutoNumber, 1 AS Row, 1 AS DRefServiceName, 1 AS RNObject, 101 AS RNScruple,"
            " 'عدد' AS NameScruple")));
        rows.ADO_Exportation.open();
        TSal_SaleDocumentFigures panel(&rows, nullptr);
        panel.headerCellar = [] { return 500; };
        panel.pShowRow(false); // no automatic stock: nothing read
        QCOMPARE(panel.Figures->MyEdit_CountCellarP->text(), QString());
        panel.pShowRow(true);
        QCOMPARE(panel.Figures->MyEdit_CountCompanyP->text(), QStringLiteral("52.6"));
        QCOMPARE(panel.Figures->MyEdit_CountCellarP->text(), QStringLiteral("40"));
        QCOMPARE(panel.Figures->MyEdit_RsvInv->text(), QStringLiteral("10"));
        QCOMPARE(panel.Figures->MyEdit_SaleInv->text(), QStringLiteral("30"));
    }

    // The goods list's stock column reads the kept stock as the user: the keeper's item 1 in every
    // warehouse it reads is 52.6 (not the hidden 502's 100), in 500 40; without the column the plain items.
    void goodsListStock()
    {
        QCOMPARE(fConnectAs(1, Keeper, Password), QString());
        const auto stock = [](int cellar) {
            QVariantList values;
            const QString source = TradeRowsData::fGoodsListSource(true, cellar, values);
            values << 1;
            QSqlQuery q = fOpenQuery(
                QStringLiteral("SELECT Stock FROM %1 WHERE Company = 1 AND RecNo = ?").arg(source), values);
            return q.next() ? Money::fromText(q.value(0).toString()).value_or(Money()).toString() : QString();
        };
        QCOMPARE(stock(0), QStringLiteral("52.6"));
        QCOMPARE(stock(500), QStringLiteral("40"));
        QCOMPARE(stock(502), QStringLiteral("0"));
        QVariantList none;
        QCOMPARE(TradeRowsData::fGoodsListSource(false, 500, none), QStringLiteral("Tbl_Clr_DefineObject"));
        QVERIFY(none.isEmpty());
    }

    // The goods list's price column beside its stock: the last general price declared by the date, 1200
    // of the confirmed declaration of 1403/02/01, none before it.
    void goodsListPrice()
    {
        pRestoreInstallation();
        QVERIFY(fRunAsSteps(QStringLiteral(
            "INSERT INTO Tbl_Main_DefineFiscalYear (RecNo, Company, StartFiscalYear, EndFiscalYear)"
            " VALUES (9401, 1, '1403/01/01', '1403/12/30') ON CONFLICT DO NOTHING;"
            "INSERT INTO Sal.Tbl_HeadSalePrice (Company, RecNo, FiscalYear, DocumentNo, StartDate, RefValuta,"
            " RefIssuant) VALUES (1, 81, '1403/01/01', 81, '1403/02/01', 1, 1);"
            "INSERT INTO Sal.Tbl_DetailSalePrice (DRecNo, RefRecNo, Company, Row, KindOfService, RefObject,"
            " RefScruple, LowQty, HighQty, Rate) VALUES (811, 81, 1, 1, 1, 1, 101, 1, 1000, 1200);"
            "UPDATE Sal.Tbl_HeadSalePrice SET IndexStatus = 2 WHERE RecNo = 81;")));
        const auto restore = qScopeGuard([] {
            pRestoreInstallation();
            QVERIFY(fRunAsSteps(QStringLiteral("DELETE FROM Sal.Tbl_HeadSalePrice WHERE RecNo = 81")));
        });
        QCOMPARE(fConnectAs(1, Keeper, Password), QString());
        const auto listed = [](const char *date) {
            QVariantList values;
            const QString source = TradeRowsData::fGoodsListSource(
                true, 500,
                QStringLiteral("SELECT lp.Rate FROM Sal.Fun_LastSalePrice(1, o.RecNo, o.RNScruple, NULL,"
                               " ?::varchar, false, ?::integer) lp"),
                {QLatin1String(date), 0}, values);
            values << 1;
            QSqlQuery q = fOpenQuery(
                QStringLiteral("SELECT concat_ws(' ', trim_scale(Stock), trim_scale(LastPrice)) FROM %1"
                               " WHERE Company = 1 AND RecNo = ?")
                    .arg(source),
                values);
            return q.next() ? q.value(0).toString() : QString();
        };
        QCOMPARE(listed("1403/02/05"), QStringLiteral("40 1200"));
        QCOMPARE(listed("1403/01/15"), QStringLiteral("40"));
    }

    // Customer 100: invoice 200 of 1,000,000 on 1403/02/01, invoice 201 of 250,000 on 1403/03/10, return
    // 202 of 100,000 on 1403/04/01, all confirmed (the kept balance is then 1,150,000); a temporary
    // invoice 203 of 7,000,000 on 1403/02/05 counts nowhere. The balance of a date leaves out what later
    // documents put in.
    void balanceAtDate_data()
    {
        QTest::addColumn<QString>("date");
        QTest::addColumn<QString>("balance");
        QTest::newRow("before every document") << "1403/01/15"
                                               << "0";
        QTest::newRow("the first invoice's date") << "1403/02/01"
                                                  << "1000000";
        QTest::newRow("between the invoices") << "1403/02/15"
                                              << "1000000";
        QTest::newRow("second invoice, before the return") << "1403/03/10"
                                                           << "1250000";
        QTest::newRow("after everything: the kept balance") << "1403/05/01"
                                                            << "1150000";
    }

    void balanceAtDate()
    {
        static bool documents = false;
        if (!documents) {
            QVERIFY(fRunAsSteps(QStringLiteral(
                "INSERT INTO Sal.Tbl_HeadDocument (Company, RecNo, FiscalYear, DocumentNo, IndexDocument,"
                " DocumentDate, RefForm, RefProcess, RefCustomer, IndexStatus, SumTot) VALUES"
                " (1, 200, '1403/01/01', 11, 3002, '1403/02/01', 11, 1, 100, 2, 1000000),"
                " (1, 201, '1403/01/01', 12, 3002, '1403/03/10', 11, 1, 100, 2, 250000),"
                " (1, 202, '1403/01/01', 13, 3003, '1403/04/01', 12, 1, 100, 2, 100000),"
                " (1, 203, '1403/01/01', 14, 3002, '1403/02/05', 11, 1, 100, 1, 7000000)")));
            QCOMPARE(
                fValue(QStringLiteral("SELECT sum(RialAmount)::numeric(19,0) FROM Sal.Tbl_CustomerBalance"
                                      " WHERE Company = 1 AND RefCustomer = 100")),
                QStringLiteral("1150000"));
            documents = true;
        }
        QFETCH(QString, date);
        QCOMPARE(fConnectAs(1, Seller, Password), QString());
        QTEST(fText(fCustomerBalanceAt(100, date)), "balance");
        // A user who may not see sale amounts gets no balance at all.
        QCOMPARE(fConnectAs(1, Keeper, Password), QString());
        const auto read = [&date] {
            QString value;
            const QString error = fUserMessage(
                QStringLiteral("SELECT coalesce(Sal.Fun_CustomerBalanceAt(100, ?)::text, 'none')"), {date},
                &value);
            return error.isEmpty() ? value : error;
        };
        QCOMPARE(read(), QStringLiteral("none"));
        // Another company's user asks of the same key: its own company has no such customer.
        QCOMPARE(fConnectAs(2, Stranger, Password), QString());
        QCOMPARE(read(), QStringLiteral("0"));
    }

    // Receipts of item 1: 10 main (2 second) units priced 12,345 in 500 on 1403/02/01; a later one priced
    // 99,999 for 1 unit in 502; a still later one in 500 not yet priced. The keeper, who sees 500's
    // prices, gets 1,234.5 a main unit and 6,172.5 a second one; the manager, who sees 502's, its later
    // price; without the right no price at all (null), whatever the warehouse; without 500's prices none
    // found.
    void lastPurchaseRate()
    {
        static bool receipts = false;
        if (!receipts) {
            QVERIFY(fRunAsSteps(QStringLiteral(
                "INSERT INTO Tbl_Clr_HeadDocument (Company, RecNo, DocumentNo, FiscalYear, DocumentDate, "
                "DayNo,"
                " IndexDocument, IndexState, RNCellar) VALUES (1, 810, 11, '1403/01/01', '1403/02/01', 1, "
                "1001, 3, 500),"
                " (1, 811, 12, '1403/01/01', '1403/03/01', 1, 1001, 3, 502),"
                " (1, 812, 13, '1403/01/01', '1403/04/01', 1, 1001, 2, 500);"
                "INSERT INTO Tbl_Clr_DetailDocument (Company, DRecNo, RefRecNo, Row, RNObject, DRNCellar, "
                "PriValue,"
                " ForValue, DIndexState, DIndexDocument) VALUES (1, 8101, 810, 1, 1, 500, 10, 2, 3, 1001),"
                " (1, 8111, 811, 1, 1, 502, 1, 1, 3, 1001), (1, 8121, 812, 1, 1, 500, 4, 1, 2, 1001);"
                "INSERT INTO Tbl_Clr_DetailPrice (RecNo, Company, RefRecNo, IndexKind, Tot) VALUES"
                " (1, 1, 8101, 1, 12000), (2, 1, 8101, 2, 345), (3, 1, 8111, 1, 99999)")));
            receipts = true;
        }
        const auto rate = [](bool main) {
            const std::optional<Money> r = fLastPurchaseRate(1, main);
            return r ? r->toString() : QStringLiteral("none");
        };
        QCOMPARE(fConnectAs(1, Keeper, Password), QString());
        QCOMPARE(rate(true), QStringLiteral("1234.5"));
        QCOMPARE(rate(false), QStringLiteral("6172.5"));
        QCOMPARE(fConnectAs(1, Manager, Password), QString());
        QCOMPARE(rate(true), QStringLiteral("99999"));
        QCOMPARE(fConnectAs(1, Seller, Password), QString());
        QCOMPARE(rate(true), QStringLiteral("none"));
        // The right given, but not 500's prices: nothing of 500 is found.
        pRestoreInstallation();
        QVERIFY(fRun(QStringLiteral("INSERT INTO Tbl_Main_DefineAccessUser VALUES (1, 4, 3194)")));
        QCOMPARE(fConnectAs(1, Seller, Password), QString());
        QCOMPARE(rate(true), QStringLiteral("0"));
        pRestoreInstallation();
        QVERIFY(
            fRun(QStringLiteral("DELETE FROM Tbl_Main_DefineAccessUser WHERE Company = 1 AND UserID = 4")));
    }

    // Rows A, B, C: up on the first and down on the last change nothing; a move swaps the numbers of the
    // row and its neighbour, marks both for saving, and the cursor stays on the moved row.
    void rowOrder()
    {
        TSal_TradeRows rows;
        rows.ADO_Exportation.setCachedUpdates(true);
        rows.ADO_Exportation.setSql(
            TradeRowsData::fRowsSql(QStringLiteral("SELECT * FROM (VALUES (1, 1, 'A'), (2, 2, 'B'), (3, 3, "
                                                    "'C')) AS t(AutoNumber, Row, NameObject)")));
        rows.ADO_Exportation.open();
        rows.MyDBGrid_Exportation->SetDataSource(&rows.ADO_Exportation);
        rows.MyDBGrid_Exportation->SetReadOnly(false);
        DataSet &r = rows.ADO_Exportation;
        const auto order = [&r]() -> QString {
            QString text;
            for (int i = 0; i < r.recordCount(); ++i)
                text += r.valueAt(i, QStringLiteral("NameObject")).toString() +
                        r.valueAt(i, QStringLiteral("Row")).toString();
            return text + QLatin1Char('/') + r.value(QStringLiteral("NameObject")).toString();
        };
        // The user's own moves between rows check the row left; these rows hold no item.
        const auto go = [&rows, &r](int recNo) {
            rows.MyDBGrid_Exportation->SetReadOnly(true);
            r.setRecNo(recNo);
            rows.MyDBGrid_Exportation->SetReadOnly(false);
        };
        go(1);
        rows.AclShiftUp->trigger();
        QCOMPARE(order(), QStringLiteral("A1B2C3/A"));
        QCOMPARE(r.value(QStringLiteral("SaveRecord")).toInt(), 0);
        rows.AclShiftDown->trigger();
        QCOMPARE(order(), QStringLiteral("B1A2C3/A"));
        QCOMPARE(r.valueAt(0, QStringLiteral("SaveRecord")).toInt(), 1);
        QCOMPARE(r.valueAt(1, QStringLiteral("SaveRecord")).toInt(), 1);
        QCOMPARE(r.valueAt(2, QStringLiteral("SaveRecord")).toInt(), 0);
        rows.AclShiftDown->trigger();
        QCOMPARE(order(), QStringLiteral("B1C2A3/A"));
        rows.AclShiftDown->trigger();
        QCOMPARE(order(), QStringLiteral("B1C2A3/A"));
        go(1);
        rows.AclShiftUp->trigger();
        QCOMPARE(order(), QStringLiteral("B1C2A3/B"));
        go(2);
        rows.AclShiftUp->trigger();
        QCOMPARE(order(), QStringLiteral("C1B2A3/C"));
        // A document shown, not edited, keeps its order.
        rows.MyDBGrid_Exportation->SetReadOnly(true);
        rows.AclShiftDown->trigger();
        QCOMPARE(order(), QStringLiteral("C1B2A3/C"));
    }

    // Item 1's attribute is its barcode: a row of it with an attribute code and 2 units stops the save; 1
    // unit, 1.9 (taken whole), no attribute code, or item 2 (whose attribute is no barcode) pass.
    void serialCheck_data()
    {
        QTest::addColumn<int>("item");
        QTest::addColumn<QString>("serial");
        QTest::addColumn<QString>("qty");
        QTest::addColumn<int>("faults");
        QTest::newRow("two of a barcode item") << 1 << "SN-1"
                                               << "2" << 1;
        QTest::newRow("one") << 1 << "SN-1"
                             << "1" << 0;
        QTest::newRow("1.9 taken whole") << 1 << "SN-1"
                                         << "1.9" << 0;
        QTest::newRow("no attribute code") << 1 << ""
                                           << "5" << 0;
        QTest::newRow("attribute is no barcode") << 2 << "SN-1"
                                                 << "5" << 0;
    }

    void serialCheck()
    {
        QFETCH(int, item);
        QFETCH(QString, serial);
        QFETCH(QString, qty);
        QFETCH(int, faults);
        QCOMPARE(fConnectAs(1, Seller, Password), QString());
        TSal_TradeRows rows;
        rows.ADO_Exportation.setSql(TradeRowsData::fRowsSql(QStringLiteral(
                                        "SELECT 1 AS AutoNumber, 1 AS Row, ?::integer AS RNObject,"
                                        " 'گوشی' AS NameObject, ?::varchar AS SerialObject,"
                                        " ?::numeric AS Qty")),
                                    {item, serial, qty});
        rows.ADO_Exportation.open();
        const QStringList lines = rows.fSerialFaults();
        QCOMPARE(lines.size(), faults);
        if (faults > 0)
            QCOMPARE(lines.first(),
                     QStringLiteral("مقدار در کالای بارکد پذیر \"گوشی\" نمیتواند بیش از 1 واحد باشد!"));
    }
};

QTEST_MAIN(tst_SaleDocumentTotals)
#include "tst_saledocumenttotals.moc"
