#include "PdfText.h"
#include "TestDatabase.h"
#include "chart/Unit_Acc_DefineGroup.h"
#include "controls/MyDBGrid.h"
#include "controls/MyEdit.h"
#include "data/DataSet.h"
#include "data/Session.h"
#include "data/Unit_Access.h"
#include "data/Unit_Sql.h"
#include "data/Unit_XlsxReader.h"
#include "data/Unit_XlsxWriter.h"
#include "forms/ScriptedResponder.h"
#include "report/ReportEngine.h"

#include <QAction>
#include <QCheckBox>
#include <QItemSelectionModel>
#include <QPlainTextEdit>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

namespace {
bool run(const QString &sql, const QVariantList &values = {})
{
    if (fExecSQL(sql, values)) return true;
    qWarning("%s: %s", qPrintable(sql), qPrintable(fLastSqlError()));
    return false;
}

// The company's groups as "code:title:latin" in code order.
QString groups()
{
    return fSqlValue(QStringLiteral("SELECT coalesce(string_agg(CodeGroup || ':' || NameGroup || ':' ||"
                                    " coalesce(NameGroupEN, ''), ',' ORDER BY CodeGroup), '')"
                                    " FROM Tbl_Acc_DefineGroup WHERE Company = 1"));
}

void pGroup(int recNo, const QString &code, const QString &name)
{
    QVERIFY(run(
        QStringLiteral("INSERT INTO Tbl_Acc_DefineGroup (RecNo, Company, CodeGroup, NameGroup, NameGroupEN)"
                       " VALUES (?, 1, ?, ?, '')"),
        {recNo, code, name}));
}

void pTotal(int recNo, int group, const QString &code, const QString &name)
{
    QVERIFY(
        run(QStringLiteral("INSERT INTO Tbl_Acc_DefineTotal (RecNo, Company, RefGroup, CodeTotal, NameTotal)"
                           " VALUES (?, 1, ?, ?, ?)"),
            {recNo, group, code, name}));
}

void pMoein(int recNo, int total, const QString &code, const QString &name)
{
    QVERIFY(
        run(QStringLiteral("INSERT INTO Tbl_Acc_DefineMoein (RecNo, Company, RefTotal, CodeMoein, NameMoein)"
                           " VALUES (?, 1, ?, ?, ?)"),
            {recNo, total, code, name}));
}

void pGroupLength(int length)
{
    Session.AccLenGroup = length;
    QVERIFY(
        run(QStringLiteral("UPDATE Main.Tbl_SystemManager SET AccLenGroup = ? WHERE Company = 1"), {length}));
}
} // namespace

class tst_DefineGroup : public QObject
{
    Q_OBJECT

    QTemporaryDir vFiles;

private Q_SLOTS:
    void initTestCase()
    {
        TestDatabase::pCreate();
        pSetRightsLookup([](int, int, int) { return true; });
        Session.CompanyCode = 1;
        Session.CompanyIsPrimary = true;
        Session.AccLenFormal = 6;
        QVERIFY(run(QStringLiteral(
            "INSERT INTO Main.Tbl_SystemManager (Company, AccLenGroup, AccLenTotal, AccLenMoein)"
            " VALUES (1, 2, 4, 6) ON CONFLICT (Company) DO UPDATE SET AccLenGroup = 2,"
            " AccLenTotal = 4, AccLenMoein = 6")));
    }
    void cleanupTestCase() { TestDatabase::pDrop(); }

    void init()
    {
        ScriptedResponder::start();
        pGroupLength(2);
        QVERIFY(run(QStringLiteral("DELETE FROM Tbl_Acc_DefineMoein")));
        QVERIFY(run(QStringLiteral("DELETE FROM Tbl_Acc_DefineTotal")));
        QVERIFY(run(QStringLiteral("DELETE FROM Tbl_Acc_DefineGroup")));
        pGroup(1, QStringLiteral("10"), QStringLiteral("دارایی ها"));
        pGroup(2, QStringLiteral("20"), QStringLiteral("بدهی ها"));
        pTotal(1, 1, QStringLiteral("1001"), QStringLiteral("موجودی نقد"));
    }
    void cleanup() { ScriptedResponder::stop(); }

