#pragma once

// The note issue: the company's own promissory notes to a payee, another bank account or a cash box, one
// row per free leaf of its note books, as a kind of the instrument window. The save holds its rules
// (Exr.SP_HoldPaidCheques, a leaf issued once under its lock) and books its articles.

#include "cheques/Unit_Exr_Instrument.h"

ExrInstrumentKind fExrPaidDraftKind();
// The issued notes' later steps, on the issued cheques' rules 30 kinds above them (Exr.SP_HoldPaidCheques):
// due 234, guarantee made ordinary 235, return 236.
ExrInstrumentKind fExrUsancePaidDraftKind();
ExrInstrumentKind fExrChangePaidDraftKind();
ExrInstrumentKind fExrVeerPaidDraftKind();

// The note windows under their class names.
void pRegisterNotes();
