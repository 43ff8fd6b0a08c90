#include "PayslipFixture.h"
#include "TestDatabase.h"
#include "TwoSessions.h"
#include "UserRoles.h"
#include "data/Session.h"
#include "data/Unit_Sql.h"
#include "data/Unit_Transactions.h"
#include "payslip/Unit_Fee_PayslipRun.h"

#include <QSqlDatabase>
#include <QTest>

using namespace UserRoles;
using namespace PayslipFixture;

namespace {
const QString Password = QStringLiteral("Pass 1234!");
constexpr int Officer = 3;    // the payslip's calculation
constexpr int Clerk = 4;      // the work record only
constexpr int Stranger = 7;   // the officer's rights in company 2
constexpr int Filer = 8;      // files the month's insurance list
constexpr int Everything = 9; // every right the system has, payroll's and the loan fund's among them

// Every row of the payslip tables, to see that a refused write left them as they were.
const QString PayslipTables = QStringLiteral(
    "SELECT md5(coalesce((SELECT string_agg(to_jsonb(f)::text, ';' ORDER BY f.PersonelCode, f.Year, f.Month,"
    " f.OrderCode) FROM Tbl_Fee_MonthFee f), '') || '|' || coalesce((SELECT string_agg(to_jsonb(i)::text, ';'"
    " ORDER BY i.PersonelCode, i.Year, i.Month, i.OrderCode, i.ItemName) FROM Tbl_Fee_MonthFeeItems i), "
    "''))");

} // namespace

// The monthly payslip on the server (the calculation's rules over inputs at hand are tst_payslipcore's): a
// person's payslip against the same month reckoned apart, its replacement in one transaction, and the
// issued and posted payslips that no user's writer changes.
class tst_PayslipCalc : public QObject
{
    Q_OBJECT

    static QString as(int user, const QString &sql, const QVariantList &values = {}, int company = 1)
    {
        const QString error = fConnectAs(company, user, Password);
        if (!error.isEmpty()) return QStringLiteral("<connect: %1>").arg(error);
        return fUserMessage(sql, values);
    }

    static QString calculate(int company = 1, const QString &person = QStringLiteral("101"))
    {
        QString error;
        if (!FeePayslip::fCalculatePerson(QSqlDatabase::database(Connection::Main), company, person, 1403, 7,
                                          1, &error))
            return error;
        return {};
    }

private Q_SLOTS:
    void initTestCase()
    {
        TestDatabase::pCreate();
        Session.CompanyCode = 1;
        QVERIFY(fRun(QStringLiteral(
            "INSERT INTO Tbl_Main_DefineCompany (CompanyID, NameCompany) VALUES (1, 'یک'), (2, 'دو')"
            " ON CONFLICT DO NOTHING")));
        pAddUser(Officer, QStringLiteral("حسابدار حقوق"), Password, {698, 699, 700});
        pAddUser(Clerk, QStringLiteral("ثبت کننده"), Password, {690, 13931, 13932, 13934, 13935});
        pAddUser(Stranger, QStringLiteral("غریبه"), Password, {698, 699}, 2);
        pAddUser(Filer, QStringLiteral("بیمه"), Password, {14056});
        pAddUser(Everything, QStringLiteral("همه کاره"), Password);
        QVERIFY(fRun(QStringLiteral("INSERT INTO Tbl_Main_DefineAccessUser SELECT 1, ?, RecNo"
                                    " FROM Main.Tbl_SystemActionForms ON CONFLICT DO NOTHING"),
                     {Everything}));
    }

    void cleanupTestCase()
    {
        pRestoreInstallation();
        pDropRoles();
        TestDatabase::pDrop();
    }

    void init() { QVERIFY(fReset()); }

    // The fixture's payslip on the server, figure by figure against the month reckoned apart.
    void personPayslip()
    {
        QCOMPARE(fConnectAs(1, Officer, Password), QString());
        QCOMPARE(calculate(), QString());
        const qint64 days = 15, base = 30000000, housing = 2000000, bonus = 5000000, rate = 5;
        const qint64 paidBase = base * days / 30;
        const qint64 insurable = std::min(paidBase + housing, 500000 * days);
        const qint64 employee = insurable * 7 / 100;
        const qint64 employer = std::min<qint64>(insurable * 23 / 100, 1000000);
        const qint64 extra = base * rate / 100;
        const qint64 share = base / 7; // rounded down
        const qint64 sumAdd = paidBase + housing + bonus + extra + share;
        const qint64 continuous = paidBase * 4;
        // Annualised over 7 months; the tax due so far is 7/12 of the year's.
        const qint64 tax =
            (1000000 * 10 / 100 * 12 * 7 + (continuous * 12 - 2000000 * 12 * 7) * 20 / 100) / 12;
        const qint64 sumUnder = employee + tax + 1250000 + 300000;
        const qint64 daily = base * 2 / 30 * days;
        const QString expected =
            QStringLiteral(
                "%1 | %2 | %3 | %4 | 1 | 1403/07/30 | 1 | "
                "C2=300000,HP105=10,L3=1250000,P100=15,P101=%5,P103=285714.2857,P109=%6,P110=5,P111=%7,"
                "P112=%8,P115=%9,P116=%10,P118=%11,P119=%14,P141=%15,P5=%12,P6=%13,SP105=30,"
                "V1=01 : 02 : 30")
                .arg(sumAdd)
                .arg(sumUnder)
                .arg(sumAdd - sumUnder)
                .arg(sumAdd - bonus)
                .arg(daily)
                .arg(bonus)
                .arg(extra)
                .arg(share)
                .arg(employee)
                .arg(employer)
                .arg(insurable)
                .arg(paidBase)
                .arg(housing)
                .arg(tax)
                .arg(continuous);
        pRestoreInstallation();
        QCOMPARE(payslip(), expected);
    }

    // A recalculation replaces the regular payslip whole and leaves the month's supplementary rows alone.
    // The supplement issued with Mehr (its total: OrderCode 7 in month 7) reaches P127 and P128; what a
    // supplement issued with Aban keeps under Mehr (its difference, OrderCode 8, and Mehr's new payslip,
    // 108) is paid with Aban and reaches neither. A calculation that fails keeps the old payslip and names
    // the person.
    void recalculation()
    {
        QVERIFY(fRun(QStringLiteral("INSERT INTO Tbl_Fee_MonthFee (Company, PersonelCode, Year, Month, "
                                    "OrderCode, SumAdd, ISFee, AdvertNo)"
                                    " VALUES (1, '101', 1403, 7, 7, 400000, 1, 0), (1, '101', 1403, 7, 8, "
                                    "900000, 1, 0), (1, '101', 1403, 7, 108, 31000000, 1, 0);"
                                    "INSERT INTO Tbl_Fee_MonthFeeItems (Company, PersonelCode, Year, Month, "
                                    "OrderCode, ItemName, Amount)"
                                    " VALUES (1, '101', 1403, 7, 7, 'P5', 400000), (1, '101', 1403, 7, 7, "
                                    "'P128', 50000), (1, '101', 1403, 7, 8, 'P128', 60000),"
                                    " (1, '101', 1403, 7, 108, 'P128', 70000);"
                                    "INSERT INTO Tbl_Fee_BehoofMaster (Company, BehoofCode, FarsiBehoof, "
                                    "AgentTypeIndex, BehoofTypeIndex,"
                                    " INTypeIndex, ListType) VALUES (1, 127, 'متمم', 0, 1, 6, 0);"
                                    "INSERT INTO Tbl_Fee_BehoofDetail (Company, BehoofCode, EmployeeCode, "
                                    "CodeInsurance, FromDate, ON_OFF,"
                                    " CalculateNO) VALUES (1, 127, 1, 1, '1400/01/01', 1, 40);")));
        QCOMPARE(fConnectAs(1, Officer, Password), QString());
        QCOMPARE(calculate(), QString());
        pRestoreInstallation();
        const QString first = payslip();
        QVERIFY2(first.contains(u"P127=400000") && first.contains(u"P128=50000"), qPrintable(first));
        const QString supplementary = payslip(QStringLiteral("101"), 7) + payslip(QStringLiteral("101"), 8) +
                                      payslip(QStringLiteral("101"), 108);
        QVERIFY(fRun(QStringLiteral("UPDATE Tbl_Fee_FiatItems SET Amount = 33000000 WHERE ItemName = 'P5'")));
        QCOMPARE(fConnectAs(1, Officer, Password), QString());
        QCOMPARE(calculate(), QString());
        pRestoreInstallation();
        const QString second = payslip();
        QVERIFY(second != first && second.contains(u"P5=16500000"));
        QCOMPARE(payslip(QStringLiteral("101"), 7) + payslip(QStringLiteral("101"), 8) +
                     payslip(QStringLiteral("101"), 108),
                 supplementary);
        QVERIFY(fRun(QStringLiteral("UPDATE Tbl_Fee_BehoofDetail SET FormulList = E'@OID\\n*\\n2'"
                                    " WHERE Company = 1 AND BehoofCode = 116")));
        QCOMPARE(fConnectAs(1, Officer, Password), QString());
        const QString error = calculate();
        QVERIFY2(error.contains(u"101") && error.contains(u"P116"), qPrintable(error));
        pRestoreInstallation();
        QCOMPARE(payslip(), second);
    }

