// A month's bank reconciliation of one account: 1,000 statement lines against 1,000 book lines (bank
// advices, one document each), 950 of them the same deposits and withdrawals with the same numbers, 50
// fees only the bank knows and 50 advices the bank has not yet booked. The statement is saved through
// Exr.SP_SaveInvoice; the lists filled, paired automatically and saved as Exr.SP_BankVarianceFill,
// Exr.SP_BankVarianceAuto and Exr.SP_SaveBankVariance do it, against a bare join of the same lines on
// amount and number. It checks that every matching pair was found and that the open items explain the
// difference of the two balances. Aim: the fill with the pairing within 25 times the bare join, which only
// counts what the fill writes (2,000 items) and pairs. Works in a company of its own and removes it at the
// end. Needs a Tarvanel database and its installation role:
//   PGHOST=/path/to/socket PGUSER=tarvanel_install PGDATABASE=tarvanel build/bench/bench_bankreconciliation

#include "BenchSupport.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <cstdio>

namespace {
const int Company = 9905;
const int Lines = 1000;
const int Shared = 950;

void pClean()
{
    for (const char *table : {"Exr.Tbl_VarianceWork", "Tbl_Exr_HeadVariance", "Tbl_Exr_HeadInvoice"})
        pExecSQL(QStringLiteral("DELETE FROM %1 WHERE Company = ?").arg(QLatin1String(table)), {Company});
    pExecSQL(QStringLiteral("DELETE FROM Tbl_Exr_DetailDocument WHERE Company = ?"), {Company});
    for (const char *table : {"Tbl_Exr_HeadDocument", "Tbl_Acc_DefineAccountBank", "Tbl_Acc_DefineValuta",
                              "Tbl_Main_DefineFiscalYear"})
        pExecSQL(QStringLiteral("DELETE FROM %1 WHERE Company = ?").arg(QLatin1String(table)), {Company});
    pExecSQL(QStringLiteral("DELETE FROM Tbl_Main_DefineCompany WHERE CompanyID = ?"), {Company});
}

// Line g of the month: its day, amount and side (odd deposits, even withdrawals).
QString fDay(const char *g)
{
    return QStringLiteral("'1403/02/' || lpad((1 + %1 % 30)::text, 2, '0')").arg(QLatin1String(g));
}

void pGenerate()
{
    const QVariantList company{Company};
    pExecSQL(
        QStringLiteral("INSERT INTO Tbl_Main_DefineCompany (CompanyID, NameCompany) VALUES (?, 'bench')"),
        company);
    pExecSQL(QStringLiteral("INSERT INTO Tbl_Main_DefineFiscalYear (RecNo, Company, StartFiscalYear, "
                            "EndFiscalYear) VALUES (1, ?, '1403/01/01', '1403/12/30')"),
             company);
    pExecSQL(
        QStringLiteral("INSERT INTO Tbl_Acc_DefineValuta (Company, RecNo, CodeFormal, NameValuta, CodeValuta)"
                       " VALUES (?, 1, '0001', 'ريال', '1')"),
        company);
    pExecSQL(
        QStringLiteral("INSERT INTO Tbl_Acc_DefineAccountBank (Company, RecNo, CodeAccount, NumberAccount,"
                       " RNValuta, Num, Stock, DateOpen) VALUES (?, 1, 'B1', 'حساب', 1, 1000000000,"
                       " 1000000000, '1403/01/01')"),
        company);
    // The books: advices 1 to 1,000; the last 50 not yet at the bank.
    pExecSQL(QStringLiteral(
                 "INSERT INTO Tbl_Exr_HeadDocument (Company, RecNo, FiscalYear, IndexDocument, DocumentNo,"
                 " AdvertNo, DayNo, DocumentDate, IndexKind) SELECT ?, g, '1403/01/01', 200, g, g, g, %1,"
                 " g % 2 FROM generate_series(1, ?) g")
                 .arg(fDay("g")),
             {Company, Lines});
    pExecSQL(
        QStringLiteral("INSERT INTO Tbl_Exr_DetailDocument (Company, DRecNo, RefRecNo, Row, Num, RateValuta,"
                       " Rial, DRNAccountBank, NumberAccount) SELECT ?, g, g, 1, (1000 + g * 37 % 90000) *"
                       " 10::numeric, 1, (1000 + g * 37 % 90000) * 10::numeric, 1, 'N' || g FROM"
                       " generate_series(1, ?) g"),
        {Company, Lines});
    // The bank's opening balance equals the books'.
    pExecSQL(QStringLiteral(
                 "SELECT Exr.SP_SaveInvoice(?, '{\"indexstate\": 1, \"fiscalyear\": \"1403/01/01\","
                 " \"documentdate\": \"1403/01/01\", \"rnaccountbank\": 1, \"debris\": \"1000000000\"}',"
                 " '[]')"),
             company);
    pExecSQL(QStringLiteral("ANALYZE Tbl_Exr_HeadDocument"));
    pExecSQL(QStringLiteral("ANALYZE Tbl_Exr_DetailDocument"));
}
} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    if (!fOpenBenchDatabase()) return 1;
    try {
        pClean();
        pGenerate();
        // The statement: the 950 shared lines and 50 fees.
        QElapsedTimer timer;
        timer.start();
        pExecSQL(
            QStringLiteral(
                "SELECT Exr.SP_SaveInvoice(?, '{\"indexstate\": 2, \"fiscalyear\": \"1403/01/01\", "
                "\"documentdate\": \"1403/02/31\", \"rnaccountbank\": 1}', (SELECT "
                "jsonb_agg(jsonb_build_object("
                "'documentno', CASE WHEN g <= ? THEN 'N' || g ELSE 'F' || g END, 'documentdate', %1, "
                "'debtor', CASE WHEN g > ? THEN 500 WHEN g % 2 = 1 THEN (1000 + g * 37 % 90000) * 10 ELSE 0 "
                "END, "
                "'creditor', CASE WHEN g <= ? AND g % 2 = 0 THEN (1000 + g * 37 % 90000) * 10 ELSE 0 END) "
                "ORDER BY g) FROM generate_series(1, ?) g))")
                .arg(fDay("g")),
            {Company, Shared, Shared, Shared, Lines});
        const double saveMs = timer.nsecsElapsed() / 1e6;
        const QString statement = fSqlValue(
            QStringLiteral("SELECT RecNo FROM Tbl_Exr_HeadInvoice WHERE Company = ? AND IndexState = 2"),
            {Company});
        // What the pairing must find, as one join of the same lines on side, amount and number.
        const QString bareSql = QStringLiteral(
            "SELECT count(*) FROM Tbl_Exr_DetailInvoice l JOIN Tbl_Exr_DetailDocument d ON d.Company = "
            "l.Company"
            " AND d.NumberAccount = l.DocumentNo JOIN Tbl_Exr_HeadDocument h ON h.Company = d.Company AND "
            "h.RecNo ="
            " d.RefRecNo AND CASE WHEN h.IndexKind = 0 THEN l.Creditor ELSE l.Debtor END = d.Num WHERE"
            " l.Company = ? AND l.RefRecNo = ?");
        const double bare = fBestRunMs(bareSql, {Company, statement});
        const QString expected = fSqlValue(bareSql, {Company, statement});
        double fill = 1e12, pair = 1e12;
        QString pairs;
        for (int run = 0; run < 5; ++run) {
            timer.restart();
            pExecSQL(QStringLiteral("SELECT Exr.SP_BankVarianceFill(?, 0, 1, ?, '1403/02/31')"),
                     {Company, statement});
            fill = std::min(fill, timer.nsecsElapsed() / 1e6);
            timer.restart();
            pairs = fSqlValue(QStringLiteral("SELECT Exr.SP_BankVarianceAuto(?, true)"), {Company});
            pair = std::min(pair, timer.nsecsElapsed() / 1e6);
        }
        const double fillAndPair = fill + pair;
        const double balances =
            fBestRunMs(QStringLiteral("SELECT RSum = LSum FROM Exr.Fun_BankVarianceBalances(?)"), {Company});
        const QString agree =
            fSqlValue(QStringLiteral("SELECT RSum = LSum FROM Exr.Fun_BankVarianceBalances(?)"), {Company});
        timer.restart();
        pExecSQL(QStringLiteral("SELECT Exr.SP_SaveBankVariance(?, '1403/01/01', 0)"), {Company});
        const double saveVariance = timer.nsecsElapsed() / 1e6;
        std::printf("statement of %d lines saved: %.1f ms\n", Lines, saveMs);
        std::printf("bare join of the matching lines: %.1f ms (%s pairs)\n", bare, qPrintable(expected));
        std::printf("fill %.1f ms and automatic pairing %.1f ms (%s pairs), ratio %.1f (aim: within 25)\n",
                    fill, pair, qPrintable(pairs), fillAndPair / bare);
        std::printf("balances: %.1f ms, open items explain the difference: %s\n", balances,
                    qPrintable(agree));
        std::printf("reconciliation of %d items saved: %.1f ms\n", 2 * Lines, saveVariance);
        pClean();
        return pairs == expected && agree == QLatin1String("true") ? 0 : 2;
    } catch (const SqlError &error) {
        std::fprintf(stderr, "%s\n", qPrintable(error.text));
        pClean();
        return 1;
    }
}
