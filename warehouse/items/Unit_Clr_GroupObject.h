#pragma once

// The item-group tree of every inventory kind (each kind's root kept by the kinds window) and the items
// filed in its lowest groups: an item goes only into a group of its own kind, and into one group at most.
// A group's specials (with its value lists) can be copied onto another group that has none; an item with
// special values leaves its group only when the user lets the values go and no document names it.

#include "Unit_Clr_TreeForm.h"

class QCheckBox;

class TForm_Clr_GroupObject : public TForm_Clr_Tree
{
    Q_OBJECT

public:
    explicit TForm_Clr_GroupObject(QWidget *parent = nullptr);

    QCheckBox *CheckBox_SingleRow;
    QAction *AclGroupSpecials;
    QAction *AclSerialBarcode;
    QAction *ToolButton_Copy;
    QAction *ToolButton_Paste;
    // The specials and the serial structures of the selected group, in their windows.
    void pGroupSpecials();
    void pSerialBarcode();
    // Copy remembers the selected group as the source of its specials; paste gives them to the selected
    // group, all or none.
    void ToolButton_CopyClick();
    void ToolButton_PasteClick();

protected:
    void pOpenTree() override;
    QString fMemberCondition(int node, QVariantList &values) const override;
    QString fNoMemberReason() const override;
    void AclNewExecute() override;
    void AclSearchExecute() override;
    void pNodeColumns(QStringList &columns, QVariantList &values) const override;
    void pRemoveMembers(const QList<int> &memberRecNos) override;

private:
    bool fHasSpecials(int node) const;
    int vRecNoCopy = 0;
};
