#include "../vouchers/VoucherTestSupport.h"
#include "TestDatabase.h"
#include "UserRoles.h"
#include "data/DataSet.h"
#include "controls/Unit_UiHelpers.h"
#include "data/Registry.h"
#include "forms/ScriptedResponder.h"
#include "ledger/Unit_Acc_AccountCircuit.h"
#include "vouchers/Unit_Acc_Document.h"

#include <QLabel>

// The account turnover's server function: the lines behind one account with their running balances, the
// opening row, reversal lines and currency balances kept, and each user's rows kept to that user.
namespace {
using namespace VoucherTest;

struct Line
{
    int moein;
    int person;
    const char *debtor;
    const char *creditor;
    const char *vDebtor = "0";
    const char *vCreditor = "0";
};

int nextVoucher = 1;

// A voucher written past the entry form: only the turnover is under test.
bool voucher(const QString &date, int state, int species, const QList<Line> &lines)
{
    const int recNo = nextVoucher++;
    QString sql =
        QStringLiteral("BEGIN; INSERT INTO Tbl_Acc_HeadDocumentAccounting (Company, RecNo, FiscalYear, "
                       "DocumentNo, AdvertNo, DaysNo, DocumentDate, DocumentStateNo, "
                       "CodeDocumentSpecies, SystemDocument, IssuantID, BuildID) VALUES (1, %1, '%2', "
                       "%1, %1, %1, '%3', LEAST(%4, 2), %5, 0, 1, 2);")
            .arg(recNo)
            .arg(Year, date)
            .arg(state)
            .arg(species);
    int row = 0;
    for (const Line &l : lines) {
        ++row;
        sql += QStringLiteral(
                   "INSERT INTO Tbl_Acc_DetailDocumentAccounting (Company, DRecNo, RefRecNo, Row, "
                   "RNMoein, RNPersona, Debtor, Creditor, VDebtor, VCreditor, Des) VALUES (1, %1, %2, "
                   "%3, %4, %5, %6, %7, %8, %9, 'L%1');")
                   .arg(recNo * 100 + row)
                   .arg(recNo)
                   .arg(row)
                   .arg(l.moein)
                   .arg(l.person ? QString::number(l.person) : QStringLiteral("NULL"))
                   .arg(QLatin1String(l.debtor), QLatin1String(l.creditor), QLatin1String(l.vDebtor),
                        QLatin1String(l.vCreditor));
    }
    sql += QStringLiteral("UPDATE Tbl_Acc_HeadDocumentAccounting SET DocumentStateNo = %1 WHERE RecNo = %2;")
               .arg(state)
               .arg(recNo);
    const PgResult r = fExecText(mainDb(), sql + QStringLiteral("COMMIT;"));
    if (!r.ok()) {
        qWarning("%s", qPrintable(r.error()));
        fExecText(mainDb(), QStringLiteral("ROLLBACK"));
    }
    return r.ok();
}

const QString Period = QStringLiteral("1403/02/01");
const QString PeriodEnd = QStringLiteral("1403/06/31");

// Runs the turnover of one account over the period; the restriction of its level holds its record number.
int circuit(const QString &level, int recNo, const QString &options = {})
{
    const QString argument = level == QLatin1String("Moein")   ? QStringLiteral("p_moeins")
                             : level == QLatin1String("Total") ? QStringLiteral("p_totals")
                                                               : QStringLiteral("p_formals");
    return value(QStringLiteral(
                     "SELECT dbo.SP_Acc_AccountCircuit(1, ?, true, ?, ?, %1 => ARRAY[?]::integer[] %2)")
                     .arg(argument, options),
                 {level, Period, PeriodEnd, recNo})
        .toInt();
}

// The user's rows in order as "description:debit:credit:balance" (balance signed, debit positive).
QString rows(const QString &currency = {})
{
    return value(
        QStringLiteral("SELECT string_agg(Des || ':' || %1Debtor::float8 || ':' || %1Creditor::float8 || "
                       "':' || (Debris%1Debtor - Debris%1Creditor)::float8, ' ' ORDER BY Seq) FROM "
                       "Tbl_Acc_TempAccountCircuit WHERE Company = 1 AND UserID = 0")
            .arg(currency));
}
} // namespace

