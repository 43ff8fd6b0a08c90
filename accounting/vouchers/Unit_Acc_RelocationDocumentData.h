#pragma once

// The data layer of moving vouchers within a day's order (TForm_Acc_RelocationDocument): the year's note and
// temporary vouchers that may move (species 200 keeps its own order), and the swap of two vouchers' daily
// numbers (dbo.SP_Acc_SwapDaysNo, which checks them again). Every call throws SqlError unless it says
// otherwise.

#include "data/Unit_Sql.h"

#include <QHash>
#include <QString>

// The vouchers that may move in date and number order; the values bind company and fiscal year, as a
// ledger's own list must.
SqlStatement fAccRelocationList();
// True when the company has branches; false also when the check could not be made.
bool fAccCompanyHasBranches();
// The date of each voucher that may move, by RecNo.
QHash<int, QString> fAccRelocationDates();
void pAccSwapDaysNo(int sourceRecNo, int targetRecNo);
