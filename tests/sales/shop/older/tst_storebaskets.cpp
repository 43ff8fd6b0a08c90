#include "StoreSalTestData.h"
#include "TestDatabase.h"
#include "TwoSessions.h"
#include "UserRoles.h"
#include "data/Session.h"
#include "data/Unit_Sql.h"

#include <QTest>

using namespace UserRoles;
using namespace StoreSalTestData;

namespace {
// A row of item 1 (unit 101, barcode 11) for basket `basket` of warehouse 500.
BasketPost fRow(int basket, const QString &qty = QStringLiteral("2"),
                const QString &rate = QStringLiteral("1500"))
{
    BasketPost p;
    p.Basket = basket;
    p.Name = QStringLiteral("سبد صبحانه");
    p.RNCellar = 500;
    p.RNObject = 1;
    p.RNScruple = 101;
    p.RNBarCode = 11;
    p.Qty = qty;
    p.Rate = rate;
    return p;
}

// The baskets as "number name cellar active count sum", in number order.
QString baskets(bool activeOnly = false)
{
    return fValue(
        QStringLiteral("SELECT string_agg(concat_ws(' ', RecNo, BasketName, RNCellar, IsActive, CountList,"
                       " trim_scale(SumList)), ' | ' ORDER BY RecNo) FROM Sal.Fun_StoreSal_Baskets(1, 0, ?)"),
        {activeOnly});
}

// A basket's rows as "radif:item:qty:rate".
QString basketRows(int basket)
{
    return fValue(
        QStringLiteral("SELECT string_agg(concat_ws(':', Radif, RNObject, trim_scale(Qty), trim_scale(Rate)),"
                       " ' ' ORDER BY Radif) FROM Sal.Tbl_StoreSal_Basket_List WHERE Company = 1 AND"
                       " RefRecNo = ?"),
        {basket});
}
} // namespace

