#include "../operations/OperationTestSupport.h"
#include "bank/Unit_Exr_BankData.h"

#include <QTemporaryDir>
#include <QTest>

using namespace UserRoles;
using namespace OperationTest;

namespace {
const QString Password = QStringLiteral("Pass 1234!");
constexpr int Treasurer = 2;
constexpr int Second = 3;
constexpr int Bank = 11; // B01, in rials, opening book balance 2000

QVariantMap line(const QString &no, const QString &date, qint64 debit, qint64 credit, int kind = 0)
{
    QVariantMap l{{QStringLiteral("DocumentNo"), no},
                  {QStringLiteral("DocumentDate"), date},
                  {QStringLiteral("Debtor"), QString::number(debit)},
                  {QStringLiteral("Creditor"), QString::number(credit)}};
    if (kind) l.insert(QStringLiteral("IndexKind"), kind);
    return l;
}

QVariantMap header(ExrInvoiceKind kind, const QString &date, int recNo = 0, int account = Bank)
{
    // An edit sends the stamp the record was read with.
    return {{QStringLiteral("ModifyDate"),
             recNo ? QVariant(fValue(
                         QStringLiteral("SELECT ModifyDate::text FROM Tbl_Exr_HeadInvoice WHERE RecNo = ?"),
                         {recNo}))
                   : QVariant()},
            {QStringLiteral("RecNo"), recNo},
            {QStringLiteral("IndexState"), int(kind)},
            {QStringLiteral("FiscalYear"), VoucherTest::Year},
            {QStringLiteral("DocumentDate"), date},
            {QStringLiteral("RNAccountBank"), account}};
}

QVariantMap openingHeader(const QString &date, const QString &debris)
{
    QVariantMap h = header(ExrInvoiceKind::Opening, date);
    h.insert(QStringLiteral("Debris"), debris);
    return h;
}

// The refusal ("line n: message" for a line), or empty; the key in recNo.
template <typename Work> QString attempt(Work work)
{
    try {
        TransactionScope transaction;
        work();
        transaction.commit();
    } catch (const ExrLineRefused &e) {
        return QStringLiteral("line %1: %2").arg(e.Line).arg(e.text);
    } catch (const SqlError &e) {
        return e.text;
    }
    return {};
}

QString save(const QVariantMap &h, const QList<QVariantMap> &lines, int *recNo = nullptr)
{
    return attempt([&] {
        const int key = fExrSaveInvoice(h, lines);
        if (recNo) *recNo = key;
    });
}

// A bank advice saved by the ordinary treasury save: a deposit (kind 0) or withdrawal (1) on the account.
int advice(int kind, const QString &date, qint64 amount, const QString &number)
{
    int recNo = 0;
    const QString error = fSave({{QStringLiteral("FiscalYear"), VoucherTest::Year},
                                 {QStringLiteral("IndexDocument"), 200},
                                 {QStringLiteral("DocumentDate"), date},
                                 {QStringLiteral("IndexKind"), kind}},
                                {{{QStringLiteral("DRNAccountBank"), Bank},
                                  {QStringLiteral("Num"), QString::number(amount)},
                                  {QStringLiteral("RateValuta"), 1},
                                  {QStringLiteral("DRNPersona"), 601},
                                  {QStringLiteral("NumberAccount"), number}}},
                                &recNo);
    if (!error.isEmpty()) qWarning("%s", qPrintable(error));
    return recNo;
}

// The user's work area, one "side:serial:debit:credit:relation" item each in list order.
QString work()
{
    return fValue(QStringLiteral("SELECT string_agg(CASE AdvertRow WHEN 0 THEN 'bank' ELSE 'book' END || ':' "
                                 "|| coalesce(Serial, '') || ':' "
                                 "|| RDebtor::numeric(19,0) || ':' || RCreditor::numeric(19,0) || ':' || "
                                 "Relation, ' ' ORDER BY AdvertRow,"
                                 " AutoNumber) FROM Exr.Tbl_VarianceWorkItem"));
}

int item(int side, const QString &serial, qint64 amount)
{
    return fValue(
               QStringLiteral("SELECT min(AutoNumber) FROM Exr.Tbl_VarianceWorkItem WHERE AdvertRow = ? AND "
                              "Serial = ? AND RDebtor + RCreditor = ? AND UserID = ?"),
               {side, serial, amount, Session.UserCode})
        .toInt();
}

// The open items of both sides explain the difference of the two balances.
#define CHECK_BALANCES()                                                                                     \
    do {                                                                                                     \
        const ExrVarianceBalances b = fExrVarianceBalances();                                                \
        QVERIFY2(!b.RSum.isEmpty(), "no balances");                                                          \
        QCOMPARE(fExrAmountText(b.RSum) + (b.RSum.startsWith(u'-') ? "-" : ""),                              \
                 fExrAmountText(b.LSum) + (b.LSum.startsWith(u'-') ? "-" : ""));                             \
    } while (false)
} // namespace

