#pragma once

// The shared treasury routines that speak to the user (the edit mark, a refused entry, the issuer's person,
// the take-back shown); their statements and the other shared routines are in Unit_Exr_FunctionsData, which
// this header brings to its callers.

#include "core/Unit_Exr_FunctionsData.h"

class QEvent;
class QWidget;

// The edit mark of a document: "Edit" takes it for this session (true, the refusal naming the user who holds
// it shown in an error box, when another session holds it); anything else frees it. A database error shows
// the standard SQL message and counts as refused.
bool fExrLockDocument(const QString &mode, int recNo);

// Refuses the user's own move into a control (a click or a tab, not the window's return to it after a
// message) while a choice it needs is missing: the focus goes to that choice, then the message is shown.
// True when refused.
bool fExrRefuseEntry(const QEvent *event, QWidget *choice, const QString &message);

// True, after "کاربری گرامی نام شخصی خود را در معرفی کاربران انتخاب نکرده اید.", when the session's user is
// linked to no person (a treasury document needs its issuer's person).
bool fExrNoPersona();

// Takes back a treasury voucher as fExrTakeBackVoucher does, in a transaction of its own, the refusal or
// error shown to the user: true when it went.
bool fExrTakeBackVoucherShown(int advertNo);
