#pragma once

// The export record of a sale document ("اطلاعات صادرات"): exit border, delivery and payment terms,
// the buyer's representative, contract number, commission and validity date, with the sales manager's and
// the finance manager's approvals. All documents of one chain share the record of the chain's first
// document that has one (Sal.Fun_ExportAdvert). Written through Sal.SP_SaveExportInformation (3255 new,
// 3256 change), Sal.SP_DeleteExportInformation (3259) and Sal.SP_ApproveExportInformation (3257, 3258),
// which ask their rights on the server and record who approved and when.

#include "data/DataSet.h"
#include "forms/FormBase.h"

#include <QPixmap>

class QComboBox;
class QLabel;
class TMyEdit;

class TForm_Sal_ExportInformations : public TFormBase
{
    Q_OBJECT

public:
    explicit TForm_Sal_ExportInformations(QWidget *parent = nullptr);

    // The sale document (its key); the record shown is that of the document's chain.
    void pManegeForm(int advertRecNo);

    DataSet ADO_Export;
    int vAdvert = 0;
    TMyEdit *MyEdit_DocumentNo;
    TMyEdit *MyEdit_DocumentDate;
    TMyEdit *MyEdit_CompanyName;
    // The buyer's e-mail and destination country, and the currency of the rows.
    TMyEdit *MyEdit_Email;
    TMyEdit *MyEdit_Country;
    TMyEdit *MyEdit_Valuta;
    QComboBox *ComboBox_Border;
    // The province of the chosen border's city.
    TMyEdit *MyEdit_BorderProvince;
    QComboBox *ComboBox_Delivery;
    QComboBox *ComboBox_Pay;
    QComboBox *ComboBox_Employee;
    TMyEdit *MyEdit_ContractNumber;
    TMyEdit *MyEdit_Commission;
    TMyEdit *MyEdit_CommissionAmount;
    TMyEdit *MyEdit_ExpirationDate;
    QLabel *Label_Approval1;
    QLabel *Label_Approval2;
    QAction *AclApprove1;
    QAction *AclApprove2;
    QAction *AclBorder;
    // The clearance agent: a person or a company (code and name shown), chosen from the list.
    TMyEdit *MyEdit_ClearanceCode;
    TMyEdit *MyEdit_ClearanceName;
    QAction *AclSelectClearance;
    int vRNPersonaClearance = 0;
    int vRNCompanyClearance = 0;
    // The representative's passport picture; a double click shows it over the whole window and back.
    QLabel *Image_Passport;
    bool fPassportFull() const { return vPassportFull; }
    void pTogglePassport();
    QAction *AclPrintPreview;
    QAction *AclPrintSetup;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void AclSearchExecute() override;
    void AclNewExecute() override;
    bool fErrorInsert() override;
    void pSave() override;
    void pDelete() override;
    QVariantList fSavedKey() const override;

private:
    void pReadDocument();
    void pFillBorders();
    void pApprove(int kind);
    void pShowClearance(int persona, int company);
    void pShowPassport();
    // The picture scaled to the label's present size.
    void pFitPassport();
    void pCoverWithPassport();
    void pPrint(int mode);
    int vSavedId = 0;
    QPixmap vPassport;
    bool vPassportFull = false;
    QBoxLayout *vPassportPlace = nullptr;
};
