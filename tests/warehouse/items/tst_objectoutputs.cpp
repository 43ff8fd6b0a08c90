#include "FormMessages.h"
#include "TestDatabase.h"
#include "Unit_Clr_Module.h"
#include "Unit_Clr_Settings.h"
#include "UserRoles.h"
#include "XlsxCheck.h"
#include "controls/MyDBGrid.h"
#include "controls/MyEdit.h"
#include "data/DataSet.h"
#include "data/Session.h"
#include "forms/ScriptedResponder.h"
#include "forms/Unit_Main_ExportTo.h"
#include "items/Unit_Clr_DeviceFile.h"
#include "items/Unit_Clr_ObjectOutputs.h"
#include "session/Unit_DM_Main.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

using namespace UserRoles;

namespace {
const QString Password = QStringLiteral("Pass 1234!");

// The export's captions of row 3, "*" removed.
QStringList fHeader()
{
    QStringList header;
    for (const ObjectColumn &c : ObjectColumns)
        header << QString::fromUtf8(c.caption).remove(u'*');
    return header;
}

// A workbook written by openpyxl, an independent writer: a title in row 1, the header in row 3 and the
// rows from row 4, each a list of cells from column A (texts, or numbers where the JSON has numbers).
bool fWriteWorkbook(const QString &path, const QStringList &header, const QJsonArray &rows)
{
    static const char *script = R"PY(
import json, sys, openpyxl
header, rows = json.loads(sys.argv[2]), json.loads(sys.argv[3])
wb = openpyxl.Workbook()
ws = wb.active
ws.cell(row=1, column=1, value="لیست کالاها")
for c, v in enumerate(header, 1):
    ws.cell(row=3, column=c, value=v)
for r, row in enumerate(rows, 4):
    for c, v in enumerate(row, 1):
        if v != "":
            ws.cell(row=r, column=c, value=v)
wb.save(sys.argv[1])
)PY";
    QProcess python;
    python.start(QStringLiteral("/usr/bin/python3"),
                 {QStringLiteral("-c"), QString::fromUtf8(script), path,
                  QString::fromUtf8(QJsonDocument(QJsonArray::fromStringList(header)).toJson()),
                  QString::fromUtf8(QJsonDocument(rows).toJson())});
    if (!python.waitForFinished(60000) || python.exitCode() != 0) {
        qWarning("%s", python.readAllStandardError().constData());
        return false;
    }
    return true;
}

// One row: name B, kind D, unit H, code A, and further cells by column letter index.
QJsonArray fRow(const QString &code, const QString &name, const QString &kind, const QJsonValue &unit,
                const QList<QPair<int, QJsonValue>> &more = {})
{
    QJsonArray row;
    for (int c = 0; c < ObjectColumnCount; ++c)
        row.append(QString());
    row[0] = code;
    row[1] = name;
    row[3] = kind;
    row[7] = unit;
    for (const auto &[column, value] : more)
        row[column] = value;
    return row;
}

QString fItems()
{
    return fValue(
        QStringLiteral("SELECT string_agg(CodeObject || ':' || NameObject, ' ' ORDER BY CodeObject) "
                       "FROM Tbl_Clr_DefineObject WHERE Company = 1"));
}

bool fAlwaysOn(const QString &)
{
    return true;
}
} // namespace

// The item workbook: what the export writes, what the import takes back, and every row it refuses with
// its reason.
class tst_ObjectOutputs : public QObject
{
    Q_OBJECT

    QTemporaryDir dir;

private Q_SLOTS:
    void initTestCase()
    {
        TestDatabase::pCreate();
        Session.CompanyCode = 1;
        Session.UserCode = 1;
        QVERIFY(fRun(QStringLiteral(
            "INSERT INTO Tbl_Main_DefineCompany (CompanyID, NameCompany, IsPrimary) VALUES (1, 'یک', 1);"
            "INSERT INTO Tbl_Clr_DefineCellarKind (RecNo, Company, CodeKind, NameKind) VALUES (1, 1, '1', "
            "'مواد'), (2, 1, '2', 'کالا');")));
        pReadWarehouseOptions();
        pAddUser(2, QStringLiteral("انباردار"), Password, {1032});
        pAddUser(3, QStringLiteral("بی حق"), Password, {});
    }

