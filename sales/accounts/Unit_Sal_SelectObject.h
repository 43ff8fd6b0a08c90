#pragma once

// The items of a sale account group: the goods, services or fixed assets of the group's kind that no other
// group holds (right) and the chosen ones (left). The choice is kept in the window until it is saved in
// one call of Sal.SP_SaveSelectObject (right 3128), which makes the group hold exactly the chosen items;
// an item of another group is refused there, also when another user took it meanwhile. The save sends the
// version of the group's items read with them, so that of two users editing one group the later is refused.

#include "data/DataSet.h"
#include "forms/FormBase.h"

class QLabel;
class TMyDBGrid;
class TMyEdit;

class TForm_Sal_SelectObject : public TFormBase
{
    Q_OBJECT

public:
    explicit TForm_Sal_SelectObject(QWidget *parent = nullptr);

    // The group, its kind (1 goods, 2 services, 3 fixed assets), code and title; loads the lists.
    void pManagerForm(int refGroup, int district, const QString &code, const QString &name);

    DataSet ADO_Right;
    DataSet ADO_Left;
    TMyEdit *MyEdit_GroupCode;
    TMyEdit *MyEdit_GroupName;
    QLabel *Label_Right;
    QLabel *Label_Left;
    TMyDBGrid *MyDBGrid_Right;
    TMyDBGrid *MyDBGrid_Left;
    QAction *AclSelectOne;
    QAction *AclSelectAll;
    QAction *AclDeleteOne;
    QAction *AclDeleteAll;
    int vRefGroup = 0;
    int vDistrict = 1;
    // The chosen items' keys, saved or not.
    QList<int> vChosen;
    QVariant vVersion; // of the group's items, read before them

    void AclSelectOneExecute();
    void AclSelectAllExecute();
    void AclDeleteOneExecute();
    void AclDeleteAllExecute();

protected:
    void AclSearchExecute() override;
    void AclEditExecute() override;
    void AclUndoExecute() override;
    void pSave() override;
    void pReadList() override;

private:
    void pReadSaved();
    void pOpenLists();
    void pLockLists(bool browse);
    static QList<int> fKeys(const QStringList &values);
};
