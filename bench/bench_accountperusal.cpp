// The account review over a generated year of vouchers (1 000 000 by default, four lines each; set
// BENCH_VOUCHERS for another size): the trial balance of every level, once for an arbitrary period and once
// for whole months, as a ratio to the bare GROUP BY over the same lines (aim: 1.2 or less), whole months
// also against a bare read of the kept balances at the levels they keep (aim: 1.5 or less); its Moein
// level checked, to the rial, against an independent GROUP BY and against `ledger bal` and `hledger bal`
// on the same postings written as a journal (each timed, when installed; hledger only up to
// BENCH_HLEDGER_MAX vouchers, 200 000 by default, as it needs gigabytes beyond). Also one busy account's
// year of turnover against the indexed read of its lines, and the comparative report's twelve months
// against the GROUP BY by item and month. Works in a company and fiscal year of its own, keyed apart from
// every other (so it runs beside a database in use), removes them at the end (BENCH_KEEP leaves them), and
// prints each figure as it has it. Needs a Tarvanel database and its installation role:
//   PGHOST=/path/to/socket PGUSER=tarvanel_install PGDATABASE=tarvanel build/bench/bench_accountperusal

#include "BenchSupport.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QMap>
#include <QProcess>
#include <QStandardPaths>
#include <QTextStream>