    void cleanupTestCase()
    {
        pRestoreInstallation();
        pDropRoles();
        TestDatabase::pDrop();
    }

    void init()
    {
        ClrSession.ClrLenKind = 1;
        ClrSession.ClrLenObject = 7;
        QVERIFY(
            fRun(QStringLiteral("DELETE FROM Tbl_Clr_DefineObject; INSERT INTO Tbl_Clr_DefineObject (RecNo, "
                                "Company, CodeObject, NameObject, RNScruple) VALUES (1, 1, '1000001', 'پیچ', "
                                "101)")));
    }

    void cleanup() { pRestoreInstallation(); }

    // The reviewer's workbook: a repeated code, a unit the company lacks and an empty title are refused,
    // each with its row; "O'Brien" and a plain row are taken.
    void reviewersWorkbook()
    {
        const QString path = dir.filePath(QStringLiteral("review.xlsx"));
        QVERIFY(fWriteWorkbook(
            path, fHeader(),
            {fRow(QStringLiteral("000001"), QStringLiteral("تکراری"), QStringLiteral("1"), 101),
             fRow(QString(), QStringLiteral("بی واحد"), QStringLiteral("1"), 9999),
             fRow(QString(), QString(), QStringLiteral("1"), 101),
             fRow(QString(), QStringLiteral("O'Brien"), QStringLiteral("1"), 101),
             fRow(QStringLiteral("000010"), QStringLiteral("مهره"), QStringLiteral("2"), 101,
                  {{15, QStringLiteral("فعال")}})}));
        const ObjectImport result = fImportObjectsFile(path, fAlwaysOn);
        QCOMPARE(result.error, QString());
        QCOMPARE(result.refused,
                 QStringList({QStringLiteral("در سطر 4 کد کالا \" 1000001 \" قبلا در سیستم وارد شده"),
                              QStringLiteral("در سطر 5 واحد اصلي سنجش \" 9999 \" تعریف نشده است"),
                              QStringLiteral("در سطر 6 نام کالا وارد نشده است")}));
        QCOMPARE(result.taken, 2);
        QCOMPARE(fItems(), QStringLiteral("1000001:پیچ 1000002:O'Brien 2000010:مهره"));
        QCOMPARE(fValue(QStringLiteral("SELECT string_agg(Active::text, ',' ORDER BY CodeObject) FROM "
                                       "Tbl_Clr_DefineObject WHERE RecNo <> 1")),
                 QStringLiteral("0,1"));
    }

