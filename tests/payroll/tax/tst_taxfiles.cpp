#include "../PayrollPrinting.h"
#include "FormMessages.h"
#include "PdfText.h"
#include "TaxFixture.h"
#include "TestDatabase.h"
#include "Unit_Fee_Module.h"
#include "UserRoles.h"
#include "WindowPrint.h"
#include "XlsxCheck.h"
#include "controls/MyEdit.h"
#include "data/DataSet.h"
#include "data/Session.h"
#include "data/Unit_Access.h"
#include "forms/ScriptedResponder.h"
#include "forms/Unit_Main_ExportTo.h"
#include "session/Unit_DM_Main.h"
#include "session/Unit_Main_PrintSetup.h"
#include "tax/Unit_Fee_CentTax.h"
#include "tax/Unit_Fee_DefineHeaderTax.h"
#include "tax/Unit_Fee_SelectBehoof.h"
#include "tax/Unit_Fee_ShortReportTaxFee.h"
#include "tax/Unit_Fee_TaxFile.h"
#include "tax/Unit_Fee_TaxFileRecords.h"
#include "tax/Unit_Fee_TaxReviewTables.h"
#include "text/Unit_Numbers.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QProcess>
#include <QStringEncoder>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <memory>
#include <shapefil.h>

using namespace UserRoles;

namespace {
const QString Password = QStringLiteral("Pass 1234!");
constexpr int Officer = 3;

// The tax file's lines of the fixture: line 1 the base pay, line 2 half of it (halves to even), line 3 a
// last step dividing by zero, line 27 a constant premium, line 31 one item alone.
const char *Lines =
    "UPDATE Tbl_Fee_FormulaTax SET FormulList = CASE IndexTax WHEN 1 THEN '@P5'"
    " WHEN 2 THEN E'@P5\\n/\\n2' WHEN 3 THEN E'@P5\\n+\\n7\\n/\\n0' WHEN 27 THEN '1000'"
    " WHEN 31 THEN '@P5' END WHERE Company = 1;"
    // A later version of line 27 not yet in force in month 1.
    "INSERT INTO Tbl_Fee_FormulaTax (Company, IndexTax, TaxName, FromDate, FormulList)"
    " VALUES (1, 27, '', '1403/02/01', '2000');"
    "INSERT INTO Tbl_Fee_ShortReportTaxFee (Company, Year, Month, CodeArm, FThisMonth, LOldMonth,"
    " DateNews, PayType, SerialMoney, DateMoney, IndexBank, ArmName, Account, PayPrice, TotalPersonel)"
    " VALUES (1, 1403, 1, 1, 12, 34, '1403/02/05', 1, '998877', '1403/02/06', 5, 'شعبه گیشا',"
    " '55-66', 9080000, 17);"
    // The status of 301 only, on the tax form (100045): code 1 of the exemption states; 302's code 2 is
    // on another form, which the files do not read.
    "INSERT INTO Main.Tbl_CodingTypes (ID, ctTitle, ctSystem) VALUES (9101, 'وضعیت', 3)"
    " ON CONFLICT (ID) DO NOTHING;"
    "INSERT INTO Main.Tbl_Codings (ID, Company, cType, cCode, cTitle) VALUES (710, 1, 9101, 1, 'عادی'),"
    " (711, 1, 9101, 2, 'معاف');"
    "INSERT INTO Main.Tbl_FormsObjectData (Company, RefForm, RefBehoof, RefRecNo, RecGroup, Data)"
    " VALUES (1, 100045, 9, '301', 9401, '710'), (1, 100028, 9, '302', 9402, '711');";

// What the prints read: two brackets of table 1, a percentage of type 1 for tax group 1 (code 1), the
// twelve-month choice of the table kind (base pay, then the tax).
const char *PrintRows =
    "INSERT INTO Tbl_Fee_DetailTax (Company, CodeTax, RowNo, PriceTax, StateCentTax, PrivateCentTax)"
    " VALUES (1, 1, 1, 10000000, 0, 0), (1, 1, 2, 30000000, 10, 20);"
    "INSERT INTO Tbl_Fee_CentTax (Company, Year, EmployeeCode, Cent, OrderCode, TaxTypeCoding)"
    " VALUES (1, 1403, 1, 10, 1, 1);"
    "INSERT INTO Tbl_Fee_SelectBehoof (Company, Tax, BehoofCode, Sort) VALUES (1, 1, 5, 1), (1, 1, 119, 2);";

// The file's text after iconv from UTF-16 (its byte-order mark tells the order), or the failure.
QString fIconv(const QString &path)
{
    QProcess iconv;
    iconv.start(QStringLiteral("iconv"), {QStringLiteral("-f"), QStringLiteral("UTF-16"),
                                          QStringLiteral("-t"), QStringLiteral("UTF-8"), path});
    if (!iconv.waitForFinished() || iconv.exitCode() != 0)
        return QStringLiteral("<iconv: %1>").arg(QString::fromUtf8(iconv.readAllStandardError()));
    return QString::fromUtf8(iconv.readAllStandardOutput());
}

// The number of ","-separated fields of every line, as awk counts them.
QString fFieldCounts(const QString &path)
{
    QProcess awk;
    awk.start(QStringLiteral("sh"),
              {QStringLiteral("-c"),
               QStringLiteral("iconv -f UTF-16 -t UTF-8 \"$1\" | tr -d '\\r' | awk -F, '{ print NF }'"),
               QStringLiteral("sh"), path});
    awk.waitForFinished();
    return QString::fromUtf8(awk.readAllStandardOutput()).trimmed().replace(u'\n', u' ');
}
} // namespace

