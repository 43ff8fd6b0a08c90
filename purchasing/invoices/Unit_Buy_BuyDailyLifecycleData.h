#pragma once

// What the purchase invoice window calls to move a stored invoice back or forward through its life: its
// confirmation taken back, its deletion, and the questions it asks before the warehouse's posting window
// issues or takes back its voucher. Each call is one server function for the session's own company and
// user, in the caller's transaction when one is open (a refusal leaves it usable), else in its own;
// refusals throw CellarDocumentRefused (an SqlError) with the server's message.

#include <QString>

namespace BuyInvoiceLifecycleData {
constexpr int RightCancel = 1269;
constexpr int RightDelete = 2149;
constexpr int RightTakeBack = 1283;

// The confirmation taken back (dbo.SP_Buy_CancelInvoice): the invoice's new state.
int fCancel(int recNo, int loadedState);
// The invoice deleted with its rows (dbo.SP_Buy_DeleteInvoice).
void pDelete(int recNo, int loadedState);
// Why its voucher may neither be issued nor taken back now (a posted receipt built on it); empty when it may.
QString fVoucherRefusal(int recNo);
// The voucher reference of a row's first posted stock-card row; 0 when none.
int fRowVoucher(int drecno);
} // namespace BuyInvoiceLifecycleData
