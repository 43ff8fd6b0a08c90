#pragma once

// The data layer of the closing and opening vouchers (TForm_Acc_StartAndEndDocument), over the check and
// issue functions and the header table of the ledger the window issues in (names of the program's own). The
// issue function holds the rules and rights for every writer. Every call throws SqlError unless it says
// otherwise.

#include "data/Unit_Sql.h"

#include <QString>

// The branches (RecNo, name) in key order.
KeyNames fAccYearEndBranches();
// True when the check function finds Moeins whose detail levels stop the closing voucher of the branch;
// false also when the check could not be made. Their rows (CodeMoein, NameMoein, Des) for the list.
bool fAccClosingProblems(const QString &checkFunction, int branch);
SqlStatement fAccClosingProblemRows(const QString &checkFunction, int branch);
// True when the session year has the branch's opening voucher, and when the check could not be made.
bool fAccOpeningExists(const QString &headTable, int branch);
// The start of the fiscal year before the session's; empty when none, "0" when it could not be read.
QString fAccPreviousFiscalYear();
// The issue of the closing (end) or opening voucher of the branch on date, replacing an opening one when
// replace: Tag, Result. For the waiting window's worker.
SqlStatement fAccYearEndIssue(const QString &issueFunction, const QString &previousYear, int branch, bool end,
                              const QString &date, bool replace);
