#pragma once

// The default user of a group company ("تعریف کاربر پیشفرض"): one user per company, with its own database
// role made and dropped by the server with its row; the password reaches the server only as the role's
// verifier and a hash. "ایجاد دسترسی ها" gives it the administrator's rights once.

#include "data/DataSet.h"
#include "forms/FormBase.h"

class QCheckBox;
class TMyEdit;
class TMyDBGrid;

class TForm_Arm_DefineUser : public TFormBase
{
    Q_OBJECT

public:
    explicit TForm_Arm_DefineUser(QWidget *parent = nullptr);
    ~TForm_Arm_DefineUser() override;

    void pManageForm(int company);
    int vCompany = 0;
    TMyEdit *MyEdit_UserName;
    TMyEdit *MyEdit_PassWord;
    TMyEdit *MyEdit_RePassWord;
    QCheckBox *CheckBox_Active;
    TMyDBGrid *MyDBGrid_User;
    DataSet ADO_User;
    QAction *AclAccess;

protected:
    void AclSearchExecute() override;
    bool fErrorInsert() override;
    bool fInUse() override;
    void pSave() override;
    void pDelete() override;
    QVariantList fSavedKey() const override;

private:
    int vSavedId = 0;
};
