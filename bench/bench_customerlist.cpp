// The customers list and the customer pickers over 100,000 customers, each figure a ratio against a
// baseline of the same run:
//   first screen of the customers window's list                / bare "ORDER BY RecNo LIMIT 100" on the table
//   first screen of the customer picker (the shared pick list) / the same baseline
//   first screen of the accounts a new customer may take       / the same baseline
//   the list narrowed by the advanced search (a bound name)    / the bare ILIKE on the persons' table
// Needs a database at the current patch level (the local one that ./run.sh prepares, for example):
//   PGHOST=... PGUSER=... PGDATABASE=... build-bench/bench/bench_customerlist
// The customers are written inside a transaction that is rolled back at the end.

#include "BenchSupport.h"
#include "Unit_DM_Sale.h"
#include "Unit_Sal_Settings.h"
#include "data/DataSet.h"
#include "data/Session.h"
#include "data/Unit_Access.h"
#include "forms/Unit_MultiList.h"
#include "master/Unit_Sal_DefineCustomer.h"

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
    pSetRightsLookup([](int, int, int) { return true; });
    QSqlDatabase::database(Connection::Main).transaction();
    Session.CompanyCode = 1;
    // 100,000 persons with Persian names, each a customer; and 1,000 persons that are not customers yet.
    pExecSQL(QStringLiteral(
        "INSERT INTO Tbl_Acc_DefinePersona (Company, RecNo, CodePersona, NamePersona, FamilyPersona, Active) "
        "SELECT 1, 900000 + g, lpad(g::text, 6, '0'), 'نام' || (g % 997), 'خانواده' || g, 1 "
        "FROM generate_series(1, 101000) g"));
    pExecSQL(QStringLiteral(
        "INSERT INTO Sal.Tbl_DefineCustomer (Company, RecNo, RefFormal, CustomerCode) "
        "SELECT 1, 900000 + g, 900000 + g, lpad(g::text, 6, '0') FROM generate_series(1, 100000) g"));
    pExecSQL(QStringLiteral("ANALYZE Tbl_Acc_DefinePersona"));
    pExecSQL(QStringLiteral("ANALYZE Sal.Tbl_DefineCustomer"));

    const double baseline = best([] {
        bare(QStringLiteral(
            "SELECT * FROM Sal.Tbl_DefineCustomer WHERE Company = 1 ORDER BY RecNo LIMIT 100"));
    });
    const double bareSearch = best([] {
        bare(QStringLiteral(
            "SELECT * FROM Tbl_Acc_DefinePersona WHERE Company = 1 AND NamePersona ILIKE '%نام99%' "
            "ORDER BY RecNo LIMIT 100"));
    });

    TForm_Sal_DefineCustomer form;
    const double list = best([&] { form.CADO_DefineCustomer(); });
    const int listed = form.ADO_DefineCustomer->recordCount();
    const FilterClause byName{QStringLiteral("c.CustomerName ILIKE ? ESCAPE '!'"),
                              {QStringLiteral("%نام99%")}};
    const double search = best([&] { form.CADO_DefineCustomer(byName); });
    const int found = form.ADO_DefineCustomer->recordCount();

    TForm_MultiList picker;
    pSetCustomerPaging(*picker.ADO_MultiList);
    const double pick = best([&] {
        picker.FormInit(QStringLiteral("Sal.View_DefineCustomer"), QStringLiteral("لیست مشتریان"),
                        QStringLiteral("CustomerCode"), QStringLiteral("کد"), QStringLiteral("CustomerName"),
                        QStringLiteral("عنوان"), QStringLiteral(" AND IsActive = 1"), false);
    });
    const int picked = picker.ADO_MultiList->recordCount();

    TForm_MultiList accounts;
    pSetCustomerPaging(*accounts.ADO_MultiList);
    const double free = best([&] {
        accounts.FormInit(QStringLiteral("View_Acc_ListFormal"), QStringLiteral("لیست اشخاص و شرکتها"),
                          QStringLiteral("CodeFormal"), QStringLiteral("کد"), QStringLiteral("NameFormal"),
                          QStringLiteral("عنوان"), TForm_Sal_DefineCustomer::fFreeFormalsTerm(false),
                          QVariantList{0}, false);
    });
    const int offered = accounts.ADO_MultiList->recordCount();
    QSqlDatabase::database(Connection::Main).rollback();

    std::printf(
        "customers list, first screen          / bare LIMIT 100  %.2f  (%.1f ms against %.1f ms, %d rows)\n",
        list / baseline, list, baseline, listed);
    std::printf("customer picker, first screen         / bare LIMIT 100  %.2f  (%.1f ms, %d rows)\n",
                pick / baseline, pick, picked);
    std::printf("accounts free for a customer          / bare LIMIT 100  %.2f  (%.1f ms, %d rows)\n",
                free / baseline, free, offered);
    std::printf(
        "list searched by name (bound)         / bare ILIKE      %.2f  (%.1f ms against %.1f ms, %d rows)\n",
        search / bareSearch, search, bareSearch, found);
    return 0;
}
