// Imports of many rows through the rules their tables keep for every writer: ROWS persons with checked
// national codes and their detail accounts (the personnel rules), ROWS asset state rows with their plaques
// (the plaque claims, the claim table analysed while empty, as on a new company), the deletion of ROWS
// barcodes (their use check), the deletion of ROWS items (each item's use check), ROWS prices of receipt rows (the check of the rows' state) and ROWS actual
// prices of purchase invoice rows (the rows' state and the invoices' spreads, each row looked up by its key
// in the statement triggers), ROWS warehouse receipt rows and ROWS sale invoice rows (every rule of the
// heaviest triggered document tables, each row's item, cellar, header and basis looked up by key), and ROWS
// sale invoice rows built on as many pro-forma rows (each basis row locked and what is open on it checked,
// the company's sale rows analysed while it had none), each in one statement on a company the statistics
// have not seen, at a hundredth, a tenth and all of ROWS (default
// 100,000). Prints each time, the same rows written into a logged copy of the table with its indexes and no rules (the plain statement: the import's extra work is its table's rules and
// triggers, nothing else), their ratio (and, for this release, the ratio to a temporary copy as printed
// before, which wrote no log and so flattered the reference), and the cost per 1,000 rows at each size:
// the aim is a linear cost (the largest size's within 1.5 times the smallest's). Another size:
// bench_bulkimports ROWS, and only some imports: bench_bulkimports ROWS NAME... (the names printed, as
// "sale invoice rows"). Works in a company of its own and removes it, also after a failure; a step that
// fails ends the run non-zero.
// Needs a Tarvanel database and its installation role:
//   PGHOST=/path/to/socket PGUSER=tarvanel_install PGDATABASE=tarvanel build/bench/bench_bulkimports

#include "BenchSupport.h"

#include <QCoreApplication>
#include <cstdio>
#include <functional>

