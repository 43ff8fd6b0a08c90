#pragma once

// Rows from a workbook into warehouse documents, as every warehouse window reads them: a blank workbook
// with the expected columns offered first, the sheet read from its fourth row to the first row whose first
// two cells are empty, the rows handed to the server's import in one transaction, and every row it
// refused shown with its reason.

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <functional>
#include <utility>

class QWidget;

namespace ClrExcelImport {
using Columns = QList<std::pair<QString, QString>>;

// The first sheet's rows from firstRow (counted from 1), each with its sheet row (Row) and the columns'
// fields in order; blanks inside a text stay, what a cell cannot show goes. False with the reason when the
// file cannot be read.
bool fReadRows(const QString &path, const Columns &columns, QList<QVariantMap> &rows, QString &error,
               int firstRow = 4);

// The whole run from the window's action: the blank workbook when the user asks for it, the file, the
// import (which returns the refused rows: RNDocument, NoDetection, DateDetection, DesError; a row without
// NoDetection is told by its sheet row alone) in one transaction, and the outcome. True when the import ran.
bool fRun(QWidget *owner, const Columns &columns, const QString &templateTitle,
          const std::function<QList<QVariantMap>(const QList<QVariantMap> &)> &import, int firstRow = 4);

// The workbook of warehouse documents: its columns in order (A to AG), each under the field the server reads.
const Columns &fDocumentColumns();

// The outcome of an import: the success box without refused lines, else the error box with them.
void pShowOutcome(const QStringList &refused);
} // namespace ClrExcelImport
