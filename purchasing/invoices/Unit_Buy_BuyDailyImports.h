#pragma once

// The purchase invoice window's carriage and workbook actions: the shipments of the invoice shown
// ("مشخصات حمل", the warehouse's carriage window under the rights 1251-1253 of other kinds), whole invoices
// from a workbook ("ورودي از اکسل", dbo.SP_Buy_SaveInvoiceFromExcell through the invoice save) and carriage
// rows for stored invoices from a workbook ("ورودي اطلاعات حمل از اکسل", all or nothing). Each import runs
// in one transaction and leaves the rows of an invoice being entered as they are; every refused row is
// named. The pricing window's "ورودي از اکسل" prices the invoice's rows from a workbook
// (dbo.SP_Buy_SavePriceFromExcell through the invoice's price save). The blank workbooks are written into the
// user's folder of passing files and opened.

#include "invoices/Unit_Buy_BuyDailyImportsData.h"

class TForm_Buy_BuyDailyDocuments;

namespace BuyInvoiceImports {
void AclInfoCarryExecute(TForm_Buy_BuyDailyDocuments *window);
void AclImportFromExcelExecute(TForm_Buy_BuyDailyDocuments *window);
void AclImportCarryFromExcelExecute(TForm_Buy_BuyDailyDocuments *window);
} // namespace BuyInvoiceImports

void pRegisterBuyInvoiceImportForms();
