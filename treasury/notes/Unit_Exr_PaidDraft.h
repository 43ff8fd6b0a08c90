#pragma once

// The note issue: the company's own promissory notes to a payee, another bank account or a cash box, one
// row per free leaf of its note books, as a kind of the instrument window. The save holds its rules
// (Exr.SP_HoldPaidCheques, a leaf issued once under its lock) and books its articles.

#include "cheques/Unit_Exr_Instrument.h"

ExrInstrumentKind fExrPaidDraftKind();

// The note windows under their class names.
void pRegisterNotes();
