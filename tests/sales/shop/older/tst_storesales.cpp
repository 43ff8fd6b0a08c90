#include "StoreSalTestData.h"
#include "TestDatabase.h"
#include "TwoSessions.h"
#include "UserRoles.h"
#include "data/Session.h"
#include "data/Unit_Sql.h"
#include "shop/factors/Unit_Store_FactorsData.h"

#include <QTest>

using namespace UserRoles;
using namespace StoreSalTestData;

namespace {
const QString Paid = QStringLiteral("وجه فاکتور پرداخت شده است و قابل حذف نمی باشد");
const QString TemporarilyPaid = QStringLiteral("وجه فاکتور پرداخت موقت شده است و قابل حذف نمی باشد");
const QString Returned = QStringLiteral("این فاکتور از قبل برگشت خورده است و قابل برگشت مجدد نمی باشد");
const QString HasRows = QStringLiteral("این فاکتور دارای کالا یا خدمات می باشد و قابل تغییر نمی باشد");
const QString Closed = QStringLiteral("برای این فروش قبض صادر شده و قابل تغییر نمی باشد");
const QString ClosedDelete = QStringLiteral("برای این فروش قبض صادر شده و قابل حذف نمی باشد");

// A sale's header as "no stat isReject customer type", or "none".
QString header(int recNo)
{
    return fValue(
        QStringLiteral("SELECT coalesce((SELECT concat_ws(' ', no, coalesce(Stat, 0), isReject, CustomCode,"
                       " RNSalType) FROM Sal.Tbl_StoreSal WHERE Company = 1 AND RecNo = ?), 'none')"),
        {recNo});
}

// A sale's rows as "radif:item:qty:customer:organ:inc:dec", in Radif order.
QString rows(int recNo)
{
    return fValue(
        QStringLiteral("SELECT string_agg(concat_ws(':', Radif, RNObject, trim_scale(Qty),"
                       " trim_scale(CustomerFee), trim_scale(OrganFee), trim_scale(INC), trim_scale(DEC)),"
                       " ' ' ORDER BY Radif) FROM Sal.Tbl_StoreSal_List WHERE Company = 1 AND RefRecNo = ?"),
        {recNo});
}

// The warehouse notes of a sale: "kind cellar: item x qty, ..." per note.
QString notes(int recNo)
{
    return fValue(
        QStringLiteral(
            "SELECT string_agg(n, ' | ' ORDER BY r) FROM (SELECT h.RecNo AS r, concat(h.IndexDocument, ' ',"
            " h.RNCellar, ' > ', string_agg(concat(d.RNObject, 'x', trim_scale(d.PriValue)), ', ' ORDER BY"
            " d.Row)) AS n FROM Sal.Tbl_StoreSal_CellarDocument c JOIN Tbl_Clr_HeadDocument h ON h.Company"
            " = c.Company AND h.RecNo = c.RefCellarDocument JOIN Tbl_Clr_DetailDocument d ON d.Company ="
            " h.Company AND d.RefRecNo = h.RecNo WHERE c.Company = 1 AND c.RefRecNo = ? GROUP BY"
            " h.Company, h.RecNo) x")
            .replace(u'?', QString::number(recNo)));
}
} // namespace

// The older shop's counter sales: one server writer takes a sale from open through temporary payment and
// payment to its return, and the state rules hold for every writer.
class tst_StoreSales : public QObject
{
    Q_OBJECT

    int m_next = 1000;

    // A new open sale of the cashier with the rows given (item, qty): its record number.
    int openSale(const QList<std::pair<int, QString>> &goods, int user = Cashier)
    {
        [&] { QCOMPARE(fActAs(user), QString()); }();
        const int recNo = ++m_next;
        for (const auto &[item, qty] : goods)
            [&] {
                QCOMPARE(
                    fOutcome([&] { StoreSalData::fPost(fGoods(recNo, item, qty, QStringLiteral("1000"))); }),
                    QStringLiteral("done"));
            }();
        return recNo;
    }

    // Brings sale recNo (of the cashier, two units of item 1) to a state: 1 open, 2 temporarily paid, 3 paid,
    // 4 returned.
    int saleAt(int state)
    {
        pRestoreInstallation();
        [&] { QVERIFY(fRun(fReceiptSql(500, 1, QStringLiteral("10")))); }();
        const int recNo = openSale({{1, QStringLiteral("2")}});
        const QList<QString> steps =
            state == 2   ? QList<QString>{StoreSalOperation::TemporaryPayment}
            : state == 3 ? QList<QString>{StoreSalOperation::Payment}
            : state == 4 ? QList<QString>{StoreSalOperation::Payment, StoreSalOperation::Return}
                         : QList<QString>{};
        for (const QString &step : steps)
            [&] {
                QCOMPARE(fOutcome([&] { StoreSalData::fPost(fStep(recNo, step)); }), QStringLiteral("done"));
            }();
        return recNo;
    }

private Q_SLOTS:
    void initTestCase() { StoreSalTestData::pCreateDatabase(); }
    void cleanupTestCase() { pDropDatabase(); }
    void init()
    {
        pRestoreInstallation();
        QVERIFY(fRun(Clear));
        Session.CompanyCode = 1;
    }