// Statements and the opening records held by the server, and reconciliations worked step by step on the
// server: after every step the open items of both sides add up to the difference of the two balances.
class tst_BankReconciliation : public QObject
{
    Q_OBJECT

    QTemporaryDir dir;

    void connectAs(int user)
    {
        QCOMPARE(fConnectAs(1, user, Password), QString());
        Session.UserCode = user;
    }

private Q_SLOTS:
    void initTestCase()
    {
        const QList<int> rights{226, 227, 228, 334, 335, 336, 338, 339, 340, 342, 343, 344, 346, 347, 348};
        QVERIFY(fSetUpOperations(QStringLiteral("خزانه دار"), Password, rights, {200}));
        pAddUser(Second, QStringLiteral("دوم"), Password, rights);
        pAddUser(4, QStringLiteral("بی حق"), Password, {});
        QVERIFY(fRun(QStringLiteral(
            "UPDATE Tbl_Acc_DefineAccountBank SET Num = 2000, DateOpen = '1403/01/01' WHERE RecNo = 11;"
            "INSERT INTO Tbl_Acc_DefineAccountBank (Company, RecNo, CodeAccount, NumberAccount, RNValuta, "
            "Num)"
            " VALUES (1, 13, 'B03', '0303', 801, 0);"
            "INSERT INTO Tbl_Acc_AccessAccountBank (Company, RecNo, RefAccount, UserID) VALUES (1, 1, 11, 2),"
            " (1, 2, 11, 3), (1, 3, 11, 4);"
            "UPDATE Tbl_Main_DefineUser SET RNPersona = 501 WHERE UserID IN (3, 4)")));
        ScriptedResponder::start();
    }

    void cleanupTestCase() { pTearDownOperations(); }

    void init()
    {
        pRestoreInstallation();
        QVERIFY(
            fRun(QStringLiteral("TRUNCATE Tbl_Exr_HeadVariance, Tbl_Exr_HeadInvoice, Exr.Tbl_VarianceWork,"
                                " Tbl_Exr_HeadDocument, Exr.Tbl_KeptBalance CASCADE")));
        connectAs(Treasurer);
    }