    // A month's run person by person: a person refused (an issued payslip) is named and the run goes on;
    // asked to stop, it stops between persons.
    void monthRun()
    {
        QVERIFY(fRun(QStringLiteral(
            "INSERT INTO Tbl_Fee_MonthInfo (Company, PersonelCode, Year, Month, EmployeeCode, FiatCode)"
            " VALUES (1, '104', 1403, 7, 1, 1), (1, '105', 1403, 7, 1, NULL);"
            "INSERT INTO Tbl_Fee_MonthInfoItems (Company, PersonelCode, Year, Month, ItemName, Amount)"
            " VALUES (1, '104', 1403, 7, 'P100', 30), (1, '105', 1403, 7, 'P100', 30);"
            "INSERT INTO Tbl_Fee_MonthFee (Company, PersonelCode, Year, Month, OrderCode, ISFee, Issued, "
            "AdvertNo)"
            " VALUES (1, '105', 1403, 7, 0, 1, 1, 0);")));
        QCOMPARE(fConnectAs(1, Clerk, Password), QString());
        QVERIFY(FeePayslip::fCalculateMonth(QSqlDatabase::database(Connection::Main), 1, 1403, 7, 1, 1)
                    .error.contains(u"699"));
        QCOMPARE(fConnectAs(1, Officer, Password), QString());
        QStringList seen;
        auto outcome = FeePayslip::fCalculateMonth(
            QSqlDatabase::database(Connection::Main), 1, 1403, 7, 1, std::nullopt,
            [&](int done, int total, const QString &person) {
                seen << QStringLiteral("%1/%2 %3").arg(done).arg(total).arg(person);
            });
        QCOMPARE(seen, QStringList({"1/3 101", "2/3 104", "3/3 105"}));
        QCOMPARE(outcome.calculated, 2);
        QCOMPARE(outcome.failures.size(), 1);
        QVERIFY2(outcome.failures.value(0).startsWith(u"پرسنل 105") &&
                     outcome.failures.value(0).contains(u"صادر شده"),
                 qPrintable(outcome.failures.value(0)));
        pRestoreInstallation();
        const QString first = payslip(QStringLiteral("104"));
        QVERIFY(
            fRun(QStringLiteral("UPDATE Tbl_Fee_MonthInfoItems SET Amount = 20 WHERE ItemName = 'P100';")));
        QCOMPARE(fConnectAs(1, Officer, Password), QString());
        int calls = 0;
        outcome = FeePayslip::fCalculateMonth(QSqlDatabase::database(Connection::Main), 1, 1403, 7, 1, 1, {},
                                              [&] { return calls++ == 1; });
        QVERIFY(outcome.stopped);
        QCOMPARE(outcome.calculated, 1);
        pRestoreInstallation();
        QVERIFY(payslip().contains(u"P100=20"));
        QCOMPARE(payslip(QStringLiteral("104")), first);
    }

    // The company's tax-list lines and the exemption of the decree's tax type reach the calculation from
    // the server (a user's role writes neither), and the leave balance the work record took from the leave
    // ledger reaches the payslip.
    void taxLinesRead()
    {
        QVERIFY(fRun(
            QStringLiteral("INSERT INTO Tbl_Fee_FormulaTax (Company, IndexTax, FormulList) VALUES"
                           " (1, 1, E'@P6\\n*\\n10'), (2, 1, '@P5');"
                           "INSERT INTO Tbl_Fee_MonthInfoItems (Company, PersonelCode, Year, Month,"
                           " ItemName, TextValue) VALUES (1, '101', 1403, 7, 'P124', '-05 : -05 : -40')")));
        QCOMPARE(fConnectAs(1, Officer, Password), QString());
        QCOMPARE(calculate(), QString());
        pRestoreInstallation();
        QVERIFY2(payslip().contains(u"P141=20000000,"), qPrintable(payslip()));
        QVERIFY2(payslip().contains(u"P124=-05 : -05 : -40"), qPrintable(payslip()));
        // A tax type of the decree exempt by half of the tax: the tax halves.
        const QString whole =
            fValue(QStringLiteral("SELECT Amount FROM Tbl_Fee_MonthFeeItems WHERE Company = 1"
                                  " AND PersonelCode = '101' AND Month = 7 AND ItemName = 'P119'"));
        QVERIFY(fRun(QStringLiteral(
            "INSERT INTO Tbl_Fee_BehoofMaster (Company, BehoofCode, FarsiBehoof, AgentTypeIndex, "
            "BehoofTypeIndex,"
            " INTypeIndex, ListType, LinkedCodingTable) VALUES (1, 90, 'نوع مالیات', 2, 0, 7, 0, 77);"
            "INSERT INTO Main.Tbl_SystemManager (Company, FeeTaxCode) VALUES (1, 77)"
            " ON CONFLICT (Company) DO UPDATE SET FeeTaxCode = 77;"
            "INSERT INTO Tbl_Fee_FiatDetail (Company, FiatCode, PersonelCode, BehoofCode, FiatValue)"
            " VALUES (1, 1, '101', 90, '3');"
            "INSERT INTO tbl_fee_taxAbility (Company, CodeTax, FromDate, TaxTypeCoding, Exemption, "
            "isTableTax)"
            " VALUES (1, 2, '1403/01/01', '3', 50, 0), (1, 2, '1403/08/01', '3', 100, 0), (1, 2, "
            "'1403/01/01',"
            " '4', 100, 0)")));
        QCOMPARE(fConnectAs(1, Officer, Password), QString());
        QCOMPARE(calculate(), QString());
        pRestoreInstallation();
        QVERIFY(whole.toDouble() > 0);
        QCOMPARE(fValue(QStringLiteral(
                            "SELECT Amount FROM Tbl_Fee_MonthFeeItems WHERE Company = 1 AND PersonelCode"
                            " = '101' AND Month = 7 AND ItemName = 'P119'"))
                     .toDouble(),
                 std::floor(whole.toDouble() / 2));
        QVERIFY(as(Officer, QStringLiteral("UPDATE tbl_fee_taxAbility SET Exemption = 100"))
                    .contains(u"permission denied"));
        for (const QString &sql :
             {QStringLiteral(
                  "INSERT INTO Tbl_Fee_FormulaTax (Company, IndexTax, FormulList) VALUES (1, 2, '1')"),
              QStringLiteral("UPDATE Tbl_Fee_FormulaTax SET FormulList = '1'")})
            QVERIFY2(as(Officer, sql).contains(u"permission denied"), qPrintable(sql));
    }

