#include "SaleReviewTestData.h"
#include "TestDatabase.h"
#include "UserRoles.h"
#include "data/Session.h"
#include "data/Unit_Sql.h"

#include <QTest>

using namespace UserRoles;

namespace {
const QString Password = QStringLiteral("Pass 1234!");
constexpr int Manager = 6;  // the statement, amounts, every process (3078 and 3173)
constexpr int Clerk = 2;    // process 1 only
constexpr int Plain = 3;    // no amounts right
constexpr int Refused = 5;  // no statement right
constexpr int Stranger = 4; // company 2
constexpr int Buyer = 7;    // the statement from the purchasing menu's right

// Customer 100 (detail account 11) also bought in 1402 (500 on its row), before the period, and has a general
// voucher line of 400 on its second group's second ledger issued by the manager, and one of 100 by another issuer;
// customer 101 (account 12) is inactive and still keeps its lines. Totals: 1990 invoice 1, 2100 invoice 2,
// 950 return 3.
const QString Extra = QString::fromUtf8(R"sql(
INSERT INTO Tbl_Main_DefineFiscalYear (RecNo, Company, FiscalYear, StartFiscalYear, EndFiscalYear)
 VALUES (3, 1, '1402', '1402/01/01', '1402/12/29');
INSERT INTO Sal.Tbl_HeadDocument (Company, RecNo, FiscalYear, DocumentNo, DocumentDate, DayNo, IndexDocument, RefForm,
 RefProcess, RefCustomer, RefCellar, RefGroupCustomer, IndexStatus) VALUES
 (1, 7, '1402/01/01', 9, '1402/10/01', 1, 3001, 20, 1, 100, 500, 2, 1);
INSERT INTO Sal.Tbl_DetailDocument (Company, DRecNo, RefRecNo, Row, KindOfService, RNObject, RNScruple, Qty, PriQty, ForQty,
 Rate, DIndexStatus, RNCellar) VALUES (1, 71, 7, 1, 1, 1, 101, 1, 1, 0, 500, 1, 500);
UPDATE Sal.Tbl_HeadDocument SET SumTot = CASE RecNo WHEN 1 THEN 1990 WHEN 2 THEN 2100 WHEN 3 THEN 950
 WHEN 5 THEN 5000 WHEN 6 THEN 5000 WHEN 7 THEN 500 END WHERE Company = 1 AND RecNo <> 4;
UPDATE Sal.Tbl_HeadDocument SET SumTot = 539 WHERE Company = 2;
UPDATE Sal.Tbl_DefineCustomer SET IsActive = 0 WHERE Company = 1 AND RecNo = 101;
INSERT INTO Tbl_Acc_DefineMoein (Company, RecNo, CodeMoein, NameMoein) VALUES (1, 950, '9500', 'حساب مشتریان');
INSERT INTO Sal.Tbl_GroupCustomer (Company, RecNo, GroupName, IndexKind, RNChild, GroupCode, RefMoein2) VALUES
 (1, 3, 'اعتباری', 1, 1, '02', 950);
INSERT INTO Sal.Tbl_GroupCustomerDetail (Company, RecNo, RefGroup, RefCustomer) VALUES (1, 2, 3, 100);
INSERT INTO Tbl_Acc_HeadDocumentAccounting (Company, RecNo, FiscalYear, DocumentNo, AdvertNo, DocumentDate, DaysNo,
 DocumentStateNo, CodeDocumentSpecies, IssuantID) VALUES (1, 910, '1403/01/01', 910, 910, '1403/05/01', 1, 2, 100, 6),
 (1, 911, '1403/01/01', 911, 911, '1403/05/02', 1, 2, 100, 99);
INSERT INTO Tbl_Acc_DetailDocumentAccounting (Company, DRecNo, RefRecNo, RNMoein, RNPersona, Debtor, Creditor) VALUES
 (1, 910, 910, 950, 11, 400, 0), (1, 911, 910, 901, NULL, 0, 400), (1, 912, 911, 950, 11, 0, 100), (1, 913, 911, 901, NULL, 100, 0);
INSERT INTO Tbl_Acc_DefineValuta (Company, RecNo, NameValuta, CodeValuta, CodeFormal) VALUES
 (1, 1, 'ریال', 1, '01'), (2, 1, 'ریال', 1, '01') ON CONFLICT DO NOTHING;
INSERT INTO Sal.Tbl_CreditCustomer (Company, RecNo, RefCustomer, RefValuta, IndexKind, Date, Amount) VALUES
 (1, 1, 100, 1, 1, '1403/01/01', 5000), (1, 2, 100, 1, 1, '1403/03/01', 8000), (2, 3, 100, 1, 1, '1403/05/01', 99);
)sql");

const QString AllKinds = QStringLiteral("{1,2,3,4,5,6,7,8,9,10}");

// The party's statement as "form:debit:credit:balance debit:balance credit" a line a space apart, or the
// server's refusal in angle brackets; read a screen at a time with rows (p_rows), then followed by "later"
// when the server tells that lines after them may exist.
QString fStatement(int party, const QString &start, bool first, const QString &kinds = AllKinds, int level = 2,
                   const QString &forms = QStringLiteral("{}"), int rows = 0)
{
    QString value;
    const QString refusal = fUserMessage(
        QStringLiteral("SELECT coalesce(string_agg(concat_ws(':', coalesce(s.DocumentNo::text, ''), coalesce(trim_scale(s.Debtor)::text, '-'),"
                       " coalesce(trim_scale(s.Creditor)::text, '-'), coalesce(trim_scale(s.DebrisDebtor)::text, '-'),"
                       " coalesce(trim_scale(s.DebrisCreditor)::text, '-'), coalesce(trim_scale(s.Amount)::text, '-')),"
                       " ' ' ORDER BY s.Seq), '') || CASE WHEN bool_or(s.Later) THEN ' later' ELSE '' END"
                       " FROM Sal.SP_CustomerStatement(?, ?, '1403/06/31', ?, ?, ?::integer[], ?::integer[], NULL, ?) s"),
        {party, start, level, first, kinds, forms, rows > 0 ? QVariant(rows) : QVariant(QMetaType(QMetaType::Int))},
        &value);
    return refusal.isEmpty() ? value : u'<' + refusal + u'>';
}

// The party's statement down to document rows as "key/row:debit:credit:balance" a row a space apart.
QString fDetails(int party, bool first, const QString &kinds = AllKinds)
{
    QString value;
    const QString refusal = fUserMessage(
        QStringLiteral(
            "SELECT coalesce(string_agg(concat(s.KyRecno, '/', s.DRecNo, ':', "
            "coalesce(trim_scale(s.Debtor)::text, '-'),"
            " ':', coalesce(trim_scale(s.Creditor)::text, '-'), ':', coalesce(trim_scale(s.Amount)::text, "
            "'-')),"
            " ' ' ORDER BY s.Seq), '')"
            " FROM Sal.SP_CustomerStatementDetails(?, '1403/01/01', '1403/06/31', 2, ?, ?::integer[]) s"),
        {party, first, kinds}, &value);
    return refusal.isEmpty() ? value : u'<' + refusal + u'>';
}

// The summary as "party:debit:credit:opening debit:opening credit:remainder:credit limit" a party apart.
QString fSummary(bool first, int seller = 0, int group = 0, const QString &kinds = AllKinds)
{
    QString value;
    const QString refusal = fUserMessage(
        QStringLiteral("SELECT coalesce(string_agg(concat_ws(':', s.RecNo, coalesce(trim_scale(s.Debtor)::text, '-'),"
                       " coalesce(trim_scale(s.Creditor)::text, '-'), coalesce(trim_scale(s.Debtor_First)::text, '-'),"
                       " coalesce(trim_scale(s.Creditor_First)::text, '-'), coalesce(trim_scale(s.SumRemain)::text, '-'),"
                       " coalesce(trim_scale(s.Amount)::text, '-')), ' ' ORDER BY s.Seq), '')"
                       " FROM Sal.SP_CustomersStatement('1403/01/01', '1403/06/31', ?, ?, 1, 2, ?,"
                       " ?::integer[]) s"),
        {seller, group, first, kinds}, &value);
    return refusal.isEmpty() ? value : u'<' + refusal + u'>';
}
} // namespace

