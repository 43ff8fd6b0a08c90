// Service purchase posting: 2,000 priced service purchases of 3 rows (20 services, each with its purchase
// account; VAT and duty on every row, prepayment on some) posted into one voucher by the posting run as the
// window calls it (dbo.SP_Buy_BuildPosting with the lines grouped by account, then dbo.SP_Buy_SendPosting in
// a transaction), against a reference that does the same work in one statement: the same grouped lines built
// straight from the price rows and the maps (purchases, VAT, duty and creditors by account; prepayments,
// which the grouping keeps apart, a line each), saved through the ledger's own save
// (Acc.SP_SendAndSaveDocument) with the same source documents (the price rows), and the same rows marked as
// the send writes them back, into logged copies of the three tables with their indexes and no triggers:
// each price row's voucher (AdvertNo), each row's posted state and voucher (DIndexState 5, RNAccounting)
// and each document's posted state (IndexState 5). The run's further work is its rules: the build's staging
// and checks, the send's locks, rights and checks that the build still holds, the voucher's species, and the
// three tables' triggers and history on the marks. Prints both times and the ratio (aim: within 2), whether
// the posted voucher's sums by account equal the reference's and whether both marked as many rows; and, for
// this release, the ratio to the reference before, which marked nothing. Other sizes: bench_buyvoucher
// DOCUMENTS ROWS (at most 2,000 documents: one voucher).
// Works in a company of its own and removes it at the end.
// Needs a Tarvanel database and its installation role:
//   PGHOST=/path/to/socket PGUSER=tarvanel_install PGDATABASE=tarvanel build/bench/bench_buyvoucher

#include "BenchSupport.h"

#include <QCoreApplication>
#include <QSqlError>
#include <QSqlQuery>
#include <cstdio>