    // One row at a time: what it is refused for, or what is stored of it.
    void rows_data()
    {
        QTest::addColumn<QJsonArray>("row");
        QTest::addColumn<int>("lenObject");
        QTest::addColumn<QString>("refusal");
        QTest::addColumn<QString>("stored"); // code:active:prdate:exdate:second unit:each:des
        QTest::newRow("code of a wrong length")
            << fRow(QStringLiteral("123"), QStringLiteral("الف"), QStringLiteral("1"), 101) << 8
            << QStringLiteral("در سطر 4 طول کد کالا \" 123 \" نادرست است . طول صحیح : 7") << QString();
        QTest::newRow("empty code: the kind's next")
            << fRow(QString(), QStringLiteral("الف"), QStringLiteral("1"), 101) << 7 << QString()
            << QStringLiteral("1000002:0:0:0::0.00000000:");
        QTest::newRow("whole code as exported")
            << fRow(QStringLiteral("1000005"), QStringLiteral("الف"), QStringLiteral("1"), 101) << 7
            << QString() << QStringLiteral("1000005:0:0:0::0.00000000:");
        QTest::newRow("switches and second unit")
            << fRow(QStringLiteral("000003"), QStringLiteral("الف"), QStringLiteral("1"), 101,
                    {{5, QStringLiteral("*")},
                     {6, QStringLiteral("فعال")},
                     {10, 100},
                     {12, 2.5},
                     {13, 1},
                     {15, QStringLiteral("*")},
                     {31, QStringLiteral("رنگ")}})
            << 7 << QString()
            << QStringLiteral("1000003:1:1:1:100:2.50000000:ویژگی های کالا تعریف نشده اند!!");
        QTest::newRow("kind unknown")
            << fRow(QString(), QStringLiteral("الف"), QStringLiteral("7"), 101) << 7
            << QStringLiteral("در سطر 4 نوع کالا \" 7 \" تعریف نشده است") << QString();
        QTest::newRow("second unit unknown")
            << fRow(QString(), QStringLiteral("الف"), QStringLiteral("1"), 101, {{10, 5}}) << 7
            << QStringLiteral("در سطر 4 واحد فرعی سنجش \" 5 \" تعریف نشده است") << QString();
        QTest::newRow("title repeated, spaces aside")
            << fRow(QString(), QStringLiteral(" پ ی چ"), QStringLiteral("2"), 101) << 7
            << QStringLiteral("در سطر 4 نام کالا \" پ ی چ  \" قبلا در سیستم وارد شده") << QString();
    }
    void rows()
    {
        QFETCH(QJsonArray, row);
        QFETCH(int, lenObject);
        QFETCH(QString, refusal);
        QFETCH(QString, stored);
        ClrSession.ClrLenObject = lenObject;
        const QString path = dir.filePath(QStringLiteral("row.xlsx"));
        QVERIFY(fWriteWorkbook(path, fHeader(), QJsonArray{QJsonValue(row)}));
        const ObjectImport result = fImportObjectsFile(path, fAlwaysOn);
        QCOMPARE(result.error, QString());
        QCOMPARE(result.refused, refusal.isEmpty() ? QStringList() : QStringList{refusal});
        QCOMPARE(fValue(QStringLiteral(
                     "SELECT CodeObject || ':' || Active || ':' || ActivePrDate || ':' || "
                     "ActiveExDate || ':' || coalesce(RNSecScruple::text, '') || ':' || Each || "
                     "':' || coalesce(DesObject, '') FROM Tbl_Clr_DefineObject WHERE RecNo <> 1")),
                 stored);
    }

    // A file the import cannot follow stores nothing.
    void wholeFileRefused_data()
    {
        QTest::addColumn<QStringList>("header");
        QTest::addColumn<QJsonArray>("rows");
        QTest::addColumn<QString>("error");
        QStringList swapped = fHeader();
        swapped.swapItemsAt(0, 1);
        QTest::newRow("columns in another order")
            << swapped << QJsonArray{fRow(QString(), QStringLiteral("الف"), QStringLiteral("1"), 101)}
            << QStringLiteral("ساختار فایل انتخاب شده با اطلاعات این بخش سازگاری ندارد");
        QTest::newRow("more columns")
            << (fHeader() << QStringLiteral("اضافه"))
            << QJsonArray{fRow(QString(), QStringLiteral("الف"), QStringLiteral("1"), 101)}
            << QStringLiteral("ساختار فایل انتخاب شده با اطلاعات این بخش سازگاری ندارد");
        QTest::newRow("no complete row")
            << fHeader() << QJsonArray{fRow(QString(), QStringLiteral("الف"), QStringLiteral("1"), QString())}
            << QStringLiteral(
                   "هیچ سطر معتبری وجود ندارد\r\nوارد کردن اطلاعات در ستون هایی که عنوان آنها با فونت "
                   "قرمز مشخص شده اند الزامی است");
    }
    void wholeFileRefused()
    {
        QFETCH(QStringList, header);
        QFETCH(QJsonArray, rows);
        QFETCH(QString, error);
        const QString path = dir.filePath(QStringLiteral("whole.xlsx"));
        QVERIFY(fWriteWorkbook(path, header, rows));
        QCOMPARE(fImportObjectsFile(path, fAlwaysOn).error, error);
        QCOMPARE(fItems(), QStringLiteral("1000001:پیچ"));
    }

