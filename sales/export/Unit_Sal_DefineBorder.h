#pragma once

// The border crossings of export sales ("تعريف مرز"): the company's list with the current border above it.
// Saved and deleted through Sal.SP_SaveBorder / Sal.SP_DeleteBorder, which ask the borders' own rights
// (3265 new, 3266 change, 3267 delete) and refuse a duplicate code and a border an export record names.

#include "data/DataSet.h"
#include "forms/FormBase.h"

class QCheckBox;
class TMyDBGrid;
class TMyEdit;

class TForm_Sal_DefineBorder : public TFormBase
{
    Q_OBJECT

public:
    explicit TForm_Sal_DefineBorder(QWidget *parent = nullptr);

    DataSet ADO_DefineBorder;
    TMyEdit *MyEdit_Name;
    TMyEdit *MyEdit_Code;
    QCheckBox *CheckBox_IsActive;
    TMyEdit *MyEdit_City;
    TMyEdit *MyEdit_Province;
    TMyDBGrid *MyDBGrid_Border;
    // The key of the border saved last (0: none yet).
    int vSavedId = 0;
    // The city the border in hand names (the geography row's key), chosen with the city button.
    QAction *AclSelectCity;
    int vRefCity = 0;

protected:
    void AclNewExecute() override;
    void AclEditExecute() override;
    bool fErrorInsert() override;
    void pSave() override;
    void pDelete() override;
    QVariantList fSavedKey() const override;
};

void pRegisterSalExportForms();
