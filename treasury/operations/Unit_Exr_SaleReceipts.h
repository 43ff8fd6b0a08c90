#pragma once

// Customer receipts of the sales module (AdvertIndex 3999) as the bases of treasury rows: a bank deposit
// takes the bank rows, a cash or imprest receipt the cash rows, a cheque or note receipt the cheque or note
// rows. The save holds the rows to them (Exr.SP_CheckSaleReceiptBases) and keeps what is settled of each.

#include "cheques/Unit_Exr_Instrument.h"

class ISaleCustomerReceipts;

// The customer receipts a treasury document takes as its base: a registered service, else the treasury's
// own over its server list (Exr.Fun_SaleReceiptBases) while the sales module says it is there (its hook
// "Sal.CustomerReceipts"); null while it is absent.
ISaleCustomerReceipts *fExrSaleCustomerReceipts();

// The kind's picker "لیست وصولی های مشتری", when the program has the sales module and the company uses it:
// the customer's receipts of the kind's rows (of the current row's party on a deposit, of the header's
// payer otherwise), each chosen one a row of its own, which then keeps what its receipt gives.
void pExrAddSaleReceipts(ExrInstrumentKind &kind);
