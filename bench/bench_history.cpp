// The row history's cost on a statement of 500 warehouse rows (a receipt's), and of 1 and 5 rows (a header,
// a voucher's lines), side by side in one run: plain INSERTs into a logged copy of the warehouse rows table
// with its indexes and no trigger, the same with the history as it was (each row copied whole as jsonb, one
// statement trigger) and with the history as it is (one record naming the rows by their keys; a change keeps
// its changed columns, a delete its rows). Then a change of one column of those rows and their delete, each
// under the three. Every statement commits on its own, as a save does, so the figures hold the write-ahead
// log and the commit. Aim: the 500-row insert near plain, the small statements no dearer than before.
// Needs a Tarvanel database and its installation role on a durable server:
//   PGHOST=/path/to/socket PGUSER=tarvanel_install PGDATABASE=tarvanel build/bench/bench_history

#include "BenchSupport.h"

#include <QCoreApplication>
#include <cstdio>

namespace {
const int Sizes[] = {500, 5, 1};
const int Company = 9903;
const QStringList Tables{QStringLiteral("bench_history_none"), QStringLiteral("bench_history_old"),
                         QStringLiteral("bench_history_new")};

void pDrop()
{
    for (const QString &table : Tables)
        pExecSQL(QStringLiteral("DROP TABLE IF EXISTS %1").arg(table));
    pExecSQL(QStringLiteral("DROP FUNCTION IF EXISTS bench_history_old_maker()"));
    pExecSQL(QStringLiteral("DELETE FROM Tbl_Main_HistoryLog WHERE TableCompanyId = ?"), {Company});
}

void pCreate()
{
    pDrop();
    for (const QString &table : Tables)
        pExecSQL(QStringLiteral("CREATE TABLE %1 (LIKE Tbl_Clr_DetailDocument INCLUDING ALL)").arg(table));
    // The history's statement trigger before it named rows by their keys.
    pExecSQL(QStringLiteral(
        "CREATE FUNCTION bench_history_old_maker() RETURNS trigger LANGUAGE plpgsql SECURITY DEFINER "
        "SET search_path = dbo, Main, pg_temp AS $$ BEGIN "
        "WITH r AS MATERIALIZED (SELECT jsonb_strip_nulls(to_jsonb(t)) AS v FROM Main_History_Rows t) "
        "INSERT INTO Tbl_Main_HistoryLog (action_type, sql_user, table_name, row_value, TableCompanyId, "
        "TableId) SELECT CASE TG_OP WHEN 'INSERT' THEN 1 WHEN 'UPDATE' THEN 2 ELSE 3 END, session_user, "
        "TG_TABLE_SCHEMA || '.' || TG_TABLE_NAME, r.v, "
        "CASE WHEN r.v ->> 'company' ~ '^-?\\d{1,9}$' THEN (r.v ->> 'company')::integer END, "
        "CASE WHEN r.v ->> 'recno' ~ '^-?\\d{1,9}$' THEN (r.v ->> 'recno')::integer END FROM r; "
        "RETURN NULL; END $$"));
    for (const auto &[op, image] : {std::pair{"INSERT", "NEW"}, {"UPDATE", "NEW"}, {"DELETE", "OLD"}})
        pExecSQL(QStringLiteral("CREATE TRIGGER h_%1 AFTER %1 ON bench_history_old REFERENCING %2 TABLE AS "
                                "Main_History_Rows FOR EACH STATEMENT EXECUTE FUNCTION "
                                "bench_history_old_maker()")
                     .arg(QLatin1String(op), QLatin1String(image)));
    // The history's triggers as Main.SP_Main_WatchHistory puts them on a watched table, its key as their
    // arguments.
    pExecSQL(QStringLiteral(
        "CREATE TRIGGER h_insert AFTER INSERT ON bench_history_new REFERENCING NEW TABLE AS Main_History_New "
        "FOR EACH STATEMENT EXECUTE FUNCTION Main.Trg_Main_HistoryLogMaker('company', 'drecno')"));
    pExecSQL(QStringLiteral(
        "CREATE TRIGGER h_update AFTER UPDATE ON bench_history_new REFERENCING OLD TABLE AS Main_History_Old "
        "NEW TABLE AS Main_History_New FOR EACH STATEMENT EXECUTE FUNCTION "
        "Main.Trg_Main_HistoryLogMaker('company', 'drecno')"));
    pExecSQL(QStringLiteral(
        "CREATE TRIGGER h_delete AFTER DELETE ON bench_history_new REFERENCING OLD TABLE AS Main_History_Old "
        "FOR EACH STATEMENT EXECUTE FUNCTION Main.Trg_Main_HistoryLogMaker('company', 'drecno')"));
}

// A document's rows as the warehouse save writes them: document, item, unit, quantity, state and
// description; the document's number is the first value, its first row's key the second.
QString fInsert(const QString &table, int rows)
{
    return QStringLiteral(
               "INSERT INTO %1 (Company, DFiscalYear, DRecNo, RefRecNo, Row, RNObject, RNScruple, Value, "
               "ValueTotal, PriValue, ForValue, Des, DIndexState, DDocumentDate, DIndexDocument, DRNCellar) "
               "SELECT %2, 1, ?::integer + g, ?::integer, g, g, 101, 1 + g % 9, 1 + g % 9, 0, 0, "
               "'ردیف ' || g, 1, '1403/02/01', 1002, 1000 FROM generate_series(1, %3) g")
        .arg(table)
        .arg(Company)
        .arg(rows);
}

struct Figures
{
    double best = 1e12;
    double total = 0;
    void add(double ms)
    {
        best = std::min(best, ms);
        total += ms;
    }
};

double fRunMs(const QString &sql, const QVariantList &values)
{
    QElapsedTimer timer;
    timer.start();
    const PgResult r = fExecParams(QSqlDatabase::database(Connection::Main), sql, values);
    if (!r.ok()) throw SqlError(r.error());
    return timer.nsecsElapsed() / 1e6;
}
} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    if (!fOpenBenchDatabase()) return 1;
    try {
        pCreate();
        int document = 0;
        for (const int rows : Sizes) {
            const int runs = rows >= 100 ? 40 : 200;
            Figures insert[3], update[3], remove[3];
            // The three in turn within each run, so that a busy moment of the machine falls on all of them.
            for (int run = 1; run <= runs; ++run) {
                ++document;
                for (int t = 0; t < 3; ++t) {
                    const QString table = Tables[t];
                    insert[t].add(fRunMs(fInsert(table, rows), {document * 1000, document}));
                    update[t].add(fRunMs(QStringLiteral("UPDATE %1 SET DIndexState = 2 WHERE Company = ? AND "
                                                        "RefRecNo = ?")
                                             .arg(table),
                                         {Company, document}));
                    remove[t].add(
                        fRunMs(QStringLiteral("DELETE FROM %1 WHERE Company = ? AND RefRecNo = ?").arg(table),
                               {Company, document}));
                }
            }
            std::printf("\n%d row(s) a statement, %d runs each (milliseconds: best / mean)\n", rows, runs);
            std::printf("%-8s %18s %18s %18s %10s %10s\n", "", "no history", "history before", "history now",
                        "before", "now");
            const auto line = [runs](const char *name, const Figures *f) {
                std::printf("%-8s %8.3f / %7.3f %8.3f / %7.3f %8.3f / %7.3f %9.2fx %9.2fx\n", name, f[0].best,
                            f[0].total / runs, f[1].best, f[1].total / runs, f[2].best, f[2].total / runs,
                            f[1].total / f[0].total, f[2].total / f[0].total);
            };
            line("insert", insert);
            line("change", update);
            line("delete", remove);
        }
        const QString records =
            fSqlValue(QStringLiteral("SELECT string_agg(n || ' ' || c, ', ' ORDER BY n) FROM (SELECT "
                                     "table_name AS n, count(*) AS c FROM Tbl_Main_HistoryLog WHERE "
                                     "TableCompanyId = ? GROUP BY table_name) x"),
                      {Company});
        std::printf("(the last two columns: mean against no history)\nhistory records: %s\n",
                    qPrintable(records));
        pDrop();
    } catch (const SqlError &e) {
        std::fprintf(stderr, "%s\n", qPrintable(e.text));
        pDrop();
        return 1;
    }
    return 0;
}
