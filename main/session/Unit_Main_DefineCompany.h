#pragma once

// The legal data of the company the user is logged into: identity, registration, address, signatories and
// what the statutory tax files need, with its tax office. Companies are added and removed elsewhere.

#include "data/DataSet.h"
#include "forms/FormBase.h"

class QComboBox;
class QCheckBox;
class QGroupBox;
class QFormLayout;
class QPlainTextEdit;
class TMyDBGrid;
class TMyEdit;

class TForm_Main_DefineCompany : public TFormBase
{
    Q_OBJECT

public:
    explicit TForm_Main_DefineCompany(QWidget *parent = nullptr);

    // Offers the form (and its class-level entries) to the shell by its class name.
    static void pRegister();
    ~TForm_Main_DefineCompany() override;

    QComboBox *ComboBox_KindOfCompany;
    TMyEdit *MyEdit_NameCompany;
    TMyEdit *MyEdit_NationalCode;
    TMyEdit *MyEdit_RegistryNo;
    TMyEdit *MyEdit_RegistryDate;
    TMyEdit *MyEdit_PostalCode;
    TMyEdit *MyEdit_TelCode;
    TMyEdit *MyEdit_TelCompany;
    TMyEdit *MyEdit_Fax;
    QPlainTextEdit *Memo_AddressCompany;
    TMyEdit *MyEdit_CompanyOwner;
    QComboBox *ComboBox_Nationality;
    QComboBox *ComboBox_TypeSabte;
    TMyEdit *MyEdit_UserName;
    QComboBox *ComboBox_TypeBand;
    TMyEdit *MyEdit_EconomicCode;
    TMyEdit *MyEdit_OldEconomicCode;
    QComboBox *ComboBox_IndexKindPay;
    TMyEdit *MyEdit_NationalCode1;
    TMyEdit *MyEdit_Name1;
    TMyEdit *MyEdit_Family1;
    TMyEdit *MyEdit_Job1;
    QGroupBox *GroupBox_Signatory2;
    TMyEdit *MyEdit_NationalCode2;
    TMyEdit *MyEdit_Name2;
    TMyEdit *MyEdit_Family2;
    TMyEdit *MyEdit_Job2;
    QComboBox *DBLookupComboBox_Province;
    QComboBox *DBLookupComboBox_Domain;
    QComboBox *DBLookupComboBox_OfficeKol;
    QCheckBox *CheckBox_SecurePassword;
    TMyDBGrid *MyDBGrid_ListCompany;
    QAction *AclHelp;

    // Tax provinces (key Code), the chosen province's districts (key ID) and administrations (key
    // OfficeCode).
    DataSet ADO_Province;
    DataSet ADO_Domain;
    DataSet ADO_OfficeKol;

    // Shows the economic code, the kind of salary payer and the second signatory for a legal person only.
    void ComboBox_KindOfCompanyChange();
    // The districts and administrations of the province the lookup shows.
    void DataSource_ProvinceDataChange();

protected:
    void AclFetchExecute() override;
    void AclClearExecute() override;
    void AclNewExecute() override {}
    void AclDeleteExecute() override {}
    void AclHelpExecute();
    bool fErrorInsert() override;
    void pSave() override;

private:
    bool fInvalidEntry();
    bool fLegalPerson() const;
    void pOpenProvinces();

    QFormLayout *vLegalFields = nullptr;
};
