#include "FormMessages.h"
#include "TemplatePdf.h"
#include "TestDatabase.h"
#include "UserRoles.h"
#include "controls/MyEdit.h"
#include "data/DataSet.h"
#include "data/Registry.h"
#include "data/Session.h"
#include "data/Unit_Access.h"
#include "holding/Unit_Fin_Report.h"
#include "holding/Unit_Fin_ReportData.h"
#include "holding/Unit_Fin_ReportTemplate.h"

#include <QAction>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>
#include <QTabBar>
#include <QTest>

using namespace UserRoles;

// Company statements typed by hand against their copy of the template tree: the period dates, the copy
// taken again without doubling, the totals a clerk sees as amounts are typed and those the server stores,
// repeated lines, and a user who sees only the company opened to that user, by direct SQL too.
class tst_HoldingStatements : public QObject
{
    Q_OBJECT

    const QString Password = QStringLiteral("Ramz-e-Holding-2");

    static QString stored(int report, const QString &title)
    {
        return fValue(
            QStringLiteral(
                "SELECT coalesce(d.Value::text, '-') || '/' || coalesce(d.PrevValue::text, '-')"
                " FROM Fin.Tbl_ReportItems i LEFT JOIN Fin.Tbl_ReportData d ON d.RefReportItem = i.RecNo"
                " WHERE i.RefReport = ? AND i.Title = ?"),
            {report, title});
    }

private Q_SLOTS:
    void initTestCase()
    {
        TestDatabase::pCreate();
        QVERIFY(fRun(QStringLiteral(
            "INSERT INTO Tbl_Main_DefineCompany (CompanyID, NameCompany) VALUES (1, 'مادر') ON CONFLICT DO "
            "NOTHING;"
            "INSERT INTO Fin.Tbl_ShareHolderCompanies (RecNo, CompanyName, isParentCompany, "
            "StartFiscalYearMonth)"
            " VALUES (7, 'هلدینگ مادر', 1, 1);"
            "INSERT INTO Fin.Tbl_MainCompanies VALUES (1, 'فرعی یک', 1, 7), (2, 'فرعی دو', 4, 7);"
            // A sheet, a heading with a total, two lines of opposite signs, a line without a sign, a line
            // repeating the heading's total, and a note under the first line.
            "INSERT INTO Fin.Tbl_ReportTemplate (RecNo, Company, Title, RefParent, ListOrder, HasManualData,"
            " SummaryType, SummaryTitle, SummaryTitleVisible, isNegative, PrevIsNegative, isNote, RefData) "
            "VALUES"
            " (1, 1, 'ترازنامه', NULL, 1, 0, 0, NULL, 0, NULL, NULL, 0, NULL),"
            " (2, 1, 'دارایی ها', 1, 1, 0, 1, 'جمع دارایی ها', 1, 0, 0, 0, NULL),"
            " (3, 1, 'موجودی نقد', 2, 1, 1, 0, NULL, 0, 0, 0, 0, NULL),"
            " (4, 1, 'ذخیره مطالبات', 2, 2, 1, 0, NULL, 0, 1, 1, 0, NULL),"
            " (5, 1, 'اقلام زیر خط', 2, 3, 1, 0, NULL, 0, NULL, NULL, 0, NULL),"
            " (6, 1, 'جمع دارایی ها (تکرار)', 1, 2, 1, 0, NULL, 0, 0, 0, 0, 2),"
            " (7, 1, 'یادداشت نقد', 3, 1, 0, 1, 'جمع یادداشت', 1, NULL, NULL, 1, NULL),"
            " (8, 1, 'صندوق', 7, 1, 1, 0, NULL, 0, NULL, NULL, 1, NULL),"
            " (9, 1, 'بانک', 7, 2, 1, 0, NULL, 0, 0, 0, 1, NULL)")));
        Session.CompanyCode = 1;
        Session.UserCode = 1;
        Session.FiscalYearName = QStringLiteral("1403");
        Session.FiscalYearStart = QStringLiteral("1403/01/01");
        pSetRightsLookup([](int, int, int) { return true; });
        QVERIFY(
            fRun(QStringLiteral("INSERT INTO Tbl_Main_DefineUser (UserID, Company, UserName, Active) VALUES"
                                " (1, 1, 'تحلیلگر', 1) ON CONFLICT DO NOTHING;"
                                "INSERT INTO Fin.Tbl_UserCompanyAccess VALUES (1, 1, 1), (1, 1, 2)")));
        ScriptedResponder::start();
    }
    void cleanupTestCase()
    {
        ScriptedResponder::stop();
        pRestoreInstallation();
        pDropRoles();
        TestDatabase::pDrop();
    }