namespace {
const QString Name = QStringLiteral("bench_accountperusal");
int Company = 0;
const char *const Tables[] = {"Tbl_Acc_DetailDocumentAccounting",
                              "Tbl_Acc_HeadDocumentAccounting",
                              "Tbl_Acc_DefineMoein",
                              "Tbl_Acc_DefineTotal",
                              "Tbl_Acc_DefineGroup",
                              "Tbl_Acc_DefinePersona",
                              "Tbl_Acc_DefineCostCenter",
                              "Tbl_Acc_DefineProject",
                              "Tbl_Acc_DefineValuta",
                              "Tbl_Main_DefineArm",
                              "Tbl_Main_DefineFiscalYear",
                              "Tbl_Acc_TempAccountCircuit",
                              "Tbl_Acc_TempReportUnderCollation"};

void pTriggers(bool on)
{
    pBenchTriggers(Tables, on);
}

void pClean()
{
    pTriggers(false);
    for (const char *table : Tables)
        pExecSQL(QStringLiteral("DELETE FROM %1 WHERE Company = ?").arg(QLatin1String(table)), {Company});
    pTriggers(true);
    pExecSQL(QStringLiteral("SELECT Acc.SP_Acc_RecomputeBalances(?)"), {Company});
    pExecSQL(QStringLiteral("DELETE FROM Tbl_Main_DefineCompany WHERE CompanyID = ?"), {Company});
}

// A chart of 9 groups (balance sheet, profit and loss, off balance sheet in turn), 60 Kols and 600 Moeins;
// 5 000 persons, 50 cost centres, 20 activities, 3 currencies, 4 branches; vouchers spread over the solar
// year 1403 in number order, one in fifty a note, the first the opening voucher; four lines each, two
// debits and two credits of one total, half with a person, a third with a cost centre, a fifth with an
// activity, some in a currency, a third of the vouchers in a branch.
void pGenerate(int vouchers)
{
    pClean();
    pExecSQL(QStringLiteral("INSERT INTO Tbl_Main_DefineCompany (CompanyID, NameCompany) VALUES (?, ?)"),
             {Company, Name});
    pTriggers(false);
    const QVariantList c{Company};
    pExecSQL(
        QStringLiteral("INSERT INTO Tbl_Main_DefineFiscalYear (RecNo, Company, FiscalYear, StartFiscalYear, "
                       "EndFiscalYear) VALUES (?, ?, '1403', '1403/01/01', '1403/12/30')"),
        {fFreeFiscalYearKey(), Company});
    pExecSQL(
        QStringLiteral("INSERT INTO Tbl_Acc_DefineGroup (Company, RecNo, CodeGroup, NameGroup, TypeAccount) "
                       "SELECT ?, g, g::text, 'گروه ' || g, g % 3 FROM generate_series(1, 9) g"),
        c);
    pExecSQL(
        QStringLiteral("INSERT INTO Tbl_Acc_DefineTotal (Company, RecNo, RefGroup, CodeTotal, NameTotal) "
                       "SELECT ?, 100 + t, 1 + t % 9, (1 + t % 9)::text || lpad(t::text, 2, '0'), 'کل ' || t "
                       "FROM generate_series(1, 60) t"),
        c);
    pExecSQL(
        QStringLiteral("INSERT INTO Tbl_Acc_DefineMoein (Company, RecNo, RefTotal, CodeMoein, NameMoein, "
                       "Formal) SELECT ?, 1000 + m, 101 + m % 60, (1 + (1 + m % 60) % 9)::text || "
                       "lpad((1 + m % 60)::text, 2, '0') || lpad(m::text, 4, '0'), 'معین ' || m, "
                       "'{2}{4}{5}' FROM generate_series(0, 599) m"),
        c);
    pExecSQL(
        QStringLiteral("INSERT INTO Tbl_Acc_DefinePersona (Company, RecNo, CodePersona, NamePersona) "
                       "SELECT ?, 100000 + p, lpad(p::text, 6, '0'), 'شخص ' || p FROM generate_series(1, "
                       "5000) p"),
        c);
    pExecSQL(QStringLiteral("INSERT INTO Tbl_Acc_DefineCostCenter (Company, RecNo, CodeCostCenter, "
                            "NameCostCenter) SELECT ?, 200000 + g, lpad(g::text, 4, '0'), 'مرکز ' || g FROM "
                            "generate_series(1, 50) g"),
             c);
    pExecSQL(
        QStringLiteral("INSERT INTO Tbl_Acc_DefineProject (Company, RecNo, CodeProject, NameProject) "
                       "SELECT ?, 210000 + g, lpad(g::text, 4, '0'), 'فعالیت ' || g FROM generate_series(1, "
                       "20) g"),
        c);
    pExecSQL(
        QStringLiteral("INSERT INTO Tbl_Acc_DefineValuta (Company, RecNo, CodeFormal, NameValuta) SELECT ?, "
                       "220000 + g, lpad(g::text, 3, '0'), 'ارز ' || g FROM generate_series(1, 3) g"),
        c);
    pExecSQL(
        QStringLiteral("INSERT INTO Tbl_Main_DefineArm (Company, RecNo, Active, CodeArm, NameArm) SELECT ?, "
                       "230000 + g, (g = 1)::int, g::text, 'شعبه ' || g FROM generate_series(1, 4) g"),
        c);
    pExecSQL(
        QStringLiteral(
            "INSERT INTO Tbl_Acc_HeadDocumentAccounting (Company, RecNo, FiscalYear, DocumentNo, AdvertNo, "
            "DaysNo, DocumentDate, DocumentStateNo, CodeDocumentSpecies, SystemDocument, IssuantID, RNArm) "
            "SELECT ?, v, '1403/01/01', v, v, v, '1403/' || lpad(mon::text, 2, '0') || '/' || "
            "lpad(day::text, 2, '0'), CASE WHEN v % 50 = 0 THEN 1 ELSE 2 END, CASE WHEN v = 1 THEN 103 "
            "ELSE 1 END, CASE WHEN v = 1 THEN 3 ELSE 0 END, 1, CASE WHEN v % 3 = 0 THEN 230001 + v % 4 END "
            "FROM (SELECT v, CASE WHEN d < 186 THEN 1 + d / 31 ELSE 7 + (d - 186) / 30 END AS mon, CASE "
            "WHEN d < 186 THEN 1 + d % 31 ELSE 1 + (d - 186) % 30 END AS day FROM (SELECT v, ((v - "
            "1)::bigint * 365 / ?)::integer AS d FROM generate_series(1, ?) v) x) y"),
        {Company, vouchers, vouchers});
    pExecSQL(
        QStringLiteral(
            "INSERT INTO Tbl_Acc_DetailDocumentAccounting (Company, DRecNo, RefRecNo, Row, RNMoein, "
            "RNPersona, RNCostcenter, RNProject, RNValuta, Debtor, Creditor, VDebtor, VCreditor) SELECT ?, "
            "(v - 1) * 4 + r, v, r, 1000 + ((v * 7 + r * 131) % 600), CASE WHEN (v + r) % 2 = 0 THEN "
            "100001 + (v * 13 + r) % 5000 END, CASE WHEN (v + r) % 3 = 0 THEN 200001 + (v + r) % 50 END, "
            "CASE WHEN (v + r) % 5 = 0 THEN 210001 + (v + r) % 20 END, CASE WHEN v % 10 = 0 AND r IN (1, "
            "3) THEN 220001 + v % 3 END, CASE r WHEN 1 THEN amt WHEN 2 THEN amt2 ELSE 0 END, CASE r WHEN "
            "3 THEN amt + amt2 - 1000 WHEN 4 THEN 1000 ELSE 0 END, CASE WHEN v % 10 = 0 AND r = 1 THEN "
            "1.5 ELSE 0 END, CASE WHEN v % 10 = 0 AND r = 3 THEN 1.5 ELSE 0 END FROM (SELECT v, (1000 + "
            "(v::bigint * 7919) % 9000000)::numeric + 0.125 AS amt, (5000 + (v::bigint * 104729) % "
            "7000000)::numeric AS amt2 FROM generate_series(1, ?) v) a, generate_series(1, 4) r"),
        {Company, vouchers});
    pTriggers(true);
    pExecSQL(QStringLiteral("SELECT Acc.SP_Acc_RecomputeBalances(?)"), {Company});
    for (const char *table : Tables)
        pExecSQL(QStringLiteral("ANALYZE %1").arg(QLatin1String(table)));
}

// The best of three runs, in milliseconds. Every column of every row is computed, as a client reading them
// would have them: under count(*) the planner drops the columns nobody reads, so a bare read's sums would
// never be added up while a function's result always is.
double fBestMs(const QString &sql, const QVariantList &values = {})
{
    double best = 1e18;
    for (int run = 0; run < 3; ++run) {
        QElapsedTimer timer;
        timer.start();
        pExecSQL(QStringLiteral("SELECT count(x) FROM (%1) x").arg(sql), values);
        best = std::min(best, double(timer.nsecsElapsed()) / 1e6);
    }
    return best;
}

// The line's key at each level for the bare GROUP BY.
QString fLineKey(const QString &level)
{
    if (level == u"Formal")
        return QStringLiteral(
            "COALESCE(d.RNOther, d.RNPersona, d.RNCompany, d.RNCredibility, d.RNAccountBank, "
            "d.RNCellar, d.RNAsset, d.RNCash, d.RNSaleGroupObject, d.RNSaleGroupCustomer)");
    if (level == u"CostCenter") return QStringLiteral("d.RNCostcenter");
    if (level == u"Project") return QStringLiteral("d.RNProject");
    if (level == u"Valuta") return QStringLiteral("d.RNValuta");
    if (level == u"Arm") return QStringLiteral("COALESCE(NULLIF(d.DRNArm, 0), NULLIF(h.RNArm, 0))");
    return QStringLiteral("d.RNMoein");
}

// The bare read of the kept balances up to the end month at each level they keep, grouped by the level's
// key and by whether the month comes before the period: the sums the review's columns are made of (debits
// and credits in rials and in currency, before the period and inside it). What a review of whole months
// compares with (aim: 1.5 or less); empty for the currency level. Takes the start date, the company and the
// end date.
QString fBalanceRead(const QString &level)
{
    const QString sums = QStringLiteral(
        "b.Month < left(?, 7), sum(b.Debtor), sum(b.Creditor), sum(b.VDebtor), sum(b.VCreditor)");
    if (level == u"Group" || level == u"Total")
        return QStringLiteral("SELECT %1, %2 FROM Acc.Tbl_MonthBalance b JOIN Tbl_Acc_DefineMoein m ON "
                              "m.Company = b.Company AND m.RecNo = b.RNMoein JOIN Tbl_Acc_DefineTotal t ON "
                              "t.Company = m.Company AND t.RecNo = m.RefTotal WHERE b.Company = ? AND "
                              "b.DocumentStateNo <> 1 AND b.Month <= left(?, 7) GROUP BY 1, 2")
            .arg(level == u"Group" ? QStringLiteral("t.RefGroup") : QStringLiteral("m.RefTotal"), sums);
    if (level == u"Moein" || level == u"Arm")
        return QStringLiteral("SELECT b.%1, %2 FROM Acc.Tbl_MonthBalance b WHERE b.Company = ? AND "
                              "b.DocumentStateNo <> 1 AND b.Month <= left(?, 7) GROUP BY 1, 2")
            .arg(level == u"Moein" ? QStringLiteral("RNMoein") : QStringLiteral("RNArm"), sums);
    const QString kinds = level == u"Formal"       ? QStringLiteral("{1,2,3,6,7,9,10,11,12,13}")
                          : level == u"CostCenter" ? QStringLiteral("{4}")
                          : level == u"Project"    ? QStringLiteral("{5}")
                                                   : QString();
    if (kinds.isEmpty()) return {};
    return QStringLiteral("SELECT b.RNDetail, %2 FROM Acc.Tbl_MonthDetailBalance b WHERE b.Company = ? AND "
                          "b.DetailKind = ANY ('%1') AND b.DocumentStateNo <> 1 AND b.Month <= left(?, 7) "
                          "GROUP BY 1, 2")
        .arg(kinds, sums);
}

void pTrialBalances(const QString &caption, const QString &start, const QString &end, bool wholeMonths)
{
    std::printf("%s (%s to %s)\n", qPrintable(caption), qPrintable(start), qPrintable(end));
    for (const char *name : {"Group", "Total", "Moein", "Formal", "CostCenter", "Project", "Valuta", "Arm"}) {
        const QString level = QLatin1String(name);
        const double bare =
            fBestMs(QStringLiteral(
                        "SELECT %1, sum(d.Debtor), sum(d.Creditor) FROM Tbl_Acc_DetailDocumentAccounting d "
                        "JOIN Tbl_Acc_HeadDocumentAccounting h ON h.Company = d.Company AND h.RecNo = "
                        "d.RefRecNo WHERE d.Company = ? AND h.Company = ? AND h.DocumentStateNo <> 1 AND "
                        "h.DocumentDate <= ? GROUP BY 1")
                        .arg(fLineKey(level)),
                    {Company, Company, end});
        const double review =
            fBestMs(QStringLiteral("SELECT * FROM dbo.SP_Acc_AccountPerusal(?, ?, true, ?, ?)"),
                    {Company, level, start, end});
        std::printf("  %-10s bare GROUP BY %8.0f ms (= 1); review %8.0f ms (%.2f)", name, bare, review,
                    review / bare);
        if (const QString read = fBalanceRead(level); wholeMonths && !read.isEmpty()) {
            const double balances = fBestMs(read, {start, Company, end});
            std::printf("; bare read of the balances %6.1f ms, review %.2f of it", balances,
                        review / balances);
        }
        std::printf("\n");
    }
}

// The year's turnover of the Moein with most lines, as a ratio to the indexed read of its lines (aim: near
// 1); the turnover writes its rows with their running balances, which the window then pages through.
void pTurnover()
{
    const int moein = fSqlValue(QStringLiteral("SELECT RNMoein FROM Tbl_Acc_DetailDocumentAccounting WHERE "
                                               "Company = ? GROUP BY 1 ORDER BY count(*) DESC LIMIT 1"),
                                {Company})
                          .toInt();
    const double read =
        fBestMs(QStringLiteral(
                    "SELECT d.*, h.DocumentDate, h.DocumentNo FROM Tbl_Acc_DetailDocumentAccounting d JOIN "
                    "Tbl_Acc_HeadDocumentAccounting h ON h.Company = d.Company AND h.RecNo = d.RefRecNo "
                    "WHERE d.Company = ? AND d.RNMoein = ? AND h.DocumentStateNo <> 1"),
                {Company, moein});
    const double turnover = fBestMs(
        QStringLiteral("SELECT dbo.SP_Acc_AccountCircuit(?, 'Moein', true, '1403/01/01', '1403/12/30', "
                       "p_moeins => ARRAY[?]::integer[])"),
        {Company, moein});
    std::printf(
        "one busy account's year of turnover (%s rows): indexed read of its lines %.0f ms (= 1); "
        "turnover %.0f ms (%.2f)\n",
        qPrintable(fSqlValue(
            QStringLiteral("SELECT count(*) FROM Tbl_Acc_TempAccountCircuit WHERE Company = ?"), {Company})),
        read, turnover, turnover / read);
}

// Code -> balance from a query's first two columns.
QMap<QString, QString> fBalances(const QString &sql)
{
    QMap<QString, QString> balances;
    QSqlQuery q = fOpenQuery(sql, {Company});
    while (q.next())
        balances.insert(q.value(0).toString(), q.value(1).toString());
    return balances;
}

// The Moein balances of the whole year (every voucher kind counted), as debit minus credit.
const QString ReviewBalances = QStringLiteral(
    "SELECT Code, (DebrisDebtor - DebrisCreditor)::numeric(19,4)::text FROM dbo.SP_Acc_AccountPerusal(?, "
    "'Moein', true, '1403/01/01', '1403/12/30', p_openings => true, p_closings => true, p_close_account => "
    "true, p_no_zero => true)");
const QString PlainBalances = QStringLiteral(
    "SELECT m.CodeMoein, sum(d.Debtor - d.Creditor)::numeric(19,4)::text FROM "
    "Tbl_Acc_DetailDocumentAccounting d "
    "JOIN Tbl_Acc_HeadDocumentAccounting h ON h.Company = d.Company AND h.RecNo = d.RefRecNo JOIN "
    "Tbl_Acc_DefineMoein m ON m.Company = d.Company AND m.RecNo = d.RNMoein WHERE d.Company = ? AND "
    "h.DocumentStateNo <> 1 GROUP BY 1 HAVING sum(d.Debtor - d.Creditor) <> 0");

// The year's counted vouchers as a ledger journal: one transaction a voucher, one posting a line on the
// account "M<Moein code>"; solar days are laid on the days of a Gregorian year, which `bal` does not read.
QString fWriteJournal()
{
    const QString path = QDir::temp().filePath(QStringLiteral("bench_accountperusal.journal"));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) return {};
    QTextStream out(&file);
    QSqlQuery q = fOpenQuery(
        QStringLiteral(
            "SELECT h.RecNo, to_char(date '2024-01-01' + CASE WHEN substr(h.DocumentDate, 6, 2)::int <= "
            "6 THEN (substr(h.DocumentDate, 6, 2)::int - 1) * 31 ELSE 186 + (substr(h.DocumentDate, "
            "6, 2)::int - 7) * 30 END + substr(h.DocumentDate, 9, 2)::int - 1, 'YYYY/MM/DD'), "
            "m.CodeMoein, (d.Debtor - d.Creditor)::text FROM Tbl_Acc_HeadDocumentAccounting h JOIN "
            "Tbl_Acc_DetailDocumentAccounting d ON d.Company = h.Company AND d.RefRecNo = h.RecNo JOIN "
            "Tbl_Acc_DefineMoein m ON m.Company = d.Company AND m.RecNo = d.RNMoein WHERE h.Company = "
            "? AND h.DocumentStateNo <> 1 ORDER BY h.RecNo, d.Row"),
        {Company});
    int voucher = -1;
    while (q.next()) {
        if (q.value(0).toInt() != voucher) {
            voucher = q.value(0).toInt();
            out << '\n' << q.value(1).toString() << " V" << voucher << '\n';
        }
        out << "    M" << q.value(2).toString() << "  " << q.value(3).toString() << '\n';
    }
    return path;
}