namespace {
const QString Name = QStringLiteral("محک صدور سند خرید خدمات");
int Company = 0;

// The reference's logged copies of the tables the send marks.
const BenchCopies Copies = {{"bench_buy_prices", "Tbl_Buy_DetailPrice"},
                            {"bench_buy_rows", "Tbl_Buy_DetailDocument"},
                            {"bench_buy_heads", "Tbl_Buy_HeadDocument"}};

// The text as one message: its statements in one transaction (the rules' switches hold for it).
void pRun(const QString &sql)
{
    QSqlQuery q(QSqlDatabase::database(Connection::Main, false));
    if (!q.exec(sql)) pBenchStop(sql.left(60), q);
}

// The bench company's vouchers, taken back through the ledger's own deletion.
void pDeleteVouchers()
{
    pRun(
        QStringLiteral("SELECT count(*) FROM Tbl_Acc_HeadDocumentAccounting h, "
                       "LATERAL Acc.SP_DeleteDocumentAccounting(h.Company, 0, h.AdvertNo, h.FiscalYear, 4) r "
                       "WHERE h.Company = %1")
            .arg(Company));
}

void pClean()
{
    pDropBenchCopies(Copies);
    pDeleteVouchers();
    const QString c = QString::number(Company);
    // As the steps that may: posted and priced documents back to temporary, then gone with their rows.
    pRun(QStringLiteral("BEGIN; SELECT Main.SP_SwitchRule(r, true) FROM unnest(ARRAY['Buy.Pricing', "
                        "'Buy.Posting', 'Buy.ServiceCancelConfirm']) r;"
                        "UPDATE Tbl_Buy_HeadDocument SET IndexState = 1 WHERE Company = %1;"
                        "DELETE FROM Tbl_Buy_HeadDocument WHERE Company = %1; COMMIT")
             .arg(c));
    for (const char *table :
         {"Tbl_Clr_CellarKindMoein", "Tbl_Clr_DefineFixMoein", "Sal.Tbl_DefineService", "Tbl_Acc_DefineMoein",
          "Tbl_Acc_DefinePersona", "Tbl_Main_FiscalYearNumber", "Tbl_Main_DocumentNumber",
          "Tbl_Main_DefineFiscalYear", "Tbl_Clr_TempAccounting", "Clr.Tbl_TempAccountingRaw",
          "Tbl_Buy_TempAccountingPrice", "Tbl_Buy_TempAccountingDocument"})
        pRun(QStringLiteral("DELETE FROM %1 WHERE Company = %2").arg(QLatin1String(table)).arg(Company));
}

void pCreateMonth(int documents, int rows)
{
    const QString c = QString::number(Company);
    pRun(QStringLiteral("INSERT INTO Tbl_Main_DefineFiscalYear (RecNo, Company, FiscalYear, StartFiscalYear, "
                        "EndFiscalYear) VALUES (%1, %2, '1403', '1403/01/01', '1403/12/29')")
             .arg(fFreeFiscalYearKey())
             .arg(Company));
    // Accounts 1-20 the services' purchases, 21-25 the rows' creditors, 26 VAT, 27 duty, 28 prepayment.
    pRun(
        QStringLiteral(
            "INSERT INTO Tbl_Main_FiscalYearNumber (Company, RecNo, StartFiscalYear, Automatic, "
            "StartNumber, EndNumber) VALUES (%1, 1, '1403/01/01', 1, 1, 999999);"
            "INSERT INTO Tbl_Main_DocumentNumber (Company, RecNo, IndexDocument) VALUES (%1, 1, 400);"
            "INSERT INTO Tbl_Acc_DefineMoein (Company, RecNo, CodeMoein, NameMoein, Formal, Active) "
            "SELECT %1, i, (2000 + i)::text, 'معین ' || i, '', 1 FROM generate_series(1, 28) i;"
            "INSERT INTO Tbl_Acc_DefinePersona (Company, RecNo, CodePersona, NamePersona) VALUES (%1, 7, "
            "'7', "
            "'پیمانکار محک');"
            "INSERT INTO Sal.Tbl_DefineService (Company, RecNo, ServiceCode, ServiceName, RNScruple, Active) "
            "SELECT %1, s, 'B' || s, 'خدمت محک ' || s, 101, 1 FROM generate_series(1, 20) s;"
            "INSERT INTO Tbl_Clr_CellarKindMoein (RecNo, Company, KindOfService, RNService, RNMoein1, "
            "RNMoein3) "
            "SELECT s, %1, 2, s, s, 28 FROM generate_series(1, 20) s;"
            "INSERT INTO Tbl_Clr_DefineFixMoein (Company, RecNo, NameFix, RNMoein) VALUES (%1, 5, 'مالیات', "
            "26), "
            "(%1, 6, 'عوارض', 27)")
            .arg(c));
    // Documents n (external purchases and fixed-asset costs) over the month's days, priced, rows n*10+r,
    // each with its actual price n*100+r.
    pRun(QStringLiteral(
             "BEGIN; SELECT Main.SP_SwitchRule('Buy.Pricing', true);"
             "INSERT INTO Tbl_Buy_HeadDocument (RecNo, Company, FiscalYear, IndexDocument, DocumentNo, "
             "DocumentDate, RNFormal, IndexState, IssuantID) SELECT n, %1, '1403/01/01', CASE WHEN n % 2 = 0 "
             "THEN 1014 ELSE 1017 END, n, '1403/02/' || lpad((1 + n % 28)::text, 2, '0'), 7, 3, 0 FROM "
             "generate_series(1, %2) n;"
             "INSERT INTO Tbl_Buy_DetailDocument (DRecNo, RefRecNo, Company, Row, RNService, Value, "
             "DIndexState, "
             "AccRNMoein, DIndexDocument) SELECT n * 10 + r, n, %1, r, 1 + (n * 7 + r) % 20, 1, 3, 21 + (n + "
             "r) "
             "% 5, 0 FROM generate_series(1, %2) n, generate_series(1, %3) r;"
             "INSERT INTO Tbl_Buy_DetailPrice (RecNo, Company, RefRecNo, IndexKind, SumTot, RialTax, "
             "RialToll, "
             "Prepayment) SELECT d.DRecNo * 10, d.Company, d.DRecNo, 2, 1000 + (d.DRecNo * 7919) % 100000, "
             "(d.DRecNo * 7919) % 9000, (d.DRecNo * 13) % 1000, CASE WHEN d.DRecNo % 3 = 0 THEN 500 ELSE 0 "
             "END "
             "FROM Tbl_Buy_DetailDocument d WHERE d.Company = %1; COMMIT")
             .arg(c)
             .arg(documents)
             .arg(rows));
    for (const char *table : {"Tbl_Buy_HeadDocument", "Tbl_Buy_DetailDocument", "Tbl_Buy_DetailPrice",
                              "Tbl_Clr_CellarKindMoein", "Sal.Tbl_DefineService", "Tbl_Acc_DefineMoein"})
        pRun(QStringLiteral("VACUUM ANALYZE %1").arg(QLatin1String(table)));
}

double fSeconds(const std::function<void()> &work)
{
    QElapsedTimer timer;
    timer.start();
    work();
    return timer.nsecsElapsed() / 1e9;
}

// The ledger's sums by account of the bench company's vouchers.
QString fVoucherSums()
{
    return fBenchExact(
        QStringLiteral("SELECT coalesce(string_agg(format('%s:%s:%s', m, d, c), ' ' ORDER BY m), '') "
                       "FROM (SELECT l.RNMoein AS m, sum(l.Debtor) AS d, sum(l.Creditor) AS c FROM "
                       "Tbl_Acc_DetailDocumentAccounting l WHERE l.Company = %1 GROUP BY l.RNMoein) s")
            .arg(Company));
}
} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const int documents = std::min(argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 2000, 2000);
    const int rows = argc > 2 ? QString::fromLocal8Bit(argv[2]).toInt() : 3;
    if (!fOpenBenchDatabase()) return 1;
    Company = fBenchCompany(Name);
    if (fSqlIsEmpty(QStringLiteral("SELECT 1 FROM Tbl_Main_DefineCompany WHERE CompanyID = ?"), {Company}))
        pExecSQL(QStringLiteral("INSERT INTO Tbl_Main_DefineCompany (CompanyID, NameCompany) VALUES (?, ?)"),
                 {Company, Name});
    pClean();
    pCreateMonth(documents, rows);
    const QString c = QString::number(Company);

    // The save of the lines grouped by account and side, one query from the price rows and the maps, its
    // source documents of the kind given.
    const auto save = [&](int kind) {
        return QStringLiteral(
                   "SELECT AdvertNo FROM Acc.SP_SendAndSaveDocument(%1, '1403/01/01', '1403/02/28', 0, "
                   "118, "
                   "0, 1, 0, 'محک', 1, (SELECT jsonb_agg(jsonb_build_object('RecNo', p.RecNo, 'Kind', %2)) "
                   "FROM "
                   "Tbl_Buy_DetailPrice p WHERE p.Company = %1), (SELECT "
                   "jsonb_agg(jsonb_build_object('RNMoein', m, "
                   "'Debtor', d, 'Creditor', c, 'Des', 'محک')) FROM (SELECT m, sum(d) AS d, sum(c) AS c FROM "
                   "(SELECT x.m, x.d, x.c, x.k FROM Tbl_Buy_DetailDocument r JOIN Tbl_Buy_DetailPrice p ON "
                   "p.Company = "
                   "r.Company AND p.RefRecNo = r.DRecNo JOIN Tbl_Clr_CellarKindMoein k ON k.Company = "
                   "r.Company "
                   "AND "
                   "k.KindOfService = 2 AND k.RNService = r.RNService CROSS JOIN LATERAL (VALUES "
                   "(k.RNMoein1, "
                   "round(p.Tot), 0::numeric, NULL::integer), (26, round(p.RialTax), 0, NULL), (27, "
                   "round(p.RialToll), 0, NULL), (r.AccRNMoein, 0, round(p.Tot) - round(p.Prepayment) + "
                   "round(p.RialTax) + round(p.RialToll), NULL), (k.RNMoein3, 0, round(p.Prepayment), "
                   "p.RecNo)) "
                   "x(m, d, c, k) WHERE r.Company = %1 AND (x.d <> 0 OR x.c <> 0)) l GROUP BY m, d > 0, k) "
                   "s))")
            .arg(c)
            .arg(kind);
    };
    // The reference: the save with the price rows as its sources, and the send's marks in the copies.
    const auto reference = [&] {
        pRun(QStringLiteral(
                 "BEGIN; WITH v AS (%1), "
                 "prices AS (UPDATE bench_buy_prices p SET AdvertNo = v.AdvertNo FROM v WHERE p.Company = %2 "
                 "AND p.Tot <> 0), "
                 "docrows AS (UPDATE bench_buy_rows d SET DIndexState = 5, RNAccounting = v.AdvertNo FROM v "
                 "WHERE d.Company = %2) "
                 "UPDATE bench_buy_heads h SET IndexState = 5 FROM v WHERE h.Company = %2; COMMIT")
                 .arg(save(1), c));
    };
    // The reference before: the save alone, its sources of a kind of their own.
    const auto before = [&] { pRun(QStringLiteral("BEGIN; %1; COMMIT").arg(save(9))); };
    // "keep": the month stays for a look at the plans.
    if (argc > 3 && QString::fromLocal8Bit(argv[3]) == QStringLiteral("keep")) return 0;
    const double old = fSeconds(before);
    pDeleteVouchers();
    pMakeBenchCopies(Copies, Company);
    const double baseline = fSeconds(reference);
    const QString expected = fVoucherSums();
    const QString referenceMarked =
        fBenchPostedMarks("bench_buy_prices", "bench_buy_rows", "bench_buy_heads", Company);
    pDeleteVouchers();

    double building = 0;
    const auto post = [&] {
        QElapsedTimer build;
        build.start();
        fBenchExact(
            QStringLiteral("SELECT SumDebtor FROM dbo.SP_Buy_BuildPosting(%1, (SELECT array_agg(n) FROM "
                           "generate_series(1, %2) n), NULL, 4, 1, 1, 1, 0)")
                .arg(c)
                .arg(documents));
        building = build.nsecsElapsed() / 1e9;
        pRun(QStringLiteral(
                 "BEGIN; SELECT AdvertNo FROM dbo.SP_Buy_SendPosting(%1, '1403/02/28', 'خرید خدمات', "
                 "0, 1, 1); COMMIT")
                 .arg(c));
    };
    const double run = fSeconds(post);
    const QString posted = fVoucherSums();
    const QString left =
        fBenchExact(QStringLiteral("SELECT count(*) FROM Tbl_Buy_DetailPrice WHERE Company = %1 AND "
                                   "AdvertNo IS NULL")
                        .arg(c));
    const QString runMarked =
        fBenchPostedMarks("Tbl_Buy_DetailPrice", "Tbl_Buy_DetailDocument", "Tbl_Buy_HeadDocument", Company);
    std::printf("%d documents x %d rows: reference (grouped query, ledger save, rows marked) %.3f s (= 1); "
                "posting run "
                "%.3f s (%.2f; aim 2; building the lines %.3f s); voucher equal to the reference by account: "
                "%s; price "
                "rows left unposted: %s; prices/rows/documents marked: run %s, reference %s%s\n",
                documents, rows, baseline, run, run / baseline, building, posted == expected ? "yes" : "NO",
                qPrintable(left), qPrintable(runMarked), qPrintable(referenceMarked),
                runMarked == referenceMarked ? "" : " (NOT THE SAME WORK)");
    std::printf("old reference: grouped query and ledger save, nothing marked %.3f s; the run %.2f of it\n",
                old, run / old);
    pClean();
    pRemoveBenchCompany(Company);
    return posted == expected && left == QStringLiteral("0") && runMarked == referenceMarked ? 0 : 1;
}
