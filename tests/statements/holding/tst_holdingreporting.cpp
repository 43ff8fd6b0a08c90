#include "FormMessages.h"
#include "TemplatePdf.h"
#include "TestDatabase.h"
#include "Unit_Fin_Module.h"
#include "UserRoles.h"
#include "XlsxCheck.h"
#include "controls/TreeModel.h"
#include "data/Session.h"
#include "data/Unit_Access.h"
#include "forms/ScriptedResponder.h"
#include "forms/Unit_Main_ExportTo.h"
#include "forms/Unit_Main_Pivot.h"
#include "holding/Unit_Fin_Ratios.h"
#include "holding/Unit_Fin_Reporting.h"
#include "session/Unit_Main_PrintManagement.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QListWidget>
#include <QRadioButton>
#include <QScopeGuard>
#include <QTest>
#include <QTreeView>

#include <functional>

using namespace UserRoles;

// Ratios read by the one evaluator and the holding report across companies, as an analyst of the holding
// runs it under the analyst's own role: every figure checked against an independent query of what was
// typed, and a second analyst opened to one company only sees that company alone.
class tst_HoldingReporting : public QObject
{
    Q_OBJECT

    const QString Password = QStringLiteral("Ramz-e-Holding-3");

private Q_SLOTS:
    void initTestCase()
    {
        TestDatabase::pCreate();
        QVERIFY(fRun(QStringLiteral(
            "INSERT INTO Tbl_Main_DefineCompany (CompanyID, NameCompany) VALUES (1, 'مادر') ON CONFLICT DO "
            "NOTHING;"
            "INSERT INTO Fin.Tbl_ShareHolderCompanies (RecNo, CompanyName, isParentCompany) VALUES (7, "
            "'هلدینگ', 1);"
            "INSERT INTO Fin.Tbl_MainCompanies VALUES (1, 'الف', 1, 7), (2, 'ب', 1, 7);"
            "INSERT INTO Fin.Tbl_ReportTemplate (RecNo, Company, Title, RefParent, ListOrder, HasManualData, "
            "SummaryType,"
            " isNegative, PrevIsNegative) VALUES (1, 1, 'ترازنامه', NULL, 1, 0, 0, NULL, NULL),"
            " (2, 1, 'دارایی جاری', 1, 1, 0, 1, 0, 0), (3, 1, 'نقد', 2, 1, 1, 0, 0, 0), (4, 1, 'موجودی "
            "کالا', 2, 2, 1, 0, 0, 0),"
            " (5, 1, 'بدهی جاری', 1, 2, 1, 0, 0, 0);"
            "INSERT INTO Fin.Tbl_Report (RecNo, RefMainCompany, Name, FiscalYear, PeriodType, "
            "StartPeriodDate,"
            " EndPeriodDate, PrevFiscalYear, baseType) VALUES (10, 1, 'سالانه', 1403, 3, '1403/01/01', "
            "'1403/12/30', 1402, 0),"
            " (20, 2, 'سالانه', 1403, 3, '1403/01/01', '1403/12/30', 1402, 1);"
            "SELECT Fin.SP_AddTemplateToItems(10); SELECT Fin.SP_AddTemplateToItems(20);"
            "INSERT INTO Fin.Tbl_RatioGroups VALUES (1, 'نقدینگی');"
            "INSERT INTO Fin.Tbl_Ratios VALUES (1, 1, 'نسبت جاری', '[دارایی جاری] / [بدهی جاری]',"
            " '[سال قبل -دارایی جاری] / [سال قبل -بدهی جاری]', 1400),"
            " (2, 1, 'نسبت آنی', '([دارایی جاری] - [موجودی کالا]) / [بدهی جاری]', '', 1400)")));
        // Both companies' amounts as typed: the first in rials, the second in millions of rials.
        const auto save = [](int report, const QString &values, const QString &previous) {
            const QString items =
                fValue(QStringLiteral("SELECT '{' || string_agg(RecNo::text, ',' ORDER BY RefTemplate) ||"
                                      " '}' FROM Fin.Tbl_ReportItems WHERE RefReport = ? AND"
                                      " HasManualData = 1"),
                       {report});
            return fRun(
                QStringLiteral("SELECT Fin.SP_SaveReportData(?, ?::integer[], ?::numeric[], ?::numeric[])"),
                {report, items, values, previous});
        };
        QVERIFY(save(10, QStringLiteral("{3000000, 1500000, 2000000}"),
                     QStringLiteral("{1000000, 1000000, 4000000}")));
        QVERIFY(save(20, QStringLiteral("{7, 5, 3}"), QStringLiteral("{1, 1, 1}")));
        Session.CompanyCode = 1;
        Session.FiscalYearName = QStringLiteral("1403");
        pSetRightsLookup([](int, int, int) { return true; });
        pAddUser(50, QStringLiteral("تحلیلگر هلدینگ"), Password, {5040, 5044});
        pAddUser(51, QStringLiteral("تحلیلگر الف"), Password, {5040, 5044});
        QVERIFY(fRun(QStringLiteral(
            "INSERT INTO Fin.Tbl_UserCompanyAccess VALUES (50, 1, 1), (50, 1, 2), (51, 1, 1)")));
        ScriptedResponder::start();
    }
    void cleanupTestCase()
    {
        ScriptedResponder::stop();
        pRestoreInstallation();
        pDropRoles();
        TestDatabase::pDrop();
    }

