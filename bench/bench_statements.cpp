// A statement booklet's evaluation over generated books: a year of vouchers with 1,000,000 lines (250,000
// vouchers of four lines; set BENCH_VOUCHERS for another count) and a comparison year of a tenth of that;
// a booklet of 300 value boxes on five pages (account formulas of three lines, a quarter of them on the
// comparison year, sums, note references, constants and decimals). The figure is the whole evaluation
// (the booklet read, its four balance reads, every box computed and its text made) as a ratio to the bare
// GROUP BY of the kept balances those four reads stand on, of the accounts the booklet names: this year and
// the comparison year, each at the Moein and the detail level (aim: 2 or less). Works in a company of its own
// and removes it at the end (BENCH_KEEP leaves it). Needs a Tarvanel database and its installation role:
//   PGHOST=/path/to/socket PGUSER=tarvanel_install PGDATABASE=tarvanel build/bench/bench_statements

#include "BenchSupport.h"
#include "data/Session.h"
#include "designer/Unit_Fin_Evaluation.h"

#include <QCoreApplication>
#include <QSqlQuery>

namespace {
const QString Name = QStringLiteral("bench_statements");
int Company = 0;
const char *const Tables[] = {"Tbl_Acc_DetailDocumentAccounting",
                              "Tbl_Acc_HeadDocumentAccounting",
                              "Tbl_Acc_DefineMoein",
                              "Tbl_Acc_DefineTotal",
                              "Tbl_Acc_DefineGroup",
                              "Tbl_Acc_DefinePersona",
                              "Tbl_Main_DefineFiscalYear"};

void pTriggers(bool on)
{
    pBenchTriggers(Tables, on);
}

void pClean()
{
    pExecSQL(QStringLiteral("DELETE FROM Fin_Reports WHERE CompanyID = ?"), {Company});
    pTriggers(false);
    for (const char *table : Tables)
        pExecSQL(QStringLiteral("DELETE FROM %1 WHERE Company = ?").arg(QLatin1String(table)), {Company});
    pTriggers(true);
    pExecSQL(QStringLiteral("SELECT Acc.SP_Acc_RecomputeBalances(?)"), {Company});
    pExecSQL(QStringLiteral("DELETE FROM Tbl_Main_DefineCompany WHERE CompanyID = ?"), {Company});
}

// Vouchers of a solar year from the key `first` on, four lines each, two debits and two credits, on 600
// Moeins of which every third requires a person (5,000 persons).
void pVouchers(const QString &year, int first, int vouchers)
{
    pExecSQL(
        QStringLiteral(
            "INSERT INTO Tbl_Acc_HeadDocumentAccounting (Company, RecNo, FiscalYear, DocumentNo, AdvertNo, "
            "DaysNo, DocumentDate, DocumentStateNo, CodeDocumentSpecies, SystemDocument, IssuantID) SELECT "
            "?, "
            "v, ? || '/01/01', v, v, v, ? || '/' || lpad(mon::text, 2, '0') || '/' || lpad(day::text, 2, "
            "'0'), "
            "CASE WHEN v % 50 = 0 THEN 1 ELSE 2 END, 1, 0, 1 FROM (SELECT v, CASE WHEN d < 186 THEN 1 + d / "
            "31 "
            "ELSE 7 + (d - 186) / 30 END AS mon, CASE WHEN d < 186 THEN 1 + d % 31 ELSE 1 + (d - 186) % 30 "
            "END "
            "AS day FROM (SELECT v, ((v - ?::int)::bigint * 359 / ?::int)::integer AS d FROM "
            "generate_series(?::int, ?::int + ?::int - 1) v) x) y"),
        {Company, year, year, first, vouchers, first, first, vouchers});
    pExecSQL(
        QStringLiteral(
            "INSERT INTO Tbl_Acc_DetailDocumentAccounting (Company, DRecNo, RefRecNo, Row, RNMoein, "
            "RNPersona, "
            "Debtor, Creditor) SELECT ?, (v - 1) * 4 + r, v, r, 1000 + m, CASE WHEN m % 3 = 0 THEN 100001 + "
            "(v * 13 + r) % 5000 END, CASE r WHEN 1 THEN amt WHEN 2 THEN amt2 ELSE 0 END, CASE r WHEN 3 THEN "
            "amt + amt2 - 1000 WHEN 4 THEN 1000 ELSE 0 END FROM (SELECT v, r, (v * 7 + r * 131) % 600 AS m, "
            "(1000 + (v::bigint * 7919) % 9000000)::numeric + 0.125 AS amt, (5000 + (v::bigint * 104729) % "
            "7000000)::numeric AS amt2 FROM generate_series(?::int, ?::int + ?::int - 1) v, "
            "generate_series(1, 4) r) a"),
        {Company, first, first, vouchers});
}

int pGenerate(int vouchers)
{
    pClean();
    pExecSQL(QStringLiteral("INSERT INTO Tbl_Main_DefineCompany (CompanyID, NameCompany) VALUES (?, ?)"),
             {Company, Name});
    pTriggers(false);
    const QVariantList c{Company};
    const int previous = fFreeFiscalYearKey();
    pExecSQL(QStringLiteral(
                 "INSERT INTO Tbl_Main_DefineFiscalYear (RecNo, Company, FiscalYear, StartFiscalYear, "
                 "EndFiscalYear) VALUES (?, ?, '1402', '1402/01/01', '1402/12/29'), (?::int + 1, ?, '1403', "
                 "'1403/01/01', '1403/12/30')"),
             {previous, Company, previous, Company});
    pExecSQL(
        QStringLiteral("INSERT INTO Tbl_Acc_DefineGroup (Company, RecNo, CodeGroup, NameGroup, TypeAccount) "
                       "SELECT ?, g, g::text, 'گروه ' || g, g % 2 FROM generate_series(1, 9) g"),
        c);
    pExecSQL(
        QStringLiteral("INSERT INTO Tbl_Acc_DefineTotal (Company, RecNo, RefGroup, CodeTotal, NameTotal) "
                       "SELECT ?, 100 + t, 1 + t % 9, (1 + t % 9)::text || lpad(t::text, 2, '0'), 'کل ' || t "
                       "FROM generate_series(1, 60) t"),
        c);
    pExecSQL(QStringLiteral(
                 "INSERT INTO Tbl_Acc_DefineMoein (Company, RecNo, RefTotal, CodeMoein, NameMoein, Formal) "
                 "SELECT ?, 1000 + m, 101 + m % 60, (1 + (1 + m % 60) % 9)::text || lpad((1 + m % "
                 "60)::text, 2, '0') || lpad(m::text, 4, '0'), 'معین ' || m, CASE WHEN m % 3 = 0 THEN "
                 "'{2}' ELSE '' END FROM generate_series(0, 599) m"),
             c);
    pExecSQL(QStringLiteral(
                 "INSERT INTO Tbl_Acc_DefinePersona (Company, RecNo, CodePersona, NamePersona) SELECT ?, "
                 "100000 + p, lpad(p::text, 6, '0'), 'شخص ' || p FROM generate_series(1, 5000) p"),
             c);
    pVouchers(QStringLiteral("1403"), 1, vouchers);
    pVouchers(QStringLiteral("1402"), vouchers + 1, std::max(1, vouchers / 10));
    pTriggers(true);
    pExecSQL(QStringLiteral("SELECT Acc.SP_Acc_RecomputeBalances(?)"), c);
    for (const char *table : Tables)
        pExecSQL(QStringLiteral("ANALYZE %1").arg(QLatin1String(table)));

    // The booklet: five pages of 60 boxes; on each, 36 account formulas of three lines (every fourth on the
    // comparison year), 12 sums of three formulas each (one subtracted; base elements), 6 references to the
    // sums of the page before, 3 constants and 3 decimals.
    const int report =
        fSqlValue(QStringLiteral("INSERT INTO Fin_Reports (CompanyID, ReportName, BaseCurrency, "
                                 "CurrentFiscalYear_RecNo, PreviousFiscalYear_RecNo, CurrentEndDate) "
                                 "VALUES (?, 'دفترچه', 1000000, ?::int + 1, ?, 14031230) RETURNING ReportID"),
                  {Company, previous, previous})
            .toInt();
    pExecSQL(QStringLiteral(
                 "INSERT INTO Fin_Pages (Company, ReportID, PageName, PageNo) SELECT ?, ?, 'صفحه ' || g, g "
                 "FROM generate_series(1, 5) g"),
             {Company, report});
    pExecSQL(
        QStringLiteral(
            "INSERT INTO Fin_Components (Company, PageID, cClassName, IsCompareYear, IsRadix, DataKind, "
            "cConstValue, cPercentValue, cHint) SELECT ?, p.PageID, 'THPanel', (k < 36 AND k % 4 = 3)::int, "
            "(k BETWEEN 36 AND 47)::int, CASE WHEN k < "
            "36 "
            "THEN 'F' WHEN k < 48 THEN 'S' WHEN k < 54 THEN 'R' ELSE CASE WHEN k % 2 = 0 THEN 'C' ELSE 'P' "
            "END "
            "END, CASE WHEN k >= 54 THEN p.PageNo * 1000000 + k END, CASE WHEN k >= 54 THEN k || '.25' END, "
            "p.PageNo || ':' || k FROM Fin_Pages p, generate_series(0, 59) k WHERE p.ReportID = ?"),
        {Company, report});
    const QString box =
        QStringLiteral("(SELECT c.ComponentID FROM Fin_Components c JOIN Fin_Pages p ON p.PageID = "
                       "c.PageID WHERE p.ReportID = %1 AND c.cHint = %2)")
            .arg(report);
    pExecSQL(
        QStringLiteral(
            "INSERT INTO Fin_Calculation (Company, ComponentID, CodeTotal, CodeMoein, CodeFormal, Add_Minus) "
            "SELECT ?, c.ComponentID, left(m.CodeMoein, 3), m.CodeMoein, CASE WHEN m.Formal <> '' THEN "
            "lpad((1 + (c.ComponentID * 13 + l) % 5000)::text, 6, '0') ELSE '' END, CASE WHEN l = 2 THEN -1 "
            "ELSE 1 END FROM Fin_Components c JOIN Fin_Pages p ON p.PageID = c.PageID, generate_series(0, 2) "
            "l, "
            "Tbl_Acc_DefineMoein m WHERE p.ReportID = ? AND c.DataKind = 'F' AND m.Company = ? AND m.RecNo = "
            "1000 + (c.ComponentID * 37 + l * 11) % 600"),
        {Company, report, Company});
    pExecSQL(QStringLiteral(
                 "INSERT INTO Fin_FormSum (Company, cSumResultID, cItemID, Add_Minus) SELECT ?, %1, %2, "
                 "CASE WHEN i = 2 THEN -1 ELSE 1 END FROM generate_series(1, 5) pg, generate_series(36, "
                 "47) k, generate_series(0, 2) i")
                 .arg(box.arg(QStringLiteral("pg || ':' || k")),
                      box.arg(QStringLiteral("pg || ':' || ((k - 36) * 3 + i)"))),
             {Company});
    pExecSQL(
        QStringLiteral(
            "UPDATE Fin_Components c SET Refrence_cID_Radix = %1 FROM Fin_Pages p WHERE p.PageID = "
            "c.PageID AND p.ReportID = ? AND c.DataKind = 'R'")
            .arg(box.arg(QStringLiteral("(CASE WHEN p.PageNo = 1 THEN 5 ELSE p.PageNo - 1 END) || ':' || "
                                        "(36 + (split_part(c.cHint, ':', 2)::int - 48))"))),
        {report});
    return report;
}

double fMs(const std::function<void()> &work)
{
    double best = 1e18;
    for (int run = 0; run < 3; ++run) {
        QElapsedTimer timer;
        timer.start();
        work();
        best = std::min(best, double(timer.nsecsElapsed()) / 1e6);
    }
    return best;
}
} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    if (!fOpenBenchDatabase()) return 1;
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    Company = fBenchCompany(Name);
    const int vouchers =
        qEnvironmentVariableIsSet("BENCH_VOUCHERS") ? qEnvironmentVariableIntValue("BENCH_VOUCHERS") : 250000;
    int status = 0;
    try {
        QElapsedTimer timer;
        timer.start();
        const int report = pGenerate(vouchers);
        std::printf(
            "generated %d + %d vouchers, %d + %d lines, a booklet of %s boxes in %.0f s\n", vouchers,
            vouchers / 10, vouchers * 4, vouchers / 10 * 4,
            qPrintable(fSqlValue(QStringLiteral("SELECT count(*) FROM Fin_Components c JOIN Fin_Pages p ON "
                                                "p.PageID = c.PageID WHERE p.ReportID = ?"),
                                 {report})),
            double(timer.elapsed()) / 1000);
        QList<int> boxes;
        for (const QString &id :
             fSqlValue(QStringLiteral("SELECT string_agg(c.ComponentID::text, ',') FROM "
                                      "Fin_Components c JOIN Fin_Pages p ON p.PageID = c.PageID "
                                      "WHERE p.ReportID = ?"),
                       {report})
                 .split(u','))
            boxes << id.toInt();
        int shown = 0;
        QStringList errors;
        {
            QElapsedTimer step;
            step.start();
            TFin_Evaluation e(report);
            const double read = step.nsecsElapsed() / 1e6;
            e.pLoadBalances();
            const double balances = step.nsecsElapsed() / 1e6 - read;
            for (int id : boxes)
                e.Calculation_Recursive(id);
            std::printf("one evaluation: booklet read %.1f ms, balances %.1f ms, boxes %.1f ms\n", read,
                        balances, step.nsecsElapsed() / 1e6 - read - balances);
        }
        const double evaluation = fMs([&] {
            TFin_Evaluation e(report);
            e.pLoadBalances();
            shown = 0;
            for (int id : boxes)
                shown += e.Calculation_Recursive(id) != u"-";
            errors = e.errors();
        });
        // The accounts the booklet's formula lines name, per year (a comparison box reads the year before):
        // the evaluation reads only their balances, and so do the bare reads below, by the accounts' keys.
        QVariant moeinCodes[2], formalCodes[2], moeinKeys[2], detailKeys[2];
        for (int compare : {0, 1}) {
            QSqlQuery q = fOpenQuery(
                QStringLiteral(
                    "SELECT coalesce(array_agg(DISTINCT l.CodeMoein), '{}')::text, "
                    "coalesce(array_agg(DISTINCT l.CodeFormal) FILTER (WHERE l.CodeFormal <> ''), "
                    "'{}')::text FROM Fin_Calculation l JOIN Fin_Components c ON c.ComponentID = "
                    "l.ComponentID JOIN Fin_Pages p ON p.PageID = c.PageID WHERE p.ReportID = ? AND "
                    "c.IsCompareYear = ?"),
                {report, compare});
            q.next();
            moeinCodes[compare] = q.value(0);
            formalCodes[compare] = q.value(1);
            moeinKeys[compare] =
                fSqlValue(QStringLiteral("SELECT coalesce(array_agg(m.RecNo), '{}')::text FROM "
                                         "Tbl_Acc_DefineMoein m WHERE m.Company = ? AND "
                                         "m.CodeMoein = ANY (?::text[])"),
                          {Company, moeinCodes[compare]});
            detailKeys[compare] =
                fSqlValue(QStringLiteral("SELECT coalesce(array_agg(DISTINCT f.RecNo), "
                                         "'{}')::text FROM View_Acc_ListFormal f WHERE "
                                         "f.Company = ? AND f.CodeFormal = ANY (?::text[])"),
                          {Company, formalCodes[compare]});
        }
        // The bare reads of the kept balances the four balance reads stand on, of the same accounts.
        const QString moein = QStringLiteral("SELECT b.RNMoein, sum(b.Debtor), sum(b.Creditor) FROM "
                                             "Acc.Tbl_MonthBalance b WHERE b.Company = $1 AND "
                                             "b.DocumentStateNo <> 1 AND b.Month <= $2 AND b.RNMoein = ANY "
                                             "($3::int[]) GROUP BY 1");
        const QString detail = QStringLiteral(
            "SELECT b.RNMoein, b.RNDetail, sum(b.Debtor), sum(b.Creditor) FROM Acc.Tbl_MonthDetailBalance b "
            "WHERE b.Company = $1 AND b.DetailKind = ANY ('{1,2,3,6,7,9,10,11,12,13}') AND b.DocumentStateNo "
            "<> 1 AND b.Month <= $2 AND b.RNMoein = ANY ($3::int[]) AND b.RNDetail = ANY ($4::int[]) GROUP "
            "BY "
            "1, 2");
        const std::pair<QString, QString> years[2] = {
            {QStringLiteral("1403/01/01"), QStringLiteral("1403/12/30")},
            {QStringLiteral("1402/01/01"), QStringLiteral("1402/12/29")}};
        double baseline = 0;
        for (int compare : {0, 1}) {
            const QString month = years[compare].second.left(7);
            const double m = fBestRunMs(QStringLiteral("SELECT count(x) FROM (%1) x").arg(moein),
                                        {Company, month, moeinKeys[compare]});
            const double d = fBestRunMs(QStringLiteral("SELECT count(x) FROM (%1) x").arg(detail),
                                        {Company, month, moeinKeys[compare], detailKeys[compare]});
            std::printf("bare GROUP BY of the named accounts to %s: Moein %.1f ms, detail %.1f ms\n",
                        qPrintable(month), m, d);
            baseline += m + d;
        }
        const double reads = fMs([&] {
            for (const QString &level : {QStringLiteral("Moein"), QStringLiteral("Formal")})
                for (int compare : {0, 1})
                    fSqlValue(QStringLiteral("SELECT count(x) FROM dbo.SP_Fin_AccountPerusal(?, ?, ?, ?, "
                                             "?::text[], ?::text[]) x"),
                              {Company, level, years[compare].first, years[compare].second,
                               moeinCodes[compare], formalCodes[compare]});
        });
        const double lines = fBestRunMs(
            QStringLiteral(
                "SELECT count(x) FROM (SELECT d.RNMoein, d.RNPersona, sum(d.Debtor), sum(d.Creditor) FROM "
                "Tbl_Acc_DetailDocumentAccounting d JOIN Tbl_Acc_HeadDocumentAccounting h ON h.Company = "
                "d.Company AND "
                "h.RecNo = d.RefRecNo WHERE d.Company = ? AND h.DocumentStateNo <> 1 GROUP BY 1, 2) x"),
            {Company}, 3);
        std::printf("the four balance reads of the evaluation: %.1f ms\n", reads);
        std::printf("evaluation of %lld boxes (%d with an amount): %.1f ms; bare GROUP BY of the named "
                    "accounts' kept "
                    "balances: %.1f "
                    "ms; ratio %.2f (aim 2 or less)\n",
                    qlonglong(boxes.size()), shown, evaluation, baseline, evaluation / baseline);
        std::printf("for comparison, the GROUP BY over both years' voucher lines: %.1f ms\n", lines);
        if (!errors.isEmpty()) std::printf("errors: %s\n", qPrintable(errors.join(QStringLiteral("; "))));
    } catch (const SqlError &e) {
        std::fprintf(stderr, "failed: %s\n", qPrintable(e.text));
        status = 1;
    }
    if (!qEnvironmentVariableIsSet("BENCH_KEEP")) pClean();
    return status;
}
