#include "PdfText.h"
#include "TestDatabase.h"
#include "UserRoles.h"
#include "controls/MyDBGrid.h"
#include "controls/MyDBGridColumns.h"
#include "controls/MyEdit.h"
#include "controls/Unit_FieldChoice.h"
#include "controls/Unit_FiscalPeriod.h"
#include "controls/Unit_PeriodWarning.h"
#include "costing/Unit_Clr_Costing.h"
#include "data/Session.h"
#include "data/Unit_Access.h"
#include "data/Unit_XlsxWriter.h"
#include "forms/ScriptedResponder.h"
#include "forms/Unit_MultiList.h"
#include "report/ReportEngine.h"
#include "reports/Unit_Bud_ComparisonReport.h"
#include "vouchers/Unit_Acc_DocumentForPrint.h"
#include "vouchers/Unit_Acc_DocumentLines.h"
#include "vouchers/Unit_Bud_Document.h"
#include "vouchers/Unit_Bud_DocumentData.h"
#include "vouchers/Unit_Bud_ExcelToTSZ.h"
#include "vouchers/Unit_Bud_ExportDocuments.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QStandardItemModel>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <memory>

using namespace UserRoles;

namespace {
const QString Password = QStringLiteral("Pass 1234!");
const QString Year = QStringLiteral("1403/01/01");
constexpr int Planner = 3;

// Types a line on the current row as the grid does, cell by cell.
void type(TAcc_DocumentLines &lines, const QString &moein, const QString &centre, const QString &debtor,
          const QString &creditor)
{
    auto cell = [&](const char *field, const QString &text) {
        if (text.isEmpty()) return;
        QVERIFY(lines.setData(lines.index(lines.recNo() - 1, lines.fieldIndex(QLatin1String(field))), text));
    };
    cell("CodeMoein", moein);
    cell("CodeCostCenter", centre);
    cell("Des", QStringLiteral("شرح"));
    cell("Debtor", debtor);
    cell("Creditor", creditor);
}
} // namespace

// A planner's day in the budget voucher window as the user's own role: vouchers typed on the budget chart
// and saved as temporary and as a note, the approved and amendment kinds, a copy, a delete, the print rows
// of chosen vouchers; and the budget-versus-actual report read in its window, its figures against a query
// of its own over the same budget and ledger lines.
class tst_BudgetVoucherWindows : public QObject
{
    Q_OBJECT

    std::unique_ptr<TForm_Bud_Document> form;

