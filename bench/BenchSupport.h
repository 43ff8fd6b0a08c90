#pragma once

// What every benchmark needs: the server from the environment (PGHOST, PGPORT, PGDATABASE, PGUSER, as libpq
// reads them) and a temporary table of generated rows that the session drops.

#include "data/Unit_Connections.h"
#include "data/Unit_Sql.h"
#include "data/Unit_Transactions.h"

#include <QElapsedTimer>
#include <QSqlError>
#include <QSqlQuery>
#include <QUuid>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <functional>
#include <initializer_list>
#include <latch>
#include <thread>
#include <vector>

inline bool fOpenBenchDatabase()
{
    ConnectionTarget target;
    target.ServerName = qEnvironmentVariable("PGHOST");
    target.DataBaseName = qEnvironmentVariable("PGDATABASE");
    target.UserName = qEnvironmentVariable("PGUSER");
    if (const QString error = fOpenConnection(Connection::Main, target); !error.isEmpty()) {
        std::fprintf(stderr, "no server: %s\n", qPrintable(error));
        return false;
    }
    return true;
}

// A bench's rows go in past the tables' user triggers (the chart's code rules and the vouchers' checks are
// not what is measured, and checked vouchers could not be removed at the end otherwise). Only the triggers
// that fire in a user's session are switched off and on again, one by name: a trigger the installation
// fires only while replication applies changes (ENABLE REPLICA) stays so, where ENABLE TRIGGER USER would
// make it fire in every later session of the server, on every row.
template <typename Tables> void pBenchTriggers(const Tables &tables, bool on)
{
    for (const char *table : tables) {
        const PgResult names = fExecParams(
            QSqlDatabase::database(Connection::Main),
            QStringLiteral("SELECT tgname FROM pg_trigger WHERE tgrelid = ?::regclass AND NOT tgisinternal AND "
                           "tgenabled = ? ORDER BY tgname"),
            {QString::fromLatin1(table), on ? QStringLiteral("D") : QStringLiteral("O")});
        if (!names.ok()) throw SqlError(names.error());
        for (int row = 0; row < names.rows(); ++row)
            pExecSQL(QStringLiteral("ALTER TABLE %1 %2 TRIGGER %3")
                         .arg(QLatin1String(table), on ? QStringLiteral("ENABLE") : QStringLiteral("DISABLE"),
                              fQuotedIdent(names.text(row, 0))));
    }
}

// A reference's tables: logged copies of tables (each pair: the copy's name, the table's) with their defaults
// and indexes and no trigger, each holding the company's rows of its table, analysed, as the path finds them.
using BenchCopies = std::initializer_list<std::pair<const char *, const char *>>;
inline void pDropBenchCopies(BenchCopies copies)
{
    for (const auto &copy : copies)
        pExecSQL(QStringLiteral("DROP TABLE IF EXISTS %1").arg(QLatin1String(copy.first)));
}

inline void pMakeBenchCopies(BenchCopies copies, int company)
{
    pDropBenchCopies(copies);
    for (const auto &copy : copies) {
        pExecSQL(QStringLiteral("CREATE TABLE %1 (LIKE %2 INCLUDING DEFAULTS INCLUDING INDEXES)")
                     .arg(QLatin1String(copy.first), QLatin1String(copy.second)));
        pExecSQL(QStringLiteral("INSERT INTO %1 SELECT * FROM %2 WHERE Company = ?")
                     .arg(QLatin1String(copy.first), QLatin1String(copy.second)),
                 {company});
        pExecSQL(QStringLiteral("VACUUM ANALYZE %1").arg(QLatin1String(copy.first)));
    }
}

// A save's reference: its plain inserts as one statement (each but the last a data-modifying WITH item, the
// values in order), so that they reach the server in one round trip, as the save's call does.
inline PgStatement fBenchOneStatement(const QList<PgStatement> &inserts)
{
    PgStatement one;
    QStringList items;
    for (qsizetype i = 0; i < inserts.size(); ++i) {
        if (i + 1 < inserts.size())
            items << QStringLiteral("insert_%1 AS (").arg(i) + inserts[i].sql + QLatin1Char(')');
        one.values += inserts[i].values;
    }
    one.sql =
        (items.isEmpty() ? QString()
                         : QStringLiteral("WITH ") + items.join(QStringLiteral(", ")) + QLatin1Char(' ')) +
        inserts.last().sql;
    return one;
}

// A statement with its values on db; a failure throws.
inline void pBenchExec(const QSqlDatabase &db, const PgStatement &statement)
{
    const PgResult r = fExecParams(db, statement.sql, statement.values);
    if (!r.ok()) throw SqlError(r.error());
}

