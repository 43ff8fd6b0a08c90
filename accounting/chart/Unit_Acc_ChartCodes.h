#pragma once

// The code rules of the chart of accounts as the windows apply them (the server holds the same rules in
// the triggers of Tbl_Acc_DefineTotal and Tbl_Acc_DefineMoein), and the workbook layouts of the Kol and
// Moein lists: their export columns and their import, one transaction per workbook.

#include "data/Unit_XlsxReader.h"

#include <QString>
#include <QStringList>

#include <functional>

class QPlainTextEdit;
class QWidget;
class TMyEdit;

// Why a Kol code may not be saved under the group code (AccLenGroup, AccLenTotal), empty when it may.
QString fTotalCodeError(const QString &code, const QString &groupCode);
// Why a full Moein code may not be saved under the Kol code (AccLenTotal, AccLenMoein), empty when it may.
QString fMoeinCodeError(const QString &code, const QString &totalCode);

// A code box that starts from a parent's code (a new Kol's group digit, the Kol code before a Moein's own
// digits) takes the whole code typed there as well: past the box's own length, a text that begins with the
// parent's code keeps what follows it. Anything else longer stays for the save's length check to name,
// where a plain length limit cut the typing without a word.
void pTakeWholeCode(TMyEdit *box, int ownLength, int parentLength, std::function<QString()> parentCode);

// The workbook at path, or one the user picks (under title) when path is empty: false when none was picked,
// or when it cannot be read (the user told, "خطا در خواندن فایل اکسل").
bool fReadChosenWorkbook(QWidget *parent, const QString &title, const QString &path, XlsxWorkbook &book);

// The legend of the codes an imported Moein workbook holds, shown beside a list while its import runs (the
// group and Moein windows); hidden at first, and again by a double click.
QPlainTextEdit *fImportLegendNote(QWidget *parent);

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

// The guide the Kol import opens first: the six columns of the Kol workbook and their codes, as text.
QString fTotalImportGuide();
// The Kol rows of the sheet from row 4 on (A group code, B Kol code, C title, D Latin title, E active,
// F nature), each checked and inserted in one transaction. A row refused by the server asks whether to
// go on; No undoes the whole import.
ChartImportResult fImportTotals(const XlsxSheet &sheet);
// The Moein rows (A..Z as fMoeinExportColumns); totalCode, when not empty, is the only Kol allowed.
// False in layoutOk when the titles of row 3 are not the export's.
ChartImportResult fImportMoeins(const XlsxSheet &sheet, const QString &totalCode, bool &layoutOk);
// The result as the windows report it: the success text, or the error text with the refused rows.
void pShowImportResult(const ChartImportResult &result);
