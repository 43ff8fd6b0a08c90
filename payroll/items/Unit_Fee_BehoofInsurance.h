#pragma once

// Salary items per insurance and employment type: an item takes part in the payroll of a pair only with a
// settings row there. Items are attached and detached here, settings copied from one pair to another, and
// the properties, order and overview windows reached. The list shows, per item, the settings in force
// today (the greatest FromDate not after today), as the payroll's calculation takes it. It shares the data
// module's item list, settings list, employment types and insurances (the properties window takes its item
// from the settings list's current row); the users' changes panel needs right 733. A newly attached item
// takes the next free display positions of its group (pFeeAttachBehoof), so no two items share one.

#include "data/DataSet.h"
#include "forms/FormBase.h"
#include "items/Unit_Fee_Items.h"

class QAction;
class QComboBox;
class QLabel;
class QPushButton;
class TMyDBGrid;

class TForm_Fee_BehoofInsurance : public TFormBase
{
    Q_OBJECT

public:
    explicit TForm_Fee_BehoofInsurance(QWidget *parent = nullptr);
    ~TForm_Fee_BehoofInsurance() override;

    static void showForm();

    DataSet *ADO_DefineBehoof;
    DataSet *ADO_BehoofDetail;
    QComboBox *DBLookup_Insurance;
    QComboBox *DBLookup_Employee;
    TMyDBGrid *MyDBGrid_BehoofList;
    TMyDBGrid *MyDBGrid_ListAdded;
    QLabel *Panel3;
    QLabel *Panel_UserChanges;
    QPushButton *Label_Details;
    QAction *ToolButton15;
    QAction *ToolButton10;
    QAction *btn_Copy_Paste;
    QAction *AclCancelCopy;
    QAction *AclDefineBehoofFormul;
    QAction *AclProperties;
    QAction *AclFiatPriority;
    QAction *AclFormInPriority;
    QAction *AclFishPriority;
    QAction *AclCalculatePriority;
    QAction *AclAllbehoof;
    QAction *btnDefineBehoofMaster;
    QAction *AclPrintPreview;
    QAction *AclPrintSetup;
    QAction *btnExcel;

    int Copy_InsuranceCode = -1;
    int Copy_EmployeeCode = -1;

    int fEmployeeCode() const;
    int fInsuranceCode() const;
    // The chosen employment type and insurance with their names.
    BehoofPair fPair() const;
    // True, after its message, when no insurance or no employment type is chosen.
    bool ErrorEmpty();
    // Attach the upper list's current item (1) or detach the lower list's current one (0).
    void Update_List(int acType, bool MultiDelete = false);
    // Why the item may not be detached, shown; false when it may.
    bool fBehoofIsUsed(int behoofCode);
    void pPrintList(int printType);
    void AclPrintingExecute() override;
    // Reads the settings list of the chosen pair again.
    void AclSearchExecute() override;

private:
    void pLoad();
    void pFillLookups();
    void pDetachSelected();
    void pCopyPaste();
    void pOrderWindow(int kind);
    void pShowChanges();
};
