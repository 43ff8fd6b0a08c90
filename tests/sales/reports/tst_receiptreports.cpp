#include "SaleReviewTestData.h"
#include "TestDatabase.h"
#include "UserRoles.h"
#include "data/Session.h"
#include "data/Unit_Sql.h"

#include <QRegularExpression>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTest>

using namespace UserRoles;

// The receipts reports on the server: the receipts and settlements per customer (and goods group), a
// customer's turnover behind a row and the cheques' state add up to the receipts by hand; each shows only
// what the session's user may see (company, processes, bank accounts, amounts), whatever it sends.
namespace {
const QString Password = QStringLiteral("Pass 1234!");
constexpr int Full = 3;      // the reports' rights and amounts; every process and bank account
constexpr int Limited = 4;   // the reports and amounts; process 1 only, bank account 1 only
constexpr int NoAmounts = 5; // the reports without amounts
constexpr int NoRight = 6;   // amounts only
constexpr int Elsewhere = 7; // every right, in company 2

// Receipts on top of the review fixture (documents 1 of customer 100 for 2490, its service row of 500 in
// currency 2 at 3, and 2 of customer 101 in process 2 for 2100): goods groups 1 (item 1) and 2 (item 2);
// customer 100's opening debt 250 and receivable 100; receipt 1 of customer 100 (1403/02/10): a cheque of
// 1000 settling document 1 and cash of 500 settling document 1 in dollars (5); receipt 2 (1403/02/11) a bank
// advice of 200 into the hidden account 2; receipt 3 of customer 101: cash 300 settling document 2; receipt 4
// after the period.
const QString Receipts = QString::fromUtf8(R"sql(
INSERT INTO Tbl_Acc_DefineAccountBank (Company, RecNo, CodeAccount, RNValuta) VALUES (1, 1, '1', 1), (1, 2, '2', 1);
INSERT INTO Sal.Tbl_GroupObject (Company, RecNo, RNChild, GroupCode, GroupName) VALUES (1, 9, 0, '', 'گروه كالا'),
 (1, 1, 9, '01', 'پیچ ها'), (1, 2, 9, '02', 'مهره ها');
INSERT INTO Sal.Tbl_GroupObjectDetail (Company, RecNo, RefObject, RefGroup) VALUES (1, 1, 1, 1), (1, 2, 2, 2);
UPDATE Sal.Tbl_HeadDocument SET SumTot = 2490 WHERE Company = 1 AND RecNo = 1;
UPDATE Sal.Tbl_HeadDocument SET SumTot = 2100 WHERE Company = 1 AND RecNo = 2;
INSERT INTO Sal.Tbl_CreditCustomer (Company, RecNo, RefCustomer, RefValuta, IndexKind, Date, Amount, Rate, Debtor, Creditor)
 VALUES (1, 1, 100, 1, 1, '1403/01/01', 0, 1, 250, 100);
INSERT INTO Sal.Tbl_HeadRecieveInfo (Company, RecNo, RefCustomer, FiscalYear, DocumentNo, DocumentDate) VALUES
 (1, 1, 100, '1403/01/01', 1, '1403/02/10'), (1, 2, 100, '1403/01/01', 2, '1403/02/11'),
 (1, 3, 101, '1403/01/01', 3, '1403/03/05'), (1, 4, 100, '1403/01/01', 4, '1403/11/05');
INSERT INTO Sal.Tbl_RecieveInfo (Company, RecNo, RefRecNo, IndexKind, Serial, Series, RefBank, Date, RefValuta, Num, Rate,
 RNAccountBank, Des) VALUES
 (1, 11, 1, 1, '501', 'A', 1, '1403/03/01', 1, 1000, 1, NULL, 'چک'),
 (1, 12, 1, 3, NULL, NULL, NULL, NULL, 2, 5, 100, NULL, 'نقد'),
 (1, 21, 2, 2, NULL, NULL, NULL, NULL, 1, 200, 1, 2, 'واریز'),
 (1, 31, 3, 3, NULL, NULL, NULL, NULL, 1, 300, 1, NULL, 'نقد'),
 (1, 41, 4, 3, NULL, NULL, NULL, NULL, 1, 999, 1, NULL, 'بعد');
INSERT INTO Sal.Tbl_ReceiptAndRefined (Company, RecNo, RefRecNo, RefRecieve, RefCustomer, RefSalDoc, TaypeIndex, Num, CurNum,
 RNValuta) VALUES
 (1, 1, 1, 11, 100, 1, 1, 1000, NULL, 1), (1, 2, 1, 12, 100, 1, 1, 500, 5, 2), (1, 3, 3, 31, 101, 2, 1, 300, NULL, 1);
)sql");

QString fAsUser(const QString &sql, const QVariantList &values = {})
{
    QSqlQuery q(QSqlDatabase::database(Connection::Main));
    q.prepare(sql);
    for (const QVariant &v : values)
        q.addBindValue(v);
    if (!q.exec()) {
        QString text = q.lastError().databaseText().section(u'\n', 0, 0);
        text.remove(QRegularExpression(QStringLiteral("^[A-Z]+:\\s+")));
        return QStringLiteral("error: ") + text;
    }
    QStringList rows;
    while (q.next()) {
        QStringList cells;
        for (int i = 0; i < q.record().count(); ++i)
            cells << (q.value(i).isNull() ? QString() : q.value(i).toString());
        rows << cells.join(u'|');
    }
    return rows.join(u' ');
}

// The report's rows as "customer/group:docs tot refind remind recieve remain curtot curreceipt
// s0..s7 xsum xremind".
QString fPerusal(bool byGroup, const QString &processes = QStringLiteral("{1,2}"),
                 const QString &end = QStringLiteral("1403/06/31"))
{
    return fAsUser(
        QStringLiteral("SELECT format('%s/%s:%s %s %s %s %s %s %s %s %s %s %s %s %s %s %s %s %s %s', "
                       "CustomerCode, RefGroup, DocCount, round(SumTot), round(SumRefind), round(SumRemind), "
                       "round(SumTotRecieve), round(RemainAccount), round(SumCurTot), round(SumCurReceipt), "
                       "concat_ws(',', round(Sum0), round(Sum1), round(Sum2), round(Sum3)), round(Sum4), "
                       "round(Sum5), round(Sum6), round(Sum7), round(XSum), round(XRemind), "
                       "round(SumCurRefind), round(SumCurRemind), NameGroup) "
                       "FROM Sal.SP_RecieveAndRefindPerusal('1403/01/01', ?, ?::integer[], ?)"),
        {end, processes, byGroup});
}

// The turnover's lines as "tag:no:debit/credit>balance-debit/balance-credit".
QString fCircuit(int customer, int group = 0)
{
    return fAsUser(QStringLiteral("SELECT format('%s:%s:%s/%s>%s/%s', ItemTag, DocumentNo, round(Debtor), "
                                  "round(Creditor), round(DebrisDebtor), round(DebrisCreditor)) "
                                  "FROM Sal.SP_RecieveAndRefindCircuit(?, '1403/01/01', '1403/06/31', "
                                  "'{1,2}', ?) ORDER BY Seq"),
                   {customer, group});
}

QString fCheques()
{
    return fAsUser(
        QStringLiteral("SELECT format('%s:%s:%s:%s:%s:%s:%s', DocumentNo, SalDocumentNo, Serial, "
                       "round(Rial), round(RefinedAmount), ExrDocumentNo, NameDocument) "
                       "FROM Sal.SP_RecieveAndExchequer('1403/01/01', '1403/06/31') ORDER BY Seq"));
}
} // namespace

