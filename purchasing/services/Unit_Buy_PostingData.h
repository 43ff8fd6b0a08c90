#pragma once

// The posting run of service purchase documents on the server (dbo.SP_Buy_BuildPosting, SP_Buy_SendPosting,
// SP_Buy_TakeBackPosting, SP_Buy_ReleasePosting): every rule and right is held there, for the session's own
// company and user; these only call them. Each throws SqlError with the server's message on a refusal. The
// grouped lines are the warehouse posting's (Tbl_Clr_TempAccounting), so its options and totals serve.

#include "posting/Unit_Clr_PostingData.h"

namespace BuyPostingData {
// The service purchases' posting: the warehouse's staged lines (Tbl_Clr_TempAccounting), code 118 in the
// documents' own fiscal year, rights 1282 and 1283, standard descriptions of system 5.
const PostingModule &fModule();
// Builds and groups the voucher lines of documents (prices empty), or of chosen price rows of one document,
// holding their price rows against other runs; all or nothing.
PostingTotals fBuild(const QList<int> &documents, const QList<int> &prices, const PostingOptions &options);
// Sends the review lines as one voucher of code 118 in one transaction; the voucher's reference.
int fSend(const QString &date, const QString &des, int arm, bool sort, bool selected);
// Takes a voucher of the session's fiscal year back in one transaction: 7 done, otherwise the code with its
// message and nothing changed.
int fTakeBack(int advertNo, QString *message);
// Releases the user's hold (a failure is not reported: the hold of a closed session holds nothing).
void pRelease();
// The voucher reference of a document's first posted price row, 0 when none.
int fFirstVoucher(int document);

// True when the company posts a service purchase's voucher as its prices are confirmed
// (Buy_AutomaticAccounting).
bool fAutomaticAccounting();
// The posting window's statements over service purchases (kinds 1013, 1014, 1017): the documents listed once
// per voucher and currency of their price rows (the mode bound four times, then company, fiscal year and
// state; %1 the search's condition), a document's price rows (fiscal year, company, document), and the
// search's condition over the warehouse's aliases (%1 the filter's items).
QString fListSql();
QString fDetailSql();
QString fSearchSql();
} // namespace BuyPostingData
