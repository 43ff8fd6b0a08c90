#include "GroupReportsFixture.h"
#include "PdfText.h"
#include "TestDatabase.h"
#include "UserRoles.h"
#include "controls/MyDBGrid.h"
#include "data/DataSet.h"
#include "data/Session.h"
#include "forms/ScriptedResponder.h"
#include "report/ReportEngine.h"
#include "reports/Unit_Arm_AccountCircuit.h"
#include "vouchers/Unit_Arm_Document.h"

#include <QTemporaryDir>
#include <QTest>

using namespace UserRoles;
using namespace GroupReportsFixture;

namespace {
const QString Start = QStringLiteral("1403/01/01");
const QString End = QStringLiteral("1403/12/29");

// The turnover of one entry as the session's user runs it: the row count, or the refusal.
QString turnover(const QString &level, int key, const QString &more = {})
{
    const QString restriction =
        level == QLatin1String("Company") ? QStringLiteral("p_companies") : QStringLiteral("p_moeins");
    QString count;
    const QString error = fUserMessage(
        QStringLiteral("SELECT dbo.SP_Arm_TurnoverRows(1, ?, true, ?, ?, ?, %1 => ARRAY[?]::integer[]%2)")
            .arg(restriction, more),
        {level, Start, End, Year, key}, &count);
    return error.isEmpty() ? count : error;
}

// The user's rows as "company:number:debit-credit:balance" in order, the balance signed (credit below 0),
// and a fault as "!code".
QString rows()
{
    QString shown;
    const QString error =
        fUserMessage(QStringLiteral("SELECT string_agg(coalesce(LineCompany::text, '-') || ':' || "
                                    "coalesce(DocumentNo::text, '-') || ':' || Debtor::numeric(19,0) || "
                                    "'-' || Creditor::numeric(19,0) || ':' || (DebrisDebtor - "
                                    "DebrisCreditor)::numeric(19,0) || CASE WHEN Linked THEN '' ELSE '!' "
                                    "|| CodeMoein END, ' ' ORDER BY Seq) FROM Tbl_Arm_TempAccountCircuit"),
                     {}, &shown);
    return error.isEmpty() ? shown : error;
}

// Written apart from the function: the group's definite lines on the head's Moein 10 (a member's through
// its link), "debit-credit", branch 5 left out when hideBranch.
QString handMoein10(bool hideBranch)
{
    return fValue(
        QStringLiteral(
            "SELECT sum(d.Debtor)::numeric(19,0) || '-' || sum(d.Creditor)::numeric(19,0)"
            "  FROM Tbl_Arm_HeadDocumentAccounting h"
            "  JOIN Tbl_Arm_DetailDocumentAccounting d ON d.Company = h.Company AND d.RefRecNo = h.RecNo"
            "  JOIN Tbl_Acc_DefineMoein m ON m.Company = d.Company AND m.RecNo = d.RNMoein"
            " WHERE h.Company IN (1, 2, 3) AND h.FiscalYear = '1403/01/01' AND NOT (? AND h.RNArm = 5)"
            "   AND CASE WHEN h.Company = 1 THEN d.RNMoein WHEN m.RefMasterCompany = 1 THEN m.RefMasterKey "
            "END "
            "= 10"),
        {hideBranch});
}

// The head's Moein 10 as the review counts it and as the turnover lists it under the same arguments, each
// "opening:debit-credit" (the review's start balance and period; the turnover's opening row and lines).
QString reviewRow(const QString &more)
{
    QString row;
    const QString error = fUserMessage(
        QStringLiteral(
            "SELECT coalesce(max((StartDebtor - StartCreditor)::numeric(19,0) || ':' || "
            "PerusalDebtor::numeric(19,0) || '-' || PerusalCreditor::numeric(19,0)), '0:0-0') "
            "FROM dbo.SP_Arm_AccountPerusal(1, 1, true, false, 'Moein', true, ?, ?%1) WHERE RecNo = 10")
            .arg(more),
        {Start, End}, &row);
    return error.isEmpty() ? row : error;
}

QString turnoverSums(const QString &more)
{
    const QString count = turnover(QStringLiteral("Moein"), 10, more);
    bool number = false;
    count.toInt(&number);
    if (!number) return count;
    QString sums;
    const QString error = fUserMessage(
        QStringLiteral(
            "SELECT coalesce(sum(Debtor - Creditor) FILTER (WHERE DocumentNo IS NULL), 0)::numeric(19,0) "
            "|| ':' || coalesce(sum(Debtor) FILTER (WHERE DocumentNo IS NOT NULL), 0)::numeric(19,0) "
            "|| '-' || coalesce(sum(Creditor) FILTER (WHERE DocumentNo IS NOT NULL), 0)::numeric(19,0) "
            "FROM Tbl_Arm_TempAccountCircuit"),
        {}, &sums);
    return error.isEmpty() ? sums : error;
}

// The user's analysis rows as "number:debit-credit/relation" by date, the group ledger's only.
QString analysisRows()
{
    QString shown;
    const QString error = fUserMessage(
        QStringLiteral(
            "SELECT coalesce(string_agg(DocumentNo || ':' || Debtor::numeric(19,0) || '-' || "
            "Creditor::numeric(19,0) || '/' || RelationNo, ' ' ORDER BY DocumentDate, DocumentNo), '') "
            "FROM View_Acc_TempDecomposition WHERE GroupLedger"),
        {}, &shown);
    return error.isEmpty() ? shown : error;
}
} // namespace

