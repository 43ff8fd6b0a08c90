#include "AdministratorSession.h"
#include "PayrollPostingRows.h"
#include "Unit_Acc_Module.h"
#include "Unit_Fee_Module.h"
#include "UserRoles.h"
#include "XlsxCheck.h"
#include "controls/MyDBGrid.h"
#include "data/DataSet.h"
#include "data/Session.h"
#include "data/Unit_XlsxWriter.h"
#include "forms/ScriptedResponder.h"
#include "timesheets/Unit_Fee_TimeSheets.h"

#include <QCheckBox>
#include <QDir>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

using namespace UserRoles;

namespace {
// A workbook written by openpyxl: per sheet its name and its rows from row 4, each a list of cells from
// column A (an empty text leaves the cell empty).
bool fWriteWorkbook(const QString &path, const QJsonObject &sheets)
{
    return XlsxCheck::fRunPython(
        QStringLiteral(R"PY(
import json, sys, openpyxl
sheets = json.loads(r"""%1""")
wb = openpyxl.Workbook()
wb.remove(wb.active)
for name, rows in sheets.items():
    ws = wb.create_sheet(name)
    ws.cell(row=1, column=1, value="تایم شیت")
    for r, row in enumerate(rows, 4):
        for c, v in enumerate(row, 1):
            if v != "":
                ws.cell(row=r, column=c, value=v)
wb.save(sys.argv[1])
)PY")
            .arg(QString::fromUtf8(QJsonDocument(sheets).toJson(QJsonDocument::Compact))),
        path);
}
} // namespace

// The time sheet of a first administrator in hours: the person's working time of the month (8:00) turns
// hours into percentages and rials as they are typed; a month's default sheets from the staffing; a person's
// workbook written and read back by openpyxl, and an openpyxl workbook read in with its bad rows named.
class tst_TimeSheetWorkbooks : public QObject
{
    Q_OBJECT

    AdministratorSession session;
    QTemporaryDir folder;

    static QString stored(const QString &person)
    {
        return fValue(QStringLiteral(
                          "SELECT string_agg(d.RNProject || ':' || trim_scale(d.Cent) || ':' || d.Hour || ':'"
                          " || d.Minute || ':' || trim_scale(d.Amount), ' ' ORDER BY d.RNProject) FROM"
                          " Tbl_Fee_HeadCostProject h JOIN Tbl_Fee_DetailCostProject d ON d.RefRecNo ="
                          " h.RecNo WHERE h.PersonelCode = ? AND h.Month = 1 AND h.BehoofCode = 0"),
                      {person});
    }

private Q_SLOTS:
    void initTestCase()
    {
        pRegisterAccountingModule();
        pRegisterPayrollModule();
        QVERIFY(session.fOpen());
        pPayrollPostingRows();
        pPayrollPostingPayslips();
        Session.FiscalYearStart = QStringLiteral("1403/01/01");
        Session.FiscalYearEnd = QStringLiteral("1403/12/30");
        // Item 101 is a fixed item: the sheet's item 0. Person 1 is on activities 30 and 31, person 2 on 30.
        QVERIFY(fRun(QStringLiteral(
            "UPDATE Tbl_Fee_BehoofDetail SET FixCostProject = 1 WHERE BehoofCode = 101;"
            "DELETE FROM Tbl_Fee_HeadCostProject;"
            "INSERT INTO Tbl_Fee_CostCenterProject (Company, RNCostCenter, RNProject) VALUES (1, 20, 30),"
            " (1, 20, 31);"
            "INSERT INTO Tbl_Fee_ProjectPersons (Company, Year, Month, RNCostCenter, RNProject, PersonelCode)"
            " VALUES (1, 1403, 1, 20, 30, '1'), (1, 1403, 1, 20, 31, '1'), (1, 1403, 1, 20, 30, '2');"
            "INSERT INTO Tbl_Fee_ActualMonthInfo (Company, Year, Month, PersonelCode, Hour, Minute) VALUES"
            " (1, 1403, 1, '1', 8, 0), (1, 1403, 1, '2', 8, 0);")));
        QVERIFY(folder.isValid());
    }
    void init() { ScriptedResponder::clear(); }
    void cleanupTestCase() { session.pClose(); }

