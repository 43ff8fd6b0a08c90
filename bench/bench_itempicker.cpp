// The item list's first screen over 100,000 items, as a ratio against a baseline of the same run:
//   first screen of the item window's list        / the bare "ORDER BY RecNo LIMIT 100" over the items
// Needs a database at the current patch level (the local one that ./run.sh prepares, for example):
//   PGHOST=... PGUSER=... PGDATABASE=... build/bench/bench_itempicker
// The items are written inside a transaction that is rolled back at the end.

#include "BenchSupport.h"
#include "data/DataSet.h"
#include "data/Session.h"
#include "data/Unit_Sql.h"
#include "items/Unit_Clr_DefineObject.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <cstdio>
#include <functional>

namespace {
double best(const std::function<void()> &run, int runs = 10)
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
} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (!fOpenBenchDatabase()) return 1;
    QSqlDatabase::database(Connection::Main).transaction();
    Session.CompanyCode = 1;
    pExecSQL(QStringLiteral("SELECT dbo.SP_Clr_DefaultScruples(1)"));
    pExecSQL(QStringLiteral("INSERT INTO Tbl_Clr_DefineCellarKind (RecNo, Company, CodeKind, NameKind) "
                            "SELECT 900000 + k, 1, k::text, 'نوع' || k FROM generate_series(1, 7) k "
                            "ON CONFLICT DO NOTHING"));
    // 100,000 items over seven kinds, every tenth with a barcode; titles differ once spaces are ignored, as
    // the company's index wants.
    pExecSQL(
        QStringLiteral("INSERT INTO Tbl_Clr_DefineObject (Company, RecNo, CodeObject, NameObject, RNScruple) "
                       "SELECT 1, 900000 + g, (g % 7 + 1)::text || lpad(g::text, 6, '0'), 'کالا' || (g % "
                       "997) || '-' || g, 101 "
                       "FROM generate_series(1, 100000) g"));
    pExecSQL(QStringLiteral(
        "INSERT INTO Tbl_Clr_ObjectBarCode (Company, RecNo, RNObject, RNScruple, BarCode, Priority) "
        "SELECT 1, 900000 + g, 900000 + g, 101, '626' || g, 1 FROM generate_series(1, 100000, 10) g"));
    pExecSQL(QStringLiteral("ANALYZE Tbl_Clr_DefineObject"));
    pExecSQL(QStringLiteral("ANALYZE Tbl_Clr_ObjectBarCode"));

    const double bare = best([] {
        QSqlQuery q(QSqlDatabase::database(Connection::Main));
        q.exec(
            QStringLiteral("SELECT * FROM Tbl_Clr_DefineObject WHERE Company = 1 ORDER BY RecNo LIMIT 100"));
        while (q.next()) {
        }
    });
    TForm_Clr_DefineObject form;
    const double first = best([&] { form.CADO_DefineObject(QString()); });
    const int shown = form.ADO_List->recordCount();
    QSqlDatabase::database(Connection::Main).rollback();

    std::printf("item list's first screen / bare LIMIT 100   %.2f  (%.1f ms against %.1f ms, %d rows read)\n",
                first / bare, first, bare, shown);
    return first < 100 ? 0 : 2;
}