namespace {
const QString Name = QStringLiteral("محک ورود انبوه");
int Company = 0;

// Each statement of the text on its own; a failure throws, so that the run still removes its company.
void pRun(const QString &sql)
{
    for (const QString &statement : sql.split(QLatin1Char(';'), Qt::SkipEmptyParts))
        pExecSQL(statement);
}

// Runs sql in one transaction with the sale documents' rule rule switched off, as the installation's own
// clearing and filling do.
void pRunSwitched(const char *rule, const QString &sql)
{
    QSqlDatabase db = QSqlDatabase::database(Connection::Main);
    db.transaction();
    pExecSQL(QStringLiteral("SELECT Main.SP_SwitchRule(?, true)"), {QLatin1String(rule)});
    pRun(sql);
    db.commit();
}

void pClearSaleDocuments()
{
    pRunSwitched("Sal.DeleteConfirmed", QStringLiteral("DELETE FROM Sal.Tbl_DetailDocument WHERE Company = %1;"
                                                       "DELETE FROM Sal.Tbl_HeadDocument WHERE Company = %1")
                                            .arg(Company));
}

void pClean()
{
    pRun(QStringLiteral("DROP TABLE IF EXISTS bench_plain"));
    pClearSaleDocuments();
    pClearWarehouseDocuments(Company);
    for (const char *table :
         {"Tbl_Ass_PlaqueClaim", "Tbl_Ass_AssetModify", "Tbl_Ass_DetailAsset", "Tbl_Ass_HeadAsset",
          "Tbl_Fee_DefinePersonel", "Tbl_Acc_DefinePersona", "Tbl_Clr_ObjectBarCode", "Clr.Tbl_Stock", "Tbl_Clr_DefineObject",
          "Tbl_Clr_DefineCellar", "Tbl_Clr_SetupDocuments", "Tbl_Clr_DefineScruple", "Tbl_Main_DefineFiscalYear",
          "Main.Tbl_SystemManager"})
        // (each table analysed once emptied: the cascades from the next table's rows would otherwise look
        // for their rows through statistics that still count the rows just deleted, one company read a row)
        pRun(QStringLiteral("DELETE FROM %1 WHERE Company = %2; ANALYZE %1").arg(QLatin1String(table)).arg(Company));
    pRemoveBenchCompany(Company);
}

// One import's timing at one size: the statement with the table's rules against the same statement on a
// plain copy of the table, logged as the table is (its rows written to the server's log, as the import's
// are), and, for the figure printed before, on a temporary copy, which writes no log.
struct Timing
{
    double rules = 0;
    double plain = 0;
    double temporary = 0;
};

// prepare fills what the statement needs; the statement is run on the table and, with %1 for the table's
// name, on its plain copies.
Timing fTimed(const char *table, const QString &prepare, const QString &statement, bool copyFilled = false)
{
    pRun(prepare);
    pRun(QStringLiteral("CREATE TABLE bench_plain (LIKE %1 INCLUDING DEFAULTS INCLUDING INDEXES); CREATE TEMP "
                        "TABLE bench_plain_temp (LIKE %1 INCLUDING DEFAULTS INCLUDING INDEXES)")
             .arg(QLatin1String(table)));
    for (const char *copy : {"bench_plain", "bench_plain_temp"}) {
        if (copyFilled)
            pRun(QStringLiteral("INSERT INTO %1 SELECT * FROM %2 WHERE Company = %3")
                     .arg(QLatin1String(copy), QLatin1String(table))
                     .arg(Company));
        pRun(QStringLiteral("VACUUM ANALYZE %1").arg(QLatin1String(copy)));
    }
    Timing t;
    t.temporary = fSecondsOf([&] { pRun(statement.arg(QStringLiteral("bench_plain_temp"))); });
    t.plain = fSecondsOf([&] { pRun(statement.arg(QStringLiteral("bench_plain"))); });
    t.rules = fSecondsOf([&] { pRun(statement.arg(QLatin1String(table))); });
    pRun(QStringLiteral("DROP TABLE bench_plain; DROP TABLE bench_plain_temp"));
    return t;
}

Timing fPersons(int rows)
{
    const QString c = QString::number(Company);
    // Valid national codes: nine digits and their check digit.
    return fTimed(
        "Tbl_Fee_DefinePersonel",
        QStringLiteral(
            "DELETE FROM Tbl_Fee_DefinePersonel WHERE Company = %1;"
            "DELETE FROM Tbl_Acc_DefinePersona WHERE Company = %1;"
            "INSERT INTO Main.Tbl_SystemManager (Company, AccCheckNationalCode) VALUES (%1, 1) ON CONFLICT "
            "(Company) DO UPDATE SET AccCheckNationalCode = 1;"
            "INSERT INTO Tbl_Acc_DefinePersona (Company, RecNo, CodePersona, NamePersona, FamilyPersona, Active) "
            "SELECT %1, g, g::text, 'نام' || g, 'خانواده' || g, 1 FROM generate_series(1, %2) g;"
            "ANALYZE Tbl_Acc_DefinePersona; ANALYZE Tbl_Fee_DefinePersonel;"
            "DROP TABLE IF EXISTS bench_codes;"
            "CREATE TEMP TABLE bench_codes AS SELECT g, n || (CASE WHEN s % 11 < 2 THEN s % 11 ELSE 11 - s % 11 "
            "END)::text AS code FROM (SELECT g, n, (SELECT sum(substr(n, i, 1)::integer * (11 - i)) FROM "
            "generate_series(1, 9) i) AS s FROM (SELECT g, lpad((100000000 + g * 7)::text, 9, '0') AS n FROM "
            "generate_series(1, %2) g) x) y")
            .arg(c)
            .arg(rows),
        QStringLiteral("INSERT INTO %2 (Company, PersonelCode, RNFormal, NationalCode, Iranian) SELECT %1, "
                       "lpad(g::text, 6, '0'), g, code, 1 FROM bench_codes")
            .arg(c, QStringLiteral("%1")));
}

Timing fPlaques(int rows)
{
    const QString c = QString::number(Company);
    return fTimed(
        "Tbl_Ass_AssetModify",
        QStringLiteral("DELETE FROM Tbl_Ass_PlaqueClaim WHERE Company = %1;"
                       "DELETE FROM Tbl_Ass_AssetModify WHERE Company = %1;"
                       "DELETE FROM Tbl_Ass_DetailAsset WHERE Company = %1;"
                       "DELETE FROM Tbl_Ass_HeadAsset WHERE Company = %1;"
                       "INSERT INTO Tbl_Ass_HeadAsset (Company, RecNo, FiscalYear, IndexDocument, DocumentNo, "
                       "DocumentDate, Qty) SELECT %1, h, '1403/01/01', 3500, h, '1403/01/01', 0 FROM "
                       "generate_series(1, %2) h;"
                       // (the headers analysed: the assets' key checks of a company the statistics have not
                       // seen read its headers whole for each asset, which is the set-up, not the import)
                       "ANALYZE Tbl_Ass_HeadAsset;"
                       "INSERT INTO Tbl_Ass_DetailAsset (Company, DRecNo, RefRecNo, NameAsset, ReceiptDate, "
                       "IsExploit, CalculationDate, Total, DepStock) SELECT %1, a, a, 'دارایی ' || a, "
                       "'1400/01/01', 1, '1400/01/01', 1000000, 0 FROM generate_series(1, %2) a;"
                       "ANALYZE Tbl_Ass_DetailAsset; ANALYZE Tbl_Ass_PlaqueClaim; ANALYZE Tbl_Ass_AssetModify")
            .arg(c)
            .arg(rows),
        QStringLiteral("INSERT INTO %3 (Company, RecNo, RefRecNo, Ranking, ActiveDate, NoPlaque, NoSecPlaque) "
                       "SELECT %1, a, a, 1, '1403/01/01', lpad(a::text, 8, '0'), 'S' || a FROM "
                       "generate_series(1, %2) a")
            .arg(c)
            .arg(rows)
            .arg(QStringLiteral("%1")));
}

// The company's items below 1,000,000 (and their barcodes) replaced by rows new ones.
QString fNewItems(int rows)
{
    return QStringLiteral("DELETE FROM Tbl_Clr_ObjectBarCode WHERE Company = %1;"
                          "DELETE FROM Tbl_Clr_DefineObject WHERE Company = %1 AND RecNo < 1000000;"
                          "INSERT INTO Tbl_Clr_DefineObject (Company, RecNo, CodeObject, NameObject, RNScruple) "
                          "SELECT %1, g, 'B' || g, 'کالای ' || g, 101 FROM generate_series(1, %2) g;")
        .arg(Company)
        .arg(rows);
}

Timing fBarcodes(int rows)
{
    const QString c = QString::number(Company);
    return fTimed("Tbl_Clr_ObjectBarCode",
                  fNewItems(rows) +
                      QStringLiteral("INSERT INTO Tbl_Clr_ObjectBarCode (Company, RecNo, RNObject, RNScruple, "
                                     "BarCode, Priority) SELECT %1, g, g, 101, 'BC' || g, 1 FROM "
                                     "generate_series(1, %2) g;"
                                     "ANALYZE Tbl_Clr_ObjectBarCode")
                          .arg(c)
                          .arg(rows),
                  QStringLiteral("DELETE FROM %2 WHERE Company = %1").arg(c, QStringLiteral("%1")), true);
}

// Items deleted in one statement, none of them held (each asked of every table that may hold an item, by
// the items' delete trigger, and of the foreign keys to items).
Timing fItems(int rows)
{
    return fTimed("Tbl_Clr_DefineObject", fNewItems(rows) + QStringLiteral("ANALYZE Tbl_Clr_DefineObject"),
                  QStringLiteral("DELETE FROM %2 WHERE Company = %1 AND RecNo < 1000000")
                      .arg(QString::number(Company), QStringLiteral("%1")),
                  true);
}

// A warehouse document of kind document for each hundred of rows rows, and the statement that writes the rows
// into %1 (the table or its plain copy), a hundred a document.
QString fWarehouseHeaders(int rows, int document)
{
    return QStringLiteral("DELETE FROM Clr.Tbl_Stock WHERE Company = %1;"
                          "INSERT INTO Tbl_Clr_HeadDocument (Company, RecNo, FiscalYear, IndexDocument, DocumentNo, "
                          "DocumentDate, RNCellar) SELECT %1, d, '1403/01/01', %3, d, '1403/02/01', 1001 FROM "
                          "generate_series(1, greatest(%2 / 100, 1)) d")
        .arg(Company)
        .arg(rows)
        .arg(document);
}

QString fWarehouseRows(int rows, int document)
{
    return QStringLiteral("INSERT INTO %4 (Company, DRecNo, RefRecNo, Row, RNObject, RNScruple, Value, PriValue, "
                          "DIndexState, DDocumentDate, DFiscalYear, DIndexDocument, DRNCellar) SELECT %1, g, 1 + "
                          "(g - 1) / 100, 1 + (g - 1) % 100, 1000001 + g % 100, 101, 1, 1, 1, '1403/02/01', "
                          "'1403/01/01', %3, 1001 FROM generate_series(1, %2) g")
        .arg(Company)
        .arg(rows)
        .arg(document)
        .arg(QStringLiteral("%1"));
}

// Prices of rows written just before, one price a row, as an import of a document's prices does: receipt
// rows' prices (kind 1, the check of the rows' state), or purchase invoice rows' actual prices (kind 2, the
// check of the invoice's spreads as well).
Timing fPrices(int rows, int document, int kind)
{
    pClearWarehouseDocuments(Company);
    return fTimed("Tbl_Clr_DetailPrice",
                  fWarehouseHeaders(rows, document) + QLatin1Char(';') +
                      fWarehouseRows(rows, document).arg(QStringLiteral("Tbl_Clr_DetailDocument")),
                  QStringLiteral("INSERT INTO %4 (RecNo, Company, RefRecNo, IndexKind, Tot, Date) SELECT g, %1, g, "
                                 "%3, 1000 + g % 97, '1403/02/01' FROM generate_series(1, %2) g")
                      .arg(Company)
                      .arg(rows)
                      .arg(kind)
                      .arg(QStringLiteral("%1")));
}

// Warehouse receipt rows in one statement (the rows' keys, stock and state checks and the rules of the
// documents they belong to).
Timing fReceiptRows(int rows)
{
    pClearWarehouseDocuments(Company);
    return fTimed("Tbl_Clr_DetailDocument", fWarehouseHeaders(rows, 1002), fWarehouseRows(rows, 1002));
}

// Sale invoice rows in one statement, a hundred an invoice (the rows' basis, reservation, delivery and
// settlement rules and their invoices' locks).
Timing fSaleRows(int rows)
{
    const QString c = QString::number(Company);
    pClearSaleDocuments();
    return fTimed("Sal.Tbl_DetailDocument",
                  QStringLiteral("INSERT INTO Sal.Tbl_HeadDocument (Company, RecNo, FiscalYear, IndexDocument, "
                                 "DocumentDate, DayNo, RefCellar, IndexStatus, SumAmount, SumAdd, SumDeduct, "
                                 "SumTot) SELECT %1, d, '1403/01/01', 3001, '1403/02/01', d, 1001, 1, 0, 0, 0, 0 "
                                 "FROM generate_series(1, greatest(%2 / 100, 1)) d")
                      .arg(c)
                      .arg(rows),
                  QStringLiteral("INSERT INTO %3 (Company, DRecNo, RefRecNo, Row, KindOfService, RNObject, "
                                 "RNScruple, RNCellar, Qty, PriQty, Rate, DIndexStatus) SELECT %1, g, 1 + (g - 1) "
                                 "/ 100, 1 + (g - 1) % 100, 1, 1000001 + g % 100, 101, 1001, 2, 2, 1500, 1 FROM "
                                 "generate_series(1, %2) g")
                      .arg(c)
                      .arg(rows)
                      .arg(QStringLiteral("%1")));
}

// Sale invoice rows in one statement, each built on a row of a confirmed pro-forma (the basis rows locked in
// key order and what is open on each checked), on a company whose sale rows were analysed while it had
// none, as a new company's are: its pro-formas are written after the analyse, the invoices after them. The
// previous size's rows are vacuumed away first, as autovacuum leaves a table emptied by a delete: statistics
// of no rows over the pages of dead ones would make the planner take every lookup for a read of nothing.
Timing fSaleRowsOnBasis(int rows)
{
    const QString c = QString::number(Company);
    pClearSaleDocuments();
    pRun(QStringLiteral("VACUUM ANALYZE Sal.Tbl_HeadDocument, Sal.Tbl_DetailDocument"));
    pRunSwitched("Sal.SaveConfirmed",
                  QStringLiteral("INSERT INTO Sal.Tbl_HeadDocument (Company, RecNo, FiscalYear, IndexDocument, "
                                 "DocumentDate, DayNo, RefCellar, IndexStatus, SumAmount, SumAdd, SumDeduct, "
                                 "SumTot) SELECT %1, d + k * 1000000, '1403/01/01', 3001 + 2 * (1 - k), "
                                 "'1403/02/01', d, 1001, 2 - k, 0, 0, 0, 0 FROM generate_series(1, greatest(%2 / "
                                 "100, 1)) d, generate_series(0, 1) k;"
                                 "INSERT INTO Sal.Tbl_DetailDocument (Company, DRecNo, RefRecNo, Row, "
                                 "KindOfService, RNObject, RNScruple, RNCellar, Qty, PriQty, Rate, DIndexStatus) "
                                 "SELECT %1, g, 1 + (g - 1) / 100, 1 + (g - 1) % 100, 1, 1000001 + g % 100, 101, "
                                 "1001, 2, 2, 1500, 2 FROM generate_series(1, %2) g")
                      .arg(c)
                      .arg(rows));
    return fTimed("Sal.Tbl_DetailDocument", QString(),
                  QStringLiteral("INSERT INTO %3 (Company, DRecNo, RefRecNo, Row, KindOfService, RNObject, "
                                 "RNScruple, RNCellar, Qty, PriQty, Rate, DIndexStatus, RecNoAdvert, IndexAdvert) "
                                 "SELECT %1, 1000000 + g, 1000001 + (g - 1) / 100, 1 + (g - 1) % 100, 1, 1000001 "
                                 "+ g % 100, 101, 1001, 2, 2, 1500, 1, g, 3003 FROM generate_series(1, %2) g")
                      .arg(c)
                      .arg(rows)
                      .arg(QStringLiteral("%1")));
}

// Each size's time, its plain statement's and their ratio, and the cost per 1,000 rows at each size, the
// growth being the largest size's cost per row over the smallest's.
QStringList Wanted;

void pReport(const char *what, const std::function<Timing(int rows)> &timed, const int (&sizes)[3])
{
    if (!Wanted.isEmpty() && !Wanted.contains(QLatin1String(what))) return;
    std::printf("%s:", what);
    double first = 0;
    double last = 0;
    for (const int rows : sizes) {
        const Timing t = timed(rows);
        last = t.rules / rows * 1000 * 1000;
        if (first == 0) first = last;
        std::printf(" %d rows %.2f s (plain %.2f s, ratio %.2f; before, temporary plain copy: ratio %.2f; "
                    "%.1f ms per 1,000);",
                    rows, t.rules, t.plain, t.rules / t.plain, t.rules / t.temporary, last);
        std::fflush(stdout);
    }
    std::printf(" growth %.2f (aim: 1.5 or less)\n", last / first);
    std::fflush(stdout);
}
} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const int rows = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 100000;
    for (int i = 2; i < argc; ++i)
        Wanted << QString::fromLocal8Bit(argv[i]);
    if (!fOpenBenchDatabase()) return 1;
    int failed = 0;
    try {
        Company = fBenchCompany(Name);
        pClean();
        pExecSQL(QStringLiteral("INSERT INTO Tbl_Main_DefineCompany (CompanyID, NameCompany) VALUES (?, ?)"),
                 {Company, Name});
        pMakeBenchYear1403(Company);
        pExecSQL(QStringLiteral("INSERT INTO Tbl_Clr_DefineObject (Company, RecNo, CodeObject, NameObject, "
                                "RNScruple) SELECT ?, 1000000 + g, 'P' || g, 'کالای قیمت ' || g, 101 FROM "
                                "generate_series(1, 100) g"),
                 {Company});
        pExecSQL(QStringLiteral("INSERT INTO Tbl_Clr_DefineCellar (Company, RecNo, CodeCellar, NameCellar) VALUES "
                                "(?, 1001, 'P1', 'انبار')"),
                 {Company});
        const int sizes[3] = {rows / 100, rows / 10, rows};
        pReport("persons", fPersons, sizes);
        pReport("plaques", fPlaques, sizes);
        pReport("barcodes deleted", fBarcodes, sizes);
        pReport("receipt prices", [](int rows) { return fPrices(rows, 1002, 1); }, sizes);
        pReport("purchase invoice actual prices", [](int rows) { return fPrices(rows, 1169, 2); }, sizes);
        pReport("warehouse receipt rows", fReceiptRows, sizes);
        pReport("sale invoice rows", fSaleRows, sizes);
        pReport("sale invoice rows on basis rows", fSaleRowsOnBasis, sizes);
        // (last: the company's deleted items, dead rows until a vacuum, would slow the item lookups of the
        // imports after it)
        pReport("items deleted", fItems, sizes);
    } catch (const SqlError &e) {
        std::fprintf(stderr, "failed: %s\n", qPrintable(e.text));
        failed = 1;
    }
    try {
        pClean();
    } catch (const SqlError &e) {
        std::fprintf(stderr, "clean-up failed: %s\n", qPrintable(e.text));
        return 1;
    }
    return failed;
}
