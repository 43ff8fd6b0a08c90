#include "SaleReviewTestData.h"
#include "TestDatabase.h"
#include "UserRoles.h"
#include "data/Session.h"
#include "data/Unit_Sql.h"

#include <QTest>

using namespace UserRoles;

namespace {
const QString Password = QStringLiteral("Pass 1234!");
constexpr int Manager = 6;  // the account report, amounts, the report's ledgers
constexpr int Plain = 3;    // no amounts right
constexpr int Refused = 5;  // no account report right
constexpr int Stranger = 4; // company 2
constexpr int Viewer = 7;   // the accounting menu's right; sees issuer 99's vouchers

// 1402 is the company's first fiscal year. Ledgers 950 (second ledger of group 3, which holds customer 100)
// and 960 are chosen for the report, 970 is not. Party 11 (customer 100): the first year's opening voucher
// 920 (1000) and voucher 922 (-300) before the period; in it 923 (500 on 950, 200 on 960, 9999 on 970),
// the note 924, the species-102 voucher 925, the later year's opening voucher 921, 926 (-150), issuer 99's
// 927 (88), 931 (640 on 950, 1 on 960) and 928 after the period. Party 12 (customer 101): the first year's
// opening voucher 930 dated inside the period (-250). Party 13 is no customer: 60 on 926.
const QString Extra = QString::fromUtf8(R"sql(
INSERT INTO Tbl_Main_DefineFiscalYear (RecNo, Company, FiscalYear, StartFiscalYear, EndFiscalYear)
 VALUES (3, 1, '1402', '1402/01/01', '1402/12/29');
INSERT INTO Tbl_Acc_DefinePersona (Company, RecNo, CodePersona, NamePersona, FamilyPersona) VALUES
 (1, 13, '13', 'مینا', 'راد');
DELETE FROM Main.Tbl_SystemManager WHERE Company = 1;
INSERT INTO Main.Tbl_SystemManager (Company, AccLenGroup, AccLenTotal, AccLenMoein) VALUES (1, 1, 2, 4);
INSERT INTO Tbl_Acc_DefineGroup (Company, RecNo, CodeGroup, NameGroup, TypeAccount) VALUES (1, 9, '9', 'دارایی', 0);
INSERT INTO Tbl_Acc_DefineTotal (Company, RecNo, RefGroup, CodeTotal, NameTotal) VALUES (1, 95, 9, '95', 'مشتریان'),
 (1, 96, 9, '96', 'اسناد'), (1, 97, 9, '97', 'پیش دریافت');
INSERT INTO Tbl_Acc_DefineMoein (Company, RecNo, RefTotal, CodeMoein, NameMoein) VALUES (1, 950, 95, '9500', 'حساب مشتریان'),
 (1, 960, 96, '9600', 'اسناد دریافتنی'), (1, 970, 97, '9700', 'پیش دریافت'), (2, 980, NULL, '9800', 'دیگر');
INSERT INTO Sal.Tbl_GroupCustomer (Company, RecNo, GroupName, IndexKind, RNChild, GroupCode, RefMoein2) VALUES
 (1, 3, 'اعتباری', 1, 1, '02', 950);
INSERT INTO Sal.Tbl_GroupCustomerDetail (Company, RecNo, RefGroup, RefCustomer) VALUES (1, 2, 3, 100);
INSERT INTO Sal.Tbl_DefineGroupMoein (Company, RNMoein) VALUES (1, 950), (1, 960);
INSERT INTO Tbl_Acc_HeadDocumentAccounting (Company, RecNo, FiscalYear, DocumentNo, AdvertNo, DocumentDate, DaysNo,
 DocumentStateNo, CodeDocumentSpecies, IssuantID) VALUES
 (1, 920, '1402/01/01', 920, 920, '1402/01/01', 1, 2, 103, 6), (1, 921, '1403/01/01', 921, 921, '1403/01/01', 1, 2, 103, 6),
 (1, 922, '1402/01/01', 922, 922, '1402/06/01', 1, 2, 100, 6), (1, 923, '1403/01/01', 923, 923, '1403/02/01', 1, 2, 100, 6),
 (1, 924, '1403/01/01', 924, 924, '1403/03/01', 1, 1, 100, 6), (1, 925, '1403/01/01', 925, 925, '1403/04/01', 1, 2, 102, 6),
 (1, 926, '1403/01/01', 926, 926, '1403/05/01', 1, 2, 100, 6), (1, 927, '1403/01/01', 927, 927, '1403/05/02', 1, 2, 100, 99),
 (1, 928, '1403/01/01', 928, 928, '1403/07/01', 1, 2, 100, 6), (1, 930, '1402/01/01', 930, 930, '1403/02/15', 1, 2, 103, 6),
 (1, 931, '1403/01/01', 931, 931, '1403/06/10', 1, 2, 100, 6);
INSERT INTO Tbl_Acc_DetailDocumentAccounting (Company, DRecNo, RefRecNo, RNMoein, RNPersona, Debtor, Creditor, VDebtor)
 VALUES (1, 9201, 920, 950, 11, 1000, 0, 0), (1, 9211, 921, 950, 11, 7777, 0, 0), (1, 9221, 922, 950, 11, 0, 300, 0),
 (1, 9231, 923, 950, 11, 500, 0, 5), (1, 9232, 923, 960, 11, 200, 0, 0), (1, 9233, 923, 970, 11, 9999, 0, 0),
 (1, 9241, 924, 950, 11, 4444, 0, 0), (1, 9251, 925, 950, 11, 3333, 0, 0), (1, 9261, 926, 950, 11, 0, 150, 0),
 (1, 9262, 926, 960, 13, 60, 0, 0), (1, 9271, 927, 950, 11, 88, 0, 0), (1, 9281, 928, 950, 11, 111, 0, 0),
 (1, 9301, 930, 950, 12, 0, 250, 0), (1, 9311, 931, 950, 11, 640, 0, 0), (1, 9312, 931, 960, 11, 1, 0, 0),
 (1, 9200, 920, 901, NULL, 0, 1000, 0), (1, 9210, 921, 901, NULL, 0, 7777, 0), (1, 9220, 922, 901, NULL, 300, 0, 0),
 (1, 9230, 923, 901, NULL, 0, 10699, 0), (1, 9240, 924, 901, NULL, 0, 4444, 0), (1, 9250, 925, 901, NULL, 0, 3333, 0),
 (1, 9260, 926, 901, NULL, 90, 0, 0), (1, 9270, 927, 901, NULL, 0, 88, 0), (1, 9280, 928, 901, NULL, 0, 111, 0),
 (1, 9300, 930, 901, NULL, 250, 0, 0), (1, 9310, 931, 901, NULL, 0, 641, 0);
)sql");

// One party's account as "number:debit:credit:balance debit:balance credit" a line a space apart (the
// currency balance after the last line at the end), or the server's refusal in angle brackets.
QString fAccount(int party, const QString &start = QStringLiteral("1403/01/01"), const QString &code = {})
{
    QString value;
    const QString refusal = fUserMessage(
        QStringLiteral(
            "SELECT coalesce(string_agg(concat_ws(':', s.DocumentNo, coalesce(trim_scale(s.Debtor)::text, "
            "'-'),"
            " coalesce(trim_scale(s.Creditor)::text, '-'), coalesce(trim_scale(s.DebrisDebtor)::text, '-'),"
            " coalesce(trim_scale(s.DebrisCreditor)::text, '-')), ' ' ORDER BY s.Seq)"
            " || ' v' || coalesce(trim_scale((array_agg(s.DebrisVDebtor ORDER BY s.Seq DESC))[1])::text, "
            "'-'), '')"
            " FROM Sal.SP_CustomerAccount(?, ?, '1403/06/31', ?) s"),
        {party, start, code}, &value);
    return refusal.isEmpty() ? value : u'<' + refusal + u'>';
}

// The summary as "party:debit:credit:opening debit:opening credit:remainder" a party apart.
QString fSummary(int customersOnly = 0, int group = 0, const QString &start = QStringLiteral("1403/01/01"))
{
    QString value;
    const QString refusal = fUserMessage(
        QStringLiteral(
            "SELECT coalesce(string_agg(concat_ws(':', s.RecNo, coalesce(trim_scale(s.Debtor)::text, '-'),"
            " coalesce(trim_scale(s.Creditor)::text, '-'), coalesce(trim_scale(s.Debtor_First)::text, '-'),"
            " coalesce(trim_scale(s.Creditor_First)::text, '-'), coalesce(trim_scale(s.SumRemain)::text, "
            "'-')),"
            " ' ' ORDER BY s.Seq), '')"
            " FROM Sal.SP_CustomersAccount(?, '1403/06/31', 0, ?, ?) s"),
        {start, group, customersOnly}, &value);
    return refusal.isEmpty() ? value : u'<' + refusal + u'>';
}
} // namespace

