#pragma once

// The contractor's products and consumptions of a service purchase («صدور اسناد انبار» of the service
// purchase window): the warehouse's products and consumptions window over the purchase's service rows, whose
// issue is dbo.SP_Buy_SaveDocInCellar (the product receipts and the consumption issue from the contractor's
// warehouse, once per purchase, through the warehouse save). The products are proposed from the production
// module's product trees while a module offers them (IProductionOrders).

#include <memory>

class IContractorInvoice;
class QWidget;
class TForm_Buy_BuyDocuments;
class TForm_Clr_DocumentProductAndUse;

namespace BuyContractorProducts {
// The purchase as the window's document: its rows, the supplier's warehouse, the issue.
std::unique_ptr<IContractorInvoice> fPurchase(int recNo);
// The window over the purchase (not shown).
std::unique_ptr<TForm_Clr_DocumentProductAndUse> fForm(int recNo, QWidget *parent);
// Offered on a stored document shown while browsing, confirmed or later (2 up), not an order of items in
// transit (1016).
void pManage(TForm_Buy_BuyDocuments *window);
// Opens the window on the shown document, unless its current row names no service.
void AclCellarDocumentsExecute(TForm_Buy_BuyDocuments *window);
} // namespace BuyContractorProducts

// Registers the hooks through which the service purchase window offers «صدور اسناد انبار».
void pRegisterBuyContractorForms();
