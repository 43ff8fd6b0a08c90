#include "reports/Unit_Buy_ReportCostCarryOrderBuyData.h"

SqlStatement fBuyOrderCostRows(const QVariant &start, const QVariant &end)
{
    return {QStringLiteral("SELECT * FROM dbo.SP_Buy_ReportCostCarryOrderBuy(?, ?)"), {start, end}};
}

SqlStatement fBuyOrderCostCircuit(const QList<int> &orders)
{
    return {QStringLiteral("SELECT * FROM dbo.Fun_Buy_OrderCostCircuit(?::int[])"), {fSqlIntArray(orders)}};
}

SqlStatement fBuyOrderCostServices(const QList<int> &rows)
{
    return {QStringLiteral("SELECT * FROM dbo.Fun_Buy_OrderCostServices(?::int[])"), {fSqlIntArray(rows)}};
}
