#pragma once

// The life steps of a stored purchase invoice on its window: its confirmation taken back
// ("برگشت از تایید"), its deletion ("حذف", Ctrl+Del), its voucher issued through the warehouse's posting
// window ("صدور سند حسابداری"), shown ("مشاهده سند حسابداری") and taken back ("حذف سند حسابداری"), the
// warehouse documents it issues ("صدور اسناد انبار") and the sending to branches ("ارسال اطلاعات"). Each is
// an action the window's companion hook adds to its tool bar, enabled by the invoice's state; what each step
// may do is the server's, which refuses and says why. After a step that changed the invoice the window
// shows it again as stored.

class TForm_Buy_BuyDailyDocuments;

namespace BuyInvoiceLifecycle {
void AclCancelExecute(TForm_Buy_BuyDailyDocuments *window);
void AclDeleteExecute(TForm_Buy_BuyDailyDocuments *window);
void AclAccountingExecute(TForm_Buy_BuyDailyDocuments *window);
void AclShowaccountingExecute(TForm_Buy_BuyDailyDocuments *window);
void AclDelAccountingExecute(TForm_Buy_BuyDailyDocuments *window);
// The warehouse documents a contractor's invoice issues (the products-and-consumption window) and the
// invoices sent to the branches (the warehouse's send window for the kind, on a head office).
void AclSendDocumentExecute(TForm_Buy_BuyDailyDocuments *window);
void AclExportDataExecute(TForm_Buy_BuyDailyDocuments *window);
} // namespace BuyInvoiceLifecycle

void pRegisterBuyInvoicePostingForms();
