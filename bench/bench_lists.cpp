// Lists at ledger scale, each figure a ratio against a baseline measured in the same run:
//   first screen of a 1,000,000-row list read on demand   / the bare "ORDER BY key LIMIT 50" query
//   scrolling that list to its end page by page           / the bare read of every row
//   the client's peak memory opening 100,000 and 1,000,000 rows, on demand and whole
//   the Excel export of 100,000 rows                      / writing the same rows as CSV
// Needs a PostgreSQL server, as bench_dataset does:
//   PGHOST=/tmp/pgt-xxx/sock PGUSER=postgres PGDATABASE=postgres build/bench/bench_lists
// The memory figures come from child runs of this program ("bench_lists memory <rows> <mode>"), one each, so
// every peak is its own.

#include "BenchSupport.h"
#include "data/DataSet.h"
#include "data/Unit_XlsxWriter.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <QTextStream>
#include <cstdio>
#include <functional>

namespace {
const QString List = QStringLiteral("SELECT * FROM bench_rows");

double best(const std::function<void()> &run, int runs = 3)
{
    double fastest = 1e300;
    for (int i = 0; i < runs; ++i) {
        QElapsedTimer timer;
        timer.start();
        run();
        fastest = std::min(fastest, timer.nsecsElapsed() / 1e6);
    }
    return fastest;
}

// The bare statement, every value of every row read.
int bareRead(const QString &sql)
{
    QSqlQuery q(QSqlDatabase::database(Connection::Main));
    q.setForwardOnly(true);
    q.exec(sql);
    const int columns = q.record().count();
    int rows = 0;
    QVariant v;
    while (q.next()) {
        ++rows;
        for (int i = 0; i < columns; ++i)
            v = q.value(i);
    }
    return rows;
}

// A line of /proc/self/status in kB.
long statusKb(const char *name)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly)) return -1;
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith(name)) return line.mid(qstrlen(name)).trimmed().split(' ').first().toLong();
    return -1;
}

// Child run: the peak growth of this process while it opens the list and scrolls three screens.
int memoryRun(int rows, bool onDemand)
{
    pCreateBenchRows(rows);
    pExecSQL(QStringLiteral("ANALYZE bench_rows"));
    const long before = statusKb("VmRSS:");
    {
        DataSet ds;
        ds.setFetchMode(onDemand ? DataSet::FetchMode::OnDemand : DataSet::FetchMode::Whole);
        ds.setSql(List);
        ds.open();
        for (int screen = 0; screen < 3; ++screen)
            ds.fetchMore();
        if (ds.recordCount() == 0) return 1;
    }
    std::printf("%ld\n", statusKb("VmHWM:") - before);
    return 0;
}

double childPeakMb(const QString &program, int rows, bool onDemand)
{
    QProcess child;
    child.start(program, {QStringLiteral("memory"), QString::number(rows),
                          onDemand ? QStringLiteral("ondemand") : QStringLiteral("whole")});
    child.waitForFinished(-1);
    return child.readAllStandardOutput().trimmed().toLong() / 1024.0;
}

