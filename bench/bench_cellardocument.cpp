// Warehouse receipts of 500 rows saved a second through dbo.SP_Clr_SaveDocument, with every check and trigger
// on (rights, numbers, row checks, stock kept by delta), for one client and for eight at once (each a thread
// with a connection and a warehouse of its own), against plain INSERTs of the same header and rows into
// logged, trigger-free copies of the document tables with their indexes over the same connections, in one
// run: both commit through the same disk, the saves as the program commits, and the plain inserts sent as
// the save is, one statement in one round trip inside the program's transaction (TransactionScope). The
// save's further work is its rules: rights, the year's checks, the number under its series' lock, keys,
// each row's item, unit and state checks, the stock kept by delta, the rows' history. For this release the
// ratio to the plain inserts as sent before (begin, each insert and commit a round trip of its own: four) is
// printed beside. Aim: 0.5 or better, and eight clients into eight warehouses at least three times one
// client's saves (the number series are kept apart).
// Then one receipt of 500 rows saved again with every row rewritten, against its first save. Aim: about 1.
// Then receipts saved and deleted one at a time (aim: a delete about as dear as a save), and every receipt of
// the run cleared at once.
// Works in a company of its own and removes it at the end.
// Needs a Tarvanel database and its installation role:
//   PGHOST=/path/to/socket PGUSER=tarvanel_install PGDATABASE=tarvanel build/bench/bench_cellardocument

#include "BenchSupport.h"
#include "data/Unit_Transactions.h"

#include <QCoreApplication>
#include <algorithm>
#include <cstdio>
#include <functional>

