#pragma once

// The window the main window's close opens: leave the program (with the company's automatic backup),
// change the user, or go back to work. Windows with unsaved edits are asked first, as their own close asks.

#include <QDialog>

class QAction;
class QLabel;
class QPushButton;

class TForm_Main_ShutDown : public QDialog
{
    Q_OBJECT

public:
    explicit TForm_Main_ShutDown(QWidget *parent = nullptr);

    QLabel *Image_ShutDown;
    QPushButton *BitBtn_Cancel;
    QPushButton *BitBtn_ChangeUser;
    QPushButton *BitBtn_Exit;
    QAction *AclExit;       // Esc
    QAction *AclChangeUser; // Ctrl+R
    QAction *AclCancel;     // Ctrl+Z

    // Unsaved edits, the automatic backup, the log-out entry, then the end of the process.
    void AclExitExecute();
    // Unsaved edits, then the shell's change of user (log-out entry, a new session and log-in). No backup.
    void AclChangeUserExecute();
    void AclCancelExecute();
    void CallControlUsers();

private:
    // False when the user chose to stay: Cancel in the question, or a failed backup not left behind.
    bool fBackUpOnLeaving();
};

// Closes every open window that guards unsaved edits, as if its user closed it, so each asks its question;
// false when one of them stays open.
bool fCloseEditingForms(const QWidget *except);
