#pragma once

// The data layer of the figures under the sale document's rows (TSal_SaleDocumentFigures): the customer's
// balance as it stood on the document's date (Sal.Fun_CustomerBalanceAt); the rows' own figures are the
// trade rows' (Unit_Sal_TradeFiguresData).

#include "text/Money.h"

#include <QString>

// The customer's open balance in rials at the end of the date. Throws SqlError.
Money fCustomerBalanceAt(int customer, const QString &date);