    void periodDates_data()
    {
        QTest::addColumn<int>("month");
        QTest::addColumn<int>("year");
        QTest::addColumn<PeriodType>("period");
        QTest::addColumn<QString>("dates");
        QTest::newRow("from Farvardin, a year")
            << 1 << 1402 << PeriodType::Year << "1402/01/01 1402/12/29 1401/01/01 1401/12/29";
        QTest::newRow("from Farvardin, six months")
            << 1 << 1402 << PeriodType::SixMonths << "1402/01/01 1402/06/31 1401/01/01 1401/06/31";
        QTest::newRow("from Tir, three months")
            << 4 << 1402 << PeriodType::ThreeMonths << "1401/04/01 1401/06/31 1400/04/01 1400/06/31";
        QTest::newRow("from Tir, a year")
            << 4 << 1402 << PeriodType::Year << "1401/04/01 1402/03/31 1400/04/01 1401/03/31";
    }
    void periodDates()
    {
        QFETCH(int, month);
        QFETCH(int, year);
        QFETCH(PeriodType, period);
        QFETCH(QString, dates);
        QCOMPARE(TForm_Fin_Report::fPeriodDates(month, year, period).join(u' '), dates);
    }

    // A node made under a note is a note whatever its tab; a node that is its own ancestor is refused.
    void templateNodesUnderTheirRules()
    {
        TForm_Fin_ReportTemplate editor;
        QVERIFY(editor.ADO_ReportItems.locate({QStringLiteral("RecNo")}, {7}));
        editor.AclNew->trigger();
        QVERIFY(editor.fEditing());
        QCOMPARE(editor.ComboBox_Parent->currentText(), QStringLiteral("یادداشت نقد"));
        QCOMPARE(editor.SpinBox_ListOrder->value(), 3);
        editor.MyEdit_Title->setText(QStringLiteral("تنخواه"));
        editor.AclOk->trigger();
        QVERIFY(!editor.fEditing());
        QCOMPARE(fValue(QStringLiteral(
                     "SELECT isNote || '/' || RefParent || '/' || HasData FROM Fin.Tbl_ReportTemplate"
                     " WHERE Title = 'تنخواه'")),
                 QStringLiteral("1/7/1"));
        QVERIFY(!fRun(QStringLiteral("UPDATE Fin.Tbl_ReportTemplate SET RefParent = 8 WHERE RecNo = 7")));
        QVERIFY(!fRun(QStringLiteral("UPDATE Fin.Tbl_ReportTemplate SET RefData = 6 WHERE RecNo = 2")));
        QVERIFY(fRun(QStringLiteral("DELETE FROM Fin.Tbl_ReportTemplate WHERE Title = 'تنخواه'")));
    }