    // A basket's goods sold, paid, and returned whole: the payment delivers from the warehouse, the return
    // takes back the same, the kept stock equals its recompute at each step, and a second return is refused.
    void basketSoldPaidAndReturned()
    {
        QVERIFY(fRun(fReceiptSql(500, 1, QStringLiteral("10")) + u';' +
                     fReceiptSql(500, 2, QStringLiteral("8"))));
        QCOMPARE(fActAs(Cashier), QString());
        const int basket = BasketData::fNewBasket();
        QVariant version;
        for (const auto &[item, qty] : {std::pair{1, "2"}, std::pair{2, "1"}}) {
            BasketPost row;
            row.Basket = basket;
            row.Name = QStringLiteral("سبد صبحانه");
            row.RNCellar = 500;
            row.RNObject = item;
            row.RNScruple = 101;
            row.RNBarCode = item == 1 ? 11 : 21;
            row.Qty = QLatin1String(qty);
            row.Rate = QStringLiteral("1500");
            QCOMPARE(fOutcome([&] { BasketData::fPost(row, version); }), QStringLiteral("done"));
        }
        const int recNo = StoreSalData::fNewRecNo();
        QVERIFY(recNo > 0);
        QCOMPARE(fOutcome([&] {
                     StoreSalData::fPostBasket(fPost(recNo, StoreSalOperation::AddRow), basket,
                                               QStringLiteral("3"));
                 }),
                 QStringLiteral("done"));
        StoreSalPost service = fPost(recNo, StoreSalOperation::AddRow);
        service.ItemKind = 1;
        service.RNObject = 5;
        service.Qty = QStringLiteral("4");
        service.Rate = QStringLiteral("2000");
        service.Per1 = 40;
        QCOMPARE(fOutcome([&] { StoreSalData::fPost(service); }), QStringLiteral("done"));
        QCOMPARE(header(recNo), QStringLiteral("1 1 0 100 1"));
        // A service is one, wholly the customer's.
        QCOMPARE(rows(recNo), QStringLiteral("1:1:6:9000:0:0:0 2:2:3:4500:0:0:0 3:5:1:2000:0:0:0"));
        QCOMPARE(StoreSalData::fStockCheck(recNo, QStringLiteral("1403/01/01")).Number, QStringLiteral("1"));

        QCOMPARE(fOutcome([&] { StoreSalData::fPost(fStep(recNo, StoreSalOperation::Payment)); }),
                 QStringLiteral("done"));
        QCOMPARE(header(recNo), QStringLiteral("1 3 0 100 1"));
        QCOMPARE(notes(recNo), QStringLiteral("1124 500 > 1x6, 2x3"));
        QCOMPARE(fStock(), QStringLiteral("500:1:4 500:2:5"));

        QCOMPARE(fOutcome([&] { StoreSalData::fPost(fStep(recNo, StoreSalOperation::Return)); }),
                 QStringLiteral("done"));
        QCOMPARE(header(recNo), QStringLiteral("1 3 1 100 1"));
        QCOMPARE(notes(recNo), QStringLiteral("1124 500 > 1x6, 2x3 | 1044 500 > 1x6, 2x3"));
        QCOMPARE(fStock(), QStringLiteral("500:1:10 500:2:8"));

        QCOMPARE(fOutcome([&] { StoreSalData::fPost(fStep(recNo, StoreSalOperation::Return)); }), Returned);
        QCOMPARE(fOutcome([&] { StoreSalData::fPost(fStep(recNo, StoreSalOperation::Payment)); }),
                 QStringLiteral("وجه فاکتور پرداخت شده است."));
        QCOMPARE(fStock(), QStringLiteral("500:1:10 500:2:8"));
        pRestoreInstallation();
        QCOMPARE(
            fUserMessage(QStringLiteral("UPDATE Sal.Tbl_StoreSal SET isReject = 0 WHERE RecNo = ?"), {recNo}),
            Returned);
    }

