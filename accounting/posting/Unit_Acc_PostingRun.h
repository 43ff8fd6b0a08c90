#pragma once

// The client side of a module's posting run, the same for every module: the configuration and the calls of
// its data twin (Unit_Acc_PostingRunData), with the standard reports of an issue, a refusal and a take-back.

#include "posting/Unit_Acc_PostingRunData.h"

#include <QList>
#include <QString>
#include <QVariant>

#include <functional>

class DataSet;
class QComboBox;
class QAbstractItemView;
class QWidget;

// A refusal of the send as the posting's standard failure: the server's message for the user (the whole
// text where it gave none), with the server's text as detail.
void pShowPostingRefusal(const SqlError &error);
// A send run under the wait cursor: its reference, or 0 with the refusal shown (pShowPostingRefusal).
int fRunPostingSend(const std::function<int()> &send);
// "سند حسابداری با شماره عطف N صادر شد."
void pMsgVoucherIssued(int advertNo);
// The company's active branches, the branch list of a voucher's issue.
void pFillPostingArms(QComboBox *box);
// The voucher viewer on a reference of the session's fiscal year (nothing for none).
void pShowPostedVoucher(int advertNo, QWidget *parent);
// The rows of a module's document list an issue takes: every marked row when more than one is, else the
// current row (none in an empty list).
QList<int> fMarkedRows(const QAbstractItemView *grid, const DataSet *list);
// Refuses, with the standard message, a user holding neither the posting right nor a twin of it bound to a
// document kind (a purchasing clerk's for purchase invoices): the server then checks each document's kind.
bool fPostingDenied(const QString &actionText, int right);
// Takes back the voucher of each document (the one given, else its first), with the right, the standard
// question and messages; one document's refusal does not stop the others. True when any was taken back.
bool fTakeBackPostedVouchers(int right, const QList<int> &documents, const QList<int> &advertNos,
                             const std::function<int(int)> &firstVoucher,
                             const std::function<int(int, QString *)> &takeBack);
// A document list's take-back of its current row's voucher through the module's own take-back, as
// fTakeBackPostedVouchers does it; nothing for a row without a voucher. True when it was taken back.
bool fTakeBackModuleVoucher(const PostingModule &module, int advertNo);
