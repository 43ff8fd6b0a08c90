#include "TestDatabase.h"
#include "UserRoles.h"
#include "data/Session.h"

#include <QTest>

using namespace UserRoles;

namespace {
constexpr int Cellar = 500;
constexpr int OtherCellar = 501;
constexpr int Item = 1;
constexpr int Standard = 2;
// Accounts: stock, consumption, the supplier, the transfers' clearing account, the surplus's counterpart and
// the purchase-return difference (fixed role 17).
constexpr int Stock = 10;
constexpr int Usage = 20;
constexpr int Supplier = 30;
constexpr int Clearing = 80;
constexpr int Surplus = 90;
constexpr int ReturnDifference = 70;

struct Row
{
    int DRecNo;
    int Object;
    int Qty;
    int Price = 0;    // a price typed by hand (0: none, the row is valued by the run)
    int Base = 0;     // the row it was made from, and that row's kind
    int BaseKind = 0;
};

// A document of the company's year (key, number and day number recNo) with its rows, each with its own
// account; a price typed by hand becomes the row's actual price row. Documents priced by hand are saved
// priced (state 3), the others confirmed (2); priceMethod 2 values a surplus at the last purchase.
void pDocument(int recNo, int kind, const QString &date, int cellar, int account, const QList<Row> &rows,
               int priceMethod = 0)
{
    bool byHand = false;
    for (const Row &r : rows)
        byHand = byHand || r.Price > 0;
    QVERIFY(fRun(QStringLiteral("INSERT INTO Tbl_Clr_HeadDocument (Company, RecNo, DocumentNo, FiscalYear, "
                                "DocumentDate, DayNo, IndexDocument, RNCellar, AutoPrice, IndexState, PriceMethod) "
                                "VALUES (1, ?, ?, '1403/01/01', ?, ?, ?, ?, ?, ?, ?)"),
                 {recNo, recNo, date, recNo, kind, cellar, byHand ? 0 : 1, byHand ? 3 : 2,
                  priceMethod ? QVariant(priceMethod) : QVariant()}));
    for (qsizetype i = 0; i < rows.size(); ++i) {
        const Row &r = rows.at(i);
        QVERIFY(fRun(QStringLiteral("INSERT INTO Tbl_Clr_DetailDocument (Company, DRecNo, RefRecNo, Row, RNObject, "
                                    "PriValue, Value, DIndexDocument, DRNCellar, DIndexState, RecNoAdvert, "
                                    "IndexAdvert, AccRNMoein) VALUES (1, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                     {r.DRecNo, recNo, int(i + 1), r.Object, r.Qty, r.Qty, kind, cellar, byHand ? 3 : 2,
                      r.Base ? QVariant(r.Base) : QVariant(), r.BaseKind ? QVariant(r.BaseKind) : QVariant(),
                      account}));
        if (r.Price > 0)
            QVERIFY(fRun(QStringLiteral("INSERT INTO Tbl_Clr_DetailPrice (RecNo, Company, RefRecNo, IndexKind, "
                                        "Date, Priority, Tot, SumTot) VALUES (?, 1, ?, 2, ?, 1, ?, ?)"),
                         {r.DRecNo, r.DRecNo, date, r.Price, r.Price}));
    }
}

// Prices an item in a warehouse as the installation: empty when it went through, else "break|messages".
QString fPrice(int cellar, int object, bool actual = true)
{
    const QString result = fValue(
        QStringLiteral("SELECT BreakPricing::text || '|' || AllMessages FROM Clr.SP_PriceItem(?, ?, "
                       "'1403/12/29', ?, 1)"),
        {cellar, object, actual});
    return result == QLatin1String("false|") ? QString() : result;
}

// The item's stock-card rows, "row/price kind/amount" in row and kind order (trailing zeros dropped).
QString fCardRows(int object)
{
    return fValue(QStringLiteral("SELECT string_agg(format('%s/%s/%s', RefDRecNo, IndexKind, trim_scale(Tot)), ' ' "
                                 "ORDER BY RefDRecNo, IndexKind) FROM Tbl_Clr_CardexObject WHERE Company = 1 AND "
                                 "RNObject = ? AND IsPrice = 1"),
                  {object});
}

// The item's FIFO layer records, "row>layer:quantity:amount" in row and layer order.
QString fLayers(int object)
{
    return fValue(QStringLiteral(
                      "SELECT string_agg(format('%s>%s:%s:%s', x.RefDRecNo, s.RefGroup, trim_scale(s.PriQty), "
                      "trim_scale(s.Tot)), ' ' ORDER BY x.RefDRecNo, s.RefGroup) FROM Tbl_Clr_SubCardex s "
                      "JOIN Tbl_Clr_CardexObject x ON x.Company = s.Company AND x.RecNo = s.RefCardex "
                      "WHERE s.Company = 1 AND x.RNObject = ?"),
                  {object});
}
} // namespace

