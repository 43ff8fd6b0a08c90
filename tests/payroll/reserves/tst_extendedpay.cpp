#include "../month/MonthFixture.h"
#include "TestDatabase.h"
#include "UserRoles.h"
#include "data/Session.h"

#include <QSqlQuery>
#include <QTest>

using namespace UserRoles;

namespace {
const QString Password = QStringLiteral("Pass 1234!");
constexpr int Officer = 3;  // new, edit and delete
constexpr int Viewer = 4;   // the menu item only
constexpr int Stranger = 7; // the officer's rights in company 2

// Persons 101, 102 and 104 of the month fixture with the tax types T50 and T20 (exemptions of 50 % and 20 %
// in the type's tax table of 1403) and none; the fiscal year 1403.
const char *Seed =
    "DELETE FROM Tbl_Fee_DetailExtendedPay; DELETE FROM Tbl_Fee_HeaderExtendedPay;"
    "DELETE FROM Tbl_Fee_FiatDetail; DELETE FROM tbl_fee_taxAbility; DELETE FROM Tbl_Fee_HeaderTax;"
    "DELETE FROM Main.Tbl_SystemManager WHERE Company = 1;"
    "INSERT INTO Main.Tbl_SystemManager (Company, Lang, FeeTaxCode) VALUES (1, 1, 9);"
    "INSERT INTO Tbl_Main_DefineFiscalYear (RecNo, Company, FiscalYear, StartFiscalYear, EndFiscalYear)"
    " SELECT 91, 1, '1403', '1403/01/01', '1403/12/30' WHERE NOT EXISTS (SELECT 1 FROM "
    "Tbl_Main_DefineFiscalYear"
    " WHERE Company = 1 AND StartFiscalYear = '1403/01/01');"
    "INSERT INTO Tbl_Fee_BehoofMaster (Company, BehoofCode, FarsiBehoof, AgentTypeIndex, BehoofTypeIndex,"
    " INTypeIndex, ListType, LinkedCodingTable) VALUES (1, 200, 'نوع مالیات', 0, 0, 5, 0, 9),"
    " (1, 250, 'پاداش ویژه', 0, 1, 6, 0, NULL);"
    "INSERT INTO Tbl_Fee_FiatDetail (Company, FiatCode, PersonelCode, BehoofCode, FiatValue)"
    " VALUES (1, 1, '101', 200, 'T50'), (1, 1, '102', 200, 'T20');"
    "INSERT INTO Tbl_Fee_HeaderTax (Company, CodeTax, Year, EmployeeCode) VALUES (1, 1, 1403, 1);"
    "INSERT INTO tbl_fee_taxAbility (Company, CodeTax, FromDate, TaxTypeCoding, Exemption)"
    " VALUES (1, 1, '1403/01/01', 'T50', 50), (1, 1, '1403/01/01', 'T20', 20);";

const QString Save =
    QStringLiteral("SELECT dbo.SP_Fee_SaveExtendedPay(1, %1, 1, 1, '1403/07/20', 250, %2, '{}', "
                   "?::jsonb, Main.Fun_RecordVersion('fee.extendedpay', 1, ARRAY[%1::text]))");
} // namespace

// Payments outside the work record on the server: the tax as the payment's rule takes it (a percentage to a
// whole rial, then less the person's exemption, not rounded again), a posted row that keeps its voucher
// number, a payment method kept through an edit, workbook cells that stay data, and what a user's role
// cannot get round.
class tst_ExtendedPay : public QObject
{
    Q_OBJECT

    static QString as(int user, const QString &sql, const QVariantList &values = {}, QString *value = nullptr,
                      int company = 1)
    {
        const QString error = fConnectAs(company, user, Password);
        if (!error.isEmpty()) return QStringLiteral("<connect: %1>").arg(error);
        return fUserMessage(sql, values, value);
    }
    static QString rows()
    {
        pRestoreInstallation();
        return fValue(QStringLiteral(
            "SELECT string_agg(PersonelCode || ':' || Price::bigint || '/' || trim_scale(PriceTax) || '/' || "
            "trim_scale(Pay) || '/' || PayType || '/' || AdvertNo, ' ' ORDER BY PersonelCode) FROM "
            "Tbl_Fee_DetailExtendedPay"));
    }

private Q_SLOTS:
    void initTestCase()
    {
        TestDatabase::pCreate();
        Session.CompanyCode = 1;
        QVERIFY(UserRoles::fRun(QStringLiteral(
            "INSERT INTO Tbl_Main_DefineCompany (CompanyID, NameCompany) VALUES (1, 'یک'), (2, 'دو')"
            " ON CONFLICT DO NOTHING")));
        pAddUser(Officer, QStringLiteral("حسابدار حقوق"), Password, {701, 702, 703, 704});
        pAddUser(Viewer, QStringLiteral("بیننده"), Password, {701});
        pAddUser(Stranger, QStringLiteral("غریبه"), Password, {701, 702, 703, 704}, 2);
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
        QVERIFY(UserRoles::fRun(QStringLiteral("DELETE FROM Tbl_Fee_DetailExtendedPay; DELETE FROM "
                                               "Tbl_Fee_HeaderExtendedPay; DELETE FROM Tbl_Fee_FiatDetail; "
                                               "DELETE FROM Tbl_Fee_TempAccountingSimultaneous;")));
        QVERIFY(MonthFixture::fSeed());
        QVERIFY(UserRoles::fRun(QString::fromUtf8(Seed)));
    }