// Goods baskets: numbered by one statement on the company's counter, written by one server function for
// the holders of the baskets' right, offered to a sale only while active.
class tst_StoreBaskets : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { StoreSalTestData::pCreateDatabase(); }
    void cleanupTestCase() { pDropDatabase(); }
    void init()
    {
        pRestoreInstallation();
        QVERIFY(fRun(Clear));
        QCOMPARE(fActAs(Cashier), QString());
    }

    // The first basket of a company is 1 and makes the counter; a number is used up without a row; rows are
    // added, changed and deleted by Radif; deleting the basket takes its rows.
    void numbersAndRows()
    {
        QCOMPARE(BasketData::fNewBasket(), 1);
        QCOMPARE(fValue(QStringLiteral("SELECT pk FROM Sal.Tbl_StoreSal_Basket_PK WHERE Company = 1")),
                 QStringLiteral("1"));
        const int basket = BasketData::fNewBasket();
        QCOMPARE(basket, 2);
        QVERIFY(!BasketData::fExists(1));
        QVariant version;
        QCOMPARE(BasketData::fPost(fRow(basket), version), 1);
        BasketPost second = fRow(basket, QStringLiteral("0.5"), QStringLiteral("4000"));
        second.RNObject = 2;
        second.RNBarCode = 21;
        QCOMPARE(BasketData::fPost(second, version), 2);
        QVERIFY(BasketData::fExists(basket));
        BasketPost change = fRow(basket, QStringLiteral("3"), QStringLiteral("1000"));
        change.Operation = QStringLiteral("1");
        change.Radif = 1;
        change.Name = QStringLiteral("سبد عصرانه");
        QCOMPARE(BasketData::fPost(change, version), 1);
        QCOMPARE(basketRows(basket), QStringLiteral("1:1:3:1000 2:2:0.5:4000"));
        QCOMPARE(baskets(), QStringLiteral("2 سبد عصرانه 500 1 2 5000"));
        BasketPost remove = fRow(basket);
        remove.Operation = QStringLiteral("3");
        remove.Radif = 1;
        QCOMPARE(BasketData::fPost(remove, version), 0);
        QCOMPARE(basketRows(basket), QStringLiteral("2:2:0.5:4000"));
        remove.Operation = QStringLiteral("4");
        QCOMPARE(BasketData::fPost(remove, version), 0);
        QVERIFY(!BasketData::fExists(basket));
        QCOMPARE(basketRows(basket), QString());
        QCOMPARE(BasketData::fNewBasket(), 3);
    }

    // An inactive basket is listed for its window but neither offered to a sale nor taken by it.
    void inactiveNotOffered()
    {
        const int first = BasketData::fNewBasket();
        const int second = BasketData::fNewBasket();
        QVariant firstVersion;
        QVariant secondVersion;
        QCOMPARE(BasketData::fPost(fRow(first), firstVersion), 1);
        QCOMPARE(BasketData::fPost(fRow(second, QStringLiteral("1")), secondVersion), 1);
        BasketData::pSetActive(first, false, firstVersion);
        QCOMPARE(baskets(), QStringLiteral("1 سبد صبحانه 500 0 1 3000 | 2 سبد صبحانه 500 1 1 1500"));
        QCOMPARE(baskets(true), QStringLiteral("2 سبد صبحانه 500 1 1 1500"));
        QCOMPARE(fOutcome([&] {
                     StoreSalData::fPostBasket(fPost(801, StoreSalOperation::AddRow), first,
                                               QStringLiteral("1"));
                 }),
                 QStringLiteral("سبد کالا یافت نشد"));
        QCOMPARE(fValue(QStringLiteral("SELECT count(*) FROM Sal.Tbl_StoreSal WHERE RecNo = 801")),
                 QStringLiteral("0"));
        BasketData::pSetActive(first, true, firstVersion);
        QCOMPARE(baskets(true), QStringLiteral("1 سبد صبحانه 500 1 1 3000 | 2 سبد صبحانه 500 1 1 1500"));
    }

    // Two users starting a basket at the same moment get two numbers: the second waits for the first's
    // counter row and takes the next.
    void twoBasketsAtOnce()
    {
        const auto start = [](const char *name) {
            return QStringLiteral(
                       "SELECT Sal.SP_Tbl_StoreSal_Basket_List_Post(Sal.SP_StoreSal_NewBasket(1), 1, 1, 101,"
                       " 1, 1000, 11, 500, 0, '%1', '', '', '0', 0)")
                .arg(QLatin1String(name));
        };
        QCOMPARE(BasketData::fNewBasket(), 1);
        pRestoreInstallation();
        QCOMPARE(fSecondOfTwoSessions(start("first"), start("second"), Cashier, Other, Password),
                 QStringLiteral("saved"));
        QCOMPARE(fValue(QStringLiteral("SELECT string_agg(RecNo || ' ' || BasketName, ', ' ORDER BY RecNo)"
                                       " FROM Sal.Tbl_StoreSal_Basket")),
                 QStringLiteral("2 first, 3 second"));
    }

    void changedElsewhere_data()
    {
        QTest::addColumn<QString>("step");
        QTest::newRow("a row changed") << QStringLiteral("1");
        QTest::newRow("a row deleted") << QStringLiteral("3");
        QTest::newRow("the basket deleted") << QStringLiteral("4");
        QTest::newRow("marked inactive") << QStringLiteral("inactive");
    }
    // Another user's row between a basket's read and the next step refuses the step, which leaves the other's
    // row; read again, the step goes through. A basket another user deleted refuses as gone.
    void changedElsewhere()
    {
        QFETCH(QString, step);
        const int basket = BasketData::fNewBasket();
        QVariant version;
        QCOMPARE(BasketData::fPost(fRow(basket), version), 1);
        const QVariant opened = version;
        QCOMPARE(fActAs(Other), QString());
        QVariant others = BasketData::fVersion(basket);
        QCOMPARE(BasketData::fPost(fRow(basket, QStringLiteral("5"), QStringLiteral("1500")), others), 2);
        QCOMPARE(fActAs(Cashier), QString());
        BasketPost post = fRow(basket, QStringLiteral("9"));
        post.Operation = step;
        post.Radif = 1;
        const auto run = [&] {
            if (step == QLatin1String("inactive"))
                BasketData::pSetActive(basket, false, version);
            else
                BasketData::fPost(post, version);
        };
        const QString refusal = fOutcome(run);
        QVERIFY2(refusal.contains(QStringLiteral("اطلاعات پس از خواندن توسط کاربر")), qPrintable(refusal));
        QCOMPARE(version, opened);
        QCOMPARE(baskets(), QStringLiteral("1 سبد صبحانه 500 1 2 10500"));
        version = BasketData::fVersion(basket);
        QCOMPARE(fOutcome(run), QStringLiteral("done"));
        QVERIFY(version != opened);
        if (step == QLatin1String("4")) return;
        // Deleted by the other user meanwhile: the step is refused, the basket not made again.
        const QVariant before = version;
        QCOMPARE(fActAs(Other), QString());
        others = BasketData::fVersion(basket);
        BasketPost drop = fRow(basket);
        drop.Operation = QStringLiteral("4");
        QCOMPARE(fOutcome([&] { BasketData::fPost(drop, others); }), QStringLiteral("done"));
        QCOMPARE(fActAs(Cashier), QString());
        version = before;
        post.Operation = QStringLiteral("0");
        QVERIFY(fOutcome([&] { BasketData::fPost(post, version); })
                    .contains(QStringLiteral("رکورد در حال ویرایش در بانک اطلاعاتی موجود نمی باشد")));
        QVERIFY(!BasketData::fExists(basket));
    }

    void refusals_data()
    {
        QTest::addColumn<int>("user");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("refusal");
        QTest::newRow("no name") << Cashier << QStringLiteral("Name") << QStringLiteral(" ")
                                 << QStringLiteral("نام را پر کنید");
        QTest::newRow("warehouse the user may not issue from")
            << Cashier << QStringLiteral("RNCellar") << QStringLiteral("501")
            << QStringLiteral("لطفا انبار را وارد کنید");
        QTest::newRow("no quantity") << Cashier << QStringLiteral("Qty") << QStringLiteral("0")
                                     << QStringLiteral("مقدار را وارد کنید");
        QTest::newRow("no price") << Cashier << QStringLiteral("Rate") << QStringLiteral("0")
                                  << QStringLiteral("مبلغ را وارد کنید");
        QTest::newRow("another item's unit")
            << Cashier << QStringLiteral("RNScruple") << QStringLiteral("999")
            << QStringLiteral("کالا، واحد سنجش یا بارکد معتبر نیست");
        QTest::newRow("another item's barcode")
            << Cashier << QStringLiteral("RNBarCode") << QStringLiteral("21")
            << QStringLiteral("کالا، واحد سنجش یا بارکد معتبر نیست");
        QTest::newRow("number not given out") << Cashier << QStringLiteral("Basket") << QStringLiteral("7")
                                              << QStringLiteral("شماره سبد معتبر نیست");
        QTest::newRow("without the right") << NoRight << QStringLiteral("") << QStringLiteral("")
                                           << QStringLiteral("شما مجوز دسترسی به این قسمت را ندارید");
        // The stranger acts in its own company, which has no such warehouse (nor basket number).
        QTest::newRow("another company") << Stranger << QStringLiteral("") << QStringLiteral("")
                                         << QStringLiteral("لطفا انبار را وارد کنید");
    }

    // What the writer refuses leaves the baskets as they were.
    void refusals()
    {
        QFETCH(int, user);
        QFETCH(QString, field);
        QFETCH(QString, value);
        QFETCH(QString, refusal);
        const int basket = BasketData::fNewBasket();
        QVariant version;
        QCOMPARE(BasketData::fPost(fRow(basket), version), 1);
        BasketPost row = fRow(basket);
        if (field == QLatin1String("Name")) row.Name = value;
        if (field == QLatin1String("RNCellar")) row.RNCellar = value.toInt();
        if (field == QLatin1String("Qty")) row.Qty = value;
        if (field == QLatin1String("Rate")) row.Rate = value;
        if (field == QLatin1String("RNScruple")) row.RNScruple = value.toInt();
        if (field == QLatin1String("RNBarCode")) row.RNBarCode = value.toInt();
        if (field == QLatin1String("Basket")) row.Basket = value.toInt();
        QCOMPARE(fActAs(user), QString());
        // Another basket number, or the stranger's company, is a basket its window started.
        QVariant read = user == Cashier && field != QLatin1String("Basket") ? version : QVariant();
        QCOMPARE(fOutcome([&] { BasketData::fPost(row, read); }), refusal);
        pRestoreInstallation();
        QCOMPARE(baskets(), QStringLiteral("1 سبد صبحانه 500 1 1 3000"));
    }

    // A user's role writes none of the tables directly, nor takes a number without the right.
    void directWrites_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::newRow("counter") << QStringLiteral("UPDATE Sal.Tbl_StoreSal_Basket_PK SET pk = 0");
        QTest::newRow("basket") << QStringLiteral(
            "INSERT INTO Sal.Tbl_StoreSal_Basket (Company, RecNo, BasketName,"
            " RNCellar) VALUES (1, 50, 'x', 500)");
        QTest::newRow("active mark") << QStringLiteral("UPDATE Sal.Tbl_StoreSal_Basket SET IsActive = 0");
        QTest::newRow("rows") << QStringLiteral("DELETE FROM Sal.Tbl_StoreSal_Basket_List");
    }

    void directWrites()
    {
        QFETCH(QString, sql);
        QVariant version;
        QCOMPARE(BasketData::fPost(fRow(BasketData::fNewBasket()), version), 1);
        QVERIFY(fUserMessage(sql).contains(QLatin1String("permission denied")));
        QCOMPARE(fActAs(NoRight), QString());
        QCOMPARE(fOutcome([] { BasketData::fNewBasket(); }),
                 QStringLiteral("شما مجوز دسترسی به این قسمت را ندارید"));
        QCOMPARE(fOutcome([&] { BasketData::pSetActive(1, false, version); }),
                 QStringLiteral("شما مجوز دسترسی به این قسمت را ندارید"));
        pRestoreInstallation();
        QCOMPARE(baskets(), QStringLiteral("1 سبد صبحانه 500 1 1 3000"));
    }
};

QTEST_GUILESS_MAIN(tst_StoreBaskets)
#include "tst_storebaskets.moc"
