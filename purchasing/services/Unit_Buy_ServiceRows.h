#pragma once

// Row editing of the service purchase window beyond the shared trade rows': F4 («AclCopy») copies the
// reference number of the row above into the current row's reference cell, while a document without a
// base kind is entered.

class TForm_Buy_BuyDocuments;
class TSal_TradeRows;

namespace BuyServiceRowActions {
void pAttach(TForm_Buy_BuyDocuments *window);
// F4: the row above's reference number into the current row, when the reference cell is the current one.
void AclCopyExecute(TForm_Buy_BuyDocuments *window);
// The same on any purchase window's trade rows (the purchase invoice's too): only while entered is set
// and the base kind is 1000.
void pCopyAdvertAbove(TSal_TradeRows *rows, bool entered, int baseKind);
} // namespace BuyServiceRowActions
