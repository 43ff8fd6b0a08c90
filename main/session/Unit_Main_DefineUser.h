#pragma once

// The users of the company. Each user has a database role of its own, made, changed and dropped with the
// user row in one transaction by the server (Main.SP_DefineUser, Main.SP_DropUser), which checks the
// caller's right; the program holds no credential that could make roles. A stored password is never
// shown: a changed user is given its password again.

#include "forms/FormBase.h"

#include <QPointer>
#include <QVariant>
#include <optional>
#include <utility>

enum class TOperationType;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;
class TForm_Main_AccessDocumentAccounting;
class TForm_Main_GroupUser;
class TMyDBGrid;
class TMyEdit;

class TForm_Main_DefineUser : public TFormBase
{
    Q_OBJECT

public:
    explicit TForm_Main_DefineUser(QWidget *parent = nullptr);
    ~TForm_Main_DefineUser() override;

    TMyEdit *MyEdit_UserName;
    TMyEdit *MyEdit_NamePersona;
    QPushButton *BitBtn_SelectClass;
    TMyEdit *MyEdit_PassWord;
    TMyEdit *MyEdit_RepeatPassWord;
    QGroupBox *GroupBox_State;
    QRadioButton *RadioButton_Active;
    QRadioButton *RadioButton_NoActive;
    QLabel *lbl_CodePersona; // the chosen person's RecNo, hidden
    TMyDBGrid *MyDBGrid_ListUser;
    QAction *AclAccessDocument;
    QAction *AclGroup;
    QAction *AclFreeLogIn;
    QAction *AclOwnPersona;

    // The companion windows, made once and kept while this one lives.
    QPointer<TForm_Main_GroupUser> Form_Main_GroupUser;
    QPointer<TForm_Main_AccessDocumentAccounting> Form_Main_AccessDocumentAccounting;

    int vUserID = 0;

    void AclSelectPersonaExecute();
    void AclGroupExecute();
    void AclAccessDocumentExecute();
    void AclFreeLogInExecute();
    void AclOwnPersonaExecute();

protected:
    // A changed user is given its password again.
    void AclEditExecute() override;
    void AclFetchExecute() override;
    void AclClearExecute() override;
    bool fErrorInsert() override;
    void pSave() override;
    // True (told) while the user holds rights in the company.
    bool fInUse() override;
    void pDelete() override;
    // The operation log line of a save or delete.
    void pDone(Verb verb) override;
    QVariantList fSavedKey() const override;
    void pReadList() override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // A person of the company chosen in the persons list: its key and full name.
    std::optional<std::pair<QVariant, QString>> fChoosePersona();
    void pSetPersona(const QVariant &recNo, const QString &name);
};
