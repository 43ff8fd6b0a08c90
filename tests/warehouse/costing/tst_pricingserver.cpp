#include "TestDatabase.h"
#include "UserRoles.h"
#include "data/Session.h"

#include <QScopeGuard>
#include <QSqlError>
#include <QSqlQuery>
#include <QTest>

using namespace UserRoles;

namespace {
const QString Password = QStringLiteral("Pass 1234!");
constexpr int Cellar = 500;
constexpr int OtherCellar = 501;
constexpr int Average = 1;
constexpr int Fifo = 2;
constexpr int Pricer = 3;
constexpr int NoRights = 4;

struct Row
{
    int DRecNo;
    int Object;
    int Qty;
    int Base = 0;     // the row it was made from
    int BaseKind = 0; // that row's kind
    int ForQty = 0;   // in the second unit
    int Counterpart = 0; // its own, else the header's
    int BaseNo = 0;      // its base's number
};

// A document written as the document save leaves it: rows priced by hand confirmed with their price rows
// (state 3), automatically priced ones confirmed (state 2). Key and number are the same.
void pDocument(int recNo, int kind, const QString &date, int cellar, bool autoPrice, const QList<Row> &rows,
               const QList<int> &prices = {}, int priceMethod = 0, int counterpart = 0)
{
    QVERIFY(fRun(QStringLiteral("INSERT INTO Tbl_Clr_HeadDocument (Company, RecNo, DocumentNo, FiscalYear, "
                                "DocumentDate, DayNo, IndexDocument, RNCellar, AutoPrice, IndexState, PriceMethod, "
                                "RNFormal) VALUES (1, ?, ?, '1403/01/01', ?, 1, ?, ?, ?, ?, ?, ?)"),
                 {recNo, recNo, date, kind, cellar, autoPrice ? 1 : 0, autoPrice ? 2 : 3,
                  priceMethod ? QVariant(priceMethod) : QVariant(),
                  counterpart ? QVariant(counterpart) : QVariant()}));
    for (qsizetype i = 0; i < rows.size(); ++i) {
        const Row &r = rows.at(i);
        QVERIFY(
            fRun(QStringLiteral("INSERT INTO Tbl_Clr_DetailDocument (Company, DRecNo, RefRecNo, Row, "
                                "RNObject, PriValue, Value, DIndexDocument, DRNCellar, DIndexState, "
                                "RecNoAdvert, IndexAdvert, ForValue, RNDFormal, AdvertNo) VALUES (1, ?, ?, ?, ?, ?, "
                                "?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                 {r.DRecNo, recNo, int(i + 1), r.Object, r.Qty, r.Qty, kind, cellar, autoPrice ? 2 : 3,
                  r.Base ? QVariant(r.Base) : QVariant(), r.BaseKind ? QVariant(r.BaseKind) : QVariant(),
                  r.ForQty, r.Counterpart ? QVariant(r.Counterpart) : QVariant(),
                  r.BaseNo ? QVariant(r.BaseNo) : QVariant()}));
        if (i < prices.size())
            QVERIFY(
                fRun(QStringLiteral("INSERT INTO Tbl_Clr_DetailPrice (RecNo, Company, RefRecNo, IndexKind, "
                                    "Date, Priority, Tot, SumTot) VALUES (?, 1, ?, 2, ?, 1, ?, ?)"),
                     {r.DRecNo, r.DRecNo, date, prices.at(i), prices.at(i)}));
    }
}

// Prices an item in a warehouse as the installation: "break|messages"; an actual pricing, or a standard one.
QString fPrice(int cellar, int object, const QString &date = QStringLiteral("1403/12/29"), bool actual = true)
{
    return fValue(
        QStringLiteral("SELECT BreakPricing::text || '|' || AllMessages FROM Clr.SP_PriceItem(?, ?, ?, "
                       "?, 1)"),
        {cellar, object, date, actual});
}

// Each row's value on the priced stock card, "row:amount" in row order (trailing zeros dropped).
QString fCard(int object)
{
    return fValue(QStringLiteral("SELECT string_agg(format('%s:%s', RefDRecNo, trim_scale(s)), ' ' ORDER BY "
                                 "RefDRecNo) FROM (SELECT RefDRecNo, sum(Tot) AS s FROM Tbl_Clr_CardexObject "
                                 "WHERE Company = 1 AND RNObject = ? AND IsPrice = 1 GROUP BY RefDRecNo) c"),
                  {object});
}

// Everything the card holds of an item, row by row, keys left out: equal when nothing was written.
QString fCardRows(int object)
{
    return fValue(
        QStringLiteral("SELECT count(*) || ' ' || string_agg(format('%s/%s/%s/%s', RefDRecNo, IndexKind, "
                       "trim_scale(Tot), IsPrice), ' ' ORDER BY RefDRecNo, IndexKind, Tot) "
                       "FROM Tbl_Clr_CardexObject WHERE Company = 1 AND RNObject = ?"),
        {object});
}

// The FIFO layer records of a row: "layer:quantity:amount:ratio".
QString fLayers(int drecno)
{
    return fValue(
        QStringLiteral("SELECT string_agg(format('%s:%s:%s:%s', s.RefGroup, trim_scale(s.PriQty), "
                       "trim_scale(s.Tot), s.Ratio), ' ' ORDER BY s.RefGroup) FROM Tbl_Clr_SubCardex s "
                       "JOIN Tbl_Clr_CardexObject x ON x.Company = s.Company AND x.RecNo = s.RefCardex "
                       "WHERE s.Company = 1 AND x.RefDRecNo = ?"),
        {drecno});
}

// Kept stock value against the value worked out from the card: the figures that differ, empty when none.
QString fValueDrift()
{
    return fValue(
        QStringLiteral("SELECT coalesce(string_agg(format('%s/%s', RNCellar, RNObject), ' '), '') FROM ("
                       " (SELECT RNCellar, RNObject, Qty, Tot FROM Clr.Tbl_StockValue WHERE Company = 1 AND "
                       "(Qty <> 0 OR Tot <> 0)"
                       "  EXCEPT SELECT * FROM Clr.Fun_RecomputeStockValue(1) WHERE Qty <> 0 OR Tot <> 0)"
                       " UNION ALL"
                       " (SELECT * FROM Clr.Fun_RecomputeStockValue(1) WHERE Qty <> 0 OR Tot <> 0"
                       "  EXCEPT SELECT RNCellar, RNObject, Qty, Tot FROM Clr.Tbl_StockValue WHERE Company = "
                       "1 AND (Qty <> 0 OR "
                       "Tot <> 0))) d"));
}

// Items 21, 22 and 23 of warehouse 500 priced in one batch while another session holds the row holdSql
// locks (past a lock time-out of 300 ms): each item's key, whether it stopped and its failure's code
// ("21:f: 22:f:55P03"); empty when the hold could not be taken.
QString fBatchWhileHeld(const QString &holdSql)
{
    QString result;
    {
        QSqlDatabase holder = QSqlDatabase::cloneDatabase(TestDatabase::Installation, QStringLiteral("holder"));
        QSqlQuery hold(holder);
        if (holder.open() && hold.exec(QStringLiteral("BEGIN")) && hold.exec(holdSql) && hold.next()) {
            fRun(QStringLiteral("SET lock_timeout = '300ms'"));
            result = fValue(QStringLiteral("SELECT string_agg(format('%s:%s:%s', RNObject, BreakPricing, "
                                           "FailureCode), ' ' ORDER BY RNObject) FROM Clr.SP_PriceItems(500, "
                                           "ARRAY[21, 22, 23], '1403/12/29', true, 1)"));
            fRun(QStringLiteral("RESET lock_timeout"));
        }
        hold.exec(QStringLiteral("ROLLBACK"));
    }
    QSqlDatabase::removeDatabase(QStringLiteral("holder"));
    return result;
}

QString fStates(const QString &table, const QString &column, const QString &key, const QString &keys)
{
    return fValue(QStringLiteral(
                      "SELECT string_agg(%1::text, ',' ORDER BY %2) FROM %3 WHERE Company = 1 AND %2 IN (%4)")
                      .arg(column, key, table, keys));
}

// A statement as the user the main connection runs as: the error text, empty when it went through.
QString fAsUser(const QString &sql)
{
    QSqlQuery q(QSqlDatabase::database(Connection::Main));
    return q.exec(sql) ? QString() : q.lastError().text();
}
} // namespace