    // What a statement's save refuses, for every writer: each case on an otherwise good statement.
    void statementRefusals_data()
    {
        QTest::addColumn<QVariantMap>("head");
        QTest::addColumn<QList<QVariantMap>>("lines");
        QTest::addColumn<QString>("refusal");
        const QString date = QStringLiteral("1403/02/31");
        const auto statement = header(ExrInvoiceKind::Statement, date);
        QTest::newRow("a line after the statement")
            << statement << QList<QVariantMap>{line("1", date, 5, 0), line("2", "1403/03/01", 5, 0)}
            << "line 2: تاریخ قلم نمی تواند بزرگتر از تاریخ صورتحساب بانکی باشد.";
        QTest::newRow("both amounts") << statement << QList<QVariantMap>{line("1", date, 5, 5)}
                                      << "line 1: فقط یکی از مقادیر بدهکار و بستانکار باید وارد شود";
        QTest::newRow("no amount") << statement << QList<QVariantMap>{line("1", date, 0, 0)}
                                   << "line 1: مبلغ بدهکار یا بستانکار را وارد کید.";
        QTest::newRow("a negative amount")
            << statement << QList<QVariantMap>{line("1", date, -5, 0)} << "line 1: مبلغ منفی مجاز نیست";
        QTest::newRow("no number") << statement << QList<QVariantMap>{line(" ", date, 5, 0)}
                                   << "line 1: شماره سند را وارد کنید.";
        QTest::newRow("a wrong line date") << statement << QList<QVariantMap>{line("1", "1403/13/01", 5, 0)}
                                           << "line 1: تاریخ را وارد کنید.";
        QTest::newRow("a book item without its kind")
            << header(ExrInvoiceKind::Book, date) << QList<QVariantMap>{line("1", date, 5, 0)}
            << "line 1: نوع قلم را وارد کنید.";
        QTest::newRow("outside the fiscal year") << header(ExrInvoiceKind::Statement, "1404/01/05")
                                                 << QList<QVariantMap>{line("1", "1403/02/01", 5, 0)}
                                                 << "تاريخ وارد شده در محدوده سال مالي نمي باشد.";
        QTest::newRow("an account not given to the user")
            << header(ExrInvoiceKind::Statement, date, 0, 13) << QList<QVariantMap>{line("1", date, 5, 0)}
            << "حسـاب بــانـکـي نامعتبر است";
        QTest::newRow("another user's line key")
            << statement
            << QList<QVariantMap>{{{QStringLiteral("DRecNo"), 77},
                                   {QStringLiteral("DocumentNo"), "1"},
                                   {QStringLiteral("DocumentDate"), date},
                                   {QStringLiteral("Debtor"), "5"}}}
            << "line 1: سطر صورتحساب یافت نشد";
    }
    void statementRefusals()
    {
        QFETCH(QVariantMap, head);
        QFETCH(QList<QVariantMap>, lines);
        QFETCH(QString, refusal);
        QCOMPARE(save(head, lines), refusal);
        QCOMPARE(fValue(QStringLiteral("SELECT count(*) FROM Tbl_Exr_DetailInvoice")), QStringLiteral("0"));
    }

