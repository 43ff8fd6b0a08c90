// The group draft issue over 2,000 persons of 40 decree items each: dbo.SP_Fee_FiatGroupIssue makes one
// draft a person from its latest decree (rights, locks, numbers, refusals and all), against the bare
// inserts of the same master, information and item rows in one transaction. Prints both times (the best
// of three), and the baseline's time over the run's (aim: 0.3 or more), and whether the drafts' amounts
// equal the decrees'. Another size: bench_fiatgroup PERSONS. Works in a company of its own and removes its
// rows at the end. Needs a Tarvanel database and its installation role:
//   PGHOST=/path/to/socket PGUSER=tarvanel_install PGDATABASE=tarvanel build/bench/bench_fiatgroup

#include "BenchSupport.h"

#include <QCoreApplication>
#include <QSqlError>
#include <QSqlQuery>
#include <cstdio>

namespace {
const QString Name = QStringLiteral("محک حکم گروهی");
int Company = 0;

void pStop(const QString &what, const QString &error)
{
    std::fprintf(stderr, "%s failed: %s\n", qPrintable(what), qPrintable(error));
    std::exit(1);
}

void pRun(const QString &sql)
{
    const PgResult r = fExecText(QSqlDatabase::database(Connection::Main), sql);
    if (!r.ok()) pStop(sql.left(80), r.error());
}

QString fValue(const QString &sql)
{
    QSqlQuery q(QSqlDatabase::database(Connection::Main, false));
    if (!q.exec(sql) || !q.next()) pStop(sql.left(80), q.lastError().text());
    return q.value(0).toString();
}

void pDropDrafts()
{
    pRun(QStringLiteral("DELETE FROM Tbl_Fee_TempFiatItems WHERE Company = %1;"
                        "DELETE FROM Tbl_Fee_TempFiatDetail WHERE Company = %1;"
                        "DELETE FROM Tbl_Fee_TempFiatMaster WHERE Company = %1")
             .arg(Company));
    // Each timed run starts from tables without the dead rows of the one before, whichever ran first.
    pRun(QStringLiteral("VACUUM Tbl_Fee_TempFiatItems, Tbl_Fee_TempFiatDetail, Tbl_Fee_TempFiatMaster"));
}

void pClean()
{
    pDropDrafts();
    pRun(QStringLiteral("DELETE FROM Tbl_Fee_FiatItems WHERE Company = %1;"
                        "DELETE FROM Tbl_Fee_FiatDetail WHERE Company = %1;"
                        "DELETE FROM Tbl_Fee_FiatMaster WHERE Company = %1;"
                        "DELETE FROM Tbl_Fee_DefinePersonel WHERE Company = %1;"
                        "DELETE FROM Tbl_Acc_DefinePersona WHERE Company = %1;"
                        "DELETE FROM Tbl_Fee_BehoofMaster WHERE Company = %1;"
                        "DELETE FROM Tbl_Fee_DefineEmployeeType WHERE Company = %1")
             .arg(Company));
}

void pCreate(int persons)
{
    pRun(QStringLiteral(
             "INSERT INTO Tbl_Fee_DefineEmployeeType (Company, EmployeeCode, EmployeeName) VALUES (%1, 1, "
             "'نوع');"
             "INSERT INTO Tbl_Fee_BehoofMaster (Company, BehoofCode, FarsiBehoof, AgentTypeIndex, "
             "BehoofTypeIndex,"
             " INTypeIndex) SELECT %1, 100 + b, 'عامل ' || b, 0, 0, 6 FROM generate_series(1, 40) b;"
             "INSERT INTO Tbl_Acc_DefinePersona (Company, RecNo, CodePersona, NamePersona, FamilyPersona, "
             "Active)"
             " SELECT %1, p, lpad(p::text, 6, '0'), 'نام', 'خانواده ' || p, 1 FROM generate_series(1, %2) p;"
             "INSERT INTO Tbl_Fee_DefinePersonel (Company, PersonelCode, RNFormal, WorkStart, ActivePersonel)"
             " SELECT %1, lpad(p::text, 6, '0'), p, '1400/01/01', 0 FROM generate_series(1, %2) p;"
             "INSERT INTO Tbl_Fee_FiatMaster (Company, FiatCode, PersonelCode, ExportDate, ExecuteDate, "
             "EXPDate,"
             " EmployeeCode, SumFiats) SELECT %1, 1, lpad(p::text, 6, '0'), '1403/01/01', '1403/01/01',"
             " '1403/12/29', 1, 40 * (1000 + p) FROM generate_series(1, %2) p;"
             "INSERT INTO Tbl_Fee_FiatDetail (Company, FiatCode, PersonelCode, BehoofCode, FiatValue)"
             " SELECT %1, 1, lpad(p::text, 6, '0'), 7, 'مقدار' FROM generate_series(1, %2) p;"
             "INSERT INTO Tbl_Fee_FiatItems (Company, PersonelCode, FiatCode, ItemName, Amount)"
             " SELECT %1, lpad(p::text, 6, '0'), 1, 'P' || (100 + b), 1000 + p FROM generate_series(1, %2) p,"
             " generate_series(1, 40) b;"
             "ANALYZE Tbl_Fee_FiatItems; ANALYZE Tbl_Fee_FiatMaster; ANALYZE Tbl_Fee_DefinePersonel")
             .arg(Company)
             .arg(persons));
}

// The best of three runs of each statement, the two taking turns, so neither meets only the other's
// leftovers.
std::pair<double, double> fBest(const QString &first, const QString &second)
{
    std::pair<double, double> best{1e12, 1e12};
    for (int i = 0; i < 3; ++i)
        for (int which = 0; which < 2; ++which) {
            pDropDrafts();
            QElapsedTimer timer;
            timer.start();
            pRun(which == 0 ? first : second);
            double &slot = which == 0 ? best.first : best.second;
            slot = std::min(slot, timer.nsecsElapsed() / 1e9);
        }
    return best;
}
} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const int persons = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 2000;
    if (!fOpenBenchDatabase()) return 1;
    Company = fBenchCompany(Name);
    if (fSqlIsEmpty(QStringLiteral("SELECT 1 FROM Tbl_Main_DefineCompany WHERE CompanyID = ?"), {Company}))
        pExecSQL(QStringLiteral("INSERT INTO Tbl_Main_DefineCompany (CompanyID, NameCompany) VALUES (?, ?)"),
                 {Company, Name});
    pClean();
    pCreate(persons);
    const QString c = QString::number(Company);
    const QString run =
        QStringLiteral(
            "BEGIN; SELECT count(*) FROM dbo.SP_Fee_FiatGroupIssue(%1, true, '1404/01/05', '1404/01/01',"
            " '1404/12/29', ARRAY(SELECT PersonelCode FROM Tbl_Fee_DefinePersonel WHERE Company = %1)"
            "::varchar[]); COMMIT")
            .arg(c);
    const QString baseline =
        QStringLiteral(
            "BEGIN;"
            "INSERT INTO Tbl_Fee_TempFiatMaster (Company, FiatCode, PersonelCode, ExportDate, ExecuteDate, "
            "EXPDate,"
            " EmployeeCode, SumFiats) SELECT Company, 2, PersonelCode, '1404/01/05', '1404/01/01', "
            "'1404/12/29',"
            " EmployeeCode, SumFiats FROM Tbl_Fee_FiatMaster WHERE Company = %1;"
            "INSERT INTO Tbl_Fee_TempFiatDetail (Company, FiatCode, PersonelCode, BehoofCode, FiatValue)"
            " SELECT Company, 2, PersonelCode, BehoofCode, FiatValue FROM Tbl_Fee_FiatDetail WHERE Company = "
            "%1;"
            "INSERT INTO Tbl_Fee_TempFiatItems (Company, PersonelCode, FiatCode, ItemName, Amount)"
            " SELECT Company, PersonelCode, 2, ItemName, Amount FROM Tbl_Fee_FiatItems WHERE Company = %1;"
            "COMMIT")
            .arg(c);
    const auto [base, issue] = fBest(baseline, run);
    const bool same =
        fValue(QStringLiteral(
                   "SELECT (SELECT sum(Amount) FROM Tbl_Fee_TempFiatItems WHERE Company = %1) ="
                   " (SELECT sum(Amount) FROM Tbl_Fee_FiatItems WHERE Company = %1) AND (SELECT count(*)"
                   " FROM Tbl_Fee_TempFiatMaster WHERE Company = %1 AND FiatCode = 2) = %2")
                   .arg(c)
                   .arg(persons)) == QLatin1String("true");
    std::printf("%d persons x 40 items: baseline %.3f s, group issue %.3f s, ratio %.2f (aim 0.3 or more), "
                "amounts %s\n",
                persons, base, issue, base / issue, same ? "equal" : "DIFFER");
    pClean();
    return same ? 0 : 1;
}
