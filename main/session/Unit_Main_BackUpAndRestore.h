#pragma once

// The company's backup settings: the backup folder as the server and as this computer see it, and whether
// to back up when the program is left, with or without asking; also a backup to a chosen file.

#include <QDialog>
#include <QVariant>

class QAction;
class QCheckBox;
class TMyEdit;

class TForm_Main_BackUpAndRestore : public QDialog
{
    Q_OBJECT

public:
    explicit TForm_Main_BackUpAndRestore(QWidget *parent = nullptr);

    TMyEdit *MyEdit_PathBackUp;
    TMyEdit *MyEdit_PathNetwork;
    QCheckBox *CheckBox_AutoMaticBackUp;
    QCheckBox *CheckBox_Request;
    QAction *AclOk;
    QAction *AclBackUp;
    QAction *AclExit;
    QAction *AclHelp;
    QAction *AclPathBackUp;
    QAction *AclPathNetwork;

    void AclFetchExecute();
    // Right 18; the row of the company written in one transaction.
    void AclOkExecute();
    // Right 18; the chosen file "<folder>/x.bak" gives "<folder>/<database>_x.bak.Bak" (or the next free
    // "_2" name), written into that folder as this computer sees it and added to the list of backups.
    void AclBackUpExecute();
    void AclPathBackUpExecute();
    void AclPathNetworkExecute();
    // The file written, empty when the backup failed (the message has been shown).
    QString BackUpDataBase();

private:
    QString vPathRestore;
    QVariant vVersion; // of the settings as read (null for none stored), the save sends it
};
