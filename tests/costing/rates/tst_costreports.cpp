#include "../CostingTestSupport.h"
#include "TemplatePdf.h"
#include "rates/Unit_Cos_ReportCalculationFee.h"
#include "rates/Unit_Cos_ReportRealInformation.h"
#include "reports/Unit_Clr_CardexPrice.h"

#include <QAction>

#include <QTest>

using namespace UserRoles;
using namespace CostingTest;

namespace {
constexpr int Reader = 3;

// Fetches a report's lines into window 9201 and gives their count and totals (count/total/variable/fixed).
QString fReport(int form, int tag, bool actual, int product = 0)
{
    const QString result =
        fSeen(QStringLiteral("SELECT trim_scale(dbo.SP_Cos_TempOperationManager(1, 3, 9201, true, "
                             "false, true, true, ?, 0, ?, 1, 0, ?, '1403/01/01', ?, 0))::text"),
              {form, tag, product, actual});
    const QString lines = fSeen(QStringLiteral(
        "SELECT count(*) || '/' || coalesce(trim_scale(round(sum(TotalSum), 4))::text, '-') || '/' || "
        "coalesce(trim_scale(round(sum(SumVariable), 4))::text, '-') || '/' || "
        "coalesce(trim_scale(round(sum(SumFix), 4))::text, '-') FROM Tbl_Cos_TempOperation WHERE WindowTag = "
        "9201"));
    return product ? result + QLatin1Char('|') + lines : lines;
}

// The same totals straight from the station products, the rate sheets and the absorption rates.
QString fIndependent(const QString &total, const QString &variable = QStringLiteral("NULL::numeric"),
                     const QString &fix = QStringLiteral("NULL::numeric"))
{
    return fValue(
        QStringLiteral(
            "SELECT count(*) || '/' || coalesce(trim_scale(round(sum(%1), 4))::text, '-') || '/' || "
            "coalesce(trim_scale(round(sum(%2), 4))::text, '-') || '/' || "
            "coalesce(trim_scale(round(sum(%3), 4))::text, '-') FROM Tbl_Cos_DefineObjectStation s "
            "LEFT JOIN (SELECT h.RNStation, d.* FROM Tbl_Cos_StandardRateOfOneProductDetails "
            "d JOIN Tbl_Cos_StandardRateOfOneProduct h ON h.Id = d.RefId WHERE h.KindIndex = 1) w ON "
            "w.RNStation = s.RNStation AND w.RNProduct = s.RNProduct LEFT JOIN (SELECT h.RNStation, "
            "d.* FROM Tbl_Cos_StandardRateOfOneProductDetails d JOIN "
            "Tbl_Cos_StandardRateOfOneProduct h ON h.Id = d.RefId WHERE h.KindIndex = 2) o ON o.RNStation = "
            "s.RNStation AND o.RNProduct = s.RNProduct LEFT JOIN Tbl_Cos_OverheadAbsorptionRateOfStation a "
            "ON a.RNStation = s.RNStation AND a.RNPeriod = s.RNPeriod WHERE s.RNPeriod = 1")
            .arg(total, variable, fix));
}
} // namespace