    // Print management lists the holding's prints under their codes, each with its shipped template.
    void holdingPrintCodes()
    {
        pRegisterStatementsModule();
        pConfigAllPrintTables();
        const QStringList rows =
            fValue(
                QStringLiteral("SELECT string_agg(Code || ':' || FormName, ' ' ORDER BY Code) FROM "
                               "Tbl_Main_PrintManagement WHERE Company = 1 AND Code BETWEEN 4700 AND 4799"))
                .split(u' ');
        QCOMPARE(rows.size(), 9);
        QVERIFY2(rows.contains(QStringLiteral("4703:Rep_Fin_FullAllowanceMember")),
                 qPrintable(rows.join(u' ')));
        QVERIFY(rows.contains(QStringLiteral("4700:Rep_Fin_ReportTemplate")));
        for (const QString &row : rows)
            QVERIFY2(QDir(qEnvironmentVariable("TARVANEL_REPORTS")).exists(row.section(u':', 1) + ".fr3"),
                     qPrintable(row));
    }

    void ratioFormulasReadByTheEvaluator_data()
    {
        QTest::addColumn<QString>("formula");
        QTest::addColumn<QString>("value"); // empty: no value; "!" refused when read
        QTest::newRow("quotient") << "[الف] / [ب]"
                                  << "1.50000000";
        QTest::newRow("precedence") << "[الف] + [ب] * 2"
                                    << "7.00000000";
        QTest::newRow("previous year") << "[سال قبل -الف] - [الف]"
                                       << "2.00000000";
        QTest::newRow("division by zero") << "[الف] / ([ب] - 2)"
                                          << "";
        QTest::newRow("same line twice") << "[الف][الف]"
                                         << "!";
        QTest::newRow("unclosed") << "[الف / 2"
                                  << "!";
        QTest::newRow("text after") << "[الف]); DROP TABLE x; --"
                                    << "!";
    }
    void ratioFormulasReadByTheEvaluator()
    {
        QFETCH(QString, formula);
        QFETCH(QString, value);
        QString error;
        const std::optional<FinRatioFormula> parsed = fFinParseRatio(formula, &error);
        if (value == QLatin1String("!")) {
            QVERIFY(!parsed);
            QVERIFY(error.startsWith(QStringLiteral("فرمول نسبت مالی نامعتبر است")));
            return;
        }
        QVERIFY2(parsed, qPrintable(error));
        const QHash<QString, QPair<std::optional<Exact>, std::optional<Exact>>> lines{
            {QStringLiteral("الف"), {Exact(*Decimal::fromText(u"3")), Exact(*Decimal::fromText(u"5"))}},
            {QStringLiteral("ب"), {Exact(*Decimal::fromText(u"2")), std::nullopt}}};
        const std::optional<Exact> result = fFinEvaluateRatio(*parsed, lines);
        QCOMPARE(result ? result->toText(8) : QString(), value);
    }

