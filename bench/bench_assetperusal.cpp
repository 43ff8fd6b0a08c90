// The asset review over 100,000 assets: ASSETS establishments of a company (100 groups under 5 kinds, 50
// places, each asset with its state row, one thread that opened with 10,000 of depreciation and has two
// months of it, kept as the monthly run keeps them, every tenth sold in
// the year, every twentieth revalued beside its thread) reviewed by dbo.Fun_Ass_AssetPerusal at the group
// level, against the bare GROUP BY of the same threads and depreciation rows by group. Prints both times
// (the best of three), the ratio (aim: 1.5 or less) and whether the review's end cost equals the grouping's.
// Another size: bench_assetperusal ASSETS [keep]. Works in a company of its own and removes it at the end.
// Needs a Tarvanel database and its installation role:
//   PGHOST=/path/to/socket PGUSER=tarvanel_install PGDATABASE=tarvanel build/bench/bench_assetperusal

#include "BenchSupport.h"

#include <QCoreApplication>
#include <QSqlError>
#include <QSqlQuery>
#include <cstdio>

namespace {
const QString Name = QStringLiteral("محک مرور دارایی");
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
        if (!q.exec(statement)) pStop(statement.left(80), q.lastError().text());
    }
}

QString fExact(const QString &sql)
{
    QSqlQuery q(QSqlDatabase::database(Connection::Main, false));
    if (!q.exec(sql) || !q.next()) pStop(sql.left(80), q.lastError().text());
    return q.value(0).toString();
}

void pClean()
{
    for (const char *table :
         {"Tbl_Ass_CalcAsset", "Tbl_Ass_CalcThread", "Tbl_Ass_PlaqueClaim", "Tbl_Ass_AssetModify",
          "Tbl_Ass_DetailAsset", "Tbl_Ass_HeadAsset", "Tbl_Ass_SpeciesAsset", "Tbl_Ass_PlaceAsset",
          "Tbl_Ass_DefineDepreciation", "Tbl_Ass_DefineEdict"})
        // Vacuumed at once: the next table's cascading deletes would otherwise read this one's dead rows
        // for every row they delete (100,000 assets took minutes).
        pRun(QStringLiteral("DELETE FROM %1 WHERE Company = %2; VACUUM ANALYZE %1")
                 .arg(QLatin1String(table))
                 .arg(Company));
}

void pCreate(int assets)
{
    const QString c = QString::number(Company);
    pRun(fBenchAssetChart(c));
    pRun(
        QStringLiteral(
            "INSERT INTO Tbl_Ass_HeadAsset (Company, RecNo, FiscalYear, IndexDocument, DocumentNo, "
            "DocumentDate, Qty) "
            "SELECT %1, h, '1403/01/01', 3500, h, '1403/01/01', 0 FROM generate_series(1, %2) h;"
            "INSERT INTO Tbl_Ass_DetailAsset (Company, DRecNo, RefRecNo, NameAsset, ReceiptDate, IsExploit, "
            "CalculationDate, Total, DepStock) SELECT %1, a, a, 'دارایی ' || a, '1400/01/01', 1, "
            "'1400/01/01', "
            "1000000 + a % 1000, 10000 FROM generate_series(1, %2) a;"
            "INSERT INTO Tbl_Ass_AssetModify (Company, RecNo, RefRecNo, Ranking, ActiveDate, RNGroup, "
            "Value, RNPlace, "
            "RNCostCenter, RNProject, RNResponsible, RNGranteePersona, NoPlaque) SELECT %1, a, a, 1, "
            "'1403/01/01', "
            "101 + a % 100, 10, 2 + a % 50, 1 + a % 7, 1 + a % 3, 1 + a % 11, 1 + a % 13, lpad(a::text, 8, "
            "'0') "
            "FROM generate_series(1, %2) a;"
            "INSERT INTO Tbl_Ass_CalcThread (Company, RecNo, RefAsset, Ranking, IndexImport, IndexDeActive, "
            "RNDeActive, Total, OpenDepStock, OpenPricePaper, DepStock, PricePaper, StartDate, EndDate, "
            "CompleteDate) SELECT %1, a, a, 1, 1, CASE WHEN a % 10 = 0 THEN 1 ELSE 0 END, CASE WHEN a % 10 "
            "= 0 THEN 1 ELSE 0 END, 1000000 + a % 1000, 10000, 990000 + a % 1000, 26000, 974000 + a % 1000, "
            "'1403/01/01', CASE WHEN a % 10 = 0 THEN '1403/06/31' ELSE '1409/12/29' END, '1409/12/29' FROM "
            "generate_series(1, %2) a;"
            "INSERT INTO Tbl_Ass_CalcThread (Company, RecNo, RefAsset, Ranking, IndexImport, IndexDeActive, "
            "Total, "
            "PricePaper, StartDate, EndDate, CompleteDate) SELECT %1, %2 + a, a, 2, 8, 0, 50000, 50000, "
            "'1403/05/01', "
            "'1409/12/29', '1409/12/29' FROM generate_series(20, %2, 20) a;"
            "INSERT INTO Tbl_Ass_CalcAsset (Company, RecNo, RNThread, Ranking, IndexKind, Date, Year, Month, "
            "DepStock) SELECT %1, a * 2 + m, a, 1 + m, 11, '1403/0' || m || '/31', 1403, m, 8000 FROM "
            "generate_series(1, %2) a, "
            "generate_series(1, 2) m")
            .arg(c)
            .arg(assets));
    for (const char *table : {"Tbl_Ass_CalcAsset", "Tbl_Ass_CalcThread", "Tbl_Ass_AssetModify",
                              "Tbl_Ass_DetailAsset", "Tbl_Ass_HeadAsset", "Tbl_Ass_SpeciesAsset"})
        pRun(QStringLiteral("VACUUM ANALYZE %1").arg(QLatin1String(table)));
}

