#pragma once

// "کپی از سند انتخابی": a new temporary document of the same form and process made from the document
// chosen in the sale window's list, for the date typed (today's first) and the source's customer and
// customer group, or a customer picked with one of its groups ("لیست مشتریان"). The server makes it through
// the save, with all the save's checks and the rights to enter documents of the process
// (Sal.SP_SaveCopyDocument); what it refuses is listed row by row.

#include <QDialog>

class QAction;
class QPlainTextEdit;
class TForm_Sal_SaleDocuments;
class TMyEdit;

class TForm_Sal_CopyDocument : public QDialog
{
    Q_OBJECT

public:
    explicit TForm_Sal_CopyDocument(QWidget *parent = nullptr);

    // The source document and what the copy keeps of it.
    void pManagerForm(int recNo, int refCustomer, int refGroupCustomer);
    // Copies: true when the document was made (its RecNo in vNewRecNo), else the refusals are listed.
    bool AclOkExecute();
    // The customer list: the company's active customers, once a group each.
    void pSelectCustomer();

    TMyEdit *MyEdit_DocumentDate;
    TMyEdit *MyEdit_CustomerCode;
    TMyEdit *MyEdit_CustomerName;
    QAction *AclSelectCustomer;
    QPlainTextEdit *Memo_Errors;
    QAction *AclOk;
    QAction *AclExit;
    int vRecno = 0;
    int vRefCustomer = 0;
    int vRefGroupCustomer = 0;
    int vNewRecNo = 0;
};

// The sale window's copy action: the refusals of a new document first, then the dialog, then the list read
// again in place.
void pCopySaleDocument(TForm_Sal_SaleDocuments *window);
