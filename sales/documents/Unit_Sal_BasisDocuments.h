#pragma once

// The sale document window's side of its basis documents: the basis-row list of the row grid's basis
// number column and the choice of one whole basis document from the header. What is offered and taken is
// the twin's (Unit_Sal_BasisDocumentsData).

#include "documents/Unit_Sal_BasisDocumentsData.h"

class TForm_Sal_SaleDocuments;

namespace SaleBasis {
// The window's side: the basis-row list of the row grid's basis number column (several rows, from any
// basis documents), and the choice of one whole basis document from the header, whose header values the
// new document takes. Both refresh the rows and the totals.
void pAdvertNo(TForm_Sal_SaleDocuments *window);
void pSelectSalForm(TForm_Sal_SaleDocuments *window);
} // namespace SaleBasis
