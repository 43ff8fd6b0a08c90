// Vouchers of five lines saved a second through SP_Acc_SaveDocument, with every check and trigger on, for
// one client and for eight at once (each a thread with a connection and a user of its own), against plain
// INSERTs of the same header and lines into logged, trigger-free copies of the voucher tables with their
// indexes over the same connections, in one run: both commit through the same disk. Aim: 0.8 or better;
// eight clients at three times one client's rate or better. The saves commit as the program does.
// Then the same saves with 1,000,000 vouchers already in the year, against the empty year's rate (aim:
// 0.8 or better: a save's cost does not grow with the year). Then a voucher of 10,000 lines saved new and
// saved again with two of its lines dropped and the rest rewritten, against its own first save. Aim: about
// 1. Then eight clients each saving into a company of its own, against one client's rate: what scales
// apart from a company's numbering, which takes its saves one at a time up to their commit. Works in
// companies and fiscal years of its own, keyed apart from every other, and removes them at the end.
// Needs a Tarvanel database and its installation role:
//   PGHOST=/path/to/socket PGUSER=tarvanel_install PGDATABASE=tarvanel build/bench/bench_savedocument

#include "BenchSupport.h"
#include "data/Unit_Transactions.h"

#include <QCoreApplication>
#include <cstdio>
#include <functional>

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

void pRun(const QSqlDatabase &db, const QString &sql, const QVariantList &values = {})
{
    const PgResult r = fExecParams(db, sql, values);
    if (!r.ok()) throw SqlError(r.error());
}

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

// Vouchers a second over all clients, the best of three runs: the disk and the processors are shared, and
// a commit's flush or a client's turn waits for others' work. Each run numbers its plain vouchers apart
// from the earlier runs'.
int Runs = 0;
double fVouchersPerSecond(int clients, const Save &save)
{
    double best = -1;
    for (int run = 0; run < 3; ++run) {
        std::vector<int> counts(clients, ++Runs * 1000000);
        const double rate = fUnitsPerSecond(clients, Seconds, [&](const QSqlDatabase &db, int client) {
            save(db, client, ++counts[client]);
            return 1;
        });
        if (rate <= 0) return rate;
        best = std::max(best, rate);
    }
    return best;
}

// The reference's tables: logged copies of the voucher tables with their defaults, constraints and indexes,
// and no trigger, so a plain insert pays the same write-ahead log and commit as a save.
void pCreateReference()
{
    for (const char *table : {"bench_head", "bench_detail"})
        pExecSQL(QStringLiteral("DROP TABLE IF EXISTS %1").arg(QLatin1String(table)));
    pExecSQL(QStringLiteral("CREATE TABLE bench_head (LIKE Tbl_Acc_HeadDocumentAccounting INCLUDING ALL)"));
    pExecSQL(
        QStringLiteral("CREATE TABLE bench_detail (LIKE Tbl_Acc_DetailDocumentAccounting INCLUDING ALL)"));
}

// The bench's own vouchers go in and out past the triggers: what is measured is the saves between.
void pVoucherTriggers(bool on)
{
    for (const char *table : {"Tbl_Acc_HeadDocumentAccounting", "Tbl_Acc_DetailDocumentAccounting"})
        pExecSQL(QStringLiteral("ALTER TABLE %1 %2 TRIGGER USER")
                     .arg(QLatin1String(table), on ? QStringLiteral("ENABLE") : QStringLiteral("DISABLE")));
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
          "Tbl_Main_FiscalYearNumber", "Tbl_Main_DefineFiscalYear", "Tbl_Acc_DefineDocumentSpecies"})
        pExecSQL(QStringLiteral("DELETE FROM %1 WHERE Company = ?").arg(QLatin1String(table)), {company});
    pVoucherTriggers(true);
    pExecSQL(QStringLiteral("SELECT Acc.SP_Acc_RecomputeBalances(?)"), {company});
    pExecSQL(QStringLiteral("DELETE FROM Tbl_Main_DefineCompany WHERE CompanyID = ?"), {company});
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
    return company;
}

// Companies of their own for eight clients: what of a save scales when no two clients number one company.
std::vector<int> Apart;

