#include "TestDatabase.h"
#include "Unit_Bud_Main.h"
#include "XlsxCheck.h"
#include "chart/Unit_Acc_ChartExchange.h"
#include "chart/Unit_Acc_DefineEmployee.h"
#include "coding/Unit_Bud_CodingForms.h"
#include "controls/MyDBGrid.h"
#include "controls/MyEdit.h"
#include "controls/TreeModel.h"
#include "data/DataSet.h"
#include "data/Registry.h"
#include "data/Session.h"
#include "data/Unit_Access.h"
#include "data/Unit_Sql.h"
#include "data/Unit_XlsxReader.h"
#include "data/Unit_XlsxWriter.h"
#include "forms/ScriptedResponder.h"
#include "report/ReportEngine.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeView>

namespace {
bool run(const QString &sql, const QVariantList &values = {})
{
    if (fExecSQL(sql, values)) return true;
    qWarning("%s: %s", qPrintable(sql), qPrintable(fLastSqlError()));
    return false;
}

QString rows(const QString &sql)
{
    return fSqlValue(
        QStringLiteral("SELECT coalesce(string_agg(x, ',' ORDER BY x), '') FROM (%1) s").arg(sql));
}

// Types the text key by key, as the keyboard gives it (the Persian forms of yeh and kaf).
void pTypeKeys(QWidget *edit, const QString &text)
{
    for (const QChar c : text) {
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
        QApplication::sendEvent(edit, &press);
    }
}

// A workbook written by openpyxl: the captions in row 3 and the rows from row 4 (Python literals), read back
// as the import reads it.
XlsxSheet fWorkbook(const QString &captions, const QString &rows)
{
    static QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("import.xlsx"));
    XlsxWorkbook book;
    QString error;
    if (!XlsxCheck::fRunPython(
            QStringLiteral("import sys, openpyxl\n"
                           "wb = openpyxl.Workbook()\n"
                           "ws = wb.active\n"
                           "for c, v in enumerate(%1, 1): ws.cell(row=3, column=c, value=v)\n"
                           "for r, row in enumerate(%2, 4):\n"
                           "    for c, v in enumerate(row, 1):\n"
                           "        if v != '': ws.cell(row=r, column=c, value=v)\n"
                           "wb.save(sys.argv[1])\n")
                .arg(captions, rows),
            path) ||
        !fReadXlsx(path, book, error) || book.sheets.isEmpty()) {
        qWarning("workbook: %s", qPrintable(error));
        return {};
    }
    return book.sheets.first();
}

// Types the row into the window's panel after New (or Edit) and saves it.
void pType(TForm_Bud_Coding &form, const QString &code, const QString &name)
{
    form.MyEdit_Code->setText(code);
    Q_EMIT form.MyEdit_Code->textEdited(code);
    form.MyEdit_Name->setText(name);
    form.AclOk->trigger();
}
} // namespace

// The budget coding windows as a budget officer uses them: the chart level by level with its proposals,
// nesting and used accounts, the detail kinds' shared rules, the one default currency and the copy from
// the accounting chart offered once.
class tst_BudgetCodingWindows : public QObject
{
    Q_OBJECT
    // The print hooks' calls: "Print|Previ|Desig template codes".
    QStringList vPrintCalls;

private Q_SLOTS:
    void initTestCase()
    {
        TestDatabase::pCreate();
        pSetRightsLookup([](int, int, int) { return true; });
        Session.CompanyCode = 1;
        Session.UserCode = 1;
        Session.CompanyIsPrimary = true;
        QVERIFY(run(QStringLiteral(
            "INSERT INTO Tbl_Main_DefineCompany (CompanyID, NameCompany, IsPrimary) VALUES (1, 'یک', 1);"
            "INSERT INTO Main.Tbl_SystemManager (Company, BudLenGroup, BudLenTotal, BudLenMoein, BudLenOther,"
            " BudLenCostCenter, BudLenValuta, BudgetBase) VALUES (1, 1, 3, 5, 3, 2, 2, 1)"
            " ON CONFLICT (Company) DO UPDATE SET BudLenGroup = 1, BudLenTotal = 3, BudLenMoein = 5,"
            " BudLenOther = 3, BudLenCostCenter = 2, BudLenValuta = 2, BudgetBase = 1")));
        pBudDefaultValue();
        QCOMPARE(Budget().BudLenMoein, 5);
        QVERIFY(Budget().BudgetBase);
    }
    void cleanupTestCase() { TestDatabase::pDrop(); }
    void init() { ScriptedResponder::start(); }
    void cleanup() { ScriptedResponder::stop(); }

    // A copy from the accounting chart that refuses rows names each with its reason in the message itself
    // and lists them all under «بیشتر»; the rows it could take are copied. Where the lengths are set is
    // named, and who sets them when that window is not the user's.
    void copyFromAccountingNamesRefusedRows()
    {
        QVERIFY(
            run(QStringLiteral("INSERT INTO Tbl_Acc_DefineOther (Company, RecNo, CodeOther, NameOther) VALUES"
                               " (1, 901, '01', 'کوتاه'), (1, 902, '002', 'بلند')")));
        ScriptedResponder::queueAnswer(QStringLiteral("Yes"));
        QVERIFY(fImportFromAcc(QStringLiteral("Other")));
        const ShownDialog refusal = ScriptedResponder::shown().last();
        QVERIFY2(refusal.text.startsWith(QStringLiteral("1 سطر از حسابداری کپی نشدند:")),
                 qPrintable(refusal.text));
        const QString row =
            QStringLiteral("01 \"کوتاه\": طول کد با طول کد بودجه یکسان نیست (کد 2 رقمی، بودجه 3 رقمی)");
        QVERIFY2(refusal.text.contains(row), qPrintable(refusal.text));
        QCOMPARE(refusal.detail, row);
        QVERIFY2(refusal.text.endsWith(QStringLiteral(
                     "برگه «بودجه» تعیین می شود؛ اگر این پنجره در دسترس شما نیست، از مدیر سیستم بخواهید طول کدها "
                     "را یکسان کند.")),
                 qPrintable(refusal.text));
        QVERIFY(refusal.buttons.contains(QStringLiteral("More")));
        QCOMPARE(rows(QStringLiteral("SELECT CodeOther x FROM Tbl_Bud_DefineOther")), QStringLiteral("002"));
        QVERIFY(run(QStringLiteral("DELETE FROM Tbl_Bud_DefineOther; DELETE FROM Tbl_Acc_DefineOther")));
    }

