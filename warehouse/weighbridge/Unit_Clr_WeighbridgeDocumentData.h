#pragma once

// The data layer shared by the weighing documents (TForm_Clr_WeighbridgeDocument and the windows built on
// it). Every call throws SqlError unless it says otherwise.

#include <QString>

// Whether the weighing documents (1164) of the fiscal year are numbered automatically (also without a
// numbering row). Does not throw.
bool fClrWeighingNumberAutomatic();
// The item pick list's condition: the active items counted in a unit of weight.
QString fClrWeighedItemsCondition();
