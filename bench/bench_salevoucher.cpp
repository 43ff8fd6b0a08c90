// Sales posting of a month: 10,000 confirmed invoices of 5 rows (50,000 rows, each with its tax and every
// second one with a discount; 200 customers, 100 items in 5 sale account groups, two sale methods, the
// form's description templates) posted as one voucher by the posting run as the window calls it
// (Sal.SP_BuildPosting, then Sal.SP_SendPosting in a transaction; goods lines per document, customer and
// factor lines per account), against a reference that does the same work in one statement: the same grouped
// lines built straight from the rows, the factors and the maps, saved through the ledger's own save
// (Acc.SP_SendAndSaveDocument) with the same source documents (the invoices), and every invoice marked with
// the voucher (AdvertNo) as the send writes it back, in a logged copy of the headers' table with its indexes
// and no triggers. The run's further work is its rules: the build's staging and checks, the send's locks of
// the invoices and its check that the build still holds, and the headers' triggers and history on the mark.
// Prints both times and the ratio (aim: within 2), whether the posted voucher's sums by account and person
// equal the reference's and whether both marked as many invoices, the take-back's time, and, for this
// release, the ratio to the reference before, which marked nothing. Other sizes: bench_salevoucher
// DOCUMENTS ROWS [keep].
// Works in a company of its own and removes it at the end.
// Needs a Tarvanel database and its installation role:
//   PGHOST=/path/to/socket PGUSER=tarvanel_install PGDATABASE=tarvanel build/bench/bench_salevoucher

#include "BenchSupport.h"

#include <QCoreApplication>
#include <QSqlError>
#include <QSqlQuery>
#include <cstdio>

