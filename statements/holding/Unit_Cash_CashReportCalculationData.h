#pragma once

// The data layer of the cash management report, which its windows call: the lines of the cash-flow
// classification tree with their amounts for a date range (dbo.SP_Cash_CashReportCalculation, whose header
// states which sources each category reads) and the documents behind a line's category
// (dbo.SP_Cash_CashReporCircuit). The statements open the windows' lists and throw SqlError.

#include "data/Unit_Sql.h"
#include "holding/Unit_Fin_HoldingCompaniesData.h"

// RowNo, Title indented by level, ConSumption, RefData, RecNo, Note, in tree order.
SqlStatement fCashReportLines(int company, const QString &start, const QString &end);
// The documents of a cash category within the range, for the session's company.
SqlStatement fCashCategoryTurnover(int category, const QString &start, const QString &end);
