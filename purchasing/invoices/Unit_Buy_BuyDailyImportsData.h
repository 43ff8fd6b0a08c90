#pragma once

// The data layer of the purchase invoice's workbook imports (Unit_Buy_BuyDailyImports): whole invoices, their
// carriage rows and their rows' prices, each through its server function (dbo.SP_Buy_SaveInvoiceFromExcell,
// the warehouse's carriage import, dbo.SP_Buy_SavePriceFromExcell). Every call throws SqlError.

#include <QList>
#include <QVariantMap>

namespace BuyInvoiceImports {
// Invoices of the given warehouse from the workbook's rows, in the caller's transaction or its own; the
// rows refused (RNDocument, NoDetection, DateDetection, DesError).
QList<QVariantMap> fImportRows(int cellar, const QList<QVariantMap> &rows);
// Carriage rows of stored invoices, all or nothing; the rows refused.
QList<QVariantMap> fImportCarry(const QList<QVariantMap> &rows);
// The actual prices of a stored invoice's rows (at the state loaded) from the workbook's rows, each row on
// its own; the rows refused.
QList<QVariantMap> fImportPrices(int recNo, int loadedState, const QList<QVariantMap> &rows);
} // namespace BuyInvoiceImports