    // The code and title rules hold for every writer, not only the window.
    void serverRules_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<bool>("accepted");
        const QString insert =
            QStringLiteral("INSERT INTO Tbl_Acc_DefineGroup (RecNo, Company, CodeGroup, NameGroup)"
                           " VALUES (9, 1, '%1', '%2')");
        QTest::newRow("valid") << insert.arg("30", "سرمایه") << true;
        QTest::newRow("code too short") << insert.arg("3", "سرمایه") << false;
        QTest::newRow("code too long") << insert.arg("300", "سرمایه") << false;
        QTest::newRow("code not digits") << insert.arg("3A", "سرمایه") << false;
        QTest::newRow("duplicate code") << insert.arg("10", "سرمایه") << false;
        QTest::newRow("duplicate title") << insert.arg("30", "بدهی ها") << false;
        QTest::newRow("blank title") << insert.arg("30", "  ") << false;
        QTest::newRow("unused group's code changed")
            << "UPDATE Tbl_Acc_DefineGroup SET CodeGroup = '30' WHERE RecNo = 2" << true;
        QTest::newRow("used group's code changed")
            << "UPDATE Tbl_Acc_DefineGroup SET CodeGroup = '30' WHERE RecNo = 1" << false;
        QTest::newRow("used group's latin title changed")
            << "UPDATE Tbl_Acc_DefineGroup SET NameGroupEN = 'Assets' WHERE RecNo = 1" << true;
        QTest::newRow("used group deleted") << "DELETE FROM Tbl_Acc_DefineGroup WHERE RecNo = 1" << false;
        QTest::newRow("unused group deleted") << "DELETE FROM Tbl_Acc_DefineGroup WHERE RecNo = 2" << true;
    }
    void serverRules()
    {
        QFETCH(QString, sql);
        QFETCH(bool, accepted);
        const QString before = groups();
        QCOMPARE(fExecSQL(sql), accepted);
        if (!accepted) QCOMPARE(groups(), before);
    }

    void newProposesTheNextCode_data()
    {
        QTest::addColumn<int>("length");
        QTest::addColumn<QStringList>("codes");
        QTest::addColumn<QString>("proposed");
        QTest::addColumn<bool>("saved");
        QTest::newRow("next of two digits") << 2 << QStringList() << "21" << true;
        QStringList nine;
        for (int i = 1; i <= 9; ++i)
            nine << QString::number(i);
        QTest::newRow("past one digit") << 1 << nine << "10" << false;
    }
    void newProposesTheNextCode()
    {
        QFETCH(int, length);
        QFETCH(QStringList, codes);
        QFETCH(QString, proposed);
        QFETCH(bool, saved);
        if (length != 2) {
            QVERIFY(run(QStringLiteral("DELETE FROM Tbl_Acc_DefineTotal")));
            QVERIFY(run(QStringLiteral("DELETE FROM Tbl_Acc_DefineGroup")));
            pGroupLength(length);
            for (int i = 0; i < codes.size(); ++i)
                pGroup(10 + i, codes[i], QStringLiteral("گروه ") + codes[i]);
        }
        TForm_Acc_DefineGroup form;
        form.AclNew->trigger();
        QCOMPARE(form.MyEdit_Code->text(), proposed);
        form.MyEdit_Name->setText(QStringLiteral("گروه تازه"));
        form.AclOk->trigger();
        QCOMPARE(groups().contains(proposed + QStringLiteral(":گروه تازه")), saved);
        if (saved) // the new group is the list's current row, so «معرفي كل» opens under it
            QCOMPARE(form.ADO_DefineGroup->asString(QStringLiteral("CodeGroup")), proposed);
        if (!saved)
            QCOMPARE(ScriptedResponder::shown().last().text.contains(QStringLiteral("کد گروه 1")), true);
    }

    void usedGroupKeepsCodeAndTitle_data()
    {
        QTest::addColumn<bool>("withMoein");
        QTest::addColumn<QString>("usedIn");
        QTest::newRow("general accounts") << false << "معرفی کل";
        QTest::newRow("subsidiary accounts") << true << "معرفی معین ها";
    }
    void usedGroupKeepsCodeAndTitle()
    {
        QFETCH(bool, withMoein);
        QFETCH(QString, usedIn);
        if (withMoein) pMoein(1, 1, QStringLiteral("100101"), QStringLiteral("صندوق"));
        TForm_Acc_DefineGroup form;
        form.ADO_DefineGroup->locate({QStringLiteral("RecNo")}, {1});
        form.AclEdit->trigger();
        QVERIFY(ScriptedResponder::shownTexts().last().contains(usedIn));
        QVERIFY(form.MyEdit_Code->isReadOnly() && form.MyEdit_Name->isReadOnly());
        QVERIFY(!form.MyEdit_NameEN->isReadOnly());
        form.MyEdit_NameEN->setText(QStringLiteral("Assets"));
        form.AclOk->trigger();
        QCOMPARE(groups(), QStringLiteral("10:دارایی ها:Assets,20:بدهی ها:"));

        // Deleting it is refused before any question; the unused one goes after its question.
        ScriptedResponder::clear();
        form.AclDelete->trigger();
        QCOMPARE(ScriptedResponder::shown().size(), 1);
        QVERIFY(ScriptedResponder::shownTexts().first().contains(usedIn));
        QVERIFY(groups().startsWith(QStringLiteral("10:")));
    }

    // Three selected groups of which the second is used: the first goes, the walk stops at the second.
    void deleteSelectedStopsAtTheFirstUsed()
    {
        pGroup(3, QStringLiteral("05"), QStringLiteral("پیش پرداخت"));
        TForm_Acc_DefineGroup form;
        QCOMPARE(form.ADO_DefineGroup->recordCount(), 3);
        QItemSelectionModel *selection = form.MyDBGrid_ListGroup->selectionModel();
        for (int row = 0; row < 3; ++row)
            selection->select(form.ADO_DefineGroup->index(row, 0),
                              QItemSelectionModel::Select | QItemSelectionModel::Rows);
        ScriptedResponder::queueAnswer(QStringLiteral("Yes"));
        form.AclDeleteSelected->trigger();
        QCOMPARE(groups(), QStringLiteral("10:دارایی ها:,20:بدهی ها:"));
        for (const ShownDialog &shown : ScriptedResponder::shown())
            QVERIFY(shown.kind != QLatin1String("Balloon"));
    }

    void actionsOfAPrimaryCompanyOnly()
    {
        Session.CompanyIsPrimary = false;
        TForm_Acc_DefineGroup form;
        Session.CompanyIsPrimary = true;
        for (QAction *action : {form.AclNew, form.AclDelete, form.AclDeleteSelected, form.AclImportFromExcel})
            QVERIFY2(!action->isEnabled(), qPrintable(action->objectName()));
        QVERIFY(form.AclEdit->isEnabled());
    }

    // A workbook made by another program: the valid rows go in, every other row has its line.
    void importTakesTheValidRowsAndReportsTheRest()
    {
        const QString path = vFiles.filePath(QStringLiteral("groups.xlsx"));
        QProcess python;
        python.start(QStringLiteral("/usr/bin/python3"), {QStringLiteral("-c"), QStringLiteral(R"PY(
import sys, openpyxl
wb = openpyxl.Workbook(); ws = wb.active
ws['A1'] = 'لیست گروه'
for c, t in zip('ABC', ['کد', 'عنوان', 'عنوان لاتين']): ws[c + '3'] = t
rows = [('30', 'سرمایه', 'Equity'), ('10', 'تکراری', ''), ('123', 'طولانی', ''), ('40', '   ', ''),
        (50, "O'Brien", "O'Brien"), ('60', 'بدهی ها', '')]
for i, r in enumerate(rows):
    for c, v in zip('ABC', r): ws[c + str(4 + i)] = v
ws['B11'] = 'بعد از سطر خالی'
wb.save(sys.argv[1])
)PY"),
                                                          path});
        QVERIFY(python.waitForFinished(30000));
        QCOMPARE(python.exitCode(), 0);
        TForm_Acc_DefineGroup form;
        ScriptedResponder::queueAnswer(path);
        form.AclImportFromExcel->trigger();
        QCOMPARE(groups(), QStringLiteral("10:دارایی ها:,20:بدهی ها:,30:سرمایه:Equity,50:O'Brien:O'Brien"));
        const ShownDialog summary = ScriptedResponder::shown().last();
        QCOMPARE(summary.kind, QStringLiteral("MyDialog"));
        const QStringList lines = QString(summary.detail).remove(u'\r').split(u'\n', Qt::SkipEmptyParts);
        QCOMPARE(lines.size(), 4);
        QVERIFY(lines[0].startsWith(QStringLiteral("در سطر 5 کد گروه")));
        QVERIFY(lines[1].startsWith(QStringLiteral("در سطر 6 کد گروه")));
        QCOMPARE(lines[2], QStringLiteral("در سطر 7 عنوان گروه وارد نشده است"));
        QVERIFY(lines[3].startsWith(QStringLiteral("در سطر 9 عنوان")));
        QCOMPARE(fSqlValue(QStringLiteral(
                     "SELECT string_agg(DISTINCT TypeAccount::text, ',') FROM Tbl_Acc_DefineGroup")),
                 QStringLiteral("0"));
    }

    void importRefusesAnotherLayout_data()
    {
        QTest::addColumn<QStringList>("captions");
        QTest::addColumn<bool>("taken");
        QTest::newRow("the first two captions") << QStringList{"کد", "عنوان"} << true;
        QTest::newRow("another second caption") << QStringList{"کد", "نام"} << false;
        QTest::newRow("a caption too many") << QStringList{"کد", "عنوان", "عنوان لاتين", "نوع"} << false;
    }
    void importRefusesAnotherLayout()
    {
        QFETCH(QStringList, captions);
        QFETCH(bool, taken);
        XlsxSheet sheet;
        for (int i = 0; i < captions.size(); ++i)
            sheet.setValue(2, i, captions[i]);
        sheet.setValue(3, 0, QStringLiteral("30"));
        sheet.setValue(3, 1, QStringLiteral("سرمایه"));
        TForm_Acc_DefineGroup form;
        QStringList lines;
        QCOMPARE(form.fImportSheet(sheet, lines), taken);
        QCOMPARE(groups().contains(QStringLiteral("30:سرمایه")), taken);
    }

    // The import shows the workbook's legend beside the list, even when no workbook is then chosen; a
    // double click closes it.
    void importShowsTheLegendUntilDoubleClicked()
    {
        TForm_Acc_DefineGroup form;
        form.show();
        QVERIFY(!form.Memo_Help->isVisible());
        ScriptedResponder::queueAnswer(QString());
        form.AclImportFromExcel->trigger();
        QVERIFY(form.Memo_Help->isVisible());
        QVERIFY(form.Memo_Help->toPlainText().startsWith(
            QStringLiteral("علامت * به معنای وجود ارتباط و - به معنای عدم وجود ارتباط می باشد!")));
        QVERIFY(form.Memo_Help->toPlainText().endsWith(QStringLiteral("برای بستن دو بار کلیک کنید!!!")));
        QTest::mouseDClick(form.Memo_Help->viewport(), Qt::LeftButton);
        QVERIFY(!form.Memo_Help->isVisible());
        QCOMPARE(groups(), QStringLiteral("10:دارایی ها:,20:بدهی ها:"));
    }

    // The list exported as the export window's plain list and imported again gives the same groups.
    void exportThenImportGivesEqualRows()
    {
        QVERIFY(run(
            QStringLiteral("UPDATE Tbl_Acc_DefineGroup SET NameGroupEN = 'Liabilities' WHERE RecNo = 2")));
        const QString before = groups();
        TForm_Acc_DefineGroup form;
        QList<ExportColumn> columns;
        for (const auto &[field, caption] : {std::pair{"CodeGroup", "کد"}, std::pair{"NameGroup", "عنوان"},
                                             std::pair{"NameGroupEN", "عنوان لاتين"}})
            columns << ExportColumn{
                QString::fromUtf8(field), QString::fromUtf8(caption), {}, 0, {}, false, false, false, true};
        XlsxWorkbook book;
        book.sheets.append(XlsxSheet());
        QString error;
        QVERIFY2(fBuildPlainSheet(*form.ADO_DefineGroup, columns, QStringLiteral("لیست گروه"),
                                  book.sheets.first(), error),
                 qPrintable(error));
        book.sheets.first().name = QStringLiteral("groups");
        const QString path = vFiles.filePath(QStringLiteral("export.xlsx"));
        QVERIFY2(fWriteXlsx(path, book, error), qPrintable(error));
        QVERIFY(run(QStringLiteral("DELETE FROM Tbl_Acc_DefineTotal")));
        QVERIFY(run(QStringLiteral("DELETE FROM Tbl_Acc_DefineGroup")));
        XlsxWorkbook read;
        QVERIFY2(fReadXlsx(path, read, error), qPrintable(error));
        QStringList lines;
        QVERIFY(form.fImportSheet(read.sheets.first(), lines));
        QCOMPARE(lines, QStringList());
        QCOMPARE(groups(), before);
    }

    void printTemplate_data()
    {
        QTest::addColumn<bool>("totals");
        QTest::addColumn<bool>("moeins");
        QTest::addColumn<bool>("direct");
        QTest::addColumn<int>("language");
        QTest::addColumn<QString>("name");
        QTest::newRow("print with totals") << true << true << true << 1 << "Rep_Acc_DefineGroupTotal";
        QTest::newRow("print list") << false << true << true << 1 << "Rep_Acc_DefineGroup";
        QTest::newRow("preview all") << true << true << false << 1 << "Rep_Acc_DefineGroupTotalMoein";
        QTest::newRow("preview totals") << true << false << false << 1 << "Rep_Acc_DefineGroupTotal";
        QTest::newRow("preview list, moeins") << false << true << false << 1 << "Rep_Acc_DefineGroup_Moein";
        QTest::newRow("preview list") << false << false << false << 1 << "Rep_Acc_DefineGroup";
        QTest::newRow("latin preview all")
            << true << true << false << 2 << "Rep_Acc_DefineGroupTotal_Moein_Latin";
        QTest::newRow("latin print") << true << true << true << 2 << "Rep_Acc_DefineGroupTotalLatin";
        QTest::newRow("latin list") << false << false << true << 2 << "Rep_Acc_DefineGroupLatin";
        QTest::newRow("latin list, moeins")
            << false << true << false << 2 << "Rep_Acc_DefineGroup_Moein_Latin";
    }
    // Each template exists and prints the groups' Persian titles into a PDF that another reader reads.
    void printTemplate()
    {
        QFETCH(bool, totals);
        QFETCH(bool, moeins);
        QFETCH(bool, direct);
        QFETCH(int, language);
        QFETCH(QString, name);
        QCOMPARE(TForm_Acc_DefineGroup::fPrintTemplate(totals, moeins, direct, language), name);
        pMoein(1, 1, QStringLiteral("100101"), QStringLiteral("صندوق"));
        TForm_Acc_DefineGroup form;
        form.CheckBox_Total->setChecked(totals);
        form.CheckBox_Moein->setChecked(moeins);
        DataSet data;
        data.setSql(
            totals && moeins && !direct
                ? QStringLiteral("SELECT g.CodeGroup, g.NameGroup, t.CodeTotal, t.NameTotal, m.CodeMoein,"
                                 " m.NameMoein FROM Tbl_Acc_DefineMoein m JOIN Tbl_Acc_DefineTotal t ON"
                                 " t.RecNo = m.RefTotal JOIN Tbl_Acc_DefineGroup g ON g.RecNo = t.RefGroup")
                : QStringLiteral("SELECT g.*, t.CodeTotal, t.NameTotal FROM Tbl_Acc_DefineGroup g"
                                 " LEFT JOIN Tbl_Acc_DefineTotal t ON t.RefGroup = g.RecNo"));
        data.open();
        ReportEngine report;
        QString error;
        QVERIFY2(report.loadTemplate(name, &error), qPrintable(error));
        report.setDataSet(ReportDataSetFirst, &data);
        QVERIFY(report.prepare() >= 1);
        const QString pdf = vFiles.filePath(name + QStringLiteral(".pdf"));
        QVERIFY2(report.exportPdf(pdf, &error), qPrintable(error));
        QVERIFY2(fPdfText(pdf).contains(fFoldedText(QStringLiteral("دارایی"))), qPrintable(fPdfText(pdf)));
    }
};

QTEST_MAIN(tst_DefineGroup)
#include "tst_definegroup.moc"
