#pragma once

// The legal books: the journal and the general ledger of the session's fiscal year, computed from the
// summary vouchers by dbo.Fun_Acc_BookLegal and printed as banded A4 pages with carried totals.

#include "data/DataSet.h"
#include "forms/FormBase.h"
#include "ledger/Unit_Acc_BookLegalData.h"

class QComboBox;
class ReportEngine;
class TMyDBGrid;
class TMyEdit;

// The layout of a book's printed lines (pOpenBookLegalLines) on A4 portrait pages, bound to lines.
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
