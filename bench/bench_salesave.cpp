// Sale invoices of 50 rows (BENCH_ROWS) with two amount factors on every row (an optional discount on the
// document total spread over the rows, and a tax of 10 % on what is left) saved a second through
// Sal.SP_SaveDocument, with every check, lock and trigger on (process rights, header and row checks, each
// row's declared price, the factors valued again by the server, the master rows held FOR KEY SHARE, keys from
// the counter, the number last under the series' lock, totals from rows and factors), for one client and for
// eight at once into one company and one numbering series (each a thread with a connection of its own,
// connected as a sales clerk's own role), against plain INSERTs of the same header, rows and their factor
// rows into logged, trigger-free copies of the document tables with their indexes by the same roles, sent as
// the save is sent: one statement with its begin and commit in one round trip, committed as the program
// commits (fExecCommitted): both commit through the same disk. The save's further work is its rules (above),
// the rows' and factors' history and the tables' triggers. The cases run in rounds, one after another in each
// round; and, for this release, the ratio to the plain inserts as sent before (begin, each insert and commit
// a round trip of its own: five) is printed beside. Aims: one client at 0.3 of the plain inserts or better,
// eight clients at 0.5; eight clients at three times one client's rate or better. For what the tables
// themselves cost, the same rows are also inserted plainly into the sale document tables with their triggers
// (history, rights, states, locks, keys), by the installation's role, one client. Then the same invoice saved
// again (every row sent with its key, one price changed) against its save as new, by one client (aim: about
// 1). Works in a company and roles of its own, keyed apart from every other, and removes them at the end.
// Needs a Tarvanel database and its installation role:
//   PGHOST=/path/to/socket PGUSER=tarvanel_install PGDATABASE=tarvanel build/bench/bench_salesave
// BENCH_ROUNDS (default 3) sets the rounds, BENCH_ROWS (default 50) the invoice's rows.

#include "BenchSupport.h"
#include "data/Unit_Transactions.h"

#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QUuid>
#include <cstdio>
#include <functional>

