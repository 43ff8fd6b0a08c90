#pragma once

// Purchase contracts: the list of the company's contracts and the fields of the current one (number,
// activity with its detail-account group, supplier, the supplier company's representative, subject, active,
// general). Rights 2141 new, 2142 edit, 2143 delete are the table's
// on the server too; a contract with details keeps its number, activity and supplier and stays, and one a
// document names stays (the server's triggers). The details button opens the contract's details (3190).

#include "forms/FormBase.h"

class DataSet;
class TMyDBGrid;
class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QCheckBox;

class TForm_Buy_DefineTreaty : public TFormBase
{
    Q_OBJECT

public:
    explicit TForm_Buy_DefineTreaty(QWidget *parent = nullptr);
    ~TForm_Buy_DefineTreaty() override;

    DataSet *ADO_DefineTreaty;
    TMyDBGrid *MyDBGrid_Treaty;
    QLineEdit *MyEdit_TreatyNo;
    QComboBox *MyCombo_Project;
    QComboBox *MyCombo_Formal;
    QLineEdit *MyEdit_NameGroup;
    QComboBox *MyCombo_Employee;
    QPlainTextEdit *Memo_Subject;
    QCheckBox *CheckBox_IsActive;
    QCheckBox *CheckBox_General;
    QAction *AclDetailTreaty;
    QAction *AclExportTo;

    void AclFetchExecute() override;
    void AclClearExecute() override;

protected:
    void AclEditExecute() override;
    bool fErrorInsert() override;
    void pSave() override;
    void pDelete() override;
    QVariantList fSavedKey() const override;

private:
    // The representatives offered: the employees of the supplier when it is a company, none for a person.
    void pFillEmployees();
    // The path of the chosen activity's detail-account group.
    void pShowGroup();
    int vSavedRecNo = 0;
};

// Registers the contract windows under the purchasing menu's class names.
void pRegisterBuyContractForms();