    // Two decrees of the person in the month on the server, a month of 31 days: decree 1 to the 16th at
    // 30,000,000, decree 2 from the 17th at 24,000,000, so P5 is 840,000,000 / 31 = 27,096,774.19 for the
    // month, paid for 15 days of 30 (13,548,387); formulas see it whole (P111 = P5 x 5 percent, rounded
    // down: 1,354,838); P6 of decree 1 alone is 2,000,000 x 16 / 31; a decree of the next month takes no
    // part.
    void decreesOfMonthRead()
    {
        QVERIFY(fRun(QStringLiteral(
            "UPDATE Tbl_Fee_FiatMaster SET EXPDate = '1403/07/16' WHERE Company = 1 AND PersonelCode = '101';"
            "INSERT INTO Tbl_Fee_FiatMaster (Company, FiatCode, PersonelCode, ExportDate, ExecuteDate, "
            "EXPDate,"
            " EmployeeCode, CodeInsurance) VALUES (1, 2, '101', '1403/07/17', '1403/07/17', '1403/12/30', 1, "
            "1),"
            " (1, 3, '101', '1403/08/01', '1403/08/01', '1403/12/30', 1, 1);"
            "INSERT INTO Tbl_Fee_FiatItems (Company, PersonelCode, FiatCode, ItemName, Amount)"
            " VALUES (1, '101', 2, 'P5', 24000000), (1, '101', 3, 'P5', 90000000)")));
        QCOMPARE(fConnectAs(1, Officer, Password), QString());
        QCOMPARE(calculate(), QString());
        pRestoreInstallation();
        QVERIFY2(payslip().contains(u"P5=13548387,") && payslip().contains(u"P111=1354838,") &&
                     payslip().contains(u"P6=1032258,"),
                 qPrintable(payslip()));
    }

    // Funds on the server: fund 1 (employee 1 percent of P5's 30,000,000) and fund 12 (employee 2
    // percent) with the person a member in the month, fund 2 left in month 6; fund 1's balance counts only
    // money rows (IsPrice 1). P112 shows DE12 outside the totals, P111 the balance. Users read the fund
    // tables and write none.
    void fundsRead()
    {
        QVERIFY(fRun(QStringLiteral(
            "INSERT INTO Tbl_Fee_DefineDepository (Company, RecNo, NameDepository) VALUES (1, 1, 'یک'),"
            " (1, 2, 'دو'), (1, 12, 'دوازده');"
            "INSERT INTO Tbl_Fee_DetailDepository (Company, RecNo, RefDepository, EmployeeCode, IndexStatus,"
            " FromDate, FormulList) VALUES (1, 1, 1, 1, 1, '', E'@P5\\n*\\n1\\n/\\n100'),"
            " (1, 2, 12, 1, 1, '1400/01/01', E'@P5\\n*\\n2\\n/\\n100'),"
            " (1, 3, 12, 1, 1, '1403/08/01', E'@P5\\n*\\n9\\n/\\n100'),"
            " (1, 4, 2, 1, 1, '', E'@P5\\n*\\n50\\n/\\n100');"
            "INSERT INTO Tbl_Fee_EnrolDepository (Company, RecNo, RefDepository, PersonelCode, StartYear,"
            " StartMonth, EndYear, EndMonth) VALUES (1, 1, 1, '101', 1402, 1, NULL, NULL),"
            " (1, 2, 12, '101', 1403, 7, 1403, 7), (1, 3, 2, '101', 1402, 1, 1403, 6);"
            "INSERT INTO Tbl_Fee_PaymentDepository (Company, RecNo, RefEnrol, Year, Month, AmountEmployee,"
            " AmountMaster, IsPrice) VALUES (1, 1, 1, 1403, 5, 1000000, 2000000, 1),"
            " (1, 2, 1, 1403, 6, 9000000, 0, 0);"
            "UPDATE Tbl_Fee_BehoofDetail SET FormulList = '@DE12' WHERE Company = 1 AND BehoofCode = 112;"
            "UPDATE Tbl_Fee_BehoofDetail SET FormulList = '@DD1' WHERE Company = 1 AND BehoofCode = 111")));
        QCOMPARE(fConnectAs(1, Officer, Password), QString());
        QCOMPARE(calculate(), QString());
        pRestoreInstallation();
        const QString shown = payslip();
        QVERIFY2(shown.contains(u"DE1=300000,") && shown.contains(u"DE12=600000,") &&
                     shown.contains(u"P112=600000,") && shown.contains(u"P111=3000000,") &&
                     !shown.contains(u"DE2="),
                 qPrintable(shown));
        // The benefits are the fixture's but P111 and P112: 15,000,000 + 2,000,000 + 5,000,000.
        QVERIFY2(shown.startsWith(u"22000000 | "), qPrintable(shown));
        for (const QString &sql :
             {QStringLiteral(
                  "INSERT INTO Tbl_Fee_DefineDepository (Company, RecNo, NameDepository) VALUES (1, 5, 'x')"),
              QStringLiteral("UPDATE Tbl_Fee_DetailDepository SET FormulList = '1'"),
              QStringLiteral("DELETE FROM Tbl_Fee_EnrolDepository"),
              QStringLiteral("UPDATE Tbl_Fee_PaymentDepository SET AmountEmployee = 1")})
            QVERIFY2(as(Officer, sql).contains(u"permission denied"), qPrintable(sql));
        pRestoreInstallation();
        QVERIFY(fRun(
            QStringLiteral("DELETE FROM Tbl_Fee_PaymentDepository; DELETE FROM Tbl_Fee_EnrolDepository;"
                           "DELETE FROM Tbl_Fee_DetailDepository; DELETE FROM Tbl_Fee_DefineDepository")));
    }

    // The person's tax status is the decree's tax group: above 11 it is exempt from the table tax (no
    // P119); 11, a group that is not a number, or none is taxed. Read also for the decree in force on a
    // date and for the latest decree.
    void taxStatus_data()
    {
        QTest::addColumn<QString>("group");
        QTest::addColumn<QString>("status");
        QTest::addColumn<bool>("taxed");
        QTest::newRow("no tax group") << QString() << "0" << true;
        QTest::newRow("group 11") << "11"
                                  << "11" << true;
        QTest::newRow("group 12") << "12"
                                  << "12" << false;
        QTest::newRow("not a number") << "x"
                                      << "0" << true;
    }
    void taxStatus()
    {
        QFETCH(QString, group);
        QFETCH(QString, status);
        QFETCH(bool, taxed);
        QVERIFY(fRun(QStringLiteral(
            "INSERT INTO Tbl_Fee_BehoofMaster (Company, BehoofCode, FarsiBehoof, AgentTypeIndex, "
            "BehoofTypeIndex,"
            " INTypeIndex, ListType, LinkedCodingTable) VALUES (1, 90, 'گروه مالیاتی', 2, 0, 7, 0, 77);"
            "INSERT INTO Main.Tbl_SystemManager (Company, FeeTaxCode) VALUES (1, 77)"
            " ON CONFLICT (Company) DO UPDATE SET FeeTaxCode = 77;")));
        if (!group.isEmpty())
            QVERIFY(fRun(QStringLiteral("INSERT INTO Tbl_Fee_FiatDetail (Company, FiatCode, PersonelCode, "
                                        "BehoofCode, FiatValue) VALUES (1, 1, '101', 90, ?)"),
                         {group}));
        for (const char *sql : {"SELECT dbo.Fun_Fee_FindPersonelTax('101', 1, '', 1)",
                                "SELECT dbo.Fun_Fee_FindPersonelTax('101', 1, '1403/07/30', 0)",
                                "SELECT dbo.Fun_Fee_FindPersonelTax('101', 1, '', 0)"})
            QCOMPARE(fValue(QLatin1String(sql)), status);
        QCOMPARE(fConnectAs(1, Officer, Password) + calculate(), QString());
        pRestoreInstallation();
        QCOMPARE(payslip().contains(u"P119="), taxed);
    }