    // A statement's number, totals and balance brought forward: from the opening statement of the bank and
    // the earlier statements; a line dated on the statement's date is taken.
    void statementsAndTheOpeningBalance()
    {
        int opening = 0, first = 0, second = 0;
        QCOMPARE(save(openingHeader("1403/01/01", "1500"), {line("9", "1403/01/01", 0, 500)}, &opening),
                 QString());
        QCOMPARE(fExrBroughtForward(Bank, QStringLiteral("1403/02/31")), QStringLiteral("1500.0000"));
        // One opening record of each kind per account.
        QCOMPARE(save(header(ExrInvoiceKind::Opening, "1403/01/02"), {}),
                 QStringLiteral("برای این حساب بانکی قبلا استقرار ثبت شده است"));
        QCOMPARE(save(header(ExrInvoiceKind::Statement, "1403/02/31"),
                      {line("1", "1403/02/31", 200, 0), line("2", "1403/02/10", 0, 700)}, &first),
                 QString());
        QCOMPARE(
            save(header(ExrInvoiceKind::Statement, "1403/03/31"), {line("3", "1403/03/01", 100, 0)}, &second),
            QString());
        QCOMPARE(
            fValue(QStringLiteral("SELECT string_agg(DocumentNo || ':' || Debtor::numeric(19,0) || ':' || "
                                  "Creditor::numeric(19,0) || ':' || Debris::numeric(19,0), ' ' ORDER BY "
                                  "DocumentDate) FROM Tbl_Exr_HeadInvoice WHERE IndexState = 2")),
            QStringLiteral("1:200:700:2000 2:100:0:1900"));
        // An edit keeps the number and the lines' keys, renumbering the lines in their new order.
        const QString keys = fValue(QStringLiteral("SELECT string_agg(DRecNo::text, ',' ORDER BY Row) FROM "
                                                   "Tbl_Exr_DetailInvoice WHERE RefRecNo = ?"),
                                    {first});
        QVariantMap moved = line("2", "1403/02/10", 0, 700);
        moved.insert(QStringLiteral("DRecNo"), keys.section(u',', 1, 1).toInt());
        const QVariantMap read = header(ExrInvoiceKind::Statement, "1403/02/31", first);
        QCOMPARE(save(read, {moved}), QString());
        // A second save of what was read before that change overwrites nothing.
        QCOMPARE(save(read, {line("9", "1403/02/10", 5, 0)}),
                 QStringLiteral(
                     "این صورتحساب پس از خوانده شدن توسط کاربر دیگری تغییر کرده است؛ آن را دوباره بخوانید"));
        QCOMPARE(
            fValue(QStringLiteral("SELECT DocumentNo || ':' || Debris::numeric(19,0) || ':' || (SELECT "
                                  "string_agg(Row || '=' || DRecNo, ',') FROM Tbl_Exr_DetailInvoice WHERE "
                                  "RefRecNo = ?) FROM Tbl_Exr_HeadInvoice WHERE RecNo = ?"),
                   {first, first}),
            QStringLiteral("1:2200:1=") + keys.section(u',', 1, 1));
        QCOMPARE(attempt([&] { pExrDeleteInvoice(second); }), QString());
        QCOMPARE(
            fValue(QStringLiteral("SELECT count(*) FROM Tbl_Exr_DetailInvoice WHERE RefRecNo = ?"), {second}),
            QStringLiteral("0"));
    }

