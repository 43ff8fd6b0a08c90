#pragma once

// The reads behind the sales module's session values (Unit_Sal_Settings.h): the company's settings row, its
// transfer roles, the amounts right and the sale rights' pairs.

#include "Unit_Sal_Settings.h"

#include <QHash>

// Whether the company sends master data to branches (a transfer row that is the master) and receives them
// (one that is not); false also when it cannot be read.
bool fSalTransferHasMaster();
bool fSalTransferHasSlave();
// The company's settings row into settings, a column left empty (or a company without a row) keeping its
// value. relatedProject: the row's Sal_RelatedProject, false without a row. Throws SqlError.
void pSalReadOptionsRow(SalesSettings &settings, bool &relatedProject);
// Whether the session's user holds either amounts right (Sal.Fun_ShowsSaleAmounts); false when the server
// cannot be asked.
bool fSalAmountsShown();
// Each shop sale right with its twin under the sales processes (Sal.Fun_SaleRightTwins). Throws SqlError.
QHash<int, int> fSalRightTwins();
