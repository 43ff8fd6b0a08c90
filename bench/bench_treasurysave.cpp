// One treasury save with many lines, and the kept movements' part of it, at 1,000, 4,000 and 16,000 lines: a
// cash receipt saved by Exr.SP_SaveDocument and committed, and the movements of its lines rewritten by
// Exr.SP_KeepTreasuryMoves (what the movements' trigger runs for the statement that wrote them), best of
// a few runs each, in one run. Aim: each grows in proportion to the lines (16 times the lines, about 16
// times the time), whatever the planner knew of the lines before the save. Then every line deleted in one
// statement (aim: about what saving them cost a line). Then small documents (5 lines, each committed) on one
// date, for one client and for eight at once, each into a box of its own: all eight cash receipts (one
// numbering series, kind and year), and half of them cash payments (two series); the saves of another series
// should not wait for the numbering (aim: eight clients of two series well above those of one). Other sizes:
// bench_treasurysave LINES LINES LINES.
// Works in a company of its own and removes it at the end.
// Needs a Tarvanel database and its installation role:
//   PGHOST=/path/to/socket PGUSER=tarvanel_install PGDATABASE=tarvanel build/bench/bench_treasurysave

#include "BenchSupport.h"

#include <QCoreApplication>
#include <cstdio>

namespace {
int Company = 0;
int Sizes[] = {1000, 4000, 16000};
const int Runs = 2;
const int Clients = 8;
const double Seconds = 3.0;

void pClean()
{
    pExecSQL(QStringLiteral("DELETE FROM Tbl_Exr_DetailAccounting WHERE Company = ?"), {Company});
    pExecSQL(QStringLiteral("DELETE FROM Tbl_Exr_DetailDocument WHERE Company = ?"), {Company});
    for (const char *table : {"Tbl_Exr_HeadDocument", "Tbl_Acc_StockCash", "Tbl_Acc_DefineCash", "Tbl_Acc_DefineValuta",
                              "Tbl_Main_DefineFiscalYear"})
        pExecSQL(QStringLiteral("DELETE FROM %1 WHERE Company = ?").arg(QLatin1String(table)), {Company});
    pExecSQL(QStringLiteral("DELETE FROM Tbl_Main_DefineCompany WHERE CompanyID = ?"), {Company});
}

void pGenerate()
{
    const QVariantList company{Company};
    pExecSQL(QStringLiteral("INSERT INTO Tbl_Main_DefineCompany (CompanyID, NameCompany) VALUES (?, "
                            "'bench treasury save')"),
             company);
    pExecSQL(QStringLiteral("INSERT INTO Tbl_Main_DefineFiscalYear (RecNo, Company, StartFiscalYear, "
                            "EndFiscalYear) VALUES (?, ?, '1403/01/01', '1403/12/30')"),
             {fFreeFiscalYearKey(), Company});
    pExecSQL(
        QStringLiteral("INSERT INTO Tbl_Acc_DefineValuta (Company, RecNo, CodeFormal, NameValuta, CodeValuta)"
                       " VALUES (?, 1, '0001', 'ريال', '1')"),
        company);
    pExecSQL(QStringLiteral("INSERT INTO Tbl_Acc_DefineCash (Company, RecNo, CodeCash, NameCash) SELECT ?, b, "
                            "'C' || b, 'صندوق ' || b FROM generate_series(1, ?) b"),
             {Company, Clients});
    pExecSQL(QStringLiteral("INSERT INTO Tbl_Acc_StockCash (Company, RecNo, RefCash, RefValuta, Num, RateValuta,"
                            " Stock, Active) SELECT ?, b, b, 1, 1000000000, 1, 1000000000, 1 FROM "
                            "generate_series(1, ?) b"),
             {Company, Clients});
}

// A cash receipt of the given lines, saved and committed; its document's number.
QString fSaveReceipt(int lines, int day)
{
    return fSqlValue(
        QStringLiteral(
            "SELECT RecNo FROM Exr.SP_SaveDocument(?, jsonb_build_object('fiscalyear', '1403/01/01', "
            "'indexdocument', 201, 'documentdate', '1403/' || lpad((1 + ? / 28)::text, 2, '0') || '/' || "
            "lpad((1 + ? % 28)::text, 2, '0'), 'codecash', 'C1'), (SELECT jsonb_agg(jsonb_build_object('num', "
            "1000 + g, 'drnvaluta', 1, 'des', 'دریافت ' || g)) FROM generate_series(1, ?) g), NULL)"),
        {Company, day, day, lines});
}
// Small documents a second: each client saves 5-line documents into its own box (C1, C2...), a cash payment
// (202) where payments is set and the client's number is odd, else a cash receipt (201), each committed.
double fSmallPerSecond(int clients, bool payments)
{
    const BenchWork save = [payments](const QSqlDatabase &db, int client) {
        const PgResult r = fExecParams(
            db,
            QStringLiteral("SELECT RecNo FROM Exr.SP_SaveDocument(?, jsonb_build_object('fiscalyear', "
                           "'1403/01/01', 'indexdocument', ?::integer, 'documentdate', '1403/12/01', 'codecash', ?::text), "
                           "(SELECT jsonb_agg(jsonb_build_object('num', 10 + g, 'drnvaluta', 1, 'des', 'ردیف ' "
                           "|| g)) FROM generate_series(1, 5) g), NULL)"),
            {Company, payments && client % 2 ? 202 : 201, QStringLiteral("C%1").arg(client + 1)});
        if (!r.ok()) throw SqlError(r.error());
        return 1;
    };
    // A few saves before the clock, so that each connection holds its key blocks.
    const BenchWork warm = [&save](const QSqlDatabase &db, int client) {
        for (int i = 0; i < 3; ++i)
            save(db, client);
        return 0;
    };
    return fUnitsPerSecond(clients, Seconds, save, warm);
}
} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    for (int i = 1; i < argc && i <= 3; ++i)
        Sizes[i - 1] = QString::fromLocal8Bit(argv[i]).toInt();
    if (!fOpenBenchDatabase()) return 1;
    Company = fBenchCompany(QStringLiteral("bench treasury save"));
    try {
        pClean();
        pGenerate();
        double save[3], moves[3];
        int day = 0;
        for (int s = 0; s < 3; ++s) {
            const int lines = Sizes[s];
            save[s] = moves[s] = 1e12;
            for (int run = 0; run < Runs; ++run) {
                QElapsedTimer timer;
                timer.start();
                const QString recNo = fSaveReceipt(lines, day++);
                save[s] = std::min(save[s], timer.nsecsElapsed() / 1e6);
                moves[s] = std::min(
                    moves[s], fBestRunMs(QStringLiteral("SELECT Exr.SP_KeepTreasuryMoves(?, ARRAY(SELECT "
                                                        "d.DRecNo FROM Tbl_Exr_DetailDocument d WHERE "
                                                        "d.Company = ? AND d.RefRecNo = ?), '{}', '{}', '{}')"),
                                         {Company, Company, recNo.toInt()}, 1));
            }
        }
        for (int s = 0; s < 3; ++s)
            std::printf("lines %5d: save %8.1f ms (%.3f ms a line), movements %7.1f ms (%.3f ms a line)\n",
                        Sizes[s], save[s], save[s] / Sizes[s], moves[s], moves[s] / Sizes[s]);
        std::printf("%d to %d lines (%.0f times): save %.1f times, movements %.1f times (aim: about as many)\n",
                    Sizes[0], Sizes[2], double(Sizes[2]) / Sizes[0], save[2] / save[0], moves[2] / moves[0]);
        // Every line of the run taken out in one statement, as a clean-up or a year's removal does: about
        // what writing them cost.
        const int written = Runs * (Sizes[0] + Sizes[1] + Sizes[2]);
        const double removed = fBestRunMs(
            QStringLiteral("DELETE FROM Tbl_Exr_DetailDocument WHERE Company = ?"), {Company}, 1);
        std::printf("%d lines deleted in one statement: %.1f ms (%.3f ms a line)\n", written, removed,
                    removed / written);
        const double one = fSmallPerSecond(1, false);
        const double oneKind = fSmallPerSecond(Clients, false);
        const double twoKinds = fSmallPerSecond(Clients, true);
        std::printf("5-line documents: 1 client %.0f/s; %d clients, one series %.0f/s (%.2f times one client), "
                    "two series %.0f/s (%.2f times one client)\n",
                    one, Clients, oneKind, oneKind / one, twoKinds, twoKinds / one);
        if (qEnvironmentVariableIsEmpty("TARVANEL_BENCH_KEEP")) pClean();
    } catch (const SqlError &e) {
        std::fprintf(stderr, "%s\n", qPrintable(e.text));
        pClean();
        return 1;
    }
    return 0;
}