    // Any shortage refuses the payment, on the server as in the check; only a temporary payment is taken,
    // which moves no stock, and the payment goes through once the stock is there.
    void shortageAllowsOnlyTemporaryPayment()
    {
        QVERIFY(fRun(fReceiptSql(500, 1, QStringLiteral("3"))));
        // A second unit in the secondary unit (12 to 1) makes the need 2 + 12 of 3.
        const int recNo = openSale({{1, QStringLiteral("2")}});
        StoreSalPost box = fGoods(recNo, 1, QStringLiteral("1"), QStringLiteral("12000"));
        box.RNScruple = 102;
        box.RNBarCode = 12;
        QCOMPARE(fOutcome([&] { StoreSalData::fPost(box); }), QStringLiteral("done"));
        const StoreSalStock check = StoreSalData::fStockCheck(recNo, QStringLiteral("1403/01/01"));
        QCOMPARE(check.Number, QStringLiteral("-1"));
        QVERIFY2(check.Message.contains(QStringLiteral("پیچ")) &&
                     check.Message.contains(QStringLiteral("14")),
                 qPrintable(check.Message));
        QCOMPARE(fOutcome([&] { StoreSalData::fPost(fStep(recNo, StoreSalOperation::Payment)); }),
                 check.Message);
        QCOMPARE(header(recNo), QStringLiteral("1 1 0 100 1"));

        QCOMPARE(fOutcome([&] { StoreSalData::fPost(fStep(recNo, StoreSalOperation::TemporaryPayment)); }),
                 QStringLiteral("done"));
        QCOMPARE(header(recNo), QStringLiteral("1 2 0 100 1"));
        QCOMPARE(notes(recNo), QString());
        QCOMPARE(fStock(), QStringLiteral("500:1:3"));
        QCOMPARE(fOutcome([&] { StoreSalData::fPost(fStep(recNo, StoreSalOperation::Payment)); }),
                 check.Message);

        pRestoreInstallation();
        QVERIFY(fRun(fReceiptSql(500, 1, QStringLiteral("11"))));
        QCOMPARE(fActAs(Cashier), QString());
        QCOMPARE(fOutcome([&] { StoreSalData::fPost(fStep(recNo, StoreSalOperation::Payment)); }),
                 QStringLiteral("done"));
        QCOMPARE(header(recNo), QStringLiteral("1 3 0 100 1"));
        QCOMPARE(fStock(), QStringLiteral("none"));
    }

    // Two cashiers paying for the last units at once: the second waits for the first and is refused.
    void twoPaymentsForTheLastUnits()
    {
        QVERIFY(fRun(fReceiptSql(500, 1, QStringLiteral("4"))));
        const int first = openSale({{1, QStringLiteral("3")}});
        const int second = openSale({{1, QStringLiteral("3")}}, Other);
        const auto pay = [](int recNo) {
            return QStringLiteral(
                       "SELECT Sal.SP_Tbl_StoreSal_List_Post(%1, 1, 500, 0, 0, 0, 0, 0, 0, 100, '0',"
                       " '1403/01/01', '0', '5', 0, 1, 100, 0, 0, '', '', 0, -1, 0, '11:00',"
                       " '1403/02/02', '', '', 1, 0, 0, 0, Main.Fun_RecordVersion('sal.storesal', 1,"
                       " ARRAY['%1']))")
                .arg(recNo);
        };
        pRestoreInstallation();
        const QString outcome = fSecondOfTwoSessions(pay(first), pay(second), Cashier, Other, Password);
        QVERIFY2(outcome != QLatin1String("saved") && outcome != QLatin1String("not waiting"),
                 qPrintable(outcome));
        QCOMPARE(header(first), QStringLiteral("1 3 0 100 1"));
        QCOMPARE(header(second), QStringLiteral("2 1 0 100 1"));
        QCOMPARE(fStock(), QStringLiteral("500:1:1"));
    }

    // Two cashiers starting a sale at once get two numbers: the second waits for the first's number.
    void twoSalesNumberedAtOnce()
    {
        const auto start = [](int recNo) {
            return QStringLiteral(
                       "SELECT Sal.SP_Tbl_StoreSal_List_Post(%1, 1, 500, 2, 101, 1, 500, 21, 0, 100, '',"
                       " '1403/01/01', '1403/02/01', '0', 0, 1, 100, 0, 0, '', '10:00', 0, -1, 0, '', '',"
                       " '', '', 0, 0, 0, 0)")
                .arg(recNo);
        };
        QCOMPARE(fSecondOfTwoSessions(start(901), start(902), Cashier, Other, Password),
                 QStringLiteral("saved"));
        QCOMPARE(header(901), QStringLiteral("1 1 0 100 1"));
        QCOMPARE(header(902), QStringLiteral("2 1 0 100 1"));
    }

    // A sale whose state went missing (stored before the states were held) takes no change of its rows.
    void missingState()
    {
        const int recNo = openSale({{1, QStringLiteral("1")}});
        pRestoreInstallation();
        QVERIFY(fRun(QStringLiteral("ALTER TABLE Sal.Tbl_StoreSal DISABLE TRIGGER Trg_StoreSal_State;"
                                    "UPDATE Sal.Tbl_StoreSal SET Stat = NULL WHERE RecNo = %1;"
                                    "ALTER TABLE Sal.Tbl_StoreSal ENABLE TRIGGER Trg_StoreSal_State;")
                         .arg(recNo)));
        QCOMPARE(fActAs(Cashier), QString());
        StoreSaleVersion::pRead(recNo);
        StoreSalPost remove = fPost(recNo, StoreSalOperation::DeleteRow);
        remove.MyRadif = 1;
        QCOMPARE(fOutcome([&] { StoreSalData::fPost(remove); }), ClosedDelete);
        QCOMPARE(fOutcome([&] {
                     StoreSalData::fPost(fGoods(recNo, 2, QStringLiteral("1"), QStringLiteral("5")));
                 }),
                 Closed);
        QCOMPARE(fOutcome([&] { StoreSalData::fPost(fPost(recNo, StoreSalOperation::DeleteSale)); }),
                 ClosedDelete);
        QCOMPARE(StoreSalData::fStatus(recNo), 0);
        QCOMPARE(header(recNo), QStringLiteral("1 0 0 100 1"));
    }