double fBest(const QString &sql)
{
    double best = 1e12;
    for (int i = 0; i < 3; ++i) {
        QElapsedTimer timer;
        timer.start();
        const PgResult r = fExecParams(QSqlDatabase::database(Connection::Main), sql, {});
        if (!r.ok()) pStop(sql.left(80), r.error());
        best = std::min(best, timer.nsecsElapsed() / 1e9);
    }
    return best;
}
} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const int assets = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 100000;
    if (!fOpenBenchDatabase()) return 1;
    Company = fBenchCompany(Name);
    if (fSqlIsEmpty(QStringLiteral("SELECT 1 FROM Tbl_Main_DefineCompany WHERE CompanyID = ?"), {Company}))
        pExecSQL(QStringLiteral("INSERT INTO Tbl_Main_DefineCompany (CompanyID, NameCompany) VALUES (?, ?)"),
                 {Company, Name});
    pClean();
    QElapsedTimer made;
    made.start();
    pCreate(assets);
    std::printf("%d assets made in %.1f s\n", assets, made.nsecsElapsed() / 1e9);
    const QString c = QString::number(Company);
    const QString review =
        QStringLiteral("SELECT RecNo AS K, EndTotal AS T, EndDep AS D FROM dbo.Fun_Ass_AssetPerusal("
                       "'Group', ARRAY[NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL]::integer[], "
                       "'1403/01/01', '1403/12/30', %1) WHERE EndTotal <> 0 OR EndDep <> 0")
            .arg(c);
    // The same threads and depreciation rows grouped bare: the ended threads left out, no period split; the
    // depreciation is what each thread opened with and its months (its kept DepStock holds the months too).
    const QString grouping =
        QStringLiteral(
            "SELECT m.RNGroup AS K, sum(t.Total) AS T, sum(t.OpenDepStock + coalesce(d.Dep, 0)) AS D "
            "FROM Tbl_Ass_CalcThread t JOIN Tbl_Ass_AssetModify m ON m.Company = t.Company AND "
            "m.RefRecNo = t.RefAsset AND m.Ranking = 1 LEFT JOIN (SELECT RNThread, sum(DepStock) AS "
            "Dep FROM Tbl_Ass_CalcAsset WHERE Company = %1 AND Ranking > 1 GROUP BY RNThread) d ON "
            "d.RNThread = t.RecNo WHERE t.Company = %1 AND t.IndexDeActive = 0 GROUP BY m.RNGroup")
            .arg(c);
    const double reviewTime = fBest(review);
    const double groupTime = fBest(grouping);
    const auto sums = [](const QString &sql) {
        return fExact(QStringLiteral(
                          "SELECT string_agg(K || ':' || trim_scale(T) || ':' || trim_scale(D), ' ' ORDER BY "
                          "K) FROM (%1) s")
                          .arg(sql));
    };
    const bool equal = sums(review) == sums(grouping);
    std::printf("review by group %.3f s, bare grouping %.3f s, ratio %.2f (aim 1.5 or less); sums %s\n",
                reviewTime, groupTime, reviewTime / groupTime, equal ? "equal" : "DIFFER");
    if (argc < 3) { // "keep" leaves the rows for a look
        pClean();
        pRemoveBenchCompany(Company);
    }
    return equal ? 0 : 2;
}
