#include "StoreTestData.h"
#include "TestDatabase.h"
#include "TwoSessions.h"
#include "UserRoles.h"
#include "data/Session.h"
#include "data/Unit_Sql.h"
#include "shop/Unit_Store_Invoice.h"

#include <QTest>

using namespace UserRoles;
using namespace StoreTestData;

namespace {
constexpr int Maker = 8; // makes persons (416) and customers (3011) and sells

// A shop declaration of item 1 in unit 101 from `start`: price, discount and tax percentages, price type;
// confirmed (status 2) or left temporary.
QString declarationRow(int recNo, const QString &start, const QString &rate, bool confirmed, int type = 1,
                       bool store = true)
{
    // A sale declaration's LowQty and HighQty are its quantity range, a shop one's its percentages.
    QString sql =
        QStringLiteral("INSERT INTO Sal.Tbl_HeadSalePrice (Company, RecNo, FiscalYear, DocumentNo, StartDate,"
                       " RefValuta, RefIssuant, IndexStatus, IsStore)"
                       " VALUES (1, %1, '1403/01/01', %1, '%2', 1, 1, 1, %5);"
                       "INSERT INTO Sal.Tbl_DetailSalePrice (Company, DRecNo, RefRecNo, Row, KindOfService,"
                       " RefObject, RefScruple, LowQty, HighQty, Rate, IndexTypePrice)"
                       " VALUES (1, %1, %1, 1, 1, 1, 101, %6, %3, %4);")
            .arg(recNo)
            .arg(start, rate)
            .arg(type)
            .arg(store ? QStringLiteral("true") : QStringLiteral("false"),
                 store ? QStringLiteral("10, 9") : QStringLiteral("1, 1000"));
    if (confirmed)
        sql += QStringLiteral(
                   "UPDATE Sal.Tbl_HeadSalePrice SET IndexStatus = 2 WHERE Company = 1 AND RecNo = %1;")
                   .arg(recNo);
    return sql;
}

QString newCustomerCall(const QString &name, const QString &national)
{
    return QStringLiteral("SELECT dbo.Sp_Store_DefineFormalAndCustomer(1, %1, 'نو', %2, '', '0912', 'تهران')")
        .arg(fQuoted(name), fQuoted(national));
}

template <typename F> QString outcome(F f)
{
    try {
        f();
    } catch (const SqlError &e) {
        return e.text;
    }
    return QStringLiteral("done");
}
} // namespace

// The quick invoice's server side: the editor's figures, the declared price from confirmed declarations
// only, and the customer made on the spot with its own person code, also when two cashiers make one at once.
class tst_StoreQuickInvoice : public QObject
{
    Q_OBJECT

    void asUser(int user)
    {
        QCOMPARE(fConnectAs(1, user, Password), QString());
        Session.CompanyCode = 1;
        Session.UserCode = user;
    }

private Q_SLOTS:
    void initTestCase()
    {
        pCreateDatabase();
        pAddUser(Maker, QStringLiteral("فروشنده"), Password, ShopRights + QList<int>{3011, 3015, 416});
        pAddUser(9, QStringLiteral("فروشنده دو"), Password, ShopRights + QList<int>{3011, 3015, 416});
        QVERIFY(
            fRun(QStringLiteral("INSERT INTO Tbl_Acc_DefineValuta (Company, RecNo, NameValuta, CodeValuta,"
                                " CodeFormal) VALUES (1, 1, 'ریال', 1, '01');")));
    }
    void cleanupTestCase() { pDropDatabase(); }
    void init()
    {
        pRestoreInstallation();
        QVERIFY(fRun(QStringLiteral(
            "DELETE FROM Sal.Tbl_InfoCustomer WHERE RefCustomer > 101; DELETE FROM Sal.Tbl_DefineCustomer "
            "WHERE RecNo > 101;"
            "DELETE FROM Tbl_Acc_DefinePersona WHERE RecNo > 602;"
            "INSERT INTO Main.Tbl_SystemManager (Company) SELECT 1 WHERE NOT EXISTS (SELECT 1 FROM"
            " Main.Tbl_SystemManager WHERE Company = 1);"
            "UPDATE Main.Tbl_SystemManager SET AccLenPersona = 3, SalLenCustomer = 3 WHERE Company = 1;")));
    }