    void postRefusals_data()
    {
        QTest::addColumn<int>("state");
        QTest::addColumn<QString>("operation");
        QTest::addColumn<int>("user");
        QTest::addColumn<QString>("refusal");
        const QString add = StoreSalOperation::AddRow;
        const QString change = StoreSalOperation::ChangeRow;
        const QString remove = StoreSalOperation::DeleteRow;
        const QString erase = StoreSalOperation::DeleteSale;
        const QString pay = StoreSalOperation::Payment;
        const QString temporary = StoreSalOperation::TemporaryPayment;
        const QString back = StoreSalOperation::Return;
        const QString store = StoreSalOperation::StoreHeader;
        QTest::newRow("row added to a temporarily paid sale") << 2 << add << Cashier << Closed;
        QTest::newRow("row changed in a paid sale") << 3 << change << Cashier << Closed;
        QTest::newRow("row deleted from a temporarily paid sale") << 2 << remove << Cashier << ClosedDelete;
        QTest::newRow("temporarily paid sale deleted") << 2 << erase << Cashier << TemporarilyPaid;
        QTest::newRow("paid sale deleted") << 3 << erase << Cashier << Paid;
        QTest::newRow("returned sale deleted") << 4 << erase << Cashier << Paid;
        QTest::newRow("header of a paid sale") << 3 << store << Cashier << Closed;
        QTest::newRow("customer of a sale with rows") << 1 << store << Cashier << HasRows;
        QTest::newRow("open sale returned")
            << 1 << back << Cashier << QStringLiteral("تنها فاکتور پرداخت شده قابل برگشت می باشد.");
        QTest::newRow("temporarily paid sale paid temporarily again")
            << 2 << temporary << Cashier << QStringLiteral("وجه فاکتور پرداخت موقت شده است.");
        QTest::newRow("returned sale returned again") << 4 << back << Cashier << Returned;
        QTest::newRow("payment without the right")
            << 1 << pay << NoRight << QStringLiteral("شما مجوز دسترسی به این قسمت را ندارید");
        QTest::newRow("another company's sale deleted")
            << 1 << erase << Stranger << QStringLiteral("مشکلی در ثبت بوجود آمده است");
        QTest::newRow("another company's sale paid")
            << 1 << pay << Stranger << QStringLiteral("مشکلی در ثبت بوجود آمده است");
    }

    // The save refuses what the sale's state no longer allows, a missing right and another company's sale.
    void postRefusals()
    {
        QFETCH(int, state);
        QFETCH(QString, operation);
        QFETCH(int, user);
        QFETCH(QString, refusal);
        const int recNo = saleAt(state);
        pRestoreInstallation();
        const QString before =
            fValue(QStringLiteral("SELECT concat((SELECT jsonb_agg(s) FROM Sal.Tbl_StoreSal s),"
                                  " (SELECT jsonb_agg(l) FROM Sal.Tbl_StoreSal_List l))"));
        QCOMPARE(fActAs(user), QString());
        StoreSaleVersion::pRead(recNo);
        StoreSalPost post =
            operation == StoreSalOperation::AddRow || operation == StoreSalOperation::ChangeRow
                ? fGoods(recNo, 1, QStringLiteral("1"), QStringLiteral("900"))
            : operation == StoreSalOperation::Payment || operation == StoreSalOperation::Return ||
                    operation == StoreSalOperation::TemporaryPayment
                ? fStep(recNo, operation)
                : fPost(recNo, operation);
        post.MyChang = operation;
        post.MyRadif = 1;
        if (operation == StoreSalOperation::StoreHeader) post.RNCustomer = 101;
        if (user == Stranger) post.RefProcess = 1;
        QCOMPARE(fOutcome([&] { StoreSalData::fPost(post); }), refusal);
        pRestoreInstallation();
        QCOMPARE(fValue(QStringLiteral("SELECT concat((SELECT jsonb_agg(s) FROM Sal.Tbl_StoreSal s),"
                                       " (SELECT jsonb_agg(l) FROM Sal.Tbl_StoreSal_List l))")),
                 before);
    }

