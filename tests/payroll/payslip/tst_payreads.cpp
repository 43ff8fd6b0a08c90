#include "../month/MonthFixture.h"
#include "TestDatabase.h"
#include "UserRoles.h"
#include "data/Unit_Sql.h"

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
constexpr int Storekeeper = 7; // warehouse documents only
constexpr int WorkClerk = 8;   // the monthly work record only
constexpr int DecreeClerk = 9; // the decree windows only
constexpr int LoanClerk = 10;  // the payroll's loan requests only
constexpr int FundClerk = 11;  // the loan fund's requests and bank statements only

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
    " VALUES (1, '101', 1, 'P5', 40000000);"
    "INSERT INTO Tbl_Fee_TempFiatItems (Company, PersonelCode, FiatCode, ItemName, Amount)"
    " VALUES (1, '101', 2, 'P5', 41000000);"
    "INSERT INTO Tbl_Fee_MonthInfoItems (Company, PersonelCode, Year, Month, ItemName, Amount)"
    " VALUES (1, '101', 1403, 7, 'P109', 700000);";

// A loan fund request of loan kind 1 with one instalment, and a bank statement row, written past the
// references to members and kinds this fixture has not got.
const char *FundSeed =
    "BEGIN; SET LOCAL session_replication_role = replica;"
    "INSERT INTO dbo.Tbl_Loan_RequestLoan (Id, Company, RequestNo, RecNoPersona, Id_GroupLoan, Id_Loan, "
    "Id_TreatyLoan,"
    " RequestDate, RequestAmount) VALUES (1, 1, 1, 1, 1, 1, 1, '1403/01/10', 90000000);"
    "INSERT INTO dbo.Tbl_Loan_PaymentLoan (Company, Id_RequestLoan, Usance_Date, Amount)"
    " VALUES (1, 1, '1403/02/01', 3000000);"
    "INSERT INTO dbo.Tbl_Loan_DetailFiles (Company, PersonelCode, Amount_Loan) VALUES (1, '12', 90000000);"
    "COMMIT;";

