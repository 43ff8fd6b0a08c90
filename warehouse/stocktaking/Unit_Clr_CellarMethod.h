#pragma once

// Counting methods: how many counts a stock-taking makes and which goods each count lists, and the
// warehouses each method counts. The server keeps a method that warehouses or periods use.

#include "Unit_Clr_ListForm.h"

class QCheckBox;
class QComboBox;
class TMyEdit;

class TForm_Clr_CellarMethod : public TForm_Clr_List
{
    Q_OBJECT

public:
    explicit TForm_Clr_CellarMethod(QWidget *parent = nullptr);

    TMyEdit *MyEdit_Name;
    QComboBox *ComboBox_Count;
    QCheckBox *CheckBox_MinValue, *CheckBox_MinPrice, *CheckBox_MinCircuit;
    TMyEdit *MyEdit_MinValue, *MyEdit_MinPrice, *MyEdit_MinCircuit;
    QComboBox *ComboBox_AndOr;
    QComboBox *ComboBox_Two;
    QCheckBox *CheckBox_ThreeVarianceOne, *CheckBox_ThreeVarianceTwo, *CheckBox_ThreeVariance;
    QComboBox *ComboBox_JoinProviso;
    QAction *AclSelectCellar;

    // The warehouses of the current method, chosen in a list and saved by the server.
    void AclSelectCellarExecute();

protected:
    bool fErrorInsert() override;
    bool fInUse() override;
};

void pRegisterCellarMethodForm();
