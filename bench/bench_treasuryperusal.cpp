// The treasury overview and turnover over a year of 100,000 treasury lines (20,000 documents of five lines:
// cash receipts and payments in five boxes, bank advices in ten accounts, cheques received, handed to a
// bank and issued), as Exr.SP_Perusal and Exr.SP_Circuit compute them, against a bare GROUP BY of the same
// figures over the same lines (the groups' opening and period sums, and one account's lines with their
// running balance), best of several runs each, in one run. Aim: each within 1.2 times its bare query, and
// the year written (its lines in one statement, as an import writes them) in minutes.
// Works in a company of its own and removes it at the end.
// Needs a Tarvanel database and its installation role:
//   PGHOST=/path/to/socket PGUSER=tarvanel_install PGDATABASE=tarvanel build/bench/bench_treasuryperusal

#include "BenchSupport.h"

#include <QCoreApplication>
#include <algorithm>
#include <cstdio>

namespace {
const int Company = 9904;
const int Documents = 20000;
const int LinesPerDocument = 5;
// Runs of each statement, the best counted: enough that a busy machine's pauses drop out.
const int Runs = 15;

void pClean()
{
    pExecSQL(QStringLiteral("DELETE FROM Tbl_Exr_DetailDocument WHERE Company = ?"), {Company});
    for (const char *table :
         {"Tbl_Exr_HeadDocument", "Tbl_Acc_StockCash", "Tbl_Acc_DefineCash", "Tbl_Acc_DefineAccountBank",
          "Tbl_Acc_DefinePersona", "Tbl_Acc_DefineValuta", "Tbl_Main_DefineFiscalYear"})
        pExecSQL(QStringLiteral("DELETE FROM %1 WHERE Company = ?").arg(QLatin1String(table)), {Company});
    pExecSQL(QStringLiteral("DELETE FROM Tbl_Main_DefineCompany WHERE CompanyID = ?"), {Company});
}

void pGenerate()
{
    const QVariantList company{Company};
    pExecSQL(
        QStringLiteral("INSERT INTO Tbl_Main_DefineCompany (CompanyID, NameCompany) VALUES (?, 'bench')"),
        company);
    pExecSQL(QStringLiteral("INSERT INTO Tbl_Main_DefineFiscalYear (RecNo, Company, StartFiscalYear, "
                            "EndFiscalYear) SELECT coalesce(max(RecNo), 0) + 1, ?, '1403/01/01', '1403/12/30'"
                            " FROM Tbl_Main_DefineFiscalYear"),
             company);
    pExecSQL(
        QStringLiteral("INSERT INTO Tbl_Acc_DefineValuta (Company, RecNo, CodeFormal, NameValuta, CodeValuta)"
                       " VALUES (?, 1, '0001', 'ريال', '1')"),
        company);
    pExecSQL(
        QStringLiteral("INSERT INTO Tbl_Acc_DefineCash (Company, RecNo, CodeCash, NameCash) SELECT ?, g, "
                       "'C' || g, 'صندوق ' || g FROM generate_series(1, 5) g"),
        company);
    pExecSQL(
        QStringLiteral("INSERT INTO Tbl_Acc_StockCash (Company, RecNo, RefCash, RefValuta, Num, RateValuta,"
                       " Stock, Active) SELECT ?, g, g, 1, 1000000000, 1, 1000000000, 1 FROM "
                       "generate_series(1, 5) g"),
        company);
    pExecSQL(
        QStringLiteral("INSERT INTO Tbl_Acc_DefineAccountBank (Company, RecNo, CodeAccount, NumberAccount,"
                       " RNValuta, Num, Stock, DateOpen) SELECT ?, g, 'B' || g, 'حساب ' || g, 1, "
                       "1000000000, 1000000000, '1403/01/01' FROM generate_series(1, 10) g"),
        company);
    pExecSQL(QStringLiteral("INSERT INTO Tbl_Acc_DefinePersona (Company, RecNo, CodePersona, NamePersona, "
                            "FamilyPersona) SELECT ?, g, (7000 + g)::text, 'شخص', g::text FROM "
                            "generate_series(1, 200) g"),
             company);
    // Document g of the year: its kind by g % 10, its date spread over the twelve months.
    pExecSQL(
        QStringLiteral(
            "INSERT INTO Tbl_Exr_HeadDocument (Company, RecNo, FiscalYear, IndexDocument, DocumentNo, "
            "AdvertNo, DayNo, DocumentDate, IndexKind, IndexNow, CodeCash, RNCash, RNPersona, RNAccountBank, "
            "RNAccountBank_Formal) "
            "SELECT ?, g, '1403/01/01', k.Kind, g, g, g, "
            "'1403/' || lpad((1 + (g * 12 / (? + 1)))::text, 2, '0') || '/' || lpad((1 + g % 28)::text, 2, "
            "'0'), CASE WHEN k.Kind = 200 THEN g % 2 WHEN k.Kind = 208 THEN 1 ELSE 0 END, 1, "
            "CASE WHEN k.Kind IN (201, 202) THEN 'C' || (1 + g % 5) END, "
            "CASE WHEN k.Kind IN (201, 202) THEN 1 + g % 5 END, 1 + g % 200, "
            "CASE WHEN k.Kind = 203 THEN 1 + g % 10 END, CASE WHEN k.Kind = 208 THEN 1 + g % 10 END "
            "FROM generate_series(1, ?) g CROSS JOIN LATERAL (SELECT (ARRAY[201, 201, 201, 202, 202, 200, "
            "200, 207, 208, 203])[1 + g % 10] AS Kind) k"),
        {Company, Documents, Documents});
    // Its lines; a hand-over takes the cheques received by the document before it.
    pExecSQL(
        QStringLiteral(
            "INSERT INTO Tbl_Exr_DetailDocument (Company, DRecNo, RefRecNo, Row, Series, Serial, Date, Num, "
            "RateValuta, Rial, DRNAccountBank, AdvertRecNo) "
            "SELECT h.Company, h.RecNo * 10 + r, h.RecNo, r, "
            "CASE WHEN h.IndexDocument IN (203, 207, 208) THEN 'S' ELSE '' END, "
            "CASE WHEN h.IndexDocument IN (203, 207) THEN h.RecNo * 10 + r WHEN h.IndexDocument = 208 "
            "THEN (h.RecNo - 1) * 10 + r END, "
            "CASE WHEN h.IndexDocument IN (203, 207, 208) THEN '1404/01/01' END, a.Num, 1, a.Num, "
            "CASE WHEN h.IndexDocument = 200 THEN 1 + (h.RecNo + r) % 10 END, "
            "CASE WHEN h.IndexDocument = 208 THEN (h.RecNo - 1) * 10 + r END "
            "FROM Tbl_Exr_HeadDocument h CROSS JOIN generate_series(1, ?) r "
            "CROSS JOIN LATERAL (SELECT (1000 + (h.RecNo * 37 + r * 101) % 90000) * 1000::numeric AS Num) a "
            "WHERE h.Company = ?"),
        {LinesPerDocument, Company});
    pExecSQL(QStringLiteral("ANALYZE Tbl_Exr_HeadDocument"));
    pExecSQL(QStringLiteral("ANALYZE Tbl_Exr_DetailDocument"));
    // The movements the saves kept (where the schema keeps them), as autovacuum would leave them.
    if (fSqlValue(QStringLiteral("SELECT (to_regclass('Exr.Tbl_TreasuryMove') IS NOT NULL)::int")) ==
        QLatin1String("1"))
        pExecSQL(QStringLiteral("VACUUM ANALYZE Exr.Tbl_TreasuryMove"));
}
} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    if (!fOpenBenchDatabase()) return 1;
    try {
        pClean();
        QElapsedTimer setUp;
        setUp.start();
        pGenerate();
        const double setUpSeconds = setUp.nsecsElapsed() / 1e9;
        const QString start = QStringLiteral("1403/04/01");
        const QString end = QStringLiteral("1403/12/30");
        // The overview's groups and the bare sums of the same lines by group, opening and period apart.
        const double overview = fBestRunMs(
            QStringLiteral("SELECT * FROM Exr.SP_Perusal(?, 'Main', NULL, NULL, NULL, ?, ?, true)"),
            {Company, start, end}, Runs);
        const double overviewBare = fBestRunMs(
            QStringLiteral(
                "SELECT m.Grp, sum(m.A) FILTER (WHERE m.O AND m.A > 0), -sum(m.A) FILTER (WHERE m.O AND m.A "
                "< 0),"
                " sum(m.A) FILTER (WHERE NOT m.O AND m.A > 0), -sum(m.A) FILTER (WHERE NOT m.O AND m.A < 0)"
                " FROM (SELECT CASE WHEN h.IndexDocument IN (201, 202) THEN '01' WHEN h.IndexDocument = 200 "
                "THEN "
                "'02' WHEN h.IndexDocument = 207 THEN '03' WHEN h.IndexDocument = 208 THEN '04' ELSE '09' "
                "END "
                "AS Grp, CASE WHEN h.IndexDocument IN (201, 207, 208) OR h.IndexDocument = 200 AND "
                "h.IndexKind = 0"
                " THEN 1 ELSE -1 END * round(coalesce(f.Num, d.Num) * d.RateValuta) AS A, h.DocumentDate < ? "
                "AS O"
                " FROM Tbl_Exr_HeadDocument h JOIN Tbl_Exr_DetailDocument d ON d.Company = h.Company AND "
                "d.RefRecNo = h.RecNo LEFT JOIN Tbl_Exr_DetailDocument f ON f.Company = d.Company AND "
                "f.DRecNo "
                "= d.AdvertRecNo WHERE h.Company = ? AND h.DocumentDate <= ?) m GROUP BY m.Grp"),
            {start, Company, end}, Runs);
        // One bank account's objects level, and its bare sums.
        const double accounts = fBestRunMs(
            QStringLiteral("SELECT * FROM Exr.SP_Perusal(?, 'Operation', '{02}', NULL, NULL, ?, ?, true)"),
            {Company, start, end}, Runs);
        const double accountsBare = fBestRunMs(
            QStringLiteral(
                "SELECT d.DRNAccountBank, sum(d.Rial) FILTER (WHERE h.DocumentDate < ?), "
                "sum(d.Rial) FILTER (WHERE h.DocumentDate >= ?) FROM Tbl_Exr_HeadDocument h JOIN "
                "Tbl_Exr_DetailDocument d ON d.Company = h.Company AND d.RefRecNo = h.RecNo JOIN "
                "Tbl_Acc_DefineAccountBank a ON a.Company = h.Company AND a.RecNo = d.DRNAccountBank "
                "WHERE h.Company = ? AND h.IndexDocument = 200 AND h.DocumentDate <= ? GROUP BY 1"),
            {start, start, Company, end}, Runs);
        // One account's turnover with its running balance, and the bare lines with theirs (B1: the generated
        // advices name accounts 1, 2 and 7 to 10 only).
        const double turnover = fBestRunMs(
            QStringLiteral("SELECT * FROM Exr.SP_Circuit(?, 'Operation', '{02}', '{B1}', NULL, ?, ?, 0)"),
            {Company, start, end}, Runs);
        const double turnoverBare = fBestRunMs(
            QStringLiteral("SELECT h.RecNo, h.DocumentDate, h.DocumentNo, d.Des, d.Rial, sum(CASE WHEN "
                           "h.IndexKind = 0 THEN d.Rial ELSE -d.Rial END) OVER (ORDER BY h.DocumentDate, "
                           "h.DayNo, d.DRecNo) FROM Tbl_Exr_HeadDocument h JOIN Tbl_Exr_DetailDocument d ON "
                           "d.Company = h.Company AND d.RefRecNo = h.RecNo WHERE h.Company = ? AND "
                           "h.IndexDocument = 200 AND d.DRNAccountBank = 1 AND h.DocumentDate <= ?"),
            {Company, end}, Runs);
        std::printf("lines %d, set up (written with their kept movements) in %.1f s\n",
                    Documents * LinesPerDocument, setUpSeconds);
        std::printf("overview, groups: %.1f ms, bare GROUP BY %.1f ms, ratio %.2f (aim: 1.2)\n", overview,
                    overviewBare, overview / overviewBare);
        std::printf("overview, bank accounts: %.1f ms, bare GROUP BY %.1f ms, ratio %.2f (aim: 1.2)\n",
                    accounts, accountsBare, accounts / accountsBare);
        std::printf("turnover, one account: %.1f ms, bare running sum %.1f ms, ratio %.2f (aim: 1.2)\n",
                    turnover, turnoverBare, turnover / turnoverBare);
        // TARVANEL_BENCH_KEEP leaves the data for a look at the plans.
        if (qEnvironmentVariableIsEmpty("TARVANEL_BENCH_KEEP")) pClean();
    } catch (const SqlError &e) {
        std::fprintf(stderr, "%s\n", qPrintable(e.text));
        pClean();
        return 1;
    }
    return 0;
}
