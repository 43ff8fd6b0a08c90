// The warehouse reports over a year of a million movements (2,000 items, 10 warehouses, every month): the
// stock review per warehouse and per item (Clr.Fun_CellarPerusal) against a bare GROUP BY of the same
// figures over the same rows, and the money stock card of the busiest item (Clr.Fun_CardexPrice, 50,000
// priced rows with their running balance) against the indexed read of its card rows, best of several runs
// each, in one run. Aim: each within 1.2 times its baseline. Works in a company of its own and removes it
// with --clean (writing the year takes minutes, so a later run reuses it). Needs a Tarvanel database and
// its installation role:
//   PGHOST=/path/to/socket PGUSER=tarvanel_install PGDATABASE=tarvanel build/bench/bench_warehousereports

#include "BenchSupport.h"

#include <QCoreApplication>
#include <cstdio>

namespace {
const int Company = 9904;
const int Items = 2000;
const int Cellars = 10;
const int Documents = 2000;
const int RowsPerDocument = 500;

void pClean()
{
    // The year's documents are confirmed and priced: removed as the installation's own clearing does.
    pClearWarehouseDocuments(Company);
    for (const char *table : {"Clr.Tbl_Stock", "Clr.Tbl_StockValue", "Tbl_Clr_DefineObject", "Tbl_Clr_DefineCellar",
                              "Tbl_Clr_SetupDocuments", "Tbl_Clr_DefineScruple", "Tbl_Main_DefineFiscalYear"})
        pExecSQL(QStringLiteral("DELETE FROM %1 WHERE Company = ?").arg(QLatin1String(table)), {Company});
    pRemoveBenchCompany(Company);
    if (fSqlValue(QStringLiteral("SELECT count(*) FROM Tbl_Clr_DetailDocument WHERE Company = ?"), {Company})
        != QLatin1String("0"))
        throw SqlError(QStringLiteral("the year's rows are still there"));
}

// The review's figures per group as a plain aggregate: brought forward, receipts, issues, in both units.
QString fBareReview(const QString &key)
{
    return QStringLiteral(
               "SELECT %1, sum(CASE WHEN DDocumentDate < $2 OR DIndexDocument = 1001 AND DDocumentDate <= $2 "
               "THEN "
               "CASE WHEN DIndexDocument <= 1080 THEN PriValue ELSE -PriValue END END),"
               " sum(CASE WHEN DDocumentDate < $2 OR DIndexDocument = 1001 AND DDocumentDate <= $2 THEN "
               "CASE WHEN DIndexDocument <= 1080 THEN ForValue ELSE -ForValue END END),"
               " sum(PriValue) FILTER (WHERE DDocumentDate >= $2 AND DIndexDocument BETWEEN 1002 AND 1080),"
               " sum(ForValue) FILTER (WHERE DDocumentDate >= $2 AND DIndexDocument BETWEEN 1002 AND 1080),"
               " sum(PriValue) FILTER (WHERE DDocumentDate >= $2 AND DIndexDocument > 1080),"
               " sum(ForValue) FILTER (WHERE DDocumentDate >= $2 AND DIndexDocument > 1080)"
               " FROM Tbl_Clr_DetailDocument WHERE Company = $1 AND DDocumentDate BETWEEN '1403/01/01' AND $3"
               " AND DIndexDocument BETWEEN 1001 AND 1159 AND DIndexState >= 1 GROUP BY 1")
        .arg(key);
}
void pSetUp()
{
    pClean();
    pExecSQL(
        QStringLiteral("INSERT INTO Tbl_Main_DefineCompany (CompanyID, NameCompany) VALUES (?, 'bench')"),
        {Company});
    pExecSQL(QStringLiteral("INSERT INTO Tbl_Main_DefineFiscalYear (RecNo, Company, StartFiscalYear, "
                            "EndFiscalYear) VALUES (?, ?, '1403/01/01', '1403/12/30')"),
             {Company, Company});
    pExecSQL(QStringLiteral("INSERT INTO Tbl_Clr_DefineObject (Company, RecNo, CodeObject, NameObject, "
                            "RNScruple, StylePrice) SELECT ?, g, 'B' || g, 'کالای ' || g, 101, 1 "
                            "FROM generate_series(1, ?) g"),
             {Company, Items});
    pExecSQL(QStringLiteral("INSERT INTO Tbl_Clr_DefineCellar (Company, RecNo, CodeCellar, NameCellar, "
                            "AllowNegative) SELECT ?, 1000 + g, 'B' || g, 'انبار ' || g, 1 "
                            "FROM generate_series(1, ?) g"),
             {Company, Cellars});
    pExecSQL(QStringLiteral("UPDATE Tbl_Clr_SetupDocuments SET AllowNegative = 1 WHERE Company = ?"),
             {Company});
    // A year: each document on a day of its month, receipts and issues by turns; every twentieth row is
    // of item 1, the busiest.
    pExecSQL(
        QStringLiteral(
            "INSERT INTO Tbl_Clr_HeadDocument (Company, RecNo, FiscalYear, IndexDocument, DocumentNo, "
            "DocumentDate, RNCellar, IndexState) SELECT ?, d, '1403/01/01', CASE WHEN d = 1 THEN 1001 "
            "WHEN d % 3 = 0 THEN 1122 ELSE 1002 END, d, format('1403/%s/%s', lpad((1 + d % 12)::text, 2, "
            "'0'), lpad((1 + d % 28)::text, 2, '0')), 1001 + d % ?, 3 FROM generate_series(1, ?) d"),
        {Company, Cellars, Documents});
    // The kept stock is left out while the year is written: this benchmark reads.
    pExecSQL(QStringLiteral("BEGIN"));
    pExecSQL(QStringLiteral("SELECT Main.SP_SwitchRule('Clr.DetailStock', true)"));
    pExecSQL(
        QStringLiteral(
            "INSERT INTO Tbl_Clr_DetailDocument (Company, DRecNo, RefRecNo, Row, RNObject, RNScruple, "
            "Value, PriValue, ForValue, DIndexState, DDocumentDate, DDayNo, DFiscalYear, DIndexDocument, "
            "DRNCellar) SELECT ?, (h.RecNo - 1) * ? + r, h.RecNo, r, CASE WHEN r % 20 = 0 THEN 1 ELSE "
            "1 + (h.RecNo * 7 + r) % ? END, 101, 1 + r % 5, 1 + r % 5, 0, 3, h.DocumentDate, 1, "
            "'1403/01/01', h.IndexDocument, h.RNCellar FROM Tbl_Clr_HeadDocument h, "
            "generate_series(1, ?) r WHERE h.Company = ?"),
        {Company, RowsPerDocument, Items, RowsPerDocument, Company});
    pExecSQL(QStringLiteral("COMMIT"));
    // The busiest item's priced card: one real value per row.
    pExecSQL(
        QStringLiteral(
            "INSERT INTO Tbl_Clr_CardexObject (Company, RecNo, Ranking, RefDRecNo, RNObject, RNCellar, "
            "IndexDocument, IndexKind, Date, DocumentDate, DayNo, PriValue, ForValue, Tot, IsPrice) "
            "SELECT d.Company, d.DRecNo, d.DRecNo, d.DRecNo, d.RNObject, d.DRNCellar, d.DIndexDocument, 2, "
            "d.DDocumentDate, d.DDocumentDate, 1, d.PriValue, 0, d.PriValue * 1000, 1 "
            "FROM Tbl_Clr_DetailDocument d WHERE d.Company = ? AND d.RNObject = 1"),
        {Company});
    // Settled as autovacuum leaves a year's rows: counted, and their pages marked visible to index reads.
    pExecSQL(QStringLiteral("VACUUM (ANALYZE) Tbl_Clr_DetailDocument"));
    pExecSQL(QStringLiteral("VACUUM (ANALYZE) Tbl_Clr_HeadDocument"));
    pExecSQL(QStringLiteral("VACUUM (ANALYZE) Tbl_Clr_CardexObject"));
}
} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    if (!fOpenBenchDatabase()) return 1;
    const bool clean = app.arguments().contains(QStringLiteral("--clean"));
    try {
        // A year left whole by an earlier run: every row, and the busiest item's card.
        const bool ready =
            fSqlValue(QStringLiteral("SELECT count(*) FROM Tbl_Clr_DetailDocument WHERE Company = ?"),
                      {Company}) == QString::number(Documents * RowsPerDocument)
            && !fSqlIsEmpty(QStringLiteral("SELECT 1 FROM Tbl_Clr_CardexObject WHERE Company = ?"), {Company});
        if (!ready) pSetUp();
        const QString start = QStringLiteral("1403/04/01"), end = QStringLiteral("1403/12/30");

        // The two give the same figures: a difference stops the benchmark.
        const QString differences = fSqlValue(
            QStringLiteral(
                "SELECT count(*) FROM ((SELECT RecNo::int, coalesce(StartPriValue, 0), "
                "coalesce(ImportPriValue, "
                "0), coalesce(ExportPriValue, 0) FROM Clr.Fun_CellarPerusal('Cellar', NULL, ?, ?, 1, true, "
                "false, NULL, 1, ?)) EXCEPT (SELECT k, round(coalesce(s, 0), 3), round(coalesce(i, 0), 3), "
                "round(coalesce(e, 0), 3) FROM (SELECT DRNCellar AS k, sum(CASE WHEN DDocumentDate < ? OR "
                "DIndexDocument = 1001 AND DDocumentDate <= ? THEN CASE WHEN DIndexDocument <= 1080 THEN "
                "PriValue ELSE -PriValue END END) AS s, sum(PriValue) FILTER (WHERE DDocumentDate >= ? AND "
                "DIndexDocument BETWEEN 1002 AND 1080) AS i, sum(PriValue) FILTER (WHERE DDocumentDate >= ? "
                "AND DIndexDocument > 1080) AS e FROM Tbl_Clr_DetailDocument WHERE Company = ? AND "
                "DDocumentDate <= ? AND DIndexDocument <= 1159 GROUP BY 1) b)) d"),
            {start, end, Company, start, start, start, start, Company, end});
        if (differences != QLatin1String("0"))
            throw SqlError(QStringLiteral("the review differs: ") + differences);

        const QVariantList bare{Company, start, end};
        const QVariantList cardValues{Company, end};
        const double reviewCellar = fBestRunMs(
            QStringLiteral(
                "SELECT * FROM Clr.Fun_CellarPerusal('Cellar', NULL, $2, $3, 1, true, false, NULL, 1, $1)"),
            bare);
        const double bareCellar = fBestRunMs(fBareReview(QStringLiteral("DRNCellar")), bare);
        const double reviewObject = fBestRunMs(
            QStringLiteral(
                "SELECT * FROM Clr.Fun_CellarPerusal('Object', NULL, $2, $3, 1, true, false, NULL, 1, $1)"),
            bare);
        const double bareObject = fBestRunMs(fBareReview(QStringLiteral("RNObject")), bare);
        const double card = fBestRunMs(
            QStringLiteral("SELECT * FROM Clr.Fun_CardexPrice(1, 0, '1403/01/01', $2, true, true, $1)"),
            cardValues);
        const double cardRead = fBestRunMs(
            QStringLiteral(
                "SELECT c.*, sum(CASE WHEN c.IndexDocument <= 1080 THEN c.Tot ELSE -c.Tot END) OVER "
                "(ORDER BY c.DocumentDate, c.DayNo, c.RecNo) FROM Tbl_Clr_CardexObject c WHERE c.Company "
                "= $1 AND c.RNObject = 1 AND c.Date BETWEEN '1403/01/01' AND $2 ORDER BY c.DocumentDate, "
                "c.DayNo, c.RecNo"),
            cardValues);
        // The same rows as the card shows them, with their document rows and headers read by key.
        const double cardRowsRead = fBestRunMs(
            QStringLiteral(
                "SELECT c.*, d.Row, h.DocumentNo, h.FiscalYear, sum(CASE WHEN c.IndexDocument <= 1080 THEN "
                "c.Tot ELSE -c.Tot END) OVER (ORDER BY c.DocumentDate, c.DayNo, c.RecNo) FROM "
                "Tbl_Clr_CardexObject c JOIN Tbl_Clr_DetailDocument d ON d.Company = c.Company AND d.DRecNo "
                "= c.RefDRecNo JOIN Tbl_Clr_HeadDocument h ON h.Company = d.Company AND h.RecNo = "
                "d.RefRecNo WHERE c.Company = $1 AND c.RNObject = 1 AND c.Date BETWEEN '1403/01/01' AND $2 "
                "ORDER BY c.DocumentDate, c.DayNo, c.RecNo"),
            cardValues);
        std::printf(
            "rows %d, the busiest item's card %s rows\n", Documents * RowsPerDocument,
            qPrintable(fSqlValue(
                QStringLiteral("SELECT count(*) FROM Tbl_Clr_CardexObject WHERE Company = ?"), {Company})));
        std::printf("stock review per warehouse: %.1f ms, bare GROUP BY %.1f ms, ratio %.3f (aim 1.2)\n",
                    reviewCellar, bareCellar, reviewCellar / bareCellar);
        std::printf("stock review per item: %.1f ms, bare GROUP BY %.1f ms, ratio %.3f (aim 1.2)\n",
                    reviewObject, bareObject, reviewObject / bareObject);
        std::printf(
            "stock card of the busiest item: %.1f ms, indexed read of its card rows %.1f ms, ratio %.3f (aim "
            "1.2); with their document rows and headers %.1f ms, ratio %.3f\n",
            card, cardRead, card / cardRead, cardRowsRead, card / cardRowsRead);
        if (clean) pClean();
    } catch (const SqlError &e) {
        std::fprintf(stderr, "%s\n", qPrintable(e.text));
        return 1;
    }
    return 0;
}
