#pragma once

// Inventory kinds: the first level of item codes. Each kind is the root of its item-group tree, which the
// server keeps in step with the kind in the same transaction; a kind whose code begins warehouse or item
// codes, or whose tree has groups, is neither changed nor deleted.

#include "Unit_Clr_ListForm.h"

class QCheckBox;
class TMyEdit;

class TForm_Clr_DefineCellarKind : public TForm_Clr_List
{
    Q_OBJECT

public:
    explicit TForm_Clr_DefineCellarKind(QWidget *parent = nullptr);
    ~TForm_Clr_DefineCellarKind() override;

    TMyEdit *MyEdit_CodeKind;
    TMyEdit *MyEdit_NameKind;
    QCheckBox *CheckBox_IsAsset;
    QAction *AclDefaultValue;
    QAction *AclCellar;

    void AclDefaultValueExecute();
    void AclCellarExecute();
    // True (its message shown) when warehouses, items or groups lie under the current kind.
    bool fErrorChange();

protected:
    bool fErrorInsert() override;
    bool fInUse() override { return fErrorChange(); }
};
