#pragma once

// Kept stock against stock worked out from the documents, for the warehouse tests that move stock.

#include "UserRoles.h"

// The figures of company 1 that differ (warehouse/item/place), empty when none.
inline QString fStockDrift()
{
    return UserRoles::fValue(QStringLiteral(
        "SELECT coalesce(string_agg(format('%s/%s/%s', RNCellar, RNObject, RNPhysical), ' '), '') FROM ("
        " (SELECT RNCellar, RNObject, RNPhysical, Qty FROM Clr.Tbl_Stock WHERE Company = 1 AND Qty <> 0"
        "  EXCEPT SELECT RNCellar, RNObject, RNPhysical, Qty FROM Clr.Fun_RecomputeStock(1) WHERE Qty <> 0)"
        " UNION ALL"
        " (SELECT RNCellar, RNObject, RNPhysical, Qty FROM Clr.Fun_RecomputeStock(1) WHERE Qty <> 0"
        "  EXCEPT SELECT RNCellar, RNObject, RNPhysical, Qty FROM Clr.Tbl_Stock WHERE Company = 1 AND Qty <> "
        "0)) d"));
}