    // The groups' and general accounts' print options choose the template and the rows of each action:
    // the general accounts under their groups (only the groups the list shows), the subsidiary accounts
    // too, and the Kols' subsidiary accounts, which every action previews; a Latin report takes the twins.
    void printOptions()
    {
        QVERIFY(run(QStringLiteral(
            "INSERT INTO Tbl_Bud_DefineGroup (RecNo, Company, CodeGroup, NameGroup) VALUES (980, 1, '7', "
            "'چاپ');"
            "INSERT INTO Tbl_Bud_DefineTotal (RecNo, Company, CodeTotal, NameTotal, RefGroup) VALUES"
            " (981, 1, '701', 'کل چاپ', 980), (982, 1, '702', 'کل دوم', 980);"
            "INSERT INTO Tbl_Bud_DefineMoein (RecNo, Company, CodeMoein, NameMoein, RefTotal) VALUES"
            " (983, 1, '70101', 'معین چاپ', 981)")));
        QStringList &calls = vPrintCalls;
        for (const char *name : {"pReportPrintQuery", "pReportPreviewQuery", "pReportDesignQuery"})
            Registry::pRegisterHook(QLatin1String(name), [this, name](const QVariantList &arguments) {
                // The list: after the template's name, in the designer after the window's title too.
                const int list = QLatin1String(name) == QLatin1String("pReportDesignQuery") ? 2 : 1;
                const auto *rows = arguments.value(list).value<const DataSet *>();
                QStringList codes;
                for (int row = 0; rows && row < rows->recordCount(); ++row)
                    for (const char *field : {"CodeTotal", "CodeMoein"})
                        if (rows->fieldIndex(QLatin1String(field)) >= 0)
                            codes << rows->valueAt(row, QLatin1String(field)).toString();
                vPrintCalls << QLatin1String(name).mid(7, 5) + u' ' + arguments.value(0).toString() + u' ' +
                                   codes.join(u'/');
                return QVariant();
            });
        TForm_Bud_DefineGroup groups;
        // The list filtered to the group "7": the report keeps the groups it shows.
        const int code = groups.ADO_List->fieldIndex(QStringLiteral("CodeGroup"));
        groups.ADO_List->setFilter(
            [code](const QVariantList &row) { return row.value(code).toString() == u'7'; });
        QCOMPARE(groups.ADO_List->recordCount(), 1);
        // Each of the three actions of the window, with only this test's own accounts among the rows.
        const auto printed = [&calls](TForm_Bud_Coding &form) {
            calls.clear();
            for (const char *name : {"AclPrinting", "AclPrintPreview", "AclPrintSetup"})
                form.findChild<QAction *>(QLatin1String(name))->trigger();
            QStringList own;
            for (const QString &call : calls)
                own << call.section(u' ', 0, 1) + u' ' +
                           call.section(u' ', 2)
                               .split(u'/')
                               .filter(QRegularExpression(QStringLiteral("^70")))
                               .join(u'/');
            return own;
        };
        struct Case
        {
            bool totals, moeins;
            int language;
            QStringList expected;
        };
        // clang-format off
        const Case cases[] = {
            {false, false, 1, {"Print Rep_Bud_DefineGroup ", "Previ Rep_Bud_DefineGroup ", "Desig Rep_Bud_DefineGroup "}},
            {true,  false, 1, {"Print Rep_Bud_DefineGroupTotal 701/702", "Previ Rep_Bud_DefineGroupTotal 701/702", "Desig Rep_Bud_DefineGroupTotal 701/702"}},
            {true,  true,  1, {"Print Rep_Bud_DefineGroupTotal 701/702", "Previ Rep_Bud_DefineGroupTotalMoein 701/70101", "Desig Rep_Bud_DefineGroupTotalMoein 701/70101"}},
            {false, true,  2, {"Print Rep_Bud_DefineGroupLatin ", "Previ Rep_Bud_DefineGroup_Moein_Latin ", "Desig Rep_Bud_DefineGroup_Moein_Latin "}},
            {true,  true,  2, {"Print Rep_Bud_DefineGroupTotalLatin 701/702", "Previ Rep_Bud_DefineGroupTotal_Moein_Latin 701/702", "Desig Rep_Bud_DefineTotalMoein 701/70101"}},
        };
        // clang-format on
        for (const Case &c : cases) {
            Session.ReportLanguage = c.language;
            groups.CheckBox_PrintTotals->setChecked(c.totals);
            groups.CheckBox_PrintMoeins->setChecked(c.moeins);
            QCOMPARE(printed(groups), c.expected);
        }
        TForm_Bud_DefineTotal totals;
        totals.CheckBox_PrintMoeins->setChecked(true);
        Session.ReportLanguage = 1;
        QCOMPARE(printed(totals), QStringList({"Previ Rep_Bud_DefineTotalMoein 701/70101/702",
                                               "Previ Rep_Bud_DefineTotalMoein 701/70101/702",
                                               "Previ Rep_Bud_DefineTotalMoein 701/70101/702"}));
        // Each template the options name is shipped and shows its rows.
        for (const char *name : {"Rep_Bud_DefineGroupTotal", "Rep_Bud_DefineGroupTotalLatin",
                                 "Rep_Bud_DefineGroupTotal_Moein_Latin", "Rep_Bud_DefineGroup_Moein",
                                 "Rep_Bud_DefineGroup_Moein_Latin", "Rep_Bud_DefineTotalMoein",
                                 "Rep_Bud_DefineTotalMoeinLatin"}) {
            ReportEngine report;
            QString error;
            QVERIFY2(report.loadTemplate(QLatin1String(name), &error), qPrintable(error));
        }
        QVERIFY(run(QStringLiteral("DELETE FROM Tbl_Bud_DefineMoein WHERE RecNo = 983;"
                                   "DELETE FROM Tbl_Bud_DefineTotal WHERE RecNo IN (981, 982);"
                                   "DELETE FROM Tbl_Bud_DefineGroup WHERE RecNo = 980")));
    }

    // The general accounts' import shows its guide to the workbook's columns before the file is read.
    void totalsImportGuide()
    {
        TForm_Bud_DefineTotal totals;
        ScriptedResponder::clear();
        totals.AclImportFromExcelExecute(QStringLiteral("/nonexistent.xlsx"));
        QVERIFY(!ScriptedResponder::shownTexts().isEmpty());
        QVERIFY2(ScriptedResponder::shownTexts().first().contains(
                     QStringLiteral("\n تعداد ستون های فایل اکسل  5 و شروع سطر داده ها از سطر 4 می باشد\n")),
                 qPrintable(ScriptedResponder::shownTexts().first()));
    }

