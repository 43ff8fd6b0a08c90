#pragma once

// The posting run of warehouse documents on the server (Clr.SP_BuildPosting, Clr.SP_SendPosting,
// Clr.SP_TakeBackPosting, Clr.SP_ReleasePosting) over the shared posting run: every rule and right is
// held there; these only call them. Each throws SqlError with the server's message on a refusal.

#include "posting/Unit_Acc_PostingRunData.h"

#include <QList>
#include <QString>

struct PostingOptions
{
    int IndexInv = 0;    // stock lines: 1 by warehouse, 2 by document, 3 by item, 0 as built
    int IndexFormal = 0; // 1: counterpart lines grouped
    int CheckTax = 0;
    int CheckToll = 0;
    int CheckCost = 0;
};

// The warehouse's posting: lines in Tbl_Clr_TempAccounting, code 112, rights 1282 and 1283, standard
// descriptions of system 5, the footer's detail-account group routes.
const PostingModule &fClrPostingModule();

// Builds and groups the voucher lines of documents (cardex empty), or of chosen stock-card rows of one
// document, into the user's review lines, holding the rows against other runs.
PostingTotals fBuildPosting(const QList<int> &documents, const QList<int> &cardex,
                            const PostingOptions &options);
// Sends the review lines as one voucher in one transaction; the voucher's reference.
int fSendPosting(const QString &date, const QString &des, int arm, bool sort, bool selected);
// Takes a voucher back in one transaction: 7 done, otherwise the code with its message.
int fTakeBackPosting(int advertNo, QString *message);
// Releases the user's hold (a failure is not reported: the hold of a closed session holds nothing).
void pReleasePosting();