// The server pricing of items: the priced stock card each method writes, against hand-computed figures;
// a second run that writes nothing; the take-back; the value of stock kept by delta and equal to the card;
// and what users' roles may not do to the card.
class tst_PricingServer : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        TestDatabase::pCreate();
        Session.CompanyCode = 1;
        QVERIFY(fRun(QStringLiteral(
            "INSERT INTO Tbl_Main_DefineCompany (CompanyID, NameCompany) VALUES (1, 'یک'), (2, 'دو');"
            "INSERT INTO Tbl_Main_DefineFiscalYear (RecNo, Company, StartFiscalYear, EndFiscalYear)"
            " VALUES (1, 1, '1403/01/01', '1403/12/29');"
            "INSERT INTO Tbl_Clr_DefineObject (RecNo, Company, CodeObject, NameObject, RNScruple, StylePrice)"
            " VALUES (1, 1, '1001', 'پیچ', 101, 1), (2, 1, '1002', 'مهره', 101, 2), (3, 1, '9001', 'میز', "
            "101, 1);"
            "INSERT INTO Tbl_Clr_DefineCellar (RecNo, Company, CodeCellar, NameCellar, CodeFormal)"
            " VALUES (500, 1, '101', 'انبار الف', '001'), (501, 1, '102', 'انبار ب', '002');"
            "INSERT INTO Tbl_Clr_DefineCellarKind (RecNo, Company, CodeKind, NameKind, IsAllCellar, IsAsset)"
            " VALUES (1, 1, '1', 'مواد', 0, 0), (9, 1, '9', 'دارایی', 0, 1);")));
        pAddUser(Pricer, QStringLiteral("قیمت گذار"), Password, {1271, 1272, 1048});
        pAddUser(NoRights, QStringLiteral("بی حق"), Password);
        pAddUser(5, QStringLiteral("دیگری"), Password, {1271}, 2);
        // The pricer's warehouse flags: pricing and its take-back in both warehouses.
        QVERIFY(
            fRun(QStringLiteral("INSERT INTO Tbl_Clr_PermissionCellar (RecNo, Company, RNCellar, UserID, "
                                "Pricing, Del_Pricing) VALUES (1, 1, 500, ?, 1, 1), (2, 1, 501, ?, 1, 1)"),
                 {Pricer, Pricer}));
    }

    void cleanupTestCase()
    {
        pRestoreInstallation();
        pDropRoles();
        TestDatabase::pDrop();
    }

    void init()
    {
        pRestoreInstallation();
        QVERIFY(
            fRunAsSteps(QStringLiteral("DELETE FROM Tbl_Clr_CardexObject; DELETE FROM Tbl_Clr_DetailPrice;"
                                       "DELETE FROM Tbl_Clr_DetailDocument; DELETE FROM Tbl_Clr_HeadDocument;"
                                       "DELETE FROM Clr.Tbl_Stock; DELETE FROM Clr.Tbl_StockValue;"
                                       "DELETE FROM Tbl_Clr_DefineObject WHERE RecNo > 3")));
    }

    // Receipts at different prices, issues, a transfer and a return made from an issue, valued at the
    // moving average to three decimals: every figure below is worked out by hand in the comments.
    void movingAverage()
    {
        pAverageHistory();
        // The transfer's receipt is priced first: its source warehouse is valued on the way.
        QCOMPARE(fPrice(OtherCellar, Average), QStringLiteral("false|"));
        QCOMPARE(fCard(Average), QStringLiteral("11:1000 21:1300 31:805 41:345 42:345 43:115"));
        QCOMPARE(fPrice(Cellar, Average), QStringLiteral("false|"));
        // 10 @ 100, 10 @ 130; 7 out at 115 (805) and 3 transferred (345): 10 left worth 1150; 7 in for 700:
        // 17 worth 1850; 8 out: 8 * 1850 / 17 = 870.588; 2 back at that issue's 108.8235: 217.647; 11 worth
        // 1197.059; 5 out: 544.118.
        QCOMPARE(fCard(Average),
                 QStringLiteral("11:1000 21:1300 31:805 41:345 42:345 43:115 51:700 61:870.588 "
                                "71:217.647 81:544.118"));
        QCOMPARE(fStates(QStringLiteral("Tbl_Clr_DetailDocument"), QStringLiteral("DIndexState"),
                         QStringLiteral("DRecNo"), QStringLiteral("31, 61, 71, 81")),
                 QStringLiteral("3,3,3,3"));
        QCOMPARE(fStates(QStringLiteral("Tbl_Clr_HeadDocument"), QStringLiteral("IndexState"),
                         QStringLiteral("RecNo"), QStringLiteral("3, 6, 7, 8")),
                 QStringLiteral("3,3,3,3"));
        QCOMPARE(
            fValue(QStringLiteral("SELECT trim_scale(Qty) || '/' || trim_scale(Tot) FROM Clr.Tbl_StockValue "
                                  "WHERE Company = 1 AND RNCellar = 500 AND RNObject = 1")),
            QStringLiteral("6/652.941"));
        QCOMPARE(fValueDrift(), QString());

        // A second run writes nothing; the rounding brings each value to the rial once.
        const QString card = fCardRows(Average);
        QCOMPARE(fPrice(Cellar, Average), QStringLiteral("false|"));
        QCOMPARE(fPrice(OtherCellar, Average), QStringLiteral("false|"));
        QCOMPARE(fCardRows(Average), card);
        QVERIFY(fRun(QStringLiteral("SELECT Clr.SP_RoundPrice(500, 1, '1403/12/29', true, 1)")));
        QCOMPARE(fCard(Average), QStringLiteral("11:1000 21:1300 31:805 41:345 42:345 43:115 51:700 61:871 "
                                                "71:218 81:544"));
        const QString rounded = fCardRows(Average);
        QVERIFY(fRun(QStringLiteral("SELECT Clr.SP_RoundPrice(500, 1, '1403/12/29', true, 1)")));
        QCOMPARE(fPrice(Cellar, Average), QStringLiteral("false|"));
        QCOMPARE(fCardRows(Average), rounded);
        QCOMPARE(fValueDrift(), QString());
    }

    // Returns to the supplier made from their receipts go out at the average; where the receipt's value
    // differs by more than 0.9 rial, the card holds the receipt's value and the difference as a correction.
    void returnToSupplier()
    {
        pDocument(1, 1002, QStringLiteral("1403/02/01"), Cellar, false, {{11, Average, 10}}, {1000});
        pDocument(2, 1002, QStringLiteral("1403/02/02"), Cellar, false, {{21, Average, 10}}, {1300});
        pDocument(3, 1081, QStringLiteral("1403/02/03"), Cellar, true, {{31, Average, 4, 21, 1002}});
        pDocument(4, 1081, QStringLiteral("1403/02/04"), Cellar, true, {{41, Average, 2, 11, 1002}});
        pDocument(5, 1122, QStringLiteral("1403/02/05"), Cellar, true, {{51, Average, 4}});
        QCOMPARE(fPrice(Cellar, Average), QStringLiteral("false|"));
        // 20 worth 2300 (115 each): 4 back at 460, bought at 130 (520): 520 and -60; 16 worth 1840: 2 back
        // at 230, bought at 100 (200): 200 and 30; 14 worth 1610: 4 out at 460.
        QCOMPARE(fCardRows(Average), QStringLiteral("7 11/2/1000/1 21/2/1300/1 31/2/520/1 31/3/-60/1 41/2/200/1 "
                                                    "41/3/30/1 51/2/460/1"));
        QCOMPARE(fValue(QStringLiteral("SELECT trim_scale(Qty) || '/' || trim_scale(Tot) FROM "
                                       "Clr.Tbl_StockValue WHERE Company = 1 AND RNCellar = 500 AND RNObject = 1")),
                 QStringLiteral("10/1150"));
        QCOMPARE(fValueDrift(), QString());
        const QString card = fCardRows(Average);
        QCOMPARE(fPrice(Cellar, Average), QStringLiteral("false|"));
        QCOMPARE(fCardRows(Average), card);

        // Taken back and priced again, the same rows.
        QCOMPARE(fValue(QStringLiteral("SELECT Clr.SP_ObjectPrice_Rollback(500, 1, '1403/02/03', false, true, 1)")),
                 QString());
        QCOMPARE(fCardRows(Average), QStringLiteral("2 11/2/1000/1 21/2/1300/1"));
        QCOMPARE(fPrice(Cellar, Average), QStringLiteral("false|"));
        QCOMPARE(fCardRows(Average), card);
        QCOMPARE(fValueDrift(), QString());
    }

    // A closing row is valued unless the next year's opening of its warehouse was made by the system from it:
    // then the item stops, named, and stays as it was; by either method.
    void closingRow_data()
    {
        QTest::addColumn<int>("item");
        QTest::addColumn<bool>("opened");
        QTest::newRow("average") << Average << false;
        QTest::newRow("average, next year opened") << Average << true;
        QTest::newRow("FIFO") << Fifo << false;
        QTest::newRow("FIFO, next year opened") << Fifo << true;
    }

    void closingRow()
    {
        QFETCH(int, item);
        QFETCH(bool, opened);
        QVERIFY(fRun(QStringLiteral("INSERT INTO Tbl_Main_DefineFiscalYear (RecNo, Company, StartFiscalYear, "
                                    "EndFiscalYear) VALUES (2, 1, '1404/01/01', '1404/12/29') "
                                    "ON CONFLICT DO NOTHING")));
        pDocument(1, 1002, QStringLiteral("1403/02/01"), Cellar, false, {{11, item, 10}}, {1000});
        pDocument(2, 1002, QStringLiteral("1403/02/02"), Cellar, false, {{21, item, 10}}, {1300});
        pDocument(3, 1160, QStringLiteral("1403/12/29"), Cellar, true, {{31, item, 20}});
        // The next year's opening of the other warehouse, or one entered by hand, stands in no one's way.
        QVERIFY(fRun(QStringLiteral("INSERT INTO Tbl_Clr_HeadDocument (Company, RecNo, DocumentNo, FiscalYear, "
                                    "DocumentDate, DayNo, IndexDocument, RNCellar, AutoPrice, IndexState, "
                                    "IndexBase, System) VALUES (1, 8, 1, '1404/01/01', '1404/01/01', 1, 1001, "
                                    "501, 1, 2, 1000, 1), (1, 9, 2, '1404/01/01', '1404/01/01', 1, 1001, 500, 1, "
                                    "2, 1000, ?)"),
                     {opened ? 1 : 0}));
        const QString before = fCardRows(item);
        const QString priced = fPrice(Cellar, item);
        if (opened) {
            QVERIFY2(priced.startsWith(QStringLiteral("true|")) &&
                         priced.contains(QStringLiteral("ابتدای دوره سال بعد")) &&
                         priced.contains(QStringLiteral("شماره 3 در \"انبار الف\"")),
                     qPrintable(priced));
            QCOMPARE(fCardRows(item), before);
            QCOMPARE(fStates(QStringLiteral("Tbl_Clr_DetailDocument"), QStringLiteral("DIndexState"),
                             QStringLiteral("DRecNo"), QStringLiteral("31")),
                     QStringLiteral("2"));
        } else {
            QCOMPARE(priced, QStringLiteral("false|"));
            QCOMPARE(fCard(item), QStringLiteral("11:1000 21:1300 31:2300"));
        }
        QCOMPARE(fValueDrift(), QString());
        QVERIFY(fRun(QStringLiteral("DELETE FROM Tbl_Main_DefineFiscalYear WHERE Company = 1 AND RecNo = 2")));
    }

    // A surplus of a document valued at the last purchase takes the latest purchase's unit value before it,
    // by either method; another surplus the average, or in FIFO the newest layer's unit value. The second
    // purchase's layer is emptied by its return, so that the newest layer holding stock is the first.
    void surplusAtLastPurchase_data()
    {
        QTest::addColumn<int>("item");
        QTest::addColumn<int>("method");
        QTest::addColumn<QString>("surplus");
        // 10 @ 100 and 5 @ 130: 1650 for 15; 5 back at the average 550: 10 worth 1100.
        QTest::newRow("average, last purchase") << Average << 2 << QStringLiteral("520");
        QTest::newRow("average") << Average << 1 << QStringLiteral("440");
        QTest::newRow("FIFO, last purchase") << Fifo << 2 << QStringLiteral("520");
        QTest::newRow("FIFO") << Fifo << 1 << QStringLiteral("400");
    }

    void surplusAtLastPurchase()
    {
        QFETCH(int, item);
        QFETCH(int, method);
        QFETCH(QString, surplus);
        pDocument(1, 1002, QStringLiteral("1403/02/01"), Cellar, false, {{11, item, 10}}, {1000});
        pDocument(2, 1002, QStringLiteral("1403/02/02"), Cellar, false, {{21, item, 5}}, {650});
        pDocument(3, 1081, QStringLiteral("1403/02/03"), Cellar, true, {{31, item, 5, 21, 1002}});
        pDocument(4, 1012, QStringLiteral("1403/02/04"), Cellar, true, {{41, item, 4}}, {}, method);
        QCOMPARE(fPrice(Cellar, item), QStringLiteral("false|"));
        QVERIFY2(fCard(item).endsWith(QStringLiteral(" 41:") + surplus), qPrintable(fCard(item)));
        if (item == Fifo)
            QCOMPARE(fLayers(41), QStringLiteral("41:4:%1:1").arg(surplus));
        const QString card = fCardRows(item);
        QCOMPARE(fPrice(Cellar, item), QStringLiteral("false|"));
        QCOMPARE(fCardRows(item), card);
        QCOMPARE(fValueDrift(), QString());
    }

    // Valuations of transfer receipts and surplus rows come with price rows of their own, by either method:
    // one per card row, of its kind and amount, priority 2, dated as the document, adding to nothing priced
    // by hand; a change adds a correction to both; a second run writes neither; the take-back removes them.
    void valuationPriceRows_data()
    {
        QTest::addColumn<int>("item");
        QTest::newRow("average") << Average;
        QTest::newRow("FIFO") << Fifo;
        // The issue and the surplus identified with the purchase, the receipt with the issue.
        QTest::newRow("specific identification") << 8;
    }

    void valuationPriceRows()
    {
        QFETCH(int, item);
        QVERIFY(fRun(QStringLiteral("INSERT INTO Tbl_Clr_DefineObject (RecNo, Company, CodeObject, NameObject, "
                                    "RNScruple, StylePrice) VALUES (8, 1, '1008', 'قاب', 101, 3)")));
        pDocument(1, 1002, QStringLiteral("1403/02/01"), Cellar, false, {{11, item, 10}}, {1000});
        pDocument(2, 1126, QStringLiteral("1403/02/02"), Cellar, true, {{21, item, 4}});
        pDocument(3, 1007, QStringLiteral("1403/02/02"), OtherCellar, true, {{31, item, 4, 21, 1126}});
        pDocument(4, 1012, QStringLiteral("1403/02/03"), Cellar, true, {{41, item, 2}});
        QVERIFY(fRunReshaping(QStringLiteral(
            "UPDATE Tbl_Clr_DetailDocument SET RecNoReceipt = 11 WHERE DRecNo IN (21, 41);"
            "UPDATE Tbl_Clr_HeadDocument SET IndexBase = 1126 WHERE RecNo = 3")));
        // The price rows of a row, "kind:amount", and the card rows that refer to no price row of their own
        // kind and amount.
        const auto prices = [](int drecno) {
            return fValue(QStringLiteral("SELECT string_agg(format('%s:%s', IndexKind, trim_scale(Tot)), ' ' "
                                         "ORDER BY RecNo) FROM Tbl_Clr_DetailPrice WHERE Company = 1 AND "
                                         "RefRecNo = ? AND Priority = 2 AND SumTot = 0"),
                          {drecno});
        };
        const QString astray = QStringLiteral(
            "SELECT count(*) FROM Tbl_Clr_CardexObject c LEFT JOIN Tbl_Clr_DetailPrice p ON p.Company = "
            "c.Company AND p.RecNo = c.RefPrice WHERE c.Company = 1 AND c.RefDRecNo IN (31, 41) AND "
            "(p.RecNo IS NULL OR p.Tot <> c.Tot OR p.IndexKind <> c.IndexKind OR p.Date <> c.DocumentDate)");
        // 4 of 10 at 100 go out (400) and come in there; 2 found over the 6 left at 100: 200. (By specific
        // identification the receipt waits for its issue's value: the second warehouse is priced again.)
        QCOMPARE(fPrice(OtherCellar, item), QStringLiteral("false|"));
        QCOMPARE(fPrice(Cellar, item), QStringLiteral("false|"));
        QCOMPARE(fPrice(OtherCellar, item), QStringLiteral("false|"));
        QCOMPARE(fCard(item), QStringLiteral("11:1000 21:400 31:400 41:200"));
        QCOMPARE(prices(31), QStringLiteral("2:400"));
        QCOMPARE(prices(41), QStringLiteral("2:200"));
        QCOMPARE(fValue(astray), QStringLiteral("0"));
        QCOMPARE(fStates(QStringLiteral("Tbl_Clr_DetailDocument"), QStringLiteral("DIndexState"),
                         QStringLiteral("DRecNo"), QStringLiteral("31, 41")),
                 QStringLiteral("3,3"));
        const auto everything = [item]() -> QString {
            return fCardRows(item) + u'|' +
                   fValue(QStringLiteral("SELECT count(*) FROM Tbl_Clr_DetailPrice WHERE Company = 1"));
        };
        QString before = everything();
        QCOMPARE(fPrice(Cellar, item), QStringLiteral("false|"));
        QCOMPARE(fPrice(OtherCellar, item), QStringLiteral("false|"));
        QCOMPARE(everything(), before);

        // The purchase corrected by 500: 150 a unit; the transfer 600 and the surplus 300, 200 and 100 more.
        QVERIFY(fRun(QStringLiteral("INSERT INTO Tbl_Clr_DetailPrice (RecNo, Company, RefRecNo, IndexKind, "
                                    "Date, Priority, Tot, SumTot) VALUES (111, 1, 11, 3, '1403/02/01', 2, "
                                    "500, 0)")));
        QCOMPARE(fPrice(Cellar, item), QStringLiteral("false|"));
        QCOMPARE(fPrice(OtherCellar, item), QStringLiteral("false|"));
        QCOMPARE(fCard(item), QStringLiteral("11:1500 21:600 31:600 41:300"));
        QCOMPARE(prices(31), QStringLiteral("2:400 3:200"));
        QCOMPARE(prices(41), QStringLiteral("2:200 3:100"));
        QCOMPARE(fValue(astray), QStringLiteral("0"));
        before = everything();
        QCOMPARE(fPrice(Cellar, item), QStringLiteral("false|"));
        QCOMPARE(fPrice(OtherCellar, item), QStringLiteral("false|"));
        QCOMPARE(everything(), before);
        QCOMPARE(fValueDrift(), QString());

        // Taken back from the year's start (the transfer's receipt with its source), and priced again.
        QCOMPARE(fValue(QStringLiteral("SELECT Clr.SP_ObjectPrice_Rollback(500, ?, '1403/01/01', false, true, 1)"),
                        {item}),
                 QString());
        QCOMPARE(fCard(item), QString());
        QCOMPARE(QString(prices(31) + u'|' + prices(41)), QStringLiteral("|"));
        QCOMPARE(fPrice(OtherCellar, item), QStringLiteral("false|"));
        QCOMPARE(fPrice(Cellar, item), QStringLiteral("false|"));
        QCOMPARE(fPrice(OtherCellar, item), QStringLiteral("false|"));
        QCOMPARE(fCard(item), QStringLiteral("11:1500 21:600 31:600 41:300"));
        QCOMPARE(QString(prices(31) + u'|' + prices(41)), QStringLiteral("2:600|2:300"));
        QCOMPARE(fValue(astray), QStringLiteral("0"));
        QCOMPARE(fValueDrift(), QString());
    }

    // A conversion: an issue of one item (9) made into receipts of others (10 twice, 11). The receipts take
    // all of the issue's value between them whatever their items, shared by their quantities so that the
    // rials add up to it; pricing a receipt's item values the issue's first, by that item's method. Taking
    // the issue back takes the receipts back with it.
    void conversionReceipts_data()
    {
        QTest::addColumn<int>("issued");   // the method of the item converted
        QTest::addColumn<int>("received"); // and of the items made of it
        QTest::addColumn<QString>("card");
        // 10 @ 100 and 10 @ 130; 15 out at the average 115: 1,725. Shared 3 : 7 : 3 of 13: 398.08, 928.85 and
        // 398.08, the rial left to the largest remainder: 398, 929, 398. Then 5 of item 10's 6 (796) out:
        // 663.333.
        QTest::newRow("average") << Average << Average
                                 << QStringLiteral("9: 11:1000 12:1300 31:1725|10: 41:398 43:398 51:663.333|"
                                                   "11: 42:929");
        // 10 @ 100 and 5 @ 130 out: 1,650. Shared: 380.77, 888.46 and 380.77, the two rials left to the first
        // and the last: 381, 888, 381. Then item 10's first layer (3 for 381) and 2 of its second (254): 635.
        QTest::newRow("FIFO") << Fifo << Fifo
                              << QStringLiteral("9: 11:1000 12:1300 31:1650|10: 41:381 43:381 51:635|11: 42:888");
        // The issue first in first out, the receipts at the average: 5 of 6 worth 762.
        QTest::newRow("FIFO issue, average receipts")
            << Fifo << Average << QStringLiteral("9: 11:1000 12:1300 31:1650|10: 41:381 43:381 51:635|11: 42:888");
        // Identified: the issue of 5 with the first receipt (3 for 398): 663.
        QTest::newRow("average issue, receipts identified")
            << Average << 3 << QStringLiteral("9: 11:1000 12:1300 31:1725|10: 41:398 43:398 51:663|11: 42:929");
    }

    void conversionReceipts()
    {
        QFETCH(int, issued);
        QFETCH(int, received);
        QFETCH(QString, card);
        QVERIFY(fRun(QStringLiteral("INSERT INTO Tbl_Clr_DefineObject (RecNo, Company, CodeObject, NameObject, "
                                    "RNScruple, StylePrice) VALUES (9, 1, '1009', 'شمش', 101, ?), (10, 1, '1010', "
                                    "'ورق', 101, ?), (11, 1, '1011', 'مفتول', 101, ?)"),
                     {issued, received, received}));
        pDocument(1, 1002, QStringLiteral("1403/02/01"), Cellar, false, {{11, 9, 10}, {12, 9, 10}}, {1000, 1300});
        pDocument(3, 1127, QStringLiteral("1403/02/03"), Cellar, true, {{31, 9, 15}});
        pDocument(4, 1008, QStringLiteral("1403/02/03"), Cellar, true,
                  {{41, 10, 3, 31, 1127}, {42, 11, 7, 31, 1127}, {43, 10, 3, 31, 1127}});
        pDocument(5, 1122, QStringLiteral("1403/02/04"), Cellar, true, {{51, 10, 5}});
        QVERIFY(fRunReshaping(QStringLiteral("UPDATE Tbl_Clr_HeadDocument SET IndexBase = 1127 WHERE RecNo = 4;"
                                             "UPDATE Tbl_Clr_DetailDocument SET RecNoReceipt = 41 WHERE DRecNo = 51")));
        const auto cards = []() -> QString {
            return QStringLiteral("9: %1|10: %2|11: %3").arg(fCard(9), fCard(10), fCard(11));
        };
        QCOMPARE(fPrice(Cellar, 10), QStringLiteral("false|"));
        QCOMPARE(fPrice(Cellar, 11), QStringLiteral("false|"));
        QCOMPARE(fPrice(Cellar, 9), QStringLiteral("false|"));
        QCOMPARE(cards(), card);
        QCOMPARE(fValue(QStringLiteral("SELECT string_agg(DISTINCT RefDRecNoBase::text, ',') FROM "
                                       "Tbl_Clr_CardexObject WHERE RefDRecNo IN (41, 42, 43)")),
                 QStringLiteral("31"));
        QCOMPARE(fStates(QStringLiteral("Tbl_Clr_DetailDocument"), QStringLiteral("DIndexState"),
                         QStringLiteral("DRecNo"), QStringLiteral("31, 41, 42, 43, 51")),
                 QStringLiteral("3,3,3,3,3"));
        QCOMPARE(fValueDrift(), QString());
        const auto everything = []() -> QString { return fCardRows(9) + fCardRows(10) + fCardRows(11); };
        const QString priced = everything();
        QCOMPARE(fPrice(Cellar, 9), QStringLiteral("false|"));
        QCOMPARE(fPrice(Cellar, 10), QStringLiteral("false|"));
        QCOMPARE(fPrice(Cellar, 11), QStringLiteral("false|"));
        QCOMPARE(everything(), priced);

        // Taken back from the issue's date, the receipts go with it; priced again, item 11 first.
        QCOMPARE(fValue(QStringLiteral("SELECT Clr.SP_ObjectPrice_Rollback(500, 9, '1403/02/03', false, true, 1)")),
                 QString());
        QCOMPARE(cards(), QStringLiteral("9: 11:1000 12:1300|10: |11: "));
        QCOMPARE(fStates(QStringLiteral("Tbl_Clr_DetailDocument"), QStringLiteral("DIndexState"),
                         QStringLiteral("DRecNo"), QStringLiteral("31, 41, 42, 43, 51")),
                 QStringLiteral("2,2,2,2,2"));
        QCOMPARE(fPrice(Cellar, 11), QStringLiteral("false|"));
        QCOMPARE(fPrice(Cellar, 10), QStringLiteral("false|"));
        QCOMPARE(cards(), card);
        QCOMPARE(everything(), priced);
        QCOMPARE(fValueDrift(), QString());
    }

    // Valuing the issue a receipt was made from in another warehouse is pricing there: without the user's
    // flag on that warehouse the receipt's item is refused, naming it, and nothing is written; with it the
    // receipt takes the issue's value (waste of 4 at 100 from the first warehouse into the second).
    void wasteReceiptFlags_data()
    {
        QTest::addColumn<bool>("flag");
        QTest::newRow("without the flag on the issue's warehouse") << false;
        QTest::newRow("with it") << true;
    }

    void wasteReceiptFlags()
    {
        QFETCH(bool, flag);
        pDocument(1, 1002, QStringLiteral("1403/02/01"), Cellar, false, {{11, Average, 10}}, {1000});
        pDocument(2, 1129, QStringLiteral("1403/02/02"), Cellar, true, {{21, Average, 4}});
        pDocument(3, 1011, QStringLiteral("1403/02/02"), OtherCellar, true, {{31, Average, 4, 21, 1129}});
        QVERIFY(fRun(QStringLiteral("UPDATE Tbl_Clr_PermissionCellar SET Pricing = ? WHERE Company = 1 AND "
                                    "UserID = ? AND RNCellar = 500"),
                     {int(flag), Pricer}));
        QCOMPARE(fConnectAs(1, Pricer, Password), QString());
        QString value;
        const QString error = fUserMessage(QStringLiteral("SELECT BreakPricing || '|' || AllMessages FROM "
                                                          "Clr.SP_PriceItem(501, 1, '1403/12/29', true)"),
                                           {}, &value);
        pRestoreInstallation();
        QVERIFY(fRun(QStringLiteral("UPDATE Tbl_Clr_PermissionCellar SET Pricing = 1 WHERE Company = 1")));
        if (flag) {
            QCOMPARE(error + value, QStringLiteral("false|"));
            QCOMPARE(fCard(Average), QStringLiteral("11:1000 21:400 31:400"));
        } else {
            QVERIFY2(value.startsWith(QStringLiteral("true|")) &&
                         value.contains(QStringLiteral("کاربر اجازه  قیمت گذاری انبار")) &&
                         value.contains(QStringLiteral("\"101 انبار الف\" را ندارد.")),
                     qPrintable(error + u'|' + value));
            QCOMPARE(fCard(Average), QString());
        }
    }

    // Conversions in a circle on one day (each item made of the other's issue) end with their message and
    // leave both items as they were.
    void conversionCircle()
    {
        QVERIFY(fRun(QStringLiteral("INSERT INTO Tbl_Clr_DefineObject (RecNo, Company, CodeObject, NameObject, "
                                    "RNScruple, StylePrice) VALUES (9, 1, '1009', 'شمش', 101, 1), (10, 1, '1010', "
                                    "'ورق', 101, 2)")));
        pDocument(1, 1002, QStringLiteral("1403/02/01"), Cellar, false, {{11, 9, 10}, {12, 10, 10}}, {1000, 1000});
        pDocument(3, 1127, QStringLiteral("1403/02/03"), Cellar, true, {{31, 9, 2}, {32, 10, 2}});
        pDocument(2, 1008, QStringLiteral("1403/02/03"), Cellar, true, {{41, 10, 2, 31, 1127}, {42, 9, 2, 32, 1127}});
        const QString circle = fPrice(Cellar, 9);
        QVERIFY2(circle.startsWith(QStringLiteral("true|")) && circle.contains(QStringLiteral("دور بسته")),
                 qPrintable(circle));
        QCOMPARE(fCard(9) + u'|' + fCard(10), QStringLiteral("|"));
    }

    // A standard item's issues are valued at the standard rate of their period in a standard pricing, and at
    // the actual rate (the actual less the standard added) in an actual one; its purchases at their prices.
    // An issue without a standard rate stops the item, which stays as it was.
    void standardItem()
    {
        constexpr int Standard = 4;
        constexpr int NoRate = 5;
        QVERIFY(fRun(QStringLiteral(
            "INSERT INTO Tbl_Clr_DefineObject (RecNo, Company, CodeObject, NameObject, RNScruple, StylePrice, "
            "Standard) VALUES (4, 1, '1004', 'پیچ استاندارد', 101, 1, 1), (5, 1, '1005', 'بی نرخ', 101, 1, 1);"
            "DELETE FROM Tbl_Clr_StandardRate; DELETE FROM Tbl_Clr_StandardPeriod;"
            "INSERT INTO Tbl_Clr_StandardPeriod (RecNo, Company, FiscalYear, Name, StartDate, EndDate, IsActive)"
            " VALUES (900, 1, '1403/01/01', 'سال', '1403/01/01', '1403/12/29', 1);"
            "INSERT INTO Tbl_Clr_StandardRate (RecNo, Company, RNPeriod, RNObject, PriStandardRate, "
            "PriActualRate) VALUES (1, 1, 900, 4, 120, 110)")));
        pDocument(1, 1002, QStringLiteral("1403/02/01"), Cellar, false, {{11, Standard, 10}, {12, NoRate, 10}},
                  {1000, 1000});
        pDocument(2, 1122, QStringLiteral("1403/02/02"), Cellar, true, {{21, Standard, 4}});
        pDocument(3, 1122, QStringLiteral("1403/02/03"), Cellar, true, {{31, NoRate, 4}});

        // Standard: 4 at 120.
        QCOMPARE(fPrice(Cellar, Standard, QStringLiteral("1403/12/29"), false), QStringLiteral("false|"));
        QCOMPARE(fCard(Standard), QStringLiteral("11:1000 21:480"));
        QCOMPARE(fStates(QStringLiteral("Tbl_Clr_DetailDocument"), QStringLiteral("DIndexState"),
                         QStringLiteral("DRecNo"), QStringLiteral("21")),
                 QStringLiteral("3"));
        const QString card = fCardRows(Standard);
        QCOMPARE(fPrice(Cellar, Standard, QStringLiteral("1403/12/29"), false), QStringLiteral("false|"));
        QCOMPARE(fCardRows(Standard), card);
        // Actual: 4 at 110, the standard's 480 less 40.
        QCOMPARE(fPrice(Cellar, Standard), QStringLiteral("false|"));
        QCOMPARE(fCard(Standard), QStringLiteral("11:1000 21:440"));
        QCOMPARE(fValue(QStringLiteral("SELECT string_agg(IndexKind || ':' || trim_scale(Tot), ' ' ORDER BY "
                                       "IndexKind) FROM Tbl_Clr_DetailPrice WHERE Company = 1 AND RefRecNo = 21")),
                 QStringLiteral("1:480 2:-40"));
        QCOMPARE(fValueDrift(), QString());

        // Taken back: not by a standard take-back while the actual prices are there; the actual one takes
        // its prices away, then the standard one its own, and pricing again takes the rate as it is then.
        const auto takeBack = [](bool actual) {
            return fValue(QStringLiteral("SELECT Clr.SP_ObjectPrice_Rollback(500, 4, '1403/02/01', false, ?, 1)"),
                          {actual});
        };
        QVERIFY2(takeBack(false).contains(QStringLiteral("در اسناد 1004و1005 قیمت واقعی گرفته است")),
                 qPrintable(takeBack(false)));
        QCOMPARE(fCard(Standard), QStringLiteral("11:1000 21:440"));
        QCOMPARE(takeBack(true), QString());
        QCOMPARE(fValue(QStringLiteral("SELECT string_agg(IndexKind || ':' || trim_scale(Tot), ' ' ORDER BY "
                                       "IndexKind) FROM Tbl_Clr_DetailPrice WHERE Company = 1 AND RefRecNo = 21")),
                 QStringLiteral("1:480"));
        QCOMPARE(takeBack(false), QString());
        QCOMPARE(fStates(QStringLiteral("Tbl_Clr_DetailDocument"), QStringLiteral("DIndexState"),
                         QStringLiteral("DRecNo"), QStringLiteral("21")),
                 QStringLiteral("2"));
        QVERIFY(fRun(QStringLiteral("UPDATE Tbl_Clr_StandardRate SET PriStandardRate = 125 WHERE Company = 1")));
        QCOMPARE(fPrice(Cellar, Standard, QStringLiteral("1403/12/29"), false), QStringLiteral("false|"));
        QCOMPARE(fCard(Standard), QStringLiteral("11:1000 21:500"));
        QCOMPARE(fValueDrift(), QString());

        // An issue of a document priced by hand keeps its own standard price, through a take-back too.
        pDocument(6, 1122, QStringLiteral("1403/03/01"), Cellar, false, {{61, Standard, 2}});
        QVERIFY(fRun(QStringLiteral("INSERT INTO Tbl_Clr_DetailPrice (RecNo, Company, RefRecNo, IndexKind, Date, "
                                    "Priority, Tot, SumTot) VALUES (61, 1, 61, 1, '1403/03/01', 1, 300, 300)")));
        QCOMPARE(fPrice(Cellar, Standard, QStringLiteral("1403/12/29"), false), QStringLiteral("false|"));
        QCOMPARE(fCard(Standard), QStringLiteral("11:1000 21:500 61:300"));
        QCOMPARE(fValue(QStringLiteral("SELECT Clr.SP_ObjectPrice_Rollback(500, 4, '1403/03/01', false, false, 1)")),
                 QString());
        QCOMPARE(fValue(QStringLiteral("SELECT string_agg(RecNo::text, ' ') FROM Tbl_Clr_DetailPrice "
                                       "WHERE Company = 1 AND RefRecNo = 61")),
                 QStringLiteral("61"));
        QCOMPARE(fPrice(Cellar, Standard, QStringLiteral("1403/12/29"), false), QStringLiteral("false|"));
        QCOMPARE(fCard(Standard), QStringLiteral("11:1000 21:500 61:300"));
        QCOMPARE(fValueDrift(), QString());

        const QString refused = fPrice(Cellar, NoRate, QStringLiteral("1403/12/29"), false);
        QVERIFY2(refused.startsWith(QStringLiteral("true|")) &&
                     refused.contains(QStringLiteral("برای کالای 1005 (بی نرخ) مبلغ نرخ استاندارد وارد نشده است")) &&
                     refused.contains(QStringLiteral("شماره 3 در \"انبار الف\"")),
                 qPrintable(refused));
        QCOMPARE(fCard(NoRate), QString());
        QCOMPARE(fValue(QStringLiteral("SELECT count(*) FROM Tbl_Clr_DetailPrice WHERE Company = 1 AND "
                                       "RefRecNo = 31")),
                 QStringLiteral("0"));
    }

    // A standard item priced first in first out or by specific identification: its issues at the standard
    // rate (120) in a standard pricing, at the actual rate (110) in an actual one, as by the moving average;
    // a return made from an issue at the issue's value. In FIFO the issues take their quantity from the
    // layers at their own value, so that the layers hold what the card holds.
    void standardItemByMethod_data()
    {
        QTest::addColumn<int>("style");
        QTest::newRow("FIFO") << 2;
        QTest::newRow("specific identification") << 3;
    }

    void standardItemByMethod()
    {
        QFETCH(int, style);
        constexpr int Standard = 4;
        QVERIFY(fRun(QStringLiteral("INSERT INTO Tbl_Clr_DefineObject (RecNo, Company, CodeObject, NameObject, "
                                    "RNScruple, StylePrice, Standard) VALUES (4, 1, '1004', 'پیچ استاندارد', 101, "
                                    "?, 1)"),
                     {style}));
        QVERIFY(fRun(QStringLiteral(
                         "DELETE FROM Tbl_Clr_StandardRate; DELETE FROM Tbl_Clr_StandardPeriod;"
                         "INSERT INTO Tbl_Clr_StandardPeriod (RecNo, Company, FiscalYear, Name, StartDate, EndDate, "
                         "IsActive) VALUES (900, 1, '1403/01/01', 'سال', '1403/01/01', '1403/12/29', 1);"
                         "INSERT INTO Tbl_Clr_StandardRate (RecNo, Company, RNPeriod, RNObject, PriStandardRate, "
                         "PriActualRate) VALUES (1, 1, 900, 4, 120, 110)")));
        pDocument(1, 1002, QStringLiteral("1403/02/01"), Cellar, false, {{11, Standard, 10}}, {1000});
        pDocument(2, 1122, QStringLiteral("1403/02/02"), Cellar, true, {{21, Standard, 4}});
        pDocument(3, 1042, QStringLiteral("1403/02/03"), Cellar, true, {{31, Standard, 1, 21, 1122}});
        pDocument(4, 1122, QStringLiteral("1403/02/04"), Cellar, true, {{41, Standard, 5}});
        QVERIFY(fRunReshaping(QStringLiteral("UPDATE Tbl_Clr_HeadDocument SET IndexBase = 1122 WHERE RecNo = 3;"
                                             "UPDATE Tbl_Clr_DetailDocument SET RecNoReceipt = 11 WHERE DRecNo = 41")));
        const auto price = [](bool actual) {
            return fPrice(Cellar, Standard, QStringLiteral("1403/12/29"), actual);
        };
        // The card's stock value, and in FIFO the layers' ("" for specific identification).
        const auto held = [style]() -> QString {
            return fValue(QStringLiteral("SELECT trim_scale(Tot) FROM Clr.Tbl_StockValue WHERE Company = 1 AND "
                                         "RNObject = 4")) +
                   u'/' +
                   (style == 2 ? fValue(QStringLiteral("SELECT trim_scale(sum(Tot * Ratio)) FROM Tbl_Clr_SubCardex "
                                                       "WHERE Company = 1")) : QString());
        };
        const auto everything = []() -> QString {
            return fCardRows(Standard) + u'|' +
                   fValue(QStringLiteral("SELECT count(*) FROM Tbl_Clr_SubCardex WHERE Company = 1"));
        };
        // Standard: 4 out at 480, 1 back at 120, 5 out at 600: 1000 - 480 + 120 - 600 = 40 held.
        QCOMPARE(price(false), QStringLiteral("false|"));
        QCOMPARE(fCard(Standard), QStringLiteral("11:1000 21:480 31:120 41:600"));
        QCOMPARE(held(), style == 2 ? QStringLiteral("40/40") : QStringLiteral("40/"));
        if (style == 2) QCOMPARE(fLayers(41), QStringLiteral("11:5:600:-1"));
        QString before = everything();
        QCOMPARE(price(false), QStringLiteral("false|"));
        QCOMPARE(everything(), before);
        // Actual: 440, 110 and 550: 120 held.
        QCOMPARE(price(true), QStringLiteral("false|"));
        QCOMPARE(fCard(Standard), QStringLiteral("11:1000 21:440 31:110 41:550"));
        QCOMPARE(held(), style == 2 ? QStringLiteral("120/120") : QStringLiteral("120/"));
        before = everything();
        QCOMPARE(price(true), QStringLiteral("false|"));
        QCOMPARE(everything(), before);
        QCOMPARE(fValueDrift(), QString());

        // Taken back from the first issue and priced again: the same figures.
        QCOMPARE(fValue(QStringLiteral("SELECT Clr.SP_ObjectPrice_Rollback(500, 4, '1403/02/02', false, true, 1)")),
                 QString());
        QCOMPARE(fCard(Standard), QStringLiteral("11:1000"));
        QCOMPARE(price(true), QStringLiteral("false|"));
        QCOMPARE(fCard(Standard), QStringLiteral("11:1000 21:440 31:110 41:550"));
        QCOMPARE(held(), style == 2 ? QStringLiteral("120/120") : QStringLiteral("120/"));
        QCOMPARE(fValueDrift(), QString());
    }

    // Taking back from a date removes the valuations from it (and those another warehouse took from them),
    // leaves the rows before it, and pricing again gives the same card as the first time.
    void takeBack_data()
    {
        QTest::addColumn<QString>("date");
        QTest::addColumn<QString>("left");
        QTest::addColumn<QString>("states");
        QTest::newRow("after the transfer")
            << QStringLiteral("1403/02/18")
            << QStringLiteral("11:1000 21:1300 31:805 41:345 42:345 43:115 51:700")
            << QStringLiteral("3,3,2,2,2");
        QTest::newRow("before the transfer")
            << QStringLiteral("1403/02/11") << QStringLiteral("11:1000 21:1300 31:805")
            << QStringLiteral("3,2,2,2,2");
    }

    void takeBack()
    {
        QFETCH(QString, date);
        QFETCH(QString, left);
        QFETCH(QString, states);
        pAverageHistory();
        QCOMPARE(fPrice(Cellar, Average), QStringLiteral("false|"));
        QCOMPARE(fPrice(OtherCellar, Average), QStringLiteral("false|"));
        const QString card = fCard(Average);

        QCOMPARE(
            fValue(QStringLiteral("SELECT Clr.SP_ObjectPrice_Rollback(500, 1, ?, false, true, 1)"), {date}),
            QString());
        QCOMPARE(fCard(Average), left);
        QCOMPARE(fStates(QStringLiteral("Tbl_Clr_DetailDocument"), QStringLiteral("DIndexState"),
                         QStringLiteral("DRecNo"), QStringLiteral("31, 42, 61, 71, 81")),
                 states);
        QCOMPARE(fValueDrift(), QString());

        QCOMPARE(fPrice(Cellar, Average), QStringLiteral("false|"));
        QCOMPARE(fPrice(OtherCellar, Average), QStringLiteral("false|"));
        QCOMPARE(fCard(Average), card);
        QCOMPARE(fValueDrift(), QString());
    }

    // FIFO: each issue takes from the oldest layers at their unit values; a return made from an issue takes
    // back what it took, newest layer first, and opens a layer of its own.
    void fifo()
    {
        pDocument(1, 1002, QStringLiteral("1403/02/01"), Cellar, false, {{11, Fifo, 10}}, {1000});
        pDocument(2, 1002, QStringLiteral("1403/02/02"), Cellar, false, {{21, Fifo, 10}}, {1200});
        pDocument(3, 1122, QStringLiteral("1403/02/03"), Cellar, true, {{31, Fifo, 15}});
        pDocument(4, 1042, QStringLiteral("1403/02/04"), Cellar, true, {{41, Fifo, 6, 31, 1122}});
        pDocument(5, 1122, QStringLiteral("1403/02/05"), Cellar, true, {{51, Fifo, 8}});
        QCOMPARE(fPrice(Cellar, Fifo), QStringLiteral("false|"));
        // 10 @ 100 and 5 @ 120 out; 5 @ 120 and 1 @ 100 back; then the second layer's 5 and 3 of the
        // return's 6.
        QCOMPARE(fCard(Fifo), QStringLiteral("11:1000 21:1200 31:1600 41:700 51:950"));
        QCOMPARE(fLayers(11), QStringLiteral("11:10:1000:1"));
        QCOMPARE(fLayers(31), QStringLiteral("11:10:1000:-1 21:5:600:-1"));
        QCOMPARE(fLayers(41), QStringLiteral("41:6:700:1"));
        QCOMPARE(fLayers(51), QStringLiteral("21:5:600:-1 41:3:350:-1"));
        const QString card = fCardRows(Fifo);
        QCOMPARE(fPrice(Cellar, Fifo), QStringLiteral("false|"));
        QCOMPARE(fCardRows(Fifo), card);
        QCOMPARE(fValueDrift(), QString());

        // An issue beyond what the layers hold at its date (the stock came later) is refused, naming the
        // row, and the item stays as it was.
        pDocument(7, 1002, QStringLiteral("1403/04/01"), Cellar, false, {{71, Fifo, 10}}, {1000});
        pDocument(6, 1122, QStringLiteral("1403/03/01"), Cellar, true, {{61, Fifo, 5}});
        const QString refused = fPrice(Cellar, Fifo);
        QVERIFY2(refused.startsWith(QStringLiteral("true|")) &&
                     refused.contains(QStringLiteral("شماره 6 در \"انبار الف\"")) &&
                     refused.contains(QStringLiteral("کافی نیست")),
                 qPrintable(refused));
        QCOMPARE(fCardRows(Fifo), card);
        QCOMPARE(fValueDrift(), QString());
    }

    // Each take is valued at its layer's unit value to the rial, but the last take of a layer at what the
    // layer still holds, so that an emptied layer keeps no rial: 100 for 3 goes out as 33, 33 and 34.
    void fifoLastTake()
    {
        pDocument(1, 1002, QStringLiteral("1403/02/01"), Cellar, false, {{11, Fifo, 3}}, {100});
        pDocument(2, 1122, QStringLiteral("1403/02/02"), Cellar, true, {{21, Fifo, 1}});
        pDocument(3, 1122, QStringLiteral("1403/02/03"), Cellar, true, {{31, Fifo, 1}});
        pDocument(4, 1122, QStringLiteral("1403/02/04"), Cellar, true, {{41, Fifo, 1}});
        QCOMPARE(fPrice(Cellar, Fifo), QStringLiteral("false|"));
        QCOMPARE(fCard(Fifo), QStringLiteral("11:100 21:33 31:33 41:34"));
        QCOMPARE(fValue(QStringLiteral("SELECT trim_scale(sum(PriQty * Ratio)) || '/' || trim_scale(sum(Tot * Ratio)) "
                                       "FROM Tbl_Clr_SubCardex WHERE Company = 1 AND RefGroup = 11")),
                 QStringLiteral("0/0"));
        QCOMPARE(fValueDrift(), QString());
    }

    // The layer records carry the second unit too: a receipt's its own, each take its share of the issue's.
    void fifoSecondUnit()
    {
        pDocument(1, 1002, QStringLiteral("1403/02/01"), Cellar, false, {{11, Fifo, 10, 0, 0, 25}}, {1000});
        pDocument(2, 1002, QStringLiteral("1403/02/02"), Cellar, false, {{21, Fifo, 10, 0, 0, 25}}, {1200});
        pDocument(3, 1122, QStringLiteral("1403/02/03"), Cellar, true, {{31, Fifo, 15, 0, 0, 30}});
        QCOMPARE(fPrice(Cellar, Fifo), QStringLiteral("false|"));
        const auto secondUnit = [](int drecno) {
            return fValue(QStringLiteral("SELECT string_agg(format('%s:%s', s.RefGroup, trim_scale(s.ForQty)), "
                                         "' ' ORDER BY s.RefGroup) FROM Tbl_Clr_SubCardex s "
                                         "JOIN Tbl_Clr_CardexObject x ON x.Company = s.Company AND "
                                         "x.RecNo = s.RefCardex WHERE s.Company = 1 AND x.RefDRecNo = ?"),
                          {drecno});
        };
        QCOMPARE(secondUnit(11), QStringLiteral("11:25"));
        QCOMPARE(secondUnit(31), QStringLiteral("11:20 21:10"));
        QCOMPARE(fLayers(31), QStringLiteral("11:10:1000:-1 21:5:600:-1"));
    }

    // The average item's history (see movingAverage) valued first in first out and by specific
    // identification, against figures worked out by hand; the second warehouse is priced first, so that the
    // transfer's source is valued on the way; a second run writes nothing.
    void historyByMethod_data()
    {
        QTest::addColumn<int>("style");
        QTest::addColumn<QString>("identify");
        QTest::addColumn<QString>("card");
        QTest::addColumn<QString>("layers");
        // 7 of the layer at 100; its last 3 go with the transfer (300), which opens 3 at 100 in the second
        // warehouse, 1 of them issued there; 8 of the layer at 130 (1,040), 2 of them back at 130 (260),
        // opening a layer of their own; the last issue of 5 takes the 2 left at 130 (260) and 3 of the
        // receipt at 100 (300).
        QTest::newRow("FIFO") << 2 << QString()
                              << QStringLiteral("11:1000 21:1300 31:700 41:300 42:300 43:100 51:700 61:1040 "
                                                "71:260 81:560")
                              << QStringLiteral("21:2:260:-1 51:3:300:-1");
        // Each issue at the unit value of the receipt it names: 7 and 3 at 100, 8 at 130, 5 at 100; the
        // transfer's receipt and the return at the value of the row they were made from; the issue in the
        // second warehouse at the transfer's receipt's.
        QTest::newRow("specific identification")
            << 3
            << QStringLiteral(
                   "UPDATE Tbl_Clr_DetailDocument SET RecNoReceipt = CASE DRecNo WHEN 31 THEN 11 "
                   "WHEN 41 THEN 11 WHEN 61 THEN 21 WHEN 81 THEN 51 WHEN 43 THEN 42 END WHERE DRecNo "
                   "IN (31, 41, 43, 61, 81);"
                   "UPDATE Tbl_Clr_HeadDocument SET IndexBase = CASE RecNo WHEN 7 THEN 1122 ELSE "
                   "1126 END WHERE RecNo IN (7, 10)")
            << QStringLiteral("11:1000 21:1300 31:700 41:300 42:300 43:100 51:700 61:1040 71:260 81:500")
            << QString();
    }

    void historyByMethod()
    {
        QFETCH(int, style);
        QFETCH(QString, identify);
        QFETCH(QString, card);
        QFETCH(QString, layers);
        constexpr int Item = 7;
        QVERIFY(
            fRun(QStringLiteral("INSERT INTO Tbl_Clr_DefineObject (RecNo, Company, CodeObject, NameObject, "
                                "RNScruple, StylePrice) VALUES (?, 1, '1007', 'قاب', 101, ?)"),
                 {Item, style}));
        pAverageHistory(Item);
        if (!identify.isEmpty()) QVERIFY(fRunReshaping(identify));
        QCOMPARE(fPrice(OtherCellar, Item), QStringLiteral("false|"));
        QCOMPARE(fPrice(Cellar, Item), QStringLiteral("false|"));
        QCOMPARE(fPrice(OtherCellar, Item), QStringLiteral("false|"));
        QCOMPARE(fCard(Item), card);
        if (!layers.isEmpty()) QCOMPARE(fLayers(81), layers);
        QCOMPARE(fStates(QStringLiteral("Tbl_Clr_DetailDocument"), QStringLiteral("DIndexState"),
                         QStringLiteral("DRecNo"), QStringLiteral("31, 41, 42, 43, 61, 71, 81")),
                 QStringLiteral("3,3,3,3,3,3,3"));
        QCOMPARE(fValueDrift(), QString());
        const QString priced = fCardRows(Item);
        QCOMPARE(fPrice(Cellar, Item), QStringLiteral("false|"));
        QCOMPARE(fPrice(OtherCellar, Item), QStringLiteral("false|"));
        QCOMPARE(fCardRows(Item), priced);
    }

    // FIFO: a transfer beyond its source's layers stops the receiving warehouse's item too, reached through
    // the source valued on the way; neither warehouse keeps any of it.
    void fifoSourceRunsOut()
    {
        // The stock for it came later.
        pDocument(1, 1002, QStringLiteral("1403/02/01"), Cellar, false, {{11, Fifo, 10}}, {1000});
        pDocument(4, 1002, QStringLiteral("1403/04/01"), Cellar, false, {{41, Fifo, 10}}, {1200});
        pDocument(2, 1126, QStringLiteral("1403/03/01"), Cellar, true, {{21, Fifo, 15}});
        pDocument(3, 1007, QStringLiteral("1403/03/01"), OtherCellar, true, {{31, Fifo, 15, 21, 1126}});
        const QString refused = fPrice(OtherCellar, Fifo);
        QVERIFY2(refused.startsWith(QStringLiteral("true|")) &&
                     refused.contains(QStringLiteral("شماره 2 در \"انبار الف\"")) &&
                     refused.contains(QStringLiteral("کافی نیست")),
                 qPrintable(refused));
        QCOMPARE(fCard(Fifo), QString());
        QCOMPARE(fValueDrift(), QString());
    }

    // Specific identification: each issue takes its receipt's unit value, a return made from an issue the
    // issue's, an actual valuation also in a standard run; an issue whose receipt has no value waits without
    // a message; a correction of a receipt reaches the issue identified with it once, and taking back and
    // pricing again gives the same card.
    void specificIdentification()
    {
        constexpr int Specific = 6;
        QVERIFY(
            fRun(QStringLiteral("INSERT INTO Tbl_Clr_DefineObject (RecNo, Company, CodeObject, NameObject, "
                                "RNScruple, StylePrice) VALUES (6, 1, '1006', 'قاب', 101, 3)")));
        pDocument(1, 1002, QStringLiteral("1403/02/01"), Cellar, false, {{11, Specific, 10}}, {1000});
        pDocument(2, 1002, QStringLiteral("1403/02/02"), Cellar, false, {{21, Specific, 10}}, {1500});
        pDocument(3, 1122, QStringLiteral("1403/02/03"), Cellar, true, {{31, Specific, 3}});
        pDocument(4, 1122, QStringLiteral("1403/02/04"), Cellar, true, {{41, Specific, 4}});
        pDocument(5, 1042, QStringLiteral("1403/02/05"), Cellar, true, {{51, Specific, 2, 41, 1122}});
        pDocument(7, 1002, QStringLiteral("1403/02/06"), Cellar, false, {{71, Specific, 5}});
        pDocument(6, 1122, QStringLiteral("1403/02/07"), Cellar, true, {{61, Specific, 1}});
        QVERIFY(fRunReshaping(QStringLiteral(
            "UPDATE Tbl_Clr_DetailDocument SET RecNoReceipt = CASE DRecNo WHEN 31 THEN 11 WHEN 41 THEN 21 "
            "WHEN 61 THEN 71 END WHERE DRecNo IN (31, 41, 61);"
            "UPDATE Tbl_Clr_HeadDocument SET IndexBase = 1122 WHERE RecNo = 5;"
            "UPDATE Tbl_Clr_DetailDocument SET DIndexState = 2 WHERE DRecNo = 71")));
        const auto price = [](bool actual) {
            return fValue(QStringLiteral("SELECT BreakPricing::text || '|' || AllMessages FROM "
                                         "Clr.SP_PriceItem(500, 6, '1403/12/29', ?, 1)"),
                          {actual});
        };
        QCOMPARE(price(false), QStringLiteral("false|"));
        // 3 of 10 worth 1,000; 4 of 10 worth 1,500; 2 back of those 4.
        QCOMPARE(fCard(Specific), QStringLiteral("11:1000 21:1500 31:300 41:600 51:300"));
        QCOMPARE(fValue(QStringLiteral("SELECT string_agg(DISTINCT IndexKind::text, ',') FROM "
                                       "Tbl_Clr_CardexObject WHERE RefDRecNo IN (31, 41, 51)")),
                 QStringLiteral("2"));
        QCOMPARE(fStates(QStringLiteral("Tbl_Clr_DetailDocument"), QStringLiteral("DIndexState"),
                         QStringLiteral("DRecNo"), QStringLiteral("31, 41, 51, 61")),
                 QStringLiteral("3,3,3,2"));
        const QString card = fCardRows(Specific);
        QCOMPARE(price(true), QStringLiteral("false|"));
        QCOMPARE(fCardRows(Specific), card);

        // A correction of 300 to the first receipt: 3 of its 10 units carry 90 of it, once.
        QVERIFY(fRun(QStringLiteral("INSERT INTO Tbl_Clr_DetailPrice (RecNo, Company, RefRecNo, IndexKind, "
                                    "Date, Priority, Tot, SumTot) VALUES (111, 1, 11, 3, '1403/02/03', 2, "
                                    "300, 0)")));
        QCOMPARE(price(true), QStringLiteral("false|"));
        QCOMPARE(fCard(Specific), QStringLiteral("11:1300 21:1500 31:390 41:600 51:300"));
        const QString corrected = fCardRows(Specific);
        QCOMPARE(price(true), QStringLiteral("false|"));
        QCOMPARE(fCardRows(Specific), corrected);
        QCOMPARE(fValue(QStringLiteral("SELECT Clr.SP_ObjectPrice_Rollback(500, 6, '1403/02/03', false, "
                                       "true, 1)")),
                 QString());
        QCOMPARE(fCard(Specific), QStringLiteral("11:1300 21:1500"));
        QCOMPARE(price(true), QStringLiteral("false|"));
        QCOMPARE(fCard(Specific), QStringLiteral("11:1300 21:1500 31:390 41:600 51:300"));

        // The waiting issue is valued once its receipt is.
        QVERIFY(fRun(QStringLiteral(
            "UPDATE Tbl_Clr_DetailDocument SET DIndexState = 3 WHERE DRecNo = 71;"
            "INSERT INTO Tbl_Clr_DetailPrice (RecNo, Company, RefRecNo, IndexKind, Date, Priority, Tot, "
            "SumTot) VALUES (71, 1, 71, 2, '1403/02/06', 1, 1000, 1000)")));
        QCOMPARE(price(true), QStringLiteral("false|"));
        QCOMPARE(fCard(Specific), QStringLiteral("11:1300 21:1500 31:390 41:600 51:300 61:200 71:1000"));
        QCOMPARE(fValueDrift(), QString());
    }

    // The run passes by an item valued beyond its date (pricing) or with nothing valued from it (take-back).
    void runPassesBy_data()
    {
        QTest::addColumn<QString>("date");
        QTest::addColumn<bool>("takeBack");
        QTest::addColumn<bool>("goes");
        QTest::newRow("pricing after the last valued row") << QStringLiteral("1403/12/29") << false << true;
        QTest::newRow("pricing before it") << QStringLiteral("1403/02/10") << false << false;
        QTest::newRow("take-back before it") << QStringLiteral("1403/02/20") << true << true;
        QTest::newRow("take-back after it") << QStringLiteral("1403/03/02") << true << false;
    }

    void runPassesBy()
    {
        QFETCH(QString, date);
        QFETCH(bool, takeBack);
        QFETCH(bool, goes);
        pAverageHistory();
        QCOMPARE(fPrice(OtherCellar, Average), QStringLiteral("false|"));
        QCOMPARE(fPrice(Cellar, Average), QStringLiteral("false|"));
        QCOMPARE(fValue(QStringLiteral("SELECT Clr.Fun_PricingMustRun(500, 1, ?, true, ?, 1)::text"),
                        {date, takeBack}),
                 goes ? QStringLiteral("true") : QStringLiteral("false"));
    }

    // Transfers in a circle on one day: each side's source waits for the other; the run says so and ends.
    void transferCircle()
    {
        pDocument(1, 1002, QStringLiteral("1403/02/01"), Cellar, false, {{11, Average, 10}}, {1000});
        pDocument(2, 1002, QStringLiteral("1403/02/01"), OtherCellar, false, {{21, Average, 10}}, {1000});
        pDocument(3, 1126, QStringLiteral("1403/02/02"), Cellar, true, {{31, Average, 2}});
        pDocument(4, 1126, QStringLiteral("1403/02/02"), OtherCellar, true, {{41, Average, 2}});
        pDocument(5, 1007, QStringLiteral("1403/02/02"), OtherCellar, true, {{51, Average, 2, 31, 1126}});
        pDocument(6, 1007, QStringLiteral("1403/02/02"), Cellar, true, {{61, Average, 2, 41, 1126}});
        QVERIFY(
            fRunReshaping(QStringLiteral("UPDATE Tbl_Clr_HeadDocument SET DayNo = 0 WHERE RecNo IN (5, 6)")));
        const QString circle = fPrice(Cellar, Average);
        QVERIFY2(circle.startsWith(QStringLiteral("true|")) && circle.contains(QStringLiteral("دور بسته")),
                 qPrintable(circle));
        QCOMPARE(fCard(Average), QString());
    }

    // A transfer there and back (the first warehouse to the second on one day, back later) is no circle: either
    // warehouse may be priced first, and both orders give the same card. The first warehouse, priced first,
    // writes its issue before the second is valued on the way, whose receipt is made from it.
    void transferRoundTrip_data()
    {
        QTest::addColumn<int>("object");
        QTest::addColumn<bool>("firstWarehouseFirst");
        QTest::addColumn<QString>("card");
        // 4 out of 10 at 100 (400); the second warehouse holds 10 at 200 and those 4 (2,400 for 14): 6 back at
        // 1,028.571 by the average; by FIFO the 6 come from its oldest layer, at 200 (1,200).
        const QString average = QStringLiteral("11:1000 21:2000 31:400 41:1028.571 51:400 61:1028.571");
        const QString fifo = QStringLiteral("11:1000 21:2000 31:400 41:1200 51:400 61:1200");
        QTest::newRow("average, first warehouse first") << Average << true << average;
        QTest::newRow("average, second warehouse first") << Average << false << average;
        QTest::newRow("FIFO, first warehouse first") << Fifo << true << fifo;
        QTest::newRow("FIFO, second warehouse first") << Fifo << false << fifo;
    }

    void transferRoundTrip()
    {
        QFETCH(int, object);
        QFETCH(bool, firstWarehouseFirst);
        QFETCH(QString, card);
        pDocument(1, 1002, QStringLiteral("1403/02/01"), Cellar, false, {{11, object, 10}}, {1000});
        pDocument(2, 1002, QStringLiteral("1403/02/01"), OtherCellar, false, {{21, object, 10}}, {2000});
        pDocument(3, 1126, QStringLiteral("1403/02/02"), Cellar, true, {{31, object, 4}});
        pDocument(5, 1007, QStringLiteral("1403/02/02"), OtherCellar, true, {{51, object, 4, 31, 1126}});
        pDocument(4, 1126, QStringLiteral("1403/02/05"), OtherCellar, true, {{41, object, 6}});
        pDocument(6, 1007, QStringLiteral("1403/02/05"), Cellar, true, {{61, object, 6, 41, 1126}});
        const int first = firstWarehouseFirst ? Cellar : OtherCellar;
        const int second = firstWarehouseFirst ? OtherCellar : Cellar;
        const QString priceFirst = fPrice(first, object);
        QVERIFY2(priceFirst == QLatin1String("false|"), qPrintable(priceFirst));
        QCOMPARE(fPrice(second, object), QStringLiteral("false|"));
        QCOMPARE(fCard(object), card);
        if (object == Fifo) {
            QCOMPARE(fLayers(31), QStringLiteral("11:4:400:-1"));
            QCOMPARE(fLayers(61), QStringLiteral("61:6:1200:1"));
        }
        QCOMPARE(fStates(QStringLiteral("Tbl_Clr_DetailDocument"), QStringLiteral("DIndexState"),
                         QStringLiteral("DRecNo"), QStringLiteral("31, 41, 51, 61")),
                 QStringLiteral("3,3,3,3"));
        QCOMPARE(fValueDrift(), QString());
        const QString priced = fCardRows(object);
        QCOMPARE(fPrice(first, object), QStringLiteral("false|"));
        QCOMPARE(fPrice(second, object), QStringLiteral("false|"));
        QCOMPARE(fCardRows(object), priced);
    }

    // A receipt priced by hand still without its price stops the item before anything is valued, and it is
    // what the item's message names even when a later row would stop it too (FIFO: an issue beyond the
    // layers that receipt would have opened).
    void unpricedReceipt_data()
    {
        QTest::addColumn<int>("item");
        QTest::addColumn<int>("issued");
        QTest::newRow("moving average") << int(Average) << 5;
        QTest::newRow("FIFO, an issue beyond the layers") << int(Fifo) << 15;
    }

    void unpricedReceipt()
    {
        QFETCH(int, item);
        QFETCH(int, issued);
        pDocument(1, 1002, QStringLiteral("1403/02/01"), Cellar, false, {{11, item, 10}}, {1000});
        pDocument(2, 1002, QStringLiteral("1403/02/02"), Cellar, false, {{21, item, 10}});
        pDocument(3, 1122, QStringLiteral("1403/02/03"), Cellar, true, {{31, item, issued}});
        QVERIFY(fRunAsSteps(
            QStringLiteral("UPDATE Tbl_Clr_DetailDocument SET DIndexState = 2 WHERE DRecNo = 21")));
        const QString refused = fPrice(Cellar, item);
        QVERIFY2(refused.startsWith(QStringLiteral("true|")) &&
                     refused.contains(QStringLiteral("شماره 2 در")) &&
                     !refused.contains(QStringLiteral("لایه")),
                 qPrintable(refused));
        QCOMPARE(fCard(item), QString());
    }

    // The launcher's checks on the server: a pair a live posting run holds refuses pricing and take-back;
    // rows priced by hand without their price answer with the title of the list the launcher shows, and
    // the list names them; a standard item's production receipt without its standard price refuses.
    void launcherChecks_data()
    {
        QTest::addColumn<QString>("setup");
        QTest::addColumn<bool>("takeBack");
        QTest::addColumn<QString>("refusal");
        const QString hold = QStringLiteral(
            "INSERT INTO Clr.Tbl_TempAccountingCardex (Company, RecNo, Tot, RefDRecNo, UserID, SessionKey) "
            "SELECT c.Company, c.RecNo, c.Tot, c.RefDRecNo, 9, Main.Fun_SessionKey() "
            "FROM Tbl_Clr_CardexObject c WHERE c.Company = 1 AND c.RefDRecNo = 11");
        QTest::newRow("held by a posting run, pricing")
            << hold << false << QStringLiteral("در فرم صدور سند حسابداری انتخاب شده است");
        QTest::newRow("held by a posting run, take-back")
            << hold << true << QStringLiteral("در فرم صدور سند حسابداری انتخاب شده است");
        QTest::newRow("priced by hand without its price")
            << QStringLiteral("UPDATE Tbl_Clr_DetailDocument SET DIndexState = 2 WHERE DRecNo = 21") << false
            << QStringLiteral("اسناد فاقد قيمت گذاري");
        QTest::newRow("a standard item's receipt without its standard price")
            << QStringLiteral(
                   "UPDATE Tbl_Clr_DefineObject SET Standard = 1 WHERE Company = 1 AND RecNo = 1; "
                   "UPDATE Tbl_Clr_HeadDocument SET IndexDocument = 1004, AutoPrice = 1 WHERE "
                   "RecNo = 2; UPDATE Tbl_Clr_DetailDocument SET DIndexDocument = 1004, DIndexState "
                   "= 2 WHERE DRecNo = 21")
            << false << QStringLiteral("قیمت گذاری استاندارد نشده است");
    }

    void launcherChecks()
    {
        QFETCH(QString, setup);
        QFETCH(bool, takeBack);
        QFETCH(QString, refusal);
        pDocument(1, 1002, QStringLiteral("1403/02/01"), Cellar, false, {{11, Average, 10}}, {1000});
        pDocument(2, 1002, QStringLiteral("1403/02/02"), Cellar, false, {{21, Average, 10}}, {1200});
        const QString checks =
            QStringLiteral("SELECT Clr.Fun_PricingChecks('{500}', '{1}', '1403/12/29', true, ?, 1)");
        QCOMPARE(fValue(checks, {takeBack}), QString());
        QCOMPARE(fPrice(Cellar, Average), QStringLiteral("false|"));
        QVERIFY(fRunReshaping(setup));
        const QString found = fValue(checks, {takeBack});
        QVERIFY2(found.contains(refusal), qPrintable(found));
        if (refusal == QStringLiteral("اسناد فاقد قيمت گذاري"))
            QCOMPARE(fValue(QStringLiteral("SELECT string_agg(DocumentNo || '/' || DocumentDate, ' ') FROM "
                                           "Clr.Fun_PricingUnpriced('{500}', '{1}', '1403/12/29', 1)")),
                     QStringLiteral("2/1403/02/02"));
        QVERIFY(fRun(QStringLiteral("DELETE FROM Clr.Tbl_TempAccountingCardex; UPDATE Tbl_Clr_DefineObject "
                                    "SET Standard = 0 WHERE Company = 1 AND RecNo = 1")));
    }

    // The launcher of product receipts: its take-back is refused while an issue from the date is valued
    // (taking the receipt back would take the issue's value with it), where the warehouse launcher lets it
    // through; it asks nothing about the previous year, where the warehouse launcher refuses.
    void productChecks_data()
    {
        QTest::addColumn<QString>("date");
        QTest::addColumn<bool>("takeBack");
        QTest::addColumn<bool>("products");
        QTest::addColumn<bool>("previousYear");
        QTest::addColumn<QString>("refusal");
        const QString issue = QStringLiteral(
            "برای کالای \"1001\" \"پیچ\" در سند \"حواله مصرف عمومی\" شماره \"2\" انبار \"انبار الف\" سند "
            "حسابداری صادر شده یا خروجی ها قیمت دارند است.");
        QTest::newRow("products, an issue valued after the date")
            << QStringLiteral("1403/02/01") << true << true << false << issue;
        QTest::newRow("warehouses, an issue valued after the date")
            << QStringLiteral("1403/02/01") << true << false << false << QString();
        QTest::newRow("products, from after the issue")
            << QStringLiteral("1403/04/01") << true << true << false << QString();
        QTest::newRow("products, previous year not valued")
            << QStringLiteral("1403/12/29") << false << true << true << QString();
        QTest::newRow("warehouses, previous year not valued")
            << QStringLiteral("1403/12/29") << false << false << true
            << QStringLiteral("تمامی اسناد سال قبل قیمت گذاری نشده است.");
    }

    void productChecks()
    {
        QFETCH(QString, date);
        QFETCH(bool, takeBack);
        QFETCH(bool, products);
        QFETCH(bool, previousYear);
        QFETCH(QString, refusal);
        pDocument(1, 1004, QStringLiteral("1403/02/01"), Cellar, false, {{11, Average, 10}}, {1000});
        pDocument(2, 1122, QStringLiteral("1403/03/01"), Cellar, true, {{21, Average, 4}});
        QCOMPARE(fPrice(Cellar, Average), QStringLiteral("false|"));
        if (previousYear) pDocument(3, 1122, QStringLiteral("1402/12/01"), Cellar, true, {{31, Average, 1}});
        QCOMPARE(
            fValue(QStringLiteral("SELECT Clr.Fun_PricingChecks('{500}', '{1}', ?, true, ?, 1, NULL, ?)"),
                   {date, takeBack, products}),
            refusal);
    }

    // A run narrowed to one station values and takes back that station's product receipts alone: receipts of
    // 10 at 1000 (station 7) and 10 at 1200 (station 8), an issue of 4 after both. Station 7 takes in its
    // receipt only; the whole run then values the rest (the issue at (1000 + 1200) / 20 x 4 = 440). Station
    // 8's take-back is refused while the issue is valued; once the issue is taken back, it takes out its own
    // receipt and leaves station 7's; pricing station 8 again takes it in again. A station that is no cost
    // centre of the company is refused, and a connection not narrowed prices the whole item again. By FIFO
    // the issue takes 4 of the first layer, 400, and a receipt taken in by its station opens its layer.
    void productsByStation_data()
    {
        QTest::addColumn<int>("item");
        QTest::addColumn<QString>("issue");
        QTest::newRow("moving average") << Average << QStringLiteral("440");
        QTest::newRow("FIFO") << Fifo << QStringLiteral("400");
    }

    void productsByStation()
    {
        QFETCH(int, item);
        QFETCH(QString, issue);
        QVERIFY(fRunAsSteps(QStringLiteral(
            "INSERT INTO Tbl_Acc_DefineCostCenter (Company, RecNo, CodeCostCenter, NameCostCenter, "
            "IndexTypeCostCenter) VALUES (1, 7, '701', 'خط یک', 0), (1, 8, '702', 'خط دو', 0) ON CONFLICT DO "
            "NOTHING")));
        pDocument(1, 1004, QStringLiteral("1403/02/01"), Cellar, false, {{11, item, 10}}, {1000});
        pDocument(2, 1004, QStringLiteral("1403/02/05"), Cellar, false, {{21, item, 10}}, {1200});
        pDocument(3, 1122, QStringLiteral("1403/03/01"), Cellar, true, {{31, item, 4}});
        QVERIFY(fRunReshaping(QStringLiteral(
            "UPDATE Tbl_Clr_DetailDocument SET RNDCostCenter = DRecNo / 10 + 6 WHERE DRecNo IN (11, 21)")));
        const auto narrow = [](int station) {
            return fValue(QStringLiteral("SELECT Clr.SP_SetPricingStation(?, 1)::text"), {station});
        };
        const auto takeBack = [item](const QString &date) {
            return fValue(QStringLiteral("SELECT Clr.SP_ObjectPrice_Rollback(500, ?, ?, false, true, 1)"),
                          {item, date});
        };
        const auto restore = qScopeGuard([&narrow] { narrow(0); });
        QCOMPARE(narrow(7), QString());
        QCOMPARE(fPrice(Cellar, item), QStringLiteral("false|"));
        QCOMPARE(fCard(item), QStringLiteral("11:1000"));
        QCOMPARE(fLayers(11), item == Fifo ? QStringLiteral("11:10:1000:1") : QString());
        QCOMPARE(narrow(0), QString());
        QCOMPARE(fPrice(Cellar, item), QStringLiteral("false|"));
        QCOMPARE(fCard(item), QStringLiteral("11:1000 21:1200 31:") + issue);

        QCOMPARE(narrow(8), QString());
        QCOMPARE(fValue(QStringLiteral("SELECT Clr.Fun_PricingMustRun(500, ?, '1403/01/15', true, true, 1)::text"),
                        {item}),
                 QStringLiteral("true"));
        const QString refused = takeBack(QStringLiteral("1403/01/15"));
        QVERIFY2(refused.contains(QStringLiteral("خروجی ها قیمت دارند")), qPrintable(refused));
        QCOMPARE(fCard(item), QStringLiteral("11:1000 21:1200 31:") + issue);
        QCOMPARE(narrow(0), QString());
        QCOMPARE(takeBack(QStringLiteral("1403/03/01")), QString());
        QCOMPARE(narrow(8), QString());
        QCOMPARE(takeBack(QStringLiteral("1403/01/15")), QString());
        QCOMPARE(fCard(item), QStringLiteral("11:1000"));
        QCOMPARE(fStates(QStringLiteral("Tbl_Clr_DetailDocument"), QStringLiteral("DIndexState"),
                         QStringLiteral("DRecNo"), QStringLiteral("11, 21, 31")),
                 QStringLiteral("3,3,2"));
        QCOMPARE(fPrice(Cellar, item), QStringLiteral("false|"));
        QCOMPARE(fCard(item), QStringLiteral("11:1000 21:1200"));

        QVERIFY(narrow(9).contains(QStringLiteral("مرکز هزینه")));
        QCOMPARE(narrow(0), QString());
        QCOMPARE(fPrice(Cellar, item), QStringLiteral("false|"));
        QCOMPARE(fCard(item), QStringLiteral("11:1000 21:1200 31:") + issue);
        if (item == Fifo) {
            QCOMPARE(fLayers(21), QStringLiteral("21:10:1200:1"));
            QCOMPARE(fLayers(31), QStringLiteral("11:4:400:-1"));
        }
    }

    // In a replicated database (this server's key range on, another server active) pricing waits until the
    // ticked items' documents up to its date have reached the other server as they are; a document changed
    // since, or a second active server that has not had it, refuses again; without replication, for a
    // take-back, or for a server the transport has reported nothing on yet, nothing is asked. Only the
    // installation records what another server holds. The document list marks the documents whose
    // replication is incomplete («انتشار ناقص»).
    void replicationCheck()
    {
        const QString incomplete =
            QStringLiteral("SELECT string_agg(RecNo || ':' || CheckSum, ',' ORDER BY RecNo) "
                           "FROM Clr.SP_SQLHeadDocument(1002, '1403/01/01', NULL, 1)");
        const auto restore = qScopeGuard([] {
            fRun(QStringLiteral("DELETE FROM Rep.Tbl_DocumentReplica; DELETE FROM Rep.Tbl_DefineServer WHERE "
                                "Company = 1 AND RecNo IN (71, 72, 73)"));
        });
        pDocument(1, 1002, QStringLiteral("1403/02/01"), Cellar, false, {{11, Average, 10}}, {1000});
        pDocument(2, 1002, QStringLiteral("1403/05/01"), Cellar, false, {{21, Average, 10}}, {1000});
        const QString checks = QStringLiteral("SELECT Clr.Fun_PricingChecks('{500}', '{1}', '1403/03/01', true, ?, 1)");
        const QString refusal = QStringLiteral("اسناد قبل از تاریخ قیمت گذاری بطور کامل انتشار نیافته اند");
        QVERIFY(fRun(QStringLiteral(
            "INSERT INTO Rep.Tbl_DefineServer (RecNo, Company, ServerCode, Active, Self, LowID, HighID) VALUES "
            "(71, 1, 1, 0, 1, 1, 1000000), (72, 1, 2, 1, 0, 1000001, 2000000)")));
        QCOMPARE(fValue(checks, {false}), QString());
        QCOMPARE(fValue(incomplete), QStringLiteral("1:0,2:0"));
        QVERIFY(fRun(QStringLiteral("UPDATE Rep.Tbl_DefineServer SET Active = 1 WHERE Company = 1 AND RecNo = 71")));
        QCOMPARE(fValue(checks, {false}), QString());
        QCOMPARE(fValue(QStringLiteral("SELECT Rep.SP_RecordDocumentReplica(1, 72, '{2}')")), QStringLiteral("1"));
        QCOMPARE(fValue(checks, {false}), refusal);
        QCOMPARE(fValue(incomplete), QStringLiteral("1:1,2:0"));
        QCOMPARE(fValue(checks, {true}), QString());
        // (the document after the date is not asked about)
        QCOMPARE(fValue(QStringLiteral("SELECT Rep.SP_RecordDocumentReplica(1, 72, '{1}')")), QStringLiteral("1"));
        QCOMPARE(fValue(checks, {false}), QString());
        QCOMPARE(fValue(incomplete), QStringLiteral("1:0,2:0"));
        QVERIFY(fRunReshaping(QStringLiteral("UPDATE Tbl_Clr_DetailDocument SET PriValue = 12 WHERE DRecNo = 11")));
        QCOMPARE(fValue(checks, {false}), refusal);
        QCOMPARE(fValue(QStringLiteral("SELECT Rep.SP_RecordDocumentReplica(1, 72, '{1}')")), QStringLiteral("1"));
        QCOMPARE(fValue(checks, {false}), QString());
        QVERIFY(fRun(QStringLiteral("INSERT INTO Rep.Tbl_DefineServer (RecNo, Company, ServerCode, Active, Self, "
                                    "LowID, HighID) VALUES (73, 1, 3, 1, 0, 2000001, 3000000)")));
        QCOMPARE(fValue(checks, {false}), QString());
        QCOMPARE(fValue(QStringLiteral("SELECT Rep.SP_RecordDocumentReplica(1, 73, '{2}')")), QStringLiteral("1"));
        QCOMPARE(fValue(checks, {false}), refusal);
        QVERIFY(fValue(QStringLiteral("SELECT Rep.SP_RecordDocumentReplica(1, 71, '{1}')"))
                    .contains(QStringLiteral("سرور انتشار فعال دیگری")));
        QCOMPARE(fConnectAs(1, Pricer, Password), QString());
        QVERIFY(fAsUser(QStringLiteral("SELECT Rep.SP_RecordDocumentReplica(1, 73, '{1}')"))
                    .contains(QStringLiteral("permission denied")));
        QVERIFY(fAsUser(QStringLiteral("SELECT * FROM Rep.Tbl_DocumentReplica")).contains(QStringLiteral("permission denied")));
    }

    // Last year's closing values go into this year's openings of the chosen warehouses: receipts at 100
    // and 140 (10 each) and an issue of 5 at the average 120 leave 15 at 1800, which the opening of 15 takes
    // as its actual price; a second carry finds it priced; a warehouse not chosen keeps its opening
    // unpriced; a user without the right is refused and a list that is no list of keys is refused whole.
    void transferFromLastYear()
    {
        QVERIFY(fRunAsSteps(QStringLiteral(
            "INSERT INTO Tbl_Main_DefineFiscalYear (RecNo, Company, StartFiscalYear, EndFiscalYear) VALUES "
            "(3, 1, '1402/01/01', '1402/12/29');"
            "INSERT INTO Tbl_Clr_HeadDocument (Company, RecNo, DocumentNo, FiscalYear, DocumentDate, DayNo, "
            "IndexDocument, RNCellar, AutoPrice, IndexState, IndexBase) VALUES "
            "(1, 91, 91, '1402/01/01', '1402/05/01', 1, 1002, 500, 0, 3, 0),"
            "(1, 92, 92, '1402/01/01', '1402/06/01', 1, 1002, 500, 0, 3, 0),"
            "(1, 93, 93, '1402/01/01', '1402/07/01', 1, 1122, 500, 1, 2, 0),"
            "(1, 94, 94, '1403/01/01', '1403/01/01', 1, 1001, 500, 0, 2, 1000),"
            "(1, 95, 95, '1403/01/01', '1403/01/01', 1, 1001, 501, 0, 2, 1000);"
            "INSERT INTO Tbl_Clr_DetailDocument (Company, DRecNo, RefRecNo, Row, RNObject, PriValue, Value, "
            "DIndexDocument, DRNCellar, DIndexState) VALUES (1, 911, 91, 1, 1, 10, 10, 1002, 500, 3),"
            "(1, 921, 92, 1, 1, 10, 10, 1002, 500, 3), (1, 931, 93, 1, 1, 5, 5, 1122, 500, 2),"
            "(1, 941, 94, 1, 1, 15, 15, 1001, 500, 2), (1, 951, 95, 1, 1, 3, 3, 1001, 501, 2);"
            "INSERT INTO Tbl_Clr_DetailPrice (RecNo, Company, RefRecNo, IndexKind, Date, Priority, Tot, "
            "SumTot)"
            " VALUES (911, 1, 911, 2, '1402/05/01', 1, 1000, 1000), (921, 1, 921, 2, '1402/06/01', 1, 1400, "
            "1400)")));
        QCOMPARE(fPrice(Cellar, Average, QStringLiteral("1402/12/29")), QStringLiteral("false|"));
        // The pricer reads and prices the openings, whose prices are saved as the user's own.
        QVERIFY(
            fRun(QStringLiteral("INSERT INTO Tbl_Main_DefineAccessUser SELECT 1, ?, unnest(ARRAY[ViewRight, "
                                "PricingRight]) FROM Clr.Tbl_DocumentKindRights WHERE IndexDocument = 1001 "
                                "ON CONFLICT DO NOTHING"),
                 {Pricer}));
        const QString carry =
            QStringLiteral("SELECT Clr.SP_TransferPriceFromLastYear(1, '1403/01/01', '1402/01/01', '%1')");
        const QString prices = QStringLiteral(
            "SELECT coalesce(string_agg(RefRecNo || ':' || trim_scale(Tot), ' ' ORDER BY RefRecNo), '') FROM "
            "Tbl_Clr_DetailPrice WHERE RefRecNo IN (941, 951) AND IndexKind = 2");
        QCOMPARE(fConnectAs(1, NoRights, Password), QString());
        QVERIFY(fAsUser(carry.arg(QStringLiteral("500"))).contains(QStringLiteral("اجازه")));
        QCOMPARE(fConnectAs(1, Pricer, Password), QString());
        QVERIFY(!fAsUser(carry.arg(QStringLiteral("500,x"))).isEmpty());
        QSqlQuery q(QSqlDatabase::database(Connection::Main));
        QVERIFY2(q.exec(carry.arg(QStringLiteral("500"))) && q.next(), qPrintable(q.lastError().text()));
        QCOMPARE(q.value(0).toInt(), 1);
        QVERIFY(q.exec(carry.arg(QStringLiteral("500"))) && q.next());
        QCOMPARE(q.value(0).toInt(), 0);
        pRestoreInstallation();
        QCOMPARE(fValue(prices), QStringLiteral("941:1800"));
        QVERIFY(fRun(QStringLiteral("DELETE FROM Tbl_Main_DefineFiscalYear WHERE RecNo = 3")));
    }

    // A run date after the end of the year the launcher lists is refused on the server, for pricing and
    // take-back alike, even when the next year exists (the run would value that year's documents); the
    // year's last day goes through.
    void runDateAfterYearEnd_data()
    {
        QTest::addColumn<QString>("date");
        QTest::addColumn<bool>("takeBack");
        QTest::addColumn<bool>("refused");
        QTest::newRow("pricing on the year's last day") << QStringLiteral("1403/12/29") << false << false;
        QTest::newRow("pricing in the next year") << QStringLiteral("1404/01/10") << false << true;
        QTest::newRow("take-back in the next year") << QStringLiteral("1404/01/10") << true << true;
    }

    void runDateAfterYearEnd()
    {
        QFETCH(QString, date);
        QFETCH(bool, takeBack);
        QFETCH(bool, refused);
        QVERIFY(fRun(QStringLiteral("INSERT INTO Tbl_Main_DefineFiscalYear (RecNo, Company, StartFiscalYear, "
                                    "EndFiscalYear) VALUES (2, 1, '1404/01/01', '1404/12/29')")));
        pDocument(1, 1002, QStringLiteral("1403/02/01"), Cellar, false, {{11, Average, 10}}, {1000});
        QCOMPARE(fConnectAs(1, Pricer, Password), QString());
        QSqlQuery q(QSqlDatabase::database(Connection::Main));
        QVERIFY(q.prepare(QStringLiteral("SELECT Clr.Fun_PricingChecks('{500}', '{1}', ?, true, ?, "
                                         "p_year => '1403/01/01')")));
        q.addBindValue(date);
        q.addBindValue(takeBack);
        const bool ran = q.exec() && q.next();
        const QString found = ran ? q.value(0).toString() : q.lastError().text();
        pRestoreInstallation();
        QVERIFY(fRun(QStringLiteral("DELETE FROM Tbl_Main_DefineFiscalYear WHERE RecNo = 2")));
        QVERIFY2(ran, qPrintable(found));
        QCOMPARE(found, refused ? QStringLiteral("تاریخ اجرا بعد از پایان سال مالی است.") : QString());
    }

    // Users' roles read the card but never write it, nor its layers or the kept value; they price only
    // with the right, in their own company.
    void usersCannotGetRound()
    {
        pAverageHistory();
        QCOMPARE(fPrice(Cellar, Average), QStringLiteral("false|"));
        QCOMPARE(fConnectAs(1, Pricer, Password), QString());
        for (const QString &sql :
             {QStringLiteral(
                  "INSERT INTO Tbl_Clr_CardexObject (Company, RecNo, Tot, IsPrice) VALUES (1, 9999, 1, 1)"),
              QStringLiteral("UPDATE Tbl_Clr_CardexObject SET Tot = Tot + 1"),
              QStringLiteral("DELETE FROM Tbl_Clr_CardexObject"),
              QStringLiteral("DELETE FROM Tbl_Clr_SubCardex"),
              QStringLiteral("UPDATE Clr.Tbl_StockValue SET Tot = 0"),
              QStringLiteral("SELECT Clr.SP_ObjectPrice_Average(1, 3, '1403/01/01', '1403/12/29', 500, 1, "
                             "'1403/12/29', 2)"),
              QStringLiteral("SELECT Main.SP_SwitchRule('TableRights.dbo.tbl_clr_defineobject', true)"),
              QStringLiteral("SELECT * FROM Clr.SP_PricingBase(1, 3, '1403/01/01', '1403/12/29', 61, 2, 1, 500, "
                             "'{}', 71)"),
              QStringLiteral("SELECT Clr.SP_PricingPriceRows(1, '{71}', '{1}', '{2}')")}) {
            const QString error = fAsUser(sql);
            QVERIFY2(error.contains(QLatin1String("permission denied")),
                     qPrintable(sql + QLatin1Char(' ') + error));
        }
        QCOMPARE(fAsUser(QStringLiteral("SELECT set_config('tarvanel.IsDisableTriggers', '1', false)")),
                 QString());
        QVERIFY(!fAsUser(QStringLiteral("UPDATE Tbl_Clr_CardexObject SET Tot = 0")).isEmpty());
        QCOMPARE(
            fAsUser(QStringLiteral("SELECT * FROM Clr.SP_ObjectPrice_Rollback(500, 1, '1403/01/01', false, "
                                   "true, 2)")),
            QString());
        QCOMPARE(fCard(Average), QString());

        QCOMPARE(fConnectAs(1, NoRights, Password), QString());
        QVERIFY(fAsUser(QStringLiteral("SELECT * FROM Clr.SP_PriceItem(500, 1, '1403/12/29', true)"))
                    .contains(QStringLiteral("اجازه")));
        QVERIFY(
            fAsUser(QStringLiteral("SELECT Clr.SP_ObjectPrice_Rollback(500, 1, '1403/01/01', false, true)"))
                .contains(QStringLiteral("اجازه")));
        for (const QString &sql :
             {QStringLiteral("SELECT Clr.Fun_PricingMustRun(500, 1, '1403/12/29', true, false)"),
              QStringLiteral("SELECT Clr.Fun_PricingChecks('{500}', '{1}', '1403/12/29', true, false)"),
              QStringLiteral("SELECT * FROM Clr.Fun_PricingTransfers('1403/01/01', '1403/12/29')"),
              QStringLiteral("SELECT * FROM Clr.Fun_PricingUnpriced('{500}', '{1}', '1403/12/29')")})
            QVERIFY2(fAsUser(sql).contains(QStringLiteral("اجازه")), qPrintable(sql));

        QCOMPARE(fConnectAs(2, 5, Password), QString());
        QSqlQuery q(QSqlDatabase::database(Connection::Main));
        QVERIFY(q.exec(QStringLiteral("SELECT count(*) FROM Tbl_Clr_CardexObject")) && q.next());
        QCOMPARE(q.value(0).toInt(), 0);
        // The company named is not the session's: the call acts in company 2, which has no such year.
        QVERIFY(fAsUser(QStringLiteral(
                            "SELECT BreakPricing FROM Clr.SP_PriceItem(500, 1, '1403/12/29', true, 1)"))
                    .contains(QStringLiteral("سال مالی")));
        pRestoreInstallation();
        QCOMPARE(fCard(Average), QString());
    }

    // Pricing, its take-back and the rounding of a warehouse need the user's flags on it, on every
    // warehouse the call reaches through transfers too (the second warehouse takes its value from a
    // transfer out of the first): refused calls write nothing; the flag lets the call through.
    void warehouseFlags_data()
    {
        QTest::addColumn<QString>(
            "first"); // the pricer's flags in the first warehouse: P pricing, D take-back
        QTest::addColumn<QString>("second"); // and in the second
        QTest::addColumn<bool>("priced");    // the card priced by the installation first
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QString>("outcome"); // in the error or the result; empty: goes through, writing
        const QString price = QStringLiteral("SELECT BreakPricing || '|' || AllMessages FROM "
                                             "Clr.SP_PriceItem(%1, 1, '1403/12/29', true)");
        const QString takeBack =
            QStringLiteral("SELECT Clr.SP_ObjectPrice_Rollback(500, 1, '1403/01/01', false, "
                           "true)");
        const QString first = QStringLiteral("\"101 انبار الف\" را ندارد.");
        const QString second = QStringLiteral("\"102 انبار ب\" را ندارد.");
        const QString noPricing = QStringLiteral("کاربر اجازه  قیمت گذاری انبار");
        const QString noTakeBack = QStringLiteral("کاربر اجازه  برگشت از قیمت گذاری انبار س");
        QTest::newRow("pricing without the flag") << "D"
                                                  << "PD" << false << price.arg(500) << noPricing + first;
        QTest::newRow("pricing with the flag") << "P"
                                               << "" << false << price.arg(500) << "";
        QTest::newRow("pricing reaching a warehouse without the flag")
            << "D"
            << "P" << false << price.arg(501) << noPricing + first;
        QTest::newRow("take-back without the flag") << "P"
                                                    << "D" << true << takeBack << noTakeBack + first;
        QTest::newRow("take-back reaching a warehouse without the flag")
            << "D"
            << "P" << true << takeBack << noTakeBack + second;
        QTest::newRow("take-back with the flags") << "D"
                                                  << "D" << true << takeBack << "";
        QTest::newRow("rounding without the flag")
            << "D"
            << "PD" << true << QStringLiteral("SELECT Clr.SP_RoundPrice(500, 1, '1403/12/29', true)")
            << noPricing + first;
        QTest::newRow("launcher's pricing checks")
            << "D"
            << "P" << false
            << QStringLiteral("SELECT Clr.Fun_PricingChecks('{501,500}', '{1,1}', '1403/12/29', true, false)")
            << noPricing + first;
        QTest::newRow("launcher's take-back checks")
            << "P"
            << "P" << true
            << QStringLiteral("SELECT Clr.Fun_PricingChecks('{501,500}', '{1,1}', '1403/01/01', true, true)")
            << noTakeBack + second;
        // A flag of a row out of force counts for nothing.
        QTest::newRow("flag of a row out of force") << "P-"
                                                    << "" << false << price.arg(500) << noPricing + first;
    }

    void warehouseFlags()
    {
        QFETCH(QString, first);
        QFETCH(QString, second);
        QFETCH(bool, priced);
        QFETCH(QString, sql);
        QFETCH(QString, outcome);
        pAverageHistory();
        if (priced) {
            QCOMPARE(fPrice(Cellar, Average), QStringLiteral("false|"));
            QCOMPARE(fPrice(OtherCellar, Average), QStringLiteral("false|"));
        }
        const auto flags = [](int cellar, const QString &held) {
            return fRun(QStringLiteral("UPDATE Tbl_Clr_PermissionCellar SET Pricing = ?, Del_Pricing = ?, "
                                       "Active = ? WHERE Company = 1 AND UserID = ? AND RNCellar = ?"),
                        {int(held.contains(u'P')), int(held.contains(u'D')), int(!held.contains(u'-')),
                         Pricer, cellar});
        };
        QVERIFY(flags(Cellar, first) && flags(OtherCellar, second));
        const QString before = fCardRows(Average);
        QCOMPARE(fConnectAs(1, Pricer, Password), QString());
        QString value;
        const QString error = fUserMessage(sql, {}, &value);
        pRestoreInstallation();
        QVERIFY(flags(Cellar, QStringLiteral("PD")) && flags(OtherCellar, QStringLiteral("PD")));
        if (outcome.isEmpty()) {
            QVERIFY2(error.isEmpty() && !value.startsWith(QLatin1String("true")), qPrintable(error + value));
            QVERIFY(fCardRows(Average) != before);
            return;
        }
        QVERIFY2(QString(error + value).contains(outcome), qPrintable(error + u'|' + value));
        QCOMPARE(fCardRows(Average), before);
    }

    // The pricing method changes only for items without a priced issue and outside the asset kind; when one
    // of the items may not change, none does.
    void stylePrice()
    {
        pAverageHistory();
        QCOMPARE(fPrice(Cellar, Average), QStringLiteral("false|"));
        QCOMPARE(fConnectAs(1, Pricer, Password), QString());
        QSqlQuery q(QSqlDatabase::database(Connection::Main));
        QVERIFY(q.exec(QStringLiteral("SELECT array_to_string(Clr.SP_SetStylePrice('{2,1,3}', 2, 1), '|')")));
        QVERIFY(q.next());
        QCOMPARE(q.value(0).toString(),
                 QStringLiteral("کالای \"پیچ\" قیمت گذاری شده است.|روش قیمت گذاری کالای "
                                "\"میز\" شناسایی ویژه می باشد."));
        QCOMPARE(fValue(QStringLiteral("SELECT string_agg(StylePrice || '/' || Standard, ',' ORDER BY RecNo) "
                                       "FROM Tbl_Clr_DefineObject WHERE Company = 1")),
                 QStringLiteral("1/0,2/0,1/0"));
        QVERIFY(q.exec(QStringLiteral("SELECT array_to_string(Clr.SP_SetStylePrice('{2}', 3, 1), '|')")));
        QVERIFY(q.next());
        QCOMPARE(q.value(0).toString(), QString());
        QCOMPARE(fValue(QStringLiteral("SELECT StylePrice || '/' || Standard FROM Tbl_Clr_DefineObject "
                                       "WHERE Company = 1 AND RecNo = 2")),
                 QStringLiteral("3/1"));
        QCOMPARE(fConnectAs(1, NoRights, Password), QString());
        QVERIFY(fAsUser(QStringLiteral("SELECT Clr.SP_SetStylePrice('{2}', 1, 0)"))
                    .contains(QStringLiteral("اجازه")));
    }

    // A batch whose second item stops (a return made from an issue not valued yet): that item is left
    // exactly as it was and named, the batch's other items are written; by either method.
    void batchStopsOneItem_data() { pBatchMethods(); }

    void batchStopsOneItem()
    {
        QFETCH(int, style);
        pBatchItems({21, 22, 23}, style);
        pDocument(101, 1002, QStringLiteral("1403/02/01"), Cellar, false, {{1011, 21, 10}, {1012, 22, 10},
                  {1013, 23, 10}}, {1000, 1100, 1200});
        pDocument(102, 1122, QStringLiteral("1403/02/02"), Cellar, true, {{1021, 21, 4}, {1022, 22, 4},
                  {1023, 23, 4}});
        pDocument(103, 1042, QStringLiteral("1403/02/03"), Cellar, true, {{1032, 22, 2, 1042, 1122}});
        pDocument(104, 1122, QStringLiteral("1403/02/04"), Cellar, true, {{1042, 22, 3}});
        const QString states = fStates(QStringLiteral("Tbl_Clr_DetailDocument"), QStringLiteral("DIndexState"),
                                       QStringLiteral("DRecNo"), QStringLiteral("1012, 1022, 1032, 1042"));
        const QString result =
            fValue(QStringLiteral("SELECT string_agg(format('%s:%s:%s', RNObject, Skipped, BreakPricing), ' ') "
                                  "|| '|' || string_agg(AllMessages, '') FROM Clr.SP_PriceItems(500, "
                                  "ARRAY[21, 22, 23], '1403/12/29', true, 1)"));
        QVERIFY2(result.startsWith(QStringLiteral("21:f:f 22:f:t 23:f:f|")) &&
                     result.contains(QStringLiteral("شماره 103")),
                 qPrintable(result));
        QCOMPARE(fCard(21), QStringLiteral("1011:1000 1021:400"));
        QCOMPARE(fCard(23), QStringLiteral("1013:1200 1023:480"));
        QCOMPARE(fValue(QStringLiteral("SELECT count(*) FROM Tbl_Clr_CardexObject WHERE RNObject = 22")),
                 QStringLiteral("0"));
        QCOMPARE(fStates(QStringLiteral("Tbl_Clr_DetailDocument"), QStringLiteral("DIndexState"),
                         QStringLiteral("DRecNo"), QStringLiteral("1012, 1022, 1032, 1042")),
                 states);
        QCOMPARE(fStates(QStringLiteral("Tbl_Clr_DetailDocument"), QStringLiteral("DIndexState"),
                         QStringLiteral("DRecNo"), QStringLiteral("1021, 1023")),
                 QStringLiteral("3,3"));
        // The issues' header keeps a row below priced.
        QCOMPARE(fStates(QStringLiteral("Tbl_Clr_HeadDocument"), QStringLiteral("IndexState"),
                         QStringLiteral("RecNo"), QStringLiteral("101, 102, 103, 104")),
                 QStringLiteral("3,2,2,2"));
        QCOMPARE(fValueDrift(), QString());
    }

    // A batch whose write fails (a header of the second item held elsewhere past the lock's time-out) is
    // valued again item by item: the first item is written, the second named with its error and left as it
    // was, and the batch ends there: the third is neither written nor returned.
    void batchEndsAtAFailure()
    {
        pBatchItems({21, 22, 23}, 1);
        for (int k = 1; k <= 3; ++k) {
            pDocument(200 + 2 * k - 1, 1002, QStringLiteral("1403/02/01"), Cellar, false,
                      {{2000 + 20 * k + 1, 20 + k, 10}}, {1000});
            pDocument(200 + 2 * k, 1122, QStringLiteral("1403/02/02"), Cellar, true,
                      {{2000 + 20 * k + 2, 20 + k, 4}});
        }
        QCOMPARE(fBatchWhileHeld(QStringLiteral("SELECT 1 FROM Tbl_Clr_HeadDocument WHERE RecNo = 204 FOR UPDATE")),
                 QStringLiteral("21:f: 22:f:55P03"));
        QCOMPARE(fCard(21), QStringLiteral("2021:1000 2022:400"));
        QCOMPARE(fValue(QStringLiteral("SELECT count(*) FROM Tbl_Clr_CardexObject WHERE RNObject IN (22, 23)")),
                 QStringLiteral("0"));
        QCOMPARE(fStates(QStringLiteral("Tbl_Clr_DetailDocument"), QStringLiteral("DIndexState"),
                         QStringLiteral("DRecNo"), QStringLiteral("2022, 2042, 2062")),
                 QStringLiteral("3,2,2"));
        QCOMPARE(fValueDrift(), QString());
    }

    // A deferred item that fails in its own valuation (the second, whose surplus row takes price-row keys
    // held elsewhere past the lock's time-out): the deferred items before it are written, it is left as it
    // was, and the third, checked and locked with them, is neither valued nor returned.
    void batchEndsAtAFailureInAValuation()
    {
        pBatchItems({21, 22, 23}, 1);
        for (int k = 1; k <= 3; ++k) {
            pDocument(300 + k, 1002, QStringLiteral("1403/02/01"), Cellar, false, {{3000 + 10 * k + 1, 20 + k, 10}},
                      {1000});
            pDocument(310 + k, 1122, QStringLiteral("1403/02/02"), Cellar, true, {{3000 + 10 * k + 2, 20 + k, 4}});
        }
        pDocument(320, 1012, QStringLiteral("1403/02/03"), Cellar, true, {{3201, 22, 2}});
        // (the price rows' counter there to be held)
        QVERIFY(!fValue(QStringLiteral("SELECT Main.Fun_TakeKeys(1, 'dbo', 'Tbl_Clr_DetailPrice', 1)")).isEmpty());
        QCOMPARE(fBatchWhileHeld(QStringLiteral("SELECT 1 FROM Main.Tbl_GeneratePK WHERE Company = 1 AND SchemaName = "
                                                "'dbo' AND TableName = 'tbl_clr_detailprice' FOR UPDATE")),
                 QStringLiteral("21:f: 22:f:55P03"));
        QCOMPARE(fCard(21), QStringLiteral("3011:1000 3012:400"));
        QCOMPARE(fValue(QStringLiteral("SELECT count(*) FROM Tbl_Clr_CardexObject WHERE RNObject IN (22, 23)")),
                 QStringLiteral("0"));
        QCOMPARE(fValue(QStringLiteral("SELECT count(*) FROM Tbl_Clr_DetailPrice WHERE RefRecNo = 3201")),
                 QStringLiteral("0"));
        QCOMPARE(fStates(QStringLiteral("Tbl_Clr_DetailDocument"), QStringLiteral("DIndexState"),
                         QStringLiteral("DRecNo"), QStringLiteral("3012, 3022, 3032, 3201")),
                 QStringLiteral("3,2,2,2"));
        QCOMPARE(fValueDrift(), QString());
        // The items left as they were are priced by the next run.
        QCOMPARE(fValue(QStringLiteral("SELECT string_agg(format('%s:%s', RNObject, coalesce(Failure, AllMessages)), "
                                       "' ' ORDER BY RNObject) FROM Clr.SP_PriceItems(500, ARRAY[22, 23], "
                                       "'1403/12/29', true, 1)")),
                 QStringLiteral("22: 23:"));
        QCOMPARE(fCard(23), QStringLiteral("3031:1000 3032:400"));
    }

    // The station a run is narrowed to is the run's own: a user's role that sets a session setting or makes
    // the station's table first does not narrow the pricing (the issue is valued with the receipt).
    void stationIsTheRuns()
    {
        pBatchItems({21}, 1);
        pDocument(101, 1002, QStringLiteral("1403/02/01"), Cellar, false, {{1011, 21, 10}}, {1000});
        pDocument(102, 1122, QStringLiteral("1403/02/02"), Cellar, true, {{1021, 21, 4}});
        QCOMPARE(fConnectAs(1, Pricer, Password), QString());
        QCOMPARE(fAsUser(QStringLiteral("SET tarvanel.pricing_station = '7'; SELECT * FROM "
                                        "Clr.SP_PriceItems(500, ARRAY[21], '1403/12/29', true)")),
                 QString());
        pRestoreInstallation();
        QCOMPARE(fCard(21), QStringLiteral("1011:1000 1021:400"));
        QCOMPARE(fConnectAs(1, Pricer, Password), QString());
        QCOMPARE(fAsUser(QStringLiteral("CREATE TEMP TABLE Tmp_Clr_PricingStation (Station integer NOT NULL); "
                                        "INSERT INTO Tmp_Clr_PricingStation VALUES (7)")),
                 QString());
        QVERIFY(fAsUser(QStringLiteral("SELECT * FROM Clr.SP_PriceItems(500, ARRAY[21], '1403/12/29', true)"))
                    .contains(QStringLiteral("بیرون از برنامه")));
        pRestoreInstallation();
    }

    // Whether an item's writes wait for its batch is the batch's own mark: a user's role can neither set it
    // in the batch's table nor make that table first to hold back the pricing's writes.
    void batchMarkIsTheBatchs()
    {
        pBatchItems({21}, 1);
        pDocument(101, 1002, QStringLiteral("1403/02/01"), Cellar, false, {{1011, 21, 10}}, {1000});
        pDocument(102, 1122, QStringLiteral("1403/02/02"), Cellar, true, {{1021, 21, 4}});
        QCOMPARE(fConnectAs(1, Pricer, Password), QString());
        QCOMPARE(fAsUser(QStringLiteral("SELECT * FROM Clr.SP_PriceItems(500, ARRAY[21], '1403/12/29', true)")),
                 QString());
        QVERIFY(fAsUser(QStringLiteral("INSERT INTO pg_temp.Tmp_Clr_PricingBatch VALUES (true)"))
                    .contains(QStringLiteral("permission denied")));
        QCOMPARE(fConnectAs(1, Pricer, Password), QString());
        QCOMPARE(fAsUser(QStringLiteral("CREATE TEMP TABLE Tmp_Clr_PricingBatch (Deferred boolean); INSERT INTO "
                                        "Tmp_Clr_PricingBatch VALUES (true)")),
                 QString());
        QVERIFY(fAsUser(QStringLiteral("SELECT * FROM Clr.SP_PriceItems(500, ARRAY[21], '1403/12/29', true)"))
                    .contains(QStringLiteral("بیرون از برنامه")));
        QVERIFY(fAsUser(QStringLiteral("SELECT * FROM Clr.SP_PriceItem(500, 21, '1403/12/29', true)"))
                    .contains(QStringLiteral("بیرون از برنامه")));
        pRestoreInstallation();
        QCOMPARE(fCard(21), QStringLiteral("1011:1000 1021:400"));
    }

    // The deferred items' walks the batch reads at once are the batch's own: a user's role can neither write
    // them in the batch's table nor make that table first with walks of its own (which would value the issue
    // at what the role wrote).
    void batchWalksAreTheBatchs()
    {
        pBatchItems({21}, 1);
        pDocument(101, 1002, QStringLiteral("1403/02/01"), Cellar, false, {{1011, 21, 10}}, {1000});
        pDocument(102, 1122, QStringLiteral("1403/02/02"), Cellar, true, {{1021, 21, 4}});
        QCOMPARE(fConnectAs(1, Pricer, Password), QString());
        QCOMPARE(fAsUser(QStringLiteral("SELECT * FROM Clr.SP_PriceItems(500, ARRAY[21], '1403/01/01', true)")),
                 QString());
        QVERIFY(fAsUser(QStringLiteral("INSERT INTO pg_temp.Tmp_Clr_PricingWalks (RNCellar, RNObject) VALUES "
                                       "(500, 21)"))
                    .contains(QStringLiteral("permission denied")));
        QCOMPARE(fConnectAs(1, Pricer, Password), QString());
        QCOMPARE(fAsUser(QStringLiteral(
                     "CREATE TEMP TABLE Tmp_Clr_PricingWalks (RNCellar integer, RNObject integer, Fiscal varchar, "
                     "Date varchar, Walk Clr.Typ_PricingWalk[]); INSERT INTO Tmp_Clr_PricingWalks SELECT 500, 21, "
                     "'1403/01/01', '1403/12/29', ARRAY[ROW(1011, 1002, true, NULL, NULL, 10, 0, 10, 3, "
                     "'1403/02/01', 1, 9000, 0, 0, NULL, false, NULL, NULL, NULL, NULL, false), ROW(1021, 1122, "
                     "false, NULL, NULL, 4, 0, 4, 2, '1403/02/02', 1, 0, 0, 0, NULL, false, NULL, NULL, NULL, "
                     "NULL, false)]::Clr.Typ_PricingWalk[]")),
                 QString());
        QVERIFY(fAsUser(QStringLiteral("SELECT * FROM Clr.SP_PriceItems(500, ARRAY[21], '1403/12/29', true)"))
                    .contains(QStringLiteral("بیرون از برنامه")));
        pRestoreInstallation();
        QCOMPARE(fValue(QStringLiteral("SELECT count(*) FROM Tbl_Clr_CardexObject WHERE RNObject = 21")),
                 QStringLiteral("0"));
        QCOMPARE(fPrice(Cellar, 21), QStringLiteral("false|"));
        QCOMPARE(fCard(21), QStringLiteral("1011:1000 1021:400"));
    }

    // The same history for two sets of three items, sharing their documents: the first set priced in one
    // batch, the second item by item, give the same card rows, layer records, rankings and states; also
    // when the middle item is valued on its own between the deferred ones (a transfer's receipt from the
    // other warehouse, which is valued on the way).
    void batchEqualsOneByOne_data()
    {
        QTest::addColumn<int>("style");
        QTest::addColumn<bool>("alone");
        QTest::newRow("moving average") << 1 << false;
        QTest::newRow("FIFO") << 2 << false;
        QTest::newRow("moving average, middle item on its own") << 1 << true;
        QTest::newRow("FIFO, middle item on its own") << 2 << true;
    }

    void batchEqualsOneByOne()
    {
        QFETCH(int, style);
        QFETCH(bool, alone);
        for (const int set : {3, 4}) {
            const int item = set * 10 + 1;
            pBatchItems({item, item + 1, item + 2}, style);
            // Row k of document d of a set: set * 1000 + d * 10 + k, of item set * 10 + k.
            const auto rows = [&](int doc, const QList<int> &qtys, int base = 0) {
                QList<Row> list;
                for (int k = 1; k <= 3; ++k)
                    list.append({set * 1000 + doc * 10 + k, set * 10 + k, qtys.at(k - 1),
                                 base ? set * 1000 + base * 10 + k : 0, base ? 1122 : 0});
                return list;
            };
            pDocument(set * 100 + 1, 1002, QStringLiteral("1403/02/01"), Cellar, false, rows(1, {10, 10, 10}),
                      {1000, 1100, 1200});
            pDocument(set * 100 + 2, 1122, QStringLiteral("1403/02/02"), Cellar, true, rows(2, {4, 5, 6}));
            pDocument(set * 100 + 3, 1002, QStringLiteral("1403/02/03"), Cellar, false, rows(3, {10, 10, 10}),
                      {1300, 1250, 1234});
            pDocument(set * 100 + 4, 1122, QStringLiteral("1403/02/04"), Cellar, true, rows(4, {8, 9, 11}));
            pDocument(set * 100 + 5, 1042, QStringLiteral("1403/02/05"), Cellar, true, rows(5, {2, 3, 1}, 4));
            pDocument(set * 100 + 6, 1122, QStringLiteral("1403/02/06"), Cellar, true, rows(6, {5, 5, 3}));
            if (alone) {
                const int item = set * 10 + 2;
                pDocument(set * 100 + 7, 1002, QStringLiteral("1403/02/01"), OtherCellar, false,
                          {{set * 1000 + 72, item, 10}}, {900});
                pDocument(set * 100 + 8, 1126, QStringLiteral("1403/02/02"), OtherCellar, true,
                          {{set * 1000 + 82, item, 4}});
                pDocument(set * 100 + 9, 1007, QStringLiteral("1403/02/02"), Cellar, true,
                          {{set * 1000 + 92, item, 4, set * 1000 + 82, 1126}});
            }
        }
        QCOMPARE(fValue(QStringLiteral("SELECT string_agg(AllMessages, '') || count(*) FROM "
                                       "Clr.SP_PriceItems(500, ARRAY[31, 32, 33], '1403/12/29', true, 1)")),
                 QStringLiteral("3"));
        for (const int item : {41, 42, 43})
            QCOMPARE(fPrice(Cellar, item), QStringLiteral("false|"));
        for (int k = 1; k <= 3; ++k) {
            const QString batch = fItemRecord(30 + k, 3);
            // (six card rows, and the transfer's three)
            QVERIFY2(batch.count(QLatin1Char('/')) == (alone && k == 2 ? 45 : 30), qPrintable(batch));
            QCOMPARE(batch, fItemRecord(40 + k, 4));
        }
        QCOMPARE(fValue(QStringLiteral("SELECT string_agg(format('%s:%s:%s', RecNo % 100, IndexState, PricerID), "
                                       "' ' ORDER BY RecNo % 100, RecNo) FROM Tbl_Clr_HeadDocument WHERE RecNo "
                                       "BETWEEN 301 AND 309")),
                 fValue(QStringLiteral("SELECT string_agg(format('%s:%s:%s', RecNo % 100, IndexState, PricerID), "
                                       "' ' ORDER BY RecNo % 100, RecNo) FROM Tbl_Clr_HeadDocument WHERE RecNo "
                                       "BETWEEN 401 AND 409")));
        QCOMPARE(fValueDrift(), QString());
    }

    // Pricing moves the record version of each document it changes once, whether it sets its rows' and
    // header's states or its rows' alone (an issue of two items priced for one), and none of one it leaves
    // as it was (the receipt priced by hand): a window that read a changed document before the run has its
    // save refused, one that reads it again saves; a user's role cannot let the version triggers pass.
    void versionsMoveOnce_data()
    {
        QTest::addColumn<int>("style");
        QTest::addColumn<bool>("batch");
        QTest::newRow("moving average, in a batch") << 1 << true;
        QTest::newRow("FIFO, in a batch") << 2 << true;
        QTest::newRow("moving average, on its own") << 1 << false;
    }

    void versionsMoveOnce()
    {
        QFETCH(int, style);
        QFETCH(bool, batch);
        pBatchItems({21, 22}, style);
        pDocument(101, 1002, QStringLiteral("1403/02/01"), Cellar, false, {{1011, 21, 10}, {1012, 22, 10}},
                  {1000, 2000});
        pDocument(102, 1122, QStringLiteral("1403/02/02"), Cellar, true, {{1021, 21, 4}});
        pDocument(103, 1122, QStringLiteral("1403/02/03"), Cellar, true, {{1031, 21, 2}, {1032, 22, 3}});
        const QString versions = QStringLiteral(
            "SELECT string_agg(Main.Fun_RecordVersion('clr.document', 1, ARRAY[d::text])::text, ' ' ORDER BY d) "
            "FROM unnest(ARRAY[101, 102, 103]) d");
        const QStringList before = fValue(versions).split(u' ');
        QCOMPARE(batch ? fValue(QStringLiteral("SELECT string_agg(AllMessages, '') || count(*) FROM "
                                               "Clr.SP_PriceItems(500, ARRAY[21], '1403/12/29', true, 1)"))
                       : fPrice(Cellar, 21),
                 batch ? QStringLiteral("1") : QStringLiteral("false|"));
        QCOMPARE(fStates(QStringLiteral("Tbl_Clr_HeadDocument"), QStringLiteral("IndexState"),
                         QStringLiteral("RecNo"), QStringLiteral("101, 102, 103")),
                 QStringLiteral("3,3,2"));
        QCOMPARE(fStates(QStringLiteral("Tbl_Clr_DetailDocument"), QStringLiteral("DIndexState"),
                         QStringLiteral("DRecNo"), QStringLiteral("1021, 1031, 1032")),
                 QStringLiteral("3,3,2"));
        const QStringList after = fValue(versions).split(u' ');
        QCOMPARE(after.size(), 3);
        const QList<int> moved = {1, 2};
        for (int i = 0; i < 3; ++i)
            QCOMPARE(after.at(i).toLongLong() - before.at(i).toLongLong(), moved.contains(i) ? 1 : 0);
        QCOMPARE(fConnectAs(1, Pricer, Password), QString());
        // Only the system's own run lets the documents' version triggers pass.
        QVERIFY(fAsUser(QStringLiteral("SELECT Main.SP_SwitchRule('Main.RecordVersion.clr.document', true)"))
                    .contains(QStringLiteral("permission denied")));
        QVERIFY(
            fAsUser(QStringLiteral("SELECT RuleSwitch.SP_Switch('Main.RecordVersion.clr.document', true)"))
                .contains(QStringLiteral("permission denied")));
        const QString check = QStringLiteral("SELECT Main.SP_CheckRecordVersion('clr.document', 1, ARRAY['%1'], %2)");
        for (const int i : moved)
            QVERIFY(fAsUser(check.arg(101 + i).arg(before.at(i)))
                        .contains(QStringLiteral("این سند در جای دیگر تغییر یافته است")));
        for (int i = 0; i < 3; ++i)
            QCOMPARE(fAsUser(check.arg(101 + i).arg(after.at(i))), QString());
        pRestoreInstallation();
    }

    // The stock card keeps each row's reference, its kind and its counterpart as its document gives them,
    // whoever writes it: a batch's pricing gives them in its own insert; a direct write that leaves them out
    // has them filled, and one whose given or left-out references are not the document's is refused whole.
    void cardReferences()
    {
        pDocument(1, 1002, QStringLiteral("1403/02/01"), Cellar, false, {{11, Average, 10}}, {1000});
        // A counterpart on a header, another on one of its rows; a base's number on a row.
        Row own{22, Average, 1};
        own.Counterpart = 71;
        Row based{31, Average, 2, 21, 1122};
        based.BaseNo = 2;
        pDocument(2, 1122, QStringLiteral("1403/02/05"), Cellar, true, {{21, Average, 4}, own}, {}, 0, 70);
        pDocument(3, 1042, QStringLiteral("1403/02/06"), Cellar, true, {based});
        QCOMPARE(fValue(QStringLiteral("SELECT string_agg(AllMessages, '') || count(*) FROM "
                                       "Clr.SP_PriceItems(500, ARRAY[1], '1403/12/29', true, 1)")),
                 QStringLiteral("1"));
        const QString references = QStringLiteral(
            "SELECT string_agg(format('%s:%s/%s/%s', RefDRecNo, ReferenceNo, ReferenceKind, RNFormal), ' ' "
            "ORDER BY RefDRecNo, RecNo) FROM Tbl_Clr_CardexObject WHERE Company = 1 AND RecNo < 9000");
        QCOMPARE(fValue(references), QStringLiteral("11:// 21://70 22://71 31:2/1122/"));

        struct Write
        {
            const char *name;
            QString sql;
            QString outcome;    // the card rows written, or the refusal
            bool said = false; // the writer says it gives them
        };
        const QString insert = QStringLiteral("INSERT INTO Tbl_Clr_CardexObject (Company, RecNo, RefDRecNo, Tot, "
                                              "IsPrice, ReferenceNo, ReferenceKind, RNFormal) VALUES ");
        const QString refused = QStringLiteral("مرجع یا طرف حساب ردیف کاردکس با ردیف سند آن یکی نیست.");
        const QList<Write> writes = {
            {"left out: filled", insert + QStringLiteral("(1, 9001, 22, 0, 0, NULL, NULL, NULL), "
                                                         "(1, 9002, 31, 0, 0, NULL, NULL, NULL)"),
             QStringLiteral("22://71 31:2/1122/")},
            {"given right", insert + QStringLiteral("(1, 9001, 21, 0, 0, NULL, NULL, 70)"),
             QStringLiteral("21://70")},
            {"another counterpart", insert + QStringLiteral("(1, 9001, 21, 0, 0, NULL, NULL, 71)"), refused},
            {"another number among right rows", insert + QStringLiteral("(1, 9001, 22, 0, 0, NULL, NULL, 71), "
                                                                        "(1, 9002, 31, 0, 0, 3, 1122, NULL)"),
             refused},
            {"a reference the row has not", insert + QStringLiteral("(1, 9001, 11, 0, 0, 5, 1002, NULL)"), refused},
            // The setting a writer that gives them sets spares only the filling, never the check.
            {"left out, said to be given", insert + QStringLiteral("(1, 9001, 22, 0, 0, NULL, NULL, NULL)"), refused,
             true},
        };
        for (const Write &write : writes) {
            QVERIFY(fRun(QStringLiteral("BEGIN")));
            if (write.said)
                QVERIFY(fRun(QStringLiteral("SELECT set_config('clr.cardex_references', 'given', true)")));
            QString outcome = fValue(write.sql);
            if (outcome.startsWith(u'<'))
                outcome = outcome.section(QStringLiteral("ERROR:  "), 1).section(u'\n', 0, 0);
            else
                outcome = fValue(QString(references).replace(QStringLiteral("RecNo < 9000"),
                                                             QStringLiteral("RecNo > 9000")));
            QVERIFY(fRun(QStringLiteral("ROLLBACK")));
            QVERIFY2(outcome == write.outcome, qPrintable(QString::fromLatin1(write.name) + u' ' + outcome));
        }
        QCOMPARE(fValue(references), QStringLiteral("11:// 21://70 22://71 31:2/1122/"));
        // Only the system's own flush spares its insert the check.
        QCOMPARE(fConnectAs(1, Pricer, Password), QString());
        QVERIFY(fAsUser(QStringLiteral("SELECT Main.SP_SwitchRule('Clr.CardexReferences', true)"))
                    .contains(QStringLiteral("permission denied")));
        pRestoreInstallation();
    }

