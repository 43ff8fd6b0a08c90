#include "TestDatabase.h"
#include "XlsxCheck.h"
#include "data/DataSet.h"
#include "data/Unit_XlsxReader.h"
#include "data/Unit_XlsxWriter.h"

#include <QDir>
#include <QStandardItemModel>
#include <QTemporaryDir>
#include <QTest>
#include <zip.h>

using namespace XlsxCheck;

namespace {
const QString Grey = QStringLiteral("FFD3D3D3");
const QString TotalCaption = QStringLiteral("جمع کل");

ExportColumn column(const QString &field, bool numeric = false, bool sum = false)
{
    ExportColumn c;
    c.fieldName = field;
    c.caption = field.toUpper();
    c.display = c.caption;
    c.numeric = numeric;
    c.sum = sum;
    return c;
}

XlsxWorkbook book(const QList<XlsxSheet> &sheets, int active = 0)
{
    XlsxWorkbook b;
    b.sheets = sheets;
    b.activeSheet = active;
    return b;
}
} // namespace

class tst_XlsxWriter : public QObject
{
    Q_OBJECT

    QTemporaryDir dir;
    int files = 0;

    QString newPath() { return dir.filePath(QStringLiteral("book%1.xlsx").arg(++files)); }

    QString write(const XlsxWorkbook &workbook)
    {
        const QString path = newPath();
        QString error;
        if (!fWriteXlsx(path, workbook, error)) qWarning("write failed: %s", qPrintable(error));
        return path;
    }

    // The report sheet of the query's rows, as openpyxl reads it back.
    QJsonObject exported(const QString &sql, const QList<ExportColumn> &columns,
                         const ExportLayout &layout = {})
    {
        DataSet data;
        data.setSql(sql);
        data.open();
        XlsxSheet sheet;
        QString error;
        if (!fBuildExportSheet(data, columns, layout, sheet, error)) return {};
        sheet.name = QStringLiteral("S");
        return fSheet(fReadBack(write(book({sheet}))), 0);
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(dir.isValid());
        TestDatabase::pCreate();
    }
    void cleanupTestCase() { TestDatabase::pDrop(); }

    // The model's values and formats as an independent reader sees them.
    void writesValuesAndFormats()
    {
        XlsxSheet sheet;
        sheet.name = QStringLiteral("گزارش");
        sheet.rightToLeft = true;
        XlsxFormat f;
        f.fontName = QStringLiteral("Tahoma");
        f.fontSize = 9;
        f.bold = true;
        f.fontColor = qRgb(255, 0, 0);
        f.fill = qRgb(211, 211, 211);
        f.align = XlsxAlign::Center;
        f.readingOrder = 2;
        f.border = 1;
        f.wrap = true;
        f.numberFormat = QStringLiteral("#,##0.#0");
        sheet.setCell(0, 0, 1350.5, f);
        sheet.setCell(0, 1, QStringLiteral("متن\r"), {});
        sheet.setCell(1, 0, true, {});
        sheet.setFormat(1, 1, f);
        sheet.merges.append({2, 0, 2, 3});
        sheet.setValue(2, 0, QStringLiteral("عنوان"));

        const QJsonObject s = fSheet(fReadBack(write(book({sheet}))), 0);
        QCOMPARE(s.value("name").toString(), QStringLiteral("گزارش"));
        QVERIFY(s.value("rtl").toBool());
        const QJsonObject a1 = fCell(s, "A1");
        QCOMPARE(a1.value("v").toDouble(), 1350.5);
        QCOMPARE(a1.value("fmt").toString(), QStringLiteral("#,##0.#0"));
        QCOMPARE(a1.value("font").toString(), QStringLiteral("Tahoma"));
        QCOMPARE(a1.value("size").toDouble(), 9.0);
        QVERIFY(a1.value("bold").toBool());
        QCOMPARE(a1.value("color").toString(), QStringLiteral("FFFF0000"));
        QCOMPARE(a1.value("fill").toString(), Grey);
        QCOMPARE(a1.value("h").toString(), QStringLiteral("center"));
        QCOMPARE(a1.value("ro").toDouble(), 2.0);
        QCOMPARE(a1.value("border").toString(), QStringLiteral("thin"));
        QVERIFY(a1.value("wrap").toBool());
        QCOMPARE(fCell(s, "B1").value("v").toString(), QStringLiteral("متن\r"));
        QCOMPARE(fCell(s, "A2").value("v"), QJsonValue(true));
        QVERIFY(fCell(s, "B2").value("v").isNull());
        QCOMPARE(fCell(s, "B2").value("fill").toString(), Grey);
        QCOMPARE(fMerges(s), QStringList{"A3:D3"});
        QCOMPARE(fCell(s, "A3").value("v").toString(), QStringLiteral("عنوان"));
    }

