#include "TestDatabase.h"
#include "UserRoles.h"
#include "data/Session.h"
#include "data/Unit_XlsxWriter.h"
#include "forms/ScriptedResponder.h"
#include "pricing/Unit_Sal_PriceTools.h"

#include <QFile>
#include <QSqlError>
#include <QSqlQuery>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

using namespace UserRoles;
using namespace SalePriceTools;

namespace {
const QString Password = QStringLiteral("Pass 1234!");
constexpr int Clerk = 2;  // new and edit of declarations
constexpr int Editor = 3; // edit only
constexpr int Second = 5; // another clerk

// Company 1: item 10 "1001" (unit 201, second unit 202, barcodes 6260001 of unit 201 and 6260002 of 202),
// item 11 "1002" (unit 201 only), service 1 "5001" in unit 203 and goods-like service 2 "5002"; customer
// groups "عمده" and twice "تکراری"; customers "مریم احمدی" and twice "علی رضایی". Company 2 has its own
// "1001".
const QString Masters = QStringLiteral(
    "INSERT INTO Tbl_Main_DefineCompany (CompanyID, NameCompany) VALUES (1, 'یک'), (2, 'دو');"
    "INSERT INTO Tbl_Main_DefineFiscalYear (RecNo, Company, StartFiscalYear, EndFiscalYear) VALUES"
    " (1, 1, '1402/01/01', '1402/12/29');"
    "INSERT INTO Tbl_Acc_DefineValuta (Company, RecNo, NameValuta, CodeValuta, CodeFormal) VALUES"
    " (1, 1, 'ریال', 1, '01');"
    "INSERT INTO Tbl_Clr_DefineScruple (RecNo, Company, NameScruple) VALUES (201, 1, 'عدد پیچ'), (202, 1,"
    " 'کارتن پیچ'), (203, 1, 'ساعت کار'), (201, 2, 'عدد پیچ');"
    "INSERT INTO Tbl_Clr_DefineObject (Company, RecNo, CodeObject, NameObject, RNScruple, RNSecScruple, Each,"
    " Equal, TechnicalSpecs) VALUES (1, 10, '1001', 'پیچ', 201, 202, 1, 12, 'M8'),"
    " (1, 11, '1002', 'مهره', 201, NULL, 1, 1, NULL), (2, 10, '1001', 'دیگر', 201, NULL, 1, 1, NULL);"
    "INSERT INTO Tbl_Clr_ObjectBarCode (RecNo, Company, RNObject, RNScruple, BarCode, Priority) VALUES"
    " (1, 1, 10, 201, '6260001', 1), (2, 1, 10, 202, '6260002', 1);"
    "INSERT INTO Sal.Tbl_DefineService (Company, RecNo, ServiceCode, ServiceName, RNScruple, KindService) "
    "VALUES"
    " (1, 1, '5001', 'نصب', 203, 2), (1, 2, '5002', 'حمل', 201, 1);"
    "INSERT INTO Sal.Tbl_GroupCustomer (Company, RecNo, IndexKind, RNChild, GroupCode, GroupName) VALUES"
    " (1, 20, 1, 0, '', 'مشتري'), (1, 21, 1, 20, '01', 'عمده'), (1, 22, 1, 20, '02', 'تکراری'),"
    " (1, 23, 1, 20, '03', 'تکراری');"
    "INSERT INTO Tbl_Acc_DefinePersona (Company, RecNo, CodePersona, NamePersona, FamilyPersona, Active) "
    "VALUES"
    " (1, 101, '000101', 'مریم', 'احمدی', 1), (1, 102, '000102', 'علی', 'رضایی', 1),"
    " (1, 103, '000103', 'علی', 'رضایی', 1);"
    "INSERT INTO Sal.Tbl_DefineCustomer (Company, RecNo, RefFormal, CustomerCode) VALUES (1, 5, 101, "
    "'000101'),"
    " (1, 6, 102, '000102'), (1, 7, 103, '000103');");

// The sheet's data rows from row 4, columns A to K; the empty column B of row 17 ends the data.
const QList<QStringList> Sheet{
    {"", "1001", "", "1", "", "", "", "1", "10", "1000", ""},                  // 4: defaults
    {"", "1001", "2", "1", "عمده", "مریم احمدی", "2", "1", "5", "12000", "2"}, // 5: second unit, for one
    {"", "1002", "", "1", "", "", "", "1", "10", "", ""},                      // 6: no price
    {"", "5001", "", "2", "", "", "", "1", "10", "3000", ""},                  // 7: a service, its own unit
    {"", "9999", "", "1", "", "", "", "1", "10", "10", ""},                    // 8: no such item
    {"", "1002", "2", "1", "", "", "", "1", "10", "10", ""},                   // 9: no second unit
    {"", "1001", "", "1", "ناشناس", "", "", "11", "20", "10", ""},             // 10: no such group
    {"", "1001", "", "1", "", "علی رضایی", "", "11", "20", "10", ""},          // 11: two such customers
    {"", "1001", "", "1", "", "", "", "5", "20", "900", ""},                   // 12: overlaps row 4
    {"", "1001", "", "", "", "", "", "21", "30", "900", ""},                   // 13: no kind
    {"", "1002", "", "1", "", "", "1", "۱,۰۰۰", "2000", "5", ""},              // 14: Persian digits
    {"6260002", "1001", "", "1", "", "", "", "100", "200", "7", ""},           // 15: another unit's barcode
    {"", "1001", "", "1", "", "", "", "abc", "200", "7", ""},                  // 16: not a number
    {"", "", "", "1", "", "", "", "1", "1", "1", ""},                          // 17: the end
    {"", "1002", "", "1", "", "", "", "50", "60", "5", ""}};                   // 18: not read

const QStringList Refused{QStringLiteral("در سطر 6 فی وارد نشده است"),
                          QStringLiteral("در سطر 8 کالا با کد \"9999\" یافت نشد"),
                          QStringLiteral("در سطر 9 کالا واحد سنجش فرعی ندارد"),
                          QStringLiteral("در سطر 10 گروه مشتری \"ناشناس\" یافت نشد"),
                          QStringLiteral("در سطر 11 بیش از یک مشتری با نام \"علی رضایی\" وجود دارد"),
                          QStringLiteral("در سطر 12 بازه مقدار با سطر 4 هم پوشانی دارد"),
                          QStringLiteral("در سطر 13 نوع خدمات وارد نشده"),
                          QStringLiteral("در سطر 15 بارکد \"6260002\" برای این کالا و واحد سنجش یافت نشد"),
                          QStringLiteral("در سطر 16 از مقدار نامعتبر است")};

// Each accepted row as the scratch table holds it.
const QString Accepted = QStringLiteral(
    "1|1|1001|پیچ|201|عدد پیچ|6260001|||1|10|1000|1|قطعي|1|موقت|M8 ; "
    "2|1|1001|پیچ|202|کارتن پیچ|6260002|21:عمده|5:مریم احمدی|1|5|12000|2|غير قطعي|2|تاييد|M8 ; "
    "3|2|5001|نصب|203|ساعت کار||||1|10|3000|1|قطعي|1|موقت| ; "
    "4|1|1002|مهره|201|عدد پیچ||||1000|2000|5|1|قطعي|1|موقت|");

// The clerk's scratch row before the import.
const QString Before = QStringLiteral("1|1|1002|||||||||2|||1||");

QString fScratch(int user)
{
    return fValue(
        QStringLiteral(
            "SELECT string_agg(format('%s|%s|%s|%s|%s|%s|%s|%s|%s|%s|%s|%s|%s|%s|%s|%s|%s', Row, "
            "KindOfService,"
            " ObjectCode, ObjectName, RefScruple, ScrupleName, BarCode, RefGroup || ':' || GroupName,"
            " RefCustomer || ':' || NameCustomer, LowQty::float8, HighQty::float8, Rate::float8, "
            "IndexTypePrice,"
            " TypePrice, DIndexStatus, Status, TechnicalSpecs), ' ; ' ORDER BY Row) FROM "
            "Sal.Tbl_TempSalePrice"
            " WHERE UserID = ?"),
        {user});
}

QString fWorkbook(const QTemporaryDir &dir, const QList<QStringList> &rows)
{
    XlsxWorkbook book;
    XlsxSheet sheet;
    sheet.setValue(0, 0, QStringLiteral("اعلامیه قیمت"));
    for (int r = 0; r < rows.size(); ++r)
        for (int c = 0; c < rows[r].size(); ++c)
            if (!rows[r][c].isEmpty()) sheet.setValue(3 + r, c, rows[r][c]);
    book.sheets << sheet;
    const QString path = dir.filePath(QStringLiteral("prices.xlsx"));
    QString error;
    if (!fWriteXlsx(path, book, error)) qWarning("%s", qPrintable(error));
    return path;
}

QString fRefusal(const std::function<void()> &run)
{
    try {
        run();
    } catch (const SqlError &e) {
        return e.text.section(u'\n', 0, 0).section(QStringLiteral("ERROR:"), -1).trimmed();
    }
    return {};
}
} // namespace