// The saves' references before: each insert a round trip of its own between BEGIN and COMMIT.
inline void pBenchInsertsApart(const QSqlDatabase &db, const QList<PgStatement> &inserts)
{
    pBenchExec(db, {QStringLiteral("BEGIN")});
    for (const PgStatement &insert : inserts)
        pBenchExec(db, insert);
    pBenchExec(db, {QStringLiteral("COMMIT")});
}

// A reference's inserts committed as the program commits a save sent with its begin and commit
// (fExecCommitted): one round trip, reported once the disk holds it.
inline void pBenchCommitted(const QSqlDatabase &db, const QList<PgStatement> &inserts)
{
    const PgStatement one = fBenchOneStatement(inserts);
    const PgResult r = fExecCommitted(db, one.sql, one.values);
    if (!r.ok()) throw SqlError(r.error());
}

// A reference's inserts in one round trip inside a transaction of the program's (TransactionScope), as a
// save's call inside one.
inline void pBenchInScope(const QSqlDatabase &db, const QList<PgStatement> &inserts)
{
    TransactionScope transaction(db);
    pBenchExec(db, fBenchOneStatement(inserts));
    transaction.commit();
}

// The rows a posting marked in a company: rows of marks carrying a voucher (AdvertNo), document rows posted
// with their voucher (DIndexState 5, RNAccounting) and documents posted (IndexState 5), as "n/n/n".
inline QString fBenchPostedMarks(const char *marks, const char *rows, const char *heads, int company)
{
    return fSqlValue(
        QStringLiteral(
            "SELECT (SELECT count(*) FROM %1 WHERE Company = %4 AND AdvertNo IS NOT NULL) || '/' || "
            "(SELECT count(*) FROM %2 WHERE Company = %4 AND DIndexState = 5 AND RNAccounting IS NOT "
            "NULL) || '/' || (SELECT count(*) FROM %3 WHERE Company = %4 AND IndexState = 5)")
            .arg(QLatin1String(marks), QLatin1String(rows), QLatin1String(heads))
            .arg(company));
}

// A save benchmark's round against its reference before (the plain inserts a round trip each, trips in all):
// the rates of one and of eight clients and the saves' ratios to them.
inline void pPrintOldReferenceRound(int round, int trips, double one, double oneSaved, double eight,
                                    double eightSaved)
{
    std::printf(
        "round %d: old reference (plain INSERT, %d round trips): 1 client %.0f/s (the save %.2f of it), "
        "8 clients %.0f/s (%.2f)\n",
        round, trips, one, oneSaved / one, eight, eightSaved / eight);
}

// The best of several runs of a statement, in milliseconds.
inline double fBestRunMs(const QString &sql, const QVariantList &values = {}, int runs = 5)
{
    double best = 1e12;
    for (int i = 0; i < runs; ++i) {
        QElapsedTimer timer;
        timer.start();
        const PgResult r = fExecParams(QSqlDatabase::database(Connection::Main), sql, values);
        if (!r.ok()) throw SqlError(r.error());
        best = std::min(best, timer.nsecsElapsed() / 1e6);
    }
    return best;
}

// bench_rows (Code key, Name a Persian text, Amount money, Grp, Made) with the given number of rows.
inline void pCreateBenchRows(int rows)
{
    pExecSQL(
        QStringLiteral(
            "CREATE TEMP TABLE bench_rows AS SELECT g AS Code, 'کالای ' || (g::bigint * 7919 % %1) AS Name, "
            "(g::bigint * 37 % 100000) / 100.0::numeric(19,4) AS Amount, g % 50 AS Grp, "
            "localtimestamp AS Made FROM generate_series(1, %1) g")
            .arg(rows));
    pExecSQL(QStringLiteral("ALTER TABLE bench_rows ADD PRIMARY KEY (Code)"));
}