    // 10 % of 12,345 is 1,234 (1,234.5 to the even neighbour); 617 at a 50 % exemption (net 11,728); 987.2 at
    // 20 %; the full 1,234 without a tax type; nothing when exempt.
    void taxAsThePaymentTakesIt()
    {
        const QString list = QStringLiteral("[{\"person\":\"101\",\"price\":\"12345\"},{\"person\":\"102\","
                                            "\"price\":\"12345\"},{\"person\":\"104\",\"price\":\"12345\"}]");
        QCOMPARE(as(Officer, Save.arg(QStringLiteral("NULL"), QStringLiteral("10")), {list}), QString());
        QCOMPARE(rows(), QStringLiteral("101:12345/617/11728/0/0 102:12345/987.2/11357.8/0/0 "
                                        "104:12345/1234/11111/0/0"));
        QCOMPARE(as(Officer, Save.arg(QStringLiteral("1"), QStringLiteral("NULL")), {list}), QString());
        QCOMPARE(rows(), QStringLiteral("101:12345/0/12345/0/0 102:12345/0/12345/0/0 104:12345/0/12345/0/0"));
        QCOMPARE(fValue(QStringLiteral("SELECT SeeTax || '/' || CentTax FROM Tbl_Fee_HeaderExtendedPay")),
                 QStringLiteral("0/0"));
    }

    // The payment method set by the report stays through an edit; a row posted meanwhile refuses the edit and
    // the removal and keeps its voucher number.
    void editKeepsPayTypeAndVoucher()
    {
        const QString list = QStringLiteral("[{\"person\":\"101\",\"price\":\"1000000\"}]");
        QString order;
        QCOMPARE(as(Officer, Save.arg(QStringLiteral("NULL"), QStringLiteral("10")), {list}, &order),
                 QString());
        QCOMPARE(as(Officer,
                    QStringLiteral("SELECT dbo.SP_Fee_PayTypeSet('Extended', 1, 0, 0, %1, ARRAY['101'], 1)")
                        .arg(order)),
                 QString());
        QCOMPARE(as(Officer, Save.arg(order, QStringLiteral("10")),
                    {QStringLiteral("[{\"person\":\"101\",\"price\":\"2000000\"}]")}),
                 QString());
        QCOMPARE(rows(), QStringLiteral("101:2000000/100000/1900000/1/0"));
        QVERIFY(UserRoles::fRun(QStringLiteral("UPDATE Tbl_Fee_DetailExtendedPay SET AdvertNo = 7")));
        QCOMPARE(as(Officer, Save.arg(order, QStringLiteral("10")), {list}),
                 QStringLiteral("برای پرداخت انتخابی سند حسابداری صادر شده است."));
        QCOMPARE(as(Officer, QStringLiteral("SELECT dbo.SP_Fee_DeleteExtendedPay(1, %1)").arg(order)),
                 QStringLiteral("برای پرداخت انتخابی سند حسابداری صادر شده است."));
        QCOMPARE(rows(), QStringLiteral("101:2000000/100000/1900000/1/7"));
    }

