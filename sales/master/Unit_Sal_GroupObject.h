#pragma once

// The sale goods groups: sales' own tree of the warehouse's items, an item in one group at most. Opened
// from the sales menu for the whole tree, or by the item window for one item (pManageForm).

#include "master/Unit_Sal_GroupTree.h"

class TForm_Sal_GroupObject : public TForm_Sal_GroupTree
{
    Q_OBJECT

public:
    explicit TForm_Sal_GroupObject(QWidget *parent = nullptr);
    ~TForm_Sal_GroupObject() override;
    // One item: the list shows only its row, adding and removing act on it alone, and the tree opens on
    // the group that holds it.
    void pManageForm(int item);

protected:
    void pOpenTree() override;
    SqlStatement fMembers() const override;
    QList<int> fPickMembers() override;
};

// Held while the window is open, for the windows and print hooks that read it.
extern TForm_Sal_GroupObject *Form_Sal_GroupObject;
