#include "StoreGiftTestData.h"
#include "TestDatabase.h"
#include "UserRoles.h"
#include "data/Session.h"
#include "shop/factors/Unit_Store_FactorsData.h"

#include <QScopeGuard>
#include <QTest>

using namespace UserRoles;
using namespace StoreSalTestData;
using namespace StoreGiftTestData;

namespace {
const QString NoRightText = QStringLiteral("شما مجوز دسترسی به این قسمت را ندارید");
// The last argument of a step on sale %1 as its window sends it: the sale's version as read now.
const QString Held = QStringLiteral("p_version => Main.Fun_RecordVersion('sal.storesal', 1, ARRAY['%1']))");

// The sale's gift rows: "radif:item:cellar:qty:rate" in Radif order, "none".
QString giftRows(int recNo)
{
    return fValue(
        QStringLiteral("SELECT coalesce(string_agg(concat_ws(':', Radif, RNObject, RNCellar, trim_scale(Qty),"
                       " trim_scale(Rate)), ' ' ORDER BY Radif), 'none') FROM Sal.Tbl_StoreSal_List"
                       " WHERE Company = 1 AND RefRecNo = ? AND IsGift"),
        {recNo});
}

// The stored gifts: "sold row:factor:gift row:qty:price" in order, "none".
QString gifts(int recNo)
{
    return fValue(
        QStringLiteral("SELECT coalesce(string_agg(concat_ws(':', RefBaseRadif, RefBelong, GiftRadif,"
                       " trim_scale(Qty), trim_scale(RateGift)), ' ' ORDER BY GiftRadif), 'none')"
                       " FROM Sal.Tbl_StoreSal_DetailQtyBelong WHERE Company = 1 AND RefRecNo = ?"),
        {recNo});
}

// The sale's sure gift rows (changed by hand): their Radifs, "none".
QString sureRows(int recNo)
{
    return fValue(
        QStringLiteral("SELECT coalesce(string_agg(Radif::text, ' ' ORDER BY Radif), 'none')"
                       " FROM Sal.Tbl_StoreSal_List WHERE Company = 1 AND RefRecNo = ? AND IsSureGift"),
        {recNo});
}

QString total(int recNo)
{
    return fValue(QStringLiteral("SELECT trim_scale(sum(CustomerFee)) FROM Sal.Tbl_StoreSal_List"
                                 " WHERE Company = 1 AND RefRecNo = ?"),
                  {recNo});
}
} // namespace

// The gifts of an older shop sale's quantity factors: valued by the server with the sales' factor evaluation,
// written by its save only, only on an open sale, and their warehouse's stock checked at payment.
class tst_StoreSaleGifts : public QObject
{
    Q_OBJECT

    int m_next = 7000;

    // A new open sale of the cashier: qty of item 1 at 1000 and one item 2 at 500.
    int openSale(const QString &qty)
    {
        [&] { QCOMPARE(fActAs(Cashier), QString()); }();
        const int recNo = ++m_next;
        for (const auto &[item, q, rate] : {std::tuple{1, qty, QStringLiteral("1000")},
                                            std::tuple{2, QStringLiteral("1"), QStringLiteral("500")}})
            [&] {
                QCOMPARE(fOutcome([&] { StoreSalData::fPost(fGoods(recNo, item, q, rate)); }),
                         QStringLiteral("done"));
            }();
        return recNo;
    }

private Q_SLOTS:
    void initTestCase()
    {
        StoreSalTestData::pCreateDatabase();
        QVERIFY(fRun(Gifts));
        QVERIFY(fRun(ChangeFixture));
    }
    void cleanupTestCase() { pDropDatabase(); }
    void init()
    {
        pRestoreInstallation();
        QVERIFY(fRun(Clear));
        Session.CompanyCode = 1;
    }

