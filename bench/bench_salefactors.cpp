// The mandatory factors of one sale document of 50 rows under 20 active factors, valued by the server
// function the sale window and the save call (Sal.SP_BelongTODetailDocument), in server time (its execution
// as EXPLAIN ANALYZE reports it, the best of 30 runs after a warm-up; aim: under 5 ms), and as a ratio
// against a baseline of the same run: the plain join that reads the same factors' valid tiers for the same
// rows. The factors: 5 percentages on each row with two dated conditions and three amount tiers, 5 stepwise
// amounts per item naming all 50 goods with three tiers each, 4 document totals (spread by quantity, by
// amount, equally, and a percentage), value-added tax and duties on top of them, 2 gifts per item and 2
// percentages by sale centre and by sale method.
// Works in a company of its own inside a transaction that is rolled back at the end.
// Needs a Tarvanel database and its installation role:
//   PGHOST=/path/to/socket PGUSER=tarvanel_install PGDATABASE=tarvanel build/bench/bench_salefactors

#include "BenchSupport.h"

#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <cstdio>

namespace {
constexpr int Company = 990;

const QString Fixture = QStringLiteral(
    "INSERT INTO Tbl_Clr_DefineScruple (Company, RecNo, NameScruple) VALUES (990, 101, 'عدد'), (990, 102, "
    "'بسته');"
    "INSERT INTO Tbl_Clr_DefineObject (Company, RecNo, CodeObject, NameObject, RNScruple, RNSecScruple, "
    "Each, Equal)"
    " SELECT 990, g, 'B' || g, 'کالای ' || g, 101, CASE WHEN g % 2 = 0 THEN 102 END, CASE WHEN g % 2 = 0 "
    "THEN 1"
    " ELSE 0 END, CASE WHEN g % 2 = 0 THEN 12 ELSE 0 END FROM generate_series(1, 60) g;"
    "INSERT INTO Tbl_Clr_DefineCellar (RecNo, Company, CodeCellar, NameCellar) VALUES (500, 990, 'B1', "
    "'انبار');"
    "INSERT INTO Sal.Tbl_DefineDeliverySite (Company, RecNo, SiteCode, SiteName) VALUES (990, 1, '91', "
    "'انبار');"
    "INSERT INTO Sal.Tbl_DefineSaleMethod (Company, RecNo, MethodCode, MethodName) VALUES (990, 1, '91', "
    "'حضوری');"
    "INSERT INTO Sal.Tbl_DefineGroupBelong (Company, RecNo, GroupCode, GroupName, IndexEffectType, "
    "IndexDistrictSale)"
    " VALUES (990, 1, '1', 'ریالی', 2, 4), (990, 2, '2', 'اشانتیون', 1, 1);"
    // Factors 1-5 percent per row; 6-10 per item; 11-14 document totals; 15-16 tax and duties; 17-18 gifts;
    // 19-20 by delivery site and method.
    "INSERT INTO Sal.Tbl_DefineBelong (Company, RecNo, RefGroup, BelongCode, BelongName, CalOrdering,"
    " IndexBelongType, IndexCalType, IndexDocumentUse, IndexCost, IndexAmountType, IndexRelation, IndexValue)"
    " SELECT 990, f, CASE WHEN f IN (17, 18) THEN 2 ELSE 1 END, CASE WHEN f IN (17, 18) THEN '2' ELSE '1' END"
    " || lpad(f::text, 2, '0'), 'عامل ' || f, CASE WHEN f IN (15, 16) THEN 9 ELSE 1 + f % 4 END,"
    " CASE WHEN f IN (11, 15, 16, 17, 18) THEN 1 ELSE 2 END, CASE WHEN f BETWEEN 11 AND 14 THEN 1 ELSE 2 "
    "END, 1,"
    " CASE f WHEN 11 THEN 1 WHEN 12 THEN 2 WHEN 13 THEN 3 ELSE 1 END, CASE WHEN f IN (15, 16) THEN 1 ELSE 2 "
    "END,"
    " CASE WHEN f BETWEEN 6 AND 10 OR f IN (17, 18) THEN 2 WHEN f = 19 THEN 5 WHEN f = 20 THEN 7 ELSE 1 END,"
    " CASE WHEN f BETWEEN 1 AND 5 OR f IN (14, 15, 16, 19, 20) THEN 2 ELSE 1 END"
    " FROM generate_series(1, 20) f;"
    "INSERT INTO Sal.Tbl_HeadClause (Company, RecNo, RefBelong, StartDate, EndDate, IndexTypeBase)"
    " SELECT 990, f * 10 + y, f, (1401 + y) || '/01/01', (1401 + y) || '/12/29',"
    " CASE WHEN f BETWEEN 6 AND 10 OR f IN (17, 18) THEN 1 ELSE 2 END"
    " FROM generate_series(1, 20) f, generate_series(1, 2) y;"
    // Items: one that names nothing, or each of the 50 goods, or the delivery site or the method.
    "INSERT INTO Sal.Tbl_DetailClause (Company, DRecNo, RefRecNo, RefObject, KindOfService, RefScruple,"
    " RefDeliverySite, RefSaleMethod)"
    " SELECT 990, h.RecNo * 100 + coalesce(o, 0), h.RecNo, o, CASE WHEN o IS NOT NULL THEN 1 END,"
    " CASE WHEN o IS NOT NULL THEN 101 END, CASE WHEN h.RefBelong = 19 THEN 1 END,"
    " CASE WHEN h.RefBelong = 20 THEN 1 END"
    " FROM Sal.Tbl_HeadClause h LEFT JOIN generate_series(1, 50) o ON h.RefBelong BETWEEN 6 AND 10"
    " OR h.RefBelong IN (17, 18) WHERE h.Company = 990;"
    "INSERT INTO Sal.Tbl_DetailStepwise (Company, RecNo, RefDRecNo, Low, High, EachBelong, Amount, RefCellar,"
    " RefObject, KindOfService, RefScruple)"
    " SELECT 990, d.DRecNo * 10 + t, d.DRecNo, CASE WHEN h.IndexTypeBase = 1 THEN (t - 1) * 10 + 1"
    " ELSE (t - 1) * 10000000 + 1 END, CASE WHEN h.IndexTypeBase = 1 THEN t * 10 ELSE t * 10000000 END,"
    " CASE WHEN g.IndexEffectType = 1 THEN 5 ELSE 1 END,"
    " CASE WHEN g.IndexEffectType = 1 THEN t WHEN b.IndexValue = 2 THEN 1 + t ELSE 1000 * t END,"
    " CASE WHEN g.IndexEffectType = 1 THEN 500 END, CASE WHEN g.IndexEffectType = 1 THEN 51 + t END,"
    " CASE WHEN g.IndexEffectType = 1 THEN 1 END, CASE WHEN g.IndexEffectType = 1 THEN 101 END"
    " FROM Sal.Tbl_DetailClause d JOIN Sal.Tbl_HeadClause h ON h.Company = d.Company AND h.RecNo = d.RefRecNo"
    " JOIN Sal.Tbl_DefineBelong b ON b.Company = h.Company AND b.RecNo = h.RefBelong"
    " JOIN Sal.Tbl_DefineGroupBelong g ON g.Company = b.Company AND g.RecNo = b.RefGroup"
    " CROSS JOIN generate_series(1, 3) t WHERE d.Company = 990;"
    "ANALYZE Sal.Tbl_DefineBelong; ANALYZE Sal.Tbl_HeadClause; ANALYZE Sal.Tbl_DetailClause;"
    " ANALYZE Sal.Tbl_DetailStepwise;");

// 50 goods rows of 1 to 25 units at 10,000 to 500,000 rials.
QString fRows()
{
    QStringList rows;
    for (int i = 1; i <= 50; ++i)
        rows << QStringLiteral("{\"Key\": %1, \"Row\": %1, \"Kind\": 1, \"Object\": %1, \"Scruple\": 101,"
                               " \"PriScruple\": 101, \"Qty\": %2, \"Rate\": %3, \"CurEqualRate\": 1}")
                    .arg(i)
                    .arg(1 + i * 7 % 25)
                    .arg(10000 * (1 + i * 13 % 50));
    return u'[' + rows.join(QStringLiteral(", ")) + u']';
}

// The server's execution time of sql, the best of runs after two warm-ups (first: the first run's).
double fServerMs(const QString &sql, const QVariantList &values, int runs = 30, double *first = nullptr)
{
    double best = 1e300;
    for (int i = 0; i < runs + 2; ++i) {
        // EXPLAIN takes no bound values: they go in through the quoting helper.
        QSqlQuery q(QSqlDatabase::database(Connection::Main));
        if (!q.exec(QStringLiteral("EXPLAIN (ANALYZE, FORMAT JSON) ") + fInlinedValues(sql, values)) ||
            !q.next())
            throw SqlError(q.lastError().text());
        const QJsonDocument plan = QJsonDocument::fromJson(q.value(0).toString().toUtf8());
        const double ms = plan.array().at(0).toObject().value(QStringLiteral("Execution Time")).toDouble();
        if (i == 0 && first) *first = ms;
        if (i >= 2) best = std::min(best, ms);
    }
    return best;
}
} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    if (!fOpenBenchDatabase()) return 1;
    QSqlDatabase db = QSqlDatabase::database(Connection::Main);
    db.transaction();
    try {
        for (const char *table : {"Sal.Tbl_HeadClause", "Sal.Tbl_DefineBelong", "Sal.Tbl_DefineGroupBelong",
                                  "Sal.Tbl_DefineDeliverySite", "Sal.Tbl_DefineSaleMethod",
                                  "Tbl_Clr_DefineObject", "Tbl_Clr_DefineCellar", "Tbl_Clr_DefineScruple"})
            pExecSQL(QStringLiteral("DELETE FROM %1 WHERE Company = ?").arg(QLatin1String(table)), {Company});
        pExecSQL(Fixture);
        const QString document =
            QStringLiteral("{\"Date\": \"1403/06/15\", \"Customer\": 0, \"DeliverySite\": 1,"
                           " \"SaleMethod\": 1}");
        const QString rows = fRows();
        const QVariantList values{Company, document, rows};
        const QString evaluation =
            QStringLiteral("SELECT * FROM Sal.SP_BelongTODetailDocument(?, ?::jsonb, ?::jsonb, '[]')");
        // The session's first calls plan the function's statement for their values (PL/pgSQL takes a
        // generic plan from the sixth on): what a window's first evaluation costs.
        double first = 0;
        const double ms = fServerMs(evaluation, values, 30, &first);
        const QString baseline = QStringLiteral(
            "SELECT count(*) FROM jsonb_array_elements(?::jsonb) e"
            " JOIN Sal.Tbl_DefineBelong b ON b.Company = ? AND b.IsActive = 1 AND b.IndexDocumentUse = 1"
            " JOIN Sal.Tbl_HeadClause h ON h.Company = b.Company AND h.RefBelong = b.RecNo"
            " AND h.StartDate COLLATE \"C\" <= '1403/06/15' AND h.EndDate COLLATE \"C\" >= '1403/06/15'"
            " JOIN Sal.Tbl_DetailClause d ON d.Company = h.Company AND d.RefRecNo = h.RecNo"
            " AND (d.RefObject IS NULL OR d.RefObject = (e->>'Object')::integer)"
            " JOIN Sal.Tbl_DetailStepwise s ON s.Company = d.Company AND s.RefDRecNo = d.DRecNo");
        const double base = fServerMs(baseline, {rows, Company});
        QSqlQuery lines = fOpenQuery(
            QStringLiteral(
                "SELECT count(*) FILTER (WHERE LineKind = 1), count(*) FILTER (WHERE LineKind = 2),"
                " count(DISTINCT RefBelong) FROM Sal.SP_BelongTODetailDocument(?, ?::jsonb, ?::jsonb)"),
            values);
        lines.next();
        std::printf(
            "mandatory factors of 50 rows, 20 factors: %.2f ms server time (aim < 5; the session's first"
            " call %.2f ms), %.1f x the plain join of their tiers (%.2f ms); %d amount lines, %d gifts, %d"
            " factors applied\n",
            ms, first, ms / base, base, lines.value(0).toInt(), lines.value(1).toInt(),
            lines.value(2).toInt());
    } catch (const SqlError &e) {
        std::fprintf(stderr, "%s\n", qPrintable(e.text));
        db.rollback();
        return 1;
    }
    db.rollback();
    return 0;
}
