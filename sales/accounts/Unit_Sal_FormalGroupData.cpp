#include "accounts/Unit_Sal_FormalGroupData.h"

#include "data/Session.h"

QString fSalGroupFormalInUseSql()
{
    return QStringLiteral("SELECT 1 FROM Tbl_Acc_DetailDocumentAccounting WHERE Company = ? AND CodeFormal = ? LIMIT 1");
}

SqlStatement fSalFormalGroupRows(int kind)
{
    // Only groups that have members are detail accounts worth a code.
    const bool goods = kind == 12;
    return {QStringLiteral("SELECT t1.* FROM Sal.%1 t1 WHERE t1.Company = ? AND EXISTS (SELECT 1 FROM Sal.%2 d WHERE "
                           "d.Company = t1.Company AND d.RefGroup = t1.RecNo) ORDER BY t1.GroupCode")
                .arg(goods ? QStringLiteral("Tbl_GroupObject") : QStringLiteral("Tbl_GroupCustomer"),
                     goods ? QStringLiteral("Tbl_GroupObjectDetail") : QStringLiteral("Tbl_GroupCustomerDetail")),
            {Session.CompanyCode}};
}

int fSalGroupFormalLength(int kind)
{
    return fSqlValue(QStringLiteral("SELECT coalesce(%1, 0) FROM Main.Tbl_SystemManager WHERE Company = ?")
                         .arg(kind == 12 ? QStringLiteral("AccLenSalGroupObject") : QStringLiteral("AccLenSalGroupCustomer")),
                     {Session.CompanyCode})
        .toInt();
}

void pSalSetGroupFormal(int kind, int group, const QString &code)
{
    pExecSQL(QStringLiteral("SELECT Sal.SP_SetGroupFormal(?, ?, ?, ?)"), {Session.CompanyCode, kind, group, code});
}
