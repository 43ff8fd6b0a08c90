#pragma once

// The data layer of a voucher's cash split (TForm_Acc_DocumentCashManagement): the user's working lines of
// the treasury document's voucher (dbo.SP_Acc_DocumentCashManagement), the voucher's header, and the save
// (dbo.SP_Acc_SaveCashManagement, one transaction with the amounts) and delete of the split. Every call
// throws SqlError.

#include "data/Unit_Sql.h"

#include <QStringList>

// Fills the user's working lines of the document's voucher; the voucher's RecNo, 0 when it has none.
int fAccLoadCashManagement(int document);
// The voucher's header with its species' name.
SqlStatement fAccCashManagementHead(int voucher);
// The user's working lines in their order, with the remainder of each line's split.
SqlStatement fAccCashManagementLines();
// Writes the lines' amounts (AutoNumber keys, exact texts) and saves the split, together; read is the split
// as the window read it ({"DRecNo": amount}), a split stored otherwise since refused.
void pAccSaveCashManagement(int document, const QStringList &lines, const QStringList &amounts,
                            const QString &read);
void pAccDeleteCashManagement(int document);
