#pragma once

// The pricing actions of the service purchase window: «قيمت گذاري» (the pricing window, right 2106, refused
// when the document's state changed elsewhere since it was shown) and «تسهيم» (the contract deductions of a
// contract's document). The window calls the hooks "TForm_Buy_BuyDocuments.pAttachCompanions" when it is
// made and "TForm_Buy_BuyDocuments.pManageCompanions" whenever its actions follow its state; this unit's
// registration answers them.

class TForm_Buy_BuyDocuments;

namespace BuyServicePricingActions {
// Offers the window's pricing and allocation actions and runs them.
void pAttach(TForm_Buy_BuyDocuments *window);
// Enables them as the window's state allows: a stored document shown while browsing, pricing from
// confirmed to voucher incomplete (2-4) on a stored row, the allocation at 2 and 3 on a contract's document.
void pManage(TForm_Buy_BuyDocuments *window);
// True (told) when the shown document's state is not the stored one any more.
bool fErrorConcurrency(TForm_Buy_BuyDocuments *window);
void AclPriceExecute(TForm_Buy_BuyDocuments *window);
void AclCostCarryExecute(TForm_Buy_BuyDocuments *window);
// The window's list read again and the document shown on the entry page.
void pShowAgain(TForm_Buy_BuyDocuments *window, int recNo);
} // namespace BuyServicePricingActions

// Registers the hooks through which the service purchase window offers the pricing actions and its own
// row editing (Unit_Buy_ServiceRows).
void pRegisterBuyServicePricingForms();