// Runs a ledger tool's balance report; fills code -> balance from lines of account and amount, as ledger
// writes them ("account|amount") or hledger ("account","amount").
double fToolMs(const QString &program, const QStringList &arguments, QMap<QString, QString> &balances)
{
    if (QStandardPaths::findExecutable(program).isEmpty()) return -1;
    QProcess process;
    QElapsedTimer timer;
    timer.start();
    process.start(program, arguments);
    if (!process.waitForFinished(-1) || process.exitCode() != 0) {
        std::fprintf(stderr, "%s failed: %s\n", qPrintable(program),
                     process.readAllStandardError().constData());
        return -1;
    }
    const double ms = double(timer.nsecsElapsed()) / 1e6;
    for (const QByteArray &line : process.readAllStandardOutput().split('\n')) {
        const QList<QByteArray> parts = line.trimmed().replace('"', "").replace(',', '|').split('|');
        if (parts.size() != 2 || !parts[0].startsWith("M")) continue;
        const double amount = parts[1].toDouble();
        if (amount != 0) balances.insert(QString::fromUtf8(parts[0].mid(1)), QString::number(amount, 'f', 4));
    }
    return ms;
}

QString fAgreement(const QMap<QString, QString> &expected, const QMap<QString, QString> &found)
{
    int differing = 0;
    for (auto it = expected.begin(); it != expected.end(); ++it)
        if (found.value(it.key()) != it.value()) ++differing;
    for (auto it = found.begin(); it != found.end(); ++it)
        if (!expected.contains(it.key())) ++differing;
    return differing == 0 ? QStringLiteral("equal to the rial")
                          : QStringLiteral("%1 accounts differ").arg(differing);
}
// The comparative report of the year, twelve month columns, as a ratio to the bare GROUP BY of the lines by
// item and month (aim: 1.5 or less, as it also writes its rows).
void pComparisons()
{
    const struct
    {
        const char *caption;
        const char *levels;
        const char *key;
    } kinds[] = {{"Kol", "{1}", "m.RefTotal"},
                 {"detail account", "{3}",
                  "COALESCE(d.RNOther, d.RNPersona, d.RNCompany, d.RNCredibility, "
                  "d.RNAccountBank, d.RNCellar, d.RNAsset, d.RNCash, "
                  "d.RNSaleGroupObject, d.RNSaleGroupCustomer)"},
                 {"Kol then cost centre", "{1,4}", "m.RefTotal, d.RNCostcenter"}};
    std::printf("comparative report, twelve months\n");
    for (const auto &kind : kinds) {
        const double bare = fBestMs(
            QStringLiteral("SELECT %1, substr(h.DocumentDate, 1, 7), sum(d.Debtor - d.Creditor) FROM "
                           "Tbl_Acc_DetailDocumentAccounting d JOIN Tbl_Acc_HeadDocumentAccounting h ON "
                           "h.Company = d.Company AND h.RecNo = d.RefRecNo JOIN Tbl_Acc_DefineMoein m ON "
                           "m.Company = d.Company AND m.RecNo = d.RNMoein WHERE d.Company = ? AND "
                           "h.DocumentStateNo <> 1 GROUP BY %1, substr(h.DocumentDate, 1, 7)")
                .arg(QLatin1String(kind.key)),
            {Company});
        const double ours = fBestMs(
            QStringLiteral("SELECT dbo.SP_Acc_ReportUnderCollation(?, false, ?::integer[], '1403/01/01', "
                           "'1403/01/01', '1403/01/01', '1403/12/30')"),
            {Company, QLatin1String(kind.levels)});
        std::printf("  %-22s bare GROUP BY %8.0f ms (= 1); comparison %8.0f ms (%.2f)\n", kind.caption, bare,
                    ours, ours / bare);
    }
}
} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    if (!fOpenBenchDatabase()) return 1;
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    Company = fBenchCompany(Name);
    const int vouchers = qEnvironmentVariableIsSet("BENCH_VOUCHERS")
                             ? qEnvironmentVariableIntValue("BENCH_VOUCHERS")
                             : 1000000;
    int status = 0;
    try {
        QElapsedTimer timer;
        timer.start();
        pGenerate(vouchers);
        std::printf("generated %d vouchers, %d lines in %.0f s\n", vouchers, vouchers * 4,
                    double(timer.elapsed()) / 1000);
        pTrialBalances(QStringLiteral("an arbitrary period"), QStringLiteral("1403/02/15"),
                       QStringLiteral("1403/09/20"), false);
        pTrialBalances(QStringLiteral("whole months"), QStringLiteral("1403/04/01"),
                       QStringLiteral("1403/06/31"), true);

        pTurnover();
        pComparisons();

        const QMap<QString, QString> review = fBalances(ReviewBalances);
        std::printf("whole year, Moein level: %lld accounts; against an independent GROUP BY: %s\n",
                    qlonglong(review.size()), qPrintable(fAgreement(fBalances(PlainBalances), review)));
        const double ourMs =
            fBestMs(QStringLiteral("SELECT * FROM dbo.SP_Acc_AccountPerusal(?, 'Moein', true, '1403/01/01', "
                                   "'1403/12/30', p_openings => true, p_closings => true, p_close_account "
                                   "=> true)"),
                    {Company});
        const QString journal = fWriteJournal();
        std::printf("our trial balance of the year: %.0f ms\n", ourMs);
        QMap<QString, QString> ledger, hledger;
        const double ledgerMs =
            fToolMs(QStringLiteral("ledger"),
                    {QStringLiteral("-f"), journal, QStringLiteral("bal"), QStringLiteral("--flat"),
                     QStringLiteral("--no-total"), QStringLiteral("--balance-format"),
                     QStringLiteral("%(account)|%(quantity(display_total))\n")},
                    ledger);
        if (ledgerMs < 0)
            std::printf("ledger: not installed or failed (apt install ledger)\n");
        else
            std::printf("ledger bal: %.0f ms (%.2f of ours); %s\n", ledgerMs, ledgerMs / ourMs,
                        qPrintable(fAgreement(review, ledger)));
        // hledger holds the whole journal in memory: over 11 GB for a million vouchers here.
        const int hledgerMax = qEnvironmentVariableIsSet("BENCH_HLEDGER_MAX")
                                   ? qEnvironmentVariableIntValue("BENCH_HLEDGER_MAX")
                                   : 200000;
        if (vouchers > hledgerMax) {
            std::printf("hledger bal: left out above %d vouchers (BENCH_HLEDGER_MAX), for its memory\n",
                        hledgerMax);
        } else {
            const double hledgerMs =
                fToolMs(QStringLiteral("hledger"),
                        {QStringLiteral("-f"), journal, QStringLiteral("bal"), QStringLiteral("--flat"),
                         QStringLiteral("--no-total"), QStringLiteral("-O"), QStringLiteral("csv")},
                        hledger);
            if (hledgerMs < 0)
                std::printf("hledger: not installed or failed (apt install hledger)\n");
            else
                std::printf("hledger bal: %.0f ms (%.2f of ours); %s\n", hledgerMs, hledgerMs / ourMs,
                            qPrintable(fAgreement(review, hledger)));
        }
        QFile::remove(journal);
    } catch (const SqlError &e) {
        std::fprintf(stderr, "%s\n", qPrintable(e.text));
        status = 1;
    }
    // BENCH_KEEP leaves the company's data for a look at the plans (the next run clears it first).
    if (!qEnvironmentVariableIsSet("BENCH_KEEP")) pClean();
    return status;
}
