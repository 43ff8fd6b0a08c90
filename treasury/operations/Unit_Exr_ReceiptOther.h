#pragma once

// Other receipts and commitments (250): a payer settles what he owes by paying third parties for the
// company, in cash or with post-dated commercial cheques, up to the amount he undertook. The instrument
// window laid out for the payer and the commitment in the header and one payment to one receiver a row; the
// save holds their rules (Exr.SP_CheckReceiptOther). Their articles are entered in the article editor.

#include "cheques/Unit_Exr_Instrument.h"

ExrInstrumentKind fExrReceiptOtherKind();

// "TForm_Exr_ReceiptOther", laid out for its kind, as the treasury menu opens it.
void pRegisterReceiptOther();