    // The first month's stipend P149 of decree 2 (from Mehr, P5 of 36,000,000): this payslip's daily
    // insurable pay, (18,000,000 + 2,000,000) / 15 days, over Shahrivar's by decree 1 (P118 12,000,000 for
    // 30 days), rounded, for 30 days: (1,333,333 - 400,000) x 30. None once decree 2 has paid a month.
    void stipend()
    {
        QVERIFY(fRun(QStringLiteral(
            "INSERT INTO Tbl_Fee_FiatMaster (Company, FiatCode, PersonelCode, ExportDate, ExecuteDate, "
            "EXPDate,"
            " EmployeeCode, CodeInsurance) VALUES (1, 2, '101', '1403/07/01', '1403/07/01', '1403/12/30', 1, "
            "1);"
            "INSERT INTO Tbl_Fee_FiatItems (Company, PersonelCode, FiatCode, ItemName, Amount)"
            " VALUES (1, '101', 2, 'P5', 36000000), (1, '101', 2, 'P6', 2000000);"
            "INSERT INTO Tbl_Fee_MonthFee (Company, PersonelCode, Year, Month, OrderCode, FiatCode, ISFee)"
            " VALUES (1, '101', 1403, 6, 0, 1, 1);"
            "INSERT INTO Tbl_Fee_MonthFeeItems (Company, PersonelCode, Year, Month, OrderCode, ItemName, "
            "Amount)"
            " VALUES (1, '101', 1403, 6, 0, 'P118', 12000000), (1, '101', 1403, 6, 0, 'P100', 30);"
            "INSERT INTO Tbl_Fee_BehoofMaster (Company, BehoofCode, FarsiBehoof, AgentTypeIndex, "
            "BehoofTypeIndex,"
            " INTypeIndex, ListType) VALUES (1, 149, 'کمک هزینه ماه اول', 0, 1, 6, 0);"
            "INSERT INTO Tbl_Fee_BehoofDetail (Company, BehoofCode, EmployeeCode, CodeInsurance, FromDate, "
            "ON_OFF,"
            " CalculateNO) VALUES (1, 149, 1, 1, '1400/01/01', 1, 8);"
            "UPDATE Tbl_Fee_BehoofDetail SET FishView = 1 WHERE Company = 1 AND BehoofCode IN (5, 6);")));
        const auto run = [] {
            QString error;
            if (const QString connect = fConnectAs(1, Officer, Password); !connect.isEmpty()) return connect;
            FeePayslip::fCalculatePerson(QSqlDatabase::database(Connection::Main), 1, QStringLiteral("101"),
                                         1403, 7, 2, &error);
            pRestoreInstallation();
            return error;
        };
        QCOMPARE(run(), QString());
        QVERIFY2(payslip().contains(QStringLiteral("P149=%1,").arg((1333333 - 400000) * 30)),
                 qPrintable(payslip()));
        QVERIFY(fRun(QStringLiteral("UPDATE Tbl_Fee_MonthFee SET FiatCode = 2 WHERE Month = 6")));
        QCOMPARE(run(), QString());
        QVERIFY2(!payslip().contains(u"P149="), qPrintable(payslip()));
    }

    // The payments outside the work record the payslip takes over, on their items' columns and outside
    // the totals: Mehr's payments of the type and insurance (2,000,000 of P6 with 1,800,000 paid, 1,000,000
    // of P111), not Aban's nor another insurance's; the net of the benefit items on P126; P103 (P6 / 7)
    // sees P6 with its payment. The bonus paid with the payslip (P255), its tax (P38) and exempt part
    // (P129), the years bought back (P132) and a leave taken back (P134 of -400,000, shown as P137 and
    // lowering the benefits).
    void outsidePayments()
    {
        QVERIFY(fRun(QStringLiteral("INSERT INTO Tbl_Fee_BehoofMaster (Company, BehoofCode, FarsiBehoof, "
                                    "AgentTypeIndex, BehoofTypeIndex,"
                                    " INTypeIndex, ListType) VALUES (1, 38, 'مالیات عیدی', 0, 1, 6, 0), (1, "
                                    "129, 'معافیت عیدی', 0, 1, 6, 0),"
                                    " (1, 134, 'بازخرید مرخصی', 0, 1, 6, 0);"
                                    "INSERT INTO Tbl_Fee_BehoofDetail (Company, BehoofCode, EmployeeCode, "
                                    "CodeInsurance, FromDate, ON_OFF,"
                                    " CalculateNO, Sumable) VALUES (1, 38, 1, 1, '1400/01/01', 1, 50, 0), "
                                    "(1, 129, 1, 1, '1400/01/01', 1,"
                                    " 51, 0), (1, 134, 1, 1, '1400/01/01', 1, 52, 1);")));
        QCOMPARE(fConnectAs(1, Officer, Password) + calculate(), QString());
        pRestoreInstallation();
        const QStringList before = payslip().split(QStringLiteral(" | "));
        QVERIFY(fRun(QStringLiteral(
            "INSERT INTO Tbl_Fee_HeaderExtendedPay (Company, OrderCode, EmployeeCode, CodeInsurance, "
            "PayDate, Year,"
            " BehoofCode) VALUES (1, 1, 1, 1, '1403/07/10', 1403, 6), (1, 2, 1, 1, '1403/07/20', 1403, 111),"
            " (1, 3, 1, 1, '1403/08/01', 1403, 6), (1, 4, 1, 2, '1403/07/10', 1403, 6);"
            "INSERT INTO Tbl_Fee_DetailExtendedPay (Company, OrderCode, PersonelCode, Price, PriceTax, Pay)"
            " VALUES (1, 1, '101', 2000000, 200000, 1800000), (1, 2, '101', 1000000, 0, 1000000),"
            " (1, 3, '101', 9000000, 0, 9000000), (1, 4, '101', 7000000, 0, 7000000);"
            "INSERT INTO Tbl_Fee_BuyTide (Company, PersonelCode, Year, Month, CalculateType, Price, "
            "PriceTax, Pay,"
            " Exemption, EmployeeCode) VALUES (1, '101', 1403, 7, 0, 3000000, 300000, 2700000, 1000000, 1);"
            "INSERT INTO Tbl_Fee_BuyYears (Company, PersonelCode, Year, Month, IndexKind, Price, Pay, "
            "EmployeeCode)"
            " VALUES (1, '101', 1403, 7, 1, 500000, 500000, 1);"
            "INSERT INTO Tbl_Fee_BuyVacation (Company, PersonelCode, Year, Month, IndexKind, Price, Pay,"
            " EmployeeCode) VALUES (1, '101', 1403, 7, 2, -400000, -400000, 1);")));
        QCOMPARE(fConnectAs(1, Officer, Password) + calculate(), QString());
        pRestoreInstallation();
        const QString shown = payslip();
        const QStringList after = shown.split(QStringLiteral(" | "));
        for (const char *item :
             {"P6=4000000,", "P111=2500000,", "P126=2800000,", "P103=571428.5714,", "P255=3000000,",
              "P38=300000,", "P129=1000000,", "P132=500000,", "P137=400000,"})
            QVERIFY2(shown.contains(QLatin1String(item)), item);
        QCOMPARE(after.value(0).toLongLong(), before.value(0).toLongLong() - 400000);
        QCOMPARE(after.value(1), before.value(1));
        pRestoreInstallation();
        QVERIFY(fRun(
            QStringLiteral("DELETE FROM Tbl_Fee_DetailExtendedPay; DELETE FROM Tbl_Fee_HeaderExtendedPay;"
                           "DELETE FROM Tbl_Fee_BuyTide; DELETE FROM Tbl_Fee_BuyYears;"
                           "DELETE FROM Tbl_Fee_BuyVacation;")));
    }