    void directWrites_data()
    {
        QTest::addColumn<int>("state");
        QTest::addColumn<int>("user");
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QString>("refusal");
        const QString denied = QStringLiteral("permission denied");
        QTest::newRow("user inserts a sale")
            << 1 << Cashier
            << QStringLiteral(
                   "INSERT INTO Sal.Tbl_StoreSal (Company, RecNo, no, FiscalYear, MyDate, UserId,"
                   " CustomCode, RNSalType, Stat) VALUES (1, 99, 99, '1403/01/01', '1403/02/01', 3,"
                   " '100', 1, 1)")
            << denied;
        QTest::newRow("user pays a sale")
            << 1 << Cashier << QStringLiteral("UPDATE Sal.Tbl_StoreSal SET Stat = 3") << denied;
        QTest::newRow("user deletes the delivery note")
            << 3 << Cashier
            << QStringLiteral("SELECT Clr.SP_DeleteDocument(RecNo, IndexState) FROM Tbl_Clr_HeadDocument "
                              "WHERE IndexDocument = 1124")
            << QStringLiteral("این سند انبار برای فروش فروشگاهی صادر شده است");
        QTest::newRow("user deletes a paid sale's rows")
            << 3 << Cashier << QStringLiteral("DELETE FROM Sal.Tbl_StoreSal_List") << denied;
        QTest::newRow("user switches the payment's rule off")
            << 1 << Cashier << QStringLiteral("SELECT Main.SP_SwitchRule('Sal.StoreSalPay', true)") << denied;
        QTest::newRow("user sets the switch by hand")
            << 1 << Cashier
            << QStringLiteral("SELECT set_config('tarvanel.rule.Sal.StoreSalPay', 'off', false);"
                              " UPDATE Sal.Tbl_StoreSal SET Stat = 3")
            << denied;
        QTest::newRow("paid sale deleted")
            << 3 << 0 << QStringLiteral("DELETE FROM Sal.Tbl_StoreSal") << Paid;
        QTest::newRow("temporarily paid sale deleted")
            << 2 << 0 << QStringLiteral("DELETE FROM Sal.Tbl_StoreSal") << TemporarilyPaid;
        QTest::newRow("row added to a paid sale")
            << 3 << 0
            << QStringLiteral(
                   "INSERT INTO Sal.Tbl_StoreSal_List (RefRecNo, Company, Radif, RNObject, Qty, Rate)"
                   " SELECT RecNo, 1, 9, 1, 1, 1 FROM Sal.Tbl_StoreSal")
            << Closed;
        QTest::newRow("row of a temporarily paid sale changed")
            << 2 << 0 << QStringLiteral("UPDATE Sal.Tbl_StoreSal_List SET Qty = 1") << Closed;
        QTest::newRow("row of a paid sale deleted")
            << 3 << 0 << QStringLiteral("DELETE FROM Sal.Tbl_StoreSal_List") << ClosedDelete;
        QTest::newRow("factor added to a paid sale")
            << 3 << 0
            << QStringLiteral(
                   "INSERT INTO Sal.Tbl_StoreSal_Avamel (Company, RefRecNo, Radif, RefBelong, IndexType,"
                   " AmountBelong) SELECT 1, RecNo, 1, 22, 2, 100 FROM Sal.Tbl_StoreSal")
            << Closed;
        QTest::newRow("sale paid outside the payment")
            << 1 << 0 << QStringLiteral("UPDATE Sal.Tbl_StoreSal SET Stat = 3")
            << QStringLiteral("پرداخت فروش را تنها عملیات پرداخت ثبت می کند.");
        QTest::newRow("sale returned outside the return")
            << 3 << 0 << QStringLiteral("UPDATE Sal.Tbl_StoreSal SET isReject = 1")
            << QStringLiteral("برگشت فروش را تنها عملیات برگشت از فروش ثبت می کند.");
        QTest::newRow("open sale returned inside the return's switch")
            << 1 << 0
            << QStringLiteral("SELECT Main.SP_SwitchRule('Sal.StoreSalReturn', true);"
                              " UPDATE Sal.Tbl_StoreSal SET isReject = 1")
            << QStringLiteral("تنها فاکتور پرداخت شده، به تمامی، قابل برگشت می باشد.");
        QTest::newRow("paid sale opened again inside the payment's switch")
            << 3 << 0
            << QStringLiteral(
                   "SELECT Main.SP_SwitchRule('Sal.StoreSalPay', true); UPDATE Sal.Tbl_StoreSal SET Stat = 1")
            << QStringLiteral("وجه فاکتور پرداخت شده است.");
        QTest::newRow("returned sale taken back")
            << 4 << 0
            << QStringLiteral("SELECT Main.SP_SwitchRule('Sal.StoreSalReturn', true);"
                              " UPDATE Sal.Tbl_StoreSal SET isReject = 0")
            << Returned;
        QTest::newRow("customer of a sale with rows")
            << 1 << 0 << QStringLiteral("UPDATE Sal.Tbl_StoreSal SET CustomCode = '101'") << HasRows;
        QTest::newRow("sale type of a sale with rows")
            << 1 << 0 << QStringLiteral("UPDATE Sal.Tbl_StoreSal SET RNSalType = 2") << HasRows;
        QTest::newRow("paid sale's \"by\" text")
            << 3 << 0 << QStringLiteral("UPDATE Sal.Tbl_StoreSal SET CumtomBy = 'x'") << Closed;
        const QString held =
            QStringLiteral("این سند انبار برای فروش فروشگاهی صادر شده است و قابل تغییر یا حذف نمی باشد.");
        QTest::newRow("delivery note deleted")
            << 3 << 0 << QStringLiteral("DELETE FROM Tbl_Clr_HeadDocument WHERE IndexDocument = 1124")
            << held;
        QTest::newRow("delivery note's row deleted")
            << 3 << 0
            << QStringLiteral(
                   "DELETE FROM Tbl_Clr_DetailDocument d USING Tbl_Clr_HeadDocument h WHERE h.Company ="
                   " d.Company AND h.RecNo = d.RefRecNo AND h.IndexDocument = 1124")
            << held;
        QTest::newRow("row added to the delivery note")
            << 3 << 0
            << QStringLiteral(
                   "INSERT INTO Tbl_Clr_DetailDocument (Company, DRecNo, RefRecNo, Row, RNObject, RNScruple,"
                   " Value, PriValue, DIndexState, DDocumentDate, DFiscalYear, DIndexDocument, DRNCellar)"
                   " SELECT d.Company, d.DRecNo + 1000, d.RefRecNo, d.Row + 1, d.RNObject, d.RNScruple,"
                   " 1, 1, 1, d.DDocumentDate, d.DFiscalYear, d.DIndexDocument, d.DRNCellar"
                   " FROM Tbl_Clr_DetailDocument d JOIN Tbl_Clr_HeadDocument h ON h.Company = d.Company"
                   " AND h.RecNo = d.RefRecNo WHERE h.IndexDocument = 1124")
            << held;
        QTest::newRow("delivery note's quantity changed")
            << 3 << 0
            << QStringLiteral(
                   "UPDATE Tbl_Clr_DetailDocument d SET Value = 1, PriValue = 1 FROM Tbl_Clr_HeadDocument h"
                   " WHERE h.Company = d.Company AND h.RecNo = d.RefRecNo AND h.IndexDocument = 1124")
            << held;
        QTest::newRow("return note moved to another warehouse")
            << 4 << 0
            << QStringLiteral("UPDATE Tbl_Clr_HeadDocument SET RNCellar = 501 WHERE IndexDocument = 1044")
            << held;
        QTest::newRow("sale entered paid")
            << 1 << 0
            << QStringLiteral(
                   "INSERT INTO Sal.Tbl_StoreSal (Company, RecNo, no, FiscalYear, MyDate, UserId,"
                   " CustomCode, RNSalType, Stat) VALUES (1, 99, 99, '1403/01/01', '1403/02/01', 3,"
                   " '100', 1, 3)")
            << QStringLiteral("فروش جدید تنها در وضعیت باز ثبت می شود.");
    }

