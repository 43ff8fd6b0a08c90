#pragma once

// Users' default header values of sale documents ("اطلاعات پيش فرض کاربر در سربرگ اسناد"): per user, sale
// form and process (or every process), the sale centre, method, delivery site, receipt method, warehouse
// and customer a new document starts with. Rights 3150 new, 3151 edit, 3152 delete, held on the server
// (Sal.SP_SaveDefaultUserInfo, Sal.SP_DeleteDefaultUserInfo), which also checks what a row names; the
// warehouses offered are those the chosen user may issue from, not the editor's.

#include "forms/FormBase.h"

class DataSet;
class QCheckBox;
class QComboBox;
class QLabel;
class TMyDBGrid;
class TMyEdit;

// The active customer whose code the box holds, shown by name in the label (cleared first); 0 when none.
int fActiveCustomerRef(const TMyEdit *codeBox, QLabel *nameLabel);

class TForm_Sal_DefaultUserInfo : public TFormBase
{
    Q_OBJECT

public:
    explicit TForm_Sal_DefaultUserInfo(QWidget *parent = nullptr);
    ~TForm_Sal_DefaultUserInfo() override;

    DataSet *ADO_DefaultInfo;
    TMyDBGrid *MyDBGrid_DefaultInfo;
    QComboBox *ComboBox_User;
    QComboBox *ComboBox_Form;
    QComboBox *ComboBox_Process;
    QComboBox *ComboBox_SaleCenter;
    QComboBox *ComboBox_SaleMethod;
    QComboBox *ComboBox_DeliverySite;
    QComboBox *ComboBox_RcptMethod;
    QComboBox *ComboBox_Cellar;
    TMyEdit *MyEdit_CustomerCode;
    QLabel *Label_CustomerName;
    QCheckBox *CheckBox_PreTot;
    QCheckBox *CheckBox_AutoStock;

    // The lists of the drop-downs read again, and the list of rows.
    void pManagerForm();
    void CADO_DefaultInfo();
    // The warehouses the chosen user may issue from for the chosen form; the chosen one kept when listed.
    void pListCellars();
    // The active customer of the typed code: its key (0 when none) and its name into the label.
    int fRefCustomer();

protected:
    void AclFetchExecute() override;
    void AclClearExecute() override;
    void AclNewExecute() override;
    void AclEditExecute() override;
    bool fErrorInsert() override;
    void pSave() override;
    void pDelete() override;
    QVariantList fSavedKey() const override;

private:
    void pLockCellar();
    int vSavedRecNo = 0;
};

// Registers the defaults window under its class name.
void pRegisterSalDefaultUserForms();
