#pragma once

// The invoice window's smaller actions, added through its companion hook: «دريافت اطلاعات» (the receive
// window of invoices sent by the head office; a branch, right 1388), «ضمايم» (the shown invoice's
// attachments) and F4 (the row above's reference number into the current row while an invoice without a
// base kind is entered).

class TForm_Buy_BuyDailyDocuments;

namespace BuyInvoiceActions {
void AclImportDataExecute(TForm_Buy_BuyDailyDocuments *window);
void AclAttachExecute(TForm_Buy_BuyDailyDocuments *window);
void AclCopyExecute(TForm_Buy_BuyDailyDocuments *window);
// The shown invoice, held back from replication, released for sending.
void AclPostDocumentExecute(TForm_Buy_BuyDailyDocuments *window);
} // namespace BuyInvoiceActions

// The actions above, through the invoice window's companion hook.
void pRegisterBuyInvoiceActionForms();
