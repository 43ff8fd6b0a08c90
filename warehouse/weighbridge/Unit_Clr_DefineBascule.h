#pragma once

// The company's weighbridges: title, indicator type, the serial port with its four settings (on a panel
// of their own) and the unit the indicator shows. The server holds the rights and the unique title.

#include "Unit_Clr_ListForm.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QPushButton;
class TMyEdit;

class TForm_Clr_DefineBascule : public TForm_Clr_List
{
    Q_OBJECT

public:
    explicit TForm_Clr_DefineBascule(QWidget *parent = nullptr);

    TMyEdit *MyEdit_BasculeName;
    QComboBox *ComboBox_Type;
    QComboBox *ComboBox_Port;
    QComboBox *ComboBox_Unit;
    QCheckBox *CheckBox_Active;
    QPushButton *Button_Setting;
    QGroupBox *Panel_Setting;
    QComboBox *ComboBox_BaudRate;
    QComboBox *ComboBox_DataBits;
    QComboBox *ComboBox_StopBits;
    QComboBox *ComboBox_Parity;

protected:
    bool fErrorInsert() override;
    void showEvent(QShowEvent *event) override;
    void pDone(Verb verb) override;
};
