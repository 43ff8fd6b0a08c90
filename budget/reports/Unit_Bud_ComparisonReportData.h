#pragma once

// The data layer of the budget-versus-actual report (TForm_Bud_ComparisonReport): the branches the user is
// linked to, the kept reports, and one call of dbo.SP_Bud_ComparisonReport per operation (the ranges, branch
// and levels bound, the levels as one boolean array), which computes, keeps, loads and deletes the rows and
// is the only writer of Tbl_Bud_ComparisonReport. Every call throws SqlError.

#include "data/Unit_Sql.h"

#include <QList>
#include <QPair>
#include <QString>
#include <QVariant>

#include <array>

class DataSet;

// What dbo.SP_Bud_ComparisonReport is asked to do, as it takes the word.
enum class BudComparison
{
    Create,
    Save,
    Load,
    Delete
};

// The request: the report's code and name (for a kept one), two date ranges, the branch (0: all) and the
// levels group, Kol, Moein, activity, responsibility centre.
struct BudComparisonRequest
{
    int reportCode = 0;
    QString reportName;
    QString start1, end1, start2, end2;
    int arm = 0;
    std::array<bool, 5> levels{};
};

// The branches (key, name) the user is linked to, in key order.
KeyNames fBudComparisonArms();
// The kept reports, one line each with its name and ranges.
void pOpenBudComparisonReports(DataSet &list);
// The report's rows for the operation (a kept report's code in ReportCode).
void pOpenBudComparison(DataSet &report, BudComparison operation, const BudComparisonRequest &request);
