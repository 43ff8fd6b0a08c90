#include "TestDatabase.h"
#include "controls/MyDBGrid.h"
#include "data/DataSet.h"
#include "data/Session.h"
#include "data/Unit_Sql.h"
#include "forms/ScriptedResponder.h"
#include "forms/Unit_Main_ColorChart.h"
#include "forms/Unit_Main_ExportToChart.h"
#include "forms/Unit_Main_OptionChar.h"
#include "forms/Unit_Main_PreviewChart.h"

#include <QDir>
#include <QGuiApplication>
#include <QListWidget>
#include <QPrinter>
#include <QPushButton>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <QtCharts>

namespace {
// The report's rows: the company's accounts, one row each.
const QString Report = QStringLiteral("SELECT * FROM Tbl_Test_Review WHERE Company = ?");

QStringList texts(const QListWidget *list)
{
    QStringList items;
    for (int i = 0; i < list->count(); ++i)
        items << list->item(i)->text();
    return items;
}

void select(QListWidget *list, const QString &text)
{
    list->setCurrentItem(list->findItems(text, Qt::MatchExactly).value(0));
}
} // namespace

class tst_Charts : public QObject
{
    Q_OBJECT

    QTemporaryDir dir;
    std::unique_ptr<DataSet> data;
    std::unique_ptr<TMyDBGrid> grid;
    std::unique_ptr<TForm_Main_ExportToChart> dialog;

    TColumn *addColumn(const char *field, const QString &caption)
    {
        TColumn *c = grid->Columns().Add();
        c->SetFieldName(QString::fromLatin1(field));
        c->Title().SetCaption(caption);
        return c;
    }
    void chooseSeriesAndValues(const QStringList &names, const QStringList &values)
    {
        for (const QString &name : names) {
            select(dialog->ListBox_AllItems, name);
            dialog->pAddSeries();
        }
        for (const QString &value : values) {
            select(dialog->ListBox_AllItems, value);
            dialog->pAddValue();
        }
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(dir.isValid());
        TestDatabase::pCreate();
        Session.CompanyCode = 1;
        Session.CompanyTitle = QStringLiteral("شرکت نمونه تاروانل");
        pExecSQL(QStringLiteral("CREATE TABLE Tbl_Test_Review (Company integer, Code text, Name text, "
                                "Debit numeric(19,4), Credit numeric(19,4), Secret text, Computed integer)"));
        pExecSQL(QStringLiteral(
            "INSERT INTO Tbl_Test_Review VALUES "
            "(1, '101', 'صندوق', 1500, 200, 's', 1), (1, '102', 'بانک, ملت', 800, 900, 's', 2), "
            "(1, '201', 'O''Neil', 50, 0, 's', 3), (2, '101', 'دیگر', 9, 9, 's', 4)"));
    }
    void cleanupTestCase() { TestDatabase::pDrop(); }

    void init()
    {
        ScriptedResponder::start();
        data = std::make_unique<DataSet>();
        data->setSql(Report, {1});
        data->open();
        data->setSort(QStringLiteral("Code DESC"));
        grid = std::make_unique<TMyDBGrid>();
        grid->SetDataSource(data.get());
        addColumn("Code", QStringLiteral("کد"));
        addColumn("Name", QStringLiteral("نام"));
        addColumn("Debit", QStringLiteral("بدهکار"))->SetCaptionMerge(QStringLiteral("گردش"));
        addColumn("Credit", QStringLiteral("بستانکار"))->SetCaptionMerge(QStringLiteral("گردش"));
        addColumn("Secret", QStringLiteral("پنهان"))->SetVisible(false);
        TColumn *computed = addColumn("Computed", QStringLiteral("محاسبه"));
        computed->SetVisible(false);
        computed->SetReadOnly(true);
        dialog = std::make_unique<TForm_Main_ExportToChart>();
        dialog->AddFieldToLisBox(Report, {1}, data.get(), grid.get(), QStringLiteral("مرور حسابها"));
    }
    void cleanup()
    {
        dialog.reset();
        grid.reset();
        data.reset();
        ScriptedResponder::stop();
    }