    // The month's contributions on the server: P112 takes fund 1's employee share (1 percent of P5), P111
    // the employer's (2 percent), P103 shows the balance, also as the text DD1: May's money row, June's
    // hand row that does not count, and July's row the payslip writes (IsPrice 1, Count 1, System 1). The
    // person taken off the list takes the row the calculation made with it; a recalculation updates the
    // row in place, and takes it away when the payslip no longer writes it; a hand row of the month keeps
    // its marks, and no longer counts once the person is off the list. A forged save for a fund the person
    // is not a member of is refused.
    void fundContributions()
    {
        QVERIFY(fRun(QStringLiteral(
            "INSERT INTO Tbl_Fee_DefineDepository (Company, RecNo, NameDepository) VALUES (1, 1, 'یک'),"
            " (1, 7, 'هفت');"
            "INSERT INTO Tbl_Fee_DetailDepository (Company, RecNo, RefDepository, EmployeeCode, IndexStatus,"
            " FromDate, FormulList) VALUES (1, 1, 1, 1, 1, '', E'@P5\\n*\\n1\\n/\\n100'),"
            " (1, 2, 1, 1, 2, '', E'@P5\\n*\\n2\\n/\\n100');"
            "INSERT INTO Tbl_Fee_EnrolDepository (Company, RecNo, RefDepository, PersonelCode, StartYear,"
            " StartMonth) VALUES (1, 1, 1, '101', 1402, 1);"
            "INSERT INTO Tbl_Fee_PaymentDepository (Company, RecNo, RefEnrol, Year, Month, AmountEmployee,"
            " AmountMaster, IsPrice) VALUES (1, 1, 1, 1403, 5, 1000000, 2000000, 1),"
            " (1, 2, 1, 1403, 6, 9000000, 0, 0);")));
        const QString formulas = QStringLiteral(
            "UPDATE Tbl_Fee_BehoofDetail SET FormulList = CASE BehoofCode WHEN 112 THEN '@DE1' WHEN 111 THEN"
            " '@DM1' ELSE '@DD1' END WHERE Company = 1 AND BehoofCode IN (103, 111, 112)");
        QVERIFY(fRun(formulas));
        const auto rows = [] {
            return fValue(QStringLiteral(
                "SELECT string_agg(Year || '/' || Month || '=' || AmountEmployee::bigint || '+' ||"
                " AmountMaster::bigint || ' ' || IsPrice || Count || System, ', ' ORDER BY Year, Month)"
                " FROM Tbl_Fee_PaymentDepository WHERE Company = 1"));
        };
        const auto july = [] {
            return fValue(QStringLiteral("SELECT RecNo FROM Tbl_Fee_PaymentDepository WHERE Company = 1 AND "
                                         "Year = 1403 AND Month = 7"));
        };
        const auto calculated = [&](const char *balance) {
            if (const QString error = fConnectAs(1, Officer, Password) + calculate(); !error.isEmpty())
                return error;
            pRestoreInstallation();
            const QString shown = payslip();
            const QString text = QStringLiteral("DD1=%1,").arg(QLatin1String(balance));
            return shown.contains(text) && shown.contains(u"P103=" + text.mid(4)) ? QString() : shown;
        };
        const QString removal =
            QStringLiteral("SELECT dbo.SP_Fee_RemovePayslipPersons(1, 1403, 7, 1, '{101}')");
        QCOMPARE(calculated("3900000"), QString());
        QCOMPARE(rows(), QStringLiteral(
                             "1403/5=1000000+2000000 110, 1403/6=9000000+0 010, 1403/7=300000+600000 111"));
        QVERIFY(payslip().contains(u"P111=600000,") && payslip().contains(u"P112=300000,"));
        QCOMPARE(as(Officer, removal), QString());
        pRestoreInstallation();
        QCOMPARE(rows(), QStringLiteral("1403/5=1000000+2000000 110, 1403/6=9000000+0 010"));
        QCOMPARE(calculated("3900000"), QString());
        const QString recNo = july();
        QVERIFY(fRun(QStringLiteral("UPDATE Tbl_Fee_FiatItems SET Amount = 33000000 WHERE ItemName = 'P5'")));
        QCOMPARE(calculated("3990000"), QString());
        QCOMPARE(july(), recNo);
        QCOMPARE(rows(), QStringLiteral(
                             "1403/5=1000000+2000000 110, 1403/6=9000000+0 010, 1403/7=330000+660000 111"));
        QVERIFY(fRun(QStringLiteral("UPDATE Tbl_Fee_BehoofDetail SET FormulList = NULL WHERE Company = 1 AND "
                                    "BehoofCode IN (111, 112)")));
        QCOMPARE(calculated("3000000"), QString());
        QCOMPARE(rows(), QStringLiteral("1403/5=1000000+2000000 110, 1403/6=9000000+0 010"));
        QVERIFY(fRun(
            QStringLiteral("INSERT INTO Tbl_Fee_PaymentDepository (Company, RecNo, RefEnrol, Year, Month,"
                           " AmountEmployee, AmountMaster, IsPrice, Count, System)"
                           " VALUES (1, 50, 1, 1403, 7, 5, 5, 1, 1, 0);") +
            formulas));
        QCOMPARE(calculated("3990000"), QString());
        QCOMPARE(rows(), QStringLiteral(
                             "1403/5=1000000+2000000 110, 1403/6=9000000+0 010, 1403/7=330000+660000 110"));
        QCOMPARE(as(Officer, removal), QString());
        pRestoreInstallation();
        QCOMPARE(rows(), QStringLiteral(
                             "1403/5=1000000+2000000 110, 1403/6=9000000+0 010, 1403/7=330000+660000 010"));
        // The save is internal; its own check of the fund still holds for the server's calculation.
        const QString forgedFund =
            QStringLiteral("SELECT dbo.SP_Fee_SavePayslip(1, '101', 1403, 7, 1, '{\"employee\": 1,"
                           " \"insurance\": 1, \"sumAdd\": \"0\", \"sumUnder\": \"0\", \"pay\":"
                           " \"0\", \"funds\": [{\"fund\": 7, \"employee\": \"5\"}]}', '{}', '{}')");
        QVERIFY(as(Officer, forgedFund).contains(u"permission denied"));
        pRestoreInstallation();
        const QString forged = fValue(forgedFund);
        QVERIFY2(forged.contains(u"عضو صندوق پس انداز 7 نیست"), qPrintable(forged));
        QVERIFY(as(Officer,
                   QStringLiteral("INSERT INTO Tbl_Fee_PaymentDepository (Company, RecNo, RefEnrol, Year,"
                                  " Month) VALUES (1, 60, 1, 1403, 8)"))
                    .contains(u"permission denied"));
        pRestoreInstallation();
        QVERIFY(fRun(
            QStringLiteral("DELETE FROM Tbl_Fee_PaymentDepository; DELETE FROM Tbl_Fee_EnrolDepository;"
                           "DELETE FROM Tbl_Fee_DetailDepository; DELETE FROM Tbl_Fee_DefineDepository")));
    }

