// DataSet against a plain QSqlQuery over the same 100,000 rows, in one run.
// Needs a PostgreSQL server: it connects as libpq does to PGHOST (socket folder or host), PGPORT,
// PGDATABASE and PGUSER from the environment, and works in a temporary table that the session drops.
//   PGHOST=/tmp/pgt-xxx/sock PGUSER=postgres PGDATABASE=postgres build/bench/bench_dataset

#include "BenchSupport.h"
#include "data/DataSet.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QSqlQuery>
#include <QSqlRecord>
#include <cstdio>
#include <functional>

namespace {
const int Rows = 100000;
const QString Select = QStringLiteral("SELECT * FROM bench_rows ORDER BY Code");

// The best of a few runs, in milliseconds.
double best(const std::function<void()> &run)
{
    double fastest = 1e300;
    for (int i = 0; i < 3; ++i) {
        QElapsedTimer timer;
        timer.start();
        run();
        fastest = std::min(fastest, timer.nsecsElapsed() / 1e6);
    }
    return fastest;
}
} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    if (!fOpenBenchDatabase()) return 1;
    pCreateBenchRows(Rows);

    const double baseline = best([] {
        QSqlQuery q(QSqlDatabase::database(Connection::Main));
        q.setForwardOnly(true);
        q.exec(Select);
        const int columns = q.record().count();
        QVariant v;
        while (q.next())
            for (int i = 0; i < columns; ++i)
                v = q.value(i);
    });

    DataSet ds;
    ds.setSql(Select);
    const double open = best([&] {
        ds.close();
        ds.open();
    });
    if (ds.recordCount() != Rows) return std::fprintf(stderr, "read %d rows\n", ds.recordCount()), 1;
    const QVariant lastName = ds.valueAt(Rows - 1, QStringLiteral("Name"));
    const double locate = best([&] { ds.locate({QStringLiteral("Name")}, {lastName}); });
    const double sortText = best([&] {
        ds.setSort({});
        ds.setSort(QStringLiteral("Name"));
    });
    const double sortAmount = best([&] {
        ds.setSort({});
        ds.setSort(QStringLiteral("Grp, Amount DESC"));
    });

    std::printf("plain QSqlQuery over %d rows: %.1f ms (= 1)\n", Rows, baseline);
    std::printf("DataSet::open                %.2f\n", open / baseline);
    std::printf("locate on the last row       %.2f\n", locate / baseline);
    std::printf("sort by a Persian text       %.2f\n", sortText / baseline);
    std::printf("sort by two numbers          %.2f\n", sortAmount / baseline);
    return 0;
}
