#pragma once

// The data layer of the cheques without action (TForm_Exr_StagnantCheque): the received cheques a step may
// still take, with the receipt's cashier, and the mark set or cleared by the server
// (Exr.SP_SetChequeNoAction). Every call throws SqlError.

#include "data/Unit_Sql.h"

#include <QVariant>

// The cheques (Exr.Fun_NoActionCheques) with the cashier of their receipt.
SqlStatement fExrNoActionChequeRows();
void pExrSetChequeNoAction(const QVariant &drecno, bool stagnant);
