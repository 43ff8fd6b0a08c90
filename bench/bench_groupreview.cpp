// The group ledger's consolidated review over a generated year: a head company and nine members (their
// Moeins linked to the head's), 1 000 000 voucher lines by default (set BENCH_LINES for another size), ten a
// voucher. Each level's review as a ratio to the GROUP BY of the same lines joined through the coding links
// to the head's chart at the same level (aim: 1.5 or less), its Moein level checked to the rial against that
// GROUP BY, and its stored report read again. Works in companies keyed apart from every other (so it runs
// beside a database in use) and removes them at the end. Needs a Tarvanel database and its installation role:
//   PGHOST=/path/to/socket PGUSER=tarvanel_install PGDATABASE=tarvanel build/bench/bench_groupreview

#include "BenchSupport.h"

#include <QCoreApplication>

namespace {
constexpr int Head = 29901;
const char *const Tables[] = {"Tbl_Arm_DetailDocumentAccounting",
                              "Tbl_Arm_HeadDocumentAccounting",
                              "Tbl_Acc_DefineMoein",
                              "Tbl_Acc_DefineTotal",
                              "Tbl_Acc_DefineGroup",
                              "Tbl_Main_DefineFiscalYear",
                              "Tbl_Arm_TempAccountPerusal",
                              "Tbl_Arm_PerusalStore",
                              "Tbl_Arm_PerusalChange"};

void pTriggers(bool on)
{
    pBenchTriggers(Tables, on);
}

void pClean()
{
    pTriggers(false);
    for (const char *table : Tables)
        pExecSQL(QStringLiteral("DELETE FROM %1 WHERE Company BETWEEN ? AND ?").arg(QLatin1String(table)),
                 {Head, Head + 9});
    pTriggers(true);
    for (int company = Head; company <= Head + 9; ++company)
        pRemoveBenchCompany(company);
}

// The chart (3 groups, 30 Kols, 300 Moeins) of each company, the members' Moeins linked to the head's, and
// the lines: voucher v of company Head + v % 10, its lines on Moeins spread over the chart.
void pFill(int lines)
{
    pExecSQL(
        QStringLiteral("INSERT INTO Tbl_Main_DefineCompany (CompanyID, NameCompany, Parent, Master) SELECT c,"
                       " 'bench ' || c, CASE WHEN c = ?::integer THEN 0 ELSE ?::integer END, 0 FROM "
                       "generate_series(?::integer, ?::integer) c"),
        {Head, Head, Head, Head + 9});
    pTriggers(false);
    const QVariantList range{Head, Head + 9};
    pExecSQL(
        QStringLiteral("INSERT INTO Tbl_Main_DefineFiscalYear (RecNo, Company, FiscalYear, StartFiscalYear,"
                       " EndFiscalYear) SELECT c, c, '1403', '1403/01/01', '1403/12/30' FROM "
                       "generate_series(?::integer, ?::integer) c"),
        range);
    pExecSQL(QStringLiteral(
                 "INSERT INTO Tbl_Acc_DefineGroup (Company, RecNo, CodeGroup, NameGroup, TypeAccount)"
                 " SELECT c, g, g::text, 'گروه ' || g, g - 1 FROM generate_series(?::integer, ?::integer) c, "
                 "generate_series(1, 3) g"),
             range);
    pExecSQL(
        QStringLiteral(
            "INSERT INTO Tbl_Acc_DefineTotal (Company, RecNo, RefGroup, CodeTotal, NameTotal)"
            " SELECT c, t, 1 + t % 3, t::text, 'کل ' || t FROM generate_series(?::integer, ?::integer) c, "
            "generate_series(10, 39) t"),
        range);
    pExecSQL(
        QStringLiteral(
            "INSERT INTO Tbl_Acc_DefineMoein (Company, RecNo, RefTotal, CodeMoein, NameMoein, Formal,"
            " Active, RefMasterCompany, RefMasterKey) SELECT c, m, 10 + m % 30, m::text, 'معین ' || m, '', 1,"
            " CASE WHEN c <> ?::integer THEN ?::smallint END, CASE WHEN c <> ?::integer THEN m END"
            " FROM generate_series(?::integer, ?::integer) c, generate_series(1000, 1299) m"),
        {Head, Head, Head, Head, Head + 9});
    const int vouchers = lines / 10;
    pExecSQL(QStringLiteral(
                 "INSERT INTO Tbl_Arm_HeadDocumentAccounting (RecNo, Company, FiscalYear, DocumentNo,"
                 " AdvertNo, DaysNo, DocumentDate, DocumentStateNo) SELECT v, ?::integer + v % 10, "
                 "'1403/01/01', v, v, 1,"
                 " '1403/' || lpad((1 + v % 12)::text, 2, '0') || '/' || lpad((1 + v % 28)::text, 2, '0'), 2"
                 " FROM generate_series(1, ?::integer) v"),
             {Head, vouchers});
    pExecSQL(
        QStringLiteral(
            "INSERT INTO Tbl_Arm_DetailDocumentAccounting (Company, DRecNo, RefRecNo, Row, RNMoein,"
            " Debtor, Creditor) SELECT ?::integer + v % 10, v * 10 + r, v, r, 1000 + (v * 7 + r * 31) % 300,"
            " CASE WHEN r % 2 = 0 THEN 1000 + r ELSE 0 END, CASE WHEN r % 2 = 1 THEN 1000 + r - 1 ELSE 0 END"
            " FROM generate_series(1, ?::integer) v, generate_series(0, 9) r"),
        {Head, vouchers});
    pTriggers(true);
    // Every table written here analysed, the charts too: a reference planned on a chart taken for empty
    // joins its lines by a nested loop over every line.
    for (const char *table : Tables)
        pExecSQL(QStringLiteral("ANALYZE %1").arg(QLatin1String(table)));
}

// The GROUP BY of the lines in the head's chart at a level's key (Moein, Kol or group of the head's Moein).
QString fGroupBy(const QString &key)
{
    return QStringLiteral(
               "SELECT %1 AS k, sum(d.Debtor) AS d, sum(d.Creditor) AS c FROM Tbl_Arm_HeadDocumentAccounting "
               "h"
               " JOIN Tbl_Arm_DetailDocumentAccounting d ON d.Company = h.Company AND d.RefRecNo = h.RecNo"
               " JOIN Tbl_Acc_DefineMoein m ON m.Company = d.Company AND m.RecNo = d.RNMoein"
               " JOIN Tbl_Acc_DefineMoein s ON s.Company = %2 AND s.RecNo = CASE WHEN d.Company = %2 THEN "
               "d.RNMoein"
               "      ELSE m.RefMasterKey END"
               " JOIN Tbl_Acc_DefineTotal t ON t.Company = %2 AND t.RecNo = s.RefTotal"
               " WHERE h.Company BETWEEN %2 AND %2 + 9 AND h.DocumentStateNo > 1 AND h.DocumentDate BETWEEN"
               " '1403/01/01' AND '1403/12/30' GROUP BY 1")
        .arg(key)
        .arg(Head);
}

// The review summed from the lines (rebuild), or its stored report read again.
QString fReview(const QString &level, bool rebuild = true)
{
    return QStringLiteral("SELECT RecNo AS k, PerusalDebtor AS d, PerusalCreditor AS c FROM "
                          "dbo.SP_Arm_AccountPerusal(%1,"
                          " %1, true, false, '%2', true, '1403/01/01', '1403/12/30', p_rebuild => %3)")
        .arg(Head)
        .arg(level, rebuild ? QStringLiteral("true") : QStringLiteral("false"));
}
} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    if (!fOpenBenchDatabase()) return 1;
    const int lines = qEnvironmentVariableIntValue("BENCH_LINES") > 0
                          ? qEnvironmentVariableIntValue("BENCH_LINES")
                          : 1000000;
    try {
        pClean();
        pFill(lines);
        std::printf("bench_groupreview: %d lines over 10 companies\n", lines);
        for (const auto &[level, key] : {std::pair{"Moein", "s.RecNo"}, std::pair{"Total", "t.RecNo"},
                                         std::pair{"Group", "t.RefGroup"}}) {
            const double review =
                fBestRunMs(QStringLiteral("SELECT count(*) FROM (%1) r").arg(fReview(level)), {}, 3);
            const double bare =
                fBestRunMs(QStringLiteral("SELECT count(*) FROM (%1) g").arg(fGroupBy(key)), {}, 3);
            const double stored =
                fBestRunMs(QStringLiteral("SELECT count(*) FROM (%1) r").arg(fReview(level, false)), {}, 3);
            std::printf(
                "  %-6s review %8.1f ms, GROUP BY %8.1f ms, ratio %.2f; stored report %6.1f ms, ratio %.3f\n",
                level, review, bare, review / bare, stored, stored / bare);
        }
        const QString differences =
            fSqlValue(QStringLiteral("SELECT count(*) FROM ((%1) EXCEPT (%2)) x")
                          .arg(fReview(QStringLiteral("Moein")), fGroupBy(QStringLiteral("s.RecNo"))));
        std::printf("  Moein rows differing from the GROUP BY: %s\n", qPrintable(differences));
        pClean();
        return differences == QLatin1String("0") ? 0 : 2;
    } catch (const SqlError &e) {
        std::fprintf(stderr, "%s\n", qPrintable(e.text));
        pClean();
        return 1;
    }
}