    // Group, Kol and Moein typed one below the other: each New proposes its code (a group's selected, so that
    // one typed replaces it), a code outside the parent the window was opened for is refused, the Moein keeps
    // its kinds, a Kol made inactive takes its Moeins along, and a group with accounts under it is not
    // deleted.
    void chartLevelByLevel()
    {
        TForm_Bud_DefineGroup groups;
        groups.AclNew->trigger();
        QCOMPARE(groups.MyEdit_Code->text(), QStringLiteral("0"));
        // The proposal is selected: a code typed in its place replaces it, not dropped at the field's length.
        QTest::keyClicks(groups.MyEdit_Code, QStringLiteral("1"));
        QCOMPARE(groups.MyEdit_Code->text(), QStringLiteral("1"));
        groups.RadioGroup_TypeAccount->setCurrentIndex(1);
        pType(groups, QStringLiteral("1"), QStringLiteral(" دارایی "));
        groups.AclNew->trigger();
        pType(groups, QStringLiteral("2"), QStringLiteral("بدهی ها"));
        QCOMPARE(
            rows(QStringLiteral(
                "SELECT CodeGroup || ':' || NameGroup || ':' || TypeAccount x FROM Tbl_Bud_DefineGroup")),
            QStringLiteral("1:دارایی:1,2:بدهی ها:0"));
        groups.AclNew->trigger();
        QCOMPARE(groups.MyEdit_Code->text(), QStringLiteral("3"));
        groups.AclUndo->trigger();
        const int group =
            fSqlValue(QStringLiteral("SELECT RecNo FROM Tbl_Bud_DefineGroup WHERE CodeGroup = '1'")).toInt();

        TForm_Bud_DefineTotal totals;
        totals.pManagerForm(QStringLiteral("1"), QStringLiteral("دارایی"), group);
        QCOMPARE(totals.windowTitle(), QStringLiteral("معرفي حسابهاي کل مرتبط با گروه 1 دارایی"));
        totals.AclNew->trigger();
        QCOMPARE(totals.MyEdit_Code->text(), QStringLiteral("1"));
        pType(totals, QStringLiteral("201"), QStringLiteral("بدهی"));
        QCOMPARE(ScriptedResponder::shownTexts().last(), QStringLiteral("کد گروه باید \"1\" باشد."));
        totals.CheckBox_IsCash->setChecked(true);
        pType(totals, QStringLiteral("101"), QStringLiteral("نقد"));
        QCOMPARE(rows(QStringLiteral(
                     "SELECT CodeTotal || ':' || RefGroup || ':' || IsCash x FROM Tbl_Bud_DefineTotal")),
                 QStringLiteral("101:%1:1").arg(group));
        const int total = fSqlValue(QStringLiteral("SELECT RecNo FROM Tbl_Bud_DefineTotal")).toInt();

        TForm_Bud_DefineMoein moeins;
        moeins.pManagerForm(QStringLiteral("101"), QStringLiteral("نقد"), total);
        QCOMPARE(moeins.windowTitle(), QStringLiteral("معرفي حسابهاي معين مرتبط با کل 101 نقد"));
        moeins.AclNew->trigger();
        QCOMPARE(moeins.MyEdit_Code->text(), QStringLiteral("101"));
        QVERIFY(!moeins.CheckList_Formal[11]->isEnabled());
        moeins.CheckList_Formal[1]->setChecked(true);
        moeins.CheckList_Formal[4]->setChecked(true);
        pType(moeins, QStringLiteral("1010"), QStringLiteral("صندوق"));
        QVERIFY(ScriptedResponder::shownTexts().last().contains(QStringLiteral("کد معين 5")));
        pType(moeins, QStringLiteral("10101"), QStringLiteral("صندوق"));
        QCOMPARE(rows(QStringLiteral("SELECT CodeMoein || ':' || RefTotal || ':' || Formal || ':' || Active x"
                                     " FROM Tbl_Bud_DefineMoein")),
                 QStringLiteral("10101:%1:{1}{4}:1").arg(total));

        // A used Moein keeps its code and title; support may open the title (Shift+F12).
        QVERIFY(run(QStringLiteral(
            "INSERT INTO Tbl_Bud_HeadDocumentAccounting (Company, RecNo, FiscalYear, DocumentNo,"
            " AdvertNo) VALUES (1, 1, '1403/01/01', 1, 1); INSERT INTO"
            " Tbl_Bud_DetailDocumentAccounting (Company, DRecNo, RefRecNo, Row, RNMoein)"
            " SELECT 1, RecNo, 1, 1, RecNo FROM Tbl_Bud_DefineMoein")));
        moeins.AclEdit->trigger();
        QVERIFY(moeins.MyEdit_Code->isReadOnly() && moeins.MyEdit_Name->isReadOnly());
        QVERIFY(!moeins.CheckList_Formal[1]->isEnabled());
        moeins.AclAllowTitleEdit->trigger();
        QVERIFY(moeins.MyEdit_Code->isReadOnly() && !moeins.MyEdit_Name->isReadOnly());
        moeins.MyEdit_Name->setText(QStringLiteral("صندوق مرکزی"));
        moeins.AclOk->trigger();
        QCOMPARE(fSqlValue(QStringLiteral("SELECT NameMoein FROM Tbl_Bud_DefineMoein")),
                 QStringLiteral("صندوق مرکزی"));
        QVERIFY(run(QStringLiteral("DELETE FROM Tbl_Bud_DetailDocumentAccounting; DELETE FROM "
                                   "Tbl_Bud_HeadDocumentAccounting")));

        totals.AclEdit->trigger();
        QVERIFY(totals.MyEdit_Code->isReadOnly());
        totals.CheckBox_Active->setChecked(false);
        totals.AclOk->trigger();
        QCOMPARE(fSqlValue(QStringLiteral("SELECT Active FROM Tbl_Bud_DefineMoein")), QStringLiteral("0"));

        ScriptedResponder::clear();
        groups.ADO_List->first();
        groups.AclDelete->trigger();
        QVERIFY(ScriptedResponder::shownTexts().join(u' ').contains(QStringLiteral("معرفی کل")));
        QCOMPARE(fSqlValue(QStringLiteral("SELECT count(*) FROM Tbl_Bud_DefineGroup")), QStringLiteral("2"));
    }

    // The tree shows the chart typed above.
    void codingTree()
    {
        TForm_Bud_CodingsTree tree;
        tree.AclRefreshExecute();
        QCOMPARE(tree.fCurrent(QStringLiteral("CodeGroup")).toString(), QStringLiteral("1"));
        tree.TreeView->expandAll();
        tree.Edit_Search->setText(QStringLiteral("صندوق مرکزی"));
        tree.AclSearchTextExecute();
        QCOMPARE(tree.fCurrent(QStringLiteral("CodeMoein")).toString(), QStringLiteral("10101"));
        // A title typed in a window is found by the same letters typed into the search (the windows store
        // the Arabic forms of yeh and kaf).
        TForm_Bud_DefineMoein moeins;
        moeins.AclNew->trigger();
        moeins.MyEdit_Code->setText(QStringLiteral("10102"));
        Q_EMIT moeins.MyEdit_Code->textEdited(moeins.MyEdit_Code->text());
        pTypeKeys(moeins.MyEdit_Name, QStringLiteral("کیسه"));
        moeins.AclOk->trigger();
        QCOMPARE(
            fSqlValue(QStringLiteral("SELECT NameMoein FROM Tbl_Bud_DefineMoein WHERE CodeMoein = '10102'")),
            QStringLiteral("\u0643\u064A\u0633\u0647"));
        tree.AclRefreshExecute();
        tree.Edit_Search->clear();
        pTypeKeys(tree.Edit_Search, QStringLiteral("کیسه"));
        tree.AclSearchTextExecute();
        QCOMPARE(tree.fCurrent(QStringLiteral("CodeMoein")).toString(), QStringLiteral("10102"));
    }

    // Detail accounts of different kinds share one key series and may share a code, never a name (blanks
    // aside); a centre and an activity take the group of the row shown.
    void detailKinds()
    {
        TForm_Bud_DefineOther others;
        others.AclNew->trigger();
        QCOMPARE(others.MyEdit_Code->text(), QStringLiteral("000"));
        pType(others, QStringLiteral("001"), QStringLiteral("مرکز یک"));
        TForm_Bud_DefineCostCenter centres;
        centres.AclNew->trigger();
        QCOMPARE(centres.MyEdit_Code->text(), QStringLiteral("00"));
        centres.ComboBox_TypeTask->setCurrentIndex(1);
        pType(centres, QStringLiteral("01"), QStringLiteral("مرکزیک"));
        QVERIFY(ScriptedResponder::shownTexts().last().contains(QStringLiteral("نام تفضیلی")));
        pType(centres, QStringLiteral("01"), QStringLiteral("فروش"));
        QCOMPARE(rows(QStringLiteral("SELECT CodeFormal || ':' || StateFormal x FROM View_Bud_ListFormal")),
                 QStringLiteral("001:1,01:4"));
        QCOMPARE(fSqlValue(QStringLiteral("SELECT IndexTypeTask FROM Tbl_Bud_DefineCostCenter")),
                 QStringLiteral("1"));
        QCOMPARE(fSqlValue(QStringLiteral("SELECT count(DISTINCT RecNo) FROM View_Bud_ListFormal")),
                 QStringLiteral("2"));
    }

