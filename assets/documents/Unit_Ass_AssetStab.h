#pragma once

// The establishment of assets owned before the system ("استقرار دارايي ها", kind 3500): the list of the
// company's establishments, one asset a row, and the fields of the current one; saves, deletes and the
// workbook import go through documents/Unit_Ass_DocumentSave, whose server functions hold every check.
// The import's refused rows are reported in the shared message dialog; the plaque lists of the
// establishments open beside the plaque fields. An operation date after the establishment date is
// refused ("تاریخ بهره برداری باید قبل از تاریخ استقرار باشد.") but for the window of assets before use.

#include "data/DataSet.h"
#include "documents/Unit_Ass_DocumentForm.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class TMyDBGrid;
class TMyEdit;

class TForm_Ass_AssetStab : public TForm_Ass_DocumentForm
{
    Q_OBJECT

public:
    explicit TForm_Ass_AssetStab(QWidget *parent = nullptr);
    ~TForm_Ass_AssetStab() override;

    int fAsset() const;
    // The establishment as the server's save takes it.
    QVariantMap fEstablishment() const;
    // Imports a workbook: every row saved by itself; the report of refused rows in the shared dialog.
    void pImport(const QString &path);

    DataSet *ADO_Asset;
    TMyDBGrid *MyDBGrid_Asset;
    QLineEdit *Edit_NameGroup, *Edit_NamePlace, *Edit_NameCostCenter, *Edit_NameResponsible,
        *Edit_NameGrantee, *Edit_NameProject, *Edit_NameSeller, *Edit_StabilizationDate, *Edit_Method;
    QComboBox *ComboBox_Status, *ComboBox_Creation;
    TMyEdit *MyEdit_NameAsset, *MyEdit_NoPlaque, *MyEdit_NoSecPlaque, *MyEdit_BuyNo, *MyEdit_Tel,
        *MyEdit_Address, *MyEdit_ReceiptDate, *MyEdit_ExploitDate, *MyEdit_CalculationDate, *MyEdit_BarCode,
        *MyEdit_Total, *MyEdit_DepStock, *MyEdit_PricePaper, *MyEdit_MaxPricePaper;
    QCheckBox *CheckBox_IsExploit;
    QAction *AclSelectGroup, *AclSelectPlace, *AclSelectResponsible, *AclSelectGrantee, *AclSelectProject,
        *AclSelectSeller, *AclImport, *AclFurtherInfo, *AclExportTo;

protected:
    void AclFetchExecute() override;
    void AclClearExecute() override;
    void AclNewExecute() override;
    void AclEditExecute() override;
    void AclDeleteExecute() override;
    void pSave() override;
    QVariantList fSavedKey() const override;
    void showEvent(QShowEvent *event) override;

private:
    QAction *fPickerAction(const char *name, const std::function<void()> &run);
    void pCalculationDate();
    // The group's method and rate, or the placeholder without a group.
    void pShowMethod();
    int vSavedAsset = 0;
    bool vShowExcelHelp = true; // the blank workbook is offered on the first import of each showing
    QVariant vGroup, vPlace, vCostCenter, vResponsible, vGranteePersona, vGranteeCompany, vProject, vPersona,
        vCompany;
};

void pRegisterAssStabForms();
