#pragma once

// The data layer of the document window's price views (Unit_Clr_CellarDocumentTools): the rows' rate and
// amount of each view and the document's totals in it, which the server gives only to a user who may see
// the document's prices (Clr.Fun_ShowsPrices), from confirmation on. Every call throws SqlError.

#include "text/Money.h"

#include <optional>

// Fills the user's staging rows of stored document recNo with their rates and amounts of every view
// (Clr.SP_PriceStagingRows).
void pClrPriceStagingRows(int recNo);
// The document's totals in a view (1 estimated, 2 actual, 3 corrected; Clr.Fun_DocumentPriceTotals); none
// when the server gives no row.
struct ClrPriceTotals
{
    Money totFactor, totValutaActual, totValutaAll, sumDiscount, sumAdd, sumTot;
};
std::optional<ClrPriceTotals> fClrDocumentPriceTotals(int recNo, int view);