    // Typed 1,200 and 200 of opposite signs give 1,000; the line without a sign stays out of the total, the
    // repeating line follows the total; the note's lines are all added and its total goes to its line.
    void typedAmountsAndTheirTotals()
    {
        QVERIFY(fRun(
            QStringLiteral("INSERT INTO Fin.Tbl_Report (RecNo, RefMainCompany, Name, FiscalYear, PeriodType,"
                           " StartPeriodDate, EndPeriodDate, PrevFiscalYear, baseType) VALUES"
                           " (10, 1, 'سالانه', 1403, 3, '1403/01/01', '1403/12/30', 1402, 1),"
                           " (20, 2, 'سالانه', 1403, 3, '1402/04/01', '1403/03/31', 1402, 0)")));
        QCOMPARE(fValue(QStringLiteral("SELECT Fin.SP_AddTemplateToItems(10)")), QStringLiteral("9"));
        QCOMPARE(fValue(QStringLiteral("SELECT Fin.SP_AddTemplateToItems(10)")), QStringLiteral("0"));
        QCOMPARE(fValue(QStringLiteral("SELECT Fin.SP_AddTemplateToItems(20)")), QStringLiteral("9"));

        TForm_Fin_ReportData form(true, 10);
        QCOMPARE(form.PageControl->count(), 1);
        FinStatementPage *page = form.vPages.first();
        const auto item = [&form](const QString &title) {
            for (const FinStatementItem &i : form.vItems)
                if (i.title == title) return i.recNo;
            return 0;
        };
        QVERIFY(page->vCurrent.value(item(QStringLiteral("موجودی نقد")))->isReadOnly());
        form.AclEdit->trigger();
        QVERIFY(!page->vCurrent.value(item(QStringLiteral("موجودی نقد")))->isReadOnly());
        QVERIFY(page->vCurrent.value(item(QStringLiteral("جمع دارایی ها (تکرار)")))->isReadOnly());
        page->pSetText(item(QStringLiteral("موجودی نقد")), false, QStringLiteral("1,200"));
        page->pSetText(item(QStringLiteral("ذخیره مطالبات")), false, QStringLiteral("200"));
        page->pSetText(item(QStringLiteral("اقلام زیر خط")), false, QStringLiteral("55"));
        page->pSetText(item(QStringLiteral("موجودی نقد")), true, QStringLiteral("-1500"));
        QCOMPARE(page->vSumCurrent.value(item(QStringLiteral("دارایی ها")))->text(), QStringLiteral("1,000"));
        QCOMPARE(page->vSumPrevious.value(item(QStringLiteral("دارایی ها")))->text(),
                 QStringLiteral("-1,500"));
        QCOMPARE(page->vCurrent.value(item(QStringLiteral("جمع دارایی ها (تکرار)")))->text(),
                 QStringLiteral("1,000"));
        form.AclOk->trigger();
        QVERIFY(!form.fEditing());
        QCOMPARE(stored(10, QStringLiteral("دارایی ها")), QStringLiteral("1000/-1500"));
        QCOMPARE(stored(10, QStringLiteral("جمع دارایی ها (تکرار)")), QStringLiteral("1000/-1500"));
        QCOMPARE(stored(10, QStringLiteral("ذخیره مطالبات")), QStringLiteral("200/-"));

        // The note: its lines without a sign are added; what it stored becomes the line's amount.
        TForm_Fin_NoteData note(item(QStringLiteral("یادداشت نقد")), QStringLiteral("یادداشت نقد"),
                                QStringLiteral("10"));
        note.vPage->pSetText(item(QStringLiteral("صندوق")), false, QStringLiteral("700"));
        note.vPage->pSetText(item(QStringLiteral("بانک")), false, QStringLiteral("-50"));
        QCOMPARE(note.vPage->vSumCurrent.value(item(QStringLiteral("یادداشت نقد")))->text(),
                 QStringLiteral("650"));
        QVERIFY(note.fStore());
        QCOMPARE(stored(10, QStringLiteral("یادداشت نقد")), QStringLiteral("650/0"));
        // Stored totals equal an independent reading of the tree.
        QCOMPARE(fValue(QStringLiteral("SELECT sum(CASE c.isNegative WHEN 1 THEN -d.Value WHEN 0 THEN "
                                       "d.Value END) FROM Fin.Tbl_ReportItems c"
                                       " JOIN Fin.Tbl_ReportData d ON d.RefReportItem = c.RecNo WHERE "
                                       "c.RefReport = 10 AND c.RefParent = 2")),
                 QStringLiteral("1000"));
        // Amounts of a line that takes none by hand are refused.
        QVERIFY(
            !fRun(QStringLiteral(
                      "SELECT Fin.SP_SaveReportData(10, ARRAY[?::integer], ARRAY[5::numeric], ARRAY[NULL::numeric])"),
                  {item(QStringLiteral("دارایی ها"))}));
    }