    // The editor's arithmetic: a percentage gives its amount, an amount typed without one stays; the net
    // amount carries the tax.
    void figures_data()
    {
        QTest::addColumn<QStringList>("typed"); // qty, rate, discount %, discount, tax %, tax
        QTest::addColumn<QString>("figures");   // discount, tax, net
        QTest::newRow("percentages") << QStringList{"2", "1000", "10", "", "9", ""}
                                     << QStringLiteral("200 162 1962");
        QTest::newRow("amounts typed")
            << QStringList{"2", "1000", "0", "50", "0", "19"} << QStringLiteral("50 19 1969");
        QTest::newRow("rounded to 3")
            << QStringList{"1", "333", "3.3", "", "0", ""} << QStringLiteral("10.989 0 322.011");
        QTest::newRow("no quantity") << QStringList{"0", "1000", "10", "", "9", ""}
                                     << QStringLiteral("0 0 0");
    }
    void figures()
    {
        QFETCH(QStringList, typed);
        QFETCH(QString, figures);
        const StoreInvoiceData::Figures f =
            StoreInvoiceData::fFigures(typed[0], typed[1], typed[2], typed[3], typed[4], typed[5]);
        QCOMPARE(QStringList({f.Discount, f.Tax, f.Net}).join(u' '), figures);
    }

    // A declaration not confirmed gives no price, however late it starts: the confirmed one before it
    // does, with its discount and tax.
    void priceFromConfirmedRowsOnly()
    {
        QVERIFY(fRunAsSteps(
            ClearDocuments +
            QStringLiteral("DELETE FROM Sal.Tbl_DetailSalePrice; DELETE FROM Sal.Tbl_HeadSalePrice;") +
            declarationRow(1, QStringLiteral("1403/01/10"), QStringLiteral("1000"), true) +
            declarationRow(2, QStringLiteral("1403/01/20"), QStringLiteral("5000"), false)));
        asUser(Cashier);
        StoreInvoiceData::Price price = StoreInvoiceData::fPrice(1, 1, 0, QStringLiteral("1403/02/01"), 0);
        QVERIFY(price.Found);
        QCOMPARE(QStringList({price.Rate, price.Discount, price.Tax}).join(u' '),
                 QStringLiteral("1000 10 9"));
        // Before the confirmed one starts there is no price.
        QVERIFY(!StoreInvoiceData::fPrice(1, 1, 0, QStringLiteral("1403/01/05"), 0).Found);
        pRestoreInstallation();
        QVERIFY(fRun(QStringLiteral("UPDATE Sal.Tbl_HeadSalePrice SET IndexStatus = 2 WHERE RecNo = 2")));
        asUser(Cashier);
        QCOMPARE(StoreInvoiceData::fPrice(1, 1, 0, QStringLiteral("1403/02/01"), 0).Rate,
                 QStringLiteral("5000"));
    }

    // A row priced from a declaration keeps to a confirmed row of its item and, unless the declaration lets
    // it change, to its price: through the save and by the installation role's own statements.
    void declaredPriceHeld_data()
    {
        QTest::addColumn<int>("declaration"); // 1 confirmed, 2 temporary, 3 confirmed and changeable,
                                              // 4 a confirmed general sale declaration
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("rate");
        QTest::addColumn<QString>("outcome");
        const QString notDeclared = QStringLiteral("قیمت ردیف 1 از اعلامیه قیمت تایید شده این کالا نیست.||");
        QTest::newRow("declared price")
            << 1 << QStringLiteral("1") << QStringLiteral("1000") << QStringLiteral("saved");
        QTest::newRow("another price")
            << 1 << QStringLiteral("1") << QStringLiteral("900")
            << QStringLiteral("قیمت ردیف 1 با قیمت اعلام شده برابر نیست و قابل تغییر نمی باشد.||");
        QTest::newRow("changeable") << 3 << QStringLiteral("1") << QStringLiteral("900")
                                    << QStringLiteral("saved");
        QTest::newRow("a general sale declaration")
            << 4 << QStringLiteral("1") << QStringLiteral("1000") << QStringLiteral("saved");
        QTest::newRow("not confirmed") << 2 << QStringLiteral("1") << QStringLiteral("1000") << notDeclared;
        QTest::newRow("another item") << 1 << QStringLiteral("2") << QStringLiteral("1000") << notDeclared;
    }
    void declaredPriceHeld()
    {
        QFETCH(int, declaration);
        QFETCH(QString, item);
        QFETCH(QString, rate);
        QFETCH(QString, outcome);
        QVERIFY(fRunAsSteps(
            ClearDocuments +
            QStringLiteral("DELETE FROM Sal.Tbl_DetailSalePrice; DELETE FROM Sal.Tbl_HeadSalePrice;") +
            declarationRow(1, QStringLiteral("1403/01/10"), QStringLiteral("1000"), declaration != 2,
                           declaration == 3 ? 2 : 1, declaration != 4)));
        QCOMPARE(fUserMessage(fBufferRow(1, item, QStringLiteral("101"), QStringLiteral("1"), rate)),
                 QString());
        QCOMPARE(fUserMessage(QStringLiteral("UPDATE Sal.Tbl_TempExportation SET RefSalePrice = 1")),
                 QString());
        StoreSavedDocument saved;
        QCOMPARE(fSaveOutcome(fHeader(), {}, &saved), outcome);
        if (outcome != QLatin1String("saved") || declaration == 3) return;
        // The installation role's own change of the price is refused too.
        QVERIFY(!fUserMessage(QStringLiteral("UPDATE Sal.Tbl_Store_DetailDocument SET Rate = 1"
                                             " WHERE Id_Tbl_Store_HeadDocument = ?"),
                              {saved.Id})
                     .isEmpty());
    }

