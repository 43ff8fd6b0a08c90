#pragma once

#include "data/Services.h"

// The production orders and product trees as the warehouse reads them (the status of production orders, the
// products and materials of a contractor's service row), through the registry.
class TPor_OrdersService : public IProductionOrders
{
public:
    QList<ProductionOrderRow> fConfirmedOrders(const QString &fiscalYearStart, const QString &date) override;
    QList<ProductTreeNode> fBreakdown(int kindOfService, int object, int methodsCode,
                                      const QString &quantity) override;
};
