#include "cheques/Unit_Exr_StagnantChequeData.h"

#include "data/Session.h"

SqlStatement fExrNoActionChequeRows()
{
    return {
        QStringLiteral(
            "SELECT c.AdvertRecNo AS DRecNo, c.NameCash, k.NameFormal AS NameCashier, c.NameFormal, "
            "c.NameBank,"
            " c.NameArm, c.DueDate AS date, c.Series, c.Serial, c.Stagnant FROM Exr.Fun_NoActionCheques(?) c"
            // The receipt's cashier: the latest line is the receipt's, or continues it (made ordinary).
            " LEFT JOIN Tbl_Exr_DetailDocument l ON l.Company = ? AND l.DRecNo = c.AdvertRecNo"
            " LEFT JOIN Tbl_Exr_DetailDocument r ON r.Company = l.Company"
            "  AND r.DRecNo = CASE WHEN c.Pos = 214 THEN l.AdvertRecNo ELSE l.DRecNo END"
            " LEFT JOIN Tbl_Exr_HeadDocument h ON h.Company = r.Company AND h.RecNo = r.RefRecNo"
            " LEFT JOIN Tbl_Acc_DefineCashier d ON d.Company = h.Company AND d.RecNo = h.RNCashier"
            " LEFT JOIN View_Acc_ListFormal k ON k.Company = d.Company AND k.RecNo = d.RNPersona"
            "  AND k.StateFormal = 2"),
        {Session.CompanyCode, Session.CompanyCode}};
}

void pExrSetChequeNoAction(const QVariant &drecno, bool stagnant)
{
    pExecSQL(QStringLiteral("SELECT Exr.SP_SetChequeNoAction(?, ?, ?)"),
             {Session.CompanyCode, drecno, stagnant});
}
