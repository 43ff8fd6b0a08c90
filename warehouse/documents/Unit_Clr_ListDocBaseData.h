#pragma once

// The data layer of the open-rows lists a document takes its base rows from (TForm_Clr_ListDocBase): the
// owner window hands the open rows' statement (its values first); these read around it.

#include <QString>

// The documents of the open rows with their warehouse, counterpart and users (the company bound after the
// open rows' values).
QString fClrOpenHeadsSql(const QString &openRows);
// The heads kept to the documents the search's condition finds (the company bound before its values), and
// their order by date and number.
QString fClrOpenHeadsFilter(const QString &condition);
QString fClrOpenHeadsOrder();
// Each listed document (heads) with every row it has, what is left of each (the company between the
// heads' and the open rows' values).
QString fClrOpenExportSql(const QString &heads, const QString &openRows);
// A document's open rows (its key bound last).
QString fClrOpenRowsOfSql(const QString &openRows);
