#pragma once

// The branches of the company: code, title and the one default branch. A branch that a voucher uses is
// neither changed nor deleted; a delete takes the branch's user permissions with it in one transaction.

#include "forms/FormBase.h"

#include <QPointer>

class QCheckBox;
class TForm_Main_ArmUsers;
class TMyDBGrid;
class TMyEdit;

class TForm_Main_DefineArm : public TFormBase
{
    Q_OBJECT

public:
    explicit TForm_Main_DefineArm(QWidget *parent = nullptr);
    ~TForm_Main_DefineArm() override;

    TMyEdit *MyEdit_Code;
    TMyEdit *MyEdit_Name;
    QCheckBox *CheckBox_Active;
    TMyDBGrid *MyDBGrid_Arm;
    QAction *AclSelectUsers;
    QPointer<TForm_Main_ArmUsers> Form_Main_ArmUsers;

    int vRecNo = 0;

    void AclSelectUsersExecute();

protected:
    // True (the message shown) when a voucher uses the branch vRecNo.
    bool fInUse() override;
    void AclFetchExecute() override;
    void AclClearExecute() override;
    bool fErrorInsert() override;
    void pSave() override;
    void pDelete() override;
    QVariantList fSavedKey() const override;
    void pReadList() override;
    void showEvent(QShowEvent *event) override;
};
