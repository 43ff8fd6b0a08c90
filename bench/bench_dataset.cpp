// DataSet against a bare libpq read (PQexec, every value looked at once) of the same rows, in one run, at
// 10,000, 100,000 and 1,000,000 rows: medians of the times, and the peak memory each adds to the process.
// Needs a PostgreSQL server: it connects as libpq does to PGHOST (socket folder or host), PGPORT,
// PGDATABASE and PGUSER from the environment, and works in a temporary table that the session drops.
//   PGHOST=/tmp/pgt-xxx/sock PGUSER=postgres PGDATABASE=postgres build/bench/bench_dataset

#include "BenchSupport.h"
#include "data/DataSet.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <libpq-fe.h>
#include <malloc.h>

namespace {
const QString Select = QStringLiteral("SELECT * FROM bench_rows ORDER BY Code");

struct Measure
{
    double ms = 0;
    double peakMb = 0;
};

// A figure of /proc/self/status, in kB.
long fStatus(const char *field)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly)) return 0;
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith(field)) return line.mid(qstrlen(field)).trimmed().split(' ').first().toLong();
    return 0;
}

// The median time of the runs, and the most memory one run added above what the process held before it.
Measure fMeasure(int runs, const std::function<void()> &run)
{
    QList<double> times;
    long peak = 0;
    for (int i = 0; i < runs; ++i) {
        malloc_trim(0);
        QFile clear(QStringLiteral("/proc/self/clear_refs"));
        if (clear.open(QIODevice::WriteOnly)) clear.write("5"); // the peak starts again from here
        clear.close();
        const long before = fStatus("VmRSS:");
        QElapsedTimer timer;
        timer.start();
        run();
        times << timer.nsecsElapsed() / 1e6;
        peak = std::max(peak, fStatus("VmHWM:") - before);
    }
    std::sort(times.begin(), times.end());
    return {times.at(runs / 2), peak / 1024.0};
}
} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    if (!fOpenBenchDatabase()) return 1;
    std::printf("%9s %22s %22s %14s %14s\n", "rows", "bare libpq ms / MB", "DataSet::open ms / MB",
                "time ratio", "memory ratio");
    for (const int rows : {10000, 100000, 1000000}) {
        pExecSQL(QStringLiteral("DROP TABLE IF EXISTS bench_rows"));
        pCreateBenchRows(rows);
        const int runs = rows >= 1000000 ? 3 : 7;
        const Measure bare = fMeasure(runs, [&] {
            PGconn *conn = pgConnection(fDatabaseFor({}));
            PGresult *result = PQexec(conn, Select.toUtf8().constData());
            const int n = PQntuples(result);
            const int columns = PQnfields(result);
            size_t seen = 0;
            for (int r = 0; r < n; ++r)
                for (int c = 0; c < columns; ++c)
                    seen += PQgetlength(result, r, c);
            PQclear(result);
            if (n != rows || seen == 0) std::fprintf(stderr, "bare read %d rows\n", n);
        });
        DataSet ds;
        ds.setSql(Select);
        const Measure open = fMeasure(runs, [&] {
            ds.close();
            ds.open();
        });
        if (ds.recordCount() != rows) return std::fprintf(stderr, "read %d rows\n", ds.recordCount()), 1;
        ds.close();
        std::printf("%9d %13.1f / %6.1f %13.1f / %6.1f %14.2f %14.2f\n", rows, bare.ms, bare.peakMb, open.ms,
                    open.peakMb, open.ms / bare.ms, open.peakMb / std::max(bare.peakMb, 0.1));
    }
    return 0;
}