    void offeredColumns()
    {
        QCOMPARE(dialog->windowTitle(), QStringLiteral("رسم نمودار"));
        QCOMPARE(dialog->MyEdit_Title->text(), QStringLiteral("مرور حسابها"));
        QCOMPARE(texts(dialog->ListBox_AllItems),
                 QStringList({"کد", "نام", "گردش(بدهکار)", "گردش(بستانکار)", "محاسبه"}));
        QCOMPARE(dialog->ListBox_AllItems->item(2)->data(Qt::UserRole).toString(), QStringLiteral("Debit"));
    }

    // Rows in the grid's order; each series named by its name columns joined with "_", a caption with
    // "," kept whole; values in the order of the value list, which up and down change for all series.
    void seriesAndCategories()
    {
        chooseSeriesAndValues({"کد", "نام"}, {"گردش(بدهکار)", "گردش(بستانکار)"});
        QCOMPARE(dialog->fCategories(), QStringList({"گردش(بدهکار)", "گردش(بستانکار)"}));
        QList<ChartSeries> series = dialog->fSeries();
        QCOMPARE(series.size(), 3);
        QCOMPARE(series.at(0).caption, QStringLiteral("201_O'Neil"));
        QCOMPARE(series.at(1).caption, QStringLiteral("102_بانک, ملت"));
        QCOMPARE(series.at(1).values, QList<double>({800, 900}));

        dialog->ListBox_SelectCategory->setCurrentRow(1);
        dialog->pValueUp();
        dialog->pValueUp();
        QCOMPARE(dialog->fCategories(), QStringList({"گردش(بستانکار)", "گردش(بدهکار)"}));
        QCOMPARE(dialog->fSeries().at(1).values, QList<double>({900, 800}));
        dialog->pValueDown();
        dialog->pValueDown();
        QCOMPARE(dialog->fSeries().at(1).values, QList<double>({800, 900}));

        dialog->pReturnAllValues();
        QVERIFY(dialog->fCategories().isEmpty());
        QCOMPARE(texts(dialog->ListBox_AllItems), QStringList({"محاسبه", "گردش(بدهکار)", "گردش(بستانکار)"}));
        dialog->pAddAllValues();
        QCOMPARE(dialog->ListBox_AllItems->count(), 0);
        QCOMPARE(dialog->fCategories().size(), 3);
    }

    // The caller's filter and the grid's filter strip narrow the rows; typed values stay values.
    void filtersReachTheRows()
    {
        dialog->AddFieldToLisBox(Report, {1}, data.get(), grid.get(), {},
                                 FilterClause{QStringLiteral("Name <> ?"), {QStringLiteral("O'Neil")}});
        QCOMPARE(dialog->ADO_Char()->recordCount(), 2);
        dialog->AddFieldToLisBox(Report, {1}, data.get(), grid.get(), {},
                                 FilterClause{QStringLiteral("Name = ?"), {QStringLiteral("x' OR 1=1 --")}});
        QCOMPARE(dialog->ADO_Char()->recordCount(), 0);

        TColumn *debit = grid->Columns().Items(2);
        debit->SetFilterValue(QStringLiteral("100..1000"));
        debit->SetEmptyFilter(false);
        dialog->AddFieldToLisBox(Report, {1}, data.get(), grid.get(), {});
        QCOMPARE(dialog->ADO_Char()->recordCount(), 1);
        QCOMPARE(dialog->ADO_Char()->valueAt(0, QStringLiteral("Code")).toString(), QStringLiteral("102"));
    }

