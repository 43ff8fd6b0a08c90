#include "../month/MonthFixture.h"
#include "PdfText.h"
#include "TestDatabase.h"
#include "data/DataSet.h"
#include "data/Session.h"
#include "month/Unit_Fee_EmployeeDate.h"
#include "report/ReportEngine.h"
#include "reports/Unit_Fee_Main.h"
#include "reports/Unit_Fee_PrintFills.h"
#include "reserves/Unit_Fee_FeePayType.h"
#include "text/Unit_Numbers.h"

#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

using namespace UserRoles;

namespace {
const QString Password = QStringLiteral("Pass 1234!");
constexpr int Reader = 3;   // the tax summary's reader in company 1
constexpr int Stranger = 7; // a user of company 2

// The report laid out over its rows, printed to a PDF and read back.
QString fPrinted(ReportEngine &report, const DataSet &rows)
{
    report.setDataSet(ReportDataSetFirst, &rows);
    if (report.prepare() < 1) return QStringLiteral("!no page");
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("fill.pdf"));
    if (!report.exportPdf(pdf)) return QStringLiteral("!not written");
    return fPdfText(pdf);
}

// The tax list summary of office 1 in Mehr 1403 filled as a direct print fills it (no rows given).
bool fTaxSummaryFilled(ReportEngine &report)
{
    if (!report.loadTemplate(QStringLiteral("Rep_Fee_ShortTaxFee"))) return false;
    const FeePrintRequest request(
        {{QStringLiteral("Year"), 1403}, {QStringLiteral("Month"), 7}, {QStringLiteral("CodeArm"), 1}});
    ConfingPrint(report, QStringLiteral("611"), nullptr);
    return true;
}

// Decree 1 of person 101 printed through code 601 into report.
bool fPrintDecree(ReportEngine &report)
{
    DataSet rows;
    rows.setSql(QStringLiteral("SELECT r.* FROM dbo.Fun_Fee_PrintFiatRows(1, false,"
                               " '[{\"personelcode\": \"101\", \"fiatcode\": 1}]') r"));
    rows.open();
    if (!report.loadTemplate(QStringLiteral("Rep_Fee_FiatList"))) return false;
    const FeePrintRequest request({{QStringLiteral("PersonelCode"), QStringLiteral("101")},
                                   {QStringLiteral("FiatCode"), 1},
                                   {QStringLiteral("Draft"), false}});
    ConfingPrint(report, QStringLiteral("601"), &rows);
    return true;
}

QString fText(ReportEngine &report, const QString &memo)
{
    const ReportObject *object = report.layout().object(memo);
    return object ? object->text : QStringLiteral("!missing");
}
} // namespace

