// Warehouse posting of a month: 10,000 priced documents of 5 rows (50,000 rows, half receipts, half issues,
// 100 items in 10 groups, 5 counter accounts) posted into vouchers by the posting run as the window calls
// it (Clr.SP_BuildPosting, then Clr.SP_SendPosting in a transaction, 2,000 documents a voucher, stock and
// counterpart lines grouped by account), against a reference that does the same work set-based, one
// statement per voucher: the same grouped lines built straight from the stock card and the maps, saved
// through the ledger's own save (Acc.SP_SendAndSaveDocument) with the same source documents (every
// stock-card row, which the ledger records so that no row is in two live vouchers), and the same rows marked
// as the send writes them back, into logged copies of the three tables with their indexes and no triggers:
// each stock-card row's voucher (AdvertNo), each document row's posted state and voucher (DIndexState 5,
// RNAccounting) and each document's posted state (IndexState 5). The run's further work is its rules: the
// build's staging and checks, the send's locks, rights and checks that the build still holds, the voucher's
// species, and the three tables' triggers and history on the marks. Prints both times and the ratio (aim:
// within 3), whether the posted vouchers' sums by account equal the reference's and whether both marked as
// many rows; and, for this release, the ratio to the reference before, which recorded the documents in
// place of their stock-card rows and marked nothing. The posting session has changed a row of each marked
// table before, as a working session has ("fresh" as a third argument: a new session). Other sizes:
// bench_posting DOCUMENTS ROWS.
// Works in a company of its own and removes it at the end.
// Needs a Tarvanel database and its installation role:
//   PGHOST=/path/to/socket PGUSER=tarvanel_install PGDATABASE=tarvanel build/bench/bench_posting

#include "BenchSupport.h"

#include <QCoreApplication>
#include <QSqlError>
#include <QSqlQuery>
#include <cstdio>

