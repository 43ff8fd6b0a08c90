#include "forecasts/Unit_Bud_DefineMoeinCostcenterActionData.h"

#include "data/Session.h"
#include "data/Unit_Sql.h"

#include <QSqlQuery>

QList<QPair<int, QString>> fBudSharingBases()
{
    QList<QPair<int, QString>> bases;
    QSqlQuery q = fOpenQuery(
        QStringLiteral("SELECT Id, Title FROM Tbl_Cos_SharingAccountsBasis WHERE Company = ? ORDER BY Id"),
        {Session.CompanyCode});
    while (q.next())
        bases.append({q.value(0).toInt(), q.value(1).toString()});
    return bases;
}

void pBudDeleteBehaviourRows(const QList<int> &keys)
{
    // A budget row names the budget's account (RNMoein1), costing's rows their own (RNMoein).
    pExecSQL(
        QStringLiteral("DELETE FROM Tbl_Cos_CostFactorsBehavior WHERE Company = ? AND Id = ANY(?::integer[]) "
                       "AND RNMoein IS NULL"),
        {Session.CompanyCode, fSqlIntArray(keys)});
}
