#include "FormMessages.h"
#include "TestDatabase.h"
#include "VoucherTestSupport.h"
#include "controls/MyDBGrid.h"
#include "data/Session.h"
#include "data/Unit_XlsxWriter.h"
#include "forms/ScriptedResponder.h"
#include "session/Unit_DM_Main.h"
#include "vouchers/Unit_Acc_AuxilarySystem.h"
#include "vouchers/Unit_Acc_ExcelToTSZ.h"

#include <QLabel>

#include <QTemporaryDir>

// Vouchers read from Excel workbooks, checked by codes and staged as received vouchers, whole or not at all.
namespace {
using namespace VoucherTest;

// Columns A to U of one workbook row; numbers stand in cells as numbers, as Excel keeps them.
using Row = QVariantList;

QString writeBook(const QTemporaryDir &dir, const QList<Row> &rows)
{
    XlsxWorkbook book;
    XlsxSheet sheet;
    sheet.name = QStringLiteral("Sheet1");
    sheet.setValue(0, 0, QStringLiteral("عنوان"));
    for (int r = 0; r < rows.size(); ++r)
        for (int c = 0; c < rows[r].size(); ++c)
            if (!rows[r][c].isNull()) sheet.setValue(r + 3, c, rows[r][c]);
    book.sheets.append(sheet);
    const QString path = dir.filePath(QStringLiteral("book.xlsx"));
    QString error;
    if (!fWriteXlsx(path, book, error)) qWarning("%s", qPrintable(error));
    return path;
}

// A line: voucher number, date, line number, Moein, detail code and kind, debit, credit.
Row line(int voucher, const QString &date, int row, const QVariant &moein, const QVariant &detail, int kind,
         const QVariant &debit, const QVariant &credit)
{
    return {QVariant(),
            voucher,
            date,
            row,
            moein,
            detail,
            kind ? QVariant(kind) : QVariant(),
            QVariant(),
            QVariant(),
            debit,
            credit,
            QVariant(),
            QVariant(),
            QVariant(),
            QVariant(),
            QStringLiteral("شرح")};
}
} // namespace