// The income-tax files of an office and month as the tax authority reads them, and the windows that make
// them, as a payroll officer.
class tst_TaxFiles : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        TestDatabase::pCreate();
        Session.CompanyCode = 1;
        pAddUser(Officer, QStringLiteral("کارشناس مالیات"), Password,
                 {637, 638, 639, 640, 617, 618, 619, 620, 712, 713, 714, 715, 742, 753});
        ScriptedResponder::start();
    }

    void cleanupTestCase()
    {
        ScriptedResponder::stop();
        pRestoreInstallation();
        pDropRoles();
        TestDatabase::pDrop();
    }

    void init()
    {
        pRestoreInstallation();
        ScriptedResponder::clear();
        QVERIFY(TaxFixture::fSeed());
        QVERIFY(fRun(QString::fromUtf8(Lines)));
        QCOMPARE(fConnectAs(1, Officer, Password), QString());
        Session.UserCode = Officer;
        pSetRightsLookup([](int, int, int) { return true; });
    }

    // Month 1 of office 1 (301, 302, 305): UTF-16LE with its mark, CR LF after every line, 14, 39 and 22
    // fields (WP closed by ","), Persian letters as they are, the lines' values read left to right with
    // halves to even, the version of a line in force in the month, the file names by year and month.
    void files()
    {
        QTemporaryDir folder;
        TForm_Fee_TaxFile form(1403, 1, 1);
        form.Edit_Path->setText(folder.filePath(QStringLiteral("WH140301.TXT")));
        form.vWorkFolder = folder.filePath(QStringLiteral("work"));
        QVERIFY(form.AclCreateFloppyExecute());
        for (const char *name : {"WK140301.TXT", "WH140301.TXT", "WP140301.TXT"}) {
            QFile file(folder.filePath(QLatin1String(name)));
            QVERIFY2(file.open(QIODevice::ReadOnly), name);
            const QByteArray bytes = file.readAll();
            QVERIFY2(bytes.startsWith("\xFF\xFE"), name);
            QVERIFY2(bytes.endsWith(QByteArray("\r\0\n\0", 4)), name);
        }
        QCOMPARE(fFieldCounts(folder.filePath(QStringLiteral("WK140301.TXT"))), QStringLiteral("14"));
        QCOMPARE(fFieldCounts(folder.filePath(QStringLiteral("WH140301.TXT"))), QStringLiteral("39 39 39"));
        QCOMPARE(fFieldCounts(folder.filePath(QStringLiteral("WP140301.TXT"))), QStringLiteral("23 23 23"));
        QCOMPARE(
            fIconv(folder.filePath(QStringLiteral("WK140301.TXT"))),
            QStringLiteral(
                "1403,01,12,34,14030205,1,998877,14030206,4,شعبه گیشا,55-66,9080000,14030206,9080000\r\n"));
        // پ چ ژ گ ک ی byte for byte in the little-endian file.
        QFile persons(folder.filePath(QStringLiteral("WP140301.TXT")));
        QVERIFY(persons.open(QIODevice::ReadOnly));
        const QByteArray raw = persons.readAll();
        for (const char16_t letter : {u'پ', u'چ', u'ژ', u'گ', u'ک', u'ی'}) {
            const QByteArray pair{reinterpret_cast<const char *>(&letter), 2};
            QVERIFY2(raw.contains(pair), qPrintable(QString(QChar(letter))));
        }
        QStringEncoder utf16(QStringConverter::Utf16LE);
        QVERIFY(raw.contains(QByteArray(utf16(QStringLiteral(",پژمان,گلچین,")))));
        const QStringList wp = fIconv(persons.fileName()).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
        // 301's certificate is its national code: "0"; status 1; the others have none.
        QCOMPARE(wp.value(0).section(u',', 0, 7), QStringLiteral("1,0030112345,پژمان,گلچین,,13700506,0,"));
        QCOMPARE(wp.value(0).section(u',', 12, 12), QStringLiteral("1"));
        const QStringList of302 = wp.filter(QStringLiteral(",کیان,"));
        QCOMPARE(of302.size(), 1);
        QCOMPARE(of302.value(0).section(u',', 12, 12), QString());
        QVERIFY(wp.value(0).endsWith(u','));
        const QStringList wh = fIconv(folder.filePath(QStringLiteral("WH140301.TXT")))
                                   .split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
        // 301: line 1 30100001, line 2 half of it to even (15050000.5 gives 15050000), line 3 0 (the last
        // step divides by 0), line 27 1000 (the version of month 2 not yet in force), line 29 the net.
        const QStringList first = wh.value(0).split(u',');
        QCOMPARE(first.mid(0, 9),
                 (QStringList{QStringLiteral("0030112345"), QStringLiteral("1"), QString(),
                              QStringLiteral("1"), QStringLiteral("84"), QStringLiteral("1"),
                              QStringLiteral("30100001"), QStringLiteral("15050000"), QStringLiteral("0")}));
        QCOMPARE(first.value(6 + 26), QStringLiteral("1000"));
        QCOMPARE(first.value(6 + 28), QString::number(30100001 + 15050000 - 1000));
        QCOMPARE(first.value(6 + 29), QStringLiteral("30100001"));
        // Each employee without a status is named once.
        QCOMPARE(ScriptedResponder::shownTexts().join(u'\n').count(QStringLiteral("وارد نشده است")), 2);

        // The review tables read back through shapelib: records, fields and the text fields' widths (a
        // dBase field name keeps ten letters: "NameInsurance" is "NameInsura").
        const auto layout = [&form](const char *name) {
            const DBFHandle dbf = DBFOpen(
                QFile::encodeName(TaxReview::fTablePath(form.vWorkFolder, QLatin1String(name))).constData(),
                "rb");
            if (!dbf) return QStringLiteral("<none>");
            QStringList texts;
            for (int c = 0; c < DBFGetFieldCount(dbf); ++c) {
                char field[XBASE_FLDNAME_LEN_READ + 1] = {};
                int width = 0, decimals = 0;
                if (DBFGetFieldInfo(dbf, c, field, &width, &decimals) == FTString)
                    texts << QStringLiteral("%1:%2").arg(QLatin1String(field)).arg(width);
            }
            const QString shown =
                QStringLiteral("%1/%2 ").arg(DBFGetRecordCount(dbf)).arg(DBFGetFieldCount(dbf)) +
                texts.join(u',');
            DBFClose(dbf);
            return shown;
        };
        QCOMPARE(layout("WK"),
                 QStringLiteral("1/27 FILENO:12,YEAR:4,MONTH:2,DATENEWS:10,KINDPAY:20,SERIAL:50,"
                                "DATEMONEY:50,NAMEBANK:20,ARMBANK:50,ACCOUNT:20"));
        QCOMPARE(layout("TopWH").section(u' ', 0, 0), QStringLiteral("1/23"));
        QCOMPARE(layout("WH").section(u' ', 0, 0), QStringLiteral("3/48"));
        QCOMPARE(
            layout("WP"),
            QStringLiteral("3/31 NATIONAL:10,NAME:15,FAMILY:50,COUNTERY:20,ORGANIZ:30,NameArm:15,NUMBER:12,"
                           "DateSatrt:20,Location:20,Gaduate:20,TypeEmp:20,StatusArm:20,ExemName:20,"
                           "EmpName:20,NameI:20,FatherName:20,BirthDate:20,Certifi:20,BPName:20,"
                           "NameInsura:20,Address:20,DateEnd:20"));
        const auto value = [&form](const char *name, int record, const char *field) {
            const TaxReview::Table table =
                TaxReview::fReadTable(TaxReview::fTablePath(form.vWorkFolder, QLatin1String(name)));
            return table.records.value(record).value(int(table.columns.indexOf(QLatin1String(field))));
        };
        // The summary: a whole number plain, the bank by its name, the payment kind a cheque.
        QCOMPARE(value("WK", 0, "FILENO") + u' ' + value("WK", 0, "FTHISMONTH") + u' ' +
                     value("WK", 0, "CODEBANK") + u' ' + value("WK", 0, "NAMEBANK") + u' ' +
                     value("WK", 0, "KINDPAY"),
                 QStringLiteral("123456789012 12 4 بانک شهر چک"));
        // A blank branch number of the office is "01".
        QCOMPARE(value("TopWH", 0, "NOARM") + u' ' + value("TopWH", 0, "NAMEARM") + u' ' +
                     value("TopWH", 0, "PAYCOM"),
                 QStringLiteral("01 غرب شخص حقوقی"));
        QCOMPARE(value("WH", 0, "Name") + u' ' + value("WH", 0, "ExemName") + u' ' + value("WH", 0, "TAX1") +
                     u' ' + value("WH", 0, "Tax29") + u' ' + value("WH", 0, "TypePey"),
                 QStringLiteral("پژمان عادی 30100001 %1 ریالی").arg(30100001 + 15050000 - 1000));
        // «ايراني» is kept in Windows-1256, whose one yeh reads back as the Persian one.
        QCOMPARE(value("WP", 0, "NAME") + u' ' + value("WP", 0, "NameI") + u' ' + value("WP", 0, "ExemName"),
                 QStringLiteral("پژمان ایرانی عادی"));
        QCOMPARE(value("WP", 0, "NameArm"), wp.value(0).section(u',', 11, 11));
        // The grids show the tables as they read back.
        QCOMPARE(form.Grid_WHTable->rowCount(), 3);
        QCOMPARE(form.Grid_WHTable->horizontalHeaderItem(5)->text(), QStringLiteral("وضعيت کارمند"));
        QCOMPARE(form.Grid_WHTable->item(0, 5)->text(), QStringLiteral("عادی"));
        QCOMPARE(form.Grid_TopWH->item(0, 1)->text(), QStringLiteral("01"));
        QCOMPARE(form.Grid_WP->item(0, 1)->text(), QString());
        QCOMPARE(form.Grid_WP->item(0, 3)->text(), QStringLiteral("پژمان"));
        QCOMPARE(form.Grid_WK->rowCount(), 1);
    }

    // An item measured in hours and minutes in a money line refuses the run with its message; nothing is
    // written, and the files of before stay.
    void hoursItem()
    {
        QVERIFY(fRun(
            QStringLiteral("UPDATE Tbl_Fee_FormulaTax SET FormulList = E'@P11\\n*\\n1000' WHERE Company = 1"
                           " AND IndexTax = 11")));
        QTemporaryDir folder;
        QFile before(folder.filePath(QStringLiteral("WH140301.TXT")));
        QVERIFY(before.open(QIODevice::WriteOnly));
        before.write("old");
        before.close();
        TForm_Fee_TaxFile form(1403, 1, 1);
        form.Edit_Path->setText(before.fileName());
        QVERIFY(!form.AclCreateFloppyExecute());
        QVERIFY2(fShownMessages().join(u'\n').contains(
                     QStringLiteral("سطر 11 فایل مالیات: عامل @P11 ساعتی است و در فرمول ریالی فایل مالیات "
                                    "قابل استفاده نمی باشد")),
                 qPrintable(fShownMessages().join(u'\n')));
        QVERIFY(before.open(QIODevice::ReadOnly));
        QCOMPARE(before.readAll(), QByteArray("old"));
        QVERIFY(!QFile::exists(folder.filePath(QStringLiteral("WK140301.TXT"))));
    }

    // A year of months, office by office, into one folder: twelve names a file kind.
    void yearOfFiles()
    {
        QTemporaryDir folder;
        for (int month = 1; month <= 12; ++month)
            for (int office : {1, 2}) {
                TaxFiles files =
                    fTaxFiles(fTaxSummary(1403, month, office), fTaxEmployeeRows(1403, month, office),
                              fTaxLines(1403, month), fTaxItemKinds());
                QCOMPARE(files.error, QString());
                QDir(folder.path()).mkpath(QString::number(office));
                QCOMPARE(fWriteTaxFiles(folder.filePath(QString::number(office)), 1403, month, files),
                         QString());
            }
        QCOMPARE(
            QDir(folder.filePath(QStringLiteral("2"))).entryList({QStringLiteral("WP1403??.TXT")}).size(),
            12);
        // Office 2 in month 2: 303 and 305 (305 moved at mid-month), not 304 of the group of code 15.
        QCOMPARE(fFieldCounts(folder.filePath(QStringLiteral("2/WH140302.TXT"))), QStringLiteral("39 39"));
        QCOMPARE(fFieldCounts(folder.filePath(QStringLiteral("2/WH140305.TXT"))), QString());
    }

    // Month 3 of office 1 has no payslips: 301 left and is only on the insurance list, so he is the files'
    // one employee (his last decree, amounts 0 but the lines' constant) and the summary's one staff; 302's
    // row names a contract row above "0" and 305, who moved, has a work record that month: neither counts.
    void leavers()
    {
        QVERIFY(fRun(QString::fromUtf8(TaxFixture::Leavers)));
        TaxFiles files = fTaxFiles(fTaxSummary(1403, 3, 1), fTaxEmployeeRows(1403, 3, 1), fTaxLines(1403, 3),
                                   fTaxItemKinds());
        QCOMPARE(files.error, QString());
        QCOMPARE(files.wh.size(), 1);
        const QStringList wh = files.wh.value(0).split(u',');
        QCOMPARE(wh.value(0), QStringLiteral("0030112345"));
        QCOMPARE(wh.mid(6, 3), (QStringList{QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("0")}));
        QCOMPARE(wh.value(6 + 26), QStringLiteral("2000"));
        QCOMPARE(files.wp.size(), 1);
        QVERIFY2(files.wp.value(0).endsWith(QStringLiteral(",14030310,")), qPrintable(files.wp.value(0)));
        QCOMPARE(fValue(QStringLiteral("SELECT TotalPersonel || '/' || ExternalPersonel || '/' || AThisMonth"
                                       " FROM dbo.Fun_Fee_TaxSummaryFigures(1, 1403, 3) WHERE CodeArm = 1")),
                 QStringLiteral("1/0/0"));
        // Month 2's staff of office 1 stay those with pay: the leaver rows are of month 3 only.
        QCOMPARE(fValue(QStringLiteral("SELECT TotalPersonel FROM dbo.Fun_Fee_TaxSummaryFigures(1, 1403, 2)"
                                       " WHERE CodeArm = 1")),
                 QStringLiteral("2"));
    }

    // Each tax print through its template, printed to a PDF and read back: its title, the row that makes it
    // and its amounts grouped by thousands.
    void prints_data()
    {
        QTest::addColumn<QString>("print");
        QTest::addColumn<QStringList>("shown");
        QTest::newRow("639 tables") << QStringLiteral("639")
                                    << QStringList{"جدول مالیاتی نوع استخدامی قراردادی", "جدول", "1403"};
        QTest::newRow("614 brackets")
            << QStringLiteral("614")
            << QStringList{"جدول مالیاتی جدول", "30,000,000", "2,000,000", "4,000,000"};
        QTest::newRow("640 percentages")
            << QStringLiteral("640") << QStringList{"مالیات درصدی نوع استخدامی قراردادی", "عادی"};
        QTest::newRow("611 summary")
            << QStringLiteral("611")
            << QStringList{
                   "گزارش خلاصه لیست مالیات", "غرب", "123456789012", "9,080,000", "شعبه گیشا", "بانک شهر",
                   "فروردین ماه",
                   // the paid amount in words
                   fNumToWords(QStringLiteral("9080000"), QStringLiteral("Rial")).section(u' ', 0, 1)};
        QTest::newRow("626 percentage list") << QStringLiteral("626")
                                             << QStringList{"گزارش خلاصه لیست مالیات تکلیفی",
                                                            "ریز گزارش مالیات تکلیفی ساعتی",
                                                            "فروردین ماه سال 1403",
                                                            "پژمان",
                                                            "گلچین",
                                                            "30,100,001"};
        QTest::newRow("610 twelve months")
            << QStringLiteral("610") << QStringList{"ماهه حقوق و دستمزد", "فروردین",     "اردیبهشت",
                                                    "حقوق پایه",          "151,500,005", "121,300,008"};
        QTest::newRow("638 salary list") << QStringLiteral("638") << QStringList{"لیست حقوق فروردین ماه",
                                                                                 "سال 1403",
                                                                                 "تعداد کل کارکنان",
                                                                                 "17",
                                                                                 "0030112345",
                                                                                 "پژمان",
                                                                                 "30,100,001"};
    }
    void prints()
    {
        QFETCH(QString, print);
        QFETCH(QStringList, shown);
        QVERIFY(fRun(QString::fromUtf8(PrintRows)));
        Session.FiscalYearStart = QStringLiteral("1403/01/01");
        Session.FiscalYearEnd = QStringLiteral("1403/12/30");
        const auto printing = fPayrollPrinting();
        QTemporaryDir folder;
        const QString pdf = folder.filePath(QStringLiteral("print.pdf"));
        ScriptedResponder::clear();
        ScriptedResponder::queueAnswer(pdf);
        std::unique_ptr<QWidget> window;
        QWidget *printer = nullptr;
        if (print == u"639" || print == u"614") {
            auto *tables = new TForm_Fee_DefineHeaderTax;
            window.reset(tables);
            printer = print == u"639" ? static_cast<QWidget *>(tables) : tables->Form_EnterTax;
        } else if (print == u"640") {
            window = std::make_unique<TForm_Fee_CentTax>();
        } else if (print == u"611") {
            auto *summary = new TForm_Fee_ShortReportTaxFee(1403, 1);
            window.reset(summary);
            QVERIFY(summary->dataSet()->locate({QStringLiteral("CodeArm")}, {1}));
        } else if (print == u"626") {
            TForm_Fee_ShortReportTaxFee::pPrintPercentList(nullptr, 1403, 1, ListPrint::Print);
        } else if (print == u"610") {
            auto *months = new TForm_Fee_SelectBehoof;
            window.reset(months);
            months->pReadChoice();
        } else {
            auto *files = new TForm_Fee_TaxFile(1403, 1, 1);
            window.reset(files);
            files->Edit_Path->setText(folder.filePath(QStringLiteral("WH140301.TXT")));
            files->vWorkFolder = folder.filePath(QStringLiteral("work"));
            QVERIFY(files->AclCreateFloppyExecute());
            // The list printed and exported holds every line, 30 too, which the file leaves out.
            QCOMPARE(files->ADO_WH->recordCount(), 3);
            QCOMPARE(files->ADO_WH->value(QStringLiteral("Tax1")).toString(), QStringLiteral("30100001"));
            QVERIFY(files->ADO_WH->fieldIndex(QStringLiteral("Tax30")) >= 0);
            // Its workbook: the sheet "لیست حقوق ماهانه" with an employee's national code and line 1.
            const QString book = folder.filePath(QStringLiteral("list.xlsx"));
            QString written;
            QTimer::singleShot(0, qApp, [&] {
                if (auto *exportTo = qobject_cast<TForm_Main_ExportTo *>(QApplication::activeModalWidget())) {
                    exportTo->vShowExcel = false;
                    exportTo->MyEdit_PathFileName->setText(book);
                    written = exportTo->AclExportToExcelExecute();
                    exportTo->reject();
                }
            });
            files->AclExportTo->trigger();
            QCOMPARE(written, book);
            const QJsonObject sheet = XlsxCheck::fSheet(XlsxCheck::fReadBack(book), 0);
            QCOMPARE(sheet.value(QStringLiteral("name")).toString(), QStringLiteral("لیست حقوق ماهانه"));
            QStringList values;
            const QJsonObject cells = sheet.value(QStringLiteral("cells")).toObject();
            for (auto it = cells.begin(); it != cells.end(); ++it)
                values << it.value().toObject().value(QStringLiteral("v")).toVariant().toString();
            QVERIFY2(values.contains(QStringLiteral("0030112345")), qPrintable(values.join(u' ')));
            QVERIFY2(values.contains(QStringLiteral("30100001")), qPrintable(values.join(u' ')));
            // Titled as the list and the catalogue title them.
            QVERIFY2(values.contains(QStringLiteral("شماره ملي")), qPrintable(values.join(u' ')));
            QVERIFY2(values.contains(QStringLiteral("خالص پرداختی به حقو ق بگیر")),
                     qPrintable(values.join(u' ')));
            ScriptedResponder::clear();
            ScriptedResponder::queueAnswer(pdf);
        }
        const QString text =
            window ? fWindowPrintText(printer ? printer : window.get(), pdf) : fPdfText(pdf).simplified();
        QVERIFY2(!text.isEmpty() && !text.startsWith(u'!'),
                 qPrintable(text + ScriptedResponder::shownSummaries().join(u'\n')));
        const QString missing = fMissingTexts(text, shown);
        QVERIFY2(missing.isEmpty(), qPrintable(missing));
        // The twelve months in their order, whether a month has its tax summary or not.
        if (print == u"610")
            QVERIFY(text.indexOf(fFoldedText(QStringLiteral("فروردین"))) <
                    text.indexOf(fFoldedText(QStringLiteral("اردیبهشت"))));
    }

    // A summary's texts come back as typed, leading zeros and all, and an edit saves them so.
    void summaryTextsKept()
    {
        QVERIFY(
            fRun(QStringLiteral("UPDATE Tbl_Fee_ShortReportTaxFee SET SerialMoney = '0077', Account = '0101',"
                                " NORegister = '0042' WHERE Month = 1 AND CodeArm = 1")));
        TForm_Fee_ShortReportTaxFee form(1403, 1);
        QVERIFY(form.dataSet()->locate({QStringLiteral("CodeArm")}, {1}));
        QCOMPARE(form.vBoxes.value(QStringLiteral("Account"))->text(), QStringLiteral("0101"));
        QCOMPARE(form.vBoxes.value(QStringLiteral("SerialMoney"))->text(), QStringLiteral("0077"));
        QCOMPARE(form.vBoxes.value(QStringLiteral("PayPrice"))->text(), QStringLiteral("9080000"));
        form.AclEdit->trigger();
        QVERIFY(form.AclOk->isEnabled());
        form.AclOk->trigger();
        QVERIFY2(!form.AclOk->isEnabled(), qPrintable(fShownMessages().join(u'\n')));
        QCOMPARE(fValue(QStringLiteral("SELECT SerialMoney || '/' || Account || '/' || NORegister FROM"
                                       " Tbl_Fee_ShortReportTaxFee WHERE Month = 1 AND CodeArm = 1")),
                 QStringLiteral("0077/0101/0042"));
    }

    // The salary list's print says when no file was made yet; its export does nothing.
    void emptyTaxFilePrint()
    {
        TForm_Fee_TaxFile form(1403, 1, 1);
        ScriptedResponder::clear();
        form.findChild<QAction *>(QStringLiteral("AclPrintPreview"))->trigger();
        form.AclExportTo->trigger();
        QCOMPARE(fShownMessages(), QStringList{QStringLiteral("فایل دیسکت مالیات تهیه نشده است")});
    }

    // The summary window makes the month's row with the server's figures and refuses an earlier month
    // once a later one exists; the tax table window keeps brackets in the order typed.
    void windows()
    {
        {
            TForm_Fee_ShortReportTaxFee form(1403, 2, nullptr);
            QVERIFY(form.dataSet()->locate({QStringLiteral("CodeArm")}, {1}));
            ScriptedResponder::queueAnswer(QStringLiteral("OK"));
            form.AclNew->trigger();
            QVERIFY(form.AclOk->isEnabled());
            form.AclOk->trigger();
            QVERIFY2(!form.AclOk->isEnabled(), qPrintable(fShownMessages().join(u'\n')));
            QCOMPARE(fValue(QStringLiteral(
                         "SELECT trunc(CThisMonth) FROM Tbl_Fee_ShortReportTaxFee WHERE Month = 2"
                         " AND CodeArm = 1")),
                     QStringLiteral("3017000"));
        }
        {
            QVERIFY(fRun(QStringLiteral("DELETE FROM Tbl_Fee_ShortReportTaxFee WHERE Month = 1")));
            TForm_Fee_ShortReportTaxFee form(1403, 1, nullptr);
            QVERIFY(form.dataSet()->locate({QStringLiteral("CodeArm")}, {1}));
            ScriptedResponder::clear();
            form.AclNew->trigger();
            QVERIFY(!form.AclOk->isEnabled());
            QVERIFY(fShownMessages().join(u'\n').contains(
                QStringLiteral("بدلیل وجود گزارش ماههای بعد، گزارش این ماه قابل ایجاد نمی باشد")));
        }
        TForm_Fee_DefineHeaderTax tables;
        tables.AclNew->trigger();
        tables.MyEdit_Topic->setText(QStringLiteral("جدول ۱۴۰۴"));
        tables.MyEdit_Year->setText(QStringLiteral("1404"));
        QTableWidget *grid = tables.Form_EnterTax->Grid_Tax;
        for (const QStringList &row :
             {QStringList{QStringLiteral("300"), QStringLiteral("10"), QString(), QStringLiteral("20")},
              QStringList{QStringLiteral("100"), QStringLiteral("0"), QString(), QStringLiteral("0")},
              QStringList{QString(), QString(), QString(), QString()}}) {
            tables.Form_EnterTax->AclAddRow->trigger();
            for (int column = 0; column < 4; ++column)
                grid->item(grid->rowCount() - 1, column)->setText(row.value(column));
        }
        QCOMPARE(grid->item(0, 2)->text(), QStringLiteral("30"));
        tables.AclOk->trigger();
        QCOMPARE(fValue(QStringLiteral(
                     "SELECT string_agg(RowNo || ':' || trunc(PriceTax) || ':' || MonthStateTax, ',')"
                     " FROM dbo.Fun_Fee_TaxBrackets(1, 2)")),
                 QStringLiteral("1:300:30,2:100:0"));
        // Saved, the table's rows buttons are greyed and say that «ويرايش» opens them.
        tables.AclEnterTableTax->trigger();
        QVERIFY(!tables.Form_EnterTax->AclAddRow->isEnabled());
        QVERIFY(tables.Form_EnterTax->AclAddRow->toolTip().contains(QStringLiteral("«ويرايش»")));
        tables.AclEdit->trigger();
        tables.AclEnterTableTax->trigger();
        QVERIFY(tables.Form_EnterTax->AclAddRow->isEnabled());
        QCOMPARE(tables.Form_EnterTax->AclAddRow->toolTip(), QStringLiteral("ايجاد يک خط جديد"));
    }
};

QTEST_MAIN(tst_TaxFiles)
#include "tst_taxfiles.moc"