    // The rates on the server, through the payslip as the officer: the year's table of the fixture's kind by
    // the person's insured state. A decree keeps the state's code, the company's insurance form (100500
    // here) its coding row; another coding's rows (education, 9102) carry the same numbers, and the
    // rates of 1402 and of state 3 (education row 7's code) are traps. P115 = P118 x @OIB of the state
    // of the form, else the decree's: 7,500,000 insurable; P101 = P5 x @BID of the decree's state:
    // 30,000,000 for 15 days of 30. State 1: 2 %, 30 %; state 7: 3 %, 20 %; state 560: 1 %, 10 %.
    void insuranceRatesRead_data()
    {
        QTest::addColumn<QString>("decree");   // the decree's stored value
        QTest::addColumn<QString>("form");     // "form:coding row" of the person's record, or empty
        QTest::addColumn<QString>("expected"); // "P115/P101", or the refusal
        QTest::newRow("code 1") << "1"
                                << ""
                                << "150000/4500000";
        QTest::newRow("code 7, another coding's row 7") << "7"
                                                        << ""
                                                        << "225000/3000000";
        QTest::newRow("code 560, the coding's row of code 1") << "560"
                                                              << ""
                                                              << "75000/1500000";
        QTest::newRow("the form's state 7 over the decree's 1") << "1"
                                                                << "100500:561"
                                                                << "225000/4500000";
        QTest::newRow("the form's state 560 over the decree's 7") << "7"
                                                                  << "100500:562"
                                                                  << "75000/3000000";
        QTest::newRow("a record of another form") << "7"
                                                  << "100038:560"
                                                  << "225000/3000000";
        QTest::newRow("the form naming another coding's row") << "560"
                                                              << "100500:7"
                                                              << "75000/1500000";
        QTest::newRow("a code the table of the year lacks")
            << "8"
            << ""
            << "جدول بیمه سال 1403 نرخ وضعیت بیمه ای پرسنل را ندارد";
    }
    void insuranceRatesRead()
    {
        QFETCH(QString, decree);
        QFETCH(QString, form);
        QFETCH(QString, expected);
        const QString clear =
            QStringLiteral("DELETE FROM Main.Tbl_Codings WHERE ID IN (1, 7, 560, 561, 562, 563);"
                           "DELETE FROM Main.Tbl_FormsObjectData WHERE RecGroup = 900; DELETE FROM "
                           "Tbl_Fee_InsuranceTableDetail;"
                           "UPDATE Main.Tbl_SystemManager SET FeeInsuranceForm = NULL");
        QVERIFY(fRun(clear));
        QVERIFY(fRun(QStringLiteral(
            "INSERT INTO Main.Tbl_Codings (ID, Company, cType, cCode, cTitle) VALUES (560, 1, 9101, 1, "
            "'عادی'),"
            " (561, 1, 9101, 7, 'جانباز'), (562, 1, 9101, 560, 'معاف'), (563, 1, 9101, 8, 'بی جدول'),"
            " (1, 1, 9102, 1, 'دیپلم'), (7, 1, 9102, 3, 'لیسانس');"
            "INSERT INTO Main.Tbl_SystemManager (Company, FeeInsuranceCode, FeeInsuranceForm) VALUES (1, "
            "9101,"
            " 100500) ON CONFLICT (Company) DO UPDATE SET FeeInsuranceCode = 9101, FeeInsuranceForm = 100500;"
            "INSERT INTO Tbl_Fee_BehoofMaster (Company, BehoofCode, FarsiBehoof, AgentTypeIndex, "
            "BehoofTypeIndex, INTypeIndex, ListType, LinkedCodingTable) VALUES (1, 95, 'وضعیت بیمه', 2, 0, "
            "7, 0,"
            " 9101) ON CONFLICT DO NOTHING;"
            "INSERT INTO Tbl_Fee_InsuranceTable (Company, CodeInsurance, Year) VALUES (1, 1, 1402)"
            " ON CONFLICT DO NOTHING;"
            "INSERT INTO Tbl_Fee_InsuranceTableDetail (Company, CodeInsurance, Year, Code, OfficerIdle, "
            "BossCent)"
            " VALUES (1, 1, 1403, 1, 2, 30), (1, 1, 1403, 7, 3, 20), (1, 1, 1403, 560, 1, 10),"
            " (1, 1, 1403, 3, 4, 40), (1, 1, 1402, 1, 9, 50), (1, 1, 1402, 7, 9, 50), (1, 1, 1402, 560, 9, "
            "50),"
            " (1, 1, 1402, 8, 9, 50);"
            "UPDATE Tbl_Fee_BehoofDetail SET FormulList = E'@P118\\n*\\n@OIB' WHERE Company = 1 AND "
            "BehoofCode = 115;"
            "UPDATE Tbl_Fee_BehoofDetail SET FormulList = E'@P5\\n*\\n@BID' WHERE Company = 1 AND BehoofCode "
            "= 101")));
        QVERIFY(fRun(QStringLiteral("INSERT INTO Tbl_Fee_FiatDetail (Company, FiatCode, PersonelCode, "
                                    "BehoofCode, FiatValue) VALUES (1, 1, '101', 95, ?)"),
                     {decree}));
        if (!form.isEmpty())
            QVERIFY(fRun(QStringLiteral("INSERT INTO Main.Tbl_FormsObjectData (Company, RefForm, RefBehoof, "
                                        "RefRecNo, RecGroup, Data) VALUES (1, ?, 69, '101', 900, ?)"),
                         {form.section(u':', 0, 0).toInt(), form.section(u':', 1)}));
        const QString kept = payslip();
        QCOMPARE(fConnectAs(1, Officer, Password), QString());
        const QString outcome = calculate();
        pRestoreInstallation();
        const QString figures = fValue(QStringLiteral(
            "SELECT string_agg(trim_scale(Amount)::text, '/' ORDER BY ItemName DESC) FROM "
            "Tbl_Fee_MonthFeeItems"
            " WHERE Company = 1 AND PersonelCode = '101' AND Year = 1403 AND Month = 7 AND OrderCode = 0"
            " AND ItemName IN ('P115', 'P101')"));
        if (expected.contains(u'/')) {
            QCOMPARE(outcome, QString());
            QCOMPARE(figures, expected);
        } else {
            QVERIFY2(outcome.contains(expected), qPrintable(outcome));
            QCOMPARE(payslip(), kept);
        }
        QVERIFY(fRun(clear));
    }

