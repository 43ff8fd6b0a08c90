#pragma once

// The specials of one item group: fixed ones (valued once per item) and per-row ones (valued on every
// document row), attached from the company's active specials, with the switches of each attachment edited
// beside its list. Invalid combinations are corrected with their messages before a row is stored (and
// refused by the server whoever writes); the value list of an attached special opens from here.

#include "data/DataSet.h"
#include "forms/FormBase.h"

class QCheckBox;
class QGroupBox;
class QLabel;
class QPushButton;
class TMyDBGrid;
class TMyEdit;

class TForm_Clr_GroupObjectSpec : public TFormBase
{
    Q_OBJECT

public:
    explicit TForm_Clr_GroupObjectSpec(QWidget *parent = nullptr);

    int vGroupObject_RecNo = 0;

    // Reads the three lists again.
    void ViewListSpec();
    // Attaches the offered special in a role (1 fixed, 2 per row); detaches the current one of a role.
    void pAttach(int specType);
    void pDetach(int specType);
    // The value list of the special of the focused attachment list.
    void pDefaultValues();
    // The next priority of a role, and the next sort rank of the group.
    int fPriority(int specType) const;
    int fNextPrioritySort() const;
    // True, the user told, when documents hold values of the group's specials (nothing of them changes), or
    // carry its sets at all (no per-row special is attached or taken off); the server holds both.
    bool fGroupSpecialsInDocuments() const;
    bool fErrorChangeSpecial() const;

    DataSet *ADO_Offered;
    DataSet *ADO_Fixed;
    DataSet *ADO_Row;
    TMyDBGrid *MyDBGrid_Offered;
    TMyDBGrid *MyDBGrid_Fixed;
    TMyDBGrid *MyDBGrid_Row;

    // The switches of the current fixed attachment.
    TMyEdit *MyEdit_FixedPriority;
    QCheckBox *CheckBox_FixedCompulsory;
    QCheckBox *CheckBox_Informational;
    QCheckBox *CheckBox_Coding;
    QCheckBox *CheckBox_NameObject;
    TMyEdit *MyEdit_PriorityInName;
    // The switches of the current per-row attachment.
    TMyEdit *MyEdit_RowPriority;
    QCheckBox *CheckBox_RowCompulsory;
    QCheckBox *CheckBox_ControlStock;
    QCheckBox *CheckBox_BarCode;
    QCheckBox *CheckBox_AutoInc;
    QCheckBox *CheckBox_ValueSorting;
    TMyEdit *MyEdit_PrioritySort;
    QCheckBox *CheckBox_ParameterSort;

    QPushButton *Button_AddFixed;
    QPushButton *Button_AddRow;
    QPushButton *Button_RemoveFixed;
    QPushButton *Button_RemoveRow;
    QPushButton *Button_DefaultValues;
    QLabel *StatusBar; // the group's name, set by the opener

protected:
    void showEvent(QShowEvent *event) override;
    void AclSearchExecute() override;
    void AclEditExecute() override;
    void AclOkExecute() override;

private:
    // The panels from the lists' current rows, and back: a row is stored when it is left and on OK.
    void pShowFixed();
    void pShowRow();
    bool fPostFixed();
    void pPostRow();
    void pSetEditing(bool editing);

    int vFixedShown = 0; // AutoNumber of the attachment each panel shows
    int vRowShown = 0;
    bool vEditing = false;
};
