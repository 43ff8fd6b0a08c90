#include "PdfText.h"
#include "TestDatabase.h"
#include "XlsxCheck.h"
#include "data/DataSet.h"
#include "data/Session.h"
#include "forms/ScriptedResponder.h"
#include "report/ReportEditor.h"
#include "report/ReportEngine.h"
#include "report/ReportPreview.h"
#include "report/ReportTemplate.h"
#include "text/Unit_SolarDate.h"

#include <QApplication>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QFontMetricsF>
#include <QImage>
#include <QPlainTextEdit>
#include <QPrintPreviewWidget>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

namespace {

// A template of one page without margins, paperPixels high, holding the bands.
QByteArray fReport(const QString &bands, double paperPixels = 100)
{
    return QStringLiteral(R"(<?xml version="1.0" encoding="utf-8"?>
<TfrxReport Version="4.0" ScriptLanguage="PascalScript" ScriptText.Text="begin DeleteFile('x') end.">
  <Datasets><item DataSet="frxDBDataset" DataSetName="frxDBDataset"/></Datasets>
  <TfrxADOQuery Name="OwnQuery" SQL.Text="DROP TABLE Tbl_Main_DefineUser"/>
  <TfrxReportPage Name="Page1" PaperWidth="100" PaperHeight="%1" LeftMargin="0" RightMargin="0"
      TopMargin="0" BottomMargin="0">%2</TfrxReportPage>
</TfrxReport>)")
        .arg(paperPixels / ReportPixelsPerMm)
        .arg(bands)
        .toUtf8();
}

QString fMemo(const QString &name, const QString &text, const QString &extra = {})
{
    QString escaped = text.toHtmlEscaped();
    return QStringLiteral(
               R"(<TfrxMemoView Name="%1" Left="0" Top="0" Width="300" Height="20" %3 Text="%2"/>)")
        .arg(name, escaped, extra);
}

QString fBand(const QString &kind, double top, double height, const QString &objects,
              const QString &extra = {})
{
    return QStringLiteral(R"(<%1 Name="%1_%2" Top="%2" Height="%3" %5>%4</%1>)")
        .arg(kind)
        .arg(top)
        .arg(height)
        .arg(objects, extra);
}

QString fMaster(const QString &objects, const QString &dataSet = QStringLiteral("frxDBDataset"))
{
    return QStringLiteral(
               R"(<TfrxMasterData Name="MasterData1" Top="50" Height="20" DataSet="%1" DataSetName="%1">%2</TfrxMasterData>)")
        .arg(dataSet, objects);
}

} // namespace

class tst_ReportEngine : public QObject
{
    Q_OBJECT

    QTemporaryDir folder;
    QString shippedFolder;
    DataSet rows;
    DataSet header;

    void writeTemplate(const QString &name, const QByteArray &xml)
    {
        QFile file(folder.filePath(name));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(xml);
    }

    void open(DataSet &data, const QString &sql)
    {
        data.close();
        data.setSql(sql);
        data.open();
    }

    // Five rows: Name "ردیف n", Amount n * 1000.5 (n = 1..5), Code n.
    void openRows()
    {
        open(rows,
             QStringLiteral("SELECT n AS Code, 'ردیف ' || n AS Name, (n * 1000.5)::numeric(19,4) AS Amount "
                            "FROM generate_series(1, 5) n ORDER BY n"));
    }

private Q_SLOTS:
    void initTestCase()
    {
        TestDatabase::pCreate();
        shippedFolder = qEnvironmentVariable("TARVANEL_REPORTS");
        qputenv("TARVANEL_REPORTS", folder.path().toLocal8Bit());
        openRows();
        open(header, QStringLiteral("SELECT 'سند [ویژه]' AS Title, 42 AS No"));
        ScriptedResponder::start();
    }

    void cleanupTestCase()
    {
        ScriptedResponder::stop();
        rows.close();
        header.close();
        TestDatabase::pDrop();
    }