class tst_ReceiptReports : public QObject
{
    Q_OBJECT

    void pAs(int user) { QCOMPARE(fConnectAs(user == Elsewhere ? 2 : 1, user, Password), QString()); }

private Q_SLOTS:
    void initTestCase()
    {
        TestDatabase::pCreate();
        Session.CompanyCode = 1;
        QVERIFY(fRunAsSteps(SaleReviewTestData::Fixture + Receipts));
        const QList<int> reports{3260, 11004};
        pAddUser(Full, QStringLiteral("مدیر"), Password, reports + QList<int>{3341});
        pAddUser(Limited, QStringLiteral("فروشنده"), Password, reports + QList<int>{3341});
        pAddUser(NoAmounts, QStringLiteral("انباردار"), Password, reports);
        pAddUser(NoRight, QStringLiteral("حسابدار"), Password, {3341});
        pAddUser(Elsewhere, QStringLiteral("غریبه"), Password, reports + QList<int>{3341}, 2);
        QVERIFY(fRun(
            QStringLiteral(
                "INSERT INTO Sal.Tbl_ProcessAccess (Company, RecNo, RefProcess, RefForm, RefUser, IsView)"
                " VALUES (1, 1, 1, 20, %1, 1), (1, 2, 1, 20, %2, 1), (1, 3, 2, 20, %2, 1),"
                " (1, 4, 1, 20, %3, 1), (1, 5, 2, 20, %3, 1);"
                "INSERT INTO Tbl_Acc_AccessAccountBank (Company, RecNo, RefAccount, UserID) VALUES"
                " (1, 1, 1, %1), (1, 2, 1, %2), (1, 3, 2, %2), (1, 4, 1, %3), (1, 5, 2, %3);")
                .arg(Limited)
                .arg(Full)
                .arg(NoAmounts)));
    }