    // A row the database refuses asks whether to go on: "no" ends the run, and the rows before stay.
    void databaseErrorAsks()
    {
        const QString path = dir.filePath(QStringLiteral("error.xlsx"));
        QVERIFY(fWriteWorkbook(
            path, fHeader(),
            {fRow(QString(), QStringLiteral("الف"), QStringLiteral("1"), 101),
             fRow(QString(), QStringLiteral("ب"), QStringLiteral("1"), 101, {{18, QStringLiteral("بسیار")}}),
             fRow(QString(), QStringLiteral("ج"), QStringLiteral("1"), 101)}));
        QStringList asked;
        const ObjectImport result = fImportObjectsFile(path, [&](const QString &error) {
            asked << error;
            return false;
        });
        QCOMPARE(asked.size(), 1);
        QVERIFY(result.stopped);
        QCOMPARE(result.taken, 1);
        QCOMPARE(result.refused.size(), 1);
        QVERIFY(result.refused.first().startsWith(QStringLiteral("در سطر 5 ")));
        QCOMPARE(fItems(), QStringLiteral("1000001:پیچ 1000002:الف"));
    }

    // The server decides the right and the company: a user without item creation stores nothing, nor does
    // one with it in a company that is not the primary one; with it in the primary company the rows are
    // stored in the session's company.
    void asUser_data()
    {
        QTest::addColumn<int>("user");
        QTest::addColumn<bool>("primary");
        QTest::addColumn<QString>("items");
        QTest::newRow("without 1032") << 3 << true << QStringLiteral("1000001:پیچ");
        QTest::newRow("with 1032") << 2 << true << QStringLiteral("1000001:پیچ 1000002:الف");
        QTest::newRow("with 1032, not the primary company") << 2 << false << QStringLiteral("1000001:پیچ");
    }
    void asUser()
    {
        QFETCH(int, user);
        QFETCH(bool, primary);
        QFETCH(QString, items);
        const QString path = dir.filePath(QStringLiteral("user.xlsx"));
        QVERIFY(fWriteWorkbook(
            path, fHeader(),
            QJsonArray{QJsonValue(fRow(QString(), QStringLiteral("الف"), QStringLiteral("1"), 101))}));
        QVERIFY(fRun(QStringLiteral("UPDATE Tbl_Main_DefineCompany SET IsPrimary = ? WHERE CompanyID = 1"),
                     {primary ? 1 : 0}));
        const auto restore = qScopeGuard([] {
            pRestoreInstallation();
            fRun(QStringLiteral("UPDATE Tbl_Main_DefineCompany SET IsPrimary = 1 WHERE CompanyID = 1"));
        });
        QCOMPARE(fConnectAs(1, user, Password), QString());
        const ObjectImport result = fImportObjectsFile(path, fAlwaysOn);
        QCOMPARE(result.taken, user == 2 && primary ? 1 : 0);
        if (!primary) QVERIFY(result.refused.join(u' ').contains(QStringLiteral("تنها در شرکت اصلی")));
        QCOMPARE(fItems(), items);
    }

