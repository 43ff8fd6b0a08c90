#pragma once

// The workbook exchange of persons, cost centres and projects: the columns of each kind's sheet (captions
// in row 3, data from row 4), the import of new rows, and the two guide files of the cost-centre types. The
// columns and the rows' checks and writes are the twin's (Unit_Acc_ExcelFormalsData).

#include "chart/Unit_Acc_ExcelFormalsData.h"

#include <QList>
#include <QPair>
#include <QStringList>

class QProgressBar;
class XlsxSheet;

// Imports the rows of the sheet from row 4 to its last row as new detail accounts of the kind. Every row
// is checked on its own: an empty row is passed over, a refused or failed one gets a report line and the
// next row goes on (fAccImportFormalRows). A persons sheet whose captions in row 3 differ from the layout,
// or a sheet without any filled row, stops with a message before anything is written. The report is shown
// with the shared message dialog; an unexpected error asks the standard question whether to go on.
FormalImport fImportFormals(const FormalKind &kind, const XlsxSheet &sheet);

// The workbook at path read and its first sheet imported as above, the gauge shown meanwhile; false (the
// user told) when it cannot be read or its sheet was not taken.
bool fImportFormalFile(const FormalKind &kind, const QString &path, QProgressBar *gauge);

// A guide of an import, written as UTF-8 text under fileName in the per-user temporary folder: its path, or
// empty when it could not be written (the user told).
QString fWriteTextGuide(const QString &fileName, const QString &text);
// The guide files "TypeTask.txt" and "TypeCostCenter.txt" (UTF-8) in the per-user temporary folder; their
// paths, or an empty list when they could not be written (the user told).
QStringList fWriteCostCenterGuides();