    // The save values the gifts: the mandatory one by the tier the sold quantity meets (one for each 5
    // units), the chosen optional one on the total, priced as the sold row of the gift item; a gift row costs
    // the customer nothing, and taking a factor off takes its gift row with it.
    void valuedByTheServer_data()
    {
        QTest::addColumn<QString>("qty");
        QTest::addColumn<int>("belong");
        QTest::addColumn<QString>("rows");
        QTest::addColumn<QString>("stored");
        QTest::newRow("below the tier")
            << QStringLiteral("5") << 0 << QStringLiteral("none") << QStringLiteral("none");
        QTest::newRow("10 units") << QStringLiteral("10") << 0 << QStringLiteral("3:2:500:2:0")
                                  << QStringLiteral("1:31:3:2:500");
        QTest::newRow("20 units") << QStringLiteral("20") << 0 << QStringLiteral("3:2:500:4:0")
                                  << QStringLiteral("1:31:3:4:500");
        QTest::newRow("optional too")
            << QStringLiteral("10") << 32 << QStringLiteral("3:2:500:2:0 4:2:501:2:0")
            << QStringLiteral("1:31:3:2:500 1:32:4:2:500");
        QTest::newRow("optional alone")
            << QStringLiteral("2") << 32 << QStringLiteral("3:2:501:2:0") << QStringLiteral("1:32:3:2:500");
    }
    void valuedByTheServer()
    {
        QFETCH(QString, qty);
        QFETCH(int, belong);
        QFETCH(QString, rows);
        QFETCH(QString, stored);
        const int recNo = openSale(qty);
        const QString before = total(recNo);
        QCOMPARE(fOutcome([&] { StoreFactorsData::fSaveGifts(recNo, belong); }), QStringLiteral("done"));
        QCOMPARE(giftRows(recNo), rows);
        QCOMPARE(gifts(recNo), stored);
        QCOMPARE(total(recNo), before);
        // Saved again, nothing doubles.
        QCOMPARE(fOutcome([&] { StoreFactorsData::fSaveGifts(recNo); }), QStringLiteral("done"));
        QCOMPARE(gifts(recNo), stored);
        if (belong == 0) return;
        QCOMPARE(fOutcome([&] { StoreFactorsData::fSaveGifts(recNo, belong, true); }),
                 QStringLiteral("done"));
        QVERIFY(!gifts(recNo).contains(QStringLiteral(":32:")));
        QVERIFY(!giftRows(recNo).contains(QStringLiteral(":501:")));
    }

    // A gift no declaration nor sold row prices is named before the save, refused by the save until a price
    // above 0 is typed for it, and then keeps the price it was stored with when valued again.
    void unpricedGiftTakesTheTypedPrice()
    {
        QCOMPARE(fActAs(Cashier), QString());
        const int recNo = ++m_next;
        QCOMPARE(fOutcome([&] {
                     StoreSalData::fPost(fGoods(recNo, 1, QStringLiteral("10"), QStringLiteral("1000")));
                 }),
                 QStringLiteral("done"));
        const QList<StoreUnpricedGift> unpriced = StoreFactorsData::fUnpricedGifts(recNo);
        QCOMPARE(unpriced.size(), 1);
        const QString name = fValue(
            QStringLiteral("SELECT NameObject FROM Tbl_Clr_DefineObject WHERE Company = 1 AND RecNo = 2"));
        QCOMPARE(QStringLiteral("%1:%2:%3:%4")
                     .arg(unpriced[0].Sold)
                     .arg(unpriced[0].Belong)
                     .arg(unpriced[0].Gift)
                     .arg(unpriced[0].Name),
                 QStringLiteral("1:31:2:") + name);
        QVERIFY(
            fOutcome([&] { StoreFactorsData::fSaveGifts(recNo); }).contains(QStringLiteral("قیمت اشانتیون")));
        QCOMPARE(gifts(recNo), QStringLiteral("none"));
        StoreUnpricedGift zero = unpriced[0];
        zero.Rate = QStringLiteral("0");
        QCOMPARE(fOutcome([&] { StoreFactorsData::fSaveGifts(recNo, 0, false, {zero}); }),
                 QStringLiteral("قیمت اشانتیون باید بیشتر از صفر باشد."));
        StoreUnpricedGift typed = unpriced[0];
        typed.Rate = QStringLiteral("700");
        QCOMPARE(fOutcome([&] { StoreFactorsData::fSaveGifts(recNo, 0, false, {typed}); }),
                 QStringLiteral("done"));
        QCOMPARE(gifts(recNo), QStringLiteral("1:31:2:2:700"));
        QVERIFY(StoreFactorsData::fUnpricedGifts(recNo).isEmpty());
        QCOMPARE(fOutcome([&] { StoreFactorsData::fSaveGifts(recNo); }), QStringLiteral("done"));
        QCOMPARE(gifts(recNo), QStringLiteral("1:31:2:2:700"));
    }