QList<ExportColumn> exportColumns(const DataSet &ds)
{
    QList<ExportColumn> columns;
    for (const QString &name : ds.fieldNames()) {
        ExportColumn c;
        c.fieldName = c.caption = c.display = name;
        c.numeric = ds.fieldKind(ds.fieldIndex(name)) != DataSet::FieldKind::Text &&
                    ds.fieldKind(ds.fieldIndex(name)) != DataSet::FieldKind::Other;
        columns << c;
    }
    return columns;
}
} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    if (!fOpenBenchDatabase()) return 1;
    if (argc == 4 && qstrcmp(argv[1], "memory") == 0)
        return memoryRun(QByteArray(argv[2]).toInt(), qstrcmp(argv[3], "ondemand") == 0);

    // Export: 100,000 rows.
    pCreateBenchRows(100000);
    DataSet rows;
    rows.setSql(List + QStringLiteral(" ORDER BY Code"));
    rows.open();
    const QList<ExportColumn> columns = exportColumns(rows);
    QTemporaryDir dir;
    const double csv = best([&] {
        QFile file(dir.filePath(QStringLiteral("rows.csv")));
        file.open(QIODevice::WriteOnly);
        QTextStream out(&file);
        for (int r = 0; r < rows.recordCount(); ++r) {
            for (int c = 0; c < columns.size(); ++c)
                out << (c ? "," : "") << rows.valueAt(r, columns[c].fieldName).toString();
            out << '\n';
        }
    });
    const double xlsx = best([&] {
        ExportLayout layout;
        layout.title = layout.sheetName = QStringLiteral("bench");
        XlsxWorkbook book;
        book.sheets.append(XlsxSheet());
        QString error;
        if (!fBuildExportSheet(rows, columns, layout, book.sheets.first(), error) ||
            !fWriteXlsx(dir.filePath(QStringLiteral("rows.xlsx")), book, error))
            std::fprintf(stderr, "export failed: %s\n", qPrintable(error));
    });
    rows.close();
    pExecSQL(QStringLiteral("DROP TABLE bench_rows"));

    // A million rows.
    const int Million = 1000000;
    pCreateBenchRows(Million);
    pExecSQL(QStringLiteral("ANALYZE bench_rows"));
    const double limit50 =
        best([] { bareRead(QStringLiteral("SELECT * FROM bench_rows ORDER BY Code LIMIT 50")); }, 20);
    DataSet list;
    list.setFetchMode(DataSet::FetchMode::OnDemand);
    list.setSql(List);
    QElapsedTimer cold;
    cold.start();
    list.open();
    const double coldOpen = cold.nsecsElapsed() / 1e6;
    const double firstScreen = best(
        [&] {
            list.close();
            list.open();
        },
        20);
    const double limit50Name =
        best([] { bareRead(QStringLiteral("SELECT * FROM bench_rows ORDER BY Name, Code LIMIT 50")); });
    const double firstScreenName = best([&] { list.setSort(QStringLiteral("Name")); });

    const double fullRead =
        best([] { bareRead(QStringLiteral("SELECT * FROM bench_rows ORDER BY Code")); }, 1);
    const double scroll = best(
        [&] {
            list.close();
            list.open();
            while (list.canFetchMore())
                list.fetchMore();
        },
        1);
    if (list.recordCount() != Million) return std::fprintf(stderr, "read %d rows\n", list.recordCount()), 1;
    list.close();
    pExecSQL(QStringLiteral("DROP TABLE bench_rows"));

    const QString self = QCoreApplication::applicationFilePath();
    const double demand100k = childPeakMb(self, 100000, true), demand1m = childPeakMb(self, Million, true);
    const double whole100k = childPeakMb(self, 100000, false), whole1m = childPeakMb(self, Million, false);

    std::printf("first screen of 1,000,000 rows (reopen) / bare LIMIT 50   %.2f  (%.2f ms against %.2f ms)\n",
                firstScreen / limit50, firstScreen, limit50);
    std::printf("  the very first open, query described    / bare LIMIT 50   %.2f\n", coldOpen / limit50);
    std::printf("  sorted by an unindexed Persian text     / bare LIMIT 50   %.2f\n",
                firstScreenName / limit50Name);
    std::printf(
        "scrolling to the end page by page / bare full read          %.2f  (%.0f ms against %.0f ms)\n",
        scroll / fullRead, scroll, fullRead);
    std::printf("peak memory, on demand: 100,000 rows %.1f MB, 1,000,000 rows %.1f MB (ratio %.2f)\n",
                demand100k, demand1m, demand1m / std::max(demand100k, 0.1));
    std::printf("peak memory, whole:     100,000 rows %.1f MB, 1,000,000 rows %.1f MB (ratio %.2f)\n",
                whole100k, whole1m, whole1m / std::max(whole100k, 0.1));
    std::printf(
        "Excel export of 100,000 rows / the same rows as CSV        %.2f  (%.0f ms against %.0f ms)\n",
        xlsx / csv, xlsx, csv);
    return 0;
}