    // Deleting three selected centres of which the second is used: the first goes, the walk ends at the
    // second with the use message, the third stays, and the list shows what is left.
    void deleteSelected()
    {
        QVERIFY(run(QStringLiteral(
            "INSERT INTO Tbl_Bud_DefineCostCenter (RecNo, Company, CodeCostCenter, NameCostCenter) VALUES"
            " (801, 1, '11', 'یازده'), (802, 1, '12', 'دوازده'), (803, 1, '13', 'سیزده');"
            "INSERT INTO Tbl_Bud_HeadDocumentAccounting (Company, RecNo, FiscalYear, DocumentNo, AdvertNo) "
            "VALUES"
            " (1, 1, '1403/01/01', 1, 1);"
            "INSERT INTO Tbl_Bud_DetailDocumentAccounting (Company, DRecNo, RefRecNo, Row, RNMoein, "
            "RNCostCenter)"
            " SELECT 1, 1, 1, 1, min(RecNo), 802 FROM Tbl_Bud_DefineMoein WHERE Company = 1")));
        TForm_Bud_DefineCostCenter centres;
        centres.MyDBGrid_List->selectionModel()->clearSelection();
        for (int row = 0; row < centres.ADO_List->recordCount(); ++row)
            if (centres.ADO_List->valueAt(row, QStringLiteral("RecNo")).toInt() > 800)
                centres.MyDBGrid_List->selectionModel()->select(
                    centres.ADO_List->index(row, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
        ScriptedResponder::clear();
        ScriptedResponder::queueAnswer(QStringLiteral("Yes"));
        centres.AclDeleteSelected->trigger();
        QVERIFY(ScriptedResponder::shownTexts().last().contains(QStringLiteral("مرکز هزینه \"دوازده\"")));
        QCOMPARE(rows(QStringLiteral("SELECT CodeCostCenter x FROM Tbl_Bud_DefineCostCenter")),
                 QStringLiteral("01,12,13"));
        QCOMPARE(centres.ADO_List->recordCount(),
                 fSqlValue(QStringLiteral("SELECT count(*) FROM Tbl_Bud_DefineCostCenter")).toInt());
        QVERIFY(run(QStringLiteral("DELETE FROM Tbl_Bud_DetailDocumentAccounting; DELETE FROM "
                                   "Tbl_Bud_HeadDocumentAccounting")));
    }

    // A new currency starts as the default, and saving it takes the flag from the other; a typed
    // currency is numbered past the listed ones.
    void oneDefaultCurrency()
    {
        TForm_Bud_DefineValuta currencies;
        currencies.AclNew->trigger();
        QVERIFY(currencies.chbDefaultValue->isChecked());
        pType(currencies, QStringLiteral("01"), QStringLiteral("ریال"));
        currencies.AclNew->trigger();
        pType(currencies, QStringLiteral("02"), QStringLiteral("درهم"));
        QCOMPARE(rows(QStringLiteral("SELECT CodeFormal || ':' || CodeValuta || ':' || DefaultValue x"
                                     " FROM Tbl_Bud_DefineValuta")),
                 QStringLiteral("01:27:0,02:28:1"));
        currencies.AclNew->trigger();
        currencies.chbDefaultValue->setChecked(false);
        pType(currencies, QStringLiteral("03"), QString());
        QCOMPARE(fSqlValue(QStringLiteral("SELECT string_agg(CodeFormal, ',' ORDER BY CodeFormal) FROM"
                                          " Tbl_Bud_DefineValuta WHERE DefaultValue = 1")),
                 QStringLiteral("02"));
    }

    // The active budget period is the first active standard period of the fiscal year; none leaves 0.
    void activeBudget()
    {
        QVERIFY(run(QStringLiteral(
            "INSERT INTO Tbl_Clr_StandardPeriod (Company, RecNo, FiscalYear, IsActive, StartDate, EndDate) "
            "VALUES"
            " (1, 7, '1403/01/01', 1, '1403/04/01', '1403/06/31'), (1, 5, '1403/01/01', 1, '1403/01/01',"
            " '1403/03/31'), (1, 9, '1403/01/01', 0, '1403/07/01', '1403/12/29'),"
            " (1, 11, '1404/01/01', 0, '1404/01/01', '1404/12/29')")));
        pActiveBudget(QStringLiteral("1403/01/01"));
        QCOMPARE(Budget().ActiveBudgetRecNo, 5);
        QCOMPARE(Budget().ActiveBudgetStart, QStringLiteral("1403/01/01"));
        QCOMPARE(Budget().ActiveBudgetEnd, QStringLiteral("1403/03/31"));
        pActiveBudget(QStringLiteral("1404/01/01"));
        QCOMPARE(Budget().ActiveBudgetRecNo, 0);
        QCOMPARE(Budget().ActiveBudgetStart, QString());
    }

    // The copy from accounting is offered once, to an empty table, and then fills it.
    void copyFromAccounting()
    {
        QVERIFY(run(QStringLiteral("INSERT INTO Tbl_Acc_DefineProject (Company, RecNo, CodeProject, "
                                   "NameProject) VALUES (1, 5, '05', 'مونتاژ')")));
        TForm_Bud_DefineProject projects;
        ScriptedResponder::queueAnswer(QStringLiteral("Yes"));
        projects.pOfferImport();
        QCOMPARE(
            rows(QStringLiteral("SELECT CodeProject || ':' || NameProject x FROM Tbl_Bud_DefineProject")),
            QStringLiteral("05:مونتاژ"));
        QCOMPARE(projects.ADO_List->recordCount(), 1);
        ScriptedResponder::clear();
        projects.pOfferImport();
        QCOMPARE(ScriptedResponder::shownTexts(), QStringList());
    }

    // Groups and Kols from workbooks: the rows that fit go in together, each refused row (by the window's
    // checks or the server's) is reported with its number and reason and written nowhere, and a caption row
    // that is not the list's stops before any row.
    void excelImport()
    {
        TForm_Bud_DefineGroup groups;
        QStringList lines;
        ScriptedResponder::queueAnswer(QStringLiteral("Yes"));
        QVERIFY(groups.fImportSheet(fWorkbook(QStringLiteral("['کد', 'عنوان*', 'عنوان لاتين']"),
                                              QStringLiteral("[[7, 'صادرات', 'Export'], ['7', 'واردات', ''],"
                                                             " [8, 'صادرات', ''], ['12', 'دو رقمی', ''],"
                                                             " ['9', 'تعهدات', '']]")),
                                    lines));
        QCOMPARE(lines.size(), 3);
        QCOMPARE(lines[0], QStringLiteral("در سطر 5 کد گروه \" 7 \" قبلا در سیستم وارد شده"));
        QCOMPARE(lines[1], QStringLiteral("در سطر 6 عنوان \" صادرات \" قبلا در سیستم وارد شده"));
        QVERIFY2(lines[2].startsWith(QStringLiteral("در سطر 7 ")) && lines[2].size() > 12,
                 qPrintable(lines[2]));
        QCOMPARE(
            rows(QStringLiteral("SELECT CodeGroup || ':' || NameGroup || ':' || coalesce(NameGroupEN, '') x"
                                " FROM Tbl_Bud_DefineGroup WHERE CodeGroup IN ('7', '8', '9', '12')")),
            QStringLiteral("7:صادرات:Export,9:تعهدات:"));

        TForm_Bud_DefineTotal totals;
        lines.clear();
        QVERIFY(totals.fImportSheet(
            fWorkbook(QStringLiteral("['کد گروه', 'کد کل', 'عنوان', 'عنوان لاتين', 'فعال']"),
                      QStringLiteral("[[7, 701, 'صادرات کالا', '', 'فعال'], ['', '702', 'بی گروه', '', 1],"
                                     " [6, '601', 'گروه ناموجود', '', 1], [7, '702', '', '', 1],"
                                     " [9, '901', 'تعهد', '', '']]")),
            lines));
        QCOMPARE(lines, QStringList({QStringLiteral("در سطر 5کد گروه حساب ها وارد نشده است"),
                                     QStringLiteral("در سطر 6کد گروه حساب ها نامعتبر است"),
                                     QStringLiteral("در سطر 7عنوان حساب کل وارد نشده است")}));
        QCOMPARE(rows(QStringLiteral("SELECT t.CodeTotal || ':' || g.CodeGroup || ':' || t.Active x"
                                     " FROM Tbl_Bud_DefineTotal t JOIN Tbl_Bud_DefineGroup g"
                                     " ON g.Company = t.Company AND g.RecNo = t.RefGroup"
                                     " WHERE t.CodeTotal IN ('701', '702', '601', '901')")),
                 QStringLiteral("701:7:1,901:9:0"));

        // Other detail accounts: a blank code takes the proposal, a short one is padded, the status marks
        // the active ones, titles are compared over every kind without their blanks.
        TForm_Bud_DefineOther others;
        lines.clear();
        QVERIFY(others.fImportSheet(
            fWorkbook(QStringLiteral("['کد تفضيلي', 'عنوان*', 'عنوان لاتين', 'وضعيت']"),
                      QStringLiteral("[['', 'انبارداری بودجه', 'Store', '*'], [5, 'تعمیرات بودجه', '', ''],"
                                     " ['12345', 'بلند', '', ''], ['005', 'دیگری', '', ''],"
                                     " [6, 'انبار داری بودجه', '', 'فعال']]")),
            lines));
        QCOMPARE(lines,
                 QStringList({QStringLiteral("در سطر 6 فرمت استاندارد کد سایر باید  3  رقمی باشد"),
                              QStringLiteral("در سطر 7 کد تفضیلی \" 005 \" قبلا در سیستم وارد شده"),
                              QStringLiteral(
                                  "در سطر 8 عنوان تفضیلی \" انبار داری بودجه \" قبلا در سیستم وارد شده")}));
        QCOMPARE(rows(QStringLiteral(
                     "SELECT length(CodeOther) || ':' || NameOther || ':' || Active || ':' || StateFormal x"
                     " FROM Tbl_Bud_DefineOther WHERE NameOther LIKE '%بودجه'")),
                 QStringLiteral("3:انبارداری بودجه:1:1,3:تعمیرات بودجه:0:1"));
        QCOMPARE(fSqlValue(QStringLiteral(
                     "SELECT CodeOther FROM Tbl_Bud_DefineOther WHERE NameOther = 'تعمیرات بودجه'")),
                 QStringLiteral("005"));

        // A caption that is not the list's: nothing is read.
        ScriptedResponder::clear();
        QVERIFY(!groups.fImportSheet(
            fWorkbook(QStringLiteral("['کد', 'نام']"), QStringLiteral("[['5', 'سرمایه']]")), lines));
        QCOMPARE(ScriptedResponder::shownTexts(),
                 QStringList{QStringLiteral("ساختار فایل انتخاب شده با اطلاعات این بخش سازگاری ندارد")});
        QCOMPARE(rows(QStringLiteral("SELECT CodeGroup x FROM Tbl_Bud_DefineGroup WHERE CodeGroup = '5'")),
                 QString());
    }

    // Responsibility centres from a workbook in the export's layout A to H: a blank code takes the
    // proposal, the type codes of columns D and F are the lists' numbers (another is named), the status
    // marks the active ones, a title of any detail kind refuses the row; the guide files list the codes.
    void centresImport()
    {
        TForm_Bud_DefineCostCenter centres;
        QStringList lines;
        ScriptedResponder::queueAnswer(QStringLiteral("Yes"));
        QVERIFY(centres.fImportSheet(
            fWorkbook(QStringLiteral("['کد تفضیلی', 'عنوان*', 'عنوان لاتین', 'کد نوع فعالیت*', 'نوع فعالیت',"
                                     " 'کد نوع مسولیت*', 'نوع مسولیت', 'فعال/غیرفعال']"),
                      QStringLiteral("[['', 'واحد فروش بودجه', 'Sales', 1, 'خدماتي', 1, 'مراكز درآمد', '*'],"
                                     " [93, 'برش بودجه', '', 0, '', 0, '', 'غیر'],"
                                     " [94, 'نامعتبر بودجه', '', 5, '', 1, '', ''],"
                                     " [95, 'واحد فروش بودجه', '', 1, '', 1, '', '']]")),
            lines));
        QCOMPARE(lines,
                 QStringList(
                     {QStringLiteral("در سطر 6 کد نوع فعالیت \" 5 \" نامعتبر است"),
                      QStringLiteral("در سطر 7 عنوان تفضیلی \" واحد فروش بودجه \" قبلا در سیستم وارد شده")}));
        QCOMPARE(rows(QStringLiteral("SELECT length(CodeCostCenter) || ':' || NameCostCenter || ':' ||"
                                     " coalesce(NameCostCenterEN, '') || ':' || IndexTypeCostCenter || ':' ||"
                                     " IndexTypeTask || ':' || Active x FROM Tbl_Bud_DefineCostCenter"
                                     " WHERE NameCostCenter LIKE '%بودجه'")),
                 QStringLiteral("2:برش بودجه::0:0:0,2:واحد فروش بودجه:Sales:1:1:1"));
        QTemporaryDir folder;
        const QStringList guides = TForm_Bud_DefineCostCenter::fWriteTypeGuides(folder.path());
        QCOMPARE(guides.size(), 2);
        QFile task(guides.first());
        QVERIFY(task.open(QIODevice::ReadOnly | QIODevice::Text));
        QCOMPARE(
            QString::fromUtf8(task.readAll()),
            QStringLiteral("کد نوع مسئولیت\tعنوان نوع مسئولیت\n0\tمراکز هزينه\n1\tمراکز درآمد\n2\tمراکز سود\n"
                           "3\tمراکز سرمايه گذاري\n"));
        QVERIFY(guides.last().endsWith(QStringLiteral("/TypeCostCenter.txt")));
        QVERIFY(
            run(QStringLiteral("DELETE FROM Tbl_Bud_DefineCostCenter WHERE NameCostCenter LIKE '%بودجه'")));
    }

    // Persons and companies from a workbook laid out as their import columns: each row on its own, every
    // refused row reported with its row, a server refusal taking back only its row, text stored as typed.
    void personsAndCompaniesImport()
    {
        QVERIFY(
            run(QStringLiteral("UPDATE Main.Tbl_SystemManager SET BudLenPersona = 4, BudLenCompany = 3")));
        pBudDefaultValue();
        TForm_Bud_DefinePersona persons;
        QStringList lines;
        ScriptedResponder::clear();
        QVERIFY(persons.fImportSheet(
            fWorkbook(
                QStringLiteral("['کد تفضیلی', 'نام*', 'نام خانوادگی*', 'عنوان', 'عنوان لاتین', 'نام لاتین',"
                               " 'نام خانوادگی لاتین', 'نشانی', 'فعال/غیرفعال', 'کد ملی', 'تلفن', 'موبایل',"
                               " 'ایمیل', 'شماره حساب', 'کد پستی']"),
                QStringLiteral("[[7, \"O'Brien\", 'کریمی', '', '', '', '', \"1);DELETE FROM x;--\", '*'],"
                               " ['', 'رضا', ''],"
                               " ['', \"O'Brien\", 'کریمی'],"
                               " ['12345', 'علی', 'نوری'],"
                               " ['0007', 'سارا', 'امینی'],"
                               " [8, 'سارا', 'امینی', '', '', '', '', '', '', '00123456789'],"
                               " [9, '1);DELETE FROM x;--', \"O'Hara\"]]")),
            lines));
        QCOMPARE(lines.size(), 5);
        const QStringList expected{
            QStringLiteral("در سطر 5 نام خانوادگی وارد نشده است"),
            QStringLiteral("در سطر 6 نام و نام خانوادگی \" O'Brien کریمی \" قبلا در سیستم وارد شده"),
            QStringLiteral("در سطر 7 فرمت استاندارد کد باید  4  رقمی باشد"),
            QStringLiteral("در سطر 8 کد تفضیلی \" 0007 \" قبلا در سیستم وارد شده")};
        QCOMPARE(lines.mid(0, 4), expected);
        QVERIFY2(lines[4].startsWith(QStringLiteral("در سطر 9 ")), qPrintable(lines[4]));
        QCOMPARE(
            rows(QStringLiteral("SELECT CodePersona || ':' || NamePersona || ':' || FamilyPersona || ':' ||"
                                " coalesce(Address, '') || ':' || Active x FROM Tbl_Bud_DefinePersona")),
            QStringLiteral("0007:O'Brien:کریمی:1);DELETE FROM x;--:1,0009:1);DELETE FROM x;--:O'Hara::0"));

        TForm_Bud_DefineCompany companies;
        lines.clear();
        QVERIFY(companies.fImportSheet(
            fWorkbook(QStringLiteral(
                          "['کد تفضیلی', 'عنوان*', 'نام موسسه*', 'کد اقتصادی', 'شماره ثبت', 'نام اختصاری',"
                          " 'تاریخ ثبت', 'تلفن ثابت', 'تلفن همراه', 'ایمیل', 'نشانی', 'کد پستی',"
                          " 'عنوان لاتین', 'نام لاتین موسسه', 'فعال/غیرفعال']"),
                      QStringLiteral("[[1, \"O'Brien & Co\", '1);DELETE FROM x;--'], [2, '', 'پارس'],"
                                     " [3, 'پارس', 'پارس', '', '', '', '1403/13/01']]")),
            lines));
        QCOMPARE(lines.size(), 2);
        QCOMPARE(lines[0], QStringLiteral("در سطر 5 عنوان وارد نشده است"));
        QVERIFY2(lines[1].startsWith(QStringLiteral("در سطر 6 ")), qPrintable(lines[1]));
        QCOMPARE(rows(QStringLiteral("SELECT CodeCompany || ':' || Caption || ':' || NameCompany || ':' ||"
                                     " StateFormal x FROM Tbl_Bud_DefineCompany")),
                 QStringLiteral("001:O'Brien & Co:1);DELETE FROM x;--:3"));
    }

    // The chart's levels, other accounts, letters of credit, persons, companies, centres and warehouses
    // offer the send on a head office and the receive on a branch, each through the ledger's exchange of
    // its kind (the warehouses' through theirs); currencies neither. The help button.
    void branchTransfer()
    {
        QVERIFY(run(
            QStringLiteral("INSERT INTO Clr.Tbl_TransferData (RecNo, Company, IsMaster) VALUES (1, 1, 1)")));
        TForm_Bud_DefineGroup groups;
        QVERIFY(groups.AclExportData->isVisible());
        QVERIFY(!groups.AclImportData->isVisible());
        QVERIFY(run(QStringLiteral("UPDATE Clr.Tbl_TransferData SET IsMaster = 0")));
        TForm_Bud_DefineMoein moeins;
        QVERIFY(!moeins.AclExportData->isVisible());
        QVERIFY(moeins.AclImportData->isVisible());
        TForm_Bud_DefineOther others;
        QVERIFY(!others.AclExportData->isVisible() && others.AclImportData->isVisible());
        TForm_Bud_DefineCredibility credits;
        QVERIFY(credits.AclImportData->isVisible());
        TForm_Bud_DefinePersona persons;
        QVERIFY(persons.AclImportData->isVisible());
        TForm_Bud_DefineCompany companies;
        QVERIFY(companies.AclImportData->isVisible());
        TForm_Bud_DefineCostCenter centres;
        QVERIFY(!centres.AclExportData->isVisible() && centres.AclImportData->isVisible());
        TForm_Bud_DefineCellar cellars;
        QVERIFY(!cellars.AclExportData->isVisible() && cellars.AclImportData->isVisible());
        for (const char *kind :
             {"DefineOther", "DefineCredibility", "DefinePersona", "DefineCompany", "DefineCostCenter"})
            QVERIFY2(fExchangeKind(QLatin1String(kind)), kind);
        // Help answers that no help file is installed; the currencies have none.
        others.AclHelp->trigger();
        QCOMPARE(ScriptedResponder::shownTexts().last(),
                 QStringLiteral("فايل راهنما در مسير موجود نمي باشد."));
        TForm_Bud_DefineValuta valuta;
        QCOMPARE(valuta.AclHelp, nullptr);
        QCOMPARE(valuta.AclExportData, nullptr);
        QVERIFY(run(QStringLiteral("DELETE FROM Clr.Tbl_TransferData")));
    }

    // The operation log keeps a save and a delete, each with the row's code and title.
    void operationLog()
    {
        QVERIFY(run(QStringLiteral("DELETE FROM Tbl_Main_ControlUsers")));
        TForm_Bud_DefineGroup groups;
        groups.AclNew->trigger();
        pType(groups, QStringLiteral("4"), QStringLiteral("گروه وقایع"));
        ScriptedResponder::queueAnswer(QStringLiteral("Yes"));
        groups.AclDelete->trigger();
        QCOMPARE(fSqlValue(QStringLiteral("SELECT count(*) FROM Tbl_Bud_DefineGroup WHERE CodeGroup = '4'")),
                 QStringLiteral("0"));
        QCOMPARE(rows(QStringLiteral(
                     "SELECT Operation || ':' || Code || ':' || Name x FROM Tbl_Main_ControlUsers")),
                 rows(QStringLiteral(
                     "SELECT x FROM (VALUES ('ايجاد:4:گروه وقایع'), ('حذف:4:گروه وقایع')) v (x)")));
    }

    // The Moeins' workbook: the export's 24 columns as openpyxl reads them, and a workbook written by the
    // project's writer in that layout with the Kol's code in Y imported after the guide, each bad row named
    // (the server refusing a code outside Y's Kol, asked whether to go on) and the good ones stored.
    void moeinWorkbook()
    {
        QVERIFY(run(QStringLiteral(
            "INSERT INTO Tbl_Bud_DefineGroup (RecNo, Company, CodeGroup, NameGroup) VALUES (960, 1, '6', "
            "'شش');"
            "INSERT INTO Tbl_Bud_DefineTotal (RecNo, Company, CodeTotal, NameTotal, RefGroup) VALUES"
            " (961, 1, '601', 'ششصد و یک', 960), (962, 1, '602', 'ششصد و دو', 960);"
            "INSERT INTO Tbl_Bud_DefineMoein (RecNo, Company, CodeMoein, NameMoein, RefTotal, Formal, "
            "EssenceAccount,"
            " IndexCash, MoeinType) VALUES (963, 1, '60101', 'موجود', 961, '{1}{4}{11}', 3, 2, 1)")));
        TForm_Bud_DefineMoein moeins;
        moeins.pManagerForm(QStringLiteral("601"), QStringLiteral("ششصد و یک"), 961);
        QList<ExportColumn> columns;
        for (const auto &[field, caption] : moeins.fKind().exportColumns)
            columns.append({field, caption, caption});
        QCOMPARE(columns.size(), 24);
        XlsxSheet exported;
        QString error;
        QVERIFY2(fBuildPlainSheet(*moeins.ADO_List, columns, QStringLiteral("لیست معین"), exported, error),
                 qPrintable(error));
        XlsxWorkbook book;
        book.sheets << exported;
        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("moein.xlsx"));
        QVERIFY2(fWriteXlsx(path, book, error), qPrintable(error));
        const QJsonObject cells =
            XlsxCheck::fReadBack(path)[QStringLiteral("sheets")][0][QStringLiteral("cells")].toObject();
        // (the captions' marks of the required columns aside)
        const auto cell = [&](const char *at) {
            return cells[QLatin1String(at)][QStringLiteral("v")].toVariant().toString().remove(u'*');
        };
        // clang-format off
        for (const auto &[at, expected] : {std::pair{"A3", "کد معين"}, {"D3", "کد ماهيت حساب"}, {"K3", "ارتباط با ساير"}, {"W3", "ارتباط با گروه مشتريان"},
                                           {"X3", "ارتباط با شماره و تاريخ پيگيري"}, {"A4", "60101"}, {"E4", "بدهکار"}, {"H4", "غیرنقدی"},
                                           {"J4", "خرید خدمات"}, {"K4", "دارد"}, {"L4", "-"}, {"N4", "دارد"}, {"U4", "دارد"}})
            QCOMPARE(cell(at), QString::fromUtf8(expected));
        // clang-format on

        // The import's rows, the window open for every Kol: good, a Y naming no Kol, a code whose Kol is not
        // there, one already in, one under another Kol than Y's (which the server refuses), a nature that
        // is no number; then one outside the Kol the window is opened for.
        XlsxSheet sheet;
        for (int c = 0; c < 24; ++c)
            sheet.setValue(2, c, exported.value(2, c));
        sheet.setValue(2, 24, QStringLiteral("کد کل"));
        const struct
        {
            const char *code, *name, *nature, *total;
        } lines[] = {{"60102", "تازه", "4", "601"},    {"60103", "بی کل", "0", "699"},
                     {"69901", "ناموجود", "0", "601"}, {"60101", "تکراری", "0", "601"},
                     {"60201", "دیگر کل", "0", "601"}, {"60104", "نا عدد", "x", "601"}};
        int row = 3;
        for (const auto &l : lines) {
            sheet.setValue(row, 0, QString::fromUtf8(l.code));
            sheet.setValue(row, 1, QString::fromUtf8(l.name));
            sheet.setValue(row, 3, QString::fromUtf8(l.nature));
            sheet.setValue(row, 5, QStringLiteral("فعال"));
            sheet.setValue(row, 6, 1.0);
            sheet.setValue(row, 8, 0.0);
            for (int kind = 1; kind <= 13; ++kind)
                sheet.setValue(row, 9 + kind, kind == 2 ? QStringLiteral("دارد") : QStringLiteral("-"));
            sheet.setValue(row++, 24, QString::fromUtf8(l.total));
        }
        book.sheets = {sheet};
        QVERIFY2(fWriteXlsx(path, book, error), qPrintable(error));
        ScriptedResponder::clear();
        ScriptedResponder::queueAnswer(QStringLiteral("Yes"));
        ScriptedResponder::queueAnswer(QStringLiteral("Yes"));
        moeins.pManagerForm(QString(), QString(), 0);
        moeins.AclImportFromExcelExecute(path);
        const QStringList shown = ScriptedResponder::shownTexts();
        QCOMPARE(shown.value(0),
                 QStringLiteral("در ستون 25 کد حساب کل را از جدول معرفی حساب های کل وارد کنید"));
        QString all;
        for (const ShownDialog &dialog : ScriptedResponder::shown())
            all += dialog.text + u'|' + dialog.detail + u'|';
        for (const char *named : {"در سطر 5کد حساب کل نامعتبر می باشد", "در سطر 6 کد کل وجود ندارد.",
                                  "در سطر 7 کد \" 60101 \" قبلا در سیستم وارد شده",
                                  "در سطر 8 کد کل باید \"601\" باشد.", "در سطر 9 "})
            QVERIFY2(all.contains(QString::fromUtf8(named)), qPrintable(all));
        QStringList outside;
        moeins.pManagerForm(QStringLiteral("601"), QStringLiteral("ششصد و یک"), 961);
        XlsxSheet other = sheet;
        other.setValue(3, 0, QStringLiteral("60205"));
        QVERIFY(moeins.fImportSheet(other, outside));
        QCOMPARE(outside.value(0), QStringLiteral("در سطر 4کد کل باید \"601\" باشد."));
        QCOMPARE(
            rows(QStringLiteral("SELECT CodeMoein || ':' || Formal || ':' || EssenceAccount || ':' || Active"
                                " || ':' || RefTotal x FROM Tbl_Bud_DefineMoein WHERE CodeMoein LIKE '60%'")),
            QStringLiteral("60101:{1}{4}{11}:3:1:961,60102:{2}:4:1:961"));
    }

    // A Moein's group is a leaf of the Moein group tree: its code begins the Moein's; a Moein on a voucher
    // of the session's year is not opened for an edit.
    void moeinGroupAndEdit()
    {
        QVERIFY(run(QStringLiteral("INSERT INTO Tbl_Bud_DefineGroupMoein (RecNo, Company, Name, Parent, "
                                   "CodeParent, CodeGroup) VALUES"
                                   " (970, 1, 'هزینه ها', 0, '', '60'), (971, 1, 'اداری', 970, '60', '1')")));
        TForm_Bud_DefineMoein moeins;
        moeins.pManagerForm(QString(), QString(), 0);
        moeins.AclNew->trigger();
        QVERIFY(moeins.fEditing());
        ScriptedResponder::clear();
        QVERIFY(!moeins.fTakeGroupMoein(970));
        QCOMPARE(ScriptedResponder::shownTexts(),
                 QStringList{QStringLiteral("فقط آخرین لایه قابل انتخاب است")});
        QVERIFY(moeins.fTakeGroupMoein(971));
        QCOMPARE(moeins.MyEdit_Code->text(), QStringLiteral("601"));
        QCOMPARE(moeins.Label_GroupMoein->text(), QStringLiteral("اداری"));
        QCOMPARE(moeins.Label_ParentName->text(), QStringLiteral("ششصد و یک"));
        QCOMPARE(moeins.Label_ParentTitle->text(), QStringLiteral("ششصد و یک"));
        pType(moeins, QStringLiteral("60109"), QStringLiteral("گروه دار"));
        QCOMPARE(fSqlValue(QStringLiteral(
                     "SELECT RNGroupMoein FROM Tbl_Bud_DefineMoein WHERE CodeMoein = '60109'")),
                 QStringLiteral("971"));

        Session.FiscalYearStart = QStringLiteral("1403/01/01");
        QVERIFY(run(QStringLiteral(
            "INSERT INTO Tbl_Bud_HeadDocumentAccounting (Company, RecNo, FiscalYear, DocumentNo, AdvertNo)"
            " VALUES (1, 975, '1403/01/01', 975, 975);"
            "INSERT INTO Tbl_Bud_DetailDocumentAccounting (Company, DRecNo, RefRecNo, Row, RNMoein)"
            " VALUES (1, 975, 975, 1, 963)")));
        moeins.pManagerForm(QString(), QString(), 0);
        QVERIFY(moeins.ADO_List->locate({QStringLiteral("CodeMoein")}, {QStringLiteral("60101")}));
        QCOMPARE(moeins.MyEdit_Code->text(), QStringLiteral("60101"));
        ScriptedResponder::clear();
        moeins.AclEdit->trigger();
        QVERIFY(!moeins.fEditing());
        QCOMPARE(ScriptedResponder::shownTexts(),
                 QStringList{QStringLiteral("این معین در اسناد استفاده شده")});
    }

    // The group of a centre is picked among the leaves of the centres' group tree, and the next New files
    // the centre under it; a group with groups under it, or of another kind, is not taken.
    void groupPicker()
    {
        QVERIFY(run(
            QStringLiteral("INSERT INTO Tbl_Acc_DefineGroupFormal (Company, RecNo, Name, Parent, FormalType)"
                           " VALUES (1, 950, 'مراکز اصلی', 0, 4), (1, 951, 'کارگاه', 950, 4),"
                           " (1, 952, 'پروژه ها', 0, 5)")));
        TForm_Bud_DefineCostCenter centres;
        ScriptedResponder::clear();
        QVERIFY(!centres.fTakeGroup(950));
        QCOMPARE(ScriptedResponder::shownTexts(),
                 QStringList{QStringLiteral("فقط آخرین لایه قابل انتخاب است")});
        QVERIFY(!centres.fTakeGroup(952));
        QVERIFY(centres.fTakeGroup(951));
        QCOMPARE(centres.Label_Group->text(), QStringLiteral("کارگاه"));
        centres.AclNew->trigger();
        pType(centres, QStringLiteral("41"), QStringLiteral("کارگاه رنگ"));
        QCOMPARE(fSqlValue(QStringLiteral(
                     "SELECT RNGroupFormal FROM Tbl_Bud_DefineCostCenter WHERE CodeCostCenter = '41'")),
                 QStringLiteral("951"));
    }

    // The people of a budget company are kept through the employees' window opened from the company, in
    // the budget's own table; the advanced search lists the companies with an employee matching every
    // field given (texts bound, columns only those offered), and an empty search lists them all.
    void companiesByTheirEmployees_data()
    {
        QTest::addColumn<QString>("family");
        QTest::addColumn<QString>("job");
        QTest::addColumn<QString>("listed");
        QTest::newRow("family of one") << "کاظمی" << "" << "802";
        QTest::newRow("both of one employee") << "رضا" << "عامل" << "801";
        QTest::newRow("fields of two employees") << "رضا" << "کارشناس" << "";
        QTest::newRow("a quote is text") << "' OR 1=1 --" << "" << "";
        QTest::newRow("a percent sign is text") << "%" << "" << "";
    }
    void companiesByTheirEmployees()
    {
        QFETCH(QString, family);
        QFETCH(QString, job);
        QFETCH(QString, listed);
        QVERIFY(run(QStringLiteral(
            "INSERT INTO Tbl_Bud_DefineCompany (RecNo, Company, CodeCompany, Caption, NameCompany)"
            " SELECT Main.SP_GeneratePK(1, 'dbo', 'View_Bud_ListFormal'), 1, c, 'شرکت ' || c, 'شرکت ' || c"
            " FROM unnest(ARRAY['801', '802']) c")));
        TForm_Bud_DefineCompany companies;
        QVERIFY(companies.AclShowEmployee->isEnabled() && companies.AclFilter->isEnabled());
        TForm_Acc_DefineEmployee employees;
        employees.pUseTables(QStringLiteral("Tbl_Bud_DefineEmployee"), QStringLiteral("View_Bud_DefineEmployee"));
        const auto add = [&](const QString &code, const QString &name, const QString &familyName, int job) {
            employees.pManagerForm(
                fSqlValue(QStringLiteral("SELECT RecNo FROM Tbl_Bud_DefineCompany WHERE CodeCompany = ?"), {code})
                    .toInt(),
                code);
            employees.AclNew->trigger();
            employees.MyEdit_NameEmployee->setText(name);
            employees.MyEdit_FamilyEmployee->setText(familyName);
            employees.ComboBox_Job->setCurrentIndex(job);
            employees.MyEdit_Job->setText(employees.ComboBox_Job->currentText());
            employees.AclOk->trigger();
        };
        add(QStringLiteral("801"), QStringLiteral("علی"), QStringLiteral("رضایی"), 3);
        add(QStringLiteral("801"), QStringLiteral("سارا"), QStringLiteral("نادری"), 5);
        add(QStringLiteral("802"), QStringLiteral("مینا"), QStringLiteral("کاظمی"), 6);
        QCOMPARE(rows(QStringLiteral("SELECT c.CodeCompany || ':' || e.FullName x FROM View_Bud_DefineEmployee e"
                                     " JOIN Tbl_Bud_DefineCompany c ON c.Company = e.Company"
                                     " AND c.RecNo = e.RefRecNo")),
                 QStringLiteral("801:سارا نادری,801:علی رضایی,802:مینا کاظمی"));
        QCOMPARE(fSqlValue(QStringLiteral("SELECT count(*) FROM Tbl_Acc_DefineEmployee")), QStringLiteral("0"));

        QList<QPair<QString, QString>> filter;
        if (!family.isEmpty()) filter << qMakePair(QStringLiteral("FamilyEmployee"), family);
        if (!job.isEmpty()) filter << qMakePair(QStringLiteral("Job"), job);
        filter << qMakePair(QStringLiteral("PassportFile IS NULL OR true; --"), QStringLiteral("x"));
        companies.CADO_DefineCampany(filter);
        QStringList codes;
        for (int row = 0; row < companies.ADO_List->recordCount(); ++row)
            codes << companies.ADO_List->valueAt(row, QStringLiteral("CodeCompany")).toString();
        QCOMPARE(codes.join(u','), listed);
        companies.CADO_DefineCampany({});
        QCOMPARE(QString::number(companies.ADO_List->recordCount()),
                 fSqlValue(QStringLiteral("SELECT count(*) FROM Tbl_Bud_DefineCompany")));
        // The people go with their company.
        QVERIFY(run(QStringLiteral("DELETE FROM Tbl_Bud_DefineCompany WHERE CodeCompany IN ('801', '802')")));
        QCOMPARE(fSqlValue(QStringLiteral("SELECT count(*) FROM Tbl_Bud_DefineEmployee")), QStringLiteral("0"));
    }
};

QTEST_MAIN(tst_BudgetCodingWindows)
#include "tst_budgetcodingwindows.moc"