// The product rate and total cost reports over 111 products at two stations: every product is listed and
// every view's totals equal an independent query of the rows they come from.
class tst_CostReports : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        pStartAllocationTest();
        QVERIFY(fRun(
            LedgerYearSql + StationChartSql +
            QStringLiteral(
                "INSERT INTO Tbl_Clr_DefineScruple (Company, RecNo, NameScruple, IndexMeasure) VALUES "
                "(1, 501, 'عدد تولید', 1);"
                "INSERT INTO Tbl_Clr_DefineObject (Company, RecNo, CodeObject, NameObject, RNScruple) "
                "SELECT 1, 1000 + i, '6' || lpad(i::text, 3, '0'), 'محصول ' || i, 501 FROM "
                "generate_series(1, 111) i;"
                "INSERT INTO Tbl_Clr_DefineObject (Company, RecNo, CodeObject, NameObject, RNScruple) VALUES "
                "(1, 70, '270', 'ورق', 501), (1, 80, '580', 'بدنه', 501);"
                "INSERT INTO Tbl_Por_NewProductTree (Company, id, Parent, patch, RNObject, KindOfService, "
                "RNProduct, "
                "MethodsCode, ConSumption, Overheadtime, Timewage, TimeMachine, ProductStatus) "
                "SELECT 1, 1000 + i, 0, (1000 + i)::text, 1000 + i, 1, 1000 + i, 0, 0, 0, 1, 1, 1 FROM "
                "generate_series(1, 111) i UNION ALL SELECT 1, 5000 + i, 1000 + i, (5000 + i)::text, 70, 1, "
                "1000 + i, "
                "0, 1, 0, 0, 0, 1 FROM generate_series(1, 110) i;"
                "INSERT INTO Tbl_Cos_DeterminStandardFee (Company, RNPeriod, RNObject, RNScruple, "
                "StandardFee, "
                "PriStandardFee) VALUES (1, 1, 70, 501, 100, 100);"
                "INSERT INTO Tbl_Cos_DefineObjectStation (Company, RecNo, RNPeriod, RNStation, Stat, "
                "RNProduct, "
                "MethodCode, Row, PreductionPor, StandardCostofProduction, TotalStandardCostofProduction, "
                "ActualProduction, ActualProductionOwner, ActualCostofProduction, ActualCostofService, "
                "TotalActualCostofProduction) SELECT 1, i, 1, CASE WHEN i % 2 = 1 THEN 9 ELSE 10 END, 1, "
                "1000 + i, 0, "
                "i, i, 100, 100 * i, CASE WHEN i = 111 THEN 0 ELSE i + 1 END, CASE WHEN i = 111 THEN 0 ELSE "
                "i / 2 END, 90, 120, 95 * i "
                "FROM generate_series(1, 111) i;"
                "INSERT INTO Tbl_Cos_StandardRateOfOneProduct (Id, Company, RNPeriod, RNStation, KindIndex, "
                "CalculateMethodIndex) VALUES (1, 1, 1, 9, 1, 2), (2, 1, 1, 9, 2, 2), (3, 1, 1, 10, 1, 2);"
                "INSERT INTO Tbl_Cos_StandardRateOfOneProductDetails (Company, RefId, RNProduct, "
                "MethodsCode, "
                "KindOfService, DKindIndex, StandardRateOfOneProduct, StandardRateOfProduct, "
                "ActualFixRateOfOneProduct, ActualVariableRateOfOneProduct, ActualRateOfOneProduct, "
                "ActualFixRateOfProduct, ActualVariableRateOfProduct, ActualRateOfProduct) "
                "SELECT 1, h.Id, s.RNProduct, 0, 1, h.KindIndex, 10 * h.KindIndex, 10 * h.KindIndex * "
                "s.PreductionPor, "
                "3, 4, 7, 3 * s.ActualProduction, 4 * s.ActualProduction, 7 * s.ActualProduction FROM "
                "Tbl_Cos_DefineObjectStation s JOIN Tbl_Cos_StandardRateOfOneProduct h ON h.RNStation = "
                "s.RNStation;"
                "INSERT INTO Tbl_Cos_OverheadAbsorptionRateOfStation (Company, RNPeriod, RNStation, "
                "OverheadAbsorptionRate, ActualOverheadAbsorptionRate, ActualOverheadAbsorptionFixRate, "
                "ActualOverheadAbsorptionVariableRate) VALUES (1, 1, 9, 2, 2.5, 1, 1.5);"
                // A receipt from production of the period with raw material and a semi-finished item issued
                // against it and partly returned; the semi-finished item's opening stock of 3 at 200.
                "INSERT INTO Tbl_Clr_HeadDocument (Company, RecNo, DocumentNo, FiscalYear, DocumentDate, "
                "DayNo, "
                "IndexDocument, IndexState) VALUES (1, 1, 1, '1403/01/01', '1403/02/01', 1, 1004, 3), "
                "(1, 2, 2, '1403/01/01', '1403/02/01', 1, 1121, 3), (1, 3, 3, '1403/01/01', '1403/02/02', 2, "
                "1041, 3), "
                "(1, 4, 4, '1403/01/01', '1403/01/01', 1, 1001, 3);"
                "INSERT INTO Tbl_Clr_DetailDocument (Company, DRecNo, RefRecNo, Row, RNObject, PriValue, "
                "Value, "
                "DIndexDocument, DIndexState, RNDCostCenter, DDocumentDate, MethodsCode, RecNoAdvert, "
                "IndexAdvert) "
                "VALUES (1, 101, 1, 1, 1001, 2, 2, 1004, 3, 9, '1403/02/01', 0, NULL, NULL), "
                "(1, 102, 2, 1, 70, 50, 50, 1121, 3, 9, '1403/02/01', 0, 101, 1004), "
                "(1, 103, 3, 1, 70, 10, 10, 1041, 3, 9, '1403/02/02', 0, 101, 1004), "
                "(1, 104, 2, 2, 80, 6, 6, 1121, 3, 9, '1403/02/01', 0, 101, 1004), "
                "(1, 105, 3, 2, 80, 1, 1, 1041, 3, 9, '1403/02/02', 0, 101, 1004), "
                "(1, 106, 4, 1, 80, 3, 3, 1001, 3, NULL, '1403/01/01', 0, NULL, NULL);"
                "INSERT INTO Tbl_Clr_CardexObject (Company, RecNo, RNObject, RefDRecNo, IndexDocument, Tot) "
                "VALUES "
                "(1, 1, 70, 102, 1121, 5000), (1, 2, 70, 103, 1041, 1000), (1, 3, 80, 104, 1121, 1800), "
                "(1, 4, 80, 105, 1041, 300), (1, 5, 80, 106, 1001, 600);")));
        pAddUser(Reader, QStringLiteral("گزارش"), Password, {7109});
    }

    void cleanupTestCase() { pEndAllocationTest(); }

    // Budgeted (the 110 products with priced components), actual by total, own and contracted quantity,
    // absorbed and comparison: each view's count and totals equal the independent query.
    void viewsEqualIndependentQuery_data()
    {
        QTest::addColumn<int>("form");
        QTest::addColumn<int>("tag");
        QTest::addColumn<bool>("actual");
        QTest::addColumn<QString>("expected");
        const QString absorbed = QStringLiteral("coalesce(a.OverheadAbsorptionRate, 0)");
        const QString actualAbsorbed = QStringLiteral("coalesce(a.ActualOverheadAbsorptionRate, 0)");
        const QString sheets =
            QStringLiteral("coalesce(w.ActualRateOfProduct, 0) + coalesce(o.ActualRateOfProduct, 0)");
        QTest::newRow("budgeted")
            << 22 << 1 << false
            << fIndependent(QStringLiteral("CASE WHEN s.RNProduct <> 1111 THEN "
                                           "TotalStandardCostofProduction + "
                                           "coalesce(w.StandardRateOfProduct, 0) + "
                                           "coalesce(o.StandardRateOfProduct, 0) + PreductionPor * %1 END")
                                .arg(absorbed))
                   .replace(QStringLiteral("111/"), QStringLiteral("110/"));
        QTest::newRow("actual, all")
            << 22 << 1 << true
            << fIndependent(QStringLiteral("ActualProductionOwner * ActualCostofProduction + "
                                           "(ActualProduction - ActualProductionOwner) * "
                                           "ActualCostofService + %1 + ActualProduction * %2")
                                .arg(sheets, actualAbsorbed),
                            QStringLiteral("ActualProductionOwner * ActualCostofProduction + "
                                           "(ActualProduction - ActualProductionOwner) * "
                                           "ActualCostofService + coalesce(w.ActualVariableRateOfProduct, "
                                           "0) + coalesce(o.ActualVariableRateOfProduct, 0) + "
                                           "ActualProduction * (coalesce(a.ActualOverheadAbsorptionFixRate, "
                                           "0) + coalesce(a.ActualOverheadAbsorptionVariableRate, 0))"),
                            QStringLiteral("coalesce(w.ActualFixRateOfProduct, 0) + "
                                           "coalesce(o.ActualFixRateOfProduct, 0)"));
        const QString share = QStringLiteral("%1 * (%2 + coalesce(w.ActualRateOfOneProduct, 0) + "
                                             "coalesce(o.ActualRateOfOneProduct, 0) + %3)");
        QTest::newRow("actual, own share")
            << 22 << 2 << true
            << fIndependent(
                   share.arg(QStringLiteral("ActualProductionOwner"),
                             QStringLiteral("ActualCostofProduction"), actualAbsorbed),
                   QStringLiteral(
                       "ActualProductionOwner * (ActualCostofProduction + 4 * (1 + "
                       "(o.RNProduct IS NOT NULL)::int) + coalesce(a.ActualOverheadAbsorptionFixRate, "
                       "0) + coalesce(a.ActualOverheadAbsorptionVariableRate, 0))"),
                   QStringLiteral("ActualProductionOwner * 3 * (1 + (o.RNProduct IS NOT NULL)::int)"));
        QTest::newRow("actual, contracted")
            << 22 << 3 << true
            << fIndependent(
                   share.arg(QStringLiteral("(ActualProduction - ActualProductionOwner)"),
                             QStringLiteral("ActualCostofService"), actualAbsorbed),
                   QStringLiteral(
                       "(ActualProduction - ActualProductionOwner) * (ActualCostofService + 4 * (1 "
                       "+ (o.RNProduct IS NOT NULL)::int) + coalesce(a.ActualOverheadAbsorptionFixRate, "
                       "0) + coalesce(a.ActualOverheadAbsorptionVariableRate, 0))"),
                   QStringLiteral("(ActualProduction - ActualProductionOwner) * 3 * (1 + (o.RNProduct IS NOT "
                                  "NULL)::int)"));
        QTest::newRow("absorbed") << 21 << 0 << false
                                  << fIndependent(
                                         QStringLiteral("ActualProduction * (StandardCostofProduction + "
                                                        "coalesce(w.StandardRateOfOneProduct, 0) + "
                                                        "coalesce(o.StandardRateOfOneProduct, 0) + %1)")
                                             .arg(absorbed));
        QTest::newRow("comparison") << 21 << 0 << true
                                    << fIndependent(
                                           QStringLiteral("StandardCostofProduction + "
                                                          "coalesce(w.StandardRateOfOneProduct, 0) + "
                                                          "coalesce(o.StandardRateOfOneProduct, 0) + %1")
                                               .arg(absorbed));
    }
    void viewsEqualIndependentQuery()
    {
        QFETCH(int, form);
        QFETCH(int, tag);
        QFETCH(bool, actual);
        QFETCH(QString, expected);
        pAs(Reader);
        QCOMPARE(fReport(form, tag, actual), expected);
        pRestoreInstallation();
    }

    // The own and contracted views split the whole's material cost; one product's cost of one unit is the
    // result in whole rials; a product without a quantity divides by 1.
    void sharesAndOneProduct()
    {
        pAs(Reader);
        const QString material =
            QStringLiteral("SELECT trim_scale(sum(ScaleObject1))::text FROM Tbl_Cos_TempOperation "
                           "WHERE WindowTag = 9201");
        fReport(22, 2, true);
        const double own = fSeen(material).toDouble();
        fReport(22, 3, true);
        const double contracted = fSeen(material).toDouble();
        fReport(22, 1, true);
        QCOMPARE(own + contracted, fSeen(material).toDouble());
        // Product 1001 at station 9: 2 produced, 0 own at 90 and 2 contracted at 120, wage and overhead 7 a
        // unit each and 2.5 absorbed: (240 + 14 + 14 + 5) / 2.
        QCOMPARE(fReport(22, 1, true, 1001), QStringLiteral("137|1/273/261/12"));
        // Product 1111 made nothing: its cost of one unit is 0, not a division by its quantity.
        QCOMPARE(fReport(22, 1, true, 1111), QStringLiteral("0|1/0/0/0"));
        // Product 1110 at station 10 (no overhead sheet nor absorption): 111 made at 100 + 10 a unit.
        QCOMPARE(fReport(21, 0, false, 1110), QStringLiteral("110|1/12210/-/-"));
        pRestoreInstallation();
    }

    // The period's one line: raw material 5,000 issued less 1,000 returned, the sheets' actual wages and
    // overheads, the absorbed overhead, and 3 of the 5 semi-finished consumed out of the opening stock at
    // 200; the total holds every part but the semi-finished made in the period. A user who may not read the
    // warehouse documents is not told what they hold.
    void periodCost()
    {
        const QString fetch =
            QStringLiteral("SELECT dbo.SP_Cos_TempOperationManager(1, 3, 9202, true, false, true, "
                           "true, 23, 0, 1, 1, 0, 0, '1403/01/01', false, 0)");
        const QString line =
            QStringLiteral("SELECT trim_scale(ScaleObject1) || '/' || trim_scale(OverHeadTime1) || '/' || "
                           "trim_scale(FeeObject1) || "
                           "'/' || trim_scale(OverHeadTime) || '/' || trim_scale(FeeObject) || '/' || "
                           "trim_scale(TotalSum1) || '/' "
                           "|| trim_scale(TotalSum) FROM Tbl_Cos_TempOperation WHERE WindowTag = 9202");
        const QString parts = QStringLiteral(
            "SELECT trim_scale(w) || '/' || trim_scale(o) || '/' || trim_scale(a) FROM (SELECT (SELECT "
            "sum(d.ActualRateOfProduct) FROM Tbl_Cos_StandardRateOfOneProductDetails d JOIN "
            "Tbl_Cos_StandardRateOfOneProduct h ON h.Id = d.RefId WHERE h.KindIndex = 1) w, (SELECT "
            "sum(d.ActualRateOfProduct) FROM Tbl_Cos_StandardRateOfOneProductDetails d JOIN "
            "Tbl_Cos_StandardRateOfOneProduct h ON h.Id = d.RefId WHERE h.KindIndex = 2) o, (SELECT "
            "sum(s.ActualProduction * a.ActualOverheadAbsorptionRate) FROM Tbl_Cos_DefineObjectStation s "
            "JOIN "
            "Tbl_Cos_OverheadAbsorptionRateOfStation a ON a.RNStation = s.RNStation) a) x");
        const QStringList sheets = fValue(parts).split(QLatin1Char('/'));
        QCOMPARE(sheets.size(), 3);
        const double total =
            4000 + 600 + sheets.at(0).toDouble() + sheets.at(1).toDouble() + sheets.at(2).toDouble();
        QCOMPARE(fValue(fetch), QStringLiteral("0"));
        QCOMPARE(fValue(line),
                 QStringLiteral("4000/%1/1500/600/%2").arg(sheets.join(QLatin1Char('/'))).arg(total));
        pAs(Reader);
        QCOMPARE(fSeen(fetch), QStringLiteral("0"));
        QCOMPARE(fSeen(line),
                 QStringLiteral("0/%1/0/0/%2").arg(sheets.join(QLatin1Char('/'))).arg(total - 4600));
        pRestoreInstallation();
    }

    // The total cost report's «نیمه ساخته اول دوره» opens the opening work in process of its period.
    void openingWorkInProcess()
    {
        TForm_Cos_ReportCalculationCost report;
        report.pSetPeriod(1, QStringLiteral("اردیبهشت"));
        ScriptedResponder::clear();
        QAction *opening = report.findChild<QAction *>(QStringLiteral("AclCircuitCostBeginning"));
        QVERIFY(opening);
        opening->trigger();
        QCOMPARE(ScriptedResponder::shownSummaries(),
                 QStringList{QStringLiteral("Form: مصرف نیمه ساخته ابتدای دوره")});
        TForm_Cos_ReportCalculationFee rates;
        QVERIFY(!rates.findChild<QAction *>(QStringLiteral("AclCircuitCostBeginning")));
    }

    // The comparison's «کاردکس کالا»: a material's row opens its priced stock card; a station's row none.
    void comparisonStockCard()
    {
        TForm_Cos_ReportRealInformation report;
        QVERIFY(report.fRunReport(16, 2));
        QVERIFY(!report.ADO_Report.isEmpty());
        const QString card = TForm_Clr_CardexPrice().windowTitle();
        ScriptedResponder::clear();
        report.pShowCardex();
        QCOMPARE(ScriptedResponder::shownSummaries(), QStringList{QStringLiteral("Form: ") + card});
        // Its print lists the rows under the report's own title.
        report.ADO_Report.first();
        const QString code = report.ADO_Report.value(QStringLiteral("CodeObject")).toString();
        const QString printed =
            fTemplatePdfText(QStringLiteral("Rep_Cos_ReportRealInformation"), report.ADO_Report);
        QVERIFY2(printed.contains(fFoldedText(QStringLiteral("گزارش مقایسه اطلاعات استاندارد و واقعی"))) &&
                     printed.contains(fFoldedText(code)),
                 qPrintable(printed.left(400)));
        QVERIFY(report.fRunReport(14, 5));
        ScriptedResponder::clear();
        report.pShowCardex();
        QCOMPARE(ScriptedResponder::shownSummaries(), QStringList());
    }

    // The rate and total cost reports print with templates of their own: the products' lines, the
    // period's cost in one line.
    void reportPrints()
    {
        TForm_Cos_ReportCalculationFee rates;
        rates.pSetPeriod(1, QStringLiteral("اردیبهشت"));
        QVERIFY(rates.fRefresh());
        QVERIFY(!rates.ADO_TempOperation.isEmpty());
        rates.ADO_TempOperation.first();
        const QString product = rates.ADO_TempOperation.value(QStringLiteral("NameObject")).toString();
        QString printed =
            fTemplatePdfText(QStringLiteral("Rep_Cos_ReportCalculation"), rates.ADO_TempOperation);
        QVERIFY2(printed.contains(fFoldedText(product)), qPrintable(printed.left(400)));
        TForm_Cos_ReportCalculationCost total;
        total.pSetPeriod(1, QStringLiteral("اردیبهشت"));
        QVERIFY(total.fRefresh());
        printed = fTemplatePdfText(QStringLiteral("Rep_Cos_ReportCalculationCost"), total.ADO_TempOperation);
        QVERIFY2(printed.contains(fFoldedText(QStringLiteral("جمع هزینه تولید"))),
                 qPrintable(printed.left(400)));
    }

    // The comparison of standard and actual: the wage rates' totals equal the sheets' and the stations'
    // rows, one station keeps to its own lines, and the raw material issued (5,000 less 1,000 for 40
    // units) stands beside the trees' consumption for what was produced.
    void standardAgainstActual()
    {
        const QString report = QStringLiteral("SELECT count(*) || '/' || trim_scale(sum(StandardCost)) || "
                                              "'/' || trim_scale(sum(ActualCost)) FROM "
                                              "dbo.SP_Cos_ReportRealInformation(1, 1, ?, 0, 0, ?, ?)");
        QCOMPARE(fValue(report, {0, 11, 1}),
                 fValue(QStringLiteral(
                     "SELECT count(*) || '/' || trim_scale(sum(s.ActualProduction * "
                     "coalesce(d.StandardRateOfOneProduct, 0))) || '/' || "
                     "trim_scale(sum(coalesce(d.ActualRateOfProduct, 0))) FROM "
                     "Tbl_Cos_DefineObjectStation s LEFT JOIN (SELECT h.RNStation, d.* FROM "
                     "Tbl_Cos_StandardRateOfOneProductDetails d JOIN Tbl_Cos_StandardRateOfOneProduct "
                     "h ON h.Id = d.RefId WHERE h.KindIndex = 1) d ON d.RNStation = s.RNStation AND "
                     "d.RNProduct = s.RNProduct")));
        QCOMPARE(fValue(report, {9, 11, 2}).section(QLatin1Char('/'), 0, 0), QStringLiteral("56"));
        QCOMPARE(fValue(QStringLiteral(
                     "SELECT CodeObject || '/' || trim_scale(StandardQuantity) || '/' || "
                     "trim_scale(ActualQuantity) || '/' || trim_scale(ActualRate) || '/' || "
                     "trim_scale(Difference) FROM dbo.SP_Cos_ReportRealInformation(1, 1, 0, 0, 0, "
                     "16, 2)")),
                 // 6,215 produced by the products with a component, each taking one unit at 100.
                 QStringLiteral("270/6215/40/100/%1").arg(4000 - 100 * 6215));
    }

    // A line whose produced quantity nobody typed is compared at what the period's documents show, as the
    // rate sheets spread its actual cost: 5 received of the last product, standard cost 5 at 10.
    void untypedQuantityFromDocuments()
    {
        QVERIFY(fRun(QStringLiteral(
            "INSERT INTO Tbl_Clr_DetailDocument (Company, DRecNo, RefRecNo, Row, RNObject, PriValue, Value, "
            "DIndexDocument, DIndexState, RNDCostCenter, DDocumentDate, MethodsCode) VALUES (1, 107, 1, 2, "
            "1111, 5, 5, 1004, 3, 9, '1403/02/01', 0)")));
        QCOMPARE(fValue(QStringLiteral("SELECT trim_scale(ActualQuantity) || '/' || trim_scale(StandardCost) "
                                       "FROM dbo.SP_Cos_ReportRealInformation(1, 1, 9, 0, 0, 11, 1) WHERE "
                                       "RNProduct = 1111")),
                 QStringLiteral("5/50"));
        // A typed quantity still wins.
        QCOMPARE(fValue(QStringLiteral("SELECT trim_scale(ActualQuantity) FROM "
                                       "dbo.SP_Cos_ReportRealInformation(1, 1, 9, 0, 0, 11, 1) WHERE "
                                       "RNProduct = 1001")),
                 QStringLiteral("2"));
    }
};

QTEST_MAIN(tst_CostReports)
#include "tst_costreports.moc"
