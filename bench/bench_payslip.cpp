// The month's payslip run over 5,000 persons of 60 items each (30 decree items, 30 computed ones over them).
// First the server's calculation (FeePayslip::fCalculateMonth: dbo.SP_Fee_CalculatePayslip a person, a
// transaction each: the inputs read, the database's module reckoning them, the store) against the same
// calculation in the program over the same inputs (each person's inputs read, FeePayslip::fCalculate, the
// store dbo.SP_Fee_SavePayslip, in a transaction each, as the program ran it before): their ratio (aim 1.5
// or less), with the database's jit setting and with jit on. Then the parts: the store alone (the same
// payslips stored again) and its share of the server's run, the inputs' reads, and the reckoning alone in
// either host (Calc.Fun_Fee_Payslip over inputs held in a table, fCalculate over the same inputs in
// memory). Then the plain insert of the same payslip rows with the same transaction boundaries (each
// person's old payslip deleted, its head and item rows inserted, committed) against the run, and one person
// recalculated against that person's plain insert (the best of 20) (aims: 0.3 or more for the month, 0.2
// or more for one person). Another size: bench_payslip PERSONS. Works in a company of its own and removes
// its rows at the end. Needs a Tarvanel database and its installation role:
//   PGHOST=/path/to/socket PGUSER=tarvanel_install PGDATABASE=tarvanel build/bench/bench_payslip

#include "BenchSupport.h"
#include "data/Unit_Transactions.h"
#include "payslip/Unit_Fee_PayslipRun.h"

#include <QJsonDocument>
#include <QJsonObject>

#include <QCoreApplication>
#include <QSqlError>
#include <QSqlQuery>
#include <cstdio>