    void readsTheLayout()
    {
        ReportTemplate t;
        const QString memo = QStringLiteral(
            R"(<TfrxMemoView Name="Memo1" Left="10.5" Top="2" Width="100" Height="18" Color="255" Font.Color="16711680"
                Font.Height="-16" Font.Name="Nazli" Font.Style="5" Frame.Typ="9" Frame.Width="2" HAlign="haRight"
                VAlign="vaCenter" RTLReading="True" WordWrap="False" DisplayFormat.FormatStr="%2.0n"
                DisplayFormat.Kind="fkNumeric" Text="a&#13;&#10;b"/>
               <TfrxLineView Name="Line1" Left="0" Top="5" Width="50" Height="0" Frame.Typ="4"/>
               <TfrxShapeView Name="Shape1" Shape="skEllipse" Width="5" Height="5"/>
               <TfrxUnknownView Name="Other"/>)");
        QVERIFY(t.load(fReport(fBand(QStringLiteral("TfrxPageFooter"), 90, 20, {}) +
                               fBand(QStringLiteral("TfrxReportTitle"), 10, 30, memo))));
        QCOMPARE(t.pages.size(), size_t(1));
        const ReportPage &page = t.pages[0];
        QCOMPARE(page.bands.size(), size_t(2));
        QCOMPARE(page.bands[0].kind, ReportBandKind::ReportTitle); // ordered by position
        QCOMPARE(page.bands[0].objects.size(), size_t(3));
        const ReportObject &o = page.bands[0].objects[0];
        QCOMPARE(o.rect, QRectF(10.5, 2, 100, 18));
        QCOMPARE(o.fill, QColor(255, 0, 0)); // BGR
        QCOMPARE(o.fontColor, QColor(0, 0, 255));
        QCOMPARE(o.fontPixels, 16);
        QCOMPARE(o.fontName, QStringLiteral("Nazli"));
        QVERIFY(o.bold && !o.italic && o.underline);
        QCOMPARE(o.frameSides, FrameLeft | FrameBottom);
        QCOMPARE(o.frameWidth, 2.0);
        QCOMPARE(o.hAlign, Qt::AlignRight);
        QCOMPARE(o.vAlign, Qt::AlignVCenter);
        QVERIFY(o.rightToLeft && !o.wordWrap);
        QCOMPARE(o.text, QStringLiteral("a\nb"));
        QCOMPARE(page.bands[0].objects[1].kind, ReportObjectKind::Line);
        QVERIFY(page.bands[0].objects[2].ellipse);
        QVERIFY(t.object(QStringLiteral("memo1"))); // names as the designer's, in any letter case
        QVERIFY(!t.object(QStringLiteral("Other")));
    }

    void refusesWhatIsNoTemplate_data()
    {
        QTest::addColumn<QByteArray>("xml");
        QTest::newRow("another root") << QByteArray("<html><body/></html>");
        QTest::newRow("broken") << QByteArray("<TfrxReport><TfrxReportPage></TfrxReport>");
        QTest::newRow("empty") << QByteArray();
    }
    void refusesWhatIsNoTemplate()
    {
        QFETCH(QByteArray, xml);
        ReportTemplate t;
        QString error;
        QVERIFY(!t.load(xml, &error));
        QVERIFY(!error.isEmpty());
        QVERIFY(t.isEmpty());
    }

