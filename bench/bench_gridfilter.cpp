// Typing into the grid's filter strip and sorting by a title click over 100,000 rows, against a plain scan
// of the same rows for the same text, in one run. Times are CPU times of this process, so the pauses of
// the typing cost nothing and the figures hold on a loaded machine.
// Needs a PostgreSQL server, as bench_dataset does:
//   PGHOST=/tmp/pgt-xxx/sock PGUSER=postgres PGDATABASE=postgres build/bench/bench_gridfilter

#include "BenchSupport.h"
#include "controls/MyDBGrid.h"
#include "controls/MyDBGridParts.h"
#include "data/DataSet.h"

#include <QApplication>
#include <QSignalSpy>
#include <QTest>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <functional>
#include <thread>

namespace {
const int Rows = 100000;
const QString Typed = QStringLiteral("1234");
const int KeysPerSecond = 8; // a quick typist, still inside the filter's pause
const int Runs = 5;

double cpuMilliseconds()
{
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

// The best of a few runs, in CPU milliseconds.
double best(const std::function<void()> &run, int runs = Runs)
{
    double fastest = 1e300;
    for (int i = 0; i < runs; ++i) {
        const double start = cpuMilliseconds();
        run();
        fastest = std::min(fastest, cpuMilliseconds() - start);
    }
    return fastest;
}
} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (!fOpenBenchDatabase()) return 1;
    pCreateBenchRows(Rows);

    DataSet ds;
    ds.setSql(QStringLiteral("SELECT Code, Name, Amount, Grp FROM bench_rows ORDER BY Code"));
    TMyDBGrid grid;
    grid.SetShowFilterBar(true);
    grid.SetUseSort(true);
    grid.SetDataSource(&ds);
    ds.open();
    grid.resize(900, 600);
    grid.show();
    if (!QTest::qWaitForWindowActive(&grid) || ds.recordCount() != Rows)
        return std::fprintf(stderr, "no grid over %d rows\n", Rows), 1;
    const int name = ds.fieldIndex(QStringLiteral("Name"));

    // The least any filter does: one pass over the names, looking for the text.
    QStringList names;
    for (int row = 0; row < Rows; ++row)
        names << ds.valueAt(row, QStringLiteral("Name")).toString();
    int found = 0;
    const double scan = best([&] {
        found = 0;
        for (const QString &n : std::as_const(names))
            found += n.contains(Typed, Qt::CaseInsensitive);
    });

    QHeaderView *header = grid.horizontalHeader();
    const QPoint strip(header->sectionViewportPosition(name) + header->sectionSize(name) / 2,
                       header->height() - TMyDBGrid::FilterBarHeight / 2);
    auto *edit = grid.findChild<TFilterMyEdit *>();
    QSignalSpy applied(&grid, &TMyDBGrid::OnFilterChanged);
    const auto openStrip = [&] {
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, strip);
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_Backspace);
        QTest::keyClick(edit, Qt::Key_Return); // no filter: every row again
        applied.clear();
    };

    // Typed at a person's pace: each key is handled with what it causes (repaints, events), then the
    // program is left idle until the next key; the filter runs once, after the pause.
    const auto settle = [] {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
    };
    double typing = 1e300;
    for (int run = 0; run < Runs; ++run) {
        openStrip();
        settle();
        double busy = 0;
        for (QChar c : Typed) {
            const double start = cpuMilliseconds();
            QTest::keyClick(edit, c.toLatin1());
            settle();
            busy += cpuMilliseconds() - start;
            std::this_thread::sleep_for(std::chrono::milliseconds(1000 / KeysPerSecond));
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(TMyDBGrid::FilterDelay + 50));
        const double start = cpuMilliseconds();
        settle();
        busy += cpuMilliseconds() - start;
        if (applied.count() != 1 || ds.recordCount() != found)
            return std::fprintf(stderr, "%d rows shown for %d found after %lld runs\n", ds.recordCount(),
                                found, qlonglong(applied.count())),
                   1;
        typing = std::min(typing, busy);
    }

    // What every key would cost if the filter ran at each: one run over all rows.
    double filterRun = 1e300;
    for (int run = 0; run < Runs; ++run) {
        openStrip();
        QTest::keyClicks(edit, Typed);
        filterRun = std::min(filterRun, best([&] { QTest::keyClick(edit, Qt::Key_Return); }, 1));
    }

    // Every row again; another title between the clicks, so that each sorts anew (and none is a double
    // click).
    grid.ClearFilter();
    const int code = ds.fieldIndex(QStringLiteral("Code"));
    const auto clickTitle = [&](int field) {
        const QPoint at(header->sectionViewportPosition(field) + header->sectionSize(field) / 2, 3);
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, at);
    };
    double sort = 1e300;
    for (int run = 0; run < Runs; ++run) {
        clickTitle(code);
        sort = std::min(sort, best([&] { clickTitle(name); }, 1));
    }
    if (ds.sort().compare(QLatin1String("Name ASC"), Qt::CaseInsensitive) != 0)
        return std::fprintf(stderr, "not sorted\n"), 1;

    std::printf("plain scan of %d names for \"%s\": %.2f ms (= 1)\n", Rows, qPrintable(Typed), scan);
    std::printf("filter per key typed at %d keys/s        %.2f\n", KeysPerSecond,
                typing / Typed.size() / scan);
    std::printf("filter per key if it ran at every key  %.2f\n", filterRun / scan);
    std::printf("sort by a title click (Persian text)   %.2f\n", sort / scan);
    return 0;
}
