// Shop invoices of 10 rows saved from the cashier's row buffer through Sal.SP_Store_SaveDocument and then
// settled by cash (the settlement opened with its line, then confirmed, Sal.SP_SaveRecieveAndClearing), with
// every check, lock and trigger on (rights, the cashier's box, the master rows held FOR KEY SHARE, the rows'
// units, the numbers last under the shared numbering locks, the state rules of the document and its
// settlement). Two figures:
// - server time of one invoice saved and settled, measured inside the server over a loop of invoices (aim:
//   under 20 ms);
// - invoices a second for one till and for four tills at once into one company and one fiscal year (each a
//   thread with a connection of its own, connected as a cashier's own role at a box of its own), each
//   invoice committed twice as the program commits (the save, then the settlement); aim: four tills at
//   three times one till or better.
// Works in a company and roles of its own and removes them at the end. Needs a Tarvanel database and its
// installation role:
//   PGHOST=/path/to/socket PGUSER=tarvanel_install PGDATABASE=tarvanel build/bench/bench_shopsettle
// BENCH_ROUNDS (default 3) sets the rounds.

#include "BenchSupport.h"
#include "data/Unit_Transactions.h"

#include <QCoreApplication>
#include <QUuid>
#include <cstdio>

namespace {
const double Seconds = 2.0;
const int Rows = 10;
const int Tills = 4;
const QString Name = QStringLiteral("bench_shopsettle");
const QString Password = QUuid::createUuid().toString(QUuid::WithoutBraces);
int Company = 0;
int Year = 0;

QString fRole(int user)
{
    return fBenchRoleName(Company, user);
}

void pCleanCompany()
{
    pExecSQL(
        QStringLiteral(
            "SELECT Main.SP_SwitchRule(r, true) FROM unnest(ARRAY['Sal.StoreSettle', 'Sal.StoreExport']) r;"
            "DELETE FROM Tbl_RecieveAndClearingDetails WHERE Company = %1;"
            "DELETE FROM Tbl_RecieveAndClearing WHERE Company = %1;"
            "UPDATE Sal.Tbl_Store_HeadDocument SET IndexStatus = 1 WHERE Company = %1 AND IndexStatus >= 2")
            .arg(Company));
    for (const char *table :
         {"Sal.Tbl_Store_DetailBelong", "Sal.Tbl_Store_DetailDocument", "Sal.Tbl_Store_HeadDocument",
          "Sal.Tbl_TempExportation", "Sal.Tbl_Store_DefaultInfo", "Sal.Tbl_StoreCashBox",
          "Sal.Tbl_DefineCustomer", "Sal.Tbl_DefineProcess", "Tbl_Clr_PermissionCellar",
          "Tbl_Clr_DefineCellar", "Tbl_Clr_DefineObject", "Tbl_Main_DefineFiscalYear",
          "Tbl_Main_DefineAccessUser", "Tbl_Main_DefineUser"})
        pExecSQL(QStringLiteral("DELETE FROM %1 WHERE Company = ?").arg(QLatin1String(table)), {Company});
    pExecSQL(QStringLiteral("DELETE FROM Tbl_Main_HistoryLog WHERE TableCompanyId = ?"), {Company});
    pExecSQL(QStringLiteral("DELETE FROM Tbl_Main_DefineCompany WHERE CompanyID = ?"), {Company});
    for (int user = 1000; user < 1000 + Tills; ++user)
        pDropBenchUserRole(fRole(user));
}

// The company's sale process, customer, warehouse and ten items; four cashiers, each at a box of its own
// with the shop's rights.
void pSetUpCompany()
{
    Company = fBenchCompany(Name);
    pCleanCompany();
    Year = fFreeFiscalYearKey();
    pExecSQL(QStringLiteral("INSERT INTO Tbl_Main_DefineCompany (CompanyID, NameCompany) VALUES (?, ?)"),
             {Company, Name});
    pExecSQL(
        QStringLiteral("INSERT INTO Tbl_Main_DefineFiscalYear (RecNo, Company, FiscalYear, StartFiscalYear, "
                       "EndFiscalYear) VALUES (?, ?, '1403', '1403/01/01', '1403/12/30')"),
        {Year, Company});
    const QString c = QString::number(Company);
    pExecSQL(
        QStringLiteral(
            "INSERT INTO Tbl_Clr_DefineObject (RecNo, Company, CodeObject, NameObject, RNScruple, StylePrice)"
            " SELECT g, %1, (1000 + g)::text, 'کالای ' || g, 101, 1 FROM generate_series(1, %2) g;"
            "INSERT INTO Tbl_Clr_DefineCellar (RecNo, Company, CodeCellar, NameCellar, CodeFormal, Active, "
            "IsAmani)"
            " VALUES (500, %1, '101', 'انبار', '001', 1, 0);"
            "INSERT INTO Sal.Tbl_DefineCustomer (Company, RecNo, CustomerCode, IsActive) VALUES (%1, 100, "
            "'100', 1);"
            "INSERT INTO Sal.Tbl_DefineProcess (Company, RecNo, ProcessCode, ProcessName, IsActive)"
            " VALUES (%1, 1, 'P1', 'فروش', 1);"
            "INSERT INTO Sal.Tbl_StoreCashBox (Company, Code, Name, IsActive) SELECT %1, 'B' || g, 'صندوق ' "
            "|| g, 1"
            " FROM generate_series(1, %3) g;")
            .arg(c)
            .arg(Rows)
            .arg(Tills));
    for (int user = 1000; user < 1000 + Tills; ++user) {
        const QString role = fRole(user);
        pMakeBenchUserRole(role, Password);
        pExecSQL(
            QStringLiteral(
                "INSERT INTO Tbl_Main_DefineUser (UserID, Company, UserName, PassWord, Active, SQLUserName)"
                " VALUES (?, ?, ?, '$argon2id$bench', 1, ?)"),
            {user, Company, role, role});
        pExecSQL(QStringLiteral("INSERT INTO Tbl_Main_DefineAccessUser (Company, UserID, StateIndex)"
                                " SELECT ?, ?, r FROM unnest(ARRAY[3093, 3094, 3098, 3099, 3107]) r"),
                 {Company, user});
        pExecSQL(QStringLiteral(
                     "INSERT INTO Tbl_Clr_PermissionCellar (RecNo, Company, RNCellar, UserID, ViewDocument,"
                     " InsertDocument, ConfValue, NotConfValue, Pricing, Del_Pricing, Show_Pricing, Active)"
                     " VALUES (?, ?, 500, ?, 1, 1, 0, 0, 0, 0, 0, 1)"),
                 {user, Company, user});
        pExecSQL(
            QStringLiteral(
                "INSERT INTO Sal.Tbl_Store_DefaultInfo (Company, RecNo, IndexTypeProccess, Id_StoreCash, "
                "UserId)"
                " SELECT ?, ?, 7, b.Id, ? FROM Sal.Tbl_StoreCashBox b WHERE b.Company = ? AND b.Code = ?"),
            {Company, user, user, Company, QStringLiteral("B%1").arg(user - 999)});
    }
}

QString fHeader(int box)
{
    return QStringLiteral(
               R"({"Company": %1, "RecNo_FiscalYear": %2, "DocumentDate": "1403/02/01", "RecNo_Process": 1,)"
               R"( "Id_StoreCashBox": %3, "RecNo_Customer": 100, "RecNo_Cellar": 500, "IndexStatus": 1})")
        .arg(Company)
        .arg(Year)
        .arg(box);
}

// The buffer's ten rows, the save, the settlement opened and confirmed: two transactions, as the windows do.
const QString Buffer = QStringLiteral("INSERT INTO Sal.Tbl_TempExportation (Company, UserID, Row, "
                                      "DRefServiceName, RNObject, RNScruple, Qty, Rate)"
                                      " SELECT %1, %2, g, 1, g, 101, 2, 1500 FROM generate_series(1, %3) g");

int fSaveAndSettle(const QSqlDatabase &db, int user, int box)
{
    const QList<PgStatement> save{
        {QStringLiteral("BEGIN")},
        {QStringLiteral("DELETE FROM Sal.Tbl_TempExportation WHERE UserID = %1").arg(user)},
        {Buffer.arg(Company).arg(user).arg(Rows)},
        {QStringLiteral("SELECT (Sal.SP_Store_SaveDocument(?::jsonb) ->> 'Id')::integer"), {fHeader(box)}},
        {QStringLiteral("COMMIT")}};
    const PgResult saved = fExecPipeline(db, save, 3);
    if (!saved.ok()) throw SqlError(saved.error());
    const int id = saved.text(0, 0).toInt();
    const QList<PgStatement> settle{{QStringLiteral("BEGIN")},
                                    {QStringLiteral("SELECT Sal.SP_SaveRecieveAndClearing(1, ?, 0)"), {id}},
                                    {QStringLiteral("SELECT Sal.SP_SaveRecieveAndClearing(2, ?, 0)"), {id}},
                                    {QStringLiteral("COMMIT")}};
    const PgResult settled = fExecPipeline(db, settle, 2);
    if (!settled.ok()) throw SqlError(settled.error());
    return 1;
}

ConnectionTarget fUserTarget(int client)
{
    ConnectionTarget target = fConnectionTarget(Connection::Main);
    target.UserName = fRole(1000 + client);
    target.Password = Password;
    return target;
}

int fBox(int client)
{
    return fSqlValue(QStringLiteral("SELECT Id FROM Sal.Tbl_StoreCashBox WHERE Company = ? AND Code = ?"),
                     {Company, QStringLiteral("B%1").arg(client + 1)})
        .toInt();
}

double fInvoicesPerSecond(int tills, const std::vector<int> &boxes)
{
    pExecSQL(QStringLiteral("VACUUM (ANALYZE) Sal.Tbl_Store_HeadDocument, Sal.Tbl_Store_DetailDocument, "
                            "Tbl_RecieveAndClearing, Tbl_RecieveAndClearingDetails"));
    const auto one = [&](const QSqlDatabase &db, int client) {
        return fSaveAndSettle(db, 1000 + client, boxes[client]);
    };
    return fUnitsPerSecond(
        tills, Seconds, one,
        [&](const QSqlDatabase &db, int client) {
            for (int i = 0; i < 3; ++i)
                one(db, client);
            return 0;
        },
        BenchTarget(fUserTarget));
}

// Server time of one invoice saved and settled, over a loop of n inside the server (the installation's role,
// so the loop runs as one statement; every rule and trigger still runs).
double fServerMs(int n, int box)
{
    const QString sql =
        QStringLiteral(
            "DO $$ DECLARE t0 timestamptz := clock_timestamp(); v integer; BEGIN"
            " FOR i IN 1 .. %1 LOOP"
            "  DELETE FROM Sal.Tbl_TempExportation WHERE UserID = 0 AND SessionPid = pg_backend_pid();"
            "  INSERT INTO Sal.Tbl_TempExportation (Company, UserID, Row, DRefServiceName, RNObject, "
            "RNScruple, Qty, Rate)"
            "  SELECT %2, 0, g, 1, g, 101, 2, 1500 FROM generate_series(1, %3) g;"
            "  v := (Sal.SP_Store_SaveDocument('%4'::jsonb) ->> 'Id')::integer;"
            "  PERFORM Sal.SP_SaveRecieveAndClearing(1, v, 0, 2, 1, %2);"
            "  PERFORM Sal.SP_SaveRecieveAndClearing(2, v, 0, 2, 1, %2);"
            " END LOOP;"
            " PERFORM set_config('bench.ms', (extract(epoch FROM clock_timestamp() - t0) * 1000 / %1)::text, "
            "false);"
            " END $$")
            .arg(n)
            .arg(Company)
            .arg(Rows)
            .arg(fHeader(box));
    const QSqlDatabase db = QSqlDatabase::database(Connection::Main);
    const PgResult r = fExecText(db, sql);
    if (!r.ok()) throw SqlError(r.error());
    return fSqlValue(QStringLiteral("SELECT current_setting('bench.ms')")).toDouble();
}
} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    if (!fOpenBenchDatabase()) return 1;
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    int status = 0;
    try {
        pSetUpCompany();
        std::printf("synchronous_commit %s, fsync %s\n",
                    qPrintable(fSqlValue(QStringLiteral("SHOW synchronous_commit"))),
                    qPrintable(fSqlValue(QStringLiteral("SHOW fsync"))));
        std::vector<int> boxes;
        for (int i = 0; i < Tills; ++i)
            boxes.push_back(fBox(i));
        const int rounds = qEnvironmentVariableIntValue("BENCH_ROUNDS") > 0
                               ? qEnvironmentVariableIntValue("BENCH_ROUNDS")
                               : 3;
        std::vector<double> server, scale;
        for (int round = 1; round <= rounds; ++round) {
            const double ms = fServerMs(200, boxes[0]);
            const double one = fInvoicesPerSecond(1, boxes);
            const double four = fInvoicesPerSecond(Tills, boxes);
            if (one <= 0 || four <= 0) {
                std::fprintf(stderr, "a run failed\n");
                status = 1;
                break;
            }
            std::printf(
                "round %d: server time %.2f ms an invoice saved and settled (aim: under 20); 1 till %.0f/s, "
                "%d tills %.0f/s, %.2f times one till (aim: 3)\n",
                round, ms, one, Tills, four, four / one);
            server.push_back(ms);
            scale.push_back(four / one);
        }
        if (status == 0) {
            std::sort(server.begin(), server.end());
            std::sort(scale.begin(), scale.end());
            std::printf("over %d rounds: server time median %.2f ms (aim: under 20), %d tills median %.2f "
                        "times one till "
                        "(aim: 3)\n",
                        rounds, server[server.size() / 2], Tills, scale[scale.size() / 2]);
        }
    } catch (const SqlError &e) {
        std::fprintf(stderr, "%s\n", qPrintable(e.text));
        status = 1;
    }
    pCleanCompany();
    return status;
}
