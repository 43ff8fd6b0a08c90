#pragma once

// Cash receipts (201) and payments (202): the instrument window laid out for a cash box's money, one row per
// currency amount. The save holds their rules (Exr.SP_CheckCashDocument) and keeps the box from going below
// zero under its kept balance's lock.

#include "cheques/Unit_Exr_Instrument.h"

// The kind of a cash receipt (201) or, for any other value, a cash payment (202).
ExrInstrumentKind fExrCashKind(int IndexDocument);
// The kind of an imprest holder's receipt (216).
ExrInstrumentKind fExrImprestKind();

// The advanced search's names of a document's header party (LF) and box (DCH), and its first items: the
// numbers, the date and the party (of the detail kinds given, under its caption).
extern const QString ExrHeadPartyJoins;
void pExrFilterHead(TForm_Main_Filter &filter, const QString &partyCaption, const QString &kinds);
// The item of the document's box.
void pExrFilterCash(TForm_Main_Filter &filter);

// "TForm_Exr_CashOperation", laid out for its kind by the hook "TForm_Exr_CashOperation.pManageForm"
// (the form and the kind as text), as the treasury menu opens it; "TForm_Exr_SupplierOperation" likewise
// for "216".
void pRegisterCashOperation();
