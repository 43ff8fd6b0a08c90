#pragma once

// Users' rights per company of the group ("تنظيم محدوده دسترسي کاربران"): the group's companies, the modules
// a company uses, a user chosen from its active users and that module's rights as a tree of ticks, changed
// in edit mode and saved together by the server, which keeps the giver to the rights it holds.

#include "forms/FormBase.h"

class QListWidget;
class QTreeWidget;
class QTreeWidgetItem;
class QLabel;

class TForm_Arm_Main_DefineAccessUser : public TFormBase
{
    Q_OBJECT

public:
    explicit TForm_Arm_Main_DefineAccessUser(QWidget *parent = nullptr);

    void pChooseCompany(int company);
    void pChooseUser(int userId, const QString &name);
    void pLoadModule();
    // The remembered user's rights, every module's, replace the chosen user's (after a question).
    void AclPasteExecute();
    // The marks that differ from what the database held, given or taken back at once.
    void AclSaveRightsExecute();

    QTreeWidget *TreeView_Company;
    QListWidget *ListBox_Systems;
    QTreeWidget *TreeView_Access;
    QLabel *Label_User;
    int vCompany = 0;
    int vUserID = 0;
    int ClipBoard_UserID = 0;
    QString ClipBoard_UserName;
    QString vUserName;
    QAction *AclPaste = nullptr;
    QAction *AclEditRights;
    QAction *AclSaveRights;
    QAction *AclUndoRights;
    QAction *AclSelectAll;
    QAction *AclClearAll;
    QAction *AclExpand;

private:
    void pSetEditing(bool editing);
    void pMarkAll(Qt::CheckState state);
    bool vEditing = false;
};
