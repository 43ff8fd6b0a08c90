#pragma once

// The data layer of the chart's code rules and the Kol and Moein workbooks (Unit_Acc_ChartCodes): the code
// rules as the windows apply them (the server holds the same rules in the triggers of Tbl_Acc_DefineTotal
// and Tbl_Acc_DefineMoein), the lists' export columns and queries, and the imports, one transaction per
// workbook.

#include "data/Unit_XlsxReader.h"

#include <QString>
#include <QStringList>

#include <functional>

// Why a Kol code may not be saved under the group code (AccLenGroup, AccLenTotal), empty when it may.
QString fTotalCodeError(const QString &code, const QString &groupCode);
// Why a full Moein code may not be saved under the Kol code (AccLenTotal, AccLenMoein), empty when it may.
QString fMoeinCodeError(const QString &code, const QString &totalCode);

// The export columns of the lists, in the order the imports read them back.
QList<ExportColumn> fTotalExportColumns();
QList<ExportColumn> fMoeinExportColumns();
// The list queries the exports read (the company's rows; a Kol RecNo above 0 limits the Moeins to it).
QString fTotalListSql();
QString fMoeinListSql();

struct ChartImportResult
{
    bool committed = false; // false: nothing was written (the user stopped, or the commit failed)
    int taken = 0;          // rows inserted
    QStringList errors;     // one line per refused row: "در سطر <n> <why>"
};

// Whether an import goes on after a row the server refused with that text; false undoes the whole import.
using ChartImportGoOn = std::function<bool(const QString &error)>;
// The Kol rows of the sheet from row 4 on (A group code, B Kol code, C title, D Latin title, E active,
// F nature), each checked and inserted in one transaction.
ChartImportResult fAccImportTotalRows(const XlsxSheet &sheet, const ChartImportGoOn &goOn);
// The Moein rows (A..Z as fMoeinExportColumns); totalCode, when not empty, is the only Kol allowed.
// False in layoutOk when the titles of row 3 are not the export's.
ChartImportResult fAccImportMoeinRows(const XlsxSheet &sheet, const QString &totalCode, bool &layoutOk,
                                      const ChartImportGoOn &goOn);
