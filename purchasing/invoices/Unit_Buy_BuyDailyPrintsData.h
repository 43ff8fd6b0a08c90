#pragma once

// The data layer of the purchase invoice's prints (Unit_Buy_BuyDailyPrints): the rows a print of invoices
// shows (dbo.Fun_Buy_PrintInvoices, read as the user), each invoice's total in words beside them.

#include "data/Unit_Sql.h"

#include <QList>

namespace BuyInvoicePrintsData {
// The invoices' lines, with amounts or without, repeated items merged or not, in invoice and row order; each
// line with its invoice's total in words (none where the user may not see amounts, or without amounts).
// Throws SqlError when the totals cannot be read.
SqlStatement fRows(const QList<int> &invoices, bool amounts, bool merged);
} // namespace BuyInvoicePrintsData