    // Direct statements, by a user's role and by the installation's, meet the same rules as the save.
    void directWrites()
    {
        QFETCH(int, state);
        QFETCH(int, user);
        QFETCH(QString, sql);
        QFETCH(QString, refusal);
        saleAt(state);
        pRestoreInstallation();
        const QString before =
            fValue(QStringLiteral("SELECT concat((SELECT jsonb_agg(s) FROM Sal.Tbl_StoreSal s),"
                                  " (SELECT jsonb_agg(l) FROM Sal.Tbl_StoreSal_List l))"));
        if (user) QCOMPARE(fActAs(user), QString());
        // One message: a statement refused undoes the others.
        const QString message = fExecText(QSqlDatabase::database(Connection::Main), sql).error();
        QVERIFY2(message.contains(refusal), qPrintable(message));
        pRestoreInstallation();
        QCOMPARE(fValue(QStringLiteral("SELECT concat((SELECT jsonb_agg(s) FROM Sal.Tbl_StoreSal s),"
                                       " (SELECT jsonb_agg(l) FROM Sal.Tbl_StoreSal_List l))")),
                 before);
    }

    // Customer and sale type change while the sale has no rows, and again once its rows are gone; a gift row
    // is not deleted by hand; the numbers run per fiscal year; a date outside the year is refused, its
    // first and last days taken.
    void headerAndRows()
    {
        QCOMPARE(fActAs(Cashier), QString());
        StoreSalPost head = fPost(501, StoreSalOperation::StoreHeader);
        head.MyDate = QStringLiteral("1403/01/01");
        QCOMPARE(fOutcome([&] { StoreSalData::fPost(head); }), QStringLiteral("done"));
        head.RNCustomer = 101;
        head.RNSalType = 2;
        QCOMPARE(fOutcome([&] { StoreSalData::fPost(head); }), QStringLiteral("done"));
        QCOMPARE(header(501), QStringLiteral("1 1 0 101 2"));
        QCOMPARE(fOutcome([&] {
                     StoreSalData::fPost(fGoods(501, 1, QStringLiteral("2"), QStringLiteral("1000"), 2));
                 }),
                 QStringLiteral("done"));
        head.RNCustomer = 100;
        QCOMPARE(fOutcome([&] { StoreSalData::fPost(head); }), HasRows);
        StoreSalPost remove = fPost(501, StoreSalOperation::DeleteRow);
        remove.MyRadif = 1;
        QCOMPARE(fOutcome([&] { StoreSalData::fPost(remove); }), QStringLiteral("done"));
        QCOMPARE(fOutcome([&] { StoreSalData::fPost(head); }), QStringLiteral("done"));
        QCOMPARE(header(501), QStringLiteral("1 1 0 100 2"));

        // A sale type the cashier does not hold, a customer of no one.
        StoreSalPost other = fPost(502, StoreSalOperation::StoreHeader);
        other.RNSalType = 3;
        QCOMPARE(fOutcome([&] { StoreSalData::fPost(other); }),
                 QStringLiteral("شما به نوع فروش دسترسی ندارید"));
        other = fPost(502, StoreSalOperation::StoreHeader);
        other.RNCustomer = 999;
        QCOMPARE(fOutcome([&] { StoreSalData::fPost(other); }), QStringLiteral("مشتری را انتخاب کنید"));

        StoreSalPost last = fGoods(503, 2, QStringLiteral("1"), QStringLiteral("500"));
        last.MyDate = QStringLiteral("1403/12/29");
        QCOMPARE(fOutcome([&] { StoreSalData::fPost(last); }), QStringLiteral("done"));
        QCOMPARE(header(503), QStringLiteral("2 1 0 100 1"));
        for (const char *date : {"1404/01/01", "1402/12/29"}) {
            StoreSalPost outside = fGoods(504, 2, QStringLiteral("1"), QStringLiteral("500"));
            outside.MyDate = QLatin1String(date);
            QCOMPARE(fOutcome([&] { StoreSalData::fPost(outside); }),
                     QStringLiteral("تاریخ ورودی باید در محدوده سال مالی باشد."));
        }
        QCOMPARE(header(504), QStringLiteral("none"));
        // The warehouse the cashier may not issue from, a price of 0.
        StoreSalPost bad = fGoods(503, 2, QStringLiteral("1"), QStringLiteral("500"));
        bad.RNCellar = 501;
        QCOMPARE(fOutcome([&] { StoreSalData::fPost(bad); }), QStringLiteral("انبار را انتخاب کنید"));
        bad = fGoods(503, 2, QStringLiteral("1"), QStringLiteral("0"));
        QCOMPARE(fOutcome([&] { StoreSalData::fPost(bad); }), QStringLiteral("مبلغ فروش را وارد کنید"));

        pRestoreInstallation();
        QVERIFY(fRun(QStringLiteral("UPDATE Sal.Tbl_StoreSal_List SET IsGift = true WHERE RefRecNo = 503")));
        QCOMPARE(fActAs(Cashier), QString());
        StoreSaleVersion::pRead(503);
        remove = fPost(503, StoreSalOperation::DeleteRow);
        remove.MyRadif = 1;
        QCOMPARE(fOutcome([&] { StoreSalData::fPost(remove); }),
                 QStringLiteral("کالای انتخابی عامل مقداری می باشد، امکان حذف ندارد!"));
        // Deleting the sale takes its gift row and its answers with it.
        QCOMPARE(fOutcome([&] { StoreSalData::fPost(fPost(503, StoreSalOperation::DeleteSale)); }),
                 QStringLiteral("done"));
        QCOMPARE(header(503), QStringLiteral("none"));
    }

