#pragma once

// The data layer of the fixed-asset vouchers (TForm_Ass_Document, TForm_Ass_Accounting): the sources of the
// fiscal year that no voucher holds, or those issued (dbo.SP_Ass_SQLDocument), and the build of a voucher's
// lines over the chosen sources (dbo.SP_Ass_BuildPosting, under a hold of the sources; its header states
// the accounts, cost centres and the spread of depreciation over a time sheet). Sending and taking back
// go through the posting machinery (dbo.SP_Ass_SendPosting, dbo.SP_Ass_TakeBackPosting; the vouchers carry
// the module's mark 12 in the ledger). A posted source is changed or deleted by no one: the document saves,
// the month's take-back and the exits refuse it. Every call throws SqlError.

#include "posting/Unit_Acc_PostingRunData.h"

#include <QList>

class DataSet;

// Sending a voucher, and taking one back (deleting it frees its sources in the same transaction).
static constexpr int RightAssSendPosting = 3633;
static constexpr int RightAssTakeBackPosting = 3634;

// One chosen source: its kind (1 a month of depreciation) and key (year * 100 + month for a month).
struct AssPostingSource
{
    int kind = 0;
    int doc = 0;
};

// The sources of the fiscal year: those no voucher holds (newDocuments) or those issued, with the voucher's
// number, date and state; reopened on the user's row.
void pOpenAssPostingSources(DataSet &list, bool newDocuments);
// Builds the voucher's lines of the sources into the staging table, alike lines merged on request.
PostingTotals fAssBuildPosting(const QList<AssPostingSource> &sources, bool merge);
