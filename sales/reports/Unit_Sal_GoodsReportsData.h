#pragma once

// The statements of the goods reports' specials rows (SalGoodsReports::fOpenSpecialRows): over a report call
// whose rows carry their specials as two arrays, Titles and Vals, the call's own columns, the specials'
// titles and the rows with one column a special.

#include "data/Unit_Sql.h"

#include <QStringList>

namespace SalGoodsReportsData {
// The call's columns but Titles and Vals, in its order, and the titles of its first row (every row has the
// same). Throws SqlError.
struct SpecialShape
{
    QStringList own;
    QStringList specials;
};
SpecialShape fSpecialShape(const SqlStatement &call);
// The rows: the own columns, then S1..S<specials> the specials' values, in the order of the first column.
SqlStatement fSpecialRows(const SqlStatement &call, const QStringList &own, int specials);
} // namespace SalGoodsReportsData