// Units of work a second over all clients, each a thread with a connection of its own to the main
// connection's server: prepare runs once per connection before the clock starts, then work runs again and
// again until the seconds are up, each call returning the units it did. -1 when a connection or a call
// failed (its message printed). A client connects as target gives it (a user's own role), else as the
// main connection does.
using BenchWork = std::function<int(const QSqlDatabase &db, int client)>;
using BenchTarget = std::function<ConnectionTarget(int client)>;
inline double fUnitsPerSecond(int clients, double seconds, const BenchWork &work,
                              const BenchWork &prepare = {}, const BenchTarget &clientTarget = {})
{
    // Each client's target made here: the main connection belongs to this thread.
    std::vector<ConnectionTarget> targets;
    for (int i = 0; i < clients; ++i)
        targets.push_back(clientTarget ? clientTarget(i) : fConnectionTarget(Connection::Main));
    std::latch ready(clients + 1);
    std::atomic<bool> stop{false};
    std::atomic<long> units{0};
    std::atomic<bool> failed{false};
    std::vector<std::thread> threads;
    for (int i = 0; i < clients; ++i)
        threads.emplace_back([&, i] {
            const QString name = QStringLiteral("bench_client_%1").arg(i);
            const QString error = fOpenConnection(name, targets[i]);
            if (!error.isEmpty()) {
                std::fprintf(stderr, "%s\n", qPrintable(error));
                failed = true;
            }
            {
                const QSqlDatabase db = QSqlDatabase::database(name, false);
                const auto attempt = [&](const std::function<void()> &step) {
                    try {
                        step();
                    } catch (const SqlError &e) {
                        std::fprintf(stderr, "%s\n", qPrintable(e.text));
                        failed = true;
                    }
                };
                if (prepare && !failed) attempt([&] { prepare(db, i); });
                ready.arrive_and_wait();
                long mine = 0;
                attempt([&] {
                    while (!stop && !failed)
                        mine += work(db, i);
                });
                units += mine;
            }
            pRemoveConnection(name);
        });
    ready.arrive_and_wait();
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < seconds * 1000)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    stop = true;
    for (std::thread &t : threads)
        t.join();
    const double elapsed = timer.nsecsElapsed() / 1e9;
    return failed ? -1 : units / elapsed;
}

// Clears a company's warehouse documents with their stock card and prices, rows first, confirmed, priced and
// posted ones too: as the installation's own clearing it switches the rules that keep them, for its one
// transaction.
inline void pClearWarehouseDocuments(int company)
{
    QSqlDatabase db = QSqlDatabase::database(Connection::Main);
    db.transaction();
    pExecSQL(QStringLiteral("SELECT Main.SP_SwitchRule(r, true) FROM unnest(ARRAY['Clr.DeleteConfirmed', "
                            "'Clr.PricingState', 'Clr.TakeBackPosting']) r"));
    pExecSQL(QStringLiteral("DELETE FROM Tbl_Clr_CardexObject WHERE Company = ?"), {company});
    pExecSQL(QStringLiteral("DELETE FROM Tbl_Clr_DetailPrice WHERE Company = ?"), {company});
    pExecSQL(QStringLiteral("DELETE FROM Tbl_Clr_DetailDocument WHERE Company = ?"), {company});
    pExecSQL(QStringLiteral("DELETE FROM Tbl_Clr_HeadDocument WHERE Company = ?"), {company});
    db.commit();
}

// The company a benchmark works in, named name: the one an earlier run left behind (for the benchmark to
// clear), else a number above every company's. A database in use keeps its own companies apart from it.
inline int fBenchCompany(const QString &name)
{
    const QString left = fSqlValue(
        QStringLiteral("SELECT min(CompanyID) FROM Tbl_Main_DefineCompany WHERE NameCompany = ?"), {name});
    if (!left.isEmpty()) return left.toInt();
    return fSqlValue(QStringLiteral("SELECT greatest(coalesce(max(CompanyID), 0), 9900) + 1 FROM "
                                    "Tbl_Main_DefineCompany"))
        .toInt();
}

// The bench company of that name, its company row made when it has none.
inline int fMadeBenchCompany(const QString &name)
{
    const int company = fBenchCompany(name);
    if (fSqlIsEmpty(QStringLiteral("SELECT 1 FROM Tbl_Main_DefineCompany WHERE CompanyID = ?"), {company}))
        pExecSQL(QStringLiteral("INSERT INTO Tbl_Main_DefineCompany (CompanyID, NameCompany) VALUES (?, ?)"),
                 {company, name});
    return company;
}

// How long the work took, in seconds.
inline double fSecondsOf(const std::function<void()> &work)
{
    QElapsedTimer timer;
    timer.start();
    work();
    return timer.nsecsElapsed() / 1e9;
}

// The run's size: the first argument, else the fallback.
inline int fBenchSize(int argc, char **argv, int fallback)
{
    return argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : fallback;
}

// A fiscal year's key that no year holds: the keys are shared by every company.
inline int fFreeFiscalYearKey()
{
    return fSqlValue(QStringLiteral("SELECT coalesce(max(RecNo), 0) + 1 FROM Tbl_Main_DefineFiscalYear"))
        .toInt();
}

