// New keys a second, for one client and for eight at once (each a thread with a connection of its own),
// against a plain sequence's nextval() over the same connections, in one run: single keys as fGeneratePK
// takes them, and blocks of 20 as a document takes the keys of its lines. Meant for a server with durable
// commits (synchronous_commit on, fsync on): the figure it prints says which it ran against.
// Needs a Tarvanel database (the key counter and its functions):
//   PGHOST=/path/to/socket PGUSER=postgres PGDATABASE=tarvanel build/bench/bench_keys

#include "BenchSupport.h"
#include "data/Unit_Transactions.h"

#include <QCoreApplication>
#include <QSqlQuery>
#include <cstdio>
#include <functional>

namespace {
const double Seconds = 2.0;
using Take = std::function<int(const QSqlDatabase &)>; // keys taken by one call

double fKeysPerSecond(int clients, const Take &take)
{
    return fUnitsPerSecond(clients, Seconds, [&](const QSqlDatabase &db, int) { return take(db); });
}
} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    if (!fOpenBenchDatabase()) return 1;
    pExecSQL(QStringLiteral("DROP TABLE IF EXISTS dbo.bench_keys"));
    pExecSQL(QStringLiteral("CREATE TABLE dbo.bench_keys (RecNo integer, Company integer)"));
    pExecSQL(QStringLiteral("DROP SEQUENCE IF EXISTS dbo.bench_keys_seq"));
    pExecSQL(QStringLiteral("CREATE SEQUENCE dbo.bench_keys_seq"));
    std::printf("synchronous_commit %s, fsync %s\n",
                qPrintable(fSqlValue(QStringLiteral("SHOW synchronous_commit"))),
                qPrintable(fSqlValue(QStringLiteral("SHOW fsync"))));

    const Take nextval = [](const QSqlDatabase &db) {
        const PgResult r = fExecText(db, QStringLiteral("SELECT nextval('dbo.bench_keys_seq')"));
        if (!r.ok()) throw SqlError(r.error());
        return 1;
    };
    const Take single = [](const QSqlDatabase &db) {
        fTakeKeys(db, 1, QStringLiteral("dbo"), QStringLiteral("bench_keys"));
        return 1;
    };
    const Take block = [](const QSqlDatabase &db) {
        fTakeKeys(db, 1, QStringLiteral("dbo"), QStringLiteral("bench_keys"), 20);
        return 20;
    };
    for (const int clients : {1, 8}) {
        const double base = fKeysPerSecond(clients, nextval);
        const double one = fKeysPerSecond(clients, single);
        const double twenty = fKeysPerSecond(clients, block);
        if (base <= 0 || one <= 0 || twenty <= 0) return std::fprintf(stderr, "a run failed\n"), 1;
        std::printf("%d client(s): nextval() %.0f keys/s (= 1); fGeneratePK one key %.0f keys/s (%.2f); "
                    "blocks of 20 %.0f keys/s (%.2f)\n",
                    clients, base, one, one / base, twenty, twenty / base);
    }
    pExecSQL(QStringLiteral("DROP TABLE dbo.bench_keys"));
    pExecSQL(QStringLiteral("DROP SEQUENCE dbo.bench_keys_seq"));
    pExecSQL(QStringLiteral("DELETE FROM Main.Tbl_GeneratePK WHERE TableName = 'bench_keys'"));
    return 0;
}