    // Deleting the sold row a gift was given for takes the gift and its gift row with it.
    void goesWithTheSoldRow()
    {
        const int recNo = openSale(QStringLiteral("10"));
        QCOMPARE(fOutcome([&] { StoreFactorsData::fSaveGifts(recNo); }), QStringLiteral("done"));
        QCOMPARE(gifts(recNo), QStringLiteral("1:31:3:2:500"));
        StoreSalPost drop = fPost(recNo, StoreSalOperation::DeleteRow);
        drop.MyRadif = 1;
        QCOMPARE(fOutcome([&] { StoreSalData::fPost(drop); }), QStringLiteral("done"));
        QCOMPARE(gifts(recNo), QStringLiteral("none"));
        QCOMPARE(giftRows(recNo), QStringLiteral("none"));
    }

    // Every change of the sale's rows values the gifts again, whoever writes the rows: the sold quantity
    // raised, lowered below the tier, the row deleted. A gift whose price nobody typed leaves the gifts as
    // they were for the window to ask it, and the payment refuses the sale until it is priced.
    void followTheRows_data()
    {
        QTest::addColumn<QString>(
            "steps"); // "qty" changes row 1 to qty, "-2" deletes row 2, "+2" adds item 2
        QTest::addColumn<QString>("stored");
        QTest::newRow("raised") << QStringLiteral("20") << QStringLiteral("1:31:3:4:500");
        QTest::newRow("lowered") << QStringLiteral("20 4") << QStringLiteral("none");
        QTest::newRow("up again") << QStringLiteral("4 15") << QStringLiteral("1:31:3:3:500");
        QTest::newRow("gift item's row deleted, price kept")
            << QStringLiteral("-2 20") << QStringLiteral("1:31:3:4:500");
    }
    void followTheRows()
    {
        QFETCH(QString, steps);
        QFETCH(QString, stored);
        const int recNo = openSale(QStringLiteral("10"));
        // Stored by the row writes themselves, as the sold row of the gift item prices it.
        QCOMPARE(gifts(recNo), QStringLiteral("1:31:3:2:500"));
        for (const QString &step : steps.split(u' ')) {
            StoreSalPost post;
            if (step == QLatin1String("-2")) {
                post = fPost(recNo, StoreSalOperation::DeleteRow);
                post.MyRadif = 2;
            } else {
                post = fGoods(recNo, 1, step, QStringLiteral("1000"));
                post.MyChang = StoreSalOperation::ChangeRow;
                post.MyRadif = 1;
            }
            QCOMPARE(fOutcome([&] { StoreSalData::fPost(post); }), QStringLiteral("done"));
        }
        QCOMPARE(gifts(recNo), stored);
        QCOMPARE(giftRows(recNo).count(u':'), stored == QLatin1String("none") ? 0 : 4);
    }
    void unpricedGiftHoldsThePayment()
    {
        QVERIFY(fRun(fReceiptSql(500, 1, QStringLiteral("100")) + u';' +
                     fReceiptSql(500, 2, QStringLiteral("100"))));
        QCOMPARE(fActAs(Cashier), QString());
        const int recNo = ++m_next;
        QCOMPARE(fOutcome([&] {
                     StoreSalData::fPost(fGoods(recNo, 1, QStringLiteral("10"), QStringLiteral("1000")));
                 }),
                 QStringLiteral("done"));
        QCOMPARE(gifts(recNo), QStringLiteral("none"));
        QCOMPARE(StoreFactorsData::fUnpricedGifts(recNo).size(), 1);
        const QString refused =
            fOutcome([&] { StoreSalData::fPost(fStep(recNo, StoreSalOperation::Payment)); });
        QVERIFY2(refused.contains(QStringLiteral("قیمت اشانتیون")), qPrintable(refused));
        QCOMPARE(StoreSalData::fStatus(recNo), 1);
        StoreUnpricedGift typed = StoreFactorsData::fUnpricedGifts(recNo).value(0);
        typed.Rate = QStringLiteral("700");
        QCOMPARE(fOutcome([&] { StoreFactorsData::fSaveGifts(recNo, 0, false, {typed}); }),
                 QStringLiteral("done"));
        // The typed price holds as the rows change.
        StoreSalPost more = fGoods(recNo, 1, QStringLiteral("20"), QStringLiteral("1000"));
        more.MyChang = StoreSalOperation::ChangeRow;
        more.MyRadif = 1;
        QCOMPARE(fOutcome([&] { StoreSalData::fPost(more); }), QStringLiteral("done"));
        QCOMPARE(gifts(recNo), QStringLiteral("1:31:2:4:700"));
        QCOMPARE(fOutcome([&] { StoreSalData::fPost(fStep(recNo, StoreSalOperation::Payment)); }),
                 QStringLiteral("done"));
        QCOMPARE(StoreSalData::fStatus(recNo), 3);
    }

