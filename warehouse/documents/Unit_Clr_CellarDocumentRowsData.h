#pragma once

// The data layer of the document window's rows (Unit_Clr_CellarDocuments and its tools): what the rows'
// pickers offer and what a row shows beside its own columns. The rows themselves are the user's staging
// rows (Unit_Clr_CellarDocumentsData). Every call throws SqlError unless it says otherwise.

#include "data/Unit_Sql.h"

// The weighing rows of an item on the counterpart's tickets of the fiscal year (rnFormal 0: tickets without
// one) of the ticket kind base (2 receipts, 4 issues) that no document row has taken; the save holds that
// again under the weighing row's lock.
SqlStatement fClrOpenWeighingRows(const QString &fiscalYear, int item, int rnFormal, int base);
