#include "reports/Unit_Sal_GroupCostumerMoeinData.h"

#include "data/Session.h"

SqlStatement fSalFreeGroupMoeins()
{
    return {QStringLiteral("SELECT m.RecNo, t.NameTotal, m.CodeMoein, m.NameMoein FROM Tbl_Acc_DefineMoein m"
                           " LEFT JOIN Tbl_Acc_DefineTotal t ON t.Company = m.Company AND t.RecNo = m.RefTotal"
                           " WHERE m.Company = ? AND NOT EXISTS (SELECT 1 FROM Sal.Tbl_DefineGroupMoein g"
                           " WHERE g.Company = m.Company AND g.RNMoein = m.RecNo) ORDER BY m.CodeMoein, m.RecNo"),
            {Session.CompanyCode}};
}

SqlStatement fSalChosenGroupMoeins()
{
    return {QStringLiteral("SELECT m.RecNo, m.CodeMoein, m.NameMoein FROM Sal.Tbl_DefineGroupMoein g"
                           " JOIN Tbl_Acc_DefineMoein m ON m.Company = g.Company AND m.RecNo = g.RNMoein"
                           " WHERE g.Company = ? ORDER BY m.CodeMoein, m.RecNo"),
            {Session.CompanyCode}};
}

void pSalSaveGroupMoein(int moein, bool add)
{
    pExecSQL(QStringLiteral("SELECT Sal.SP_SaveGroupMoein(?, ?)"), {moein, add});
}
