// The consumption forecast of a production order for 1,000 units of a product whose tree goes 6 levels deep
// with 5,000 components (four under each, the last level cut to the count), each component with components
// of its own having a tree of its own for its making method, some in the second unit, with the year's stock
// of every material: dbo.SP_Por_GetConSumption against one plain recursive query that walks the same trees
// and sums the bottom materials' quantities, best of several runs each; the two must give the same materials
// and needs. Aim: a ratio of 2 or less (the forecast also reads the year's stock and the items' names and
// units, and sorts by code). Works in a
// company of its own and removes it at the end (kept with BENCH_KEEP set). Needs a Tarvanel database and its
// installation role:
//   PGHOST=/path/to/socket PGUSER=tarvanel_install PGDATABASE=tarvanel build/bench/bench_producttree

#include "BenchSupport.h"

#include <QCoreApplication>
#include <cstdio>

namespace {
const QString Name = QStringLiteral("bench_producttree");
int Company = 0;
const int Components = 5000;
const int Branching = 4;
const int Levels = 6;
const int RootBase = 100000;

void pClean()
{
    pClearWarehouseDocuments(Company);
    for (const char *table : {"Tbl_Por_HeadRequest", "Tbl_Por_NewProductTree", "Tbl_Clr_HeadDocument",
                              "Clr.Tbl_Stock", "Tbl_Clr_DefineObject", "Tbl_Clr_DefineScruple"})
        pExecSQL(QStringLiteral("DELETE FROM %1 WHERE Company = ?").arg(QLatin1String(table)), {Company});
    pExecSQL(QStringLiteral("DELETE FROM Tbl_Main_DefineCompany WHERE CompanyID = ?"), {Company});
}
} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    if (!fOpenBenchDatabase()) return 1;
    try {
        // A company of its own by name: a fixed number met the warehouse reports' company.
        Company = fBenchCompany(Name);
        pClean();
        pExecSQL(QStringLiteral("INSERT INTO Tbl_Main_DefineCompany (CompanyID, NameCompany) VALUES (?, ?)"),
                 {Company, Name});
        pExecSQL(
            QStringLiteral("INSERT INTO Tbl_Clr_DefineScruple (Company, RecNo, NameScruple, IndexMeasure) "
                           "VALUES (?, 1, 'عدد بنچ', 1), (?, 2, 'کارتن بنچ', 1)"),
            {Company, Company});
        pExecSQL(QStringLiteral(
                     "INSERT INTO Tbl_Clr_DefineObject (Company, RecNo, CodeObject, NameObject, RNScruple, "
                     "RNSecScruple, Each, Equal) SELECT ?, g, 'P' || g, 'کالای ' || g, 1, 2, 1, 12 "
                     "FROM generate_series(1, ?) g"),
                 {Company, Components + 1});
        // The product's tree, then a tree of its own for every component that has components: a node names
        // its item and making method, and the forecast goes down through the tree of that item and method
        // (method 1; a bottom material has none, method 0). Node n is of item n; the tree of item p has its
        // root at node RootBase + p, and node n's parent is its level's predecessor block by position.
        pExecSQL(QStringLiteral(
                     "INSERT INTO Tbl_Por_NewProductTree (Company, id, Parent, patch, RNObject, "
                     "KindOfService, RNProduct, MethodsCode, ConSumption) VALUES (?, ?::int + 1, 0, '1', 1, 1, 1, "
                     "1, 0)"),
                 {Company, RootBase});
        int first = 1, size = 1, written = 0;
        for (int level = 1; level < Levels + 1 && written < Components; ++level) {
            const int count = std::min(size * Branching, Components - written);
            const int start = first + size;
            if (level > 1) {
                // The trees of the level above's components that have components.
                pExecSQL(QStringLiteral(
                             "INSERT INTO Tbl_Por_NewProductTree (Company, id, Parent, patch, RNObject, "
                             "KindOfService, RNProduct, MethodsCode, ConSumption) SELECT ?, ?::int + p.id, 0, "
                             "p.id::text, p.RNObject, 1, p.RNObject, 1, 0 FROM Tbl_Por_NewProductTree p "
                             "WHERE p.Company = ? AND p.id BETWEEN ? AND ?::int + (?::int - 1) / ?"),
                         {Company, RootBase, Company, first, first, count, Branching});
                pExecSQL(QStringLiteral("UPDATE Tbl_Por_NewProductTree SET MethodsCode = 1 WHERE Company = ? "
                                        "AND id BETWEEN ? AND ?::int + (?::int - 1) / ?"),
                         {Company, first, first, count, Branching});
            }
            pExecSQL(
                QStringLiteral(
                    "INSERT INTO Tbl_Por_NewProductTree (Company, id, Parent, patch, RNObject, "
                    "KindOfService, "
                    "RNProduct, MethodsCode, ConSumption, Overheadtime, RNScruple) "
                    "SELECT ?, ? + g, p.id, p.patch || '_' || (? + g), ? + g, 1, p.RNObject, 0, "
                    "1 + (g % 7) * 0.25, g % 5, CASE WHEN g % 3 = 0 THEN 2 ELSE 1 END "
                    "FROM generate_series(0, ? - 1) g "
                    "JOIN Tbl_Por_NewProductTree p ON p.Company = ? AND p.id = ?::int + ? + g / ?"),
                {Company, start, start, start, count, Company, RootBase, first, Branching});
            written += count;
            first = start;
            size = count;
        }
        pExecSQL(QStringLiteral("SELECT dbo.ManageDuplicatePK(?, 'dbo', 'Tbl_Por_NewProductTree')"),
                 {Company});
        pExecSQL(QStringLiteral(
                     "INSERT INTO Tbl_Por_HeadRequest (RecNo, Company, RequestNo, RequestDate, FiscalYear, "
                     "RequestTitle, Status) VALUES (1, ?, '1', '1403/02/01', '1403', 'bench', 3)"),
                 {Company});
        pExecSQL(QStringLiteral(
                     "INSERT INTO Tbl_Por_DetailRequest (DRecNo, Company, RefRecNo, CodeObject, RNObject, "
                     "MethodsCode, RequestValue, ConfirmedValue, ConfirmedDate, Status) VALUES (1, ?, 1, "
                     "'P1', 1, 1, 1000, 1000, '1403/02/01', 3)"),
                 {Company});
        pExecSQL(QStringLiteral(
                     "INSERT INTO Tbl_Clr_HeadDocument (Company, RecNo, FiscalYear, IndexDocument, "
                     "DocumentNo, DocumentDate, IndexState) VALUES (?, 1, '1403', 1005, 1, '1403/02/02', 1)"),
                 {Company});
        pExecSQL(
            QStringLiteral("INSERT INTO Tbl_Clr_DetailDocument (Company, DRecNo, RefRecNo, DIndexDocument, "
                           "DFiscalYear, RNObject, PriValue, DIndexState) SELECT ?, g, 1, 1005, '1403', g, "
                           "g % 100, 1 FROM generate_series(2, ?) g"),
            {Company, Components + 1});
        pExecSQL(QStringLiteral("ANALYZE Tbl_Por_NewProductTree"));
        for (const char *table : {"Tbl_Clr_DetailDocument", "Tbl_Clr_DefineObject", "Tbl_Por_HeadRequest",
                                  "Tbl_Por_DetailRequest"})
            pExecSQL(QStringLiteral("ANALYZE %1").arg(QLatin1String(table)));
        const QString materials =
            fSqlValue(QStringLiteral("SELECT count(*) FROM dbo.SP_Por_GetConSumption(?, '1403', NULL, true)"),
                      {Company});

        // Taken in turns, best of many: the machine's other work weighs on both alike. Every column is
        // counted, as the window reads them: a bare count lets the planner leave out the stock and units.
        const QString forecastSql =
            QStringLiteral("SELECT count(f.*) FROM dbo.SP_Por_GetConSumption(?, '1403', NULL, true) f");
        // The same walk bare: each component's quantity is the level above's times its consumption (no
        // waste, as the forecast counts the need), a component with a method goes down through its item's
        // tree, and the bottom materials' quantities are summed per item.
        const QString plainSql = QStringLiteral(
            "WITH RECURSIVE x AS (SELECT c.RNObject, c.MethodsCode, 1000 * c.ConSumption AS q FROM "
            "Tbl_Por_NewProductTree c WHERE c.Company = ? AND c.Parent = ?::int + 1 UNION ALL SELECT c.RNObject, "
            "c.MethodsCode, x.q * c.ConSumption FROM x JOIN Tbl_Por_NewProductTree r ON r.Company = ? AND "
            "r.Parent = 0 AND r.RNObject = x.RNObject AND r.MethodsCode = x.MethodsCode AND x.MethodsCode > 0 "
            "JOIN Tbl_Por_NewProductTree c ON c.Company = ? AND c.Parent = r.id) SELECT count(*), "
            "sum(round(q, 6)) FROM (SELECT RNObject, sum(q) AS q FROM x WHERE x.MethodsCode = 0 GROUP BY 1) m");
        const QVariantList plainValues{Company, RootBase, Company, Company};
        // The two give the same materials and needs: a difference stops the benchmark.
        const QString forecastSums = fSqlValue(
            QStringLiteral("SELECT count(*) || ' ' || sum(Need) FROM dbo.SP_Por_GetConSumption(?, '1403', NULL, "
                           "true)"),
            {Company});
        const QString plainSums = fSqlValue(
            QStringLiteral("SELECT count || ' ' || sum FROM (%1) p").arg(plainSql), plainValues);
        if (forecastSums != plainSums)
            throw SqlError(QStringLiteral("the forecast differs: %1 against %2").arg(forecastSums, plainSums));
        double forecast = 1e12, plain = 1e12;
        for (int run = 0; run < 15; ++run) {
            forecast = std::min(forecast, fBestRunMs(forecastSql, {Company}, 1));
            plain = std::min(plain, fBestRunMs(plainSql, plainValues, 1));
        }
        std::printf("tree: %d components in %d levels under the product, %s materials at the bottom\n",
                    written, Levels, qPrintable(materials));
        std::printf("forecast %.2f ms, one recursive query %.2f ms, ratio %.3f (aim: 2 or less)\n", forecast,
                    plain, forecast / plain);
        if (qEnvironmentVariableIsEmpty("BENCH_KEEP")) pClean();
    } catch (const SqlError &e) {
        std::fprintf(stderr, "%s\n", qPrintable(e.text));
        return 1;
    }
    return 0;
}
