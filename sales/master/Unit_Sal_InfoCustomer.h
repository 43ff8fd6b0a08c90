#pragma once

// The supplementary rows of one customer: addresses with their telephones and postal data, branch data
// and the shop sign. Opened from the customers window and the customer address window with the customer,
// its detail-account kind and account, code and title. Rights 3015 (new), 3016 (edit), 3017 (delete),
// held by the server as well, which also keeps one main address, one freight address and distinct branch
// codes per customer. The copy from the detail account runs on the server (Sal.SP_SaveInfoCustomer).

#include "data/DataSet.h"
#include "forms/FormBase.h"

class QCheckBox;
class TMyDBGrid;
class TMyEdit;

// A place chosen in the geography window: its key, name, dialling code and the key of the place above
// it; key 0 when nothing was chosen.
struct PickedPlace
{
    int key = 0;
    int above = 0;
    QString name;
    QString code;
};
PickedPlace fPickPlace(QWidget *owner);

class TForm_Sal_InfoCustomer : public TFormBase
{
    Q_OBJECT

public:
    explicit TForm_Sal_InfoCustomer(QWidget *parent = nullptr);
    ~TForm_Sal_InfoCustomer() override;

    // The customer whose rows are shown next, read when the window shows.
    void pManagerForm(int vRecNo, int vState, int vRefFormal, const QString &code, const QString &title);
    bool CADO_BaseInfo();
    // The choice of a city, as the city button makes it.
    void pTakeCity(const PickedPlace &place);
    // Copies the detail account's data into a new row (after the question).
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
    int vSavedRecNo = 0;
};
