#pragma once

// Companies and institutions as detail accounts (kind 3): tax and registration data, the national id
// checked by its check digit, the company's group, its employees, and after a save the links that make it a
// customer or a sale intermediary. A company is not deleted while any system refers to it; the operation
// log records saves and deletes that went through.

#include "chart/Unit_Acc_DetailKindForm.h"

class QComboBox;
class QGroupBox;
class QRadioButton;
class TaxLists;

class TForm_Acc_DefineCompany : public TForm_Acc_DetailKind
{
    Q_OBJECT

public:
    explicit TForm_Acc_DefineCompany(QWidget *parent = nullptr);

    TMyEdit *MyEdit_Caption;
    TMyEdit *MyEdit_CodeEconomic;
    TMyEdit *MyEdit_NationalCode;
    TMyEdit *MyEdit_NameSummary;
    TMyEdit *MyEdit_Tel;
    TMyEdit *MyEdit_Mobile;
    TMyEdit *MyEdit_EMail;
    TMyEdit *MyEdit_LatinCaption;
    TMyEdit *MyEdit_Address;
    TMyEdit *MyEdit_PostalCode;
    TMyEdit *MyEdit_RegisterDate;
    TMyEdit *MyEdit_RegisterNo;
    TMyEdit *MyEdit_AccountNumber;
    QComboBox *ComboBox_TypeCompany;
    QComboBox *ComboBox_KindPersona;
    QRadioButton *RadioButton_Iranian;
    QRadioButton *RadioButton_Foreign;
    TaxLists *Tax;
    QGroupBox *GroupBox_OtherEntities;
    QCheckBox *CheckBox_Customer;
    QCheckBox *CheckBox_Seller;
    QAction *AclShowEmployee;
    // "جستجوي پيشرفته": the companies whose employees match every field given (each contains the text).
    QAction *AclFilter;
    void AclFilterExecute();
    // Lists the companies that have an employee matching every (column, text) pair; none lists them all.
    void CADO_DefineCampany(const QList<QPair<QString, QString>> &filter);
    QList<QPair<QString, QString>> vEmployeeFilter;
    QAction *Acl_Allow_Edit_For_Supporters;

    void AclNewExecute() override;
    void AclShowEmployeeExecute();
    void Acl_Allow_Edit_For_SupportersExecute();

protected:
    void AclFetchExecute() override;
    void AclClearExecute() override;
    bool fErrorOwn() override;
    void pOwnValues(QStringList &columns, QVariantList &values) const override;
    void pApplyLockBox() override;
    void pDone(Verb verb) override;

private:
    // The bound text boxes and their columns, written by every save.
    QList<QPair<TMyEdit *, QString>> vTexts;
};
