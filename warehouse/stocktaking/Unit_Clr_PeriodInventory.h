#pragma once

// Stock-taking periods of the fiscal year: title, responsible person, the date the counts are compared at
// and the counting method; the door to the period's tags and its count sheet. The server keeps a period
// whose tags exist and holds its date inside the year.

#include "Unit_Clr_ListForm.h"

class QComboBox;
class TMyEdit;

class TForm_Clr_PeriodInventory : public TForm_Clr_List
{
    Q_OBJECT

public:
    explicit TForm_Clr_PeriodInventory(QWidget *parent = nullptr);

    TMyEdit *MyEdit_NamePeriod;
    TMyEdit *MyEdit_DatePeriod;
    QComboBox *ComboBox_Formal;
    QComboBox *ComboBox_Method;
    QAction *AclTag;
    QAction *AclCount;
    QAction *AclCountSerial;

    void AclTagExecute();
    void AclCountExecute();
    void AclCountSerialExecute();

protected:
    bool fErrorInsert() override;
    bool fInUse() override;
    void pNewRow(DataSet &row) override;
};

void pRegisterPeriodInventoryForm();
