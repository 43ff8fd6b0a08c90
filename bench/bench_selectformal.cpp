// The detail-account picker over 100,000 accounts, each figure a ratio against a baseline of the same run:
//   first screen of the picker's list            / the bare "ORDER BY RecNo LIMIT 100" over one kind's table
//   first screen of a name search (bound, ILIKE)  / the bare ILIKE over that table
// Needs a database at the current patch level (the local one that ./run.sh prepares, for example):
//   PGHOST=... PGUSER=... PGDATABASE=... build/bench/bench_selectformal
// The accounts are written inside a transaction that is rolled back at the end.

#include "BenchSupport.h"
#include "chart/Unit_Acc_SelectFormal.h"
#include "controls/MyEdit.h"
#include "data/DataSet.h"
#include "data/Session.h"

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

void bare(const QString &sql)
{
    QSqlQuery q(QSqlDatabase::database(Connection::Main));
    q.exec(sql);
    while (q.next()) {
    }
}
} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (!fOpenBenchDatabase()) return 1;
    QSqlDatabase::database(Connection::Main).transaction();
    Session.CompanyCode = 1;
    // 100,000 persons with Persian names, and a membership for every tenth.
    pExecSQL(QStringLiteral(
        "INSERT INTO Tbl_Acc_DefinePersona (Company, RecNo, CodePersona, NamePersona, FamilyPersona, Active) "
        "SELECT 1, 900000 + g, lpad(g::text, 6, '0'), 'نام' || (g % 997), 'خانواده' || g, 1 "
        "FROM generate_series(1, 100000) g"));
    pExecSQL(
        QStringLiteral("INSERT INTO Tbl_Acc_DefineGroupFormal (Company, RecNo, Name, Parent, FormalType, "
                       "Router) VALUES (1, 900001, 'گروه', 0, 2, '{900001}')"));
    pExecSQL(
        QStringLiteral("INSERT INTO Tbl_Acc_GroupFormal (Company, RecNo, RNGroupFormal, RNPersona) "
                       "SELECT 1, 900000 + g, 900001, 900000 + g FROM generate_series(1, 100000, 10) g"));
    pExecSQL(QStringLiteral("ANALYZE Tbl_Acc_DefinePersona"));
    pExecSQL(QStringLiteral("ANALYZE Tbl_Acc_GroupFormal"));

    const double bareFirst = best([] {
        bare(
            QStringLiteral("SELECT * FROM Tbl_Acc_DefinePersona WHERE Company = 1 ORDER BY RecNo LIMIT 100"));
    });
    const double bareSearch = best([] {
        bare(QStringLiteral(
            "SELECT * FROM Tbl_Acc_DefinePersona WHERE Company = 1 AND NamePersona ILIKE '%نام99%' "
            "ORDER BY RecNo LIMIT 100"));
    });

    TForm_Acc_SelectFormal picker;
    SelectFormalFilter filter;
    filter.kinds = {2, 3};
    picker.pManageForm(QStringLiteral("View_Acc_ListFormal"), {}, filter, false);
    const double first = best([&] { picker.pOpen(); });
    // Each run types a new search: one filtered first page from the server.
    int turn = 0;
    const double searchOnly = best([&] {
        picker.MyEdit_Search[2]->setText(++turn % 2 ? QStringLiteral("نام99") : QStringLiteral("نام98"));
    });
    const int shown = picker.ADO_ListFormals->recordCount();
    QSqlDatabase::database(Connection::Main).rollback();

    std::printf(
        "picker's first screen (list and tree)      / bare LIMIT 100   %.2f  (%.1f ms against %.1f ms)\n",
        first / bareFirst, first, bareFirst);
    std::printf(
        "first screen of a name search              / bare ILIKE       %.2f  (%.1f ms against %.1f ms, "
        "%d rows shown)\n",
        searchOnly / bareSearch, searchOnly, bareSearch, shown);
    return 0;
}