    void printsExpressions_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("format");
        QTest::addColumn<QString>("expected");
        const QString numeric =
            QStringLiteral(R"(DisplayFormat.Kind="fkNumeric" DisplayFormat.FormatStr="%1")");
        QTest::newRow("field") << R"(نام: [frxDBDataset."Name"])" << QString() << "نام: ردیف 1";
        QTest::newRow("field in brackets") << R"([<frxDBDataset."Code">])" << QString() << "1";
        QTest::newRow("second dataset") << R"([frxDBDataset_One."Title"])" << QString() << "سند [ویژه]";
        QTest::newRow("sum with groups")
            << R"([SUM(<frxDBDataset."Amount">,MasterData1)])" << numeric.arg("%2.0n")
            << "15,008"; // 15007.5 rounds half away from zero
        QTest::newRow("sum two decimals")
            << R"([SUM(<frxDBDataset."Amount">,MasterData1)])" << numeric.arg("%2.2f") << "15007.50";
        QTest::newRow("picture") << R"([SUM(<frxDBDataset."Amount">)])" << numeric.arg("#,##0.0")
                                 << "15,007.5";
        QTest::newRow("max") << R"([MAX(<frxDBDataset."Amount">,MasterData1)])" << numeric.arg("%2.1f")
                             << "5002.5";
        QTest::newRow("count") << "[COUNT(MasterData1)] ردیف" << QString() << "5 ردیف";
        QTest::newRow("unknown field") << R"([frxDBDataset."Nothing"])" << QString() << "";
        QTest::newRow("script prints nothing") << "a[DeleteFile('x')]b" << QString() << "ab";
        QTest::newRow("unclosed bracket") << "a [b" << QString() << "a [b";
    }
    void printsExpressions()
    {
        QFETCH(QString, text);
        QFETCH(QString, format);
        QFETCH(QString, expected);
        writeTemplate(QStringLiteral("Rep_Test_Expr.fr3"),
                      fReport(fBand(QStringLiteral("TfrxReportSummary"), 80, 20,
                                    fMemo(QStringLiteral("Memo_Test"), text, format)) +
                                  fMaster({}),
                              2000));
        ReportEngine report;
        QVERIFY(report.loadTemplate(QStringLiteral("Rep_Test_Expr")));
        report.setDataSet(ReportDataSetFirst, &rows);
        report.setDataSet(ReportDataSetSecond, &header);
        rows.setRecNo(1);
        QCOMPARE(report.prepare(), 1);
        QCOMPARE(report.pageTexts(0).value(0), expected);
    }

    void breaksPages()
    {
        // 90 px pages: the title, the repeated header and the page footer leave room for one row on the
        // first page and two on the others.
        const QString title = fBand(QStringLiteral("TfrxReportTitle"), 0, 20,
                                    fMemo(QStringLiteral("T"), QStringLiteral("عنوان")));
        const QString head =
            fBand(QStringLiteral("TfrxHeader"), 30, 20, fMemo(QStringLiteral("H"), QStringLiteral("سر ستون")),
                  QStringLiteral(R"(ReprintOnNewPage="True")"));
        const QString master =
            fMaster(fMemo(QStringLiteral("R"), QStringLiteral(R"([Line#]:[frxDBDataset."Code"])")));
        const QString pageFooter =
            fBand(QStringLiteral("TfrxPageFooter"), 90, 20,
                  fMemo(QStringLiteral("F"),
                        QStringLiteral(R"([Page#]/[TotalPages#] [SUM(<frxDBDataset."Code">,MasterData1)])")));
        writeTemplate(QStringLiteral("Rep_Test_Pages.fr3"), fReport(title + head + master + pageFooter, 90));
        ReportEngine report;
        QVERIFY(report.loadTemplate(QStringLiteral("Rep_Test_Pages")));
        report.setDataSet(ReportDataSetFirst, &rows);
        rows.setRecNo(4);
        QCOMPARE(report.prepare(), 3);
        QCOMPARE(report.pageTexts(0), QStringList({"عنوان", "سر ستون", "1:1", "1/3 1"}));
        QCOMPARE(report.pageTexts(1), QStringList({"سر ستون", "2:2", "3:3", "2/3 5"}));
        QCOMPARE(report.pageTexts(2), QStringList({"سر ستون", "4:4", "5:5", "3/3 9"}));
        QCOMPARE(rows.recNo(), 4); // the caller's row stays
    }

    // A group header opens each run of rows with one value of its condition, the group footer closes it
    // with the fields of the run's last row.
    void printsGroups_data()
    {
        QTest::addColumn<bool>("newPage");
        QTest::addColumn<QList<QStringList>>("pages");
        QTest::newRow("one page") << false
                                  << QList<QStringList>{{"G0", "1", "2", "F2", "G1", "3", "4", "5", "F5"}};
        QTest::newRow("a page per group")
            << true << QList<QStringList>{{"G0", "1", "2", "F2"}, {"G1", "3", "4", "5", "F5"}};
    }
    void printsGroups()
    {
        QFETCH(bool, newPage);
        QFETCH(QList<QStringList>, pages);
        const QString group =
            fBand(QStringLiteral("TfrxGroupHeader"), 30, 20,
                  fMemo(QStringLiteral("G"), QStringLiteral(R"(G[frxDBDataset."Grp"])")),
                  QStringLiteral(R"(Condition="frxDBDataset.&#34;Grp&#34;" StartNewPage="%1")")
                      .arg(newPage ? "True" : "False"));
        const QString master =
            fMaster(fMemo(QStringLiteral("R"), QStringLiteral(R"([frxDBDataset."Code"])")));
        const QString footer = fBand(QStringLiteral("TfrxGroupFooter"), 80, 20,
                                     fMemo(QStringLiteral("F"), QStringLiteral(R"(F[frxDBDataset."Code"])")));
        writeTemplate(QStringLiteral("Rep_Test_Groups.fr3"), fReport(group + master + footer, 1000));
        DataSet grouped;
        open(grouped,
             QStringLiteral("SELECT n AS Code, n / 3 AS Grp FROM generate_series(1, 5) n ORDER BY n"));
        ReportEngine report;
        QVERIFY(report.loadTemplate(QStringLiteral("Rep_Test_Groups")));
        report.setDataSet(ReportDataSetFirst, &grouped);
        QCOMPARE(report.prepare(), int(pages.size()));
        for (int page = 0; page < pages.size(); ++page)
            QCOMPARE(report.pageTexts(page), pages.at(page));
    }

    void readsTemplatesFromTheFolderOnly_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("loads");
        QTest::newRow("name") << "Rep_Test_Folder" << true;
        QTest::newRow("stored windows path") << R"(C:\Reports\Old\Rep_Test_Folder.fr3)" << true;
        QTest::newRow("absolute path elsewhere") << "/tmp/elsewhere/Rep_Test_Folder.fr3" << true;
        QTest::newRow("climbing") << "../Rep_Test_Folder" << true;
        QTest::newRow("outside the folder") << "../../etc/passwd" << false;
        QTest::newRow("parent") << ".." << false;
    }
    void readsTemplatesFromTheFolderOnly()
    {
        QFETCH(QString, name);
        QFETCH(bool, loads);
        writeTemplate(QStringLiteral("Rep_Test_Folder.fr3"), fReport({}));
        ReportEngine report;
        QCOMPARE(report.loadTemplate(name), loads);
        if (loads) QCOMPARE(report.fileName(), folder.filePath(QStringLiteral("Rep_Test_Folder.fr3")));
    }

    void helpersChangeOnlyTheirKind()
    {
        const QString objects =
            fMemo(QStringLiteral("Memo_CompanyName"), QStringLiteral("[frxDBDataset.\"Name\"]")) +
            QStringLiteral(R"(<TfrxShapeView Name="Shape_Back" Width="5" Height="5"/>)");
        writeTemplate(QStringLiteral("Rep_Test_Helpers.fr3"),
                      fReport(fBand(QStringLiteral("TfrxReportTitle"), 0, 20, objects)));
        ReportEngine report;
        QVERIFY(report.loadTemplate(QStringLiteral("Rep_Test_Helpers")));
        report.setDataSet(ReportDataSetFirst, &rows);
        rows.setRecNo(1); // outside a data band a field prints the current row
        QVERIFY(!fReportMemoText(report, QStringLiteral("Memo_None"), QStringLiteral("x")));
        QVERIFY(!fReportMemoText(report, QStringLiteral("Shape_Back"), QStringLiteral("x")));
        QVERIFY(!fReportShapeColor(report, QStringLiteral("Memo_CompanyName"), Qt::red));
        report.prepare();
        QCOMPARE(report.pageTexts(0), QStringList({"ردیف 1"}));

        // A text from the program prints as it stands, brackets and all.
        QVERIFY(
            fReportMemoText(report, QStringLiteral("memo_companyname"), QStringLiteral("  شرکت [الف]  ")));
        report.prepare();
        QCOMPARE(report.pageTexts(0), QStringList({"شرکت [الف]"}));
        QVERIFY(fReportMemoField(report, QStringLiteral("Memo_CompanyName"), QStringLiteral("Code")));
        report.prepare();
        QCOMPARE(report.pageTexts(0), QStringList({"1"}));
        QVERIFY(fReportMemoVisible(report, QStringLiteral("Memo_CompanyName"), false));
        report.prepare();
        QVERIFY(report.pageTexts(0).isEmpty());
        QVERIFY(fReportShapeColor(report, QStringLiteral("Shape_Back"), Qt::red));
        QCOMPARE(report.layout().object(QStringLiteral("Shape_Back"))->fill, QColor(Qt::red));
    }

    void memoReading_data()
    {
        QTest::addColumn<int>("inputType");
        QTest::addColumn<bool>("rightToLeft");
        for (int type : {0, 4, 7})
            QTest::addRow("type %d", type) << type << true;
        for (int type : {5, 6})
            QTest::addRow("type %d", type) << type << false;
    }
    void memoReading()
    {
        QFETCH(int, inputType);
        QFETCH(bool, rightToLeft);
        ReportObject memo;
        pReportMemoReading(memo, inputType);
        QCOMPARE(memo.rightToLeft, rightToLeft);
    }

    // Every shipped template reads without an error, so no print of the program meets a broken file.
    void shippedTemplatesLoad()
    {
        QVERIFY2(!shippedFolder.isEmpty(), "TARVANEL_REPORTS names the shipped templates");
        const QStringList files = QDir(shippedFolder).entryList({QStringLiteral("*.fr3")}, QDir::Files);
        QVERIFY(!files.isEmpty());
        for (const QString &file : files) {
            ReportTemplate layout;
            QString error;
            QVERIFY2(layout.loadFile(QDir(shippedFolder).filePath(file), &error),
                     qPrintable(file + u": " + error));
        }
    }

    // Every shipped list template printed over a row that fills its fields: an independent reader finds
    // the row's Persian name, and its amounts with their thousands grouped; a Persian template reads right
    // to left in every memo.
    void shippedTemplatePrints_data()
    {
        QTest::addColumn<QString>("name");
        for (const QString &file :
             QDir(shippedFolder).entryList({QStringLiteral("*.fr3")}, QDir::Files, QDir::Name))
            QTest::newRow(qPrintable(file)) << QFileInfo(file).completeBaseName();
    }
    void shippedTemplatePrints()
    {
        QFETCH(QString, name);
        ReportTemplate layout;
        QVERIFY(layout.loadFile(QDir(shippedFolder).filePath(name + QStringLiteral(".fr3"))));
        static const QRegularExpression field(QStringLiteral("\\[frxDBDataset\\.\"(\\w+)\"\\]"));
        static const QRegularExpression persian(QStringLiteral("[\\x{0600}-\\x{06FF}]"));
        QMap<QString, bool> fields; // by name: an amount
        for (const ReportPage &page : layout.pages)
            for (const ReportBand &band : page.bands)
                for (const ReportObject &object : band.objects) {
                    if (object.kind != ReportObjectKind::Memo) continue;
                    if (object.text.contains(persian)) QVERIFY2(object.rightToLeft, qPrintable(object.name));
                    if (band.kind != ReportBandKind::MasterData) continue;
                    for (auto m = field.globalMatch(object.text); m.hasNext();) {
                        const QString f = m.next().captured(1);
                        fields[f] = fields.value(f) || object.formatKind == QLatin1String("fkNumeric");
                    }
                }
        if (fields.isEmpty()) QSKIP("prints no list");
        const QString shownName = QStringLiteral("حساب نمونه");
        QStringList columns;
        for (auto f = fields.cbegin(); f != fields.cend(); ++f)
            columns << (f.value() ? QStringLiteral("1234567.5::numeric(19,4) AS %1")
                                  : QStringLiteral("'%2'::text AS %1").arg(QStringLiteral("%1"), shownName))
                           .arg(f.key());
        DataSet row;
        open(row, QStringLiteral("SELECT ") + columns.join(QStringLiteral(", ")));
        qputenv("TARVANEL_REPORTS", shippedFolder.toLocal8Bit());
        ReportEngine report;
        QVERIFY(report.loadTemplate(name));
        qputenv("TARVANEL_REPORTS", folder.path().toLocal8Bit());
        report.setDataSet(ReportDataSetFirst, &row);
        const QString pdf = folder.filePath(name + QStringLiteral(".pdf"));
        QVERIFY(report.exportPdf(pdf));
        const QString text = fPdfText(pdf);
        QVERIFY2(text.contains(fFoldedText(shownName)) || !fields.values().contains(false), qPrintable(text));
        if (fields.values().contains(true))
            QVERIFY2(text.contains(QRegularExpression(QStringLiteral("1,234,56[78]"))), qPrintable(text));
    }

    // The shipped template printed to PDF, read back by an independent reader.
    void shippedTemplateToPdf()
    {
        QVERIFY2(!shippedFolder.isEmpty(), "TARVANEL_REPORTS names the shipped templates");
        qputenv("TARVANEL_REPORTS", shippedFolder.toLocal8Bit());
        ReportEngine report;
        QString error;
        QVERIFY2(report.loadTemplate(QStringLiteral("Form_Main_Geography"), &error), qPrintable(error));
        qputenv("TARVANEL_REPORTS", folder.path().toLocal8Bit());
        DataSet geography;
        geography.setSql(
            QStringLiteral("SELECT * FROM (VALUES ('01', 'تهران'), ('02', 'اصفهان')) g (Code, Name)"));
        geography.open();
        report.setDataSet(ReportDataSetFirst, &geography);
        const QString company = QStringLiteral("شرکت نمونه");
        const QString today = fGregorianToSolar(QDate::currentDate());
        QVERIFY(fReportMemoText(report, QStringLiteral("Memo_CompanyName"), company));
        QVERIFY(fReportMemoText(report, QStringLiteral("Memo_DayDate"), today));
        const QString pdf = folder.filePath(QStringLiteral("geography.pdf"));
        QVERIFY(report.exportPdf(pdf));
        const QString text = fPdfText(pdf);
        for (const QString &shown :
             {company, today, QStringLiteral("موقعيت هاي جغرافيايي"), QStringLiteral("اصفهان")})
            QVERIFY2(text.contains(fFoldedText(shown)), qPrintable(text));
    }

    // The preview's three files, each through the Persian save dialog. 90 px pages: the title and three
    // rows on the first page, two rows on the second.
    void previewExports_data()
    {
        QTest::addColumn<QString>("suffix");
        QTest::newRow("pdf") << "pdf";
        QTest::newRow("workbook") << "xlsx";
        QTest::newRow("pictures") << "png";
    }
    void previewExports()
    {
        QFETCH(QString, suffix);
        const QString memo = QStringLiteral(
            "<TfrxMemoView Name=\"%1\" Left=\"%2\" Width=\"100\" Height=\"20\" %3 Text=\"%4\"/>");
        const QString rtl = QStringLiteral("RTLReading=\"True\" HAlign=\"haRight\"");
        const QString title =
            fBand(QStringLiteral("TfrxReportTitle"), 0, 20,
                  memo.arg(QStringLiteral("T"), QStringLiteral("200"),
                           rtl + QStringLiteral(" Font.Style=\"1\""), QStringLiteral("گزارش آزمایشی")));
        const QString master = fMaster(
            memo.arg(QStringLiteral("N"), QStringLiteral("200"), rtl + QStringLiteral(" Frame.Typ=\"15\""),
                     QStringLiteral("[frxDBDataset.&quot;Name&quot;]")) +
            memo.arg(QStringLiteral("A"), QStringLiteral("0"),
                     QStringLiteral("DisplayFormat.Kind=\"fkNumeric\" DisplayFormat.FormatStr=\"%2.2n\""),
                     QStringLiteral("[frxDBDataset.&quot;Amount&quot;]")));
        writeTemplate(QStringLiteral("Rep_Test_Export.fr3"), fReport(title + master, 90));
        ReportEngine report;
        QVERIFY(report.loadTemplate(QStringLiteral("Rep_Test_Export")));
        report.setDataSet(ReportDataSetFirst, &rows);
        ReportPreview preview(report);
        QAction *action = suffix == QLatin1String("pdf")    ? preview.AclSavePdf
                          : suffix == QLatin1String("xlsx") ? preview.AclExportExcel
                                                            : preview.AclExportPicture;
        const QString chosen = folder.filePath(QStringLiteral("export-") + suffix);
        ScriptedResponder::clear();
        ScriptedResponder::queueAnswer(chosen); // typed without the suffix
        action->trigger();
        const QList<ShownDialog> shown = ScriptedResponder::shown();
        QCOMPARE(shown.size(), 1);
        QCOMPARE(shown[0].kind, QStringLiteral("SaveDialog"));
        QVERIFY(shown[0].text.endsWith(QStringLiteral("/Rep_Test_Export.") + suffix));
        const QString path = chosen + u'.' + suffix;
        if (suffix == QLatin1String("pdf")) {
            const QString text = fPdfText(path);
            for (const QString &printed : {QStringLiteral("گزارش آزمایشی"), QStringLiteral("ردیف 5")})
                QVERIFY2(text.contains(fFoldedText(printed)), qPrintable(text));
        } else if (suffix == QLatin1String("xlsx")) {
            const QJsonObject sheet = XlsxCheck::fReadBack(path)[QStringLiteral("sheets")][0].toObject();
            QVERIFY(sheet[QStringLiteral("rtl")].toBool());
            const QJsonObject cells = sheet[QStringLiteral("cells")].toObject();
            // Right to left: the rightmost memos fill column A; the second page goes on below the first.
            QCOMPARE(cells[QStringLiteral("A1")][QStringLiteral("v")].toString(),
                     QStringLiteral("گزارش آزمایشی"));
            QVERIFY(cells[QStringLiteral("A1")][QStringLiteral("bold")].toBool());
            QCOMPARE(cells[QStringLiteral("A2")][QStringLiteral("v")].toString(), QStringLiteral("ردیف 1"));
            QCOMPARE(cells[QStringLiteral("A2")][QStringLiteral("border")].toString(),
                     QStringLiteral("thin"));
            QCOMPARE(cells[QStringLiteral("A6")][QStringLiteral("v")].toString(), QStringLiteral("ردیف 5"));
            QCOMPARE(cells[QStringLiteral("B6")][QStringLiteral("v")].toDouble(), 5002.5);
            QCOMPARE(cells[QStringLiteral("B6")][QStringLiteral("fmt")].toString(),
                     QStringLiteral("#,##0.00"));
            QVERIFY(!cells.contains(QStringLiteral("A7")));
        } else {
            QVERIFY(!QFile::exists(path)); // two pages: one picture each
            for (int page : {1, 2}) {
                const QImage picture(chosen + QStringLiteral("_%1.png").arg(page));
                QCOMPARE(picture.size(), QSize(591, 141)); // 100 mm by 90 px at 150 dots per inch
                QVERIFY(picture.pixelColor(0, 0) == Qt::white);
            }
        }
    }

    // The preview shows a right-to-left line as printed: a Persian title with a date keeps its words joined,
    // the space before the date and its right edge, level with a line of the words alone.
    void previewKeepsMixedLines()
    {
        const QString memo = QStringLiteral("<TfrxMemoView Name=\"%1\" Left=\"10\" Top=\"%2\" Width=\"340\" "
                                            "Height=\"40\" Font.Name=\"Nazli\" Font.Height=\"-32\" "
                                            "RTLReading=\"True\" HAlign=\"haRight\" Text=\"%3\"/>");
        const QString words = QStringLiteral("سال مالی منتهی به");
        writeTemplate(QStringLiteral("Rep_Test_Mixed.fr3"),
                      fReport(fBand(QStringLiteral("TfrxReportTitle"), 0, 100,
                                    memo.arg(QStringLiteral("M1"), QStringLiteral("0"),
                                             words + QStringLiteral(" 1405/12/29")) +
                                        memo.arg(QStringLiteral("M2"), QStringLiteral("50"), words)),
                              100));
        ReportEngine report;
        QVERIFY(report.loadTemplate(QStringLiteral("Rep_Test_Mixed")));
        ReportPreview preview(report);
        preview.resize(1000, 600);
        preview.show();
        preview.Preview->updatePreview();
        preview.Preview->fitToWidth();
        QApplication::processEvents();
        const QImage shown = preview.Preview->grab().toImage();
        // The page: the white run across the middle of the picture.
        const int middle = shown.height() / 2;
        int left = 0, right = shown.width() - 1;
        while (left < right && shown.pixelColor(left, middle) != Qt::white)
            ++left;
        while (right > left && shown.pixelColor(right, middle) != Qt::white)
            --right;
        // Its top and bottom at its edge, left of the memos.
        int top = middle, bottom = middle;
        while (top > 0 && qGray(shown.pixel(left + 2, top - 1)) > 200)
            --top;
        while (bottom + 1 < shown.height() && qGray(shown.pixel(left + 2, bottom + 1)) > 200)
            ++bottom;
        // The ink's right and left edges in a band of the page (fractions of its height).
        const auto edges = [&](double from, double to) {
            int first = right, last = left;
            for (int y = top + int((bottom - top) * from); y < top + int((bottom - top) * to); ++y)
                for (int x = left; x <= right; ++x)
                    if (qGray(shown.pixel(x, y)) < 128) {
                        first = qMin(first, x);
                        last = qMax(last, x);
                    }
            return std::pair{first, last};
        };
        const auto [mixedLeft, mixedRight] = edges(0.0, 0.45);
        const auto [wordsLeft, wordsRight] = edges(0.5, 0.95);
        QVERIFY2(wordsLeft < wordsRight && mixedLeft < wordsLeft, qPrintable(QStringLiteral("%1..%2 %3..%4")
                                                                                 .arg(mixedLeft)
                                                                                 .arg(mixedRight)
                                                                                 .arg(wordsLeft)
                                                                                 .arg(wordsRight)));
        QVERIFY2(qAbs(mixedRight - wordsRight) <= 1,
                 qPrintable(QStringLiteral("%1 %2").arg(mixedRight).arg(wordsRight)));
        // Joined, the words are narrower than their letters side by side.
        QFont font(QStringLiteral("Nazli"));
        font.setPixelSize(32);
        const QFontMetricsF metrics(font);
        double letters = 0;
        for (const QChar c : words)
            letters += metrics.horizontalAdvance(c);
        const double scale = (right - left + 1) / (100 * ReportPixelsPerMm);
        QVERIFY2(wordsRight - wordsLeft < scale * (metrics.horizontalAdvance(words) + letters) / 2,
                 qPrintable(QStringLiteral("%1 wide, joined %2, letters %3")
                                .arg(wordsRight - wordsLeft)
                                .arg(scale * metrics.horizontalAdvance(words))
                                .arg(scale * letters)));
    }

    // The files of a report are offered under its caption: the one given, else the title of the window it
    // is shown over, else the template's name; what no file name takes becomes a dash. The print dialog
    // names the document so, for a file printed into.
    void offeredFileName_data()
    {
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("offered");
        QTest::newRow("caption given") << "گردش حساب"
                                       << "تنظيمات چاپ"
                                       << "گردش حساب";
        QTest::newRow("the window's title") << ""
                                            << "گزارش دفتر روزنامه قانوني"
                                            << "گزارش دفتر روزنامه قانوني";
        QTest::newRow("neither") << ""
                                 << ""
                                 << "Rep_Test_Offered";
        QTest::newRow("characters no file name takes") << " سود/زیان: ۱۴۰۳? "
                                                       << ""
                                                       << "سود-زیان- ۱۴۰۳-";
    }
    void offeredFileName()
    {
        QFETCH(QString, caption);
        QFETCH(QString, window);
        QFETCH(QString, offered);
        writeTemplate(QStringLiteral("Rep_Test_Offered.fr3"), fReport(fMaster({}), 90));
        ReportEngine report;
        QVERIFY(report.loadTemplate(QStringLiteral("Rep_Test_Offered")));
        report.setCaption(caption);
        QWidget owner;
        owner.setWindowTitle(window);
        ReportPreview preview(report, &owner);
        ScriptedResponder::clear();
        preview.AclSavePdf->trigger();
        report.print(&owner);
        const QList<ShownDialog> shown = ScriptedResponder::shown();
        QCOMPARE(shown.size(), 2);
        QCOMPARE(QFileInfo(shown[0].text).fileName(), offered + QStringLiteral(".pdf"));
        QCOMPARE(shown[1].kind, QStringLiteral("PrintDialog"));
        QCOMPARE(shown[1].caption, offered);
    }

    // A memo with a fill field takes each row's colour from it; a row without one keeps the memo's fill.
    void fillsEachRowFromItsField()
    {
        DataSet colours;
        open(colours,
             QStringLiteral("SELECT * FROM (VALUES (1, 255), (2, NULL), (3, 16711680)) t(Code, Colour)"
                            " ORDER BY Code"));
        const QString memo = QStringLiteral(
            R"(<TfrxMemoView Name="M" Left="0" Top="0" Width="100" Height="20" Color="65280" FillField="Colour" Text=""/>)");
        writeTemplate(
            QStringLiteral("Rep_Test_Fill.fr3"),
            fReport(
                QStringLiteral(
                    R"(<TfrxMasterData Name="MasterData1" Top="0" Height="20" DataSet="frxDBDataset" DataSetName="frxDBDataset">%1</TfrxMasterData>)")
                    .arg(memo),
                60));
        ReportEngine report;
        QVERIFY(report.loadTemplate(QStringLiteral("Rep_Test_Fill")));
        report.setDataSet(ReportDataSetFirst, &colours);
        QCOMPARE(report.prepare(), 1);
        const QString path = folder.filePath(QStringLiteral("fill.png"));
        QVERIFY(report.exportPictures(path, nullptr, nullptr, 96));
        const QImage picture(path);
        // Colours as the designer stores them, blue in the high byte: 255 is red, 16711680 blue.
        QCOMPARE(picture.pixelColor(50, 10), QColor(Qt::red));
        QCOMPARE(picture.pixelColor(50, 30), QColor(Qt::green));
        QCOMPARE(picture.pixelColor(50, 50), QColor(Qt::blue));
    }

    void editorSavesOnlyReadableTemplates()
    {
        writeTemplate(QStringLiteral("Rep_Test_Edit.fr3"), fReport({}));
        const QString path = folder.filePath(QStringLiteral("Rep_Test_Edit.fr3"));
        ReportEditor editor(path);
        QVERIFY(editor.Editor->toPlainText().contains(QStringLiteral("TfrxReportPage")));
        ScriptedResponder::clear();
        editor.Editor->setPlainText(QStringLiteral("<TfrxReport><broken"));
        QVERIFY(!editor.fSave());
        QCOMPARE(ScriptedResponder::shown().size(), 1);
        ReportTemplate kept;
        QVERIFY(kept.loadFile(path)); // the file is as it was
        const QString changed =
            QString::fromUtf8(fReport(fBand(QStringLiteral("TfrxReportTitle"), 0, 20, {})));
        editor.Editor->setPlainText(changed);
        QVERIFY(editor.fSave());
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(QString::fromUtf8(file.readAll()), changed);
    }
};

QTEST_MAIN(tst_ReportEngine)
#include "tst_reportengine.moc"
