#pragma once

// Leave types: for each employment type one leave type a kind (entitled, sick, unpaid) with its monthly
// ceiling, what its balance does at the year's end and how it counts. The server writes the code, column and
// name from the kind and refuses changing a leave type used in monthly work
// (dbo.Trg_Fee_DefineVacation_Rules). Menu «تعريف مرخصي» (right 645); the employment type is picked from
// the company's types. Taken leave is the work record's and payslip's item row V<code>
// (dbo.Fun_Fee_ItemColumns), so a new leave type adds no column.

#include "forms/FormBase.h"

class QCheckBox;
class QComboBox;
class QRadioButton;
class TMyDBGrid;
class TMyEdit;

class TForm_Fee_DefineVacation : public TFormBase
{
    Q_OBJECT

public:
    explicit TForm_Fee_DefineVacation(QWidget *parent = nullptr);
    ~TForm_Fee_DefineVacation() override;

    DataSet *ADO_DefineVacation;
    QComboBox *ComboBox_Employee, *ComboBox_TypeVacation;
    TMyEdit *MyEdit_DayMonth, *MyEdit_HourMonth, *MyEdit_MinuteMonth;
    QRadioButton *RadioButton_Dynamic, *RadioButton_Static;
    TMyEdit *MyEdit_DayT, *MyEdit_HourT, *MyEdit_MinuteT;
    QCheckBox *CheckBox_HolyDay, *CheckBox_PreUse, *CheckBox_BuyVacation, *CheckBox_ONOFF,
        *CheckBox_ViewInFish;
    TMyDBGrid *MyDBGrid_ListVacation;
    QAction *AclExportTo;

    // The leave code of the row loaded (0 for none).
    int V_CodeVacation = 0;

protected:
    void AclFetchExecute() override;
    void AclClearExecute() override;
    void AclEditExecute() override;
    bool fErrorInsert() override;
    bool fInUse() override;
    void pSave() override;
    void pDelete() override;
    QVariantList fSavedKey() const override;
    void pDone(Verb verb) override;

private:
    // Whether the loaded leave type has been used in monthly work: of its own employment type (forEdit), or
    // of any (a delete).
    bool fUsed(bool forEdit) const;
    int m_employee = 0, m_kind = 0;
};