    // A workbook read and written again is the same workbook, as far as what it holds goes.
    void readerCarriesWorkbook()
    {
        XlsxSheet first;
        first.name = QStringLiteral("لیست");
        first.rightToLeft = true;
        XlsxFormat f;
        f.fontName = QStringLiteral("Tahoma");
        f.fontSize = 8;
        f.align = XlsxAlign::Right;
        f.readingOrder = 2;
        f.numberFormat = QStringLiteral("#,##0");
        f.border = 7;
        f.fill = qRgb(221, 221, 221);
        f.italic = true;
        f.verticalAlign = XlsxVAlign::Center;
        first.setCell(0, 0, QStringLiteral("شرکت"), f);
        first.merges.append({0, 0, 0, 2});
        first.setCell(1, 0, 12345678901.2345, f);
        first.setCell(1, 1, QStringLiteral("08:30\r"), f);
        first.setCell(1, 2, false, {});
        first.setFormat(3, 3, f);
        first.setCell(4, 0, QStringLiteral("_x0041_ stays"), {});
        first.columnWidths.append({0, 2, 14.5});
        XlsxSheet second;
        second.name = QStringLiteral("Second");
        second.setCell(0, 0, 7.0, {});

        const QString original = write(book({first, second}, 1));
        XlsxWorkbook read;
        QString error;
        QVERIFY2(fReadXlsx(original, read, error), qPrintable(error));
        QCOMPARE(read.sheets.size(), 2);
        QCOMPARE(read.activeSheet, 1);
        QCOMPARE(read.sheets[0].merges, first.merges);
        QCOMPARE(read.sheets[0].columnWidths.size(), 1);
        QCOMPARE(read.sheets[0].columnWidths[0].first, 0);
        QCOMPARE(read.sheets[0].columnWidths[0].last, 2);
        QCOMPARE(read.sheets[0].value(1, 0).toDouble(), 12345678901.2345);
        QCOMPARE(read.sheets[0].value(1, 1).toString(), QStringLiteral("08:30\r"));
        QCOMPARE(read.sheets[0].format(1, 0), f);
        QCOMPARE(read.sheets[0].format(3, 3), f);

        const QJsonObject before = fReadBack(original);
        const QJsonObject after = fReadBack(write(read));
        QVERIFY(!fSheet(before, 0).value("widths").toObject().isEmpty());
        QCOMPARE(after, before);
    }

    // Workbooks of other programs: kept when all they hold can be carried over, refused otherwise.
    void readerRefuses_data()
    {
        QTest::addColumn<QString>("program");
        const QString start =
            QStringLiteral("import sys, openpyxl\nwb = openpyxl.Workbook()\nws = wb.active\n"
                           "ws['A1'] = 'x'\n");
        const QString save = QStringLiteral("wb.save(sys.argv[1])\n");
        QTest::newRow("formula") << start + "ws['B1'] = '=1+1'\n" + save;
        QTest::newRow("comment") << start +
                                        "from openpyxl.comments import Comment\n"
                                        "ws['A1'].comment = Comment('c', 'me')\n" +
                                        save;
        QTest::newRow("named range") << start +
                                            "from openpyxl.workbook.defined_name import DefinedName\n"
                                            "wb.defined_names.append(DefinedName('n', "
                                            "attr_text='Sheet!$A$1'))\n" +
                                            save;
        QTest::newRow("validation") << start +
                                           "from openpyxl.worksheet.datavalidation import DataValidation\n"
                                           "dv = DataValidation(type='whole')\nws.add_data_validation(dv)\n"
                                           "dv.add('A1')\n" +
                                           save;
        QTest::newRow("link") << start + "ws['A1'].hyperlink = 'https://example.org'\n" + save;
        QTest::newRow("protection") << start + "ws.protection.sheet = True\n" + save;
    }
    void readerRefuses()
    {
        QFETCH(QString, program);
        const QString path = newPath();
        QVERIFY(fRunPython(program, path));
        XlsxWorkbook read;
        QString error;
        QVERIFY(!fReadXlsx(path, read, error));
        QVERIFY(!error.isEmpty());
    }

