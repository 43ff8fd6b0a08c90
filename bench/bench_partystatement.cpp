// One trading party's statement of a year with 50,000 lines (45,000 sale invoices, 4,000 returns and 1,000
// voucher lines on its customer group's ledger), among 200 other customers' 50,000 invoices, opened as the
// statement's turnover window opens it: the first screen of Sal.SP_CustomerStatement (the lines up to the
// date of the party's 200th document or voucher line, each with its balance), then the balance totals over
// every line, which the window reads once the screen shows, as a user's own role with the statement's right,
// the amounts right and its process. Also every line at once, the statement summary of all parties, the
// account report's lines of the party and the statement down to document rows. Prints the best of five of
// each (aim for the first screen: 100 ms), the statement's against one plain query of the party's lines
// with their running balance over the same tables (the floor), and whether the first screen's balances are
// those of the whole statement and the last running balance equals the party's summary row. Another size:
// bench_partystatement LINES [keep]. Works in a company and a role of its own and removes them at the end.
// Needs a Tarvanel database and its installation role:
//   PGHOST=/path/to/socket PGUSER=tarvanel_install PGDATABASE=tarvanel build/bench/bench_partystatement

#include "BenchSupport.h"

#include "data/DataSet.h"

#include <QCoreApplication>
#include <QSqlError>
#include <QSqlQuery>
#include <QUuid>
#include <cstdio>