// The trading parties' account report on the server: the voucher lines of the chosen ledgers, the opening
// part with the first fiscal year's opening vouchers, the running balances by hand, each summary row equal to
// its party's account; what a user's role may see; and the report's ledgers kept by their own function only.
class tst_PartyAccount : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        TestDatabase::pCreate();
        Session.CompanyCode = 1;
        QVERIFY(fRunAsSteps(SaleReviewTestData::Fixture));
        QVERIFY(fRunAsSteps(Extra));
        QVERIFY(fRunAsSteps(
            QStringLiteral("INSERT INTO Tbl_Acc_DefineValuta (Company, RecNo, NameValuta) VALUES"
                           " (1, 1, 'ریال') ON CONFLICT DO NOTHING;"
                           "INSERT INTO Sal.Tbl_CreditCustomer (Company, RecNo, RefCustomer, RefValuta,"
                           " IndexKind, Date, Amount) VALUES (1, 1, 100, 1, 1, '1403/01/01', 8000)")));
        pAddUser(Manager, QStringLiteral("مدیر فروش"), Password, {3200, 3201, 3341, 7153});
        pAddUser(Plain, QStringLiteral("انباردار"), Password, {3200});
        pAddUser(Refused, QStringLiteral("حسابدار"), Password, {3201, 3341, 3148});
        pAddUser(Stranger, QStringLiteral("غریبه"), Password, {3200, 3341, 7153}, 2);
        pAddUser(Viewer, QStringLiteral("حسابرس"), Password, {3211, 3341});
        // The accounting system's group rights: Viewer sees issuers 6 and 99, Plain issuer 6.
        QVERIFY(fRun(
            QStringLiteral("INSERT INTO Tbl_Main_GroupUser (Company, UserID, UserView, AccessView, System)"
                           " VALUES (1, %1, 6, 1, 1000), (1, %1, 99, 1, 1000), (1, %2, 6, 1, 1000)")
                .arg(Viewer)
                .arg(Plain)));
    }

    void init() { QCOMPARE(fConnectAs(1, Manager, Password), QString()); }

    void cleanupTestCase()
    {
        pRestoreInstallation();
        pDropRoles();
        TestDatabase::pDrop();
    }

    // By hand: opening 1000 - 300 = 700; +500 = 1200, +200 = 1400, -150 = 1250, +640 = 1890, +1 = 1891. The
    // note, species 102, the later year's opening voucher, the unchosen ledger, issuer 99's voucher and the
    // line after the period never count (each voucher is balanced on ledger 901, no party's); the first
    // year's opening voucher counts as opening wherever dated.
    void account_data()
    {
        QTest::addColumn<int>("party");
        QTest::addColumn<QString>("start");
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("lines");
        QTest::newRow("every ledger") << 11 << "1403/01/01"
                                      << ""
                                      << "0:700:0:700:0 923:500:0:1200:0 923:200:0:1400:0 926:0:150:1250:0"
                                         " 931:640:0:1890:0 931:1:0:1891:0 v5";
        QTest::newRow("one ledger") << 11 << "1403/01/01"
                                    << "9500"
                                    << "0:700:0:700:0 923:500:0:1200:0 926:0:150:1050:0 931:640:0:1690:0 v5";
        QTest::newRow("later start") << 11 << "1403/05/01"
                                     << ""
                                     << "0:1400:0:1400:0 926:0:150:1250:0 931:640:0:1890:0 931:1:0:1891:0 v5";
        QTest::newRow("unknown ledger") << 11 << "1403/01/01"
                                        << "1234"
                                        << "0:0:0:0:0 v0";
        QTest::newRow("first year's opening in the period") << 12 << "1403/01/01"
                                                            << ""
                                                            << "0:0:250:0:250 v0";
        QTest::newRow("no customer") << 13 << "1403/01/01"
                                     << ""
                                     << "0:0:0:0:0 926:60:0:60:0 v0";
        QTest::newRow("another company's party") << 99 << "1403/01/01"
                                                 << ""
                                                 << "0:0:0:0:0 v0";
    }
    void account()
    {
        QFETCH(int, party);
        QFETCH(QString, start);
        QFETCH(QString, code);
        QFETCH(QString, lines);
        QCOMPARE(fAccount(party, start, code), lines);
    }

    // Each row equals its party's account: turnover 700 + 640 + 1 = 1341 and 150 after the opening 700.
    void summary_data()
    {
        QTest::addColumn<int>("customersOnly");
        QTest::addColumn<int>("group");
        QTest::addColumn<QString>("start");
        QTest::addColumn<QString>("rows");
        QTest::newRow("every party") << 0 << 0 << "1403/01/01"
                                     << "11:1341:150:700:0:1891 12:0:0:0:250:-250 13:60:0:0:0:60";
        QTest::newRow("customers only") << 1 << 0 << "1403/01/01"
                                        << "11:1341:150:700:0:1891 12:0:0:0:250:-250";
        QTest::newRow("one group") << 0 << 3 << "1403/01/01"
                                   << "11:1341:150:700:0:1891";
        QTest::newRow("later start") << 0 << 0 << "1403/05/01"
                                     << "11:641:150:1400:0:1891 12:0:0:0:250:-250 13:60:0:0:0:60";
    }
    void summary()
    {
        QFETCH(int, customersOnly);
        QFETCH(int, group);
        QFETCH(QString, start);
        QFETCH(QString, rows);
        QCOMPARE(fSummary(customersOnly, group, start), rows);
    }

    // On the ledger of the party's group the account's period lines are the statement's voucher lines:
    // 150 credit and 640 debit from 1403/04/01 on both, a balance of 490.
    void agreesWithStatement()
    {
        QString statement;
        QCOMPARE(
            fUserMessage(QStringLiteral(
                             "SELECT sum(s.Debtor) - sum(s.Creditor) || ':' || sum(s.Debtor) FROM"
                             " Sal.SP_CustomerStatement(11, '1403/04/01', '1403/06/31', 2, false, '{1}') s"),
                         {}, &statement),
            QString());
        QString account;
        QCOMPARE(
            fUserMessage(QStringLiteral("SELECT sum(s.Debtor) - sum(s.Creditor) || ':' || sum(s.Debtor) FROM"
                                        " Sal.SP_CustomerAccount(11, '1403/04/01', '1403/06/31', '9500') s"
                                        " WHERE s.DocumentNo > 0"),
                         {}, &account),
            QString());
        QCOMPARE(statement, QStringLiteral("490.0000:640.0000"));
        QCOMPARE(account, statement);
        // And to the rial with the ledger's own review of the party's detail account on that ledger, every
        // issuer's vouchers counted (the installation's role).
        pRestoreInstallation();
        const QString review = fValue(QStringLiteral(
            "SELECT trim_scale(PerusalDebtor - PerusalCreditor) || ':' || trim_scale(PerusalDebtor) FROM"
            " dbo.SP_Acc_AccountPerusal(1, 'Formal', true, '1403/04/01', '1403/06/31', p_moeins => '{950}',"
            " p_formals => '{11}') WHERE RecNo = 11"));
        QCOMPARE(review, QStringLiteral("578:728"));
        QCOMPARE(review, fValue(QStringLiteral("SELECT trim_scale(sum(s.Debtor) - sum(s.Creditor)) || ':' ||"
                                               " trim_scale(sum(s.Debtor)) FROM Sal.SP_CustomerStatement(11,"
                                               " '1403/04/01', '1403/06/31', 2, false, '{1}', '{}', 1) s")));
    }

    // The party's row split by ledger and by currency adds up to its summary row (1891): ledger 9500 with
    // the opening 700, 1140 and 150 in the period; 9600 with 201; the currency part 5 of the first line.
    void split_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("rows");
        QTest::newRow("by ledger") << 1 << "9500:700:0:1140:150:1690:8000 9600:0:0:201:0:201:8000";
        QTest::newRow("by currency") << 2 << ":0:0:5:0:5:8000";
    }
    void split()
    {
        QFETCH(int, mode);
        QFETCH(QString, rows);
        QString value;
        QCOMPARE(fUserMessage(QStringLiteral(
                                  "SELECT string_agg(concat_ws(':', coalesce(s.CodeMoein, ''),"
                                  " trim_scale(s.Debtor_First), trim_scale(s.Creditor_First),"
                                  " trim_scale(s.Debtor), trim_scale(s.Creditor), trim_scale(s.SumRemain),"
                                  " trim_scale(s.Amount)), ' ' ORDER BY s.Seq)"
                                  " FROM Sal.SP_CustomersAccountDetail(11, '1403/01/01', '1403/06/31', ?) s"),
                              {mode}, &value),
                 QString());
        QCOMPARE(value, rows);
        // Another mode is refused; without the report right nothing is split.
        QCOMPARE(fUserMessage(QStringLiteral("SELECT * FROM Sal.SP_CustomersAccountDetail(11, '1403/01/01',"
                                             " '1403/06/31', 3)")),
                 QStringLiteral("نوع گزارش نامعتبر است"));
        QCOMPARE(fConnectAs(1, Refused, Password), QString());
        QCOMPARE(fUserMessage(QStringLiteral("SELECT * FROM Sal.SP_CustomersAccountDetail(11, '1403/01/01',"
                                             " '1403/06/31', ?, 1)"),
                              {mode}),
                 QStringLiteral("دسترسی به این گزارش وجود ندارد"));
        QCOMPARE(fConnectAs(1, Plain, Password), QString());
        QCOMPARE(fUserMessage(
                     QStringLiteral("SELECT string_agg(coalesce(s.SumRemain::text, '-'), ' ') FROM"
                                    " Sal.SP_CustomersAccountDetail(11, '1403/01/01', '1403/06/31', ?) s"),
                     {mode}, &value),
                 QString());
        QCOMPARE(value, mode == 1 ? QStringLiteral("- -") : QStringLiteral("-"));
    }

    // The party's account report row agrees to the rial with the ledger's own review of its detail account
    // on the report's ledgers for the same period: the opening balance, the debits and the credits.
    void agreesWithLedger()
    {
        pRestoreInstallation();
        const QString review = fValue(QStringLiteral(
            "SELECT trim_scale(StartDebtor - StartCreditor) || ':' || trim_scale(PerusalDebtor) || ':'"
            " || trim_scale(PerusalCreditor) FROM dbo.SP_Acc_AccountPerusal(1, 'Formal', true, '1403/01/01',"
            " '1403/06/31', p_moeins => '{950,960}', p_formals => '{11}') WHERE RecNo = 11"));
        const QString account = fValue(QStringLiteral(
            "SELECT trim_scale(Debtor_First - Creditor_First) || ':' || trim_scale(Debtor) || ':'"
            " || trim_scale(Creditor) FROM Sal.SP_CustomersAccount('1403/01/01', '1403/06/31', 0, 0, 0, 1)"
            " WHERE RecNo = 11"));
        QCOMPARE(account, QStringLiteral("700:1429:150"));
        QCOMPARE(review, account);
    }

    // What the user's role sees: the vouchers of the issuers it may see, amounts only with their right, its
    // own company (whose report has no ledger: no row, the opening line alone), the report only with an
    // account report right; settings set by hand carry no authority.
    void userSees_data()
    {
        QTest::addColumn<int>("company");
        QTest::addColumn<int>("user");
        QTest::addColumn<QString>("account");
        QTest::addColumn<QString>("summary");
        QTest::newRow("issuer's vouchers visible")
            << 1 << Viewer
            << "0:700:0:700:0 923:500:0:1200:0 926:0:150:1050:0 927:88:0:1138:0 931:640:0:1778:0 v5"
            << "11:1429:150:700:0:1979 12:0:0:0:250:-250 13:60:0:0:0:60";
        QTest::newRow("no amounts") << 1 << Plain << "0:-:-:-:- 923:-:-:-:- 926:-:-:-:- 931:-:-:-:- v-"
                                    << "11:-:-:-:-:- 12:-:-:-:-:- 13:-:-:-:-:-";
        QTest::newRow("no report right") << 1 << Refused << "<دسترسی به این گزارش وجود ندارد>"
                                         << "<دسترسی به این گزارش وجود ندارد>";
        QTest::newRow("another company") << 2 << Stranger << "0:0:0:0:0 v0"
                                         << "";
    }
    void userSees()
    {
        QFETCH(int, company);
        QFETCH(int, user);
        QFETCH(QString, account);
        QFETCH(QString, summary);
        QCOMPARE(fConnectAs(company, user, Password), QString());
        QCOMPARE(fUserMessage(QStringLiteral("SELECT set_config('tarvanel.company', '1', false),"
                                             " set_config('tarvanel.user', '6', false)")),
                 QString());
        QCOMPARE(fAccount(11, QStringLiteral("1403/01/01"), QStringLiteral("9500")), account);
        QCOMPARE(fSummary(), summary);
    }

    // The report's ledgers change only through their function, for the session's company, with its right,
    // once each; a ledger removed is no longer counted.
    void ledgers_data()
    {
        QTest::addColumn<int>("company");
        QTest::addColumn<int>("user");
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QString>("refusal");
        QTest::newRow("direct insert")
            << 1 << Manager << "INSERT INTO Sal.Tbl_DefineGroupMoein VALUES (1, 970)"
            << "permission denied";
        QTest::newRow("direct delete") << 1 << Manager << "DELETE FROM Sal.Tbl_DefineGroupMoein"
                                       << "permission denied";
        QTest::newRow("without the right") << 1 << Viewer << "SELECT Sal.SP_SaveGroupMoein(970, true)"
                                           << "دسترسی به این عملیات وجود ندارد";
        QTest::newRow("another company's ledger")
            << 2 << Stranger << "SELECT Sal.SP_SaveGroupMoein(950, true)"
            << "معین انتخاب شده معتبر نیست";
        QTest::newRow("another company's ledger removed")
            << 2 << Stranger << "SELECT Sal.SP_SaveGroupMoein(950, false)"
            << "";
        QTest::newRow("twice") << 1 << Manager << "SELECT Sal.SP_SaveGroupMoein(950, true)"
                               << "";
    }
    void ledgers()
    {
        QFETCH(int, company);
        QFETCH(int, user);
        QFETCH(QString, sql);
        QFETCH(QString, refusal);
        QCOMPARE(fConnectAs(company, user, Password), QString());
        const QString message = fUserMessage(sql);
        QVERIFY2(refusal.isEmpty() ? message.isEmpty() : message.contains(refusal), qPrintable(message));
        pRestoreInstallation();
        QCOMPARE(fValue(QStringLiteral(
                     "SELECT string_agg(Company || ':' || RNMoein, ' ' ORDER BY Company, RNMoein)"
                     " FROM Sal.Tbl_DefineGroupMoein")),
                 QStringLiteral("1:950 1:960"));
    }

    void ledgerRemoved()
    {
        QCOMPARE(fUserMessage(QStringLiteral("SELECT Sal.SP_SaveGroupMoein(960, false)")), QString());
        const QString rows = fSummary();
        QCOMPARE(fUserMessage(QStringLiteral("SELECT Sal.SP_SaveGroupMoein(960, true)")), QString());
        QCOMPARE(rows, QStringLiteral("11:1140:150:700:0:1690 12:0:0:0:250:-250"));
        // Even the installation's role cannot keep a ledger twice.
        pRestoreInstallation();
        QVERIFY(!fRun(QStringLiteral("INSERT INTO Sal.Tbl_DefineGroupMoein VALUES (1, 950)")));
    }
};

QTEST_MAIN(tst_PartyAccount)
#include "tst_partyaccount.moc"