namespace {
const QString Name = QStringLiteral("محک صدور سند انبار");
const QString Year = QStringLiteral("1403/01/01");
constexpr int Cellar = 990;
constexpr int Batch = 2000;
int Company = 0;

// The reference's logged copies of the tables the send marks.
const BenchCopies Copies = {{"bench_cardex", "Tbl_Clr_CardexObject"},
                            {"bench_rows", "Tbl_Clr_DetailDocument"},
                            {"bench_heads", "Tbl_Clr_HeadDocument"}};

void pDeleteVouchers();

// Everything of the bench company, its confirmed documents under the rule of the steps that delete them.
void pClean()
{
    pDropBenchCopies(Copies);
    pDeleteVouchers();
    pBenchRun(QStringLiteral("BEGIN; SELECT Main.SP_SwitchRule('Clr.DeleteConfirmed', true)"));
    for (const char *table :
         {"Tbl_Clr_CardexObject", "Tbl_Clr_DetailDocument", "Tbl_Clr_HeadDocument", "Clr.Tbl_Stock",
          "Clr.Tbl_StockValue", "Tbl_Clr_CellarKindMoein", "Tbl_Clr_GroupObject", "Tbl_Clr_DefineGroupObject",
          "Tbl_Clr_DefineObject", "Tbl_Clr_DefineCellar", "Tbl_Clr_DefineCellarKind", "Tbl_Acc_DefineMoein",
          "Tbl_Main_FiscalYearNumber", "Tbl_Main_DocumentNumber", "Tbl_Main_DefineFiscalYear",
          "Tbl_Clr_TempAccounting", "Clr.Tbl_TempAccountingRaw", "Clr.Tbl_TempListRecNo",
          "Clr.Tbl_TempAccountingCardex"})
        pBenchRun(QStringLiteral("DELETE FROM %1 WHERE Company = %2").arg(QLatin1String(table)).arg(Company));
    pBenchRun(QStringLiteral("COMMIT"));
}

void pCreateMonth(int documents, int rows)
{
    const QString c = QString::number(Company);
    pBenchRun(
        QStringLiteral("INSERT INTO Tbl_Main_DefineFiscalYear (RecNo, Company, FiscalYear, StartFiscalYear, "
                       "EndFiscalYear) VALUES (%1, %2, '1403', '1403/01/01', '1403/12/29')")
            .arg(fFreeFiscalYearKey())
            .arg(Company));
    pBenchRun(QStringLiteral(
                  "INSERT INTO Tbl_Main_FiscalYearNumber (Company, RecNo, StartFiscalYear, Automatic, "
                  "StartNumber, EndNumber) VALUES (%1, 1, '1403/01/01', 1, 1, 999999);"
                  "INSERT INTO Tbl_Main_DocumentNumber (Company, RecNo, IndexDocument) VALUES (%1, 1, 400)")
                  .arg(c));
    // Accounts 1-10 stock of the ten groups, 11-15 the rows' counter accounts.
    pBenchRun(QStringLiteral(
                  "INSERT INTO Tbl_Acc_DefineMoein (Company, RecNo, CodeMoein, NameMoein, Formal, Active) "
                  "SELECT %1, i, (1000 + i)::text, 'معین ' || i, '', 1 FROM generate_series(1, 15) i")
                  .arg(c));
    pBenchRun(
        QStringLiteral(
            "INSERT INTO Tbl_Clr_DefineCellar (RecNo, Company, CodeCellar, NameCellar) VALUES (%2, %1, "
            "'990', "
            "'انبار محک');"
            "INSERT INTO Tbl_Clr_DefineCellarKind (RecNo, Company, CodeKind, NameKind, IsAllCellar, IsAsset) "
            "VALUES (1, %1, '9', 'مواد', 0, 0);"
            "INSERT INTO Tbl_Clr_DefineObject (RecNo, Company, CodeObject, NameObject, RNScruple) "
            "SELECT i, %1, '9' || lpad(i::text, 3, '0'), 'کالای محک ' || i, 101 FROM generate_series(1, 100) "
            "i;"
            "INSERT INTO Tbl_Clr_DefineGroupObject (RecNo, Company, RNChild, CodeGroup, NameGroup) "
            "SELECT 100 + g, %1, 0, '9' || lpad(g::text, 2, '0'), 'گروه ' || g FROM generate_series(1, 10) g;"
            "INSERT INTO Tbl_Clr_GroupObject (Company, RNObject, RNGroup) SELECT %1, i, 101 + i % 10 "
            "FROM generate_series(1, 100) i;"
            "INSERT INTO Tbl_Clr_CellarKindMoein (RecNo, Company, KindOfService, RNGroup, RNMoein1) "
            "SELECT g, %1, 1, 100 + g, g FROM generate_series(1, 10) g;"
            "INSERT INTO Clr.Tbl_Stock (Company, RNCellar, RNObject, RNPhysical, Qty) "
            "SELECT %1, %2, i, 0, 1000000 FROM generate_series(1, 100) i")
            .arg(c)
            .arg(Cellar));
    // Documents n (odd receipts 1012, even issues 1122) over the month's days, rows n*10+r, card rows alike.
    pBenchRun(QStringLiteral(
                  "INSERT INTO Tbl_Clr_HeadDocument (Company, RecNo, DocumentNo, FiscalYear, DocumentDate, "
                  "DayNo, IndexDocument, RNCellar, IndexState) SELECT %1, n, n, '1403/01/01', "
                  "'1403/02/' || lpad((1 + n % 28)::text, 2, '0'), 1, CASE WHEN n % 2 = 1 THEN 1012 ELSE "
                  "1122 END, %2, 3 FROM generate_series(1, %3) n")
                  .arg(c)
                  .arg(Cellar)
                  .arg(documents));
    pBenchRun(QStringLiteral(
                  "INSERT INTO Tbl_Clr_DetailDocument (Company, DRecNo, RefRecNo, Row, RNObject, PriValue, "
                  "Value, DIndexDocument, DRNCellar, DIndexState, AccRNMoein) SELECT %1, n * 10 + r, n, r, "
                  "1 + (n * 7 + r) % 100, 1, 1, CASE WHEN n % 2 = 1 THEN 1012 ELSE 1122 END, %2, 3, "
                  "11 + (n + r) % 5 FROM generate_series(1, %3) n, generate_series(1, %4) r")
                  .arg(c)
                  .arg(Cellar)
                  .arg(documents)
                  .arg(rows));
    pBenchRun(
        QStringLiteral("INSERT INTO Tbl_Clr_CardexObject (Company, RecNo, RefDRecNo, RNCellar, RNObject, "
                       "IndexKind, Tot, Value, PriValue, IsPrice, IndexDocument, Date, DocumentDate) "
                       "SELECT d.Company, d.DRecNo, d.DRecNo, d.DRNCellar, d.RNObject, 2, "
                       "1000 + (d.DRecNo * 7919) % 100000, 1, 1, 1, d.DIndexDocument, '1403/02/28', "
                       "'1403/02/28' FROM Tbl_Clr_DetailDocument d WHERE d.Company = %1")
            .arg(c));
    // Every table the month filled has its figures, as in a working database.
    for (const char *table :
         {"Tbl_Clr_DetailDocument", "Tbl_Clr_HeadDocument", "Tbl_Clr_CardexObject", "Tbl_Clr_DefineObject",
          "Tbl_Clr_GroupObject", "Tbl_Clr_DefineGroupObject", "Tbl_Clr_CellarKindMoein",
          "Tbl_Clr_DefineCellar", "Tbl_Clr_DefineCellarKind", "Tbl_Acc_DefineMoein", "Clr.Tbl_Stock",
          "Tbl_Clr_DefineScruple", "Tbl_Clr_SetupDocuments"})
        pBenchRun(QStringLiteral("VACUUM ANALYZE %1").arg(QLatin1String(table)));
}

double fSeconds(const std::function<void()> &work)
{
    QElapsedTimer timer;
    timer.start();
    work();
    return timer.nsecsElapsed() / 1e9;
}

// The ledger's sums by account of the month's vouchers of one species.
QString fVoucherSums()
{
    return fBenchExact(
        QStringLiteral("SELECT coalesce(string_agg(format('%s:%s:%s', m, d, c), ' ' ORDER BY m), '') "
                       "FROM (SELECT l.RNMoein AS m, sum(l.Debtor) AS d, sum(l.Creditor) AS c FROM "
                       "Tbl_Acc_DetailDocumentAccounting l WHERE l.Company = %1 GROUP BY l.RNMoein) s")
            .arg(Company));
}

// The bench company's vouchers, taken back through the ledger's own deletion, their stock-card rows freed
// under the take-back's own rule.
void pDeleteVouchers()
{
    pBenchRun(
        QStringLiteral(
            "BEGIN; SELECT Main.SP_SwitchRule('Clr.TakeBackPosting', true); "
            "UPDATE Tbl_Clr_CardexObject SET AdvertNo = NULL WHERE Company = %1 AND AdvertNo IS NOT NULL; "
            "COMMIT")
            .arg(Company));
    pBenchRun(
        QStringLiteral("SELECT count(*) FROM Tbl_Acc_HeadDocumentAccounting h, "
                       "LATERAL Acc.SP_DeleteDocumentAccounting(h.Company, 0, h.AdvertNo, h.FiscalYear, 5) r "
                       "WHERE h.Company = %1")
            .arg(Company));
}
} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const int documents = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 10000;
    const int rows = argc > 2 ? QString::fromLocal8Bit(argv[2]).toInt() : 5;
    if (!fOpenBenchDatabase()) return 1;
    Company = fBenchCompany(Name);
    if (fSqlIsEmpty(QStringLiteral("SELECT 1 FROM Tbl_Main_DefineCompany WHERE CompanyID = ?"), {Company}))
        pExecSQL(QStringLiteral("INSERT INTO Tbl_Main_DefineCompany (CompanyID, NameCompany) VALUES (?, ?)"),
                 {Company, Name});
    pClean();
    pCreateMonth(documents, rows);
    const QString c = QString::number(Company);

    // The grouped lines of the documents in range, from the card and the maps, as the save takes them.
    const auto lines = [&](const QString &range) {
        return QStringLiteral(
                   "(SELECT jsonb_agg(jsonb_build_object('RNMoein', m, 'Debtor', "
                   "d, 'Creditor', c, 'Des', 'محک')) FROM (SELECT m, sum(d) AS d, sum(c) AS c, d > 0 AS s "
                   "FROM (SELECT CASE WHEN x.k THEN k.RNMoein1 ELSE r.AccRNMoein END AS m, "
                   "CASE WHEN (r.DIndexDocument < 1081) = x.k THEN round(c.Tot) ELSE 0 END AS d, "
                   "CASE WHEN (r.DIndexDocument < 1081) = x.k THEN 0 ELSE round(c.Tot) END AS c "
                   "FROM Tbl_Clr_DetailDocument r JOIN Tbl_Clr_CardexObject c ON c.Company = r.Company AND "
                   "c.RefDRecNo = r.DRecNo JOIN Tbl_Clr_GroupObject g ON g.Company = r.Company AND "
                   "g.RNObject = r.RNObject JOIN Tbl_Clr_CellarKindMoein k ON k.Company = r.Company AND "
                   "k.RNGroup = g.RNGroup CROSS JOIN (VALUES (true), (false)) x(k) "
                   "WHERE r.Company = %1 AND r.RefRecNo %2) l GROUP BY m, d > 0) s)")
            .arg(c, range);
    };
    // Each voucher's statement, in its own transaction, for the documents first to last.
    const auto perVoucher = [&](const std::function<QString(int first, int last)> &statement) {
        for (int first = 1; first <= documents; first += Batch) {
            pBenchRun(QStringLiteral("BEGIN"));
            pBenchRun(statement(first, std::min(first + Batch - 1, documents)));
            pBenchRun(QStringLiteral("COMMIT"));
        }
    };
    // The reference: per voucher one statement: the lines saved with the documents' stock-card rows as its
    // source documents, and the send's marks written into the copies.
    const auto reference = [&] {
        perVoucher([&](int first, int last) {
            const QString range = QStringLiteral("BETWEEN %1 AND %2").arg(first).arg(last);
            return QStringLiteral(
                       "WITH v AS (SELECT AdvertNo FROM Acc.SP_SendAndSaveDocument(%1, '1403/01/01', "
                       "'1403/02/28', 0, 112, 0, 1, 0, 'محک', 1, (SELECT "
                       "jsonb_agg(jsonb_build_object('RecNo', "
                       "k.RecNo, 'Kind', 1)) FROM Tbl_Clr_CardexObject k JOIN Tbl_Clr_DetailDocument r ON "
                       "r.Company = k.Company AND r.DRecNo = k.RefDRecNo WHERE k.Company = %1 AND r.RefRecNo "
                       "%2), %3)), "
                       "cards AS (UPDATE bench_cardex k SET AdvertNo = v.AdvertNo FROM v, bench_rows r WHERE "
                       "k.Company = %1 AND r.Company = %1 AND r.DRecNo = k.RefDRecNo AND r.RefRecNo %2), "
                       "docrows AS (UPDATE bench_rows r SET DIndexState = 5, RNAccounting = v.AdvertNo FROM "
                       "v "
                       "WHERE r.Company = %1 AND r.RefRecNo %2) "
                       "UPDATE bench_heads h SET IndexState = 5 FROM v WHERE h.Company = %1 AND h.RecNo %2")
                .arg(c, range, lines(range));
        });
    };
    // The reference before: the documents as its source documents, nothing marked.
    const auto before = [&] {
        perVoucher([&](int first, int last) {
            return QStringLiteral(
                       "SELECT AdvertNo FROM Acc.SP_SendAndSaveDocument(%1, '1403/01/01', '1403/02/28', 0, "
                       "112, "
                       "0, 1, 0, 'محک', 1, (SELECT jsonb_agg(jsonb_build_object('RecNo', n, 'Kind', 9)) FROM "
                       "generate_series(%2, %3) n), %4)")
                .arg(c)
                .arg(first)
                .arg(last)
                .arg(lines(QStringLiteral("BETWEEN %1 AND %2").arg(first).arg(last)));
        });
    };
    // "keep": the month and one built run stay for a look at the plans.
    if (argc > 3 && QString::fromLocal8Bit(argv[3]) == QStringLiteral("keep")) {
        fBenchExact(QStringLiteral("SELECT SumDebtor FROM Clr.SP_BuildPosting(%1, (SELECT array_agg(n) FROM "
                                   "generate_series(1, %2) n), NULL, 4, 1, 0, 0, 0)")
                        .arg(c)
                        .arg(std::min(Batch, documents)));
        return 0;
    }
    const double old = fSeconds(before);
    pDeleteVouchers();
    pMakeBenchCopies(Copies, Company);
    const double baseline = fSeconds(reference);
    const QString expected = fVoucherSums();
    const QString referenceMarked = fBenchPostedMarks("bench_cardex", "bench_rows", "bench_heads", Company);
    pDeleteVouchers();

    // The session has changed a row of each table the send marks before, as a working session has (its
    // statement triggers keep the plans of those one-row statements), and undone it; "fresh": not.
    if (!(argc > 3 && QString::fromLocal8Bit(argv[3]) == QStringLiteral("fresh")))
        pBenchRun(
            QStringLiteral(
                "BEGIN; SELECT Main.SP_SwitchRule('Clr.Posting', true); "
                "UPDATE Tbl_Clr_CardexObject SET AdvertNo = AdvertNo WHERE Company = %1 AND RecNo = 11; "
                "UPDATE Tbl_Clr_DetailDocument SET RNAccounting = RNAccounting WHERE Company = %1 AND "
                "DRecNo = 11; "
                "UPDATE Tbl_Clr_HeadDocument SET FullDes = FullDes WHERE Company = %1 AND RecNo = 1; "
                "ROLLBACK")
                .arg(c));
    double building = 0;
    const auto post = [&] {
        for (int first = 1; first <= documents; first += Batch) {
            QElapsedTimer build;
            build.start();
            fBenchExact(
                QStringLiteral("SELECT SumDebtor FROM Clr.SP_BuildPosting(%1, (SELECT array_agg(n) FROM "
                               "generate_series(%2, %3) n), NULL, 4, 1, 0, 0, 0)")
                    .arg(c)
                    .arg(first)
                    .arg(std::min(first + Batch - 1, documents)));
            building += build.nsecsElapsed() / 1e9;
            pBenchRun(QStringLiteral("BEGIN"));
            fBenchExact(
                QStringLiteral("SELECT AdvertNo FROM Clr.SP_SendPosting(%1, '1403/01/01', '1403/02/28', "
                               "'سند انبار', 0, 1, 1)")
                    .arg(c));
            pBenchRun(QStringLiteral("COMMIT"));
        }
    };
    const double run = fSeconds(post);
    const QString posted = fVoucherSums();
    const QString left = fBenchExact(
        QStringLiteral("SELECT count(*) FROM Tbl_Clr_CardexObject WHERE Company = %1 AND AdvertNo IS NULL")
            .arg(c));
    const QString runMarked =
        fBenchPostedMarks("Tbl_Clr_CardexObject", "Tbl_Clr_DetailDocument", "Tbl_Clr_HeadDocument", Company);
    std::printf("%d documents x %d rows: reference (grouped query, ledger save, rows marked) %.3f s (= 1); "
                "posting run %.3f s (%.2f; aim 3; building the lines %.3f s); "
                "vouchers equal to the reference by account: %s; stock-card rows left unposted: %s; "
                "cards/rows/documents marked: run %s, reference %s%s\n",
                documents, rows, baseline, run, run / baseline, building, posted == expected ? "yes" : "NO",
                qPrintable(left), qPrintable(runMarked), qPrintable(referenceMarked),
                runMarked == referenceMarked ? "" : " (NOT THE SAME WORK)");
    std::printf("old reference: grouped query and ledger save, the documents as its sources, nothing marked "
                "%.3f s; the run %.2f of it\n",
                old, run / old);
    pClean();
    pRemoveBenchCompany(Company);
    return posted == expected && left == QStringLiteral("0") && runMarked == referenceMarked ? 0 : 1;
}