// The group turnover: the lines behind a review entry in the head's chart with their running balance, the
// members' lines through their links, a line without a link shown with its fault, the hidden branch out of
// every output, and the user's rows the user's own.
class tst_GroupTurnover : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { pSetUp(); }

    void cleanupTestCase() { pTearDown(); }

    void linesAndBalances_data()
    {
        QTest::addColumn<int>("user");
        QTest::addColumn<QString>("level");
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("expected");
        QTest::newRow("head Moein 10 over the group")
            << Accountant << "Moein" << 10
            << "-:-:0-0:0 1:1:1000-0:1000 2:2:400-0:1400 3:3:0-250:1150 1:4:0-70:1080";
        QTest::newRow("branch hidden")
            << Viewer << "Moein" << 10 << "-:-:0-0:0 1:1:1000-0:1000 2:2:400-0:1400 3:3:0-250:1150";
        // Member 3's line on its Moein 11 has no link: not the head's Moein 11's, yet in member 3's own.
        QTest::newRow("head Moein 11") << Accountant << "Moein" << 11 << QString();
        QTest::newRow("member 3 with its unlinked line")
            << Accountant << "Company" << 3 << "-:-:0-0:0 3:3:250-0:250!1102 3:3:0-250:0";
    }

    void linesAndBalances()
    {
        QFETCH(int, user);
        QFETCH(QString, level);
        QFETCH(int, key);
        QFETCH(QString, expected);
        pAs(user);
        QCOMPARE(turnover(level, key), QString::number(expected.isEmpty() ? 0 : expected.count(u' ') + 1));
        QCOMPARE(rows(), expected);
        if (level == QLatin1String("Moein") && key == 10) {
            QString sums;
            QCOMPARE(
                fUserMessage(QStringLiteral("SELECT sum(Debtor)::numeric(19,0) || '-' || "
                                            "sum(Creditor)::numeric(19,0) FROM Tbl_Arm_TempAccountCircuit"),
                             {}, &sums),
                QString());
            QCOMPARE(sums, handMoein10(user == Viewer));
        }
    }

    // Without a review right, for another company, or by a direct write: refused; another user's rows are
    // never read.
    void refusals()
    {
        pRestoreInstallation();
        pAddUser(8, QStringLiteral("بی حق"), Password, {30, 31});
        pAs(8);
        QCOMPARE(turnover(QStringLiteral("Moein"), 10),
                 QStringLiteral("شما مجوز دسترسی به این قسمت را ندارید"));
        pAs(Accountant);
        QCOMPARE(turnover(QStringLiteral("Moein"), 10), QStringLiteral("5"));
        QCOMPARE(fUserMessage(QStringLiteral("SELECT dbo.SP_Arm_TurnoverRows(2, 'Moein', true, ?, ?, ?)"),
                              {Start, End, Year}),
                 QStringLiteral("کاربر نامعتبر است"));
        for (const char *other : {"SELECT dbo.SP_Arm_TurnoverSort(2, 'Debtor', true)",
                                  "SELECT count(*) FROM dbo.Fun_Arm_VisibleLines(2, '1403/01/01')",
                                  "SELECT count(*) FROM dbo.Fun_Arm_StandardLines(1, '1403/01/01', false)"})
            QVERIFY2(!fUserMessage(QLatin1String(other)).isEmpty(), other);
        QVERIFY(fUserMessage(QStringLiteral("INSERT INTO Tbl_Arm_TempAccountCircuit (Company, UserID, Seq) "
                                            "VALUES (1, ?, 99)"),
                             {Accountant})
                    .startsWith(QStringLiteral("permission denied")));
        pAs(Viewer);
        QCOMPARE(turnover(QStringLiteral("Moein"), 11), QStringLiteral("0"));
        QString count;
        QCOMPARE(fUserMessage(QStringLiteral("SELECT count(*) FROM Tbl_Arm_TempAccountCircuit"), {}, &count),
                 QString());
        QCOMPARE(count, QStringLiteral("0"));
        pRestoreInstallation();
        QCOMPARE(fValue(QStringLiteral("SELECT count(*) FROM Tbl_Arm_TempAccountCircuit WHERE UserID = ?"),
                        {Accountant}),
                 QStringLiteral("5"));
    }

    // The windows: the consolidated one lists the member companies and the fault, exports them, prints the
    // turnover alone on the group's template (rendered and read back); the one-company one keeps to the
    // session's company.
    // The account analysis of the one-company review: the company's own lines of the row as the turnover
    // chooses them, what the user may not see left out, never matched by the accounting ledger's relations
    // (its lines are numbered apart: an accounting relation of the same number stays its own).
    void analysis_data()
    {
        QTest::addColumn<int>("user");
        QTest::addColumn<QString>("expected");
        QTest::newRow("accountant") << Accountant << "1:1000-0/0 4:0-70/0";
        QTest::newRow("branch hidden") << Viewer << "1:1000-0/0";
    }

    void analysis()
    {
        QFETCH(int, user);
        QFETCH(QString, expected);
        pRestoreInstallation();
        // An accounting line of the head numbered as the group's voucher 1's first line, matched.
        QVERIFY(
            fRun(QStringLiteral("DELETE FROM Tbl_Acc_Decomposition WHERE Company = 1; INSERT INTO "
                                "Tbl_Acc_Decomposition (Company, DRecNo, RelationNo, RefDebtor, RefCreditor) "
                                "VALUES (1, 10, 7, 1000, 0)")));
        // The right to match, so that only the rule keeps the relations apart.
        QVERIFY(fRun(
            QStringLiteral("INSERT INTO Tbl_Main_DefineAccessUser (Company, UserID, StateIndex) SELECT 1, "
                           "?, 4081 WHERE NOT EXISTS (SELECT 1 FROM Tbl_Main_DefineAccessUser WHERE "
                           "Company = 1 AND UserID = ? AND StateIndex = 4081)"),
            {user, user}));
        pAs(user);
        // Members' lines are not the company's: whatever the companies asked for.
        QCOMPARE(turnover(QStringLiteral("Moein"), 10, QStringLiteral(", p_analysis => true")),
                 QString::number(expected.count(u' ') + 1));
        QCOMPARE(analysisRows(), expected);
        QCOMPARE(rows(), QString());
        // Matching the group's lines leaves the accounting ledger's relations as they were.
        QString answer;
        fUserMessage(QStringLiteral("SELECT dbo.SP_Acc_DelRelation(1, ARRAY[10])"), {}, &answer);
        fUserMessage(QStringLiteral("SELECT dbo.SP_Acc_AddRelation(1, ARRAY[10, 21])"), {}, &answer);
        pRestoreInstallation();
        QCOMPARE(fValue(QStringLiteral("SELECT string_agg(DRecNo || ':' || RelationNo, ' ') FROM "
                                       "Tbl_Acc_Decomposition WHERE Company = 1")),
                 QStringLiteral("10:7"));
    }

    // The turnover opened from a review row takes the review's document kinds, account kinds and special
    // filter: its opening row and lines sum to the row, whichever boxes are set.
    void turnoverSumsToReviewRow_data()
    {
        QTest::addColumn<QString>("more");
        QTest::addColumn<QString>("expected");
        QTest::newRow("as it opens") << QString() << "0:1433-320";
        QTest::newRow("without closing accounts") << ", p_close_account => false"
                                                  << "0:1400-320";
        QTest::newRow("without balance-sheet accounts") << ", p_balance_sheet => false"
                                                        << "0:0-0";
        QTest::newRow("without profit and loss") << ", p_profit_loss => false"
                                                 << "0:1433-320";
        QTest::newRow("description") << ", p_des => 'شرح 1'"
                                     << "0:1000-0";
        QTest::newRow("voucher date") << ", p_document_date => '1403/03/01'"
                                      << "0:400-0";
        QTest::newRow("issuer") << ", p_issuers => ARRAY[999]"
                                << "0:0-0";
        QTest::newRow("reference") << ", p_adverts => ARRAY[9], p_advert_year => '1403/01/01'"
                                   << "0:33-0";
        QTest::newRow("follow-up number") << ", p_no_detection => 'x'"
                                          << "0:0-0";
    }

    void turnoverSumsToReviewRow()
    {
        QFETCH(QString, more);
        QFETCH(QString, expected);
        pRestoreInstallation();
        // A temporary close-account voucher of the head on Moein 10.
        QVERIFY(fRun(QStringLiteral(
            "INSERT INTO Tbl_Arm_HeadDocumentAccounting (RecNo, Company, FiscalYear, DocumentNo, AdvertNo, "
            "DaysNo, "
            "DocumentDate, DocumentStateNo, CodeDocumentSpecies) VALUES (9, 1, '1403/01/01', 9, 9, 1, "
            "'1403/06/01', 1, 101);"
            "INSERT INTO Tbl_Arm_DetailDocumentAccounting (Company, DRecNo, RefRecNo, Row, RNMoein, Des, "
            "Debtor, "
            "Creditor) VALUES (1, 90, 9, 1, 10, 'شرح 9', 33, 0), (1, 91, 9, 2, 20, 'شرح 9', 0, 33);"
            "UPDATE Tbl_Arm_HeadDocumentAccounting SET DocumentStateNo = 2 WHERE Company = 1 AND RecNo = "
            "9")));
        pAs(Accountant);
        const QString review = reviewRow(more);
        const QString lines = turnoverSums(more);
        pRestoreInstallation();
        QVERIFY(fRun(
            QStringLiteral("DELETE FROM Tbl_Arm_DetailDocumentAccounting WHERE Company = 1 AND RefRecNo = 9;"
                           "DELETE FROM Tbl_Arm_HeadDocumentAccounting WHERE Company = 1 AND RecNo = 9")));
        QCOMPARE(review, expected);
        QCOMPARE(lines, review);
    }

    void windows()
    {
        pAs(Accountant);
        Session.FiscalYearStart = Year;
        const QVariantList accounts{QVariantMap{{QStringLiteral("RecNo"), 3},
                                                {QStringLiteral("Code"), "3"},
                                                {QStringLiteral("Name"), "عضو سه"}},
                                    QVariantMap{{QStringLiteral("RecNo"), 1},
                                                {QStringLiteral("Code"), "1"},
                                                {QStringLiteral("Name"), "مادر"}}};
        const QVariantMap request{
            {QStringLiteral("p_level"), "Company"},  {QStringLiteral("p_by_date"), true},
            {QStringLiteral("p_start_date"), Start}, {QStringLiteral("p_end_date"), End},
            {QStringLiteral("p_end_year"), Year},    {QStringLiteral("Des"), "مرور شرکتها/"},
            {QStringLiteral("Accounts"), accounts}};
        TForm_Arm_AccountCircuit form;
        QVERIFY(form.pShowTurnover(request));
        QCOMPARE(form.Label_Des->text(), QStringLiteral("مرور شرکتها/شرکت:3 - عضو سه"));
        QCOMPARE(form.MyDBGrid_ListAccountCircuit->Columns().Items(0)->FieldName(),
                 QStringLiteral("NameCompany"));
        QCOMPARE(form.ADO_TempAccountCircuit->recordCount(), 3);
        QVERIFY(form.fOpenExport(0));
        QCOMPARE(form.ADO_Export->valueAt(1, QStringLiteral("NameCompany")).toString(),
                 QStringLiteral("عضو سه"));
        QCOMPARE(form.ADO_Export->valueAt(1, QStringLiteral("Fault")).toString(),
                 QStringLiteral("معین شرکت 3 به کدینگ استاندارد متصل نیست"));
        QCOMPARE(form.vPrintForm, QStringLiteral("Rep_Arm_AccountCircuit"));
        ReportEngine report;
        QString error;
        QVERIFY2(report.loadTemplate(form.vPrintForm + QStringLiteral(".fr3"), &error), qPrintable(error));
        report.setDataSet(ReportDataSetFirst, form.ADO_Export);
        QTemporaryDir dir;
        const QString pdf = dir.filePath(QStringLiteral("turnover.pdf"));
        QVERIFY2(report.exportPdf(pdf, &error), qPrintable(error));
        const QString text = fPdfText(pdf);
        QVERIFY2(text.contains(QStringLiteral("250")), qPrintable(text));
        QVERIFY(form.pCircuit(1));
        QCOMPARE(form.ADO_TempAccountCircuit->recordCount(), 5);
        // Sorted by credit, largest first: the opening row stays first, the balances follow the new order,
        // in currency too, and the export reads the rows in it.
        QVERIFY(form.PopupMenu_Sort);
        QVERIFY(form.pSort(QStringLiteral("VCreditor"), true));
        QCOMPARE(rows(),
                 QStringLiteral("-:-:0-0:0 1:1:0-1000:-1000 1:4:0-70:-1070 1:1:1000-0:-70 1:4:70-0:0"));
        QVERIFY(form.fOpenExport(0));
        QCOMPARE(form.ADO_Export->valueAt(1, QStringLiteral("Creditor")).toDouble(), 1000.0);
        QCOMPARE(form.ADO_Export->valueAt(2, QStringLiteral("DebrisCreditor")).toDouble(), 1070.0);
        QVERIFY(form.pSort(QStringLiteral("DocumentDate"), false));
        QCOMPARE(rows(), QStringLiteral("-:-:0-0:0 1:1:1000-0:1000 1:1:0-1000:0 1:4:70-0:70 1:4:0-70:0"));

        // The one-company turnover of the head's Moein 10: the head's own lines only.
        TForm_Arm_AccountCircuitOneArm one;
        QVariantMap moein = request;
        moein.insert(QStringLiteral("p_level"), "Moein");
        moein.insert(QStringLiteral("Accounts"),
                     QVariantList{QVariantMap{{QStringLiteral("RecNo"), 10},
                                              {QStringLiteral("Code"), "1101"},
                                              {QStringLiteral("Name"), "صندوق"}}});
        QVERIFY(one.pShowTurnover(moein));
        QCOMPARE(rows(), QStringLiteral("-:-:0-0:0 1:1:1000-0:1000 1:4:0-70:930"));
    }

    // A line's voucher opens only once the voucher window already open has been let go.
    void openVoucherWindowFirst()
    {
        pAs(Accountant);
        Session.FiscalYearStart = Year;
        ScriptedResponder::start();
        TForm_Arm_Document open;
        open.pManageForm(QString::number(Session.CompanyCode));
        open.show();
        ScriptedResponder::queueAnswer(QStringLiteral("No"));
        QVERIFY(!fShowGroupVoucher(Year, 1, 1, 1, nullptr));
        QCOMPARE(ScriptedResponder::shownTexts().value(0),
                 QStringLiteral("صفحه سند حسابداری باز می باشد.\r   آیا صفحه سند حسابداری بسته شود؟"));
        QVERIFY(open.isVisible());
        QCOMPARE(Session.FiscalYearStart, Year);
        ScriptedResponder::stop();
    }
};

QTEST_MAIN(tst_GroupTurnover)
#include "tst_groupturnover.moc"
