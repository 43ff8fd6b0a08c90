// The sales review over a year: 1,000,000 invoice rows (invoices of 5 rows over the twelve months, every
// tenth one a return; 2,000 customers, 1,000 items, 5 warehouses, 4 processes, 3 sale methods; a tax on
// every row and a discount on every second one) reviewed by Sal.SP_SalePerusal in its analytical view at
// the customer, goods, warehouse and process levels, as a user's own role with the review's right, the
// amounts right, every process and every warehouse, each against a bare GROUP BY of the same rows and
// factors by the installation's role. Prints both times (the best of three), the ratio per level (aim:
// within 1.2) and whether the review's sums equal the grouping's. Another size: bench_salereview ROWS
// [keep]. Works in a company and a role of its own and removes them at the end.
// Needs a Tarvanel database and its installation role:
//   PGHOST=/path/to/socket PGUSER=tarvanel_install PGDATABASE=tarvanel build/bench/bench_salereview

#include "BenchSupport.h"

#include <QCoreApplication>
#include <QSqlError>
#include <QSqlQuery>
#include <QUuid>
#include <cstdio>

namespace {
BenchCompany Bench{QStringLiteral("محک مرور فروش"), QStringLiteral("bench_review_user")};
int &Company = Bench.company;
const int User = Bench.user;

// The sales rules that keep confirmed documents, switched off for this transaction only, as the system's
// own clearing does.
const QString Switches = QStringLiteral(
    "SELECT Main.SP_SwitchRule(r, true) FROM unnest(ARRAY['Sal.DeleteConfirmed', 'Sal.CancelConfirm', "
    "'Sal.TakeBackPosting', 'Sal.Posting']) r");

void pClean()
{
    Bench.clear(Switches, QString(),
                {"Sal.Tbl_DetailBelong", "Sal.Tbl_DetailDocument", "Sal.Tbl_HeadDocument",
                 "Sal.Tbl_ProcessAccess", "Tbl_Clr_PermissionCellar", "Sal.Tbl_DefineBelong",
                 "Sal.Tbl_DefineGroupBelong", "Sal.Tbl_DefineForm", "Sal.Tbl_DefineProcess",
                 "Sal.Tbl_DefineSaleMethod", "Sal.Tbl_DefineCustomer", "Tbl_Acc_DefinePersona",
                 "Tbl_Clr_DefineObject", "Tbl_Clr_DefineCellar", "Tbl_Main_DefineFiscalYear",
                 "Tbl_Main_DefineAccessUser", "Tbl_Main_DefineUser"});
}

void pCreateYear(int rows)
{
    const QString c = QString::number(Company);
    const int documents = (rows + 4) / 5;
    pMakeBenchYear1403(Company);
    pBenchRun(
        QStringLiteral(
            "INSERT INTO Tbl_Acc_DefinePersona (Company, RecNo, CodePersona, NamePersona) "
            "SELECT %1, 1000 + i, 'P' || i, 'خریدار ' || i FROM generate_series(1, 2000) i;"
            "INSERT INTO Sal.Tbl_DefineCustomer (Company, RecNo, CustomerCode, IsActive, RefFormal) "
            "SELECT %1, i, lpad(i::text, 4, '0'), 1, 1000 + i FROM generate_series(1, 2000) i;"
            "INSERT INTO Tbl_Clr_DefineObject (RecNo, Company, CodeObject, NameObject, RNScruple) "
            "SELECT i, %1, '9' || lpad(i::text, 4, '0'), 'کالای محک ' || i, 101 FROM generate_series(1, "
            "1000) i;"
            "INSERT INTO Tbl_Clr_DefineCellar (RecNo, Company, CodeCellar, NameCellar, CodeFormal, Active, "
            "IsAmani) SELECT 500 + i, %1, (101 + i)::text, 'انبار ' || i, '00' || (1 + i), 1, 0 FROM "
            "generate_series(0, 4) i;"
            "INSERT INTO Sal.Tbl_DefineSaleMethod (Company, RecNo, MethodCode, MethodName) "
            "SELECT %1, i, lpad(i::text, 2, '0'), 'روش ' || i FROM generate_series(1, 3) i;"
            "INSERT INTO Sal.Tbl_DefineGroupBelong (Company, RecNo, GroupCode, GroupName, IndexEffectType, "
            "IndexDistrictSale) VALUES (%1, 1, '1', 'عوامل', 2, 4);"
            "INSERT INTO Sal.Tbl_DefineBelong (Company, RecNo, RefGroup, BelongCode, BelongName, "
            "CalOrdering, "
            "IndexFormal) VALUES (%1, 1, 1, '101', 'مالیات', 1, 1), (%1, 2, 1, '102', 'تخفیف', 2, 1);"
            "INSERT INTO Sal.Tbl_DefineForm (Company, RecNo, FormCode, FormName, IndexKind, IndexSpecial) "
            "VALUES (%1, 20, '20', 'فاکتور', 3001, 2), (%1, 21, '21', 'برگشت', 3002, 3);"
            "INSERT INTO Sal.Tbl_DefineProcess (Company, RecNo, ProcessCode, ProcessName, IsActive) "
            "SELECT %1, i, 'P' || i, 'فرایند ' || i, 1 FROM generate_series(1, 4) i")
            .arg(c));
    // Invoices n over the year's days, open (the review counts every state but void; confirmed ones would
    // have every factor row checked against its held document while they are made), customer 1 + n % 2000,
    // warehouse 500 + n % 5, process 1 + n % 4, method 1 + n % 3, every tenth a return; rows n*10+r of item 1
    // + (n * 7 + r) % 1000; factors of row d: tax 2d, discount 2d+1 on the even rows.
    // In slices, each its own transaction with fresh statistics now and then: the sale tables' statement
    // triggers join a statement's new rows to the headers row by row.
    for (int first = 1; first <= documents; first += 500) {
        pBenchRun(QStringLiteral("BEGIN"));
        pBenchRun(Switches);
        const int last = std::min(first + 499, documents);
        const QString range = QStringLiteral("%1 AND %2").arg(first).arg(last);
        const QString series = QStringLiteral("%1, %2").arg(first).arg(last);
        pBenchRun(
            QStringLiteral(
                "INSERT INTO Sal.Tbl_HeadDocument (Company, RecNo, FiscalYear, DocumentNo, FinalNo, "
                "IndexDocument, DocumentDate, RefForm, RefProcess, RefCustomer, RefCellar, RefSaleMethod, "
                "IndexStatus, IssuantID, RecieptStatusIndex) SELECT %1, n, '1403/01/01', n, 'F' || n, "
                "CASE WHEN n % 10 = 0 THEN 3002 ELSE 3001 END, '1403/' || lpad((1 + n % 12)::text, 2, '0') "
                "|| '/' || lpad((1 + n / 12 % 28)::text, 2, '0'), CASE WHEN n % 10 = 0 THEN 21 ELSE 20 END, "
                "1 + n % 4, 1 + n % 2000, 500 + n % 5, 1 + n % 3, 1, 1, 3 FROM generate_series(%3) n;"
                "INSERT INTO Sal.Tbl_DetailDocument (Company, DRecNo, RefRecNo, Row, KindOfService, "
                "RNObject, "
                "RNScruple, Qty, PriQty, Rate, DIndexStatus) SELECT %1, n * 10 + r, n, r, 1, "
                "1 + (n * 7 + r) % 1000, 101, r, r, 1000 * (1 + (n + r) % 50) + 0.4, 1 "
                "FROM generate_series(%3) n, generate_series(1, 5) r WHERE (n - 1) * 5 + r <= %4;"
                "INSERT INTO Sal.Tbl_DetailBelong (Company, RecNo, RefRecNo, RefDRecNo, RefBelong, "
                "IndexType, "
                "AmountBelong) SELECT d.Company, d.DRecNo * 2, d.RefRecNo, d.DRecNo, 1, 1, "
                "round(round(d.Qty * d.Rate, 0) * 0.09, 0) FROM Sal.Tbl_DetailDocument d "
                "WHERE d.Company = %1 AND d.RefRecNo BETWEEN %2;"
                "INSERT INTO Sal.Tbl_DetailBelong (Company, RecNo, RefRecNo, RefDRecNo, RefBelong, "
                "IndexType, "
                "AmountBelong) SELECT d.Company, d.DRecNo * 2 + 1, d.RefRecNo, d.DRecNo, 2, 2, 50 "
                "FROM Sal.Tbl_DetailDocument d WHERE d.Company = %1 AND d.RefRecNo BETWEEN %2 AND d.Row % 2 "
                "= 0")
                .arg(c, range, series)
                .arg(rows));
        pBenchRun(QStringLiteral("COMMIT"));
        if (first % 10000 == 1)
            pBenchRun(QStringLiteral("ANALYZE Sal.Tbl_HeadDocument; ANALYZE Sal.Tbl_DetailDocument; "
                                     "ANALYZE Sal.Tbl_DetailBelong"));
    }
    for (const char *table : {"Sal.Tbl_HeadDocument", "Sal.Tbl_DetailDocument", "Sal.Tbl_DetailBelong",
                              "Sal.Tbl_DefineCustomer", "Tbl_Clr_DefineObject", "Sal.Tbl_DefineBelong",
                              "Sal.Tbl_DefineForm", "Sal.Tbl_DefineProcess", "Tbl_Clr_DefineCellar"})
        pBenchRun(QStringLiteral("VACUUM ANALYZE %1").arg(QLatin1String(table)));
}

// The reviewer: the review's menu right, the amounts right, every process and every warehouse.
void pCreateUser()
{
    Bench.openUser(
        QStringLiteral(
            "INSERT INTO Tbl_Main_DefineAccessUser (Company, UserID, StateIndex) VALUES (%1, %2, 3148), "
            "(%1, %2, 3341);"
            "INSERT INTO Sal.Tbl_ProcessAccess (Company, RecNo, RefProcess, RefForm, RefUser, IsView) "
            "SELECT %1, p * 10 + f, p, f, %2, 1 FROM generate_series(1, 4) p, generate_series(20, 21) f;"
            "INSERT INTO Tbl_Clr_PermissionCellar (RecNo, Company, RNCellar, UserID, ViewDocument, "
            "InsertDocument, ConfValue, NotConfValue, Pricing, Del_Pricing, Show_Pricing, Active) "
            "SELECT %2 + i, %1, 500 + i, %2, 1, 0, 0, 0, 0, 0, 1, 1 FROM generate_series(0, 4) i"),
        QStringLiteral("the reviewer's connection"));
}

struct Level
{
    const char *name;
    const char *caption;
    const char *key; // the level's key over h and d
};

// Members as "key:sold:amount:returned:amount returned:additions:deductions:additions returned:
// deductions returned", a space apart.
QString fSums(const QString &statement, const QString &connection)
{
    return fBenchExact(
        QStringLiteral("SELECT coalesce(string_agg(concat_ws(':', s.K, coalesce(trim_scale(s.PQ), 0), "
                       "coalesce(trim_scale(s.A), 0), coalesce(trim_scale(s.RPQ), 0), "
                       "coalesce(trim_scale(s.RA), 0), coalesce(trim_scale(s.A1), 0), "
                       "coalesce(trim_scale(s.S1), 0), coalesce(trim_scale(s.A2), 0), "
                       "coalesce(trim_scale(s.S2), 0)), ' ' ORDER BY s.K), '') FROM (%1) s")
            .arg(statement),
        connection);
}
} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const int rows = fBenchSize(argc, argv, 1000000);
    if (!Bench.open(pClean)) return 1;
    const double made = fSecondsOf([&] {
        pCreateYear(rows);
        pCreateUser();
    });
    std::printf("%d invoice rows of a year made in %.1f s\n", rows, made);
    bool equal = true;
    for (const Level &level :
         {Level{"Customer", "customer", "h.RefCustomer"}, Level{"Object", "goods", "d.RNObject"},
          Level{"Cellar", "warehouse", "coalesce(d.RNCellar, h.RefCellar)"},
          Level{"Process", "process", "h.RefProcess"}}) {
        const QString review =
            QStringLiteral("SELECT RecNo AS K, PriQtySale AS PQ, AmountPriSale AS A, PriQtyReSale AS RPQ, "
                           "AmountPriReSale AS RA, AddSale AS A1, SubSale AS S1, AddReSale AS A2, "
                           "SubReSale AS S2 FROM Sal.SP_SalePerusal('%1', '{}', '{}', '{}', 2, '1403/01/01', "
                           "'1403/12/30')")
                .arg(QLatin1String(level.name));
        const QString grouping =
            QStringLiteral(
                "SELECT %2 AS K, sum(d.PriQty) FILTER (WHERE h.RefForm = 20) AS PQ, sum(round(d.Qty * "
                "d.Rate, "
                "0)) FILTER (WHERE h.RefForm = 20) AS A, sum(d.PriQty) FILTER (WHERE h.RefForm = 21) AS RPQ, "
                "sum(round(d.Qty * d.Rate, 0)) FILTER (WHERE h.RefForm = 21) AS RA, sum(f.a) FILTER (WHERE "
                "h.RefForm = 20) AS A1, sum(f.s) FILTER (WHERE h.RefForm = 20) AS S1, sum(f.a) FILTER (WHERE "
                "h.RefForm = 21) AS A2, sum(f.s) FILTER (WHERE h.RefForm = 21) AS S2 "
                "FROM Sal.Tbl_HeadDocument h JOIN Sal.Tbl_DetailDocument d ON d.Company = h.Company AND "
                "d.RefRecNo = h.RecNo LEFT JOIN (SELECT b.RefDRecNo, sum(b.AmountBelong) FILTER (WHERE "
                "b.IndexType = 1) AS a, sum(b.AmountBelong) FILTER (WHERE b.IndexType = 2) AS s FROM "
                "Sal.Tbl_DetailBelong b WHERE b.Company = %1 GROUP BY 1) f ON f.RefDRecNo = d.DRecNo "
                "WHERE h.Company = %1 AND h.DocumentDate BETWEEN '1403/01/01' AND '1403/12/30' GROUP BY 1")
                .arg(QString::number(Company), QLatin1String(level.key));
        const double bare = fBenchBestSeconds(grouping, Connection::Main);
        const double reviewed = fBenchBestSeconds(review, Bench.connection);
        const QString expected = fSums(grouping, Connection::Main);
        const QString got = fSums(review, Bench.connection);
        const bool same = !expected.isEmpty() && got == expected;
        equal = equal && same;
        std::printf("%-9s GROUP BY %.3f s (= 1); review %.3f s (%.2f); %d members; sums equal: %s\n",
                    level.caption, bare, reviewed, reviewed / bare,
                    static_cast<int>(expected.count(QLatin1Char(' ')) + (expected.isEmpty() ? 0 : 1)),
                    same ? "yes" : "NO");
        if (!same)
            std::fprintf(stderr, "  expected %s\n  got      %s\n", qPrintable(expected.left(300)),
                         qPrintable(got.left(300)));
    }
    // "keep": the year stays for a look at the plans.
    Bench.close(argc > 2 && QString::fromLocal8Bit(argv[2]) == QStringLiteral("keep"), pClean);
    return equal ? 0 : 1;
}