    // Small packages that unpack to far more than a workbook should hold are refused with the reason, before
    // they exhaust memory; the same package with a sensible body is read. The body's unit is repeated
    // count times, "%1" in it numbered from 1.
    void readerRefusesBombs_data()
    {
        QTest::addColumn<QString>("part");
        QTest::addColumn<QByteArray>("unit");
        QTest::addColumn<int>("count");
        QTest::addColumn<bool>("refused");
        QTest::newRow("sheet unpacks past its bound")
            << "sheet" << QByteArray("<row/>") << 23'000'000 << true;
        QTest::newRow("too many shared strings") << "strings" << QByteArray("<si/>") << 2'100'000 << true;
        QTest::newRow("too long shared strings")
            << "strings" << QByteArray("<si><t>") + QByteArray(1'000'000, 'a') + "</t></si>" << 33 << true;
        QTest::newRow("blank cells before the last of each row")
            << "sheet" << QByteArray("<row r=\"%1\"><c r=\"XFD%1\"><v>1</v></c></row>") << 300 << true;
        QTest::newRow("too many cell formats") << "styles" << QByteArray("<xf/>") << 70'000 << true;
        QTest::newRow("an ordinary sheet")
            << "sheet" << QByteArray("<row r=\"%1\"><c r=\"XFD%1\"><v>1</v></c></row>") << 20 << false;
    }
    void readerRefusesBombs()
    {
        QFETCH(QString, part);
        QFETCH(QByteArray, unit);
        QFETCH(int, count);
        QFETCH(bool, refused);
        QByteArray body;
        if (unit.contains("%1"))
            for (int i = 1; i <= count; ++i)
                body += QByteArray(unit).replace("%1", QByteArray::number(i));
        else
            body = unit.repeated(count);
        const QByteArray main = "xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\"";
        const QByteArray relationships =
            "http://schemas.openxmlformats.org/officeDocument/2006/relationships/";
        const QByteArray rels = "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/"
                                "relationships\">";
        const QList<std::pair<const char *, QByteArray>> parts{
            {"[Content_Types].xml",
             "<Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\"/>"},
            {"_rels/.rels", rels + "<Relationship Id=\"r1\" Type=\"" + relationships +
                                "officeDocument\" Target=\"xl/workbook.xml\"/></Relationships>"},
            {"xl/workbook.xml",
             "<workbook " + main + " xmlns:r=\"" + relationships.chopped(1) +
                 "\"><sheets><sheet name=\"S\" sheetId=\"1\" r:id=\"s\"/></sheets></workbook>"},
            {"xl/_rels/workbook.xml.rels",
             rels + "<Relationship Id=\"s\" Type=\"" + relationships +
                 "worksheet\" Target=\"sheet.xml\"/><Relationship Id=\"t\" Type=\"" + relationships +
                 "sharedStrings\" Target=\"strings.xml\"/><Relationship Id=\"f\" Type=\"" + relationships +
                 "styles\" Target=\"styles.xml\"/></Relationships>"},
            {"xl/sheet.xml", "<worksheet " + main + "><sheetData>" +
                                 (part == u"sheet" ? body : QByteArray()) + "</sheetData></worksheet>"},
            {"xl/strings.xml", "<sst " + main + ">" + (part == u"strings" ? body : QByteArray()) + "</sst>"},
            {"xl/styles.xml", "<styleSheet " + main + "><cellXfs>" +
                                  (part == u"styles" ? body : QByteArray()) + "</cellXfs></styleSheet>"}};
        body.clear();
        const QString path = newPath();
        int code = 0;
        zip_t *zip = zip_open(QFile::encodeName(path).constData(), ZIP_CREATE | ZIP_TRUNCATE, &code);
        QVERIFY(zip);
        for (const auto &[name, data] : parts) {
            zip_source_t *source = zip_source_buffer(zip, data.constData(), zip_uint64_t(data.size()), 0);
            const zip_int64_t index = zip_file_add(zip, name, source, 0);
            QVERIFY(index >= 0);
            QCOMPARE(zip_set_file_compression(zip, zip_uint64_t(index), ZIP_CM_DEFLATE, 1), 0);
        }
        QCOMPARE(zip_close(zip), 0);
        QVERIFY(QFileInfo(path).size() < 1'000'000);

        XlsxWorkbook read;
        QString error;
        QCOMPARE(fReadXlsx(path, read, error), !refused);
        if (refused)
            QVERIFY2(error.startsWith(QStringLiteral("فایل بیش از حد بزرگ است")), qPrintable(error));
        else
            QCOMPARE(read.sheets.first().rowCount(), count);
    }