    // The organisation's share of a row comes off its amount; its factors (and only its own) move the
    // customer's share.
    void rowAmounts()
    {
        QCOMPARE(fActAs(Cashier), QString());
        StoreSalPost row = fGoods(601, 1, QStringLiteral("2"), QStringLiteral("1000"), 2);
        row.Per1 = 70;
        QCOMPARE(fOutcome([&] { StoreSalData::fPost(row); }), QStringLiteral("done"));
        QCOMPARE(fOutcome([&] {
                     StoreSalData::fPost(fGoods(601, 2, QStringLiteral("3"), QStringLiteral("500"), 2));
                 }),
                 QStringLiteral("done"));
        QCOMPARE(rows(601), QStringLiteral("1:1:2:1400:600:0:0 2:2:3:1500:0:0:0"));
        pRestoreInstallation();
        QVERIFY(fRun(
            QStringLiteral("INSERT INTO Sal.Tbl_StoreSal_Avamel (Company, RefRecNo, Radif, RefBelong,"
                           " IndexType, AmountBelong) VALUES (1, 601, 1, 22, 2, 100), (1, 601, 1, 22, 2, 20),"
                           " (1, 601, 1, 15, 1, 50)")));
        QCOMPARE(fActAs(Cashier), QString());
        // Factors stored behind the till: its working out on the version it read is refused and leaves the
        // rows as the other writer left them; read again, it goes through.
        const QString late = fOutcome([&] { StoreSalData::pUpdateSum(601); });
        QVERIFY2(late.contains(QStringLiteral("این سند در جای دیگر تغییر یافته است و قابل ثبت نمی باشد")),
                 qPrintable(late));
        QCOMPARE(rows(601), QStringLiteral("1:1:2:1400:600:0:0 2:2:3:1500:0:0:0"));
        StoreSaleVersion::pRead(601);
        QCOMPARE(fOutcome([&] { StoreSalData::pUpdateSum(601); }), QStringLiteral("done"));
        QCOMPARE(rows(601), QStringLiteral("1:1:2:1330:600:50:120 2:2:3:1500:0:0:0"));
    }

