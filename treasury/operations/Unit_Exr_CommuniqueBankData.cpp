#include "operations/Unit_Exr_CommuniqueBankData.h"

QString fExrAdviceFilterJoins()
{
    return QStringLiteral(
        "LEFT JOIN View_Acc_ListFormal LF ON LF.Company = T3.Company"
        " AND LF.RecNo = coalesce(T3.DRNPersona, T3.DRNCompany, T3.DRNBankAccount, T3.DRNCash)"
        " AND LF.StateFormal = CASE WHEN T3.DRNPersona IS NOT NULL THEN 2 WHEN T3.DRNCompany IS NOT NULL"
        " THEN 3 WHEN T3.DRNBankAccount IS NOT NULL THEN 7 ELSE 11 END"
        " LEFT JOIN Tbl_Acc_DefineAccountBank DAB ON DAB.Company = T3.Company AND DAB.RecNo = "
        "T3.DRNAccountBank");
}
