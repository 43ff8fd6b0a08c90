#pragma once

// The reads of the customer receipts a treasury document takes as its base (Unit_Exr_SaleReceipts).

#include "data/Services.h"
#include "data/Unit_Sql.h"

// The customer's receipt rows of the document's kind with what is left of them, of the rows the user may
// see, leaving out the receipt lines taken (Exr.Fun_SaleReceiptBases).
QList<SaleCustomerReceipt> fExrCustomerReceipts(int IndexDocument, const QString &codeFormal,
                                                const QString &date, const QList<int> &taken);
// The picker's source over the receipts as values: a bank row in its account's currency, another in the
// receipt's; with the picker's order.
SqlStatement fExrCustomerReceiptsSource(const QList<SaleCustomerReceipt> &receipts);
QString fExrCustomerReceiptsOrder();
