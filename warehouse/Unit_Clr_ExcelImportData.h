#pragma once

// The data layer of the workbook import's shared routines (Unit_Clr_ExcelImport): the empty rows a blank
// workbook's grid is opened over.

#include <QString>
#include <QStringList>

namespace ClrExcelImport {
// A statement of no rows with a text column of each name (written by the program).
QString fTemplateRowsSql(const QStringList &fields);
} // namespace ClrExcelImport
