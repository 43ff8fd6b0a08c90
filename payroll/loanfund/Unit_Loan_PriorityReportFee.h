#pragma once

// The detailed report of loans and insurance (" ريز گزارش تسهیلات و بیمه"): the payroll's loan or
// complementary-insurance kinds chosen into an ordered list saved for the company (right 14080), and the
// persons who requested them with their personal data and amounts (dbo.Fun_Loan_RequestPersons), shown,
// printed and exported.
//
// With nothing saved every kind of both is reported; payroll keeps no father's name, so that column is
// empty; the print (Rep_Loan_PriorityReportFee) is refused with 97 kinds chosen or more.

#include "forms/FormBase.h"

class DataSet;
class QComboBox;
class QListWidget;
class QRadioButton;
class TMyDBGrid;

class TForm_Loan_PriorityReportFee : public TFormBase
{
    Q_OBJECT

public:
    explicit TForm_Loan_PriorityReportFee(QWidget *parent = nullptr);

    // 1 loans, 2 insurance.
    int fType() const;
    // The kinds of the type, then the saved list and the persons.
    void pLoadType();
    // The saved list of the company and type and the persons of its kinds.
    void AclSearchExecute() override;
    bool fAddItem();
    void pRemoveItem();
    void pMove(int step);
    bool fSaveList();
    void pLockActions();
    // The chosen kinds' codes in the list's order.
    QList<int> fChosenCodes() const;

    QComboBox *ComboBox_Month, *ComboBox_Year;
    QRadioButton *RadioButton_Loan, *RadioButton_Insurance;
    DataSet *ADO_LoanList, *ADO_ListPersonel;
    TMyDBGrid *MyDBGrid_LoanList, *MyDBGrid_ListPersonel;
    QListWidget *ListBox_Chosen;
    QAction *AclAddItem1, *AclDelItem1, *AclOrderUp1, *AclOrderDown1, *AclExportTo, *AclPrintPreview,
        *AclPrintSetup;
    // The saved kinds' codes the persons follow; empty when nothing is saved.
    QList<int> vSavedCodes;

protected:
    void AclOkExecute() override;
    void AclPrintingExecute() override;

private:
    void pPrint(int kind);
    void pWritePeriod();
};
