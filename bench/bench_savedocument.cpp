// Vouchers of five lines saved a second through SP_Acc_SaveDocument, with every check and trigger on, for
// one client and for eight at once (each a thread with a connection of its own, connected as a user's own
// role with the voucher rights, as the program's users connect), against plain INSERTs of the same header
// and lines into logged, trigger-free copies of the voucher tables with their indexes by the same roles,
// sent as the save is sent: one statement with its begin and commit in one round trip, committed as the
// program commits (fExecCommitted): both commit through the same disk. The save's further work is its
// rules: rights, the year's and the numbering's checks, the number under its series' lock, keys, each line's
// account checks, the kept balances, the row history. The cases run in rounds, one after another in each
// round, each with a few saves per connection before its clock starts, and every round prints its rates and
// ratios: the one client's and the eight clients' rates are taken under the same conditions; and, for this
// release, the ratio to the plain inserts as sent before (begin, each insert and commit a round trip of its
// own: four). Aims: one client at 0.5 of the plain inserts or better; eight clients into one company at
// three times one client's rate or better.
// Eight clients each saving into a company of its own show what scales apart from a company's numbering.
// Then a voucher of 10,000 lines saved new and saved again with two of its lines dropped and the rest
// rewritten, against its own first save (aim: about 1); then the same saves with 1,000,000 vouchers already
// in the year, against the empty year's rate (aim: 0.8 or better). Before the year is filled, each
// company's kept balances must be what its voucher lines give, or the run fails. Works in companies, fiscal
// years and roles of its own, keyed apart from every other, and removes them at the end.
// Needs a Tarvanel database and its installation role:
//   PGHOST=/path/to/socket PGUSER=tarvanel_install PGDATABASE=tarvanel build/bench/bench_savedocument
// BENCH_ROUNDS (default 3) sets the rounds, BENCH_VOUCHERS (default 1,000,000) the full year's vouchers.

#include "BenchSupport.h"
#include "data/Unit_Transactions.h"

#include <QCoreApplication>
#include <QUuid>
#include <cstdio>
#include <functional>
#include <map>

