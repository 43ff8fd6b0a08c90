#pragma once

// Bank deposit and withdrawal advices (200): the instrument window laid out for money entering or leaving
// the company's bank accounts, one row per account movement with its own counter party (a person or
// company; on a withdrawal also another account or a cash box), or a bank fee (interest on a deposit)
// without one. The save holds their rules (Exr.SP_CheckBankAdvice), builds their articles and keeps each
// account from going below zero under its kept balance's lock.

#include "cheques/Unit_Exr_Instrument.h"

class ISaleCustomerReceipts;

// The customer receipts a deposit takes as its base: a registered service, else the treasury's own over
// its server list (Exr.Fun_SaleReceiptBases) while the sales module says it is there (its hook
// "Sal.CustomerReceipts"); null while it is absent.
ISaleCustomerReceipts *fExrSaleCustomerReceipts();

// The kind of a deposit advice (mode 1) or, for any other mode, a withdrawal advice.
ExrInstrumentKind fExrCommuniqueBankKind(int mode);

// "TForm_Exr_CommuniqueBank", laid out for its mode by the hook "TForm_Exr_CommuniqueBank.pManageFormType"
// (the form and the mode), as the treasury menu opens it.
void pRegisterCommuniqueBank();
