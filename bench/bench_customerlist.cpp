// The customers list and the customer pickers over 100,000 customers, each figure a ratio against a
// baseline of the same run:
//   first screen of the customers window's list                / the list's own first page, read bare
//   first screen of the customer picker (the shared pick list) / the customers view's first page, bare
//   first screen of the accounts a new customer may take       / the accounts view's first page, bare
//   the list narrowed by the advanced search (a bound name)    / the searched list's first page, bare
// so that each ratio is what the window's data set adds to the statement it runs.
// Needs a database at the current patch level (the local one that ./run.sh prepares, for example):
//   PGHOST=... PGUSER=... PGDATABASE=... build-bench/bench/bench_customerlist
// The customers are written in a company of their own inside a transaction that is rolled back at the end.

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

// The first page of a statement as the data set pages it, read to its end.
void bare(const QString &sql, const QVariantList &values = {})
{
    QSqlQuery q = fOpenQuery(
        QStringLiteral("SELECT * FROM (") + sql + QStringLiteral("\n) q ORDER BY RecNo LIMIT 100"), values);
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
    const int company = fBenchCompany(QStringLiteral("bench_customerlist"));
    pExecSQL(QStringLiteral("INSERT INTO Tbl_Main_DefineCompany (CompanyID, NameCompany) VALUES (?, ?) ON "
                            "CONFLICT DO NOTHING"),
             {company, QStringLiteral("bench_customerlist")});
    Session.CompanyCode = company;
    // 100,000 persons with Persian names, each a customer; and 1,000 persons that are not customers yet.
    pExecSQL(
        QStringLiteral("INSERT INTO Tbl_Acc_DefinePersona (Company, RecNo, CodePersona, NamePersona, "
                       "FamilyPersona, Active) "
                       "SELECT ?, 900000 + g, lpad(g::text, 6, '0'), 'نام' || (g % 997), 'خانواده' || g, 1 "
                       "FROM generate_series(1, 101000) g"),
        {company});
    pExecSQL(QStringLiteral(
                 "INSERT INTO Sal.Tbl_DefineCustomer (Company, RecNo, RefFormal, CustomerCode) "
                 "SELECT ?, 900000 + g, 900000 + g, lpad(g::text, 6, '0') FROM generate_series(1, 100000) g"),
             {company});
    pExecSQL(QStringLiteral("ANALYZE Tbl_Acc_DefinePersona"));
    pExecSQL(QStringLiteral("ANALYZE Sal.Tbl_DefineCustomer"));

    const FilterClause byName{QStringLiteral("c.CustomerName ILIKE ? ESCAPE '!'"),
                              {QStringLiteral("%نام99%")}};
    QVariantList listValues;
    const QString listSql = fCustomerListSql({}, listValues);
    const double baseline = best([&] { bare(listSql, listValues); });
    QVariantList searchValues;
    const QString searchSql = fCustomerListSql(byName, searchValues);
    const double bareSearch = best([&] { bare(searchSql, searchValues); });
    const double barePick = best([&] {
        bare(QStringLiteral("SELECT * FROM Sal.View_DefineCustomer WHERE Company = ? AND IsActive = 1"),
             {company});
    });
    const double bareFree = best([&] {
        bare(QStringLiteral("SELECT * FROM View_Acc_ListFormal WHERE Company = ? AND ") +
                 fSalFreeFormalsTerm(false).mid(5),
             {company, 0});
    });

    TForm_Sal_DefineCustomer form;
    const double list = best([&] { form.CADO_DefineCustomer(); });
    const int listed = form.ADO_DefineCustomer->recordCount();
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
                          QStringLiteral("عنوان"), fSalFreeFormalsTerm(false),
                          QVariantList{0}, false);
    });
    const int offered = accounts.ADO_MultiList->recordCount();
    QSqlDatabase::database(Connection::Main).rollback();

    std::printf(
        "customers list, first screen          / its page, bare  %.2f  (%.1f ms against %.1f ms, %d rows)\n",
        list / baseline, list, baseline, listed);
    std::printf(
        "customer picker, first screen         / its page, bare  %.2f  (%.1f ms against %.1f ms, %d rows)\n",
        pick / barePick, pick, barePick, picked);
    std::printf(
        "accounts free for a customer          / its page, bare  %.2f  (%.1f ms against %.1f ms, %d rows)\n",
        free / bareFree, free, bareFree, offered);
    std::printf(
        "list searched by name (bound)         / its page, bare  %.2f  (%.1f ms against %.1f ms, %d rows)\n",
        search / bareSearch, search, bareSearch, found);
    return 0;
}
