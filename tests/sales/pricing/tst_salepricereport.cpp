#include "TestDatabase.h"
#include "UserRoles.h"
#include "controls/MyEdit.h"
#include "controls/Unit_FiscalPeriod.h"
#include "data/DataSet.h"
#include "data/Session.h"
#include "forms/ScriptedResponder.h"
#include "pricing/Unit_Sal_PriceTools.h"
#include "pricing/Unit_Sal_ReportSalePrice.h"

#include <QBuffer>
#include <QCheckBox>
#include <QDir>
#include <QImage>
#include <QLineEdit>
#include <QRadioButton>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

using namespace UserRoles;
using namespace SalePriceTools;

namespace {
const QString Password = QStringLiteral("Pass 1234!");
constexpr int Clerk = 2;    // company 1
constexpr int Stranger = 4; // company 2

// Company 1: item 10 "1001" with three barcodes of its unit (one of them a path) and one of its second unit,
// in sale group "01", item 11 "1002"
// without a barcode in group "02", and service 10 "5001", which shares item 10's key; sale method 1.
const QString Masters = QStringLiteral(
    "INSERT INTO Tbl_Main_DefineCompany (CompanyID, NameCompany) VALUES (1, 'یک'), (2, 'دو');"
    "INSERT INTO Tbl_Main_DefineFiscalYear (RecNo, Company, StartFiscalYear, EndFiscalYear) VALUES"
    " (1, 1, '1402/01/01', '1402/12/29'), (2, 2, '1402/01/01', '1402/12/29');"
    "INSERT INTO Tbl_Acc_DefineValuta (Company, RecNo, NameValuta, CodeValuta, CodeFormal) VALUES"
    " (1, 1, 'ریال', 1, '01'), (2, 1, 'ریال', 1, '01');"
    "INSERT INTO Tbl_Clr_DefineScruple (RecNo, Company, NameScruple) VALUES (301, 1, 'عدد گزارش'),"
    " (302, 1, 'جعبه گزارش'),"
    " (301, 2, 'عدد گزارش');"
    "INSERT INTO Tbl_Clr_DefineObject (Company, RecNo, CodeObject, NameObject, RNScruple, RNSecScruple, Each,"
    " Equal) VALUES (1, 10, '1001', 'پیچ', 301, 302, 1, 10), (1, 11, '1002', 'مهره', 301, NULL, 0, 0),"
    " (2, 10, '1001', 'دیگر', 301, NULL, 0, 0);"
    "INSERT INTO Tbl_Clr_ObjectBarCode (RecNo, Company, RNObject, RNScruple, BarCode, Priority) VALUES"
    " (1, 1, 10, 301, 'A1', 1), (2, 1, 10, 301, 'A2', 2), (3, 1, 10, 301, '..\\..\\x', 3),"
    " (4, 1, 10, 302, 'B9', 1);"
    "INSERT INTO Sal.Tbl_DefineService (Company, RecNo, ServiceCode, ServiceName, RNScruple, KindService) "
    "VALUES"
    " (1, 10, '5001', 'نصب', 301, 2);"
    "INSERT INTO Sal.Tbl_GroupObject (Company, RecNo, RNChild, GroupCode, GroupName) VALUES"
    " (1, 1, 0, '', 'گروه كالا'), (1, 30, 1, '01', 'ابزار'), (1, 31, 1, '02', 'قطعات');"
    "INSERT INTO Sal.Tbl_GroupObjectDetail (Company, RecNo, RefObject, RefGroup) VALUES (1, 1, 10, 30),"
    " (1, 2, 11, 31);"
    "INSERT INTO Sal.Tbl_DefineSaleMethod (Company, RecNo, MethodCode, MethodName, MethodNameEN) VALUES"
    " (1, 1, '01', 'حضوری', 'In person');");

const QString Head = QStringLiteral(
    "INSERT INTO Sal.Tbl_HeadSalePrice (Company, RecNo, FiscalYear, DocumentNo, StartDate, RefValuta,"
    " RefSaleMethod, RefIssuant, IndexStatus) VALUES (%1, %2, '1402/01/01', %3, '%4', 1, %5, 1, 1);");
const QString Rows = QStringLiteral("INSERT INTO Sal.Tbl_DetailSalePrice (Company, DRecNo, RefRecNo, Row, "
                                    "KindOfService, RefObject, RefScruple,"
                                    " LowQty, HighQty, Rate, IndexTypePrice) VALUES %1;");
const QString Status =
    QStringLiteral("UPDATE Sal.Tbl_HeadSalePrice SET IndexStatus = %3 WHERE Company = %1 AND RecNo = %2;");

// In the order of their start dates: 1 (number 1, 1402/02/01) items 10 and 11; 4 (number 4, 1402/02/05, sale
// method 1) item 10; 2 and 3 (numbers 7 and 9, both 1402/03/10) item 10, and 3 the service too; 5 (number 11,
// 1402/04/20, temporary) item 11; 6 (number 12, 1402/05/01, void) item 11; all confirmed but 5 and 6. Company
// 2's declaration 9 on 1402/03/10.
const QString Declarations =
    Head.arg(1).arg(1).arg(1).arg(QStringLiteral("1402/02/01"), QStringLiteral("NULL")) +
    Rows.arg(QStringLiteral(
        "(1, 101, 1, 1, 1, 10, 301, 1, 100, 1000, 1), (1, 102, 1, 2, 1, 11, 301, 1, 100, 2000, 2)")) +
    Status.arg(1).arg(1).arg(2) +
    Head.arg(1).arg(4).arg(4).arg(QStringLiteral("1402/02/05"), QStringLiteral("1")) +
    Rows.arg(QStringLiteral("(1, 401, 4, 1, 1, 10, 301, 1, 100, 900, 1)")) + Status.arg(1).arg(4).arg(2) +
    Head.arg(1).arg(2).arg(7).arg(QStringLiteral("1402/03/10"), QStringLiteral("NULL")) +
    Rows.arg(QStringLiteral("(1, 201, 2, 1, 1, 10, 301, 1, 100, 1100, 1)")) + Status.arg(1).arg(2).arg(2) +
    Head.arg(1).arg(3).arg(9).arg(QStringLiteral("1402/03/10"), QStringLiteral("NULL")) +
    Rows.arg(QStringLiteral(
        "(1, 301, 3, 1, 1, 10, 301, 1, 100, 1200, 1), (1, 302, 3, 2, 2, 10, 301, 1, 100, 500, 1)")) +
    Status.arg(1).arg(3).arg(2) +
    Head.arg(1).arg(5).arg(11).arg(QStringLiteral("1402/04/20"), QStringLiteral("NULL")) +
    Rows.arg(QStringLiteral("(1, 501, 5, 1, 1, 11, 301, 1, 100, 2500, 1)")) +
    Head.arg(1).arg(6).arg(12).arg(QStringLiteral("1402/05/01"), QStringLiteral("NULL")) +
    Rows.arg(QStringLiteral("(1, 601, 6, 1, 1, 11, 301, 1, 100, 2600, 1)")) + Status.arg(1).arg(6).arg(3) +
    Head.arg(2).arg(9).arg(1).arg(QStringLiteral("1402/03/10"), QStringLiteral("NULL")) +
    Rows.arg(QStringLiteral("(2, 901, 9, 1, 1, 10, 301, 1, 100, 77, 1)")) + Status.arg(2).arg(9).arg(2);

// The report's lines as "code/barcode/rate/number[/group value]", in its order.
QString fLines(bool last, int breakdown, const QList<int> &statuses, const QString &extra = {},
               const QVariantList &extraValues = {}, const QString &to = QStringLiteral("1402/05/01"))
{
    QVariantList values;
    const QString sql = fReportSql(QStringLiteral("1402/01/01"), to, last, breakdown, statuses, false, extra,
                                   extraValues, values);
    QSqlQuery q(QSqlDatabase::database(Connection::Main));
    q.prepare(sql);
    for (const QVariant &v : values)
        q.addBindValue(v);
    if (!q.exec()) return q.lastError().databaseText();
    QStringList lines;
    while (q.next()) {
        QString line =
            QStringLiteral("%1/%2/%3/%4")
                .arg(q.value(QStringLiteral("CodeObject")).toString(),
                     q.value(QStringLiteral("BarCode")).toString(),
                     Money::fromText(q.value(QStringLiteral("Rate")).toString()).value().toString(),
                     q.value(QStringLiteral("DocumentNo")).toString());
        if (breakdown) line += u'/' + q.value(QStringLiteral("ValueGroup")).toString();
        lines << line;
    }
    return lines.join(u' ');
}

const QString Item10Of9 = QStringLiteral("1001/..\\..\\x/1200/9 1001/A1/1200/9 1001/A2/1200/9");
} // namespace

