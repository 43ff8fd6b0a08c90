// A pricing run over an item history of 100,000 warehouse rows (by default 1,000 items of 100 rows each:
// receipts priced by hand at varying prices between issues), in batches of items through Clr.SP_PriceItems
// as the run calls it, for the moving average and for FIFO, against a reference that does the run's work
// set-based in one statement: the same values computed in one query (a recursive walk of all items at once)
// and the same rows written into logged copies of the tables with their indexes: a stock-card row for every
// row valued, for FIFO a layer record for every receipt and every take from a layer, and the issues' rows and
// headers marked priced. The run's further work is its rules: the stock cards' and rows' triggers, foreign
// keys, the row history and the item locks. Prints the ratio (aim: within 2; and, for this release, the ratio
// to the query alone, the reference before, which wrote nothing), whether every issue's value equals the
// query's and whether both sides wrote as many rows. Other sizes: bench_pricing ITEMS ROWS, one method only:
// bench_pricing ITEMS ROWS 1 (moving average) or 2 (FIFO) (0: both), and another batch size than 50 items
// (the run's for 1,000 items): bench_pricing ITEMS ROWS METHOD BATCH (1: item by item).
// Works in a company of its own and removes it at the end.
// Needs a Tarvanel database and its installation role:
//   PGHOST=/path/to/socket PGUSER=tarvanel_install PGDATABASE=tarvanel build/bench/bench_pricing

#include "BenchSupport.h"

#include <QCoreApplication>
#include <cstdio>

