#pragma once

// The acquisitions of fixed assets, one window per kind (3501 purchase, 3502 receipt from the fixed-asset
// store, 3503 from the product store, 3504 from group companies, set by pManagerForm): the list of the
// kind's assets in the fiscal year, one row per asset, and the fields of the current one. Saving a new
// line makes its Qty assets, each with its plaque, first state row and first thread; the save, the delete
// and the account window's save are the server's (documents/Unit_Ass_AssetSave), which refuse an asset
// that depreciation, a voucher or a later operation holds whether the window is shown or not.
// A store receipt bought before its delivery row's date is refused on leaving the date and by the save
// ("تاریخ خرید نمی تواند از تاریخ تحویل کوچکترباشد"). The labels "شماره پلاک :" and "پلاک فرعي :" open the
// plaque lists of the assets' first state rows (fAssPlaqueLabel). The list goes to the shared Excel export
// (right 30); the document in the number field prints over "Rep_Ass_ReportAssetImport" (print code 3503,
// right 31), its rows with the window's caption as ttl.

#include "data/DataSet.h"
#include "forms/FormBase.h"

class QCheckBox;
class QFormLayout;
class QGridLayout;
class QLabel;
class QLineEdit;
class QToolBar;
class QToolButton;
class TForm_Ass_AssetAccount;
class TMyDBGrid;
class TMyEdit;

class TForm_Ass_AssetImport : public TFormBase
{
    Q_OBJECT

public:
    explicit TForm_Ass_AssetImport(QWidget *parent = nullptr);
    ~TForm_Ass_AssetImport() override;

    void pManagerForm(int kind);
    int fKind() const { return vIndexDocument; }
    // The current asset (DRecNo), 0 when the list is empty.
    int fAsset() const;

    DataSet *ADO_Asset;
    TMyDBGrid *MyDBGrid_Asset;
    TMyEdit *MyEdit_DocumentNo;
    TMyEdit *MyEdit_DocumentDate;
    QLineEdit *Edit_NameProject;
    QLabel *Label_Formal;
    QLineEdit *Edit_NameFormal;
    QLabel *Label_Object;
    QLineEdit *Edit_NameObject;
    QLabel *Label_Cellar;
    QLabel *Label_Deliver;
    QLineEdit *Edit_NameCellar;
    // The delivery's number and date, from the warehouse row picked.
    QLineEdit *Edit_Deliver;
    TMyEdit *MyEdit_Qty;
    QLineEdit *Edit_Status;
    QLineEdit *Edit_NameGroup;
    QLineEdit *Edit_Method;
    QLineEdit *Edit_NamePlace;
    QLineEdit *Edit_NameCostCenter;
    QLineEdit *Edit_NameResponsible;
    QLineEdit *Edit_NameGrantee;
    QLabel *Label_ReceiptDate;
    TMyEdit *MyEdit_ReceiptDate;
    TMyEdit *MyEdit_NameAsset;
    QCheckBox *CheckBox_IsExploit;
    TMyEdit *MyEdit_ExploitDate;
    TMyEdit *MyEdit_CalculationDate;
    TMyEdit *MyEdit_BarCode;
    TMyEdit *MyEdit_NoPlaque;
    TMyEdit *MyEdit_NoSecPlaque;
    QAction *AclSelectProject;
    QAction *AclSelectFormal;
    QAction *AclSelectGroup;
    QAction *AclSelectPlace;
    QAction *AclSelectResponsible;
    QAction *AclSelectGrantee;
    QAction *AclSelectCellar;
    QAction *AclSelectInventory;
    QAction *AclAccount;
    QAction *AclFurtherInfo;
    QAction *AclExportTo;
    // The document in the number field, read for print, preview and design.
    DataSet *ADO_Report;
    TForm_Ass_AssetAccount *Form_Account;

    void AclSelectProjectExecute();
    void AclSelectFormalExecute();
    void AclSelectGroupExecute();
    void AclSelectPlaceExecute();
    void AclSelectResponsibleExecute();
    void AclSelectGranteeExecute();
    void AclSelectCellarExecute();
    void AclSelectInventoryExecute();
    void AclAccountExecute();
    void AclFurtherInfoExecute();
    void AclExportToExecute();
    // Reads the report rows of the document in the field; the template's name.
    QString fReportTemplate();
    void AclEditExecute() override;
    void AclOkExecute() override;

    // The line as the server's save takes it, from the fields and the chosen values.
    QVariantMap fLine() const;
    // The receipt date's caption of the kind ("تاریخ خرید" ...).
    QString fDateTitle() const;

protected:
    void AclFetchExecute() override;
    void AclClearExecute() override;
    void AclNewExecute() override;
    void AclDeleteExecute() override;
    bool fErrorInsert() override;
    void pSave() override;
    QVariantList fSavedKey() const override;

private:
    void pExploitChanged();
    void pShowMethod();
    QToolButton *fPicker(QAction *&action, const char *name, void (TForm_Ass_AssetImport::*run)());

    int vIndexDocument = 3501;
    bool vAutoNumber = true;
    int vCalDepImport = 1;
    int vSavedAsset = 0;
    QVariant vGroup, vRate, vPlace, vCostCenter, vGroupCost, vResponsible, vGranteePersona, vGranteeCompany,
        vProject, vGroupProject, vPersona, vCompany, vGroupFormal, vCellar, vObject, vInventory, vNoDeliver;
    // What was left of the warehouse row last picked (the server caps the count again at the save).
    int vQtyNO = 0;
};

// Registers the acquisition window and its kind hook for the menu.
void pRegisterAssAcquisitionForms();
