#include "../CostingTestSupport.h"
#include "FormMessages.h"
#include "data/DataSet.h"
#include "material/Unit_Cos_Circuit.h"
#include "report/ReportEngine.h"
#include "report/Unit_TablePrint.h"

#include <QPushButton>
#include <QStandardItemModel>

using namespace UserRoles;
using namespace CostingTest;

namespace {
constexpr int Reader = 3; // reads the station's documents
constexpr int Blind = 4;  // may read no warehouse

// A warehouse row of one document at station 9, referring to another row where `advert` is given, with its
// stock-card value.
QString fRow(int recNo, int kind, int object, const QString &qty, int advert, int advertKind,
             const QString &tot, const QString &date = "1403/02/10")
{
    return QStringLiteral("INSERT INTO Tbl_Clr_HeadDocument (Company, RecNo, DocumentNo, FiscalYear, "
                          "DocumentDate, DayNo, "
                          "IndexDocument, RNCellar, AutoPrice, IndexState, System) VALUES (1, %1, %1, "
                          "'1403/01/01', '%8', %1, "
                          "%2, 500, 0, 2, 0);"
                          "INSERT INTO Tbl_Clr_DetailDocument (Company, DRecNo, RefRecNo, Row, RNObject, "
                          "PriValue, Value, "
                          "DIndexDocument, DRNCellar, DIndexState, DDocumentDate, RNDCostCenter, "
                          "MethodsCode, RecNoAdvert, "
                          "IndexAdvert) VALUES (1, %1, %1, 1, %3, %4, %4, %2, 500, 2, '%8', 9, 1, %5, %6);"
                          "INSERT INTO Tbl_Clr_CardexObject (RecNo, Company, RNObject, RNCellar, "
                          "DocumentDate, IndexKind, "
                          "IndexDocument, RefDRecNo, Tot) VALUES (%1, 1, %3, 500, '%8', 2, %2, %1, %7);")
        .arg(recNo)
        .arg(kind)
        .arg(object)
        .arg(qty)
        .arg(advert ? QString::number(advert) : QStringLiteral("NULL"))
        .arg(advertKind ? QString::number(advertKind) : QStringLiteral("NULL"))
        .arg(tot)
        .arg(date);
}
} // namespace