namespace {
const QString Name = QStringLiteral("محک قیمت گذاری");
const int Cellar = 990;
int Company = 0;

// The reference's logged copies of the tables the run writes, the stock cards and layers empty as the run
// finds them.
const BenchCopies Copies = {{"bench_cardex", "Tbl_Clr_CardexObject"},
                            {"bench_layers", "Tbl_Clr_SubCardex"},
                            {"bench_rows", "Tbl_Clr_DetailDocument"},
                            {"bench_heads", "Tbl_Clr_HeadDocument"}};

void pClean()
{
    pDropBenchCopies(Copies);
    pExecSQL(QStringLiteral("DELETE FROM Tbl_Clr_SubCardex WHERE Company = ?"), {Company});
    pClearWarehouseDocuments(Company);
    for (const char *table : {"Clr.Tbl_Stock", "Clr.Tbl_StockValue", "Tbl_Clr_DefineObject",
                              "Tbl_Clr_DefineCellar", "Tbl_Main_DefineFiscalYear"})
        pExecSQL(QStringLiteral("DELETE FROM %1 WHERE Company = ?").arg(QLatin1String(table)), {Company});
    // Each run records half a million rows in the row history; runs again and again would fill the disk.
    pExecSQL(QStringLiteral("DELETE FROM Tbl_Main_HistoryLog WHERE TableCompanyId = ?"), {Company});
}

// Row j of item i: odd rows receive 10 units at 100 to 149 rials, even rows issue 7.
void pCreateHistory(int items, int rows, int style)
{
    pExecSQL(QStringLiteral("UPDATE Tbl_Clr_DefineObject SET StylePrice = ? WHERE Company = ?"),
             {style, Company});
    pExecSQL(
        QStringLiteral(
            "INSERT INTO Tbl_Clr_HeadDocument (Company, RecNo, DocumentNo, FiscalYear, DocumentDate, DayNo, "
            "IndexDocument, RNCellar, AutoPrice, IndexState) "
            "SELECT ?, i * 100000 + j, i * 100000 + j, '1403/01/01', '1403/02/01', j, "
            "CASE WHEN j % 2 = 1 THEN 1002 ELSE 1122 END, ?, (j % 2 = 0)::integer, CASE WHEN j % 2 = 1 THEN "
            "3 ELSE 2 "
            "END "
            "FROM generate_series(1, ?) i, generate_series(1, ?) j"),
        {Company, Cellar, items, rows});
    pExecSQL(
        QStringLiteral(
            "INSERT INTO Tbl_Clr_DetailDocument (Company, DRecNo, RefRecNo, Row, RNObject, PriValue, Value, "
            "DIndexDocument, DRNCellar, DIndexState) "
            "SELECT Company, RecNo, RecNo, 1, RecNo / 100000, CASE WHEN IndexDocument = 1002 THEN 10 ELSE 7 "
            "END, "
            "CASE WHEN IndexDocument = 1002 THEN 10 ELSE 7 END, IndexDocument, RNCellar, IndexState "
            "FROM Tbl_Clr_HeadDocument WHERE Company = ?"),
        {Company});
    pExecSQL(QStringLiteral(
                 "INSERT INTO Tbl_Clr_DetailPrice (RecNo, Company, RefRecNo, IndexKind, Date, Priority, "
                 "Tot, SumTot) SELECT DRecNo, Company, DRecNo, 2, '1403/02/01', 1, "
                 "10 * (100 + DRecNo * 7 % 50), 10 * (100 + DRecNo * 7 % 50) "
                 "FROM Tbl_Clr_DetailDocument WHERE Company = ? AND DIndexDocument = 1002"),
             {Company});
}

// The walk of every item's rows, as the WITH list of the query that values them: the moving average to three
// decimals (w: every row with its value), or FIFO with each take at its layer's unit value to the rial, a
// layer's last take at what the others left (r: the receipts' layers, t: the takes from them, u: the takes
// with what the layer's other takes left).
QString fWalkSql(int style)
{
    const QString walk =
        QStringLiteral("WITH RECURSIVE h AS (SELECT d.RNObject AS Item, h.DayNo AS N, d.DRecNo, "
                       "d.DIndexDocument = 1002 AS Rec, "
                       "d.PriValue AS Qty, coalesce(p.Tot, 0) AS Price FROM Tbl_Clr_DetailDocument d "
                       "JOIN Tbl_Clr_HeadDocument h ON h.Company = d.Company AND h.RecNo = d.RefRecNo "
                       "LEFT JOIN Tbl_Clr_DetailPrice p ON p.Company = d.Company AND p.RefRecNo = d.DRecNo "
                       "WHERE d.Company = %1), ");
    if (style == 1)
        return walk.arg(Company) +
               QStringLiteral(
                   "w AS (SELECT h.Item, h.N, h.DRecNo, h.Qty::numeric AS Q, h.Price::numeric AS T, "
                   "h.Price::numeric AS V FROM h WHERE h.N = 1 "
                   "UNION ALL SELECT h.Item, h.N, h.DRecNo, w.Q + CASE WHEN h.Rec THEN h.Qty ELSE "
                   "-h.Qty END, "
                   "w.T + CASE WHEN h.Rec THEN h.Price ELSE -round(w.T * h.Qty / w.Q, 3) END, "
                   "CASE WHEN h.Rec THEN h.Price ELSE round(w.T * h.Qty / w.Q, 3) END "
                   "FROM w JOIN h ON h.Item = w.Item AND h.N = w.N + 1)");
    // FIFO: each receipt's layer runs from its first unit to its last in the item's running receipts; an
    // issue covers a range of the running issued units, and takes from each layer what the ranges share.
    return walk.arg(Company) +
           QStringLiteral(
               "r AS (SELECT h.*, sum(h.Qty) OVER (PARTITION BY h.Item ORDER BY h.N) AS Upto FROM h WHERE "
               "h.Rec), "
               "i AS (SELECT h.*, sum(h.Qty) OVER (PARTITION BY h.Item ORDER BY h.N) AS Upto FROM h WHERE "
               "NOT h.Rec), "
               "t AS (SELECT i.DRecNo, r.DRecNo AS Layer, r.Price AS LTot, r.Upto <= i.Upto AS Last, "
               "round(r.Price * (least(i.Upto, r.Upto) - greatest(i.Upto - i.Qty, r.Upto - r.Qty)) / r.Qty, "
               "0) AS R "
               "FROM i JOIN r ON r.Item = i.Item AND r.Upto - r.Qty < i.Upto AND r.Upto > i.Upto - i.Qty), "
               "u AS (SELECT t.*, sum(CASE WHEN t.Last THEN 0 ELSE t.R END) OVER (PARTITION BY t.Layer) AS "
               "Others "
               "FROM t)");
}

// The values of the walk: rows (row, value), the issues' (and for the moving average the receipts' too).
QString fValuesSql(int style)
{
    return style == 1
               ? QStringLiteral("SELECT w.DRecNo, w.V FROM w")
               : QStringLiteral("SELECT u.DRecNo, sum(CASE WHEN u.Last THEN u.LTot - u.Others ELSE u.R END) "
                                "AS V FROM u GROUP BY u.DRecNo");
}

QString fReferenceSql(int style)
{
    return fWalkSql(style) + QLatin1Char(' ') + fValuesSql(style);
}

// The reference's one statement: the walk's values written as the run writes them, into the copies. A
// receipt's card row carries its price, an issue's its value; FIFO's layer records are the receipts' layers
// and the takes, each take under its issue's card row.
QString fReferenceWritesSql(int style)
{
    QString sql =
        fWalkSql(style) +
        QStringLiteral(
            ", v AS (%1), "
            "k AS (SELECT d.DRecNo, d.RNObject, d.DIndexDocument, d.PriValue, h.DayNo, "
            "coalesce(v.V, p.Tot, 0) AS Tot, row_number() OVER (ORDER BY d.DRecNo)::integer AS Card "
            "FROM bench_rows d JOIN bench_heads h ON h.Company = d.Company AND h.RecNo = d.RefRecNo "
            "LEFT JOIN v ON v.DRecNo = d.DRecNo "
            "LEFT JOIN Tbl_Clr_DetailPrice p ON p.Company = d.Company AND p.RefRecNo = d.DRecNo "
            "WHERE d.Company = %2), "
            "c AS (INSERT INTO bench_cardex (Company, RecNo, Ranking, RefDRecNo, IndexDocument, "
            "IndexKind, RNCellar, RNObject, DayNo, Date, DocumentDate, PriValue, Value, Tot, IsPrice) "
            "SELECT %2, k.Card, k.Card, k.DRecNo, k.DIndexDocument, 2, %3, k.RNObject, k.DayNo, "
            "'1403/02/01', '1403/02/01', k.PriValue, k.PriValue, k.Tot, 1 FROM k), ")
            .arg(fValuesSql(style))
            .arg(Company)
            .arg(Cellar);
    if (style == 2)
        sql += QStringLiteral(
                   "l AS (INSERT INTO bench_layers (Company, RecNo, RefCardex, RefGroup, PriQty, Tot, Ratio) "
                   "SELECT %1, row_number() OVER ()::integer, x.Card, x.Layer, x.Qty, x.Tot, 1 FROM ("
                   "SELECT k.Card, r.DRecNo AS Layer, r.Qty, r.Price AS Tot FROM r JOIN k ON k.DRecNo = "
                   "r.DRecNo "
                   "UNION ALL SELECT k.Card, u.Layer, least(i.Upto, r.Upto) - greatest(i.Upto - i.Qty, "
                   "r.Upto - r.Qty), CASE WHEN u.Last THEN u.LTot - u.Others ELSE u.R END "
                   "FROM u JOIN k ON k.DRecNo = u.DRecNo JOIN i ON i.DRecNo = u.DRecNo "
                   "JOIN r ON r.DRecNo = u.Layer) x), ")
                   .arg(Company);
    return sql +
           QStringLiteral("s AS (UPDATE bench_rows d SET DIndexState = 3 WHERE d.Company = %1 AND "
                          "d.DIndexState < 3 RETURNING d.RefRecNo) "
                          "UPDATE bench_heads h SET IndexState = 3 WHERE h.Company = %1 AND h.IndexState < 3 "
                          "AND h.RecNo IN (SELECT s.RefRecNo FROM s)")
               .arg(Company);
}

// The rows a side wrote: stock-card rows, layer records, rows and headers priced.
QString fWritten(const char *cards, const char *layers, const char *rows, const char *heads)
{
    return fBenchExact(
        QStringLiteral("SELECT (SELECT count(*) FROM %1 WHERE Company = %5) || '/' || "
                       "(SELECT count(*) FROM %2 WHERE Company = %5) || '/' || "
                       "(SELECT count(*) FROM %3 WHERE Company = %5 AND DIndexState = 3) || '/' || "
                       "(SELECT count(*) FROM %4 WHERE Company = %5 AND IndexState = 3)")
            .arg(QLatin1String(cards), QLatin1String(layers), QLatin1String(rows), QLatin1String(heads))
            .arg(Company));
}

double fSeconds(const std::function<void()> &work)
{
    QElapsedTimer timer;
    timer.start();
    work();
    return timer.nsecsElapsed() / 1e9;
}
} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const int items = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 1000;
    const int rows = argc > 2 ? QString::fromLocal8Bit(argv[2]).toInt() : 100;
    if (!fOpenBenchDatabase()) return 1;
    Company = fBenchCompany(Name);
    if (fSqlIsEmpty(QStringLiteral("SELECT 1 FROM Tbl_Main_DefineCompany WHERE CompanyID = ?"), {Company}))
        pExecSQL(QStringLiteral("INSERT INTO Tbl_Main_DefineCompany (CompanyID, NameCompany) VALUES (?, ?)"),
                 {Company, Name});
    pClean();
    pExecSQL(QStringLiteral(
                 "INSERT INTO Tbl_Main_DefineFiscalYear (RecNo, Company, StartFiscalYear, EndFiscalYear) "
                 "VALUES (?, ?, '1403/01/01', '1403/12/29')"),
             {fFreeFiscalYearKey(), Company});
    pExecSQL(QStringLiteral("INSERT INTO Tbl_Clr_DefineCellar (RecNo, Company, CodeCellar, NameCellar) "
                            "VALUES (?, ?, '990', 'انبار محک')"),
             {Cellar, Company});
    pExecSQL(
        QStringLiteral("INSERT INTO Tbl_Clr_DefineObject (RecNo, Company, CodeObject, NameObject, RNScruple) "
                       "SELECT i, ?, 'B' || i, 'کالای محک ' || i, 101 FROM generate_series(1, ?) i"),
        {Company, items});
    int status = 0;
    const int only = argc > 3 ? QString::fromLocal8Bit(argv[3]).toInt() : 0;
    const int batch = argc > 4 ? std::max(1, QString::fromLocal8Bit(argv[4]).toInt()) : 50;
    for (const int style : {1, 2}) {
        if (only != 0 && style != only) continue;
        pClearWarehouseDocuments(Company);
        pExecSQL(QStringLiteral("DELETE FROM Clr.Tbl_Stock WHERE Company = ?"), {Company});
        pCreateHistory(items, rows, style);
        // The tables as autovacuum would leave them, so that the previous method's rows weigh on neither
        // side.
        for (const char *table : {"Tbl_Clr_DetailDocument", "Tbl_Clr_HeadDocument", "Tbl_Clr_DetailPrice",
                                  "Tbl_Clr_CardexObject", "Tbl_Clr_SubCardex"})
            pExecSQL(QStringLiteral("VACUUM ANALYZE %1").arg(QLatin1String(table)));
        const QString reference = fReferenceSql(style);
        pMakeBenchCopies(Copies, Company);
        // The query by hash joins, its best plan: a nested loop over the walk's rows turned a 2 s query into
        // minutes on one run, which would make any ratio meaningless.
        pExecSQL(QStringLiteral("SET enable_nestloop = off"));
        pExecSQL(QStringLiteral("SET enable_mergejoin = off"));
        const double queryAlone =
            fSeconds([&] { fBenchExact(QStringLiteral("SELECT count(*) FROM (%1) x").arg(reference)); });
        const double baseline = fSeconds([&] { pExecSQL(fReferenceWritesSql(style)); });
        pExecSQL(QStringLiteral("RESET enable_nestloop"));
        pExecSQL(QStringLiteral("RESET enable_mergejoin"));
        const QString referenceWrote = fWritten("bench_cardex", "bench_layers", "bench_rows", "bench_heads");
        QString failed;
        // As the run calls it: batches of items, each batch one call and one transaction.
        const auto priceAll = [&] {
            for (int first = 1; first <= items && failed.isEmpty(); first += batch)
                failed = fSqlValue(
                    QStringLiteral(
                        "SELECT coalesce(string_agg(coalesce(Failure, AllMessages), ''), '') FROM "
                        "Clr.SP_PriceItems(?, ARRAY(SELECT generate_series(?::integer, ?::integer)), "
                        "'1403/12/29', true, ?)"),
                    {Cellar, first, std::min(first + batch - 1, items), Company});
        };
        const double run = fSeconds(priceAll);
        const QString runWrote = fWritten("Tbl_Clr_CardexObject", "Tbl_Clr_SubCardex",
                                          "Tbl_Clr_DetailDocument", "Tbl_Clr_HeadDocument");
        // A second run finds every value in place and writes nothing.
        const QString cardRows = fBenchExact(
            QStringLiteral("SELECT count(*) FROM Tbl_Clr_CardexObject WHERE Company = %1").arg(Company));
        const double again = fSeconds(priceAll);
        const bool unchanged =
            cardRows ==
            fBenchExact(
                QStringLiteral("SELECT count(*) FROM Tbl_Clr_CardexObject WHERE Company = %1").arg(Company));
        // Both ways: a value the run wrote that the query does not give, and one the query gives that the run
        // did not write.
        const QString issues =
            QStringLiteral("(SELECT RefDRecNo, sum(Tot) FROM Tbl_Clr_CardexObject WHERE Company = %1 AND "
                           "IsPrice = 1 AND IndexDocument = 1122 GROUP BY RefDRecNo)")
                .arg(Company);
        const QString expected =
            QStringLiteral("(SELECT * FROM (%2) x WHERE x.DRecNo IN (SELECT DRecNo FROM "
                           "Tbl_Clr_DetailDocument WHERE Company = %1 AND DIndexDocument = "
                           "1122))")
                .arg(Company)
                .arg(reference);
        const QString differ =
            fBenchExact(QStringLiteral("SELECT count(*) FROM ((%1 EXCEPT %2) UNION ALL (%2 "
                                       "EXCEPT %1)) d")
                            .arg(issues, expected));
        std::printf(
            "%s, %d items x %d rows: reference %.3f s (= 1); pricing run %.3f s (%.2f; before, to the "
            "query alone %.3f s: %.2f); a second run %.3f s (%.2f)%s; values that differ from the query's: "
            "%s; cards/layers/rows/headers priced: run %s, reference %s%s%s\n",
            style == 1 ? "moving average" : "FIFO", items, rows, baseline, run, run / baseline, queryAlone,
            run / queryAlone, again, again / baseline, unchanged ? "" : " CHANGED THE CARD",
            qPrintable(differ), qPrintable(runWrote), qPrintable(referenceWrote),
            runWrote == referenceWrote ? "" : " (NOT THE SAME WORK)",
            failed.isEmpty() ? "" : qPrintable(QStringLiteral("; stopped: ") + failed));
        if (!unchanged || runWrote != referenceWrote) status = 1;
        if (differ != QLatin1String("0") || !failed.isEmpty()) status = 1;
    }
    pClean();
    pRemoveBenchCompany(Company);
    return status;
}
