#pragma once

// Plain routines of the sale documents, shared by the sale document window and the windows around it
// (contracts, price declarations, the shop, the branch receive window). Each reads the session's company;
// the reads are in the twin (Unit_Sal_FunctionsData).

#include "documents/Unit_Sal_FunctionsData.h"

#include <QList>
#include <QString>

class TMyEdit;

// A sale document kind (3000..3499).
bool fIsSaleIndex(int kind);

// The serial number proposed for a new document of the form in the process: one above the largest of the
// session's fiscal year, not below the serial box's minimum. Only a proposal: the save takes the number.
qint64 fNextSaleSerialNo(const TMyEdit *serialEdit, int process, int form);

// The central numbering of the document kind of a sale form in the session's fiscal year into the box:
// automatic or typed, its range and colour; without a numbering row the standard message, automatic and
// the range 0 to 0.
void pNumberingRangeOfSaleForm(int form, bool &automatic, TMyEdit *numberEdit);
// The box's number lies outside its range; with show the message "شماره سند در محدوده تعریف شده نمی باشد.".
bool fErrorNumberRange(const TMyEdit *numberEdit, bool show);

// Enter's move in a row grid: the first column after current that may be typed into and is not the
// excluded one (-1 none); -1 when there is none, and the caller goes to the first column of the next row
// (a new row after the last).
int fNextEditableColumn(const QList<bool> &editable, int current, int excluded);
