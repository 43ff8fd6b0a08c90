#include "TestDatabase.h"
#include "UserRoles.h"
#include "data/Session.h"
#include "data/Unit_Sql.h"

#include <QTest>

using namespace UserRoles;

namespace {
const QString Password = QStringLiteral("Pass 1234!");
constexpr int Planner = 3; // orders with their confirmation
constexpr int Clerk = 4;   // orders, no confirmation
const QString Year = QStringLiteral("1403");

// An order's save (its key first), a stored one with its version as read now.
const QString Save = QStringLiteral(
    "WITH k(r) AS (SELECT ?::integer) SELECT dbo.SP_Por_SaveRequest(1, k.r, '1403', ?, '1403/02/01', ?, NULL,"
    " 1000, ?::jsonb, Main.Fun_RecordVersion('por.request', 1, ARRAY[k.r::text])) FROM k");

void pAs(int user)
{
    QCOMPARE(fConnectAs(1, user, Password), QString());
    Session.UserCode = user;
}

QString fRow(int product, const QString &requested, const QString &confirmed = QString(), int drecno = 0)
{
    return QStringLiteral("{\"DRecNo\": %1, \"RNObject\": %2, \"MethodsCode\": 1, \"RequestValue\": %3, "
                          "\"ConfirmedValue\": %4, \"ConfirmedDate\": \"%5\", \"Status\": %6}")
        .arg(drecno)
        .arg(product)
        .arg(requested, confirmed.isEmpty() ? QStringLiteral("0") : confirmed,
             confirmed.isEmpty() ? QString() : QStringLiteral("1403/02/01"))
        .arg(confirmed.isEmpty() ? 1 : 3);
}

// The kept received quantities against the documents' own: rows where they differ, and the remainders.
QString fKeptDiffers()
{
    return fValue(QStringLiteral(
        "SELECT count(*) FROM Tbl_Por_DetailRequest d JOIN View_Por_DebrisRequest v ON "
        "v.DRecNo = d.DRecNo WHERE v.ForDebris <> round(d.ConfirmedValue - d.ReceivedValue, 3)"));
}

// A warehouse row of kind (1005 a receipt, 1085 a return) against order row drecno.
QString fReceive(int key, int kind, const QString &drecno, const QString &qty)
{
    return fRun(QStringLiteral(
                    "INSERT INTO Tbl_Clr_DetailDocument (Company, DRecNo, RefRecNo, DIndexDocument, "
                    "DFiscalYear, RNObject, PriValue, IndexAdvert, RecNoAdvert, DIndexState) VALUES "
                    "(1, ?, 1, ?, '1403', 1, ?::numeric, 4001, ?, 1)"),
                {key, kind, qty, drecno})
               ? QString()
               : QStringLiteral("refused");
}
} // namespace