namespace {
const double Seconds = 2.0;
const QString Name = QStringLiteral("bench_savedocument");
int Company = 0;
const QString Year = QStringLiteral("1403/01/01");
// Five lines that balance: four debits of 2500.125 against one credit.
const QString Lines = QStringLiteral(
    R"([{"Row":1,"RNMoein":1,"Debtor":2500.125,"Des":"a"},{"Row":2,"RNMoein":1,"Debtor":2500.125,"Des":"b"},)"
    R"({"Row":3,"RNMoein":1,"Debtor":2500.125,"Des":"c"},{"Row":4,"RNMoein":1,"Debtor":2500.125,"Des":"d"},)"
    R"({"Row":5,"RNMoein":1,"Creditor":10000.5,"Des":"e"}])");
using Save = std::function<void(const QSqlDatabase &, int client, int voucher)>;

// Seconds of one save of a voucher of 10,000 lines, new (recNo 0) or again; the voucher's RecNo.
int pSaveLarge(int recNo, const QString &lines, double &seconds)
{
    QElapsedTimer clock;
    clock.start();
    const QString saved = fSqlValue(
        QStringLiteral(
            "SELECT RecNo FROM dbo.SP_Acc_SaveDocument(?, 1000, ?, ?, 2, 0, '1403/03/01', 1000, 100, "
            "0, 0, 'سند بزرگ', ?::jsonb, 1)"),
        {Company, recNo, Year, lines});
    seconds = clock.elapsed() / 1000.0;
    return saved.toInt();
}

// Each client's role: a user of the company with the voucher rights. Roles belong to the whole server, so
// their names carry the company.
const QString Password = QUuid::createUuid().toString(QUuid::WithoutBraces);
std::vector<QString> Roles;
QString fRole(int company, int user)
{
    return fBenchRoleName(company, user);
}

ConnectionTarget fUserTarget(int company, int user)
{
    ConnectionTarget target = fConnectionTarget(Connection::Main);
    target.UserName = fRole(company, user);
    target.Password = Password;
    return target;
}

// Vouchers a second over all clients in one run; each connection saves a few before the clock starts, so
// that every case starts from connections whose plans are made, as a program's are after its first saves.
double fVouchersPerSecond(int clients, const Save &save, const std::function<int(int)> &companyOf)
{
    // The tables as the server's automatic vacuum keeps them in use: a run adds thousands of vouchers,
    // faster than it runs, and an earlier run's deleted company leaves its rows dead; plans made from
    // statistics of the nearly empty tables would scan those rows whole.
    pExecSQL(QStringLiteral(
        "VACUUM (ANALYZE) Tbl_Acc_HeadDocumentAccounting, Tbl_Acc_DetailDocumentAccounting, "
        "Tbl_Acc_AccountingDocumentIssueTemp, Tbl_Main_HistoryLog, Acc.Tbl_VoucherBalanceDue, "
        "Acc.Tbl_MonthBalance, "
        "Acc.Tbl_MonthBalanceDelta, Acc.Tbl_MonthDetailBalance, Acc.Tbl_MonthDetailBalanceDelta, "
        "public.bench_head, public.bench_detail"));
    std::vector<int> counts(clients, 0);
    const auto one = [&](const QSqlDatabase &db, int client) {
        save(db, client, ++counts[client]);
        return 1;
    };
    return fUnitsPerSecond(
        clients, Seconds, one,
        [&](const QSqlDatabase &db, int client) {
            for (int i = 0; i < 3; ++i)
                one(db, client);
            return 0;
        },
        [&](int client) { return fUserTarget(companyOf(client), 1000 + client); });
}

// The reference's tables: logged copies of the voucher tables with their defaults, constraints and indexes,
// and no trigger, so a plain insert pays the same write-ahead log and commit as a save.
void pCreateReference()
{
    pExecSQL(
        QStringLiteral("CREATE TABLE public.bench_head (LIKE Tbl_Acc_HeadDocumentAccounting INCLUDING ALL)"));
    pExecSQL(QStringLiteral(
        "CREATE TABLE public.bench_detail (LIKE Tbl_Acc_DetailDocumentAccounting INCLUDING ALL)"));
    for (const QString &role : Roles)
        pExecSQL(QStringLiteral("GRANT INSERT ON public.bench_head, public.bench_detail TO %1")
                     .arg(fQuotedIdent(role)));
}

// The bench's own vouchers go in and out past the triggers: what is measured is the saves between.
void pVoucherTriggers(bool on)
{
    pBenchTriggers(std::initializer_list<const char *>{"Tbl_Acc_HeadDocumentAccounting",
                                                       "Tbl_Acc_DetailDocumentAccounting"},
                   on);
}

// A year's vouchers of one line each, spread over its days.
void pFillYear(int vouchers)
{
    pVoucherTriggers(false);
    const QVariantList values{Company, Year, vouchers};
    pExecSQL(
        QStringLiteral(
            "INSERT INTO Tbl_Acc_HeadDocumentAccounting (Company, RecNo, FiscalYear, DocumentNo, AdvertNo, "
            "DaysNo, DocumentDate, DocumentStateNo, CodeDocumentSpecies, SystemDocument, IssuantID, "
            "BuildID, Tot) SELECT ?, -v, ?, 1000000000 + v, 1000000000 + v, 1000000 + v, '1403/' || "
            "lpad((1 + v % 12)::text, 2, '0') || '/' || lpad((1 + v / 12 % 29)::text, 2, '0'), 2, 100, "
            "0, 1, 2, 10 FROM generate_series(1, ?) v"),
        values);
    // The lines' foreign key checks each line against the headers by a plan of their statistics: taken
    // before the headers are counted, that plan reads every header for every line.
    pExecSQL(QStringLiteral("ANALYZE Tbl_Acc_HeadDocumentAccounting"));
    pExecSQL(
        QStringLiteral("INSERT INTO Tbl_Acc_DetailDocumentAccounting (Company, DRecNo, RefRecNo, Row, "
                       "RNMoein, CodeMoein, Debtor, Creditor) SELECT ?, -v, -v, 1, 1, '1101', 10, 0 FROM "
                       "generate_series(1, ?) v"),
        {Company, vouchers});
    pVoucherTriggers(true);
    pExecSQL(QStringLiteral("SELECT Acc.SP_Acc_RecomputeBalances(?)"), {Company});
    for (const char *table : {"Tbl_Acc_HeadDocumentAccounting", "Tbl_Acc_DetailDocumentAccounting"})
        pExecSQL(QStringLiteral("ANALYZE %1").arg(QLatin1String(table)));
}

void pCleanCompany(int company)
{
    // The headers' foreign key looks for each deleted header's lines by a plan of the lines' statistics,
    // which must know how many lines a run left.
    pExecSQL(QStringLiteral("ANALYZE Tbl_Acc_DetailDocumentAccounting"));
    pVoucherTriggers(false);
    for (const char *table :
         {"Tbl_Acc_DetailDocumentAccounting", "Tbl_Acc_HeadDocumentAccounting",
          "Tbl_Acc_AccountingDocumentIssueTemp", "Tbl_Acc_DefineMoein", "Tbl_Main_DocumentNumber",
          "Tbl_Main_FiscalYearNumber", "Tbl_Main_DefineFiscalYear", "Tbl_Acc_DefineDocumentSpecies",
          "Tbl_Main_DefineAccessUser", "Tbl_Main_DefineUser"})
        pExecSQL(QStringLiteral("DELETE FROM %1 WHERE Company = ?").arg(QLatin1String(table)), {company});
    pVoucherTriggers(true);
    pExecSQL(QStringLiteral("SELECT Acc.SP_Acc_RecomputeBalances(?)"), {company});
    // Each run records every save's rows in the row history; runs again and again would fill the disk.
    pExecSQL(QStringLiteral("DELETE FROM Tbl_Main_HistoryLog WHERE TableCompanyId = ?"), {company});
    pExecSQL(QStringLiteral("DELETE FROM Tbl_Main_DefineCompany WHERE CompanyID = ?"), {company});
    for (int user = 1000; user < 1008; ++user)
        pDropBenchUserRole(fRole(company, user));
}

// A company of the bench's own, left from no earlier run, with its year, numbering range and one Moein.
int fSetUpCompany(const QString &name)
{
    const int company = fBenchCompany(name);
    pCleanCompany(company);
    pExecSQL(QStringLiteral("INSERT INTO Tbl_Main_DefineCompany (CompanyID, NameCompany) VALUES (?, ?)"),
             {company, name});
    pExecSQL(
        QStringLiteral("INSERT INTO Tbl_Main_DefineFiscalYear (RecNo, Company, FiscalYear, StartFiscalYear, "
                       "EndFiscalYear) VALUES (?, ?, '1403', ?, '1403/12/30')"),
        {fFreeFiscalYearKey(), company, Year});
    pExecSQL(
        QStringLiteral("INSERT INTO Tbl_Main_FiscalYearNumber (Company, RecNo, StartFiscalYear, Automatic, "
                       "StartNumber, EndNumber) VALUES (?, 1, ?, 1, 1, 2000000000)"),
        {company, Year});
    pExecSQL(QStringLiteral(
                 "INSERT INTO Tbl_Main_DocumentNumber (Company, RecNo, IndexDocument) VALUES (?, 1, 400)"),
             {company});
    pExecSQL(QStringLiteral("INSERT INTO Tbl_Acc_DefineMoein (Company, RecNo, CodeMoein, NameMoein, Formal) "
                            "VALUES (?, 1, '1101', 'bench', '')"),
             {company});
    // Eight users with the rights of a new voucher and of its change, each with a role of its own.
    for (int user = 1000; user < 1008; ++user) {
        const QString role = fRole(company, user);
        pMakeBenchUserRole(role, Password);
        pExecSQL(
            QStringLiteral("INSERT INTO Tbl_Main_DefineUser (UserID, Company, UserName, PassWord, Active, "
                           "SQLUserName) VALUES (?, ?, ?, '$argon2id$bench', 1, ?)"),
            {user, company, role, role});
        for (const int right : {455, 456})
            pExecSQL(
                QStringLiteral("INSERT INTO Tbl_Main_DefineAccessUser (Company, UserID, StateIndex) VALUES "
                               "(?, ?, ?)"),
                {company, user, right});
        Roles.push_back(role);
    }
    return company;
}

// Companies of their own for eight clients: what of a save scales when no two clients number one company.
std::vector<int> Apart;

// Whether the company's kept balances are what its voucher lines give: every save keeps them as it goes,
// and a trigger firing where it should not (the replication apply's, which book the lines again) shows here.
bool fBalancesKept(int company)
{
    return fSqlIsEmpty(
        QStringLiteral("(SELECT * FROM Acc.Fun_Acc_KeptBalances(?) EXCEPT SELECT * FROM "
                       "Acc.Fun_Acc_BalancesFromLines(?)) UNION ALL (SELECT * FROM Acc.Fun_Acc_BalancesFromLines(?) "
                       "EXCEPT SELECT * FROM Acc.Fun_Acc_KeptBalances(?))"),
        {company, company, company, company});
}

// The reference's tables go first: the roles hold rights on them.
void pDropReference()
{
    for (const char *table : {"public.bench_head", "public.bench_detail"})
        pExecSQL(QStringLiteral("DROP TABLE IF EXISTS %1").arg(QLatin1String(table)));
}

void pClean()
{
    pDropReference();
    pCleanCompany(Company);
    for (const int company : Apart)
        pCleanCompany(company);
}
} // namespace

