#pragma once

// Numbering of sale forms: the company's sale forms below, the numbering rows of the current form above
// (one per starting fiscal year); new, edit and view through the editor, delete, copy of a row to the
// current fiscal year, and the printed list of the chosen forms' numbering. The server holds the rights
// (new 3082, edit 3083, delete 3084, copy 3086) and keeps the rows that documents use.

#include "forms/FormBase.h"

class TForm_Sal_DocumentNo;
class TMyDBGrid;

class TForm_Sal_DocumentNoList : public TFormBase
{
    Q_OBJECT

public:
    explicit TForm_Sal_DocumentNoList(QWidget *parent = nullptr);
    ~TForm_Sal_DocumentNoList() override;

    // The editor, made with the list and shown for new, edit and view; it holds the numbering rows.
    TForm_Sal_DocumentNo *Form_Sal_DocumentNo;
    TMyDBGrid *MyDBGrid_DocumentNo;
    TMyDBGrid *MyDBGrid_DefineForm;
    QAction *AclView;
    QAction *AclCopy;
    QAction *AclPrintPreview;
    QAction *AclPrintSetup;
    QAction *AclBFirst;
    QAction *AclBBack;
    QAction *AclBNext;
    QAction *AclBLast;
    QAction *AclSelectAll;
    QAction *AclSearch;

    // True when sale documents lie in the period of the current numbering row; with show, also says so.
    bool fErrorChange(bool show);
    void AclViewExecute();
    void AclCopyExecute();
    // The rows the printed list reads: every column of the chosen forms' numbering rows (of the current form
    // when at most one is chosen) with the form's code and name and the parts' captions as "Title".
    QString pConfPrint(QVariantList &values) const;
    // "Rep_Sal_DocumentNoList": 1 print, 2 preview, 3 design.
    void pPrint(int mode);

protected:
    void AclSearchExecute() override;
    void AclNewExecute() override;
    void AclEditExecute() override;
    void AclPrintingExecute() override { pPrint(1); }
    bool fInUse() override { return fErrorChange(true); }
    void pDelete() override;

private:
    void pUpdateActions();
};

// The numbering list and the re-sorting window under their class names.
void pRegisterSalNumberingForms();
