#pragma once

// The branches of one bank. Branch codes are unique over all banks of the company; a branch that keeps
// bank accounts is not deleted and keeps its code and name.

#include "data/DataSet.h"
#include "forms/FormBase.h"

class QLabel;
class TMyDBGrid;
class TMyEdit;

class TForm_Acc_DefineArm : public TFormBase
{
    Q_OBJECT

public:
    TForm_Acc_DefineArm(int refBank, const QString &nameBank, QWidget *parent = nullptr);
    ~TForm_Acc_DefineArm() override;

    // The bank's branches with the bank's name.
    DataSet *ADO_DefineArm;
    QLabel *Label_NameBank;
    TMyEdit *MyEdit_CodeArm;
    TMyEdit *MyEdit_NameArm;
    TMyEdit *MyEdit_NameLatinArm;
    TMyEdit *MyEdit_TelArm;
    TMyEdit *MyEdit_AddressArm;
    TMyDBGrid *MyDBGrid_DefineArm;

    int vRecNo = 0;
    const int vRefBank;

protected:
    void AclSearchExecute() override;
    void AclFetchExecute() override;
    void AclClearExecute() override;
    void AclEditExecute() override;
    bool fErrorInsert() override;
    bool fInUse() override;
    void pSave() override;
    void pDelete() override;
    void pDone(Verb verb) override;
    QVariantList fSavedKey() const override;
    void showEvent(QShowEvent *event) override;

private:
    // Whether bank accounts are kept at the branch vRecNo (none for a new one).
    bool fHasAccounts() const;
    // The code and name stay as they are while the branch keeps bank accounts.
    void pLockUsedNames();
};