// The company's fiscal year 1403 (the whole solar year) under a key no year holds.
inline void pMakeBenchYear1403(int company)
{
    pExecSQL(
        QStringLiteral("INSERT INTO Tbl_Main_DefineFiscalYear (RecNo, Company, FiscalYear, StartFiscalYear, "
                       "EndFiscalYear) VALUES (?, ?, '1403', '1403/01/01', '1403/12/30')"),
        {fFreeFiscalYearKey(), company});
}

// Removes a benchmark's company with what the server keeps for it besides its own rows: its key counters,
// the voucher kinds a new company is given and the month balances of its vouchers.
inline void pRemoveBenchCompany(int company)
{
    for (const char *table : {"Main.Tbl_GeneratePK", "Tbl_Acc_DefineDocumentSpecies",
                              "Acc.Tbl_MonthBalanceDelta", "Acc.Tbl_MonthDetailBalanceDelta"})
        pExecSQL(QStringLiteral("DELETE FROM %1 WHERE Company = ?").arg(QLatin1String(table)), {company});
    pExecSQL(QStringLiteral("DELETE FROM Tbl_Main_DefineCompany WHERE CompanyID = ?"), {company});
}

// A failed step of a bench ends the run with its message.
[[noreturn]] inline void pBenchFail(const QString &what, const QString &error)
{
    std::fprintf(stderr, "%s failed: %s\n", qPrintable(what), qPrintable(error));
    std::exit(1);
}

// A failed statement of a bench ends the run with the server's message.
[[noreturn]] inline void pBenchStop(const QString &what, const QSqlQuery &q)
{
    pBenchFail(what, q.lastError().text());
}

// The first value of the query's first row on the connection, which it must have.
inline QString fBenchExact(const QString &sql, const QString &connection = Connection::Main)
{
    QSqlQuery q(QSqlDatabase::database(connection, false));
    if (!q.exec(sql) || !q.next()) pBenchStop(sql.left(80), q);
    return q.value(0).toString();
}

// The best of several runs of a statement on a connection, its rows fetched, in seconds.
inline double fBenchBestSeconds(const QString &sql, const QString &connection, int runs = 3)
{
    double best = 1e12;
    for (int i = 0; i < runs; ++i) {
        QElapsedTimer timer;
        timer.start();
        const PgResult r = fExecParams(QSqlDatabase::database(connection), sql, {});
        if (!r.ok()) pBenchFail(sql.left(80), r.error());
        best = std::min(best, timer.nsecsElapsed() / 1e9);
    }
    return best;
}

// Each statement of the text on its own (the driver reports only a first statement's failure).
inline void pBenchRun(const QString &sql)
{
    for (const QString &statement : sql.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        QSqlQuery q(QSqlDatabase::database(Connection::Main, false));
        if (!q.exec(statement)) pBenchStop(statement.left(80), q);
    }
}

// A bench user's own role, named as the users window names it (the roles' definer makes no other).
inline QString fBenchRoleName(int company, int user)
{
    return QStringLiteral("%1_ts_%2_%3").arg(qEnvironmentVariable("PGDATABASE")).arg(company).arg(user);
}

// A user's role for a benchmark that works as a user, made by the superuser step's definer as the users
// window has it made: in tarvanel_user and in the installation's users group, which may connect.
inline void pMakeBenchUserRole(const QString &role, const QString &password)
{
    pBenchRun(QStringLiteral("SELECT Roles.SP_WriteUserRole(%1, true, %2)")
                  .arg(fQuoted(role), fQuoted(fPasswordVerifier(Connection::Main, password))));
}

inline void pDropBenchUserRole(const QString &role)
{
    pBenchRun(QStringLiteral("SELECT Roles.SP_DropUserRole(%1)").arg(fQuoted(role)));
}

