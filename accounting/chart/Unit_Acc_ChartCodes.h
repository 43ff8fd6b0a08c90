#pragma once

// The window helpers of the chart's code rules and the Kol and Moein workbooks: the code boxes, the workbook
// chosen, the legend and guide, the imports with the standard question and the report of their result. The
// rules, layouts and statements are the twin's (Unit_Acc_ChartCodesData).

#include "chart/Unit_Acc_ChartCodesData.h"

#include <QString>
#include <QStringList>

#include <functional>

class QPlainTextEdit;
class QWidget;
class TMyEdit;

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

// The guide the Kol import opens first: the six columns of the Kol workbook and their codes, as text.
QString fTotalImportGuide();
// The twin's imports (fAccImportTotalRows, fAccImportMoeinRows), a row refused by the server asking whether
// to go on; No undoes the whole import.
ChartImportResult fImportTotals(const XlsxSheet &sheet);
ChartImportResult fImportMoeins(const XlsxSheet &sheet, const QString &totalCode, bool &layoutOk);
// The result as the windows report it: the success text, or the error text with the refused rows.
void pShowImportResult(const ChartImportResult &result);
