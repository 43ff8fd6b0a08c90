#pragma once

// Reads .xlsx workbooks (libzip for the package, QXmlStreamReader for its parts) into the sheets of
// Unit_XlsxWriter.h, so that a sheet can be added to an earlier export by writing the workbook anew.
// It reads each sheet's values (numbers, texts, booleans), cell formats, merged ranges, column widths and
// direction, and which sheet is active. Rich text keeps its text only; colours given by theme or palette
// are not kept. A workbook holding what cannot be carried over that way (formulas, pictures, charts,
// comments, tables, links, validations, conditional formats, protection, macros, named ranges) is refused,
// since writing it anew would lose them. So is one that unpacks to more than a program should hold
// (a received file may be built to exhaust memory).

#include "data/Unit_XlsxWriter.h"

#include <QString>

// False with the reason in error when the file cannot be read or holds what cannot be carried over.
bool fReadXlsx(const QString &path, XlsxWorkbook &workbook, QString &error);

// A cell as text, as it was typed: a number without an exponent or a trailing ".0" (a code or a key typed as a
// number reads as typed), a text trimmed.
QString fCellText(const XlsxSheet &sheet, int row, int column);