// The asset chart the asset benchmarks share in company COMPANY: one decree with a ten-year straight-line
// rule, 5 kinds of 20 groups each (keys 101-200) on that rule, and 50 places (keys 2-51) under the company.
inline QString fBenchAssetChart(const QString &company)
{
    return QStringLiteral(
               "INSERT INTO Tbl_Ass_DefineEdict (Company, RecNo, CodeEdict, NameEdict) VALUES (%1, 1, '01', "
               "'گروه');"
               "INSERT INTO Tbl_Ass_DefineDepreciation (Company, RecNo, CodeDep, NameDep, StyleDep, Value, "
               "RNEdict) VALUES (%1, 1, '0101', 'ده ساله', 1, 10, 1);"
               "INSERT INTO Tbl_Ass_SpeciesAsset (Company, RecNo, Child, Code, Name, Router, Kind) SELECT "
               "%1, "
               "k, 0, lpad(k::text, 2, '0'), 'نوع ' || k, '{' || k || '}', 1 FROM generate_series(1, 5) k;"
               "INSERT INTO Tbl_Ass_SpeciesAsset (Company, RecNo, Child, Code, Name, Router, Kind, RNDep) "
               "SELECT %1, 100 + g, 1 + g % 5, lpad((1 + g % 5)::text, 2, '0') || lpad(g::text, 3, '0'), "
               "'گروه ' || g, '{' || (1 + g % 5) || '}{' || (100 + g) || '}', 2, 1 FROM generate_series(1, "
               "100) g;"
               "INSERT INTO Tbl_Ass_PlaceAsset (Company, RecNo, Child, Code, Name, Router) VALUES (%1, 1, 0, "
               "'00000001', 'شرکت', '{1}');"
               "INSERT INTO Tbl_Ass_PlaceAsset (Company, RecNo, Child, Code, Name, Router) SELECT %1, p, 1, "
               "'00000001' || lpad(p::text, 3, '0'), 'محل ' || p, '{1}{' || p || '}' FROM generate_series(2, "
               "51) p")
        .arg(company);
}

// Clears a bench company's rows: in one transaction with the rules of switches off, the statements of
// before, then the company's rows of each table (in the order given) and its history; then the bench's role.
inline void pClearBenchCompany(int company, const QString &switches, const QString &before,
                               std::initializer_list<const char *> tables, const QString &role)
{
    pBenchRun(QStringLiteral("BEGIN"));
    pBenchRun(switches);
    if (!before.isEmpty()) pBenchRun(before.arg(company));
    for (const char *table : tables)
        pBenchRun(QStringLiteral("DELETE FROM %1 WHERE Company = %2").arg(QLatin1String(table)).arg(company));
    pBenchRun(QStringLiteral("DELETE FROM Tbl_Main_HistoryLog WHERE TableCompanyId = %1").arg(company));
    pBenchRun(QStringLiteral("COMMIT"));
    pDropBenchUserRole(role);
}

// The bench's user USER of the company, working as its own role: the role, the user's row, its rights (the
// statements of rights, with %1 the company and %2 the user) and its connection, named connection; who
// names it when the connection fails.
inline void pOpenBenchUser(int company, int user, const QString &role, const QString &password,
                           const QString &rights, const QString &connection, const QString &who)
{
    pMakeBenchUserRole(role, password);
    pExecSQL(QStringLiteral("INSERT INTO Tbl_Main_DefineUser (UserID, Company, UserName, PassWord, Active, "
                            "SQLUserName) VALUES (?, ?, ?, '$argon2id$bench', 1, ?)"),
             {user, company, role, role});
    pBenchRun(rights.arg(company).arg(user));
    ConnectionTarget target = fConnectionTarget(Connection::Main);
    target.UserName = role;
    target.Password = password;
    if (const QString error = fOpenConnection(connection, target); !error.isEmpty()) pBenchFail(who, error);
}

// A benchmark's company and its own user, who works as a role of its own (fBenchRoleName) on a connection
// of its own: the company named name, an earlier run's taken again.
struct BenchCompany
{
    QString name;
    QString connection;
    int user = 1000;
    int company = 0;
    QString password = QUuid::createUuid().toString(QUuid::WithoutBraces);

    QString role() const { return fBenchRoleName(company, user); }
    // The server from the environment and the company, made when it has none, cleared of an earlier run's
    // rows by clean; false without a server.
    bool open(const std::function<void()> &clean)
    {
        if (!fOpenBenchDatabase()) return false;
        company = fMadeBenchCompany(name);
        clean();
        return true;
    }
    void clear(const QString &switches, const QString &before,
               std::initializer_list<const char *> tables) const
    {
        pClearBenchCompany(company, switches, before, tables, role());
    }
    void openUser(const QString &rights, const QString &who) const
    {
        pOpenBenchUser(company, user, role(), password, rights, connection, who);
    }
    // The run's end: the user's connection closed, then, unless kept, clean and the company's row removed
    // (with what the server keeps for it besides, pRemoveBenchCompany, when asked).
    void close(bool keep, const std::function<void()> &clean, bool withKept = false) const
    {
        pRemoveConnection(connection);
        if (keep) return;
        clean();
        if (withKept)
            pRemoveBenchCompany(company);
        else
            pExecSQL(QStringLiteral("DELETE FROM Tbl_Main_DefineCompany WHERE CompanyID = ?"), {company});
    }
};
