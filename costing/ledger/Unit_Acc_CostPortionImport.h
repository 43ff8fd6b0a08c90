#pragma once

// The ledger allocation's receiving lines from a workbook: the first sheet, from row 4, one line a row,
// columns A receiving unit (a cost centre in mode 0, an activity in mode 1), B account, C detail account,
// D the second dimension (an activity in mode 0, a cost centre in mode 1; read only when the account asks
// for it), E driver number, F share ratio, all by code. The rows read are the first run of rows whose A
// is filled, counting only those with A, E and F filled (so a row lacking E or F ends the rows read
// early, as the count does). Each row is resolved against the company's chart; a refused row leaves no
// line and one message line ("در سطر ...") is collected. Values reach the server only bound.
// A ratio that is no number is refused (never taken as 3); rows below the ones read (after a gap or a row
// lacking its driver or ratio) are told as not read; the first import offers an empty template.

#include <QString>
#include <QStringList>

struct CostPortionImport
{
    bool read = false;   // the workbook was read
    bool anyRow = false; // it had a row to read
    int accepted = 0;
    QStringList messages; // one per refused row, in the order read
};

CostPortionImport fImportCostPortionLines(const QString &path, int mode);
// "هیچ سطر معتبری وجود ندارد", "خطا در خواندن فایل اکسل" or the shared message dialog with the lines.
void pTellCostPortionImport(const CostPortionImport &outcome);
// An empty workbook of the six columns for the user to fill, data from row 4.
bool fWriteCostPortionTemplate(const QString &path, int mode, const QString &caption, QString &error);
