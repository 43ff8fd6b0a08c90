#pragma once

// The bank details of one line of a deposit advice ("اطلاعات تکميلي"): the bank the money was paid in at,
// the branch's code and name and the bank's receipt number, read from and written into the current row of
// the advice window, which the advice's save keeps.

#include "forms/FormBase.h"

class TMyEdit;
class TForm_Exr_Instrument;

class TForm_Exr_BaseInfoQuitsBank : public TFormBase
{
    Q_OBJECT

public:
    explicit TForm_Exr_BaseInfoQuitsBank(QWidget *parent = nullptr);

    // Shows the current row of rows; editable exactly when the caller enters (vLock). The caller then shows
    // the dialog modally; AclOk writes the details into the row.
    void pManageForm(bool vLock, DataSet *ADO_Owner);

    TMyEdit *MyEdit_NameBank;
    TMyEdit *MyEdit_CodeArm;
    TMyEdit *MyEdit_NameArm;
    TMyEdit *MyEdit_DocumentNo;
    QAction *AclSelectBank;
    // The chosen bank's key (Label_CodeBank); null when none.
    QVariant vCodeBank;

protected:
    void AclOkExecute() override;
    void AclUndoExecute() override;
    void AclSelectBankExecute();

private:
    DataSet *ADO_Param = nullptr;
};

// The advice window's "اطلاعات تکميلي": the dialog over the current row of a deposit, once the row's
// account has been looked up; nothing otherwise.
void pExrAdviceBankDetails(TForm_Exr_Instrument &form);