    // A gift leaves its own warehouse: the payment's stock check counts it as it counts the sold rows.
    void stockCheckedAtPayment()
    {
        QVERIFY(fRun(fReceiptSql(500, 1, QStringLiteral("100")) + u';' +
                     fReceiptSql(500, 2, QStringLiteral("100"))));
        const int recNo = openSale(QStringLiteral("2"));
        QCOMPARE(fOutcome([&] { StoreFactorsData::fSaveGifts(recNo, 32); }), QStringLiteral("done"));
        const QString refused =
            fOutcome([&] { StoreSalData::fPost(fStep(recNo, StoreSalOperation::Payment)); });
        QVERIFY2(refused != QLatin1String("done") && refused.contains(QStringLiteral("انبار ب")),
                 qPrintable(refused));
        QCOMPARE(StoreSalData::fStatus(recNo), 1);
        QCOMPARE(fOutcome([&] { StoreFactorsData::fSaveGifts(recNo, 32, true); }), QStringLiteral("done"));
        QCOMPARE(fOutcome([&] { StoreSalData::fPost(fStep(recNo, StoreSalOperation::Payment)); }),
                 QStringLiteral("done"));
        // A paid sale's gifts change for no writer.
        QCOMPARE(fOutcome([&] { StoreFactorsData::fSaveGifts(recNo, 32); }),
                 QStringLiteral("برای این فروش قبض صادر شده و قابل تغییر نمی باشد"));
        pRestoreInstallation();
        QVERIFY(!fRun(
            QStringLiteral("INSERT INTO Sal.Tbl_StoreSal_List (RefRecNo, Company, Radif, RNCellar,"
                           " RNObject, RNScruple, Qty, Rate, IsGift) VALUES (%1, 1, 9, 500, 2, 101, 5, 0,"
                           " true)")
                .arg(recNo)));
    }

