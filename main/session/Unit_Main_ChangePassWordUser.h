#pragma once

// The logged-in user replaces the password. The server checks the old one (a connection under the user's
// own role opens with it) and the change is made on that very connection; the new password goes to the
// role as its SCRAM verifier and to the user row as its Argon2id hash. Opened by the log-in for a password
// that must change, the program ends afterwards and the user logs in again; opened from the menu, leaving
// it returns to the program.

#include <QDialog>

class QAction;
class QCheckBox;
class TMyEdit;

class TForm_Main_ChangePassWordUser : public QDialog
{
    Q_OBJECT

public:
    explicit TForm_Main_ChangePassWordUser(QWidget *parent = nullptr);
    ~TForm_Main_ChangePassWordUser() override;

    TMyEdit *MyEdit_UserName;
    TMyEdit *MyEdit_PassWordOld;
    TMyEdit *MyEdit_PassWordNew;
    TMyEdit *MyEdit_RepeatPassWordNew;
    QCheckBox *CheckBox_ShowPassWord;
    QAction *AclOk;
    QAction *AclExit;
    QAction *AclHelp;

    void AclFormInitExecute();
    void AclOkExecute();
    void AclExitExecute();
    void AclHelpExecute();
    void CheckBox_ShowPassWordClick();

    // Esc closes through close(), so that the question before leaving an unsaved change is asked.
    void reject() override;

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    bool fErrorValue();
    void pSave();
};
