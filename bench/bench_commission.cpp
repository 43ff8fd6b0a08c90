// A commission calculation of one month with 100,000 invoice rows (10,000 invoices of 10 rows, a tenth of
// them returns) of 50 agents under two tiers, computed and stored by the server function the calculation
// window calls (Sal.SP_CalCommission), the best of 5 runs (each run replaces the last one's figures), as a
// ratio against a baseline of the same run: one GROUP BY computing the same sums (the rows of the month by
// agent and tier, sales and returns apart, the net within the tier's range). Aim: within 2x.
// The invoices are written as saved, not yet confirmed (rows are not added to confirmed documents); the
// calculation takes both. Works in a company of its own inside a transaction that is rolled back at the end.
// Needs a Tarvanel database and its installation role, and the benchmarks built (-DTARVANEL_BENCH=ON):
//   PGHOST=/path/to/socket PGUSER=tarvanel_install PGDATABASE=tarvanel build/bench/bench_commission

#include "BenchSupport.h"

#include <QCoreApplication>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <cstdio>

namespace {
int Company = 0;

const QString Fixture = QStringLiteral(
    "INSERT INTO Tbl_Main_DefineCompany (CompanyID, NameCompany) VALUES (%1, 'bench_commission') ON "
    "CONFLICT DO NOTHING;"
    "INSERT INTO Tbl_Main_DefineFiscalYear (RecNo, Company, StartFiscalYear, EndFiscalYear)"
    " SELECT coalesce(max(RecNo), 0) + 1, %1, '1403/01/01', '1403/12/30' FROM Tbl_Main_DefineFiscalYear;"
    "INSERT INTO Sal.Tbl_DefineForm (Company, RecNo, FormCode, FormName, IndexKind, IndexSpecial) VALUES"
    " (%1, 11, '011', 'فاکتور فروش', 3002, 2), (%1, 12, '012', 'فاکتور برگشت', 3003, 3);"
    "INSERT INTO Sal.Tbl_DefineSeller (Company, RecNo, SellerCode) SELECT %1, s, lpad(s::text, 6, '0')"
    " FROM generate_series(1, 50) s;"
    "INSERT INTO Sal.Tbl_DefineCommission (Company, RecNo, CourseName, StartDate, EndDate, IsActive, "
    "IsReSale,"
    " IndexPeriod, IndexOperation, IndexCalculation) VALUES (%1, 1, 'دوره', '1403/01/01', '1403/12/30', 1, "
    "1,"
    " 2, 2, 1);"
    "INSERT INTO Sal.Tbl_SellerCommission (Company, RefRecNo, RefSeller) SELECT %1, 1, s FROM "
    "generate_series(1,"
    " 50) s;"
    "INSERT INTO Sal.Tbl_ConditionCommission (Company, DRecNo, RefRecNo, Row, Low, High, Amount) VALUES"
    " (%1, 1, 1, 1, 0, 200000000, 2), (%1, 2, 1, 2, 200000000.01, 100000000000, 3);"
    "INSERT INTO Sal.Tbl_HeadDocument (Company, RecNo, FiscalYear, DocumentNo, DocumentDate, RefForm, "
    "RefSeller,"
    " IndexStatus) SELECT %1, h, '1403/01/01', h, '1403/02/' || lpad((1 + h % 31)::text, 2, '0'),"
    " CASE WHEN h % 10 = 0 THEN 12 ELSE 11 END, 1 + h % 50, 1 FROM generate_series(1, 10000) h;"
    "INSERT INTO Sal.Tbl_DetailDocument (Company, DRecNo, RefRecNo, Row, KindOfService, RNObject, Qty, "
    "PriQty,"
    " Rate, DIndexStatus) SELECT %1, h * 10 + r, h, r, 1, r, 1 + (h + r) % 9, 1 + (h + r) % 9,"
    " 10000 * (1 + (h * r) % 50), 1 FROM generate_series(1, 10000) h, generate_series(1, 10) r;"
    "ANALYZE Sal.Tbl_HeadDocument; ANALYZE Sal.Tbl_DetailDocument;");

// The same sums in one GROUP BY over the same rows.
const QString Baseline = QStringLiteral(
    "SELECT h.RefSeller, c.DRecNo, sum(d.Qty * d.Rate) FILTER (WHERE f.IndexSpecial = 2),"
    " sum(d.Qty * d.Rate) FILTER (WHERE f.IndexSpecial = 3)"
    " FROM Sal.Tbl_HeadDocument h JOIN Sal.Tbl_DefineForm f ON f.Company = h.Company AND f.RecNo = h.RefForm"
    " JOIN Sal.Tbl_DetailDocument d ON d.Company = h.Company AND d.RefRecNo = h.RecNo"
    " JOIN Sal.Tbl_ConditionCommission c ON c.Company = h.Company AND c.RefRecNo = 1"
    " WHERE h.Company = %1 AND h.DocumentDate COLLATE \"C\" >= '1403/02/01'"
    " AND h.DocumentDate COLLATE \"C\" <= '1403/02/31' AND d.DIndexStatus = ANY (ARRAY[0, 1, 2, 4, 3])"
    " AND h.RefSeller = ANY (?::integer[]) AND f.IndexSpecial IN (2, 3)"
    " GROUP BY h.RefSeller, c.DRecNo"
    " HAVING sum(CASE WHEN f.IndexSpecial = 2 THEN 1 ELSE -1 END * d.Qty * d.Rate) BETWEEN max(c.Low) AND"
    " max(c.High)");
} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    if (!fOpenBenchDatabase()) return 1;
    QSqlDatabase db = QSqlDatabase::database(Connection::Main);
    db.transaction();
    try {
        Company = fBenchCompany(QStringLiteral("bench_commission"));
        pExecSQL(Fixture.arg(Company));
        QStringList sellers;
        for (int s = 1; s <= 50; ++s)
            sellers << QString::number(s);
        const QString agents = u'{' + sellers.join(u',') + u'}';
        const QString key = fSqlValue(QStringLiteral("SELECT Sal.SP_CalCommission(?, 0, '1403/01/01', 1, 2,"
                                                     " '1403/02/01', '1403/02/31', '', ?::integer[])"),
                                      {Company, agents});
        const double ms = fBestRunMs(QStringLiteral("SELECT Sal.SP_CalCommission(?, ?, '1403/01/01', 1, 2,"
                                                    " '1403/02/01', '1403/02/31', '', ?::integer[])"),
                                     {Company, key.toInt(), agents});
        const double base = fBestRunMs(Baseline.arg(Company), {agents});
        QSqlQuery figures =
            fOpenQuery(QStringLiteral("SELECT count(*), sum(Amount) FROM Sal.Tbl_DetailCommission"
                                      " WHERE Company = ? AND RefRecNo = ?"),
                       {Company, key.toInt()});
        figures.next();
        std::printf("commission of 100,000 rows, 50 agents, 2 tiers: %.1f ms, %.2f x one GROUP BY of the same"
                    " sums (%.1f ms); %d agents, commission %s\n",
                    ms, ms / base, base, figures.value(0).toInt(), qPrintable(figures.value(1).toString()));
    } catch (const SqlError &e) {
        std::fprintf(stderr, "%s\n", qPrintable(e.text));
        db.rollback();
        return 1;
    }
    db.rollback();
    return 0;
}
