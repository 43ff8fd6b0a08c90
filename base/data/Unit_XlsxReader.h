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

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantMap>

// False with the reason in error when the file cannot be read or holds what cannot be carried over.
bool fReadXlsx(const QString &path, XlsxWorkbook &workbook, QString &error);

// A cell as text, as it was typed: a number without an exponent or a trailing ".0" (a code or a key typed as a
// number reads as typed), a text trimmed.
QString fCellText(const XlsxSheet &sheet, int row, int column);

// The rows of a document workbook's first sheet: from the fourth row (rows 1 to 3 are headings) down to the
// first whose column A or B is empty, at most maxRows, each with its sheet row (Row, from 1) and its cells as
// text under the keys of their columns (an empty key is not read). Tabs, line breaks and NULs go from every
// cell, spaces too except from the description's column. False with the reason when the file cannot be read.
bool fReadDocumentSheet(const QString &path, const QStringList &keys, int descriptionColumn, int maxRows,
                        QList<QVariantMap> &rows, QString &error);
