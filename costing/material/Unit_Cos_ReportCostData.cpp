#include "material/Unit_Cos_ReportCostData.h"

#include "common/Unit_Cos_Function.h"
#include "data/Session.h"
#include "data/Unit_Sql.h"

#include <QSqlQuery>

KeyNames fCosBehaviourCostTypes()
{
    return fKeyNames(
        QStringLiteral(
            "SELECT t.RecNo, t.TypeName FROM Tbl_Acc_DefineTypeMoein t WHERE t.Company = ? AND EXISTS "
            "(SELECT 1 FROM Tbl_Cos_CostFactorsBehavior b WHERE b.Company = t.Company AND "
            "b.RNMoeinType = t.RecNo) ORDER BY t.RecNo"),
        {Session.CompanyCode});
}

QList<CostOfGoodsRow> fCosCostOfGoods(int period, const QList<int> &types, bool secondary)
{
    QSqlQuery q = fOpenQuery(
        QStringLiteral("SELECT RNCostCenter, CodeCostCenter, NameCostCenter, RNProject, CodeProject, "
                       "NameProject, RNMoeinType, Amount, Quantity FROM "
                       "dbo.Fun_Cos_CostOfGoods(?, ?, ?::integer[], ?)"),
        {Session.CompanyCode, period, fSqlIntArray(types), secondary});
    QList<CostOfGoodsRow> rows;
    while (q.next())
        rows.append({q.value(0).toInt(), q.value(1).toString(), q.value(2).toString(), q.value(3).toInt(),
                     q.value(4).toString(), q.value(5).toString(), q.value(6).toInt(), q.value(7),
                     q.value(8)});
    return rows;
}
