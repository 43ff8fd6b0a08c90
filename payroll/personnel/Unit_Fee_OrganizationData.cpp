#include "personnel/Unit_Fee_OrganizationData.h"

#include "data/DataSet.h"
#include "data/Session.h"
#include "data/Unit_Sql.h"
#include "data/Unit_Transactions.h"

void pFeeChartRoot(const OrganizationChart &chart)
{
    pExecSQL(QStringLiteral("SELECT dbo.SP_Fee_OrganizationRoot(?, ?)"),
             {Session.CompanyCode, chart.LoanFund});
}

QString fFeeChartCostCenterName(int costCenter)
{
    return fSqlValue(QStringLiteral("SELECT NameCostCenter FROM Tbl_Acc_DefineCostCenter"
                                    " WHERE Company = ? AND RecNo = ?"),
                     {Session.CompanyCode, costCenter});
}

// The table is the chart's own, never data.
void pFeeSaveChartNode(const OrganizationChart &chart, int node, const FeeChartNode &entry)
{
    pExecSQL(QStringLiteral("UPDATE %1 SET Name = ?, SumPost = ?, RNCostCenter = ?"
                            " WHERE Company = ? AND Parent = ?")
                 .arg(chart.Table),
             {entry.name, entry.sumPost, entry.costCenter, Session.CompanyCode, node});
}

int fFeeNewChartNode(const OrganizationChart &chart, int above, const FeeChartNode &entry)
{
    const int key = fGeneratePK(QStringLiteral("dbo"), chart.Table);
    // The path and picture are the server's (dbo.Trg_Fee_Organization_Rules).
    pExecSQL(QStringLiteral("INSERT INTO %1 (Company, Parent, Child, Name, Router, Flag,"
                            " RNCostCenter, SumPost) VALUES (?, ?, ?, ?, '', ?, ?, ?)")
                 .arg(chart.Table),
             {Session.CompanyCode, key, above, entry.name, static_cast<int>(entry.flag), entry.costCenter,
              entry.sumPost});
    return key;
}

void pFeeDeleteChartNode(const OrganizationChart &chart, int node)
{
    pExecSQL(QStringLiteral("DELETE FROM %1 WHERE Company = ? AND Parent = ?").arg(chart.Table),
             {Session.CompanyCode, node});
}

void pOpenFeeNoChartMembers(DataSet &list)
{
    list.setSql(QStringLiteral("SELECT NULL::integer AS FiatCode, NULL::text AS PersonelCode,"
                               " NULL::text AS PersonelName, NULL::text AS Active WHERE false"));
    list.open();
}

void pOpenFeeChartMembers(DataSet &list, int node)
{
    list.close();
    list.setSql(
        QStringLiteral(
            "SELECT f.FiatCode, f.PersonelCode, v.PersonelName,"
            " CASE WHEN v.ActivePersonel = 0 THEN 'فعال' ELSE 'غیر فعال' END AS Active"
            " FROM Tbl_Fee_FiatMaster f"
            " JOIN View_Fee_PersonelName v ON v.Company = f.Company AND v.PersonelCode = f.PersonelCode"
            " WHERE f.Company = ? AND f.FiatCode = (SELECT max(l.FiatCode) FROM Tbl_Fee_FiatMaster l"
            "  WHERE l.Company = f.Company AND l.PersonelCode = f.PersonelCode)"
            " AND f.PostCode IN (SELECT o.Parent FROM Tbl_Fee_Organization o WHERE o.Company = f.Company"
            "  AND strpos(o.Router, '{' || ? || '}') > 0)"
            " ORDER BY f.PersonelCode"),
        {Session.CompanyCode, node});
    list.open();
}

void pOpenFeeChartPrint(DataSet &list, const QString &rowsJson)
{
    list.setSql(QStringLiteral("SELECT (r ->> 'Parent')::integer AS Parent, r ->> 'Name' AS Name,"
                               " (r ->> 'SumPost')::integer AS SumPost FROM jsonb_array_elements(?::jsonb)"
                               " WITH ORDINALITY AS e(r, n) ORDER BY n"),
                {rowsJson});
    list.close();
    list.open();
}
