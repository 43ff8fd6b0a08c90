#include "pricing/Unit_Sal_CommissionData.h"

#include "data/Session.h"
#include "pricing/Unit_Sal_Commission.h"
#include "pricing/Unit_Sal_DefineBelong.h"

#include <QSqlQuery>

namespace SalCommissionData {
namespace {
// A hit's row with the signed amounts of the period's factors on it, as the calculation counted them
// (an amount basis only); `agent` names the calculation's agent row the hit belongs to.
QString fCommissionRowFactorsJoin(const QString &agent)
{
    return QStringLiteral(
               " LEFT JOIN LATERAL (SELECT sum(CASE WHEN b.IndexType = 1 THEN b.AmountBelong ELSE "
               "-b.AmountBelong"
               " END) AS Amount FROM Sal.View_DetailBelong b WHERE b.Company = d.Company AND b.RefDRecNo = "
               "d.DRecNo"
               " AND b.RefBelong IN (SELECT bc.RefBelong FROM Sal.Tbl_DetailCommission a"
               " JOIN Sal.Tbl_HeadCommission h ON h.Company = a.Company AND h.RecNo = a.RefRecNo"
               " JOIN Sal.Tbl_DefineCommission p ON p.Company = h.Company AND p.RecNo = h.RefCommission"
               " AND p.IndexOperation = 2"
               " JOIN Sal.Tbl_BelongCommission bc ON bc.Company = p.Company AND bc.RefRecNo = p.RecNo"
               " WHERE a.Company = d.Company AND a.DRecNo = %1)) fx ON true")
        .arg(agent);
}

// The names a hit's row shows: its item or service, unit, customer, centre, method, process and city.
QString fCommissionDocumentJoins()
{
    return QStringLiteral(
        " LEFT JOIN Tbl_Clr_DefineObject o ON coalesce(d.KindOfService, 1) = 1 AND o.Company = d.Company"
        " AND o.RecNo = d.RNObject"
        " LEFT JOIN Sal.Tbl_DefineService sv ON d.KindOfService = 2 AND sv.Company = d.Company"
        " AND sv.RecNo = d.RNObject"
        " LEFT JOIN Tbl_Clr_DefineScruple u ON u.Company = d.Company AND u.RecNo = d.RNScruple"
        " LEFT JOIN Sal.View_DefineCustomer cu ON cu.Company = d.Company AND cu.RecNo = d.RefCustomer"
        " LEFT JOIN Sal.View_DefineSaleCenter sc ON sc.Company = d.Company AND sc.RecNo = d.RefSaleCenter"
        " LEFT JOIN Sal.Tbl_DefineSaleMethod sm ON sm.Company = d.Company AND sm.RecNo = d.RefSaleMethod"
        " LEFT JOIN Sal.Tbl_DefineProcess pr ON pr.Company = d.Company AND pr.RecNo = d.RefProcess"
        " LEFT JOIN Sal.Tbl_InfoCustomer ic ON ic.Company = d.Company AND ic.RecNo = d.RefAddress"
        " LEFT JOIN Tbl_Main_Geography ci ON ci.Company = ic.Company AND ci.Parent = ic.RefCity");
}
// The calculations of the periods (an array text of keys) in every fiscal year, with their totals; bound:
// the company, the keys.
const QString PeriodResultsSql = QStringLiteral(
    "SELECT p.RecNo, p.CourseName, p.StartDate AS ViewStartDate, p.EndDate AS ViewEndDate,"
    " t.StartDate, t.EndDate, t.Des,"
    " (ARRAY['روزانه', 'ماهانه', 'دو ماهه', 'سه ماهه', 'شش ماهه', 'سالانه'])[p.IndexPeriod] AS Period,"
    " (ARRAY['مقداري', 'مبلغي'])[p.IndexOperation] AS Operation,"
    " (ARRAY['درصدي از فروش', 'مبلغ واحد', 'کالا', 'مبلغ ثابت'])[p.IndexCalculation] AS Calculation,"
    " sum(a.NetAmount) AS NetAmount, sum(a.Amount) AS Amount"
    " FROM Sal.Tbl_DefineCommission p"
    " JOIN Sal.Tbl_HeadCommission t ON t.Company = p.Company AND t.RefCommission = p.RecNo"
    " JOIN Sal.View_DetailCommission a ON a.Company = t.Company AND a.RefRecNo = t.RecNo"
    " WHERE p.Company = ? AND p.RecNo = ANY (?::integer[])"
    " GROUP BY p.RecNo, p.CourseName, p.StartDate, p.EndDate, p.IndexPeriod, p.IndexOperation, "
    "p.IndexCalculation,"
    " t.RecNo, t.StartDate, t.EndDate, t.Des"
    " ORDER BY p.CourseName, p.RecNo, t.StartDate, t.RecNo");
} // namespace

SqlStatement fPeriods()
{
    return {QStringLiteral("SELECT t.*, %1 AS Period, %2 AS Operation, %3 AS Calculation FROM "
                           "Sal.Fun_CommissionPeriods(?, ?) t")
                .arg(SalBelong::fCaptionSql(QStringLiteral("t.IndexPeriod"), SalCommission::fPeriodCaptions()),
                     SalBelong::fCaptionSql(QStringLiteral("t.IndexOperation"), SalCommission::fOperationCaptions()),
                     SalBelong::fCaptionSql(QStringLiteral("t.IndexCalculation"),
                                            SalCommission::fCalculationCaptions())),
            {Session.FiscalYearStart, Session.FiscalYearEnd}};
}

SqlStatement fCalculations()
{
    return {QStringLiteral(
                "SELECT t.RecNo, t.Company, t.FiscalYear, t.RefCommission, t.IndexPeriod, t.StartDate, t.EndDate,"
                " t.Des, sum(a.NetAmount) AS NetAmount, sum(a.Amount) AS Amount FROM Sal.Tbl_HeadCommission t"
                " LEFT JOIN Sal.View_DetailCommission a ON a.Company = t.Company AND a.RefRecNo = t.RecNo"
                " WHERE t.Company = ? AND t.FiscalYear = ? AND t.RefCommission = ?"
                " GROUP BY t.RecNo, t.Company ORDER BY t.StartDate, t.RecNo"),
            {Session.CompanyCode, Session.FiscalYearStart}};
}

SqlStatement fPeriodResults(const QList<int> &periods)
{
    return {PeriodResultsSql, {Session.CompanyCode, fSqlIntArray(periods)}};
}

void pDelete(int recNo)
{
    pExecSQL(QStringLiteral("SELECT Sal.SP_DeleteCommission(?, ?)"), {Session.CompanyCode, recNo});
}

QList<int> fTakenSubPeriods(int period)
{
    QList<int> taken;
    QSqlQuery q = fOpenQuery(QStringLiteral("SELECT IndexPeriod FROM Sal.Tbl_HeadCommission WHERE Company = ?"
                                            " AND RefCommission = ? AND FiscalYear = ?"),
                             {Session.CompanyCode, period, Session.FiscalYearStart});
    while (q.next())
        taken << q.value(0).toInt();
    return taken;
}

QList<int> fCalculationSellers(int recNo)
{
    QList<int> sellers;
    QSqlQuery q = fOpenQuery(QStringLiteral("SELECT RefSeller FROM Sal.View_DetailCommission WHERE Company = ?"
                                            " AND RefRecNo = ?"),
                             {Session.CompanyCode, recNo});
    while (q.next())
        sellers << q.value(0).toInt();
    return sellers;
}

SqlStatement fOfferedSellers(int period, const QList<int> &chosen)
{
    return {QStringLiteral("SELECT w.RefSeller, v.SellerCode, v.SellerName FROM Sal.Tbl_SellerCommission w"
                           " JOIN Sal.View_DefineSeller v ON v.Company = w.Company AND v.RecNo = w.RefSeller"
                           " WHERE w.Company = ? AND w.RefRecNo = ? AND w.RefSeller <> ALL (?::integer[])"
                           " ORDER BY v.SellerCode"),
            {Session.CompanyCode, period, fSqlIntArray(chosen)}};
}

SqlStatement fChosenSellers(int recNo, int period, const QList<int> &chosen)
{
    return {QStringLiteral("SELECT w.RefSeller, v.SellerCode, v.SellerName, a.DRecNo, a.NetAmount, a.Amount"
                           " FROM Sal.Tbl_SellerCommission w"
                           " JOIN Sal.View_DefineSeller v ON v.Company = w.Company AND v.RecNo = w.RefSeller"
                           " LEFT JOIN Sal.View_DetailCommission a ON a.Company = w.Company AND a.RefRecNo = ?"
                           " AND a.RefSeller = w.RefSeller"
                           " WHERE w.Company = ? AND w.RefRecNo = ? AND w.RefSeller = ANY (?::integer[])"
                           " ORDER BY v.SellerCode"),
            {recNo, Session.CompanyCode, period, fSqlIntArray(chosen)}};
}

int fCalculate(const Calculation &calculation)
{
    QSqlQuery q = fOpenQuery(QStringLiteral("SELECT Sal.SP_CalCommission(?, ?, ?, ?, ?, ?, ?, ?, ?::integer[])"),
                             {Session.CompanyCode, calculation.recNo, Session.FiscalYearStart, calculation.period,
                              calculation.subPeriod, calculation.startDate, calculation.endDate, calculation.des,
                              fSqlIntArray(calculation.sellers)});
    return q.next() ? q.value(0).toInt() : 0;
}

SqlStatement fCalculationPrint(const QString &title, const QString &start, const QString &end, int recNo)
{
    return {QStringLiteral("SELECT v.SellerCode, v.SellerName, a.NetAmount, a.Amount, ?::text AS Title,"
                           " ?::text AS StartDate, ?::text AS EndDate FROM Sal.View_DetailCommission a"
                           " JOIN Sal.View_DefineSeller v ON v.Company = a.Company AND v.RecNo = a.RefSeller"
                           " WHERE a.Company = ? AND a.RefRecNo = ? ORDER BY v.SellerCode"),
            {title, start, end, Session.CompanyCode, recNo}};
}

SqlStatement fHits(int detail)
{
    return {QStringLiteral(
                "SELECT s.*, c.Amount AS Value, o.CodeObject AS ObjectCode, o.NameObject AS ObjectName,"
                " u.NameScruple AS ScrupleName FROM Sal.View_SubCommission s"
                " LEFT JOIN Sal.Tbl_ConditionCommission c ON c.Company = s.Company AND c.DRecNo = s.RefCondition"
                " LEFT JOIN Tbl_Clr_DefineObject o ON o.Company = s.Company AND o.RecNo = s.RefObject"
                " LEFT JOIN Tbl_Clr_DefineScruple u ON u.Company = s.Company AND u.RecNo = s.RefScruple"
                " WHERE s.Company = ? AND s.RefDRecNo = ? ORDER BY s.Date, c.Row"),
            {Session.CompanyCode, detail}};
}

SqlStatement fHitRows(int detail)
{
    return {QStringLiteral(
                "SELECT d.DRecNo, d.FinalNo, d.DocumentDate, cu.CustomerCode, cu.CustomerName, sc.SaleCenterCode,"
                " sc.SaleCenterName, sm.MethodName AS SaleMethodName, pr.ProcessName, ci.Name AS CityName, d.Qty,"
                " d.Rate, coalesce(d.Qty, 0) * coalesce(d.Rate, 0) + coalesce(fx.Amount, 0) AS Amount,"
                " coalesce(o.CodeObject, sv.ServiceCode) AS CodeObject,"
                " coalesce(o.NameObject, sv.ServiceName) AS NameObject, u.NameScruple"
                " FROM Sal.View_AllDocument d") +
                fCommissionRowFactorsJoin(QStringLiteral("?")) + fCommissionDocumentJoins() +
                QStringLiteral(" WHERE d.Company = ? AND d.DRecNo = ANY (?::integer[]) ORDER BY d.DocumentDate, d.DRecNo"),
            {detail, Session.CompanyCode}};
}

std::optional<Totals> fHitTotals(int detail)
{
    QSqlQuery q = fOpenQuery(QStringLiteral("SELECT sum(SaleAmount), sum(ReSaleAmount), sum(NetAmount), sum(Amount)"
                                            " FROM Sal.View_SubCommission WHERE Company = ? AND RefDRecNo = ?"),
                             {Session.CompanyCode, detail});
    if (!q.next() || q.value(0).isNull()) return std::nullopt;
    return Totals{q.value(0).toString(), q.value(1).toString(), q.value(2).toString(), q.value(3).toString()};
}

QString fDetailSql()
{
    // The hits with their rows; the share of each row by the calculation's own measure. Bound: the
    // calculation basis, the company, the agent row. The rows' prices through the view that shows them only
    // to a user who may see sale amounts.
    return QStringLiteral(
               "SELECT s.RecNo, s.Date, s.SaleAmount, s.ReSaleAmount, s.NetAmount, s.Amount, c.Amount AS "
               "Value,"
               " ob.CodeObject AS ObjectCode, ob.NameObject AS ObjectName, ub.NameScruple AS ScrupleName,"
               " d.FinalNo, d.DocumentDate, cu.CustomerCode, cu.CustomerName, sc.SaleCenterCode, "
               "sc.SaleCenterName,"
               " sm.MethodCode AS SaleMethodCode, sm.MethodName AS SaleMethodName, pr.ProcessName, ci.Name "
               "AS "
               "CityName,"
               " coalesce(o.CodeObject, sv.ServiceCode) AS CodeObject, coalesce(o.NameObject, "
               "sv.ServiceName) AS "
               "NameObject,"
               " u.NameScruple, d.Qty, d.Rate, coalesce(d.Qty, 0) * coalesce(d.Rate, 0) + "
               "coalesce(fx.Amount, 0) AS "
               "DocAmount,"
               " CASE ?::integer WHEN 1 THEN round((coalesce(d.Qty, 0) * coalesce(d.Rate, 0) + "
               "coalesce(fx.Amount, 0))"
               " * c.Amount / 100, 0)"
               " WHEN 2 THEN coalesce(d.PriQty, 0) * c.Amount END AS TotalAmount"
               " FROM Sal.View_SubCommission s"
               " JOIN Sal.Tbl_ConditionCommission c ON c.Company = s.Company AND c.DRecNo = s.RefCondition"
               " JOIN Sal.View_AllDocument d ON d.Company = s.Company AND d.DRecNo = ANY (s.ListDRecNo)") +
           fCommissionRowFactorsJoin(QStringLiteral("s.RefDRecNo")) + fCommissionDocumentJoins() +
           QStringLiteral(
               " LEFT JOIN Tbl_Clr_DefineObject ob ON ob.Company = s.Company AND ob.RecNo = s.RefObject"
               " LEFT JOIN Tbl_Clr_DefineScruple ub ON ub.Company = s.Company AND ub.RecNo = s.RefScruple"
               " WHERE s.Company = ? AND s.RefDRecNo = ? ORDER BY s.Date, s.RecNo, d.DRecNo");
}

SqlStatement fDetail(int calculation, int detail)
{
    return {fDetailSql(), {calculation, Session.CompanyCode, detail}};
}

std::optional<Range> fRange(int detail)
{
    QSqlQuery q = fOpenQuery(QStringLiteral("SELECT p.CourseName, t.StartDate, t.EndDate FROM Sal.View_DetailCommission a"
                                            " JOIN Sal.Tbl_HeadCommission t ON t.Company = a.Company AND t.RecNo = a.RefRecNo"
                                            " JOIN Sal.Tbl_DefineCommission p ON p.Company = t.Company AND p.RecNo = "
                                            "t.RefCommission WHERE a.Company = ? AND a.DRecNo = ?"),
                             {Session.CompanyCode, detail});
    if (!q.next()) return std::nullopt;
    return Range{q.value(0).toString(), q.value(1).toString(), q.value(2).toString()};
}
} // namespace SalCommissionData