namespace {
BenchCompany Bench{QStringLiteral("محک صورت وضعیت"), QStringLiteral("bench_statement_user")};
int &Company = Bench.company;
const int User = Bench.user;

const QString Switches = QStringLiteral(
    "SELECT Main.SP_SwitchRule(r, true) FROM unnest(ARRAY['Sal.DeleteConfirmed', 'Sal.CancelConfirm', "
    "'Sal.TakeBackPosting', 'Sal.Posting']) r");

void pClean()
{
    // A group's subgroups go before it.
    Bench.clear(Switches,
                       QStringLiteral("DELETE FROM Tbl_Acc_DetailDocumentAccounting WHERE Company = %1;"
                                      "DELETE FROM Tbl_Acc_HeadDocumentAccounting WHERE Company = %1;"
                                      "DELETE FROM Sal.Tbl_GroupCustomerDetail WHERE Company = %1;"
                                      "DELETE FROM Sal.Tbl_GroupCustomer WHERE Company = %1 AND RNChild <> 0"),
                       {"Sal.Tbl_DetailDocument", "Sal.Tbl_HeadDocument", "Sal.Tbl_ProcessAccess",
                        "Sal.Tbl_DefineGroupMoein", "Sal.Tbl_GroupCustomer", "Sal.Tbl_DefineForm",
                        "Sal.Tbl_DefineProcess", "Sal.Tbl_DefineCustomer", "Tbl_Acc_DefineMoein",
                        "Tbl_Acc_DefinePersona", "Tbl_Main_DefineFiscalYear", "Tbl_Main_DefineAccessUser",
                        "Tbl_Main_DefineUser"});
}

// Party 1001 (customer 1) has documents 1..lines-1000 (every eleventh a return) and 1,000 voucher lines; the
// other customers 2..201 share as many invoices again. One row a document, 1000.4 × (1 + n % 9).
void pCreateYear(int lines)
{
    const QString c = QString::number(Company);
    const int documents = lines - 1000;
    pMakeBenchYear1403(Company);
    pBenchRun(QStringLiteral(
             "INSERT INTO Tbl_Acc_DefinePersona (Company, RecNo, CodePersona, NamePersona) "
             "SELECT %1, 1000 + i, 'P' || i, 'خریدار ' || i FROM generate_series(1, 201) i;"
             "INSERT INTO Sal.Tbl_DefineCustomer (Company, RecNo, CustomerCode, IsActive, RefFormal) "
             "SELECT %1, i, lpad(i::text, 4, '0'), 1, 1000 + i FROM generate_series(1, 201) i;"
             "INSERT INTO Tbl_Acc_DefineMoein (Company, RecNo, CodeMoein, NameMoein) VALUES "
             "(%1, 950, '9500', 'حساب مشتریان'), (%1, 951, '9510', 'فروش');"
             "INSERT INTO Sal.Tbl_GroupCustomer (Company, RecNo, GroupName, IndexKind, RNChild, GroupCode, "
             "RefMoein2) VALUES (%1, 1, 'همه', 1, 0, '', NULL), (%1, 2, 'عمده', 1, 1, '01', 950);"
             "INSERT INTO Sal.Tbl_GroupCustomerDetail (Company, RecNo, RefGroup, RefCustomer) "
             "SELECT %1, i, 2, i FROM generate_series(1, 201) i;"
             "INSERT INTO Sal.Tbl_DefineForm (Company, RecNo, FormCode, FormName, IndexKind, IndexSpecial) "
             "VALUES (%1, 20, '20', 'فاکتور', 3001, 2), (%1, 21, '21', 'برگشت', 3002, 3);"
             "INSERT INTO Sal.Tbl_DefineProcess (Company, RecNo, ProcessCode, ProcessName, IsActive) "
             "VALUES (%1, 1, 'P1', 'فروش', 1);"
             "INSERT INTO Tbl_Acc_HeadDocumentAccounting (Company, RecNo, FiscalYear, DocumentNo, AdvertNo, "
             "DocumentDate, DaysNo, DocumentStateNo, CodeDocumentSpecies, IssuantID) SELECT %1, n, '1403/01/01', "
             "n, n, '1403/' || lpad((1 + n % 12)::text, 2, '0') || '/' || lpad((1 + n % 28)::text, 2, '0'), n, "
             "2, 100, %2 FROM generate_series(1, 1000) n;"
             "INSERT INTO Tbl_Acc_DetailDocumentAccounting (Company, DRecNo, RefRecNo, RNMoein, RNPersona, "
             "Debtor, Creditor) SELECT %1, n * 2 + k, n, CASE k WHEN 0 THEN 950 ELSE 951 END, "
             "CASE k WHEN 0 THEN 1001 END, CASE k WHEN 0 THEN 0 ELSE 700 END, CASE k WHEN 0 THEN 700 ELSE 0 "
             "END FROM generate_series(1, 1000) n, generate_series(0, 1) k")
             .arg(c)
             .arg(User));
    for (int first = 1; first <= 2 * documents; first += 2000) {
        pBenchRun(QStringLiteral("BEGIN"));
        pBenchRun(Switches);
        const int last = std::min(first + 1999, 2 * documents);
        const QString series = QStringLiteral("%1, %2").arg(first).arg(last);
        pBenchRun(
            QStringLiteral(
                "INSERT INTO Sal.Tbl_HeadDocument (Company, RecNo, FiscalYear, DocumentNo, IndexDocument, "
                "DocumentDate, RefForm, RefProcess, RefCustomer, IndexStatus, IssuantID, SumTot) "
                "SELECT %1, n, '1403/01/01', n, CASE WHEN n % 11 = 0 THEN 3002 ELSE 3001 END, "
                "'1403/' || lpad((1 + n % 12)::text, 2, '0') || '/' || lpad((1 + n / 12 % 28)::text, 2, "
                "'0'), "
                "CASE WHEN n % 11 = 0 THEN 21 ELSE 20 END, 1, CASE WHEN n <= %3 THEN 1 ELSE 2 + n % 200 END, "
                "1, 1, 1000.4 * (1 + n % 9) FROM generate_series(%2) n;"
                "INSERT INTO Sal.Tbl_DetailDocument (Company, DRecNo, RefRecNo, Row, KindOfService, "
                "RNObject, "
                "RNScruple, Qty, PriQty, Rate, DIndexStatus) SELECT %1, n, n, 1, 2, 1, 101, 1, 1, "
                "1000.4 * (1 + n % 9), 1 FROM generate_series(%2) n")
                .arg(c, series)
                .arg(documents));
        pBenchRun(QStringLiteral("COMMIT"));
    }
    for (const char *table : {"Sal.Tbl_HeadDocument", "Sal.Tbl_DetailDocument", "Sal.Tbl_DefineCustomer",
                              "Tbl_Acc_HeadDocumentAccounting", "Tbl_Acc_DetailDocumentAccounting"})
        pBenchRun(QStringLiteral("VACUUM ANALYZE %1").arg(QLatin1String(table)));
}

void pCreateUser()
{
    Bench.openUser(QStringLiteral("INSERT INTO Tbl_Main_DefineAccessUser (Company, UserID, StateIndex) VALUES (%1, %2, 3201), "
             "(%1, %2, 3341), (%1, %2, 3200);"
             "INSERT INTO Sal.Tbl_ProcessAccess (Company, RecNo, RefProcess, RefForm, RefUser, IsView) "
             "VALUES (%1, 1, 1, 20, %2, 1), (%1, 2, 1, 21, %2, 1);"
             "INSERT INTO Sal.Tbl_DefineGroupMoein (Company, RNMoein) VALUES (%1, 950)"), QStringLiteral("the user's connection"));
}

// The turnover window's first screen: the lines up to the date the server chooses for a screen, read whole.
double fFirstScreen(const QString &sql, const QVariantList &values, DataSet &rows)
{
    double best = 1e12;
    for (int i = 0; i < 5; ++i) {
        QElapsedTimer timer;
        timer.start();
        rows.close();
        rows.setSql(sql, values);
        try {
            rows.open();
        } catch (const SqlError &e) {
            pBenchFail(QStringLiteral("the first screen"), e.text);
        }
        best = std::min(best, timer.nsecsElapsed() / 1e6);
    }
    return best;
}

double fBestOn(const QString &sql, const QVariantList &values)
{
    double best = 1e12;
    for (int i = 0; i < 5; ++i) {
        QElapsedTimer timer;
        timer.start();
        const PgResult r = fExecParams(QSqlDatabase::database(Bench.connection), sql, values);
        if (!r.ok()) pBenchFail(sql.left(80), r.error());
        best = std::min(best, timer.nsecsElapsed() / 1e6);
    }
    return best;
}
} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const int lines = fBenchSize(argc, argv, 50000);
    if (!Bench.open(pClean)) return 1;
    const double made = fSecondsOf([&] {
        pCreateYear(lines);
        pCreateUser();
    });
    std::printf("a party of %d statement lines among %d other invoices made in %.1f s\n", lines, lines - 1000,
                made);
    const QVariantList period{1001, QStringLiteral("1403/01/01"), QStringLiteral("1403/12/30")};
    const QString statement = QStringLiteral(
        "SELECT * FROM Sal.SP_CustomerStatement(?, ?, ?, 2, false, '{1,2,3,4,5,6,7,8,9,10}'::integer[])");
    DataSet screen(nullptr, Bench.connection);
    const double first = fFirstScreen(
        QStringLiteral("SELECT * FROM Sal.SP_CustomerStatement(?, ?, ?, 2, false, "
                       "'{1,2,3,4,5,6,7,8,9,10}'::integer[], '{}'::integer[], NULL, 200)"),
        period, screen);
    const QString count = fBenchExact(
        QStringLiteral("SELECT count(*) FROM Sal.SP_CustomerStatement(1001, '1403/01/01', '1403/12/30', "
                       "2, false, '{1,2,3,4,5,6,7,8,9,10}')"),
        Bench.connection);
    std::printf("statement first screen (%d of %s lines, read whole): %.1f ms (aim 100)\n", screen.recordCount(),
                qPrintable(count), first);
    // The screen's balances are those of the same lines in the whole statement.
    const int last = screen.recordCount();
    const QString whole = fBenchExact(
        QStringLiteral("SELECT concat(s.Seq, ' ', s.DebrisDebtor, ' ', s.DebrisCreditor) FROM "
                       "Sal.SP_CustomerStatement(1001, '1403/01/01', '1403/12/30', 2, false, "
                       "'{1,2,3,4,5,6,7,8,9,10}') s WHERE s.Seq = %1")
            .arg(last),
        Bench.connection);
    const QString shown = QStringLiteral("%1 %2 %3").arg(screen.valueAt(last - 1, QStringLiteral("Seq")).toString(),
                                                        screen.valueAt(last - 1, QStringLiteral("DebrisDebtor")).toString(),
                                                        screen.valueAt(last - 1, QStringLiteral("DebrisCreditor")).toString());
    const bool screenSame = shown == whole;
    std::printf("the screen's last balance %s, the whole statement's %s: %s\n", qPrintable(shown), qPrintable(whole),
                screenSame ? "equal" : "DIFFERENT");
    const QString totalsSql = QStringLiteral(
        "SELECT * FROM Sal.SP_CustomerStatementTotals(?, ?, ?, 2, false, '{1,2,3,4,5,6,7,8,9,10}'::integer[])");
    std::printf("the balance totals after the screen: %.1f ms\n", fBestOn(totalsSql, period));
    const QString balance = fBenchExact(QStringLiteral("SELECT round(coalesce(sum(s.Debtor), 0), 0) - "
                                                  "round(coalesce(sum(s.Creditor), 0), 0) FROM Sal.SP_CustomerStatement("
                                                  "1001, '1403/01/01', '1403/12/30', 2, false, "
                                                  "'{1,2,3,4,5,6,7,8,9,10}') s"),
                                   Bench.connection);
    const QString totals =
        fBenchExact(QStringLiteral("SELECT round(Remain, 0) FROM Sal.SP_CustomerStatementTotals(1001, '1403/01/01', "
                              "'1403/12/30', 2, false, '{1,2,3,4,5,6,7,8,9,10}')"),
               Bench.connection);
    const double all = fBestOn(statement, period);
    // The floor: the party's documents and voucher lines of the period with their running balance, in one
    // plain query over the same tables.
    const QString plainSql =
        QStringLiteral(
            "SELECT l.*, sum(l.Debtor - l.Creditor) OVER (ORDER BY l.DocumentDate, l.Kind, l.RecNo) FROM ("
            "SELECT h.DocumentDate, 1 AS Kind, h.RecNo, CASE WHEN h.IndexDocument = 3001 THEN h.SumTot ELSE "
            "0 END "
            "AS Debtor, CASE WHEN h.IndexDocument = 3002 THEN h.SumTot ELSE 0 END AS Creditor FROM "
            "Sal.Tbl_HeadDocument h WHERE h.Company = %1 AND h.RefCustomer = 1 AND h.DocumentDate BETWEEN "
            "'1403/01/01' AND '1403/12/30' UNION ALL SELECT a.DocumentDate, 2, d.DRecNo, d.Debtor, "
            "d.Creditor "
            "FROM Tbl_Acc_DetailDocumentAccounting d JOIN Tbl_Acc_HeadDocumentAccounting a ON a.Company = "
            "d.Company AND a.RecNo = d.RefRecNo WHERE d.Company = %1 AND d.RNPersona = 1001 AND d.RNMoein = "
            "950 "
            "AND a.DocumentDate BETWEEN '1403/01/01' AND '1403/12/30') l")
            .arg(Company);
    const double plain = fBestRunMs(plainSql);
    const double plainScreen =
        fBestRunMs(plainSql + QStringLiteral(" ORDER BY l.DocumentDate, l.Kind, l.RecNo LIMIT 200"));
    std::printf("statement, every line at once: %.1f ms; one plain query of the lines with their balance "
                "%.1f ms (= 1): %.2f\n",
                all, plain, all / plain);
    std::printf("first screen against the plain query's first 200 lines (%.1f ms): %.2f\n", plainScreen,
                first / plainScreen);
    const QString summarySql = QStringLiteral(
        "SELECT * FROM Sal.SP_CustomersStatement('1403/01/01', '1403/12/30', 0, 0, 1, 2, true, "
        "'{1,2,3,4,5,6,7,8,9,10}')");
    std::printf(
        "statement summary of %s parties: %.1f ms\n",
        qPrintable(fBenchExact(QStringLiteral("SELECT count(*) FROM (") + summarySql + QStringLiteral(") s"),
                          Bench.connection)),
        fBestOn(summarySql, {}));
    const QString row = fBenchExact(QStringLiteral("SELECT round(SumRemain, 0) FROM (") + summarySql +
                                   QStringLiteral(") s WHERE RecNo = 1001"),
                               Bench.connection);
    std::printf("details down to document rows: %.1f ms\n",
                fBestOn(QStringLiteral("SELECT * FROM Sal.SP_CustomerStatementDetails(?, ?, ?, 2, false, "
                                       "'{1,2,3,4,5,6,7,8,9,10}'::integer[])"),
                        period));
    std::printf("account report lines of the party: %.1f ms\n",
                fBestOn(QStringLiteral("SELECT * FROM Sal.SP_CustomerAccount(?, ?, ?)"), period));
    const bool same = balance == row && totals == row && screenSame;
    std::printf("running balance %s, totals %s, summary row %s: %s\n", qPrintable(balance), qPrintable(totals),
                qPrintable(row), same ? "equal" : "DIFFERENT");
    Bench.close(argc > 2 && QString::fromLocal8Bit(argv[2]) == QStringLiteral("keep"), pClean, true);
    return same ? 0 : 1;
}