private:
    // The methods whose items a batch values and writes together.
    static void pBatchMethods()
    {
        QTest::addColumn<int>("style");
        QTest::newRow("moving average") << 1;
        QTest::newRow("FIFO") << 2;
    }

    static void pBatchItems(const QList<int> &items, int style)
    {
        for (const int item : items)
            QVERIFY(fRun(QStringLiteral("INSERT INTO Tbl_Clr_DefineObject (RecNo, Company, CodeObject, NameObject, "
                                        "RNScruple, StylePrice) VALUES (?, 1, ?, ?, 101, ?)"),
                         {item, QStringLiteral("B%1").arg(item), QStringLiteral("کالای %1").arg(item), style}));
    }

    // What pricing left of an item of a set (keys of its rows less set * 1000): its card rows (row, kind,
    // amount, quantity, base, ranking), their layer records (layer, row, quantity, amount, ratio) and the
    // states of its rows.
    static QString fItemRecord(int item, int set)
    {
        return fValue(
            QStringLiteral(
                "SELECT (SELECT string_agg(format('%s/%s/%s/%s/%s/%s', x.RefDRecNo - :off, x.IndexKind, "
                "trim_scale(x.Tot), trim_scale(x.PriValue), x.RefDRecNoBase - :off, x.Ranking), ' ' ORDER BY "
                "x.RefDRecNo, x.IndexKind, x.Tot) FROM Tbl_Clr_CardexObject x WHERE x.Company = 1 AND "
                "x.RNObject = :item AND x.IsPrice = 1) || ' | ' || coalesce((SELECT string_agg("
                "format('%s:%s:%s:%s:%s', s.RefGroup - :off, y.RefDRecNo - :off, trim_scale(s.PriQty), trim_scale(s.Tot), s.Ratio), ' ' "
                "ORDER BY y.RefDRecNo, s.RefGroup, s.Tot) FROM Tbl_Clr_SubCardex s JOIN Tbl_Clr_CardexObject y ON "
                "y.Company = s.Company AND y.RecNo = s.RefCardex WHERE y.RNObject = :item), '') || ' | ' || "
                "(SELECT string_agg(d.DIndexState::text, ',' ORDER BY d.DRecNo) FROM Tbl_Clr_DetailDocument d "
                "WHERE d.Company = 1 AND d.RNObject = :item)")
                .replace(QStringLiteral(":off"), QString::number(set * 1000))
                .replace(QStringLiteral(":item"), QString::number(item)));
    }

    // The history of an item (the average item unless named): receipts at 100, 130 and 100 in the first
    // warehouse, issues of 7, 8 and 5, a transfer of 3 to the second warehouse (which issues 1 of them), and
    // a return of 2 from the issue of 8.
    static void pAverageHistory(int item = Average)
    {
        pDocument(1, 1002, QStringLiteral("1403/02/01"), Cellar, false, {{11, item, 10}}, {1000});
        pDocument(2, 1002, QStringLiteral("1403/02/05"), Cellar, false, {{21, item, 10}}, {1300});
        pDocument(3, 1122, QStringLiteral("1403/02/10"), Cellar, true, {{31, item, 7}});
        pDocument(4, 1126, QStringLiteral("1403/02/12"), Cellar, true, {{41, item, 3}});
        pDocument(10, 1007, QStringLiteral("1403/02/12"), OtherCellar, true, {{42, item, 3, 41, 1126}});
        pDocument(11, 1122, QStringLiteral("1403/02/13"), OtherCellar, true, {{43, item, 1}});
        pDocument(5, 1002, QStringLiteral("1403/02/15"), Cellar, false, {{51, item, 7}}, {700});
        pDocument(6, 1122, QStringLiteral("1403/02/20"), Cellar, true, {{61, item, 8}});
        pDocument(7, 1042, QStringLiteral("1403/02/25"), Cellar, true, {{71, item, 2, 61, 1122}});
        pDocument(8, 1122, QStringLiteral("1403/03/01"), Cellar, true, {{81, item, 5}});
    }
};

QTEST_MAIN(tst_PricingServer)
#include "tst_pricingserver.moc"