    // The analyst of the holding runs the ratio report over both companies, in rials.
    void ratioReportAcrossCompanies()
    {
        QCOMPARE(fConnectAs(1, 50, Password), QString());
        Session.UserCode = 50;
        TForm_Fin_Reporting report(true);
        report.pTick(report.CheckList_RatioGroups, 1);
        report.pTick(report.CheckList_Companies, 1);
        report.pTick(report.CheckList_Companies, 2);
        report.ComboBox_Base->setCurrentIndex(0);
        QVERIFY(report.fOpenReport());
        const PivotModel &m = *report.Model;
        // An independent reading: the typed amounts in rials, each company's quotient.
        const QString expected =
            fValue(QStringLiteral("SELECT string_agg(c.CompanyName || ' ' || round(sum_cur / debt, 4) || ' ' "
                                  "|| round((sum_cur - stock) / debt, 4),"
                                  " ', ' ORDER BY c.CompanyName) FROM (SELECT r.RefMainCompany, sum(d.Value "
                                  "* power(10::numeric, 6 * r.baseType))"
                                  " FILTER (WHERE i.RefTemplate IN (3, 4)) AS sum_cur, sum(d.Value * "
                                  "power(10::numeric, 6 * r.baseType)) FILTER"
                                  " (WHERE i.RefTemplate = 4) AS stock, sum(d.Value * power(10::numeric, 6 * "
                                  "r.baseType)) FILTER (WHERE"
                                  " i.RefTemplate = 5) AS debt FROM Fin.Tbl_Report r JOIN "
                                  "Fin.Tbl_ReportItems i ON i.RefReport = r.RecNo JOIN"
                                  " Fin.Tbl_ReportData d ON d.RefReportItem = i.RecNo GROUP BY "
                                  "r.RefMainCompany) x JOIN Fin.View_Companies c ON"
                                  " c.RecNo = x.RefMainCompany"));
        QStringList shown;
        for (const QString company : {QStringLiteral("الف"), QStringLiteral("ب")})
            shown << company + u' ' + Exact(m.fSum({company}, {QStringLiteral("نسبت جاری")}, 0)).toText(4) +
                         u' ' + Exact(m.fSum({company}, {QStringLiteral("نسبت آنی")}, 0)).toText(4);
        QCOMPARE(shown.join(QStringLiteral(", ")), expected);
        QCOMPARE(shown.join(QStringLiteral(", ")), QStringLiteral("الف 2.2500 1.5000, ب 4.0000 2.3333"));
        // A sum of ratios means nothing: two companies' rows and each ratio's column, no totals.
        QCOMPARE(m.rowCount(), 2);
        QCOMPARE(m.columnCount(), 3);
        for (int row = 0; row < m.rowCount(); ++row)
            QVERIFY(m.index(row, 0).data().toString() != QStringLiteral("جمع کل"));
        // The pivot's workbook holds the ratios as shown and no total.
        {
            TForm_Main_ExportTo window;
            window.vShowExcel = false;
            window.ADOExportGridPivot(report.Model, report.windowTitle(), report.windowTitle());
            const QString file = window.pExportDBGridPivot();
            QVERIFY(!file.isEmpty());
            const QJsonObject all =
                XlsxCheck::fSheet(XlsxCheck::fReadBack(file), 0).value(QStringLiteral("cells")).toObject();
            QStringList cells;
            for (auto c = all.begin(); c != all.end(); ++c)
                cells << c.value().toObject().value(QStringLiteral("v")).toVariant().toString();
            QVERIFY2(cells.contains(QStringLiteral("الف")) && cells.contains(QStringLiteral("ب")),
                     qPrintable(cells.join(u'|')));
            QVERIFY(!cells.contains(QStringLiteral("جمع کل")) && !cells.contains(QStringLiteral("جمع")));
            QVERIFY(!cells.contains(QStringLiteral("6.25")));
            QFile::remove(file);
        }
        // The shipped ratio template prints each company's ratios, this year's and last year's.
        QCOMPARE(report.fReportName(), QStringLiteral("Rep_Fin_RatioReport1"));
        QCOMPARE(report.fTemplateName(), QStringLiteral("Rep_Fin_RatioReport"));
        QCOMPARE(printed(QStringLiteral("Rep_Fin_RatioReport"), report.ADO_Result),
                 fPrintTexts(QStringLiteral("Rep_Fin_RatioReport")));
        pRestoreInstallation();
    }

private:
    // The expected texts the template's print over the rows shows; the whole print when one is missing.
    static QStringList printed(const QString &templateName, const DataSet &rows)
    {
        const QString text = fTemplatePdfText(templateName, rows);
        QStringList found;
        for (const QString &expected : fPrintTexts(templateName))
            if (text.contains(expected)) found << expected;
        if (found.size() < fPrintTexts(templateName).size()) found << text;
        return found;
    }
    // What each shipped template must show of the runs below.
    static QStringList fPrintTexts(const QString &templateName)
    {
        return templateName == QLatin1String("Rep_Fin_RatioReport")
                   ? QStringList{QStringLiteral("2.25"),
                                 QStringLiteral("1.5"),
                                 QStringLiteral("4"),
                                 QStringLiteral("2.3333"),
                                 fFoldedText(QStringLiteral("نسبت جاری")),
                                 fFoldedText(QStringLiteral("گزارش نسبتهای مالی"))}
                   : QStringList{QStringLiteral("4.5"), QStringLiteral("12"),
                                 fFoldedText(QStringLiteral("دارایی جاری")),
                                 fFoldedText(QStringLiteral("گزارش صورت مالی"))};
    }

private Q_SLOTS:
    // A layout is kept per user under the report's choices: the same choices bring it back, another
    // level has its own; an empty pivot keeps nothing.
    void layoutKeptPerChoices()
    {
        QCOMPARE(fConnectAs(1, 50, Password), QString());
        Session.UserCode = 50;
        const PivotLayout mine{{QStringLiteral("CompanyName")}, {}, {QStringLiteral("Value")}};
        {
            TForm_Fin_Reporting report(false);
            report.pStoreLayout(); // nothing run: nothing kept
            report.Radio_All->setChecked(true);
            QVERIFY(report.fOpenReport());
            QCOMPARE(report.fReportName(), QStringLiteral("Rep_Fin_CompanyReport1_4"));
            // The statement print: both companies' current assets in millions of rials.
            QCOMPARE(printed(QStringLiteral("Rep_Fin_CompanyReport"), report.ADO_Result),
                     fPrintTexts(QStringLiteral("Rep_Fin_CompanyReport")));
            report.Model->setLayout(mine);
            report.Model->pRefresh(QString(), QString());
            QCOMPARE(report.Model->rowCount(), 3); // two companies and the total
            report.close();
        }
        {
            TForm_Fin_Reporting report(false);
            report.Radio_All->setChecked(true);
            QVERIFY(report.fLoadLayout());
            QCOMPARE(report.Model->layout(), mine);
            // A run keeps the layout shown.
            QVERIFY(report.fOpenReport());
            QCOMPARE(report.Model->layout(), mine);
            report.pRebuild();
            QCOMPARE(report.Model->layout().rows,
                     (QStringList{QStringLiteral("LineCode"), QStringLiteral("LineTitle")}));
            report.ComboBox_Level->setCurrentIndex(2);
            QVERIFY(!report.fLoadLayout());
        }
        // Another user does not see the first one's layout.
        QCOMPARE(fConnectAs(1, 51, Password), QString());
        Session.UserCode = 51;
        {
            TForm_Fin_Reporting report(false);
            QVERIFY(!report.fLoadLayout());
        }
        pRestoreInstallation();
    }

