#include "PdfText.h"
#include "TestDatabase.h"
#include "UserRoles.h"
#include "controls/MyDBGrid.h"
#include "controls/MyDBGridColumns.h"
#include "controls/MyEdit.h"
#include "data/Session.h"
#include "data/Unit_Access.h"
#include "data/Unit_Sql.h"
#include "forms/ScriptedResponder.h"
#include "forms/Unit_Main_Filter.h"
#include "report/ReportEngine.h"
#include "reports/Unit_Bud_AccountPerusal.h"
#include "reports/Unit_Bud_CashReport.h"
#include "reports/Unit_Bud_ReportDynamic.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidgetItem>

using namespace UserRoles;

namespace {
const QString Password = QStringLiteral("Pass 1234!");
constexpr int Reviewer = 3; // the reports' right
constexpr int Reader = 4;   // none
constexpr int Hidden = 9;   // an issuer the reviewer does not see without a group right

void pAs(int user, int company = 1)
{
    QCOMPARE(fConnectAs(company, user, Password), QString());
    Session.UserCode = user;
    Session.CompanyCode = company;
}

QString fSeen(const QString &sql, const QVariantList &values = {})
{
    QString value;
    const QString error = fUserMessage(sql, values, &value);
    return error.isEmpty() ? value : error;
}

// The review's closing balance per key ("key:net", keys in code order) of a level over the summer.
QString fReview(const QString &level, const QString &groups = QStringLiteral("{}"),
                const QString &totals = QStringLiteral("{}"), const QString &centres = QStringLiteral("{}"))
{
    return fSeen(
        QStringLiteral("SELECT string_agg(coalesce(RecNo::text, '-') || ':' || trim_scale(DebrisDebtor - "
                       "DebrisCreditor), ',') FROM dbo.SP_Bud_AccountPerusal(1, '1403/01/01', ?, 12, 12, "
                       "?::integer[], ?::integer[], '{}', '{}', ?::integer[], '{}', '{}', '{}')"),
        {level, groups, totals, centres});
}
} // namespace

