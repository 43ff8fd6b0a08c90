// The consumption forecast of a production order for 1,000 units of a product whose tree is 6 levels deep
// with 5,000 components (four under each, the last level cut to the count), some in the second unit, with
// the year's stock of every material: dbo.SP_Por_GetConSumption against one plain recursive query that sums
// the bottom materials' quantities over the same tree, best of several runs each. Aim: a ratio of 2 or less
// (1.84-2.04 on a private server at PostgreSQL's defaults, JIT on, on a shared machine; it was 2.1-2.5
// while the forecast was a PL/pgSQL function: the forecast also reads the year's stock and the items'
// names and units, and sorts by code). Works in a
// company of its own and removes it at the end (kept with BENCH_KEEP set). Needs a Tarvanel database and its
// installation role:
//   PGHOST=/path/to/socket PGUSER=tarvanel_install PGDATABASE=tarvanel build/bench/bench_producttree

#include "BenchSupport.h"

#include <QCoreApplication>
#include <cstdio>

namespace {
const int Company = 9904;
const int Components = 5000;
const int Branching = 4;
const int Levels = 6;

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
        pClean();
        pExecSQL(
            QStringLiteral("INSERT INTO Tbl_Main_DefineCompany (CompanyID, NameCompany) VALUES (?, 'bench')"),
            {Company});
        pExecSQL(
            QStringLiteral("INSERT INTO Tbl_Clr_DefineScruple (Company, RecNo, NameScruple, IndexMeasure) "
                           "VALUES (?, 1, 'عدد بنچ', 1), (?, 2, 'کارتن بنچ', 1)"),
            {Company, Company});
        pExecSQL(QStringLiteral(
                     "INSERT INTO Tbl_Clr_DefineObject (Company, RecNo, CodeObject, NameObject, RNScruple, "
                     "RNSecScruple, Each, Equal) SELECT ?, g, 'P' || g, 'کالای ' || g, 1, 2, 1, 12 "
                     "FROM generate_series(1, ?) g"),
                 {Company, Components + 1});
        // The root (node and item 1), then each level under the one above: node n's parent is its level's
        // predecessor block by position; the item of a node is the node's own number.
        pExecSQL(QStringLiteral(
                     "INSERT INTO Tbl_Por_NewProductTree (Company, id, Parent, patch, RNObject, "
                     "KindOfService, RNProduct, MethodsCode, ConSumption) VALUES (?, 1, 0, '1', 1, 1, 1, "
                     "1, 0)"),
                 {Company});
        int first = 1, size = 1, written = 0;
        for (int level = 1; level < Levels + 1 && written < Components; ++level) {
            const int count = std::min(size * Branching, Components - written);
            const int start = first + size;
            pExecSQL(
                QStringLiteral(
                    "INSERT INTO Tbl_Por_NewProductTree (Company, id, Parent, patch, RNObject, "
                    "KindOfService, "
                    "RNProduct, MethodsCode, ConSumption, Overheadtime, RNScruple) "
                    "SELECT ?, ? + g, p.id, p.patch || '_' || (? + g), ? + g, 1, 1, 0, 1 + (g % 7) * 0.25, "
                    "g % 5, CASE WHEN g % 3 = 0 THEN 2 ELSE 1 END FROM generate_series(0, ? - 1) g "
                    "JOIN Tbl_Por_NewProductTree p ON p.Company = ? AND p.id = ? + g / ?"),
                {Company, start, start, start, count, Company, first, Branching});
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

        // Taken in turns, best of many: the machine's other work weighs on both alike.
        const QString forecastSql =
            QStringLiteral("SELECT count(*) FROM dbo.SP_Por_GetConSumption(?, '1403', NULL, true)");
        const QString plainSql = QStringLiteral(
            "WITH RECURSIVE x AS (SELECT c.id, c.RNObject, 1000 * c.ConSumption * (1 + c.Overheadtime "
            "/ 100.0) AS q FROM Tbl_Por_NewProductTree c WHERE c.Company = ? AND c.Parent = 1 UNION "
            "ALL SELECT c.id, c.RNObject, x.q * c.ConSumption * (1 + c.Overheadtime / 100.0) FROM x "
            "JOIN Tbl_Por_NewProductTree c ON c.Company = ? AND c.Parent = x.id) SELECT count(*), sum(q) "
            "FROM (SELECT RNObject, sum(q) AS q FROM x WHERE NOT EXISTS (SELECT 1 FROM "
            "Tbl_Por_NewProductTree c "
            "WHERE c.Company = ? AND c.Parent = x.id) GROUP BY 1) m");
        double forecast = 1e12, plain = 1e12;
        for (int run = 0; run < 15; ++run) {
            forecast = std::min(forecast, fBestRunMs(forecastSql, {Company}, 1));
            plain = std::min(plain, fBestRunMs(plainSql, {Company, Company, Company}, 1));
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