    // The template tree beside the choices shows the levels the report takes (and keeps the fourth's in the
    // ratio report), the chosen node's level and title under it; a root under its summary title when that
    // is the one it prints.
    void templateTreeToTheLevel_data()
    {
        QTest::addColumn<bool>("ratio");
        QTest::addColumn<int>("level");
        QTest::addColumn<QStringList>("shown");
        const QStringList all{QStringLiteral("ترازنامه"),  QStringLiteral("دارایی جاری"),
                              QStringLiteral("نقد"),       QStringLiteral("موجودی کالا"),
                              QStringLiteral("بدهی جاری"), QStringLiteral("جمع صورت سود")};
        QTest::newRow("first") << false << 0 << QStringList{all[0], all[5]};
        QTest::newRow("second") << false << 1 << QStringList{all[0], all[1], all[4], all[5]};
        QTest::newRow("third") << false << 2 << all;
        QTest::newRow("opened") << false << -1 << all;
        QTest::newRow("ratios") << true << -1 << all;
    }
    void templateTreeToTheLevel()
    {
        QFETCH(bool, ratio);
        QFETCH(int, level);
        QFETCH(QStringList, shown);
        QVERIFY(fRun(QStringLiteral(
            "INSERT INTO Fin.Tbl_ReportTemplate (RecNo, Company, Title, RefParent, ListOrder, HasManualData, "
            "SummaryType, SummaryTitle, SummaryTitleVisible) VALUES (8, 1, 'صورت سود', NULL, 2, 0, 1, "
            "'جمع صورت سود', 1)")));
        const auto drop =
            qScopeGuard([] { fRun(QStringLiteral("DELETE FROM Fin.Tbl_ReportTemplate WHERE RecNo = 8")); });
        QCOMPARE(fConnectAs(1, 50, Password), QString());
        Session.UserCode = 50;
        TForm_Fin_Reporting report(ratio);
        if (level >= 0) report.ComboBox_Level->setCurrentIndex(level);
        QStringList titles;
        const std::function<void(const QModelIndex &)> walk = [&](const QModelIndex &parent) {
            for (int row = 0; row < report.Model_Template->rowCount(parent); ++row) {
                if (report.Tree_Template->isRowHidden(row, parent)) continue;
                const QModelIndex node = report.Model_Template->index(row, 0, parent);
                titles << node.data().toString();
                walk(node);
            }
        };
        walk({});
        QCOMPARE(titles, shown);
        QCOMPARE(report.Label_Node->text(), QString());
        const QModelIndex cash = report.Model_Template->fIndexOfKey(3);
        report.Tree_Template->setCurrentIndex(cash);
        QCOMPARE(report.Label_Node->text(), QStringLiteral(" سطح 3. نود انتخابی: \"نقد\""));
        report.Tree_Template->setCurrentIndex(report.Model_Template->fIndexOfKey(8));
        QCOMPARE(report.Label_Node->text(), QStringLiteral(" سطح 1. نود انتخابی: \"جمع صورت سود\""));
        pRestoreInstallation();
    }