class tst_ExcelToTSZ : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        TestDatabase::pCreate();
        Session.CompanyCode = 1;
        Session.UserCode = 1;
        Session.FiscalYearStart = Year;
        Session.FiscalYearEnd = QStringLiteral("1403/12/30");
        Session.AccLenMoein = 6;
        Session.AccLenFormal = 5;
        Session.AccLenKind[2] = 4;
        QVERIFY(fSetUpYear());
        QVERIFY(run(QStringLiteral(
            "INSERT INTO Tbl_Acc_DefineMoein (Company, RecNo, CodeMoein, NameMoein, Formal) VALUES "
            "(1, 10, '001101', 'صندوق', ''), (1, 11, '001102', 'اشخاص', '{2}')")));
        QVERIFY(
            run(QStringLiteral("INSERT INTO Tbl_Acc_DefinePersona (Company, RecNo, CodePersona, NamePersona, "
                               "FamilyPersona, Active) VALUES (1, 7, '0007', 'علی', 'رضایی', 1)")));
    }
    void cleanupTestCase() { TestDatabase::pDrop(); }
    void init()
    {
        QVERIFY(
            run(QStringLiteral("TRUNCATE Tbl_Acc_DetailDocumentAccounting, Tbl_Acc_HeadDocumentAccounting, "
                               "Tbl_Acc_AccountingDocumentIssueTemp")));
    }

    // Codes lose their zeros in Excel and get them back by the length of their level or kind.
    void codesArePaddedAndChecked_data()
    {
        QTest::addColumn<QVariant>("moein");
        QTest::addColumn<QVariant>("detail");
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("codes");
        QTest::addColumn<int>("status");
        QTest::newRow("Moein padded") << QVariant(1101) << QVariant() << 0 << "001101/" << 0;
        QTest::newRow("person padded to its kind")
            << QVariant(1102) << QVariant(7) << 2 << "001102/0007" << 0;
        QTest::newRow("other kind padded to the common length")
            << QVariant(1102) << QVariant(7) << 4 << "001102/00007" << 3;
        QTest::newRow("longer code unchanged") << QVariant("12345678") << QVariant() << 0 << "12345678/" << 2;
        QTest::newRow("no Moein") << QVariant() << QVariant() << 0 << "/" << 1;
        QTest::newRow("detail the Moein lacks") << QVariant(1102) << QVariant() << 0 << "001102/" << 6;
        QTest::newRow("detail the Moein does not take")
            << QVariant(1101) << QVariant(7) << 2 << "001101/0007" << 6;
    }
    void codesArePaddedAndChecked()
    {
        QFETCH(QVariant, moein);
        QFETCH(QVariant, detail);
        QFETCH(int, kind);
        QFETCH(QString, codes);
        QFETCH(int, status);
        QTemporaryDir dir;
        QList<ImportLine> lines;
        QString error, stop;
        QVERIFY(fReadExcelVouchers(
            writeBook(dir, {line(1, QStringLiteral("1403/02/01"), 1, moein, detail, kind, 100, QVariant())}),
            lines, error, stop));
        QCOMPARE(lines.size(), 1);
        QCOMPARE(lines[0].CodeMoein + u'/' + lines[0].CodeFormal, codes);
        pCheckImportLines(lines);
        QCOMPARE(lines[0].Status, status);
    }

    // A row out of the fiscal year stops the reading; the rows before it stay loaded. Dates and amounts
    // decide whether a line is wrong.
    void readingStopsAndMarks()
    {
        QTemporaryDir dir;
        QList<ImportLine> lines;
        QString error, stop;
        QVERIFY(fReadExcelVouchers(
            writeBook(dir, {line(1, QStringLiteral("1403/02/01"), 1, 1101, QVariant(), 0, 100, 100),
                            line(1, QStringLiteral("1403/06/32"), 2, 1101, QVariant(), 0, QVariant(), 100),
                            line(2, QStringLiteral("1404/01/01"), 1, 1101, QVariant(), 0, 100, QVariant()),
                            line(3, QStringLiteral("1403/02/01"), 1, 1101, QVariant(), 0, 100, QVariant())}),
            lines, error, stop));
        QCOMPARE(stop, QStringLiteral("تاريخ وارد شده در محدوده سال مالي نمي باشد."));
        QCOMPARE(lines.size(), 2);
        pCheckImportLines(lines);
        QVERIFY(lines[0].fWrong()); // debit and credit both given
        QVERIFY(!lines[1].DateStatus);
        QVERIFY(lines[1].fWrong());
    }

    // A workbook's vouchers go to the staging area whole or not at all, grouped by number whatever their
    // order; as notes, codes the chart lacks yet wait there too, but dates and amounts are judged either way.
    void workbookIsStagedWhole_data()
    {
        QTest::addColumn<QList<Row>>("rows");
        QTest::addColumn<bool>("asNotes");
        QTest::addColumn<QString>("staged");
        QTest::addColumn<QString>("error");
        const QString date = QStringLiteral("1403/02/01");
        const QList<Row> right = {line(1, date, 1, 1101, QVariant(), 0, 500, QVariant()),
                                  line(2, date, 1, 1101, QVariant(), 0, 300, QVariant()),
                                  line(1, date, 2, 1102, 7, 2, QVariant(), 500),
                                  line(2, date, 2, 1101, QVariant(), 0, QVariant(), 200)};
        const QString both = QStringLiteral("1:2:500.0000 2:2:300.0000");
        QTest::newRow("right") << right << false << both << QString();
        QTest::newRow("right as notes") << right << true << both << QString();
        QList<Row> unknown = right;
        unknown[3] = line(2, date, 2, 9999, QVariant(), 0, QVariant(), 200);
        QTest::newRow("unknown Moein")
            << unknown << false << QString() << QStringLiteral("کد حساب نامعتبر است");
        QTest::newRow("unknown Moein as notes") << unknown << true << both << QString();
        QList<Row> text = right;
        text[3] = line(2, date, 2, 1101, QVariant(), 0, QVariant(), QStringLiteral("۱۰ ریال"));
        QTest::newRow("text amount") << text << false << QString()
                                     << QStringLiteral("تاریخ یا مبلغ نامعتبر است");
        QTest::newRow("text amount as notes")
            << text << true << QString() << QStringLiteral("تاریخ یا مبلغ نامعتبر است");
        QList<Row> badDate = right;
        badDate[2].resize(21);
        badDate[2][19] = QStringLiteral("1403/13/01"); // the follow-up date
        QTest::newRow("follow-up in month thirteen, as notes")
            << badDate << true << QString() << QStringLiteral("تاریخ یا مبلغ نامعتبر است");
    }
    void workbookIsStagedWhole()
    {
        QFETCH(QList<Row>, rows);
        QFETCH(bool, asNotes);
        QFETCH(QString, staged);
        QFETCH(QString, error);
        QVERIFY(run(QStringLiteral("TRUNCATE Tbl_Acc_Temp_HeadDocumentAccounting CASCADE")));
        QTemporaryDir dir;
        QList<ImportLine> lines;
        QString readError, stop;
        QVERIFY(fReadExcelVouchers(writeBook(dir, rows), lines, readError, stop));
        QString refusal;
        try {
            QCOMPARE(fStageExcelVouchers(lines, asNotes), 2);
        } catch (const SqlError &e) {
            refusal = e.text;
        }
        QVERIFY2(error.isEmpty() ? refusal.isEmpty() : refusal.contains(error), qPrintable(refusal));
        QCOMPARE(value(QStringLiteral(
                     "SELECT coalesce(string_agg(h.DocumentNo || ':' || (SELECT count(*) FROM "
                     "Tbl_Acc_Temp_DetailDocumentAccounting d WHERE d.RefRecNo = h.RecNo) || ':' || "
                     "(SELECT sum(d.Debtor) FROM Tbl_Acc_Temp_DetailDocumentAccounting d WHERE d.RefRecNo = "
                     "h.RecNo), ' ' ORDER BY h.RecNo), '') FROM Tbl_Acc_Temp_HeadDocumentAccounting h "
                     "WHERE h.AdvertNo = -1")),
                 staged);
        QCOMPARE(value(QStringLiteral("SELECT count(*) FROM Tbl_Acc_HeadDocumentAccounting")),
                 QStringLiteral("0"));
    }

    // An issued workbook voucher keeps what its lines gave beyond codes and amounts, and its description.
    void issuedVoucherKeepsTheWorkbookLines()
    {
        QVERIFY(run(QStringLiteral("TRUNCATE Tbl_Acc_Temp_HeadDocumentAccounting CASCADE")));
        const QString date = QStringLiteral("1403/02/01");
        Row debit = line(4, date, 1, 1102, 7, 2, 500, QVariant());
        debit.resize(21);
        debit[19] = QStringLiteral("1403/03/15");
        debit[20] = QStringLiteral("پ-12");
        QTemporaryDir dir;
        QList<ImportLine> lines;
        QString error, stop;
        QVERIFY(fReadExcelVouchers(
            writeBook(dir, {debit, line(4, date, 2, 1101, QVariant(), 0, QVariant(), 500)}), lines, error,
            stop));
        QCOMPARE(fStageExcelVouchers(lines, false), 1);
        pAuxiliaryAction(
            QStringLiteral("Issue"),
            {value(QStringLiteral("SELECT RecNo FROM Tbl_Acc_Temp_HeadDocumentAccounting")).toInt()});
        QCOMPARE(
            value(QStringLiteral("SELECT h.DocumentDes || ' / ' || h.BuildID || ' / ' || string_agg("
                                 "coalesce(d.RNPersona, 0) || ':' || coalesce(d.DateDetection, '') || ':' || "
                                 "coalesce(d.NoDetection, ''), ' ' ORDER BY d.Row) FROM "
                                 "Tbl_Acc_HeadDocumentAccounting h JOIN Tbl_Acc_DetailDocumentAccounting d "
                                 "ON d.RefRecNo = h.RecNo GROUP BY h.RecNo, h.DocumentDes, h.BuildID")),
            QStringLiteral("سند دریافتی از فایل اکسل، شماره 4 / 9 / 7:1403/03/15:پ-12 0::"));
    }

    // The legend names every status in its colour; the shown lines go to the export window with the
    // export right only.
    void errorListAndLegend_data()
    {
        QTest::addColumn<QList<int>>("rights");
        QTest::addColumn<bool>("exported");
        QTest::newRow("with the export right") << QList<int>{30} << true;
        QTest::newRow("without it") << QList<int>{} << false;
    }
    void errorListAndLegend()
    {
        QFETCH(QList<int>, rights);
        QFETCH(bool, exported);
        QVERIFY(fGrantOnly(rights));
        TDM_Main dm;
        QVERIFY(dm.CADO_DefineAccessUser());
        ScriptedResponder::start();
        TForm_Acc_ExcelToTSZ form;
        QStringList legend;
        for (const QLabel *label : form.findChildren<QLabel *>())
            if (label->styleSheet().startsWith(QStringLiteral("background-color"))) legend << label->text();
        QCOMPARE(legend.size(), 12);
        QCOMPARE(legend.last(), QStringLiteral("خطای ارتباط با گروه تفصیلی"));
        QTemporaryDir dir;
        form.ToolButton_PrintPreviewClick(
            writeBook(dir, {line(1, QStringLiteral("1403/02/01"), 1, 9999, QVariant(), 0, 100, QVariant()),
                            line(1, QStringLiteral("1403/02/01"), 2, 1101, QVariant(), 0, QVariant(), 100)}));
        form.AclLast->trigger();
        QCOMPARE(form.MyDBGrid1->currentIndex().row(), 1);
        form.AclBack->trigger();
        QCOMPARE(form.MyDBGrid1->currentIndex().row(), 0);
        ScriptedResponder::clear();
        form.ToolButton_HelpClick();
        QCOMPARE(ScriptedResponder::shownSummaries().value(0).startsWith(QStringLiteral("Form")), exported);
        ScriptedResponder::stop();
    }

    // Choosing a file first offers the sample workbook of the columns; its link and the list of kind
    // numbers are at hand in the window.
    void sampleWorkbookAndKinds()
    {
        ScriptedResponder::start();
        TForm_Acc_ExcelToTSZ form;
        QVERIFY(form.ADO_Kinds->recordCount() > 0);
        QVERIFY(!form.ADO_Kinds->locate({QStringLiteral("Number")}, {4}));
        QVERIFY(form.MyDBGrid_Kinds->isHidden());
        ScriptedResponder::queueAnswer(QStringLiteral("Yes"));
        form.ToolButton_PrintPreviewClick();
        QCOMPARE(ScriptedResponder::shownSummaries().value(0).section(u':', 1).trimmed(),
                 QStringLiteral("دریافت فرمت ورودی از اکسل؟"));
        QVERIFY(ScriptedResponder::shownSummaries().value(1).startsWith(QStringLiteral("Form")));
        ScriptedResponder::stop();
    }
};

QTEST_MAIN(tst_ExcelToTSZ)
#include "tst_exceltotsz.moc"