// Production orders through their save function and as users' own statements: the header and rows saved
// together or not at all, the confirmation's right, the received quantity kept by the warehouse rows and
// equal to the view's recompute, and the consumption forecast against an independent explosion of the trees.
class tst_ProductionOrders : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        TestDatabase::pCreate();
        Session.CompanyCode = 1;
        Session.FiscalYearName = Year;
        QVERIFY(fRun(
            QStringLiteral("INSERT INTO Tbl_Main_DefineCompany (CompanyID, NameCompany) VALUES (1, 'یک');"
                           "INSERT INTO Tbl_Clr_DefineScruple (Company, RecNo, NameScruple, IndexMeasure) "
                           "VALUES (1, 501, 'عدد تولید', 1),"
                           " (1, 502, 'کارتن تولید', 1);"
                           "INSERT INTO Tbl_Clr_DefineObject (Company, RecNo, CodeObject, NameObject, "
                           "RNScruple, RNSecScruple, Each, "
                           "Equal) SELECT 1, g, 'C' || lpad(g::text, 3, '0'), 'کالا ' || g, 501, 502, 1, 12 "
                           "FROM generate_series(1, 60) g;"
                           "INSERT INTO Tbl_Clr_HeadDocument (Company, RecNo, FiscalYear, IndexDocument, "
                           "DocumentNo, DocumentDate, "
                           "IndexState) VALUES (1, 1, '1403', 1005, 1, '1403/02/02', 1)")));
        pAddUser(Planner, QStringLiteral("برنامه ریز"), Password, {7227, 7264, 7265, 7266, 7267});
        pAddUser(Clerk, QStringLiteral("کارمند"), Password, {7227, 7264, 7265});
    }

    void cleanupTestCase()
    {
        pRestoreInstallation();
        pDropRoles();
        TestDatabase::pDrop();
    }

    // A bad row leaves no header; a confirmation needs its right; rows are written only through the save.
    void headerAndRowsTogether()
    {
        pAs(Clerk);
        QVERIFY(!fUserMessage(Save, {0, QStringLiteral("1"), QStringLiteral("سفارش"),
                                     QStringLiteral("[%1, %2]")
                                         .arg(fRow(1, QStringLiteral("5")), fRow(999, QStringLiteral("5")))})
                     .isEmpty());
        QCOMPARE(fValue(QStringLiteral("SELECT count(*) FROM Tbl_Por_HeadRequest")), QStringLiteral("0"));
        QCOMPARE(fUserMessage(
                     Save, {0, QStringLiteral("1"), QStringLiteral("سفارش"),
                            QStringLiteral("[%1]").arg(fRow(1, QStringLiteral("5"), QStringLiteral("5")))}),
                 QStringLiteral("شما مجوز انجام این عملیات را ندارید"));
        QString order;
        QCOMPARE(fUserMessage(Save,
                              {0, QStringLiteral("1"), QStringLiteral("سفارش"),
                               QStringLiteral("[%1]").arg(fRow(1, QStringLiteral("5")))},
                              &order),
                 QString());
        QCOMPARE(fUserMessage(Save, {0, QStringLiteral("1"), QStringLiteral("تکرار"),
                                     QStringLiteral("[%1]").arg(fRow(1, QStringLiteral("5")))}),
                 QStringLiteral("شماره درخواست تکراری است"));
        QVERIFY(
            !fUserMessage(QStringLiteral("UPDATE Tbl_Por_DetailRequest SET Status = 3, ConfirmedValue = 5"))
                 .isEmpty());
        QVERIFY(
            !fUserMessage(QStringLiteral("UPDATE Tbl_Por_DetailRequest SET ReceivedValue = 0")).isEmpty());
        const QString row = fValue(QStringLiteral("SELECT DRecNo FROM Tbl_Por_DetailRequest"));
        pAs(Planner);
        QCOMPARE(fUserMessage(Save, {order, QStringLiteral("1"), QStringLiteral("سفارش"),
                                     QStringLiteral("[%1]").arg(
                                         fRow(1, QStringLiteral("5"), QStringLiteral("4"), row.toInt()))}),
                 QString());
        QCOMPARE(fValue(QStringLiteral(
                     "SELECT h.Status || ' ' || d.Status || ' ' || trim_scale(d.ConfirmedValue) FROM "
                     "Tbl_Por_HeadRequest h JOIN Tbl_Por_DetailRequest d ON d.RefRecNo = h.RecNo")),
                 QStringLiteral("3 3 4"));
    }

    // An order that still has rows is not deleted, by its function or past it; once its rows are gone by
    // the save (in the same statement, as the window deletes), the order goes.
    void orderWithRowsKept()
    {
        pAs(Planner);
        QString order;
        QCOMPARE(fUserMessage(Save,
                              {0, QStringLiteral("2"), QStringLiteral("دوم"),
                               QStringLiteral("[%1]").arg(fRow(2, QStringLiteral("3")))},
                              &order),
                 QString());
        const QString rows =
            QStringLiteral("SELECT count(*) FROM Tbl_Por_DetailRequest d WHERE d.RefRecNo = %1").arg(order);
        QCOMPARE(fUserMessage(QStringLiteral("SELECT dbo.SP_Por_DeleteRequest(1, ?)"), {order}),
                 QStringLiteral("ابتدا محصولهای انتخاب شده را حذف کنید"));
        QVERIFY(!fUserMessage(QStringLiteral("DELETE FROM Tbl_Por_HeadRequest WHERE RecNo = ?"), {order})
                     .isEmpty());
        QCOMPARE(fValue(rows), QStringLiteral("1"));
        QCOMPARE(
            fUserMessage(QStringLiteral("SELECT dbo.SP_Por_DeleteRequest(1, dbo.SP_Por_SaveRequest(1, ?, "
                                        "'1403', '2', '1403/02/01', 'دوم', NULL, 1000, '[]', "
                                        "Main.Fun_RecordVersion('por.request', 1, ARRAY[?::text])))"),
                         {order, order}),
            QString());
        QCOMPARE(fValue(QStringLiteral("SELECT count(*) FROM Tbl_Por_HeadRequest WHERE RecNo = ?"), {order}),
                 QStringLiteral("0"));
        QCOMPARE(fValue(rows), QStringLiteral("0"));
    }

    // Receipts and returns against an order row keep its received quantity, equal to the documents' own
    // count, rounded to 3 decimals in the remainder; past the confirmed quantity nothing is received, and a
    // received row is neither removed nor confirmed below what it received.
    void receivedIsKeptLikeStock()
    {
        pRestoreInstallation();
        const QString row = fValue(QStringLiteral("SELECT DRecNo FROM Tbl_Por_DetailRequest"));
        QCOMPARE(fReceive(1, 1005, row, QStringLiteral("1.23456")), QString());
        QCOMPARE(fReceive(2, 1005, row, QStringLiteral("2")), QString());
        QCOMPARE(fKeptDiffers(), QStringLiteral("0"));
        QCOMPARE(fValue(QStringLiteral("SELECT trim_scale(ForDebris) FROM View_Por_DebrisRequest")),
                 QStringLiteral("0.765"));
        QVERIFY(!fReceive(3, 1005, row, QStringLiteral("1")).isEmpty());
        QCOMPARE(fReceive(4, 1085, row, QStringLiteral("0.5")), QString());
        QVERIFY(fRun(QStringLiteral("UPDATE Tbl_Clr_DetailDocument SET PriValue = 1 WHERE DRecNo = 2")));
        QCOMPARE(fKeptDiffers(), QStringLiteral("0"));
        QVERIFY(fRun(QStringLiteral("DELETE FROM Tbl_Clr_DetailDocument WHERE DRecNo = 1")));
        QCOMPARE(fKeptDiffers(), QStringLiteral("0"));
        QCOMPARE(fValue(QStringLiteral("SELECT trim_scale(ReceivedValue) FROM Tbl_Por_DetailRequest")),
                 QStringLiteral("0.5"));
        pAs(Planner);
        const QString order = fValue(QStringLiteral("SELECT RecNo FROM Tbl_Por_HeadRequest"));
        QCOMPARE(
            fUserMessage(Save, {order, QStringLiteral("1"), QStringLiteral("سفارش"), QStringLiteral("[]")}),
            QStringLiteral("برای این سطر رسید انبار صادر شده است"));
        QCOMPARE(fUserMessage(Save, {order, QStringLiteral("1"), QStringLiteral("سفارش"),
                                     QStringLiteral("[%1]").arg(
                                         fRow(1, QStringLiteral("5"), QStringLiteral("0.25"), row.toInt()))}),
                 QStringLiteral("برای این سطر رسید انبار صادر شده است"));
        QCOMPARE(fUserMessage(QStringLiteral("SELECT dbo.SP_Por_DeleteRequest(1, ?)"), {order}),
                 QStringLiteral("برای این سطر رسید انبار صادر شده است"));
        pRestoreInstallation();
        QVERIFY(fRun(QStringLiteral("DELETE FROM Tbl_Clr_DetailDocument")));
    }

    // One statement's rows count together against the order row, whatever their order: receipts of 3 and 2
    // with a return of 1.5 leave 3.5 of the 4 confirmed, though the first two alone pass it; two receipts of
    // 0.3 that each fit in the 0.5 left are refused together, and nothing of them is kept.
    void oneStatementCountsTogether()
    {
        pRestoreInstallation();
        const QString row = fValue(QStringLiteral("SELECT DRecNo FROM Tbl_Por_DetailRequest"));
        const QString rows = QStringLiteral("INSERT INTO Tbl_Clr_DetailDocument (Company, DRecNo, RefRecNo, "
                                            "DIndexDocument, DFiscalYear, RNObject, "
                                            "PriValue, IndexAdvert, RecNoAdvert, DIndexState) SELECT 1, x.k, "
                                            "1, x.kind, '1403', 1, x.q, 4001, ?, 1 "
                                            "FROM (VALUES %1) x(k, kind, q)");
        const QString received =
            QStringLiteral("SELECT trim_scale(ReceivedValue) FROM Tbl_Por_DetailRequest");
        QVERIFY(fRun(rows.arg(QStringLiteral("(11, 1005, 3), (12, 1005, 2), (13, 1085, 1.5)")), {row}));
        QCOMPARE(fValue(received), QStringLiteral("3.5"));
        QCOMPARE(fKeptDiffers(), QStringLiteral("0"));
        QVERIFY(!fRun(rows.arg(QStringLiteral("(14, 1005, 0.3), (15, 1005, 0.3)")), {row}));
        QCOMPARE(fValue(received), QStringLiteral("3.5"));
        QVERIFY(fRun(QStringLiteral("DELETE FROM Tbl_Clr_DetailDocument")));
        QCOMPARE(fValue(received), QStringLiteral("0"));
    }

    // The forecast equals the confirmed quantities exploded through the trees (every level, waste and second
    // units included) less the year's stock, as an independent walk by the paths works them out.
    // The forecast worked by hand. Product 1 (method 1): 2 of A (20) with 10% waste, 0.5 of B (21) in its
    // second unit (cartons), 2 of sub-assembly C (10, method 1: 3 of M, 30), and a service that drops out;
    // product 2: 1 of A, by a making method A has no tree for (listed all the same). Order 7 has 10 of
    // product 1 and 4 of product 2, order 8 one of product 1. Stock of A: 8 in and 3 out of warehouse 1, 30
    // in warehouse 2 (a row of kind 1161 counts for nothing); of B 2 cartons in warehouse 2. Waste is not
    // applied; B's need and stock are in cartons; A's stock counts once in order 7 though both its rows use
    // it.
    void forecastByHand_data()
    {
        QTest::addColumn<bool>("exploded");
        QTest::addColumn<int>("cellar");
        QTest::addColumn<bool>("orderEightOnly");
        QTest::addColumn<QString>("expected");
        struct Case
        {
            const char *name;
            bool exploded;
            int cellar;
            bool eight;
            const char *expected;
        };
        const Case cases[] = {
            {"every level, every warehouse", true, 0, false,
             "7:20:24/35/0:عدد 7:21:5/2/3:کارتن 7:30:60/0/60:عدد 8:20:2/35/0:عدد 8:21:0.5/2/0:کارتن "
             "8:30:6/0/6:عدد"},
            {"one level", false, 0, false,
             "7:10:20/0/20:عدد 7:20:24/35/0:عدد 7:21:5/2/3:کارتن 8:10:2/0/2:عدد 8:20:2/35/0:عدد "
             "8:21:0.5/2/0:کارتن"},
            {"warehouse 1", true, 1, false,
             "7:20:24/5/19:عدد 7:21:5/0/5:کارتن 7:30:60/0/60:عدد 8:20:2/5/0:عدد 8:21:0.5/0/0.5:کارتن "
             "8:30:6/0/6:عدد"},
            {"one row of order 8", true, 0, true, "8:20:2/35/0:عدد 8:21:0.5/2/0:کارتن 8:30:6/0/6:عدد"},
        };
        for (const Case &c : cases)
            QTest::newRow(c.name) << c.exploded << c.cellar << c.eight << QString::fromUtf8(c.expected);
    }
    void forecastByHand()
    {
        QFETCH(bool, exploded);
        QFETCH(int, cellar);
        QFETCH(bool, orderEightOnly);
        QFETCH(QString, expected);
        pRestoreInstallation();
        QVERIFY(fRun(QStringLiteral(
            "DELETE FROM Tbl_Clr_DetailDocument; DELETE FROM Tbl_Por_HeadRequest; DELETE FROM "
            "Tbl_Por_NewProductTree;"
            "INSERT INTO Sal.Tbl_DefineService (Company, RecNo, ServiceCode, ServiceName, RNScruple) VALUES "
            "(1, 5, '905', 'رنگ کاری', 501) ON CONFLICT DO NOTHING;"
            "SELECT dbo.SP_Por_SaveProductBase(1, p, 1, 1, NULL, NULL) FROM unnest(ARRAY[1, 2, 10]) p;"
            "SELECT dbo.SP_Por_UpdateNodeTree(1, 1, 10, 1, 30, NULL, NULL, 3, 0, 0, 1, 1,"
            " Main.Fun_RecordVersion('por.tree', 1, ARRAY['10']));"
            "SELECT dbo.SP_Por_UpdateNodeTree(1, 1, 1, 1, 20, 501, NULL, 2, 10, 0, 1, 1,"
            " Main.Fun_RecordVersion('por.tree', 1, ARRAY['1']));"
            "SELECT dbo.SP_Por_UpdateNodeTree(1, 1, 1, 1, 21, 502, NULL, 0.5, 0, 0, 1, 1,"
            " Main.Fun_RecordVersion('por.tree', 1, ARRAY['1']));"
            "SELECT dbo.SP_Por_UpdateNodeTree(1, 1, 1, 1, 10, 501, NULL, 2, 0, 1, 1, 1,"
            " Main.Fun_RecordVersion('por.tree', 1, ARRAY['1']));"
            "SELECT dbo.SP_Por_UpdateNodeTree(1, 1, 1, 2, 5, 501, NULL, 1, 0, 0, 1, 1,"
            " Main.Fun_RecordVersion('por.tree', 1, ARRAY['1']));"
            "SELECT dbo.SP_Por_UpdateNodeTree(1, 1, 2, 1, 20, 501, NULL, 1, 0, 1, 1, 1,"
            " Main.Fun_RecordVersion('por.tree', 1, ARRAY['2']));"
            "UPDATE Tbl_Por_NewProductTree SET RNScruple = 501 WHERE RNScruple IS NULL AND Parent <> 0;"
            "INSERT INTO Tbl_Clr_DetailDocument (Company, DRecNo, RefRecNo, DIndexDocument, DFiscalYear, "
            "RNObject, PriValue, ForValue, DRNCellar, DIndexState) VALUES "
            "(1, 10, 1, 1005, '1403', 20, 8, 0, 1, 1), (1, 11, 1, 1121, '1403', 20, 3, 0, 1, 1), "
            "(1, 12, 1, 1005, '1403', 20, 30, 0, 2, 1), (1, 13, 1, 1161, '1403', 20, 100, 0, 1, 1), "
            "(1, 14, 1, 1005, '1402', 20, 99, 0, 1, 1), (1, 15, 1, 1005, '1403', 21, 0.1667, 2, 2, 1)")));
        pAs(Planner);
        QCOMPARE(fUserMessage(Save, {0, QStringLiteral("7"), QStringLiteral("پیش بینی"),
                                     QStringLiteral("[%1, %2, %3]")
                                         .arg(fRow(1, QStringLiteral("10"), QStringLiteral("10")),
                                              fRow(2, QStringLiteral("4"), QStringLiteral("4")),
                                              fRow(3, QStringLiteral("8")))}),
                 QString());
        QCOMPARE(fUserMessage(
                     Save, {0, QStringLiteral("8"), QStringLiteral("پیش بینی"),
                            QStringLiteral("[%1]").arg(fRow(1, QStringLiteral("1"), QStringLiteral("1")))}),
                 QString());
        const QString rows =
            orderEightOnly
                ? fValue(QStringLiteral("SELECT '{' || d.DRecNo || '}' FROM Tbl_Por_DetailRequest d "
                                        "JOIN Tbl_Por_HeadRequest h ON h.RecNo = d.RefRecNo "
                                        "WHERE h.RequestNo = '8'"))
                : QString();
        const QString forecast = QStringLiteral(
            "SELECT string_agg(RequestRecNo || ':' || RNObject || ':' || trim_scale(Need) || '/' || "
            "trim_scale(Stock) || '/' || trim_scale(Shortage) || ':' || split_part(NameScruple, ' ', 1), ' ' "
            "ORDER BY RequestRecNo, RNObject) FROM dbo.SP_Por_GetConSumption(1, '1403', ?::integer[], ?, "
            "NULL, ?)");
        const QVariantList values{rows.isEmpty() ? QVariant() : QVariant(rows), exploded, cellar};
        QCOMPARE(fValue(forecast, values), expected);
        // The planner, as its own role, gets the same needs (the stock of warehouses it may not see is
        // hidden from it), and never another company's.
        const QString needs = QStringLiteral(
            "SELECT string_agg(RequestRecNo || ':' || RNObject || ':' || trim_scale(Need), ' ' ORDER BY "
            "RequestRecNo, RNObject) FROM dbo.SP_Por_GetConSumption(1, '1403', ?::integer[], ?, NULL, ?)");
        QString own;
        QCOMPARE(fUserMessage(needs, values, &own), QString());
        QCOMPARE(own, fValue(needs, values));
        QCOMPARE(
            fUserMessage(QStringLiteral("SELECT count(*) FROM dbo.SP_Por_GetConSumption(2, '1403', NULL, ?)"),
                         {exploded}),
            QStringLiteral("permission denied for company 2"));
    }

    // An order on its base: the bases the setting offers, each row naming a base row of its own item, the
    // base's number the server's; the sale rows' remainders sum every order on them.
    void ordersStandOnTheirBase_data()
    {
        QTest::addColumn<int>("base");
        QTest::addColumn<QString>("row");
        QTest::addColumn<QString>("refusal");
        QTest::addColumn<QString>("kept"); // RecNoAdvert/AdvertNo of the row saved
        const QString row = QStringLiteral(
            "{\"RNObject\": %1, \"MethodsCode\": 1, \"RequestValue\": 15, \"RecNoAdvert\": %2, "
            "\"AdvertNo\": %3}");
        const QString notFound = QStringLiteral("سطر سند مبنای محصول پیدا نشد");
        QTest::newRow("no base") << 1000 << row.arg(50).arg(u"null", u"null") << QString()
                                 << QStringLiteral("/");
        QTest::newRow("no base naming a row")
            << 1000 << row.arg(50).arg(u"910", u"null")
            << QStringLiteral("دستور ساخت بدون مبنا سطر مبنا ندارد") << QString();
        QTest::newRow("a base the setting lacks")
            << 4001 << row.arg(50).arg(u"910", u"null")
            << QStringLiteral("این نوع سند مبنا برای دستور ساخت تعریف نشده است") << QString();
        QTest::newRow("sale row") << 3001 << row.arg(50).arg(u"910", u"null") << QString()
                                  << QStringLiteral("910/7");
        QTest::newRow("a number typed is not kept")
            << 3001 << row.arg(50).arg(u"910", u"999") << QString() << QStringLiteral("910/7");
        QTest::newRow("sale row of another item")
            << 3001 << row.arg(51).arg(u"910", u"null") << notFound << QString();
        QTest::newRow("sale row of another kind")
            << 3001 << row.arg(50).arg(u"920", u"null") << notFound << QString();
        QTest::newRow("no base row") << 3001 << row.arg(50).arg(u"null", u"null") << notFound << QString();
        QTest::newRow("station product")
            << 4003 << row.arg(50).arg(u"%1", u"null") << QString() << QStringLiteral("%1/12");
        QTest::newRow("another company's sale row")
            << 3001 << row.arg(50).arg(u"930", u"null") << notFound << QString();
    }
    void ordersStandOnTheirBase()
    {
        QFETCH(int, base);
        QFETCH(QString, row);
        QFETCH(QString, refusal);
        QFETCH(QString, kept);
        pRestoreInstallation();
        QVERIFY(fRun(QStringLiteral(
            "DELETE FROM Tbl_Por_HeadRequest; DELETE FROM Tbl_Por_NewProductTree; DELETE FROM "
            "Tbl_Por_ProductionActivity; DELETE FROM Sal.Tbl_DetailDocument; DELETE FROM "
            "Sal.Tbl_HeadDocument;"
            "DELETE FROM Tbl_Clr_SetupDocuments WHERE IndexKind = 4001;"
            "INSERT INTO Tbl_Main_DefineCompany (CompanyID, NameCompany) VALUES (2, 'دو') ON CONFLICT DO "
            "NOTHING;"
            "INSERT INTO Tbl_Clr_SetupDocuments (Company, IndexKind, NameKind, IndexBase) VALUES "
            "(1, 4001, 'دستور ساخت', '1000, 3001,4003,x');"
            "INSERT INTO Tbl_Por_NewProductTree (Company, id, Parent, patch, RNObject, KindOfService, "
            "RNProduct, "
            "MethodsCode, ConSumption) VALUES (1, 9001, 0, '9001', 50, 1, 50, 1, 0);"
            "INSERT INTO Sal.Tbl_HeadDocument (Company, RecNo, FiscalYear, IndexDocument, DocumentNo, "
            "DocumentDate) VALUES (1, 90, '1403/01/01', 3001, 7, '1403/01/20'), (1, 92, '1403/01/01', 3003, "
            "8, "
            "'1403/01/20'), (2, 93, '1403/01/01', 3001, 9, '1403/01/20');"
            "INSERT INTO Sal.Tbl_DetailDocument (Company, DRecNo, RefRecNo, Row, KindOfService, RNObject, "
            "RNScruple, Qty) VALUES (1, 910, 90, 1, 1, 50, 501, 40), (1, 911, 90, 2, 1, 51, 501, 5), "
            "(1, 920, 92, 1, 1, 50, 501, 40), (2, 930, 93, 1, 1, 50, 501, 40);"
            "INSERT INTO Tbl_Acc_DefineCostCenter (Company, RecNo, CodeCostCenter, NameCostCenter, Active) "
            "VALUES (1, 8, '08', 'برش', 1) ON CONFLICT DO NOTHING;"
            "INSERT INTO Tbl_Por_ProductionActivity (RecNo, Company, CodeActivity, NameActivity, RNObject, "
            "MethodsCode) VALUES (70, 1, '12', 'ساخت', 50, 1);"
            "INSERT INTO Tbl_Por_ProductionLineStation (Company, ParentKind, RefDRecNo, RNCostCenter) VALUES "
            "(1, 2, 70, 8);"
            "INSERT INTO Tbl_Por_StationProducts (Company, RefDRecNo, ProductType, RNProduct, MethodsCode) "
            "SELECT 1, RowID, 1, 50, 1 FROM Tbl_Por_ProductionLineStation WHERE RefDRecNo = 70")));
        const QString station = fValue(QStringLiteral("SELECT max(RowID) FROM Tbl_Por_StationProducts"));
        row.replace(QStringLiteral("%1"), station);
        kept.replace(QStringLiteral("%1"), station);
        pAs(Clerk);
        QString bases;
        QCOMPARE(fUserMessage(QStringLiteral("SELECT string_agg(IndexBase || ':' || NameBase, ' ') FROM "
                                             "dbo.Fun_Por_OrderBases(1)"),
                              {}, &bases),
                 QString());
        QCOMPARE(bases, QStringLiteral("1000:بدون مبنا 3001:3001 4003:برنامه تولید"));
        const QString save = QStringLiteral(
            "SELECT dbo.SP_Por_SaveRequest(1, 0, '1403', ?, '1403/02/01', 'سفارش', NULL, ?, ?::jsonb)");
        QCOMPARE(fUserMessage(save, {QStringLiteral("1"), base, QString(u'[' + row + u']')}), refusal);
        QCOMPARE(
            fValue(QStringLiteral("SELECT coalesce(RecNoAdvert::text, '') || '/' || coalesce(AdvertNo::text, "
                                  "'') FROM Tbl_Por_DetailRequest")),
            kept);
        if (base != 3001 || !refusal.isEmpty()) return;
        // A second order of 10 on the same sale row: the row still offers 40 less both, once.
        QCOMPARE(fUserMessage(
                     save, {QStringLiteral("2"), base,
                            QString(u'[' + row.replace(QStringLiteral("15"), QStringLiteral("10")) + u']')}),
                 QString());
        QString offered;
        QCOMPARE(
            fUserMessage(QStringLiteral("SELECT string_agg(RecNoAdvert || ':' || trim_scale(Debris), ' ') "
                                        "FROM dbo.Fun_Por_BaseRows(1, 3001)"),
                         {}, &offered),
            QString());
        QCOMPARE(offered, QStringLiteral("910:15"));
    }

    // A row counts as confirmed from its own confirmation date: never before the request (dated
    // 1403/02/01), always a real date; the date stored is the one given.
    void confirmationDates_data()
    {
        QTest::addColumn<QString>("date");
        QTest::addColumn<QString>("refusal");
        QTest::newRow("the request's day") << "1403/02/01"
                                           << "";
        QTest::newRow("a later day") << "1403/02/20"
                                     << "";
        QTest::newRow("the day before") << "1403/01/31"
                                        << "تاریخ تایید نمیتواند کوچکتر از درخواست باشد.";
        QTest::newRow("not a date") << "1403/13/01"
                                    << "تاریخ تایید را وارد کنید";
        QTest::newRow("Esfand 30 of a common year") << "1404/12/30"
                                                    << "تاریخ تایید را وارد کنید";
    }
    void confirmationDates()
    {
        QFETCH(QString, date);
        QFETCH(QString, refusal);
        QVERIFY(fRun(QStringLiteral("DELETE FROM Tbl_Por_DetailRequest; DELETE FROM Tbl_Por_HeadRequest")));
        pAs(Planner);
        QString row = fRow(1, QStringLiteral("5"), QStringLiteral("5"));
        row.replace(QStringLiteral("1403/02/01"), date);
        QCOMPARE(
            fUserMessage(Save, {0, QStringLiteral("7"), QStringLiteral("سفارش"), QString(u'[' + row + u']')}),
            refusal);
        QCOMPARE(fValue(QStringLiteral(
                     "SELECT coalesce(string_agg(ConfirmedDate, ' '), '') FROM Tbl_Por_DetailRequest")),
                 refusal.isEmpty() ? date : QString());
        pRestoreInstallation();
    }
};

QTEST_MAIN(tst_ProductionOrders)
#include "tst_productionorders.moc"