    int enter(const QList<std::tuple<QString, QString, QString, QString>> &lines, int state, bool amendment,
              const QString &date)
    {
        form->AclNew->trigger();
        form->MyEdit_DocumentDate->setText(date);
        form->MyEdit_DocumentDes->setText(QStringLiteral("سند بودجه"));
        (amendment ? form->RadioButton_Amendment : form->RadioButton_Approved)->setChecked(true);
        for (int i = 0; i < lines.size(); ++i) {
            if (i > 0) form->ADO_Exportation->pAppendLine();
            const auto &[moein, centre, debtor, creditor] = lines[i];
            type(*form->ADO_Exportation, moein, centre, debtor, creditor);
        }
        return form->pSaveDocument(state) ? form->MyEdit_DocumentNo->text().toInt() : 0;
    }

private Q_SLOTS:
    void initTestCase()
    {
        TestDatabase::pCreate();
        ScriptedResponder::start();
        pRegisterCostingForms();
        pSetRightsLookup([](int, int, int) { return true; });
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
            " VALUES (9001, 1, '1403', '1403/01/01', '1403/12/30');"
            "INSERT INTO Tbl_Main_FiscalYearNumber (Company, RecNo, StartFiscalYear, Automatic, StartNumber, "
            "EndNumber) VALUES (1, 9001, '1403/01/01', 1, 1, 50);"
            "INSERT INTO Tbl_Main_DocumentNumber (Company, RecNo, IndexDocument) VALUES (1, 9001, 100);"
            "INSERT INTO Tbl_Clr_StandardPeriod (Company, RecNo, FiscalYear, Name, Parent, StartDate, "
            "EndDate)"
            " VALUES (1, 11, '1403/01/01', 'سال ۱۴۰۳', 0, '1403/01/01', '1403/12/30');"
            "INSERT INTO Tbl_Bud_DefineGroup (RecNo, Company, CodeGroup, NameGroup) VALUES (4, 1, '1', "
            "'هزینه');"
            "INSERT INTO Tbl_Bud_DefineTotal (RecNo, Company, CodeTotal, NameTotal, RefGroup) VALUES"
            " (5, 1, '101', 'خرید', 4);"
            "INSERT INTO Tbl_Bud_DefineCostCenter (RecNo, Company, CodeCostCenter, NameCostCenter) VALUES"
            " (2, 1, '01', 'ایستگاه برش');"
            "INSERT INTO Tbl_Bud_DefineMoein (RecNo, Company, CodeMoein, NameMoein, RefTotal, Formal) VALUES"
            " (6, 1, '10101', 'مواد', 5, '{4}'), (7, 1, '10102', 'بانک', 5, '');"
            // The ledger: a Moein linked to the budget's materials, one voucher of 800 in the first range and
            // 300 in the second, a note of 5000 that counts for nothing.
            "INSERT INTO Tbl_Acc_DefineGroup (Company, RecNo, CodeGroup, NameGroup) VALUES (1, 1, '1', "
            "'دارایی');"
            "INSERT INTO Tbl_Acc_DefineTotal (Company, RecNo, CodeTotal, NameTotal, RefGroup) VALUES"
            " (1, 11, '101', 'هزینه', 1);"
            "INSERT INTO Tbl_Acc_DefineMoein (Company, RecNo, CodeMoein, NameMoein, RefTotal, Formal) VALUES"
            " (1, 21, '10101', 'مواد مصرفی', 11, ''), (1, 22, '10102', 'بانک', 11, '');"
            "INSERT INTO Tbl_Bud_LinkBudAndAcc (RecNo, Company, TypeCoding, BudRecNo, AccRecNo) VALUES"
            " (1, 1, 1, 6, 21);"
            "INSERT INTO Tbl_Acc_DefineDocumentSpecies (Company, RecNo, NameDocumentSpecies) VALUES (1, 100, "
            "'عمومی') ON CONFLICT DO NOTHING;"
            "INSERT INTO Tbl_Acc_HeadDocumentAccounting (Company, RecNo, FiscalYear, DocumentNo, AdvertNo, "
            "DaysNo,"
            " DocumentDate, DocumentStateNo, CodeDocumentSpecies) VALUES (1, 1, '1403/01/01', 1, 1, 1,"
            " '1403/02/10', 1, 100), (1, 2, '1403/01/01', 2, 2, 1, '1403/08/10', 1, 100), (1, 3, "
            "'1403/01/01', 3,"
            " 3, 1, '1403/02/11', 1, 100);"
            "INSERT INTO Tbl_Acc_DetailDocumentAccounting (Company, DRecNo, RefRecNo, Row, RNMoein, Des, "
            "Debtor,"
            " Creditor) VALUES (1, 1, 1, 1, 21, 'خرید', 800, 0), (1, 2, 1, 2, 22, 'خرید', 0, 800),"
            " (1, 3, 2, 1, 21, 'خرید', 300, 0), (1, 4, 2, 2, 22, 'خرید', 0, 300),"
            " (1, 5, 3, 1, 21, 'یادداشت', 5000, 0), (1, 6, 3, 2, 22, 'یادداشت', 0, 5000);"
            "UPDATE Tbl_Acc_HeadDocumentAccounting SET DocumentStateNo = 2 WHERE RecNo IN (1, 2);"
            "UPDATE Tbl_Acc_HeadDocumentAccounting SET IssuantID = 3")));
        pAddUser(Planner, QStringLiteral("برنامه ریز"), Password,
                 {7099, 7114, 7115, 458, 7122, 7124, 30, 31});
        QCOMPARE(fConnectAs(1, Planner, Password), QString());
        Session.CompanyCode = 1;
        Session.UserCode = Planner;
        Session.FiscalYearStart = Year;
        Session.FiscalYearEnd = QStringLiteral("1403/12/30");
        Session.TodaySolar = QStringLiteral("1403/02/01");
        Session.VoucherFormMode = QStringLiteral("0");
        form = std::make_unique<TForm_Bud_Document>();
    }

    void cleanupTestCase()
    {
        form.reset();
        pRestoreInstallation();
        pDropRoles();
        pSetRightsLookup({});
        ScriptedResponder::stop();
        TestDatabase::pDrop();
    }

    void init() { ScriptedResponder::clear(); }

    // Typed codes resolve on the budget chart; a temporary voucher must balance and name what a line lacks;
    // the voucher's lines carry the kind chosen; a copy is a note with the source's lines; a delete takes
    // all.
    void entry()
    {
        QCOMPARE(enter({{"10101", "", "1000", ""}, {"10102", "", "", "1000"}}, 2, false, "1403/02/05"), 0);
        QCOMPARE(ScriptedResponder::shownTexts().value(0),
                 QStringLiteral("لطفا كد مركز مسئولیت ردیف 1 را وارد کنيد."));
        QCOMPARE(form->ADO_Exportation->value(QStringLiteral("NameMoein")).toString(),
                 QStringLiteral("مواد"));
        form->ADO_Exportation->first();
        type(*form->ADO_Exportation, QString(), QStringLiteral("01"), QString(), QString());
        QVERIFY(form->pSaveDocument(2));
        QCOMPARE(form->MyEdit_DocumentNo->text(), QStringLiteral("1"));
        QCOMPARE(enter({{"10101", "01", "200", ""}, {"10102", "", "", "150"}}, 2, true, "1403/02/06"), 0);
        QCOMPARE(ScriptedResponder::shownTexts().last(),
                 QStringLiteral("سند براي موقت شدن تراز نمي باشد.(ریالی)"));
        QVERIFY(form->pSaveDocument(1));
        QCOMPARE(fValue(QStringLiteral(
                     "SELECT string_agg(h.DocumentNo || ':' || h.DocumentStateNo || ':' || "
                     "d.BudgetKind || ':' || d.Debtor::int || '/' || d.Creditor::int, ' ' ORDER BY "
                     "h.DocumentNo, d.Row) FROM Tbl_Bud_HeadDocumentAccounting h JOIN "
                     "Tbl_Bud_DetailDocumentAccounting d ON d.RefRecNo = h.RecNo")),
                 QStringLiteral("1:2:0:1000/0 1:2:0:0/1000 2:1:1:200/0 2:1:1:0/150"));
        // The note made balanced and temporary again, as an amendment.
        form->AclEdit->trigger();
        QVERIFY(form->fEditing());
        form->ADO_Exportation->last();
        QVERIFY(form->ADO_Exportation->setData(
            form->ADO_Exportation->index(form->ADO_Exportation->recNo() - 1,
                                         form->ADO_Exportation->fieldIndex(QStringLiteral("Creditor"))),
            QStringLiteral("200")));
        QVERIFY(form->pSaveDocument(2));
        QCOMPARE(fValue(QStringLiteral("SELECT Tot::int || '/' || DocumentStateNo || '/' || isbusy FROM "
                                       "Tbl_Bud_HeadDocumentAccounting WHERE DocumentNo = 2")),
                 QStringLiteral("200/2/0"));
        // A copy: a note of the same lines; then deleted with them.
        form->AclCopyDocumentExecute();
        QCOMPARE(fValue(QStringLiteral("SELECT DocumentStateNo || '/' || (SELECT count(*) FROM "
                                       "Tbl_Bud_DetailDocumentAccounting d WHERE d.RefRecNo = h.RecNo) FROM "
                                       "Tbl_Bud_HeadDocumentAccounting h WHERE DocumentNo = 3")),
                 QStringLiteral("1/2"));
        QCOMPARE(form->MyEdit_DocumentNo->text(), QStringLiteral("3"));
        ScriptedResponder::queueAnswer(QStringLiteral("Yes"));
        form->AclDelete->trigger();
        QCOMPARE(fValue(QStringLiteral(
                     "SELECT count(*) FROM Tbl_Bud_HeadDocumentAccounting WHERE DocumentNo = 3")),
                 QStringLiteral("0"));
        QCOMPARE(fValue(QStringLiteral("SELECT count(*) FROM Tbl_Bud_DetailDocumentAccounting")),
                 QStringLiteral("4"));
    }

    // The print rows of two chosen vouchers: each voucher its own lines on the budget chart's codes.
    void printRows()
    {
        DataSet rows;
        VoucherPrintOptions options;
        options.budget = true;
        QVERIFY(fOpenVoucherPrintRows(rows, Year, {1, 2}, options));
        QStringList seen;
        for (int i = 0; i < rows.recordCount(); ++i)
            seen << rows.valueAt(i, QStringLiteral("DocumentNo")).toString() + u':' +
                        rows.valueAt(i, QStringLiteral("Code2")).toString() + u':' +
                        rows.valueAt(i, QStringLiteral("Detail6")).toString();
        QCOMPARE(seen.join(u' '), QStringLiteral("1:10101:1000 1:10102:1000 2:10101:200 2:10102:200"));
        QCOMPARE(fVoucherPrintTemplate(false, false, false, false, true),
                 QStringLiteral("Rep_Bud_ExportationDocument_Portrait"));
        TForm_Acc_DocumentForPrint dialog(nullptr);
        dialog.pManagerBudget(Year, {1});
        QCOMPARE(dialog.RadioButton_Portrait->text() + u'/' + dialog.RadioButton_Landscape->text(),
                 QStringLiteral("عمودي (Portrait)/افقي (Landscape)"));
    }

    // The workbook list: the vouchers' lines, the workbook's fifteen columns shown of the 28, in voucher and
    // line order; a kind chosen keeps only its vouchers once applied. The display settings open only over
    // rows, keep the default ticks while the default mode is on, and show exactly the ticked fields.
    void exportList()
    {
        TForm_Bud_ExportDocumentsToExcel window;
        // It opens up to today; the vouchers lie later in the year.
        QCOMPARE(window.Period->fStart(), Year);
        window.Period->MyEdit_EndDate->setText(QStringLiteral("1403/12/30"));
        window.Period->pFollow(QStringLiteral("EndDate"));
        window.AclFilterExecute();
        QStringList columns;
        QCOMPARE(window.MyDBGrid_List->Columns().Count(), 28);
        for (int i = 0; i < window.MyDBGrid_List->Columns().Count(); ++i)
            if (window.MyDBGrid_List->Columns()[i]->Visible())
                columns << window.MyDBGrid_List->Columns()[i]->FieldName();
        QCOMPARE(columns.join(u','),
                 QStringLiteral("CodeArm,DocumentNo,DocumentDate,Row,CodeMoein,CodeFormal,"
                                "StateFormal,CodeCostCenter,CodeProject,Debtor,Creditor,"
                                "CodeValuta,VDebtor,VCreditor,Des"));
        QStringList seen;
        for (int i = 0; i < window.ADO_List.recordCount(); ++i)
            seen << window.ADO_List.valueAt(i, QStringLiteral("DocumentNo")).toString() + u':' +
                        window.ADO_List.valueAt(i, QStringLiteral("CodeMoein")).toString() + u':' +
                        window.ADO_List.valueAt(i, QStringLiteral("CodeCostCenter")).toString() + u':' +
                        window.ADO_List.valueAt(i, QStringLiteral("Debtor")).toString() + u'/' +
                        window.ADO_List.valueAt(i, QStringLiteral("Creditor")).toString();
        QCOMPARE(seen.join(u' '),
                 QStringLiteral("1:10101:01:1000/0 1:10102::0/1000 2:10101:01:200/0 2:10102::0/200"));
        QVERIFY(!window.ADO_List.valueAt(0, QStringLiteral("NameMoein")).toString().isEmpty());
        QCOMPARE(window.ADO_List.valueAt(0, QStringLiteral("DocumentStateName")).toString(),
                 QStringLiteral("موقت"));
        // A voucher typed in the budget window names the budget as where it was made.
        QCOMPARE(fValue(QStringLiteral(
                     "SELECT string_agg(DISTINCT Build, ',') FROM View_Bud_HeadDocumentAccounting "
                     "WHERE BuildID = 2")),
                 QStringLiteral("بودجه"));

        window.AclDisplayExecute();
        QVERIFY(!window.Panel_Fields->isHidden());
        QVERIFY(!window.Panel_Fields->ListBox_Fields->isEnabled());
        QCOMPARE(window.fHeaderText(), QStringLiteral("این ردیف حذف شود!"));
        window.Panel_Fields->CheckBox_Default->setChecked(false);
        window.Panel_Fields->ListBox_Fields->item(12)->setCheckState(Qt::Checked);   // NameMoein
        window.Panel_Fields->ListBox_Fields->item(27)->setCheckState(Qt::Unchecked); // Des
        window.Panel_Fields->pConfirm();
        QVERIFY(window.Panel_Fields->isHidden());
        QVERIFY(window.MyDBGrid_List->Columns()[12]->Visible());
        QVERIFY(!window.MyDBGrid_List->Columns()[27]->Visible());
        QVERIFY(window.fHeaderText().startsWith(QStringLiteral("لیست اسناد بودجه ")));
        window.Panel_Fields->CheckBox_Default->setChecked(true);
        QCOMPARE(window.Panel_Fields->ListBox_Fields->item(12)->checkState(), Qt::Unchecked);
        QCOMPARE(window.Panel_Fields->ListBox_Fields->item(27)->checkState(), Qt::Checked);

        // A kind chosen but not ticked filters nothing; ticked, the range warning runs until applied.
        window.DBLookup_DocumentSpecies->setCurrentIndex(window.DBLookup_DocumentSpecies->findData(105));
        window.AclFilterExecute();
        QCOMPARE(window.ADO_List.recordCount(), 4);
        window.CheckBox_DocumentSpecies->setChecked(true);
        QVERIFY(window.Label_Warning->fOn());
        QCOMPARE(window.ADO_List.recordCount(), 4);
        window.AclFilterExecute();
        QVERIFY(!window.Label_Warning->fOn());
        QCOMPARE(window.ADO_List.recordCount(), 0);
        window.AclDisplayExecute();
        QVERIFY(window.Panel_Fields->isHidden());
    }

    // The read rows' colours as the legend gives them; a status without one takes the face colour when
    // the date is valid, white when not.
    void importColours_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<bool>("validDate");
        QTest::addColumn<QColor>("colour");
        QTest::newRow("correct") << 0 << true << QColor(Qt::white);
        QTest::newRow("Moein empty") << 1 << true << QColor(Qt::yellow);
        QTest::newRow("centre missing") << 7 << false << QColor(166, 202, 240);
        QTest::newRow("currency") << 9 << true << QColor(0, 255, 255);
        QTest::newRow("both sides, valid date") << 10 << true << QColor(Qt::gray);
        QTest::newRow("both sides, bad date") << 10 << false << QColor(Qt::white);
    }
    void importColours()
    {
        QFETCH(int, status);
        QFETCH(bool, validDate);
        QFETCH(QColor, colour);
        QCOMPARE(fImportRowColour(status, validDate, Qt::gray), colour);
    }

    // A workbook in the voucher layout: codes padded to their lengths, each row checked; a row with both a
    // debit and a credit, or a voucher that does not balance, issues nothing; correct rows issue one
    // temporary voucher per voucher number, numbered in the range, and the button is spent.
    void workbookImport()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("budget.xlsx"));
        auto write = [&](const QList<QStringList> &rows) {
            XlsxWorkbook book;
            book.sheets << XlsxSheet();
            for (int c = 0; c < 15; ++c)
                book.sheets[0].setValue(0, c, QString(QChar(u'A' + c)));
            for (int r = 0; r < rows.size(); ++r)
                for (int c = 0; c < rows[r].size(); ++c)
                    book.sheets[0].setValue(r + 1, c, rows[r][c]);
            QString error;
            QVERIFY2(fWriteXlsx(path, book, error), qPrintable(error));
        };
        const QStringList debit{"", "7",   "1403/09/01", "1", "10101", "", "",    "1",
                                "", "500", "0",          "",  "",      "", "مواد"};
        const QStringList credit{"", "7", "1403/09/01", "2", "10102", "", "",    "",
                                 "", "0", "500",        "",  "",      "", "بانک"};
        QStringList both = credit;
        both[9] = QStringLiteral("5");
        write({debit, both});
        TForm_Bud_ExcelToTSZ form;
        form.DBLookup_Period->setCurrentIndex(form.DBLookup_Period->findData(11));
        QVERIFY(form.pReadFile(path));
        QCOMPARE(form.vModel->columnCount(), 15);
        QCOMPARE(form.vModel->headerData(0, Qt::Horizontal).toString(), QStringLiteral("1- کد شعبه"));
        QCOMPARE(form.vModel->headerData(14, Qt::Horizontal).toString(), QStringLiteral("15 - شرح"));
        QCOMPARE(form.vModel->rowCount(), 2);
        QCOMPARE(form.vModel->item(1, 10)->text(), QStringLiteral("500"));
        QCOMPARE(form.ADO_Rows.valueAt(0, QStringLiteral("Status")).toInt(), 0);
        QCOMPARE(form.ADO_Rows.valueAt(1, QStringLiteral("StatusText")).toString(),
                 QStringLiteral("بدهکار و بستانکار"));
        QVERIFY(!form.Button_Issue->isEnabled());
        QVERIFY(!form.pIssue());
        QStringList unbalanced = credit;
        unbalanced[10] = QStringLiteral("400");
        // A detail kind that is no number: the columns are not the layout's, and nothing is read.
        QStringList shifted = debit;
        shifted[6] = QStringLiteral("مواد");
        write({debit, shifted});
        QVERIFY(!form.pReadFile(path));
        QCOMPARE(ScriptedResponder::shown().last().text,
                 QStringLiteral("مشکل ساختاری در فایل اکسل وجود دارد"));
        write({debit, unbalanced});
        QVERIFY(form.pReadFile(path));
        QVERIFY(form.Button_Issue->isEnabled());
        QVERIFY(!form.pIssue());
        QVERIFY(
            ScriptedResponder::shown().last().detail.contains(QStringLiteral("سند شماره 7 تراز نمی باشد!")));
        const QString before = fValue(QStringLiteral("SELECT count(*) FROM Tbl_Bud_HeadDocumentAccounting"));
        QStringList second = debit;
        second[1] = QStringLiteral("8");
        QStringList secondCredit = credit;
        secondCredit[1] = QStringLiteral("8");
        write({debit, credit, second, secondCredit});
        QVERIFY(form.pReadFile(path));
        QVERIFY(form.pIssue());
        QVERIFY(!form.Button_Issue->isEnabled());
        QCOMPARE(fValue(QStringLiteral(
                     "SELECT count(*) FROM Tbl_Bud_HeadDocumentAccounting WHERE DocumentStateNo = 2 "
                     "AND Tot = 500 AND DocumentDate = '1403/09/01'")),
                 QStringLiteral("2"));
        QCOMPARE(fValue(QStringLiteral("SELECT count(*) FROM Tbl_Bud_HeadDocumentAccounting")).toInt(),
                 before.toInt() + 2);
    }

    // The report read in its window: approved, amendment and actual per range, the percentage the ratio of
    // the sums; the Moein rows equal a query of their own over the budget lines and the linked ledger lines.
    void comparisonReport()
    {
        TForm_Bud_ComparisonReport report;
        report.MyEdit_StartDate->setText(QStringLiteral("1403/01/01"));
        report.MyEdit_EndDate->setText(QStringLiteral("1403/06/31"));
        report.MyEdit_StartDate1->setText(QStringLiteral("1403/07/01"));
        report.MyEdit_EndDate1->setText(QStringLiteral("1403/12/30"));
        QVERIFY2(report.pSPPerusal(), qPrintable(ScriptedResponder::shownTexts().join(u'|') +
                                                 ScriptedResponder::shown().value(0).detail));
        QStringList seen;
        for (int i = 0; i < report.ADO_Report.recordCount(); ++i) {
            QStringList cells;
            for (const char *field : {"TypeIndex", "Code", "Bud1", "Edit1", "Acc1", "Percent1", "Acc2"})
                cells << report.ADO_Report.valueAt(i, QLatin1String(field)).toString();
            seen << cells.join(u'/');
        }
        QCOMPARE(seen, QStringList({"1/1/0/0/800/0/300", "2/101/0/0/800/0/300", "3/10101/1000/200/800/80/300",
                                    "3/10102/-1000/-200/0/0/0"}));
        // Printed as shown.
        QVERIFY(report.findChild<QAction *>(QStringLiteral("AclPrintPreview")));
        ReportEngine engine;
        QString error;
        QVERIFY2(engine.loadTemplate(QStringLiteral("Rep_Bud_ComparisonReport"), &error), qPrintable(error));
        engine.setDataSet(ReportDataSetFirst, &report.ADO_Report);
        QVERIFY(engine.prepare() >= 1);
        QTemporaryDir files;
        const QString pdf = files.filePath(QStringLiteral("comparison.pdf"));
        QVERIFY2(engine.exportPdf(pdf, &error), qPrintable(error));
        const QString text = fPdfText(pdf);
        for (const QString &one : {QStringLiteral("10102"), QStringLiteral("-1,000"), QStringLiteral("80")})
            QVERIFY2(text.contains(fFoldedText(one)), qPrintable(one + u'\n' + text));
        // An independent sum of the same lines: budget by kind in the first range, actual through the link.
        QCOMPARE(fValue(QStringLiteral(
                     "SELECT sum(d.Debtor - d.Creditor) FILTER (WHERE d.BudgetKind = 0)::int || '/' || "
                     "sum(d.Debtor - d.Creditor) FILTER (WHERE d.BudgetKind = 1)::int || '/' || (SELECT "
                     "sum(a.Debtor "
                     "- a.Creditor)::int FROM Tbl_Acc_DetailDocumentAccounting a JOIN "
                     "Tbl_Acc_HeadDocumentAccounting "
                     "ah ON ah.RecNo = a.RefRecNo JOIN Tbl_Bud_LinkBudAndAcc k ON k.TypeCoding = 1 AND "
                     "k.AccRecNo = "
                     "a.RNMoein AND k.BudRecNo = 6 WHERE ah.DocumentStateNo <> 1 AND ah.DocumentDate <= "
                     "'1403/06/31') FROM Tbl_Bud_DetailDocumentAccounting d JOIN "
                     "Tbl_Bud_HeadDocumentAccounting h ON "
                     "h.RecNo = d.RefRecNo WHERE d.RNMoein = 6 AND h.DocumentStateNo <> 1 AND h.DocumentDate "
                     "<= '1403/06/31'")),
                 QStringLiteral("1000/200/800"));
        // Two identical ranges are refused before the server is asked; a saved report is listed and loaded.
        report.MyEdit_StartDate1->setText(report.MyEdit_StartDate->text());
        report.MyEdit_EndDate1->setText(report.MyEdit_EndDate->text());
        QVERIFY(!report.pSPPerusal());
        QCOMPARE(ScriptedResponder::shownTexts().last(),
                 QStringLiteral("دوره های انتخاب شده یکسان می باشند"));
        report.MyEdit_EndDate1->setText(QStringLiteral("1403/12/30"));
        report.MyEdit_ReportName->setText(QStringLiteral("سال"));
        report.CheckBox_Save->setChecked(true);
        QVERIFY(report.pSPPerusal());
        QCOMPARE(report.ADO_List.recordCount(), 1);
        report.ADO_Report.close();
        report.pLoadReport();
        QCOMPARE(report.ADO_Report.recordCount(), 4);
        QCOMPARE(report.ADO_Report.valueAt(2, QStringLiteral("Percent1")).toString(), QStringLiteral("80"));
    }

    // F7 on a line's Moein offers the budget chart's accounts, not the ledger's, and writes the choice into
    // the line as if typed.
    void linePicker()
    {
        form->AclNew->trigger();
        QVERIFY(form->fEditing());
        for (int i = 0; i < form->MyDBGrid_Exportation->Columns().Count(); ++i)
            if (form->MyDBGrid_Exportation->Columns()[i]->FieldName() == QLatin1String("CodeMoein"))
                form->MyDBGrid_Exportation->SetSelectedIndex(i);
        QStringList offered;
        ScriptedResponder::stop();
        QTimer::singleShot(0, qApp, [&offered] {
            auto *list = qobject_cast<TForm_MultiList *>(QApplication::activeModalWidget());
            QVERIFY(list);
            for (int row = 0; row < list->ADO_MultiList->recordCount(); ++row)
                offered << list->ADO_MultiList->valueAt(row, QStringLiteral("NameMoein")).toString();
            QVERIFY(list->ADO_MultiList->locate({QStringLiteral("CodeMoein")}, {QStringLiteral("10102")}));
            list->AclOk->trigger();
        });
        form->AcShowList->trigger();
        ScriptedResponder::start();
        QCOMPARE(offered, (QStringList{QStringLiteral("مواد"), QStringLiteral("بانک")}));
        QCOMPARE(form->ADO_Exportation->value(QStringLiteral("RNMoein")).toInt(), 7);
        QCOMPARE(form->ADO_Exportation->value(QStringLiteral("NameMoein")).toString(),
                 QStringLiteral("بانک"));
        form->AclUndo->trigger();
    }

    // Enter walks the cells a line needs, as in the ledger's voucher: the Moein, its cost centre, the
    // description, the debit; an amount typed after Enter stays in its cell.
    void enterWalk()
    {
        form->show();
        form->AclNew->trigger();
        TMyDBGrid *grid = form->MyDBGrid_Exportation;
        TAcc_DocumentLines &lines = *form->ADO_Exportation;
        const auto select = [grid](const char *field) {
            for (int i = 0; i < grid->Columns().Count(); ++i)
                if (grid->Columns()[i]->FieldName() == QLatin1String(field)) grid->SetSelectedIndex(i);
        };
        const auto cell = [&lines](const char *field) {
            return lines.index(lines.recNo() - 1, lines.fieldIndex(QLatin1String(field)));
        };
        QVERIFY(lines.setData(cell("CodeMoein"), QStringLiteral("10101")));
        select("CodeMoein");
        grid->setFocus();
        QTest::keyClick(grid, Qt::Key_Return);
        QCOMPARE(grid->SelectedField(), QStringLiteral("CodeCostCenter"));
        QVERIFY(lines.setData(cell("CodeCostCenter"), QStringLiteral("01")));
        QTest::keyClick(grid, Qt::Key_Return);
        QCOMPARE(grid->SelectedField(), QStringLiteral("Des"));
        QTest::keyClick(grid, Qt::Key_Return);
        QCOMPARE(grid->SelectedField(), QStringLiteral("Debtor"));
        QVERIFY(lines.setData(cell("Debtor"), QStringLiteral("90")));
        // Past the line's last cell, a new line on its Moein.
        QTest::keyClick(grid, Qt::Key_Return);
        QCOMPARE(lines.recordCount(), 2);
        QCOMPARE(grid->SelectedField(), QStringLiteral("CodeMoein"));
        QCOMPARE(lines.valueAt(0, QStringLiteral("Debtor")).toString().toDouble(), 90.0);
        ScriptedResponder::queueAnswer(QStringLiteral("Yes"));
        form->AclUndo->trigger();
        form->hide();
    }

    // Once a budget Moein asks for a currency the lines grid shows the currency cells (tracking stays
    // hidden); a line on that Moein takes a currency code and its currency amount, and the temporary save
    // asks for them.
    void currencyCells()
    {
        QVERIFY(TestDatabase::fAsSuperuserHere(QStringLiteral(
            "INSERT INTO Tbl_Bud_DefineMoein (RecNo, Company, CodeMoein, NameMoein, RefTotal, Formal) VALUES"
            " (8, 1, '10103', 'ارزی', 5, '{8}');"
            "INSERT INTO Tbl_Bud_DefineValuta (RecNo, Company, CodeFormal, CodeValuta, NameValuta) VALUES"
            " (1, 1, '01', 1, 'دلار')")));
        TForm_Bud_Document window;
        TMyDBGrid *grid = window.MyDBGrid_Exportation;
        QStringList shown;
        for (int i = 0; i < grid->Columns().Count(); ++i)
            if (grid->Columns()[i]->Visible()) shown << grid->Columns()[i]->FieldName();
        for (const char *field : {"CodeValuta", "VDebtor", "VCreditor"})
            QVERIFY2(shown.contains(QLatin1String(field)), field);
        QVERIFY(!shown.contains(QStringLiteral("DateDetection")));
        window.AclNew->trigger();
        window.MyEdit_DocumentDate->setText(QStringLiteral("1403/03/02"));
        TAcc_DocumentLines &lines = *window.ADO_Exportation;
        type(lines, QStringLiteral("10103"), QString(), QStringLiteral("40"), QString());
        QVERIFY(lines.fEditableFields().contains(QStringLiteral("CodeValuta")));
        window.ADO_Exportation->pAppendLine();
        type(lines, QStringLiteral("10102"), QString(), QString(), QStringLiteral("40"));
        QVERIFY(!window.pSaveDocument(2));
        QCOMPARE(ScriptedResponder::shownTexts().last(), QStringLiteral("لطفا کد ارز ردیف 1 را وارد کنيد."));
        lines.first();
        QVERIFY(lines.setData(lines.index(0, lines.fieldIndex(QStringLiteral("CodeValuta"))),
                              QStringLiteral("01")));
        QCOMPARE(lines.valueAt(0, QStringLiteral("NameValuta")).toString(), QStringLiteral("دلار"));
        QVERIFY(
            lines.setData(lines.index(0, lines.fieldIndex(QStringLiteral("VDebtor"))), QStringLiteral("3")));
        QVERIFY2(window.pSaveDocument(2), qPrintable(ScriptedResponder::shownTexts().join(u'|')));
        QCOMPARE(fValue(QStringLiteral(
                     "SELECT d.RNValuta || '/' || d.VDebtor FROM Tbl_Bud_DetailDocumentAccounting "
                     "d JOIN Tbl_Bud_HeadDocumentAccounting h ON h.RecNo = d.RefRecNo WHERE "
                     "h.DocumentDate = '1403/03/02' AND d.RNMoein = 8")),
                 QStringLiteral("1/3.0000"));
        // The advanced search finds it by its currency, and the year's vouchers by their period's name.
        DataSet heads;
        pOpenBudDocumentHeads(heads, {{QStringLiteral("CodeValuta"), QStringLiteral("01")}},
                              QStringLiteral("View_Bud_AllDocument"));
        QCOMPARE(heads.recordCount(), 1);
        pOpenBudDocumentHeads(heads, {{QStringLiteral("NameBudget"), QStringLiteral("۱۴۰۳")}},
                              QStringLiteral("View_Bud_AllDocument"));
        QCOMPARE(
            heads.recordCount(),
            fValue(QStringLiteral("SELECT count(*) FROM Tbl_Bud_HeadDocumentAccounting WHERE RNPeriod = 11"))
                .toInt());
    }

    // A company with no budget period yet: the window says so, the save offers the period window and keeps
    // the lines typed; the period made there is offered at once and the save goes through.
    void periodMadeFromTheVoucher()
    {
        QVERIFY(TestDatabase::fAsSuperuserHere(
            QStringLiteral("DELETE FROM Tbl_Clr_StandardPeriod WHERE RecNo = 11")));
        TForm_Bud_Document window;
        QVERIFY(!window.Label_Period->isHidden());
        window.AclNew->trigger();
        window.MyEdit_DocumentDate->setText(QStringLiteral("1403/03/01"));
        window.MyEdit_DocumentDes->setText(QStringLiteral("سند بودجه"));
        type(*window.ADO_Exportation, QStringLiteral("10101"), QStringLiteral("01"), QStringLiteral("70"),
             QString());
        window.ADO_Exportation->pAppendLine();
        type(*window.ADO_Exportation, QStringLiteral("10102"), QString(), QString(), QStringLiteral("70"));
        // The period the user makes in the period window (which the responder only notes as opened).
        QVERIFY(TestDatabase::fAsSuperuserHere(QStringLiteral(
            "INSERT INTO Tbl_Clr_StandardPeriod (Company, RecNo, FiscalYear, Name, Parent, StartDate, "
            "EndDate) VALUES (1, 11, '1403/01/01', 'سال ۱۴۰۳', 0, '1403/01/01', '1403/12/30')")));
        ScriptedResponder::queueAnswer(QStringLiteral("Yes"));
        QVERIFY(!window.pSaveDocument(2));
        QCOMPARE(ScriptedResponder::shown().last().kind, QStringLiteral("Form"));
        QCOMPARE(ScriptedResponder::shownTexts().value(0), QStringLiteral("دوره اسناندارد وارد نشده"));
        QVERIFY(window.fEditing());
        QCOMPARE(window.ADO_Exportation->recordCount(), 2);
        QVERIFY(window.Label_Period->isHidden());
        QCOMPARE(window.DBLookup_Period->currentData().toInt(), 11);
        QVERIFY(window.pSaveDocument(2));
        QCOMPARE(fValue(QStringLiteral("SELECT count(*) FROM Tbl_Bud_DetailDocumentAccounting d JOIN "
                                       "Tbl_Bud_HeadDocumentAccounting h ON h.RecNo = d.RefRecNo WHERE "
                                       "h.DocumentDate = '1403/03/01' AND h.RNPeriod = 11")),
                 QStringLiteral("2"));
    }
};

QTEST_MAIN(tst_BudgetVoucherWindows)
#include "tst_budgetvoucherwindows.moc"
