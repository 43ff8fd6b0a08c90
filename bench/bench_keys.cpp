// New keys a second, for one client and for eight at once (each a thread with a connection of its own),
// against a plain sequence's nextval() over the same connections, in one run: single keys as fGeneratePK
// takes them, and blocks of 20 as a document takes the keys of its lines. Meant for a server with durable
// commits (synchronous_commit on, fsync on): the figure it prints says which it ran against.
// Needs a Tarvanel database (the key counter and its functions):
//   PGHOST=/path/to/socket PGUSER=postgres PGDATABASE=tarvanel build/bench/bench_keys

#include "BenchSupport.h"
#include "data/Unit_Transactions.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QSqlQuery>
#include <atomic>
#include <cstdio>
#include <functional>
#include <latch>
#include <thread>

namespace {
const double Seconds = 2.0;
using Take = std::function<int(const QSqlDatabase &)>; // keys taken by one call

// Keys a second over all clients, each calling take until the time is up.
double fKeysPerSecond(int clients, const Take &take)
{
    const ConnectionTarget target = fConnectionTarget(Connection::Main);
    std::latch ready(clients + 1);
    std::atomic<bool> stop{false};
    std::atomic<long> keys{0};
    std::atomic<bool> failed{false};
    std::vector<std::thread> threads;
    for (int i = 0; i < clients; ++i)
        threads.emplace_back([&, i] {
            const QString name = QStringLiteral("bench_keys_%1").arg(i);
            failed = failed || !fOpenConnection(name, target).isEmpty();
            {
                const QSqlDatabase db = QSqlDatabase::database(name, false);
                ready.arrive_and_wait();
                long mine = 0;
                try {
                    while (!stop && !failed)
                        mine += take(db);
                } catch (const SqlError &e) {
                    std::fprintf(stderr, "%s\n", qPrintable(e.text));
                    failed = true;
                }
                keys += mine;
            }
            pRemoveConnection(name);
        });
    ready.arrive_and_wait();
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < Seconds * 1000)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    stop = true;
    for (std::thread &t : threads)
        t.join();
    const double elapsed = timer.nsecsElapsed() / 1e9;
    return failed ? -1 : keys / elapsed;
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
