#pragma once

// The access-rights editor: for a chosen user and module, the module's subtree of the rights catalogue
// with a tick on every right the user holds. A save sends only the differences; a copy gives one user
// exactly the rights of another in one transaction, and is logged.

#include "forms/FormBase.h"

#include <QSet>

class QComboBox;
class QLabel;
class QTreeWidget;
class QTreeWidgetItem;
class TMyEdit;

class TForm_Main_DefineAccessUser : public TFormBase
{
    Q_OBJECT

public:
    explicit TForm_Main_DefineAccessUser(QWidget *parent = nullptr);

    QComboBox *ComboBox_System; // item data: the module number
    QLabel *Label_UserID;
    TMyEdit *MyEdit_UserName;
    QTreeWidget *WWLDBTreeView1 = nullptr;
    QAction *AclSelectUser;
    QAction *AclSelectAll;
    QAction *AclNoSelectAll;
    QAction *AclCopy;
    QAction *AclPaste;
    QAction *tbFullExCol;

    int ClipBoard_UserID = 0;
    QString ClipBoard_UserName;

    int fUserId() const;
    // The user whose rights are shown; loads the module.
    void pChooseUser(int userId, const QString &userName);
    void AclSelectUserExecute();
    void ComboBox_SystemClick();
    void AclSelectAllExecute();
    void AclNoSelectAllExecute();
    void tbFullExColClick();
    void AclCopyExecute();
    void AclPasteExecute();

    // The node of a right number, null when the module shows none.
    QTreeWidgetItem *fNode(int recNo) const;
    bool fGranted(int recNo) const;
    void pToggle(QTreeWidgetItem *node);
    void pMarkSubtree(QTreeWidgetItem *node);
    // Where a node's tick box stands in the tree's viewport.
    QRect fTickRect(QTreeWidgetItem *node) const;

    void AclEditExecute() override;
    void AclOkExecute() override;
    void AclUndoExecute() override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void pLockTree(bool browse);
    void pSetAll(bool granted);
    QString fModuleCaption() const;

    bool vDoubleOnTick = false; // the last double click fell on a tick box, which took it as two clicks
    QSet<int> vHeld;            // the rights the chosen user holds in the shown module, as read
};