    // 4 hours of 8 are 50 % and 500,000 rials; 10 hours are 100 % and 8:00.
    void hours()
    {
        TForm_Fee_CostProject form;
        QVERIFY(form.ADO_Persons->locate({QStringLiteral("PersonelCode")}, {QStringLiteral("1")}));
        QCOMPARE(form.Grid_Detail->rowCount(), 2);
        QVERIFY(form.Label_WorkTime->text().contains(QStringLiteral("کارکرد واقعي : 8:00")));
        form.Grid_Detail->item(0, TForm_Fee_CostProject::ColHour)->setText(QStringLiteral("10"));
        QCOMPARE(form.Grid_Detail->item(0, TForm_Fee_CostProject::ColCent)->text(), QStringLiteral("100"));
        QCOMPARE(form.Grid_Detail->item(0, TForm_Fee_CostProject::ColHour)->text(), QStringLiteral("8"));
        form.Grid_Detail->item(0, TForm_Fee_CostProject::ColHour)->setText(QStringLiteral("4"));
        QCOMPARE(form.Grid_Detail->item(0, TForm_Fee_CostProject::ColAmount)->text(),
                 QStringLiteral("500,000"));
        form.Grid_Detail->item(1, TForm_Fee_CostProject::ColAmount)->setText(QStringLiteral("500001"));
        QCOMPARE(form.Grid_Detail->item(1, TForm_Fee_CostProject::ColHour)->text(), QStringLiteral("4"));
        QVERIFY(form.AclOkExecute());
        QCOMPARE(stored(QStringLiteral("1")), QStringLiteral("30:50:4:0:500000 31:50:4:0:500001"));
    }

    // Person 2 is on one activity only: 100 % and his 8:00 on it; person 1 is on two and keeps his sheet.
    void defaults()
    {
        TForm_Fee_CostProject form;
        // A sheet being edited is saved or undone before the batch rewrites the month.
        QVERIFY(form.AclEditExecute());
        ScriptedResponder::clear();
        form.AclDefaultsExecute();
        QCOMPARE(ScriptedResponder::shownTexts(),
                 QStringList{QStringLiteral("لطفاً داده جاری را ثبت کرده و سپس این عملیات را انجام دهید")});
        QCOMPARE(stored(QStringLiteral("2")), QString());
        form.AclUndoExecute();
        form.AclDefaultsExecute();
        QCOMPARE(stored(QStringLiteral("2")), QStringLiteral("30:100:8:0:1000001"));
        QCOMPARE(stored(QStringLiteral("1")), QStringLiteral("30:50:4:0:500000 31:50:4:0:500001"));
        QVERIFY(form.ADO_Persons->locate({QStringLiteral("PersonelCode")}, {QStringLiteral("2")}));
        QCOMPARE(form.ADO_Persons->value(QStringLiteral("Entered")).toString(), QStringLiteral("بله"));
        form.CheckBox_Report->setChecked(true);
        QCOMPARE(form.BitBtn_Defaults->text(), QStringLiteral("درج تايم شيت فعالیت هاي گزارش کار"));
    }