// The decree and loan tables held to their windows' rights.
const QStringList DecreeLoanTables{
    QStringLiteral("dbo.tbl_fee_fiatitems"),      QStringLiteral("dbo.tbl_fee_tempfiatitems"),
    QStringLiteral("dbo.tbl_fee_monthinfoitems"), QStringLiteral("dbo.tbl_fee_requestloan"),
    QStringLiteral("dbo.tbl_fee_debit"),          QStringLiteral("dbo.tbl_loan_requestloan"),
    QStringLiteral("dbo.tbl_loan_paymentloan"),   QStringLiteral("dbo.tbl_loan_detailfiles")};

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
    {QStringLiteral("dbo.fun_fee_formrecorduse"), QStringLiteral("why a form record stays, names only")},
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
    {QStringLiteral("dbo.fun_fee_reserveaddrefusals"),
     QStringLiteral("why persons may not go on a reserve's list, under the work's right")},
    {QStringLiteral("dbo.fun_fee_payslipsexist"), QStringLiteral("whether payslips exist, no amount")},
    {QStringLiteral("dbo.fun_fee_monthinfoclosed"),
     QStringLiteral("whether a payslip or reserve closes a month, no amount")},
    {QStringLiteral("dbo.fun_fee_openingyearspaid"),
     QStringLiteral("whether service years were paid out, no amount")},
    {QStringLiteral("dbo.fun_fee_webpassword"), QStringLiteral("689")},
    {QStringLiteral("dbo.fun_fee_depositorybalance"), QStringLiteral("676-678, 748, 752")},
    {QStringLiteral("dbo.fun_fee_sumrequestprice"), QStringLiteral("672, 676-678")},
    {QStringLiteral("dbo.fun_fee_depositoryreport"), QStringLiteral("752")},
    {QStringLiteral("dbo.fun_fee_taxleavers"), QStringLiteral("712, 741, 742; no amount")},
    {QStringLiteral("dbo.fun_fee_leavedaysbought"), QStringLiteral("leave days, no amount")},
    {QStringLiteral("dbo.fun_fee_insuranceworkend"), QStringLiteral("712, 741, 742; a date, no amount")},
    {QStringLiteral("dbo.fun_fee_monthinfodue"), QStringLiteral("690, 13931, 13932; the month's dues")},
    {QStringLiteral("dbo.fun_fee_monthdaysworked"), QStringLiteral("days worked, no amount")},
    {QStringLiteral("dbo.fun_loan_requestsuse"), QStringLiteral("whether used")},
    {QStringLiteral("dbo.fun_fee_behoofuses"), QStringLiteral("whether used")},
    {QStringLiteral("dbo.fun_fee_detachrefusal"), QStringLiteral("whether used")},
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
        pAddUser(Storekeeper, QStringLiteral("انباردار"), Password, {1054, 1240});
        pAddUser(WorkClerk, QStringLiteral("کارکرد"), Password, {690, 13931, 13932});
        pAddUser(DecreeClerk, QStringLiteral("احکام"), Password, {667, 668, 669});
        pAddUser(LoanClerk, QStringLiteral("وام"), Password, {676, 677, 678});
        pAddUser(FundClerk, QStringLiteral("صندوق"), Password, {1012, 14020, 1014, 14070});
        QVERIFY(TestDatabase::fAsSuperuserHere(QString::fromUtf8(FundSeed)));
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

    // Every held table is company-bound and its policy asks its rights; the decree and loan tables are
    // among them.
    void catalogue()
    {
        const QStringList all =
            fColumn(QStringLiteral("SELECT SchemaName || '.' || TableName FROM Main.Tbl_ReadRights"));
        for (const QString &table : DecreeLoanTables)
            QVERIFY2(all.contains(table), qPrintable(table));
        const QStringList held = fColumn(
            QStringLiteral("SELECT r.SchemaName || '.' || r.TableName FROM Main.Tbl_ReadRights r"
                           " WHERE NOT EXISTS (SELECT 1 FROM pg_policies p WHERE p.schemaname = r.SchemaName"
                           " AND p.tablename = r.TableName AND p.policyname = 'right_read' AND p.permissive "
                           "= 'RESTRICTIVE')"));
        QCOMPARE(held.join(u' '), QString());
        QVERIFY(fColumn(QStringLiteral("SELECT count(*) FROM Main.Tbl_ReadRights")).value(0).toInt() >= 14);
    }

    void decreeLoanTables_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QString>("rows");
        QTest::addColumn<QList<int>>("readers");
        using Readers = QList<int>;
        // clang-format off
        QTest::newRow("decree items") << "SELECT count(*) FROM Tbl_Fee_FiatItems" << "1" << Readers{DecreeClerk};
        QTest::newRow("draft items") << "SELECT count(*) FROM Tbl_Fee_TempFiatItems" << "1" << Readers{DecreeClerk};
        QTest::newRow("work record items") << "SELECT count(*) FROM Tbl_Fee_MonthInfoItems" << "1" << Readers{WorkClerk};
        QTest::newRow("loan requests") << "SELECT count(*) FROM Tbl_Fee_RequestLoan" << "2" << Readers{LoanClerk};
        QTest::newRow("instalments") << "SELECT count(*) FROM Tbl_Fee_Debit" << "4" << Readers{LoanClerk};
        QTest::newRow("fund requests") << "SELECT count(*) FROM Tbl_Loan_RequestLoan" << "1" << Readers{FundClerk};
        QTest::newRow("fund instalments") << "SELECT count(*) FROM Tbl_Loan_PaymentLoan" << "1" << Readers{FundClerk};
        QTest::newRow("bank statement rows") << "SELECT count(*) FROM Tbl_Loan_DetailFiles" << "1" << Readers{FundClerk};
        QTest::newRow("the decrees themselves") << "SELECT count(*) FROM Tbl_Fee_FiatMaster WHERE Company = 1" << "5"
                                                << Readers{Storekeeper, WorkClerk, DecreeClerk, LoanClerk, FundClerk, Nobody};
        // clang-format on
    }

    // A warehouse user, a work-record clerk and the holders of the other windows read none of a decree or
    // loan table's rows; the holders of its window's rights read them all.
    void decreeLoanTables()
    {
        QFETCH(QString, sql);
        QFETCH(QString, rows);
        QFETCH(QList<int>, readers);
        for (int user : {Storekeeper, WorkClerk, DecreeClerk, LoanClerk, FundClerk, Nobody})
            QCOMPARE(fAs(user, sql) + QStringLiteral(" as ") + QString::number(user),
                     (readers.contains(user) ? rows : QStringLiteral("0")) + QStringLiteral(" as ") +
                         QString::number(user));
    }

    void decreeLoanWrites_data()
    {
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("sql");
        // clang-format off
        QTest::newRow("decree items") << "Tbl_Fee_FiatItems" << "UPDATE Tbl_Fee_FiatItems SET Amount = 1";
        QTest::newRow("decree items, added") << "Tbl_Fee_FiatItems"
            << "INSERT INTO Tbl_Fee_FiatItems (Company, PersonelCode, FiatCode, ItemName, Amount) VALUES (1, '102', 1, 'P5', 1)";
        QTest::newRow("work record items") << "Tbl_Fee_MonthInfoItems" << "DELETE FROM Tbl_Fee_MonthInfoItems";
        QTest::newRow("loan requests") << "Tbl_Fee_RequestLoan" << "UPDATE Tbl_Fee_RequestLoan SET RequestPrice = 1";
        QTest::newRow("instalments") << "Tbl_Fee_Debit" << "DELETE FROM Tbl_Fee_Debit";
        QTest::newRow("fund requests") << "Tbl_Loan_RequestLoan" << "UPDATE Tbl_Loan_RequestLoan SET RequestAmount = 1";
        QTest::newRow("fund requests, deleted") << "Tbl_Loan_RequestLoan" << "DELETE FROM Tbl_Loan_RequestLoan";
        QTest::newRow("fund instalments") << "Tbl_Loan_PaymentLoan" << "UPDATE Tbl_Loan_PaymentLoan SET Amount = 1";
        QTest::newRow("bank statement rows") << "Tbl_Loan_DetailFiles" << "UPDATE Tbl_Loan_DetailFiles SET Amount_Loan = 1";
        QTest::newRow("bank statement rows, added") << "Tbl_Loan_DetailFiles"
            << "INSERT INTO Tbl_Loan_DetailFiles (Company, PersonelCode, Amount_Loan) VALUES (1, '13', 1)";
        // clang-format on
    }

    // Neither a warehouse user nor a work-record clerk changes a row of them, by any statement.
    void decreeLoanWrites()
    {
        QFETCH(QString, table);
        QFETCH(QString, sql);
        const QString image =
            QStringLiteral("SELECT md5(coalesce(string_agg(t::text, ',' ORDER BY t::text), '')) FROM %1 t")
                .arg(table);
        const QString before = fColumn(image).value(0);
        for (int user : {Storekeeper, WorkClerk}) {
            fAs(user, sql);
            pRestoreInstallation();
            QCOMPARE(fColumn(image).value(0), before);
        }
    }

    // A decree's stored total is no user's to read, whatever the rights; the decree list and print sum the
    // items the reader may read.
    void decreeTotal()
    {
        for (int user : {Storekeeper, WorkClerk, DecreeClerk})
            QVERIFY(fAs(user, QStringLiteral("SELECT SumFiats FROM Tbl_Fee_FiatMaster LIMIT 1"))
                        .startsWith(u'!'));
        const QString print = QStringLiteral(
            "SELECT SumFiats::bigint FROM dbo.Fun_Fee_PrintFiatRows(1, %1, '[{\"personelcode\": \"101\","
            " \"fiatcode\": %2}]') LIMIT 1");
        QCOMPARE(fAs(DecreeClerk, print.arg(QStringLiteral("false"), QStringLiteral("1"))),
                 QStringLiteral("40000000"));
        QCOMPARE(fAs(WorkClerk, print.arg(QStringLiteral("false"), QStringLiteral("1"))),
                 QStringLiteral("0"));
    }

    // The decree print counts the service length of the work records' days for a decree clerk, who reads
    // none of their items.
    void decreeServiceLength()
    {
        QVERIFY(fRun(QStringLiteral(
            "INSERT INTO Tbl_Fee_MonthInfo (Company, PersonelCode, Year, Month, EmployeeCode)"
            " VALUES (1, '101', 1403, 6, 1);"
            "INSERT INTO Tbl_Fee_MonthInfoItems (Company, PersonelCode, Year, Month, ItemName, Amount)"
            " VALUES (1, '101', 1403, 6, 'P100', 12);")));
        const QString memos =
            QStringLiteral("SELECT dbo.Fun_Fee_PrintFiatMemos(1, '101', 1, '1403/07/01', 1403) ->> 'YearsD'");
        QCOMPARE(fAs(DecreeClerk, memos), QStringLiteral("12"));
        QVERIFY(fRun(QStringLiteral("DELETE FROM Tbl_Fee_MonthInfoItems WHERE Month = 6;"
                                    " DELETE FROM Tbl_Fee_MonthInfo WHERE Month = 6")));
    }

    // The work record reads the month's dues of the person's loans, not the loans; nobody else reads them,
    // and no other company's.
    void monthDues()
    {
        const QString dues = QStringLiteral("SELECT dbo.Fun_Fee_MonthInfoDue(%1, '101', 1403, 7) ->> 'L3'");
        QCOMPARE(fAs(WorkClerk, dues.arg(1)), QStringLiteral("1250000.0000"));
        QCOMPARE(fAs(Storekeeper, dues.arg(1)), Refused);
        QCOMPARE(fAs(WorkClerk, dues.arg(2)), QString());
    }

    // The loan kinds' window learns that a kind is lent under without reading the requests.
    void loanKindInUse()
    {
        QCOMPARE(fAs(Storekeeper, QStringLiteral("SELECT dbo.Fun_Loan_RequestsUse(1, 1, NULL)")),
                 QStringLiteral("true"));
        QCOMPARE(fAs(Storekeeper, QStringLiteral("SELECT dbo.Fun_Loan_RequestsUse(1, 2, NULL)")),
                 QStringLiteral("false"));
        QCOMPARE(fAs(Storekeeper, QStringLiteral("SELECT dbo.Fun_Loan_RequestsUse(2, 1, NULL)")),
                 QStringLiteral("false"));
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

    // The readers that join by hashing switch nested loops and merge joins off for their own statement and
    // put back what the caller had, within the caller's transaction too (each setting holds to its end).
    void joinSettingsKept_data()
    {
        QTest::addColumn<QString>("sql");
        // clang-format off
        QTest::newRow("fund report") << "SELECT count(*) FROM dbo.Fun_Fee_DepositoryReport(1, 1, 1403, 7)";
        QTest::newRow("detailed report") << "SELECT count(*) FROM dbo.Fun_Fee_ShortReportFee(1, NULL, NULL, 1403, 1, 12, false, false, NULL, '{}', '{P5}', '{}')";
        QTest::newRow("tax files") << "SELECT count(*) FROM dbo.Fun_Fee_TaxFileRows(1, 1403, 7, 1)";
        QTest::newRow("tax summary") << "SELECT count(*) FROM dbo.Fun_Fee_TaxSummaryFigures(1, 1403, 7)";
        QTest::newRow("twelve-month list") << "SELECT count(*) FROM dbo.Fun_Fee_TwelveMonthList(1, 1403, 1::smallint, '{P5}')";
        // clang-format on
    }

    void joinSettingsKept()
    {
        QFETCH(QString, sql);
        for (const QString before : {QStringLiteral("on"), QStringLiteral("off")}) {
            pExecSQL(QStringLiteral("BEGIN"));
            pExecSQL(QStringLiteral("SET LOCAL enable_mergejoin = ") + before);
            const QString rows = fSqlValue(sql);
            const QString after =
                fSqlValue(QStringLiteral("SELECT current_setting('enable_nestloop') || '/' || "
                                         "current_setting('enable_mergejoin')"));
            pExecSQL(QStringLiteral("ROLLBACK"));
            QVERIFY2(!rows.isEmpty(), qPrintable(sql));
            QCOMPARE(after, QStringLiteral("on/") + before);
        }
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
