#pragma once

// The data layer of the voucher windows of every ledger (TForm_Acc_VoucherWindow): the calls of the ledger's
// own save, delete, fetch and take functions (names of the program's own, VoucherLedger), every value bound.
// The functions hold the ledger's rules and rights for every writer. Every call throws SqlError unless it
// says otherwise.

#include <QString>
#include <QVariantList>

// Saves a voucher; its RecNo when the function gives one back (false otherwise).
bool fVoucherSave(const QString &function, const QVariantList &values, int *recNo);
// Deletes a voucher, or fetches its lines into the staging rows.
void pVoucherCall(const QString &function, const QVariantList &values);
// Takes a voucher for edit; the server's refusal, empty when taken.
QString fVoucherTake(const QString &function, const QVariantList &values);
// Frees the session's marks; false when that failed, which never throws.
bool fVoucherFreeMarks(const QString &function, const QVariantList &values);
