#pragma once

// The data layer of the chart tree (TForm_Acc_CodingsTree): its rows as a list, from the chart's server
// function (Acc.SP_ManageCodingsTree, or the budget's), which takes the company and, when withUser, the user.

#include "data/Unit_Sql.h"

#include <QVariantList>

// The values the chart's function takes.
QVariantList fAccChartTreeArguments(bool withUser);
// The function's rows in their sort order, for the export and the print.
SqlStatement fAccChartTreeRows(const char *function, bool withUser);
