#pragma once

// Payment requests paid by a cash payment: the button "لیست درخواست پرداخت" picks the approved lines the
// payment pays (the purposes window), the current row takes what is left of them, the save sends them and
// the server works out what the payment pays of each; a receipt's bases (bank withdrawals and issued
// cheques whose money came into the box, «اسناد مبنا»); and the overview at the box's currencies.

struct ExrInstrumentKind;

// Adds to a cash kind its overview action, and to a payment its payment requests.
void pExrAddCashRequests(ExrInstrumentKind &kind);
// Adds to a bank withdrawal the payment requests it pays, the rows' counter party their recipient.
void pExrAddAdviceRequests(ExrInstrumentKind &kind);
// Adds to a cheque issue the payment requests it pays, in the base currency, of its payee; to a hand-over
// of received cheques those its cheques pay, when handed to a third party.
void pExrAddChequeRequests(ExrInstrumentKind &kind);
