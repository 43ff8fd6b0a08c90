#pragma once

// The notes the company had issued or received before its first fiscal year here, as kinds of the
// opening-balance window: issued notes (233) on a free leaf of a note book, and received notes (237) in a
// cash box or, handed to a bank or a lawyer, with their opening hand-over (238).

#include "notes/Unit_Exr_Opening.h"

ExrOpeningKind fExrPitchPaidDraftKind();
ExrOpeningKind fExrPitchReceiptDraftKind();