// A case's rates over the rounds: its range and its median.
struct Rates
{
    std::vector<double> values;
    void add(double value) { values.push_back(value); }
    QString text(int decimals) const
    {
        std::vector<double> sorted = values;
        std::sort(sorted.begin(), sorted.end());
        if (sorted.empty()) return QStringLiteral("-");
        return QStringLiteral("%1-%2 (median %3)")
            .arg(sorted.front(), 0, 'f', decimals)
            .arg(sorted.back(), 0, 'f', decimals)
            .arg(sorted[sorted.size() / 2], 0, 'f', decimals);
    }
};

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    if (!fOpenBenchDatabase()) return 1;
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    try {
        pDropReference();
        Company = fSetUpCompany(Name);
        for (int client = 0; client < 8; ++client)
            Apart.push_back(fSetUpCompany(QStringLiteral("%1_%2").arg(Name).arg(client + 1)));
        pCreateReference();
    } catch (const SqlError &e) {
        std::fprintf(stderr, "%s\n", qPrintable(e.text));
        pClean();
        return 1;
    }
    std::printf("synchronous_commit %s, fsync %s\n",
                qPrintable(fSqlValue(QStringLiteral("SHOW synchronous_commit"))),
                qPrintable(fSqlValue(QStringLiteral("SHOW fsync"))));

    // Keys of the plain vouchers, apart for every client and run.
    std::atomic<int> plainKey{0};
    const auto inserts = [&](int client) -> QList<PgStatement> {
        const int recNo = ++plainKey;
        return {
            {QStringLiteral(
                 "INSERT INTO public.bench_head (RecNo, Company, FiscalYear, DocumentNo, AdvertNo, DaysNo, "
                 "DocumentDate, CodeDocumentSpecies, DocumentStateNo, SystemDocument, IssuantID, BuildID, "
                 "DocumentDes, Tot) VALUES (?, ?, ?, ?, ?, ?, '1403/02/01', 100, 2, 0, ?, 2, 'سند', "
                 "10000.5)"),
             {recNo, Company, Year, recNo, recNo, recNo, 1000 + client}},
            {QStringLiteral(
                 "INSERT INTO public.bench_detail (Company, DRecNo, RefRecNo, Row, RNMoein, CodeMoein, Des, "
                 "Debtor, Creditor) SELECT ?, ? * 5 + g, ?, g, 1, '1101', 'x', CASE WHEN g < 5 THEN "
                 "2500.125 ELSE 0 END, CASE WHEN g = 5 THEN 10000.5 ELSE 0 END FROM generate_series(1, 5) g"),
             {Company, recNo, recNo}}};
    };
    // The plain inserts sent and committed as the save is: one round trip.
    const Save plain = [&](const QSqlDatabase &db, int client, int) { pBenchCommitted(db, inserts(client)); };
    // Before: each insert, the begin and the commit a round trip of their own.
    const Save plainBefore = [&](const QSqlDatabase &db, int client, int) {
        pBenchInsertsApart(db, inserts(client));
    };
    // Committed as the program commits (fSaveDocument): sent with its begin and commit, durable before the
    // save is reported.
    const auto saveInto = [](const QSqlDatabase &db, int company, int client) {
        const PgResult r = fExecCommitted(
            db,
            QStringLiteral(
                "SELECT RecNo FROM dbo.SP_Acc_SaveDocument(?, ?, 0, ?, 2, 0, '1403/02/01', ?, 100, 0, 0, "
                "'سند', ?::jsonb, 1)"),
            {company, 1000 + client, Year, 1000 + client, Lines});
        if (!r.ok()) throw SqlError(r.error());
    };
    const Save saved = [&](const QSqlDatabase &db, int client, int) { saveInto(db, Company, client); };
    const Save savedApart = [&](const QSqlDatabase &db, int client, int) {
        saveInto(db, Apart[client], client);
    };
    const auto inCompany = [](int) { return Company; };
    const auto apartCompany = [](int client) { return Apart[client]; };

    int status = 0;
    const int rounds =
        qEnvironmentVariableIntValue("BENCH_ROUNDS") > 0 ? qEnvironmentVariableIntValue("BENCH_ROUNDS") : 3;
    Rates one, eight, apart, oneRatio, eightRatio, scale, apartScale, oneBefore, eightBefore;
    for (int round = 1; round <= rounds && status == 0; ++round) {
        const double base1 = fVouchersPerSecond(1, plain, inCompany);
        const double save1 = fVouchersPerSecond(1, saved, inCompany);
        const double base8 = fVouchersPerSecond(8, plain, inCompany);
        const double save8 = fVouchersPerSecond(8, saved, inCompany);
        const double apart8 = fVouchersPerSecond(8, savedApart, apartCompany);
        const double before1 = fVouchersPerSecond(1, plainBefore, inCompany);
        const double before8 = fVouchersPerSecond(8, plainBefore, inCompany);
        if (base1 <= 0 || save1 <= 0 || base8 <= 0 || save8 <= 0 || apart8 <= 0 || before1 <= 0 ||
            before8 <= 0) {
            std::fprintf(stderr, "a run failed\n");
            status = 1;
            break;
        }
        std::printf(
            "round %d: plain INSERT 1 client %.0f/s, 8 clients %.0f/s; SP_Acc_SaveDocument 1 client "
            "%.0f/s (%.2f of plain), 8 clients into one company %.0f/s (%.2f of plain, %.2f times one "
            "client), 8 clients a company each %.0f/s (%.2f times one client)\n",
            round, base1, base8, save1, save1 / base1, save8, save8 / base8, save8 / save1, apart8,
            apart8 / save1);
        pPrintOldReferenceRound(round, 4, before1, save1, before8, save8);
        oneBefore.add(save1 / before1);
        eightBefore.add(save8 / before8);
        one.add(save1);
        eight.add(save8);
        apart.add(apart8);
        oneRatio.add(save1 / base1);
        eightRatio.add(save8 / base8);
        scale.add(save8 / save1);
        apartScale.add(apart8 / save1);
    }
    double emptyYear = 0;
    if (status == 0) {
        std::sort(one.values.begin(), one.values.end());
        emptyYear = one.values[one.values.size() / 2];
        std::printf("over %d rounds: 1 client %s vouchers/s, %s of plain INSERT (aim: 0.5)\n", rounds,
                    qPrintable(one.text(0)), qPrintable(oneRatio.text(2)));
        std::printf("8 clients into one company %s vouchers/s, %s of plain INSERT, %s times one client (aim: "
                    "3)\n",
                    qPrintable(eight.text(0)), qPrintable(eightRatio.text(2)), qPrintable(scale.text(2)));
        std::printf("8 clients a company each %s vouchers/s, %s times one client\n",
                    qPrintable(apart.text(0)), qPrintable(apartScale.text(2)));
        std::printf("old reference: 1 client %s of it, 8 clients %s\n", qPrintable(oneBefore.text(2)),
                    qPrintable(eightBefore.text(2)));
    }

    // 5,000 debits and 5,000 credits of 2.5; saved again, the last line of each side is dropped.
    if (status == 0) {
        const QString large = fSqlValue(QStringLiteral(
            "SELECT jsonb_agg(jsonb_build_object('Row', g, 'RNMoein', 1, 'Des', 'ردیف ' || g, CASE WHEN g % "
            "2 "
            "= 1 THEN 'Debtor' ELSE 'Creditor' END, 2.5))::text FROM generate_series(1, 10000) g"));
        double fresh = 0;
        double again = 0;
        const int recNo = pSaveLarge(0, large, fresh);
        const QString kept = fSqlValue(
            QStringLiteral(
                "SELECT jsonb_agg(jsonb_build_object('Row', Row, 'DRecNo', DRecNo, 'RNMoein', RNMoein, "
                "'Des', "
                "Des || ' *', 'Debtor', Debtor, 'Creditor', Creditor) ORDER BY Row)::text FROM "
                "Tbl_Acc_DetailDocumentAccounting WHERE Company = ? AND RefRecNo = ? AND Row <= 9998"),
            {Company, recNo});
        if (recNo <= 0 || pSaveLarge(recNo, kept, again) != recNo) {
            std::fprintf(stderr, "the voucher of 10,000 lines failed\n");
            status = 1;
        } else {
            std::printf("10,000 lines: saved new %.2f s (= 1); saved again %.2f s (%.2f)\n", fresh, again,
                        again / fresh);
        }
    }
    if (status == 0) {
        std::vector<int> companies = Apart;
        companies.push_back(Company);
        for (const int company : companies)
            if (!fBalancesKept(company)) {
                std::fprintf(stderr, "company %d: the kept balances differ from its voucher lines\n", company);
                status = 1;
            }
    }
    if (status == 0) {
        const int vouchers = qEnvironmentVariableIntValue("BENCH_VOUCHERS") > 0
                                 ? qEnvironmentVariableIntValue("BENCH_VOUCHERS")
                                 : 1000000;
        try {
            // The large voucher's staged rows go, as the next save of its user would see to it.
            pExecSQL(QStringLiteral("DELETE FROM Tbl_Acc_AccountingDocumentIssueTemp WHERE Company = ?"),
                     {Company});
            pFillYear(vouchers);
        } catch (const SqlError &e) {
            std::fprintf(stderr, "%s\n", qPrintable(e.text));
            status = 1;
        }
        Rates full;
        for (int round = 0; round < rounds && status == 0; ++round) {
            const double rate = fVouchersPerSecond(1, saved, inCompany);
            if (rate <= 0) {
                status = 1;
                break;
            }
            std::printf("1 client, %d vouchers in the year: SP_Acc_SaveDocument %.0f vouchers/s (%.2f of the "
                        "empty year's median)\n",
                        vouchers, rate, rate / emptyYear);
            full.add(rate / emptyYear);
        }
        if (status == 0) std::printf("full year: %s of the empty year\n", qPrintable(full.text(2)));
    }
    pClean();
    return status;
}
