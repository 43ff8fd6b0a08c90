#pragma once

// The exemptions of a tax table ("معافيتهاي مالياتي"): per tax group (a coding of the company's FeeTaxCode
// type) and date, a percentage of 1 to 100 that reduces the taxable amount ("دارای معلولیت") or the tax.
// The server keeps the percentage within 0 to 100 and one row a group and date.

#include "forms/FormBase.h"

class DataSet;
class QCheckBox;
class QComboBox;
class TMyDBGrid;
class TMyEdit;

class TForm_Fee_TaxAbility : public TFormBase
{
    Q_OBJECT

public:
    explicit TForm_Fee_TaxAbility(int codeTax, QWidget *parent = nullptr);
    ~TForm_Fee_TaxAbility() override;

    static void ShowForm(int codeTax, QWidget *owner);

    DataSet *ADO_TaxAbility;
    TMyDBGrid *MyDBGrid_List;
    QComboBox *ComboBox_TaxType;
    TMyEdit *MyEdit_Exemption;
    TMyEdit *MyEdit_FromDate;
    QCheckBox *CheckBox_isTableTax;
    int vCodeTax = 0;

protected:
    void AclFetchExecute() override;
    bool fErrorInsert() override;
    void pSave() override;
    void pDelete() override;
    QVariantList fSavedKey() const override;

private:
    QString vOldType;
    QString vOldDate;
};
