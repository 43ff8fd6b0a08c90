#pragma once

// The data layer of the ledger allocation's cost drivers (TForm_Acc_Portion): the company's drivers,
// posted to Tbl_Acc_DefinePortion by key under the table's rights trigger (555-557), and whether an
// allocation line names one (dbo.Trg_Acc_PortionInUse refuses its change for every writer). Every call
// throws SqlError.

#include <QVariant>

class DataSet;

// The company's drivers in key order (RecNo, Name_Portion, TypePortion), editable.
void pOpenAccPortions(DataSet &list);
// True when a stored allocation line names the driver.
bool fAccPortionInUse(const QVariant &recNo);
