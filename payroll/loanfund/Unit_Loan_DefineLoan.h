#pragma once

// The fund's loan groups and kinds ("تعريف انواع وام"), contracts ("قراردادهای وام و تسهیلات") and savings
// funds ("معرفي صندوق پس انداز"). Codes are unique as numbers and a kind sits in a group with no groups
// under it (the server holds it too: dbo.Trg_Loan_GroupLoan_Leaves); an on-account kind's contract is paid
// in one sum (dbo.Trg_Loan_DefineLoanTreaty_Interval); contracts are made and deleted in the primary company
// (dbo.Trg_Loan_TreatyPrimary); a contract's formulas are checked by the one formula
// evaluator (Unit_Loan_Formula).

#include "loanfund/Unit_Loan_Record.h"

class TForm_Loan_DefineLoan : public TLoanRecordForm
{
    Q_OBJECT

public:
    explicit TForm_Loan_DefineLoan(QWidget *parent = nullptr);
    QComboBox *ComboBox_Group;
    QAction *AclGroups;
    void AclGroupsExecute();

protected:
    bool fErrorInsert() override;
    bool fInUse() override;
};

class TForm_Loan_GroupLoan : public TLoanRecordForm
{
    Q_OBJECT

public:
    explicit TForm_Loan_GroupLoan(QWidget *parent = nullptr);

protected:
    bool fErrorInsert() override;
    QVariant fBoundValue(const QString &column) const override;
};

class TForm_Loan_Debit : public TLoanRecordForm
{
    Q_OBJECT

public:
    explicit TForm_Loan_Debit(QWidget *parent = nullptr);
    QComboBox *ComboBox_Loan;
    QComboBox *ComboBox_Interval;
    QComboBox *ComboBox_Variable;
    QLineEdit *MyEdit_PaymentLatinFormul;
    QLineEdit *MyEdit_SurchangeLatinFormul;
    QLineEdit *MyEdit_WageLatinFormul;

    // True (the message shown) when one of the three formulas is not one the evaluator takes.
    bool fErrorFormula();
    void AclSearchExecute() override;

protected:
    bool fErrorInsert() override;
    QVariantMap fExtraValues() const override;
};

class TForm_Loan_DefineDepositoryCash : public TLoanRecordForm
{
    Q_OBJECT

public:
    explicit TForm_Loan_DefineDepositoryCash(QWidget *parent = nullptr);

protected:
    bool fErrorInsert() override;
    bool fInUse() override;
};
