#include "../../accounting/vouchers/VoucherTestSupport.h"
#include "TestDatabase.h"
#include "TwoSessions.h"
#include "UserRoles.h"
#include "chart/Unit_Acc_DefineAccountBank.h"
#include "controls/MyEdit.h"
#include "core/Unit_Exr_Functions.h"
#include "core/Unit_Exr_Stock.h"
#include "data/DataSet.h"
#include "data/Session.h"
#include "data/Unit_Access.h"
#include "data/Unit_Transactions.h"
#include "forms/ScriptedResponder.h"
#include "text/Unit_Numbers.h"

#include <QAction>
#include <QTest>
#include <atomic>
#include <thread>

using namespace UserRoles;

namespace {
const QString Password = QStringLiteral("Pass 1234!");
const QString Year = VoucherTest::Year;
// Cash receipts and payments, bank advices, received cheques, posting and taking back.
const QList<int> CashierRights{215, 216, 217, 220, 221, 222, 226, 227, 228, 259, 260, 261, 323, 325};
enum User
{
    CashierA = 2, // cashier of box C01 in the first half of the year
    CashierB = 3, // cashier of box C01 in the second half
    NoRights = 4,
    OperationsEditor = 5 // edits operation accounts
};
constexpr int BoxC01 = 1;
constexpr int BoxC02 = 2;
constexpr int BankOpen = 11;   // account B01, the cashiers may use it
constexpr int BankClosed = 12; // account B02, they may not

QVariantMap cashHeader(int kind, const QString &box, const QString &date)
{
    return {{QStringLiteral("FiscalYear"), Year},
            {QStringLiteral("IndexDocument"), kind},
            {QStringLiteral("DocumentDate"), date},
            {QStringLiteral("CodeCash"), box}};
}

QVariantMap amountLine(qint64 rials)
{
    return {{QStringLiteral("Num"), rials},
            {QStringLiteral("RateValuta"), 1},
            {QStringLiteral("Des"), QStringLiteral("بابت")}};
}

// A deposit into account B01, which both cashiers may use.
QVariantMap deposit()
{
    return {{QStringLiteral("FiscalYear"), Year},
            {QStringLiteral("IndexDocument"), 200},
            {QStringLiteral("IndexKind"), 0},
            {QStringLiteral("DocumentDate"), QStringLiteral("1403/02/01")}};
}

QVariantMap depositLine(qint64 rials)
{
    QVariantMap line = amountLine(rials);
    line.insert(QStringLiteral("DRNAccountBank"), BankOpen);
    // An advice's line has its counter party.
    line.insert(QStringLiteral("DRNPersona"), 601);
    return line;
}

QList<QVariantMap> balancedArticles(qint64 rials)
{
    return {{{QStringLiteral("RNMoein"), 10},
             {QStringLiteral("Debtor"), rials},
             {QStringLiteral("Des"), QStringLiteral("صندوق")}},
            {{QStringLiteral("RNMoein"), 11},
             {QStringLiteral("Creditor"), rials},
             {QStringLiteral("Des"), QStringLiteral("اشخاص")}}};
}

QString jsonRow(const QVariantMap &row)
{
    QStringList items;
    for (auto it = row.cbegin(); it != row.cend(); ++it)
        items << QStringLiteral("\"%1\": %2")
                     .arg(it.key().toLower(), it.value().typeId() == QMetaType::QString
                                                  ? u'"' + it.value().toString() + u'"'
                                                  : it.value().toString());
    return u'{' + items.join(QStringLiteral(", ")) + u'}';
}

// The kept balance of a box (0) or account (1) in the base currency, opening amount included.
QString kept(int isBank, int account)
{
    return fValue(QStringLiteral("SELECT (Kept)::numeric(19,0) FROM Exr.Fun_RecomputeBalances(1) "
                                 "WHERE IsBank = ? AND RefAccount = ?"),
                  {isBank, account});
}

// The kept balances of accounts B01 and B02 and of box C01, openings included.
QString balances()
{
    return fValue(QStringLiteral(
        "SELECT string_agg(coalesce(b.Kept, o.Opening)::numeric(19,0)::text, ' ' ORDER BY o.Ord)"
        " FROM (VALUES (1, 1, 11, 0), (2, 1, 12, 500000), (3, 0, 1, 1000000)) o(Ord, IsBank, Account, "
        "Opening)"
        " LEFT JOIN Exr.Fun_RecomputeBalances(1) b ON b.IsBank = o.IsBank AND b.RefAccount = o.Account"));
}

// Rows where the kept balances and their recomputation from the documents differ.
QString balanceFaults()
{
    return fValue(QStringLiteral("SELECT count(*) FROM Exr.Fun_RecomputeBalances(1) WHERE Kept <> Computed"));
}
} // namespace

// Treasury documents as the server holds them: each save, delete and post checks the session user's rights,
// bank accounts and cash boxes, keeps the bank and cash balances by delta and never lets one go negative,
// and a user role's own writes to the tables are refused.
class tst_TreasuryDocuments : public QObject
{
    Q_OBJECT

    void as(int user) { QCOMPARE(fConnectAs(1, user, Password), QString()); }

