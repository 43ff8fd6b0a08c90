#pragma once

// The material breakdown tree: how a goods item that is not made in the plant breaks down into other items.
// For the item one breakdown method (number, title, active) and its output items, each with a coefficient
// that is a quantity or a percentage in one of the output item's units; its reads and writes, and what the
// server holds, are in Unit_Por_ObjectTreeData. Its actions take the product tree's rights.

#include <QDialog>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class QTableWidget;
class QTreeWidget;

class TForm_Por_ObjectTree : public QDialog
{
    Q_OBJECT

public:
    static constexpr int RightNew = 1360;
    static constexpr int RightEdit = 1361;
    static constexpr int RightDelete = 1362;

    explicit TForm_Por_ObjectTree(QWidget *parent = nullptr);

    QComboBox *Combo_Filter; // all items, broken down, not broken down
    QTableWidget *Grid_Items;
    QTreeWidget *Tree_Breakdown;
    QLineEdit *Edit_Code;
    QLineEdit *Edit_Name;
    QLineEdit *Edit_MethodsCode;
    QLineEdit *Edit_MethodsTitle;
    QLineEdit *Edit_Ratio;
    QCheckBox *Check_Percent;
    QCheckBox *Check_Active;
    QComboBox *Combo_Unit;
    QComboBox *Combo_SubUnit;
    QTableWidget *Grid_Details;
    QPushButton *Button_New, *Button_Edit, *Button_Save, *Button_Cancel, *Button_Delete;
    QPushButton *Button_PickItem; // the output item from the list of active goods

    // The actions of the window, also for tests.
    void pLoadItems();
    bool fNew();
    // The output item chosen in the list of active goods (its code into the code box); false when none.
    bool fPickItem();
    bool fEdit();
    bool fSave();
    void pCancel();
    bool fDelete();
    bool fExport(const QString &path);
    // The item list's row of the item with this code, -1 when it is not listed.
    int fItemRow(const QString &code) const;

private:
    int vRecNo = 0;    // the selected item's header, 0 without one
    QVariant vVersion; // its version as the list read it
    int vEditing = 0;  // 0 idle, 1 a new output item, 2 a change
    int vFound = 0;    // the goods item of the typed code, 0 when none
    int fItem() const; // the selected item of the list, 0 when none
    void pLoadItem();
    void pTakeOver();
    void pCodeChanged();
    void pSetState();
};