    // The voucher lock, two sessions at once: while another live session builds the voucher of the payments
    // of a pay date and item, a new payment of that date and item, an edit and a removal of one are refused;
    // another item's payment is not held; once that session is gone, the payment may change again.
    void voucherHoldRefusesWriters()
    {
        const QString list = QStringLiteral("[{\"person\":\"101\",\"price\":\"1000000\"}]");
        QString order;
        QCOMPARE(as(Officer, Save.arg(QStringLiteral("NULL"), QStringLiteral("10")), {list}, &order),
                 QString());
        pRestoreInstallation();
        const QString builder = QStringLiteral("voucher_builder");
        QCOMPARE(fOpenConnection(builder, TestDatabase::fInstallationTarget()), QString());
        QSqlQuery q(QSqlDatabase::database(builder));
        QVERIFY(q.exec(QStringLiteral("SELECT pg_backend_pid(), Main.Fun_SessionKey()")) && q.next());
        const int pid = q.value(0).toInt();
        const QString session = q.value(1).toString();
        QVERIFY(UserRoles::fRun(
            QStringLiteral(
                "INSERT INTO Tbl_Fee_TempAccountingSimultaneous (Company, DocumentType, Year, Month, "
                "PayDate, BehoofCode, FiatValue, UserID, SessionKey) VALUES (1, 2, 1403, 7, '1403/07/20', "
                "250, '0', 9, ?)"),
            {session}));
        const QString held = QStringLiteral("پرداخت خارج کارکرد در فرم صدور سند حسابداري باز است. ");
        QCOMPARE(as(Officer, Save.arg(QStringLiteral("NULL"), QStringLiteral("10")), {list}), held);
        QCOMPARE(as(Officer, Save.arg(order, QStringLiteral("10")), {list}), held);
        QCOMPARE(as(Officer, QStringLiteral("SELECT dbo.SP_Fee_DeleteExtendedPay(1, %1)").arg(order)), held);
        // A hold of a crashed session whose process number a live backend has since been given (the
        // builder's, with an older start) holds nothing.
        pRestoreInstallation();
        QVERIFY(
            UserRoles::fRun(QStringLiteral("UPDATE Tbl_Fee_TempAccountingSimultaneous SET SessionKey = ?"),
                            {QStringLiteral("%1@20000101000000000000").arg(pid)}));
        QCOMPARE(as(Officer, Save.arg(order, QStringLiteral("10")), {list}), QString());
        pRestoreInstallation();
        QVERIFY(UserRoles::fRun(
            QStringLiteral("UPDATE Tbl_Fee_TempAccountingSimultaneous SET SessionKey = ?"), {session}));
        QCOMPARE(as(Officer, Save.arg(order, QStringLiteral("10")), {list}), held);
        QCOMPARE(as(Officer,
                    QStringLiteral("SELECT dbo.SP_Fee_SaveExtendedPay(1, NULL, 1, 1, '1403/07/20', 200, "
                                   "10, '{}', ?::jsonb)"),
                    {list}),
                 QString());
        q.finish();
        QSqlDatabase::database(builder).close();
        QSqlDatabase::removeDatabase(builder);
        pRestoreInstallation();
        for (int i = 0;
             i < 200 &&
             fValue(QStringLiteral("SELECT count(*) FROM pg_stat_activity WHERE pid = ?"), {pid}) != u"0";
             ++i)
            QTest::qWait(50);
        QCOMPARE(as(Officer, QStringLiteral("SELECT dbo.SP_Fee_DeleteExtendedPay(1, %1)").arg(order)),
                 QString());
        pRestoreInstallation();
        QVERIFY(UserRoles::fRun(QStringLiteral("DELETE FROM Tbl_Fee_TempAccountingSimultaneous")));
    }

    // "!" marks what the server must refuse; the text the refusal holds.
    void refusals_data()
    {
        QTest::addColumn<int>("user");
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QString>("list");
        QTest::addColumn<QString>("refusal");
        const QString save = Save.arg(QStringLiteral("NULL"), QStringLiteral("10"));
        const QString one = QStringLiteral("[{\"person\":\"101\",\"price\":\"5000\"}]");
        QTest::newRow("a workbook's code stays data")
            << Officer << save << QStringLiteral("[{\"person\":\"1' OR '1'='1\",\"price\":\"5000\"}]")
            << "حکم معتبری در ماه پرداخت وجود ندارد.";
        QTest::newRow("a fraction of a rial")
            << Officer << save << QStringLiteral("[{\"person\":\"101\",\"price\":\"5.5\"}]")
            << "مبلغ پرداخت معتبر نیست.";
        QTest::newRow("no one listed") << Officer << save << "[]"
                                       << "هیچ پرسنلی در لیست پرداخت وجود ندارد !";
        QTest::newRow("outside the fiscal years")
            << Officer
            << "SELECT dbo.SP_Fee_SaveExtendedPay(1, NULL, 1, 1, '1399/07/20', 250, NULL, '{}', ?::jsonb)"
            << one << "تاریخ پرداخت باید در بازه سال مالی باشد !";
        QTest::newRow("a person with the month's payslip")
            << Officer << save << QStringLiteral("[{\"person\":\"105\",\"price\":\"5000\"}]")
            << "محاسبه فیش انجام شده است.";
        QTest::newRow("without the right to issue") << Viewer << save << one << "right 702";
        QTest::newRow("another company") << Stranger << save << one << "is not the session's";
        QTest::newRow("direct write")
            << Officer
            << "INSERT INTO Tbl_Fee_HeaderExtendedPay (Company, OrderCode, EmployeeCode,"
               " CodeInsurance, PayDate, Year, BehoofCode) SELECT 1, 99, 1, 1, "
               "'1403/07/01', 1403, 250 WHERE ?::text IS NOT NULL"
            << one << "permission denied";
        QTest::newRow("direct voucher number")
            << Officer
            << "UPDATE Tbl_Fee_DetailExtendedPay SET AdvertNo = 0 WHERE ?::text "
               "IS NOT NULL"
            << one << "permission denied";
    }
    void refusals()
    {
        QFETCH(int, user);
        QFETCH(QString, sql);
        QFETCH(QString, list);
        QFETCH(QString, refusal);
        QVERIFY(UserRoles::fRun(
            QStringLiteral("INSERT INTO Tbl_Fee_MonthFee (Company, PersonelCode, Year, Month, OrderCode, "
                           "ISFee, EmployeeCode,"
                           " CodeInsurance, FiatCode) VALUES (1, '105', 1403, 7, 0, 1, 1, 1, 1)")));
        const QString got = as(user, sql, {list}, nullptr, user == Stranger ? 2 : 1);
        QVERIFY2(got.contains(refusal), qPrintable(got));
        QCOMPARE(rows(), QString());
    }
};

QTEST_MAIN(tst_ExtendedPay)
#include "tst_extendedpay.moc"
