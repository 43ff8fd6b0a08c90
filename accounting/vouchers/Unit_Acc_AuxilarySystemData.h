#pragma once

// The data layer of vouchers received from auxiliary systems (TForm_Acc_AuxilarySystem): the staged vouchers
// and their lines as the chart resolves them, a ".tsz" file's identity and staging
// (dbo.SP_Acc_ImportAuxiliaryFile), the interface table's staging, a received line's correction and the
// actions on staged vouchers (dbo.SP_Acc_SaveDocumentFromAxilarySystem). Every call throws SqlError unless it
// says otherwise.

#include "data/Unit_Sql.h"

#include <QJsonArray>
#include <QList>
#include <QString>

// The staged vouchers of the session's fiscal year in a ledger: mode 3 received, 2 issued, 1 discarded;
// corrections (species 200) or the others; branches the session user may not view left out.
SqlStatement fAccReceivedVouchers(int mode, bool corrections, int ledger);
// A received voucher's lines resolved against the chart; its two values (Company, RecNo) come from the list.
QString fAccReceivedLinesSql();
// True when a file of this identity is already staged in the session's company.
bool fAccTszFileTaken(const QString &fileId);
// Stages a file's lines (each naming its voucher) with its identity, all or nothing.
void pAccStageTszFile(const QString &fileId, const QJsonArray &lines, int species, int ledger);
// Stages the interface table's vouchers, all or nothing; their number. Throws SqlError with the server's
// reason.
int fImportInterfaceTable(int species = 0, int ledger = 0);
// Runs an action ("Issue", "Save", "DeleteTemp", "Restore", "Delete") on the staged vouchers. Throws
// SqlError; nothing is done then.
void pAuxiliaryAction(const QString &action, const QList<int> &keys);
// Writes one field of a received voucher's line through the server's correction.
void pAccCorrectReceivedLine(int header, int row, const QString &field, const QString &text);
// The reference number a staged voucher was issued under.
QString fAccReceivedAdvertNo(int header);
