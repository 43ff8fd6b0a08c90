#pragma once

// The legal books: the journal and the general ledger of the session's fiscal year, computed from the
// summary vouchers by dbo.Fun_Acc_BookLegal and printed as banded A4 pages with carried totals.

#include "data/DataSet.h"
#include "forms/FormBase.h"

class QComboBox;
class ReportEngine;
class TMyDBGrid;
class TMyEdit;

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
// The layout of those lines on A4 portrait pages, bound to lines.
void pBookLegalLayout(ReportEngine &report, const DataSet &lines, TBookLegal book, int rowsPerPage);
// The rows-per-page check: empty or outside 22..30 is refused with its message.
bool fRowsPerPageError(const QString &text);

class TForm_Acc_ReportBookLegal : public TFormBase
{
    Q_OBJECT

public:
    explicit TForm_Acc_ReportBookLegal(QWidget *parent = nullptr);
    // Another ledger's books: its rows function takes the arguments of dbo.Fun_Acc_BookLegal.
    TForm_Acc_ReportBookLegal(QWidget *parent, const QString &bookFunction);

    QComboBox *ComboBox_Report;
    TMyEdit *MyEdit_Row;
    TMyDBGrid *MyDBGrid_Export;
    DataSet *ADO_Book;
    QAction *AclPrint;
    QAction *AclPrintSetup;
    QAction *AclExportTo;
    QAction *AclHelp;

    // The chosen book as a PDF file; false with the reason in error.
    bool fExportPdf(const QString &path, QString *error);
    void AclPrintExecute();
    void AclExportToExecute();

private:
    const QString vBookFunction;
    TBookLegal fBook() const;
    bool fOpenBook();
};

void pRegisterLedgerForms();
