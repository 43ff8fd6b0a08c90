#pragma once

// Received promissory notes along the received cheques' steps, as kinds of the instrument window: the
// receipt into a cash box (237), the hand-over to a bank, another party or a lawyer (238), its outcome
// (collected or come back, 239 to 243), a guarantee note made ordinary (244) and the return to its owner
// (245). The treasury's save holds each step's rules with the cheques' own (Exr.SP_CheckChequeReceipt,
// Exr.SP_HoldChequeSteps, the notes 30 kinds above the cheques) and books its articles.

#include "cheques/Unit_Exr_Instrument.h"

ExrInstrumentKind fExrReceiptDraftKind();
ExrInstrumentKind fExrTransferDraftKind();
ExrInstrumentKind fExrRecoveryDraftKind();
ExrInstrumentKind fExrChangeReceiptDraftKind();
ExrInstrumentKind fExrVeerReceiptDraftKind();

// The rows of a note step: the note chosen from the kind's list fills them, the step's own columns go before
// the description.
QList<ExrInstrumentColumn> fExrNoteColumns(const QList<ExrInstrumentColumn> &own, bool dueDate = true,
                                           const QString &partyTitle = QStringLiteral("پرداخت کننده"));
// The columns of a note step's pick list: series, serial, the party and a date under the titles given.
QList<ExrPickColumn> fExrNotePickColumns(const QString &partyTitle, const QString &dateTitle,
                                         const QString &partyField = QStringLiteral("NameFormal"),
                                         const QString &dateField = QStringLiteral("ReceiptDate"));
// What every note step keeps of its cheque twin besides its kind, name, caption and rights: no attachments,
// weighted due date or due-date list of the cheques (a step names its own); a document a later step continues
// is neither edited nor deleted.
void pExrNoteStep(ExrInstrumentKind &kind, int document, const char *objectName, const QString &caption,
                  int rightNew);
