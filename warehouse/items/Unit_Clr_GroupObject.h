#pragma once

// The item-group tree of every inventory kind (each kind's root kept by the kinds window) and the items
// filed in its lowest groups: an item goes only into a group of its own kind, and into one group at most.

#include "Unit_Clr_TreeForm.h"

class TForm_Clr_GroupObject : public TForm_Clr_Tree
{
    Q_OBJECT

public:
    explicit TForm_Clr_GroupObject(QWidget *parent = nullptr);

    QAction *AclGroupSpecials;
    QAction *AclSerialBarcode;
    // The specials and the serial structures of the selected group, in their windows.
    void pGroupSpecials();
    void pSerialBarcode();

protected:
    void pOpenTree() override;
    QString fMemberCondition(int node, QVariantList &values) const override;
    void AclNewExecute() override;
};