    // A gift changed by hand keeps its change when the gifts are valued again; a new item no declaration
    // prices is refused until its price is typed; the row is a sure gift, which stays in the sale (and is
    // then the cashier's to delete) when its factor is taken off, while a factor's gift row cannot be
    // deleted.
    void changedByHand()
    {
        const int recNo = openSale(QStringLiteral("10"));
        QCOMPARE(fOutcome([&] { StoreFactorsData::fSaveGifts(recNo); }), QStringLiteral("done"));
        QCOMPARE(giftRows(recNo), QStringLiteral("3:2:500:2:0"));
        // Item 1 by the pack: neither a sold row nor a declaration prices it.
        const QString unpriced =
            fOutcome([&] { StoreFactorsData::fChangeGift(recNo, 3, 500, 1, 102, QStringLiteral("1")); });
        QVERIFY2(unpriced.contains(QStringLiteral("قیمت اشانتیون «پیچ»")), qPrintable(unpriced));
        QCOMPARE(gifts(recNo), QStringLiteral("1:31:3:2:500"));
        QCOMPARE(fOutcome([&] {
                     StoreFactorsData::fChangeGift(recNo, 3, 500, 1, 102, QStringLiteral("1"),
                                                   QStringLiteral("9000"));
                 }),
                 QStringLiteral("done"));
        QCOMPARE(giftRows(recNo), QStringLiteral("3:1:500:1:0"));
        QCOMPARE(gifts(recNo), QStringLiteral("1:31:3:1:9000"));
        QCOMPARE(sureRows(recNo), QStringLiteral("3"));
        // Valued again (the window's opening), the change and its price stay.
        QCOMPARE(fOutcome([&] { StoreFactorsData::fSaveGifts(recNo); }), QStringLiteral("done"));
        QCOMPARE(gifts(recNo), QStringLiteral("1:31:3:1:9000"));
        // Back to item 2 in a larger quantity: priced as its sold row.
        QCOMPARE(fOutcome([&] { StoreFactorsData::fChangeGift(recNo, 3, 500, 2, 101, QStringLiteral("3")); }),
                 QStringLiteral("done"));
        QCOMPARE(gifts(recNo), QStringLiteral("1:31:3:3:500"));

        // The optional factor's gift from warehouse 501, moved by hand to 500, then the factor taken off.
        QCOMPARE(fOutcome([&] { StoreFactorsData::fSaveGifts(recNo, 32); }), QStringLiteral("done"));
        QCOMPARE(giftRows(recNo), QStringLiteral("3:2:500:3:0 4:2:501:2:0"));
        QCOMPARE(fOutcome([&] { StoreFactorsData::fChangeGift(recNo, 4, 500, 2, 101, QStringLiteral("5")); }),
                 QStringLiteral("done"));
        QCOMPARE(gifts(recNo), QStringLiteral("1:31:3:3:500 1:32:4:5:500"));
        QCOMPARE(fOutcome([&] { StoreFactorsData::fSaveGifts(recNo, 32, true); }), QStringLiteral("done"));
        // A gift given again keeps its row.
        QCOMPARE(gifts(recNo), QStringLiteral("1:31:3:3:500"));
        QCOMPARE(giftRows(recNo), QStringLiteral("3:2:500:3:0 4:2:500:5:0"));
        QCOMPARE(fOutcome([&] { StoreFactorsData::fSaveGifts(recNo); }), QStringLiteral("done"));
        QCOMPARE(giftRows(recNo), QStringLiteral("3:2:500:3:0 4:2:500:5:0"));
        StoreSalPost drop = fPost(recNo, StoreSalOperation::DeleteRow);
        drop.MyRadif = 3;
        QCOMPARE(fOutcome([&] { StoreSalData::fPost(drop); }),
                 QStringLiteral("کالای انتخابی عامل مقداری می باشد، امکان حذف ندارد!"));
        drop.MyRadif = 4;
        QCOMPARE(fOutcome([&] { StoreSalData::fPost(drop); }), QStringLiteral("done"));
        QCOMPARE(giftRows(recNo), QStringLiteral("3:2:500:3:0"));
        // The sold row deleted, its sure gift goes with it.
        drop.MyRadif = 1;
        QCOMPARE(fOutcome([&] { StoreSalData::fPost(drop); }), QStringLiteral("done"));
        QCOMPARE(giftRows(recNo), QStringLiteral("none"));
    }

