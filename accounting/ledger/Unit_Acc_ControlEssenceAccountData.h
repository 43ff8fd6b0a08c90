#pragma once

// The data layer of the control of accounts' natures (TForm_Acc_ControlEssenceAccount): the rows of the
// ledger's check function (a name of the program's own) for the session's fiscal year.

#include "data/Unit_Sql.h"

#include <QString>

// The accounts whose balance goes against their nature, by Moein or, with group, by group.
SqlStatement fAccEssenceControlRows(const QString &function, bool group);