// Declaration rows from a workbook: read from row 4 to the first row without an item code; every refused row
// named with its reason, in sheet order, before anything is written; the accepted rows become the user's
// scratch rows in one statement (a service in its own unit, a second unit on "2", names resolved), or none of
// them; under the right to make a declaration; and the window's run of it with the guide.
class tst_SalePriceImport : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        TestDatabase::pCreate();
        Session.CompanyCode = 1;
        QVERIFY(fRun(Masters));
        pAddUser(Clerk, QStringLiteral("فروشنده"), Password, {3115, 3116, 3117});
        pAddUser(Editor, QStringLiteral("ویرایشگر"), Password, {3115, 3117});
        pAddUser(Second, QStringLiteral("فروشنده دوم"), Password, {3115, 3116, 3117});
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

    void init()
    {
        pRestoreInstallation();
        QVERIFY(fRun(QStringLiteral("TRUNCATE Sal.Tbl_TempSalePrice;")));
        // Rows of another clerk, and an earlier import of this one in a session now closed (no server
        // process has number 0), to be replaced.
        QVERIFY(fRun(QStringLiteral("INSERT INTO Sal.Tbl_TempSalePrice (Company, UserID, SessionPid, Row, "
                                    "RefObject, ObjectCode, Rate)"
                                    " VALUES (1, 5, 0, 1, 11, '1002', 1), (1, 2, 0, 1, 11, '1002', 2)")));
        QCOMPARE(fConnectAs(1, Clerk, Password), QString());
        ScriptedResponder::clear();
    }

    void checkedAndImported()
    {
        QTemporaryDir dir;
        QList<QVariantMap> rows;
        QString error;
        QVERIFY2(fReadWorkbook(fWorkbook(dir, Sheet), rows, error), qPrintable(error));
        QCOMPARE(rows.size(), 13);
        QCOMPARE(rows.last().value(QStringLiteral("Row")).toInt(), 16);

        // The check writes nothing.
        QStringList refused;
        for (const QVariantMap &row : fImportRows(rows, false))
            refused << row.value(QStringLiteral("Reason")).toString();
        QCOMPARE(refused.join(u'\n'), Refused.join(u'\n'));
        QCOMPARE(fScratch(Clerk), Before);

        refused.clear();
        for (const QVariantMap &row : fImportRows(rows, true))
            refused << row.value(QStringLiteral("Reason")).toString();
        QCOMPARE(refused.join(u'\n'), Refused.join(u'\n'));
        QCOMPARE(fScratch(Clerk), Accepted);
        QCOMPARE(fValue(QStringLiteral(
                            "SELECT string_agg(Rate::float8::text, ',') FROM Sal.Tbl_TempSalePrice WHERE "
                            "UserID = ?"),
                        {Second}),
                 QStringLiteral("1"));

        // Saved as a new declaration, the rows take their keys from the key counter and the declaration's
        // status.
        QString saved;
        QCOMPARE(fUserMessage(
                     QStringLiteral("SELECT DocumentNo FROM Sal.SP_SaveSalePrice(0, '1402/01/01', "
                                    "'1402/03/01', 1, 0, 0, 0, 0::smallint, NULL, NULL, NULL, 'از اکسل')"),
                     {}, &saved),
                 QString());
        QCOMPARE(saved, QStringLiteral("1"));
        QCOMPARE(
            fValue(QStringLiteral(
                "SELECT string_agg(concat_ws('/', d.Row, d.KindOfService, d.RefObject, d.RefScruple, "
                "d.RNBarCode,"
                " d.RefGroup, d.RefCustomer, d.Rate::float8, d.DIndexStatus), ' ' ORDER BY d.Row) || ' ' ||"
                " count(DISTINCT d.DRecNo) || ' ' || bool_and(d.DRecNo > 0) FROM Sal.Tbl_DetailSalePrice d")),
            QStringLiteral(
                "1/1/10/201/1/1000/1 2/1/10/202/2/21/5/12000/1 3/2/1/203/3000/1 4/1/11/201/5/1 4 true"));
    }

    // Without the right to make a declaration, or with rows that are no list, nothing is written and the rows
    // before stay.
    void refusedWhole()
    {
        QTemporaryDir dir;
        QList<QVariantMap> rows;
        QString error;
        QVERIFY(fReadWorkbook(fWorkbook(dir, Sheet), rows, error));
        QCOMPARE(fConnectAs(1, Editor, Password), QString());
        QCOMPARE(fRefusal([&] { fImportRows(rows, true); }),
                 QStringLiteral("permission denied: right 3116 of company 1 is not held"));
        QCOMPARE(fConnectAs(1, Clerk, Password), QString());
        QCOMPARE(fUserMessage(
                     QStringLiteral("SELECT count(*) FROM Sal.SP_ImportSalePriceRows(1, '{}'::jsonb, true)")),
                 QStringLiteral("هیچ سطر معتبری وجود ندارد"));
        QCOMPARE(fUserMessage(
                     QStringLiteral("SELECT count(*) FROM Sal.SP_ImportSalePriceRows(2, '[]'::jsonb, true)")),
                 QStringLiteral("permission denied: company 2 is not the session's"));
        QCOMPARE(fValue(QStringLiteral(
                     "SELECT string_agg(UserID || ':' || Rate::float8, ',' ORDER BY UserID) FROM "
                     "Sal.Tbl_TempSalePrice")),
                 QStringLiteral("2:2,5:1"));
    }

    // The sheet ends at the first row without an item code: an empty fourth row holds nothing, a blank row
    // ends the data above the rows below it.
    void sheetEnds_data()
    {
        QTest::addColumn<QList<QStringList>>("rows");
        QTest::addColumn<int>("read");
        QTest::newRow("empty fourth row") << QList<QStringList>{{"", "", "", "1"}, Sheet[0]} << 0;
        QTest::newRow("a blank row in the middle") << QList<QStringList>{Sheet[0], {}, Sheet[3]} << 1;
    }
    void sheetEnds()
    {
        QFETCH(QList<QStringList>, rows);
        QFETCH(int, read);
        QTemporaryDir dir;
        QList<QVariantMap> lines;
        QString error;
        QVERIFY(fReadWorkbook(fWorkbook(dir, rows), lines, error));
        QCOMPARE(lines.size(), read);
    }

    // The window's run: the refused rows are shown and asked about before anything is written; a no keeps the
    // rows before, a yes imports the others and shows the refused ones with the guide.
    void run()
    {
        QTemporaryDir dir;
        const QString path = fWorkbook(dir, Sheet);
        for (const QString &answer : {QStringLiteral("No"), QStringLiteral("Yes")}) {
            ScriptedResponder::clear();
            ScriptedResponder::queueAnswer(QStringLiteral("No")); // no guide
            ScriptedResponder::queueAnswer(path);
            ScriptedResponder::queueAnswer(answer);
            QCOMPARE(fRunImport(nullptr), answer == QLatin1String("Yes"));
            const QList<ShownDialog> shown = ScriptedResponder::shown();
            QVERIFY(shown.size() >= 3);
            QCOMPARE(shown[0].text, QStringLiteral("دریافت فرمت ورودی از اکسل؟"));
            QCOMPARE(shown[1].kind, QStringLiteral("OpenDialog"));
            QVERIFY2(shown[2].text.contains(Refused.join(u'\n')), qPrintable(shown[2].text));
            if (answer == QLatin1String("No")) {
                QCOMPARE(shown.size(), 3);
                QCOMPARE(fScratch(Clerk), Before);
                continue;
            }
            QCOMPARE(shown.size(), 5);
            QCOMPARE(shown[3].kind, QStringLiteral("MyDialog"));
            QCOMPARE(shown[3].detail, Refused.join(u'\n'));
            QCOMPARE(shown[4].kind, QStringLiteral("OpenFile"));
            QCOMPARE(fScratch(Clerk), Accepted);
        }
    }

    // A file that is no workbook, and a workbook without rows: told, the rows before kept; the guide on
    // request, and after a workbook without rows.
    void nothingRead()
    {
        QTemporaryDir dir;
        const QString junk = dir.filePath(QStringLiteral("junk.xlsx"));
        QFile file(junk);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("not a workbook");
        file.close();
        const QString empty = fWorkbook(dir, {{"", "", "", "1"}});
        const QList<std::pair<QString, QStringList>> cases{
            {junk,
             {QStringLiteral("دریافت فرمت ورودی از اکسل؟"), junk, QStringLiteral("خطا در خواندن فایل اکسل")}},
            {empty,
             {QStringLiteral("دریافت فرمت ورودی از اکسل؟"), empty,
              QStringLiteral("هیچ سطر معتبری وجود ندارد"), QStringLiteral("OpenFile")}},
            {QString(), {QStringLiteral("دریافت فرمت ورودی از اکسل؟"), QStringLiteral("OpenFile")}}};
        for (const auto &[path, expected] : cases) {
            ScriptedResponder::clear();
            ScriptedResponder::queueAnswer(path.isEmpty() ? QStringLiteral("Yes") : QStringLiteral("No"));
            if (!path.isEmpty()) ScriptedResponder::queueAnswer(path);
            QVERIFY(!fRunImport(nullptr));
            QStringList shown;
            for (const ShownDialog &d : ScriptedResponder::shown())
                shown << (d.kind == QLatin1String("OpenFile")     ? d.kind
                          : d.kind == QLatin1String("OpenDialog") ? d.answer
                                                                  : d.text);
            QCOMPARE(shown, expected);
            QCOMPARE(fScratch(Clerk), Before);
        }
    }

    // The guide: 31 lines in the layout's order, written anew as UTF-8 with a byte-order mark.
    void guide()
    {
        QCOMPARE(fGuideLines().size(), 31);
        QCOMPARE(fGuideLines().at(3),
                 QStringLiteral(" تعداد ستون های فایل اکسل 11 و اولین سطر ورود داره ها سطر 4 می باشد"));
        QCOMPARE(fGuideLines().at(4), QString(48, u'_'));
        QCOMPARE(fGuideLines().at(29), QStringLiteral("\t3\tابطال"));
        const QString path = fWriteGuide();
        QVERIFY(!path.isEmpty());
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray text = file.readAll();
        QVERIFY(text.startsWith("\xEF\xBB\xBF"));
        QCOMPARE(QString::fromUtf8(text.mid(3)).split(QStringLiteral("\r\n")).size(), 32);
    }
};

QTEST_MAIN(tst_SalePriceImport)
#include "tst_salepriceimport.moc"