// The payroll fills that lay out item columns, each over rows a window would hand to the print and read
// back from the PDF printed.
class tst_ReportFills : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        TestDatabase::pCreate();
        Session.CompanyCode = 1;
        Session.CompanyTitle = QStringLiteral("شرکت نمونه");
        pSetPayrollMonth(QStringLiteral("1403/07"), QStringLiteral("مهر"));
        QVERIFY(MonthFixture::fSeed());
        QVERIFY(fRun(QStringLiteral(
            "UPDATE Tbl_Main_DefineCompany SET NameCompany = 'شرکت نمونه', TelCompany = '02188776655',"
            " PostalCode = '1234567890', EconomicCode = '411122223333'"
            " WHERE CompanyID = 1;"
            "INSERT INTO Tbl_Main_Geography (Company, Child, Parent, Code, Name) VALUES (1, 11, 11, '021',"
            " 'تهران') ON CONFLICT DO NOTHING;"
            "INSERT INTO Tbl_Fee_DefineArmTax (Company, CodeArm, NoArm, NameArm, CityCode, FileNO, "
            "AddressArm)"
            " VALUES (1, 1, '2150', 'اداره غرب', 11, '123456789012', 'خیابان ستارخان');"
            "INSERT INTO Tbl_Fee_ShortReportTaxFee (Company, Year, Month, CodeArm, AThisMonth, BThisMonth,"
            "  CThisMonth, GOldMonth, LOldMonth, PayType, PayPrice)"
            " VALUES (1, 1403, 7, 1, 0, 120000000, 1850000.5, 987654321, NULL, 1, 1850001)")));
        pAddUser(Reader, QStringLiteral("مالیات"), Password, {742});
        pAddUser(Stranger, QStringLiteral("غریبه"), Password, {}, 2);
    }

    void cleanupTestCase()
    {
        pRestoreInstallation();
        pDropRoles();
        TestDatabase::pDrop();
    }

    // Monthly work data: an item with no value this month gets no column (an hours-and-minutes item counts
    // both its parts, a leave its days, hours and minutes), each shown item its title with its unit, its
    // values and a footer sum for the counted kinds; the slots after the last are emptied.
    void monthInfo()
    {
        DataSet rows;
        rows.setSql(QStringLiteral("SELECT * FROM (VALUES ('101', 'علی', 'احمدی', '27', '0', '0 : 0', '00 : "
                                   "00 : 00', '0', '1250000'),"
                                   "                      ('104', 'رضا', 'کریمی', '3', '0', '30 : 1', '00 : "
                                   "02 : 00', '0', '750000'))"
                                   " v(PersonelCode, FirstName, LastName, P100, P109, P105, V1, L3, P5)"));
        rows.open();
        const QVariantList items{fFeePrintItem(QStringLiteral("روز کارکرد"), QStringLiteral("P100"), 2),
                                 fFeePrintItem(QStringLiteral("پاداش"), QStringLiteral("P109"), 6),
                                 fFeePrintItem(QStringLiteral("اضافه کار"), QStringLiteral("P105"), 4),
                                 fFeePrintItem(QStringLiteral("استحقاقی"), QStringLiteral("V1"), 5),
                                 fFeePrintItem(QStringLiteral("وام مسکن"), QStringLiteral("L3"), 7),
                                 fFeePrintItem(QStringLiteral("حقوق پایه"), QStringLiteral("P5"), 0)};
        ReportEngine report;
        QVERIFY(report.loadTemplate(QStringLiteral("Rep_Fee_EnterMonthInfo")));
        {
            const FeePrintRequest request({{QStringLiteral("Items"), fFeeShownItems(rows, items)}});
            ConfingPrint(report, QStringLiteral("602"), &rows);
        }
        QCOMPARE(fText(report, QStringLiteral("Memo_FB1")), QStringLiteral("روز کارکرد(روز)"));
        QCOMPARE(fText(report, QStringLiteral("Memo_FB2")), QStringLiteral("اضافه کار"));
        QCOMPARE(fText(report, QStringLiteral("Memo_FB3")), QStringLiteral("استحقاقی"));
        QCOMPARE(fText(report, QStringLiteral("Memo_FB4")), QStringLiteral("حقوق پایه(ریال)"));
        QCOMPARE(fText(report, QStringLiteral("Memo_FB5")), QString());
        QCOMPARE(report.layout().object(QStringLiteral("Memo_VB5"))->dataField, QString());
        // Time kinds are not summed; a leave reads left to right.
        QCOMPARE(fText(report, QStringLiteral("Memo_SB2")), QString());
        QVERIFY(!report.layout().object(QStringLiteral("Memo_VB3"))->rightToLeft);
        QCOMPARE(fText(report, QStringLiteral("Memo_Titr")),
                 QStringLiteral("کارکرد ماهانه پرسنل در مهر ماه / سال 1403"));
        const QString text = fPrinted(report, rows);
        // The worked days' sum 30, the base pay's 2,000,000.
        for (const QString &shown :
             {QStringLiteral("کارکرد"), QStringLiteral("اضافه کار"), QStringLiteral("کریمی"),
              QStringLiteral("30"), QStringLiteral("1,250,000"), QStringLiteral("2,000,000"),
              QStringLiteral("00 : 02 : 00")})
            QVERIFY2(text.contains(fFoldedText(shown)), qPrintable(shown + u'\n' + text));
        for (const QString &hidden : {QStringLiteral("پاداش"), QStringLiteral("وام مسکن")})
            QVERIFY2(!text.contains(fFoldedText(hidden)), qPrintable(hidden + u'\n' + text));
    }

    // Twelve-month summary: the chosen items in their order, each month's amount and the year's sum, the
    // tax columns after them; the slots after the last chosen item are emptied.
    void twelveMonths()
    {
        DataSet rows;
        rows.setSql(QStringLiteral("SELECT * FROM (VALUES (1, 'فروردین', 151500005::numeric, "
                                   "400000::numeric, 15150001::numeric, 0::numeric),"
                                   "                      (2, 'اردیبهشت', 121300008, 250000, 12187001, "
                                   "1000)) v(Month, MonthName, P5, P109,"
                                   " P119, P120)"));
        rows.open();
        ReportEngine report;
        QVERIFY(report.loadTemplate(QStringLiteral("Rep_Fee_12Month")));
        {
            const FeePrintRequest request(
                {{QStringLiteral("Items"),
                  QVariantList{fFeePrintItem(QStringLiteral("حقوق پایه"), QStringLiteral("P5"), 0),
                               fFeePrintItem(QStringLiteral("پاداش"), QStringLiteral("P109"), 0)}},
                 {QStringLiteral("Year"), QStringLiteral("1403")}});
            ConfingPrint(report, QStringLiteral("610"), &rows);
        }
        QCOMPARE(fText(report, QStringLiteral("Memo_FB2")), QStringLiteral("پاداش"));
        QCOMPARE(fText(report, QStringLiteral("Memo_FB3")), QString());
        QCOMPARE(fText(report, QStringLiteral("Memo_VB3")), QString());
        QCOMPARE(fText(report, QStringLiteral("Memo_SB3")), QString());
        QCOMPARE(fText(report, QStringLiteral("Memo_Titr")),
                 QStringLiteral("خلاصه ليست 12 ماهه حقوق و دستمزد در سال 1403"));
        const QString text = fPrinted(report, rows);
        for (const QString &shown :
             {QStringLiteral("حقوق پایه"), QStringLiteral("پاداش"), QStringLiteral("151,500,005"),
              QStringLiteral("121,300,008"), QStringLiteral("272,800,013"), QStringLiteral("650,000"),
              QStringLiteral("27,337,002"), QStringLiteral("1,000")})
            QVERIFY2(text.contains(fFoldedText(shown)), qPrintable(shown + u'\n' + text));
    }

    // A leave or years card is titled with the person the print hands over, printed as on the page.
    void cardTitles_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("title");
        QTest::newRow("641 leave") << QStringLiteral("641") << QStringLiteral("Rep_Fee_CartVactory")
                                   << QStringLiteral("کارت مرخصی رضا کریمی با کد پرسنلی 104");
        QTest::newRow("642 years") << QStringLiteral("642") << QStringLiteral("Rep_Fee_CartYears")
                                   << QStringLiteral("کارت سنوات رضا کریمی با کد پرسنلی 104");
    }
    void cardTitles()
    {
        QFETCH(QString, code);
        QFETCH(QString, name);
        QFETCH(QString, title);
        DataSet rows;
        rows.setSql(
            QStringLiteral("SELECT '104' AS PersonelCode, 'رضا' AS NamePersonel, 'کریمی' AS FamilyPersonel"));
        rows.open();
        ReportEngine report;
        QVERIFY(report.loadTemplate(name));
        {
            const FeePrintRequest request({{QStringLiteral("PersonelCode"), QStringLiteral("104")},
                                           {QStringLiteral("NamePersonel"), QStringLiteral("رضا")},
                                           {QStringLiteral("FamilyPersonel"), QStringLiteral("کریمی")}});
            ConfingPrint(report, code, &rows);
        }
        QCOMPARE(fText(report, QStringLiteral("Memo_Title")), title);
        const QString text = fPrinted(report, rows);
        QVERIFY2(text.contains(fFoldedText(title.section(u' ', 0, 3))), qPrintable(text));
    }

    // The items list is titled with the employment type the window hands over.
    void itemsTitle()
    {
        DataSet rows;
        rows.setSql(QStringLiteral("SELECT 5 AS BehoofCode, 'حقوق پایه' AS FarsiBehoof"));
        rows.open();
        ReportEngine report;
        QVERIFY(report.loadTemplate(QStringLiteral("Rep_Fee_DefineBehoof")));
        {
            const FeePrintRequest request({{QStringLiteral("EmployeeName"), QStringLiteral("قراردادی")}});
            ConfingPrint(report, QStringLiteral("625"), &rows);
        }
        QCOMPARE(fText(report, QStringLiteral("Memo_Title")), QStringLiteral("لیست عوامل حقوقی(قراردادی)"));
        const QString text = fPrinted(report, rows);
        QVERIFY2(text.contains(fFoldedText(QStringLiteral("قراردادی"))), qPrintable(text));
    }

    // An insurance list is headed with the list's workshop number (or contract row), month and year; the
    // detailed list with its branch and the branch's address too.
    void insuranceTitles_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("workPlace");
        QTest::addColumn<QStringList>("memos"); // name=text
        QTest::newRow("612 workshop")
            << QStringLiteral("612") << QStringLiteral("Rep_Fee_ShortTamin") << true
            << QStringList{QStringLiteral("Memo_WorkPlaceNO=شماره کارگاهی 4455667"),
                           QStringLiteral("Memo_Month=مهر"), QStringLiteral("Memo_Year=1403")};
        QTest::newRow("612 contract")
            << QStringLiteral("612") << QStringLiteral("Rep_Fee_ShortTamin") << false
            << QStringList{QStringLiteral("Memo_WorkPlaceNO=شماره ردیف پیمان 12")};
        QTest::newRow("613 detailed")
            << QStringLiteral("613") << QStringLiteral("Rep_Fee_MonthTamin") << true
            << QStringList{QStringLiteral("Memo_WorkPlaceNO=4455667"),
                           QStringLiteral("Memo_NameArm=شعبه غرب"),
                           QStringLiteral("Memo_Address=خیابان آزادی"), QStringLiteral("Memo_Month=مهر")};
    }
    void insuranceTitles()
    {
        QFETCH(QString, code);
        QFETCH(QString, name);
        QFETCH(bool, workPlace);
        QFETCH(QStringList, memos);
        DataSet rows;
        rows.setSql(QStringLiteral("SELECT 1 AS MyCount0"));
        rows.open();
        ReportEngine report;
        QVERIFY(report.loadTemplate(name));
        {
            const FeePrintRequest request({{QStringLiteral("WorkPlace"), workPlace},
                                           {QStringLiteral("WorkPlaceNO"), QStringLiteral("4455667")},
                                           {QStringLiteral("PromiseNO"), QStringLiteral("12")},
                                           {QStringLiteral("MonthName"), QStringLiteral("مهر")},
                                           {QStringLiteral("Year"), 1403},
                                           {QStringLiteral("NameArm"), QStringLiteral("شعبه غرب")},
                                           {QStringLiteral("AddressArm"), QStringLiteral("خیابان آزادی")}});
            ConfingPrint(report, code, &rows);
        }
        const QString text = fPrinted(report, rows);
        for (const QString &memo : memos) {
            QCOMPARE(fText(report, memo.section(u'=', 0, 0)), memo.section(u'=', 1));
            const QString shown = memo.section(u'=', 1).section(u' ', 0, 1);
            QVERIFY2(text.contains(fFoldedText(shown)), qPrintable(shown + u'\n' + text));
        }
    }
    // The tax list summary's digit cells: a saved amount in whole rials (half a rial away from zero),
    // right-aligned over 13 cells, the last 13 digits of a longer one; the office's and company's facts,
    // the paid amount in words and the way of payment marked, read under the reader's own rights.
    void taxSummary_data()
    {
        QTest::addColumn<QString>("amount"); // the month's pay (A) as saved
        QTest::addColumn<int>("payType");
        QTest::addColumn<QString>("cells"); // A1 to A13, "." for an empty cell
        QTest::addColumn<QString>("marked");
        QTest::newRow("cheque, half a rial up")
            << QStringLiteral("152340000.5") << 1 << QStringLiteral("....152340001")
            << QStringLiteral("Shape_Check");
        QTest::newRow("bank, thirteen digits") << QStringLiteral("1234567890123") << 3
                                               << QStringLiteral("1234567890123") << QStringLiteral("Shape1");
        QTest::newRow("cash, the last thirteen")
            << QStringLiteral("98765432109876") << 6 << QStringLiteral("8765432109876")
            << QStringLiteral("Shape_Naghd");
        QTest::newRow("no payment, nothing")
            << QStringLiteral("0") << 8 << QStringLiteral("............0") << QString();
    }
    void taxSummary()
    {
        QFETCH(QString, amount);
        QFETCH(int, payType);
        QFETCH(QString, cells);
        QFETCH(QString, marked);
        pRestoreInstallation();
        QVERIFY(
            fRun(QStringLiteral("UPDATE Tbl_Fee_ShortReportTaxFee SET AThisMonth = ?::numeric, PayType = ?"
                                " WHERE Company = 1 AND Year = 1403 AND Month = 7 AND CodeArm = 1"),
                 {amount, payType}));
        // The saved row read apart, with the cells each figure should fill.
        const QStringList saved =
            fValue(
                QStringLiteral("SELECT concat_ws('|', round(BThisMonth), round(CThisMonth), round(GOldMonth),"
                               " coalesce(round(LOldMonth), 0)) FROM Tbl_Fee_ShortReportTaxFee WHERE"
                               " Company = 1 AND Year = 1403 AND Month = 7 AND CodeArm = 1"))
                .split(u'|');
        QCOMPARE(saved, (QStringList{QStringLiteral("120000000"), QStringLiteral("1850001"),
                                     QStringLiteral("987654321"), QStringLiteral("0")}));
        QCOMPARE(fConnectAs(1, Reader, Password), QString());
        DataSet rows;
        rows.setSql(QStringLiteral("SELECT s.*, a.NameArm AS UnitTax, a.NoArm AS CodeUnitTax FROM"
                                   " Tbl_Fee_ShortReportTaxFee s JOIN Tbl_Fee_DefineArmTax a ON a.Company ="
                                   " s.Company AND a.CodeArm = s.CodeArm WHERE s.Company = 1"));
        rows.open();
        ReportEngine report;
        QVERIFY(fTaxSummaryFilled(report));
        const auto row = [&](const QString &letter) {
            QString shown;
            for (int i = 1; i <= 13; ++i) {
                const QString text = fText(report, QStringLiteral("Memo_%1%2").arg(letter).arg(i));
                shown += text.isEmpty() ? QStringLiteral(".") : text;
            }
            return shown;
        };
        QCOMPARE(row(QStringLiteral("A")), cells);
        const QString padded = QStringLiteral(".............");
        for (const auto &[letter, value] :
             {std::pair{"B", 0}, std::pair{"C", 1}, std::pair{"G", 2}, std::pair{"L", 3}})
            QCOMPARE(row(QLatin1String(letter)), QString(padded + saved.at(value)).right(13));
        QCOMPARE(row(QStringLiteral("D")), QStringLiteral("............0"));
        for (const QString &shape :
             {QStringLiteral("Shape_Check"), QStringLiteral("Shape_Naghd"), QStringLiteral("Shape1")}) {
            const ReportObject *object = report.layout().object(shape);
            QVERIFY(object);
            QCOMPARE(object->fill == QColor(192, 192, 192), shape == marked);
        }
        const QString words = fNumToWords(QStringLiteral("1850001"), QStringLiteral("Rial")).trimmed();
        QCOMPARE(fText(report, QStringLiteral("Memo_Pay")), words);
        const QString text = fPrinted(report, rows);
        pRestoreInstallation();
        for (const QString &shown :
             {QStringLiteral("411122223333"), QStringLiteral("02188776655"), QStringLiteral("خیابان ستارخان"),
              words.section(u' ', 0, 1), QStringLiteral("2150")})
            QVERIFY2(text.contains(fFoldedText(shown)), qPrintable(shown + u'\n' + text));
    }

    // Another company's user reads none of company 1's summary: its cells and facts stay empty.
    void taxSummaryOtherCompany()
    {
        QCOMPARE(fConnectAs(2, Stranger, Password), QString());
        ReportEngine report;
        QVERIFY(fTaxSummaryFilled(report));
        pRestoreInstallation();
        QCOMPARE(fText(report, QStringLiteral("Memo_C13")), QString());
        QCOMPARE(fText(report, QStringLiteral("Memo_EconomicCode")), QString());
        QCOMPARE(fText(report, QStringLiteral("Memo_Pay")), QString());
    }

    // The retirement list counts the month's regular payslips of the insurance kind whose person's decree
    // in force on the month's last day is of the list's workshop or contract row: a later decree of
    // another workshop, a decree ended before the last day or a month without a payslip counts nothing.
    void retiredCount_data()
    {
        QTest::addColumn<bool>("workPlace");
        QTest::addColumn<int>("codeArm");
        QTest::addColumn<QString>("promise");
        QTest::addColumn<QString>("count");
        QTest::newRow("workshop 7") << true << 7 << QString() << QStringLiteral("2");
        QTest::newRow("workshop 8, the later decree") << true << 8 << QString() << QStringLiteral("1");
        QTest::newRow("contract row 12") << false << 0 << QStringLiteral("12") << QStringLiteral("1");
        QTest::newRow("workshop without payslips") << true << 9 << QString() << QStringLiteral("0");
    }
    void retiredCount()
    {
        QFETCH(bool, workPlace);
        QFETCH(int, codeArm);
        QFETCH(QString, promise);
        QFETCH(QString, count);
        pRestoreInstallation();
        // 101 and 105 of workshop 7 (101 of contract row 12), 102 moved to workshop 8 on 1403/07/15, 104's
        // decree of workshop 7 ended on 1403/07/20, 103 of workshop 9 paid under another insurance kind.
        QVERIFY(fRun(QStringLiteral(
            "DELETE FROM Tbl_Fee_MonthFee; DELETE FROM Tbl_Fee_FiatMaster WHERE FiatCode = 2;"
            "UPDATE Tbl_Fee_FiatMaster SET CodeArmInsurance = CASE PersonelCode WHEN '103' THEN 9 ELSE 7 END,"
            " PromiseNO = CASE PersonelCode WHEN '101' THEN '12' ELSE '13' END,"
            " EXPDate = CASE PersonelCode WHEN '104' THEN '1403/07/20' ELSE '1403/12/30' END WHERE Company = "
            "1;"
            "INSERT INTO Tbl_Fee_FiatMaster (Company, FiatCode, PersonelCode, ExportDate, ExecuteDate, "
            "EXPDate,"
            "  EmployeeCode, CodeInsurance, CodeArmInsurance, PromiseNO)"
            " VALUES (1, 2, '102', '1403/07/15', '1403/07/15', '1403/12/30', 1, 1, 8, '12');"
            "INSERT INTO Tbl_Fee_MonthFee (Company, PersonelCode, Year, Month, OrderCode, EmployeeCode,"
            "  CodeInsurance, PayDate, FiatCode, PayType, ISFee, SumAdd, SumUnder, Pay)"
            " SELECT 1, p, 1403, 7, 0, 1, CASE p WHEN '103' THEN 2 ELSE 1 END, '1403/07/30', 1, 1, 1, 0, 0, 0"
            " FROM unnest('{101,102,103,104,105}'::text[]) p;"
            "UPDATE Tbl_Fee_FiatMaster SET PromiseNO = '0' WHERE Company = 1 AND PersonelCode = '102' AND "
            "FiatCode = 2")));
        // The same count read apart: the persons whose latest decree covering the last day is the list's.
        const QString apart = fValue(
            QStringLiteral(
                "SELECT count(DISTINCT f.PersonelCode) FROM Tbl_Fee_MonthFee f WHERE f.Company = 1 AND"
                " f.CodeInsurance = 1 AND f.Year = 1403 AND f.Month = 7 AND EXISTS (SELECT 1 FROM"
                " Tbl_Fee_FiatMaster d WHERE d.Company = 1 AND d.PersonelCode = f.PersonelCode AND"
                " d.ExecuteDate <= '1403/07/30' AND d.EXPDate >= '1403/07/30' AND (CASE WHEN ? THEN"
                " d.CodeArmInsurance = ? ELSE d.PromiseNO = ? END) AND NOT EXISTS (SELECT 1 FROM"
                " Tbl_Fee_FiatMaster n WHERE n.Company = 1 AND n.PersonelCode = d.PersonelCode AND"
                " n.FiatCode > d.FiatCode AND n.ExecuteDate <= '1403/07/30' AND n.EXPDate >= '1403/07/30'))"),
            {workPlace, codeArm, promise});
        QCOMPARE(apart, count);
        DataSet rows;
        rows.setSql(
            QStringLiteral("SELECT '101' AS PersonelCode, 'نام1 خانواده1' AS FullPersonelName, '55' AS"
                           " InsuranceNumber, 'حقوق' AS cTitle, 1000 AS Value"));
        rows.open();
        ReportEngine report;
        QVERIFY(report.loadTemplate(QStringLiteral("Rep_Fee_Retired")));
        {
            const FeePrintRequest request({{QStringLiteral("WorkPlace"), workPlace},
                                           {QStringLiteral("WorkPlaceNO"), QStringLiteral("4455667")},
                                           {QStringLiteral("PromiseNO"), promise},
                                           {QStringLiteral("CodeArm"), codeArm},
                                           {QStringLiteral("CodeInsurance"), 1},
                                           {QStringLiteral("Year"), 1403},
                                           {QStringLiteral("MonthNo"), 7},
                                           {QStringLiteral("NameArm"), QStringLiteral("شعبه غرب")},
                                           {QStringLiteral("No"), QStringLiteral("321")},
                                           {QStringLiteral("Date"), QStringLiteral("1403/08/05")},
                                           {QStringLiteral("Des"), QStringLiteral("ارسال مهر")},
                                           {QStringLiteral("Address"), QStringLiteral("خیابان آزادی")}});
            ConfingPrint(report, QStringLiteral("634"), &rows);
        }
        QCOMPARE(fText(report, QStringLiteral("Memo_Count")), count);
        QCOMPARE(fText(report, QStringLiteral("Memo_Code")), workPlace ? QStringLiteral("4455667") : promise);
        QCOMPARE(fText(report, QStringLiteral("Memo_City")), QStringLiteral("شعبه غرب"));
        const QString text = fPrinted(report, rows);
        for (const QString &shown :
             {QStringLiteral("شرکت نمونه"), QStringLiteral("1403/08/05"), QStringLiteral("ارسال مهر"),
              QStringLiteral("خیابان آزادی"), QStringLiteral("321")})
            QVERIFY2(text.contains(fFoldedText(shown)), qPrintable(shown + u'\n' + text));
    }
    // The decree and the contract of person 101's decree: the person's file, the decree's facts and its
    // print's form values; the decree marks the marital state and shows an exempt person's insurance as
    // exempt; the contract the employer's registration, the main amounts and the other shown items' sum in
    // whole rials (an item not shown on decrees counts nothing, a missing main item leaves its memo), the
    // year's working time and the first active account.
    void decreePrints_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<int>("single");
        QTest::addColumn<int>("exempt");
        QTest::addColumn<QStringList>("memos"); // name=text
        const QStringList person{
            QStringLiteral("Memo_PersonelCode=101"),     QStringLiteral("Memo_FirstName=نام1"),
            QStringLiteral("Memo_LastName=خانواده1"),    QStringLiteral("Memo_Certificate=4567"),
            QStringLiteral("Memo_BirthDate=1370/05/12"), QStringLiteral("Memo_BirthPlace=تهران"),
            QStringLiteral("Memo_Duty=معافيت پزشکي"),    QStringLiteral("Memo_ChildQty=2")};
        QTest::newRow("601 single, insured")
            << QStringLiteral("601") << 1 << 0
            << person + QStringList{QStringLiteral("Memo_Single=مجرد"),
                                    QStringLiteral("Memo_Insurance=تامین"),
                                    QStringLiteral("Memo_InsuranceNumber=998877"),
                                    QStringLiteral("Memo_Employee=قراردادی"),
                                    QStringLiteral("Memo_FiatCode=1"),
                                    QStringLiteral("Memo_Execute=1403/01/01"),
                                    QStringLiteral("Memo_WorkStart=1400/01/01")};
        QTest::newRow("601 married, exempt")
            << QStringLiteral("601") << 0 << 1
            << QStringList{QStringLiteral("Memo_Single=متاهل"),
                           QStringLiteral("Memo_Insurance=*معاف از بیمه*"),
                           QStringLiteral("Memo_InsuranceNumber=*معاف از بیمه*")};
        QTest::newRow("635 contract")
            << QStringLiteral("635") << 0 << 0
            << person +
                   QStringList{QStringLiteral("Memo_101=3,000,001"),
                               QStringLiteral("Memo_102=9,000,000"),
                               QStringLiteral("Memo_105="),
                               QStringLiteral("Memo_Other=1,500,000"),
                               QStringLiteral("Memo_WorkTime=7 : 20"),
                               QStringLiteral("Memo_RegistryNo=5566"),
                               QStringLiteral("Memo_Address=خیابان انقلاب"),
                               QStringLiteral("Memo_ExecuteDate=1403/01/01"),
                               QStringLiteral("Memo_Account=حساب حقوق     شماره 1234567890     نزد  بانک ملت"
                                              "     شعبه شعبه مرکزی")};
    }
    void decreePrints()
    {
        QFETCH(QString, code);
        QFETCH(int, single);
        QFETCH(int, exempt);
        QFETCH(QStringList, memos);
        pRestoreInstallation();
        QVERIFY(fRun(
            QStringLiteral(
                "UPDATE Tbl_Main_DefineCompany SET RegistryNo = '5566', RegistryDate = '1390/01/01',"
                " AddressCompany = 'خیابان انقلاب' WHERE CompanyID = 1;"
                "UPDATE Tbl_Fee_DefinePersonel SET Certificate = '4567', BirthDate = '1370/05/12',"
                " BirthPlaceCode = 11, IndexSingle = %1, IndexDutyState = 3 WHERE Company = 1 AND "
                "PersonelCode = '101';"
                "UPDATE Tbl_Fee_FiatMaster SET NoInsurance = %2, InsuranceNumber = '998877', ExecuteDate = "
                "'1403/01/01'"
                " WHERE Company = 1 AND PersonelCode = '101' AND FiatCode = 1;"
                "DELETE FROM Tbl_Fee_FiatItems; DELETE FROM Tbl_Fee_FiatDetail; DELETE FROM "
                "Tbl_Fee_PersonelAccount;"
                "INSERT INTO Tbl_Fee_FiatDetail (Company, FiatCode, PersonelCode, BehoofCode, FiatValue)"
                " VALUES (1, 1, '101', 228, '2');"
                "INSERT INTO Tbl_Fee_BehoofMaster (Company, BehoofCode, FarsiBehoof, AgentTypeIndex, "
                "BehoofTypeIndex,"
                "  INTypeIndex, ListType) SELECT 1, v.c, v.t, 0, 0, 6, 0 FROM (VALUES (101, 'مزد روزانه'),"
                "  (102, 'حق مسکن'), (107, 'حق اولاد')) v(c, t) WHERE NOT EXISTS (SELECT 1 FROM"
                "  Tbl_Fee_BehoofMaster m WHERE m.Company = 1 AND m.BehoofCode = v.c);"
                "INSERT INTO Tbl_Fee_BehoofDetail (Company, BehoofCode, EmployeeCode, CodeInsurance, "
                "FromDate, ON_OFF,"
                "  FiatView) SELECT 1, b, 1, 1, '1400/01/01', 1, 1 FROM unnest('{101,102,107}'::int[]) b"
                "  WHERE NOT EXISTS (SELECT 1 FROM Tbl_Fee_BehoofDetail d WHERE d.Company = 1 AND "
                "d.BehoofCode = b);"
                "INSERT INTO Tbl_Fee_FiatItems (Company, PersonelCode, FiatCode, ItemName, Amount) VALUES"
                " (1, '101', 1, 'P101', 3000000.5), (1, '101', 1, 'P102', 9000000), (1, '101', 1, 'P107', "
                "1500000),"
                " (1, '101', 1, 'P5', 77777);"
                "INSERT INTO Tbl_Fee_DefineAccount (Company, RecNo, NameAccount) VALUES (1, 1, 'حقوق'), (1, "
                "2, 'پاداش')"
                " ON CONFLICT DO NOTHING;"
                "INSERT INTO Tbl_Acc_DefineBank (Company, RecNo, NameBank) VALUES (1, 1, 'بانک ملت')"
                " ON CONFLICT DO NOTHING;"
                "INSERT INTO Tbl_Acc_DefineArm (Company, RecNo, RefBank, CodeArm, NameArm)"
                " VALUES (1, 1, 1, '205', 'شعبه مرکزی') ON CONFLICT DO NOTHING;"
                "INSERT INTO Tbl_Fee_PersonelAccount (Company, PersonelCode, RowNo, RNAccount, CodeBank, "
                "CodeArm,"
                "  AccountNumber, Active) VALUES (1, '101', 1, 2, 1, '205', '555', 0),"
                "  (1, '101', 2, 1, 1, '205', '1234567890', 1)")
                .arg(single)
                .arg(exempt)));
        // The contract's total read apart: the decree's items shown on decrees, each in whole rials.
        const QString total = fValue(QStringLiteral(
            "SELECT sum(round(i.Amount)) FROM Tbl_Fee_FiatItems i WHERE i.Company = 1 AND i.PersonelCode = "
            "'101'"
            " AND i.FiatCode = 1 AND i.ItemName IN (SELECT 'P' || d.BehoofCode FROM Tbl_Fee_BehoofDetail d"
            " WHERE d.Company = 1 AND d.EmployeeCode = 1 AND d.CodeInsurance = 1 AND d.FiatView = 1 AND "
            "d.ON_OFF = 1)"));
        QCOMPARE(total, QStringLiteral("13500001"));
        DataSet rows;
        rows.setSql(
            QStringLiteral("SELECT r.*, r.Extra->>'ChildQty' AS ChildQty FROM dbo.Fun_Fee_PrintFiatRows(1,"
                           " false, '[{\"personelcode\": \"101\", \"fiatcode\": 1}]') r"));
        rows.open();
        ReportEngine report;
        QVERIFY(report.loadTemplate(code == u"601" ? QStringLiteral("Rep_Fee_FiatList")
                                                   : QStringLiteral("Rep_Fee_Contact")));
        {
            const FeePrintRequest request({{QStringLiteral("PersonelCode"), QStringLiteral("101")},
                                           {QStringLiteral("FiatCode"), 1},
                                           {QStringLiteral("Draft"), false}});
            ConfingPrint(report, code, &rows);
        }
        for (const QString &memo : memos)
            QCOMPARE(fText(report, memo.section(u'=', 0, 0)), memo.section(u'=', 1));
        if (code == u"635") {
            QCOMPARE(fText(report, QStringLiteral("Memo_Sum")), fFormatInt64(total.toLongLong()));
        } else {
            const QColor blue(0, 0, 255);
            QCOMPARE(report.layout().object(QStringLiteral("Shape_Single"))->fill == blue, single == 1);
            QCOMPARE(report.layout().object(QStringLiteral("Shape_Couple"))->fill == blue, single == 0);
        }
        const QString text = fPrinted(report, rows);
        for (const QString &memo : memos) {
            const QString shown = memo.section(u'=', 1).section(u' ', 0, 0);
            if (!shown.isEmpty())
                QVERIFY2(text.contains(fFoldedText(shown)), qPrintable(shown + u'\n' + text));
        }
    }
    // The decree information's counted memos: service length over the year's work records (a month worked
    // in full by the work calendar counts a month, other months' days add up, 30 days make a month and 12 a
    // year, on top of the carried-in years, months and days), the study level by its coding's title (from
    // the latest record holding it) and the work place's four items in the form's order, each as the file
    // stood at the decree's execution (a later record is not read); another company's user reads none of it.
    void decreeCountedMemos_data()
    {
        QTest::addColumn<QString>("carried");   // years, months, days brought in
        QTest::addColumn<QString>("worked");    // month:days of the year's records
        QTest::addColumn<QStringList>("years"); // Y, M, D
        QTest::newRow("days over a month, months over a year")
            << QStringLiteral("3,11,25") << QStringLiteral("2:10") << QStringList{"4", "0", "5"};
        QTest::newRow("a full month counts whole")
            << QStringLiteral("1,2,3") << QStringLiteral("1:31,8:30,9:12") << QStringList{"1", "4", "15"};
        QTest::newRow("no records") << QStringLiteral("0,0,0") << QString() << QStringList{"0", "0", "0"};
    }
    void decreeCountedMemos()
    {
        QFETCH(QString, carried);
        QFETCH(QString, worked);
        QFETCH(QStringList, years);
        pRestoreInstallation();
        const QString fiscal = Session.FiscalYearName;
        Session.FiscalYearName = QStringLiteral("1403");
        const QStringList c = carried.split(u',');
        QString records;
        for (const QString &m : worked.split(u',', Qt::SkipEmptyParts))
            records +=
                QStringLiteral("INSERT INTO Tbl_Fee_MonthInfo (Company, PersonelCode, Year, Month, "
                               "EmployeeCode) VALUES (1, '101', 1403, %1, 1);"
                               "INSERT INTO Tbl_Fee_MonthInfoItems (Company, PersonelCode, Year, Month, "
                               "ItemName, Amount) VALUES (1, '101', 1403, %1, 'P100', %2 - 1),"
                               " (1, '101', 1403, %1, 'P104', 1);")
                    .arg(m.section(u':', 0, 0), m.section(u':', 1));
        QVERIFY(fRun(
            QStringLiteral(
                "DELETE FROM Tbl_Fee_MonthInfoItems; DELETE FROM Tbl_Fee_MonthInfo;"
                "UPDATE Tbl_Fee_DefinePersonel SET YearsY = %1, YearsM = %2, YearsD = %3"
                " WHERE Company = 1 AND PersonelCode = '101';"
                "UPDATE Tbl_Fee_FiatMaster SET ExecuteDate = '1403/06/01' WHERE Company = 1 AND"
                " PersonelCode = '101' AND FiatCode = 1;"
                "INSERT INTO Main.Tbl_SystemManager (Company, FeeBaseDate) VALUES (1, 86)"
                " ON CONFLICT (Company) DO UPDATE SET FeeBaseDate = 86;"
                "INSERT INTO Main.Tbl_CodingTypes (ID, ctTitle, ctSystem) VALUES (100045, 'محل خدمت', 3),"
                " (100023, 'تحصیلات', 3), (9301, 'مدرک', 3) ON CONFLICT DO NOTHING;"
                "INSERT INTO Main.Tbl_Codings (ID, Company, cType, cCode, cTitle) VALUES"
                " (93011, 1, 9301, 1, 'دیپلم'), (93012, 1, 9301, 2, 'کارشناسی')"
                " ON CONFLICT DO NOTHING;"
                "INSERT INTO Tbl_Fee_BehoofMaster (Company, BehoofCode, FarsiBehoof, AgentTypeIndex,"
                "  BehoofTypeIndex, INTypeIndex, ListType, LinkedCodingTable) SELECT 1, v.c, v.t, 2, 0, v.k, "
                "0, v.l"
                "  FROM (VALUES (86, 'تاریخ مبنا', 1, 0), (49, 'مدرک تحصیلی', 7, 9301),"
                "   (204, 'استان', 0, 0), (94, 'شهر', 0, 0), (205, 'محل', 0, 0), (206, 'نشانی', 0, 0)) v(c, "
                "t, k, l)"
                "  WHERE NOT EXISTS (SELECT 1 FROM Tbl_Fee_BehoofMaster m WHERE m.Company = 1 AND "
                "m.BehoofCode = v.c);"
                "DELETE FROM Main.Tbl_FormItems WHERE Company = 1 AND RefForm IN (100045, 100023);"
                "INSERT INTO Main.Tbl_FormItems (ID, Company, RefForm, RefBehoof, fOrder) VALUES"
                " (9451, 1, 100045, 86, 0), (9452, 1, 100045, 206, 4), (9453, 1, 100045, 94, 2),"
                " (9454, 1, 100045, 204, 1), (9455, 1, 100045, 205, 3), (9231, 1, 100023, 86, 0),"
                " (9232, 1, 100023, 49, 1);"
                "DELETE FROM Main.Tbl_FormsObjectData WHERE Company = 1 AND RefForm IN (100045, 100023);"
                "INSERT INTO Main.Tbl_FormsObjectData (Company, RefForm, RefBehoof, RefRecNo, RecGroup, Data)"
                " VALUES (1, 100045, 86, '101', 94501, '1402/01/01'), (1, 100045, 204, '101', 94501, "
                "'تهران'),"
                " (1, 100045, 94, '101', 94501, 'ری'), (1, 100045, 205, '101', 94501, 'انبار'),"
                " (1, 100045, 206, '101', 94501, 'جاده ساوه'),"
                " (1, 100045, 86, '101', 94502, '1403/09/01'), (1, 100045, 204, '101', 94502, 'فارس'),"
                " (1, 100023, 86, '101', 92301, '1400/01/01'), (1, 100023, 49, '101', 92301, '93011'),"
                " (1, 100023, 86, '101', 92302, '1403/02/01'), (1, 100023, 49, '101', 92302, '93012'),"
                " (1, 100023, 86, '101', 92303, '1403/08/01'), (1, 100023, 49, '101', 92303, '93011');")
                .arg(c.value(0), c.value(1), c.value(2)) +
            records));
        ReportEngine report;
        QVERIFY(fPrintDecree(report));
        Session.FiscalYearName = fiscal;
        QCOMPARE(fText(report, QStringLiteral("Memo_YearsY")), years.value(0));
        QCOMPARE(fText(report, QStringLiteral("Memo_YearsM")), years.value(1));
        QCOMPARE(fText(report, QStringLiteral("Memo_YearsD")), years.value(2));
        QCOMPARE(fText(report, QStringLiteral("Memo_StudyLevel")), QStringLiteral("کارشناسی"));
        QCOMPARE(fText(report, QStringLiteral("Memo_WorkPlace")), QStringLiteral("تهران ری انبار جاده ساوه"));
        // Another company's user counts nothing of company 1's person.
        QCOMPARE(fValueAs(2, Stranger, Password,
                          QStringLiteral(
                              "SELECT dbo.Fun_Fee_PrintFiatMemos(1, '101', 1, '1403/06/01', 1403)::text")),
                 QStringLiteral("{}"));
        pRestoreInstallation();
    }
    // The shift-work days of the decree print: the daily working time of the decree type's work calendar
    // (7:20 for 1403) on each weekday its software calendar works in the execution month (Shahrivar 1403
    // begins on a Thursday), nothing on a weekday all of whose days are holidays nor without a calendar.
    void decreeShiftDays_data()
    {
        QTest::addColumn<QString>("holidays"); // the month's days that are holidays
        QTest::addColumn<QStringList>("days"); // Saturday to Thursday
        const QString time = QStringLiteral("07:20");
        QTest::newRow("Thursdays and Fridays off") << QStringLiteral("1,2,8,9,15,16,22,23,29,30")
                                                   << QStringList{time, time, time, time, time, QString()};
        QTest::newRow("one Thursday works")
            << QStringLiteral("2,8,9,15,16,22,23,29,30") << QStringList{time, time, time, time, time, time};
        QTest::newRow("no software calendar") << QString() << QStringList(6, QString());
    }
    void decreeShiftDays()
    {
        QFETCH(QString, holidays);
        QFETCH(QStringList, days);
        pRestoreInstallation();
        QVERIFY(fRun(QStringLiteral(
            "DELETE FROM Tbl_Main_Calender WHERE Company = 1;"
            "UPDATE Tbl_Fee_FiatMaster SET ExecuteDate = '1403/06/01', EmployeeCode = 1 WHERE Company = 1 AND"
            " PersonelCode = '101' AND FiatCode = 1;")));
        if (!holidays.isEmpty())
            QVERIFY(
                fRun(QStringLiteral("INSERT INTO Tbl_Main_Calender (Company, Year, Month, Day, EmployeeCode,"
                                    " Holiday) SELECT 1, 1403, 6, d, 1, CASE WHEN d = ANY (?::integer[])"
                                    " THEN 1 ELSE 0 END FROM generate_series(1, 31) d"),
                     {QStringLiteral("{%1}").arg(holidays)}));
        ReportEngine report;
        QVERIFY(fPrintDecree(report));
        QStringList printed;
        for (const char *day : {"Sat", "Sun", "Mon", "Tue", "Wed", "Thu"})
            printed << fText(report, QStringLiteral("Memo_") + QLatin1String(day));
        QCOMPARE(printed, days);
        QVERIFY(fRun(QStringLiteral("DELETE FROM Tbl_Main_Calender WHERE Company = 1")));
    }
    // The loan request: its saved facts, kind, guarantee and sponsor, amounts in whole rials, and what its
    // instalments repaid (taken by the work record or settled) and leave due, against the schedule read
    // apart.
    void requestLoan_data()
    {
        QTest::addColumn<int>("julyStatus"); // the Mehr instalment's state; Aban's is settled
        QTest::addColumn<QString>("paid");
        QTest::addColumn<QString>("due");
        QTest::newRow("one settled, one due")
            << 0 << QStringLiteral("1,000,000") << QStringLiteral("1,000,000");
        QTest::newRow("one taken, one settled") << 1 << QStringLiteral("2,000,000") << QStringLiteral("0");
    }
    void requestLoan()
    {
        QFETCH(int, julyStatus);
        QFETCH(QString, paid);
        QFETCH(QString, due);
        pRestoreInstallation();
        QVERIFY(fRun(QStringLiteral(
            "INSERT INTO Tbl_Fee_DefineLoan (Company, CodeLoan, FarsiLoan, LatinLoan) SELECT 1, 3, 'وام "
            "مسکن', 'L3'"
            " WHERE NOT EXISTS (SELECT 1 FROM Tbl_Fee_DefineLoan WHERE Company = 1 AND CodeLoan = 3);"
            "UPDATE Tbl_Fee_RequestLoan SET RequestDate = '1403/06/20', RequestPrice = 2000000.5, PayPrice = "
            "2000000,"
            " MonthNumber = 2, FirstMonth = 6, FirstYear = 1403, GuarantyIndex = 2, CodeSponsor = '104',"
            " NameBank = 'ملت', Serial = '77', Des = 'تعمیر منزل' WHERE Company = 1 AND RequestNO = 1")));
        QVERIFY(
            fRun(QStringLiteral("UPDATE Tbl_Fee_Debit SET Status = ? WHERE Company = 1 AND RequestNO = 1 AND"
                                " DebitYear = 1403 AND DebitMonth = 7"),
                 {julyStatus}));
        const QString apart = fValue(QStringLiteral(
            "SELECT concat_ws('|', sum(DebitPrice) FILTER (WHERE Status > 0)::numeric(19,0),"
            " coalesce(sum(DebitPrice) FILTER (WHERE Status = 0), 0)::numeric(19,0)) FROM Tbl_Fee_Debit"
            " WHERE Company = 1 AND PersonelCode = '101' AND RequestNO = 1"));
        QCOMPARE(apart, QString(paid + u'|' + due).remove(u','));
        DataSet rows;
        rows.setSql(
            QStringLiteral("SELECT DebitYear, DebitMonth, dbo.Fun_Fee_MonthName(DebitMonth) AS MonthName,"
                           " DebitPrice, Status::text AS StatusName FROM Tbl_Fee_Debit WHERE Company = 1"
                           " AND RequestNO = 1 ORDER BY DebitYear, DebitMonth"));
        rows.open();
        ReportEngine report;
        QVERIFY(report.loadTemplate(QStringLiteral("Rep_Fee_RequestLoan")));
        {
            const FeePrintRequest request(
                {{QStringLiteral("PersonelCode"), QStringLiteral("101")}, {QStringLiteral("RequestNO"), 1}});
            ConfingPrint(report, QStringLiteral("630"), &rows);
        }
        const QStringList memos{QStringLiteral("Memo_RequestNO=1"),
                                QStringLiteral("Memo_Name=نام1 خانواده1"),
                                QStringLiteral("Memo_LoanType=وام مسکن"),
                                QStringLiteral("Memo_RequestDate=1403/06/20"),
                                QStringLiteral("Memo_RequestPrice=2,000,001"),
                                QStringLiteral("Memo_PayPrice=2,000,000"),
                                QStringLiteral("Memo_Month=مهر"),
                                QStringLiteral("Memo_Year=1403"),
                                QStringLiteral("Memo_Guaranty=شخص"),
                                QStringLiteral("Memo_Sponsor=نام4 خانواده4"),
                                QStringLiteral("Memo_Serial=77"),
                                QStringLiteral("Memo_Explain=تعمیر منزل"),
                                QStringLiteral("Memo_PayDebit=") + paid,
                                QStringLiteral("Memo_RemainDebit=") + due};
        for (const QString &memo : memos)
            QCOMPARE(fText(report, memo.section(u'=', 0, 0)), memo.section(u'=', 1));
        const QString text = fPrinted(report, rows);
        for (const QString &shown : {QStringLiteral("خانواده4"), QStringLiteral("2,000,001"),
                                     QStringLiteral("تعمیر"), QStringLiteral("1,000,000")})
            QVERIFY2(text.contains(fFoldedText(shown)), qPrintable(shown + u'\n' + text));
    }
    // A method's list of a payment outside the work record names its item and pay date, the bonus's its
    // own, each by the way paid; the monthly payslips' lists have no such title. Printed as the list prints.
    void paymentTitles_data()
    {
        QTest::addColumn<int>("tag");
        QTest::addColumn<int>("payType");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("title");
        QTest::newRow("outside, cash box")
            << 1 << 2 << QStringLiteral("Rep_Fee_PayTypeCash")
            << QStringLiteral("گزارش پرداخت پاداش از طریق صندوق در تاریخ 1403/07/20 (استخدامی قراردادی)");
        QTest::newRow("outside, payable")
            << 1 << 3 << QStringLiteral("Rep_Fee_PayTypeFee")
            << QStringLiteral(
                   "گزارش پرداخت پاداش بصورت حقوق پرداختنی در تاریخ 1403/07/20 (استخدامی قراردادی)");
        QTest::newRow("outside, all")
            << 1 << 4 << QStringLiteral("Rep_Fee_PayType")
            << QStringLiteral("گزارش پرداخت پاداش  در تاریخ 1403/07/20 (استخدامی قراردادی)");
        QTest::newRow("bonus, cash box")
            << 2 << 2 << QStringLiteral("Rep_Fee_PayTypeCash")
            << QStringLiteral("گزارش پرداخت عیدی از طریق صندوق (استخدامی قراردادی)");
        QTest::newRow("bonus, payable") << 2 << 3 << QStringLiteral("Rep_Fee_PayTypeFee")
                                        << QStringLiteral("پرداخت عیدی (استخدامی قراردادی)");
        QTest::newRow("payslips") << 0 << 4 << QStringLiteral("Rep_Fee_PayType") << QString();
    }
    void paymentTitles()
    {
        QFETCH(int, tag);
        QFETCH(int, payType);
        QFETCH(QString, name);
        QFETCH(QString, title);
        const QString made = TForm_Fee_FeePayType::fPaymentTitle(
            tag, payType, QStringLiteral("پاداش"), QStringLiteral("1403/07/20"), QStringLiteral("قراردادی"));
        QCOMPARE(made, title);
        if (title.isEmpty()) return;
        DataSet rows;
        rows.setSql(QStringLiteral("SELECT '101' AS PersonelCode, 'علی' AS FirstName, 'احمدی' AS LastName,"
                                   " 1000000 AS Pay"));
        rows.open();
        ReportEngine report;
        QVERIFY(report.loadTemplate(name));
        {
            const FeePrintRequest request(fFeePrintMemos({{QStringLiteral("Memo_Titr"), made}}));
            ConfingPrint(report, payType == 2 ? QStringLiteral("606") : QStringLiteral("605"), &rows);
        }
        QCOMPARE(fText(report, QStringLiteral("Memo_Titr")), title.trimmed());
        // Its words as the reader gives them; a bracketed word comes back split from its bracket.
        const QStringList words =
            title.split(u' ', Qt::SkipEmptyParts).filter(QRegularExpression(QStringLiteral("^[^()]+$")));
        const QString missing = fMissingTexts(fPrinted(report, rows), words);
        QVERIFY2(missing.isEmpty(), qPrintable(missing));
    }
    // The registry's rows as the print settings list them, blanks and all; each template the row names is
    // shipped and lays out over rows of the fields its window hands over.
    void registry_data()
    {
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("rows");
        QTest::addColumn<QString>("printed");
        QTest::newRow("600 organisation chart")
            << 600 << QStringLiteral("Rep_Fee_Organization") << QStringLiteral("چارت سازماني")
            << QStringLiteral("SELECT 2 AS Parent, 1 AS Child, 'واحد مالی' AS Name, 3 AS SumPost")
            << QStringLiteral("واحد مالی");
        QTest::newRow("601 decree") << 601 << QStringLiteral("Rep_Fee_FiatList")
                                    << QStringLiteral(" ليست حکم هاي کارگزيني") << QString() << QString();
        QTest::newRow("602 monthly work data")
            << 602 << QStringLiteral("Rep_Fee_EnterMonthInfo") << QStringLiteral(" ورود اطلاعات ماهانه ")
            << QString() << QString();
        QTest::newRow("603 payslip A5") << 603 << QStringLiteral("Rep_Fee_ExportFishA5")
                                        << QStringLiteral("محاسبه حقوق ماهانه") << QString() << QString();
        QTest::newRow("637 payslip A4") << 637 << QStringLiteral("Rep_Fee_ExportFishA4")
                                        << QStringLiteral("محاسبه حقوق ماهانه") << QString() << QString();
        QTest::newRow("612 social-security summary")
            << 612 << QStringLiteral("Rep_Fee_ShortTamin") << QStringLiteral("خلاصه گزارش بیمه تامین اجتماعی")
            << QString() << QString();
        QTest::newRow("613 monthly social-security list")
            << 613 << QStringLiteral("Rep_Fee_MonthTamin")
            << QStringLiteral("گزارش ماهانه بیمه تامین اجتماعی") << QString() << QString();
        // The detailed report's four layouts share one title; the file name tells them apart.
        for (const auto &[code, name] :
             {std::pair{615, "Rep_Fee_ShortReportFee3"}, std::pair{616, "Rep_Fee_ShortReportFee4"},
              std::pair{618, "Rep_Fee_ShortReportFee6"}, std::pair{645, "Rep_Fee_ShortReportFee8"}})
            QTest::addRow("%d detailed report", code)
                << code << QString::fromLatin1(name) << QStringLiteral("ریز گزارش حقوق و دستمزد") << QString()
                << QString();
        QTest::newRow("627 supplementary payslip")
            << 627 << QStringLiteral("Rep_Fee_ExportDifference") << QStringLiteral("فیش متمم حقوق")
            << QString() << QString();
        QTest::newRow("643 health insurance")
            << 643 << QStringLiteral("Rep_Fee_InsuranceTreatment") << QStringLiteral("بیمه درمان")
            << QStringLiteral("SELECT '101' AS PersonelCode, 'علی احمدی' AS FullPersonelName, '55' AS"
                              " InsuranceNumber, 'سهم درمان' AS cTitle, 1250000 AS Value")
            << QStringLiteral("1,250,000");
    }
    void registry()
    {
        QFETCH(int, code);
        QFETCH(QString, name);
        QFETCH(QString, caption);
        QFETCH(QString, rows);
        QFETCH(QString, printed);
        ConfigPrintTable();
        QCOMPARE(
            fValue(QStringLiteral("SELECT FormName || '|' || FormCaption || '|' FROM Tbl_Main_PrintManagement"
                                  " WHERE Company = 1 AND Code = ?"),
                   {code}),
            name + u'|' + caption + u'|');
        ReportEngine report;
        QString error;
        QVERIFY2(report.loadTemplate(name, &error), qPrintable(error));
        if (rows.isEmpty()) return;
        DataSet data;
        data.setSql(rows);
        data.open();
        ConfingPrint(report, QString::number(code), &data);
        QCOMPARE(fText(report, QStringLiteral("Memo_CompanyName")), QStringLiteral("شرکت نمونه"));
        const QString text = fPrinted(report, data);
        QVERIFY2(text.contains(printed), qPrintable(text));
    }

    // The bonus slip prints the message the window hands over, under its rows.
    void bonusMessage()
    {
        DataSet rows;
        rows.setSql(
            QStringLiteral("SELECT 'مهر' AS NameMonth, '101' AS PersonelCode, 'علی احمدی' AS"
                           " PersonelName, 30 AS Days, 1000000 AS Price, 0 AS PriceTax, 1000000 AS Pay"));
        rows.open();
        ReportEngine report;
        QVERIFY(report.loadTemplate(QStringLiteral("Rep_Fee_BuyTide")));
        {
            const FeePrintRequest request(
                fFeePrintMemos({{QStringLiteral("Memo_Message"), QStringLiteral("عید مبارک")}}));
            ConfingPrint(report, QStringLiteral("632"), &rows);
        }
        QCOMPARE(fText(report, QStringLiteral("Memo_Message")), QStringLiteral("عید مبارک"));
        const QString missing =
            fMissingTexts(fPrinted(report, rows), {QStringLiteral("عید"), QStringLiteral("مبارک")});
        QVERIFY2(missing.isEmpty(), qPrintable(missing));
    }
};

QTEST_MAIN(tst_ReportFills)
#include "tst_reportfills.moc"