    void rowLimit_data()
    {
        QTest::addColumn<int>("rows");
        QTest::addColumn<bool>("drawn");
        QTest::newRow("256") << 256 << true;
        QTest::newRow("257") << 257 << false;
    }
    void rowLimit()
    {
        QFETCH(int, rows);
        QFETCH(bool, drawn);
        const QString sql =
            QStringLiteral("SELECT g AS Code, g * 2 AS Debit FROM generate_series(1, ?) g WHERE 1 = 1");
        dialog->AddFieldToLisBox(sql, {rows}, nullptr, grid.get(), {});
        chooseSeriesAndValues({"کد"}, {"گردش(بدهکار)"});
        ScriptedResponder::clear();
        dialog->AclPreviewExecute();
        QCOMPARE(bool(dialog->Form_Main_PreviewChar), drawn);
        QCOMPARE(ScriptedResponder::shownTexts().contains(
                     QStringLiteral("تعداد ستونهای  نمودار شما بیشتر از 256 است.")),
                 !drawn);
        if (drawn) QCOMPARE(dialog->Form_Main_PreviewChar->fSeriesCount(), rows);
    }

    // Every kind and sub-kind draws; a 3-D code draws its flat twin.
    void chartKinds_data()
    {
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("seriesClass");
        QTest::addColumn<bool>("polar");
        for (const ChartKind &kind : fChartKinds())
            for (int code : kind.codes) {
                const int flat = fFlatChartType(code);
                const QString type = flat <= 2    ? (flat == 0   ? "QBarSeries"
                                                     : flat == 1 ? "QStackedBarSeries"
                                                                 : "QPercentBarSeries")
                                     : flat <= 5  ? (flat == 3   ? "QHorizontalBarSeries"
                                                     : flat == 4 ? "QHorizontalStackedBarSeries"
                                                                 : "QHorizontalPercentBarSeries")
                                     : flat <= 11 ? "QLineSeries"
                                     : flat <= 17 ? "QSplineSeries"
                                     : flat <= 20 || flat == 32 || flat == 33 ? "QPieSeries"
                                     : flat <= 31 || flat == 36               ? "QAreaSeries"
                                     : flat == 34 || flat == 35               ? "QLineSeries"
                                                                              : "QSplineSeries";
                QTest::addRow("%s %d", qPrintable(kind.caption.trimmed()), code)
                    << code << type << (flat >= 34 && flat <= 38);
            }
    }
    void chartKinds()
    {
        QFETCH(int, code);
        QFETCH(QString, seriesClass);
        QFETCH(bool, polar);
        QVERIFY(!fIs3DChartType(fFlatChartType(code)));
        const QList<ChartSeries> series{{QStringLiteral("صندوق"), {1500, 200}, {}},
                                        {QStringLiteral("بانک"), {800, 900}, {}}};
        std::unique_ptr<QChart> chart(
            fBuildChart(code, {QStringLiteral("بدهکار"), QStringLiteral("بستانکار")}, series));
        QVERIFY(!chart->series().isEmpty());
        QCOMPARE(QString::fromLatin1(chart->series().first()->metaObject()->className()), seriesClass);
        QCOMPARE(chart->chartType() == QChart::ChartTypePolar, polar);
        QCOMPARE(chart->title(), Session.CompanyTitle);
    }