// The price declaration report: the last prices (the latest start date, then the highest number; per sale
// method of its own with a breakdown), the history, the statuses asked, the period's last day, each barcode
// of an item, service rows as services, the filter dialog's condition as bound values, one company only; and
// the window: its templates, the copy, and the pictures written only inside the chosen folder.
class tst_SalePriceReport : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        TestDatabase::pCreate();
        Session.CompanyCode = 1;
        QVERIFY(fRun(Masters));
        QVERIFY(fRun(Declarations));
        QImage image(2, 2, QImage::Format_RGB32);
        image.fill(Qt::red);
        QByteArray jpeg;
        QBuffer buffer(&jpeg);
        QVERIFY(buffer.open(QIODevice::WriteOnly));
        QVERIFY(image.save(&buffer, "JPG"));
        QVERIFY(
            fRun(QStringLiteral("UPDATE Tbl_Clr_DefineObject SET Pic = ? WHERE Company = 1 AND RecNo = 10"),
                 {jpeg}));
        pAddUser(Clerk, QStringLiteral("فروشنده"), Password, {3115, 30, 31});
        pAddUser(Stranger, QStringLiteral("غریبه"), Password, {3115, 30, 31}, 2);
        QCOMPARE(fConnectAs(1, Clerk, Password), QString());
        QStandardPaths::setTestModeEnabled(true);
        ScriptedResponder::start();
    }

    void cleanupTestCase()
    {
        ScriptedResponder::stop();
        pRestoreInstallation();
        pDropRoles();
        TestDatabase::pDrop();
    }

    void init() { ScriptedResponder::clear(); }

    void lines_data()
    {
        QTest::addColumn<bool>("last");
        QTest::addColumn<int>("breakdown");
        QTest::addColumn<QList<int>>("statuses");
        QTest::addColumn<QString>("to");
        QTest::addColumn<QString>("expected");
        const QString end = QStringLiteral("1402/05/01");
        QTest::newRow("last confirmed: of one day the higher number, every barcode, the service as a service")
            << true << 0 << QList<int>{2} << end << Item10Of9 + QStringLiteral(" 1002//2000/1 5001//500/9");
        QTest::newRow("any status: the void one of the period's last day")
            << true << 0 << QList<int>{} << end << Item10Of9 + QStringLiteral(" 1002//2600/12 5001//500/9");
        QTest::newRow("temporary only")
            << true << 0 << QList<int>{1} << end << QStringLiteral("1002//2500/11");
        QTest::newRow("a day earlier the void one is out")
            << true << 0 << QList<int>{1, 3} << QStringLiteral("1402/04/31")
            << QStringLiteral("1002//2500/11");
        QTest::newRow("history in group and code order, by date and number")
            << false << 0 << QList<int>{2} << end
            << QStringLiteral("1001/..\\..\\x/1000/1 1001/A1/1000/1 1001/A2/1000/1 "
                              "1001/..\\..\\x/900/4 1001/A1/900/4 1001/A2/900/4 "
                              "1001/..\\..\\x/1100/7 1001/A1/1100/7 1001/A2/1100/7 ") +
                   Item10Of9 + QStringLiteral(" 1002//2000/1 5001//500/9");
        QTest::newRow("by sale method: each method its own latest")
            << true << 2 << QList<int>{2} << end
            << QStringLiteral("1001/..\\..\\x/1200/9/همه نحوه فروش ها 1001/A1/1200/9/همه نحوه فروش ها "
                              "1001/A2/1200/9/همه نحوه فروش ها 1002//2000/1/همه نحوه فروش ها "
                              "5001//500/9/همه نحوه فروش ها 1001/..\\..\\x/900/4/حضوری 1001/A1/900/4/حضوری "
                              "1001/A2/900/4/حضوری");
        QTest::newRow("a breakdown belongs to the last prices only")
            << false << 2 << QList<int>{3} << end << QStringLiteral("1002//2600/12/");
    }
    void lines()
    {
        QFETCH(bool, last);
        QFETCH(int, breakdown);
        QFETCH(QList<int>, statuses);
        QFETCH(QString, to);
        QFETCH(QString, expected);
        QCOMPARE(fLines(last, breakdown, statuses, {}, {}, to), expected);
    }

    // The filter dialog's condition narrows the lines after the latest ones are found, its values bound; a
    // typed value stays a value.
    void filtered()
    {
        QCOMPARE(fLines(false, 0, {2}, QStringLiteral("T.RefObject = ?"), {11}),
                 QStringLiteral("1002//2000/1"));
        QCOMPARE(fLines(true, 0, {2}, QStringLiteral("T.DocumentNo = ?"), {7}), QString());
        QCOMPARE(fLines(true, 0, {2}, QStringLiteral("T.BarCode = ?"), {QStringLiteral("A1' OR '1'='1")}),
                 QString());
    }

    // Another company's user sees its own declarations only, and cannot name this one.
    void ownCompany()
    {
        QCOMPARE(fConnectAs(2, Stranger, Password), QString());
        QCOMPARE(fLines(true, 0, {}), QStringLiteral("1001//77/1"));
        QCOMPARE(fUserMessage(QStringLiteral("SELECT count(*) FROM Sal.Fun_SalePriceReport('1402/01/01', "
                                             "'1402/12/29', true, 0, '{}', false, 1)")),
                 QStringLiteral("permission denied: company 1 is not the session's"));
        QCOMPARE(fConnectAs(1, Clerk, Password), QString());
    }

    void window()
    {
        TForm_Sal_ReportSalePrice form;
        form.Period->MyEdit_StartDate->setText(QStringLiteral("1402/01/01"));
        form.Period->MyEdit_EndDate->setText(QStringLiteral("1402/12/29"));
        QCOMPARE(form.fTemplate(), QStringLiteral("Rep_Sal_LastSalePrice"));
        form.CheckBox_SaleCenter->setChecked(true);
        form.CheckBox_SaleMethod->setChecked(true);
        QVERIFY(!form.CheckBox_SaleCenter->isChecked());
        QCOMPARE(form.fBreakdown(), 2);
        QCOMPARE(form.fTemplate(), QStringLiteral("Rep_Sal_GroupSalePrice"));
        form.RadioButton_History->setChecked(true);
        QVERIFY(!form.CheckBox_SaleMethod->isChecked() && !form.CheckBox_SaleMethod->isEnabled());
        QVERIFY(!form.AclCopy->isEnabled());
        QCOMPARE(form.fTemplate(), QStringLiteral("Rep_Sal_ListSalePrice"));
        form.RadioButton_Last->setChecked(true);
        QVERIFY(form.AclCopy->isEnabled());
        form.CheckBox_Temporary->setChecked(false);
        form.CheckBox_Confirmed->setChecked(true);
        form.CheckBox_Void->setChecked(false);

        // The pictures: one file a barcode of an item with a picture, every one of them inside the folder.
        QTemporaryDir dir;
        form.Edit_Folder->setText(QDir(dir.path()).filePath(QStringLiteral("pics")));
        QCOMPARE(form.AclSavePicturesExecute(), 3);
        QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList{"pics"});
        QCOMPARE(QDir(dir.filePath(QStringLiteral("pics"))).entryList(QDir::Files, QDir::Name),
                 (QStringList{"BarcodeA1---Price 1200.jpg", "BarcodeA2---Price 1200.jpg",
                              "Barcodex---Price 1200.jpg"}));
        QCOMPARE(ScriptedResponder::shownTexts().join(u'|'), QStringLiteral("اطلاعات با موفقیت کپی شد"));

        // The copy hands the lines to the declaration window in the report's order.
        form.AclCopyExecute();
        QVERIFY(form.fCopied());
        QStringList copied;
        for (const QVariantMap &row : form.fCopiedRows())
            copied << row.value(QStringLiteral("CodeObject")).toString() + u'/' +
                          row.value(QStringLiteral("BarCode")).toString();
        QCOMPARE(copied.join(u' '), QStringLiteral("1001/..\\..\\x 1001/A1 1001/A2 1002/ 5001/"));

        // ... which become the scratch rows of a new declaration.
        pCopyToScratch(form.fCopiedRows());
        QCOMPARE(fValue(QStringLiteral("SELECT string_agg(format('%s|%s|%s|%s|%s|%s|%s|%s|%s|%s', Row, "
                                       "DRecNo, KindOfService, ObjectCode,"
                                       " ScrupleName, BarCode, Rate::float8, IndexTypePrice, DIndexStatus, "
                                       "Status), ' ; ' ORDER BY Row)"
                                       " FROM Sal.Tbl_TempSalePrice WHERE UserID = ?"),
                        {Clerk}),
                 QStringLiteral(
                     "1|0|1|1001|عدد گزارش|..\\..\\x|1200|1|1|موقت ; 2|0|1|1001|عدد گزارش|A1|1200|1|1|موقت ; "
                     "3|0|1|1001|عدد گزارش|A2|1200|1|1|موقت ; 4|0|1|1002|عدد گزارش||2000|2|1|موقت ; "
                     "5|0|2|5001|عدد گزارش||500|1|1|موقت"));
    }

    void pictureNames_data()
    {
        QTest::addColumn<QString>("barCode");
        QTest::addColumn<QString>("name");
        QTest::newRow("plain") << "6260001"
                               << "Barcode6260001---Price 1250.jpg";
        QTest::newRow("a path up") << "../../etc/x"
                                   << "Barcodeetcx---Price 1250.jpg";
        QTest::newRow("a drive and backslashes") << "C:\\Windows\\a"
                                                 << "BarcodeCWindowsa---Price 1250.jpg";
        QTest::newRow("nothing left") << "../"
                                      << "";
    }
    void pictureNames()
    {
        QFETCH(QString, barCode);
        QFETCH(QString, name);
        QCOMPARE(fPictureFileName(barCode, Money::fromText(u"1250.75").value()), name);
    }
};

QTEST_MAIN(tst_SalePriceReport)
#include "tst_salepricereport.moc"