    void readerRefusesWhatIsNoWorkbook()
    {
        const QString path = newPath();
        QFile text(path);
        QVERIFY(text.open(QIODevice::WriteOnly));
        text.write("no workbook");
        text.close();
        XlsxWorkbook read;
        QString error;
        QVERIFY(!fReadXlsx(path, read, error));
        QVERIFY(!fReadXlsx(dir.filePath(QStringLiteral("missing.xlsx")), read, error));
    }

    // A workbook of another writer: shared strings and styles by openpyxl, then a bare package by hand with
    // inline strings, booleans and cells without references.
    void readerTakesOtherWriters()
    {
        const QString styled = newPath();
        QVERIFY(
            fRunPython(QStringLiteral("import sys, openpyxl\nfrom openpyxl.styles import Font, PatternFill\n"
                                      "wb = openpyxl.Workbook()\nws = wb.active\nws.title = 'Data'\n"
                                      "ws['A1'] = 'سلام'\nws['A1'].font = Font(name='Arial', sz=12, b=True)\n"
                                      "ws['B2'] = 2.5\nws['B2'].number_format = '0.00'\n"
                                      "ws['C3'] = True\nws['C3'].fill = PatternFill('solid', "
                                      "fgColor='FF00FF00')\nws.merge_cells('A5:C5')\n"
                                      "ws.sheet_view.rightToLeft = True\nwb.save(sys.argv[1])\n"),
                       styled));
        XlsxWorkbook read;
        QString error;
        QVERIFY2(fReadXlsx(styled, read, error), qPrintable(error));
        const XlsxSheet &s = read.sheets.first();
        QCOMPARE(s.name, QStringLiteral("Data"));
        QVERIFY(s.rightToLeft);
        QCOMPARE(s.value(0, 0).toString(), QStringLiteral("سلام"));
        QCOMPARE(s.format(0, 0).fontName, QStringLiteral("Arial"));
        QCOMPARE(s.format(0, 0).fontSize, 12.0);
        QVERIFY(s.format(0, 0).bold);
        QCOMPARE(s.value(1, 1).toDouble(), 2.5);
        QCOMPARE(s.format(1, 1).numberFormatIndex, 2); // the built-in "0.00"
        QCOMPARE(s.value(2, 2), QVariant(true));
        QCOMPARE(s.format(2, 2).fill, std::optional<QRgb>(qRgb(0, 255, 0)));
        QCOMPARE(s.merges, (QList<XlsxRange>{{4, 0, 4, 2}}));
        const QJsonObject again = fSheet(fReadBack(write(read)), 0);
        QCOMPARE(fCell(again, "B2").value("fmt").toString(), QStringLiteral("0.00"));

        const QString bare = newPath();
        QVERIFY(fRunPython(
            QStringLiteral(
                "import sys, zipfile\nz = zipfile.ZipFile(sys.argv[1], 'w')\n"
                "z.writestr('[Content_Types].xml', '<Types xmlns=\"http://schemas.openxmlformats.org/package/"
                "2006/content-types\"/>')\n"
                "z.writestr('_rels/.rels', '<Relationships xmlns=\"http://schemas.openxmlformats.org/package/"
                "2006/relationships\"><Relationship Id=\"r1\" Type=\"http://schemas.openxmlformats.org/"
                "officeDocument/2006/relationships/officeDocument\" Target=\"/xl/workbook.xml\"/>"
                "</Relationships>')\n"
                "z.writestr('xl/workbook.xml', '<workbook xmlns=\"http://schemas.openxmlformats.org/"
                "spreadsheetml/2006/main\" xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/"
                "relationships\"><sheets><sheet name=\"Bare\" sheetId=\"1\" "
                "r:id=\"x\"/></sheets></workbook>')\n"
                "z.writestr('xl/_rels/workbook.xml.rels', '<Relationships xmlns=\"http://schemas."
                "openxmlformats.org/package/2006/relationships\"><Relationship Id=\"x\" "
                "Type=\"http://schemas."
                "openxmlformats.org/officeDocument/2006/relationships/worksheet\" "
                "Target=\"sheets/one.xml\"/></Relationships>')\n"
                "z.writestr('xl/sheets/one.xml', '<worksheet xmlns=\"http://schemas.openxmlformats.org/"
                "spreadsheetml/2006/main\"><sheetData><row r=\"2\"><c t=\"inlineStr\"><is><r><t>a_x000D_"
                "</t></r><r><t>b</t></r></is></c><c t=\"b\"><v>1</v></c><c><v>-3.25</v></c></row>"
                "</sheetData></worksheet>')\nz.close()\n"),
            bare));
        QVERIFY2(fReadXlsx(bare, read, error), qPrintable(error));
        const XlsxSheet &b = read.sheets.first();
        QCOMPARE(b.name, QStringLiteral("Bare"));
        QCOMPARE(b.value(1, 0).toString(), QStringLiteral("a\rb"));
        QCOMPARE(b.value(1, 1), QVariant(true));
        QCOMPARE(b.value(1, 2).toDouble(), -3.25);
    }

