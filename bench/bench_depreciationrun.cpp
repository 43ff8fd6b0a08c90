// One month's depreciation run over 100,000 plaques: ASSETS establishments of a company (100 groups under
// 5 kinds with a ten-year straight-line rule, 50 places), each with its state row and one running thread,
// depreciated for the fiscal year's first month by dbo.SP_Ass_CalculationDepreciation as a user of the
// company (its checks, locks and keys included, then taken back), against one set-based statement doing the
// same work: the month's rows into a logged copy of the depreciation rows with their indexes, and the
// threads moved on by them. Prints both times (the best of three), the ratio
// (aim: 2 or less) and whether the run's amounts equal the statement's.
// Another size: bench_depreciationrun ASSETS [keep]. Works in a company of its own and removes it at the end.
// Needs a Tarvanel database and its installation role:
//   PGHOST=/path/to/socket PGUSER=tarvanel_install PGDATABASE=tarvanel build/bench/bench_depreciationrun

#include "BenchSupport.h"

#include <QCoreApplication>
#include <QSqlError>
#include <QSqlQuery>
#include <QUuid>
#include <cstdio>

namespace {
const QString Name = QStringLiteral("محک محاسبه استهلاک");
const QString Password = QUuid::createUuid().toString(QUuid::WithoutBraces);
const QString UserConnection = QStringLiteral("bench_depreciationrun_user");
constexpr int User = 1000;
int Company = 0;
int FiscalKey = 0;

void pStop(const QString &what, const QString &error)
{
    std::fprintf(stderr, "%s failed: %s\n", qPrintable(what), qPrintable(error));
    std::exit(1);
}

void pRun(const QString &sql, const QString &connection = Connection::Main)
{
    for (const QString &statement : sql.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        QSqlQuery q(QSqlDatabase::database(connection, false));
        if (!q.exec(statement)) pStop(statement.left(80), q.lastError().text());
    }
}

QString fExact(const QString &sql, const QString &connection = Connection::Main)
{
    QSqlQuery q(QSqlDatabase::database(connection, false));
    if (!q.exec(sql) || !q.next()) pStop(sql.left(80), q.lastError().text());
    return q.value(0).toString();
}

QString fRole()
{
    return fBenchRoleName(Company, User);
}

void pClean()
{
    for (const char *table :
         {"Tbl_Ass_CalcAsset", "Tbl_Ass_CalcThread", "Tbl_Ass_PlaqueClaim", "Tbl_Ass_AssetModify",
          "Tbl_Ass_DetailAsset", "Tbl_Ass_HeadAsset", "Tbl_Ass_SpeciesAsset", "Tbl_Ass_PlaceAsset",
          "Tbl_Ass_DefineDepreciation", "Tbl_Ass_DefineEdict", "Tbl_Main_DefineFiscalYear",
          "Tbl_Main_DefineAccessUser", "Tbl_Main_DefineUser", "Main.Tbl_SystemManager"})
        // Vacuumed at once: the next table's cascading deletes would otherwise read this one's dead rows
        // for every row they delete (100,000 assets took minutes).
        pRun(QStringLiteral("DELETE FROM %1 WHERE Company = %2; VACUUM ANALYZE %1")
                 .arg(QLatin1String(table))
                 .arg(Company));
    pDropBenchUserRole(fRole());
}

void pCreate(int assets)
{
    const QString c = QString::number(Company);
    pRun(fBenchAssetChart(c));
    pRun(
        QStringLiteral(
            "INSERT INTO Tbl_Main_DefineFiscalYear (RecNo, Company, FiscalYear, StartFiscalYear, "
            "EndFiscalYear) "
            "VALUES (%3, %1, '1403', '1403/01/01', '1403/12/30');"
            "INSERT INTO Main.Tbl_SystemManager (Company, AssStylePlaque, AssStabilizationDate, "
            "AssCalDepStab) "
            "VALUES (%1, 2, '1402/12/29', 1);"
            "INSERT INTO Tbl_Ass_HeadAsset (Company, RecNo, FiscalYear, IndexDocument, DocumentNo, "
            "DocumentDate, "
            "Qty) SELECT %1, h, '1403/01/01', 3500, h, '1403/01/01', 0 FROM generate_series(1, %2) h;"
            "INSERT INTO Tbl_Ass_DetailAsset (Company, DRecNo, RefRecNo, NameAsset, ReceiptDate, IsExploit, "
            "ExploitDate, CalculationDate, Total, DepStock, MaxPricePaper) SELECT %1, a, a, 'دارایی ' || a, "
            "'1402/12/01', 1, '1402/12/01', '1403/01/01', 1000000 + a % 1000, 0, 1 FROM generate_series(1, "
            "%2) a;"
            "INSERT INTO Tbl_Ass_AssetModify (Company, RecNo, RefRecNo, Ranking, ActiveDate, RNGroup, Value, "
            "RNPlace, RNCostCenter, RNProject, RNResponsible, RNGranteePersona, NoPlaque) SELECT %1, a, a, "
            "1, "
            "'1403/01/01', 101 + a % 100, 10, 2 + a % 50, 1 + a % 7, 1 + a % 3, 1 + a % 11, 1 + a % 13, "
            "lpad(a::text, 8, '0') FROM generate_series(1, %2) a;"
            "INSERT INTO Tbl_Ass_CalcThread (Company, RecNo, RefAsset, Ranking, IndexImport, Total, "
            "PricePaper, "
            "MaxPricePaper, StartDate, EndDate, CompleteDate, CompleteDay, DaysRemain, CounterDay) SELECT "
            "%1, a, a, "
            "1, 1, 1000000 + a % 1000, 1000000 + a % 1000, 1, '1403/01/01', '', '1412/12/29', 3652 + a % 5, "
            "3652 + a % 5, 0 FROM generate_series(1, %2) a")
            .arg(c)
            .arg(assets)
            .arg(FiscalKey));
    for (const char *table : {"Tbl_Ass_CalcAsset", "Tbl_Ass_CalcThread", "Tbl_Ass_AssetModify",
                              "Tbl_Ass_DetailAsset", "Tbl_Ass_HeadAsset", "Tbl_Ass_SpeciesAsset"})
        pRun(QStringLiteral("VACUUM ANALYZE %1").arg(QLatin1String(table)));
}

void pCreateUser()
{
    const QString role = fRole();
    pMakeBenchUserRole(role, Password);
    pExecSQL(QStringLiteral("INSERT INTO Tbl_Main_DefineUser (UserID, Company, UserName, PassWord, Active, "
                            "SQLUserName) VALUES (?, ?, ?, '$argon2id$bench', 1, ?)"),
             {User, Company, role, role});
    pRun(QStringLiteral(
             "INSERT INTO Tbl_Main_DefineAccessUser (Company, UserID, StateIndex) VALUES (%1, %2, 3627)")
             .arg(Company)
             .arg(User));
    ConnectionTarget target = fConnectionTarget(Connection::Main);
    target.UserName = role;
    target.Password = Password;
    if (const QString error = fOpenConnection(UserConnection, target); !error.isEmpty())
        pStop(QStringLiteral("the accountant's connection"), error);
}

double fSeconds(const std::function<void()> &work)
{
    QElapsedTimer timer;
    timer.start();
    work();
    return timer.nsecsElapsed() / 1e9;
}
} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const int assets = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 100000;
    if (!fOpenBenchDatabase()) return 1;
    Company = fBenchCompany(Name);
    if (fSqlIsEmpty(QStringLiteral("SELECT 1 FROM Tbl_Main_DefineCompany WHERE CompanyID = ?"), {Company}))
        pExecSQL(QStringLiteral("INSERT INTO Tbl_Main_DefineCompany (CompanyID, NameCompany) VALUES (?, ?)"),
                 {Company, Name});
    pClean();
    FiscalKey = fFreeFiscalYearKey();
    QElapsedTimer made;
    made.start();
    pCreate(assets);
    pCreateUser();
    std::printf("%d plaques made in %.1f s\n", assets, made.nsecsElapsed() / 1e9);
    const QString c = QString::number(Company);
    const QString month =
        QStringLiteral("SELECT dbo.SP_Ass_CalculationDepreciation('1403/01/01', '1403/01/31', %1, '', NULL)");
    // The same work as one statement: the month's rows, the thread's 31 days of its remaining ones, into a
    // logged copy of the depreciation rows with their indexes, and the threads moved on by them, in a copy
    // of the threads with its key.
    const QString statement =
        QStringLiteral(
            "WITH ins AS (INSERT INTO bench_dep_rows (Company, RecNo, RNThread, Ranking, IndexKind, Date, "
            "Days, "
            "Year, Month, DepStock, Total, SumDepStock, PricePaper, YearBase) SELECT t.Company, 10000000 + "
            "t.RecNo, t.RecNo, 2, 11, '1403/01/31', 31, 1403, 1, d.Dep, t.Total, t.Total - (t.PricePaper - "
            "d.Dep), t.PricePaper - d.Dep, t.Total FROM bench_dep_threads t CROSS JOIN LATERAL (SELECT "
            "round((t.PricePaper - t.MaxPricePaper) * 31 / (t.CompleteDay - t.CounterDay), 0) AS Dep) d "
            "WHERE t.Company = %1 AND t.StartDate <= '1403/01/31' AND t.PricePaper > t.MaxPricePaper AND "
            "t.CompleteDay > t.CounterDay RETURNING RNThread, Days, DepStock) "
            "UPDATE bench_dep_threads t SET PricePaper = t.PricePaper - i.DepStock, DepStock = t.DepStock + "
            "i.DepStock, CounterDay = t.CounterDay + i.Days, DaysRemain = t.CompleteDay - (t.CounterDay + "
            "i.Days) FROM ins i WHERE t.Company = %1 AND t.RecNo = i.RNThread")
            .arg(c);
    const QString copies =
        QStringLiteral("DROP TABLE IF EXISTS bench_dep_rows; DROP TABLE IF EXISTS bench_dep_threads;"
                       "CREATE TABLE bench_dep_rows (LIKE Tbl_Ass_CalcAsset INCLUDING DEFAULTS INCLUDING "
                       "INDEXES);"
                       "CREATE TABLE bench_dep_threads (LIKE Tbl_Ass_CalcThread INCLUDING DEFAULTS INCLUDING "
                       "INDEXES);"
                       "INSERT INTO bench_dep_threads SELECT * FROM Tbl_Ass_CalcThread WHERE Company = %1;"
                       "VACUUM ANALYZE bench_dep_threads; ANALYZE bench_dep_rows")
            .arg(c);
    double run = 1e12, bare = 1e12;
    QString runSum, bareSum;
    for (int i = 0; i < 3; ++i) {
        run = std::min(run, fSeconds([&] { fExact(month.arg(1), UserConnection); }));
        runSum = fExact(QStringLiteral("SELECT count(*) || ':' || sum(DepStock) FROM Tbl_Ass_CalcAsset WHERE "
                                       "Company = %1 AND IndexKind = 11")
                            .arg(c));
        fExact(month.arg(2), UserConnection);
        pRun(copies);
        bare = std::min(bare, fSeconds([&] { pRun(statement); }));
        bareSum = fExact(QStringLiteral("SELECT count(*) || ':' || sum(DepStock) FROM bench_dep_rows"));
    }
    pRun(QStringLiteral("DROP TABLE bench_dep_rows; DROP TABLE bench_dep_threads"));
    const bool equal = runSum == bareSum;
    std::printf(
        "month's run %.3f s, one INSERT ... SELECT %.3f s, ratio %.2f (aim 2 or less); amounts %s (%s)\n",
        run, bare, run / bare, equal ? "equal" : "DIFFER", qPrintable(runSum));
    QSqlDatabase::removeDatabase(UserConnection);
    if (argc < 3) { // "keep" leaves the rows for a look
        pClean();
        pRemoveBenchCompany(Company);
    }
    return equal ? 0 : 2;
}