// The material turnover of a station: standard figures from the product trees and the standard rates,
// actual ones from the issues against the products' receipts, every product reported (none cut at 110), the
// totals equal to an independent query; and the semi-finished items consumed out of their opening stock.
class tst_Circuit : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        pStartAllocationTest();
        QVERIFY(fRun(
            LedgerYearSql + StationChartSql +
            QStringLiteral(
                "INSERT INTO Tbl_Clr_DefineCellar (RecNo, Company, CodeCellar, NameCellar, CodeFormal) "
                "VALUES "
                "(500, 1, '101', 'انبار', '001');"
                "INSERT INTO Tbl_Clr_DefineScruple (Company, RecNo, NameScruple, IndexMeasure) VALUES (1, "
                "501, "
                "'عدد گردش', 1);"
                "INSERT INTO Tbl_Clr_DefineObject (Company, RecNo, CodeObject, NameObject, RNScruple, Each, "
                "Equal) "
                "VALUES (1, 60, '7060', 'میز', 501, 1, 1), (1, 62, '5062', 'پایه', 501, 1, 1), "
                "(1, 70, '2070', 'ورق', 501, 1, 1), (1, 71, '2071', 'پیچ', 501, 1, 1);"
                // 110 more products of one screw each, made once: 111 products in all.
                "INSERT INTO Tbl_Clr_DefineObject (Company, RecNo, CodeObject, NameObject, RNScruple, Each, "
                "Equal) "
                "SELECT 1, g, '8' || g, 'محصول ' || g, 501, 1, 1 FROM generate_series(1000, 1109) g;"
                "INSERT INTO Tbl_Por_NewProductTree (Company, id, Parent, patch, RNObject, KindOfService, "
                "RNProduct, MethodsCode, RNScruple, ConSumption, Overheadtime, ProductStatus) VALUES "
                "(1, 1, 0, '1', 60, 1, 60, 1, 501, 0, 0, 1), (1, 2, 1, '1_2', 70, 1, 60, 1, 501, 2, 10, 1), "
                "(1, 3, 1, '1_3', 71, 1, 60, 1, 501, 1, 0, 1);"
                "INSERT INTO Tbl_Por_NewProductTree (Company, id, Parent, patch, RNObject, KindOfService, "
                "RNProduct, MethodsCode, RNScruple, ConSumption, Overheadtime, ProductStatus) "
                "SELECT 1, g * 2, 0, (g * 2)::text, g, 1, g, 1, 501, 0, 0, 1 FROM generate_series(1000, "
                "1109) g "
                "UNION ALL SELECT 1, g * 2 + 1, g * 2, g * 2 || '_1', 71, 1, g, 1, 501, 1, 0, 1 "
                "FROM generate_series(1000, 1109) g;"
                "INSERT INTO Tbl_Cos_DeterminStandardFee (Company, RNPeriod, RNObject, RNScruple, "
                "StandardFee, "
                "PriStandardFee) VALUES (1, 1, 70, 501, 100, 100), (1, 1, 71, 501, 50, 50);"
                "INSERT INTO Tbl_Cos_DefineObjectStation (Company, RecNo, RNPeriod, RNStation, Stat, "
                "RNProduct, "
                "MethodCode, Row, PreductionPor, ActualProduction) VALUES (1, 1, 1, 9, 1, 60, 1, 1, 10, 8);"
                "INSERT INTO Tbl_Cos_DefineObjectStation (Company, RecNo, RNPeriod, RNStation, Stat, "
                "RNProduct, "
                "MethodCode, Row, PreductionPor, ActualProduction) SELECT 1, g, 1, 9, 1, g, 1, g, 1, 1 "
                "FROM generate_series(1000, 1109) g;") +
            // The tables' receipt; 25 sheets issued and 3 returned against it, 4 issued at the station for
            // nothing in particular (out of an opening of 100); the leg's opening of 10 (1,000), 10 more made
            // in the period, and 15 issued against the receipt.
            fRow(7, 1001, 70, "100", 0, 0, "10000", "1403/01/01") + fRow(1, 1005, 60, "8", 0, 0, "0") +
            fRow(2, 1121, 70, "25", 1, 1005, "2600") + fRow(3, 1041, 70, "3", 1, 1005, "300") +
            fRow(4, 1121, 70, "4", 0, 0, "400") + fRow(5, 1001, 62, "10", 0, 0, "1000", "1403/01/01") +
            fRow(8, 1005, 62, "10", 0, 0, "0") + fRow(6, 1121, 62, "15", 1, 1005, "1500")));
        pAddUser(Reader, QStringLiteral("خواننده"), Password, {7112, 1054, 1241, 1089, 1079, 31});
        pAddUser(Blind, QStringLiteral("نابینا"), Password, {7112});
        QVERIFY(fRun(QStringLiteral("INSERT INTO Tbl_Clr_PermissionCellar (RecNo, Company, RNCellar, UserID, "
                                    "ViewDocument, Show_Pricing) VALUES (1, 1, 500, ?, 1, 1)"),
                     {Reader}));
    }

    void cleanupTestCase() { pEndAllocationTest(); }

    // Sheets for the tables: standard (2 + 10% waste) x 10 = 22 at 100; actual 25 - 3 = 22 for 2,300;
    // consumed at the station 26, so 4 more than the products took, at 2,300 / 22 a unit: 418. Every one
    // of the 111 products is a column group, and the standard amounts add up to the independent query's.
    void materialTurnover()
    {
        pAs(Reader);
        QCOMPARE(fSeen(QStringLiteral("SELECT count(DISTINCT RNProduct) FROM dbo.Fun_Cos_Circuit(1, 1, 9)")),
                 QStringLiteral("111"));
        QCOMPARE(fSeen(QStringLiteral(
                     "SELECT string_agg(StandardQuantity::numeric(19,1) || '/' || StandardAmount::bigint "
                     "|| '/' || ActualQuantity::bigint || '/' || ActualAmount::bigint || '/' || "
                     "Consumption::bigint, ' ') FROM dbo.Fun_Cos_Circuit(1, 1, 9) WHERE RNObject = 70")),
                 QStringLiteral("22.0/2200/22/2300/26"));
        const QString independent =
            fSeen(QStringLiteral("SELECT sum(round(c.ConSumption * (1 + c.Overheadtime / 100.0) * "
                                 "s.PreductionPor * f.PriStandardFee, 0))::bigint "
                                 "FROM Tbl_Cos_DefineObjectStation s JOIN Tbl_Por_NewProductTree r ON "
                                 "r.Parent = 0 AND r.RNObject = "
                                 "s.RNProduct AND r.MethodsCode = s.MethodCode JOIN Tbl_Por_NewProductTree c "
                                 "ON c.Parent = r.id JOIN "
                                 "Tbl_Cos_DeterminStandardFee f ON f.RNObject = c.RNObject WHERE s.RNStation "
                                 "= 9 AND s.ActualProduction > 0"));
        QCOMPARE(independent, QStringLiteral("8200"));
        ScriptedResponder::clear();
        TForm_Cos_Circuit form;
        QVERIFY(!form.fApply());
        form.pSetPeriod(1, QStringLiteral("اردیبهشت"));
        form.pSetStation(9, QStringLiteral("09"), QStringLiteral("برش"));
        QVERIFY(form.fApply());
        QStandardItemModel *model = form.Model_Circuit;
        QCOMPARE(model->columnCount(), 3 + 111 * 6 + 7);
        // The sheet and screws of the trees, the leg issued against the tables' receipt though no tree names
        // it, and the footer.
        QCOMPARE(model->rowCount(), 4);
        QCOMPARE(model->item(2, 1)->text(), QStringLiteral("5062"));
        const int totals = 3 + 111 * 6;
        QStringList sheet;
        for (int i = 0; i < 7; ++i)
            sheet << model->item(0, totals + i)->text();
        QCOMPARE(model->item(0, 1)->text(), QStringLiteral("2070"));
        QCOMPARE(sheet, (QStringList{"22", "2,200", "22", "26", "2,300", "4", "418"}));
        QCOMPARE(model->item(3, totals + 1)->text().remove(u','), independent);
        QCOMPARE(model->horizontalHeaderItem(3)->text(), QStringLiteral("میز_ روش1|پیش بینی تولید"));
        // Narrowed to one product, only its materials and columns remain.
        form.pSetFilter({{60, 1}});
        QVERIFY(form.fApply());
        QCOMPARE(model->columnCount(), 3 + 6 + 7);
        // The preview prints the table as shown under its page header, every column within the page's
        // width, the titles' levels on lines of their own.
        ReportEngine report;
        DataSet rows;
        QVERIFY(fTableReport(report, rows, *model, QStringLiteral("گزارش تحلیلی حساب")));
        QCOMPARE(report.pageCount(), 1);
        const QStringList texts = report.pageTexts(0);
        QCOMPARE(texts.first(), QStringLiteral("گزارش تحلیلی حساب"));
        QVERIFY(texts.contains(model->horizontalHeaderItem(3)->text().replace(u'|', u'\n')));
        for (int c = 0; c < model->columnCount(); ++c)
            QCOMPARE(texts.count(model->item(0, c)->text()) > 0, true);
        const ReportPage &page = report.layout().pages.front();
        for (const ReportObject &cell : page.bands.back().objects)
            QVERIFY(cell.rect.left() >= 0 &&
                    cell.rect.right() <=
                        (page.paperWidth - page.leftMargin - page.rightMargin) * ReportPixelsPerMm + 0.01);
        ScriptedResponder::clear();
        form.findChild<QPushButton *>(QStringLiteral("Button_Preview"))->click();
        QCOMPARE(fShownMessages().join(u'|'), QString());
        const QList<ShownDialog> shown = ScriptedResponder::shown();
        QVERIFY(!shown.isEmpty());
        QCOMPARE(shown.last().kind, QStringLiteral("Preview"));
        QCOMPARE(shown.last().detail, QStringLiteral("1"));
        pRestoreInstallation();
    }

    // The leg: 10 in the opening worth 1,000, 15 consumed against the period's receipt, so 10 of the opening
    // at 100 a unit. A user who may read no warehouse sees no row.
    void openingWorkInProcess()
    {
        pAs(Reader);
        QCOMPARE(fSeen(QStringLiteral(
                     "SELECT string_agg(CodeObject || ':' || FSumObject::bigint || ':' || "
                     "PSumObject::bigint || ':' || FSum::bigint || ':' || FSumTot::bigint || ':' || "
                     "FTot::bigint, ' ') FROM dbo.Fun_Cos_CircuitCostBeginning(1, 1)")),
                 QStringLiteral("5062:10:15:10:100:1000"));
        TForm_Cos_CircuitCostBeginning form;
        form.vRNPeriod = 1;
        form.pRefresh();
        QCOMPARE(form.Model_Cost->rowCount(), 1);
        QCOMPARE(form.Model_Cost->item(0, 6)->text(), QStringLiteral("1,000"));
        pAs(Blind);
        QCOMPARE(fSeen(QStringLiteral("SELECT count(*) FROM dbo.Fun_Cos_CircuitCostBeginning(1, 1)")),
                 QStringLiteral("0"));
        QCOMPARE(fSeen(QStringLiteral(
                     "SELECT count(*) FROM dbo.Fun_Cos_Circuit(1, 1, 9) WHERE ActualQuantity <> 0")),
                 QStringLiteral("0"));
        pRestoreInstallation();
    }
};

QTEST_MAIN(tst_Circuit)
#include "tst_circuit.moc"
