#pragma once

// Batch voucher issue: the temporary treasury documents of the session's fiscal year not yet in a voucher,
// of which the user chooses any number and issues one voucher (right 323), and the vouchers issued so far,
// any of which can be taken back (right 325), its documents becoming temporary again. The server checks the
// rights again and posts and takes back in one transaction each.

#include "data/DataSet.h"
#include "forms/FormBase.h"

class QCheckBox;
class QLabel;
class TMyDBGrid;
class TMyEdit;

class TForm_Exr_Documents : public TFormBase
{
    Q_OBJECT

public:
    explicit TForm_Exr_Documents(QWidget *parent = nullptr);
    ~TForm_Exr_Documents() override;

    DataSet *ADO_Ready;
    DataSet *ADO_Vouchers;
    // The user's article scratch rows: the articles of the documents whose details were loaded.
    DataSet *ADO_Details;
    TMyDBGrid *MyDBGrid_Ready;
    TMyDBGrid *MyDBGrid_Vouchers;
    TMyDBGrid *MyDBGrid_Details;
    TMyEdit *MyEdit_DocumentDate;
    TMyEdit *MyEdit_Attach;
    TMyEdit *MyEdit_Des;
    QCheckBox *CheckBox_Sort;
    QCheckBox *CheckBox_Selected;
    QAction *AclIssue;
    QAction *AclTakeBack;
    QAction *AclSelectAll;
    QAction *AclLView;

    // One voucher for the selected documents (the current one unless two or more are selected).
    void AclIssueExecute();
    // The current voucher taken back after the question.
    void AclTakeBackExecute();
    void AclSelectAllExecute();
    // The articles of the chosen documents (those of the current voucher while its list has the focus).
    void AclLViewExecute();
    // Both lists read again.
    void pRefresh();
};
