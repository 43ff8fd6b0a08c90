#pragma once

// The status steps of a sale document and of its rows (confirm, return from confirmation, void, return from
// void, close, return from closing), each one call of Sal.SP_SetDocumentStatus on the main connection in the
// caller's transaction (else its own). The server holds every rule whatever the caller asked: the step's
// rights (the process permission and the step's right, for a row as for the document), the status the
// caller loaded, the step's checks with their messages, the customer's credit on confirmation and the stock
// reserved within the stock on hand; a refusal throws SaleDocumentRefused with the message as it stands.

#include "documents/Unit_Sal_SaleDocumentsData.h"

enum class SaleStatusStep
{
    Confirm = 1,
    CancelConfirm = 2,
    Void = 3,
    Resume = 4,
    Close = 5,
    Reopen = 6,
};

struct SaleStatusResult
{
    int IndexStatus = 0;  // the header's status after the step
    int DIndexStatus = 0; // the row's, for a row's step (0 for the document's)
};

class SaleDocumentStatus
{
public:
    // The step on the document recNo (dRecNo 0) or on its row dRecNo; loadedStatus the header status the
    // caller shows (-1: not checked).
    static SaleStatusResult fSetStatus(int recNo, SaleStatusStep step, int dRecNo = 0, int loadedStatus = -1);
    // The customer's credit as a confirmation of recNo would weigh it now: 0 passes, 1 and 3 refuse, 2 and
    // 4 ask the user (Sal.Fun_CheckCreditCustomerOnDocumentSaving).
    static int fCreditOutcome(int recNo);
    // The message of a credit outcome (a refusal for 1 and 3, a question for 2 and 4), empty for 0.
    static QString fCreditText(int outcome);
    // The user answered to go on past the credit question of recNo (outcome 2 or 4).
    static void pAnswerCredit(int recNo, int outcome);
    // The header status stored now (Sal.Tbl_HeadDocument.IndexStatus); 0 when it could not be read.
    static int fStoredStatus(int recNo);
};
