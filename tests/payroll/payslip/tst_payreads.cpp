#include "../month/MonthFixture.h"
#include "TestDatabase.h"
#include "UserRoles.h"

#include <QMap>
#include <QSqlError>
#include <QSqlQuery>
#include <QTest>

using namespace UserRoles;

// Who may read pay, as users' own roles over direct connections: the held tables (Main.Tbl_ReadRights)
// show no row to a user without one of their rights, the readers refuse such a user, the existence check
// still sees every payslip, and a frozen decree's amounts do not move. The census lists every view and
// definer reader over the payroll and loan-fund tables with the right it asks.
namespace {
const QString Password = QStringLiteral("Pass 1234!");
constexpr int Officer = 3; // personnel, decrees and work records; no right that shows pay
constexpr int Payer = 4;   // the payslip window only
constexpr int Nobody = 5;  // no right at all
constexpr int Calculator =
    6; // the payslips' calculation, which sets their way of payment, and the fund report

// Person 101's payslip of 1403/07 on decree 1, its item P5 and fund share DE1, a bonus row, a leave reserve
// row of 4 days and the decree's P5.
const char *PaySeed =
    "INSERT INTO Tbl_Fee_MonthFee (Company, PersonelCode, Year, Month, OrderCode, FiatCode, EmployeeCode,"
    " CodeInsurance, ISFee, Issued, Pay, SumAdd, SumUnder, FiscalYear)"
    " VALUES (1, '101', 1403, 7, 0, 1, 1, 1, 1, 0, 5000000, 6000000, 1000000, '1403/01/01');"
    "INSERT INTO Tbl_Fee_MonthFeeItems (Company, PersonelCode, Year, Month, OrderCode, ItemName, Amount)"
    " VALUES (1, '101', 1403, 7, 0, 'P5', 3000000), (1, '101', 1403, 7, 0, 'DE1', 200000);"
    "INSERT INTO Tbl_Fee_BuyVacation (Company, PersonelCode, Year, Month, IndexKind, BuyVacation, Price, Pay)"
    " VALUES (1, '101', 1403, 7, 0, 4, 8000000, 8000000);"
    "INSERT INTO Tbl_Fee_BuyTide (Company, PersonelCode, Year, Month, CalculateType, BuyTide, Price,"
    " ContainTax, PriceTax, Pay, Exemption, CentTax, TaxTable, AdvertNo, PayType)"
    " VALUES (1, '101', 1403, 7, 2, 0, 9000000, 0, 0, 9000000, 0, 0, 0, 0, 0);"
    "INSERT INTO Tbl_Fee_FiatItems (Company, PersonelCode, FiatCode, ItemName, Amount)"
    " VALUES (1, '101', 1, 'P5', 40000000);";

// The census: every view and definer reader (not a writer: those check the rights of what they write)
// over the payroll and loan-fund tables, with the right it asks or why it shows no pay.
const QMap<QString, QString> Census{
    {QStringLiteral("dbo.view_fee_reserves"),
     QStringLiteral("the reserves' rights, by its tables' policies")},
    {QStringLiteral("dbo.view_fee_personelname"), QStringLiteral("names only")},
    {QStringLiteral("dbo.view_fee_listbehoof"), QStringLiteral("item titles only")},
    {QStringLiteral("dbo.view_loan_personnel"), QStringLiteral("loan-fund members' names only")},
    {QStringLiteral("dbo.view_loan_personnelemploymenthistory"),
     QStringLiteral("loan-fund employment records with their names, as the caller")},
    {QStringLiteral("dbo.view_loan_requestloan"),
     QStringLiteral("the loan fund's own windows, as the caller")},
    {QStringLiteral("dbo.view_loan_requestinsurance"),
     QStringLiteral("the loan fund's own windows, as the caller")},
    {QStringLiteral("main.fun_codinginuse"), QStringLiteral("whether used")},
    {QStringLiteral("acc.fun_personainuse"), QStringLiteral("whether used")},
    {QStringLiteral("dbo.fun_acc_costcenteruse"), QStringLiteral("whether used")},
    {QStringLiteral("dbo.fun_acc_projectuse"), QStringLiteral("whether used")},
    {QStringLiteral("dbo.fun_fee_calendarmonthsused"), QStringLiteral("whether used")},
    {QStringLiteral("dbo.fun_fee_fiatuse"), QStringLiteral("why a decree is frozen")},
    {QStringLiteral("dbo.fun_fee_insurancetokens"), QStringLiteral("item names")},
    {QStringLiteral("dbo.fun_fee_insuranceuse"), QStringLiteral("whether used")},
    {QStringLiteral("dbo.fun_fee_insurancetableuse"),
     QStringLiteral("whether used, of the session's company")},
    {QStringLiteral("dbo.fun_fee_kinduses"), QStringLiteral("whether used")},
    {QStringLiteral("dbo.fun_fee_personeluses"), QStringLiteral("whether used")},
    {QStringLiteral("dbo.fun_fee_taxtableused"), QStringLiteral("whether used")},
    {QStringLiteral("dbo.fun_fee_timesheetrefusal"), QStringLiteral("whether a time sheet may change")},
    {QStringLiteral("dbo.fun_fee_vacationuses"), QStringLiteral("whether used")},
    {QStringLiteral("dbo.fun_fee_lastpayslipmonth"), QStringLiteral("a month, no amount")},
    {QStringLiteral("dbo.fun_fee_monthpostingrefusal"), QStringLiteral("whether a month may be posted")},
    {QStringLiteral("dbo.fun_fee_payslipsexist"), QStringLiteral("whether payslips exist, no amount")},
    {QStringLiteral("dbo.fun_fee_monthinfoclosed"), QStringLiteral("whether a payslip or reserve closes a month, no amount")},
    {QStringLiteral("dbo.fun_fee_openingyearspaid"), QStringLiteral("whether service years were paid out, no amount")},
    {QStringLiteral("dbo.fun_fee_webpassword"), QStringLiteral("689")},
    {QStringLiteral("dbo.fun_fee_depositorybalance"), QStringLiteral("676-678, 748, 752")},
    {QStringLiteral("dbo.fun_fee_sumrequestprice"), QStringLiteral("672, 676-678")},
    {QStringLiteral("dbo.fun_fee_depositoryreport"), QStringLiteral("752")},
    {QStringLiteral("dbo.fun_fee_taxleavers"), QStringLiteral("712, 741, 742; no amount")},
    {QStringLiteral("dbo.fun_fee_leavedaysbought"), QStringLiteral("leave days, no amount")},
    {QStringLiteral("dbo.fun_fee_insuranceworkend"), QStringLiteral("712, 741, 742; a date, no amount")},
};

QStringList fColumn(const QString &sql)
{
    QSqlQuery q(QSqlDatabase::database(TestDatabase::Installation, false));
    QStringList values;
    if (!q.exec(sql)) return {QStringLiteral("error: ") + q.lastError().databaseText()};
    while (q.next())
        values << q.value(0).toString();
    return values;
}

QString fAs(int user, const QString &sql)
{
    return fValueAs(1, user, Password, sql);
}

const QString Refused = QStringLiteral("!کاربر اجازه اين عمل را ندارد");
} // namespace