    // A sheet's lines as laid out: each year's sign, the years over every block of typed lines, the rule
    // over a total and the closing one under it where the item asks; a title opens the statement's items
    // on it (right 5064) unless the window was opened from there; the sheet is designed under its caption.
    void sheetLaidOutAndItsTitlesOpenTheItems()
    {
        TForm_Fin_ReportData form(false, 10);
        const auto label = [&form](const QString &name) { return form.findChild<QLabel *>(name); };
        QCOMPARE(label(QStringLiteral("lblCurr_4"))->text() + label(QStringLiteral("lblPrev_4"))->text() +
                     label(QStringLiteral("lblCurr_3"))->text() + label(QStringLiteral("lblPrev_3"))->text(),
                 QStringLiteral("--++"));
        QCOMPARE(label(QStringLiteral("lblPrev_4"))->styleSheet(), QStringLiteral("color: red"));
        QStringList years;
        for (const QLabel *header : form.findChildren<QLabel *>())
            if (header->objectName().startsWith(QStringLiteral("lblFiscalYear_")))
                years << header->objectName() + u'=' + header->text();
        years.sort();
        QCOMPARE(years, (QStringList{QStringLiteral("lblFiscalYear_3_0=1403"),
                                     QStringLiteral("lblFiscalYear_3_1=1402"),
                                     QStringLiteral("lblFiscalYear_6_0=1403"),
                                     QStringLiteral("lblFiscalYear_6_1=1402")}));
        QVERIFY(form.findChild<QFrame *>(QStringLiteral("LineSum_2")));
        QVERIFY(!form.findChild<QFrame *>(QStringLiteral("LineFooter_2")));
        QVERIFY(fRun(
            QStringLiteral("UPDATE Fin.Tbl_ReportItems SET HasSummaryUnderline = 1 WHERE RefReport = 10 AND "
                           "RefTemplate = 2")));
        form.pGenerate();
        QVERIFY(form.findChild<QFrame *>(QStringLiteral("LineFooter_2")));
        QVERIFY(fRun(
            QStringLiteral("UPDATE Fin.Tbl_ReportItems SET HasSummaryUnderline = 0 WHERE RefReport = 10")));

        ScriptedResponder::clear();
        QTest::mouseClick(label(QStringLiteral("lbl_3")), Qt::LeftButton);
        QCOMPARE(ScriptedResponder::shownSummaries(),
                 QStringList{QStringLiteral("Form: ریز ساختار صورت مالي ورود اطلاعات صورت مالي فرعی یک")});
        pSetRightsLookup([](int, int, int right) { return right != 5064; });
        ScriptedResponder::clear();
        QTest::mouseClick(label(QStringLiteral("lbl_3")), Qt::LeftButton);
        QCOMPARE(fShownMessages().join(u'\n'),
                 QStringLiteral("کاربر اجازه ريز ساختار صورت مالي اطلاعات را ندارد."));
        pSetRightsLookup([](int, int, int) { return true; });
        {
            TForm_Fin_ReportData fromItems(true, 10);
            ScriptedResponder::clear();
            QTest::mouseClick(fromItems.findChild<QLabel *>(QStringLiteral("lbl_3")), Qt::LeftButton);
            QVERIFY(ScriptedResponder::shown().isEmpty());
        }

        const auto designed = std::make_shared<QString>();
        Registry::pRegisterHook(
            QStringLiteral("pReportDesignQuery"), [designed](const QVariantList &arguments) {
                *designed = arguments.value(0).toString() + u'|' + arguments.value(1).toString();
                return QVariant();
            });
        form.findChild<QAction *>(QStringLiteral("AclPrintSetup"))->trigger();
        QCOMPARE(*designed, QStringLiteral("Rep_Fin_CompanyReport|صورت مالی شرکت"));
    }

    // The template tree and a statement's items print in tree order, each title under its parent; the
    // active sheet of the typed amounts prints with its totals through the company report's template.
    void treesAndSheetsPrinted()
    {
        TForm_Fin_ReportTemplate editor;
        editor.pReadPrintRows();
        QStringList titles;
        for (int r = 0; r < editor.ADO_Print.recordCount(); ++r)
            titles << editor.ADO_Print.valueAt(r, QStringLiteral("Title")).toString();
        QCOMPARE(titles.join(u'|'),
                 QStringLiteral("ترازنامه|    دارایی ها|        موجودی نقد|            یادداشت نقد|"
                                "                صندوق|                بانک|        ذخیره مطالبات|"
                                "        اقلام زیر خط|    جمع دارایی ها (تکرار)"));
        QCOMPARE(editor.ADO_Print.valueAt(6, QStringLiteral("Sign")).toString(), QStringLiteral("کاهنده"));
        QCOMPARE(editor.vPrintActions.size(), 3);
        const QString tree = fTemplatePdfText(QStringLiteral("Rep_Fin_ReportTemplate"), editor.ADO_Print);
        for (const QString &expected : {QStringLiteral("ساختار صورت مالي"), QStringLiteral("ذخیره مطالبات"),
                                        QStringLiteral("جمع دارایی ها")})
            QVERIFY2(tree.contains(fFoldedText(expected)), qPrintable(expected + u' ' + tree));

        TForm_Fin_ReportItems items(10, QStringLiteral("سالانه"), 1);
        items.pReadPrintRows();
        QCOMPARE(items.ADO_Print.recordCount(), 9);

        TForm_Fin_ReportData form(true, 10);
        form.pReadPrintRows();
        QStringList lines;
        for (int r = 0; r < form.ADO_Print.recordCount(); ++r)
            lines << form.ADO_Print.valueAt(r, QStringLiteral("LineTitle")).toString().trimmed() + u'=' +
                         (form.ADO_Print.valueAt(r, QStringLiteral("Value")).isNull()
                              ? QStringLiteral("-")
                              : form.ADO_Print.valueAt(r, QStringLiteral("Value")).toString());
        QCOMPARE(lines.mid(0, 3), (QStringList{QStringLiteral("ترازنامه=-"), QStringLiteral("دارایی ها=1000"),
                                               QStringLiteral("موجودی نقد=1200")}));
        QCOMPARE(form.fPrintTemplate(), QStringLiteral("Rep_Fin_CompanyReport"));
        const QString sheet = fTemplatePdfText(form.fPrintTemplate(), form.ADO_Print);
        for (const QString &expected : {QStringLiteral("موجودی نقد"), QStringLiteral("1,200")})
            QVERIFY2(sheet.contains(fFoldedText(expected)), qPrintable(expected + u' ' + sheet));
    }

