#pragma once

// The data layer of the detailed cost-of-goods report (TForm_Cos_ReportCost): the cost-factor types the
// stations' behaviour names, and the report's rows (dbo.Fun_Cos_CostOfGoods). Every call throws SqlError.

#include "data/Unit_Sql.h"

#include <QList>
#include <QPair>
#include <QString>
#include <QVariant>

// The company's cost-factor types some station's behaviour names (key, title), in key order.
KeyNames fCosBehaviourCostTypes();

// One amount of a centre's activity by cost type, with the activity's quantity (exact texts).
struct CostOfGoodsRow
{
    int Centre = 0;
    QString CentreCode, CentreName;
    int Activity = 0;
    QString ActivityCode, ActivityName;
    int Type = 0;
    QVariant Amount, Quantity;
};
// The period's rows for the types, in the server's order; secondary: in the secondary unit.
QList<CostOfGoodsRow> fCosCostOfGoods(int period, const QList<int> &types, bool secondary);
