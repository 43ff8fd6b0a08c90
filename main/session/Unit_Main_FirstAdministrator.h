#pragma once

// Asked once, at the first start of a fresh database: the password of the built-in administrator, typed
// twice and held to the password rules. The administrator, its own role with that password and its rights
// are then made on the server (Main.SP_DefineFirstAdministrator); no password is built in.

#include <QDialog>

class QAction;
class TMyEdit;

class TForm_Main_FirstAdministrator : public QDialog
{
    Q_OBJECT

public:
    explicit TForm_Main_FirstAdministrator(QWidget *parent = nullptr);

    TMyEdit *MyEdit_PassWord;
    TMyEdit *MyEdit_RepeatPassWord;
    QAction *AclOk;
    QAction *AclExit;

    // The checks, then the administrator is made and the form closes accepted.
    void AclOkExecute();

    // Shows the form modally; true when the administrator was made. Under the scripted responder each
    // answer is a password typed into both boxes before OK ("Escape" gives up), until one is taken.
    bool fExecute();

    // Once made: the administrator's user name and the password as it logs in.
    QString vUserName;
    QString vPassword;

private:
    bool fErrorValue();
};