    void cleanupTestCase()
    {
        pRestoreInstallation();
        pDropRoles();
        TestDatabase::pDrop();
    }

    // Per customer: the documents once each however many currencies settle them, what they owe with the
    // opening balance, what was paid by kind; per goods group: each group's rows, receipts by the groups
    // of the documents they settle. A user sees only its processes and bank accounts, amounts with 3341.
    void perusal_data()
    {
        QTest::addColumn<int>("user");
        QTest::addColumn<bool>("byGroup");
        QTest::addColumn<QString>("processes");
        QTest::addColumn<QString>("rows");
        const QString all = QStringLiteral("{1,2}");
        // 100: 2490 sold, 1500 settled (1000 in rials, 500 as 5 dollars), 2490 - 1500 + 250 - 100 owed;
        // 1000 cheque + 500 cash + 200 advice paid. 101: 2100 sold, 300 settled and paid.
        const QString c100 =
            QStringLiteral("100/:1 2490 1500 1140 1700 790 3 5 0,1000,200,500 0 0 0 0 0 1700 5 -2 ");
        const QString c101 = QStringLiteral("101/:1 2100 300 1800 300 1800 0 0 0,0,0,300 0 0 0 0 0 300 0 0 ");
        QTest::newRow("per customer") << Full << false << all << c100 + u' ' + c101;
        QTest::newRow("no process ticked: the receipts only")
            << Full << false << QStringLiteral("{}")
            << QStringLiteral("100/:0 0 0 150 1700 -1700 0 5 0,1000,200,500 0 0 0 0 0 1700 0 0  "
                              "101/:0 0 0 0 300 -300 0 0 0,0,0,300 0 0 0 0 0 300 0 0 ");
        QTest::newRow("per goods group")
            << Full << true << all
            << QStringLiteral("100/1:1 1990 1500 490 1500 490 0 5 0,0,0,0 0 0 0 0 0 0 5 -5 پیچ ها "
                              "101/1:1 1000 300 700 300 700 0 0 0,0,0,0 0 0 0 0 0 0 0 0 پیچ ها "
                              "101/2:1 600 300 300 300 300 0 0 0,0,0,0 0 0 0 0 0 0 0 0 مهره ها");
        QTest::newRow("no process ticked: no group") << Full << true << QStringLiteral("{}") << QString();
        QTest::newRow("a hidden process and bank account")
            << Limited << false << all
            << QStringLiteral("100/:1 2490 1500 1140 1500 990 3 5 0,1000,0,500 0 0 0 0 0 1500 5 -2  "
                              "101/:0 0 0 0 300 -300 0 0 0,0,0,300 0 0 0 0 0 300 0 0 ");
        QTest::newRow("no amounts without their right")
            << NoAmounts << false << all << QStringLiteral("100/:1                  101/:1                 ");
        QTest::newRow("another company's user") << Elsewhere << false << all << QString();
    }
    void perusal()
    {
        QFETCH(int, user);
        QFETCH(bool, byGroup);
        QFETCH(QString, processes);
        QFETCH(QString, rows);
        pAs(user);
        QCOMPARE(fPerusal(byGroup, processes), rows);
        pRestoreInstallation();
    }

    // The reports refuse a user without their right, whatever it sets in its session; a reversed period.
    void refused()
    {
        pAs(NoRight);
        QVERIFY(fAsUser(QStringLiteral("SELECT set_config('tarvanel.company', '1', false)")).size() >= 0);
        QCOMPARE(fPerusal(false), QStringLiteral("error: دسترسی به این گزارش وجود ندارد"));
        QCOMPARE(fCircuit(100), QStringLiteral("error: دسترسی به این گزارش وجود ندارد"));
        QCOMPARE(fCheques(), QStringLiteral("error: دسترسی به این گزارش وجود ندارد"));
        pAs(Full);
        QCOMPARE(fPerusal(false, QStringLiteral("{1}"), QStringLiteral("1402/01/01")),
                 QStringLiteral("error: تاریخ شروع از تاریخ پایان بزرگتر است"));
        QCOMPARE(fPerusal(false, QStringLiteral("{1}"), QStringLiteral("1403/02/30'); --")),
                 QStringLiteral("error: تاریخ نامعتبر است"));
        pRestoreInstallation();
    }

