#pragma once

#include <QList>
#include <QString>
#include <QVariantList>

class TForm_Buy_BuyDailyDocuments;

// The invoice window's prints: quantities, amounts, the list, and the two prints with repeated items
// merged, each over its shipped template, previewed, printed or opened in the designer.
namespace BuyInvoicePrints {

enum Print
{
    Quantity = 1,
    Rial = 2,
    List = 3,
    MergedQuantity = 4,
    MergedRial = 5
};

// The template of a print.
QString fTemplate(Print print);
// The invoices a print covers: the list's marked invoices when more than one is marked (for the quantity
// and rial prints only while the list page is shown), else the current one.
QList<int> fChosen(const TForm_Buy_BuyDailyDocuments *window, Print print);
// mode as the print routine's: 1 print, 2 preview, 3 design.
void pConfPrint(TForm_Buy_BuyDailyDocuments *window, Print print, int mode);

} // namespace BuyInvoicePrints

void pRegisterBuyInvoiceExtraForms();
