#pragma once

// The loan fund's members ("معرفي پرسنل"): a person of the company with a personnel code (unique as a
// number), identity data, relatives and employment records; imported from workbooks as well. A member is
// active while one of its employment records is (the server holds it).

#include "loanfund/Unit_Loan_Record.h"

class TForm_Loan_DefinePersonnel : public TLoanRecordForm
{
    Q_OBJECT

public:
    explicit TForm_Loan_DefinePersonnel(QWidget *parent = nullptr);

    QLineEdit *MyEdit_PersonelCode;
    QComboBox *ComboBox_Persona;
    QComboBox *ComboBox_ShowList;
    QAction *AclFamilyForm;
    QAction *AclCompleteInfo;
    QAction *AclImportFromExcel;

    // The next personnel code: the largest of the company plus one, five digits at least.
    static QString fNextCode();
    void AclFamilyFormExecute();
    void AclCompleteInfoExecute();
    void AclImportFromExcelExecute();

protected:
    void AclNewExecute() override;
    bool fErrorInsert() override;
    void pReadPersons();
};

// A member's relatives (Index_Relation 0 father ... 7 other; one father).
class TForm_Loan_PersonnelRelatives : public TLoanRecordForm
{
    Q_OBJECT

public:
    TForm_Loan_PersonnelRelatives(int member, const QString &title, QWidget *parent = nullptr);

protected:
    QVariantMap fExtraValues() const override;
    int vMember;
};

// A member's employment records; one of them at most active (the server holds it).
class TForm_Loan_PersonnelEmployment : public TLoanRecordForm
{
    Q_OBJECT

public:
    TForm_Loan_PersonnelEmployment(int member, const QString &title, QWidget *parent = nullptr);

protected:
    QVariantMap fExtraValues() const override;
    int vMember;
};
