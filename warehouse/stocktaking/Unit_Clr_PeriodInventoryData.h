#pragma once

// The data layer of the stocktaking periods (TForm_Clr_PeriodInventory). Every call throws SqlError unless
// it says otherwise.

#include "data/Unit_Sql.h"

// The fiscal year's periods with their officer's and method's titles.
SqlStatement fClrPeriodInventoryRows();
// The persons who may be a period's officer, and the methods, by title and priority.
IdNames fClrPeriodOfficers();
IdNames fClrPeriodMethods();
// True when tags were given in the period; false also when the check could not be made.
bool fClrPeriodInventoryInUse(int period);
