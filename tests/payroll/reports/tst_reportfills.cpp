#include "PdfText.h"
#include "TestDatabase.h"
#include "data/DataSet.h"
#include "data/Session.h"
#include "month/Unit_Fee_EmployeeDate.h"
#include "report/ReportEngine.h"
#include "reports/Unit_Fee_Main.h"

#include <QTemporaryDir>
#include <QTest>

namespace {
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
        pSetPayrollMonth(QStringLiteral("1403/07"), QStringLiteral("مهر"));
    }

    void cleanupTestCase() { TestDatabase::pDrop(); }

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
};

QTEST_MAIN(tst_ReportFills)
#include "tst_reportfills.moc"