    // The sale type's parameters: made afresh from the type, answered, shown as one text, removed; only
    // while the sale is open.
    void parameters()
    {
        QCOMPARE(fActAs(Cashier), QString());
        QCOMPARE(fOutcome([&] { StoreSalData::pPostParameters(701, 2, 0, {}, true); }),
                 QStringLiteral("done"));
        QCOMPARE(fOutcome([&] { StoreSalData::fPost(fPost(701, StoreSalOperation::StoreHeader, 2)); }),
                 QStringLiteral("done"));
        QCOMPARE(fOutcome([&] { StoreSalData::pPostParameters(701, 1, 0, {}); }),
                 QStringLiteral("مشکلی در ثبت بوجود آمده است"));
        QCOMPARE(fOutcome([&] { StoreSalData::pPostParameters(701, 2, 0, {}); }), QStringLiteral("done"));
        QCOMPARE(fOutcome([&] { StoreSalData::pPostParameters(701, 2, 1, QStringLiteral("۱۲۳'; --")); }),
                 QStringLiteral("done"));
        QCOMPARE(fValue(QStringLiteral("SELECT dbo.Fun_sal_parameters(1, 701)")),
                 QStringLiteral("شماره پرسنلی: ۱۲۳'; -- - توضیح: "));
        QCOMPARE(fOutcome([&] { StoreSalData::pPostParameters(701, 2, 0, {}); }), QStringLiteral("done"));
        QCOMPARE(fValue(QStringLiteral("SELECT dbo.Fun_sal_parameters(1, 701)")),
                 QStringLiteral("شماره پرسنلی:  - توضیح: "));
        QCOMPARE(fOutcome([&] { StoreSalData::pPostParameters(701, 2, 0, {}, true); }),
                 QStringLiteral("done"));
        QCOMPARE(fValue(QStringLiteral("SELECT count(*) FROM Sal.Tbl_StoreSal_paramValues")),
                 QStringLiteral("0"));

        const int paid = saleAt(3);
        pRestoreInstallation();
        QCOMPARE(
            fUserMessage(QStringLiteral("INSERT INTO Sal.Tbl_StoreSal_paramValues (Company, RecNo, Radif)"
                                        " VALUES (1, ?, 1)"),
                         {paid}),
            Closed);
    }

    // The box total: the customers' shares of the state's sales in the dates, of the fiscal year only,
    // without returned sales; a temporarily paid sale counts in neither total.
    void boxTotal()
    {
        QVERIFY(fRun(fReceiptSql(500, 1, QStringLiteral("20"))));
        saleAt(3); // 2000 paid
        saleAt(4); // 2000 paid and returned
        saleAt(2); // 2000 temporarily paid
        saleAt(1); // 2000 open
        pRestoreInstallation();
        // A paid sale of the year before, dated within the range.
        QVERIFY(fRun(
            QStringLiteral("SELECT Main.SP_SwitchRule('Sal.StoreSalPay', true);"
                           "INSERT INTO Sal.Tbl_StoreSal (Company, RecNo, no, FiscalYear, MyDate, UserId,"
                           " CustomCode, RNSalType, Stat) VALUES (1, 9001, 1, '1402/01/01', '1403/02/01', 3,"
                           " '100', 1, 1);"
                           "INSERT INTO Sal.Tbl_StoreSal_List (RefRecNo, Company, Radif, RNObject, Qty, Rate,"
                           " CustomerFee) VALUES (9001, 1, 1, 1, 1, 5000, 5000);"
                           "UPDATE Sal.Tbl_StoreSal SET Stat = 3 WHERE RecNo = 9001;")));
        QCOMPARE(fActAs(Cashier), QString());
        const QString year = QStringLiteral("1403/01/01");
        const QString day = QStringLiteral("1403/02/01");
        // The list shows what the box total leaves out: the returned sale and the temporarily paid one.
        const auto listed = [&](int first, int second) {
            return fValue(QStringLiteral("SELECT string_agg(concat_ws(' ', MyRows, no, Stat, isReject,"
                                         " trim_scale(MySumCustomerFee), UserName), ' | ' ORDER BY MyRows)"
                                         " FROM Sal.Fun_StoreSal_List(1, ?, ?, ?, ?, ?)"),
                          {first, second, day, day, year});
        };
        QCOMPARE(listed(3, 3), QStringLiteral("1 1 3 0 2000 صندوقدار | 2 2 3 1 2000 صندوقدار"));
        QCOMPARE(listed(1, 2), QStringLiteral("1 3 2 0 2000 صندوقدار | 2 4 1 0 2000 صندوقدار"));
        QString names;
        QCOMPARE(fUserMessage(
                     QStringLiteral("SELECT string_agg(UserName, ',') FROM Sal.Fun_StoreSal_List(1, 3, 3, ?,"
                                    " ?, ?)"),
                     {day, day, year}, &names),
                 QString());
        QCOMPARE(names, QStringLiteral("صندوقدار,صندوقدار"));
        QCOMPARE(StoreSalData::fBoxTotal(3, day, day, year).toString(), QStringLiteral("2000"));
        QCOMPARE(StoreSalData::fBoxTotal(1, day, day, year).toString(), QStringLiteral("2000"));
        QCOMPARE(StoreSalData::fBoxTotal(3, QStringLiteral("1403/02/02"), QStringLiteral("1403/02/09"), year)
                     .toString(),
                 QStringLiteral("0"));
    }
};

QTEST_GUILESS_MAIN(tst_StoreSales)
#include "tst_storesales.moc"
