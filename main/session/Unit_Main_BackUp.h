#pragma once

// Backups of the main database and the list of those taken. A backup is pg_dump's custom format, written by
// this computer into a new file of the backup folder as this computer sees it, and counts as taken only when
// pg_restore can read the file back.

#include "data/DataSet.h"
#include "forms/FormBase.h"

class TMyDBGrid;
class TMyEdit;

extern const QString BackUpFailedText;

// Dumps the main database into a new file folder + baseName + extension, or baseName + "_2" + extension and
// on when the name is taken, so two backups never overwrite each other. The dump of the main database runs
// under the server connection's role (the installation's, which reads every table) on its server, and no
// password leaves the program. Returns the file written, empty when the backup failed (no file is left).
QString fDumpDatabase(const QString &folder, const QString &baseName, const QString &extension);

// Adds the backup file to the company's list of backups, with the session's user and day; a failure is
// shown.
void pListBackUp(const QString &file, const QString &description);

class TForm_Main_BackUp : public TFormBase
{
    Q_OBJECT

public:
    explicit TForm_Main_BackUp(QWidget *parent = nullptr);
    ~TForm_Main_BackUp() override;

    // The menus open the list only for users who may take backups (right 18); the exit's automatic backup
    // creates the window itself.
    static void pRegister();

    TMyEdit *MyEdit_Path;
    TMyEdit *MyEdit_PathNetwork;
    TMyEdit *MyEdit_SizeMDF;
    TMyEdit *MyEdit_SizeLDF;
    TMyEdit *MyEdit_Des;
    TMyDBGrid *MyDBGrid_BackUp;
    DataSet ADO_Backup;
    QAction *AclRefresh;
    QAction *AclBackup;
    QAction *AclExportExcel;

    bool CADO_Backup();
    // The sizes of the database's data and of the server's write-ahead log, in megabytes.
    void AclRefreshExecute();
    // Right 18; needs a description.
    void AclBackupExecute();
    void BitBtn1Click();
    // Backs up to "<database>_<yyyymmdd>_<hhmmss>.bak" with the typed description and lists it; true when
    // a readable backup was written, else the failure has been shown.
    bool fBackUpDataBase();

protected:
    void showEvent(QShowEvent *event) override;
};