    // What the export window writes from the item list, openpyxl reads with the captions in row 3 and the
    // import takes back whole.
    void roundTrip()
    {
        QVERIFY(fRun(QStringLiteral("INSERT INTO Tbl_Clr_DefineObject (RecNo, Company, CodeObject, "
                                    "NameObject, LatinNameObject, RNScruple, "
                                    "RNSecScruple, Each, Equal, Active, ActivePrDate, TechnicalSpecs, "
                                    "NationalCode, MinBacklog, Length, "
                                    "ActiveTolerance, Tolerance) VALUES (2, 1, '2000007', 'مهره «ریز» "
                                    "O''Brien', 'Nut', 100, 101, 2.5, 1, 0, "
                                    "1, 'M8', '0012', 5, 1.25, 1, 3)")));
        ScriptedResponder::start();
        DataSet data;
        data.setSql(
            QStringLiteral("SELECT o.*, NULL::varchar AS GroupObjectSale FROM Clr.SP_Objects(1, 1, 1, '') o "
                           "ORDER BY o.CodeObject"),
            {});
        data.open();
        TMyDBGrid grid;
        pAddObjectExportColumns(&grid, &data);
        const QString path = dir.filePath(QStringLiteral("export.xlsx"));
        {
            TForm_Main_ExportTo window;
            window.vShowExcel = false;
            window.AddFieldToLisBox(&data, &grid, QStringLiteral("لیست کالاها"),
                                    QStringLiteral("لیست کالاها"));
            window.MyEdit_PathFileName->setText(path);
            QCOMPARE(window.AclExportToExcelExecute(), path);
        }
        ScriptedResponder::stop();
        const QJsonObject sheet = XlsxCheck::fSheet(XlsxCheck::fReadBack(path), 0);
        QCOMPARE(XlsxCheck::fCell(sheet, QStringLiteral("A3")).value(QStringLiteral("v")).toString(),
                 QStringLiteral("کد کالا"));
        QCOMPARE(XlsxCheck::fCell(sheet, QStringLiteral("B3")).value(QStringLiteral("v")).toString(),
                 QStringLiteral("نام کالا"));
        QCOMPARE(XlsxCheck::fCell(sheet, QStringLiteral("AF3")).value(QStringLiteral("v")).toString(),
                 QStringLiteral("ویژگی ها"));
        QCOMPARE(XlsxCheck::fCell(sheet, QStringLiteral("B5")).value(QStringLiteral("v")).toString(),
                 QStringLiteral("مهره «ریز» O'Brien"));

        const QString columns =
            QStringLiteral("SELECT string_agg(concat_ws('|', CodeObject, translate(NameObject, 'یک', 'يك'), "
                           "coalesce(LatinNameObject, ''), "
                           "RNScruple, RNSecScruple, Each, Equal, Active, ActivePrDate, ActiveExDate, "
                           "coalesce(TechnicalSpecs, ''), "
                           "coalesce(NationalCode, ''), MinBacklog, coalesce(Length, 0), "
                           "Tolerance, ActiveTolerance), "
                           "' ' ORDER BY CodeObject) FROM Tbl_Clr_DefineObject WHERE Company = 1");
        const QString before = fValue(columns);
        QVERIFY(fRun(QStringLiteral("DELETE FROM Tbl_Clr_DefineObject")));
        const ObjectImport result = fImportObjectsFile(path, fAlwaysOn);
        QCOMPARE(result.error, QString());
        QCOMPARE(result.refused, QStringList());
        QCOMPARE(result.taken, 2);
        QCOMPARE(fValue(columns), before);
    }

