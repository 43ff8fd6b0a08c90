#pragma once

// The data layer of the purchase and sale lists for the tax office (TForm_Acc_CreateDiskProvision169): a
// list's run (an Acc function filling the session user's rows), the rows it left, the purchases' category
// mark and the company's taxpayer row. Every call throws SqlError.

#include "data/Unit_Sql.h"

#include <QString>

// Runs the list's function (named by the program) over the period for a group of rows.
void pAcc169Run(const QString &function, const QString &start, const QString &end, int group);
// The session user's purchase rows of the shown systems (tags: an integer array's text), in their order.
SqlStatement fAcc169BuyRows(const QString &tags);
// The session user's rows of a sale table (named by the program), in their order.
SqlStatement fAcc169SaleRows(const QString &table);
// Marks (1) or unmarks (0) the shown purchase rows as a category.
void pAcc169MarkCategory(int mark, const QString &tags);
// The company's taxpayer row under the list's field names.
SqlStatement fAcc169Taxpayer();
