#pragma once

// Bank and cash balances as the treasury windows show and check them, computed by the server from the
// stored documents (the same movements the kept balances follow). Amounts in the base currency are rials,
// in any other currency its units. A failing query throws SqlError to the calling window.

#include "text/Money.h"

#include <QString>

class DataSet;

// The balance of a bank account at the end of the date (Exr.SP_Stock); valuta 0 takes the account's own.
Money fExrStockAccount(int account, const QString &date, int valuta = 0);
// The balance of a cash box in the currency at the end of the date (Exr.Fun_StockCash); valuta 0 sums
// every currency of the box.
Money ExrStockCash(int box, const QString &date, int valuta);

// Whether the current line of the window's lines would take the bank account (bank) or cash box below zero
// on the document's date or any later one: true refuses. increase: the line adds to the account or box;
// mode "حذف" deletes the line, "ويرايش" changes it, anything else inserts it. The line's amount is its Rial
// (its Num times its RateValuta when empty, whole rials) in the base currency, else its Num, with its
// BlockedValue when the lines have one; a stored line (lineRecNo, else the line's DRecNo, when editing or
// deleting) counts with its new amount instead of its stored one. valuta 0 takes the line's RNValuta, else
// the base currency.
bool fExrErrorStock(int account, int valuta, const DataSet &lines, bool increase, bool bank,
                    const QString &mode, const QString &date, int lineRecNo = 0);