    // The device's file, read back by Python's own SQLite: the table in the device's layout, the texts as
    // UTF-16 with every Persian letter kept; an item too wide for the device writes nothing.
    void deviceFile()
    {
        const QString name = QStringLiteral("پیچ «ریز» O'Brien‌ها ۱۲۳ يك");
        const QString path = dir.filePath(QStringLiteral("INVDB.db"));
        QCOMPARE(
            fWriteDeviceFile(
                path, {{QStringLiteral("6260001234567"), name, QStringLiteral("ابزار/پیچ"),
                        QStringLiteral("1000001")},
                       {QStringLiteral("6260002"), QStringLiteral("میز"), {}, QStringLiteral("2000001")}}),
            QString());
        static const char *script = R"PY(
import json, sqlite3, sys
db = sqlite3.connect(sys.argv[1])
print(json.dumps({
    "encoding": db.execute("PRAGMA encoding").fetchone()[0],
    "columns": [[r[1], r[2], r[3]] for r in db.execute("PRAGMA table_info(inventorydata)")],
    "rows": [list(r) for r in db.execute("SELECT * FROM inventorydata ORDER BY rowid")]}, ensure_ascii=False))
)PY";
        const auto readBack = [&] {
            QProcess python;
            python.start(QStringLiteral("/usr/bin/python3"),
                         {QStringLiteral("-c"), QString::fromUtf8(script), path});
            python.waitForFinished(60000);
            return QJsonDocument::fromJson(python.readAllStandardOutput()).object();
        };
        const QJsonObject file = readBack();
        QCOMPARE(file.value(QStringLiteral("encoding")).toString(), QStringLiteral("UTF-16le"));
        QCOMPARE(
            QString::fromUtf8(QJsonDocument(file.value(QStringLiteral("columns")).toArray())
                                  .toJson(QJsonDocument::Compact)),
            QStringLiteral("[[\"pid\",\"nvarchar(13)\",1],[\"pname\",\"nvarchar(60)\",1],[\"phname\","
                           "\"nvarchar(50)\",0],[\"pqty\",\"smallint\",1],[\"preadcount\",\"smallint\",0],"
                           "[\"pplaces\",\"nvarchar(20)\",0]]"));
        const QJsonArray rows = file.value(QStringLiteral("rows")).toArray();
        QCOMPARE(rows.size(), 2);
        QCOMPARE(rows.at(0).toArray(), QJsonArray({QStringLiteral("6260001234567"), name,
                                                   QStringLiteral("ابزار/پیچ"), 0, 0, QJsonValue()}));
        QCOMPARE(rows.at(1).toArray(), QJsonArray({QStringLiteral("6260002"), QStringLiteral("میز"),
                                                   QJsonValue(), 0, 0, QJsonValue()}));

        const QString error = fWriteDeviceFile(
            path,
            {{QStringLiteral("6260003"), QStringLiteral("اول"), {}, QStringLiteral("1000003")},
             {QStringLiteral("62600012345678"), QStringLiteral("بلند"), {}, QStringLiteral("1000004")}});
        QVERIFY2(error.contains(QStringLiteral("'بلند'")) && error.contains(QStringLiteral("(1000004)")) &&
                     error.endsWith(QStringLiteral("حداکثر طول بارکد 13 و کالا 60 کاراکتر می باشد")),
                 qPrintable(error));
        QCOMPARE(readBack().value(QStringLiteral("rows")).toArray().size(), 2);
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).filter(QStringLiteral("INVDB")),
                 QStringList{QStringLiteral("INVDB.db")});
    }

    // The guide files list the company's unit keys and kind codes under their caption lines.
    void guideFiles()
    {
        QVERIFY(fWriteGuideFiles(dir.path()));
        QFile kinds(dir.filePath(QStringLiteral("CellarKind.txt")));
        QVERIFY(kinds.open(QIODevice::ReadOnly));
        QCOMPARE(QString::fromUtf8(kinds.readAll()),
                 QStringLiteral("کد نوع کالا\tعنوان نوع کالا\r\n1\tمواد\r\n2\tکالا\r\n"));
        QFile units(dir.filePath(QStringLiteral("Scruples.txt")));
        QVERIFY(units.open(QIODevice::ReadOnly));
        const QString unitLines = QString::fromUtf8(units.readAll());
        QVERIFY2(unitLines.startsWith(
                     QStringLiteral("کد واحد سنجش\tعنوان واحد سنجش\r\n100\tکیلوگرم\r\n101\tعدد\r\n")),
                 qPrintable(unitLines.left(80)));
    }
};

QTEST_MAIN(tst_ObjectOutputs)
#include "tst_objectoutputs.moc"
