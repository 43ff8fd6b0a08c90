#pragma once

// Row editing of the service purchase window beyond the shared trade rows': F4 («AclCopy») copies the
// reference number of the row above into the current row's reference cell, while a document without a
// base kind is entered.

class TForm_Buy_BuyDocuments;

namespace BuyServiceRowActions {
void pAttach(TForm_Buy_BuyDocuments *window);
// F4: the row above's reference number into the current row, when the reference cell is the current one.
void AclCopyExecute(TForm_Buy_BuyDocuments *window);
} // namespace BuyServiceRowActions
