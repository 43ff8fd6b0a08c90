// The allocations' spread against one set-based pass over the same figures: a giving station's five
// forecast accounts over 100 receiving stations of 10 activities each (dbo.SP_Cos_SaveCostSharingStation,
// its checks and writes included), and a production station's overhead over 1,000 products
// (dbo.SP_Cos_SaveCostSharingProduct), each against one INSERT ... SELECT doing the same work: the same
// whole-rial shares (the last weighed line taking the rest), summed per receiving line, into a logged copy
// of the allocation's line table with its indexes. Prints both times (the best of three), the ratio (aim:
// 2 or less) and whether the totals agree.
// Works in a company of its own and removes it at the end (not with the argument keep). Needs a Tarvanel
// database and its installation role: PGHOST=/path/to/socket PGUSER=tarvanel_install PGDATABASE=tarvanel
// build/bench/bench_allocation

#include "BenchSupport.h"

#include <QCoreApplication>
#include <QSqlError>
#include <QSqlQuery>
#include <cstdio>

namespace {
const QString Name = QStringLiteral("محک تسهیم");
int Company = 0;

void pStop(const QString &what, const QString &error)
{
    std::fprintf(stderr, "%s failed: %s\n", qPrintable(what), qPrintable(error));
    std::exit(1);
}

void pRun(const QString &sql)
{
    for (const QString &statement : sql.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        QSqlQuery q(QSqlDatabase::database(Connection::Main, false));
        if (!q.exec(statement)) pStop(statement.left(100), q.lastError().text());
    }
}

QString fExact(const QString &sql)
{
    QSqlQuery q(QSqlDatabase::database(Connection::Main, false));
    if (!q.exec(sql) || !q.next()) pStop(sql.left(100), q.lastError().text());
    return q.value(0).toString();
}

double fBest(const QString &sql, const QString &before = {})
{
    double best = 1e12;
    for (int i = 0; i < 3; ++i) {
        if (!before.isEmpty()) pRun(before);
        QElapsedTimer timer;
        timer.start();
        fExact(sql);
        best = std::min(best, timer.nsecsElapsed() / 1e9);
    }
    return best;
}

void pClean()
{
    for (const char *table :
         {"Tbl_Cos_HeadCostSharingProduct", "Tbl_Cos_HeadSharingStations", "Tbl_Cos_DefineObjectStation",
          "Tbl_Cos_EstimateCostOverhead", "Tbl_Cos_ValuePortion", "Tbl_Cos_DefinePortion",
          "Tbl_Clr_DefineObject", "Tbl_Clr_DefineScruple", "Tbl_Clr_StandardPeriod", "Tbl_Acc_DefineProject",
          "Tbl_Acc_DefineCostCenter", "Tbl_Acc_DefineMoein", "Tbl_Acc_DefineTypeMoein"})
        pRun(QStringLiteral("DELETE FROM %1 WHERE Company = %2").arg(QLatin1String(table)).arg(Company));
}

// Giving station 1 (service) with five overhead accounts forecast; stations 2-101 (production) with ten
// activities each and a driver value per activity; station 2 makes 1,000 products with its own forecast.
void pCreate()
{
    const QString c = QString::number(Company);
    pRun(
        QStringLiteral(
            "INSERT INTO Tbl_Acc_DefineTypeMoein (Company, RecNo, TypeName, Kind) VALUES (%1, 1, 'سربار', 2);"
            "INSERT INTO Tbl_Acc_DefineMoein (Company, RecNo, CodeMoein, NameMoein, RNMoeinType) SELECT %1, "
            "m, "
            "'61' || lpad(m::text, 2, '0'), 'سربار ' || m, 1 FROM generate_series(1, 5) m;"
            "INSERT INTO Tbl_Acc_DefineCostCenter (Company, RecNo, CodeCostCenter, NameCostCenter, Active, "
            "IndexTypeCostCenter) SELECT %1, s, lpad(s::text, 3, '0'), 'ایستگاه ' || s, 1, CASE WHEN s = 1 "
            "THEN 1 ELSE 0 END FROM generate_series(1, 101) s;"
            "INSERT INTO Tbl_Acc_DefineProject (Company, RecNo, CodeProject, NameProject) SELECT %1, p, "
            "lpad(p::text, 2, '0'), 'فعالیت ' || p FROM generate_series(1, 10) p;"
            "INSERT INTO Tbl_Clr_StandardPeriod (Company, RecNo, FiscalYear, Name, StartDate, EndDate) "
            "VALUES "
            "(%1, 1, '1403/01/01', 'بهار', '1403/01/01', '1403/03/31');"
            "INSERT INTO Tbl_Cos_DefinePortion (Company, Name_Portion) VALUES (%1, 'نفرات');"
            "INSERT INTO Tbl_Cos_ValuePortion (Company, RNPeriod, RNStation, RNProject, RNPortion, Value) "
            "SELECT %1, 1, s, p, (SELECT Id FROM Tbl_Cos_DefinePortion WHERE Company = %1), 1 + (s * 7 + p) "
            "% 13 "
            "FROM generate_series(2, 101) s, generate_series(1, 10) p;"
            "INSERT INTO Tbl_Cos_EstimateCostOverhead (Company, RNPeriod, RNStation, RNMoein, CostAmount, "
            "TotalAmount) SELECT %1, 1, s, m, 0, 10000001 * m + s FROM generate_series(1, 2) s, "
            "generate_series(1, 5) m;"
            "INSERT INTO Tbl_Clr_DefineScruple (Company, RecNo, NameScruple, IndexMeasure) VALUES (%1, 1, "
            "'عدد محک', 1);"
            "INSERT INTO Tbl_Clr_DefineObject (Company, RecNo, CodeObject, NameObject, RNScruple) SELECT %1, "
            "o, "
            "'P' || o, 'محصول ' || o, 1 FROM generate_series(1, 1000) o;"
            "INSERT INTO Tbl_Cos_DefineObjectStation (Company, RecNo, RNPeriod, RNStation, Stat, RNProduct, "
            "MethodCode, Row, PreductionPor, TimeWage, OverHeadTime) SELECT %1, o, 1, 2, 1, o, 1, o, 10 + o "
            "% "
            "17, 1, 1 + o % 5 FROM generate_series(1, 1000) o")
            .arg(c));
    for (const char *table :
         {"Tbl_Cos_ValuePortion", "Tbl_Cos_EstimateCostOverhead", "Tbl_Cos_DefineObjectStation",
          "Tbl_Acc_DefineCostCenter", "Tbl_Clr_DefineObject"})
        pRun(QStringLiteral("ANALYZE %1").arg(QLatin1String(table)));
}
} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    if (!fOpenBenchDatabase()) return 1;
    Company = fBenchCompany(Name);
    if (fSqlIsEmpty(QStringLiteral("SELECT 1 FROM Tbl_Main_DefineCompany WHERE CompanyID = ?"), {Company}))
        pExecSQL(QStringLiteral("INSERT INTO Tbl_Main_DefineCompany (CompanyID, NameCompany) VALUES (?, ?)"),
                 {Company, Name});
    pClean();
    pCreate();
    const QString c = QString::number(Company);
    const QString portion =
        fExact(QStringLiteral("SELECT Id FROM Tbl_Cos_DefinePortion WHERE Company = %1").arg(c));
    bool equal = true;

    // The station allocation: 5 accounts over 1,000 receiving lines.
    const double station =
        // each run again over the stored allocation, with its version as the window reads it
        fBest(QStringLiteral("SELECT SumCost FROM dbo.SP_Cos_SaveCostSharingStation(%1, 1, 1, %2, '{0}', "
                             "'{1,2,3,4,5}', 0::smallint, Main.Fun_RecordVersion('cos.stationsharing', %1, "
                             "ARRAY[(SELECT Id::text FROM Tbl_Cos_HeadSharingStations WHERE Company = %1 AND "
                             "RNStation = 1 AND RNPeriod = 1)]))")
                  .arg(c, portion));
    const QString stationSum = fExact(
        QStringLiteral(
            "SELECT count(*) || ':' || sum(d.StandardShare) FROM Tbl_Cos_DetailSharingStations d WHERE "
            "d.Company = %1")
            .arg(c));
    const QString spread = QStringLiteral(
        "WITH f AS (SELECT RNMoein, TotalAmount AS Cost FROM Tbl_Cos_EstimateCostOverhead WHERE Company = %1 "
        "AND "
        "RNPeriod = 1 AND RNStation = 1), v AS (SELECT RNStation, RNProject, Value, row_number() OVER (ORDER "
        "BY "
        "RNStation, RNProject) AS Line, sum(Value) OVER () AS Total, count(*) OVER () AS Lines FROM "
        "Tbl_Cos_ValuePortion WHERE Company = %1 AND RNPeriod = 1 AND RNPortion = %2 AND RNStation <> 1), s "
        "AS "
        "(SELECT f.RNMoein, v.RNStation, v.RNProject, v.Value, v.Line, v.Lines, f.Cost, round(f.Cost * v.Value "
        "/ v.Total, 0) AS Share FROM f CROSS JOIN v) INSERT INTO bench_cos_stationlines (Company, RefId, "
        "RNStation, RNProject, PortionValue, StandardShare, StandardFixShare, StandardVariableShare) SELECT "
        "%1, 1, RNStation, RNProject, max(Value), sum(Share), sum(Share), 0 FROM (SELECT RNStation, RNProject, "
        "Value, CASE WHEN Line = Lines THEN Cost - sum(Share) OVER (PARTITION BY RNMoein) + Share ELSE Share "
        "END AS Share FROM s) x GROUP BY RNStation, RNProject");
    // The same work's destination: a logged copy of the line table with its indexes, as the save writes.
    pRun(QStringLiteral("DROP TABLE IF EXISTS bench_cos_stationlines; CREATE TABLE bench_cos_stationlines "
                        "(LIKE Tbl_Cos_DetailSharingStations INCLUDING DEFAULTS INCLUDING IDENTITY INCLUDING INDEXES)"));
    const double stationBare = fBest(spread.arg(c, portion) + QStringLiteral(" RETURNING 1"),
                                     QStringLiteral("TRUNCATE bench_cos_stationlines"));
    const QString stationBareSum = fExact(QStringLiteral(
        "SELECT count(*) || ':' || sum(StandardShare) FROM bench_cos_stationlines"));
    equal = equal && stationSum == stationBareSum;
    std::printf(
        "station allocation, 5 accounts over 100 stations x 10 activities: save %.3f s, one INSERT ... "
        "SELECT %.3f s, ratio %.2f (aim 2 or less); totals %s (%s)\n",
        station, stationBare, station / stationBare, stationSum == stationBareSum ? "equal" : "DIFFER",
        qPrintable(stationSum));

    // A production station's direct overhead (its own five accounts, all fixed) over 1,000 products.
    const double products =
        fBest(QStringLiteral("SELECT dbo.SP_Cos_SaveCostSharingProduct(%1, 1, 2, 1::smallint)").arg(c));
    const QString productSum =
        fExact(QStringLiteral("SELECT count(*) || ':' || sum(d.CostFixed + d.CostVariable) "
                              "FROM Tbl_Cos_DetailCostSharingProduct d WHERE d.Company = %1")
                   .arg(c));
    pRun(QStringLiteral("DROP TABLE IF EXISTS bench_cos_productlines; CREATE TABLE bench_cos_productlines "
                        "(LIKE Tbl_Cos_DetailCostSharingProduct INCLUDING DEFAULTS INCLUDING IDENTITY INCLUDING INDEXES)"));
    const QString productSpread = QStringLiteral(
        "WITH t AS (SELECT sum(TotalAmount) AS Cost FROM Tbl_Cos_EstimateCostOverhead WHERE Company = %1 AND "
        "RNPeriod = 1 AND RNStation = 2), p AS (SELECT RNProduct, PreductionPor * OverHeadTime AS Weight, "
        "row_number() OVER (ORDER BY Row, RecNo) AS Line, count(*) OVER () AS Lines, sum(PreductionPor * "
        "OverHeadTime) OVER () AS Total FROM Tbl_Cos_DefineObjectStation WHERE Company = %1 AND RNPeriod = 1 "
        "AND "
        "RNStation = 2), s AS (SELECT p.RNProduct, p.Line, p.Lines, t.Cost, round(t.Cost * p.Weight / "
        "p.Total, 0) AS "
        "Share FROM p CROSS JOIN t) INSERT INTO bench_cos_productlines (Company, RefRecno, RNProduct, CostFixed, "
        "CostVariable) SELECT %1, 1, RNProduct, CASE WHEN Line = Lines THEN Cost - sum(Share) OVER () + Share "
        "ELSE Share END, 0 FROM s RETURNING 1");
    const double productsBare = fBest(productSpread.arg(c), QStringLiteral("TRUNCATE bench_cos_productlines"));
    const QString productBareSum =
        fExact(QStringLiteral("SELECT count(*) || ':' || sum(CostFixed + CostVariable) FROM bench_cos_productlines"));
    pRun(QStringLiteral("DROP TABLE bench_cos_stationlines; DROP TABLE bench_cos_productlines"));
    equal = equal && productSum == productBareSum;
    std::printf(
        "station to products, 1,000 products: save %.3f s, one INSERT ... SELECT %.3f s, ratio %.2f (aim 2 "
        "or less); totals %s (%s)\n",
        products, productsBare, products / productsBare, productSum == productBareSum ? "equal" : "DIFFER",
        qPrintable(productSum));
    if (argc < 2) { // "keep" leaves the rows for a look
        pClean();
        pRemoveBenchCompany(Company);
    }
    return equal ? 0 : 2;
}
