// The budget-versus-actual report over a generated year: 1 000 000 accounting voucher lines and 100 000
// budget voucher lines by default (BENCH_LINES and BENCH_BUDGET_LINES for other sizes), four a voucher, on
// charts of 600 Moeins each linked one to one. The report's group, Kol and Moein levels over two half
// years, as a ratio to the bare GROUP BY of both line sets by budget Moein over the same ranges (aim: 1.5
// or less), its Moein rows checked to the rial against that GROUP BY. Works in a company keyed apart from
// every other (so it runs beside a database in use) and removes it at the end. Needs a Tarvanel database
// and its installation role:
//   PGHOST=/path/to/socket PGUSER=tarvanel_install PGDATABASE=tarvanel build/bench/bench_budgetversusactual

#include "BenchSupport.h"

#include <QCoreApplication>

namespace {
const QString Name = QStringLiteral("bench_budgetversusactual");
int Company = 0;
const char *const Tables[] = {"Tbl_Acc_DetailDocumentAccounting",
                              "Tbl_Acc_HeadDocumentAccounting",
                              "Tbl_Bud_DetailDocumentAccounting",
                              "Tbl_Bud_HeadDocumentAccounting",
                              "Tbl_Bud_LinkBudAndAcc",
                              "Tbl_Acc_DefineMoein",
                              "Tbl_Acc_DefineTotal",
                              "Tbl_Acc_DefineGroup",
                              "Tbl_Bud_DefineMoein",
                              "Tbl_Bud_DefineTotal",
                              "Tbl_Bud_DefineGroup",
                              "Tbl_Bud_DefineDocumentSpecies",
                              "Tbl_Main_DefineFiscalYear"};

void pClean()
{
    pBenchTriggers(Tables, false);
    for (const char *table : Tables)
        pExecSQL(QStringLiteral("DELETE FROM %1 WHERE Company = ?").arg(QLatin1String(table)), {Company});
    pBenchTriggers(Tables, true);
    pRemoveBenchCompany(Company);
}

// Both charts alike: 9 groups, 60 Kols, 600 Moeins (a third of credit nature); every accounting Moein linked
// to the budget Moein of its number. Vouchers over the solar year 1403, one in fifty a note; four lines
// each, two debits and two credits of one amount, on Moeins spread over the chart; a budget line in five an
// amendment.
void pGenerate(int lines, int budgetLines)
{
    pClean();
    pExecSQL(QStringLiteral("INSERT INTO Tbl_Main_DefineCompany (CompanyID, NameCompany) VALUES (?, ?)"),
             {Company, Name});
    pBenchTriggers(Tables, false);
    const QVariantList c{Company};
    pExecSQL(
        QStringLiteral("INSERT INTO Tbl_Main_DefineFiscalYear (RecNo, Company, FiscalYear, StartFiscalYear, "
                       "EndFiscalYear) VALUES (?, ?, '1403', '1403/01/01', '1403/12/30')"),
        {fFreeFiscalYearKey(), Company});
    for (const QString &chart : {QStringLiteral("Acc"), QStringLiteral("Bud")}) {
        pExecSQL(QStringLiteral("INSERT INTO Tbl_%1_DefineGroup (Company, RecNo, CodeGroup, NameGroup, "
                                "TypeAccount) SELECT ?, g, g::text, 'گروه ' || g, g % 3 FROM "
                                "generate_series(1, 9) g")
                     .arg(chart),
                 c);
        pExecSQL(QStringLiteral("INSERT INTO Tbl_%1_DefineTotal (Company, RecNo, RefGroup, CodeTotal, "
                                "NameTotal) SELECT ?, 100 + t, 1 + t % 9, (1 + t % 9)::text || "
                                "lpad(t::text, 2, '0'), 'کل ' || t FROM generate_series(1, 60) t")
                     .arg(chart),
                 c);
        pExecSQL(
            QStringLiteral("INSERT INTO Tbl_%1_DefineMoein (Company, RecNo, RefTotal, CodeMoein, "
                           "NameMoein, EssenceAccount) SELECT ?, 1000 + m, 101 + m % 60, (1 + (1 + m % "
                           "60) % 9)::text || lpad((1 + m % 60)::text, 2, '0') || lpad(m::text, 4, '0'), "
                           "'معین ' || m, CASE WHEN m % 3 = 0 THEN 2 ELSE 1 END FROM generate_series(0, "
                           "599) m")
                .arg(chart),
            c);
    }
    pExecSQL(QStringLiteral("INSERT INTO Tbl_Bud_LinkBudAndAcc (RecNo, Company, TypeCoding, BudRecNo, "
                            "AccRecNo) SELECT m, ?, 1, m, m FROM generate_series(1000, 1599) m"),
             c);
    pExecSQL(QStringLiteral("INSERT INTO Tbl_Bud_DefineDocumentSpecies (Company, RecNo, NameDocumentSpecies, "
                            "NoDelete) VALUES (?, 100, 'عمومی', 1) ON CONFLICT DO NOTHING"),
             c);
    // A voucher's date: day d of the year (31-day months first, then 30-day ones).
    const QString date = QStringLiteral(
        "'1403/' || lpad((CASE WHEN d < 186 THEN 1 + d / 31 ELSE 7 + (d - 186) / 30 END)::text, 2, '0') || "
        "'/' "
        "|| lpad((CASE WHEN d < 186 THEN 1 + d % 31 ELSE 1 + (d - 186) % 30 END)::text, 2, '0')");
    for (const auto &[chart, count] :
         {std::pair{QStringLiteral("Acc"), lines / 4}, std::pair{QStringLiteral("Bud"), budgetLines / 4}}) {
        pExecSQL(
            QStringLiteral("INSERT INTO Tbl_%1_HeadDocumentAccounting (Company, RecNo, FiscalYear, "
                           "DocumentNo, AdvertNo, DaysNo, DocumentDate, DocumentStateNo, "
                           "CodeDocumentSpecies, IssuantID) SELECT ?, v, '1403/01/01', v, v, v, %2, CASE "
                           "WHEN v % 50 = 0 THEN 1 ELSE 2 END, %3, 1 FROM (SELECT v, ((v - 1)::bigint * "
                           "365 / ?)::integer AS d FROM generate_series(1, ?) v) x")
                .arg(chart, date,
                     chart == QLatin1String("Acc") ? QStringLiteral("1") : QStringLiteral("100")),
            {Company, count, count});
        pExecSQL(
            QStringLiteral("INSERT INTO Tbl_%1_DetailDocumentAccounting (Company, DRecNo, RefRecNo, Row, "
                           "RNMoein, Debtor, Creditor%2) SELECT ?, v * 4 + r, v, r, 1000 + (v * 7 + r * "
                           "131) % 600, CASE WHEN r < 2 THEN 1000 + v % 997 ELSE 0 END, CASE WHEN r >= 2 "
                           "THEN 1000 + v % 997 ELSE 0 END%3 FROM generate_series(1, ?) v, "
                           "generate_series(0, 3) r")
                .arg(chart, chart == QLatin1String("Bud") ? QStringLiteral(", BudgetKind") : QString(),
                     chart == QLatin1String("Bud") ? QStringLiteral(", (v % 5 = 0)::int") : QString()),
            {Company, count});
    }
    pBenchTriggers(Tables, true);
    pBenchRun(
        QStringLiteral("ANALYZE Tbl_Acc_HeadDocumentAccounting; ANALYZE Tbl_Acc_DetailDocumentAccounting; "
                       "ANALYZE Tbl_Bud_HeadDocumentAccounting; ANALYZE Tbl_Bud_DetailDocumentAccounting"));
}

// The report's Moein rows (code, approved, amendment and actual of each half year).
QString fReport()
{
    return QStringLiteral(
               "SELECT Code, Bud1, Edit1, Acc1, Bud2, Edit2, Acc2 FROM dbo.SP_Bud_ComparisonReport("
               "'CreateReport', %1, NULL, NULL, '1403/01/01', '1403/06/31', '1403/07/01', "
               "'1403/12/30', 0, '{t,t,t,f,f}') WHERE TypeIndex = 3")
        .arg(Company);
}

// The bare GROUP BY of both line sets by budget Moein and half year: the same rows, states and ranges.
QString fGroupBy()
{
    const QString amount = QStringLiteral(
        "CASE WHEN m.EssenceAccount IN (2, 4) THEN d.Creditor - d.Debtor ELSE d.Debtor - d.Creditor END");
    return QStringLiteral(
               "WITH f AS (SELECT d.RNMoein AS k, d.BudgetKind AS kind, h.DocumentDate <= '1403/06/31' AS "
               "h1, "
               "%1 AS a FROM Tbl_Bud_HeadDocumentAccounting h JOIN Tbl_Bud_DetailDocumentAccounting d ON "
               "d.Company = h.Company AND d.RefRecNo = h.RecNo JOIN Tbl_Bud_DefineMoein m ON m.Company = "
               "d.Company AND m.RecNo = d.RNMoein WHERE h.Company = %2 AND h.DocumentStateNo <> 1 "
               "UNION ALL SELECT k.BudRecNo, 2, h.DocumentDate <= '1403/06/31', %1 FROM "
               "Tbl_Acc_HeadDocumentAccounting h JOIN Tbl_Acc_DetailDocumentAccounting d ON d.Company = "
               "h.Company AND d.RefRecNo = h.RecNo JOIN Tbl_Bud_LinkBudAndAcc k ON k.Company = d.Company AND "
               "k.TypeCoding = 1 AND k.AccRecNo = d.RNMoein JOIN Tbl_Bud_DefineMoein m ON m.Company = "
               "k.Company AND m.RecNo = k.BudRecNo WHERE h.Company = %2 AND h.DocumentStateNo <> 1) "
               "SELECT m.CodeMoein AS Code, "
               "sum(a) FILTER (WHERE kind = 0 AND h1), sum(a) FILTER (WHERE kind = 1 AND h1), "
               "sum(a) FILTER (WHERE kind = 2 AND h1), sum(a) FILTER (WHERE kind = 0 AND NOT h1), "
               "sum(a) FILTER (WHERE kind = 1 AND NOT h1), sum(a) FILTER (WHERE kind = 2 AND NOT h1) "
               "FROM f JOIN Tbl_Bud_DefineMoein m ON m.Company = %2 AND m.RecNo = f.k GROUP BY m.CodeMoein")
        .arg(amount)
        .arg(Company);
}
} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    if (!fOpenBenchDatabase()) return 1;
    const int lines = qEnvironmentVariableIntValue("BENCH_LINES") > 0
                          ? qEnvironmentVariableIntValue("BENCH_LINES")
                          : 1000000;
    const int budgetLines = qEnvironmentVariableIntValue("BENCH_BUDGET_LINES") > 0
                                ? qEnvironmentVariableIntValue("BENCH_BUDGET_LINES")
                                : 100000;
    try {
        Company = fBenchCompany(Name);
        pGenerate(lines, budgetLines);
        std::printf("%s: %d ledger lines, %d budget lines\n", qPrintable(Name), lines, budgetLines);
        const double report = fBestRunMs(QStringLiteral("SELECT count(*) FROM (%1) r").arg(fReport()), {}, 3);
        const double bare = fBestRunMs(QStringLiteral("SELECT count(*) FROM (%1) g").arg(fGroupBy()), {}, 3);
        std::printf("  report %8.1f ms, GROUP BY %8.1f ms, ratio %.2f (aim 1.5)\n", report, bare,
                    report / bare);
        // The report leaves out a Moein without figures and shows no figure as 0.
        const QString differences = fBenchExact(
            QStringLiteral(
                "SELECT count(*) FROM ((%1) EXCEPT (SELECT Code, coalesce(b1, 0), coalesce(e1, 0), "
                "coalesce(a1, 0), coalesce(b2, 0), coalesce(e2, 0), coalesce(a2, 0) FROM (%2) g (Code, "
                "b1, e1, a1, b2, e2, a2))) x")
                .arg(fReport(), fGroupBy()));
        std::printf("  Moein rows differing from the GROUP BY: %s\n", qPrintable(differences));
        if (qEnvironmentVariableIsEmpty("BENCH_KEEP")) pClean();
        return differences == QLatin1String("0") ? 0 : 2;
    } catch (const SqlError &e) {
        std::fprintf(stderr, "%s\n", qPrintable(e.text));
        pClean();
        return 1;
    }
}
