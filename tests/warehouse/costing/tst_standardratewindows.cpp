#include "FormMessages.h"
#include "TestDatabase.h"
#include "UserRoles.h"
#include "XlsxCheck.h"
#include "controls/MyDBGrid.h"
#include "controls/MyDBGridColumns.h"
#include "controls/MyEdit.h"
#include "costing/Unit_Clr_StandardPeriod.h"
#include "costing/Unit_Clr_StandardRate.h"
#include "data/DataSet.h"
#include "data/Session.h"
#include "data/Unit_XlsxWriter.h"
#include "forms/ScriptedResponder.h"
#include "forms/Unit_Main_ExportTo.h"
#include "session/Unit_DM_Main.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QListWidget>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>

using namespace UserRoles;

namespace {
const QString Password = QStringLiteral("Pass 1234!");
constexpr int Planner = 3;
const QSize SmallScreen(1366, 768);
} // namespace

// Periods and rates walked through their windows by the planner: a period typed in, refused when it
// overlaps; its standard items' rates typed with the second unit's worked out, and read from a workbook
// whose refused rows are told by their sheet row.
class tst_StandardRateWindows : public QObject
{
    Q_OBJECT

    std::unique_ptr<TDM_Main> dm;

private Q_SLOTS:
    void initTestCase()
    {
        TestDatabase::pCreate();
        dm = std::make_unique<TDM_Main>();
        QVERIFY(fRun(QStringLiteral(
            "INSERT INTO Tbl_Main_DefineCompany (CompanyID, NameCompany) VALUES (1, 'یک');"
            "INSERT INTO Tbl_Main_DefineFiscalYear (RecNo, Company, StartFiscalYear, EndFiscalYear)"
            " VALUES (1, 1, '1403/01/01', '1403/12/30');"
            "INSERT INTO Tbl_Clr_DefineObject (RecNo, Company, CodeObject, NameObject, RNScruple, Each, "
            "Equal,"
            " Standard, StylePrice) VALUES (1, 1, '1001', 'پیچ', 101, 1, 12, 1, 1), (2, 1, '1002', 'مهره', "
            "101, 0,"
            " 0, 1, 2)")));
        pAddUser(Planner, QStringLiteral("برنامه ریز"), Password, {1315, 1316, 1317, 1318, 1286, 1287});
        QCOMPARE(fConnectAs(1, Planner, Password), QString());
        Session.CompanyCode = 1;
        Session.UserCode = Planner;
        Session.FiscalYearStart = QStringLiteral("1403/01/01");
        Session.FiscalYearEnd = QStringLiteral("1403/12/30");
        QVERIFY(dm->CADO_DefineAccessUser());
        ScriptedResponder::start();
    }

    void cleanupTestCase()
    {
        ScriptedResponder::stop();
        dm.reset();
        pRestoreInstallation();
        pDropRoles();
        TestDatabase::pDrop();
    }

