#pragma once

// Bank deposit and withdrawal advices (200): the instrument window laid out for money entering or leaving
// the company's bank accounts, one row per account movement with its own counter party (a person or
// company; on a withdrawal also another account or a cash box), or a bank fee (interest on a deposit)
// without one. The save holds their rules (Exr.SP_CheckBankAdvice), builds their articles and keeps each
// account from going below zero under its kept balance's lock.

#include "cheques/Unit_Exr_Instrument.h"

#include "operations/Unit_Exr_SaleReceipts.h"

// The kind of a deposit advice (mode 1) or, for any other mode, a withdrawal advice.
ExrInstrumentKind fExrCommuniqueBankKind(int mode);

// "TForm_Exr_CommuniqueBank", laid out for its mode by the hook "TForm_Exr_CommuniqueBank.pManageFormType"
// (the form and the mode), as the treasury menu opens it.
void pRegisterCommuniqueBank();
