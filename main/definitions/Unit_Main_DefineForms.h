#pragma once

// The items of a process of kind form (a personnel form): salary items of the information group placed on
// it in order, required or not, filtered by another item, and the decree and score flags where they apply.
// The server saves and deletes them (dbo.SP_Fee_SaveFormItem, dbo.SP_Fee_DeleteFormItem) with their rights
// and holds their rules; the personnel-file items and a computed item's formula are kept by the payroll
// windows, opened through the registry.

#include "forms/FormBase.h"

class DataSet;
class QCheckBox;
class QComboBox;
class TMyDBGrid;
class TMyEdit;

class TForm_Main_DefineForms : public TFormBase
{
    Q_OBJECT

public:
    explicit TForm_Main_DefineForms(QWidget *parent = nullptr, int refForm = 0);
    ~TForm_Main_DefineForms() override;

    static void ShowForm(int refCodings);

    int RefForm;
    int vId = 0;
    DataSet *ADO_DefineForms;
    TMyDBGrid *MyDBGrid_DefineForms;
    QComboBox *ComboBox_Behoof;
    QComboBox *ComboBox_Parent;
    TMyEdit *MyEdit_Order;
    QCheckBox *CheckBox_Mandatory;
    QCheckBox *CheckBox_LeadToFiat;
    QCheckBox *CheckBox_Indicator;
    QAction *AclDefineBehoof;
    QAction *AclFormul;

    // The personnel-file items window, then the choosable items read again.
    void AclDefineBehoofExecute();
    // The formula of the current item in the formula window's form-item mode.
    void AclFormulExecute();
    void pReadBehoofs();

protected:
    void AclFetchExecute() override;
    void AclClearExecute() override;
    bool fErrorInsert() override;
    bool fInUse() override;
    void pSave() override;
    void pDelete() override;
    QVariantList fSavedKey() const override;
    void pReadList() override;

private:
    // The decree flag for a decree item, the score flag for an option item.
    void pShowFlags();
    void pReadParents();
};
