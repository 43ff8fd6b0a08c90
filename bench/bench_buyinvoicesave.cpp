// Purchase invoices of 50 rows, each row with its invoice rate and amount, saved a second through
// dbo.SP_Buy_SaveInvoice with every check and trigger on (rights, the invoice's frozen test, base rows
// against the header, the warehouse document save's header and row checks, repeated rows, the number last
// under its series' lock, keys from the key blocks, the rows' price rows checked against rate times
// quantity, the invoice's state triggers), one client, against plain INSERTs of the same header, 50 rows and
// 50 price rows into logged, trigger-free copies of the document tables with their indexes over the same
// connection, sent as the save is, one statement in one round trip inside the program's transaction
// (TransactionScope): both commit through the same disk. The save's further work is its rules (above) and
// the rows' and prices' history. For this release the ratio to the plain inserts as sent before (begin, each
// insert and commit a round trip of its own: five) is printed beside. Aim: 0.3 of the plain inserts or
// better. For what the invoice's save stands on, the same header and rows saved through the warehouse
// document save alone.
// Then the same invoice saved again with every row sent with its key and one rate changed, against its save
// as new (aim: about 1).
// Works in a company of its own and removes it at the end.
// Needs a Tarvanel database and its installation role:
//   PGHOST=/path/to/socket PGUSER=tarvanel_install PGDATABASE=tarvanel build/bench/bench_buyinvoicesave

#include "BenchSupport.h"
#include "data/Unit_Transactions.h"

#include <QCoreApplication>
#include <cstdio>
#include <functional>