    void sheetNames_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QStringList>("existing");
        QTest::addColumn<QString>("name");
        QTest::newRow("cleaned") << "a/b:c*d" << QStringList() << "abc d";
        QTest::newRow("brackets and question") << "[x]?\\" << QStringList() << " x  ";
        QTest::newRow("taken") << "لیست" << QStringList{"لیست"} << "لیست1";
        QTest::newRow("taken twice") << "List" << QStringList{"list", "LIST1"} << "List2";
        QTest::newRow("empty") << "" << QStringList() << "1";
        QTest::newRow("thirty characters taken")
            << QString(30, u'x') << QStringList{QString(30, u'x')} << QString(30, u'x') + "1";
        QTest::newRow("nothing makes it valid") << "'quoted'" << QStringList() << "";
    }
    void sheetNames()
    {
        QFETCH(QString, typed);
        QFETCH(QStringList, existing);
        QFETCH(QString, name);
        QCOMPARE(fFreeSheetName(fCleanSheetName(typed), existing), name);
    }

    // A failed write leaves the earlier file as it was and no half-written file beside it.
    void failedWriteKeepsTarget()
    {
        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("kept.xlsx"));
        QFile earlier(path);
        QVERIFY(earlier.open(QIODevice::WriteOnly));
        earlier.write("earlier");
        earlier.close();
        XlsxSheet a, b;
        a.name = b.name = QStringLiteral("Same");
        QString error;
        QVERIFY(!fWriteXlsx(path, book({a, b}), error));
        QVERIFY(!error.isEmpty());
        QVERIFY(earlier.open(QIODevice::ReadOnly));
        QCOMPARE(earlier.readAll(), QByteArray("earlier"));
        QCOMPARE(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"kept.xlsx"});
        QVERIFY(!fWriteXlsx(folder.filePath(QStringLiteral("no/such/folder.xlsx")), book({a}), error));
    }

    // The report's frame: company and title merged and bold, captions on grey, records right to left in the
    // chosen font, borders from the captions to the last record.
    void reportLayout()
    {
        ExportLayout layout;
        layout.companyTitle = QStringLiteral("شرکت نمونه");
        layout.title = QStringLiteral("لیست حسابها");
        const QJsonObject s =
            exported(QStringLiteral("SELECT 'x' AS a, 'y' AS b"), {column("a"), column("b")}, layout);
        QVERIFY(s.value("rtl").toBool());
        QCOMPARE(fMerges(s), (QStringList{"A1:B1", "A2:B2"}));
        for (const auto &[cell, text] :
             {std::pair{"A1", layout.companyTitle}, std::pair{"A2", layout.title}}) {
            QCOMPARE(fCell(s, cell).value("v").toString(), text);
            QVERIFY(fCell(s, cell).value("bold").toBool());
            QCOMPARE(fCell(s, cell).value("h").toString(), QStringLiteral("center"));
            QCOMPARE(fCell(s, cell).value("border").toString(), QString());
        }
        const QJsonObject caption = fCell(s, "B3");
        QCOMPARE(caption.value("v").toString(), QStringLiteral("B"));
        QCOMPARE(caption.value("fill").toString(), Grey);
        QCOMPARE(caption.value("border").toString(), QStringLiteral("thin"));
        const QJsonObject record = fCell(s, "B4");
        QCOMPARE(record.value("v").toString(), QStringLiteral("y"));
        QCOMPARE(record.value("h").toString(), QStringLiteral("right"));
        QCOMPARE(record.value("ro").toDouble(), 2.0);
        QCOMPARE(record.value("font").toString(), QStringLiteral("Tahoma"));
        QCOMPARE(record.value("size").toDouble(), 8.0);
        QCOMPARE(record.value("border").toString(), QStringLiteral("thin"));
        QCOMPARE(record.value("fill").toString(), QString());
        QVERIFY(!s.value("cells").toObject().contains("A5")); // no totals row without totalled columns
    }

    void reportValues_data()
    {
        QTest::addColumn<QString>("value");
        QTest::addColumn<bool>("numeric");
        QTest::addColumn<bool>("boolean");
        QTest::addColumn<bool>("quoted");
        QTest::addColumn<bool>("separator");
        QTest::addColumn<QJsonValue>("written");
        QTest::addColumn<QString>("format");
        QTest::addColumn<QString>("align");
        const QJsonValue blank = QJsonValue::Null;
        QTest::newRow("decimal") << "1250.5" << true << false << false << true << QJsonValue(1250.5)
                                 << "#,##0.#0"
                                 << "right";
        QTest::newRow("money keeps its digits") << "12345678901.2345::numeric(19,4)" << true << false << false
                                                << true << QJsonValue(12345678901.2345) << "#,##0.####0"
                                                << "right";
        QTest::newRow("money without fraction")
            << "1000::numeric(19,4)" << true << false << false << true << QJsonValue(1000) << "#,##0"
            << "right";
        QTest::newRow("zero blank, formatted")
            << "0::numeric(19,4)" << true << false << false << true << blank << "#,##0"
            << "right";
        QTest::newRow("null") << "NULL::numeric" << true << false << false << true << blank << "General"
                              << "right";
        QTest::newRow("no separator")
            << "1250.5" << true << false << false << false << QJsonValue(1250.5) << "General"
            << "right";
        QTest::newRow("integer") << "42" << true << false << false << true << QJsonValue(42) << "#,##0"
                                 << "right";
        QTest::newRow("double") << "0.1::float8" << true << false << false << true << QJsonValue(0.1)
                                << "#,##0.#0"
                                << "right";
        QTest::newRow("without grid a number")
            << "42" << false << false << false << true << QJsonValue(42) << "General"
            << "right";
        QTest::newRow("date") << "'1402/05/01'" << false << false << false << true
                              << QJsonValue("1402/05/01 ") << "General"
                              << "right";
        QTest::newRow("empty date") << "'    /  /  '" << false << false << false << true << QJsonValue(" ")
                                    << "General"
                                    << "right";
        QTest::newRow("time") << "'08:30'" << false << false << false << true << QJsonValue("08:30\r")
                              << "General"
                              << "right";
        QTest::newRow("text zero") << "'0'" << false << false << false << true << blank << "General"
                                   << "right";
        QTest::newRow("true") << "true" << false << true << false << true << QJsonValue("*") << "General"
                              << "center";
        QTest::newRow("false") << "false" << false << true << false << true << QJsonValue(" ") << "General"
                               << "center";
        QTest::newRow("check box number")
            << "1::smallint" << false << true << false << true << QJsonValue("*") << "General"
            << "center";
        QTest::newRow("quoted number is text") << "123456789012345678::bigint" << true << false << true
                                               << true << QJsonValue("123456789012345678") << "#,##0"
                                               << "right";
    }
    void reportValues()
    {
        QFETCH(QString, value);
        QFETCH(bool, numeric);
        QFETCH(bool, boolean);
        QFETCH(bool, quoted);
        QFETCH(bool, separator);
        QFETCH(QJsonValue, written);
        QFETCH(QString, format);
        QFETCH(QString, align);
        ExportColumn c = column("a", numeric);
        c.boolean = boolean;
        c.quoted = quoted;
        ExportLayout layout;
        layout.separator = separator;
        const QJsonObject cell = fCell(exported("SELECT " + value + " AS a", {c}, layout), "A4");
        QCOMPARE(cell.value("v"), written);
        QCOMPARE(cell.value("fmt").toString(), format);
        QCOMPARE(cell.value("h").toString(), align);
    }

    // Two records in rows 4 and 5, the empty row 6, the totals in row 7.
    void reportTotals_data()
    {
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("second");
        QTest::addColumn<bool>("numeric");
        QTest::addColumn<bool>("separator");
        QTest::addColumn<QJsonValue>("total");
        QTest::addColumn<QString>("format");
        QTest::newRow("numbers") << "1250.5"
                                 << "100" << true << true << QJsonValue(1350.5) << "#,##0.#0";
        QTest::newRow("money exactly")
            << "0.1::numeric(19,4)"
            << "0.2::numeric(19,4)" << true << true << QJsonValue(0.3) << "#,##0.#0";
        QTest::newRow("no separator") << "1250.5"
                                      << "100" << true << false << QJsonValue(1350.5) << "General";
        QTest::newRow("zero total is blank")
            << "5"
            << "-5" << true << true << QJsonValue(QJsonValue::Null) << "#,##0";
        QTest::newRow("minutes") << "'01:45'"
                                 << "'02:30'" << false << true << QJsonValue("4:15\r") << "#,##0";
        QTest::newRow("seconds") << "'00:00:30'"
                                 << "'00:00:45'" << false << true << QJsonValue("0:1:15\r") << "#,##0";
        QTest::newRow("hours") << "'10:20:30'"
                               << "'03:50:40'" << false << true << QJsonValue("14:11:10\r") << "#,##0";
    }
    void reportTotals()
    {
        QFETCH(QString, first);
        QFETCH(QString, second);
        QFETCH(bool, numeric);
        QFETCH(bool, separator);
        QFETCH(QJsonValue, total);
        QFETCH(QString, format);
        ExportLayout layout;
        layout.separator = separator;
        const QJsonObject s = exported(
            QStringLiteral("SELECT * FROM (VALUES ('x', %1), ('y', %2)) AS t(a, b)").arg(first, second),
            {column("a"), column("b", numeric, true)}, layout);
        QCOMPARE(fCell(s, "B7").value("v"), total);
        QCOMPARE(fCell(s, "B7").value("fmt").toString(), format);
        QCOMPARE(fCell(s, "B7").value("fill").toString(), Grey);
        QCOMPARE(fCell(s, "A7").value("v").toString(), TotalCaption);
        QCOMPARE(fCell(s, "A7").value("h").toString(), QStringLiteral("center"));
        QCOMPARE(fCell(s, "A7").value("fill").toString(), Grey);
        QCOMPARE(fCell(s, "A6").value("border").toString(), QStringLiteral("thin"));
        QCOMPARE(fCell(s, "B7").value("border").toString(), QStringLiteral("thin"));
    }

    void firstColumnTotalGivesWayToCaption()
    {
        const QJsonObject s =
            exported(QStringLiteral("SELECT * FROM (VALUES (10, 'x'), (20, 'y')) AS t(a, b)"),
                     {column("a", true, true), column("b")});
        QCOMPARE(fCell(s, "A7").value("v").toString(), TotalCaption);
        QCOMPARE(fCell(s, "B7").value("fill").toString(), Grey);
    }

    void groupCaptions_data()
    {
        QTest::addColumn<QList<int>>("indexes");
        QTest::addColumn<QStringList>("merges");
        QTest::addColumn<QStringList>("captioned");
        QTest::newRow("one group") << QList<int>{1, 1, 0} << QStringList{"A1:C1", "A2:C2", "A3:B3"}
                                   << QStringList{"A3"};
        QTest::newRow("adjacent groups")
            << QList<int>{1, 1, 2, 2, 1} << QStringList{"A1:E1", "A2:E2", "A3:B3", "C3:D3"}
            << QStringList{"A3", "C3", "E3"};
    }
    void groupCaptions()
    {
        QFETCH(QList<int>, indexes);
        QFETCH(QStringList, merges);
        QFETCH(QStringList, captioned);
        QList<ExportColumn> columns;
        QStringList fields;
        for (int i = 0; i < indexes.size(); ++i) {
            columns << column(QStringLiteral("c%1").arg(i), true, true);
            columns.last().indexMerge = indexes[i];
            columns.last().captionMerge = QStringLiteral("گروه %1").arg(indexes[i]);
            fields << QStringLiteral("%1 AS c%1").arg(i);
        }
        ExportLayout layout;
        layout.groupCaptions = true;
        const QJsonObject s = exported("SELECT " + fields.join(", "), columns, layout);
        QCOMPARE(fMerges(s), merges);
        for (const QString &cell : captioned) {
            const QJsonObject c = fCell(s, cell);
            QVERIFY(c.value("v").toString().startsWith(QStringLiteral("گروه ")));
            QCOMPARE(c.value("h").toString(), QStringLiteral("center"));
            QCOMPARE(c.value("fill").toString(), Grey);
            QCOMPARE(c.value("border").toString(), QStringLiteral("thin"));
        }
        // Everything below moves down a row: captions in 4, the record in 5, totals in 7.
        QCOMPARE(fCell(s, "B4").value("v").toString(), QStringLiteral("C1"));
        QCOMPARE(fCell(s, "B5").value("v").toDouble(), 1.0);
        QCOMPARE(fCell(s, "B7").value("v").toDouble(), 1.0);
        QCOMPARE(fCell(s, "A7").value("v").toString(), TotalCaption);
    }

    void wideReports_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<QString>("merge");
        QTest::newRow("27") << 27 << "A1:AA1";
        QTest::newRow("52") << 52 << "A1:AZ1";
    }
    void wideReports()
    {
        QFETCH(int, count);
        QFETCH(QString, merge);
        QList<ExportColumn> columns;
        QStringList fields;
        for (int i = 0; i < count; ++i) {
            columns << column(QStringLiteral("c%1").arg(i));
            fields << QStringLiteral("%1 AS c%1").arg(i);
        }
        QCOMPARE(fMerges(exported("SELECT " + fields.join(", "), columns)).first(), merge);
    }

    void starredCaptions()
    {
        QList<ExportColumn> columns{column("a"), column("b")};
        columns[0].caption = QStringLiteral("*مبلغ");
        columns[1].caption = QStringLiteral("a*b*c");
        const QJsonObject s = exported(QStringLiteral("SELECT 1 AS a, 2 AS b"), columns);
        QCOMPARE(fCell(s, "A3").value("v").toString(), QStringLiteral("مبلغ"));
        QCOMPARE(fCell(s, "A3").value("color").toString(), QStringLiteral("FFFF0000"));
        QCOMPARE(fCell(s, "B3").value("v").toString(), QStringLiteral("ab*c"));
    }

    void missingFieldRefused()
    {
        DataSet data;
        data.setSql(QStringLiteral("SELECT 1 AS a"));
        data.open();
        XlsxSheet sheet;
        QString error;
        QVERIFY(!fBuildExportSheet(data, {column("a"), column("nothing")}, {}, sheet, error));
        QCOMPARE(error, QStringLiteral("nothing"));
    }

    void plainList()
    {
        DataSet data;
        data.setSql(
            QStringLiteral("SELECT * FROM (VALUES ('x', 1250.5000::numeric(19,4)), ('y', NULL)) AS t(a, b)"));
        data.open();
        XlsxSheet sheet;
        QString error;
        QVERIFY(fBuildPlainSheet(data, {column("a"), column("b")}, QStringLiteral("عنوان"), sheet, error));
        sheet.name = QStringLiteral("P");
        const QJsonObject s = fSheet(fReadBack(write(book({sheet}))), 0);
        QCOMPARE(fMerges(s), QStringList{"A1:B1"});
        QCOMPARE(fCell(s, "A1").value("v").toString(), QStringLiteral("عنوان"));
        QCOMPARE(fCell(s, "A1").value("color").toString(), QStringLiteral("FFFF0000"));
        QVERIFY(fCell(s, "A1").value("wrap").toBool());
        QCOMPARE(fCell(s, "B3").value("v").toString(), QStringLiteral("B"));
        QCOMPARE(fCell(s, "B3").value("color").toString(), QStringLiteral("FF008000"));
        QCOMPARE(fCell(s, "B3").value("fill").toString(), QStringLiteral("FFDDDDDD"));
        QCOMPARE(fCell(s, "B3").value("border").toString(), QStringLiteral("hair"));
        QCOMPARE(fCell(s, "B4").value("v").toDouble(), 1250.5);
        QCOMPARE(fCell(s, "A5").value("v").toString(), QStringLiteral("y"));
        QVERIFY(fCell(s, "B5").value("v").isNull());
    }

    void modelAsShown()
    {
        QStandardItemModel model(2, 2);
        model.setHorizontalHeaderLabels({QStringLiteral("شعبه"), QStringLiteral("جمع")});
        model.setItem(0, 0, new QStandardItem(QStringLiteral("تهران")));
        model.setData(model.index(0, 1), 1500.25);
        model.setItem(1, 0, new QStandardItem(QStringLiteral("012")));
        XlsxSheet sheet = fBuildModelSheet(model);
        sheet.name = QStringLiteral("Pivot");
        const QJsonObject s = fSheet(fReadBack(write(book({sheet}))), 0);
        QCOMPARE(fCell(s, "B1").value("v").toString(), QStringLiteral("جمع"));
        QCOMPARE(fCell(s, "A2").value("v").toString(), QStringLiteral("تهران"));
        QCOMPARE(fCell(s, "B2").value("v").toDouble(), 1500.25);
        QCOMPARE(fCell(s, "A3").value("v").toString(), QStringLiteral("012"));
    }
};

QTEST_MAIN(tst_XlsxWriter)
#include "tst_xlsxwriter.moc"
