#include "stocktaking/Unit_Clr_PeriodInventoryData.h"

#include "data/Session.h"

SqlStatement fClrPeriodInventoryRows()
{
    return {
        QStringLiteral("SELECT p.*, f.NameFormal, m.Name AS MethodName FROM Tbl_Clr_PeriodInventory p "
                       "LEFT JOIN View_Acc_ListFormal f ON f.Company = p.Company AND f.RecNo = p.RNFormal "
                       "LEFT JOIN Tbl_Clr_CellarMethod m ON m.Company = p.Company AND m.RecNo = p.RNMethod "
                       "WHERE p.Company = ? AND p.FiscalYear = ? ORDER BY p.RecNo"),
        {Session.CompanyCode, Session.FiscalYearStart}};
}

IdNames fClrPeriodOfficers()
{
    return fIdNames(QStringLiteral("SELECT RecNo, NameFormal FROM View_Acc_ListFormal WHERE Company = ? "
                                   "AND StateFormal = 2 ORDER BY NameFormal"),
                    {Session.CompanyCode});
}

IdNames fClrPeriodMethods()
{
    return fIdNames(
        QStringLiteral(
            "SELECT RecNo, Name FROM Tbl_Clr_CellarMethod WHERE Company = ? ORDER BY Priority, RecNo"),
        {Session.CompanyCode});
}

bool fClrPeriodInventoryInUse(int period)
{
    return !fSqlIsEmpty(
        QStringLiteral("SELECT 1 FROM Tbl_Clr_HeadSupplyTag WHERE Company = ? AND RefPeriod = ?"),
        {Session.CompanyCode, period});
}
