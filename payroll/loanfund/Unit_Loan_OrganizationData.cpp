#include "loanfund/Unit_Loan_OrganizationData.h"

#include "data/Session.h"

SqlStatement fLoanChartMembers(int node)
{
    return {QStringLiteral(
                "SELECT v.PersonelCode, v.PersonelName, v.ActiveTitle AS Active FROM View_Loan_Personnel v"
                " WHERE v.Company = ? AND v.Id_Organization_Post IN (SELECT o.Parent FROM"
                " Tbl_Loan_Organization o WHERE o.Company = v.Company"
                " AND strpos(o.Router, '{' || ? || '}') > 0) ORDER BY v.PersonelCode"),
            {Session.CompanyCode, node}};
}

SqlStatement fLoanChartRows()
{
    return {QStringLiteral("SELECT coalesce(Flag, 0) AS kindCode, CASE WHEN Flag = 1 THEN 'پست سازمانی'"
                           " ELSE 'واحد سازمانی' END AS kind, Parent AS Id, Name,"
                           " CASE WHEN Child = 1 THEN 0 ELSE Child END AS Id_Child"
                           " FROM Tbl_Loan_Organization WHERE Company = ? AND Parent <> 1 ORDER BY Router"),
            {Session.CompanyCode}};
}
