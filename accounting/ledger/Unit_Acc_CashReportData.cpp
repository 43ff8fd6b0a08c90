#include "ledger/Unit_Acc_CashReportData.h"

#include "data/Session.h"

#include <QSqlQuery>

namespace {
const QString CashReportRows = QStringLiteral("FROM Tbl_Acc_TempCashReport WHERE Company = ? AND UserID = "
                                              "COALESCE((SELECT Main.Fun_SessionUserID(?)), 0)");

// The report functions' arguments after their leading ones, appended to the call's values.
QString fCashArguments(const AccCashRequest &r, QVariantList &values)
{
    values << r.byDate;
    QString sql = QStringLiteral(", ?");
    if (r.byDate) {
        sql += QStringLiteral(", p_start_date => ?, p_end_date => ?");
        values << r.startDate << r.endDate;
    } else {
        sql += QStringLiteral(", p_end_year => ?, p_start_no => ?::integer, p_end_no => ?::integer");
        values << Session.FiscalYearStart << r.startNo << r.endNo;
    }
    if (!r.totals.isEmpty()) {
        sql += QStringLiteral(", p_totals => ?::integer[]");
        values << fSqlIntArray(r.totals);
    }
    if (!r.moeins.isEmpty()) {
        sql += QStringLiteral(", p_moeins => ?::integer[]");
        values << fSqlIntArray(r.moeins);
    }
    return sql + u')';
}

// The other form of the range, within the session's fiscal year.
std::optional<AccCashPair> fCashOtherRange(const QString &pair, const QVariantList &range)
{
    QSqlQuery q = fOpenQuery(pair + QStringLiteral(" FROM Tbl_Acc_HeadDocumentAccounting WHERE Company = ? "
                                                   "AND FiscalYear = ? AND CodeDocumentSpecies IS DISTINCT "
                                                   "FROM 200 AND true"),
                             range + QVariantList{Session.CompanyCode, Session.FiscalYearStart});
    if (!q.next()) return std::nullopt;
    return AccCashPair{q.value(0).toString(), q.value(1).toString()};
}
} // namespace

bool fAccCashUnsetMoeins()
{
    return !fSqlIsEmpty(
        QStringLiteral("SELECT 1 FROM Tbl_Acc_DefineMoein WHERE Company = ? AND IndexCash NOT IN (1, 2)"),
        {Session.CompanyCode});
}

std::optional<AccCashPair> fAccCashNosOfDates(const QString &startDate, const QString &endDate)
{
    return fCashOtherRange(QStringLiteral("SELECT min(DocumentNo) FILTER (WHERE DocumentDate >= ?), "
                                          "max(DocumentNo) FILTER (WHERE DocumentDate <= ?)"),
                           {startDate, endDate});
}

std::optional<AccCashPair> fAccCashDatesOfNos(int startNo, int endNo)
{
    return fCashOtherRange(QStringLiteral("SELECT min(DocumentDate) FILTER (WHERE DocumentNo >= ?), "
                                          "max(DocumentDate) FILTER (WHERE DocumentNo <= ?)"),
                           {startNo, endNo});
}

SqlStatement fAccCashReportRun(const QString &level, const AccCashRequest &request)
{
    SqlStatement run{QStringLiteral("SELECT dbo.SP_Acc_CashReport(?, ?"), {Session.CompanyCode, level}};
    run.sql += fCashArguments(request, run.values);
    return run;
}

SqlStatement fAccCashCircuitRun(const AccCashRequest &request)
{
    SqlStatement run{QStringLiteral("SELECT dbo.SP_Acc_CashCircuit(?"), {Session.CompanyCode}};
    run.sql += fCashArguments(request, run.values);
    return run;
}

SqlStatement fAccCashReportRows()
{
    return {QStringLiteral("SELECT * ") + CashReportRows + QStringLiteral(" ORDER BY Priority"),
            {Session.CompanyCode, Session.CompanyCode}};
}

SqlStatement fAccCashReportPrintRows(const QString &startDate, const QString &endDate,
                                     const AccCashPrintTotals &totals, const QList<int> &keys)
{
    return {QStringLiteral("SELECT *, ?::varchar AS StartDate, ?::varchar AS EndDate, ?::numeric AS Cash, "
                           "?::numeric AS StartCash, ?::numeric AS EndCash, ?::numeric AS NonCash ") +
                CashReportRows + QStringLiteral(" AND (? OR RecNo = ANY (?::integer[])) ORDER BY Priority"),
            {startDate, endDate, totals.cash, totals.startCash, totals.endCash, totals.nonCash,
             Session.CompanyCode, Session.CompanyCode, keys.isEmpty(), fSqlIntArray(keys)}};
}

SqlStatement fAccCashReportChartRows(const QList<int> &keys)
{
    return {QStringLiteral("SELECT * ") + CashReportRows +
                QStringLiteral(" AND Code IS NOT NULL AND (? OR RecNo = ANY (?::integer[]))"),
            {Session.CompanyCode, Session.CompanyCode, keys.isEmpty(), fSqlIntArray(keys)}};
}

int fAccCashUnclassifiedLines(const AccCashRequest &r)
{
    const QVariant none(QMetaType(QMetaType::QString));
    return fSqlValue(
               QStringLiteral(
                   "SELECT count(*) FROM dbo.Fun_Acc_CashLines(?, ?, ?, ?, ?, ?::integer, ?::integer, "
                   "?::integer[]) l WHERE l.IsCash AND NOT l.Before AND (l.Debtor <> 0 OR l.Creditor <> 0) "
                   "AND l.CashDebtor = 0 AND l.CashCreditor = 0 AND l.Reclassified IS NULL"),
               {Session.CompanyCode, r.byDate, r.byDate ? QVariant(r.startDate) : none,
                r.byDate ? QVariant(r.endDate) : none, Session.FiscalYearStart,
                r.byDate ? none : QVariant(r.startNo), r.byDate ? none : QVariant(r.endNo),
                r.totals.isEmpty() ? none : QVariant(fSqlIntArray(r.totals))})
        .toInt();
}