    // The second company's statement holds its own amounts, entered by hand as well.
    void secondCompanyEntered()
    {
        const QString items =
            fValue(QStringLiteral("SELECT string_agg(RecNo::text, ',' ORDER BY RefTemplate) FROM"
                                  " Fin.Tbl_ReportItems WHERE RefReport = 20 AND RefTemplate IN (3, 4)"));
        QVERIFY(fRun(
            QStringLiteral("SELECT Fin.SP_SaveReportData(20, '{%1}', '{3000000, 500000}', '{NULL, 100}')")
                .arg(items)));
        QCOMPARE(stored(20, QStringLiteral("دارایی ها")), QStringLiteral("2500000/-100"));
    }

    // A user opened to the first company only sees nothing of the second, whatever SQL the user writes,
    // and cannot write there.
    void aUserSeesOnlyTheCompanyOpenedToThem()
    {
        pAddUser(40, QStringLiteral("تحلیلگر یک"), Password,
                 {5027, 5028, 5029, 5032, 5033, 5066, 5067, 5068});
        QVERIFY(fRun(QStringLiteral("INSERT INTO Fin.Tbl_UserCompanyAccess VALUES (40, 1, 1)")));
        QCOMPARE(fConnectAs(1, 40, Password), QString());
        QString value;
        const auto read = [&value](const QString &sql) {
            const QString error = fUserMessage(sql, {}, &value);
            return error.isEmpty() ? value : QStringLiteral("<") + error + QStringLiteral(">");
        };
        QCOMPARE(read(QStringLiteral("SELECT string_agg(RefMainCompany::text, ',') FROM Fin.Tbl_Report")),
                 QStringLiteral("1"));
        QCOMPARE(read(QStringLiteral("SELECT count(*) FROM Fin.Tbl_ReportItems WHERE RefReport = 20")),
                 QStringLiteral("0"));
        QCOMPARE(read(QStringLiteral(
                     "SELECT count(*) FROM Fin.Tbl_ReportData d WHERE NOT EXISTS (SELECT 1 FROM"
                     " Fin.Tbl_ReportItems i WHERE i.RecNo = d.RefReportItem AND i.RefReport = 10)")),
                 QStringLiteral("0"));
        QCOMPARE(read(QStringLiteral(
                     "SELECT count(*) FROM Fin.Fun_RatioOperands(1403, 3, '{-1}', '{-1}', false, false, 0)"
                     " WHERE CompanyKey = 2")),
                 QStringLiteral("0"));
        QCOMPARE(fUserMessage(QStringLiteral("UPDATE Fin.Tbl_ReportData SET Value = 1")), QString());
        QCOMPARE(fUserMessage(QStringLiteral("SELECT Fin.SP_SaveReportData(20, '{}', '{}', '{}')")),
                 QStringLiteral("صورت مالی یافت نشد"));
        QVERIFY(!fUserMessage(
                     QStringLiteral("INSERT INTO Fin.Tbl_Report (RecNo, RefMainCompany, Name, FiscalYear,"
                                    " StartPeriodDate, EndPeriodDate) VALUES (30, 2, 'x', 1403, '1403/01/01',"
                                    " '1403/12/30')"))
                     .isEmpty());
        QCOMPARE(read(QStringLiteral("DELETE FROM Fin.Tbl_Report WHERE RecNo = 20 RETURNING 1")), QString());
        pRestoreInstallation();
        QCOMPARE(fValue(QStringLiteral("SELECT count(*) FROM Fin.Tbl_Report WHERE RecNo = 20")),
                 QStringLiteral("1"));
        QCOMPARE(stored(20, QStringLiteral("دارایی ها")), QStringLiteral("2500000/-100"));
    }
};

QTEST_MAIN(tst_HoldingStatements)
#include "tst_holdingstatements.moc"
