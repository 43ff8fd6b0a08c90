// The purchase review over a year: ROWS service purchase rows (documents of 5 rows over the twelve months,
// every tenth one a return; 1,000 services, 500 sellers, 20 activities; one price row a row with tax and
// duty on every second one) reviewed by dbo.SP_Buy_BuyPerusal at the item, seller and activity levels, as a
// user's own role with the review's right and the amounts right, each against a bare GROUP BY of the same
// rows by the installation's role that sums the same eleven amounts. Prints both times (the best of three),
// the ratio per level (aim: within 1.2), whether the review's sums equal the grouping's, and the time of a
// grouping of five of those sums beside it. Another size: bench_buyreview ROWS [keep].
// Works in a company and a role of its own and removes them at the end.
// Needs a Tarvanel database and its installation role:
//   PGHOST=/path/to/socket PGUSER=tarvanel_install PGDATABASE=tarvanel build/bench/bench_buyreview

#include "BenchSupport.h"

#include <QCoreApplication>
#include <QSqlError>
#include <QSqlQuery>
#include <QUuid>
#include <cstdio>

namespace {
BenchCompany Bench{QStringLiteral("محک مرور خرید"), QStringLiteral("bench_buyreview_user")};
int &Company = Bench.company;
const int User = Bench.user;

// The purchase rules that keep priced and posted documents, switched off for this transaction only.
const QString Switches = QStringLiteral(
    "SELECT Main.SP_SwitchRule(r, true) FROM unnest(ARRAY['Buy.Pricing', 'Buy.Posting', "
    "'Buy.SystemDocument', 'Buy.ServiceStates', 'Buy.ServiceCancelConfirm']) r");

void pClean()
{
    Bench.clear(Switches,
                       QStringLiteral("UPDATE Tbl_Buy_HeadDocument SET IndexState = 1, System = 0 WHERE Company = %1"),
                       {"Tbl_Buy_DetailPrice", "Tbl_Buy_DetailDocument", "Tbl_Buy_HeadDocument",
                        "Sal.Tbl_DefineService", "Tbl_Acc_DefinePersona", "Tbl_Acc_DefineProject",
                        "Tbl_Main_DefineFiscalYear", "Tbl_Main_DefineAccessUser", "Tbl_Main_DefineUser"});
}

void pCreateYear(int rows)
{
    const QString c = QString::number(Company);
    const int documents = (rows + 4) / 5;
    pMakeBenchYear1403(Company);
    pBenchRun(QStringLiteral(
             "INSERT INTO Tbl_Acc_DefinePersona (Company, RecNo, CodePersona, NamePersona) "
             "SELECT %1, 1000 + i, 'P' || i, 'فروشنده ' || i FROM generate_series(1, 500) i;"
             "INSERT INTO Sal.Tbl_DefineService (Company, RecNo, ServiceCode, ServiceName, RNScruple, Active) "
             "SELECT %1, i, 'S' || i, 'خدمت ' || i, 101, 1 FROM generate_series(1, 1000) i;"
             "INSERT INTO Tbl_Acc_DefineProject (Company, RecNo, CodeProject, NameProject, Active) "
             "SELECT %1, i, lpad(i::text, 3, '0'), 'فعالیت ' || i, 1 FROM generate_series(1, 20) i")
             .arg(c));
    for (int first = 1; first <= documents; first += 2000) {
        pBenchRun(QStringLiteral("BEGIN"));
        pBenchRun(Switches);
        const int last = std::min(first + 1999, documents);
        const QString series = QStringLiteral("%1, %2").arg(first).arg(last);
        pBenchRun(QStringLiteral(
                 "INSERT INTO Tbl_Buy_HeadDocument (Company, RecNo, FiscalYear, IndexDocument, DocumentNo, "
                 "DocumentDate, IndexBase, RNFormal, IndexState, IssuantID) SELECT %1, n, '1403/01/01', "
                 "CASE WHEN n % 10 = 0 THEN 1091 ELSE 1013 END, n, '1403/' || lpad((1 + n % 12)::text, 2, '0') "
                 "|| '/' || lpad((1 + n / 12 % 28)::text, 2, '0'), 1000, 1000 + 1 + n % 500, 3, %4 "
                 "FROM generate_series(%2) n;"
                 "INSERT INTO Tbl_Buy_DetailDocument (Company, DRecNo, RefRecNo, Row, RNService, Value, PriValue, "
                 "RNDFormal, RNDProject, DIndexState, DIndexDocument) SELECT %1, n * 10 + r, n, r, "
                 "1 + (n * 7 + r) % 1000, r, r, 1000 + 1 + (n + r) % 500, 1 + n % 20, 3, "
                 "CASE WHEN n % 10 = 0 THEN 1091 ELSE 1013 END FROM generate_series(%2) n, generate_series(1, 5) r "
                 "WHERE (n - 1) * 5 + r <= %3;"
                 "INSERT INTO Tbl_Buy_DetailPrice (Company, RecNo, RefRecNo, IndexKind, TotFactor, Tax, RialTax, "
                 "Toll, RialToll) SELECT Company, DRecNo, DRecNo, 2, 1000 * (1 + DRecNo % 50), "
                 "CASE WHEN Row % 2 = 0 THEN 9 ELSE 0 END, CASE WHEN Row % 2 = 0 THEN 90 ELSE 0 END, "
                 "CASE WHEN Row % 2 = 0 THEN 1 ELSE 0 END, CASE WHEN Row % 2 = 0 THEN 10 ELSE 0 END "
                 "FROM Tbl_Buy_DetailDocument WHERE Company = %1 AND RefRecNo BETWEEN %5 AND %6")
                 .arg(c, series)
                 .arg(rows)
                 .arg(User)
                 .arg(first)
                 .arg(last));
        pBenchRun(QStringLiteral("COMMIT"));
    }
    for (const char *table : {"Tbl_Buy_HeadDocument", "Tbl_Buy_DetailDocument", "Tbl_Buy_DetailPrice",
                              "Sal.Tbl_DefineService", "Tbl_Acc_DefinePersona"})
        pBenchRun(QStringLiteral("VACUUM ANALYZE %1").arg(QLatin1String(table)));
}

// The reviewer: the review's menu right and the amounts right; it issued the documents.
void pCreateUser()
{
    Bench.openUser(QStringLiteral("INSERT INTO Tbl_Main_DefineAccessUser (Company, UserID, StateIndex) VALUES (%1, %2, 2124), "
                        "(%1, %2, 1063)"), QStringLiteral("the reviewer's connection"));
}

struct Level
{
    const char *name;
    const char *caption;
    const char *key;
};

// Members as "key:bought:second unit:amount:discount:other:carriage:tax:duty:returned:second unit
// returned:amount returned", a space apart.
QString fSums(const QString &statement, const QString &connection)
{
    QStringList columns;
    for (const char *column : {"PQ", "FQ", "A", "D", "O", "C", "T", "L", "RPQ", "RFQ", "RA"})
        columns << QStringLiteral("coalesce(trim_scale(s.%1), 0)").arg(QLatin1String(column));
    return fBenchExact(QStringLiteral("SELECT coalesce(string_agg(concat_ws(':', s.K, %2), ' ' ORDER BY s.K), "
                                      "'') FROM (%1) s")
                           .arg(statement, columns.join(QStringLiteral(", "))),
                  connection);
}
} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const int rows = fBenchSize(argc, argv, 200000);
    if (!Bench.open(pClean)) return 1;
    const double made = fSecondsOf([&] {
        pCreateYear(rows);
        pCreateUser();
    });
    std::printf("%d purchase rows of a year made in %.1f s\n", rows, made);
    bool equal = true;
    for (const Level &level : {Level{"Object", "service", "d.RNService"}, Level{"DFormal", "seller", "d.RNDFormal"},
                               Level{"Project", "activity", "d.RNDProject"}}) {
        const QString review = QStringLiteral(
                                   "SELECT RecNo AS K, PriQty AS PQ, ForQty AS FQ, Amount AS A, Discount AS D, "
                                   "CostOther AS O, CostCarry AS C, Tax AS T, Toll AS L, RePriQty AS RPQ, "
                                   "ReForQty AS RFQ, ReAmount AS RA "
                                   "FROM dbo.SP_Buy_BuyPerusal('%1', '{}', '{}', '{}', '{1013,1091}', "
                                   "'1403/01/01', '1403/12/30')")
                                   .arg(QLatin1String(level.name));
        // The bare grouping sums every amount the review returns (the quantities in both units, the amount,
        // discount, other costs, carriage, tax and duty, the returns' quantities and amount), as the review
        // does; the narrower one of five sums is timed beside it, as earlier runs timed it.
        const QString from = QStringLiteral(
                                 "FROM Tbl_Buy_HeadDocument h JOIN Tbl_Buy_DetailDocument d ON d.Company = h.Company AND "
                                 "d.RefRecNo = h.RecNo JOIN Tbl_Buy_DetailPrice p ON p.Company = d.Company AND "
                                 "p.RefRecNo = d.DRecNo WHERE h.Company = %1 AND h.DocumentDate BETWEEN '1403/01/01' "
                                 "AND '1403/12/30' GROUP BY 1")
                                 .arg(QString::number(Company));
        const QString narrow =
            QStringLiteral("SELECT %1 AS K, sum(d.PriValue) FILTER (WHERE h.IndexDocument = 1013) AS PQ, "
                           "round(sum(p.TotFactor) FILTER (WHERE h.IndexDocument = 1013)) AS A, "
                           "sum(d.PriValue) FILTER (WHERE h.IndexDocument = 1091) AS RPQ, "
                           "sum(p.TotFactor) FILTER (WHERE h.IndexDocument = 1091) AS RA, "
                           "sum(p.RialTax) FILTER (WHERE h.IndexDocument = 1013) AS T %2")
                .arg(QLatin1String(level.key), from);
        const QString grouping =
            QStringLiteral("SELECT %1 AS K, sum(d.PriValue) FILTER (WHERE h.IndexDocument = 1013) AS PQ, "
                           "sum(d.ForValue) FILTER (WHERE h.IndexDocument = 1013) AS FQ, "
                           "round(sum(p.TotFactor) FILTER (WHERE h.IndexDocument = 1013)) AS A, "
                           "sum(coalesce(p.RialDiscount, 0) + coalesce(p.RialCentDiscount, 0) + "
                           "coalesce(p.RialDiscountGeneric, 0)) FILTER (WHERE h.IndexDocument = 1013) AS D, "
                           "sum(p.Other) FILTER (WHERE h.IndexDocument = 1013) AS O, "
                           "sum(coalesce(p.CostCarry, 0) + coalesce(p.CostCarryGeneric, 0)) "
                           "FILTER (WHERE h.IndexDocument = 1013) AS C, "
                           "sum(p.RialTax) FILTER (WHERE h.IndexDocument = 1013) AS T, "
                           "sum(p.RialToll) FILTER (WHERE h.IndexDocument = 1013) AS L, "
                           "sum(d.PriValue) FILTER (WHERE h.IndexDocument = 1091) AS RPQ, "
                           "sum(d.ForValue) FILTER (WHERE h.IndexDocument = 1091) AS RFQ, "
                           "sum(CASE WHEN h.IndexBase = 1000 THEN p.TotFactor ELSE p.Tot END) "
                           "FILTER (WHERE h.IndexDocument = 1091) AS RA %2")
                .arg(QLatin1String(level.key), from);
        const double narrowBare = fBenchBestSeconds(narrow, Connection::Main);
        const double bare = fBenchBestSeconds(grouping, Connection::Main);
        const double reviewed = fBenchBestSeconds(review, Bench.connection);
        const QString expected = fSums(grouping, Connection::Main);
        const QString got = fSums(review, Bench.connection);
        const bool same = !expected.isEmpty() && got == expected;
        equal = equal && same;
        std::printf("%-9s GROUP BY %.3f s (= 1); review %.3f s (%.2f); sums equal: %s; five sums' GROUP BY "
                    "%.3f s (%.2f)\n", level.caption, bare, reviewed, reviewed / bare, same ? "yes" : "NO",
                    narrowBare, reviewed / narrowBare);
        if (!same)
            std::fprintf(stderr, "  expected %s\n  got      %s\n", qPrintable(expected.left(300)),
                         qPrintable(got.left(300)));
    }
    Bench.close(argc > 2 && QString::fromLocal8Bit(argv[2]) == QStringLiteral("keep"), pClean);
    return equal ? 0 : 1;
}
