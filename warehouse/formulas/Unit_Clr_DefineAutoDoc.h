#pragma once

// The automatic document settings: a base kind and an automatic kind, how the automatic document's rows
// come (the base rows or item formulas, composition or decomposition) and whether its warehouse,
// counterpart, cost centre, project and date come from the base document or by hand. The server holds the
// rights and the rules (Clr.SP_SaveDefineAutoDoc).

#include "Unit_Clr_ListForm.h"

class QComboBox;
class QLineEdit;

class TForm_Clr_DefineAutoDoc : public TForm_Clr_List
{
    Q_OBJECT

public:
    explicit TForm_Clr_DefineAutoDoc(QWidget *parent = nullptr);

    QComboBox *DBLookupComboBox_Auto;
    QComboBox *DBLookupComboBox_Base;
    QComboBox *RadioGroup_Formula;
    QComboBox *RadioGroup_Items;
    QComboBox *RadioGroup_Cellar;
    QComboBox *RadioGroup_Formal;
    QComboBox *RadioGroup_CostCenter;
    QComboBox *RadioGroup_Project;
    QComboBox *RadioGroup_Date;
    QLineEdit *SpinEdit_Num; // the day offset; empty for none

protected:
    bool fErrorInsert() override;
    void pSave() override;
    void pDelete() override;
    QVariantList fSavedKey() const override;
    void pReadList() override;

private:
    int vSavedRecNo = 0;
};

// The texts the settings list shows for a setting's choices (the automatic documents window names the
// setting by them): the formula mode and the date with its offset.
QString fAutoDocFormulaText(int indexFormula);
QString fAutoDocDateText(int indexDate, int num);

void pRegisterFormulaForms();
