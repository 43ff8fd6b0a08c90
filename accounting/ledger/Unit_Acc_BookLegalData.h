#pragma once

// The data layer of the legal books (TForm_Acc_ReportBookLegal): the printed lines of a book, page by page,
// and the book's rows as the export reads them, over a ledger's rows function. Every call throws SqlError.

#include "data/DataSet.h"
#include "data/Unit_Sql.h"

enum class TBookLegal
{
    Journal = 0,
    GeneralLedger = 1
};

// The printed lines of a book, page by page, with rowsPerPage book rows on each page: carried totals at
// the top and bottom of every page (and in the general ledger a page per Kol account, its total and
// balance, and the grand total at the end). Columns Page, Slot, RowNo, DocumentDate, DocumentNo, Des,
// PageNo, Debtor, Creditor; amounts as printed text. function: the books' rows (the arguments of
// dbo.Fun_Acc_BookLegal), a name of the program's own.
void pOpenBookLegalLines(DataSet &lines, TBookLegal book, int rowsPerPage,
                         const QString &function = QStringLiteral("dbo.Fun_Acc_BookLegal"));
// The book's rows in its order (the Excel export's rows), rowsPerPage rows a page.
SqlStatement fAccBookLegalRows(TBookLegal book, int rowsPerPage,
                               const QString &function = QStringLiteral("dbo.Fun_Acc_BookLegal"));