    // A bank's file imported twice adds nothing the second time, whether the first lines are saved or still
    // on screen; a file with a line that cannot be read is reported whole.
    void importTwiceAddsNothing()
    {
        const QString path = dir.filePath(QStringLiteral("mellat.txt"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        for (const auto &[deposit, withdrawal, no, date] :
             {std::tuple{"0", "250000", "77", "030201"}, std::tuple{"90000", "", "78", "030202"},
              std::tuple{"90000", "", "78", "030202"}}) {
            QByteArray l(70, ' ');
            l.replace(14, int(qstrlen(deposit)), deposit);
            l.replace(28, int(qstrlen(withdrawal)), withdrawal);
            l.replace(42, int(qstrlen(no)), no);
            l.replace(60, 6, date);
            file.write(l + '\n');
        }
        file.close();
        const ExrStatementFile read = fExrReadBankFile(5, path);
        QVERIFY(read.errors.isEmpty());
        QCOMPARE(read.lines.size(), 3);
        // The same line twice in one file is one line.
        QList<ExrStatementLine> lines = fExrNewStatementLines(Bank, read.lines, {});
        QCOMPARE(lines.size(), 2);
        QList<QVariantMap> onScreen;
        for (const ExrStatementLine &l : lines)
            onScreen << QVariantMap{{QStringLiteral("DocumentNo"), l.DocumentNo},
                                    {QStringLiteral("DocumentDate"), l.DocumentDate},
                                    {QStringLiteral("Debtor"), l.Debtor},
                                    {QStringLiteral("Creditor"), l.Creditor}};
        QVERIFY(fExrNewStatementLines(Bank, read.lines, onScreen).isEmpty());
        QCOMPARE(save(header(ExrInvoiceKind::Statement, "1403/02/31"), onScreen), QString());
        QVERIFY(fExrNewStatementLines(Bank, read.lines, {}).isEmpty());
        // Another account's statement does not hide them.
        QCOMPARE(fExrNewStatementLines(13, read.lines, {}).size(), 2);
    }

    // What a user's role cannot do around the functions: write the tables, take another company's or
    // another user's work, act without the right.
    void rulesHoldForEveryWriter_data()
    {
        QTest::addColumn<int>("user");
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QString>("refusal");
        QTest::newRow("a header written directly") << Treasurer
                                                   << "INSERT INTO Tbl_Exr_HeadInvoice (Company, RecNo, "
                                                      "IndexState, RNAccountBank) VALUES (1, 5, 2, 11)"
                                                   << "permission denied";
        QTest::newRow("a pairing written directly")
            << Treasurer << "UPDATE Tbl_Exr_DetailVariance SET Relation = 1"
            << "permission denied";
        QTest::newRow("the work area written directly")
            << Treasurer << "UPDATE Exr.Tbl_VarianceWorkItem SET Relation = 9"
            << "permission denied";
        QTest::newRow("another company") << Treasurer
                                         << "SELECT Exr.SP_SaveInvoice(2, '{\"indexstate\": 2, "
                                            "\"fiscalyear\": \"1403/01/01\", \"documentdate\": "
                                            "\"1403/02/01\", \"rnaccountbank\": 11}', '[]')"
                                         << "کاربر نامعتبر است";
        QTest::newRow("a statement without the right")
            << 4
            << "SELECT Exr.SP_SaveInvoice(1, '{\"indexstate\": 2, \"fiscalyear\": \"1403/01/01\", "
               "\"documentdate\": "
               "\"1403/02/01\", \"rnaccountbank\": 11}', '[{\"documentno\": \"1\", \"documentdate\": "
               "\"1403/02/01\", "
               "\"debtor\": 5}]')"
            << "کاربر اجازه اين عمل را ندارد";
        QTest::newRow("a reconciliation without the right")
            << 4 << "SELECT Exr.SP_BankVarianceFill(1, 0, 11, 1, '1403/02/31')"
            << "کاربر اجازه اين عمل را ندارد";
        QTest::newRow("a setting claiming the installation")
            << 4
            << "SELECT set_config('tarvanel.user_id', '0', false), Exr.SP_BankVarianceFill(1, 0, 11, 1, "
               "'1403/02/31')"
            << "کاربر اجازه اين عمل را ندارد";
    }
    void rulesHoldForEveryWriter()
    {
        QFETCH(int, user);
        QFETCH(QString, sql);
        QFETCH(QString, refusal);
        connectAs(user);
        QSqlQuery q(QSqlDatabase::database(Connection::Main));
        QVERIFY(!q.exec(sql));
        QVERIFY2(q.lastError().text().contains(refusal), qPrintable(q.lastError().text()));
    }

    // A month's statement against the books, step by step; after each step the open items explain the
    // difference of the balances.
    void reconcileStepByStep()
    {
        pRestoreInstallation();
        advice(0, QStringLiteral("1403/02/01"), 3000, QStringLiteral("A1"));
        advice(1, QStringLiteral("1403/02/02"), 1000, QStringLiteral("P1"));
        advice(1, QStringLiteral("1403/02/03"), 2000, QStringLiteral("P2"));
        advice(1, QStringLiteral("1403/02/04"), 1500, QStringLiteral("P3"));
        advice(0, QStringLiteral("1403/02/10"), 700, QStringLiteral("A5"));
        connectAs(Treasurer);
        int opening = 0, statement = 0;
        QCOMPARE(save(openingHeader("1403/01/01", "2000"), {}, &opening), QString());
        QCOMPARE(save(header(ExrInvoiceKind::Statement, "1403/02/31"),
                      {line("A1", "1403/02/01", 0, 3000), line("W", "1403/02/05", 3000, 0),
                       line("F", "1403/02/20", 50, 0), line("A5", "1403/02/25", 700, 0)},
                      &statement),
                 QString());
        // The statement of another date cannot fill the lists.
        QCOMPARE(attempt([&] { fExrVarianceFill(0, Bank, statement, QStringLiteral("1403/02/30")); }),
                 QStringLiteral("تاریخ صورتحساب بانک  با تاریخ مغایرت گیری باید برابر باشد"));
        QCOMPARE(
            attempt([&] { QCOMPARE(fExrVarianceFill(0, Bank, statement, QStringLiteral("1403/02/31")), 9); }),
            QString());
        QCOMPARE(work(), QStringLiteral("bank:A1:0:3000:0 bank:W:3000:0:0 bank:F:50:0:0 bank:A5:700:0:0 "
                                        "book:A1:3000:0:0 book:P1:0:1000:0 book:P2:0:2000:0 book:P3:0:1500:0 "
                                        "book:A5:700:0:0"));
        CHECK_BALANCES();
        // The books' side as the view shows it to the treasurer.
        QCOMPARE(
            fSqlValue(QStringLiteral("SELECT count(*) || ':' || sum(Debtor - Creditor)::numeric(19,0) FROM "
                                     "View_Exr_BankVariance WHERE RNAccountBank = 11")),
            QStringLiteral("5:-800"));
        const ExrVarianceBalances start = fExrVarianceBalances();
        QCOMPARE(start.DebrisBook, QStringLiteral("1200.0000"));
        QCOMPARE(start.DebrisBank, QStringLiteral("1250.0000"));

        // By amount and number: the deposit pairs; the bank's withdrawal of 700 does not meet the books'
        // receipt of 700 (the sides must be opposite).
        QCOMPARE(attempt([] { QCOMPARE(fExrVarianceAuto(true), 1); }), QString());
        QVERIFY(work().contains(QStringLiteral("bank:A1:0:3000:1")));
        QVERIFY(work().contains(QStringLiteral("book:A1:3000:0:1")));
        QVERIFY(work().contains(QStringLiteral("bank:A5:700:0:0")));
        CHECK_BALANCES();

        // One withdrawal of 3000 against two payments: 1000 and 1500 do not balance, 1000 and 2000 do.
        const int w = item(0, QStringLiteral("W"), 3000);
        QCOMPARE(attempt([&] {
                     fExrVarianceMatch(
                         ExrMatchKind::BankBook, {w},
                         {item(1, QStringLiteral("P1"), 1000), item(1, QStringLiteral("P3"), 1500)});
                 }),
                 QStringLiteral("مبالغ بدهکار و بستانکار تراز نمی باشد"));
        QCOMPARE(attempt([&] { fExrVarianceMatch(ExrMatchKind::BankBook, {w}, {}); }),
                 QStringLiteral("تعداد آیتمهای انتخابی کافی نمی باشد."));
        QCOMPARE(attempt([&] {
                     QCOMPARE(fExrVarianceMatch(
                                  ExrMatchKind::BankBook, {w},
                                  {item(1, QStringLiteral("P1"), 1000), item(1, QStringLiteral("P2"), 2000)}),
                              2);
                 }),
                 QString());
        CHECK_BALANCES();
        QCOMPARE(attempt([&] {
                     fExrVarianceMatch(ExrMatchKind::BankBank, {w, item(0, QStringLiteral("F"), 50)}, {});
                 }),
                 QStringLiteral("رکورد انتخابی در صورت حساب بانک قبلا ارتباط داده شده است."));
        // Undoing one row of a pairing opens every row of it, on both sides.
        QCOMPARE(attempt([&] { pExrVarianceUnmatch(item(1, QStringLiteral("P2"), 2000)); }), QString());
        QVERIFY(work().contains(QStringLiteral("bank:W:3000:0:0")));
        QVERIFY(work().contains(QStringLiteral("book:P1:0:1000:0")));
        CHECK_BALANCES();
        QCOMPARE(attempt([&] {
                     fExrVarianceMatch(
                         ExrMatchKind::BankBook, {w},
                         {item(1, QStringLiteral("P1"), 1000), item(1, QStringLiteral("P2"), 2000)});
                 }),
                 QString());
        CHECK_BALANCES();

        int first = 0;
        QCOMPARE(attempt([&] { first = fExrSaveVariance(0); }), QString());
        QCOMPARE(fValue(QStringLiteral("SELECT DocumentNo || ':' || RNInvoice FROM Tbl_Exr_HeadVariance")),
                 QStringLiteral("1:%1").arg(statement));
        const QString saved = work();
        QCOMPARE(attempt([&] { pExrVarianceLoad(first); }), QString());
        QCOMPARE(work(), saved);
        CHECK_BALANCES();
        // The statement and the opening record it lists stay as they are.
        QCOMPARE(attempt([&] { pExrDeleteInvoice(statement); }),
                 QStringLiteral("صورتحساب در عملیات مغایرت بانکی استفاده شده است."));
        QCOMPARE(
            save(header(ExrInvoiceKind::Statement, "1403/02/31", statement), {line("X", "1403/02/01", 5, 0)}),
            QStringLiteral("صورتحساب در عملیات مغایرت بانکی استفاده شده است."));

        // The next month: what the first paired is not listed again, what it left open is.
        int next = 0;
        QCOMPARE(
            save(header(ExrInvoiceKind::Statement, "1403/03/31"), {line("P3", "1403/03/02", 1500, 0)}, &next),
            QString());
        QCOMPARE(attempt([&] { fExrVarianceFill(0, Bank, statement, QStringLiteral("1403/02/31")); }),
                 QStringLiteral("صورتحساب انتخابی در مغایرت دیگری استفاده شده است"));
        QCOMPARE(attempt([&] { fExrVarianceFill(0, Bank, next, QStringLiteral("1403/03/31")); }), QString());
        QCOMPARE(work(), QStringLiteral("bank:F:50:0:0 bank:A5:700:0:0 bank:P3:1500:0:0 book:P3:0:1500:0 "
                                        "book:A5:700:0:0"));
        CHECK_BALANCES();
        QCOMPARE(attempt([] { QCOMPARE(fExrVarianceAuto(false), 1); }), QString());
        CHECK_BALANCES();
        int second = 0;
        QCOMPARE(attempt([&] { second = fExrSaveVariance(0); }), QString());
        // Only the latest of the account may go; its going frees its lines.
        QCOMPARE(attempt([&] { pExrDeleteVariance(first); }),
                 QStringLiteral("بعد از این تاریخ مغایرت ثبت شده است."));
        QCOMPARE(attempt([&] {
                     pExrVarianceLoad(first);
                     fExrSaveVariance(0);
                 }),
                 QStringLiteral("بعد از این تاریخ مغایرت ثبت شده است."));
        QCOMPARE(attempt([&] { pExrDeleteVariance(second); }), QString());
        QCOMPARE(fValue(QStringLiteral("SELECT count(*) FROM Tbl_Exr_DetailVariance WHERE RefRecNo = ?"),
                        {second}),
                 QStringLiteral("0"));
        QCOMPARE(attempt([&] { pExrDeleteInvoice(next); }), QString());
    }

    // Two users pairing one item in two reconciliations at once: the second save waits for the first and is
    // refused.
    void oneItemPairedOnce()
    {
        pRestoreInstallation();
        advice(0, QStringLiteral("1403/02/01"), 3000, QStringLiteral("A1"));
        connectAs(Treasurer);
        int s1 = 0, s2 = 0;
        QCOMPARE(
            save(header(ExrInvoiceKind::Statement, "1403/02/31"), {line("A1", "1403/02/01", 0, 3000)}, &s1),
            QString());
        QCOMPARE(
            save(header(ExrInvoiceKind::Statement, "1403/03/31"), {line("A1", "1403/03/01", 0, 3000)}, &s2),
            QString());
        // The treasurer pairs the book item with the later statement's line.
        QCOMPARE(attempt([&] { fExrVarianceFill(0, Bank, s2, QStringLiteral("1403/03/31")); }), QString());
        const int bank = item(0, QStringLiteral("A1"), 3000);
        QCOMPARE(attempt([&] {
                     fExrVarianceMatch(ExrMatchKind::BankBook, {bank}, {item(1, QStringLiteral("A1"), 3000)});
                 }),
                 QString());
        // The second user pairs it with the earlier one's, and saves in a transaction still open.
        connectAs(Second);
        QCOMPARE(attempt([&] { fExrVarianceFill(0, Bank, s1, QStringLiteral("1403/02/31")); }), QString());
        // The other user's work area is not his.
        QCOMPARE(attempt([&] { pExrVarianceUnmatch(bank); }), QStringLiteral("رکورد انتخابی یافت نشد"));
        QCOMPARE(attempt([] { QCOMPARE(fExrVarianceAuto(true), 1); }), QString());
        auto transaction = std::make_unique<TransactionScope>();
        fExrSaveVariance(0);
        const QString second = fSecondSessionAfterWait(1, Treasurer, Password,
                                                       QStringLiteral("SELECT Exr.SP_SaveBankVariance(1, "
                                                                      "'1403/01/01', 0)"),
                                                       [&] {
                                                           transaction->commit();
                                                           transaction.reset();
                                                           return true;
                                                       });
        QVERIFY2(second.contains(QStringLiteral("قلم انتخابی در مغایرت دیگری پاس شده است")),
                 qPrintable(second));
        QCOMPARE(fValue(QStringLiteral("SELECT count(*) FROM Tbl_Exr_HeadVariance")), QStringLiteral("1"));
    }

    // A stored reconciliation two users load: the second's save goes through, the first's, loaded before it,
    // is refused naming who changed it and leaves the second's number; loaded again, it goes through.
    void loadedReconciliationRefusesLateSave()
    {
        pRestoreInstallation();
        advice(0, QStringLiteral("1403/02/01"), 3000, QStringLiteral("A1"));
        connectAs(Treasurer);
        int statement = 0;
        QCOMPARE(save(header(ExrInvoiceKind::Statement, "1403/02/31"), {line("A1", "1403/02/01", 0, 3000)},
                      &statement),
                 QString());
        QCOMPARE(attempt([&] { fExrVarianceFill(0, Bank, statement, QStringLiteral("1403/02/31")); }),
                 QString());
        int recNo = 0;
        QCOMPARE(attempt([&] { recNo = fExrSaveVariance(0); }), QString());
        const QString number = QStringLiteral("SELECT DocumentNo FROM Tbl_Exr_HeadVariance WHERE RecNo = ?");
        QCOMPARE(attempt([&] { pExrVarianceLoad(recNo); }), QString());
        connectAs(Second);
        QCOMPARE(attempt([&] {
                     pExrVarianceLoad(recNo);
                     fExrSaveVariance(5);
                 }),
                 QString());
        connectAs(Treasurer);
        const QString refusal = attempt([] { fExrSaveVariance(7); });
        QVERIFY2(refusal.startsWith(QStringLiteral("اطلاعات پس از خواندن توسط کاربر")), qPrintable(refusal));
        QCOMPARE(fValue(number, {recNo}), QStringLiteral("5"));
        QCOMPARE(attempt([&] {
                     pExrVarianceLoad(recNo);
                     fExrSaveVariance(7);
                 }),
                 QString());
        QCOMPARE(fValue(number, {recNo}), QStringLiteral("7"));
        // The area the save left is the reconciliation as saved: a second save from it goes through.
        QCOMPARE(attempt([] { fExrSaveVariance(8); }), QString());
        QCOMPARE(fValue(number, {recNo}), QStringLiteral("8"));
    }
};

QTEST_MAIN(tst_BankReconciliation)
#include "tst_bankreconciliation.moc"