namespace {
const double Seconds = 3.0;
const QString Name = QStringLiteral("bench_cellardocument");
int Company = 0;
const int Rows = 500;
const int DeleteRuns = 9;
const QString Year = QStringLiteral("1403/01/01");
using Save = std::function<void(const QSqlDatabase &, int client, int receipt)>;

void pRun(const QSqlDatabase &db, const QString &sql, const QVariantList &values = {})
{
    const PgResult r = fExecParams(db, sql, values);
    if (!r.ok()) throw SqlError(r.error());
}

QString fHeader(int client, int recNo = 0)
{
    return QStringLiteral(R"({"Company":%1,"RecNo":%2,"IndexDocument":1002,"FiscalYear":"%3","DocumentDate":)"
                          R"("1403/02/01","RNCellar":%4,"RNFormal":7,"IndexState":1})")
        .arg(Company)
        .arg(recNo)
        .arg(Year)
        .arg(1000 + client);
}

// The 500 rows of a receipt: every item once, 1 to 9 units each.
const QString Lines = [] {
    QStringList rows;
    for (int i = 1; i <= Rows; ++i)
        rows << QStringLiteral(R"({"RNObject":%1,"RNScruple":101,"Value":"%2","Des":"ردیف %1"})")
                    .arg(i)
                    .arg(1 + i % 9);
    return QString(QStringLiteral("[") + rows.join(QLatin1Char(',')) + QStringLiteral("]"));
}();

// Receipts a second over all clients; each run numbers its plain receipts apart from the earlier runs'.
int Runs = 0;
double fReceiptsPerSecond(int clients, const Save &save)
{
    std::vector<int> counts(clients, ++Runs * 10000);
    return fUnitsPerSecond(clients, Seconds, [&](const QSqlDatabase &db, int client) {
        save(db, client, ++counts[client]);
        return 1;
    });
}

void pDropReference()
{
    for (const char *table : {"bench_clr_head", "bench_clr_detail"})
        pExecSQL(QStringLiteral("DROP TABLE IF EXISTS %1").arg(QLatin1String(table)));
}

// The reference's tables: logged copies of the document tables with their defaults, constraints and
// indexes, and no trigger, so a plain insert pays the same write-ahead log and commit as a save.
void pCreateReference()
{
    pDropReference();
    pExecSQL(QStringLiteral("CREATE TABLE bench_clr_head (LIKE Tbl_Clr_HeadDocument INCLUDING ALL)"));
    pExecSQL(QStringLiteral("CREATE TABLE bench_clr_detail (LIKE Tbl_Clr_DetailDocument INCLUDING ALL)"));
}

void pClean()
{
    pDropReference();
    pClearWarehouseDocuments(Company);
    for (const char *table : {"Tbl_Clr_HeadDocument", "Clr.Tbl_Stock", "Tbl_Clr_DefineObject",
                              "Tbl_Clr_CellarKind", "Tbl_Clr_DefineCellar", "Tbl_Clr_DefineCellarKind",
                              "Tbl_Clr_SetupDocuments", "Tbl_Clr_DefineScruple", "Tbl_Main_DefineFiscalYear"})
        pExecSQL(QStringLiteral("DELETE FROM %1 WHERE Company = ?").arg(QLatin1String(table)), {Company});
    pRemoveBenchCompany(Company);
}
} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    if (!fOpenBenchDatabase()) return 1;
    try {
        Company = fBenchCompany(Name);
        pClean();
        pExecSQL(QStringLiteral("INSERT INTO Tbl_Main_DefineCompany (CompanyID, NameCompany) VALUES (?, ?)"),
                 {Company, Name});
        pExecSQL(QStringLiteral(
                     "INSERT INTO Tbl_Main_DefineFiscalYear (RecNo, Company, FiscalYear, StartFiscalYear, "
                     "EndFiscalYear) VALUES (?, ?, '1403', ?, '1403/12/30')"),
                 {fFreeFiscalYearKey(), Company, Year});
        pExecSQL(QStringLiteral(
                     "INSERT INTO Tbl_Clr_DefineObject (Company, RecNo, CodeObject, NameObject, RNScruple) "
                     "SELECT ?, g, 'B' || g, 'کالای ' || g, 101 FROM generate_series(1, ?) g"),
                 {Company, Rows});
        pExecSQL(QStringLiteral("INSERT INTO Tbl_Clr_DefineCellar (Company, RecNo, CodeCellar, NameCellar) "
                                "SELECT ?, 1000 + g, 'B' || g, 'انبار ' || g FROM generate_series(0, 8) g"),
                 {Company});
        pExecSQL(QStringLiteral("INSERT INTO Tbl_Clr_DefineCellarKind (Company, RecNo, CodeKind, NameKind) "
                                "VALUES (?, 1, '1', 'کالا')"),
                 {Company});
        pExecSQL(QStringLiteral("INSERT INTO Tbl_Clr_CellarKind (Company, RecNo, RefCellar, RefKind) "
                                "SELECT ?, g, 1000 + g, 1 FROM generate_series(0, 8) g"),
                 {Company});
        pCreateReference();
    } catch (const SqlError &e) {
        std::fprintf(stderr, "%s\n", qPrintable(e.text));
        return 1;
    }
    std::printf("synchronous_commit %s, fsync %s\n",
                qPrintable(fSqlValue(QStringLiteral("SHOW synchronous_commit"))),
                qPrintable(fSqlValue(QStringLiteral("SHOW fsync"))));

    const auto inserts = [](int client, int receipt) -> QList<PgStatement> {
        const int recNo = client * 100000 + receipt;
        return {
            {QStringLiteral(
                 "INSERT INTO bench_clr_head (RecNo, Company, DocumentNo, FiscalYear, DocumentDate, DayNo, "
                 "IndexDocument, RNCellar, RNFormal, IndexState, IssuantID) VALUES (?, ?, ?, ?, "
                 "'1403/02/01', 1, 1002, ?, 7, 1, 0)"),
             {recNo, Company, recNo, Year, 1000 + client}},
            {QStringLiteral(
                 "INSERT INTO bench_clr_detail (Company, DRecNo, RefRecNo, Row, RNObject, RNScruple, Value, "
                 "PriValue, Des, DIndexState, DDocumentDate, DFiscalYear, DIndexDocument, DRNCellar) "
                 "SELECT ?, ? * 1000 + x.n, ?, x.n, (x.v ->> 'RNObject')::integer, 101, "
                 "(x.v ->> 'Value')::numeric, (x.v ->> 'Value')::numeric, x.v ->> 'Des', 1, "
                 "'1403/02/01', ?, 1002, ? FROM jsonb_array_elements(?::jsonb) WITH ORDINALITY x(v, n)"),
             {Company, recNo, recNo, Year, 1000 + client, Lines}}};
    };
    // The plain inserts in one round trip inside the program's transaction, as the save's call.
    const Save plain = [&](const QSqlDatabase &db, int client, int receipt) {
        pBenchInScope(db, inserts(client, receipt));
    };
    // Before: each insert, the begin and the commit a round trip of their own.
    const Save plainBefore = [&](const QSqlDatabase &db, int client, int receipt) {
        pBenchInsertsApart(db, inserts(client, receipt));
    };
    // Committed as the program commits: durable before the save is reported.
    const Save saved = [](const QSqlDatabase &db, int client, int) {
        TransactionScope transaction(db);
        pRun(db, QStringLiteral("SELECT dbo.SP_Clr_SaveDocument(?::jsonb, ?::jsonb)"),
             {fHeader(client), Lines});
        transaction.commit();
    };
    int status = 0;
    QElapsedTimer clock;
    clock.start();
    const int recNo =
        fSqlValue(QStringLiteral("SELECT dbo.SP_Clr_SaveDocument(?::jsonb, ?::jsonb)"), {fHeader(8), Lines})
            .toInt();
    const double fresh = clock.elapsed() / 1000.0;
    // The same receipt again, every stored row rewritten with another quantity.
    const QString kept = fSqlValue(
        QStringLiteral(
            "SELECT jsonb_agg(jsonb_build_object('DRecNo', DRecNo, 'RNObject', RNObject, 'RNScruple', 101,"
            " 'Value', (Value + 1)::text, 'Des', Des || ' *') ORDER BY Row)::text"
            " FROM Tbl_Clr_DetailDocument WHERE Company = ? AND RefRecNo = ?"),
        {Company, recNo});
    clock.restart();
    const int again = fSqlValue(QStringLiteral("SELECT dbo.SP_Clr_SaveDocument(?::jsonb, ?::jsonb)"),
                                {fHeader(8, recNo), kept})
                          .toInt();
    const double resaved = clock.elapsed() / 1000.0;
    if (recNo <= 0 || again != recNo) {
        std::fprintf(stderr, "the receipt of %d rows failed\n", Rows);
        status = 1;
    } else {
        std::printf("%d rows: saved new %.3f s (= 1); saved again %.3f s (%.2f)\n", Rows, fresh, resaved,
                    resaved / fresh);
    }
    double single = 0;
    for (const int clients : {1, 8}) {
        const double base = fReceiptsPerSecond(clients, plain);
        const double through = fReceiptsPerSecond(clients, saved);
        const double before = fReceiptsPerSecond(clients, plainBefore);
        if (base <= 0 || through <= 0 || before <= 0) {
            std::fprintf(stderr, "a run failed\n");
            status = 1;
            break;
        }
        std::printf("%d client(s): plain INSERT %.1f receipts/s (= 1); SP_Clr_SaveDocument %.1f receipts/s "
                    "(%.2f; aim 0.5)\n",
                    clients, base, through, through / base);
        std::printf("old reference (plain INSERT, four round trips): %.1f receipts/s; the save %.2f of it\n",
                    before, through / before);
        if (clients == 1)
            single = through;
        else if (single > 0)
            std::printf("8 clients into 8 warehouses: %.2f times one client's saves (aim 3)\n",
                        through / single);
    }
    // Receipts saved one by one into a warehouse of their own and then deleted one by one through the
    // document delete, each committed: the median of each. Aim: a delete about as dear as a save (1).
    if (status == 0) {
        try {
            const QSqlDatabase db = QSqlDatabase::database(Connection::Main);
            QList<double> saves;
            QList<double> deletes;
            QList<int> receipts;
            for (int i = 0; i < DeleteRuns; ++i) {
                clock.restart();
                receipts << fSqlValue(QStringLiteral("SELECT dbo.SP_Clr_SaveDocument(?::jsonb, ?::jsonb)"),
                                      {fHeader(8), Lines})
                                .toInt();
                saves << clock.nsecsElapsed() / 1e6;
            }
            for (const int receipt : receipts) {
                clock.restart();
                pRun(db, QStringLiteral("SELECT Clr.SP_DeleteDocument(?, 1, ?)"), {receipt, Company});
                deletes << clock.nsecsElapsed() / 1e6;
            }
            std::sort(saves.begin(), saves.end());
            std::sort(deletes.begin(), deletes.end());
            std::printf("%d rows, one at a time: save %.1f ms (= 1); delete %.1f ms (%.2f; aim about 1)\n",
                        Rows, saves.at(DeleteRuns / 2), deletes.at(DeleteRuns / 2),
                        deletes.at(DeleteRuns / 2) / saves.at(DeleteRuns / 2));
        } catch (const SqlError &e) {
            std::fprintf(stderr, "%s\n", qPrintable(e.text));
            status = 1;
        }
    }
    // Every receipt of the run cleared at once, as an import's undo or a company's clearing would.
    const int left =
        fSqlValue(QStringLiteral("SELECT count(*) FROM Tbl_Clr_HeadDocument WHERE Company = ?"), {Company})
            .toInt();
    clock.restart();
    pClean();
    std::printf("%d receipts of %d rows cleared in %.2f s\n", left, Rows, clock.elapsed() / 1000.0);
    return status;
}
