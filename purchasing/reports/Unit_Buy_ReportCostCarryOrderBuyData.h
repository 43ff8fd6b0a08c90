#pragma once

// The data layer of the order-cost report and its circulations (TForm_Buy_ReportCostCarryOrderBuy,
// TForm_Buy_CircuitCostCarryOrderBuy, TForm_Buy_CircuitCostServiceOrderBuy): each list is one server function
// that reads as the user (dbo.SP_Buy_ReportCostCarryOrderBuy, dbo.Fun_Buy_OrderCostCircuit,
// dbo.Fun_Buy_OrderCostServices).

#include "data/Unit_Sql.h"

#include <QList>

// The orders with their costs in the period.
SqlStatement fBuyOrderCostRows(const QVariant &start, const QVariant &end);
// The cost rows of the orders.
SqlStatement fBuyOrderCostCircuit(const QList<int> &orders);
// The service rows of the cost rows.
SqlStatement fBuyOrderCostServices(const QList<int> &rows);
