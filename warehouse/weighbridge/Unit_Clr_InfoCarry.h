#pragma once

// The shipments of one warehouse document: who carried which of its items in what quantity, on what
// vehicle and under which papers. Rows are saved and deleted by server functions under the rights of the
// document's kind, which also keep the carried quantities of an item within the document's.

#include "data/DataSet.h"
#include "forms/FormBase.h"

class QComboBox;
class QToolButton;
class TMyDBGrid;
class TMyEdit;

class TForm_Clr_InfoCarry : public TFormBase
{
    Q_OBJECT

public:
    explicit TForm_Clr_InfoCarry(QWidget *parent = nullptr);

    // The owner kind (1, a warehouse document's rows) and the document the form works on.
    void pManagerForm(int vIndex);
    void pSetDocument(int recNo, int indexDocument);
    // Shipments only viewed: the editing actions (Ok, Delete, Edit, Undo, New) stay off.
    void pViewOnly();

    int vIndexType = 1;
    int vDocument = 0;
    int vIndexDocument = 0;
    int vRNObject = 0;
    int vRNScruple = 0;

    QComboBox *ComboBox_Company;
    TMyEdit *MyEdit_NameCompany;
    QToolButton *BitBtn_SelectCompany;
    TMyEdit *MyEdit_NameEmployee;
    QToolButton *BitBtn_SelectEmployee;
    TMyEdit *MyEdit_NationalityEmployee;
    TMyEdit *MyEdit_CertificateNo;
    TMyEdit *MyEdit_CostCarry;
    TMyEdit *MyEdit_NameObject;
    QToolButton *BitBtn_SelectObject;
    TMyEdit *MyEdit_Description;
    QComboBox *ComboBox_Transport;
    TMyEdit *MyEdit_Plaque;
    TMyEdit *MyEdit_ManifestNo;
    TMyEdit *MyEdit_NoEvacuation;
    TMyEdit *MyEdit_ManifestDate;
    TMyEdit *MyEdit_PriValue;
    TMyEdit *MyEdit_NoCustoms;
    TMyEdit *MyEdit_NoTransit;
    TMyEdit *MyEdit_NoCRM;
    TMyEdit *MyEdit_EntranceBorder;
    TMyEdit *MyEdit_EntryProcedure;
    TMyEdit *MyEdit_OutputProcedure;
    TMyEdit *MyEdit_NoTali;
    TMyDBGrid *MyDBGrid_InfoCarry;
    DataSet ADO_InfoCarry;
    QAction *AclPrinting;
    QAction *AclPrintPreview;
    QAction *AclPrintSetup;

    // Print (1), preview (2) or design (3) of the document's shipments beside its rows.
    void pManagePrint(int mode);

protected:
    void AclFetchExecute() override;
    void AclClearExecute() override;
    void AclNewExecute() override;
    void pSave() override;
    void pDelete() override;
    QVariantList fSavedKey() const override;
    void pReadList() override;
    void showEvent(QShowEvent *event) override;

private:
    void pManageLock();
    void pSelectCompany();
    void pSelectEmployee();
    void pSelectObject();
    int fCompanyKey() const;
    int fEmployeeKey() const;

    int vSavedRecNo = 0;
};

void pRegisterInfoCarryForm();
