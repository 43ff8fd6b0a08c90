#pragma once

// The lookups the older shop's counter windows share (the sale window and the goods baskets): the
// warehouses a cashier may issue from and the barcodes of the items lying in a warehouse's places, priced
// for a quantity on a date.

#include <QString>

namespace StoreSaleLookups {
// The active warehouses the user may issue documents in, with their inventory kinds; binds company, user.
QString fCellarsSql();
// The barcodes of the items lying in a place of the warehouse with the declared price (whole rials) and its
// TypePrice (1: not to be changed at the counter); binds date, quantity, kind (1 goods, 2 services), company,
// warehouse. condition limits them further (" AND b.BarCode = ?", bound after those).
QString fBarcodesSql(const QString &condition = {});
} // namespace StoreSaleLookups
