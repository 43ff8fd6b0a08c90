#pragma once

// Prices and factors on the sale document window. A row's price comes from the price declarations
// (pricing/fSalePrice) unless the header names a contract; a price typed over a declaration that leaves it
// open is kept while the declaration row chosen stays the same; the rows are priced again when the date or
// the party changed since they were last priced, and before a save. The factor action values a stored
// document's factors again through its save and marks them computed. Whatever the window did, the save
// weighs every row's price against the declarations again and values the factors itself.

#include "pricing/Unit_Sal_FactorEvaluation.h"
#include "pricing/Unit_Sal_PriceChoice.h"
#include "trade/Unit_Sal_TradeRows.h"

#include <functional>
#include <optional>

class QAction;
class TForm_Sal_DocumentFactors;
class TForm_Sal_SaleDocuments;

struct SaleRowPriceContext
{
    // The header names a contract: its rows are not priced from declarations.
    bool contract = false;
    // The row grid shows the currency price, the price the declaration sets.
    bool currencyColumn = false;
    // The user may change prices (a final price stays editable).
    bool accessChangePrice = false;
};

// What the declaration found for a row does to it (lookup asked only when the row is priced at all):
// nullopt leaves the row as it is.
std::optional<TradePrice> fSaleRowPrice(const std::function<SalePrice()> &lookup,
                                        const TradePriceRequest &row, const SaleRowPriceContext &context);

class TSal_SaleDocumentPrices
{
public:
    // The row price hook of the window.
    static std::optional<TradePrice> fRowPrice(TForm_Sal_SaleDocuments *window,
                                               const TradePriceRequest &request);
    // What the rows were priced for (date, party, customer group).
    static QString fPricedKey(const TForm_Sal_SaleDocuments *window);
    // Prices every row again when what they were priced for changed (while the document is entered).
    static void pRefreshPrice(TForm_Sal_SaleDocuments *window);
    // The factor action ("محاسبه عوامل") of a stored document whose factors are not computed yet.
    static QAction *fAddFactorAction(TForm_Sal_SaleDocuments *window);
    // "مقداري" and "ريالي" of the rows' "ريز عوامل": the quantity or amount factor window over the stored
    // document shown (its stored rows and the choices its factors hold); what the user changes is saved
    // with the document's factors at once (Sal.SP_SaveBelong, the save's rights and checks).
    static QList<QAction *> fFactorDetailActions(TForm_Sal_SaleDocuments *window);

private:
    static SaleFactorDocument fFactorDocument(const TForm_Sal_SaleDocuments *window);
    static QList<SaleFactorRow> fFactorRows(const TForm_Sal_SaleDocuments *window);
    static void pShowFactors(TForm_Sal_SaleDocuments *window, TForm_Sal_DocumentFactors &form);
};