    // Saves as the main connection's user in a transaction of its own; the server's refusal, or empty.
    QString save(const QVariantMap &header, const QList<QVariantMap> &lines,
                 const std::optional<QList<QVariantMap>> &articles = std::nullopt, int *recNo = nullptr)
    {
        try {
            TransactionScope transaction;
            const ExrDocumentNumbers numbers = fExrSaveDocument(header, lines, articles);
            transaction.commit();
            if (recNo) *recNo = numbers.RecNo;
        } catch (const SqlError &e) {
            return QString::fromUtf8(e.what());
        }
        return {};
    }

private Q_SLOTS:
    void initTestCase()
    {
        TestDatabase::pCreate();
        Session.CompanyCode = 1;
        Session.FiscalYearStart = Year;
        QVERIFY(VoucherTest::fSetUpYear());
        QVERIFY(VoucherTest::fSetUpKolChart());
        QVERIFY(fRun(QStringLiteral(
            "INSERT INTO Tbl_Acc_DefineValuta (Company, RecNo, CodeFormal, NameValuta, CodeValuta) "
            "VALUES (1, 801, '0001', 'ريال', '1');"
            "INSERT INTO Tbl_Acc_DefineCash (Company, RecNo, CodeCash, NameCash) VALUES (1, 1, 'C01', 'صندوق "
            "یک'),"
            " (1, 2, 'C02', 'صندوق دو');"
            "INSERT INTO Tbl_Acc_DefineFormal (Company, RecNo, CodeFormal) VALUES (1, 501, '5001'), (1, 502, "
            "'5002');"
            "INSERT INTO Tbl_Acc_DefineCashier (Company, RecNo, RNPersona, RefCash, NoOrder, StartDate, "
            "EndDate) VALUES"
            " (1, 1, 501, 1, 1, '1403/01/01', '1403/06/31'), (1, 2, 502, 1, 2, '1403/07/01', '1403/12/30');"
            "INSERT INTO Tbl_Acc_DefineAccountBank (Company, RecNo, CodeAccount, RNValuta, Num, Stock) VALUES"
            " (1, 11, 'B01', 801, 0, 0), (1, 12, 'B02', 801, 500000, 500000);"
            "INSERT INTO Tbl_Acc_DefineBank (Company, RecNo, NameBank) VALUES (1, 1, 'ملت');"
            "INSERT INTO Tbl_Acc_DefinePersona (Company, RecNo, CodePersona, NamePersona) VALUES (1, 601, "
            "'7001',"
            " 'رضایی');"
            // Cheques are issued from the leaves of a book of B02, to a payee; a person stands for the cash.
            "INSERT INTO Tbl_Acc_DefinePersona (Company, RecNo, CodePersona, NamePersona, AsCash) VALUES"
            " (1, 599, '7099', 'واسط صندوق', 1);"
            "INSERT INTO Tbl_Exr_DefineCheque (Company, RecNo, RNAccountBank, Series, StartSerial, EndSerial,"
            " PageNum, DateCash) VALUES (1, 1, 12, '', 1, 10, 10, '1403/01/01');"
            "INSERT INTO Tbl_Exr_DetailCheque (Company, DRecNo, RefRecNo, Serial)"
            " SELECT 1, s, 1, s FROM generate_series(1, 10) s;")));
        pAddUser(CashierA, QStringLiteral("صندوقدار الف"), Password, CashierRights);
        pAddUser(CashierB, QStringLiteral("صندوقدار ب"), Password, CashierRights);
        pAddUser(NoRights, QStringLiteral("بدون دسترسی"), Password);
        pAddUser(OperationsEditor, QStringLiteral("ویرایشگر عملیات"), Password, {202, 203, 204});
        QVERIFY(fRun(QStringLiteral(
            "UPDATE Tbl_Main_DefineUser SET RNPersona = CASE UserID WHEN 2 THEN 501 WHEN 3 THEN 502 END"
            " WHERE UserID IN (2, 3);"
            "INSERT INTO Tbl_Acc_AccessAccountBank (Company, RecNo, RefAccount, UserID) VALUES (1, 1, 11, 2),"
            " (1, 2, 11, 3);")));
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
            fRun(QStringLiteral("TRUNCATE Tbl_Exr_HeadDocument, Tbl_Exr_HeadDocuments, Exr.Tbl_KeptBalance, "
                                "Tbl_Acc_StockCash, Tbl_Acc_HeadDocumentAccounting, Acc.Tbl_PostedDocuments "
                                "CASCADE")));
        QVERIFY(
            fRun(QStringLiteral("INSERT INTO Tbl_Acc_StockCash (Company, RecNo, RefCash, RefValuta, Num, "
                                "RateValuta, Stock, Active) VALUES (1, 1, 1, 801, 1000000, 1, 1000000, 1)")));
    }

    void cleanup()
    {
        QCOMPARE(balanceFaults(), QStringLiteral("0"));
        pRestoreInstallation();
    }

    // A treasury operation needs the user's own person; the refusal says where the user chooses it.
    void userWithoutPersonTold()
    {
        ScriptedResponder::start();
        Session.CompanyCode = 1;
        Session.UserCode = NoRights;
        QVERIFY(fExrNoPersona());
        QCOMPARE(
            ScriptedResponder::shownTexts(),
            QStringList{QStringLiteral("کاربری گرامی نام شخصی خود را در معرفی کاربران انتخاب نکرده اید.\nشخص "
                                       "خود را در «تنظيمات سيستم» > «تعريف کاربران» با «تفصيلي مرتبط من» "
                                       "انتخاب کنید.")});
        ScriptedResponder::clear();
        Session.UserCode = CashierA;
        QVERIFY(!fExrNoPersona());
        QCOMPARE(ScriptedResponder::shownTexts(), QStringList());
        ScriptedResponder::stop();
    }

    // The last million rials of box C01 paid by both of its cashiers at the same moment: the second payment
    // waits for the first and is refused, and the box never goes below zero.
    void twoCashiersPayTheLastMoney()
    {
        const ConnectionTarget base = TestDatabase::fInstallationTarget();
        auto payment = [](const QString &date) {
            return QStringLiteral(
                       "SELECT RecNo FROM Exr.SP_SaveDocument(1, '%1'::jsonb, '[%2]'::jsonb, NULL)")
                .arg(jsonRow(cashHeader(202, QStringLiteral("C01"), date)), jsonRow(amountLine(1000000)));
        };
        ConnectionTarget first = base;
        first.UserName = fRoleName(1, CashierA);
        first.Password = Password;
        QCOMPARE(fOpenConnection(QStringLiteral("CashierA"), first), QString());
        QSqlDatabase a = QSqlDatabase::database(QStringLiteral("CashierA"), false);
        QVERIFY(fExecText(a, QStringLiteral("BEGIN")).ok());
        {
            const PgResult paidA = fExecText(a, payment(QStringLiteral("1403/05/01")));
            QVERIFY2(paidA.ok(), qPrintable(paidA.error()));
        }

        // Cashier B pays while A's payment is still open; B waits for it.
        std::atomic<bool> finished = false;
        QString errorB;
        std::thread cashierB([&] {
            ConnectionTarget second = base;
            second.UserName = fRoleName(1, CashierB);
            second.Password = Password;
            errorB = fOpenConnection(QStringLiteral("CashierB"), second);
            if (errorB.isEmpty()) {
                const QSqlDatabase b = QSqlDatabase::database(QStringLiteral("CashierB"), false);
                fExecText(b, QStringLiteral("BEGIN"));
                const PgResult paidB = fExecText(b, payment(QStringLiteral("1403/08/01")));
                errorB = paidB.ok() ? QStringLiteral("paid") : paidB.error();
                fExecText(b, paidB.ok() ? QStringLiteral("COMMIT") : QStringLiteral("ROLLBACK"));
            }
            pRemoveConnection(QStringLiteral("CashierB"));
            finished = true;
        });
        QTest::qWait(500);
        QVERIFY(!finished);
        QVERIFY(fExecText(a, QStringLiteral("COMMIT")).ok());
        cashierB.join();
        a = QSqlDatabase();
        pRemoveConnection(QStringLiteral("CashierA"));
        QVERIFY2(errorB.contains(QStringLiteral("موجودی صندوق C01 کافی نیست")), qPrintable(errorB));
        QCOMPARE(kept(0, BoxC01), QStringLiteral("0"));
        QCOMPARE(fValue(QStringLiteral("SELECT count(*) FROM Tbl_Exr_HeadDocument")), QStringLiteral("1"));
    }

    // What the server refuses whatever the window did: a typed bank account the user may not use, a box the
    // user does not keep, a kind or action without the right, a date outside the year, a payment beyond the
    // balance. Nothing is written.
    void refusals_data()
    {
        QTest::addColumn<int>("user");
        QTest::addColumn<QVariantMap>("header");
        QTest::addColumn<QVariantMap>("line");
        QTest::addColumn<QString>("refusal");
        QVariantMap closedAccount = amountLine(5000);
        closedAccount.insert(QStringLiteral("DRNAccountBank"), BankClosed);
        QTest::newRow("bank account by typed code") << int(CashierA) << deposit() << closedAccount
                                                    << QStringLiteral("کاربر به حساب بانکی دسترسی ندارد");
        QVariantMap withdrawal = deposit();
        withdrawal.insert(QStringLiteral("IndexKind"), 1);
        QTest::newRow("bank below zero") << int(CashierA) << withdrawal << depositLine(5000)
                                         << QStringLiteral("موجودی حساب بانکی B01 کافی نیست");
        QTest::newRow("not the box's cashier")
            << int(CashierA) << cashHeader(201, QStringLiteral("C02"), QStringLiteral("1403/02/01"))
            << amountLine(10) << QStringLiteral("کاربر صندوقدار این صندوق نیست");
        QTest::newRow("cashier out of period")
            << int(CashierA) << cashHeader(201, QStringLiteral("C01"), QStringLiteral("1403/09/01"))
            << amountLine(10) << QStringLiteral("کاربر صندوقدار این صندوق نیست");
        QTest::newRow("no right") << int(NoRights)
                                  << cashHeader(201, QStringLiteral("C01"), QStringLiteral("1403/02/01"))
                                  << amountLine(10) << QStringLiteral("کاربر اجازه اين عمل را ندارد");
        QTest::newRow("outside the year")
            << int(CashierA) << cashHeader(201, QStringLiteral("C01"), QStringLiteral("1404/02/01"))
            << amountLine(10) << QStringLiteral("تاريخ وارد شده در محدوده سال مالي نمي باشد");
        QTest::newRow("payment beyond the box")
            << int(CashierA) << cashHeader(202, QStringLiteral("C01"), QStringLiteral("1403/02/01"))
            << amountLine(1000001) << QStringLiteral("موجودی صندوق C01 کافی نیست");
    }

    void refusals()
    {
        QFETCH(int, user);
        QFETCH(QVariantMap, header);
        QFETCH(QVariantMap, line);
        QFETCH(QString, refusal);
        as(user);
        const QString error = save(header, {line});
        QVERIFY2(error.contains(refusal), qPrintable(error));
        QCOMPARE(fValue(QStringLiteral("SELECT count(*) FROM Tbl_Exr_HeadDocument")), QStringLiteral("0"));
    }

    // Receipts and payments move the box by what each save changes: an edit by the difference, a delete by
    // the whole; an edit that would leave the box negative is refused. Numbers run per kind and per day.
    void balancesFollowEditsAndDeletes()
    {
        as(CashierA);
        int receipt = 0, payment = 0, second = 0;
        QCOMPARE(save(cashHeader(201, QStringLiteral("C01"), QStringLiteral("1403/02/01")),
                      {amountLine(300000)}, std::nullopt, &receipt),
                 QString());
        QCOMPARE(save(cashHeader(202, QStringLiteral("C01"), QStringLiteral("1403/02/01")),
                      {amountLine(1200000)}, std::nullopt, &payment),
                 QString());
        QCOMPARE(save(cashHeader(202, QStringLiteral("C01"), QStringLiteral("1403/02/01")),
                      {amountLine(100000)}, std::nullopt, &second),
                 QString());
        QCOMPARE(kept(0, BoxC01), QStringLiteral("0"));
        QCOMPARE(fValue(QStringLiteral("SELECT string_agg(DocumentNo || '/' || DayNo, ',' ORDER BY RecNo) "
                                       "FROM Tbl_Exr_HeadDocument")),
                 QStringLiteral("1/1,1/2,2/3"));

        // The receipt cut down would leave the box short; cut the payment instead.
        QVariantMap header = cashHeader(201, QStringLiteral("C01"), QStringLiteral("1403/02/01"));
        header.insert(QStringLiteral("RecNo"), receipt);
        QVariantMap line = amountLine(200000);
        line.insert(QStringLiteral("DRecNo"),
                    fValue(QStringLiteral("SELECT DRecNo FROM Tbl_Exr_DetailDocument "
                                          "WHERE RefRecNo = ?"),
                           {receipt})
                        .toInt());
        QVERIFY(save(header, {line}).contains(QStringLiteral("موجودی صندوق C01 کافی نیست")));
        header = cashHeader(202, QStringLiteral("C01"), QStringLiteral("1403/02/01"));
        header.insert(QStringLiteral("RecNo"), payment);
        QCOMPARE(save(header, {amountLine(1000000)}), QString());
        QCOMPARE(kept(0, BoxC01), QStringLiteral("200000"));
        QCOMPARE(fValue(QStringLiteral("SELECT count(*) FROM Tbl_Exr_DetailDocument WHERE RefRecNo = ?"),
                        {payment}),
                 QStringLiteral("1"));

        // Deleting the receipt takes its money out again: refused while payments need it.
        try {
            TransactionScope transaction;
            pExrDeleteDocument(receipt);
            transaction.commit();
            QFAIL("the receipt went");
        } catch (const SqlError &e) {
            QVERIFY(QString::fromUtf8(e.what()).contains(QStringLiteral("موجودی صندوق C01 کافی نیست")));
        }
        {
            TransactionScope transaction;
            pExrDeleteDocument(second);
            transaction.commit();
        }
        QCOMPARE(kept(0, BoxC01), QStringLiteral("300000"));
    }

    // Box C01 (1,000,000 opening) takes 500,000 on 1403/03/01 and pays 1,400,000 on 1403/06/01; account B01
    // takes 1,000,000 on 1403/05/01 and pays 500,000 dated 1403/03/01, so it was below zero until the
    // deposit. The stored lines by name.
    QHash<QString, int> savePastMovements()
    {
        QHash<QString, int> lines;
        auto stored = [&](const QString &name, const QVariantMap &header, const QVariantMap &line) {
            int recNo = 0;
            QCOMPARE(save(header, {line}, std::nullopt, &recNo), QString());
            lines.insert(
                name, fValue(QStringLiteral("SELECT DRecNo FROM Tbl_Exr_DetailDocument WHERE RefRecNo = ?"),
                             {recNo})
                          .toInt());
        };
        stored(QStringLiteral("receipt"),
               cashHeader(201, QStringLiteral("C01"), QStringLiteral("1403/03/01")), amountLine(500000));
        stored(QStringLiteral("payment"),
               cashHeader(202, QStringLiteral("C01"), QStringLiteral("1403/06/01")), amountLine(1400000));
        QVariantMap header = deposit();
        header.insert(QStringLiteral("DocumentDate"), QStringLiteral("1403/05/01"));
        stored(QStringLiteral("deposit"), header, depositLine(1000000));
        // A withdrawal dated before the deposit that pays for it, as stores kept from before the save refused
        // one: saved after the deposit, then given its earlier date.
        header.insert(QStringLiteral("DocumentDate"), QStringLiteral("1403/05/01"));
        header.insert(QStringLiteral("IndexKind"), 1);
        stored(QStringLiteral("withdrawal"), header, depositLine(500000));
        [&] {
            QVERIFY(
                fRun(QStringLiteral("UPDATE Tbl_Exr_HeadDocument SET DocumentDate = '1403/03/01' WHERE "
                                    "RecNo = (SELECT RefRecNo FROM Tbl_Exr_DetailDocument WHERE DRecNo = ?)"),
                     {lines.value(QStringLiteral("withdrawal"))}));
        }();
        return lines;
    }

    // The windows' check before a line that moves a box or account is kept: refused when the box or account
    // would be below zero on the line's date or any later one, whatever it was before.
    void windowBalanceChecks_data()
    {
        QTest::addColumn<bool>("bank");
        QTest::addColumn<QString>("date");
        QTest::addColumn<QString>("mode");
        QTest::addColumn<bool>("increase");
        QTest::addColumn<qint64>("rials");
        QTest::addColumn<QString>("line"); // the stored line changed or deleted, empty for a new one
        QTest::addColumn<bool>("refused");
        const QString edit = QStringLiteral("ويرايش");
        const QString remove = QStringLiteral("حذف");
        const QString date = QStringLiteral("1403/07/01");
        QTest::newRow("payment of what is left")
            << false << date << QString() << false << qint64(100000) << QString() << false;
        QTest::newRow("payment of a rial more")
            << false << date << QString() << false << qint64(100001) << QString() << true;
        QTest::newRow("earlier payment a later one leaves short")
            << false << QStringLiteral("1403/02/01") << QString() << false << qint64(200000) << QString()
            << true;
        QTest::newRow("stored payment raised") << false << QStringLiteral("1403/06/01") << edit << false
                                               << qint64(1500001) << QStringLiteral("payment") << true;
        QTest::newRow("stored payment raised within the box")
            << false << QStringLiteral("1403/06/01") << edit << false << qint64(1500000)
            << QStringLiteral("payment") << false;
        QTest::newRow("receipt deleted") << false << QStringLiteral("1403/03/01") << remove << true
                                         << qint64(500000) << QStringLiteral("receipt") << true;
        QTest::newRow("withdrawal after the account recovered")
            << true << QStringLiteral("1403/06/01") << QString() << false << qint64(500000) << QString()
            << false;
        QTest::newRow("withdrawal while the account was short")
            << true << QStringLiteral("1403/04/01") << QString() << false << qint64(1) << QString() << true;
        QTest::newRow("deposit deleted") << true << QStringLiteral("1403/05/01") << remove << true
                                         << qint64(1000000) << QStringLiteral("deposit") << true;
    }

    void windowBalanceChecks()
    {
        QFETCH(bool, bank);
        QFETCH(QString, date);
        QFETCH(QString, mode);
        QFETCH(bool, increase);
        QFETCH(qint64, rials);
        QFETCH(QString, line);
        QFETCH(bool, refused);
        const QHash<QString, int> stored = savePastMovements();
        DataSet lines;
        lines.setSql(QStringLiteral("SELECT ?::integer AS DRecNo, ?::numeric AS Num, NULL::numeric AS Rial, "
                                    "1::numeric AS RateValuta"),
                     {stored.value(line), rials});
        lines.open();
        as(CashierA);
        QCOMPARE(fExrErrorStock(bank ? BankOpen : BoxC01, 0, lines, increase, bank, mode, date), refused);
    }

    // A box kept in another currency is checked in that currency's units, not in rials.
    void foreignCashInItsUnits_data()
    {
        QTest::addColumn<int>("units");
        QTest::addColumn<bool>("refused");
        QTest::newRow("all the box holds") << 100 << false;
        QTest::newRow("more than it holds") << 101 << true;
    }

    void foreignCashInItsUnits()
    {
        QFETCH(int, units);
        QFETCH(bool, refused);
        QVERIFY(fRun(QStringLiteral(
            "INSERT INTO Tbl_Acc_DefineValuta (Company, RecNo, CodeFormal, NameValuta, CodeValuta) "
            "VALUES (1, 802, '0002', 'دلار', '2') ON CONFLICT DO NOTHING;"
            "INSERT INTO Tbl_Acc_StockCash (Company, RecNo, RefCash, RefValuta, Num, RateValuta, Stock, "
            "Active)"
            " VALUES (1, 2, 2, 802, 100, 500000, 100, 1)")));
        DataSet lines;
        lines.setSql(QStringLiteral("SELECT 802 AS RNValuta, ?::numeric AS Num, NULL::numeric AS Rial,"
                                    " 500000::numeric AS RateValuta"),
                     {units});
        lines.open();
        QCOMPARE(fExrErrorStock(BoxC02, 0, lines, false, false, QString(), QStringLiteral("1403/03/01")),
                 refused);
        QCOMPARE(ExrStockCash(BoxC02, QStringLiteral("1403/03/01"), 802).toString(), QStringLiteral("100"));
    }

    // Every kind that moves money keeps the balances of accounts B01 (opening 0), B02 (500,000) and box C01
    // (1,000,000), also where a follow-up document takes its amount or account from the instrument's first
    // line; a movement that would take an account below zero is refused with the last document.
    void balancesOfEveryKind_data()
    {
        QTest::addColumn<QVariantList>("documents");
        QTest::addColumn<QString>("expected"); // B01 B02 C01
        QTest::addColumn<QString>("refusal");
        auto doc = [](int kind, const QVariantMap &head, const QVariantMap &line) {
            QVariantMap d{{QStringLiteral("FiscalYear"), Year},
                          {QStringLiteral("IndexDocument"), kind},
                          {QStringLiteral("DocumentDate"), QStringLiteral("1403/02/01")},
                          {QStringLiteral("Line"), line}};
            d.insert(head);
            return QVariant(d);
        };
        const QString date = QStringLiteral("Date");
        const QString onIssue = QStringLiteral("1403/02/01");
        const QString later = QStringLiteral("1403/05/01");
        auto cheque = [&](qint64 amount, int serial, const QString &due, int operation = 5) {
            return QVariantMap{{QStringLiteral("Num"), amount},
                               {QStringLiteral("Serial"), serial},
                               {date, due},
                               {QStringLiteral("Id_OperationConsts"), operation}};
        };
        const QVariantMap fromB02{{QStringLiteral("RNAccountBank"), BankClosed},
                                  {QStringLiteral("RNPersona"), 601}};
        const QVariantMap payee{{QStringLiteral("RNPersona"), 601}};
        const QVariantMap dueFromB02{{QStringLiteral("DocumentDate"), later},
                                     {QStringLiteral("RNAccountBank"), BankClosed}};
        const QVariantMap serialOnly{{QStringLiteral("Serial"), 1}};
        QVariantMap receivedCheque = cheque(70000, 3, later, 9);
        receivedCheque.insert(QStringLiteral("DRNBank"), 1);
        receivedCheque.insert(QStringLiteral("DRNValuta"), 801);
        // Its hand-over and collection take its description.
        receivedCheque.insert(QStringLiteral("Des"), QStringLiteral("بابت فاکتور"));
        QTest::newRow("cheque paid on issue, then returned")
            << QVariantList{doc(203, fromB02, cheque(100000, 1, onIssue)), doc(206, payee, serialOnly)}
            << QStringLiteral("0 500000 1000000") << QString();
        QTest::newRow("dated cheque paid by its due document")
            << QVariantList{doc(203, fromB02, cheque(100000, 1, later, 6)), doc(204, dueFromB02, serialOnly)}
            << QStringLiteral("0 400000 1000000") << QString();
        QVariantMap toB01 = fromB02;
        toB01.insert(QStringLiteral("RNAccountBank_Formal"), BankOpen);
        toB01.insert(QStringLiteral("IndexKind"), 1);
        QTest::newRow("cheque to the company's other account")
            << QVariantList{doc(203, toB01, cheque(100000, 1, onIssue))}
            << QStringLiteral("100000 400000 1000000") << QString();
        QVariantMap forCash = fromB02;
        forCash.insert(QStringLiteral("RNCash"), BoxC01);
        forCash.insert(QStringLiteral("IndexKind"), 2);
        // Its article books the cash to the person standing for the cash, whose own cash receipt brings it
        // in.
        QTest::newRow("cheque for cash") << QVariantList{doc(203, forCash, cheque(100000, 1, onIssue))}
                                         << QStringLiteral("0 400000 1000000") << QString();
        QTest::newRow("note paid on issue") << QVariantList{doc(233, fromB02, cheque(50000, 1, onIssue, 16))}
                                            << QStringLiteral("0 450000 1000000") << QString();
        QTest::newRow("received cheque collected into B01")
            << QVariantList{doc(207, {{QStringLiteral("RNCash"), BoxC01}, {QStringLiteral("RNPersona"), 601}},
                                receivedCheque),
                            doc(208,
                                {{QStringLiteral("IndexKind"), 1},
                                 {QStringLiteral("RNAccountBank_Formal"), BankOpen}},
                                {{QStringLiteral("Serial"), 3}}),
                            doc(209,
                                {{QStringLiteral("IndexKind"), 1},
                                 {QStringLiteral("RNAccountBank_Formal"), BankOpen}},
                                {{QStringLiteral("Serial"), 3}})}
            << QStringLiteral("70000 500000 1000000") << QString();
        // A letter's dates and amount, its party, and each follow-up's description.
        auto letter = [](qint64 block, const QVariantMap &more = {}) {
            QVariantMap l{{QStringLiteral("AggreementNumber"), QStringLiteral("G1")},
                          {QStringLiteral("PriceBlock"), block},
                          {QStringLiteral("AgreementDate"), QStringLiteral("1403/02/01")},
                          {QStringLiteral("ExpirationDate"), QStringLiteral("1403/02/01")},
                          {QStringLiteral("Num"), 2000000},
                          {QStringLiteral("RateValuta"), 1},
                          {QStringLiteral("DRNValuta"), 801},
                          {QStringLiteral("Des"), QStringLiteral("شرح")}};
            l.insert(more);
            return l;
        };
        QVariantMap received = letter(
            0, {{QStringLiteral("AggreementNumber"), QStringLiteral("R1")}, {QStringLiteral("Num"), 80000}});
        received.remove(QStringLiteral("PriceBlock"));
        const QVariantMap box{{QStringLiteral("RNCash"), BoxC01},
                              {QStringLiteral("RNPersona"), 601},
                              {QStringLiteral("RNBank"), 1}};
        QTest::newRow("guarantee letter given, extended, returned")
            << QVariantList{doc(220, fromB02, letter(200000)),
                            doc(221, payee,
                                letter(50000, {{QStringLiteral("AdvertIndex"), 2},
                                               {QStringLiteral("AdvertNo"), 1}})),
                            doc(222, payee, letter(250000))}
            << QStringLiteral("0 500000 1000000") << QString();
        QTest::newRow("received guarantee letter cashed")
            << QVariantList{doc(225, box, received),
                            doc(226,
                                {{QStringLiteral("RNAccountBank"), BankOpen},
                                 {QStringLiteral("RNCash"), BoxC01},
                                 {QStringLiteral("RNPersona"), 601}},
                                {{QStringLiteral("AggreementNumber"), QStringLiteral("R1")}})}
            << QStringLiteral("80000 500000 1000000") << QString();
        QTest::newRow("due cheque beyond the balance")
            << QVariantList{doc(203, fromB02, cheque(600000, 1, later, 6)), doc(204, dueFromB02, serialOnly)}
            << QStringLiteral("0 500000 1000000") << QStringLiteral("موجودی حساب بانکی B02 کافی نیست");
    }

    void balancesOfEveryKind()
    {
        QFETCH(QVariantList, documents);
        QFETCH(QString, expected);
        QFETCH(QString, refusal);
        QVERIFY(fRun(QStringLiteral(
            "INSERT INTO Exr.Tbl_DocumentKindRights (IndexDocument, NewRight, EditRight, DeleteRight)"
            " SELECT k, 215, 216, 217 FROM unnest(ARRAY[203, 204, 206, 207, 209, 220, 221, 222, 225, 226, "
            "233]) k ON CONFLICT DO NOTHING")));
        // A note is issued on a leaf of the company's note books.
        QVERIFY(fRun(QStringLiteral("SELECT Exr.SP_SaveDraftBook(1, 0, '', 1, 5, '1403/01/01', 1000000)"
                                    " WHERE NOT EXISTS (SELECT 1 FROM Tbl_Exr_DefineDraft)")));
        for (qsizetype i = 0; i < documents.size(); ++i) {
            QVariantMap header = documents[i].toMap();
            const QVariantMap line = header.take(QStringLiteral("Line")).toMap();
            const QString error = save(header, {line});
            if (refusal.isEmpty() || i < documents.size() - 1)
                QCOMPARE(error, QString());
            else
                QVERIFY2(error.contains(refusal), qPrintable(error));
        }
        QCOMPARE(balances(), expected);
    }

    // A due document pays what its cheque says: the cheque stays while it is due, and a due document of the
    // cheque changed in amount or serial pays the new one; the due document deleted gives B02 its amount
    // back.
    void followUpsMoveWithTheirInstrument()
    {
        QVERIFY(
            fRun(QStringLiteral("INSERT INTO Exr.Tbl_DocumentKindRights (IndexDocument, NewRight, "
                                "EditRight, DeleteRight) VALUES (203, 215, 216, 217), (204, 215, 216, 217) "
                                "ON CONFLICT DO NOTHING")));
        const QString later = QStringLiteral("1403/05/01");
        QVariantMap issue{{QStringLiteral("FiscalYear"), Year},
                          {QStringLiteral("IndexDocument"), 203},
                          {QStringLiteral("DocumentDate"), QStringLiteral("1403/02/01")},
                          {QStringLiteral("RNAccountBank"), BankClosed},
                          {QStringLiteral("RNPersona"), 601}};
        QVariantMap cheque{{QStringLiteral("Num"), 100000},
                           {QStringLiteral("Serial"), 1},
                           {QStringLiteral("Date"), later},
                           {QStringLiteral("Id_OperationConsts"), 6}};
        const QVariantMap due{{QStringLiteral("FiscalYear"), Year},
                              {QStringLiteral("IndexDocument"), 204},
                              {QStringLiteral("DocumentDate"), later},
                              {QStringLiteral("RNAccountBank"), BankClosed}};
        int issueNo = 0, dueNo = 0;
        QCOMPARE(save(issue, {cheque}, std::nullopt, &issueNo), QString());
        QCOMPARE(save(due, {{{QStringLiteral("Serial"), 1}}}, std::nullopt, &dueNo), QString());
        QCOMPARE(balances(), QStringLiteral("0 400000 1000000"));
        issue.insert(QStringLiteral("RecNo"), issueNo);
        cheque.insert(
            QStringLiteral("DRecNo"),
            fValue(QStringLiteral("SELECT DRecNo FROM Tbl_Exr_DetailDocument WHERE RefRecNo = ?"), {issueNo})
                .toInt());
        const auto deleteDue = [&] {
            TransactionScope transaction;
            pExrDeleteDocument(dueNo);
            transaction.commit();
        };
        // A cheque that fell due stays as its due document found it.
        cheque.insert(QStringLiteral("Num"), 150000);
        QVERIFY(save(issue, {cheque}).contains(QStringLiteral("در عملیات بعدی استفاده شده است")));
        QCOMPARE(balances(), QStringLiteral("0 400000 1000000"));
        for (const auto &[column, value, expected] :
             {std::tuple{"Num", 150000, "0 350000 1000000"}, std::tuple{"Serial", 2, "0 350000 1000000"},
              std::tuple{"Serial", 1, "0 350000 1000000"}}) {
            deleteDue();
            QCOMPARE(balances(), QStringLiteral("0 500000 1000000"));
            cheque.insert(QLatin1String(column), value);
            QCOMPARE(save(issue, {cheque}), QString());
            QCOMPARE(save(due, {{{QStringLiteral("Serial"), cheque.value(QStringLiteral("Serial"))}}},
                          std::nullopt, &dueNo),
                     QString());
            QCOMPARE(balances(), QLatin1String(expected));
            QCOMPARE(balanceFaults(), QStringLiteral("0"));
        }
        deleteDue();
        QCOMPARE(balances(), QStringLiteral("0 500000 1000000"));
    }

    // A due document saved while its cheque's amount is being changed in another session waits for that
    // change and pays the new amount: the kept balance stays what the documents say.
    void followUpWaitsForItsInstrument()
    {
        QVERIFY(
            fRun(QStringLiteral("INSERT INTO Exr.Tbl_DocumentKindRights (IndexDocument, NewRight, "
                                "EditRight, DeleteRight) VALUES (203, 215, 216, 217), (204, 215, 216, 217) "
                                "ON CONFLICT DO NOTHING")));
        QVariantMap issue{{QStringLiteral("FiscalYear"), Year},
                          {QStringLiteral("IndexDocument"), 203},
                          {QStringLiteral("DocumentDate"), QStringLiteral("1403/02/01")},
                          {QStringLiteral("RNAccountBank"), BankClosed},
                          {QStringLiteral("RNPersona"), 601}};
        QVariantMap cheque{{QStringLiteral("Num"), 100000},
                           {QStringLiteral("Serial"), 7},
                           {QStringLiteral("Date"), QStringLiteral("1403/05/01")},
                           {QStringLiteral("Id_OperationConsts"), 6}};
        int issueNo = 0;
        QCOMPARE(save(issue, {cheque}, std::nullopt, &issueNo), QString());
        issue.insert(QStringLiteral("RecNo"), issueNo);
        // The change keeps its number, so it takes no numbering lock the payer would wait for.
        issue.insert(
            QStringLiteral("DocumentNo"),
            fValue(QStringLiteral("SELECT DocumentNo FROM Tbl_Exr_HeadDocument WHERE RecNo = ?"), {issueNo})
                .toInt());
        cheque.insert(
            QStringLiteral("DRecNo"),
            fValue(QStringLiteral("SELECT DRecNo FROM Tbl_Exr_DetailDocument WHERE RefRecNo = ?"), {issueNo})
                .toInt());
        cheque.insert(QStringLiteral("Num"), 450000);
        const QVariantMap due{{QStringLiteral("FiscalYear"), Year},
                              {QStringLiteral("IndexDocument"), 204},
                              {QStringLiteral("DocumentDate"), QStringLiteral("1403/05/01")},
                              {QStringLiteral("RNAccountBank"), BankClosed}};
        auto saving = [](const QVariantMap &header, const QVariantMap &line) {
            return QStringLiteral(
                       "SELECT RecNo FROM Exr.SP_SaveDocument(1, '%1'::jsonb, '[%2]'::jsonb, NULL)")
                .arg(jsonRow(header), jsonRow(line));
        };
        // The payer's session is open before the change begins, so only a lock can hold its save back.
        const ConnectionTarget base = TestDatabase::fInstallationTarget();
        std::atomic<bool> ready = false, go = false, finished = false;
        QString errorB;
        std::thread payer([&] {
            errorB = fOpenConnection(QStringLiteral("Payer"), base);
            ready = true;
            while (!go)
                std::this_thread::yield();
            if (errorB.isEmpty()) {
                const QSqlDatabase b = QSqlDatabase::database(QStringLiteral("Payer"), false);
                const PgResult paid = fExecText(b, saving(due, {{QStringLiteral("Serial"), 7}}));
                errorB = paid.ok() ? QString() : paid.error();
            }
            pRemoveConnection(QStringLiteral("Payer"));
            finished = true;
        });
        QTRY_VERIFY_WITH_TIMEOUT(ready, 10000);
        QCOMPARE(fOpenConnection(QStringLiteral("Changer"), base), QString());
        QSqlDatabase a = QSqlDatabase::database(QStringLiteral("Changer"), false);
        QVERIFY(fExecText(a, QStringLiteral("BEGIN")).ok());
        const PgResult changed = fExecText(a, saving(issue, cheque));
        QVERIFY2(changed.ok(), qPrintable(changed.error()));
        go = true;
        QTest::qWait(1500);
        const bool waited = !finished;
        QVERIFY(fExecText(a, QStringLiteral("COMMIT")).ok());
        payer.join();
        a = QSqlDatabase();
        pRemoveConnection(QStringLiteral("Changer"));
        QVERIFY(waited);
        QCOMPARE(errorB, QString());
        QCOMPARE(balances(), QStringLiteral("0 50000 1000000"));
    }

    // The balances the windows show are those the documents leave at each date, and a user sees no balance of
    // an account the user may not use.
    void balancesShown()
    {
        savePastMovements();
        as(CashierA);
        QCOMPARE(ExrStockCash(BoxC01, QStringLiteral("1403/02/31"), 0).toString(), QStringLiteral("1000000"));
        QCOMPARE(ExrStockCash(BoxC01, QStringLiteral("1403/03/01"), 801).toString(),
                 QStringLiteral("1500000"));
        QCOMPARE(ExrStockCash(BoxC01, QStringLiteral("1403/12/29"), 801).toString(),
                 QStringLiteral("100000"));
        QCOMPARE(fExrStockAccount(BankOpen, QStringLiteral("1403/04/01")).toString(),
                 QStringLiteral("-500000"));
        QCOMPARE(fExrStockAccount(BankOpen, QStringLiteral("1403/12/29")).toString() + u'|' +
                     kept(1, BankOpen),
                 QStringLiteral("500000|500000"));
        QVERIFY_THROWS_EXCEPTION(SqlError, fExrStockAccount(BankClosed, QStringLiteral("1403/12/29")));
    }

    // A document open in one user's window is saved by no one else until that user's session lets go, also
    // when the session ends without letting go.
    void editMark()
    {
        as(CashierA);
        int receipt = 0;
        QCOMPARE(save(deposit(), {depositLine(10)}, std::nullopt, &receipt), QString());
        QVERIFY(!fExrLockDocument(QStringLiteral("Edit"), receipt));
        QVERIFY(!fExrLockDocument(QStringLiteral("Edit"), receipt));

        ConnectionTarget other = TestDatabase::fInstallationTarget();
        other.UserName = fRoleName(1, CashierB);
        other.Password = Password;
        QCOMPARE(fOpenConnection(QStringLiteral("CashierB"), other), QString());
        QSqlDatabase b = QSqlDatabase::database(QStringLiteral("CashierB"), false);
        QVariantMap header = deposit();
        header.insert(QStringLiteral("RecNo"), receipt);
        const QString resave =
            QStringLiteral("SELECT RecNo FROM Exr.SP_SaveDocument(1, '%1'::jsonb, '[%2]'::jsonb, NULL)")
                .arg(jsonRow(header), jsonRow(depositLine(20)));
        const PgResult lockB =
            fExecParams(b, QStringLiteral("SELECT Exr.SP_LockDocument(1, ?, true)"), {receipt});
        QCOMPARE(lockB.text(0, 0), QStringLiteral("این سند در حال ویرایش توسط کاربر صندوقدار الف می باشد"));
        const PgResult refused = fExecText(b, resave);
        QVERIFY2(refused.error().contains(QStringLiteral("در حال ویرایش توسط کاربر صندوقدار الف")),
                 qPrintable(refused.error()));

        // The holder's program goes away without a word: its session's mark goes with it.
        pRestoreInstallation();
        QTRY_VERIFY(fExecText(b, resave).ok());
        b = QSqlDatabase();
        pRemoveConnection(QStringLiteral("CashierB"));
    }

    // Temporary documents posted together to one treasury voucher (code 111) and taken back: both the voucher
    // and the documents' state move in one transaction, and a posted document cannot be changed or posted
    // again.
    void batchPostedAndTakenBack()
    {
        as(CashierA);
        QList<int> documents;
        for (const QString &date : {QStringLiteral("1403/02/01"), QStringLiteral("1403/02/03")}) {
            QVariantMap header = cashHeader(201, QStringLiteral("C01"), date);
            header.insert(QStringLiteral("IndexState"), 3);
            int recNo = 0;
            QCOMPARE(save(header, {amountLine(40000)}, balancedArticles(40000), &recNo), QString());
            documents << recNo;
        }
        QVariantMap unbalanced = cashHeader(201, QStringLiteral("C01"), QStringLiteral("1403/02/04"));
        unbalanced.insert(QStringLiteral("IndexState"), 3);
        QList<QVariantMap> articles = balancedArticles(40000);
        articles[1].insert(QStringLiteral("Creditor"), 39999);
        QVERIFY(save(unbalanced, {amountLine(40000)}, articles).contains(QStringLiteral("تراز نیستند")));

        int advertNo = 0;
        {
            TransactionScope transaction;
            advertNo = fExrPostDocuments(documents, {});
            transaction.commit();
        }
        QVERIFY(advertNo > 0);
        QCOMPARE(fValue(QStringLiteral(
                            "SELECT CodeDocumentSpecies || '/' || BuildID || '/' || DocumentDate || '/' || "
                            "(SELECT count(*) FROM Tbl_Acc_DetailDocumentAccounting d "
                            "  WHERE d.Company = h.Company AND d.RefRecNo = h.RecNo) "
                            "FROM Tbl_Acc_HeadDocumentAccounting h WHERE AdvertNo = ?"),
                        {advertNo}),
                 QStringLiteral("111/1/1403/02/03/4"));
        QCOMPARE(fValue(QStringLiteral("SELECT string_agg(IndexState::text, ',') FROM Tbl_Exr_HeadDocument")),
                 QStringLiteral("4,4"));

        // Posted: no change, no second voucher.
        QVariantMap header = cashHeader(201, QStringLiteral("C01"), QStringLiteral("1403/02/01"));
        header.insert(QStringLiteral("RecNo"), documents.first());
        QVERIFY(save(header, {amountLine(1)}).contains(QStringLiteral("وضعیت این سند تغییر کرده")));
        try {
            TransactionScope transaction;
            fExrPostDocuments({documents.first()}, {});
            QFAIL("posted twice");
        } catch (const SqlError &e) {
            QVERIFY(QString::fromUtf8(e.what()).contains(
                QStringLiteral("اسناد انتخابی وضعیت صدور سند را ندارند")));
        }

        QString message;
        {
            TransactionScope transaction;
            QCOMPARE(fExrTakeBackVoucher(advertNo, message), 7);
            transaction.commit();
        }
        QCOMPARE(fValue(QStringLiteral("SELECT string_agg(IndexState::text, ',') FROM Tbl_Exr_HeadDocument")),
                 QStringLiteral("3,3"));
        QCOMPARE(fValue(QStringLiteral("SELECT (SELECT count(*) FROM Tbl_Acc_HeadDocumentAccounting) + "
                                       "(SELECT count(*) FROM Tbl_Exr_HeadDocuments) + "
                                       "(SELECT count(*) FROM Tbl_Exr_DetailDocuments)")),
                 QStringLiteral("0"));
        // Taken back, they can be posted again.
        TransactionScope transaction;
        QVERIFY(fExrPostDocuments(documents, {}) > 0);
        transaction.commit();
    }

    // What a posted (4) or temporary (3) document keeps, tried by the installation role's own statements:
    // posted, nothing of it changes but a received cheque's no-action mark; temporary, its lines and content
    // stay while its articles and number may change. A user role's statements are refused in every case,
    // also under a session setting, and so is the save of the document changed the same way.
    void stateHoldsForEveryWriter_data()
    {
        QTest::addColumn<int>("state");
        QTest::addColumn<QString>("sql");
        QTest::addColumn<bool>("refused");
        QTest::addColumn<QVariantMap>("saved"); // the same change through the save, when it has one
        const QString line = QStringLiteral("UPDATE Tbl_Exr_DetailDocument SET ");
        const QString head = QStringLiteral("UPDATE Tbl_Exr_HeadDocument SET ");
        const QString added = QStringLiteral(
            "INSERT INTO Tbl_Exr_DetailDocument (Company, DRecNo, RefRecNo, Row, Num, RateValuta, Rial)"
            " SELECT 1, 99999, RecNo, 2, 5, 1, 5 FROM Tbl_Exr_HeadDocument");
        for (int state : {4, 3}) {
            const char *name = state == 4 ? "posted" : "temporary";
            const auto row = [&](const char *change, const QString &sql, bool refused,
                                 const QVariantMap &saved = {}) {
                QTest::addRow("%s: %s", name, change) << state << sql << refused << saved;
            };
            row("amount", line + QStringLiteral("Num = 1, Rial = 1"), true, {{QStringLiteral("Num"), 1}});
            row("instrument", line + QStringLiteral("Serial = 7, Series = 'X'"), true,
                {{QStringLiteral("Serial"), 7}, {QStringLiteral("Series"), QStringLiteral("X")}});
            row("line added", added, true);
            row("line deleted", QStringLiteral("DELETE FROM Tbl_Exr_DetailDocument"), true);
            row("date", head + QStringLiteral("DocumentDate = '1403/02/02'"), true,
                {{QStringLiteral("DocumentDate"), QStringLiteral("1403/02/02")}});
            row("cash box", head + QStringLiteral("RNCash = 2"), true);
            row("party", head + QStringLiteral("RNPersona = 601"), true,
                {{QStringLiteral("RNPersona"), 601}});
            row("new document in the state",
                QStringLiteral("INSERT INTO Tbl_Exr_HeadDocument (Company, RecNo, FiscalYear, IndexDocument, "
                               "IndexState) VALUES (1, 99999, '1403/01/01', 201, %1)")
                    .arg(state),
                state == 4);
            row("document deleted", QStringLiteral("DELETE FROM Tbl_Exr_HeadDocument"), true);
            row("back to confirmed", head + QStringLiteral("IndexState = 1"), true);
            row("under a session setting",
                QStringLiteral("SELECT set_config('tarvanel.posting', 'on', true),"
                               " set_config('tarvanel.entries', 'on', true); ") +
                    head + QStringLiteral("IndexState = 1"),
                true);
            row("article amount",
                QStringLiteral(
                    "UPDATE Tbl_Exr_DetailAccounting SET Debtor = Debtor + 1, Creditor = Creditor + 1"),
                state == 4);
            row("article added",
                QStringLiteral(
                    "INSERT INTO Tbl_Exr_DetailAccounting (Company, DRecNo, RefRecNo, Row, RNMoein)"
                    " SELECT 1, 99999, RecNo, 3, 10 FROM Tbl_Exr_HeadDocument"),
                state == 4);
            row("renumbered", head + QStringLiteral("DocumentNo = 99"), state == 4);
            row("no-action mark", line + QStringLiteral("Stagnant = 1"), false);
        }
        QTest::newRow("temporary: posted without its voucher")
            << 3 << head + QStringLiteral("IndexState = 4") << true << QVariantMap();
        QTest::newRow("posted: taken back without its voucher")
            << 4 << head + QStringLiteral("IndexState = 3") << true << QVariantMap();
    }

    void stateHoldsForEveryWriter()
    {
        QFETCH(int, state);
        QFETCH(QString, sql);
        QFETCH(bool, refused);
        QFETCH(QVariantMap, saved);
        as(CashierA);
        QVariantMap header = cashHeader(201, QStringLiteral("C01"), QStringLiteral("1403/02/01"));
        header.insert(QStringLiteral("IndexState"), 3);
        int recNo = 0;
        QCOMPARE(save(header, {amountLine(40000)}, balancedArticles(40000), &recNo), QString());
        if (state == 4) {
            TransactionScope transaction;
            QVERIFY(fExrPostDocuments({recNo}, {}) > 0);
            transaction.commit();
        }
        const auto content = [] {
            return fValue(QStringLiteral(
                "SELECT h.IndexState || ' ' || h.DocumentNo || ' ' || h.DocumentDate || ' ' || h.RNCash || ' "
                "' ||"
                " coalesce(h.RNPersona, 0) || ' ' || (SELECT string_agg(d.Num::numeric(19,0) || ':' ||"
                " coalesce(d.Serial, 0) || d.Series, ',') FROM Tbl_Exr_DetailDocument d) || ' ' ||"
                " (SELECT count(*) || ':' || sum(a.Debtor)::numeric(19,0) FROM Tbl_Exr_DetailAccounting a)"
                " FROM Tbl_Exr_HeadDocument h"));
        };
        const QString before = content();
        if (!saved.isEmpty()) {
            QVariantMap changedHeader = header;
            QVariantMap changedLine = amountLine(40000);
            for (auto it = saved.cbegin(); it != saved.cend(); ++it)
                (it.key() == QLatin1String("Num") || it.key().startsWith(QLatin1String("Seri"))
                     ? changedLine
                     : changedHeader)
                    .insert(it.key(), it.value());
            changedHeader.insert(QStringLiteral("RecNo"), recNo);
            changedHeader.insert(QStringLiteral("IndexState"), 1);
            QVERIFY(save(changedHeader, {changedLine})
                        .contains(state == 4 ? QStringLiteral(
                                                   "وضعیت این سند تغییر کرده شما قادر به ثبت تغیرات نیستید.")
                                             : QStringLiteral("ابتدا آرتیکل های سند را حذف کنید")));
            QCOMPARE(content(), before);
        }
        QVERIFY2(!fExecText(QSqlDatabase::database(Connection::Main, false), sql).ok(), qPrintable(sql));
        QCOMPARE(content(), before);
        pRestoreInstallation();
        const PgResult r = fExecText(QSqlDatabase::database(TestDatabase::Installation, false), sql);
        QCOMPARE(!r.ok(), refused);
        if (refused) {
            QVERIFY2(
                r.error().contains(QStringLiteral("وضعیت این سند تغییر کرده شما قادر به ثبت تغیرات نیستید.")),
                qPrintable(r.error()));
            QCOMPARE(content(), before);
        } else {
            QVERIFY(fRun(QStringLiteral("TRUNCATE Tbl_Exr_HeadDocument, Tbl_Exr_HeadDocuments, "
                                        "Exr.Tbl_KeptBalance, Tbl_Acc_HeadDocumentAccounting, "
                                        "Acc.Tbl_PostedDocuments CASCADE")));
        }
    }

    // A posted document through the save and the step functions: no change, no delete, no entries; the
    // take-back of its voucher, with its right, returns it to temporary, and the entries' take-back to
    // confirmed, where the save changes it again (its articles built again).
    void postedOnlyThroughItsSteps()
    {
        as(CashierA);
        QVariantMap header = cashHeader(201, QStringLiteral("C01"), QStringLiteral("1403/02/01"));
        header.insert(QStringLiteral("IndexState"), 3);
        int recNo = 0;
        QCOMPARE(save(header, {amountLine(40000)}, balancedArticles(40000), &recNo), QString());
        int advertNo = 0;
        {
            TransactionScope transaction;
            advertNo = fExrPostDocuments({recNo}, {});
            transaction.commit();
        }
        const QString refusal = QStringLiteral("وضعیت این سند تغییر کرده شما قادر به ثبت تغیرات نیستید.");
        QVariantMap again = cashHeader(201, QStringLiteral("C01"), QStringLiteral("1403/02/05"));
        again.insert(QStringLiteral("RecNo"), recNo);
        QVERIFY(save(again, {amountLine(40000)}).contains(refusal));
        QVERIFY(
            fUserMessage(QStringLiteral("SELECT Exr.SP_DeleteDocument(1, ?)"), {recNo}).contains(refusal));
        QVERIFY(fUserMessage(QStringLiteral("SELECT Exr.SP_ManageTempDetailAccounting('{Defalut}', 1, ?)"),
                             {recNo})
                    .contains(refusal));
        QVERIFY(
            fUserMessage(QStringLiteral("SELECT Exr.SP_SaveAccounting(1, ?, 2)"), {recNo}).contains(refusal));
        QCOMPARE(fValue(QStringLiteral("SELECT IndexState || ' ' || DocumentDate FROM Tbl_Exr_HeadDocument")),
                 QStringLiteral("4 1403/02/01"));
        // Taken back without the right, it stays posted.
        as(NoRights);
        QString message;
        try {
            TransactionScope transaction;
            fExrTakeBackVoucher(advertNo, message);
            QFAIL("taken back without the right");
        } catch (const SqlError &) {
        }
        as(CashierA);
        {
            TransactionScope transaction;
            QCOMPARE(fExrTakeBackVoucher(advertNo, message), 7);
            transaction.commit();
        }
        // Temporary again, it is saved or deleted only once its entries are taken back.
        const QString temporary = QStringLiteral("سند ياداشت یا موقت است");
        QVERIFY(save(again, {amountLine(30000)}).contains(temporary));
        QVERIFY(
            fUserMessage(QStringLiteral("SELECT Exr.SP_DeleteDocument(1, ?)"), {recNo}).contains(temporary));
        QCOMPARE(fUserMessage(QStringLiteral("SELECT Exr.SP_ManageTempDetailAccounting('{Defalut}', 1, ?)"),
                              {recNo}),
                 QString());
        QCOMPARE(save(again, {amountLine(30000)}), QString());
        QCOMPARE(fValue(QStringLiteral("SELECT DocumentDate FROM Tbl_Exr_HeadDocument")),
                 QStringLiteral("1403/02/05"));
        QCOMPARE(fUserMessage(QStringLiteral("SELECT Exr.SP_ManageTempDetailAccounting('{Defalut}', 1, ?)"),
                              {recNo}),
                 QString());
        pRestoreInstallation();
        QVERIFY(fRun(QStringLiteral("UPDATE Tbl_Exr_DetailDocument SET Des = 'بابت دیگر'")));
    }

    // The opening flag is the opening issue of cheques' alone: an ordinary kind saved as opening is refused
    // (it would move its balance without articles), and so is a stored document made or unmade opening.
    void openingFlagRefused_data()
    {
        QTest::addColumn<QVariantMap>("header");
        QTest::addColumn<QVariantMap>("line");
        QVariantMap receipt = cashHeader(201, QStringLiteral("C01"), QStringLiteral("1403/02/01"));
        receipt.insert(QStringLiteral("Established"), 1);
        QTest::newRow("cash receipt") << receipt << amountLine(10000);
        QVariantMap payment = cashHeader(202, QStringLiteral("C01"), QStringLiteral("1403/02/01"));
        payment.insert(QStringLiteral("Established"), 1);
        QTest::newRow("cash payment") << payment << amountLine(10000);
        QVariantMap advice = deposit();
        advice.insert(QStringLiteral("Established"), 1);
        QTest::newRow("bank deposit") << advice << depositLine(10000);
        QVariantMap odd = cashHeader(201, QStringLiteral("C01"), QStringLiteral("1403/02/01"));
        odd.insert(QStringLiteral("Established"), 2);
        QTest::newRow("a flag of its own") << odd << amountLine(10000);
    }

    void openingFlagRefused()
    {
        QFETCH(QVariantMap, header);
        QFETCH(QVariantMap, line);
        const QString refusal = QStringLiteral("این سند را نمی توان به عنوان سند استقرار ثبت کرد");
        as(CashierA);
        QVERIFY(save(header, {line}).contains(refusal));
        QCOMPARE(fValue(QStringLiteral("SELECT count(*) FROM Tbl_Exr_HeadDocument")), QStringLiteral("0"));
        // Saved as an ordinary document, it does not become opening later.
        QVariantMap ordinary = header;
        ordinary.remove(QStringLiteral("Established"));
        int recNo = 0;
        QCOMPARE(save(ordinary, {line}, std::nullopt, &recNo), QString());
        header.insert(QStringLiteral("RecNo"), recNo);
        QVERIFY(save(header, {line}).contains(refusal));
        QCOMPARE(fValue(QStringLiteral("SELECT Established FROM Tbl_Exr_HeadDocument")), QStringLiteral("0"));
    }

    // The bank account window reads the balance the treasury keeps: once documents moved the account, its
    // currency and its row stay, a lower opening amount asks about the balance it would leave, and the list
    // (and its print) shows the kept balance; the stored copy of the balance, which no document writes, plays
    // no part.
    void accountWindowReadsKeptBalance()
    {
        QVERIFY(fRun(QStringLiteral(
            "INSERT INTO Tbl_Acc_DefineValuta (Company, RecNo, CodeFormal, NameValuta, CodeValuta) VALUES"
            " (1, 802, '0002', 'دلار', '2') ON CONFLICT DO NOTHING;"
            "UPDATE Tbl_Acc_DefineAccountBank SET Num = 100000, Stock = 0, CodeAccount = '0011',"
            " NumberAccount = '11-1' WHERE RecNo = 11")));
        as(CashierA);
        QCOMPARE(save(deposit(), {depositLine(300000)}), QString());
        QVariantMap withdrawal = deposit();
        withdrawal.insert(QStringLiteral("IndexKind"), 1);
        QCOMPARE(save(withdrawal, {depositLine(350000)}), QString());
        pRestoreInstallation();
        QCOMPARE(kept(1, BankOpen), QStringLiteral("50000"));

        // At the window, with the bank accounts' rights.
        pSetRightsLookup([](int, int, int right) { return right >= 440 && right <= 442; });
        Session.CompanyIsPrimary = true;
        Session.AccLenKind[7] = 4;
        ScriptedResponder::start();
        TForm_Acc_DefineAccountBank form;
        QVERIFY(form.ADO_DefineAccountBank->locate({QStringLiteral("RecNo")}, {BankOpen}));
        QCOMPARE(form.vRecNo, BankOpen);
        QCOMPARE(fStrToMoney(form.ADO_DefineAccountBank->asString(QStringLiteral("Stock"))).toString(),
                 fStrToMoney(QStringLiteral("50000")).toString());

        // 40 000 of opening less the 50 000 the documents took out.
        for (const QString answer : {QStringLiteral("No"), QStringLiteral("Yes")}) {
            ScriptedResponder::clear();
            ScriptedResponder::queueAnswer(answer);
            form.AclEdit->trigger();
            form.MyEdit_Num->setText(QStringLiteral("40000"));
            form.AclOk->trigger();
            QVERIFY(!ScriptedResponder::shownTexts().isEmpty());
            QVERIFY2(
                ScriptedResponder::shownTexts().first().contains(
                    QLatin1Char('"') + fFormatNumber(Money::fromText(u"-10000").value()) + QLatin1Char('"')),
                qPrintable(ScriptedResponder::shownTexts().join(u'|')));
            if (answer == QLatin1String("No")) form.AclUndo->trigger();
        }
        QCOMPARE(
            fValue(QStringLiteral("SELECT Num::numeric(19,0) FROM Tbl_Acc_DefineAccountBank WHERE RecNo = ?"),
                   {BankOpen}),
            QStringLiteral("40000"));
        QCOMPARE(kept(1, BankOpen), QStringLiteral("-10000"));

        // The currency the documents moved it in stays, and so does the row.
        ScriptedResponder::clear();
        form.AclEdit->trigger();
        form.pChooseValuta(802, QStringLiteral("0002"), QStringLiteral("دلار"));
        form.AclOk->trigger();
        QCOMPARE(ScriptedResponder::shownTexts(),
                 QStringList{QStringLiteral("اين رکورد قابل تغییر ارز نمي باشد.")});
        form.AclUndo->trigger();
        ScriptedResponder::clear();
        form.AclDelete->trigger();
        QCOMPARE(ScriptedResponder::shownTexts(),
                 QStringList{QStringLiteral("اين رکورد قابل حذف نمي باشد.")});
        QCOMPARE(fValue(QStringLiteral("SELECT RNValuta FROM Tbl_Acc_DefineAccountBank WHERE RecNo = ?"),
                        {BankOpen}),
                 QStringLiteral("801"));
        ScriptedResponder::stop();
        pSetRightsLookup({});
        QVERIFY(fRun(QStringLiteral("UPDATE Tbl_Acc_DefineAccountBank SET Num = 0, CodeAccount = 'B01',"
                                    " NumberAccount = NULL WHERE RecNo = 11")));
    }

    // A user without the rights of the voucher issue neither posts nor takes back.
    void postingNeedsItsRights()
    {
        as(CashierA);
        QVariantMap header = cashHeader(201, QStringLiteral("C01"), QStringLiteral("1403/02/01"));
        header.insert(QStringLiteral("IndexState"), 3);
        int recNo = 0;
        QCOMPARE(save(header, {amountLine(40000)}, balancedArticles(40000), &recNo), QString());
        as(NoRights);
        try {
            TransactionScope transaction;
            fExrPostDocuments({recNo}, {});
            QFAIL("posted without the right");
        } catch (const SqlError &e) {
            QVERIFY(QString::fromUtf8(e.what()).contains(QStringLiteral("کاربر اجازه اين عمل را ندارد")));
        }
    }

    // A user role writing the tables itself, with or without a switch it may set, is refused; it reads
    // its own company's rows only.
    void directWritesRefused_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::newRow("header") << QStringLiteral(
            "INSERT INTO Tbl_Exr_HeadDocument (Company, RecNo, FiscalYear, IndexDocument) VALUES (1, 99, "
            "'1403/01/01', 201)");
        QTest::newRow("state") << QStringLiteral("UPDATE Tbl_Exr_HeadDocument SET IndexState = 4");
        QTest::newRow("state under a switch")
            << QStringLiteral("SELECT set_config('tarvanel.posting', 'on', false); UPDATE "
                              "Tbl_Exr_HeadDocument SET IndexState = 3");
        QTest::newRow("lines") << QStringLiteral("DELETE FROM Tbl_Exr_DetailDocument");
        QTest::newRow("articles") << QStringLiteral("UPDATE Tbl_Exr_DetailAccounting SET Debtor = 0");
        QTest::newRow("balance") << QStringLiteral(
            "INSERT INTO Exr.Tbl_KeptBalance (Company, IsBank, RefAccount, RefValuta, Movement) VALUES (1, "
            "0, 1, 801, 1e9)");
        QTest::newRow("voucher links") << QStringLiteral("DELETE FROM Tbl_Exr_DetailDocuments");
        QTest::newRow("operation account")
            << QStringLiteral("INSERT INTO Tbl_Exr_DefineOperation (Company, RecNo, Id_OperationConsts, "
                              "NameOperation, RNMoein) "
                              "VALUES (1, 1, 0, 'دریافت', 10)");
        QTest::newRow("description template")
            << QStringLiteral("INSERT INTO Exr.Tbl_DesAccounting (Company, IndexItems) VALUES (1, 1)");
    }

    void directWritesRefused()
    {
        QFETCH(QString, sql);
        as(CashierA);
        int recNo = 0;
        QCOMPARE(save(cashHeader(201, QStringLiteral("C01"), QStringLiteral("1403/02/01")), {amountLine(10)},
                      std::nullopt, &recNo),
                 QString());
        as(NoRights);
        const PgResult r = fExecText(QSqlDatabase::database(Connection::Main, false), sql);
        QVERIFY2(!r.ok(), qPrintable(sql));
        pRestoreInstallation();
        QCOMPARE(fValue(QStringLiteral("SELECT string_agg(IndexState::text, ',') FROM Tbl_Exr_HeadDocument")),
                 QStringLiteral("1"));
    }

    // An operation account that document lines are booked to keeps its account and code and stays, also
    // against a direct write of a user allowed to edit operation accounts; an unused one changes freely.
    void operationAccountsInUse_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<bool>("used");
        const QString move =
            QStringLiteral("UPDATE Tbl_Exr_DefineOperation SET RNMoein = 11 WHERE RecNo = %1");
        const QString recode =
            QStringLiteral("UPDATE Tbl_Exr_DefineOperation SET Id_OperationConsts = 1 WHERE RecNo = %1");
        const QString remove = QStringLiteral("DELETE FROM Tbl_Exr_DefineOperation WHERE RecNo = %1");
        QTest::newRow("used account moved") << move.arg(1) << true;
        QTest::newRow("used operation recoded") << recode.arg(1) << true;
        QTest::newRow("used account deleted") << remove.arg(1) << true;
        QTest::newRow("title of a used account")
            << QStringLiteral("UPDATE Tbl_Exr_DefineOperation SET NameOperation = 'دریافت' WHERE RecNo = 1")
            << false;
        QTest::newRow("unused account moved") << move.arg(2) << false;
        QTest::newRow("unused account deleted") << remove.arg(2) << false;
    }

    void operationAccountsInUse()
    {
        QFETCH(QString, sql);
        QFETCH(bool, used);
        QVERIFY(fRun(QStringLiteral(
            "DELETE FROM Tbl_Exr_DefineOperation;"
            "INSERT INTO Tbl_Exr_DefineOperation (Company, RecNo, Id_OperationConsts, NameOperation, RNMoein)"
            " VALUES (1, 1, 0, 'دریافت نقد', 10), (1, 2, 1, 'پرداخت نقد', 10)")));
        QVariantMap line = amountLine(5000);
        line.insert(QStringLiteral("Id_OperationConsts"), 0);
        line.insert(QStringLiteral("RNMoein"), 10);
        QCOMPARE(save(cashHeader(201, QStringLiteral("C01"), QStringLiteral("1403/02/01")), {line}),
                 QString());
        as(OperationsEditor);
        const PgResult r = fExecText(QSqlDatabase::database(Connection::Main, false), sql);
        QVERIFY2(r.ok() != used, qPrintable(r.error()));
        if (used) QVERIFY(r.error().contains(QStringLiteral("معین در اسناد خزانه داری استفاده شده است!")));
    }

    void readsStayInTheCompany()
    {
        as(CashierA);
        QCOMPARE(save(cashHeader(201, QStringLiteral("C01"), QStringLiteral("1403/02/01")), {amountLine(10)}),
                 QString());
        pRestoreInstallation();
        QVERIFY(fRun(
            QStringLiteral("INSERT INTO Tbl_Exr_HeadDocument (Company, RecNo, FiscalYear, IndexDocument, "
                           "DocumentNo, AdvertNo, DayNo, DocumentDate) VALUES (2, 1, '1403/01/01', 201, 1, "
                           "1, 1, '1403/02/01')")));
        as(CashierA);
        QCOMPARE(fSqlValue(QStringLiteral("SELECT string_agg(Company::text, ',') FROM Tbl_Exr_HeadDocument")),
                 QStringLiteral("1"));
        pRestoreInstallation();
        QVERIFY(fRun(QStringLiteral("DELETE FROM Tbl_Exr_HeadDocument WHERE Company = 2")));
    }

    // Received cheques from a spreadsheet: a document with refused rows is not written and each of its
    // refused rows is reported; the other documents are written through the ordinary save; the staged rows
    // are the importing user's alone.
    void chequeImport()
    {
        QVERIFY(fRun(QStringLiteral("INSERT INTO Tbl_Acc_DefineBank (Company, RecNo, NameBank) VALUES (1, 1, "
                                    "'ملت') ON CONFLICT DO NOTHING;"
                                    "INSERT INTO Tbl_Acc_DefinePersona (Company, RecNo, CodePersona, "
                                    "NamePersona) VALUES (1, 601, '7001', "
                                    "'رضایی') ON CONFLICT DO NOTHING")));
        auto row = [](int sheetRow, int document, qint64 serial, int operation, const QString &bank) {
            return QVariantMap{{QStringLiteral("Row"), sheetRow},
                               {QStringLiteral("DocumentNo"), document},
                               {QStringLiteral("DocumentDate"), QStringLiteral("1403/03/01")},
                               {QStringLiteral("CodeCash"), QStringLiteral("C01")},
                               {QStringLiteral("CodeValuta"), QStringLiteral("0001")},
                               {QStringLiteral("CodeFormal"), QStringLiteral("7001")},
                               {QStringLiteral("NameBank"), bank},
                               {QStringLiteral("Id_OperationConsts"), operation},
                               {QStringLiteral("Serial"), serial},
                               {QStringLiteral("Series"), QStringLiteral("الف")},
                               {QStringLiteral("Date"), QStringLiteral("1403/04/01")},
                               {QStringLiteral("Num"), 250000},
                               {QStringLiteral("RateValuta"), 1}};
        };
        as(CashierA);
        Session.FiscalYearNo = 9001;
        QString report;
        {
            TransactionScope transaction;
            report = fExrImportChequeDocuments(
                207,
                {row(4, 1, 1001, 9, QStringLiteral("ملت")), row(5, 1, 1002, 10, QStringLiteral("ملت")),
                 row(6, 2, 1003, 9, QStringLiteral("صادرات")), row(7, 2, 1004, 12, QStringLiteral("ملت"))},
                false);
            transaction.commit();
        }
        QVERIFY2(report.contains(QStringLiteral("در سند شماره:2 ردیف شماره:6 نام بانک نامعتبر است")),
                 qPrintable(report));
        QVERIFY2(report.contains(QStringLiteral("در سند شماره:2 ردیف شماره:7 نوع عملیات را انتخاب کنید!")),
                 qPrintable(report));
        QVERIFY2(!report.contains(QStringLiteral("در سند شماره:1")), qPrintable(report));
        QCOMPARE(fSqlValue(QStringLiteral(
                     "SELECT string_agg(d.Serial::text, ',' ORDER BY d.Row) FROM Tbl_Exr_HeadDocument h "
                     "JOIN Tbl_Exr_DetailDocument d ON d.Company = h.Company AND d.RefRecNo = h.RecNo "
                     "WHERE h.IndexDocument = 207 AND h.RNPersona = 601 AND h.IssuantID = 2")),
                 QStringLiteral("1001,1002"));

        // Another user sees none of the staged rows and cannot stage rows in someone else's name.
        as(CashierB);
        QCOMPARE(fSqlValue(QStringLiteral("SELECT count(*) FROM Exr.Tbl_TempImportCheque")),
                 QStringLiteral("0"));
        QVERIFY(!fExecSQL(
            QStringLiteral("INSERT INTO Exr.Tbl_TempImportCheque (Company, UserID, Row) VALUES (1, 2, 1)")));
        // A serial already held by the company's lines refuses the whole import.
        {
            TransactionScope transaction;
            report = fExrImportChequeDocuments(207, {row(4, 3, 1001, 9, QStringLiteral("ملت"))}, false);
        }
        QCOMPARE(report.trimmed(), QStringLiteral("سریال چک تکراری است"));
        // Received cheques imported as opening ones would have no articles while they count: refused.
        as(CashierA);
        const QString documents = fValue(QStringLiteral("SELECT count(*) FROM Tbl_Exr_HeadDocument"));
        {
            TransactionScope transaction;
            report = fExrImportChequeDocuments(207, {row(4, 9, 1009, 9, QStringLiteral("ملت"))}, true);
            transaction.commit();
        }
        QVERIFY2(report.contains(QStringLiteral("این سند را نمی توان به عنوان سند استقرار ثبت کرد")),
                 qPrintable(report));
        QCOMPARE(fValue(QStringLiteral("SELECT count(*) FROM Tbl_Exr_HeadDocument")), documents);
        pRestoreInstallation();
        QVERIFY(fRun(QStringLiteral("DELETE FROM Exr.Tbl_TempImportCheque")));
    }

    // Issued cheques from a sheet: a serial twice on one drawing account refuses the rows of that account
    // in every document, and issues paid on their date that take the account below zero are refused one
    // document at a time, the account's earlier issues counted; the documents that pass are written.
    void issuedChequeImportRefusals_data()
    {
        QTest::addColumn<QVariantList>("documents"); // per row: document, serial, amount
        QTest::addColumn<QString>("refusal");
        QTest::addColumn<QString>("written");
        QTest::newRow("serial twice on the account")
            << QVariantList{QVariantList{1, 1, 1000}, QVariantList{2, 1, 1000}, QVariantList{2, 2, 1000}}
            << QStringLiteral("در سند شماره:1 ردیف شماره:1 در بانک:B02 سریال چک تکراری است") << QString();
        QTest::newRow("second issue beyond the balance")
            << QVariantList{QVariantList{1, 1, 300000}, QVariantList{2, 2, 300000}}
            << QStringLiteral("با ثبت سند شماره:2 موجودی بانک منفی می شود") << QStringLiteral("1");
    }

    void issuedChequeImportRefusals()
    {
        QFETCH(QVariantList, documents);
        QFETCH(QString, refusal);
        QFETCH(QString, written);
        QVERIFY(fRun(QStringLiteral(
            "INSERT INTO Exr.Tbl_DocumentKindRights (IndexDocument, NewRight, EditRight, DeleteRight)"
            " VALUES (203, 215, 216, 217) ON CONFLICT DO NOTHING;"
            // The cheques are drawn on B02, which the cashier may use for this case alone.
            "INSERT INTO Tbl_Acc_AccessAccountBank (Company, RecNo, RefAccount, UserID) VALUES (1, 9, 12, 2)"
            " ON CONFLICT DO NOTHING;"
            "INSERT INTO Tbl_Main_DefineAccessUser VALUES (1, 2, 236) ON CONFLICT DO NOTHING")));
        as(CashierA);
        QList<QVariantMap> rows;
        for (const QVariant &document : documents) {
            const QVariantList d = document.toList();
            rows << QVariantMap{{QStringLiteral("Row"), rows.size() + 1},
                                {QStringLiteral("DocumentNo"), d[0]},
                                {QStringLiteral("DocumentDate"), QStringLiteral("1403/03/01")},
                                {QStringLiteral("CodeFormal"), QStringLiteral("7001")},
                                {QStringLiteral("CodeAccount"), QStringLiteral("B02")},
                                {QStringLiteral("Id_OperationConsts"), 5},
                                {QStringLiteral("Serial"), d[1]},
                                {QStringLiteral("Date"), QStringLiteral("1403/03/01")},
                                {QStringLiteral("Num"), d[2]},
                                {QStringLiteral("RateValuta"), 1}};
        }
        Session.FiscalYearNo = 9001;
        QString report;
        try {
            TransactionScope transaction;
            report = fExrImportChequeDocuments(203, rows, false);
            transaction.commit();
        } catch (const SqlError &e) {
            QFAIL(e.what());
        }
        pRestoreInstallation();
        QVERIFY2(report.contains(refusal), qPrintable(report));
        QCOMPARE(fValue(QStringLiteral("SELECT coalesce(string_agg(d.Serial::text, ',' ORDER BY d.Serial), '')"
                                       " FROM Tbl_Exr_DetailDocument d")),
                 written);
        pRestoreInstallation();
        QVERIFY(fRun(QStringLiteral("DELETE FROM Exr.Tbl_TempImportCheque;"
                                    "DELETE FROM Tbl_Acc_AccessAccountBank WHERE RecNo = 9;"
                                    "DELETE FROM Tbl_Main_DefineAccessUser WHERE UserID = 2 AND StateIndex = 236")));
    }

    // Two cashiers save at once, each connection having saved a deposit before (so its key blocks are
    // taken): the second waits for the first's commit only when both number one series (kind and year); a
    // document of another kind on the same date is saved meanwhile with a day number of its own, and the
    // numbers run on without a gap.
    void numbersWaitOnlyForTheirSeries_data()
    {
        QTest::addColumn<int>("secondKind");
        QTest::addColumn<QString>("outcome");
        QTest::newRow("same kind and year") << 200 << QStringLiteral("waited: saved; 200 3/1, 200 4/2");
        QTest::newRow("other kind, same date") << 201 << QStringLiteral("not waiting: saved; 200 3/1, 201 1/2");
    }

    void numbersWaitOnlyForTheirSeries()
    {
        QFETCH(int, secondKind);
        QFETCH(QString, outcome);
        const QString date = QStringLiteral("1403/08/01");
        QVERIFY(fRun(QStringLiteral("INSERT INTO Tbl_Acc_AccessAccountBank (Company, RecNo, RefAccount, UserID) "
                                    "VALUES (1, 3, 12, 3)")));
        auto saving = [](const QVariantMap &header, const QVariantMap &line) {
            return QStringLiteral("SELECT RecNo FROM Exr.SP_SaveDocument(1, '%1'::jsonb, '[%2]'::jsonb, NULL)")
                .arg(jsonRow(header), jsonRow(line));
        };
        auto depositTo = [&](int account, const QString &on) {
            QVariantMap header = deposit();
            header.insert(QStringLiteral("DocumentDate"), on);
            QVariantMap line = depositLine(1000);
            line.insert(QStringLiteral("DRNAccountBank"), account);
            return saving(header, line);
        };
        const QString cashReceipt = saving(cashHeader(201, QStringLiteral("C01"), date), amountLine(1000));
        const QString raced = fRaceOfWarmSessions(
            depositTo(BankOpen, QStringLiteral("1403/01/15")), depositTo(BankClosed, QStringLiteral("1403/01/16")),
            depositTo(BankOpen, date), secondKind == 201 ? cashReceipt : depositTo(BankClosed, date), CashierA,
            CashierB, Password);
        QVERIFY(fRun(QStringLiteral("DELETE FROM Tbl_Acc_AccessAccountBank WHERE RecNo = 3")));
        QCOMPARE(raced + QStringLiteral("; ")
                     + fValue(QStringLiteral("SELECT string_agg(IndexDocument || ' ' || DocumentNo || '/' || DayNo, "
                                             "', ' ORDER BY IndexDocument, DocumentNo) FROM "
                                             "Tbl_Exr_HeadDocument WHERE DocumentDate = ?"),
                              {date}),
                 outcome);
    }

    // Renumbering puts a kind's numbers in date order in one transaction and never renumbers a posted one.
    void renumbering()
    {
        as(CashierA);
        QList<int> documents;
        for (const QString &date : {QStringLiteral("1403/03/01"), QStringLiteral("1403/02/01")}) {
            QVariantMap header = cashHeader(201, QStringLiteral("C01"), date);
            // The first is posted; the second stays confirmed, so that its date may change below.
            header.insert(QStringLiteral("IndexState"), documents.isEmpty() ? 3 : 1);
            int recNo = 0;
            QCOMPARE(save(header, {amountLine(40000)}, balancedArticles(40000), &recNo), QString());
            documents << recNo;
        }
        pRestoreInstallation();
        QVERIFY(fRun(QStringLiteral(
            "INSERT INTO Tbl_Main_DefineAccessUser VALUES (1, 2, 331) ON CONFLICT DO NOTHING")));
        as(CashierA);
        {
            TransactionScope transaction;
            QCOMPARE(fExrSortDocuments({201, 202}), 2);
            transaction.commit();
        }
        QCOMPARE(fSqlValue(QStringLiteral("SELECT string_agg(DocumentNo::text, ',' ORDER BY DocumentDate) "
                                          "FROM Tbl_Exr_HeadDocument")),
                 QStringLiteral("1,2"));
        {
            TransactionScope transaction;
            fExrPostDocuments({documents.first()}, {});
            transaction.commit();
        }
        QVERIFY(fRun(QStringLiteral("UPDATE Tbl_Exr_HeadDocument SET DocumentDate = '1403/04/01', DayNo = 9 "
                                    "WHERE RecNo = ?"),
                     {documents.last()}));
        try {
            TransactionScope transaction;
            fExrSortDocuments({201});
            QFAIL("a posted number changed");
        } catch (const SqlError &e) {
            QVERIFY(QString::fromUtf8(e.what()).contains(QStringLiteral("در سند حسابداری ثبت شده")));
        }
    }
};

QTEST_MAIN(tst_TreasuryDocuments)
#include "tst_treasurydocuments.moc"
