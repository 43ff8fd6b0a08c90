#pragma once

// The posting run of sale and return invoices on the server (Sal.SP_BuildPosting, Sal.SP_GroupPosting,
// Sal.SP_SendPosting, Sal.SP_TakeBackPosting) over the shared posting run: every rule and right is held
// there; these only call them. Each throws SqlError with the server's message on a refusal.

#include "posting/Unit_Acc_PostingRunData.h"

#include <QList>
#include <QString>

struct SalePostingOptions
{
    int IndexObject = 1;     // goods lines: 1 per document, 2 all together, 3 per goods group, 4 per item,
                             // 5 per document and item
    int CheckFormal = 1;     // 1: one customer line over all documents
    int CheckAdd = 1;        // 1: the addition factors per account over all documents
    int CheckSub = 1;        // 1: the deduction factors likewise
    int CheckDefaultDes = 0; // 1: every line takes its kind's fixed text
};

// The sales' posting: lines in Sal.Tbl_TempAccounting, codes 105 and 114, rights 3138 and 3139, standard
// descriptions of system 6, one issue attempt per window; the run is the session's, its documents held
// against other sessions until it is sent or the window closes.
const PostingModule &fSalPostingModule();

// Builds and groups the voucher lines of confirmed sale (sale) or return invoices, rial or currency rows.
PostingTotals fBuildSalePosting(const QList<int> &documents, bool sale, bool currency,
                                const SalePostingOptions &options);
// Groups the lines already built again by other options.
PostingTotals fRegroupSalePosting(const SalePostingOptions &options);
// Sends the reviewed lines as one voucher and marks the documents, in one transaction; the reference.
int fSendSalePosting(const QString &date, const QString &des, int arm, bool sort, bool selected);
// Takes a voucher back in one transaction: 7 done, otherwise the code with its message.
int fTakeBackSalePosting(int advertNo, QString *message);
