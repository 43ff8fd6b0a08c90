#pragma once

// The data layer of the sale window's stock views: the item's reserved sale rows (TForm_Sal_SaleInfoCircuit),
// its flow in the warehouse and the company (TForm_Sal_InfoObject) and the buffer rows short of stock
// (TForm_Sal_Lack), each a server function that reads as the user.

#include "data/Unit_Sql.h"

// The sale rows that reserve the item in the warehouse (Sal.Fun_SaleReservedRows).
SqlStatement fSalReservedRows(int object, int cellar);
// The item's figures in the warehouse and the company this fiscal year, by level (Sal.Fun_GoodsFlow).
SqlStatement fSalGoodsFlow(int object, int cellar);
// The shortage of the sale rows in the session's buffer, for the document's warehouse and key
// (Sal.Fun_ShortageRows).
SqlStatement fSalShortageRows(int cellar, int recNo);