    void periodsAndRatesThroughTheWindows()
    {
        {
            TForm_Clr_StandardPeriod form;
            form.show();
            QVERIFY(form.width() <= SmallScreen.width() && form.height() <= SmallScreen.height());
            for (const auto &[name, start, end] :
                 {std::tuple{"بهار", "1403/01/01", "1403/03/31"}, {"تیر", "1403/03/31", "1403/04/31"}}) {
                form.AclNew->trigger();
                form.MyEdit_Name->setText(QString::fromUtf8(name));
                form.MyEdit_StartDate->setText(QLatin1String(start));
                form.MyEdit_EndDate->setText(QLatin1String(end));
                form.AclOk->trigger();
            }
            QCOMPARE(fShownMessages().join(u'|'), QStringLiteral("تاریخ دوره ها با هم تداخل دارند."));
            ScriptedResponder::clear();
            form.AclUndo->trigger();
            QCOMPARE(form.ADO_List->recordCount(), 1);
            // The status bar: the shown period with its calendar's working months and days and its
            // holidays (93 days from a Wednesday, 13 Fridays).
            QCOMPARE(form.Label_Period->text(),
                     QStringLiteral("بهار *** تعداد ماه های کاری:3 *** تعداد روز های کاری:80 *** "
                                    "تعداد روز های تعطیل:13"));
            form.AclNew->trigger();
            QVERIFY(!form.Label_Period->text().isEmpty());
            form.AclUndo->trigger();
        }
        TForm_Clr_StandardRate form;
        form.show();
        QVERIFY(form.width() <= SmallScreen.width() && form.height() <= SmallScreen.height());
        QCOMPARE(form.ComboBox_Rate->count(), 1);
        QCOMPARE(form.ADO_Exportation->recordCount(), 2);
        form.AclEdit->trigger();
        QVERIFY(form.ADO_Exportation->locate({QStringLiteral("CodeObject")}, {QStringLiteral("1001")}));
        form.ADO_Exportation->setValue(QStringLiteral("Value"), QStringLiteral("1,000"));
        form.ADO_Exportation->post();
        form.AclOk->trigger();
        QCOMPARE(fShownMessages(), QStringList());
        QCOMPARE(fValue(QStringLiteral(
                     "SELECT PriStandardRate || '/' || ForStandardRate FROM Tbl_Clr_StandardRate "
                     "WHERE RNObject = 1")),
                 QStringLiteral("1000.000/83.333"));

        XlsxSheet sheet;
        sheet.name = QStringLiteral("Sheet1");
        for (const auto &[row, code, rate] :
             {std::tuple{4, "1002", "۲۵"}, {5, "9999", "1"}, {6, "1001", "x"}}) {
            sheet.setValue(row, 0, QLatin1String(code));
            sheet.setValue(row, 1, QStringLiteral("نام"));
            sheet.setValue(row, 2, QString::fromUtf8(rate));
        }
        XlsxWorkbook book;
        book.sheets << sheet;
        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("rates.xlsx"));
        QString error;
        QVERIFY2(fWriteXlsx(path, book, error), qPrintable(error));
        ScriptedResponder::clear();
        ScriptedResponder::queueAnswer(QStringLiteral("No"));
        ScriptedResponder::queueAnswer(path);
        form.AclImportFromExcel->trigger();
        const QString shown = ScriptedResponder::shown().value(2).detail;
        QVERIFY2(shown.contains(QStringLiteral("شماره ردیف: 6  شرح خطا: کد کالا \"9999\" تعریف نشده است.")) &&
                     shown.contains(QStringLiteral("شماره ردیف: 7  شرح خطا: نرخ عدد نیست.")),
                 qPrintable(shown));
        ScriptedResponder::clear();
        QCOMPARE(fValue(QStringLiteral("SELECT string_agg(PriStandardRate::text, ',' ORDER BY RNObject) FROM "
                                       "Tbl_Clr_StandardRate")),
                 QStringLiteral("1000.000,25.000"));
    }

    // The export: every item with a rate in a period of the year, four columns a period under its name;
    // the current rate's breakdown by cost type beside it, and the cost types that accounts name.
    void exportAndBreakdown()
    {
        QVERIFY(fRun(QStringLiteral(
            "INSERT INTO Tbl_Clr_StandardPeriod (RecNo, Company, FiscalYear, Name, StartDate, EndDate, "
            "IsActive,"
            " Parent) VALUES (90, 1, '1403/01/01', 'تابستان', '1403/04/01', '1403/06/31', 0, 0);"
            "INSERT INTO Tbl_Clr_StandardRate (RecNo, Company, RNPeriod, RNObject, PriStandardRate, "
            "PriActualRate)"
            " VALUES (90, 1, 90, 1, 1200, 1300);"
            "INSERT INTO Tbl_Acc_DefineTypeMoein (RecNo, Company, TypeName, Kind) VALUES (1, 1, 'مواد', 0),"
            " (2, 1, 'دستمزد', 1);"
            "INSERT INTO Tbl_Acc_DefineMoein (Company, RecNo, CodeMoein, NameMoein, Formal, Active, "
            "RNMoeinType)"
            " VALUES (1, 1, '101', 'مواد مستقیم', 0, 1, 1);"
            "INSERT INTO Tbl_Clr_StandardRate_Detail (Company, RefRecNo, RNTypeMoein, StandardAmount,"
            " PriStandardRate) VALUES (1, 90, 1, 700, 700), (1, 90, 2, 500, 500)")));
        TForm_Clr_StandardRate form;
        form.show();
        QVERIFY(form.width() <= SmallScreen.width() && form.height() <= SmallScreen.height());
        QCOMPARE(form.CostTypeCheckList->count(), 1);
        QCOMPARE(form.CostTypeCheckList->item(0)->text(), QStringLiteral("مواد"));
        form.ComboBox_Rate->setCurrentIndex(1);
        QVERIFY(form.ADO_Exportation->locate({QStringLiteral("CodeObject")}, {QStringLiteral("1001")}));
        QCOMPARE(form.ADO_Detail->recordCount(), 2);
        QCOMPARE(form.ADO_Detail->value(QStringLiteral("TypeName")).toString(), QStringLiteral("دستمزد"));
        // A user's role writes no breakdown.
        QCOMPARE(fUserMessage(QStringLiteral("UPDATE Tbl_Clr_StandardRate_Detail SET StandardAmount = 1")),
                 QStringLiteral("permission denied for table tbl_clr_standardrate_detail"));

        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("rates.xlsx"));
        {
            TForm_Main_ExportTo window;
            window.vShowExcel = false;
            QVERIFY2(form.fConfExport(window), qPrintable(fShownMessages().join(u'\n')));
            window.MyEdit_PathFileName->setText(path);
            QCOMPARE(window.AclExportToExcelExecute(), path);
        }
        QCOMPARE(form.ADO_Excel->recordCount(), 2);
        // Filtered to one item, the list exports that item alone.
        const qsizetype code = form.ADO_Exportation->fieldNames().indexOf(QStringLiteral("codeobject"));
        QVERIFY(code >= 0);
        form.ADO_Exportation->setFilter(
            [code](const QVariantList &row) { return row.value(code).toString() == QLatin1String("1002"); });
        {
            TForm_Main_ExportTo window;
            QVERIFY(form.fConfExport(window));
        }
        QCOMPARE(form.ADO_Excel->recordCount(), 1);
        QCOMPARE(form.ADO_Excel->value(QStringLiteral("CodeObject")).toString(), QStringLiteral("1002"));
        form.ADO_Exportation->clearFilter();
        const QJsonObject sheet = XlsxCheck::fSheet(XlsxCheck::fReadBack(path), 0);
        QStringList cells;
        const QJsonObject all = sheet.value(QStringLiteral("cells")).toObject();
        for (auto c = all.begin(); c != all.end(); ++c)
            cells << c.value().toObject().value(QStringLiteral("v")).toVariant().toString();
        for (const char *shown :
             {"بهار", "تابستان", "استاندارد اصلی", "واقعی فرعی", "1001", "1000", "1200", "1300"})
            QVERIFY2(cells.contains(QString::fromUtf8(shown)), shown);
        QVERIFY(!XlsxCheck::fMerges(sheet).isEmpty());

        // While editing: a rate the stock card uses in the period is not typed, the other kind's still is;
        // an item without a second unit has no second-unit rate to type.
        QVERIFY(fRun(QStringLiteral(
            "INSERT INTO Tbl_Clr_CardexObject (RecNo, Company, RNObject, RNCellar, "
            "DocumentDate, IndexKind, IndexDocument) VALUES (1, 1, 1, 1, '1403/05/01', 1, 1122)")));
        form.ComboBox_RateChange();
        form.AclEdit->trigger();
        QVERIFY(form.ADO_Exportation->locate({QStringLiteral("CodeObject")}, {QStringLiteral("1001")}));
        QVERIFY(form.MyDBGrid_Exportation->ReadOnly());
        form.AclOk->trigger();
        form.RadioButton_Actual->setChecked(true);
        form.AclEdit->trigger();
        QVERIFY(form.ADO_Exportation->locate({QStringLiteral("CodeObject")}, {QStringLiteral("1001")}));
        QVERIFY(!form.MyDBGrid_Exportation->ReadOnly());
        QVERIFY(!form.MyDBGrid_Exportation->Columns().Items(6)->ReadOnly());
        form.AclOk->trigger();
        QVERIFY(fRun(QStringLiteral("DELETE FROM Tbl_Clr_CardexObject")));

        // Printing asks the print right, which the planner lacks.
        ScriptedResponder::clear();
        form.AclPrintPreview->trigger();
        QCOMPARE(fShownMessages(), QStringList{QStringLiteral("کاربر اجازه خروجی پرینت اطلاعات را ندارد.")});

        // The import's guide, written and opened after a sheet that cannot be read.
        ScriptedResponder::clear();
        const QString guide = form.ShowHelpExcellFile();
        QFile file(guide);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QString text = QString::fromUtf8(file.readAll());
        QVERIFY(text.contains(QStringLiteral("شماره اولین سطر داده ها : 5")));
        QVERIFY(text.contains(QString(49, u'-')));
        QCOMPARE(ScriptedResponder::shown().value(0).text, guide);
        ScriptedResponder::clear();
        const QString broken = dir.filePath(QStringLiteral("broken.xlsx"));
        QFile junk(broken);
        QVERIFY(junk.open(QIODevice::WriteOnly) && junk.write("no workbook") > 0);
        junk.close();
        ScriptedResponder::queueAnswer(QStringLiteral("No"));
        ScriptedResponder::queueAnswer(broken);
        form.AclImportFromExcel->trigger();
        QCOMPARE(ScriptedResponder::shown().value(2).text, QStringLiteral("خطا در خواندن فایل اکسل"));
        QCOMPARE(ScriptedResponder::shown().value(3).text, guide);
        ScriptedResponder::clear();
        // A sheet without a data row says which columns must be filled.
        XlsxSheet titles;
        titles.name = QStringLiteral("Sheet1");
        titles.setValue(3, 0, QStringLiteral("کد کالا"));
        XlsxWorkbook book;
        book.sheets << titles;
        const QString empty = dir.filePath(QStringLiteral("empty.xlsx"));
        QString error;
        QVERIFY2(fWriteXlsx(empty, book, error), qPrintable(error));
        ScriptedResponder::queueAnswer(QStringLiteral("No"));
        ScriptedResponder::queueAnswer(empty);
        form.AclImportFromExcel->trigger();
        QCOMPARE(
            ScriptedResponder::shown().value(2).text,
            QStringLiteral("هیچ سطر معتبری وجود ندارد\nوارد کردن اطلاعات در ستون هایی که عنوان آنها با فونت "
                           "قرمز مشخص شده اند الزامی است"));
        ScriptedResponder::clear();
    }
};

QTEST_MAIN(tst_StandardRateWindows)
#include "tst_standardratewindows.moc"
