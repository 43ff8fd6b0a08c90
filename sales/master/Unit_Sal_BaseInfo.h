#pragma once

// The supplementary rows of one owner (a customer, a seller or a sale centre): addresses with their
// telephones and postal data, branch data and a person's identity data. One window serves the three
// owners, each on its own table (Sal.Tbl_InfoCustomer, Sal.Tbl_InfoSeller, Sal.Tbl_InfoSaleCenter) under
// its own rights, held by the server as well, which also keeps one main address and distinct branch codes
// per owner. Customers alone have a freight address (one per customer), the shop sign and the copy from the
// detail account, which runs on the server (Sal.SP_SaveInfoCustomer).

#include "data/DataSet.h"
#include "definitions/Unit_Main_Geography.h"
#include "forms/FormBase.h"

class QCheckBox;
class TMyDBGrid;
class TMyEdit;

enum class SalInfoOwner
{
    Customer,
    Seller,
    SaleCenter
};

class TForm_Sal_BaseInfo : public TFormBase
{
    Q_OBJECT

public:
    explicit TForm_Sal_BaseInfo(QWidget *parent = nullptr, SalInfoOwner owner = SalInfoOwner::Customer);
    ~TForm_Sal_BaseInfo() override;

    // The owner whose rows are shown next: its key, its detail-account kind (2 a person, 3 a company, 4 a
    // sale centre), its detail account, code and title.
    void pManagerForm(int vRecNo, int vState, int vRefFormal, const QString &code, const QString &title);
    bool CADO_BaseInfo();
    // The choice of a city, as the city button makes it.
    void pTakeCity(const PickedPlace &place);
    // Copies the detail account's data into a new row (customers, after the question).
    void AclTransferExecute();

    DataSet *ADO_BaseInfo;
    TMyDBGrid *MyDBGrid_BaseInfo;
    TMyEdit *MyEdit_Code;
    TMyEdit *MyEdit_Title;
    TMyEdit *MyEdit_MailBox;
    TMyEdit *MyEdit_PostalCode;
    TMyEdit *MyEdit_Email;
    TMyEdit *MyEdit_CodeCity;
    TMyEdit *MyEdit_Tel;
    TMyEdit *MyEdit_Fax;
    TMyEdit *MyEdit_Mobile;
    TMyEdit *MyEdit_Province;
    TMyEdit *MyEdit_City;
    TMyEdit *MyEdit_Address;
    TMyEdit *MyEdit_BranchCode;
    TMyEdit *MyEdit_BranchName;
    TMyEdit *MyEdit_Tableau;
    TMyEdit *MyEdit_BirthDate;
    TMyEdit *MyEdit_BirthPlace;
    TMyEdit *MyEdit_ID;
    TMyEdit *MyEdit_ExportDate;
    TMyEdit *MyEdit_ExportPlace;
    TMyEdit *MyEdit_FatherName;
    QCheckBox *CheckBox_Original;
    QCheckBox *CheckBox_Transport;
    QAction *AclSelectCity;
    QAction *AclBirthPlace;
    QAction *AclExportPlace;
    QAction *AclTransfer;

    const SalInfoOwner vOwner;
    int vRefRecNo = 0;
    int vStateFormal = 0;
    int vRefFormal = 0;
    int vRecNo = 0;
    int vRefCity = 0;
    int vRefProvince = 0;

protected:
    void showEvent(QShowEvent *event) override;
    void AclFetchExecute() override;
    void AclClearExecute() override;
    void AclNewExecute() override;
    bool fErrorInsert() override;
    void pSave() override;
    void pDelete() override;
    QVariantList fSavedKey() const override;
    void pReadList() override { CADO_BaseInfo(); }

private:
    bool fCustomer() const { return vOwner == SalInfoOwner::Customer; }
    // The owner's table ("Sal.Tbl_InfoSeller") and its owner column ("RefSeller"), from the owner kind.
    QString fTable() const;
    QString fOwnerColumn() const;
    int vSavedRecNo = 0;
};

class TForm_Main_Filter;
// The search items of an owner's supplementary rows, aliased "i." in the searching window's query: the
// address texts (the shop sign with withTableau), the kind of address, the city and the province.
void pAddInfoFilterItems(TForm_Main_Filter &dialog, bool withTableau);

// The supplementary data window of sellers and sale centres, opened by their windows through the hooks
// "TForm_Sal_BaseInfo.Seller" (RecNo, code, name, detail-account kind, detail account) and
// "TForm_Sal_BaseInfo.SaleCenter" (RecNo, code, name).
void pRegisterSalSupplementaryForms();