    // A customer's turnover: sales before receipts on a date, the balance changing side, by goods group
    // only that group's rows and the receipts of documents of that group; its sums are the report's row.
    void circuit_data()
    {
        QTest::addColumn<int>("user");
        QTest::addColumn<int>("customer");
        QTest::addColumn<int>("group");
        QTest::addColumn<QString>("lines");
        // The document's rows in two currencies give two sale lines of one number.
        QTest::newRow("all goods")
            << Full << 100 << 0
            << QStringLiteral(
                   "1:1:1990/0>1990/0 1:1:500/0>2490/0 2:1:0/1000>1490/0 2:1:0/500>990/0 2:2:0/200>790/0");
        QTest::newRow("one goods group")
            << Full << 100 << 1 << QStringLiteral("1:1:1990/0>1990/0 2:1:0/1000>990/0 2:1:0/500>490/0");
        QTest::newRow("a hidden process and bank account")
            << Limited << 101 << 0 << QStringLiteral("2:3:0/300>0/300");
        QTest::newRow("no amounts") << NoAmounts << 100 << 0
                                    << QStringLiteral("1:1:/>/ 1:1:/>/ 2:1:/>/ 2:1:/>/ 2:2:/>/");
        QTest::newRow("another company's user") << Elsewhere << 100 << 0 << QString();
    }
    void circuit()
    {
        QFETCH(int, user);
        QFETCH(int, customer);
        QFETCH(int, group);
        QFETCH(QString, lines);
        pAs(user);
        QCOMPARE(fCircuit(customer, group), lines);
        pRestoreInstallation();
    }

    // The cheques of the period with the invoices they settle, the cheque's amount once; its treasury
    // receipt and latest step matched by serial, series and bank; a step in a hidden account shows none.
    void cheques()
    {
        pAs(Full);
        QCOMPARE(fCheques(), QStringLiteral("1:1:::1000::"));
        pRestoreInstallation();
        QVERIFY(fRun(QStringLiteral(
            "INSERT INTO Tbl_Main_TableDocument (Company, IndexDocument, NameDocument) VALUES"
            " (1, 207, 'دریافت چک'), (1, 208, 'واگذاری چک') ON CONFLICT DO NOTHING;"
            "INSERT INTO Tbl_Exr_HeadDocument (Company, RecNo, FiscalYear, IndexDocument, DocumentNo, "
            "AdvertNo, "
            "DayNo, DocumentDate, IndexState, IndexKind, RNAccountBank) VALUES"
            " (1, 1, '1403/01/01', 207, 70, 70, 1, '1403/02/12', 1, 0, NULL),"
            " (1, 2, '1403/01/01', 208, 71, 71, 1, '1403/02/20', 1, 1, 2),"
            " (1, 3, '1403/01/01', 208, 72, 72, 2, '1403/02/25', 1, 1, 1);"
            "INSERT INTO Tbl_Exr_DetailDocument (Company, DRecNo, RefRecNo, Serial, Series, DRNBank, Date, "
            "Num, "
            "RateValuta, Rial, AdvertIndex, AdvertRecNo) VALUES"
            " (1, 1, 1, 501, 'A', 1, '1403/03/01', 1000, 1, 1000, 3999, 11),"
            " (1, 2, 2, 501, 'A', 1, '1403/03/01', 1000, 1, 1000, 0, 0),"
            // Another bank's cheque of the same serial and series, handed over later.
            " (1, 3, 3, 501, 'A', 9, '1403/03/01', 1000, 1, 1000, 0, 0);"
            "SELECT Main.SP_SwitchRule('Sal.ReceiptTreasury', true);"
            "UPDATE Sal.Tbl_RecieveInfo SET RefExchange = 1 WHERE Company = 1 AND RecNo = 11;"
            // The cheque also settles a later invoice (number 4).
            "UPDATE Sal.Tbl_HeadDocument SET SumTot = 5000 WHERE Company = 1 AND RecNo = 6;"
            "INSERT INTO Sal.Tbl_ReceiptAndRefined (Company, RecNo, RefRecNo, RefRecieve, RefCustomer, "
            "RefSalDoc, TaypeIndex, Num, RNValuta) VALUES (1, 4, 1, 11, 100, 6, 1, 200, 1);")));
        pAs(Full);
        QCOMPARE(fCheques(), QStringLiteral("1:1:501:1000:1000:70:واگذاری چک به بانک "
                                            "1:4:501::200:70:واگذاری چک به بانک"));
        QCOMPARE(fPerusal(false, QStringLiteral("{1}")).section(u' ', 13, 14), QStringLiteral("1000 700"));
        pAs(Limited);
        QCOMPARE(fCheques(), QStringLiteral("1:1:501:1000:1000:70: 1:4:501::200:70:"));
        pAs(NoAmounts);
        QCOMPARE(fCheques(),
                 QStringLiteral("1:1:501:::70:واگذاری چک به بانک 1:4:501:::70:واگذاری چک به بانک"));
        pAs(Elsewhere);
        QCOMPARE(fCheques(), QString());
        pRestoreInstallation();
    }
};

QTEST_MAIN(tst_ReceiptReports)
#include "tst_receiptreports.moc"