// The trading parties' statement and its summary on the server: the lines and running balances by hand, the
// opening balance from the first fiscal year, the summary equal to each party's statement; and what a user's
// role may see: its company, the processes it may view, amounts only with their right, the report only with
// one of its menu rights.
class tst_PartyStatement : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        TestDatabase::pCreate();
        Session.CompanyCode = 1;
        QVERIFY(fRunAsSteps(SaleReviewTestData::Fixture));
        QVERIFY(fRunAsSteps(Extra));
        pAddUser(Manager, QStringLiteral("مدیر فروش"), Password, {3201, 3341, 3078, 3173});
        pAddUser(Clerk, QStringLiteral("فروشنده"), Password, {3201, 3341});
        pAddUser(Plain, QStringLiteral("انباردار"), Password, {3201, 3078, 3173});
        pAddUser(Refused, QStringLiteral("حسابدار"), Password, {3341, 3148, 3078, 3173});
        pAddUser(Stranger, QStringLiteral("غریبه"), Password, {3201, 3341, 3078, 3173}, 2);
        pAddUser(Buyer, QStringLiteral("خریدار"), Password, {3261, 3341, 3078, 3173});
        QVERIFY(fRun(QStringLiteral("INSERT INTO Sal.Tbl_ProcessAccess (Company, RecNo, RefProcess, RefForm, RefUser,"
                                    " IsView) VALUES (1, 1, 1, 20, %1, 1), (1, 2, 1, 21, %1, 1);")
                         .arg(Clerk)));
    }

    void init() { QCOMPARE(fConnectAs(1, Manager, Password), QString()); }

    void cleanupTestCase()
    {
        pRestoreInstallation();
        pDropRoles();
        TestDatabase::pDrop();
    }

    // Lines by date with the balance after each by hand: opening 500 (the 1402 invoice), +1990 = 2490,
    // -950 = 1540, +400 (the manager's voucher line) = 1940; the void document, the pro-forma, the invoice
    // after the period and the voucher of an issuer the manager may not see never count.
    void statement_data()
    {
        QTest::addColumn<int>("party");
        QTest::addColumn<QString>("start");
        QTest::addColumn<bool>("first");
        QTest::addColumn<QString>("kinds");
        QTest::addColumn<QString>("lines");
        QTest::newRow("with opening") << 11 << "1403/01/01" << true << AllKinds
                                      << ":500:0:500:0:8000 1:1990:0:2490:0:8000 1:0:950:1540:0:8000 910:400:0:1940:0:8000";
        QTest::newRow("without opening") << 11 << "1403/01/01" << false << AllKinds
                                         << "1:1990:0:1990:0:8000 1:0:950:1040:0:8000 910:400:0:1440:0:8000";
        // Within the year the opening sums every line before the period, the first invoice too.
        QTest::newRow("opening within the year") << 11 << "1403/03/01" << true << AllKinds
                                                 << ":2490:0:2490:0:8000 1:0:950:1540:0:8000 910:400:0:1940:0:8000";
        QTest::newRow("vouchers only") << 11 << "1403/01/01" << false << "{1}" << "910:400:0:400:0:8000";
        QTest::newRow("returns only") << 11 << "1403/01/01" << false << "{3}" << "1:0:950:0:950:8000";
        QTest::newRow("no kind") << 11 << "1403/01/01" << true << "{}" << "";
        // An inactive customer keeps its lines; one without a credit row has no limit.
        QTest::newRow("inactive customer") << 12 << "1403/01/01" << true << AllKinds << "2:2100:0:2100:0:0";
        QTest::newRow("another company's party") << 99 << "1403/01/01" << true << AllKinds << "";
    }
    void statement()
    {
        QFETCH(int, party);
        QFETCH(QString, start);
        QFETCH(bool, first);
        QFETCH(QString, kinds);
        QFETCH(QString, lines);
        QCOMPARE(fStatement(party, start, first, kinds), lines);
    }

    // A screen of the statement: its lines up to the date of the party's p_rows-th sale document or voucher
    // line (the void and pro-forma documents count there, so a screen may hold fewer lines), each with the
    // balance of the whole statement, the opening line first; "later" while lines may follow.
    void screens_data()
    {
        QTest::addColumn<bool>("first");
        QTest::addColumn<int>("rows");
        QTest::addColumn<QString>("lines");
        QTest::newRow("one") << true << 1 << ":500:0:500:0:8000 1:1990:0:2490:0:8000 later";
        QTest::newRow("two") << true << 2 << ":500:0:500:0:8000 1:1990:0:2490:0:8000 1:0:950:1540:0:8000 later";
        QTest::newRow("without opening") << false << 2 << "1:1990:0:1990:0:8000 1:0:950:1040:0:8000 later";
        QTest::newRow("more than there are")
            << true << 50 << ":500:0:500:0:8000 1:1990:0:2490:0:8000 1:0:950:1540:0:8000 910:400:0:1940:0:8000";
    }
    void screens()
    {
        QFETCH(bool, first);
        QFETCH(int, rows);
        QFETCH(QString, lines);
        QCOMPARE(fStatement(11, QStringLiteral("1403/01/01"), first, AllKinds, 2, QStringLiteral("{}"), rows), lines);
    }

    // The window's totals without the lines equal the sums of the lines: the largest credit limit, each side
    // rounded to whole rials before the balance, the currency balance (the invoices' rows in currency); all
    // 0 without the amounts right.
    void totals_data()
    {
        QTest::addColumn<int>("user");
        QTest::addColumn<int>("party");
        QTest::addColumn<QString>("start");
        QTest::addColumn<bool>("first");
        QTest::addColumn<QString>("kinds");
        QTest::addColumn<QString>("totals");
        QTest::newRow("with opening") << Manager << 11 << "1403/01/01" << true << AllKinds << "8000:1940:7";
        QTest::newRow("without opening") << Manager << 11 << "1403/01/01" << false << AllKinds << "8000:1440:7";
        QTest::newRow("opening within the year") << Manager << 11 << "1403/03/01" << true << AllKinds << "8000:1940:7";
        QTest::newRow("returns only") << Manager << 11 << "1403/01/01" << false << "{3}" << "8000:-950:0";
        QTest::newRow("no line") << Manager << 11 << "1403/01/01" << true << "{}" << "0:0:0";
        QTest::newRow("inactive customer") << Manager << 12 << "1403/01/01" << true << AllKinds << "0:2100:6";
        QTest::newRow("no amounts") << Plain << 11 << "1403/01/01" << true << AllKinds << "0:0:0";
    }
    void totals()
    {
        QFETCH(int, user);
        QFETCH(int, party);
        QFETCH(QString, start);
        QFETCH(bool, first);
        QFETCH(QString, kinds);
        QFETCH(QString, totals);
        QCOMPARE(fConnectAs(1, user, Password), QString());
        const QVariantList values{party, start, first, kinds};
        QString direct;
        QCOMPARE(fUserMessage(QStringLiteral("SELECT concat_ws(':', trim_scale(Credit), trim_scale(Remain),"
                                             " trim_scale(VRemain)) FROM Sal.SP_CustomerStatementTotals(?, ?,"
                                             " '1403/06/31', 2, ?, ?::integer[])"),
                              values, &direct),
                 QString());
        QString summed;
        QCOMPARE(fUserMessage(QStringLiteral("SELECT concat_ws(':', trim_scale(coalesce(max(s.Amount), 0)),"
                                             " trim_scale(round(coalesce(sum(s.Debtor), 0), 0) - round(coalesce("
                                             "sum(s.Creditor), 0), 0)), trim_scale(coalesce(sum(s.vDebtor), 0) -"
                                             " coalesce(sum(s.vCreditor), 0))) FROM Sal.SP_CustomerStatement(?, ?,"
                                             " '1403/06/31', 2, ?, ?::integer[]) s"),
                              values, &summed),
                 QString());
        QCOMPARE(direct, totals);
        QCOMPARE(summed, totals);
    }

    // Every summary row equals the last balance of its party's statement.
    void summary_data()
    {
        QTest::addColumn<bool>("first");
        QTest::addColumn<int>("group");
        QTest::addColumn<QString>("rows");
        QTest::newRow("with opening") << true << 0 << "11:2390:950:500:0:1940:8000 12:2100:0:0:0:2100:0";
        QTest::newRow("without opening") << false << 0 << "11:2390:950:-:-:1440:8000 12:2100:0:-:-:2100:0";
        QTest::newRow("one group") << true << 2 << "11:2390:950:500:0:1940:8000";
    }
    void summary()
    {
        QFETCH(bool, first);
        QFETCH(int, group);
        QFETCH(QString, rows);
        QCOMPARE(fSummary(first, 0, group), rows);
    }

    // A party whose only line lies before the period keeps its row with its opening balance.
    void openingOnlyParty()
    {
        QVERIFY(fRunAsSteps(QStringLiteral("UPDATE Sal.Tbl_HeadDocument SET DocumentDate = '1402/11/01'"
                                           " WHERE Company = 1 AND RecNo = 2")));
        const QString rows = fSummary(true);
        QVERIFY(fRunAsSteps(QStringLiteral("UPDATE Sal.Tbl_HeadDocument SET DocumentDate = '1403/03/01'"
                                           " WHERE Company = 1 AND RecNo = 2")));
        QCOMPARE(rows, QStringLiteral("11:2390:950:500:0:1940:8000 12:0:0:2100:0:2100:0"));
    }

    // What the user's role sees: the processes it may view, the vouchers of the issuers it may see (none of
    // these users is the voucher's issuer), amounts only with their right, its own company
    // whatever it names, the report only with a statement menu right.
    void userSees_data()
    {
        QTest::addColumn<int>("company");
        QTest::addColumn<int>("user");
        QTest::addColumn<QString>("statement");
        QTest::addColumn<QString>("summary");
        QTest::newRow("hidden process") << 1 << Clerk << ":500:0:500:0:8000 1:1990:0:2490:0:8000 1:0:950:1540:0:8000"
                                        << "11:1990:950:500:0:1540:8000";
        QTest::newRow("no amounts") << 1 << Plain << ":-:-:-:-:- 1:-:-:-:-:- 1:-:-:-:-:-" << "11:-:-:-:-:-:- 12:-:-:-:-:-:-";
        QTest::newRow("purchasing menu right") << 1 << Buyer << ":500:0:500:0:8000 1:1990:0:2490:0:8000 1:0:950:1540:0:8000"
                                               << "11:1990:950:500:0:1540:8000 12:2100:0:0:0:2100:0";
        QTest::newRow("no statement right") << 1 << Refused << "<دسترسی به این گزارش وجود ندارد>"
                                            << "<دسترسی به این گزارش وجود ندارد>";
        QTest::newRow("another company") << 2 << Stranger << "1:539:0:539:0:99" << "11:539:0:-:-:539:99";
    }
    void userSees()
    {
        QFETCH(int, company);
        QFETCH(int, user);
        QFETCH(QString, statement);
        QFETCH(QString, summary);
        QCOMPARE(fConnectAs(company, user, Password), QString());
        QCOMPARE(fStatement(11, QStringLiteral("1403/01/01"), true), statement);
        QCOMPARE(fSummary(true), summary);
    }

    // Settings a user sets by hand carry no authority, and the inner source is no user's to call.
    void attacks()
    {
        QCOMPARE(fConnectAs(1, Refused, Password), QString());
        QCOMPARE(fUserMessage(QStringLiteral("SELECT set_config('tarvanel.company', '1', false),"
                                             " set_config('tarvanel.user', '6', false)")),
                 QString());
        QCOMPARE(fStatement(11, QStringLiteral("1403/01/01"), true), QStringLiteral("<دسترسی به این گزارش وجود ندارد>"));
        QCOMPARE(fUserMessage(QStringLiteral("SELECT * FROM Sal.SP_CustomerStatementTotals(11, '1403/01/01',"
                                             " '1403/06/31', 2, true, '{1,2,3}')")),
                 QStringLiteral("دسترسی به این گزارش وجود ندارد"));
        QCOMPARE(fConnectAs(2, Stranger, Password), QString());
        // Naming another company reads its own.
        QString totals;
        QCOMPARE(fUserMessage(QStringLiteral("SELECT concat_ws(':', trim_scale(Credit), trim_scale(Remain)) FROM"
                                             " Sal.SP_CustomerStatementTotals(11, '1403/01/01', '1403/06/31', 2,"
                                             " true, '{1,2,3}', '{}', 1)"),
                              {}, &totals),
                 QString());
        QCOMPARE(totals, QStringLiteral("99:539"));
        QVERIFY(fUserMessage(QStringLiteral("SELECT count(*) FROM Sal.Fun_StatementRows(1, '{}', 2, '{}',"
                                            " '1403/01/01', '1403/12/29')"))
                    .contains(QStringLiteral("permission denied")));
        QVERIFY(fUserMessage(QStringLiteral("SELECT Sal.Fun_StatementCredit(1, 11)"))
                    .contains(QStringLiteral("permission denied")));
        // Nor are the other modules' readers of the statement's lines, which take the company they are given.
        for (const char *reader : {"Exr.Fun_PartyStatementRows", "dbo.Fun_Buy_PartyStatementRows"})
            QVERIFY(fUserMessage(QStringLiteral("SELECT count(*) FROM %1(1, 11, '1403/01/01', '1403/12/29')")
                                     .arg(QLatin1String(reader)))
                        .contains(QStringLiteral("permission denied")));
        // A level outside the list and a reversed period are refused.
        QCOMPARE(fStatement(11, QStringLiteral("1403/01/01"), true, AllKinds, 7), QStringLiteral("<سطح گزارش نامعتبر است>"));
        QCOMPARE(fStatement(11, QStringLiteral("1403/09/01"), true),
                 QStringLiteral("<تاریخ شروع از تاریخ پایان بزرگتر است>"));
    }

    // The statement down to document rows: a sale document's rows with their own factors (2 x 1000 - 100 +
    // 90 and the service's 500), what the document's total differs from its rows (-500) in one more row, the
    // return's row less its discount, the voucher line; the opening line as the statement's, so the last
    // balance is the statement's.
    void details_data()
    {
        QTest::addColumn<int>("party");
        QTest::addColumn<bool>("first");
        QTest::addColumn<QString>("kinds");
        QTest::addColumn<QString>("rows");
        QTest::newRow("every kind") << 11 << true << AllKinds
                                    << "0_1/0:500:0:500 1_2/11:1990:0:2490 1_2/12:500:0:2990 1_2/:0:500:2490"
                                       " 3_3/31:0:950:1540 910_1/910:400:0:1940";
        QTest::newRow("no opening")
            << 11 << false << AllKinds
            << "1_2/11:1990:0:1990 1_2/12:500:0:2490 1_2/:0:500:1990 3_3/31:0:950:1040"
               " 910_1/910:400:0:1440";
        QTest::newRow("sales only") << 11 << true << "{2,3}"
                                    << "0_1/0:500:0:500 1_2/11:1990:0:2490 1_2/12:500:0:2990 1_2/:0:500:2490"
                                       " 3_3/31:0:950:1540";
        QTest::newRow("vouchers only") << 11 << true << "{1}"
                                       << "910_1/910:400:0:400";
        QTest::newRow("inactive customer")
            << 12 << true << AllKinds << "2_2/21:600:0:600 2_2/22:1000:0:1600 2_2/23:500:0:2100";
    }
    void details()
    {
        QFETCH(int, party);
        QFETCH(bool, first);
        QFETCH(QString, kinds);
        QFETCH(QString, rows);
        QCOMPARE(fDetails(party, first, kinds), rows);
        const QString statement = fStatement(party, QStringLiteral("1403/01/01"), first, kinds);
        const QString last = statement.section(u' ', -1).section(u':', 3, 3);
        QCOMPARE(rows.section(u' ', -1).section(u':', -1), last);
    }

    // The details read as the statement does: amounts only with their right, the user's own company, the
    // report only with a statement menu right, a level outside the list refused.
    void detailsUserSees()
    {
        QCOMPARE(fConnectAs(1, Plain, Password), QString());
        QCOMPARE(fDetails(11, false, QStringLiteral("{3}")), QStringLiteral("3_3/31:-:-:-"));
        QCOMPARE(fConnectAs(1, Clerk, Password), QString());
        QCOMPARE(fDetails(12, false), QString());
        QCOMPARE(fConnectAs(1, Refused, Password), QString());
        QCOMPARE(fDetails(11, true), QStringLiteral("<دسترسی به این گزارش وجود ندارد>"));
        QCOMPARE(fConnectAs(2, Stranger, Password), QString());
        QCOMPARE(fDetails(11, false), QStringLiteral("1_2/11:539:0:539"));
        QCOMPARE(fUserMessage(QStringLiteral("SELECT * FROM Sal.SP_CustomerStatementDetails(11, '1403/01/01',"
                                             " '1403/06/31', 5, false, '{1}')")),
                 QStringLiteral("سطح گزارش نامعتبر است"));
    }

    // At the forms' level only the forms ticked count.
    void formsLevel()
    {
        QCOMPARE(fStatement(11, QStringLiteral("1403/01/01"), false, QStringLiteral("{2,3}"), 1, QStringLiteral("{22}")),
                 QStringLiteral("1:5000:0:5000:0:8000"));
        QCOMPARE(fStatement(11, QStringLiteral("1403/01/01"), false, QStringLiteral("{2,3}"), 1, QStringLiteral("{}")), QString());
    }

    // A confirmed customer note is one line: its increasing factor's 300 on the debit side, its decreasing
    // one's 120 on the credit side; a temporary note never counts; the summary takes it as the statement.
    void customerNotes()
    {
        QVERIFY(fRunAsSteps(QStringLiteral(
            "INSERT INTO Sal.Tbl_CustomerDebtorCreditor (Id, Company, StatusIndex, FiscalYear, Date, "
            "RefCustomer,"
            " IssuantId) VALUES (501, 1, 1, '1403/01/01', '1403/05/10', 100, 6),"
            " (502, 1, 1, '1403/01/01', '1403/05/11', 100, 6);"
            "INSERT INTO Sal.Tbl_CustomerDebtorCreditorInfo (Company, RefId, RefBelong, RefValuta, Amount, "
            "Des) VALUES"
            " (1, 501, 2, 1, 300, 'حمل'), (1, 501, 1, 1, 120, 'تخفیف ویژه'), (1, 502, 2, 1, 777, 'موقت');"
            "UPDATE Sal.Tbl_CustomerDebtorCreditor SET StatusIndex = 2, SeconderId = 6 WHERE Company = 1 AND "
            "Id = 501")));
        QCOMPARE(fStatement(11, QStringLiteral("1403/01/01"), false, QStringLiteral("{9}")),
                 QStringLiteral("501:300:120:180:0:8000"));
        QCOMPARE(
            fStatement(11, QStringLiteral("1403/01/01"), false),
            QStringLiteral(
                "1:1990:0:1990:0:8000 1:0:950:1040:0:8000 910:400:0:1440:0:8000 501:300:120:1620:0:8000"));
        QCOMPARE(fSummary(false), QStringLiteral("11:2690:1070:-:-:1620:8000 12:2100:0:-:-:2100:0"));
        QCOMPARE(fDetails(11, false, QStringLiteral("{9}")), QStringLiteral("501_9/501:300:120:180"));
    }

    // The warehouse's confirmed purchase receipt (1000 - 100 other costs + 90 tax + 10 toll, credit) and
    // its return (300 of stock-card value, debit), the treasury's cheque receipt (250, credit) and cash
    // payment (80, debit), purchasing's service purchase (600 + 54 tax + 6 toll, credit): the manager sees
    // the warehouse it may view, no line on a bank account hidden from it and the treasury's documents only
    // of the issuers it may see (its own and, by its group right, those of the plain user), as the vouchers;
    // the installation's role sees the other warehouse's receipt (500), that line (40) and the cheque of
    // another issuer (55) too. A receipt not yet confirmed never counts.
    void otherSources()
    {
        QVERIFY(fRunAsSteps(QStringLiteral(
            "INSERT INTO Tbl_Clr_PermissionCellar (RecNo, Company, RNCellar, UserID, ViewDocument, "
            "InsertDocument,"
            " ConfValue, NotConfValue, Pricing, Del_Pricing, Show_Pricing, Active) VALUES"
            " (901, 1, 500, 6, 1, 0, 0, 0, 0, 0, 1, 1);"
            "INSERT INTO Tbl_Clr_HeadDocument (Company, RecNo, DocumentNo, FiscalYear, DocumentDate, DayNo,"
            " IndexDocument, IndexBase, IndexState, RNCellar, RNFormal) VALUES"
            " (1, 801, 801, '1403/01/01', '1403/05/15', 1, 1002, NULL, 3, 500, 11),"
            " (1, 802, 802, '1403/01/01', '1403/05/16', 1, 1081, 1002, 3, 500, 11),"
            " (1, 803, 803, '1403/01/01', '1403/05/16', 1, 1002, NULL, 2, 500, 11),"
            " (1, 804, 804, '1403/01/01', '1403/05/17', 1, 1002, NULL, 3, 501, 11);"
            "INSERT INTO Tbl_Clr_DetailDocument (Company, DRecNo, RefRecNo, Row, RNObject, DRNCellar, "
            "PriValue,"
            " ForValue, DIndexState, DIndexDocument, DDocumentDate) VALUES"
            " (1, 8011, 801, 1, 1, 500, 1, 0, 3, 1002, '1403/05/15'), (1, 8021, 802, 1, 1, 500, 1, 0, 3, "
            "1081, '1403/05/16'),"
            " (1, 8031, 803, 1, 1, 500, 1, 0, 2, 1002, '1403/05/16'), (1, 8041, 804, 1, 1, 501, 1, 0, 3, "
            "1002, '1403/05/17');"
            "INSERT INTO Tbl_Clr_DetailPrice (RecNo, Company, RefRecNo, Tot, Other, RialTax, RialToll) VALUES"
            " (8011, 1, 8011, 1000, 100, 90, 10), (8031, 1, 8031, 7000, 0, 0, 0), (8041, 1, 8041, 500, 0, 0, "
            "0);"
            "INSERT INTO Tbl_Clr_CardexObject (Company, RecNo, RefDRecNo, IndexKind, Tot, RNObject, "
            "RNCellar) VALUES"
            " (1, 8021, 8021, 2, 300, 1, 500);"
            "INSERT INTO Tbl_Acc_DefineAccountBank (Company, RecNo) VALUES (1, 1);"
            "INSERT INTO Tbl_Exr_HeadDocument (Company, RecNo, DocumentNo, DocumentDate, DayNo, "
            "IndexDocument, RNPersona, IssuantID)"
            " VALUES (1, 701, 701, '1403/05/20', 1, 207, 11, 3), (1, 702, 702, '1403/05/21', 1, 202, 11, 3),"
            " (1, 703, 703, '1403/05/22', 1, 207, 11, 99);"
            "INSERT INTO Tbl_Exr_DetailDocument (Company, DRecNo, RefRecNo, Row, Num, RateValuta, Date, "
            "Serial,"
            " DRNAccountBank) VALUES (1, 7011, 701, 1, 250, 1, '1403/07/01', 11, NULL),"
            " (1, 7012, 701, 2, 40, 1, '1403/07/02', 12, 1), (1, 7021, 702, 1, 80, 1, NULL, NULL, NULL),"
            " (1, 7031, 703, 1, 55, 1, '1403/07/03', 13, NULL);"
            "INSERT INTO Tbl_Main_GroupUser (Company, UserID, UserView, System, AccessView) VALUES (1, 6, 3, 1000, 1);"
            "INSERT INTO dbo.Tbl_Buy_HeadDocument (RecNo, Company, FiscalYear, IndexDocument, DocumentNo, "
            "DocumentDate,"
            " RNFormal, IssuantID, IndexState, SeconderID) VALUES (601, 1, '1403/01/01', 1013, 601, "
            "'1403/05/25', 11, 6,"
            " 2, 6);"
            "INSERT INTO dbo.Tbl_Buy_DetailDocument (DRecNo, RefRecNo, Company, Row, RNService, Value, "
            "DIndexDocument,"
            " DIndexState) VALUES (6011, 601, 1, 1, 1, 1, 1013, 2);"
            "INSERT INTO dbo.Tbl_Buy_DetailPrice (RecNo, Company, RefRecNo, IndexKind, RateFactor, "
            "TotFactor, SumTot, RialTax, RialToll) VALUES"
            " (6011, 1, 6011, 2, 600, 600, 600, 54, 6)")));
        QCOMPARE(fStatement(11, QStringLiteral("1403/01/01"), false, QStringLiteral("{4,5,6,7,8}")),
                 QStringLiteral(
                     "801:0:1000:0:1000:8000 802:300:0:0:700:8000 701:0:250:0:950:8000 702:80:0:0:870:8000"
                     " 601:0:660:0:1530:8000"));
        QCOMPARE(fSummary(false, 0, 0, QStringLiteral("{4,5,6,7,8}")),
                 QStringLiteral("11:380:1910:-:-:-1530:8000"));
        QCOMPARE(fConnectAs(1, Plain, Password), QString());
        QCOMPARE(fStatement(11, QStringLiteral("1403/01/01"), false, QStringLiteral("{4,6}")),
                 QStringLiteral("701:-:-:-:-:- 702:-:-:-:-:-"));
        pRestoreInstallation();
        QCOMPARE(fValue(QStringLiteral("SELECT trim_scale(sum(Debtor)) || ':' || trim_scale(sum(Creditor)) "
                                       "FROM Sal.SP_CustomerStatement(11,"
                                       " '1403/01/01', '1403/06/31', 2, false, '{4,5,6,7,8}', '{}', 1)")),
                 QStringLiteral("380:2505"));
    }

    // Fixed-asset purchases (3501) are the party's credit lines of kind 10, a document once with the totals
    // of its assets (1,200 + 300; its company when it names no person: 250); an asset received from the
    // warehouse (3502), a purchase after the period and another company's are not.
    void fixedAssetPurchases()
    {
        QVERIFY(fRunAsSteps(QStringLiteral(
            "INSERT INTO Tbl_Ass_HeadAsset (Company, RecNo, FiscalYear, IndexDocument, DocumentNo, "
            "DocumentDate,"
            " RNPersona, RNCompany) VALUES (1, 751, '1403/01/01', 3501, 751, '1403/05/10', 11, NULL),"
            " (1, 752, '1403/01/01', 3502, 752, '1403/05/11', 11, NULL),"
            " (1, 753, '1403/01/01', 3501, 753, '1403/06/05', NULL, 11),"
            " (1, 754, '1403/01/01', 3501, 754, '1403/07/01', 11, NULL),"
            " (2, 751, '1403/01/01', 3501, 751, '1403/05/10', 11, NULL);"
            "INSERT INTO Tbl_Ass_DetailAsset (Company, DRecNo, RefRecNo, NameAsset, Total) VALUES"
            " (1, 7511, 751, 'خودرو', 1200), (1, 7512, 751, 'میز', 300), (1, 7521, 752, 'ساختمان', 700),"
            " (1, 7531, 753, 'رایانه', 250), (1, 7541, 754, 'صندلی', 90), (2, 7511, 751, 'دیگر', 5)")));
        QCOMPARE(fStatement(11, QStringLiteral("1403/01/01"), false, QStringLiteral("{10}")),
                 QStringLiteral("751:0:1500:0:1500:8000 753:0:250:0:1750:8000"));
        QCOMPARE(fSummary(false, 0, 0, QStringLiteral("{10}")), QStringLiteral("11:0:1750:-:-:-1750:8000"));
        QCOMPARE(fDetails(11, false, QStringLiteral("{10}")),
                 QStringLiteral("751_10/751:0:1500:-1500 753_10/753:0:250:-1750"));
        QVERIFY(
            fRunAsSteps(QStringLiteral("DELETE FROM Tbl_Ass_DetailAsset WHERE DRecNo BETWEEN 7511 AND 7541;"
                                       "DELETE FROM Tbl_Ass_HeadAsset WHERE RecNo BETWEEN 751 AND 754")));
    }
};

QTEST_MAIN(tst_PartyStatement)
#include "tst_partystatement.moc"