    // A month whose insurance list went out keeps its payslips: a filed list that names the person, or a
    // filed list of the decree's kind and contract row, refuses the calculation and the save called with
    // another kind; a list not filed, or filed for another month or contract row, does not.
    void filedInsuranceList_data()
    {
        QTest::addColumn<QString>("list"); // month:filed:promise:listed
        QTest::addColumn<bool>("refused");
        QTest::newRow("none") << "" << false;
        QTest::newRow("filed, the person listed") << "7:1:x:1" << true;
        QTest::newRow("filed, the decree's kind") << "7:1::0" << true;
        QTest::newRow("not filed") << "7:0::1" << false;
        QTest::newRow("filed, another month") << "6:1::1" << false;
        QTest::newRow("filed, another contract row") << "7:1:x:0" << false;
    }
    void filedInsuranceList()
    {
        QFETCH(QString, list);
        QFETCH(bool, refused);
        QVERIFY(fRun(QStringLiteral("DELETE FROM Tbl_Fee_InsuranceReportHeads")));
        if (!list.isEmpty()) {
            const QStringList cells = list.split(u':');
            QVERIFY(
                fRun(QStringLiteral(
                         "INSERT INTO Tbl_Fee_InsuranceReportHeads (Company, ReportNumber, Year, Month,"
                         " CodeInsurance, PromiseNo, Kinds, Filed) VALUES (1, 1, 1403, ?, 1, ?, '{1}', ?)"),
                     {cells[0].toInt(), cells[2], cells[1].toInt()}));
            if (cells[3] == u'1')
                QVERIFY(
                    fRun(QStringLiteral("INSERT INTO Tbl_Fee_InsuranceReports (ReportNumber, Company, Year,"
                                        " Month, CodeInsurance, PersonelCode) VALUES (1, 1, 1403, ?, 1, "
                                        "'101')"),
                         {cells[0].toInt()}));
        }
        const QString message =
            QStringLiteral("لیست بیمه ماه 1403/07 پرسنل 101 ارسال شده است و فیش حقوقی قابل محاسبه نمیباشد .");
        QCOMPARE(fConnectAs(1, Officer, Password), QString());
        const QString outcome = calculate();
        QCOMPARE(outcome.contains(message), refused);
        if (!refused) QCOMPARE(outcome, QString());
        // The internal save handed another kind still finds the decree's.
        pRestoreInstallation();
        const QString saved = fValue(QStringLiteral("SELECT dbo.SP_Fee_SavePayslip(1, '101', 1403, 7, 1,"
                                                    " '{\"insurance\": \"2\"}', '{}', '{}')"));
        QCOMPARE(saved.contains(message), refused);
        QVERIFY(fRun(QStringLiteral("DELETE FROM Tbl_Fee_InsuranceReportHeads")));
    }

    // Two sessions, one filing the month's insurance list that lists the person while the other stores the
    // person's payslip: the filing that comes while the payslip is being stored waits for it, so the payslip
    // was calculated before the filing; a payslip stored while the filing is under way waits for it and is
    // refused, the old payslip kept. Either way the payslip never changes after its month's list went out.
    void filingWhileCalculating_data()
    {
        QTest::addColumn<bool>("filingFirst");
        QTest::addColumn<QString>("second"); // what the second session got
        QTest::newRow("the payslip first") << false << "saved";
        QTest::newRow("the filing first")
            << true << "لیست بیمه ماه 1403/07 پرسنل 101 ارسال شده است و فیش حقوقی قابل محاسبه نمیباشد .";
    }
    void filingWhileCalculating()
    {
        QFETCH(bool, filingFirst);
        QFETCH(QString, second);
        QCOMPARE(fConnectAs(1, Officer, Password) + calculate(), QString());
        pRestoreInstallation();
        const QString before = payslip();
        QVERIFY(fRun(QStringLiteral("DELETE FROM Tbl_Fee_InsuranceReportHeads;"
                                    "INSERT INTO Tbl_Fee_InsuranceReportHeads (Company, ReportNumber, Year, "
                                    "Month, CodeInsurance, PromiseNo,"
                                    " Kinds, Filed) VALUES (1, 1, 1403, 7, 1, '', '{1}', 0);"
                                    "INSERT INTO Tbl_Fee_InsuranceReports (ReportNumber, Company, Year, "
                                    "Month, CodeInsurance, PersonelCode)"
                                    " VALUES (1, 1, 1403, 7, 1, '101')")));
        const QString file = QStringLiteral("SELECT dbo.SP_Fee_FileInsuranceReport(1, 1)");
        // A decree raised since, so a payslip stored now differs from the one before.
        QVERIFY(fRun(QStringLiteral("UPDATE Tbl_Fee_FiatItems SET Amount = 33000000 WHERE ItemName = 'P5'")));
        const QString store = QStringLiteral("SELECT dbo.SP_Fee_CalculatePayslip(1, '101', 1403, 7, 1)");
        const QString outcome = filingFirst ? fSecondOfTwoSessions(file, store, Filer, Officer, Password)
                                            : fSecondOfTwoSessions(store, file, Officer, Filer, Password);
        QCOMPARE(outcome, second);
        pRestoreInstallation();
        QCOMPARE(
            fValue(QStringLiteral("SELECT Filed FROM Tbl_Fee_InsuranceReportHeads WHERE ReportNumber = 1")),
            QStringLiteral("1"));
        const QString after = payslip();
        QCOMPARE(after == before, filingFirst);
        if (!filingFirst) QVERIFY2(after.contains(u",P5=16500000,"), qPrintable(after));
        // Filed, the month's payslip is the one the list went out with.
        QVERIFY(calculate().contains(u"ارسال شده است"));
        pRestoreInstallation();
        QCOMPARE(payslip(), after);
        QVERIFY(fRun(QStringLiteral(
            "DELETE FROM Tbl_Fee_InsuranceReports; DELETE FROM Tbl_Fee_InsuranceReportHeads")));
    }

    // Called inside a transaction the caller has open, a person's calculation is a unit of work within it:
    // a refusal undoes only the payslip and leaves the caller's earlier work and transaction going, and a
    // calculated payslip stands or falls with the caller's transaction.
    void callerTransactionKept_data()
    {
        QTest::addColumn<QString>("person");
        QTest::addColumn<bool>("refused");
        QTest::newRow("a refused person") << QStringLiteral("999") << true;
        QTest::newRow("a calculated person") << QStringLiteral("101") << false;
    }
    void callerTransactionKept()
    {
        QFETCH(QString, person);
        QFETCH(bool, refused);
        QCOMPARE(fConnectAs(1, Officer, Password), QString());
        const QSqlDatabase db = QSqlDatabase::database(Connection::Main);
        const QString before = payslip(person);
        {
            TransactionScope caller(db);
            QVERIFY(fExecText(db, QStringLiteral("CREATE TEMP TABLE Tmp_Caller (x integer) ON COMMIT DROP;"
                                                 " INSERT INTO Tmp_Caller VALUES (1)"))
                        .ok());
            QString error;
            QCOMPARE(!FeePayslip::fCalculatePerson(db, 1, person, 1403, 7, 1, &error), refused);
            QCOMPARE(error.isEmpty(), !refused);
            QSqlQuery kept = fOpenQuery(QStringLiteral("SELECT count(*) FROM Tmp_Caller"), {}, db);
            QVERIFY(kept.next());
            QCOMPARE(kept.value(0).toInt(), 1);
            // Nothing is committed before the caller commits.
            QCOMPARE(payslip(person), before);
        }
        // The caller rolled back: no payslip of the run stays.
        QCOMPARE(payslip(person), before);
        QCOMPARE(calculate(1, person).isEmpty(), !refused);
    }

    // Two sessions: a work record save that comes while a calculation holds the person waits for it, then
    // finds the payslip and is refused, so the payslip never stands on a record it did not read.
    void twoSessions()
    {
        QCOMPARE(fConnectAs(1, Officer, Password), QString());
        const QSqlDatabase officer = QSqlDatabase::database(Connection::Main);
        QVERIFY(fExecText(officer, QStringLiteral("BEGIN")).ok());
        QVERIFY(fExecText(officer, QStringLiteral("SELECT dbo.Fun_Fee_PayslipInputs(1, '101', 1403, 7, 1)"))
                    .ok());
        const QString outcome = fSecondSessionAfterWait(
            1, Clerk, Password,
            QStringLiteral(
                R"(SELECT dbo.SP_Fee_SaveMonthInfo(1, '101', 1403, 7, 1, 1, '{"P100": 20}', '{}'))"),
            [&] {
                return fExecText(
                           officer,
                           QStringLiteral("SELECT dbo.SP_Fee_CalculatePayslip(1, '101', 1403, 7, 1); COMMIT"))
                    .ok();
            });
        QVERIFY2(outcome.contains(u"قابل ویرایش نمیباشد"), qPrintable(outcome));
        pRestoreInstallation();
        QCOMPARE(fValue(QStringLiteral(
                     "SELECT Amount::integer FROM Tbl_Fee_MonthInfoItems WHERE PersonelCode = '101'"
                     " AND Month = 7 AND ItemName = 'P100'")),
                 QStringLiteral("15"));
    }

