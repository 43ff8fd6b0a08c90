#include "../documents/SaleDocumentTestData.h"
#include "TestDatabase.h"
#include "UserRoles.h"
#include "data/Session.h"
#include "data/Unit_Sql.h"

#include <QScopeGuard>
#include <QTest>

using namespace UserRoles;

using Rows = QList<QPair<int, int>>;
Q_DECLARE_METATYPE(Rows)

namespace {
const QString Password = QStringLiteral("Pass 1234!");
constexpr int Keeper = 3; // views warehouses 500 and 501, holds the sale amounts right
constexpr int Clerk = 5;  // views warehouse 500 only, no amounts
constexpr int Blind = 6;  // no warehouse at all

// Company 1: item 1 in warehouses 500 and 501; process 1 reserving with its invoice form 20 from
// confirmation on; customer 100.
const QString Fixture = QStringLiteral(
    "INSERT INTO Tbl_Acc_DefineValuta (Company, RecNo, NameValuta, CodeValuta, CodeFormal) VALUES"
    " (1, 1, 'ریال', 1, '01');"
    "INSERT INTO Tbl_Clr_DefineObject (RecNo, Company, CodeObject, NameObject, RNScruple, StylePrice) VALUES"
    " (1, 1, '1001', 'پیچ', 101, 1);"
    "INSERT INTO Tbl_Clr_DefineCellar (RecNo, Company, CodeCellar, NameCellar, CodeFormal, Active, IsAmani)"
    " VALUES (500, 1, '101', 'انبار الف', '001', 1, 0), (501, 1, '102', 'انبار ب', '002', 1, 0);"
    "INSERT INTO Sal.Tbl_DefineCustomer (Company, RecNo, CustomerCode, IsActive) VALUES (1, 100, '100', 1);"
    "INSERT INTO Sal.Tbl_DefineForm (Company, RecNo, FormCode, FormName, IndexKind, IndexSpecial, Cellar,"
    " ReceiptMethod, Conf) VALUES (1, 20, '20', 'فاکتور', 3001, 2, 1, 1, 1);"
    "INSERT INTO Sal.Tbl_DefineProcess (Company, RecNo, ProcessCode, ProcessName, IsActive, RefFormRsv,"
    " ReserveStatus) VALUES (1, 1, 'P1', 'فروش', 1, 20, 2);"
    "INSERT INTO Sal.Tbl_ProcessAccess (Company, RecNo, RefProcess, RefForm, RefUser, IsView, IsInsert, "
    "IsEdit, IsDelete, ShowDoc, IsOK, IsNotOK) SELECT 1, u, 1, 20, u, 1, 1, 1, 1, 1, 1, 1 FROM "
    "unnest(ARRAY[3, "
    "5, 6]) u;"
    "INSERT INTO Tbl_Clr_PermissionCellar (RecNo, Company, RNCellar, UserID, ViewDocument, InsertDocument,"
    " ConfValue, NotConfValue, Pricing, Del_Pricing, Show_Pricing, Active) VALUES"
    " (1, 1, 500, 3, 1, 0, 0, 0, 0, 0, 0, 1), (2, 1, 501, 3, 1, 0, 0, 0, 0, 0, 0, 1),"
    " (3, 1, 500, 5, 1, 0, 0, 0, 0, 0, 0, 1);");

// Warehouse rows of item 1: in 500 an opening of 10, a receipt of 5, goods of others of 2, an issue of 3,
// our goods sent out of 1; in 501 a receipt of 7 (second unit: twice each).
QString fMovementsSql()
{
    QString sql;
    const QList<std::tuple<int, int, int, int>> rows{{1, 1001, 500, 10}, {2, 1002, 500, 5},
                                                     {3, 1006, 500, 2},  {4, 1081, 500, 3},
                                                     {5, 1085, 500, 1},  {6, 1002, 501, 7}};
    for (const auto &[n, kind, cellar, qty] : rows)
        sql += QStringLiteral(
                   "INSERT INTO Tbl_Clr_HeadDocument (Company, RecNo, DocumentNo, FiscalYear, DocumentDate, "
                   "DayNo,"
                   " IndexDocument, IndexState, RNCellar) VALUES (1, %1, %1, '1403/01/01', '1403/01/0%1', 1, "
                   "%2, 1, "
                   "%3);"
                   "INSERT INTO Tbl_Clr_DetailDocument (Company, DRecNo, RefRecNo, Row, RNObject, DRNCellar, "
                   "PriValue, ForValue, DIndexState, DIndexDocument, DDocumentDate) VALUES (1, %1, %1, 1, 1, "
                   "%3, %4, "
                   "%4 * 2, 1, %2, '1403/01/0%1');")
                   .arg(n)
                   .arg(kind)
                   .arg(cellar)
                   .arg(qty);
    return sql;
}

// A confirmed invoice reserving `qty` of item 1 in a warehouse at rate 400.
QString fReservingSql(int recNo, int cellar, int qty)
{
    return QStringLiteral(
               "INSERT INTO Sal.Tbl_HeadDocument (Company, RecNo, FiscalYear, DocumentNo, FinalNo, "
               "IndexDocument,"
               " DocumentDate, DayNo, RefForm, RefProcess, RefCustomer, RefCellar, IndexStatus, IssuantID, "
               "Reserve, IndexSell, IndexDeliveryStatus) VALUES (1, %1, '1403/01/01', %1, 'F %1', 3001, "
               "'1403/02/01', %1, 20, 1, 100, %2, 2, 3, 1, 1, 1);"
               "INSERT INTO Sal.Tbl_DetailDocument (Company, DRecNo, RefRecNo, Row, KindOfService, RNObject,"
               " RNScruple, RNCellar, Qty, PriQty, Rate, DIndexStatus) VALUES (1, %1 * 10 + 1, %1, 1, 1, 1, "
               "101, "
               "%2, %3, %3, 400, 2);")
        .arg(recNo)
        .arg(cellar)
        .arg(qty);
}

QString fUserRows(int user, const QString &sql)
{
    if (!fConnectAs(1, user, Password).isEmpty()) return QStringLiteral("<no connection>");
    QString rows;
    const QString message =
        fUserMessage(QStringLiteral("SELECT string_agg(r, ';') FROM (%1) t(r)").arg(sql), {}, &rows);
    pRestoreInstallation();
    return message.isEmpty() ? rows : u'<' + message + u'>';
}
} // namespace