class tst_PayReads : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        TestDatabase::pCreate();
        Session.CompanyCode = 1;
        QVERIFY(MonthFixture::fSeed());
        QVERIFY(fRun(QString::fromUtf8(PaySeed)));
        pAddUser(Officer, QStringLiteral("کارگزین"), Password, {662, 663, 667, 668, 669, 690});
        pAddUser(Payer, QStringLiteral("حقوق"), Password, {697, 698});
        pAddUser(Nobody, QStringLiteral("بی حق"), Password, {});
        pAddUser(Calculator, QStringLiteral("محاسبه"), Password, {699, 752});
    }

    void cleanupTestCase()
    {
        pRestoreInstallation();
        pDropRoles();
        TestDatabase::pDrop();
    }

    void cleanup() { pRestoreInstallation(); }

    void heldTables_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QString>("officer");
        QTest::addColumn<QString>("payer");
        // clang-format off
        QTest::newRow("payslips") << "SELECT count(*) FROM Tbl_Fee_MonthFee" << "0" << "1";
        QTest::newRow("payslip items") << "SELECT count(*) FROM Tbl_Fee_MonthFeeItems" << "0" << "2";
        QTest::newRow("bonus") << "SELECT count(*) FROM Tbl_Fee_BuyTide" << "0" << "0";
        QTest::newRow("reserves view") << "SELECT count(*) FROM dbo.View_Fee_Reserves" << "0" << "0";
        // clang-format on
    }

    // A user without a right of the table reads none of its rows; the payslip right reads the payslips
    // and still not the bonus.
    void heldTables()
    {
        QFETCH(QString, sql);
        QFETCH(QString, officer);
        QFETCH(QString, payer);
        QCOMPARE(fAs(Officer, sql), officer);
        QCOMPARE(fAs(Nobody, sql), officer);
        QCOMPARE(fAs(Payer, sql), payer);
    }

    // Every held table is company-bound and its policy asks its rights.
    void catalogue()
    {
        const QStringList held = fColumn(
            QStringLiteral("SELECT r.SchemaName || '.' || r.TableName FROM Main.Tbl_ReadRights r"
                           " WHERE NOT EXISTS (SELECT 1 FROM pg_policies p WHERE p.schemaname = r.SchemaName"
                           " AND p.tablename = r.TableName AND p.policyname = 'right_read' AND p.permissive "
                           "= 'RESTRICTIVE')"));
        QCOMPARE(held.join(u' '), QString());
        QVERIFY(fColumn(QStringLiteral("SELECT count(*) FROM Main.Tbl_ReadRights")).value(0).toInt() >= 14);
    }

    void readers_data()
    {
        QTest::addColumn<QString>("sql");
        // clang-format off
        QTest::newRow("payslip list") << "SELECT count(*) FROM dbo.Fun_Fee_PayslipList(1, 1403, 7, 1, NULL)";
        QTest::newRow("payslip print") << "SELECT count(*) FROM dbo.Fun_Fee_PrintPayslipRows(1, 1403, 7, 1, NULL, '{101}')";
        QTest::newRow("payslip items") << "SELECT dbo.Fun_Fee_PayslipItems(1, '101', 1403, 7, 0)";
        QTest::newRow("payment method") << "SELECT count(*) FROM dbo.Fun_Fee_PayTypeList(1, 0, 1403, 7, 0, 0, 0, false)";
        QTest::newRow("payment method, bonus") << "SELECT count(*) FROM dbo.Fun_Fee_PayTypeList(1, 2, 1403, 7, 0, 0, 0, false)";
        QTest::newRow("payroll rows") << "SELECT count(*) FROM dbo.Fun_Fee_PayrollRows(1, '1403/01/01', '1403/12/30')";
        QTest::newRow("time sheet benefits") << "SELECT count(*) FROM dbo.Fun_Fee_TimeSheetBenefits(1, '101', 1403, 7)";
        QTest::newRow("bank file payments") << "SELECT count(*) FROM dbo.SP_FeeBankFilesListPay(1, '1403/01/01', '1403/12/30')";
        QTest::newRow("detailed report") << "SELECT count(*) FROM dbo.Fun_Fee_ShortReportFee(1, NULL, NULL, 1403, 1, 12, false, false, NULL, '{}', '{P5}', '{}')";
        QTest::newRow("fund balance") << "SELECT dbo.Fun_Fee_DepositoryBalance(1, 1)";
        QTest::newRow("lent under a kind") << "SELECT dbo.Fun_Fee_SumRequestPrice(3, 1)";
        QTest::newRow("fund report") << "SELECT count(*) FROM dbo.Fun_Fee_DepositoryReport(1, 1, 1403, 7)";
        QTest::newRow("tax files' leavers") << "SELECT count(*) FROM dbo.Fun_Fee_TaxLeavers(1, 1403, 1, 12)";
        QTest::newRow("end of work") << "SELECT dbo.Fun_Fee_InsuranceWorkEnd(1, '101', 1403, 7)";
        // clang-format on
    }

    // Each reader refuses a user without its window's right, whatever else the user may do.
    void readers()
    {
        QFETCH(QString, sql);
        QCOMPARE(fAs(Officer, sql), Refused);
        QCOMPARE(fAs(Nobody, sql), Refused);
    }

    // The payslip window's own readers answer its right.
    void payslipWindowReads()
    {
        QCOMPARE(
            fAs(Payer, QStringLiteral("SELECT sum(Pay) FROM dbo.Fun_Fee_PayslipList(1, 1403, 7, 1, NULL)")),
            QStringLiteral("5000000.0000"));
        QCOMPARE(fAs(Payer, QStringLiteral("SELECT dbo.Fun_Fee_PayslipItems(1, '101', 1403, 7, 0) ->> 'P5'")),
                 QStringLiteral("3000000"));
        QCOMPARE(
            fAs(Payer, QStringLiteral("SELECT count(*) FROM dbo.Fun_Fee_PayTypeList(1, 2, 1403, 7, 0, 0, 0,"
                                      " false)")),
            Refused);
    }

    // The payslips' calculation reads them and sets their way of payment, not another run's; the fund
    // report reads the fund's shares only.
    void calculatorReads()
    {
        QCOMPARE(fAs(Calculator, QStringLiteral("SELECT count(*) FROM Tbl_Fee_MonthFee")),
                 QStringLiteral("1"));
        QCOMPARE(
            fAs(Calculator, QStringLiteral("SELECT sum(Pay) FROM dbo.Fun_Fee_PayTypeList(1, 0, 1403, 7, 0, 0,"
                                           " 0, false)")),
            QStringLiteral("5000000.0000"));
        QCOMPARE(
            fAs(Calculator, QStringLiteral("SELECT count(*) FROM dbo.Fun_Fee_PayTypeList(1, 1, 1403, 7, 0, 0,"
                                           " 0, false)")),
            Refused);
        QCOMPARE(fAs(Calculator, QStringLiteral("SELECT count(*) FROM Tbl_Fee_BuyVacation")),
                 QStringLiteral("0"));
        QCOMPARE(fAs(Calculator,
                     QStringLiteral("SELECT Employee FROM dbo.Fun_Fee_DepositoryReport(1, 1, 1403, 7)")),
                 QStringLiteral("200000"));
    }

    // The leave card's days of a reserve row reach every user of the company, its amounts nobody without
    // the reserves' rights.
    void leaveDaysBought()
    {
        QCOMPARE(fAs(Nobody, QStringLiteral("SELECT count(*) FROM Tbl_Fee_BuyVacation")),
                 QStringLiteral("0"));
        QCOMPARE(fAs(Nobody, QStringLiteral("SELECT Year || '/' || Month || ':' || BuyVacation"
                                            " FROM dbo.Fun_Fee_LeaveDaysBought(1, '101')")),
                 QStringLiteral("1403/7:4"));
        QCOMPARE(fAs(Nobody, QStringLiteral("SELECT count(*) FROM dbo.Fun_Fee_LeaveDaysBought(2, '101')")),
                 QStringLiteral("0"));
    }

    // The fiscal-year and company checks see payslips a user may not read, and learn no amount.
    void payslipsExist()
    {
        QCOMPARE(fAs(Nobody, QStringLiteral("SELECT dbo.Fun_Fee_PayslipsExist(1, '1403/01/01')")),
                 QStringLiteral("true"));
        QCOMPARE(fAs(Officer,
                     QStringLiteral("SELECT dbo.Fun_Fee_PayslipsExist(1, NULL, 1403, 7, 1, 1, '101', true)")),
                 QStringLiteral("true"));
        QCOMPARE(fAs(Officer, QStringLiteral("SELECT dbo.Fun_Fee_PayslipsExist(1, '1402/01/01')")),
                 QStringLiteral("false"));
        QVERIFY(fAs(Officer, QStringLiteral("SELECT dbo.Fun_Fee_PayslipsExist(2)")).startsWith(u'!'));
    }

    void frozenAmounts_data()
    {
        QTest::addColumn<QString>("items");
        QTest::addColumn<bool>("taken");
        QTest::newRow("the stored amount") << "[{\"itemname\": \"P5\", \"amount\": 40000000}]" << true;
        QTest::newRow("another amount") << "[{\"itemname\": \"P5\", \"amount\": 1}]" << false;
        QTest::newRow("the item left out") << "[]" << false;
    }

    // A decree a payslip uses keeps its amounts for every writer: the save refuses another amount, and
    // takes the stored one with a new description.
    void frozenAmounts()
    {
        QFETCH(QString, items);
        QFETCH(bool, taken);
        const QString master = QStringLiteral(
            "{\"exportdate\": \"1403/01/01\", \"executedate\": \"1403/01/01\", \"expdate\": \"1403/12/30\","
            " \"employeecode\": 1, \"codeinsurance\": 1, \"description\": \"تازه\"}");
        const QString sql =
            QStringLiteral(
                "SELECT dbo.SP_Fee_SaveFiat(1, false, '101', 1, '%1'::jsonb || jsonb_build_object("
                "'recordversion', Main.Fun_RecordVersion('fee.decree', 1, ARRAY['101', '1'])), '[]',"
                " '%2', '[]')")
                .arg(master, items);
        const QString answer = fAs(Officer, sql);
        QCOMPARE(answer,
                 taken ? QStringLiteral("1") : QStringLiteral("!با حکم انتخابی محاسبه حقوق انجام شده است."));
        pRestoreInstallation();
        QCOMPARE(
            fColumn(QStringLiteral("SELECT string_agg(ItemName || '=' || Amount, ' ') FROM Tbl_Fee_FiatItems"
                                   " WHERE Company = 1 AND PersonelCode = '101' AND FiatCode = 1")),
            QStringList{QStringLiteral("P5=40000000")});
    }

    // Every view and definer reader over the payroll and loan-fund tables is listed with the right it asks.
    void census()
    {
        const QStringList found = fColumn(QStringLiteral(
            "WITH RECURSIVE direct AS (SELECT c.oid AS rel FROM pg_class c WHERE c.relkind = 'r'"
            "   AND c.relnamespace = 'dbo'::regnamespace AND c.relname ~ '^tbl_(fee|loan)_'),"
            " deps AS (SELECT rel, 0 AS depth FROM direct UNION SELECT r.ev_class, d.depth + 1 FROM deps d"
            "   JOIN pg_depend p ON p.refobjid = d.rel AND p.classid = 'pg_rewrite'::regclass"
            "   JOIN pg_rewrite r ON r.oid = p.objid WHERE r.ev_class <> d.rel AND d.depth < 8),"
            " names AS (SELECT c.relname, c.relkind, c.oid FROM deps JOIN pg_class c ON c.oid = deps.rel)"
            " SELECT format('%I.%I', n.nspname, c.relname) FROM names c JOIN pg_class k ON k.oid = c.oid"
            "   JOIN pg_namespace n ON n.oid = k.relnamespace"
            "  WHERE c.relkind IN ('v', 'm') AND has_table_privilege('tarvanel_user', c.oid, 'SELECT')"
            " UNION SELECT n.nspname || '.' || p.proname FROM pg_proc p JOIN pg_namespace n ON n.oid = "
            "p.pronamespace"
            "  WHERE p.prosecdef AND p.prokind = 'f' AND p.provolatile <> 'v' AND p.prorettype <> "
            "'trigger'::regtype"
            "    AND has_function_privilege('tarvanel_user', p.oid, 'EXECUTE')"
            "    AND EXISTS (SELECT 1 FROM names WHERE p.prosrc ~* ('\\m' || relname || '\\M')) ORDER BY 1"));
        QVERIFY(found.size() > 20);
        QStringList missing;
        for (const QString &name : found)
            if (!Census.contains(name)) missing << name;
        QCOMPARE(missing.join(u' '), QString());
    }
};

QTEST_GUILESS_MAIN(tst_PayReads)
#include "tst_payreads.moc"