    void exportBack()
    {
        TForm_Fee_CostProject form;
        QVERIFY(form.AclExportExecute(folder.path()));
        const QJsonObject book = XlsxCheck::fReadBack(folder.filePath(QStringLiteral("1.xlsx")));
        const QJsonObject sheet = XlsxCheck::fSheet(book, 0);
        QCOMPARE(sheet.value(QStringLiteral("name")).toString(), QStringLiteral("عوامل ثابت"));
        const auto cell = [&sheet](const char *reference) {
            return XlsxCheck::fCell(sheet, QLatin1String(reference))
                .value(QStringLiteral("v"))
                .toVariant()
                .toString();
        };
        QCOMPARE(cell("C3"), QStringLiteral("کد گروه مرکز هزینه"));
        QCOMPARE(cell("A4") + u'|' + cell("D4") + u'|' + cell("G4") + u'|' + cell("H4") + u'|' + cell("J4"),
                 QStringLiteral("101|A|50|4|500000"));
        QCOMPARE(cell("D5") + u'|' + cell("J5"), QStringLiteral("B|500001"));
        // A zero is left blank, so that it reads back as a value not given.
        QVERIFY(XlsxCheck::fCell(sheet, QStringLiteral("I4")).isEmpty());
        QVERIFY(QFile::exists(folder.filePath(QStringLiteral("2.xlsx"))));
    }

    // Every sheet goes into the fixed items' row: the row of 7:75 and the one of 10000 hours are named and
    // left out, the rest makes 6 + 2 hours (75 % and 25 %); a file whose name is no listed person is named.
    void importBack()
    {
        const QString path = folder.filePath(QStringLiteral("in/1.xlsx"));
        QVERIFY(QDir().mkpath(folder.filePath(QStringLiteral("in"))));
        const auto row = [](const QString &project, const QVariant &hour,
                            const QVariant &minute = QString()) {
            return QJsonArray{QStringLiteral("101"),
                              QStringLiteral("تولید"),
                              QString(),
                              project,
                              QString(),
                              QString(),
                              QString(),
                              QJsonValue::fromVariant(hour),
                              QJsonValue::fromVariant(minute),
                              QString()};
        };
        QVERIFY(fWriteWorkbook(
            path, QJsonObject{{QStringLiteral("حقوق"),
                               QJsonArray{row(QStringLiteral("A"), 6), row(QStringLiteral("A"), 7, 75)}},
                              {QStringLiteral("مزایا"), QJsonArray{row(QStringLiteral("B"), 10000),
                                                                   row(QStringLiteral("B"), 2, 0)}}}));
        QVERIFY(QFile::copy(path, folder.filePath(QStringLiteral("in/1 (2).xlsx"))));
        TForm_Fee_CostProject form;
        form.AclImportExecute({path, folder.filePath(QStringLiteral("in/1 (2).xlsx"))});
        QCOMPARE(stored(QStringLiteral("1")), QStringLiteral("30:75:6:0:750000 31:25:2:0:250000"));
        QString shown;
        for (const ShownDialog &dialog : ScriptedResponder::shown())
            shown += dialog.text + u'\n' + dialog.detail + u'\n';
        QVERIFY2(shown.contains(QStringLiteral(" دقیقه به درستی وارد نشده است : 75 دقیقه ")),
                 qPrintable(shown));
        QVERIFY(shown.contains(QStringLiteral(" ساعت به درستی وارد نشده است : 10000 ساعت ")));
        QVERIFY(shown.contains(QStringLiteral(" پرسنلی با شماره 1 (2) در لیست افراد یافت نشد!")));
    }

