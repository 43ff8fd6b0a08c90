#pragma once

// The data layer of the sale documents' numbering: the list (TForm_Sal_DocumentNoList), the row editor
// (TForm_Sal_DocumentNo) and the re-sorting window (TForm_Sal_SortingProgress). The rules are the server's:
// the rights on Sal.Tbl_DocumentNo, Sal.Fun_NumberingInUse, Sal.SP_CopyDocumentNo and Sal.SP_SortDocument.
// Every call throws SqlError unless it says otherwise.

#include "data/Unit_Sql.h"

#include <QList>
#include <QString>
#include <QStringList>

// The numbering rows of a form in fiscal-year order; the statement's values hold the company only, the form
// being bound by the list's master source (the sales data module's forms).
SqlStatement fSalNumberingRows();
// True when sale documents lie in the period of the form's row starting in that fiscal year, and when the
// server answered no row.
bool fSalNumberingInUse(const QVariant &form, const QVariant &startYear);
void pSalDeleteNumbering(const QVariant &recNo);
// Copies the row to the fiscal year; the new row's RecNo (0 when the server gave none).
int fSalCopyNumbering(int recNo, const QString &year);
// The printed list: every column of the forms' numbering rows with the form's code and name and, as "Title",
// the parts' captions and separators (partCaptions, separatorCaptions: the texts of each kind, 0 none).
SqlStatement fSalNumberingPrint(const QList<int> &forms, const QStringList &partCaptions,
                                const QStringList &separatorCaptions);

// The company's fiscal years: the start as key, the year's name (trimmed, may be empty) as name.
KeyNames fSalNumberingYears();
// True when the form has another row (RecNo other than recNo) starting in the fiscal year.
bool fSalNumberingYearHeld(int form, const QString &year, int recNo);

// The forms (past the warehouse kinds) with documents in the current fiscal year, by name.
KeyNames fSalFormsToSort();
// True when a document of the form in the current fiscal year, posted to a voucher, has the number.
bool fSalPostedNumberHeld(int form, int number);
// Renumbers the form's documents of the current fiscal year from start, in a transaction of its own.
void pSalSortDocuments(int form, int start);