    // The hand change keeps to the factor, the gift item's units, the cashier's warehouses and rights, and
    // an open sale; users' roles cannot make a gift sure nor mark it changed themselves.
    void changeRefused_data()
    {
        QTest::addColumn<int>("user");
        QTest::addColumn<QString>("setup");
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QString>("refusal");
        const QString change = QStringLiteral("SELECT Sal.SP_StoreSal_ChangeGift(%1, 3, %2, ") + Held;
        QTest::newRow("mandatory and definite")
            << int(Cashier)
            << QStringLiteral("UPDATE Sal.Tbl_DefineBelong SET IndexAmountType = 1 WHERE RecNo = 31")
            << change.arg(QStringLiteral("%1"), QStringLiteral("500, 2, 101, 2"))
            << QStringLiteral("عامل انتخابی اجباری و قطعی می باشد.");
        QTest::newRow("definite: the quantity")
            << int(Cashier)
            << QStringLiteral("UPDATE Sal.Tbl_DefineBelong SET IndexAmountType = 1, IndexDocumentUse = 2"
                              " WHERE RecNo = 31")
            << change.arg(QStringLiteral("%1"), QStringLiteral("500, 2, 101, 4"))
            << QStringLiteral("عامل انتخابی قطعی می باشد.");
        QTest::newRow("another item's unit")
            << int(Cashier) << QString() << change.arg(QStringLiteral("%1"), QStringLiteral("500, 2, 102, 2"))
            << QStringLiteral("واحد سنجش انتخابی برای اشانتیون مجاز نیست.");
        QTest::newRow("warehouse the cashier may not see")
            << int(Cashier) << QString() << change.arg(QStringLiteral("%1"), QStringLiteral("501, 2, 101, 2"))
            << QStringLiteral("انبار انتخابی برای اشانتیون «اشانتیون پیچ» مجاز نیست.");
        QTest::newRow("no quantity") << int(Cashier) << QString()
                                     << change.arg(QStringLiteral("%1"), QStringLiteral("500, 2, 101, 0"))
                                     << QStringLiteral("انبار، کالا و مقدار اشانتیون را وارد کنید.");
        QTest::newRow("a sold row")
            << int(Cashier) << QString()
            << (QStringLiteral("SELECT Sal.SP_StoreSal_ChangeGift(%1, 1, 500, 2, 101, 2, ") + Held)
            << QStringLiteral("اشانتیون انتخابی در این فروش نیست.");
        QTest::newRow("without 3120")
            << int(Cashier)
            << QStringLiteral("DELETE FROM Tbl_Main_DefineAccessUser WHERE UserID = 3 AND StateIndex = 3120")
            << change.arg(QStringLiteral("%1"), QStringLiteral("500, 2, 101, 3")) << NoRightText;
        QTest::newRow("no shop right")
            << int(NoRight) << QString() << change.arg(QStringLiteral("%1"), QStringLiteral("500, 2, 101, 3"))
            << NoRightText;
        QTest::newRow("another company")
            << int(Stranger) << QString()
            << (QStringLiteral("SELECT Sal.SP_StoreSal_ChangeGift(%1, 3, 500, 2, 101, 3, NULL, 1, ") + Held)
            << QString();
        QTest::newRow("paid sale") << int(Cashier)
                                   << QStringLiteral("UPDATE Sal.Tbl_StoreSal SET Stat = 3 WHERE RecNo = %1")
                                   << change.arg(QStringLiteral("%1"), QStringLiteral("500, 2, 101, 3"))
                                   << QStringLiteral("برای این فروش قبض صادر شده و قابل تغییر نمی باشد");
        QTest::newRow("made sure directly")
            << int(Cashier) << QString()
            << QStringLiteral(
                   "UPDATE Sal.Tbl_StoreSal_List SET IsSureGift = true WHERE RefRecNo = %1 AND IsGift")
            << QString();
        QTest::newRow("marked changed directly")
            << int(Cashier) << QString()
            << QStringLiteral(
                   "UPDATE Sal.Tbl_StoreSal_DetailQtyBelong SET IsChange = 1, Qty = 9 WHERE RefRecNo = %1")
            << QString();
    }
    void changeRefused()
    {
        QFETCH(int, user);
        QFETCH(QString, setup);
        QFETCH(QString, sql);
        QFETCH(QString, refusal);
        const int recNo = openSale(QStringLiteral("10"));
        QCOMPARE(fOutcome([&] { StoreFactorsData::fSaveGifts(recNo); }), QStringLiteral("done"));
        const QString before = giftRows(recNo) + gifts(recNo) + sureRows(recNo);
        pRestoreInstallation();
        const auto restore = qScopeGuard([] {
            pRestoreInstallation();
            fRun(QStringLiteral("UPDATE Sal.Tbl_DefineBelong SET IndexAmountType = 2, IndexDocumentUse = 1"
                                " WHERE RecNo = 31;"
                                "INSERT INTO Tbl_Main_DefineAccessUser (Company, UserID, StateIndex)"
                                " SELECT 1, 3, 3120 WHERE NOT EXISTS (SELECT 1 FROM Tbl_Main_DefineAccessUser"
                                " WHERE UserID = 3 AND StateIndex = 3120)"));
        });
        if (!setup.isEmpty()) {
            if (setup.contains(QStringLiteral("Tbl_StoreSal ")))
                QVERIFY(
                    fRun(QStringLiteral("ALTER TABLE Sal.Tbl_StoreSal DISABLE TRIGGER Trg_StoreSal_State;") +
                         setup.arg(recNo) +
                         QStringLiteral(";ALTER TABLE Sal.Tbl_StoreSal ENABLE TRIGGER Trg_StoreSal_State")));
            else
                QVERIFY(fRun(setup));
        }
        QCOMPARE(fActAs(user), QString());
        const QString message = fUserMessage(sql.arg(recNo));
        QVERIFY2(!message.isEmpty(), qPrintable(sql));
        if (!refusal.isEmpty()) QCOMPARE(message, refusal);
        pRestoreInstallation();
        QCOMPARE(giftRows(recNo) + gifts(recNo) + sureRows(recNo), before);
    }