    // The statement report: the lines' sums per company on the server, in millions of rials.
    void statementReportAndWhoSeesIt()
    {
        for (int user : {50, 51}) {
            QCOMPARE(fConnectAs(1, user, Password), QString());
            Session.UserCode = user;
            TForm_Fin_Reporting report(false);
            report.Radio_All->setChecked(true);
            QVERIFY(report.fOpenReport());
            const PivotModel &m = *report.Model;
            QStringList companies;
            for (const QStringList &column : m.columnKeys())
                companies << column.join(u'/');
            const QStringList seen = user == 50 ? QStringList{QStringLiteral("الف"), QStringLiteral("ب")}
                                                : QStringList{QStringLiteral("الف")};
            QCOMPARE(companies, seen);
            QCOMPARE(Exact(m.fSum({QStringLiteral("0001.0001"), QStringLiteral("دارایی جاری")},
                                  {QStringLiteral("الف")}, 0))
                         .toText(4),
                     QStringLiteral("4.5000"));
            if (user == 50)
                QCOMPARE(Exact(m.fSum({QStringLiteral("0001.0001"), QStringLiteral("دارایی جاری")},
                                      {QStringLiteral("ب")}, 0))
                             .toText(4),
                         QStringLiteral("12.0000"));
            pRestoreInstallation();
        }
    }
};

QTEST_MAIN(tst_HoldingReporting)
#include "tst_holdingreporting.moc"
