#pragma once

// Cash receipts (201) and payments (202): the instrument window laid out for a cash box's money, one row per
// currency amount. The save holds their rules (Exr.SP_CheckCashDocument) and keeps the box from going below
// zero under its kept balance's lock.

#include "cheques/Unit_Exr_Instrument.h"

// The kind of a cash receipt (201) or, for any other value, a cash payment (202).
ExrInstrumentKind fExrCashKind(int IndexDocument);

// "TForm_Exr_CashOperation", laid out for its kind by the hook "TForm_Exr_CashOperation.pManageForm"
// (the form and the kind as text), as the treasury menu opens it.
void pRegisterCashOperation();
