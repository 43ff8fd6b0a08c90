#pragma once

// Depreciation rules: a code whose first digits are its rule group's, the wording, the yearly method
// (straight-line over years, declining at a percent, none) with its rate, and the active flag (shown to
// holders of right 409). A rule an asset group uses keeps what it is; the server holds the same rule.
// In picker mode (vPicker) a double click on the list closes the window with the rule chosen (vChosen).

#include "Unit_Clr_ListForm.h"
#include "register/Unit_Ass_RegisterData.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QRadioButton;
class TMyEdit;

class TForm_Ass_DefineDepreciation : public TForm_Clr_List
{
    Q_OBJECT

public:
    explicit TForm_Ass_DefineDepreciation(QWidget *parent = nullptr);

    TMyEdit *MyEdit_CodeDep;
    QLineEdit *Edit_CodeEdict;
    QLineEdit *Edit_NameEdict;
    QToolButton *Button_SelectGroup;
    QAction *AclSelectGroup;
    QPlainTextEdit *Memo_NameDep;
    QRadioButton *RadioButton_Straight;
    QRadioButton *RadioButton_Declining;
    QRadioButton *RadioButton_None;
    TMyEdit *MyEdit_Value;
    QLabel *Label_Unit;
    QCheckBox *CheckBox_Active;

    bool vPicker = false;
    int vChosen = 0;

    void AclSelectGroupExecute();

protected:
    void AclNewExecute() override;
    void AclEditExecute() override;
    void AclFetchExecute() override;
    void AclClearExecute() override;
    bool fErrorInsert() override;
    bool fInUse() override;
    void pSave() override;

private:
    void pCodeChanged();
    void pStyleChanged();
    StyleDep fStyleDep() const;

    int vEdict = 0;
};