    // The calculation's rights and company, and an issued or posted payslip that no user's writer changes:
    // not the calculation, not the save called with figures of one's own, not a direct write.
    void refusedWriters()
    {
        QCOMPARE(fConnectAs(1, Clerk, Password), QString());
        QVERIFY(calculate().contains(u"699"));
        QCOMPARE(fConnectAs(2, Stranger, Password), QString());
        QVERIFY(calculate().contains(u"company 1 is not the session's"));
        QCOMPARE(fConnectAs(1, Officer, Password), QString());
        QCOMPARE(calculate(), QString());
        QCOMPARE(
            as(Officer, QStringLiteral("SELECT dbo.SP_Fee_IssuePayslips(1, 1403, 7, 1, NULL, '1403/07/28')")),
            QString());
        pRestoreInstallation();
        const QString issued = payslip();
        QVERIFY(issued.contains(u"1403/07/28"));
        const QString refused = QStringLiteral("فیش حقوقی پرسنل 101 صادر شده است و قابل تغییر نمیباشد .");
        QCOMPARE(fConnectAs(1, Officer, Password), QString());
        QVERIFY(calculate().contains(refused));
        QVERIFY(as(Officer,
                   QStringLiteral("SELECT dbo.SP_Fee_SavePayslip(1, '101', 1403, 7, 1, '{\"pay\": \"1\"}',"
                                  " '{\"P5\": \"99\"}', '{}')"))
                    .contains(u"permission denied"));
        for (const QString &sql :
             {QStringLiteral("UPDATE Tbl_Fee_MonthFee SET Pay = 1"),
              QStringLiteral("DELETE FROM Tbl_Fee_MonthFee"),
              QStringLiteral("UPDATE Tbl_Fee_MonthFeeItems SET Amount = 1"),
              QStringLiteral(
                  "INSERT INTO Tbl_Fee_MonthFeeItems (Company, PersonelCode, Year, Month, OrderCode,"
                  " ItemName, Amount) VALUES (1, '101', 1403, 7, 0, 'P7', 1)")})
            QVERIFY2(as(Officer, sql).contains(u"permission denied"), qPrintable(sql));
        pRestoreInstallation();
        QCOMPARE(payslip(), issued);
        // A posted payslip of a month not issued is kept the same way.
        QVERIFY(fRun(
            QStringLiteral("UPDATE Tbl_Fee_MonthFee SET Issued = 0, AdvertNo = 12 WHERE OrderCode = 0")));
        QCOMPARE(fConnectAs(1, Officer, Password), QString());
        QVERIFY(calculate().contains(refused));
        pRestoreInstallation();
    }

    // A payslip holds only what the server reckons from the stored inputs, whoever writes, a user with every
    // right included: the store takes no figures from a user, the supplements' store neither, the payslip
    // tables take no direct write, and the calculation keeps to the session's company. What stays is the
    // server's calculation, item for item.
    void noPayslipButTheServers_data()
    {
        QTest::addColumn<int>("user");
        QTest::addColumn<int>("company");
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QString>("refusal");
        const QString denied = QStringLiteral("permission denied");
        // clang-format off
        QTest::newRow("the store with figures of one's own") << Everything << 1 << "SELECT dbo.SP_Fee_SavePayslip(1, '101', 1403, 7, 1, '{\"pay\": \"99\", \"sumAdd\": \"99\"}', '{\"P5\": \"99\"}', '{}')" << denied;
        QTest::newRow("the supplements' store") << Everything << 1 << "SELECT dbo.SP_Fee_CalcMotamam(1, 1403, 8, '101', 1, '[{\"year\": 1403, \"month\": 7, \"sumAdd\": \"99\", \"items\": {\"P5\": \"99\"}}]')" << denied;
        QTest::newRow("the pay by hand") << Everything << 1 << "UPDATE Tbl_Fee_MonthFee SET Pay = 99, SumAdd = 99" << denied;
        QTest::newRow("an item by hand") << Everything << 1 << "UPDATE Tbl_Fee_MonthFeeItems SET Amount = 99 WHERE ItemName = 'P5'" << denied;
        QTest::newRow("an item added") << Everything << 1 << "INSERT INTO Tbl_Fee_MonthFeeItems (Company, PersonelCode, Year, Month, OrderCode, ItemName, Amount) VALUES (1, '101', 1403, 7, 0, 'P7', 99)" << denied;
        QTest::newRow("a payslip of one's own") << Everything << 1 << "INSERT INTO Tbl_Fee_MonthFee (Company, PersonelCode, Year, Month, OrderCode, SumAdd, Pay, ISFee) VALUES (1, '101', 1403, 8, 0, 99, 99, 1)" << denied;
        QTest::newRow("the items dropped") << Everything << 1 << "DELETE FROM Tbl_Fee_MonthFeeItems" << denied;
        QTest::newRow("another company calculates") << Stranger << 2 << "SELECT dbo.SP_Fee_CalculatePayslip(1, '101', 1403, 7, 1)" << "company 1 is not the session's";
        QTest::newRow("calculated without the right") << Clerk << 1 << "SELECT dbo.SP_Fee_CalculatePayslip(1, '101', 1403, 7, 1)" << "699";
        // clang-format on
    }
    void noPayslipButTheServers()
    {
        QFETCH(int, user);
        QFETCH(int, company);
        QFETCH(QString, sql);
        QFETCH(QString, refusal);
        QCOMPARE(fConnectAs(1, Everything, Password), QString());
        QCOMPARE(calculate(), QString());
        pRestoreInstallation();
        const QString before = fValue(PayslipTables);
        const QString outcome = as(user, sql, {}, company);
        QVERIFY2(outcome.contains(refusal), qPrintable(outcome));
        pRestoreInstallation();
        QCOMPARE(fValue(PayslipTables), before);
        // The stored payslip is the server's reckoning of the stored inputs, head and items.
        QCOMPARE(
            fValue(QStringLiteral(
                "SELECT r -> 'items' = (SELECT jsonb_object_agg(i.ItemName, trim_scale(i.Amount)::text)"
                "   FROM Tbl_Fee_MonthFeeItems i WHERE i.Company = 1 AND i.PersonelCode = '101'"
                "    AND i.Year = 1403 AND i.Month = 7 AND i.OrderCode = 0 AND i.Amount IS NOT NULL)"
                " AND (r #>> '{head,pay}')::numeric = f.Pay AND (r #>> '{head,sumAdd}')::numeric = f.SumAdd"
                " FROM Calc.Fun_Fee_Payslip(dbo.Fun_Fee_PayslipInputs(1, '101', 1403, 7, 1), '101', 1403, 7, "
                "1) r,"
                " Tbl_Fee_MonthFee f WHERE f.Company = 1 AND f.PersonelCode = '101' AND f.Year = 1403"
                " AND f.Month = 7 AND f.OrderCode = 0")),
            QStringLiteral("true"));
    }
};

QTEST_MAIN(tst_PayslipCalc)
#include "tst_payslipcalc.moc"
