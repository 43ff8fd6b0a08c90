// Saving a document of 2,000 lines in one transaction, as a ratio to bare libpq (one PQexecParams INSERT a
// line between BEGIN and COMMIT) in the same run: the lines one statement each, with and without a
// savepoint each, and the shared multi-row insert with the line keys taken in one call.
// Needs a Tarvanel database (the key counter and its functions):
//   PGHOST=/path/to/socket PGUSER=postgres PGDATABASE=tarvanel build/bench/bench_save

#include "BenchSupport.h"
#include "data/Unit_Transactions.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QSqlQuery>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <libpq-fe.h>
#include <optional>

namespace {
const int Lines = 2000;
const int Runs = 7;
const QString Insert = QStringLiteral(
    "INSERT INTO dbo.bench_lines (RecNo, Company, Item, Qty, Price, Des) VALUES (?, ?, ?, ?, ?, ?)");

QVariantList fLine(int key, int i)
{
    return {key,
            1,
            i % 500,
            QStringLiteral("%1.5").arg(i % 9),
            QStringLiteral("%1000.25").arg(i % 70),
            QStringLiteral("شرح ردیف %1").arg(i)};
}

// The median of the runs, in milliseconds; the table is emptied before each.
double fMedian(const std::function<void()> &save)
{
    QList<double> times;
    for (int i = 0; i < Runs; ++i) {
        pExecSQL(QStringLiteral("TRUNCATE dbo.bench_lines"));
        QElapsedTimer timer;
        timer.start();
        save();
        times << timer.nsecsElapsed() / 1e6;
        if (fSqlValue(QStringLiteral("SELECT count(*) FROM dbo.bench_lines")).toInt() != Lines)
            throw SqlError(QStringLiteral("a save lost lines"));
    }
    std::sort(times.begin(), times.end());
    return times.at(Runs / 2);
}
} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    if (!fOpenBenchDatabase()) return 1;
    ConnectionTarget target = fConnectionTarget(Connection::Main);
    if (const QString error = fOpenConnection(Connection::Tunnel, target); !error.isEmpty()) return 1;
    pExecSQL(QStringLiteral("DROP TABLE IF EXISTS dbo.bench_lines"));
    pExecSQL(QStringLiteral(
        "CREATE TABLE dbo.bench_lines (RecNo integer, Company integer, Item integer, "
        "Qty numeric(19,4), Price numeric(19,4), Des varchar(200), PRIMARY KEY (Company, RecNo))"));
    try {
        const double bare = fMedian([] {
            PGconn *conn = pgConnection(fDatabaseFor({}));
            PQclear(PQexec(conn, "BEGIN"));
            for (int i = 0; i < Lines; ++i) {
                const QVariantList line = fLine(i + 1, i);
                QList<QByteArray> texts;
                for (const QVariant &v : line)
                    texts << v.toString().toUtf8();
                const char *values[6];
                for (int k = 0; k < 6; ++k)
                    values[k] = texts.at(k).constData();
                PQclear(PQexecParams(conn,
                                     "INSERT INTO dbo.bench_lines (RecNo, Company, Item, Qty, Price, Des) "
                                     "VALUES ($1, $2, $3, $4, $5, $6)",
                                     6, nullptr, values, nullptr, nullptr, 0));
            }
            PQclear(PQexec(conn, "COMMIT"));
        });
        // Each line as a statement of its own, as the shared routines ran them before: a named prepare,
        // under a savepoint.
        const double prepared = fMedian([] {
            const int first = fGeneratePK(QStringLiteral("dbo"), QStringLiteral("bench_lines"), Lines);
            pBeginTrans(true, QStringLiteral("dbo"), {});
            for (int i = 0; i < Lines; ++i) {
                QSqlQuery q(fDatabaseFor({}));
                if (!fRunStatement(q, fDatabaseFor({}), Insert, fLine(first + i, i)))
                    throw SqlError(fLastSqlError());
            }
            pCommitTrans(true);
        });
        const auto perLine = [](bool whole) {
            const int first = fGeneratePK(QStringLiteral("dbo"), QStringLiteral("bench_lines"), Lines);
            pBeginTrans(true, QStringLiteral("dbo"), {});
            std::optional<WholeTransaction> guard;
            if (whole) guard.emplace();
            for (int i = 0; i < Lines; ++i)
                pExecSQL(Insert, fLine(first + i, i));
            guard.reset();
            pCommitTrans(true);
        };
        const double guarded = fMedian([&] { perLine(false); });
        const double whole = fMedian([&] { perLine(true); });
        const double rows = fMedian([] {
            const int first = fGeneratePK(QStringLiteral("dbo"), QStringLiteral("bench_lines"), Lines);
            QList<QVariantList> lines;
            for (int i = 0; i < Lines; ++i)
                lines << fLine(first + i, i);
            pBeginTrans(true, QStringLiteral("dbo"), {});
            WholeTransaction guard;
            pInsertRows(QStringLiteral("dbo.bench_lines"),
                        {"RecNo", "Company", "Item", "Qty", "Price", "Des"}, lines);
            pCommitTrans(true);
        });
        std::printf(
            "%d lines in one transaction, median of %d; bare libpq PQexecParams a line: %.1f ms (= 1)\n",
            Lines, Runs, bare);
        std::printf("a line each, named prepare under a savepoint (before)  %.2f\n", prepared / bare);
        std::printf("a line each, one execution under a savepoint            %.2f\n", guarded / bare);
        std::printf("a line each, one execution, whole transaction           %.2f\n", whole / bare);
        std::printf("pInsertRows, keys in one call, whole transaction        %.2f\n", rows / bare);
    } catch (const SqlError &e) {
        std::fprintf(stderr, "%s\n", qPrintable(e.text));
        return 1;
    }
    pExecSQL(QStringLiteral("DROP TABLE dbo.bench_lines"));
    pExecSQL(QStringLiteral("DELETE FROM Main.Tbl_GeneratePK WHERE TableName = 'bench_lines'"));
    return 0;
}