// The budget reviews as the server gives them to users' own sessions: the budget chart's review per level
// and range against a query of its own over the same lines, the drill path's choices, the previous year,
// the issuers the user may not see left out, and the accounting side of the comparison through the links.
class tst_BudgetReviewsServer : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        TestDatabase::pCreate();
        ScriptedResponder::start();
        pSetRightsLookup([](int, int, int) { return true; });
        Session.CompanyCode = 1;
        Session.FiscalYearStart = QStringLiteral("1403/01/01");
        Session.FiscalYearEnd = QStringLiteral("1403/12/30");
        Session.FiscalYearName = QStringLiteral("1403");
        QVERIFY(fRun(QStringLiteral(
            "INSERT INTO Tbl_Main_DefineCompany (CompanyID, NameCompany, IsPrimary) VALUES (1, 'یک', 1);"
            "INSERT INTO Main.Tbl_SystemManager (Company, BudLenGroup, BudLenTotal, BudLenMoein, "
            "BudLenCostCenter,"
            " AccLenGroup, AccLenTotal, AccLenMoein) VALUES (1, 1, 3, 5, 2, 1, 3, 5) ON CONFLICT (Company) "
            "DO UPDATE"
            " SET BudLenGroup = 1, BudLenTotal = 3, BudLenMoein = 5, BudLenCostCenter = 2, AccLenGroup = 1,"
            " AccLenTotal = 3, AccLenMoein = 5;"
            "INSERT INTO Tbl_Main_DefineFiscalYear (RecNo, Company, FiscalYear, StartFiscalYear, "
            "EndFiscalYear)"
            " VALUES (9000, 1, '1402', '1402/01/01', '1402/12/29'), (9001, 1, '1403', '1403/01/01', "
            "'1403/12/30');"
            "INSERT INTO Tbl_Clr_StandardPeriod (Company, RecNo, FiscalYear, Name, Parent, StartDate, "
            "EndDate)"
            " VALUES (1, 10, '1402/01/01', 'سال ۱۴۰۲', 0, '1402/01/01', '1402/12/29'),"
            " (1, 11, '1403/01/01', 'بهار', 0, '1403/01/01', '1403/03/31'),"
            " (1, 12, '1403/01/01', 'تابستان', 0, '1403/04/01', '1403/06/31');"
            "INSERT INTO Tbl_Bud_DefineGroup (RecNo, Company, CodeGroup, NameGroup) VALUES (4, 1, '1', "
            "'هزینه');"
            "INSERT INTO Tbl_Bud_DefineTotal (RecNo, Company, CodeTotal, NameTotal, RefGroup) VALUES"
            " (5, 1, '101', 'خرید', 4), (8, 1, '102', 'فروش', 4);"
            "INSERT INTO Tbl_Bud_DefineCostCenter (RecNo, Company, CodeCostCenter, NameCostCenter) VALUES"
            " (2, 1, '01', 'ایستگاه برش');"
            "INSERT INTO Tbl_Bud_DefineMoein (RecNo, Company, CodeMoein, NameMoein, RefTotal, Formal) VALUES"
            " (6, 1, '10101', 'مواد', 5, '{4}'), (7, 1, '10102', 'بانک', 5, ''), (9, 1, '10201', 'فروش', 8, "
            "'');"
            // Spring 800, summer 300, a note of 5,000, last year's 100, and 7,000 of an issuer kept from
            // view.
            "INSERT INTO Tbl_Bud_HeadDocumentAccounting (Company, RecNo, FiscalYear, DocumentNo, AdvertNo, "
            "DocumentDate, DocumentStateNo, IssuantID, RNPeriod) VALUES"
            " (1, 1, '1403/01/01', 1, 1, '1403/02/10', 2, 3, 11), (1, 2, '1403/01/01', 2, 2, '1403/05/10', "
            "2, 3, 12),"
            " (1, 3, '1403/01/01', 3, 3, '1403/05/11', 1, 3, 12), (1, 4, '1402/01/01', 1, 1, '1402/06/01', "
            "2, 3, NULL),"
            " (1, 5, '1403/01/01', 5, 5, '1403/03/01', 2, 9, 11);"
            "INSERT INTO Tbl_Bud_DetailDocumentAccounting (Company, DRecNo, RefRecNo, Row, RNMoein, "
            "RNCostCenter,"
            " Des, Debtor, Creditor) VALUES (1, 1, 1, 1, 6, 2, 'خرید', 800, 0), (1, 2, 1, 2, 7, NULL, "
            "'خرید', 0, 800),"
            " (1, 3, 2, 1, 6, 2, 'خرید', 300, 0), (1, 4, 2, 2, 9, NULL, 'فروش', 0, 300),"
            " (1, 5, 3, 1, 6, 2, 'یادداشت', 5000, 0), (1, 6, 3, 2, 7, NULL, 'یادداشت', 0, 5000),"
            " (1, 7, 4, 1, 6, 2, 'پارسال', 100, 0), (1, 8, 4, 2, 7, NULL, 'پارسال', 0, 100),"
            " (1, 9, 5, 1, 6, 2, 'پنهان', 7000, 0), (1, 10, 5, 2, 9, NULL, 'پنهان', 0, 7000);"
            // The ledger: Moein 21 linked to the budget's materials; summer 800, a note, and 70 kept from
            // view.
            "INSERT INTO Tbl_Acc_DefineGroup (Company, RecNo, CodeGroup, NameGroup) VALUES (1, 1, '1', "
            "'دارایی');"
            "INSERT INTO Tbl_Acc_DefineTotal (Company, RecNo, CodeTotal, NameTotal, RefGroup) VALUES"
            " (1, 11, '101', 'هزینه', 1);"
            "INSERT INTO Tbl_Acc_DefineMoein (Company, RecNo, CodeMoein, NameMoein, RefTotal, Formal) VALUES"
            " (1, 21, '10101', 'مواد مصرفی', 11, ''), (1, 22, '10102', 'بانک', 11, '');"
            "INSERT INTO Tbl_Bud_LinkBudAndAcc (RecNo, Company, TypeCoding, BudRecNo, AccRecNo) VALUES (1, "
            "1, 1, 6, 21);"
            "INSERT INTO Tbl_Acc_DefineDocumentSpecies (Company, RecNo, NameDocumentSpecies) VALUES (1, 100, "
            "'عمومی') ON CONFLICT DO NOTHING;"
            "INSERT INTO Tbl_Acc_HeadDocumentAccounting (Company, RecNo, FiscalYear, DocumentNo, AdvertNo, "
            "DaysNo,"
            " DocumentDate, DocumentStateNo, CodeDocumentSpecies, IssuantID) VALUES"
            " (1, 1, '1403/01/01', 1, 1, 1, '1403/05/10', 1, 100, 3), (1, 2, '1403/01/01', 2, 2, 1, "
            "'1403/05/11', 1,"
            " 100, 3), (1, 3, '1403/01/01', 3, 3, 1, '1403/05/12', 1, 100, 9);"
            "INSERT INTO Tbl_Acc_DetailDocumentAccounting (Company, DRecNo, RefRecNo, Row, RNMoein, Des, "
            "Debtor,"
            " Creditor) VALUES (1, 1, 1, 1, 21, 'خرید', 800, 0), (1, 2, 1, 2, 22, 'خرید', 0, 800),"
            " (1, 3, 2, 1, 21, 'یادداشت', 5000, 0), (1, 4, 2, 2, 22, 'یادداشت', 0, 5000),"
            " (1, 5, 3, 1, 21, 'پنهان', 70, 0), (1, 6, 3, 2, 22, 'پنهان', 0, 70);"
            "UPDATE Tbl_Acc_HeadDocumentAccounting SET DocumentStateNo = 2 WHERE RecNo IN (1, 3)")));
        pAddUser(Reviewer, QStringLiteral("بازبین"), Password, {7124});
        pAddUser(Reader, QStringLiteral("خواننده"), Password, {});
    }

    void cleanupTestCase()
    {
        pRestoreInstallation();
        pDropRoles();
        pSetRightsLookup({});
        ScriptedResponder::stop();
        TestDatabase::pDrop();
    }

    void cleanup() { pRestoreInstallation(); }

    void levels_data()
    {
        QTest::addColumn<QString>("level");
        QTest::addColumn<QString>("closing");
        QTest::newRow("group") << QStringLiteral("Group") << QStringLiteral("4:0");
        QTest::newRow("total") << QStringLiteral("Total") << QStringLiteral("5:300,8:-300");
        QTest::newRow("moein") << QStringLiteral("Moein") << QStringLiteral("6:1100,7:-800,9:-300");
        QTest::newRow("centre") << QStringLiteral("CostCenter") << QStringLiteral("2:1100,-:-1100");
        QTest::newRow("period") << QStringLiteral("Period") << QStringLiteral("11:0,12:0,-:0");
    }

    // Each level's closing balances are those of the lines the reviewer sees up to the range's end, and
    // the turnover of every level adds up to a query of its own over the range.
    void levels()
    {
        QFETCH(QString, level);
        QFETCH(QString, closing);
        pAs(Reviewer);
        QCOMPARE(fReview(level), closing);
        const QString own = fValue(QStringLiteral(
            "SELECT trim_scale(sum(d.Debtor)) || '/' || trim_scale(sum(d.Creditor)) FROM "
            "Tbl_Bud_HeadDocumentAccounting h JOIN Tbl_Bud_DetailDocumentAccounting d ON d.RefRecNo = "
            "h.RecNo "
            "WHERE h.FiscalYear = '1403/01/01' AND h.DocumentStateNo <> 1 AND h.IssuantID = 3 AND "
            "h.DocumentDate BETWEEN '1403/04/01' AND '1403/06/31'"));
        QCOMPARE(fSeen(QStringLiteral(
                           "SELECT trim_scale(sum(PerusalDebtor)) || '/' || trim_scale(sum(PerusalCreditor)) "
                           "FROM dbo.SP_Bud_AccountPerusal(1, '1403/01/01', ?, 12, 12, '{}', '{}', '{}', "
                           "'{}', '{}', '{}', '{}', '{}')"),
                       {level}),
                 own);
    }

    // The drill path's choices narrow the rows; the opening, the turnover and last year's balance stand
    // apart; a group right to the other issuer brings that issuer's lines in; no right, nothing.
    void pathAndRights()
    {
        pAs(Reviewer);
        QCOMPARE(fReview(QStringLiteral("Moein"), QStringLiteral("{}"), QStringLiteral("{8}")),
                 QStringLiteral("9:-300"));
        QCOMPARE(fReview(QStringLiteral("Moein"), QStringLiteral("{4}"), QStringLiteral("{}"),
                         QStringLiteral("{2}")),
                 QStringLiteral("6:1100"));
        QCOMPARE(fSeen(QStringLiteral(
                     "SELECT string_agg(Code || ' ' || Name || ' ' || trim_scale(LastYearDebtor) || '/' "
                     "|| trim_scale(StartDebtor) || '/' || trim_scale(PerusalDebtor), ',') FROM "
                     "dbo.SP_Bud_AccountPerusal(1, '1403/01/01', 'Moein', 12, 12, '{}', '{}', "
                     "'{6}', '{}', '{}', '{}', '{}', '{}')")),
                 QStringLiteral("10101 مواد 100/800/300"));
        QCOMPARE(fSeen(QStringLiteral(
                     "SELECT count(*) FROM dbo.SP_Bud_AccountPerusal(1, '1403/01/01', 'Moein', 12, 11, "
                     "'{}', '{}', '{}', '{}', '{}', '{}', '{}', '{}')")),
                 QStringLiteral("محدوده دوره ها نامعتبر است"));
        QVERIFY(fRun(
            QStringLiteral("INSERT INTO Tbl_Main_GroupUser (Company, UserID, UserView, System, AccessView) "
                           "VALUES (1, 3, 9, 1000, 1)")));
        QCOMPARE(fReview(QStringLiteral("Moein")), QStringLiteral("6:8100,7:-800,9:-7300"));
        QCOMPARE(fSeen(QStringLiteral(
                     "SELECT string_agg(BudCode || '|' || Code || '|' || trim_scale(PerusalDebtor), ',') "
                     "FROM dbo.SP_Bud_AccountPerusalAcc(1, '1403/01/01', 'Moein', 12, 12, 0)")),
                 QStringLiteral("10101|10101|870"));
        QCOMPARE(fSeen(QStringLiteral(
                     "SELECT trim_scale(Acc1) FROM dbo.SP_Bud_ComparisonReport('CreateReport', 1, NULL, "
                     "NULL, '1403/04/01', '1403/06/31', '1403/01/01', '1403/03/31', 0, "
                     "'{f,f,t,f,f}') WHERE Code = '10101'")),
                 QStringLiteral("870"));
        QVERIFY(fRun(QStringLiteral("DELETE FROM Tbl_Main_GroupUser")));
        // Budget versus actual leaves out the ledger lines of the issuer kept from view too.
        QCOMPARE(fSeen(QStringLiteral(
                     "SELECT trim_scale(Acc1) FROM dbo.SP_Bud_ComparisonReport('CreateReport', 1, NULL, "
                     "NULL, '1403/04/01', '1403/06/31', '1403/01/01', '1403/03/31', 0, "
                     "'{f,f,t,f,f}') WHERE Code = '10101'")),
                 QStringLiteral("800"));
        QCOMPARE(fSeen(QStringLiteral(
                     "SELECT string_agg(BudCode || '|' || Code || '|' || trim_scale(PerusalDebtor), ',') "
                     "FROM dbo.SP_Bud_AccountPerusalAcc(1, '1403/01/01', 'Moein', 12, 12, 0)")),
                 QStringLiteral("10101|10101|800"));
        pAs(Reader);
        QCOMPARE(fSeen(QStringLiteral(
                     "SELECT count(*) FROM dbo.SP_Bud_AccountPerusal(1, '1403/01/01', 'Moein', 0, 0, "
                     "'{}', '{}', '{}', '{}', '{}', '{}', '{}', '{}')")),
                 QStringLiteral("شما مجوز دسترسی به این قسمت را ندارید"));
    }

    // A voucher no user issued (the group's member voucher transfer posts with issuer 0) has no issuer to
    // hide it by: budget versus actual and the ledger side of the review count it for a reader of its branch.
    void unissuedLedgerVouchersCount()
    {
        QVERIFY(fRun(QStringLiteral(
            "INSERT INTO Tbl_Acc_HeadDocumentAccounting (Company, RecNo, FiscalYear, DocumentNo, AdvertNo, "
            "DaysNo, DocumentDate, DocumentStateNo, CodeDocumentSpecies, IssuantID) VALUES (1, 4, "
            "'1403/01/01', "
            "4, 4, 1, '1403/05/13', 1, 100, 0);"
            "INSERT INTO Tbl_Acc_DetailDocumentAccounting (Company, DRecNo, RefRecNo, Row, RNMoein, Des, "
            "Debtor, "
            "Creditor) VALUES (1, 7, 4, 1, 21, 'منتقل', 40, 0), (1, 8, 4, 2, 22, 'منتقل', 0, 40);"
            "UPDATE Tbl_Acc_HeadDocumentAccounting SET DocumentStateNo = 2 WHERE RecNo = 4")));
        pAs(Reviewer);
        QCOMPARE(fSeen(QStringLiteral(
                     "SELECT trim_scale(Acc1) FROM dbo.SP_Bud_ComparisonReport('CreateReport', 1, NULL, "
                     "NULL, '1403/04/01', '1403/06/31', '1403/01/01', '1403/03/31', 0, "
                     "'{f,f,t,f,f}') WHERE Code = '10101'")),
                 QStringLiteral("840"));
        QCOMPARE(fSeen(QStringLiteral(
                     "SELECT string_agg(BudCode || '|' || Code || '|' || trim_scale(PerusalDebtor), ',') "
                     "FROM dbo.SP_Bud_AccountPerusalAcc(1, '1403/01/01', 'Moein', 12, 12, 0)")),
                 QStringLiteral("10101|10101|840"));
        pRestoreInstallation();
        QVERIFY(fRun(QStringLiteral("DELETE FROM Tbl_Acc_DetailDocumentAccounting WHERE RefRecNo = 4;"
                                    "DELETE FROM Tbl_Acc_HeadDocumentAccounting WHERE RecNo = 4")));
    }

    // The review window over the year: a fresh review, a drill from one Moein into the centres with its
    // step described, and back; the comparison window's two sides.
    void windows()
    {
        pAs(Reviewer);
        TForm_Bud_AccountPerusal review;
        QCOMPARE(review.Range->MyEdit_StartCostPeriod->text(), QStringLiteral("بهار"));
        QCOMPARE(review.ADO_TempAccountPerusal.recordCount(), 1);
        QVERIFY(!review.AclBack->isEnabled());
        review.pReview(QStringLiteral("Moein"));
        QCOMPARE(review.ADO_TempAccountPerusal.recordCount(), 3);
        // The drills follow what the row's Moein asks for: "10102" nothing, "10101" its centre.
        const auto offered = [&review] {
            QStringList on;
            for (const char *level : {"Formal", "CostCenter", "Project", "Valuta"})
                if (review.DrillActions.value(QLatin1String(level))->isEnabled()) on << QLatin1String(level);
            return on.join(u',');
        };
        QVERIFY(review.ADO_TempAccountPerusal.locate({QStringLiteral("Code")}, {QStringLiteral("10102")}));
        QCOMPARE(offered(), QString());
        QVERIFY(review.ADO_TempAccountPerusal.locate({QStringLiteral("Code")}, {QStringLiteral("10101")}));
        QCOMPARE(offered(), QStringLiteral("CostCenter"));
        review.pDrill(QStringLiteral("CostCenter"));
        QCOMPARE(review.Label_Des->text(), QStringLiteral("معين:10101 - مواد/"));
        QCOMPARE(review.ADO_TempAccountPerusal.recordCount(), 1);
        QCOMPARE(review.ADO_TempAccountPerusal.value(QStringLiteral("PerusalDebtor")).toDouble(), 1100.0);
        QVERIFY(review.AclBack->isEnabled() &&
                !review.DrillActions.value(QStringLiteral("Moein"))->isEnabled());
        review.pBack();
        QCOMPARE(review.vEStatus, QStringLiteral("Moein"));
        QCOMPARE(review.ADO_TempAccountPerusal.recordCount(), 3);
        QVERIFY(review.Label_Des->text().isEmpty());
        // Into currencies the amounts are the currency ones, the bands and footer stay; back, the rials.
        TMyDBGrid *grid = review.MyDBGrid_ListAccountPerusal;
        QCOMPARE(grid->Columns()[4]->CaptionMerge(), QStringLiteral("مانده ابتداي دوره"));
        review.pDrill(QStringLiteral("Valuta"));
        QCOMPARE(review.windowTitle(), QStringLiteral("مرور حسابها_ارزی"));
        QCOMPARE(grid->Columns()[4]->FieldName() + u',' + grid->Columns()[9]->FieldName(),
                 QStringLiteral("StartVDebtor,DebrisVCreditor"));
        review.pBack();
        QCOMPARE(review.windowTitle(), QStringLiteral("مرور حسابها_ریالی"));
        QCOMPARE(grid->Columns()[6]->FieldName(), QStringLiteral("PerusalDebtor"));
        review.CheckBox_Latin->setChecked(true);
        QCOMPARE(grid->Columns()[1]->FieldName(), QStringLiteral("NameEN"));
        review.CheckBox_Latin->setChecked(false);
        // The rows shown go to the chart window.
        review.pChart();
        QCOMPARE(ScriptedResponder::shown().size(), 1);
        QCOMPARE(ScriptedResponder::shown().last().kind, QStringLiteral("Form"));
        ScriptedResponder::clear();
        // The review printed as shown: its codes and the turnover's total.
        QVERIFY(review.findChild<QAction *>(QStringLiteral("AclPrintPreview")));
        ReportEngine report;
        QString error;
        QVERIFY2(report.loadTemplate(QStringLiteral("Rep_Bud_AccountPerusal6"), &error), qPrintable(error));
        report.setDataSet(ReportDataSetFirst, &review.ADO_TempAccountPerusal);
        QVERIFY(report.prepare() >= 1);
        QTemporaryDir files;
        const QString pdf = files.filePath(QStringLiteral("review.pdf"));
        QVERIFY2(report.exportPdf(pdf, &error), qPrintable(error));
        const QString text = fPdfText(pdf);
        double turnover = 0;
        for (int row = 0; row < review.ADO_TempAccountPerusal.recordCount(); ++row)
            turnover +=
                review.ADO_TempAccountPerusal.valueAt(row, QStringLiteral("PerusalDebtor")).toDouble();
        for (const QString &one : {QStringLiteral("10101"), QStringLiteral("10102"),
                                   QLocale(QLocale::English).toString(turnover, 'f', 0)})
            QVERIFY2(text.contains(fFoldedText(one)), qPrintable(one + u'\n' + text));
        TForm_Bud_ReportCompareBudAndAcc compare;
        compare.pReview(QStringLiteral("Moein"));
        QCOMPARE(compare.ADO_TempBudgetPerusal.recordCount(), 3);
        QCOMPARE(compare.ADO_TempAccountPerusal.recordCount(), 1);
        QCOMPARE(compare.ADO_TempAccountPerusal.value(QStringLiteral("BudCode")).toString(),
                 QStringLiteral("10101"));
        QVERIFY2(ScriptedResponder::shownTexts().isEmpty(),
                 qPrintable(ScriptedResponder::shownTexts().join(u'|')));
    }

    // The years side by side: a row per key and year of the range on the server, a column pair per year in
    // the window; a year of the range without a standard period has none.
    void years()
    {
        pAs(Reviewer);
        QCOMPARE(
            fSeen(QStringLiteral(
                "SELECT string_agg(Code || ':' || FiscalYear || ':' || trim_scale(Debtor) || '/' || "
                "trim_scale(Creditor), ',') FROM dbo.SP_Bud_YearsPerusal(1, 'Moein', '1402', "
                "'1404')")),
            QStringLiteral(
                "10101:1402:100/0,10101:1403:1100/0,10102:1402:0/100,10102:1403:0/800,10201:1403:0/300"));
        TForm_Bud_ReportCompareYears form;
        QCOMPARE(form.MyEdit_StartYear->text(), QStringLiteral("1403"));
        QCOMPARE(form.ADO_Years.recordCount(), 1);
        form.MyEdit_StartYear->setText(QStringLiteral("1402"));
        QVERIFY(form.pReview(QStringLiteral("Moein")));
        QCOMPARE(form.MyDBGrid_Years->Columns().Count(), 6);
        QCOMPARE(form.MyDBGrid_Years->Columns()[4]->CaptionMerge() + u'|' +
                     form.MyDBGrid_Years->Columns()[4]->Title().Caption(),
                 QStringLiteral("1403/01/01|بدهکار"));
        QCOMPARE(form.ADO_Years.recordCount(), 3);
        QCOMPARE(form.ADO_Years.valueAt(0, QStringLiteral("Y1_Debtor")).toDouble(), 100.0);
        QCOMPARE(form.ADO_Years.valueAt(0, QStringLiteral("Y2_Debtor")).toDouble(), 1100.0);
        pAs(Reader);
        QCOMPARE(
            fSeen(QStringLiteral("SELECT count(*) FROM dbo.SP_Bud_YearsPerusal(1, 'Moein', '1402', '1404')")),
            QStringLiteral("شما مجوز دسترسی به این قسمت را ندارید"));
    }

    // The cash report over a budget period: the period's dates become the ledger report's range.
    void cashReport()
    {
        pAs(Reviewer);
        TForm_Bud_CashReport form;
        QCOMPARE(form.DBLookup_DefineBudget->count(), 2);
        QCOMPARE(form.MyEdit_StartDate->text() + u'-' + form.MyEdit_EndDate->text(),
                 QStringLiteral("1403/01/01-1403/03/31"));
        form.DBLookup_DefineBudget->setCurrentIndex(1);
        QCOMPARE(form.MyEdit_StartDate->text() + u'-' + form.MyEdit_EndDate->text(),
                 QStringLiteral("1403/04/01-1403/06/31"));
        QVERIFY2(form.pSPPerusal(), qPrintable(ScriptedResponder::shownTexts().join(u'|')));
    }

    // The budget against the ledger per year and ticked field: the lines the reviewer sees, matched by code;
    // the filter is data, its values only values, and a field outside the report's list is refused.
    void compareReport()
    {
        pAs(Reviewer);
        const QString sql = QStringLiteral(
            "SELECT string_agg(FiscalYear || ':' || (Fields ->> 'CodeMoein') || ':' || "
            "trim_scale(ApprovedDebtor) || "
            "'/' || trim_scale(ApprovedCreditor) || '/' || trim_scale(ActualDebtor) || '/' || "
            "trim_scale(ActualCreditor), ', ') FROM dbo.SP_Bud_CompareReport(1, '{CodeMoein}', ?::jsonb)");
        QCOMPARE(fSeen(sql, {QStringLiteral("[]")}),
                 QStringLiteral("1402:10101:100/0/0/0, 1403:10101:1100/0/800/0, 1402:10102:0/100/0/0, "
                                "1403:10102:0/800/0/800, 1403:10201:0/300/0/0"));
        QCOMPARE(
            fSeen(sql, {QStringLiteral("[{\"field\": \"FiscalYear\", \"values\": [\"1403\"]}, {\"field\": "
                                       "\"CodeMoein\", \"values\": [\"10101\", \"x' OR '1'='1\"]}]")}),
            QStringLiteral("1403:10101:1100/0/800/0"));
        QCOMPARE(fSeen(sql, {QStringLiteral(
                                "[{\"field\": \"1; DROP TABLE Tbl_Bud_DefineMoein\", \"values\": []}]")}),
                 QStringLiteral("شرط گزارش نامعتبر است"));
        QCOMPARE(fSeen(QStringLiteral("SELECT count(*) FROM dbo.SP_Bud_CompareReport(1, '{RecNo}', '[]')")),
                 QStringLiteral("فیلدهای گزارش نامعتبر است"));
        pAs(Reader);
        QCOMPARE(
            fSeen(QStringLiteral("SELECT count(*) FROM dbo.SP_Bud_CompareReport(1, '{CodeMoein}', '[]')")),
            QStringLiteral("شما مجوز دسترسی به این قسمت را ندارید"));
    }

    // The forecasts' kind: the sales and production forecasts of the summer against an invoice and a
    // production receipt, per operation and item, by hand: sales approved 10 at 1,000, amended 12 at 1,000,
    // sold 8 at 1,100; production approved 15, received 14 priced 70,000 and 1 unpriced. A forecast of a
    // branch the reviewer is not linked to is left out; the filter is data; the right is the server's.
    void quantityReport()
    {
        QVERIFY(fRunAsSteps(QStringLiteral(
            "INSERT INTO Tbl_Clr_DefineScruple (RecNo, Company, NameScruple) VALUES (31, 1, 'عدد بودجه');"
            "INSERT INTO Tbl_Clr_DefineObject (RecNo, Company, CodeObject, NameObject, RNScruple) VALUES"
            " (41, 1, '1001', 'میز', 31);"
            "INSERT INTO Tbl_Cos_Calendar (Id, Company, RNPeriod, Holiday, Month, Day, PersianDate) VALUES"
            " (9101, 1, 12, 0, 5, 1, '1403/05/01'), (9102, 1, 12, 0, 5, 2, '1403/05/02');"
            "INSERT INTO Tbl_Bud_SalObject (Company, RecNo, RefMaster, RNCostCenter, BudgetKind, RNArm, "
            "RNObject, RNScruple) VALUES (1, 51, 12, 2, 0, NULL, 41, 31), (1, 52, 12, 2, 1, NULL, 41, 31),"
            " (1, 53, 12, 2, 0, 77, 41, 31);"
            "INSERT INTO Tbl_Bud_SalObjectDetail (Company, RNSalObject, RNCalendar, Qty, Rate) VALUES"
            " (1, 51, 9101, 6, 1000), (1, 51, 9102, 4, 1000), (1, 52, 9101, 12, 1000), (1, 53, 9101, 100, 1);"
            "INSERT INTO Tbl_Bud_ProObject (Company, RecNo, RefMaster, RNCostCenter, BudgetKind, RNObject, "
            "RNScruple) VALUES (1, 61, 12, 2, 0, 41, 31);"
            "INSERT INTO Tbl_Bud_ProObjectDetail (Company, RNProObject, RNCalendar, ProObject) VALUES"
            " (1, 61, 9101, 15);"
            "INSERT INTO Tbl_Clr_DefineCellar (RecNo, Company, CodeCellar, NameCellar, CodeFormal) VALUES "
            "(500, "
            "1, '101', 'انبار الف', '001');"
            "INSERT INTO Tbl_Clr_HeadDocument (Company, RecNo, DocumentNo, FiscalYear, DocumentDate, DayNo, "
            "IndexDocument, RNCellar, IndexState) VALUES (1, 71, 1, '1403/01/01', '1403/05/03', 1, 1004, "
            "500, 1);"
            "INSERT INTO Tbl_Clr_DetailDocument (Company, DRecNo, RefRecNo, Row, RNObject, RNScruple, Value, "
            "DIndexDocument, DRNCellar, DIndexState) VALUES (1, 711, 71, 1, 41, 31, 14, 1004, 500, 1),"
            " (1, 712, 71, 2, 41, 31, 1, 1004, 500, 1);"
            "INSERT INTO Tbl_Clr_CardexObject (Company, RecNo, RefDRecNo, RNCellar, RNObject, IndexKind, "
            "Tot, "
            "Value, IndexDocument, DocumentDate) VALUES (1, 7101, 711, 500, 41, 1, 70000, 14, 1004, "
            "'1403/05/03');"
            "INSERT INTO Sal.Tbl_DefineForm (Company, RecNo, FormCode, FormName, IndexKind, IndexSpecial) "
            "VALUES (1, 81, '81', 'فاکتور', 1, 2);"
            "INSERT INTO Sal.Tbl_HeadDocument (Company, RecNo, FiscalYear, IndexDocument, DocumentNo, "
            "DocumentDate, IndexStatus, RefForm) VALUES (1, 91, '1403/01/01', 3001, 1, '1403/05/04', 2, 81);"
            "INSERT INTO Sal.Tbl_DetailDocument (Company, DRecNo, RefRecNo, Row, KindOfService, RNObject, "
            "RNScruple, Qty, Rate) VALUES (1, 911, 91, 1, 1, 41, 31, 8, 1100)")));
        const QString sql = QStringLiteral(
            "SELECT string_agg(FiscalYear || ':' || (Fields ->> 'NameSpecies') || ':' || (Fields ->> "
            "'CodeObject') || ':' || concat_ws('/', ApprovedQty, AmendatoryQty, ActualQty, ApprovedPrice, "
            "AmendatoryPrice, ActualPrice), ', ' ORDER BY Fields ->> 'NameSpecies') FROM "
            "dbo.SP_Bud_CompareQuantityReport(1, '{NameSpecies,CodeObject}', ?::jsonb)");
        // The installation sees every document and branch; the reviewer, without the warehouses' right nor
        // the branch's link, no receipt nor the branch's forecast, and the invoice's quantity without the
        // sales amounts' right its amount not.
        QCOMPARE(
            fValue(sql, {QStringLiteral("[]")}),
            QStringLiteral("1403:تولید:1001:15/0/15/0/0/70000, 1403:فروش:1001:110/12/8/10100/12000/8800"));
        pAs(Reviewer);
        QCOMPARE(fSeen(sql, {QStringLiteral("[]")}),
                 QStringLiteral("1403:تولید:1001:15/0/0/0/0/0, 1403:فروش:1001:10/12/8/10000/12000/0"));
        QCOMPARE(fSeen(sql, {QStringLiteral("[{\"field\": \"CodeSpecies\", \"values\": [\"2\"]}]")}),
                 QStringLiteral("1403:تولید:1001:15/0/0/0/0/0"));
        QCOMPARE(fSeen(sql, {QStringLiteral("[{\"field\": \"CodeObject\", \"values\": [\"1001' OR "
                                            "'1'='1\"]}]")}),
                 QString());
        QCOMPARE(fSeen(sql, {QStringLiteral("[{\"field\": \"CodeMoein\", \"values\": []}]")}),
                 QStringLiteral("شرط گزارش نامعتبر است"));
        QCOMPARE(fSeen(QStringLiteral(
                     "SELECT count(*) FROM dbo.SP_Bud_CompareQuantityReport(1, '{ApprovedQty}', '[]')")),
                 QStringLiteral("فیلدهای گزارش نامعتبر است"));
        {
            // The window: operation and item as the rows, each year's figures, the actual's share the
            // ratio of the sums (8 sold of 110 approved); the report's own percentage of the sales: the
            // branch-less row amended 12 of 10 (120) and the branch's row without an amendment (0), less
            // 100; production, never amended, -100.
            pRestoreInstallation();
            TForm_Bud_ReportDynamic form;
            QCOMPARE(form.fKind(), BudReportType::QuantityAmount);
            form.fFieldItem(QStringLiteral("NameSpecies"))->setCheckState(0, Qt::Checked);
            QVERIFY2(form.pRun(), qPrintable(ScriptedResponder::shownTexts().join(u'|')));
            QCOMPARE(form.ADO_Report.recordCount(), 2);
            QCOMPARE(form.ADO_Report.valueAt(1, QStringLiteral("F1")).toString(), QStringLiteral("فروش"));
            QCOMPARE(form.ADO_Report.valueAt(1, QStringLiteral("Y2_ActualShareQty")).toDouble(), 7.27);
            QCOMPARE(form.ADO_Report.valueAt(1, QStringLiteral("Y2_PercentQty")).toDouble(), 20.0);
            QCOMPARE(form.ADO_Report.valueAt(1, QStringLiteral("Y2_PercentPrice")).toDouble(), 20.0);
            QCOMPARE(form.ADO_Report.valueAt(0, QStringLiteral("Y2_PercentQty")).toDouble(), -100.0);
            QCOMPARE(form.ADO_Report.valueAt(1, QStringLiteral("Y2_ActualPrice")).toDouble(), 8800.0);
            QCOMPARE(form.ADO_Report.valueAt(0, QStringLiteral("Y2_ActualPrice")).toDouble(), 70000.0);
            // A saved report of this kind keeps only this kind's fields, for every writer.
            pAs(Reviewer);
            QVERIFY(!fUserMessage(QStringLiteral("INSERT INTO dbo.Tbl_Bud_ReportSave (Company, NAMEReport, "
                                                 "TypeReport, Fields) VALUES (1, 'x', 1, '{CodeMoein}')"))
                         .isEmpty());
            QCOMPARE(fUserMessage(QStringLiteral("INSERT INTO dbo.Tbl_Bud_ReportSave (Company, NAMEReport, "
                                                 "TypeReport, Fields, Filter) VALUES (1, 'x', 1, "
                                                 "'{NameSpecies}', '[{\"field\": \"CodeSpecies\", "
                                                 "\"values\": [\"1\"]}]')")),
                     QString());
            QVERIFY(!fUserMessage(QStringLiteral("UPDATE dbo.Tbl_Bud_ReportSave SET Filter = '[{\"field\": "
                                                 "\"x;\", \"values\": []}]' WHERE NAMEReport = 'x'"))
                         .isEmpty());
            QVERIFY(fRun(QStringLiteral("DELETE FROM dbo.Tbl_Bud_ReportSave")));
        }
        pAs(Reader);
        QCOMPARE(fSeen(QStringLiteral(
                     "SELECT count(*) FROM dbo.SP_Bud_CompareQuantityReport(1, '{CodeObject}', '[]')")),
                 QStringLiteral("شما مجوز دسترسی به این قسمت را ندارید"));
    }

    // The report's own percentage by hand, two forecast rows of one item: "الف" approved 4 at 1,000 and
    // amended 5 at 1,000 (125), "ب" approved 3 and amended 2 (66.67, rounded 67); the item's figure is
    // 125 + 67 - 100 = 92 for quantities and amounts alike, each row's alone 25 and -33. An approved 0 is
    // taken as 1: "ج" amended 2 at 1,000 without an approved figure gives 200 - 100 and
    // 200,000 - 100.
    void quantityReportPercentages()
    {
        QVERIFY(fRunAsSteps(QStringLiteral(
            "INSERT INTO Tbl_Clr_DefineScruple (RecNo, Company, NameScruple) VALUES (32, 1, 'عدد درصد');"
            "INSERT INTO Tbl_Clr_DefineObject (RecNo, Company, CodeObject, NameObject, RNScruple) VALUES"
            " (42, 1, '1002', 'صندلی', 32), (43, 1, '1003', 'کمد', 32);"
            "INSERT INTO Tbl_Cos_Calendar (Id, Company, RNPeriod, Holiday, Month, Day, PersianDate) VALUES"
            " (9103, 1, 12, 0, 5, 3, '1403/05/03');"
            "INSERT INTO Tbl_Bud_SalObject (Company, RecNo, RefMaster, RNCostCenter, BudgetKind, RNObject, "
            "RNScruple, Des) VALUES (1, 154, 12, 2, 0, 42, 32, 'الف'), (1, 155, 12, 2, 0, 42, 32, 'ب'),"
            " (1, 156, 12, 2, 1, 42, 32, 'الف'), (1, 157, 12, 2, 1, 42, 32, 'ب'), (1, 158, 12, 2, 1, 43, 32, "
            "'ج');"
            "INSERT INTO Tbl_Bud_SalObjectDetail (Company, RNSalObject, RNCalendar, Qty, Rate) VALUES"
            " (1, 154, 9103, 4, 1000), (1, 155, 9103, 3, 1000), (1, 156, 9103, 5, 1000), (1, 157, 9103, 2, "
            "1000),"
            " (1, 158, 9103, 2, 1000)")));
        const auto percents = [](const QString &fields) {
            return fSeen(
                QStringLiteral("SELECT string_agg(concat_ws(':', Fields ->> 'CodeObject', Fields ->> 'Des',"
                               " PercentQty, PercentPrice), ', ' ORDER BY Fields::text)"
                               " FROM dbo.SP_Bud_CompareQuantityReport(1, ?::text[], '[{\"field\": "
                               "\"CodeObject\", \"values\": [\"1002\", \"1003\"]}]')"),
                {fields});
        };
        // As the reviewer's own role, the figures the server gives every reader.
        pAs(Reviewer);
        QCOMPARE(percents(QStringLiteral("{CodeObject}")), QStringLiteral("1002:92:92, 1003:100:199900"));
        QCOMPARE(percents(QStringLiteral("{CodeObject,Des}")),
                 QStringLiteral("1002:الف:25:25, 1002:ب:-33:-33, 1003:ج:100:199900"));
    }

    // The report window: the ticked fields as the rows' columns, every year's approved, amendment, actual
    // and percentage (the ratio of the sums) beside each other.
    void reportWindow()
    {
        pAs(Reviewer);
        TForm_Bud_ReportDynamic form;
        QCOMPARE(form.fKind(), BudReportType::QuantityAmount);
        form.RadioButton_Amount->setChecked(true);
        QCOMPARE(form.fKind(), BudReportType::Amount);
        QVERIFY(!form.pRun());
        QCOMPARE(ScriptedResponder::shownTexts().last(), QStringLiteral("فیلدی برای گزارش انتخاب نشده"));
        form.fFieldItem(QStringLiteral("CodeMoein"))->setCheckState(0, Qt::Checked);
        QVERIFY2(form.pRun(), qPrintable(ScriptedResponder::shownTexts().join(u'|')));
        QCOMPARE(form.ADO_Report.recordCount(), 3);
        QCOMPARE(form.ADO_Report.valueAt(0, QStringLiteral("F1")).toString(), QStringLiteral("10101"));
        QCOMPARE(form.ADO_Report.valueAt(0, QStringLiteral("Y1_Approved")).toDouble(), 100.0);
        QCOMPARE(form.ADO_Report.valueAt(0, QStringLiteral("Y2_Approved")).toDouble(), 1100.0);
        QCOMPARE(form.ADO_Report.valueAt(0, QStringLiteral("Y2_Actual")).toDouble(), 800.0);
        QCOMPARE(form.ADO_Report.valueAt(0, QStringLiteral("Y2_Percent")).toDouble(), 72.73);
        // Figures ticked show only themselves; a folder ticks its fields.
        form.fFieldItem(QStringLiteral("Actual"))->setCheckState(0, Qt::Checked);
        QVERIFY(form.pRun());
        QCOMPARE(form.ADO_Report.columnCount(), 3);
        QCOMPARE(form.ADO_Report.valueAt(0, QStringLiteral("Y2_Actual")).toDouble(), 800.0);
        form.fFieldItem(QStringLiteral("Chart"))->setCheckState(0, Qt::Checked);
        QCOMPARE(form.fTicked(BudReportFieldKind::Field).size(), 6);
        form.fFieldItem(QStringLiteral("Chart"))->setCheckState(0, Qt::Unchecked);
        QVERIFY(!form.pRun());
    }

    // A saved report keeps the fields ticked and its filter (data) under its name, for the reports' right
    // only; opened again it ticks its fields and its filter holds when it runs.
    void savedReports()
    {
        pAs(Reviewer);
        {
            TForm_Bud_ReportDynamic form;
            form.pSetKind(BudReportType::Amount);
            form.fFieldItem(QStringLiteral("CodeMoein"))->setCheckState(0, Qt::Checked);
            QVERIFY(!form.pSaveReport());
            QCOMPARE(ScriptedResponder::shownTexts().last(), QStringLiteral("نام گزارش را وارد کنید"));
            form.Edit_ReportName->setText(QStringLiteral("  معین ها "));
            QVERIFY2(form.pSaveReport(), qPrintable(ScriptedResponder::shownTexts().join(u'|')));
            QCOMPARE(form.List_Reports->count(), 1);
        }
        QCOMPARE(
            fSeen(QStringLiteral("SELECT NAMEReport || '/' || array_to_string(Fields, ',') || '/' || Filter "
                                 "FROM dbo.Tbl_Bud_ReportSave")),
            QStringLiteral("معین ها/CodeMoein/[]"));
        QCOMPARE(fUserMessage(QStringLiteral("UPDATE dbo.Tbl_Bud_ReportSave SET Filter = ?::jsonb"),
                              {QStringLiteral("[{\"field\": \"CodeMoein\", \"values\": [\"10101\"]}]")}),
                 QString());
        QVERIFY(!fUserMessage(QStringLiteral("UPDATE dbo.Tbl_Bud_ReportSave SET Filter = '{}'")).isEmpty());
        {
            TForm_Bud_ReportDynamic form;
            QCOMPARE(form.List_Reports->count(), 0); // the other kind's
            form.pSetKind(BudReportType::Amount);
            form.pOpenReport(form.List_Reports->item(0)->data(Qt::UserRole).toInt());
            QCOMPARE(form.fFieldItem(QStringLiteral("CodeMoein"))->checkState(0), Qt::Checked);
            QCOMPARE(form.fFieldItem(QStringLiteral("NameMoein"))->checkState(0), Qt::Unchecked);
            QVERIFY2(form.pRun(), qPrintable(ScriptedResponder::shownTexts().join(u'|')));
            QCOMPARE(form.ADO_Report.recordCount(), 1);
            QCOMPARE(form.ADO_Report.valueAt(0, QStringLiteral("F1")).toString(), QStringLiteral("10101"));
            pAs(Reader);
            QVERIFY(!fUserMessage(
                         QStringLiteral("INSERT INTO dbo.Tbl_Bud_ReportSave (Company, NAMEReport, Fields) "
                                        "VALUES (1, 'x', '{CodeMoein}')"))
                         .isEmpty());
            QVERIFY(!fUserMessage(QStringLiteral("DELETE FROM dbo.Tbl_Bud_ReportSave")).isEmpty());
            pAs(Reviewer);
            // The filter dialog's choices become the filter as data: a moein chosen keeps its rows.
            form.fFieldItem(QStringLiteral("NameMoein"))->setCheckState(0, Qt::Checked);
            TForm_Main_Filter *filter = form.fFilter();
            QVERIFY(filter);
            QVERIFY(fExecSQL(
                QStringLiteral("INSERT INTO Tbl_Main_TempFilter (Company, UserID, FilterID, ItemIndex, "
                               "RecNo) VALUES (1, ?, ?, 4, '10102')"),
                {Session.UserCode, filter->fFilterID()}));
            QVERIFY(form.pTakeFilter());
            QCOMPARE(form.vFilter, QStringLiteral("[{\"field\":\"CodeMoein\",\"values\":[\"10102\"]}]"));
            QVERIFY(!form.pTakeFilter());
            QVERIFY(form.pRun());
            QCOMPARE(form.ADO_Report.recordCount(), 1);
            QCOMPARE(form.ADO_Report.valueAt(0, QStringLiteral("F1")).toString(), QStringLiteral("10102"));
            // Without the reports' right the delete is refused, and the refusal is told after the question.
            form.List_Reports->setCurrentRow(0);
            pAs(Reader);
            const qsizetype shown = ScriptedResponder::shownTexts().size();
            ScriptedResponder::queueAnswer(QStringLiteral("Yes"));
            QVERIFY(!form.pDeleteReport());
            QCOMPARE(ScriptedResponder::shownTexts().size(), shown + 2);
            QCOMPARE(form.List_Reports->count(), 1);
            pAs(Reviewer);
            ScriptedResponder::queueAnswer(QStringLiteral("Yes"));
            QVERIFY(form.pDeleteReport());
            QCOMPARE(form.List_Reports->count(), 0);
        }
    }
};

QTEST_MAIN(tst_BudgetReviewsServer)
#include "tst_budgetreviewsserver.moc"