namespace {
const QString Name = QStringLiteral("محک فیش حقوقی");
constexpr int Items = 30; // decree items, and as many computed ones
int Company = 0;

void pStop(const QString &what, const QString &error)
{
    std::fprintf(stderr, "%s failed: %s\n", qPrintable(what), qPrintable(error));
    std::exit(1);
}

QSqlDatabase fDb()
{
    return QSqlDatabase::database(Connection::Main);
}

void pRun(const QString &sql)
{
    const PgResult r = fExecText(fDb(), sql);
    if (!r.ok()) pStop(sql.left(80), r.error());
}

void pClean()
{
    pRun(QStringLiteral(
             "DELETE FROM Tbl_Fee_MonthFeeItems WHERE Company = %1;"
             "DELETE FROM Tbl_Fee_MonthFee WHERE Company = %1;"
             "DELETE FROM Tbl_Fee_MonthInfoItems WHERE Company = %1;"
             "DELETE FROM Tbl_Fee_MonthInfo WHERE Company = %1;"
             "DELETE FROM Tbl_Fee_FiatItems WHERE Company = %1;"
             "DELETE FROM Tbl_Fee_FiatMaster WHERE Company = %1;"
             "DELETE FROM Tbl_Fee_DefinePersonel WHERE Company = %1;"
             "DELETE FROM Tbl_Acc_DefinePersona WHERE Company = %1;"
             "UPDATE Tbl_Fee_BehoofDetail SET FormulList = NULL, FormulMerge = NULL WHERE Company = %1;"
             "DELETE FROM Tbl_Fee_BehoofDetail WHERE Company = %1;"
             "DELETE FROM Tbl_Fee_BehoofMaster WHERE Company = %1;"
             "DELETE FROM Tbl_Fee_DefineWorkCalendar WHERE Company = %1;"
             "DELETE FROM Tbl_Fee_DefineInsurance WHERE Company = %1;"
             "DELETE FROM Tbl_Fee_DefineEmployeeType WHERE Company = %1")
             .arg(Company));
}

// Decree items 1..30 (day-counted benefits), computed items 161..190 (each a rate of a decree item; every
// third a deduction; codes clear of the tax and insurance items), the worked days 100; a month of 30 days
// for every person.
void pCreate(int persons)
{
    pRun(QStringLiteral(
             "INSERT INTO Tbl_Fee_DefineEmployeeType (Company, EmployeeCode, EmployeeName, Tax) VALUES (%1, "
             "1, "
             "'نوع', 0);"
             "INSERT INTO Tbl_Fee_DefineInsurance (Company, CodeInsurance, NameInsurance) VALUES (%1, 1, "
             "'بیمه');"
             "INSERT INTO Tbl_Fee_DefineWorkCalendar (Company, EmployeeCode, Year, Hour, Minute, Day1, Day2, "
             "Day3,"
             " Day4, Day5, Day6, Day7, Day8, Day9, Day10, Day11, Day12)"
             " VALUES (%1, 1, 1403, 8, 0, 31, 31, 31, 31, 31, 31, 30, 30, 30, 30, 30, 30);"
             "INSERT INTO Tbl_Fee_BehoofMaster (Company, BehoofCode, FarsiBehoof, AgentTypeIndex, "
             "BehoofTypeIndex,"
             " INTypeIndex, ListType) SELECT %1, CASE WHEN b <= %3 THEN b ELSE b + 130 END, 'عامل ' || b, "
             "CASE WHEN b > %3 AND b % 3 = 0 THEN 1 ELSE "
             "0 END,"
             " CASE WHEN b <= %3 THEN 0 ELSE 1 END, 6, 0 FROM generate_series(1, 2 * %3) b"
             " UNION ALL SELECT %1, 100, 'روز کارکرد', 2, 2, 2, 0;"
             "INSERT INTO Tbl_Fee_BehoofDetail (Company, BehoofCode, EmployeeCode, CodeInsurance, FromDate, "
             "ON_OFF,"
             " CalculateNO, Sumable, Subable, DayCounter, FormulList)"
             " SELECT %1, CASE WHEN b <= %3 THEN b ELSE b + 130 END, 1, 1, '1400/01/01', 1, b, CASE WHEN b > "
             "%3 AND b % 3 = 0 THEN 0 ELSE 1 END,"
             " CASE WHEN b > %3 AND b % 3 = 0 THEN 1 ELSE 0 END, CASE WHEN b <= %3 THEN 1 ELSE 0 END,"
             " CASE WHEN b > %3 THEN '@P' || (b - %3) || E'\\n*\\n' || (b % 7 + 1) || E'\\n/\\n100' END"
             " FROM generate_series(1, 2 * %3) b"
             " UNION ALL SELECT %1, 100, 1, 1, '1400/01/01', 1, -1, 0, 0, 0, NULL;"
             "INSERT INTO Tbl_Acc_DefinePersona (Company, RecNo, CodePersona, NamePersona, FamilyPersona, "
             "Active)"
             " SELECT %1, p, lpad(p::text, 6, '0'), 'نام', 'خانواده ' || p, 1 FROM generate_series(1, %2) p;"
             "INSERT INTO Tbl_Fee_DefinePersonel (Company, PersonelCode, RNFormal, WorkStart, ActivePersonel)"
             " SELECT %1, lpad(p::text, 6, '0'), p, '1400/01/01', 0 FROM generate_series(1, %2) p;"
             "INSERT INTO Tbl_Fee_FiatMaster (Company, FiatCode, PersonelCode, ExportDate, ExecuteDate, "
             "EXPDate,"
             " EmployeeCode, CodeInsurance) SELECT %1, 1, lpad(p::text, 6, '0'), '1403/01/01', '1403/01/01',"
             " '1403/12/29', 1, 1 FROM generate_series(1, %2) p;"
             "INSERT INTO Tbl_Fee_FiatItems (Company, PersonelCode, FiatCode, ItemName, Amount)"
             " SELECT %1, lpad(p::text, 6, '0'), 1, 'P' || b, 1000000 * b + p FROM generate_series(1, %2) p,"
             " generate_series(1, %3) b;"
             "INSERT INTO Tbl_Fee_MonthInfo (Company, PersonelCode, Year, Month, EmployeeCode, FiatCode)"
             " SELECT %1, lpad(p::text, 6, '0'), 1403, 7, 1, 1 FROM generate_series(1, %2) p;"
             "INSERT INTO Tbl_Fee_MonthInfoItems (Company, PersonelCode, Year, Month, ItemName, Amount)"
             " SELECT %1, lpad(p::text, 6, '0'), 1403, 7, 'P100', 30 FROM generate_series(1, %2) p;"
             "ANALYZE Tbl_Fee_FiatItems; ANALYZE Tbl_Fee_FiatMaster; ANALYZE Tbl_Fee_DefinePersonel;"
             "ANALYZE Tbl_Fee_MonthInfo; ANALYZE Tbl_Fee_MonthInfoItems; ANALYZE Tbl_Fee_BehoofDetail")
             .arg(Company)
             .arg(persons)
             .arg(Items));
}

// Each person's plain store of the rows the run wrote, as one text of statements: its old payslip
// deleted, its head and item rows inserted, in a transaction of its own.
QStringList fPlainStores()
{
    const QString key = QStringLiteral(
        "' WHERE Company = ' || f.Company || ' AND PersonelCode = ' || quote_literal(f.PersonelCode) ||"
        " ' AND Year = 1403 AND Month = 7 AND OrderCode = 0; '");
    QSqlQuery q(fDb());
    if (!q.exec(
            QStringLiteral(
                "SELECT 'BEGIN; DELETE FROM Tbl_Fee_MonthFeeItems' || %2 || 'DELETE FROM Tbl_Fee_MonthFee' "
                "|| %2"
                " || 'INSERT INTO Tbl_Fee_MonthFee (Company, PersonelCode, Year, Month, OrderCode, "
                "FiscalYear,"
                " PayDate, FiatCode, EmployeeCode, ISFee, CodeInsurance, SumAdd, SumUnder, Pay, SumIncome,"
                " PayType, AdvertNo) VALUES (' || f.Company || ', ' || quote_literal(f.PersonelCode) ||"
                " ', 1403, 7, 0, ' || quote_nullable(f.FiscalYear) || ', ' || quote_literal(f.PayDate) ||"
                " ', 1, 1, 1, 1, ' || f.SumAdd || ', ' || f.SumUnder || ', ' || f.Pay || ', ' || f.SumIncome "
                "||"
                " ', 0, 0); INSERT INTO Tbl_Fee_MonthFeeItems (Company, PersonelCode, Year, Month, OrderCode,"
                " ItemName, Amount) VALUES ' || (SELECT string_agg('(' || i.Company || ', ' ||"
                " quote_literal(i.PersonelCode) || ', 1403, 7, 0, ' || quote_literal(i.ItemName) || ', ' ||"
                " i.Amount || ')', ', ' ORDER BY i.ItemName) FROM Tbl_Fee_MonthFeeItems i WHERE i.Company ="
                " f.Company AND i.PersonelCode = f.PersonelCode AND i.Year = 1403 AND i.Month = 7 AND"
                " i.OrderCode = 0) || '; COMMIT' FROM Tbl_Fee_MonthFee f WHERE f.Company = %1 AND f.Year ="
                " 1403 AND f.Month = 7 AND f.OrderCode = 0 ORDER BY f.PersonelCode")
                .arg(QString::number(Company), key)))
        pStop(QStringLiteral("plain stores"), q.lastError().text());
    QStringList stores;
    while (q.next())
        stores << q.value(0).toString();
    return stores;
}

void pVacuum()
{
    pRun(QStringLiteral("VACUUM Tbl_Fee_MonthFeeItems, Tbl_Fee_MonthFee"));
}

QString fPerson(int p)
{
    return QStringLiteral("%1").arg(p, 6, 10, QLatin1Char('0'));
}

QString fCompact(const QJsonObject &o)
{
    return QString::fromUtf8(QJsonDocument(o).toJson(QJsonDocument::Compact));
}

std::optional<FeePayslip::Inputs> fInputs(const QString &json, const QString &person)
{
    QString error;
    auto in = FeePayslip::Inputs::fromJson(QJsonDocument::fromJson(json.toUtf8()).object(), person, 1403, 7,
                                           1, &error);
    if (!in) pStop(QStringLiteral("inputs"), error);
    return in;
}

// The month as the program reckoned it before the server did: per person in a transaction of its own, the
// inputs read, fCalculate, the store.
void pProgramRun(int persons)
{
    for (int p = 1; p <= persons; ++p) {
        const QString person = fPerson(p);
        TransactionScope work(fDb());
        const PgResult read =
            fExecParams(fDb(), QStringLiteral("SELECT dbo.Fun_Fee_PayslipInputs(?, ?, 1403, 7, 1)::text"),
                        {Company, person});
        if (!read.ok()) pStop(QStringLiteral("inputs"), read.error());
        const auto in = fInputs(read.text(0, 0), person);
        QString error;
        const auto result = FeePayslip::fCalculate(*in, &error);
        if (!result) pStop(QStringLiteral("program"), error);
        const FeePayslip::SaveObjects saved = FeePayslip::fSaveObjects(*in, *result);
        const PgResult stored = fExecParams(
            fDb(),
            QStringLiteral("SELECT dbo.SP_Fee_SavePayslip(?, ?, 1403, 7, 1, ?::jsonb, ?::jsonb, ?::jsonb)"),
            {Company, person, fCompact(saved.head), fCompact(saved.items), fCompact(saved.texts)});
        if (!stored.ok()) pStop(QStringLiteral("store"), stored.error());
        work.commit();
    }
}
} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const int persons = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 5000;
    if (!fOpenBenchDatabase()) return 1;
    Company = fMadeBenchCompany(Name);
    pClean();
    pCreate(persons);

    // A first run puts every payslip in place (the later ones replace them, as a run again does).
    FeePayslip::RunOutcome outcome = FeePayslip::fCalculateMonth(fDb(), Company, 1403, 7, 1, 1);
    if (!outcome.error.isEmpty() || outcome.calculated != persons)
        pStop(QStringLiteral("first run"),
              outcome.error + outcome.failures.value(0) + QString::number(outcome.calculated));
    const QStringList plainStores = fPlainStores();
    const int rows =
        fSqlValue(QStringLiteral("SELECT count(*) FROM Tbl_Fee_MonthFeeItems WHERE Company = ?"), {Company})
            .toInt();
    double run = 1e12;
    // The server's run against the program's, with the database's jit setting, then with jit on.
    const QString jit = fSqlValue(QStringLiteral("SELECT current_setting('jit')"), {});
    for (const QString &setting : {jit, QStringLiteral("on")}) {
        pRun(QStringLiteral("SET jit = ") + setting);
        double server = 1e12, program = 1e12;
        for (int i = 0; i < 2; ++i) {
            pVacuum();
            server = std::min(server, fSecondsOf([&] {
                                  outcome = FeePayslip::fCalculateMonth(fDb(), Company, 1403, 7, 1, 1);
                              }));
            if (outcome.calculated != persons) pStop(QStringLiteral("server run"), outcome.failures.value(0));
            pVacuum();
            program = std::min(program, fSecondsOf([&] { pProgramRun(persons); }));
        }
        std::printf("%d persons, jit %s: server %.3f s, program %.3f s, ratio %.2f (aim 1.5 or less)\n",
                    persons, qPrintable(setting), server, program, server / program);
        if (setting == jit) run = server;
    }
    pRun(QStringLiteral("RESET jit"));

    // The parts: the inputs read, the reckoning alone in each host, the store alone.
    pRun(QStringLiteral(
             "CREATE TEMP TABLE Bench_Inputs AS SELECT p.Person, dbo.Fun_Fee_PayslipInputs(%1, p.Person,"
             " 1403, 7, 1) AS Inputs FROM (SELECT lpad(g::text, 6, '0') AS Person FROM"
             " generate_series(1, %2) g) p")
             .arg(Company)
             .arg(persons));
    double reads = 1e12, inServer = 1e12, inProgram = 1e12, stores = 1e12;
    QList<FeePayslip::Inputs> inputs;
    QStringList texts;
    {
        QSqlQuery q(fDb());
        if (!q.exec(QStringLiteral("SELECT Person, Inputs::text FROM Bench_Inputs ORDER BY Person")))
            pStop(QStringLiteral("inputs"), q.lastError().text());
        while (q.next())
            texts << q.value(1).toString();
    }
    QList<FeePayslip::SaveObjects> saved;
    for (int i = 0; i < 3; ++i) {
        reads = std::min(
            reads, fSecondsOf([&] {
                for (int p = 1; p <= persons; ++p) {
                    const PgResult read = fExecParams(
                        fDb(), QStringLiteral("SELECT dbo.Fun_Fee_PayslipInputs(?, ?, 1403, 7, 1)::text"),
                        {Company, fPerson(p)});
                    if (!read.ok()) pStop(QStringLiteral("inputs"), read.error());
                }
            }));
        inServer = std::min(
            inServer, fSecondsOf([&] {
                pRun(QStringLiteral("SELECT count(Calc.Fun_Fee_Payslip(Inputs, Person, 1403, 7, 1) ->"
                                    " 'items') FROM Bench_Inputs"));
            }));
        inProgram = std::min(inProgram, fSecondsOf([&] {
                                 saved.clear();
                                 for (int p = 1; p <= persons; ++p) {
                                     const auto in = fInputs(texts.at(p - 1), fPerson(p));
                                     QString error;
                                     const auto result = FeePayslip::fCalculate(*in, &error);
                                     if (!result) pStop(QStringLiteral("program"), error);
                                     saved << FeePayslip::fSaveObjects(*in, *result);
                                 }
                             }));
    }
    pRun(QStringLiteral("DROP TABLE Bench_Inputs"));
    for (int i = 0; i < 2; ++i) {
        pVacuum();
        stores = std::min(
            stores, fSecondsOf([&] {
                for (int p = 1; p <= persons; ++p) {
                    const FeePayslip::SaveObjects &one = saved.at(p - 1);
                    const PgResult stored = fExecCommitted(
                        fDb(),
                        QStringLiteral("SELECT dbo.SP_Fee_SavePayslip(?, ?, 1403, 7, 1, ?::jsonb,"
                                       " ?::jsonb, ?::jsonb)"),
                        {Company, fPerson(p), fCompact(one.head), fCompact(one.items), fCompact(one.texts)});
                    if (!stored.ok()) pStop(QStringLiteral("store"), stored.error());
                }
            }));
    }
    std::printf("parts: the store %.3f s (%.0f %% of the server's run), the inputs read %.3f s, the reckoning"
                " in the server %.3f s, in the program %.3f s (ratio %.2f)\n",
                stores, 100 * stores / run, reads, inServer, inProgram, inServer / inProgram);

    double plain = 1e12;
    for (int i = 0; i < 2; ++i) {
        pVacuum();
        plain = std::min(plain, fSecondsOf([&] {
                             for (const QString &store : plainStores)
                                 pRun(store);
                         }));
    }
    std::printf("%d persons, %d item rows: plain insert %.3f s, run %.3f s, ratio %.2f (aim 0.3 or more)\n",
                persons, rows, plain, run, plain / run);

    const QString person = QStringLiteral("%1").arg(persons / 2, 6, 10, QLatin1Char('0'));
    const QString store = plainStores.value(persons / 2 - 1);
    double one = 1e12, onePlain = 1e12;
    for (int i = 0; i < 20; ++i) {
        QString error;
        one = std::min(one, fSecondsOf([&] {
                           if (!FeePayslip::fCalculatePerson(fDb(), Company, person, 1403, 7, 1, &error))
                               pStop(QStringLiteral("one person"), error);
                       }));
        onePlain = std::min(onePlain, fSecondsOf([&] { pRun(store); }));
    }
    std::printf("one person: plain insert %.2f ms, recalculation %.2f ms, ratio %.2f (aim 0.2 or more)\n",
                onePlain * 1e3, one * 1e3, onePlain / one);
    pClean();
    pRemoveBenchCompany(Company);
    return 0;
}