namespace {
const double Seconds = 3.0;
const int Rows = 50;
const QString Year = QStringLiteral("1403/01/01");
int Company = 0;
using Save = std::function<void(const QSqlDatabase &, int invoice)>;

void pRun(const QSqlDatabase &db, const QString &sql, const QVariantList &values = {})
{
    const PgResult r = fExecParams(db, sql, values);
    if (!r.ok()) throw SqlError(r.error());
}

QString fHeader(int recNo = 0)
{
    return QStringLiteral(R"({"Company":%1,"RecNo":%2,"FiscalYear":"%3","DocumentDate":"1403/02/01",)"
                          R"("RNCellar":1000,"RNFormal":7,"IndexBase":1000,"IndexState":1})")
        .arg(Company)
        .arg(recNo)
        .arg(Year);
}

// The 50 rows: every item once, a fraction of a kilogram to 9 units, at rates of whole rials.
const QString Lines = [] {
    QStringList rows;
    for (int i = 1; i <= Rows; ++i)
        rows << QStringLiteral(
                    R"({"RNObject":%1,"RNScruple":101,"Value":"%2.5","RateActual":"%3","Des":"ردیف %1"})")
                    .arg(i)
                    .arg(i % 9)
                    .arg(1000 + i * 10);
    return QString(QStringLiteral("[") + rows.join(QLatin1Char(',')) + QStringLiteral("]"));
}();

int Runs = 0;
double fInvoicesPerSecond(const Save &save)
{
    int count = ++Runs * 10000;
    return fUnitsPerSecond(1, Seconds, [&](const QSqlDatabase &db, int) {
        save(db, ++count);
        return 1;
    });
}

void pDropReference()
{
    for (const char *table : {"bench_buy_head", "bench_buy_detail", "bench_buy_price"})
        pExecSQL(QStringLiteral("DROP TABLE IF EXISTS %1").arg(QLatin1String(table)));
}

// Logged copies of the document and price tables with their defaults, constraints and indexes, no trigger.
void pCreateReference()
{
    pDropReference();
    pExecSQL(QStringLiteral("CREATE TABLE bench_buy_head (LIKE Tbl_Clr_HeadDocument INCLUDING ALL)"));
    pExecSQL(QStringLiteral("CREATE TABLE bench_buy_detail (LIKE Tbl_Clr_DetailDocument INCLUDING ALL)"));
    pExecSQL(QStringLiteral("CREATE TABLE bench_buy_price (LIKE Tbl_Clr_DetailPrice INCLUDING ALL)"));
}

void pClean()
{
    pDropReference();
    pClearWarehouseDocuments(Company);
    for (const char *table : {"Tbl_Clr_HeadDocument", "Clr.Tbl_Stock", "Tbl_Clr_DefineObject",
                              "Tbl_Clr_CellarKind", "Tbl_Clr_DefineCellar", "Tbl_Clr_DefineCellarKind",
                              "Tbl_Clr_SetupDocuments", "Tbl_Clr_DefineScruple", "Tbl_Main_DefineFiscalYear"})
        pExecSQL(QStringLiteral("DELETE FROM %1 WHERE Company = ?").arg(QLatin1String(table)), {Company});
    pExecSQL(QStringLiteral("DELETE FROM Tbl_Main_DefineCompany WHERE CompanyID = ?"), {Company});
}
} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    if (!fOpenBenchDatabase()) return 1;
    Company = fBenchCompany(QStringLiteral("bench_buyinvoicesave"));
    try {
        pClean();
        pExecSQL(QStringLiteral("INSERT INTO Tbl_Main_DefineCompany (CompanyID, NameCompany) VALUES (?, "
                                "'bench_buyinvoicesave')"),
                 {Company});
        pExecSQL(QStringLiteral(
                     "INSERT INTO Tbl_Main_DefineFiscalYear (RecNo, Company, FiscalYear, StartFiscalYear, "
                     "EndFiscalYear) VALUES (?, ?, '1403', ?, '1403/12/30')"),
                 {fFreeFiscalYearKey(), Company, Year});
        pExecSQL(QStringLiteral(
                     "INSERT INTO Tbl_Clr_DefineObject (Company, RecNo, CodeObject, NameObject, RNScruple) "
                     "SELECT ?, g, 'B' || g, 'کالای ' || g, 101 FROM generate_series(1, ?) g"),
                 {Company, Rows});
        pExecSQL(QStringLiteral("INSERT INTO Tbl_Clr_DefineCellar (Company, RecNo, CodeCellar, NameCellar) "
                                "VALUES (?, 1000, 'B', 'انبار')"),
                 {Company});
        pExecSQL(QStringLiteral("INSERT INTO Tbl_Clr_DefineCellarKind (Company, RecNo, CodeKind, NameKind) "
                                "VALUES (?, 1, '1', 'کالا')"),
                 {Company});
        pExecSQL(QStringLiteral("INSERT INTO Tbl_Clr_CellarKind (Company, RecNo, RefCellar, RefKind) "
                                "VALUES (?, 1, 1000, 1)"),
                 {Company});
        // The supplier the invoices name: an active person of the company.
        pExecSQL(QStringLiteral("INSERT INTO Tbl_Acc_DefinePersona (Company, RecNo, CodePersona, NamePersona) "
                                "VALUES (?, 7, 'B7', 'فروشنده') ON CONFLICT DO NOTHING"),
                 {Company});
        pCreateReference();
    } catch (const SqlError &e) {
        std::fprintf(stderr, "%s\n", qPrintable(e.text));
        return 1;
    }
    std::printf("synchronous_commit %s, fsync %s\n",
                qPrintable(fSqlValue(QStringLiteral("SHOW synchronous_commit"))),
                qPrintable(fSqlValue(QStringLiteral("SHOW fsync"))));

    const auto inserts = [](int invoice) -> QList<PgStatement> {
        return {
            {QStringLiteral(
                 "INSERT INTO bench_buy_head (RecNo, Company, DocumentNo, FiscalYear, DocumentDate, DayNo, "
                 "IndexDocument, IndexBase, RNCellar, RNFormal, IndexState, IssuantID, AutoPrice) VALUES "
                 "(?, ?, ?, ?, '1403/02/01', 1, 1169, 1000, 1000, 7, 1, 0, 0)"),
             {invoice, Company, invoice, Year}},
            {QStringLiteral(
                 "INSERT INTO bench_buy_detail (Company, DRecNo, RefRecNo, Row, RNObject, RNScruple, Value, "
                 "PriValue, Des, DIndexState, DDocumentDate, DFiscalYear, DIndexDocument, DRNCellar) "
                 "SELECT ?, ? * 100 + x.n, ?, x.n, (x.v ->> 'RNObject')::integer, 101, "
                 "(x.v ->> 'Value')::numeric, (x.v ->> 'Value')::numeric, x.v ->> 'Des', 1, "
                 "'1403/02/01', ?, 1169, 1000 FROM jsonb_array_elements(?::jsonb) WITH ORDINALITY x(v, n)"),
             {Company, invoice, invoice, Year, Lines}},
            {QStringLiteral(
                 "INSERT INTO bench_buy_price (RecNo, Company, RefRecNo, IndexKind, Priority, Date, "
                 "RateFactor, "
                 "TotFactor, SumTot, Tot) SELECT ? * 100 + x.n, ?, ? * 100 + x.n, 2, 1, '1403/02/01', "
                 "r.Rate, "
                 "round(r.Rate * r.Qty, 0), round(r.Rate * r.Qty, 0), round(r.Rate * r.Qty, 0) "
                 "FROM jsonb_array_elements(?::jsonb) WITH ORDINALITY x(v, n) "
                 "CROSS JOIN LATERAL (SELECT (x.v ->> 'RateActual')::numeric AS Rate, "
                 "(x.v ->> 'Value')::numeric AS Qty) r"),
             {invoice, Company, invoice, Lines}}};
    };
    // The plain inserts in one round trip inside the program's transaction, as the save's call.
    const Save plain = [&](const QSqlDatabase &db, int invoice) { pBenchInScope(db, inserts(invoice)); };
    // Before: each insert, the begin and the commit a round trip of their own.
    const Save plainBefore = [&](const QSqlDatabase &db, int invoice) {
        pBenchInsertsApart(db, inserts(invoice));
    };
    const Save saved = [](const QSqlDatabase &db, int) {
        TransactionScope transaction(db);
        pRun(db, QStringLiteral("SELECT RecNo FROM dbo.SP_Buy_SaveInvoice(?::jsonb, ?::jsonb)"),
             {fHeader(), Lines});
        transaction.commit();
    };
    // What the invoice's save stands on: the warehouse document save of the same header and rows.
    const Save warehouseOnly = [](const QSqlDatabase &db, int) {
        TransactionScope transaction(db);
        pRun(db, QStringLiteral("SELECT dbo.SP_Clr_SaveDocument(?::jsonb, ?::jsonb)"),
             {fHeader().replace(QStringLiteral("\"RecNo\":0,"),
                                QStringLiteral("\"RecNo\":0,\"IndexDocument\":1169,")),
              Lines});
        transaction.commit();
    };
    int status = 0;
    QElapsedTimer clock;
    clock.start();
    const int recNo =
        fSqlValue(QStringLiteral("SELECT RecNo FROM dbo.SP_Buy_SaveInvoice(?::jsonb, ?::jsonb)"),
                  {fHeader(), Lines})
            .toInt();
    const double fresh = clock.nsecsElapsed() / 1e6;
    const QString kept = fSqlValue(
        QStringLiteral(
            "SELECT jsonb_agg(jsonb_build_object('DRecNo', d.DRecNo, 'RNObject', d.RNObject, 'RNScruple', "
            "101,"
            " 'Value', d.Value::text, 'Des', d.Des, 'RateActual', (p.RateFactor + CASE WHEN d.Row = 1 THEN 1 "
            "ELSE 0 END)::text) ORDER BY d.Row)::text FROM Tbl_Clr_DetailDocument d JOIN Tbl_Clr_DetailPrice "
            "p "
            "ON p.Company = d.Company AND p.RefRecNo = d.DRecNo AND p.IndexKind = 2 "
            "WHERE d.Company = ? AND d.RefRecNo = ?"),
        {Company, recNo});
    clock.restart();
    // Saved again as its window sends it: with the version it read the invoice at.
    const int again =
        fSqlValue(QStringLiteral("SELECT RecNo FROM dbo.SP_Buy_SaveInvoice(?::jsonb || jsonb_build_object("
                                 "'recordversion', Main.Fun_RecordVersion('clr.document', ?, ARRAY[?::text])), "
                                 "?::jsonb)"),
                  {fHeader(recNo), Company, recNo, kept})
            .toInt();
    const double resaved = clock.nsecsElapsed() / 1e6;
    if (recNo <= 0 || again != recNo) {
        std::fprintf(stderr, "the invoice of %d rows failed\n", Rows);
        status = 1;
    } else {
        std::printf(
            "%d rows: saved new %.1f ms (= 1); saved again, one rate changed, %.1f ms (%.2f; aim about 1)\n",
            Rows, fresh, resaved, resaved / fresh);
        const double base = fInvoicesPerSecond(plain);
        const double through = fInvoicesPerSecond(saved);
        const double warehouse = fInvoicesPerSecond(warehouseOnly);
        const double before = fInvoicesPerSecond(plainBefore);
        if (base <= 0 || through <= 0 || warehouse <= 0 || before <= 0) {
            std::fprintf(stderr, "a run failed\n");
            status = 1;
        } else {
            std::printf("the warehouse document save alone, the same rows without prices: %.1f invoices/s "
                        "(%.2f)\n",
                        warehouse, warehouse / base);
            std::printf(
                "plain INSERT %.1f invoices/s (= 1); SP_Buy_SaveInvoice %.1f invoices/s (%.2f; aim 0.3)\n",
                base, through, through / base);
            std::printf(
                "old reference (plain INSERT, five round trips): %.1f invoices/s; the save %.2f of it\n",
                before, through / before);
        }
    }
    pClean();
    return status;
}