namespace {
const QString Name = QStringLiteral("محک سند حسابداری فروش");
int Company = 0;

// The reference's logged copy of the headers the send marks.
const BenchCopies Copies = {{"bench_sale_heads", "Sal.Tbl_HeadDocument"}};

// The sales rules that keep confirmed and posted documents, switched off for this transaction only, as the
// system's own clearing does.
const QString Switches = QStringLiteral(
    "SELECT Main.SP_SwitchRule(r, true) FROM unnest(ARRAY['Sal.DeleteConfirmed', 'Sal.CancelConfirm', "
    "'Sal.TakeBackPosting', 'Sal.Posting']) r");

void pClean()
{
    pDropBenchCopies(Copies);
    pBenchRun(QStringLiteral("SELECT count(*) FROM Tbl_Acc_HeadDocumentAccounting h, LATERAL "
                             "Acc.SP_DeleteDocumentAccounting(h.Company, 0, h.AdvertNo, h.FiscalYear, 6) r "
                             "WHERE h.Company = %1")
                  .arg(Company));
    pBenchRun(QStringLiteral("BEGIN"));
    pBenchRun(Switches);
    for (const char *table :
         {"Sal.Tbl_TempAccounting",    "Sal.Tbl_TempAccountingBuilt", "Sal.Tbl_TempListRecNo",
          "Sal.Tbl_DetailBelong",      "Sal.Tbl_DetailDocument",      "Sal.Tbl_HeadDocument",
          "Sal.Tbl_CustomerBalance",   "Sal.Tbl_DesAccounting",       "Sal.Tbl_SelectSaleMethod",
          "Sal.Tbl_SelectObject",      "Sal.Tbl_GroupAccount",        "Sal.Tbl_DefineBelong",
          "Sal.Tbl_DefineGroupBelong", "Sal.Tbl_DefineForm",          "Sal.Tbl_DefineProcess",
          "Sal.Tbl_DefineSaleMethod",  "Sal.Tbl_DefineCustomer",      "Sal.Tbl_GroupCustomer",
          "Tbl_Acc_DefinePersona",     "Tbl_Clr_DefineObject",        "Tbl_Acc_DefineMoein",
          "Tbl_Acc_DefineValuta",      "Tbl_Main_FiscalYearNumber",   "Tbl_Main_DocumentNumber",
          "Tbl_Main_DefineFiscalYear"})
        pBenchRun(
            QStringLiteral("DELETE FROM %1 WHERE Company = %2%3")
                .arg(QLatin1String(table))
                .arg(Company)
                .arg(QLatin1String(table) == QLatin1String("Sal.Tbl_GroupCustomer")
                         ? QStringLiteral(
                               " AND RNChild <> 0; DELETE FROM Sal.Tbl_GroupCustomer WHERE Company = %1")
                               .arg(Company)
                         : QString()));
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
    // Accounts: 1 receivable (the customer's person), 2-6 the groups' sales, 7 tax, 8 discount, 9 sales by
    // method 2 of group 1.
    pBenchRun(
        QStringLiteral(
            "INSERT INTO Tbl_Main_FiscalYearNumber (Company, RecNo, StartFiscalYear, Automatic, StartNumber, "
            "EndNumber) VALUES (%1, 1, '1403/01/01', 1, 1, 999999);"
            "INSERT INTO Tbl_Main_DocumentNumber (Company, RecNo, IndexDocument) VALUES (%1, 1, 400);"
            "INSERT INTO Tbl_Acc_DefineValuta (Company, RecNo, CodeValuta, NameValuta) VALUES (%1, 1, 1, "
            "'ریال');"
            "INSERT INTO Tbl_Acc_DefineMoein (Company, RecNo, CodeMoein, NameMoein, Formal, Active) "
            "SELECT %1, i, (1000 + i)::text, 'معین ' || i, CASE WHEN i = 1 THEN '{2}' ELSE '' END, 1 "
            "FROM generate_series(1, 9) i;"
            "INSERT INTO Tbl_Acc_DefinePersona (Company, RecNo, CodePersona, NamePersona) "
            "SELECT %1, 1000 + i, 'P' || i, 'خریدار ' || i FROM generate_series(1, 200) i;"
            "INSERT INTO Sal.Tbl_DefineCustomer (Company, RecNo, CustomerCode, IsActive, RefFormal) "
            "SELECT %1, i, lpad(i::text, 4, '0'), 1, 1000 + i FROM generate_series(1, 200) i;"
            "INSERT INTO Sal.Tbl_GroupCustomer (Company, RecNo, GroupName, IndexKind, RNChild, GroupCode, "
            "RefMoein2) VALUES (%1, 1, 'همه', 1, 0, '', NULL), (%1, 2, 'عمده', 1, 1, '01', 1);"
            "INSERT INTO Tbl_Clr_DefineObject (RecNo, Company, CodeObject, NameObject, RNScruple) "
            "SELECT i, %1, '9' || lpad(i::text, 3, '0'), 'کالای محک ' || i, 101 FROM generate_series(1, 100) "
            "i;"
            "INSERT INTO Sal.Tbl_GroupAccount (RecNo, Company, GroupCode, GroupName, IndexDistrictSale, "
            "RefMoein1, RefMoein2) SELECT g, %1, lpad(g::text, 2, '0'), 'گروه ' || g, 1, 1 + g, 1 + g "
            "FROM generate_series(1, 5) g;"
            "INSERT INTO Sal.Tbl_SelectObject (RecNo, Company, RefGroup, RefObject, KindOfService) "
            "SELECT i, %1, 1 + i % 5, i, 1 FROM generate_series(1, 100) i;"
            "INSERT INTO Sal.Tbl_DefineSaleMethod (Company, RecNo, MethodCode, MethodName) VALUES "
            "(%1, 1, '01', 'نقدی'), (%1, 2, '02', 'اقساطی');"
            "INSERT INTO Sal.Tbl_SelectSaleMethod (Company, RecNo, RefGroup, TypeIndex, RefSaleMethod, "
            "RefMoein1) VALUES (%1, 1, 1, 1, 2, 9);"
            "INSERT INTO Sal.Tbl_DefineGroupBelong (Company, RecNo, GroupCode, GroupName, IndexEffectType, "
            "IndexDistrictSale) VALUES (%1, 1, '1', 'عوامل', 2, 4);"
            "INSERT INTO Sal.Tbl_DefineBelong (Company, RecNo, RefGroup, BelongCode, BelongName, "
            "CalOrdering, "
            "RefMoein, IndexFormal) VALUES (%1, 1, 1, '101', 'مالیات', 1, 7, 1), (%1, 2, 1, '102', 'تخفیف', "
            "2, "
            "8, 1);"
            "INSERT INTO Sal.Tbl_DefineForm (Company, RecNo, FormCode, FormName, IndexKind, IndexSpecial) "
            "VALUES (%1, 20, '20', 'فاکتور', 3001, 2);"
            "INSERT INTO Sal.Tbl_DefineProcess (Company, RecNo, ProcessCode, ProcessName, IsActive) "
            "VALUES (%1, 1, 'P1', 'فروش', 1);"
            "INSERT INTO Sal.Tbl_DesAccounting (Company, RecNo, RefForm, ENDebtor, ENCreditor, ENBelong) "
            "VALUES (%1, 1, 20, '[{\"text\": \"فروش به\"}, {\"field\": \"CustomerName\"}, {\"field\": "
            "\"FinalNo\"}]', '[{\"text\": \"فروش\"}, {\"field\": \"NameObject\"}, {\"field\": \"Qty\"}, "
            "{\"field\": \"FinalNo\"}]', '[{\"field\": \"FinalNo\"}]')")
            .arg(c));
    // Invoices n over the month's days, customer 1 + n % 200, method 1 + n % 2, settled (so that the
    // fixture does not keep customers' balances, which posting does not read); rows n*10+r of item
    // 1 + (n * 7 + r) % 100; factors of row d: tax 2d, discount 2d+1.
    pBenchRun(QStringLiteral("BEGIN"));
    pBenchRun(Switches);
    // In slices: the sale tables' statement triggers join a statement's new rows to the headers row by row.
    for (int first = 1; first <= documents; first += 500) {
        const QString range = QStringLiteral("%1 AND %2").arg(first).arg(std::min(first + 499, documents));
        pBenchRun(
            QStringLiteral(
                "INSERT INTO Sal.Tbl_HeadDocument (Company, RecNo, FiscalYear, DocumentNo, FinalNo, "
                "IndexDocument, "
                "DocumentDate, RefForm, RefProcess, RefCustomer, RefGroupCustomer, RefSaleMethod, "
                "IndexStatus, "
                "IssuantID, RecieptStatusIndex) SELECT %1, n, '1403/01/01', n, 'F' || n, 3001, '1403/02/' || "
                "lpad((1 + n % 28)::text, 2, '0'), 20, 1, 1 + n % 200, 2, 1 + n % 2, 2, 1, 3 "
                "FROM generate_series(1, %4) n WHERE n BETWEEN %2;"
                "INSERT INTO Sal.Tbl_DetailDocument (Company, DRecNo, RefRecNo, Row, KindOfService, "
                "RNObject, "
                "RNScruple, Qty, PriQty, Rate, DIndexStatus) SELECT %1, n * 10 + r, n, r, 1, 1 + (n * 7 + r) "
                "% 100, "
                "101, r, r, 1000 * (1 + (n + r) % 50) + 0.4, 2 FROM generate_series(1, %4) n, "
                "generate_series(1, %3) r WHERE n BETWEEN %2;"
                "INSERT INTO Sal.Tbl_DetailBelong (Company, RecNo, RefRecNo, RefDRecNo, RefBelong, "
                "IndexType, "
                "AmountBelong) SELECT d.Company, d.DRecNo * 2, d.RefRecNo, d.DRecNo, 1, 1, round(round(d.Qty "
                "* "
                "d.Rate, 0) * 0.09, 0) FROM Sal.Tbl_DetailDocument d WHERE d.Company = %1 AND d.RefRecNo "
                "BETWEEN %2;"
                "INSERT INTO Sal.Tbl_DetailBelong (Company, RecNo, RefRecNo, RefDRecNo, RefBelong, "
                "IndexType, "
                "AmountBelong) SELECT d.Company, d.DRecNo * 2 + 1, d.RefRecNo, d.DRecNo, 2, 2, 50 FROM "
                "Sal.Tbl_DetailDocument d WHERE d.Company = %1 AND d.RefRecNo BETWEEN %2 AND d.Row % 2 = 0")
                .arg(c, range)
                .arg(rows)
                .arg(documents));
    }
    pBenchRun(QStringLiteral("COMMIT"));
    for (const char *table :
         {"Sal.Tbl_HeadDocument", "Sal.Tbl_DetailDocument", "Sal.Tbl_DetailBelong", "Sal.Tbl_DefineCustomer",
          "Tbl_Acc_DefinePersona", "Tbl_Clr_DefineObject", "Sal.Tbl_SelectObject", "Sal.Tbl_GroupAccount",
          "Sal.Tbl_SelectSaleMethod", "Sal.Tbl_DefineBelong", "Sal.Tbl_DefineForm", "Tbl_Acc_DefineMoein",
          "Sal.Tbl_GroupCustomer"})
        pBenchRun(QStringLiteral("VACUUM ANALYZE %1").arg(QLatin1String(table)));
}

double fSeconds(const std::function<void()> &work)
{
    QElapsedTimer timer;
    timer.start();
    work();
    return timer.nsecsElapsed() / 1e9;
}

// The ledger's sums by account and person of the bench company's vouchers.
QString fVoucherSums()
{
    return fBenchExact(
        QStringLiteral(
            "SELECT coalesce(string_agg(format('%s/%s:%s:%s', m, p, d, c), ' ' ORDER BY m, p), '') "
            "FROM (SELECT l.RNMoein AS m, coalesce(l.RNPersona, 0) AS p, sum(l.Debtor) AS d, "
            "sum(l.Creditor) AS c FROM Tbl_Acc_DetailDocumentAccounting l WHERE l.Company = %1 "
            "GROUP BY 1, 2) s")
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

    // The reference before: one query from the rows, the factors and the maps to the grouped lines (goods
    // per document and account, customers per account and person, factors per account), and the save.
    const QString save =
        QStringLiteral(
            "SELECT AdvertNo FROM Acc.SP_SendAndSaveDocument(%1, '1403/01/01', '1403/02/28', 0, 105, 0, "
            "1, "
            "0, 'محک', 1, (SELECT jsonb_agg(jsonb_build_object('RecNo', n, 'Kind', 0)) FROM "
            "generate_series(1, %2) n), (SELECT jsonb_agg(jsonb_build_object('RNMoein', m, 'RNPersona', "
            "p, "
            "'Debtor', d, 'Creditor', c, 'Des', 'محک')) FROM (SELECT m, p, sum(d) AS d, sum(c) AS c FROM "
            "("
            " SELECT g.RefMoein2 AS m, k.RefFormal AS p, round(r.Qty * r.Rate, 0) + coalesce(f.a, 0) AS "
            "d,"
            " 0 AS c, 0 AS doc FROM Sal.Tbl_DetailDocument r JOIN Sal.Tbl_HeadDocument h ON h.Company ="
            " r.Company AND h.RecNo = r.RefRecNo JOIN Sal.Tbl_DefineCustomer k ON k.Company = h.Company "
            "AND"
            " k.RecNo = h.RefCustomer JOIN Sal.Tbl_GroupCustomer g ON g.Company = h.Company AND g.RecNo ="
            " h.RefGroupCustomer LEFT JOIN (SELECT b.RefDRecNo, sum(CASE WHEN b.IndexType = 2 THEN"
            " -b.AmountBelong ELSE b.AmountBelong END) AS a FROM Sal.Tbl_DetailBelong b WHERE b.Company ="
            " %1 GROUP BY 1) f ON f.RefDRecNo = r.DRecNo WHERE r.Company = %1"
            " UNION ALL SELECT coalesce(sm.RefMoein1, a.RefMoein1), NULL, 0, round(r.Qty * r.Rate, 0),"
            " r.RefRecNo FROM Sal.Tbl_DetailDocument r JOIN Sal.Tbl_HeadDocument h ON h.Company ="
            " r.Company AND h.RecNo = r.RefRecNo JOIN Sal.Tbl_SelectObject o ON o.Company = r.Company AND"
            " o.RefObject = r.RNObject AND o.KindOfService = 1 JOIN Sal.Tbl_GroupAccount a ON a.Company ="
            " o.Company AND a.RecNo = o.RefGroup LEFT JOIN Sal.Tbl_SelectSaleMethod sm ON sm.Company ="
            " o.Company AND sm.RefGroup = o.RefGroup AND sm.TypeIndex = 1 AND sm.RefSaleMethod ="
            " h.RefSaleMethod WHERE r.Company = %1"
            " UNION ALL SELECT e.RefMoein, NULL, CASE WHEN b.IndexType = 2 THEN b.AmountBelong ELSE 0 "
            "END,"
            " CASE WHEN b.IndexType = 2 THEN 0 ELSE b.AmountBelong END, 0 FROM Sal.Tbl_DetailBelong b "
            "JOIN"
            " Sal.Tbl_DefineBelong e ON e.Company = b.Company AND e.RecNo = b.RefBelong WHERE b.Company "
            "= %1"
            ") l GROUP BY m, p, doc) s))")
            .arg(c)
            .arg(documents);
    const auto before = [&] {
        pBenchRun(QStringLiteral("BEGIN"));
        fBenchExact(save);
        pBenchRun(QStringLiteral("COMMIT"));
    };
    // The reference: the same save, and the invoices marked with its voucher in the copy.
    const auto reference = [&] {
        pBenchRun(QStringLiteral("BEGIN"));
        pBenchRun(QStringLiteral("WITH v AS (%1) UPDATE bench_sale_heads h SET AdvertNo = v.AdvertNo FROM v "
                                 "WHERE h.Company = %2 AND h.RecNo BETWEEN 1 AND %3")
                      .arg(save, c)
                      .arg(documents));
        pBenchRun(QStringLiteral("COMMIT"));
    };
    const auto deleteVouchers = [&] {
        pBenchRun(
            QStringLiteral("SELECT count(*) FROM Tbl_Acc_HeadDocumentAccounting h, LATERAL "
                           "Acc.SP_DeleteDocumentAccounting(h.Company, 0, h.AdvertNo, h.FiscalYear, 6) r "
                           "WHERE h.Company = %1")
                .arg(c));
    };
    const double old = fSeconds(before);
    deleteVouchers();
    pMakeBenchCopies(Copies, Company);
    const double baseline = fSeconds(reference);
    const QString expected = fVoucherSums();
    const QString referenceMarked = fBenchExact(
        QStringLiteral("SELECT count(*) FROM bench_sale_heads WHERE Company = %1 AND AdvertNo IS NOT NULL")
            .arg(c));
    deleteVouchers();

    double building = 0;
    QString advert;
    const auto post = [&] {
        QElapsedTimer build;
        build.start();
        fBenchExact(QStringLiteral("SELECT SumDebtor FROM Sal.SP_BuildPosting(%1, (SELECT array_agg(n) FROM "
                                   "generate_series(1, %2) n), true, false, 1, 1, 1, 1, 0)")
                        .arg(c)
                        .arg(documents));
        building = build.nsecsElapsed() / 1e9;
        pBenchRun(QStringLiteral("BEGIN"));
        advert = fBenchExact(
            QStringLiteral("SELECT AdvertNo FROM Sal.SP_SendPosting(%1, '1403/01/01', '1403/02/28', "
                           "'سند فروش', 0, 1, 1)")
                .arg(c));
        pBenchRun(QStringLiteral("COMMIT"));
    };
    const double run = fSeconds(post);
    const QString posted = fVoucherSums();
    const QString marked = fBenchExact(
        QStringLiteral("SELECT count(*) FROM Sal.Tbl_HeadDocument WHERE Company = %1 AND AdvertNo = %2")
            .arg(c, advert));
    const double takeBack = fSeconds([&] {
        pBenchRun(QStringLiteral("BEGIN"));
        if (fBenchExact(QStringLiteral("SELECT Code FROM Sal.SP_TakeBackPosting(%1, '1403/01/01', %2)")
                            .arg(c, advert)) != QStringLiteral("7"))
            std::fprintf(stderr, "take-back refused\n");
        pBenchRun(QStringLiteral("COMMIT"));
    });
    const QString left = fBenchExact(
        QStringLiteral(
            "SELECT count(*) FROM Sal.Tbl_HeadDocument WHERE Company = %1 AND AdvertNo IS NOT NULL")
            .arg(c));
    std::printf(
        "%d invoices x %d rows: reference (grouped query, ledger save, invoices marked) %.3f s (= 1); "
        "posting run %.3f s (%.2f; aim 2; building and grouping the lines %.3f s); voucher equal to the "
        "reference by account and person: %s; invoices marked: run %s, reference %s; take-back %.3f s, "
        "invoices left marked %s\n",
        documents, rows, baseline, run, run / baseline, building, posted == expected ? "yes" : "NO",
        qPrintable(marked), qPrintable(referenceMarked), takeBack, qPrintable(left));
    std::printf("old reference: grouped query and ledger save, nothing marked %.3f s; the run %.2f of it\n",
                old, run / old);
    // "keep": the month stays for a look at the plans.
    if (!(argc > 3 && QString::fromLocal8Bit(argv[3]) == QStringLiteral("keep"))) {
        pClean();
        pRemoveBenchCompany(Company);
    }
    return posted == expected && marked.toInt() == documents && marked == referenceMarked &&
                   left == QStringLiteral("0")
               ? 0
               : 1;
}