    // Users' roles write no gift themselves, and the save keeps to its rights and the factor's kind.
    void userAttacks_data()
    {
        QTest::addColumn<int>("user");
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QString>("refusal");
        QTest::newRow("forged gift row")
            << int(Cashier)
            << QStringLiteral(
                   "INSERT INTO Sal.Tbl_StoreSal_List (RefRecNo, Company, Radif, RNCellar, RNObject,"
                   " RNScruple, Qty, Rate, IsGift) VALUES (%1, 1, 9, 500, 2, 101, 50, 0, true)")
            << QString();
        QTest::newRow("forged gift")
            << int(Cashier)
            << QStringLiteral("INSERT INTO Sal.Tbl_StoreSal_DetailQtyBelong (Company, RefRecNo, RefBaseRadif,"
                              " GiftRadif, RefBelong, RefCellar, RefObject, RefScruple, Qty) VALUES"
                              " (1, %1, 1, 3, 31, 500, 2, 101, 50)")
            << QString();
        QTest::newRow("gift enlarged")
            << int(Cashier)
            << QStringLiteral("UPDATE Sal.Tbl_StoreSal_List SET Qty = 50 WHERE RefRecNo = %1 AND IsGift")
            << QString();
        QTest::newRow("gifts stored directly")
            << int(Cashier)
            << QStringLiteral("SELECT Sal.SP_StoreSal_StoreGifts(1, %1, '[{\"rowkey\": 1, \"refbelong\": 31,"
                              " \"refobject\": 2, \"qty\": 50, \"rategift\": 1}]')")
            << QString();
        QTest::newRow("gifts valued directly")
            << int(Cashier) << QStringLiteral("SELECT Sal.SP_StoreSal_GiftsFollowRows(1, %1, false)")
            << QString();
        QTest::newRow("add without 3119")
            << int(NoRight) << (QStringLiteral("SELECT Sal.SP_StoreSal_SaveQtyAvamel_Post(%1, 32, ") + Held)
            << NoRightText;
        QTest::newRow("drop without 3121")
            << int(NoRight)
            << (QStringLiteral("SELECT Sal.SP_StoreSal_SaveQtyAvamel_Post(%1, 31, true, ") + Held)
            << NoRightText;
        QTest::newRow("mandatory dropped")
            << int(Cashier)
            << (QStringLiteral("SELECT Sal.SP_StoreSal_SaveQtyAvamel_Post(%1, 31, true, ") + Held)
            << QStringLiteral("عامل انتخابی اجباری می باشد.");
        QTest::newRow("amount factor as a gift")
            << int(Cashier) << (QStringLiteral("SELECT Sal.SP_StoreSal_SaveQtyAvamel_Post(%1, 22, ") + Held)
            << QStringLiteral("عامل انتخابی نامعتبر است.");
        QTest::newRow("another company")
            << int(Stranger)
            << (QStringLiteral("SELECT Sal.SP_StoreSal_SaveQtyAvamel_Post(%1, 32, false, 1, ") + Held)
            << QString();
        QTest::newRow("company setting")
            << int(Stranger)
            << (QStringLiteral("SELECT set_config('tarvanel.company', '1', false),"
                               " Sal.SP_StoreSal_SaveQtyAvamel_Post(%1, 32, false, 1, ") +
                Held)
            << QString();
    }
    void userAttacks()
    {
        QFETCH(int, user);
        QFETCH(QString, sql);
        QFETCH(QString, refusal);
        const int recNo = openSale(QStringLiteral("10"));
        QCOMPARE(fOutcome([&] { StoreFactorsData::fSaveGifts(recNo); }), QStringLiteral("done"));
        const QString before = giftRows(recNo) + gifts(recNo);
        QCOMPARE(fActAs(user), QString());
        const QString message = fUserMessage(sql.arg(recNo));
        QVERIFY2(!message.isEmpty(), qPrintable(sql));
        if (!refusal.isEmpty()) QCOMPARE(message, refusal);
        QCOMPARE(giftRows(recNo) + gifts(recNo), before);
    }
};

QTEST_MAIN(tst_StoreSaleGifts)
#include "tst_storesalegifts.moc"
