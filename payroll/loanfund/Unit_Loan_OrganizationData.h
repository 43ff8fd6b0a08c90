#pragma once

// The data layer of the loan fund's chart (TForm_Loan_Organization, payroll's chart window over
// Tbl_Loan_Organization): the members under a branch and the chart in the import's layout. The chart's
// rows are written by payroll's chart window and the import (dbo.SP_Loan_SaveOrganizationFromExcell).

#include "data/Unit_Sql.h"
#include "loanfund/Unit_Loan_Record.h"

// The chart: new, change, delete.
static constexpr int RightLoanChartNew = 14030, RightLoanChartEdit = 14031, RightLoanChartDelete = 14032;

// The members whose active employment record names a post in the branch of the node.
SqlStatement fLoanChartMembers(int node);
// The chart as the import reads it (A kind, C the item's code, D its title, E the code above, 0 for the
// top node).
SqlStatement fLoanChartRows();