    // The window opens on the first 3-D column kind (drawn as clustered columns); the options panel changes
    // the kind, the colours window the series' colours.
    void chartWindow()
    {
        chooseSeriesAndValues({"نام"}, {"گردش(بدهکار)", "گردش(بستانکار)"});
        dialog->AclPreviewExecute();
        TForm_Main_PreviewChar *window = dialog->Form_Main_PreviewChar.get();
        QVERIFY(window);
        QCOMPARE(ScriptedResponder::shown().last().caption, QStringLiteral("نمايش نمودار"));
        QCOMPARE(window->fChartType(), 46);
        QVERIFY(qobject_cast<QBarSeries *>(window->fChart()->series().value(0)));

        window->Form_Main_OptionChar->pChooseSubKind(4, 0);
        QCOMPARE(window->fChartType(), 18);
        QVERIFY(qobject_cast<QPieSeries *>(window->fChart()->series().value(0)));
        window->Form_Main_OptionChar->pChooseSubKind(0, 0);

        TForm_Main_ColorChart *colors = window->Form_Main_ColorChart;
        QCOMPARE(colors->MyEdits.size(), 3);
        QCOMPARE(colors->MyEdits.at(1)->text(), QStringLiteral("بانک, ملت"));
        QCOMPARE(colors->MyEdits.at(2)->geometry(), QRect(32, 54, 307, 21));
        ScriptedResponder::queueAnswer(QStringLiteral("#ff0000"));
        colors->Panels.at(1)->click();
        QCOMPARE(window->fSeriesColor(1), QColor(Qt::red));
        auto *bars = qobject_cast<QBarSeries *>(window->fChart()->series().value(0));
        QCOMPARE(bars->barSets().at(1)->color(), QColor(Qt::red));

        ScriptedResponder::queueAnswer(QFont(QStringLiteral("Vazirmatn"), 20, QFont::Bold).toString());
        window->AclFontTitleExecute();
        QCOMPARE(window->fChart()->titleFont().pointSize(), 20);
        QVERIFY(window->fChart()->titleFont().bold());
    }

    // A chart with Persian labels, drawn offscreen and kept in the build tree for a look.
    void screenshot()
    {
        chooseSeriesAndValues({"نام"}, {"گردش(بدهکار)", "گردش(بستانکار)"});
        dialog->AclPreviewExecute();
        TForm_Main_PreviewChar *window = dialog->Form_Main_PreviewChar.get();
        window->resize(800, 560);
        window->show();
        // The options panel beside it stays whole on the screen, at its top right corner.
        const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
        QTRY_VERIFY(window->Form_Main_OptionChar->isVisible());
        const QRect panel = window->Form_Main_OptionChar->frameGeometry();
        QVERIFY2(screen.contains(panel), qPrintable(QStringLiteral("%1,%2 %3x%4 in %5,%6 %7x%8")
                                                        .arg(panel.x())
                                                        .arg(panel.y())
                                                        .arg(panel.width())
                                                        .arg(panel.height())
                                                        .arg(screen.x())
                                                        .arg(screen.y())
                                                        .arg(screen.width())
                                                        .arg(screen.height())));
        const QString path = QDir::current().absoluteFilePath(QStringLiteral("tst_charts_screenshot.png"));
        QFile::remove(path);
        ScriptedResponder::queueAnswer(path.chopped(4) + QStringLiteral(".bmp"));
        window->AclSavePictureExecute();
        QImage image(path);
        QVERIFY2(!image.isNull(), qPrintable(path));
        QVERIFY(image.width() >= 640);
        const QRgb background = image.pixel(0, 0);
        QSet<QRgb> colors;
        int drawn = 0;
        for (int y = 0; y < image.height(); y += 2)
            for (int x = 0; x < image.width(); x += 2) {
                const QRgb pixel = image.pixel(x, y);
                if (pixel != background) ++drawn;
                colors.insert(pixel);
            }
        QVERIFY2(drawn > image.width() * image.height() / 4 / 50, qPrintable(QString::number(drawn)));
        QVERIFY(colors.size() > 20);
        window->hide();
    }

    void print()
    {
        chooseSeriesAndValues({"نام"}, {"گردش(بدهکار)"});
        dialog->AclPreviewExecute();
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(dir.filePath(QStringLiteral("chart.pdf")));
        QVERIFY(dialog->Form_Main_PreviewChar->fPrint(printer));
        QCOMPARE(printer.pageLayout().orientation(), QPageLayout::Landscape);
        QFile pdf(dir.filePath(QStringLiteral("chart.pdf")));
        QVERIFY(pdf.open(QIODevice::ReadOnly));
        QVERIFY(pdf.read(4) == "%PDF");
        QVERIFY(pdf.size() > 10000);
    }
};

QTEST_MAIN(tst_Charts)
#include "tst_charts.moc"
