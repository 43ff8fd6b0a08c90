#pragma once

// The drawer and bank details of one received cheque or note ("اطلاعات تکميلي"): branch code, account
// number, the drawer's name, telephone, address, city (from the place tree only), a date and national code,
// read from and written into the current row of the caller's rows, which its document's save keeps.

#include "forms/FormBase.h"

class QFormLayout;
class QLabel;
class QPlainTextEdit;
class TMyEdit;

// What the details dialogs of a row share: an edit of the length, and the dialog laid out as its fields under
// a bar of Ok, Undo and Exit, the form's other actions hidden.
TMyEdit *fExrDetailEdit(QWidget *parent, const char *name, int length);
void pExrDetailsLayout(TFormBase &dialog, QFormLayout *fields);

class TForm_Exr_BaseInfoCheque : public TFormBase
{
    Q_OBJECT

public:
    explicit TForm_Exr_BaseInfoCheque(QWidget *parent = nullptr);

    // Shows the current row of rows; editable exactly when the caller edits (vLock). The caller then shows
    // the dialog modally; AclOk writes the details into the row.
    void pMAnagerForm(bool vLock, DataSet *ADO_Owner);

    TMyEdit *MyEdit_CodeArm;
    TMyEdit *MyEdit_NumberAccount;
    TMyEdit *MyEdit_Name;
    TMyEdit *MyEdit_Tel;
    QPlainTextEdit *Memo_Address;
    TMyEdit *MyEdit_NameCity;
    TMyEdit *MyEdit_BaseInfoDate;
    TMyEdit *MyEdit_NationalCode;
    QAction *AclSelectCity;

protected:
    void AclOkExecute() override;
    void AclUndoExecute() override;
    void AclSelectCityExecute();

private:
    DataSet *ADO_Param = nullptr;
    // The chosen city's key (the place tree's own key of the node); null when none.
    QVariant vCodeCity;
};