// The stock views of the sale window on the server: the goods flow of an item in a warehouse and in the
// company, and the sale rows that hold it in reserve, from the kept figures, over the warehouses the user
// may view and with amounts only under the amounts right.
class tst_SaleStockViews : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        SaleDocumentTestData::pCreateDatabase();
        QVERIFY(fRun(SaleDocumentTestData::TwoCompanies + Fixture));
        pAddUser(Keeper, QStringLiteral("انباردار"), Password, {3341});
        pAddUser(Clerk, QStringLiteral("فروشنده"), Password);
        pAddUser(Blind, QStringLiteral("بیننده"), Password);
        QVERIFY(fRunAsSteps(fMovementsSql() + fReservingSql(90, 500, 4) + fReservingSql(91, 501, 2)));
    }

    void cleanupTestCase() { SaleDocumentTestData::pDropDatabase(); }

    // Per level: opening, receipts, others' goods, issues, ours sent out, remainder (main unit), remainder
    // in the second unit, kept stock, kept reservation, deliverable. A warehouse the user may not view
    // gives nothing at the warehouse level and is left out of the company.
    void goodsFlow_data()
    {
        QTest::addColumn<int>("user");
        QTest::addColumn<int>("cellar");
        QTest::addColumn<QString>("figures");
        QTest::newRow("both warehouses, in 500")
            << Keeper << 500 << QStringLiteral("1:10 5 2 3 1 13 26 13 4 9;2:10 12 2 3 1 20 40 20 6 14");
        QTest::newRow("both warehouses, in 501")
            << Keeper << 501 << QStringLiteral("1:0 7 0 0 0 7 14 7 2 5;2:10 12 2 3 1 20 40 20 6 14");
        QTest::newRow("500 only, in 500")
            << Clerk << 500 << QStringLiteral("1:10 5 2 3 1 13 26 13 4 9;2:10 5 2 3 1 13 26 13 4 9");
        QTest::newRow("500 only, in the hidden 501")
            << Clerk << 501 << QStringLiteral("1:0 0 0 0 0 0 0 0 0 0;2:10 5 2 3 1 13 26 13 4 9");
        QTest::newRow("no warehouse")
            << Blind << 500 << QStringLiteral("1:0 0 0 0 0 0 0 0 0 0;2:0 0 0 0 0 0 0 0 0 0");
    }

    void goodsFlow()
    {
        QFETCH(int, user);
        QFETCH(int, cellar);
        QFETCH(QString, figures);
        QCOMPARE(fUserRows(user, QStringLiteral(
                                     "SELECT concat(Level, ':', concat_ws(' ', trim_scale(StartPri), "
                                     "trim_scale(ImportPri), trim_scale(ImpTrustPri), trim_scale(ExportPri),"
                                     " trim_scale(ExpTrustPri), trim_scale(DebrisPri), trim_scale(DebrisFor),"
                                     " trim_scale(OnHand), trim_scale(Reserved), trim_scale(Deliverable)))"
                                     " FROM Sal.Fun_GoodsFlow(1, %1, '1403/01/01') ORDER BY Level")
                                     .arg(cellar)),
                 figures);
    }

    // The reserving rows: each once with what it still holds; a row partly delivered from the warehouse
    // holds the rest, one fully delivered is gone; a hidden warehouse's rows are not listed; rate and gross
    // only with the amounts right.
    void reservedRows_data()
    {
        QTest::addColumn<int>("user");
        QTest::addColumn<int>("cellar");
        QTest::addColumn<int>("delivered");
        QTest::addColumn<QString>("rows");
        QTest::newRow("company, with amounts")
            << Keeper << 0 << 0 << QStringLiteral("90 فروش فاکتور 4 400 1600;91 فروش فاکتور 2 400 800");
        QTest::newRow("one warehouse") << Keeper << 501 << 0 << QStringLiteral("91 فروش فاکتور 2 400 800");
        QTest::newRow("partly delivered") << Keeper << 500 << 3 << QStringLiteral("90 فروش فاکتور 1 400 400");
        QTest::newRow("fully delivered") << Keeper << 500 << 4 << QString();
        QTest::newRow("hidden warehouse, no amounts")
            << Clerk << 0 << 0 << QStringLiteral("90 فروش فاکتور 4");
        QTest::newRow("the hidden warehouse asked for") << Clerk << 501 << 0 << QString();
        QTest::newRow("no warehouse") << Blind << 0 << 0 << QString();
    }

    void reservedRows()
    {
        QFETCH(int, user);
        QFETCH(int, cellar);
        QFETCH(int, delivered);
        QFETCH(QString, rows);
        const QString delivery = QStringLiteral(
            "INSERT INTO Tbl_Clr_HeadDocument (Company, RecNo, DocumentNo, FiscalYear, DocumentDate, DayNo,"
            " IndexDocument, IndexState, RNCellar, RefSale) VALUES (1, 7090, 90, '1403/01/01', '1403/02/02', "
            "1, "
            "1124, 1, 500, 90);"
            "INSERT INTO Tbl_Clr_DetailDocument (Company, DRecNo, RefRecNo, Row, RNObject, DRNCellar, "
            "PriValue,"
            " RecNoAdvert, IndexAdvert, DIndexState, DIndexDocument, DDocumentDate) VALUES (1, 7090, 7090, "
            "1, 1, "
            "500, %1, 901, 3001, 1, 1124, '1403/02/02');");
        if (delivered) QVERIFY(fRunAsSteps(delivery.arg(delivered)));
        const QString listed = fUserRows(
            user, QStringLiteral("SELECT concat_ws(' ', DocumentNo, ProcessName, FormName, trim_scale(Qty), "
                                 "trim_scale(Rate), trim_scale(Gross)) FROM Sal.Fun_SaleReservedRows(1, %1)")
                      .arg(cellar));
        if (delivered)
            QVERIFY(fRunAsSteps(QStringLiteral("DELETE FROM Tbl_Clr_DetailDocument WHERE DRecNo = 7090; "
                                               "DELETE FROM Tbl_Clr_HeadDocument WHERE "
                                               "RecNo = 7090;")));
        QCOMPARE(listed, rows);
    }

    // The shortage of the rows in hand: per item and warehouse (the row's, else the document's, else every
    // warehouse the user may view) what the rows ask against the kept stock less what other documents keep
    // reserved; a hidden warehouse tells nothing.
    void shortage_data()
    {
        QTest::addColumn<int>("user");
        QTest::addColumn<Rows>("rows"); // warehouse (0: none), quantity
        QTest::addColumn<int>("cellar");
        QTest::addColumn<int>("recNo");
        QTest::addColumn<QString>("lack");
        QTest::newRow("covered") << Keeper << Rows{{500, 9}} << 0 << 0 << QString();
        QTest::newRow("short") << Keeper << Rows{{500, 12}} << 0 << 0 << QStringLiteral("500 12 13 4 9 3");
        QTest::newRow("two rows together")
            << Keeper << Rows{{500, 5}, {500, 5}} << 0 << 0 << QStringLiteral("500 10 13 4 9 1");
        QTest::newRow("the document's warehouse")
            << Keeper << Rows{{0, 6}} << 501 << 0 << QStringLiteral("501 6 7 2 5 1");
        QTest::newRow("no warehouse")
            << Keeper << Rows{{0, 15}} << 0 << 0 << QStringLiteral("- 15 20 6 14 1");
        QTest::newRow("its own reservation") << Keeper << Rows{{500, 10}} << 0 << 90 << QString();
        QTest::newRow("another's reservation")
            << Keeper << Rows{{500, 10}} << 0 << 91 << QStringLiteral("500 10 13 4 9 1");
        QTest::newRow("hidden warehouse") << Clerk << Rows{{501, 100}} << 0 << 0 << QString();
        QTest::newRow("no warehouse, one seen")
            << Clerk << Rows{{0, 15}} << 0 << 0 << QStringLiteral("- 15 13 4 9 6");
        QTest::newRow("none seen") << Blind << Rows{{500, 100}, {0, 100}} << 0 << 0 << QString();
    }

    void shortage()
    {
        QFETCH(int, user);
        QFETCH(Rows, rows);
        QFETCH(int, cellar);
        QFETCH(int, recNo);
        QFETCH(QString, lack);
        QCOMPARE(fConnectAs(1, user, Password), QString());
        const auto restore = qScopeGuard([] { pRestoreInstallation(); });
        QCOMPARE(fUserMessage(QStringLiteral("DELETE FROM Sal.Tbl_TempExportation")), QString());
        int row = 0;
        for (const auto &[warehouse, qty] : rows)
            QCOMPARE(
                fUserMessage(QStringLiteral("INSERT INTO Sal.Tbl_TempExportation (Company, UserID, Row, "
                                            "DRecNo, DRefServiceName, RNObject, RNScruple, RNCellar, Qty, "
                                            "PriQty) VALUES (1, Main.Fun_SessionUser(), ?, 0, 1, 1, 101, "
                                            "nullif(?, 0), ?, ?)"),
                             {++row, warehouse, qty, qty}),
                QString());
        QString listed;
        QCOMPARE(
            fUserMessage(QStringLiteral("SELECT string_agg(concat_ws(' ', coalesce(RNCellar::text, '-'), "
                                        "trim_scale(Qty), trim_scale(Extant), trim_scale(RsvExtant), "
                                        "trim_scale(RealExtant), trim_scale(Lack)), ';') FROM "
                                        "Sal.Fun_ShortageRows(?, ?)"),
                         {cellar, recNo}, &listed),
            QString());
        QCOMPARE(fUserMessage(QStringLiteral("DELETE FROM Sal.Tbl_TempExportation")), QString());
        QCOMPARE(listed, lack);
    }
};

QTEST_GUILESS_MAIN(tst_SaleStockViews)
#include "tst_salestockviews.moc"