void pClean()
{
    pCleanCompany(Company);
    for (const int company : Apart)
        pCleanCompany(company);
    for (const char *table : {"bench_head", "bench_detail"})
        pExecSQL(QStringLiteral("DROP TABLE IF EXISTS %1").arg(QLatin1String(table)));
}
} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    if (!fOpenBenchDatabase()) return 1;
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    try {
        Company = fSetUpCompany(Name);
        for (int client = 0; client < 8; ++client)
            Apart.push_back(fSetUpCompany(QStringLiteral("%1_%2").arg(Name).arg(client + 1)));
        pCreateReference();
    } catch (const SqlError &e) {
        std::fprintf(stderr, "%s\n", qPrintable(e.text));
        return 1;
    }
    std::printf("synchronous_commit %s, fsync %s\n",
                qPrintable(fSqlValue(QStringLiteral("SHOW synchronous_commit"))),
                qPrintable(fSqlValue(QStringLiteral("SHOW fsync"))));

    const Save plain = [](const QSqlDatabase &db, int client, int voucher) {
        const int recNo = client * 10000000 + voucher;
        pRun(db, QStringLiteral("BEGIN"));
        pRun(db,
             QStringLiteral(
                 "INSERT INTO bench_head (RecNo, Company, FiscalYear, DocumentNo, AdvertNo, DaysNo, "
                 "DocumentDate, CodeDocumentSpecies, DocumentStateNo, SystemDocument, IssuantID, BuildID, "
                 "DocumentDes, Tot) VALUES (?, ?, ?, ?, ?, ?, '1403/02/01', 100, 2, 0, ?, 2, 'سند', "
                 "10000.5)"),
             {recNo, Company, Year, recNo, recNo, recNo, 1000 + client});
        pRun(db,
             QStringLiteral(
                 "INSERT INTO bench_detail (Company, DRecNo, RefRecNo, Row, RNMoein, CodeMoein, Des, Debtor, "
                 "Creditor) SELECT ?, ? * 5 + g, ?, g, 1, '1101', 'x', CASE WHEN g < 5 THEN 2500.125 "
                 "ELSE 0 END, CASE WHEN g = 5 THEN 10000.5 ELSE 0 END FROM generate_series(1, 5) g"),
             {Company, recNo, recNo});
        pRun(db, QStringLiteral("COMMIT"));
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
    int status = 0;
    // 5,000 debits and 5,000 credits of 2.5; saved again, the last line of each side is dropped.
    const QString large = fSqlValue(
        QStringLiteral("SELECT jsonb_agg(jsonb_build_object('Row', g, 'RNMoein', 1, 'Des', 'ردیف ' || g, "
                       "CASE WHEN g % 2 = 1 "
                       "THEN 'Debtor' ELSE 'Creditor' END, 2.5))::text FROM generate_series(1, 10000) g"));
    double fresh = 0;
    double again = 0;
    const int recNo = pSaveLarge(0, large, fresh);
    const QString kept =
        fSqlValue(QStringLiteral(
                      "SELECT jsonb_agg(jsonb_build_object('Row', Row, 'DRecNo', DRecNo, 'RNMoein', RNMoein, "
                      "'Des', Des || ' *', 'Debtor', Debtor, 'Creditor', Creditor) ORDER BY Row)::text FROM "
                      "Tbl_Acc_DetailDocumentAccounting WHERE Company = ? AND RefRecNo = ? AND Row <= 9998"),
                  {Company, recNo});
    if (recNo <= 0 || pSaveLarge(recNo, kept, again) != recNo) {
        std::fprintf(stderr, "the voucher of 10,000 lines failed\n");
        status = 1;
    } else {
        std::printf("10,000 lines: saved new %.2f s (= 1); saved again %.2f s (%.2f)\n", fresh, again,
                    again / fresh);
    }
    // The large voucher's staged rows go, and their dead rows with them, as autovacuum would see to it,
    // before the steady saves are timed.
    pExecSQL(QStringLiteral("DELETE FROM Tbl_Acc_AccountingDocumentIssueTemp WHERE Company = ?"), {Company});
    for (const char *table : {"Tbl_Acc_AccountingDocumentIssueTemp", "Tbl_Acc_HeadDocumentAccounting",
                              "Tbl_Acc_DetailDocumentAccounting"})
        pExecSQL(QStringLiteral("VACUUM ANALYZE %1").arg(QLatin1String(table)));
    double emptyYear = 0;
    for (const int clients : {1, 8}) {
        const double base = fVouchersPerSecond(clients, plain);
        const double through = fVouchersPerSecond(clients, saved);
        if (base <= 0 || through <= 0) {
            std::fprintf(stderr, "a run failed\n");
            status = 1;
            break;
        }
        std::printf(
            "%d client(s): plain INSERT %.0f vouchers/s (= 1); SP_Acc_SaveDocument %.0f vouchers/s (%.2f)\n",
            clients, base, through, through / base);
        if (clients == 1)
            emptyYear = through;
        else
            std::printf("%d clients save %.2f times one client's rate (aim: 3 or more)\n", clients,
                        through / emptyYear);
    }
    // A company's vouchers take their numbers one at a time up to the commit, one more than the largest in
    // use; the same saves into companies of their own show what the rest of a save scales to.
    if (status == 0) {
        const double apart = fVouchersPerSecond(8, savedApart);
        std::printf("8 clients, a company each: SP_Acc_SaveDocument %.0f vouchers/s, %.2f times one client's "
                    "rate\n",
                    apart, apart / emptyYear);
    }
    if (status == 0) {
        const int vouchers = qEnvironmentVariableIntValue("BENCH_VOUCHERS") > 0
                                 ? qEnvironmentVariableIntValue("BENCH_VOUCHERS")
                                 : 1000000;
        try {
            pFillYear(vouchers);
        } catch (const SqlError &e) {
            std::fprintf(stderr, "%s\n", qPrintable(e.text));
            status = 1;
        }
        const double full = status == 0 ? fVouchersPerSecond(1, saved) : -1;
        if (full <= 0) {
            status = 1;
        } else {
            std::printf("1 client, %d vouchers in the year: SP_Acc_SaveDocument %.0f vouchers/s (%.2f of the "
                        "empty year)\n",
                        vouchers, full, full / emptyYear);
        }
    }
    pClean();
    return status;
}
