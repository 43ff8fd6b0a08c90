#pragma once

// The percentage taxes of an employment type ("ماليات درصدي"): per year and tax group a percentage of 1 to
// 100, one row a percentage. A new row takes the next number of the company's year on the server; a row a
// payslip was calculated with neither changes nor goes; the tax group is a coding of the company's
// FeeTaxCode type (dbo.Trg_Fee_CentTax_Rules).

#include "forms/FormBase.h"

class DataSet;
class QCheckBox;
class QComboBox;
class TMyDBGrid;
class TMyEdit;

class TForm_Fee_CentTax : public TFormBase
{
    Q_OBJECT

public:
    explicit TForm_Fee_CentTax(QWidget *parent = nullptr);
    ~TForm_Fee_CentTax() override;

    DataSet *ADO_CentTax;
    TMyDBGrid *MyDBGrid_List;
    TMyEdit *MyEdit_Cent;
    TMyEdit *MyEdit_Year;
    QComboBox *ComboBox_TaxType;
    QCheckBox *CheckBox_AllYears;
    int vEmployeeCode = 0;
    QString vEmployeeName;
    int vYear = 0;
    int vOrderCode = 0;

    void pReadRows();

protected:
    void AclFetchExecute() override;
    bool fErrorInsert() override;
    void pSave() override;
    void pDelete() override;
    QVariantList fSavedKey() const override;
};