    // A new customer: a person "مشتری" of the next code of the persons' length and its customer of that code;
    // a name with a quote is kept as typed.
    void newCustomer()
    {
        asUser(Maker);
        int customer = 0;
        QCOMPARE(outcome([&] {
                     customer = StoreInvoiceData::fNewCustomer(
                         QStringLiteral("O'Neil"), QStringLiteral("نو"), QStringLiteral("0012345678"),
                         QString(), QStringLiteral("0912"), QStringLiteral("تهران"));
                 }),
                 QStringLiteral("done"));
        QVERIFY(customer > 0);
        QCOMPARE(fValue(QStringLiteral(
                            "SELECT concat_ws(' ', c.CustomerCode, p.CodePersona, p.Caption, p.NamePersona,"
                            " c.LockNational, p.StateFormal) FROM Sal.Tbl_DefineCustomer c JOIN"
                            " Tbl_Acc_DefinePersona p ON p.Company = c.Company AND p.RecNo = c.RefFormal"
                            " WHERE c.Company = 1 AND c.RecNo = ?"),
                        {customer}),
                 QStringLiteral("603 603 مشتری O'Neil 1 2"));
    }

    void refusals_data()
    {
        QTest::addColumn<int>("user");
        QTest::addColumn<QString>("prepare");
        QTest::addColumn<QString>("national");
        QTest::addColumn<QString>("message");
        QTest::newRow("national code taken")
            << Maker
            << QStringLiteral("UPDATE Tbl_Acc_DefinePersona SET NationalCode = '0099' WHERE RecNo = 601")
            << QStringLiteral("0099") << QStringLiteral("تفصیلی مورد نظر وجود دارد!");
        QTest::newRow("lengths differ")
            << Maker
            << QStringLiteral("UPDATE Main.Tbl_SystemManager SET SalLenCustomer = 6 WHERE Company = 1")
            << QString() << QStringLiteral("طول کد اشخاص و مشتریان با هم برابر نیست!");
        QTest::newRow("no right") << Cashier << QString() << QString()
                                  << QStringLiteral("شما مجوز دسترسی به این قسمت را ندارید");
    }
    void refusals()
    {
        QFETCH(int, user);
        QFETCH(QString, prepare);
        QFETCH(QString, national);
        QFETCH(QString, message);
        if (!prepare.isEmpty()) QVERIFY(fRun(prepare));
        asUser(user);
        QCOMPARE(outcome([&] {
                     StoreInvoiceData::fNewCustomer(QStringLiteral("علی"), QStringLiteral("نو"), national,
                                                    QString(), QString(), QString());
                 }),
                 message);
        pRestoreInstallation();
        QCOMPARE(fValue(QStringLiteral("SELECT count(*) FROM Sal.Tbl_DefineCustomer WHERE Company = 1")),
                 QStringLiteral("2"));
        QVERIFY(
            fRun(QStringLiteral("UPDATE Tbl_Acc_DefinePersona SET NationalCode = NULL WHERE RecNo = 601")));
        // A user's role writes no person or customer by hand.
        asUser(Maker);
        QVERIFY(
            !fUserMessage(QStringLiteral("INSERT INTO Sal.Tbl_DefineCustomer (Company, RecNo, CustomerCode)"
                                         " VALUES (1, 700, '700')"))
                 .isEmpty());
    }

    // Two cashiers making customers at once: the second waits for the first's code and takes the next.
    void twoAtOnceTakeTwoCodes()
    {
        QCOMPARE(fSecondOfTwoSessions(newCustomerCall(QStringLiteral("یک"), QString()),
                                      newCustomerCall(QStringLiteral("دو"), QString()), Maker, 9, Password),
                 QStringLiteral("saved"));
        pRestoreInstallation();
        QCOMPARE(fValue(QStringLiteral(
                     "SELECT string_agg(c.CustomerCode || ':' || p.NamePersona, ' ' ORDER BY"
                     " c.CustomerCode) FROM Sal.Tbl_DefineCustomer c JOIN Tbl_Acc_DefinePersona p"
                     " ON p.Company = c.Company AND p.RecNo = c.RefFormal WHERE c.RecNo > 101")),
                 QStringLiteral("603:یک 604:دو"));
    }
};

QTEST_GUILESS_MAIN(tst_StoreQuickInvoice)
#include "tst_storequickinvoice.moc"