// A hand-made history of one company valued by the run's server engines and posted to the ledger, against
// figures worked by hand: a standard item, a surplus valued at the last purchase, a transfer between two
// warehouses and a return to the supplier at its purchase's value, by moving average and by FIFO.
class tst_PricingAcceptance : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        TestDatabase::pCreate();
        Session.CompanyCode = 1;
        QVERIFY(fRunAsSteps(QStringLiteral(
            "INSERT INTO Tbl_Main_DefineCompany (CompanyID, NameCompany) VALUES (1, 'یک');"
            "INSERT INTO Tbl_Main_DefineFiscalYear (RecNo, Company, FiscalYear, StartFiscalYear, EndFiscalYear)"
            " VALUES (1, 1, '1403', '1403/01/01', '1403/12/29');"
            "INSERT INTO Tbl_Main_FiscalYearNumber (Company, RecNo, StartFiscalYear, Automatic, StartNumber, "
            "EndNumber) VALUES (1, 1, '1403/01/01', 1, 1, 99999);"
            "INSERT INTO Tbl_Main_DocumentNumber (Company, RecNo, IndexDocument) VALUES (1, 1, 400);"
            "INSERT INTO Tbl_Acc_DefineMoein (Company, RecNo, CodeMoein, NameMoein, Formal, Active) VALUES"
            " (1, 10, '1101', 'موجودی', '', 1), (1, 20, '8101', 'مصرف', '', 1), (1, 30, '3101', 'بستانکار', '', 1),"
            " (1, 70, '8201', 'تفاوت برگشت از خرید', '', 1), (1, 80, '1901', 'واسط انتقالی', '', 1),"
            " (1, 90, '7101', 'اضافات انبار', '', 1);"
            "INSERT INTO Tbl_Clr_DefineObject (RecNo, Company, CodeObject, NameObject, RNScruple, StylePrice, "
            "Standard) VALUES (1, 1, '1001', 'پیچ', 101, 1, 0), (2, 1, '1002', 'پیچ استاندارد', 101, 1, 1);"
            "INSERT INTO Tbl_Clr_DefineCellar (RecNo, Company, CodeCellar, NameCellar, CodeFormal)"
            " VALUES (500, 1, '101', 'انبار الف', '001'), (501, 1, '102', 'انبار ب', '002');"
            "INSERT INTO Tbl_Clr_DefineCellarKind (RecNo, Company, CodeKind, NameKind, IsAllCellar, IsAsset)"
            " VALUES (1, 1, '1', 'مواد', 0, 0);"
            "INSERT INTO Tbl_Clr_DefineGroupObject (RecNo, Company, RNChild, CodeGroup, NameGroup) VALUES"
            " (7, 1, 0, '101', 'قطعات');"
            "INSERT INTO Tbl_Clr_GroupObject (Company, RNObject, RNGroup) VALUES (1, 1, 7), (1, 2, 7);"
            "INSERT INTO Tbl_Clr_CellarKindMoein (RecNo, Company, KindOfService, RNGroup, RNMoein1) VALUES"
            " (1, 1, 1, 7, 10);"
            "INSERT INTO Tbl_Clr_DefineFixMoein (Company, RecNo, NameFix, RNMoein) VALUES"
            " (1, 2, 'واسط انتقالي بين انبارها', 80), (1, 17, 'تفاوت بهای برگشت از خرید', 70);"
            // The standard item's rates of the year: standard 120, actual 110.
            "INSERT INTO Tbl_Clr_StandardPeriod (RecNo, Company, FiscalYear, Name, StartDate, EndDate, IsActive)"
            " VALUES (900, 1, '1403/01/01', 'سال', '1403/01/01', '1403/12/29', 1);"
            "INSERT INTO Tbl_Clr_StandardRate (RecNo, Company, RNPeriod, RNObject, PriStandardRate, "
            "PriActualRate) VALUES (1, 1, 900, 2, 120, 110)")));
    }

    void cleanupTestCase()
    {
        pRestoreInstallation();
        TestDatabase::pDrop();
    }

    void init()
    {
        pRestoreInstallation();
        QVERIFY(fRunAsSteps(QStringLiteral(
            "TRUNCATE Tbl_Acc_DetailDocumentAccounting, Tbl_Acc_HeadDocumentAccounting, Acc.Tbl_PostedDocuments;"
            "DELETE FROM Clr.Tbl_TempAccountingCardex; DELETE FROM Clr.Tbl_TempListRecNo;"
            "DELETE FROM Clr.Tbl_TempAccountingRaw; DELETE FROM Tbl_Clr_TempAccounting;"
            "DELETE FROM Tbl_Clr_SubCardex; DELETE FROM Tbl_Clr_CardexObject; DELETE FROM Tbl_Clr_DetailPrice;"
            "DELETE FROM Tbl_Clr_DetailDocument; DELETE FROM Tbl_Clr_HeadDocument; DELETE FROM Clr.Tbl_Stock;"
            "DELETE FROM Clr.Tbl_StockValue")));
    }

    // The history, in warehouse A unless named:
    //   1 (02/01) purchase: 10 of the item for 1000 (100 each), 10 of the standard item for 1000;
    //   2 (02/02) purchase: 10 for 1300 (130 each);
    //   3 (02/03) transfer of 5 to warehouse B (4, its receipt there, made from it);
    //   5 (02/04) surplus of 2, its document valued at the last purchase;
    //   6 (02/05) return of 4 to the supplier, made from the purchase of 02/02;
    //   7 (02/06) consumption of 6 of the item and 4 of the standard item.
    // Every row of the item in A after the purchases is valued by the run; the figures are worked out below.
    // The voucher of the seven documents is shown per account (debit/credit, whole rials: the company's
    // currency has no decimals, so each card row is rounded on its own before it is posted).
    // The standard item, by either method: 10 bought for 1000; its consumption of 4 at the standard rate,
    // 4 x 120 = 480 (price kind 1), then in the actual pricing at the actual rate, 480 and -40 (kind 2).
    void historyValuedAndPosted_data()
    {
        QTest::addColumn<int>("method");
        QTest::addColumn<QString>("card");
        QTest::addColumn<QString>("layers");
        QTest::addColumn<QString>("stock");
        QTest::addColumn<QString>("voucher");

        // Moving average. 20 in stock worth 2300 (115 each): the transfer of 5 goes at 575 and B receives it
        // at 575; 15 worth 1725. The surplus of 2 at the last purchase's 130: 260; 17 worth 1985. The return
        // of 4 goes at the average, 4 x 1985 / 17 = 467.059, written as the purchase's value 4 x 130 = 520
        // (price kind 2) and the difference 467.059 - 520 = -52.941 (a correction, kind 3); 13 worth 1517.941.
        // The consumption of 6: 6 x 1517.941 / 13 = 700.588; 7 left worth 817.353.
        // Voucher (each card row posted on its own; a negative amount goes to the other side): stock debit
        // 1000 + 1000 + 1300 + 575 + 260, the correction's -53 and the standard item's -40 = 4228, credit
        // 575 + 520 + 701 and the standard item's 480 = 2276; account 70 (role 17) credit 53 against the
        // correction's stock line; the supplier credit 2000 + 1300, debit 520 for the return at the
        // purchase's value; the clearing account 575 on both sides; the surplus's account credit 260;
        // consumption debit 701 + 480 = 1181, credit 40.
        QTest::newRow("moving average")
            << 1 << QStringLiteral("11/2/1000 21/2/1300 31/2/575 41/2/575 51/2/260 61/2/520 61/3/-52.941 71/2/700.588")
            << QString() << QStringLiteral("500:7:817.353 501:5:575")
            << QStringLiteral("10:4228:2276 20:1181:40 30:520:3300 70:0:53 80:575:575 90:0:260");
        // FIFO. Layers 10 at 100 (row 11) and 10 at 130 (row 21). The transfer of 5 takes 5 of the first
        // layer, 500, and B's receipt takes back what it took, 500, as a layer of its own. The surplus of 2
        // opens a layer at the last purchase's 130: 260. The return of 4 takes them from its purchase's
        // layer: 520, no difference. The consumption of 6 takes the 5 left of the first layer (500) and 1 of
        // the second (130): 630. Left: 5 at 130 and the surplus's 2 at 130, 910.
        // Voucher: stock debit 1000 + 1000 + 1300 + 500 + 260 and the standard item's -40 = 4100, credit
        // 500 + 520 + 630 + 480 = 2130; the supplier credit 3300, debit 520; clearing 500 on both sides;
        // surplus credit 260; consumption debit 630 + 480 = 1110, credit 40; nothing on account 70.
        QTest::newRow("FIFO")
            << 2 << QStringLiteral("11/2/1000 21/2/1300 31/2/500 41/2/500 51/2/260 61/2/520 71/2/630")
            << QStringLiteral("11>11:10:1000 21>21:10:1300 31>11:5:500 41>41:5:500 51>51:2:260 61>21:4:520 "
                              "71>11:5:500 71>21:1:130")
            << QStringLiteral("500:7:910 501:5:500")
            << QStringLiteral("10:4100:2130 20:1110:40 30:520:3300 80:500:500 90:0:260");
    }

    void historyValuedAndPosted()
    {
        QFETCH(int, method);
        QFETCH(QString, card);
        QFETCH(QString, layers);
        QFETCH(QString, stock);
        QFETCH(QString, voucher);
        QVERIFY(fRun(QStringLiteral("UPDATE Tbl_Clr_DefineObject SET StylePrice = ? WHERE Company = 1 AND RecNo = 1"),
                     {method}));
        pDocument(1, 1002, QStringLiteral("1403/02/01"), Cellar, Supplier,
                  {{11, Item, 10, 1000}, {12, Standard, 10, 1000}});
        pDocument(2, 1002, QStringLiteral("1403/02/02"), Cellar, Supplier, {{21, Item, 10, 1300}});
        pDocument(3, 1126, QStringLiteral("1403/02/03"), Cellar, Clearing, {{31, Item, 5}});
        pDocument(4, 1007, QStringLiteral("1403/02/03"), OtherCellar, Clearing, {{41, Item, 5, 0, 31, 1126}});
        pDocument(5, 1012, QStringLiteral("1403/02/04"), Cellar, Surplus, {{51, Item, 2}}, 2);
        pDocument(6, 1082, QStringLiteral("1403/02/05"), Cellar, Supplier, {{61, Item, 4, 0, 21, 1002}});
        pDocument(7, 1122, QStringLiteral("1403/02/06"), Cellar, Usage, {{71, Item, 6}, {72, Standard, 4}});

        // The standard item: its consumption at the standard rate (4 x 120 = 480), then in the actual pricing
        // at the actual rate, 4 x 110 = 440 (the standard's 480 and the actual rate's -40).
        QCOMPARE(fPrice(Cellar, Standard, false), QString());
        QCOMPARE(fCardRows(Standard), QStringLiteral("12/2/1000 72/1/480"));
        QCOMPARE(fPrice(Cellar, Item), QString());
        QCOMPARE(fPrice(OtherCellar, Item), QString());
        QCOMPARE(fPrice(Cellar, Standard), QString());
        QCOMPARE(fCardRows(Standard), QStringLiteral("12/2/1000 72/1/480 72/2/-40"));
        QCOMPARE(fCardRows(Item), card);
        QCOMPARE(fLayers(Item), layers);
        QCOMPARE(fValue(QStringLiteral("SELECT string_agg(format('%s:%s:%s', RNCellar, trim_scale(Qty), "
                                       "trim_scale(Tot)), ' ' ORDER BY RNCellar) FROM Clr.Tbl_StockValue "
                                       "WHERE Company = 1 AND RNObject = 1")),
                 stock);
        QCOMPARE(fValue(QStringLiteral("SELECT string_agg(d.DRecNo || ':' || d.DIndexState, ' ' ORDER BY d.DRecNo) "
                                       "FROM Tbl_Clr_DetailDocument d WHERE d.Company = 1 AND d.DIndexState <> 3")),
                 QString());
        // A second run writes nothing; taken back from the return and priced again, the same card and layers.
        const QString before = fCardRows(Item) + u'|' + fLayers(Item);
        QCOMPARE(fPrice(Cellar, Item), QString());
        QCOMPARE(fPrice(OtherCellar, Item), QString());
        QCOMPARE(fCardRows(Item) + u'|' + fLayers(Item), before);
        QCOMPARE(fValue(QStringLiteral("SELECT Clr.SP_ObjectPrice_Rollback(500, 1, '1403/02/05', false, true, 1)")),
                 QString());
        QVERIFY(fCardRows(Item) != card);
        QCOMPARE(fPrice(Cellar, Item), QString());
        QCOMPARE(fCardRows(Item) + u'|' + fLayers(Item), before);

        // Posted: the voucher of the seven documents, balanced, per account.
        QCOMPARE(fValue(QStringLiteral("SELECT trim_scale(SumDebtor) = trim_scale(SumCreditor) FROM "
                                       "Clr.SP_BuildPosting(1, '{1,2,3,4,5,6,7}', NULL, 0, 0, 0, 0, 0)")),
                 QStringLiteral("true"));
        QCOMPARE(fValue(QStringLiteral("SELECT count(*) FROM Tbl_Clr_TempAccounting WHERE Error = '*'")),
                 QStringLiteral("0"));
        QVERIFY(fValue(QStringLiteral("SELECT AdvertNo FROM Clr.SP_SendPosting(1, '1403/01/01', '1403/02/20', "
                                      "'سند انبار', 0, 1, 1)"))
                    .toInt() > 0);
        QCOMPARE(fValue(QStringLiteral("SELECT string_agg(format('%s:%s:%s', a.RNMoein, trim_scale(a.d), "
                                       "trim_scale(a.c)), ' ' ORDER BY a.RNMoein) FROM (SELECT l.RNMoein, "
                                       "sum(l.Debtor) AS d, sum(l.Creditor) AS c FROM Tbl_Acc_DetailDocumentAccounting l "
                                       "WHERE l.Company = 1 GROUP BY l.RNMoein) a")),
                 voucher);
        QCOMPARE(fValue(QStringLiteral("SELECT count(*) FROM Tbl_Clr_CardexObject WHERE Company = 1 AND "
                                       "coalesce(AdvertNo, 0) = 0 AND round(Tot) <> 0")),
                 QStringLiteral("0"));
    }
};

QTEST_MAIN(tst_PricingAcceptance)
#include "tst_pricingacceptance.moc"