namespace {
const double Seconds = 2.0;
const int Rows = qEnvironmentVariableIntValue("BENCH_ROWS") > 0 ? qEnvironmentVariableIntValue("BENCH_ROWS")
                                                                : 50;
const QString Name = QStringLiteral("bench_salesave");
const QString Year = QStringLiteral("1403/01/01");
const QString Password = QUuid::createUuid().toString(QUuid::WithoutBraces);
int Company = 0;
std::vector<QString> Roles;
using Save = std::function<void(const QSqlDatabase &, int client)>;

void pRun(const QSqlDatabase &db, const QString &sql, const QVariantList &values = {})
{
    const PgResult r = fExecParams(db, sql, values);
    if (!r.ok()) throw SqlError(r.error());
}

QString fRole(int user)
{
    return fBenchRoleName(Company, user);
}

QString fJsonText(const QJsonValue &value)
{
    return QString::fromUtf8(value.isArray()
                                 ? QJsonDocument(value.toArray()).toJson(QJsonDocument::Compact)
                                 : QJsonDocument(value.toObject()).toJson(QJsonDocument::Compact));
}

// The invoice: its header, 50 goods rows of items 1-50 and an addition on each row.
QString fHeader(int recNo = 0)
{
    return fJsonText(QJsonObject{{"company", Company},
                                 {"recno", recNo},
                                 {"indexstatus", 1},
                                 {"fiscalyear", Year},
                                 {"documentdate", "1403/02/01"},
                                 {"refform", 20},
                                 {"refprocess", 1},
                                 {"refcustomer", 100},
                                 {"refgroupcustomer", 2},
                                 {"refcellar", 500},
                                 {"refsalecenter", 1},
                                 {"refsalemethod", 1},
                                 {"refdeliverysite", 1},
                                 {"indexrcptmethod", 1},
                                 {"fulldes", "فاکتور آزمایشی"}});
}

QString fLines(const QList<int> &keys = {}, const QString &firstRate = QStringLiteral("1500.5"))
{
    QJsonArray lines;
    for (int row = 1; row <= Rows; ++row)
        lines.append(QJsonObject{{"row", row},
                                 {"drefservicename", 1},
                                 {"rnobject", row},
                                 {"rnscruple", 101},
                                 {"qty", 2},
                                 {"priqty", 2},
                                 {"rate", row == 1 ? firstRate : QStringLiteral("1500.5")},
                                 {"des", "ردیف"},
                                 {"drecno", keys.isEmpty() ? 0 : keys.at(row - 1)}});
    return fJsonText(lines);
}

// The factor windows' choice: the optional discount.
const QString Choices = QStringLiteral(R"([{"Belong": 22}])");

ConnectionTarget fUserTarget(int client)
{
    ConnectionTarget target = fConnectionTarget(Connection::Main);
    target.UserName = fRole(1000 + client);
    target.Password = Password;
    return target;
}

double fInvoicesPerSecond(int clients, const Save &save, bool asInstallation = false)
{
    pExecSQL(
        QStringLiteral("VACUUM (ANALYZE) Sal.Tbl_HeadDocument, Sal.Tbl_DetailDocument, Sal.Tbl_DetailBelong, "
                       "public.bench_sale_head, public.bench_sale_detail, public.bench_sale_belong"));
    const auto one = [&](const QSqlDatabase &db, int client) {
        save(db, client);
        return 1;
    };
    return fUnitsPerSecond(
        clients, Seconds, one,
        [&](const QSqlDatabase &db, int client) {
            for (int i = 0; i < 3; ++i)
                one(db, client);
            return 0;
        },
        asInstallation ? BenchTarget() : BenchTarget(fUserTarget));
}

void pDropReference()
{
    for (const char *table :
         {"public.bench_sale_belong", "public.bench_sale_detail", "public.bench_sale_head"})
        pExecSQL(QStringLiteral("DROP TABLE IF EXISTS %1").arg(QLatin1String(table)));
}

void pCleanCompany()
{
    pExecSQL(QStringLiteral("SELECT Main.SP_SwitchRule('Sal.DeleteConfirmed', true)"));
    for (const char *table :
         {"Sal.Tbl_DetailBelong",        "Sal.Tbl_DetailDocument",   "Sal.Tbl_HeadDocument",
          "Sal.Tbl_TempExportation",     "Sal.Tbl_DocumentNo",       "Sal.Tbl_ProcessAccess",
          "Sal.Tbl_ProcessForm",         "Sal.Tbl_DefineProcess",    "Sal.Tbl_DefineForm",
          "Sal.Tbl_GroupCustomerDetail", "Sal.Tbl_DefineCustomer",   "Sal.Tbl_DetailStepwise",
          "Sal.Tbl_DetailClause",        "Sal.Tbl_HeadClause",       "Sal.Tbl_DefineBelong",
          "Sal.Tbl_DefineGroupBelong",   "Sal.Tbl_DefineSaleCenter", "Sal.Tbl_DefineSaleMethod",
          "Sal.Tbl_DefineDeliverySite",  "Tbl_Clr_PermissionCellar", "Tbl_Clr_DefineCellar",
          "Tbl_Clr_DefineObject",        "Tbl_Acc_DefineCostCenter", "Tbl_Main_DefineFiscalYear",
          "Tbl_Main_DefineAccessUser",   "Tbl_Main_DefineUser"})
        pExecSQL(QStringLiteral("DELETE FROM %1 WHERE Company = ?").arg(QLatin1String(table)), {Company});
    // The groups' children before their root.
    pExecSQL(QStringLiteral("DELETE FROM Sal.Tbl_GroupCustomer WHERE Company = ? AND RNChild <> 0"),
             {Company});
    pExecSQL(QStringLiteral("DELETE FROM Sal.Tbl_GroupCustomer WHERE Company = ?"), {Company});
    pExecSQL(QStringLiteral("DELETE FROM Tbl_Main_HistoryLog WHERE TableCompanyId = ?"), {Company});
    pExecSQL(QStringLiteral("DELETE FROM Tbl_Main_DefineCompany WHERE CompanyID = ?"), {Company});
    for (int user = 1000; user < 1008; ++user)
        pDropBenchUserRole(fRole(user));
}

// The company's invoice form 20 of process 1 (numbered automatically, prefix "1403/R-"), its master rows and
// eight clerks with every right of the form.
void pSetUpCompany()
{
    Company = fBenchCompany(Name);
    pCleanCompany();
    pExecSQL(QStringLiteral("INSERT INTO Tbl_Main_DefineCompany (CompanyID, NameCompany) VALUES (?, ?)"),
             {Company, Name});
    pExecSQL(
        QStringLiteral("INSERT INTO Tbl_Main_DefineFiscalYear (RecNo, Company, FiscalYear, StartFiscalYear, "
                       "EndFiscalYear) VALUES (?, ?, '1403', ?, '1403/12/30')"),
        {fFreeFiscalYearKey(), Company, Year});
    const QString c = QString::number(Company);
    pExecSQL(
        QStringLiteral(
            "INSERT INTO Tbl_Clr_DefineObject (RecNo, Company, CodeObject, NameObject, RNScruple, "
            "StylePrice) "
            "SELECT g, %1, (1000 + g)::text, 'کالای ' || g, 101, 1 FROM generate_series(1, %2) g;"
            "INSERT INTO Tbl_Clr_DefineCellar (RecNo, Company, CodeCellar, NameCellar, CodeFormal, Active, "
            "IsAmani) VALUES (500, %1, '101', 'انبار', '001', 1, 0);"
            "INSERT INTO Tbl_Acc_DefineCostCenter (Company, RecNo, CodeCostCenter, NameCostCenter, "
            "IndexTypeTask) VALUES (%1, 8, '801', 'فروش', 1);"
            "INSERT INTO Sal.Tbl_DefineSaleCenter (Company, RecNo, RefFormal, SaleCenterCode) VALUES (%1, 1, "
            "8, '01');"
            "INSERT INTO Sal.Tbl_DefineSaleMethod (Company, RecNo, MethodCode, MethodName) VALUES (%1, 1, "
            "'01', 'حضوری');"
            "INSERT INTO Sal.Tbl_DefineDeliverySite (Company, RecNo, SiteCode, SiteName) VALUES (%1, 1, "
            "'01', 'مرکزی');"
            "INSERT INTO Sal.Tbl_DefineCustomer (Company, RecNo, CustomerCode) VALUES (%1, 100, '100');"
            "INSERT INTO Sal.Tbl_GroupCustomer (Company, RecNo, GroupName, IndexKind, RNChild, GroupCode) "
            "VALUES "
            "(%1, 1, 'همه', 1, 0, ''), (%1, 2, 'عمده', 1, 1, '01');"
            "INSERT INTO Sal.Tbl_GroupCustomerDetail (Company, RecNo, RefGroup, RefCustomer) VALUES (%1, 1, "
            "2, 100);"
            "INSERT INTO Sal.Tbl_DefineForm (Company, RecNo, FormCode, FormName, IndexKind, IndexSpecial, "
            "Cellar, "
            "ReceiptMethod) VALUES (%1, 20, '20', 'فاکتور', 3001, 2, 1, 1);"
            "INSERT INTO Sal.Tbl_DefineProcess (Company, RecNo, ProcessCode, ProcessName, IsActive) VALUES "
            "(%1, 1, 'P1', 'فروش', 1);"
            "INSERT INTO Sal.Tbl_ProcessForm (Company, RecNo, RefProcess, RefForm, Priority, Conf) VALUES "
            "(%1, 1, 1, 20, 1, 1);"
            "INSERT INTO Sal.Tbl_DocumentNo (Company, RecNo, RefForm, StartFiscalYear, MinNo, MaxNo, "
            "Automatic, "
            "Date, Title1, Separator1, Title2, Separator2) VALUES (%1, 1, 20, '1403/01/01', 1, 2000000000, "
            "1, 1, "
            "2, 2, 5, 1);"
            "INSERT INTO Sal.Tbl_DefineGroupBelong (Company, RecNo, GroupCode, GroupName, IndexEffectType, "
            "IndexDistrictSale) VALUES (%1, 1, '1', 'تخفیفات', 2, 4), (%1, 3, '3', 'مالیات', 2, 4);"
            "INSERT INTO Sal.Tbl_DefineBelong (Company, RecNo, RefGroup, BelongCode, BelongName, "
            "CalOrdering, "
            "IndexBelongType, IndexCalType, IndexDocumentUse, IndexCost, IndexAmountType, IndexRelation, "
            "IndexValue, IndexSpecial, IsActive) VALUES (%1, 15, 3, '301', 'مالیات', 2, 1, 2, 1, 1, 1, 1, 2, "
            "2, 1),"
            " (%1, 22, 1, '107', 'تخفیف ویژه', 1, 2, 1, 2, 3, 2, 1, 1, 1, 1);"
            "INSERT INTO Sal.Tbl_HeadClause (Company, RecNo, RefBelong, StartDate, EndDate, IndexTypeBase) "
            "VALUES "
            "(%1, 152, 15, '1403/01/01', '1403/12/30', 2), (%1, 221, 22, '1403/01/01', '1403/12/30', 2);"
            "INSERT INTO Sal.Tbl_DetailClause (Company, DRecNo, RefRecNo) VALUES (%1, 1521, 152), (%1, 2211, "
            "221);"
            "INSERT INTO Sal.Tbl_DetailStepwise (Company, RecNo, RefDRecNo, Low, High, EachBelong, Amount) "
            "VALUES "
            "(%1, 15211, 1521, 1, 999999999999, 1, 10), (%1, 22111, 2211, 1, 999999999999, 1, 5000)")
            .arg(c)
            .arg(Rows));
    for (int user = 1000; user < 1008; ++user) {
        const QString role = fRole(user);
        pMakeBenchUserRole(role, Password);
        pExecSQL(
            QStringLiteral("INSERT INTO Tbl_Main_DefineUser (UserID, Company, UserName, PassWord, Active, "
                           "SQLUserName) VALUES (?, ?, ?, '$argon2id$bench', 1, ?)"),
            {user, Company, role, role});
        pExecSQL(
            QStringLiteral(
                "INSERT INTO Tbl_Main_DefineAccessUser (Company, UserID, StateIndex) VALUES (?, ?, 3183)"),
            {Company, user});
        pExecSQL(QStringLiteral(
                     "INSERT INTO Sal.Tbl_ProcessAccess (Company, RecNo, RefProcess, RefForm, RefUser, "
                     "IsView, IsInsert, IsEdit, IsDelete, ShowDoc, IsOK, IsNotOK) VALUES (?, ?, 1, 20, ?, "
                     "1, 1, 1, 1, 1, 1, 1)"),
                 {Company, user, user});
        pExecSQL(QStringLiteral(
                     "INSERT INTO Tbl_Clr_PermissionCellar (RecNo, Company, RNCellar, UserID, ViewDocument, "
                     "InsertDocument, ConfValue, NotConfValue, Pricing, Del_Pricing, Show_Pricing, Active) "
                     "VALUES (?, ?, 500, ?, 1, 1, 0, 0, 0, 0, 0, 1)"),
                 {user, Company, user});
        Roles.push_back(role);
    }
    // The reference: logged copies of the document tables with their defaults, constraints and indexes,
    // and no trigger.
    pExecSQL(
        QStringLiteral("CREATE TABLE public.bench_sale_head (LIKE Sal.Tbl_HeadDocument INCLUDING ALL);"
                       "CREATE TABLE public.bench_sale_detail (LIKE Sal.Tbl_DetailDocument INCLUDING ALL);"
                       "CREATE TABLE public.bench_sale_belong (LIKE Sal.Tbl_DetailBelong INCLUDING ALL)"));
    for (const QString &role : Roles)
        pExecSQL(QStringLiteral("GRANT INSERT ON public.bench_sale_head, public.bench_sale_detail, "
                                "public.bench_sale_belong TO %1")
                     .arg(fQuotedIdent(role)));
}

struct Rates
{
    std::vector<double> values;
    void add(double value) { values.push_back(value); }
    double median() const
    {
        std::vector<double> sorted = values;
        std::sort(sorted.begin(), sorted.end());
        return sorted.empty() ? 0 : sorted[sorted.size() / 2];
    }
    QString text(int decimals) const
    {
        std::vector<double> sorted = values;
        std::sort(sorted.begin(), sorted.end());
        if (sorted.empty()) return QStringLiteral("-");
        return QStringLiteral("%1-%2 (median %3)")
            .arg(sorted.front(), 0, 'f', decimals)
            .arg(sorted.back(), 0, 'f', decimals)
            .arg(median(), 0, 'f', decimals);
    }
};
} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    if (!fOpenBenchDatabase()) return 1;
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    try {
        pDropReference();
        pSetUpCompany();
    } catch (const SqlError &e) {
        std::fprintf(stderr, "%s\n", qPrintable(e.text));
        pDropReference();
        pCleanCompany();
        return 1;
    }
    std::printf("synchronous_commit %s, fsync %s\n",
                qPrintable(fSqlValue(QStringLiteral("SHOW synchronous_commit"))),
                qPrintable(fSqlValue(QStringLiteral("SHOW fsync"))));
    const QString header = fHeader();
    const QString lines = fLines();

    std::atomic<int> plainKey{0};
    const auto inserts = [&](int client) -> QList<PgStatement> {
        const int recNo = ++plainKey;
        return {
            {QStringLiteral(
                 "INSERT INTO public.bench_sale_head (Company, RecNo, FiscalYear, DocumentNo, FinalNo, "
                 "IndexDocument, DocumentDate, DayNo, RefForm, RefProcess, RefCustomer, RefGroupCustomer, "
                 "RefCellar, RefSaleCenter, RefSaleMethod, RefDeliverySite, IndexRcptMethod, IndexStatus, "
                 "SumAmount, SumAdd, SumDeduct, SumTot, IssuantID, IndexDeliveryStatus, FullDes, "
                 "NumberSeries, ModifyUser, ModifyDate) VALUES (?, ?, ?, ?, '1403/R- ' || ?, 3001, "
                 "'1403/02/01', 1, 20, 1, 100, 2, 500, 1, 1, 1, 1, 1, 150050, 13500, 0, 163550, ?, 1, "
                 "'فاکتور آزمایشی', 'F20|P1403/01/01', session_user, localtimestamp)"),
             {Company, recNo, Year, recNo, recNo, 1000 + client}},
            {QStringLiteral(
                 "INSERT INTO public.bench_sale_detail (Company, DRecNo, RefRecNo, Row, KindOfService, "
                 "RNObject, RNScruple, RNCellar, Qty, PriQty, Rate, DRefSaleMethod, DRefDeliverySite, "
                 "DIndexRcptMethod, DRefSaleCenter, Des, DIndexStatus) SELECT ?, ?::integer * ?::integer + "
                 "g, ?, g, 1, g, "
                 "101, 500, 2, 2, 1500.5, 1, 1, 1, 1, 'ردیف', 1 FROM generate_series(1, ?) g"),
             {Company, recNo, Rows, recNo, Rows}},
            {QStringLiteral(
                 "INSERT INTO public.bench_sale_belong (Company, RecNo, RefRecNo, RefDRecNo, RefBelong, "
                 "IndexType, SumAmount, Amount, AmountBelong, CurAmountBelong) SELECT ?, ?::integer * "
                 "?::integer + g, ?, "
                 "?::integer * ?::integer + (g + 1) / 2, CASE WHEN g % 2 = 0 THEN 15 ELSE 22 END, CASE WHEN "
                 "g % 2 = 0 "
                 "THEN 1 ELSE 2 END, 3001, 100, CASE WHEN g % 2 = 0 THEN 290 ELSE 100 END, 0 FROM "
                 "generate_series(1, ? * 2) g"),
             {Company, recNo, 2 * Rows, recNo, recNo, Rows, Rows}}};
    };
    // The plain inserts sent and committed as the save is: one round trip.
    const Save plain = [&](const QSqlDatabase &db, int client) { pBenchCommitted(db, inserts(client)); };
    // Before: each insert, the begin and the commit a round trip of their own.
    const Save plainBefore = [&](const QSqlDatabase &db, int client) {
        pBenchInsertsApart(db, inserts(client));
    };
    // The same header, rows and factors straight into the document tables, with every trigger they carry
    // (the header without a number, which the saves' series would otherwise pass).
    std::atomic<int> tableKey{0};
    const Save tables = [&](const QSqlDatabase &db, int) {
        const int recNo = 100000000 + ++tableKey;
        pRun(db, QStringLiteral("BEGIN"));
        pRun(db,
             QStringLiteral(
                 "INSERT INTO Sal.Tbl_HeadDocument (Company, RecNo, FiscalYear, DocumentNo, FinalNo, "
                 "IndexDocument, DocumentDate, DayNo, RefForm, RefProcess, RefCustomer, RefGroupCustomer, "
                 "RefCellar, RefSaleCenter, RefSaleMethod, RefDeliverySite, IndexRcptMethod, IndexStatus, "
                 "SumAmount, SumAdd, SumDeduct, SumTot, IssuantID, IndexDeliveryStatus, FullDes, "
                 "ModifyUser, ModifyDate) VALUES (?, ?, ?, NULL, NULL, 3001, '1403/02/01', 1, 20, "
                 "1, 100, 2, 500, 1, 1, 1, 1, 1, 150050, 13500, 0, 163550, 0, 1, 'فاکتور آزمایشی', "
                 "session_user, localtimestamp)"),
             {Company, recNo, Year});
        pRun(db,
             QStringLiteral(
                 "INSERT INTO Sal.Tbl_DetailDocument (Company, DRecNo, RefRecNo, Row, KindOfService, "
                 "RNObject, RNScruple, RNCellar, Qty, PriQty, Rate, DRefSaleMethod, DRefDeliverySite, "
                 "DIndexRcptMethod, DRefSaleCenter, Des, DIndexStatus) SELECT ?, ?::integer * ?::integer + "
                 "g, ?, g, 1, g, "
                 "101, 500, 2, 2, 1500.5, 1, 1, 1, 1, 'ردیف', 1 FROM generate_series(1, ?) g"),
             {Company, 5000000 + recNo % 10000000, Rows, recNo, Rows});
        pRun(db,
             QStringLiteral(
                 "INSERT INTO Sal.Tbl_DetailBelong (Company, RecNo, RefRecNo, RefDRecNo, RefBelong, "
                 "IndexType, SumAmount, Amount, AmountBelong, CurAmountBelong) SELECT ?, ?::integer * "
                 "?::integer + g, ?, "
                 "?::integer * ?::integer + (g + 1) / 2, CASE WHEN g % 2 = 0 THEN 15 ELSE 22 END, CASE WHEN "
                 "g % 2 = 0 "
                 "THEN 1 ELSE 2 END, 3001, 100, CASE WHEN g % 2 = 0 THEN 290 ELSE 100 END, 0 FROM "
                 "generate_series(1, ? * 2) g"),
             {Company, 3000000 + recNo % 10000000, 2 * Rows, recNo, 5000000 + recNo % 10000000, Rows, Rows});
        pRun(db, QStringLiteral("COMMIT"));
    };

    // Committed as the program commits: sent with its begin and commit, durable before it is reported.
    const Save saved = [&](const QSqlDatabase &db, int) {
        const PgResult r =
            fExecCommitted(db, QStringLiteral("SELECT Sal.SP_SaveDocument(?::jsonb, ?::jsonb, ?::jsonb)"),
                           {header, lines, Choices});
        if (!r.ok()) throw SqlError(r.error());
    };

    int status = 0;
    const int rounds =
        qEnvironmentVariableIntValue("BENCH_ROUNDS") > 0 ? qEnvironmentVariableIntValue("BENCH_ROUNDS") : 3;
    Rates one, eight, oneRatio, eightRatio, scale, tableRatio, oneBefore, eightBefore;
    for (int round = 1; round <= rounds && status == 0; ++round) {
        const double base1 = fInvoicesPerSecond(1, plain);
        const double save1 = fInvoicesPerSecond(1, saved);
        const double base8 = fInvoicesPerSecond(8, plain);
        const double save8 = fInvoicesPerSecond(8, saved);
        const double table1 = fInvoicesPerSecond(1, tables, true);
        const double before1 = fInvoicesPerSecond(1, plainBefore);
        const double before8 = fInvoicesPerSecond(8, plainBefore);
        if (base1 <= 0 || save1 <= 0 || base8 <= 0 || save8 <= 0 || table1 <= 0 || before1 <= 0 ||
            before8 <= 0) {
            std::fprintf(stderr, "a run failed\n");
            status = 1;
            break;
        }
        std::printf(
            "round %d: plain INSERT 1 client %.0f/s, 8 clients %.0f/s; Sal.SP_SaveDocument 1 client %.0f/s "
            "(%.2f of plain), 8 clients %.0f/s (%.2f of plain, %.2f times one client)\n",
            round, base1, base8, save1, save1 / base1, save8, save8 / base8, save8 / save1);
        std::printf("round %d: plain INSERT into the document tables with their triggers 1 client %.0f/s "
                    "(%.2f of the "
                    "trigger-free copies); the save %.2f of it\n",
                    round, table1, table1 / base1, save1 / table1);
        pPrintOldReferenceRound(round, 5, before1, save1, before8, save8);
        oneBefore.add(save1 / before1);
        eightBefore.add(save8 / before8);
        tableRatio.add(save1 / table1);
        one.add(save1);
        eight.add(save8);
        oneRatio.add(save1 / base1);
        eightRatio.add(save8 / base8);
        scale.add(save8 / save1);
    }
    if (status == 0) {
        std::printf("over %d rounds: 1 client %s invoices/s, %s of plain INSERT (aim: 0.3)\n", rounds,
                    qPrintable(one.text(0)), qPrintable(oneRatio.text(2)));
        std::printf("8 clients %s invoices/s, %s of plain INSERT (aim: 0.5), %s times one client (aim: 3)\n",
                    qPrintable(eight.text(0)), qPrintable(eightRatio.text(2)), qPrintable(scale.text(2)));
        std::printf("1 client, the save against plain INSERT into the document tables themselves: %s\n",
                    qPrintable(tableRatio.text(2)));
        std::printf("old reference: 1 client %s of it, 8 clients %s\n", qPrintable(oneBefore.text(2)),
                    qPrintable(eightBefore.text(2)));
    }

    // The same invoice saved again: every row with its key, the first row's price changed each time.
    if (status == 0) {
        try {
            const QSqlDatabase db = QSqlDatabase::database(Connection::Main);
            const QString first = fSqlValue(
                QStringLiteral("SELECT Sal.SP_SaveDocument(?::jsonb, ?::jsonb, ?::jsonb) ->> 'recno'"),
                {header, lines, Choices});
            QList<int> keys;
            for (const QString &key :
                 fSqlValue(
                     QStringLiteral(
                         "SELECT string_agg(DRecNo::text, ',' ORDER BY Row) FROM Sal.Tbl_DetailDocument "
                         "WHERE Company = ? AND RefRecNo = ?"),
                     {Company, first})
                     .split(u','))
                keys.append(key.toInt());
            const QString again = fHeader(first.toInt());
            int n = 0;
            // Sent back with the version as stored, as the window's list reads it after each save.
            const Save resaved = [&](const QSqlDatabase &client, int) {
                const PgResult r = fExecCommitted(
                    client,
                    QStringLiteral(
                        "SELECT Sal.SP_SaveDocument(?::jsonb || jsonb_build_object('recordversion',"
                        " Main.Fun_RecordVersion('sal.document', ?, ARRAY[?::text])), ?::jsonb,"
                        " ?::jsonb)"),
                    {again, Company, first, fLines(keys, QString::number(1500 + (++n % 7))), Choices});
                if (!r.ok()) throw SqlError(r.error());
            };
            Q_UNUSED(db);
            Rates fresh, repeat;
            for (int round = 0; round < rounds; ++round) {
                fresh.add(fInvoicesPerSecond(1, saved));
                repeat.add(fInvoicesPerSecond(1, resaved));
            }
            std::printf("saved again %s invoices/s against saved new %s invoices/s: %.2f (aim: about 1)\n",
                        qPrintable(repeat.text(0)), qPrintable(fresh.text(0)),
                        repeat.median() / fresh.median());
        } catch (const SqlError &e) {
            std::fprintf(stderr, "%s\n", qPrintable(e.text));
            status = 1;
        }
    }
    pDropReference();
    pCleanCompany();
    return status;
}