class TestAccountCircuit : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        TestDatabase::pCreate();
        QVERIFY(fSetUpYear());
        QVERIFY(fExecText(
                    mainDb(),
                    QStringLiteral(
                        "DELETE FROM Main.Tbl_SystemManager WHERE Company = 1;"
                        "INSERT INTO Main.Tbl_SystemManager (Company, AccLenGroup, AccLenTotal, AccLenMoein) "
                        "VALUES (1, 1, 2, 4);"
                        "INSERT INTO Tbl_Acc_DefineGroup (Company, RecNo, CodeGroup, NameGroup, TypeAccount) "
                        "VALUES (1, 1, '1', 'دارایی', 0), (1, 2, '2', 'درآمد', 1);"
                        "INSERT INTO Tbl_Acc_DefineTotal (Company, RecNo, RefGroup, CodeTotal, NameTotal) "
                        "VALUES (1, 11, 1, '11', 'نقد'), (1, 21, 2, '21', 'فروش');"
                        "INSERT INTO Tbl_Acc_DefineMoein (Company, RecNo, RefTotal, CodeMoein, NameMoein, "
                        "Formal) VALUES (1, 111, 11, '1101', 'صندوق', '{2}'), (1, 112, 11, '1102', 'بانک', "
                        "'{2}'), (1, 211, 21, '2101', 'فروش کالا', ''), (1, 212, 21, '2102', 'تخفیف', '');"
                        "INSERT INTO Tbl_Acc_DefinePersona (Company, RecNo, CodePersona, NamePersona) "
                        "VALUES (1, 501, '501', 'علی'), (1, 502, '502', 'رضا');"))
                    .ok());
        // Year's opening voucher: counts before the period whatever its date.
        QVERIFY(voucher("1403/01/01", 2, 103, {{111, 501, "10", "0", "1", "0"}, {112, 0, "0", "10"}}));
        QVERIFY(voucher("1403/01/10", 2, 1, {{111, 501, "100", "0", "4", "0"}, {211, 0, "0", "100"}}));
        // In the period: a receipt in currency, a reversal booked on the other sides, a payment.
        QVERIFY(
            voucher("1403/03/01", 3, 1, {{111, 502, "50.125", "0", "2.5", "0"}, {112, 502, "0", "50.125"}}));
        QVERIFY(voucher("1403/03/10", 2, 1, {{111, 501, "0", "20", "0", "1"}, {211, 0, "20", "0"}}));
        QVERIFY(voucher("1403/04/02", 2, 1, {{112, 0, "200", "0"}, {111, 501, "0", "200", "0", "9"}}));
        // Never shown: a note, a classification correction, a voucher after the period, a closing.
        QVERIFY(voucher("1403/03/02", 1, 1, {{111, 0, "999", "0"}, {112, 0, "0", "999"}}));
        QVERIFY(voucher("1403/03/03", 2, 200, {{111, 0, "777", "0"}, {112, 0, "0", "777"}}));
        QVERIFY(voucher("1403/07/05", 2, 1, {{111, 0, "555", "0"}, {112, 0, "0", "555"}}));
        QVERIFY(voucher("1403/04/01", 2, 101, {{211, 0, "80", "0"}, {111, 0, "0", "80"}}));
    }
    void cleanupTestCase() { TestDatabase::pDrop(); }

    void turnoverRows_data()
    {
        QTest::addColumn<QString>("level");
        QTest::addColumn<int>("recNo");
        QTest::addColumn<QString>("options");
        QTest::addColumn<QString>("currency");
        QTest::addColumn<QString>("expected");
        QTest::newRow("opening first, reversal kept, balance goes credit")
            << "Moein" << 111 << ""
            << ""
            << "مانده از قبل:110:0:110 L301:50.125:0:160.125 L401:0:20:140.125 L502:0:200:-59.875";
        QTest::newRow("currency balances kept")
            << "Moein" << 111 << ""
            << "V"
            << "مانده از قبل:5:0:5 L301:2.5:0:7.5 L401:0:1:6.5 L502:0:9:-2.5";
        QTest::newRow("opening balance left out")
            << "Moein" << 111 << ", p_start_balance => false"
            << ""
            << "L301:50.125:0:50.125 L401:0:20:30.125 L502:0:200:-169.875";
        QTest::newRow("closing of temporary accounts asked for")
            << "Moein" << 211 << ", p_close_account => true"
            << ""
            << "مانده از قبل:0:100:-100 L402:20:0:-80 L901:80:0:0";
        QTest::newRow("person across Moeins") << "Formal" << 501 << ""
                                              << ""
                                              << "مانده از قبل:110:0:110 L401:0:20:90 L502:0:200:-110";
        QTest::newRow("Kol") << "Total" << 11 << ""
                             << ""
                             << "مانده از قبل:100:0:100 L301:50.125:0:150.125 L302:0:50.125:100 L401:0:20:80 "
                                "L501:200:0:280 L502:0:200:80";
        QTest::newRow("no lines: no rows") << "Moein" << 212 << ""
                                           << ""
                                           << "";
    }
    void turnoverRows()
    {
        QFETCH(QString, level);
        QFETCH(int, recNo);
        QFETCH(QString, options);
        QFETCH(QString, currency);
        QFETCH(QString, expected);
        circuit(level, recNo, options);
        QCOMPARE(rows(currency), expected);
        // Each line names the system its voucher came from, the opening none.
        QCOMPARE(value(QStringLiteral("SELECT string_agg(DISTINCT coalesce(Build, '-'), ',') FROM "
                                      "Tbl_Acc_TempAccountCircuit WHERE Company = 1 AND UserID = 0 AND "
                                      "DRecNo IS NOT NULL")),
                 expected.isEmpty() ? QString() : QStringLiteral("سیستم جامع حسابداری"));
    }

    // The running balances equal a plain window sum written independently over the same voucher lines, and
    // the last one equals the review's end balance of the account.
    void balancesAgreeWithPlainSums_data()
    {
        QTest::addColumn<int>("moein");
        QTest::newRow("cash") << 111;
        QTest::newRow("bank") << 112;
        QTest::newRow("sales") << 211;
    }
    void balancesAgreeWithPlainSums()
    {
        QFETCH(int, moein);
        circuit(QStringLiteral("Moein"), moein);
        const QString plain = value(
            QStringLiteral(
                "WITH l AS (SELECT h.DocumentDate < ?1 OR h.CodeDocumentSpecies = 103 AS before, "
                "h.DocumentDate, "
                "h.DaysNo, d.Row, d.DRecNo, d.Debtor - d.Creditor AS r FROM Tbl_Acc_DetailDocumentAccounting "
                "d "
                "JOIN Tbl_Acc_HeadDocumentAccounting h ON h.Company = d.Company AND h.RecNo = d.RefRecNo "
                "WHERE d.Company = 1 AND d.RNMoein = ?3 AND h.DocumentStateNo <> 1 AND h.CodeDocumentSpecies "
                "NOT IN (101, 102, 200) AND h.DocumentDate <= ?2), o AS (SELECT COALESCE(sum(r) FILTER "
                "(WHERE "
                "before), 0) AS r FROM l) SELECT string_agg(b::float8::text, '/' ORDER BY n) FROM (SELECT 0 "
                "AS "
                "n, o.r AS b FROM o UNION ALL SELECT row_number() OVER w, o.r + sum(l.r) OVER w FROM l, o "
                "WHERE "
                "NOT l.before WINDOW w AS (ORDER BY l.DocumentDate, l.DaysNo, l.Row, l.DRecNo)) x")
                .replace(QLatin1String("?1"), QLatin1String("$1"))
                .replace(QLatin1String("?2"), QLatin1String("$2"))
                .replace(QLatin1String("?3"), QLatin1String("$3")),
            {Period, PeriodEnd, moein});
        QVERIFY(!plain.isEmpty());
        QCOMPARE(value(QStringLiteral("SELECT string_agg((DebrisDebtor - DebrisCreditor)::float8::text, '/' "
                                      "ORDER BY Seq) FROM Tbl_Acc_TempAccountCircuit WHERE UserID = 0")),
                 plain);
        QCOMPARE(
            value(QStringLiteral("SELECT (DebrisDebtor - DebrisCreditor)::float8 FROM "
                                 "Tbl_Acc_TempAccountCircuit WHERE UserID = 0 ORDER BY Seq DESC LIMIT 1")),
            value(QStringLiteral("SELECT (DebrisDebtor - DebrisCreditor)::float8 FROM "
                                 "dbo.SP_Acc_AccountPerusal(1, 'Moein', true, ?, ?) WHERE RecNo = ?"),
                  {Period, PeriodEnd, moein}));
    }

    // The window runs the turnover of the review's first account, then of the one chosen, and reads the rows
    // page by page.
    void windowShowsEachAccount()
    {
        Session.CompanyCode = 1;
        TForm_Acc_AccountCircuit form;
        const QVariantList accounts{QVariantMap{{QStringLiteral("RecNo"), 111},
                                                {QStringLiteral("Code"), "1101"},
                                                {QStringLiteral("Name"), "صندوق"}},
                                    QVariantMap{{QStringLiteral("RecNo"), 112},
                                                {QStringLiteral("Code"), "1102"},
                                                {QStringLiteral("Name"), "بانک"}}};
        QVERIFY(form.pShowTurnover({{QStringLiteral("p_level"), "Moein"},
                                    {QStringLiteral("p_by_date"), true},
                                    {QStringLiteral("p_start_date"), Period},
                                    {QStringLiteral("p_end_date"), PeriodEnd},
                                    {QStringLiteral("p_moeins"), QVariantList{111, 112}},
                                    {QStringLiteral("Des"), "کل:11 - نقد/"},
                                    {QStringLiteral("Accounts"), accounts}}));
        QCOMPARE(form.Label_Des->text(), QStringLiteral("کل:11 - نقد/معين:1101 - صندوق"));
        QVERIFY(!form.Panel_Account->isHidden());
        QVERIFY(form.ADO_TempAccountCircuit->isOnDemand());
        QCOMPARE(form.ADO_TempAccountCircuit->recordCount(), 4);
        QCOMPARE(form.ADO_TempAccountCircuit->valueAt(3, QStringLiteral("DebrisCreditor")).toDouble(),
                 59.875);
        QVERIFY(form.pCircuit(1));
        QCOMPARE(form.ADO_TempAccountCircuit->recordCount(), 3);
        QCOMPARE(form.fPrintFields().value(QStringLiteral("Memo_Des")).toString(),
                 QStringLiteral("کل:11 - نقد/معين:1102 - بانک"));

        // A voucher form already open is closed first when the user agrees; kept open, no voucher opens.
        int opened = 0;
        Registry::pRegisterHook(QStringLiteral("TForm_Acc_Document.ShowVoucher"), [&opened](const QVariantList &) {
            ++opened;
            return QVariant(false);
        });
        ScriptedResponder::start();
        auto *voucher = new TForm_Acc_Document;
        voucher->setAttribute(Qt::WA_DeleteOnClose);
        voucher->show();
        form.ADO_TempAccountCircuit->last();
        ScriptedResponder::queueAnswer(QStringLiteral("No"));
        form.AclShowDocumentExecute();
        QCOMPARE(opened, 0);
        QVERIFY(fFormIsOpen(TForm_Acc_Document::staticMetaObject));
        ScriptedResponder::queueAnswer(QStringLiteral("Yes"));
        form.AclShowDocumentExecute();
        QCOMPARE(opened, 1);
        QVERIFY(!fFormIsOpen(TForm_Acc_Document::staticMetaObject));
        QCOMPARE(ScriptedResponder::shownTexts().size(), 2);
        ScriptedResponder::stop();
    }

    // A user's run replaces that user's rows only, and no user reads another's.
    void rowsBelongToTheirUser()
    {
        circuit(QStringLiteral("Moein"), 111);
        UserRoles::pAddUser(7, QStringLiteral("کاربر"), QStringLiteral("pw-7"));
        QVERIFY(UserRoles::fRun(QStringLiteral("INSERT INTO Tbl_Main_DefineUser (UserID, Company, UserName, "
                                               "PassWord, Active) VALUES (8, 1, 'دیگری', '-', 1)")));
        QVERIFY(UserRoles::fRun(QStringLiteral(
            "INSERT INTO Tbl_Acc_TempAccountCircuit (Company, UserID, Seq, Des) VALUES (1, 8, 1, 'other')")));
        QCOMPARE(UserRoles::fConnectAs(1, 7, QStringLiteral("pw-7")), QString());
        QCOMPARE(value(QStringLiteral("SELECT dbo.SP_Acc_AccountCircuit(1, 'Moein', true, ?, ?, p_moeins => "
                                      "'{112}')"),
                       {Period, PeriodEnd}),
                 QStringLiteral("3"));
        QCOMPARE(value(QStringLiteral("SELECT string_agg(DISTINCT UserID::text, ',') FROM "
                                      "Tbl_Acc_TempAccountCircuit")),
                 QStringLiteral("7"));
        QCOMPARE(value(QStringLiteral("SELECT count(*) FROM Tbl_Acc_TempAccountCircuit WHERE UserID = 7")),
                 QStringLiteral("3"));
        QCOMPARE(UserRoles::fValue(QStringLiteral("SELECT count(*) FROM Tbl_Acc_TempAccountCircuit WHERE "
                                                  "UserID IN (0, 8)")),
                 QStringLiteral("5"));
        TestDatabase::pReconnectInstallation();
    }

    // The review's voucher filter reaches the turnover: its opening row, period sums and last balance are
    // the review row's under the same filter.
    void turnoverKeepsTheReviewsFilter_data()
    {
        QTest::addColumn<QString>("filter");
        QTest::newRow("checked vouchers only") << ", p_states => '{3}'";
        QTest::newRow("temporary vouchers only") << ", p_states => '{2}'";
        QTest::newRow("species") << ", p_species => '{103}'";
        QTest::newRow("reference numbers") << ", p_adverts => '{2, 5}'";
    }
    void turnoverKeepsTheReviewsFilter()
    {
        QFETCH(QString, filter);
        circuit(QStringLiteral("Moein"), 111, filter);
        const QString turnover = value(QStringLiteral(
            "SELECT COALESCE(sum(Debtor - Creditor) FILTER (WHERE DocumentNo IS NULL), 0)::float8 || '/' || "
            "COALESCE(sum(Debtor) FILTER (WHERE DocumentNo IS NOT NULL), 0)::float8 || '/' || "
            "COALESCE(sum(Creditor) FILTER (WHERE DocumentNo IS NOT NULL), 0)::float8 || '/' || "
            "COALESCE((array_agg(DebrisDebtor - DebrisCreditor ORDER BY Seq DESC))[1], 0)::float8 FROM "
            "Tbl_Acc_TempAccountCircuit WHERE Company = 1 AND UserID = 0"));
        const QString review =
            value(QStringLiteral(
                      "SELECT COALESCE((SELECT (StartDebtor - StartCreditor)::float8 || '/' || "
                      "PerusalDebtor::float8 || '/' || PerusalCreditor::float8 || '/' || (DebrisDebtor - "
                      "DebrisCreditor)::float8 FROM dbo.SP_Acc_AccountPerusal(1, 'Moein', true, ?, ?, "
                      "p_moeins => '{111}' %1)), '0/0/0/0')")
                      .arg(filter),
                  {Period, PeriodEnd});
        QCOMPARE(turnover, review);
    }

    // A line's budget mark needs right 514 and may change alone on a checked voucher; nothing else may. A
    // user's mark reaches the line only through the review's save of the user's own rows.
    void budgetMarkNeedsItsRight_data()
    {
        QTest::addColumn<int>("user");
        QTest::addColumn<QString>("statement");
        QTest::addColumn<bool>("taken");
        const QString direct = QStringLiteral(
            "UPDATE Tbl_Acc_DetailDocumentAccounting SET %1 WHERE Company = 1 AND DRecNo = 301");
        const QString reviewSave = QStringLiteral(
            "INSERT INTO Tbl_Acc_TempAccountCircuit (Company, UserID, Seq, DRecNo, BudgetReporting) VALUES "
            "(1, %1, 9999, 301, 1); SELECT dbo.SP_Acc_SaveBudgetMarks(1, (SELECT jsonb_build_object('301', "
            "COALESCE(BudgetReporting, 1)) FROM Tbl_Acc_DetailDocumentAccounting WHERE DRecNo = 301))");
        QTest::newRow("mark alone, checked voucher") << 0 << direct.arg("BudgetReporting = 0") << true;
        QTest::newRow("mark and amount, checked voucher")
            << 0 << direct.arg("BudgetReporting = 1, Debtor = 1") << false;
        QTest::newRow("line rewritten as it was, checked voucher")
            << 0 << direct.arg("Debtor = Debtor") << false;
        QTest::newRow("user without the right") << 7 << reviewSave.arg(7) << false;
        QTest::newRow("user with the right") << 9 << reviewSave.arg(9) << true;
        QTest::newRow("user with the right, by hand") << 9 << direct.arg("BudgetReporting = 0") << false;
    }
    void budgetMarkNeedsItsRight()
    {
        QFETCH(int, user);
        QFETCH(QString, statement);
        QFETCH(bool, taken);
        if (user == 9 && UserRoles::fValue(QStringLiteral("SELECT count(*) FROM Tbl_Main_DefineUser WHERE "
                                                          "UserID = 9")) == QLatin1String("0"))
            UserRoles::pAddUser(9, QStringLiteral("بودجه"), QStringLiteral("pw-9"), {514});
        if (user) QCOMPARE(UserRoles::fConnectAs(1, user, QStringLiteral("pw-%1").arg(user)), QString());
        const QString before =
            value(QStringLiteral("SELECT COALESCE(BudgetReporting, 1) || '/' || Debtor::float8 "
                                 "FROM Tbl_Acc_DetailDocumentAccounting WHERE DRecNo = 301"));
        const bool done = fExecText(mainDb(), statement).ok();
        const QString after =
            value(QStringLiteral("SELECT COALESCE(BudgetReporting, 1) || '/' || Debtor::float8 "
                                 "FROM Tbl_Acc_DetailDocumentAccounting WHERE DRecNo = 301"));
        if (user) TestDatabase::pReconnectInstallation();
        QCOMPARE(done, taken);
        QCOMPARE(after != before, taken);
    }

    void refusals_data()
    {
        QTest::addColumn<QString>("call");
        QTest::newRow("unknown level") << "SELECT dbo.SP_Acc_AccountCircuit(1, 'Kol; DROP', true, "
                                          "'1403/01/01', '1403/12/30')";
        QTest::newRow("period without its end") << "SELECT dbo.SP_Acc_AccountCircuit(1, 'Moein', true, "
                                                   "'1403/01/01')";
    }
    void refusals()
    {
        QFETCH(QString, call);
        QVERIFY(!fExecParams(mainDb(), call, {}).ok());
    }
};

QTEST_MAIN(TestAccountCircuit)
#include "tst_accountcircuit.moc"
