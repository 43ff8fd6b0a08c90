#pragma once

// The users who may use one bank account. The server shows an account only to them and to those who give
// access, so the treasury's pickers and any other reader see the same.

#include "data/DataSet.h"
#include "forms/FormBase.h"

class QLabel;
class TMyDBGrid;
class TMyEdit;

class TForm_Acc_AccessAccountBank : public TFormBase
{
    Q_OBJECT

public:
    TForm_Acc_AccessAccountBank(int refAccount, const QString &heading, QWidget *parent = nullptr);
    ~TForm_Acc_AccessAccountBank() override;

    // The user as if picked from the list (0: none).
    void pChooseUser(int userId, const QString &name);

    DataSet *ADO_AccessAccountBank;
    QLabel *Label_Heading;
    TMyEdit *MyEdit_NameUser;
    TMyDBGrid *MyDBGrid_ListUser;
    QAction *AclSelectUser;

    int vRefAccount = 0;
    int vRecNo = 0;
    int vUserID = 0;

    void AclSelectUserExecute();

protected:
    void AclFetchExecute() override;
    void AclClearExecute() override;
    bool fErrorInsert() override;
    void pSave() override;
    void pDelete() override;
    QVariantList fSavedKey() const override;
};
