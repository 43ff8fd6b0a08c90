#pragma once

// The data layer of the customer-group Moeins window (TForm_Sal_GroupCostumerMoein): Sal.SP_SaveGroupMoein
// adds or removes one Moein of the session's company. Every call throws SqlError unless it says otherwise.

#include "data/Unit_Sql.h"

// The company's Moeins not chosen yet, with their general account's name; the chosen ones.
SqlStatement fSalFreeGroupMoeins();
SqlStatement fSalChosenGroupMoeins();
void pSalSaveGroupMoein(int moein, bool add);