    // Reading a sheet ends at its first row without a cost centre or an activity, as it always has: the rows
    // above it are imported, and rows typed below it are not lost without a word: the summary names the row
    // where reading stopped. Written by the program's own workbook writer.
    void importStopsAtEmptyRow()
    {
        QVERIFY(fRun(QStringLiteral("DELETE FROM Tbl_Fee_HeadCostProject WHERE PersonelCode = '2'")));
        XlsxSheet sheet;
        sheet.name = QStringLiteral("حقوق");
        sheet.setValue(0, 0, QStringLiteral("تایم شیت"));
        const QList<QList<QVariant>> rows{
            {QStringLiteral("101"), {}, {}, QStringLiteral("A"), {}, {}, 100.0},
            {{}, QStringLiteral("تولید"), {}, QStringLiteral("A"), {}, {}, 100.0},
            {QStringLiteral("101"), {}, {}, QStringLiteral("A"), {}, {}, {}, 4.0}};
        for (int r = 0; r < rows.size(); ++r)
            for (int c = 0; c < rows[r].size(); ++c)
                if (rows[r][c].isValid()) sheet.setValue(3 + r, c, rows[r][c]);
        XlsxWorkbook book;
        book.sheets << sheet;
        QVERIFY(QDir().mkpath(folder.filePath(QStringLiteral("gap"))));
        const QString path = folder.filePath(QStringLiteral("gap/2.xlsx"));
        QString error;
        QVERIFY2(fWriteXlsx(path, book, error), qPrintable(error));
        TForm_Fee_CostProject form;
        form.AclImportExecute({path});
        // Row 4 alone: 100 % of his 8:00 on A (row 6's 4 hours would have made it 50 % and the save refused).
        QCOMPARE(stored(QStringLiteral("2")), QStringLiteral("30:100:8:0:1000001"));
        QString shown;
        for (const ShownDialog &dialog : ScriptedResponder::shown())
            shown += dialog.text + u'\n' + dialog.detail + u'\n';
        QVERIFY2(shown.contains(
                     QStringLiteral(" برای فایل پرسنل 2 در سربرگ حقوق خواندن اطلاعات در سطر 5 متوقف شد")),
                 qPrintable(shown));
        QVERIFY2(!shown.contains(QStringLiteral("ذخیره نشد")), qPrintable(shown));
        // A sheet that ends where its data ends says nothing of it.
        ScriptedResponder::clear();
        XlsxWorkbook whole;
        XlsxSheet first;
        first.name = sheet.name;
        for (int c = 0; c < rows[0].size(); ++c)
            if (rows[0][c].isValid()) first.setValue(3, c, rows[0][c]);
        whole.sheets << first;
        QVERIFY2(fWriteXlsx(path, whole, error), qPrintable(error));
        form.AclImportExecute({path});
        shown.clear();
        for (const ShownDialog &dialog : ScriptedResponder::shown())
            shown += dialog.text + u'\n' + dialog.detail + u'\n';
        QVERIFY2(shown.contains(QStringLiteral("اطلاعات با موفقیت وارد سیستم شد")), qPrintable(shown));
        QVERIFY2(!shown.contains(QStringLiteral("متوقف شد")), qPrintable(shown));
    }

    // The stop button is there only while the export runs; pressed, the export ends with the people written
    // so far, says so, and the window is as before.
    void exportStops()
    {
        QTemporaryDir out;
        TForm_Fee_CostProject form;
        QVERIFY(form.ADO_Persons->recordCount() >= 2);
        QVERIFY(form.BitBtn_Stop->isHidden());
        bool shownWhileRunning = false;
        QTimer::singleShot(0, &form, [&] {
            shownWhileRunning = !form.BitBtn_Stop->isHidden() && !form.MyDBGrid_Persons->isEnabled();
            form.BitBtn_Stop->click();
        });
        QVERIFY(!form.AclExportExecute(out.path()));
        QVERIFY(shownWhileRunning);
        QVERIFY(form.BitBtn_Stop->isHidden());
        QVERIFY(form.MyDBGrid_Persons->isEnabled());
        const QString first = form.ADO_Persons->valueAt(0, QStringLiteral("PersonelCode")).toString();
        QCOMPARE(QDir(out.path()).entryList(QDir::Files), QStringList{first + QStringLiteral(".xlsx")});
        QCOMPARE(ScriptedResponder::shown().size(), 1);
        QCOMPARE(ScriptedResponder::shown().first().text, QStringLiteral("عملیات توسط کاربر متوقف شد"));
    }
};

QTEST_MAIN(tst_TimeSheetWorkbooks)
#include "tst_timesheetworkbooks.moc"
