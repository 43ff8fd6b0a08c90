#pragma once

// The shop's cash boxes (tills), "معرفی صندوق فروشگاهی", and the users linked to the current box. Boxes
// are made and deleted, and users linked, only in the primary company; everything is written by the
// server's functions under right 3188 (Sal.SP_Store_SaveCashBox, Sal.SP_Store_DeleteCashBox,
// Sal.SP_Store_LinkCashBoxUser), the active flag under 419.

#include "forms/FormBase.h"

#include <utility>

class DataSet;
class QCheckBox;
class QToolBar;
class TMyDBGrid;
class TMyEdit;

class TForm_Store_CashBox : public TFormBase
{
    Q_OBJECT

public:
    explicit TForm_Store_CashBox(QWidget *parent = nullptr);
    ~TForm_Store_CashBox() override;

    DataSet *ADO_StoreCashBox;
    DataSet *ADO_CashUsers;
    TMyDBGrid *MyDBGrid_CashBox;
    TMyDBGrid *MyDBGrid_Users;
    TMyEdit *MyEdit_Code;
    TMyEdit *MyEdit_Name;
    TMyEdit *MyEdit_NameEN;
    TMyEdit *MyEdit_DateOpen;
    QCheckBox *CheckBox_IsActive;
    QToolBar *ToolBar_Users;
    QAction *AclAddUser;
    QAction *AclRemoveUser;

    // The linked users of the current box read again.
    void CADO_CashUsers();
    // Links the user to the current box (after the user was picked), or unlinks the current user.
    void pAddUser(int userId);
    void AclAddUserExecute();
    void AclRemoveUserExecute();

protected:
    void AclSearchExecute() override;
    void AclClearExecute() override;
    void AclNewExecute() override;
    void AclEditExecute() override;
    void AclDeleteExecute() override;
    bool fErrorInsert() override;
    void pSave() override;
    void pDelete() override;
    QVariantList fSavedKey() const override;
    void showEvent(QShowEvent *event) override;

private:
    int fBoxId() const;
    // The users' actions follow the mode, the company and the lists.
    void pUserActions();
    int vSavedId = 0;
};

// The shop's pick of one active user of the company, less those the condition (" AND ..." on UserID) leaves
// out, over the owner's middle and wide enough for both columns: its UserID and UserName, {0, ""} when none
// was chosen.
std::pair<int, QString> fPickShopUser(QWidget *owner, const QString &leaveOut);
