#pragma once

// The loan fund's vouchers ("صدور سند حسابداری"): the paid-out requests (kind 0) or the settled instalments,
// through payroll (1) or at the bank (2), of a period, issued as one voucher of code 117 through the
// posting machinery (accounting/posting/) and taken back from the same list; and the accounts of each loan
// group the lines are built from.

#include "posting/Unit_Acc_PostingRun.h"
#include "posting/Unit_Acc_PostingWindow.h"

#include "loanfund/Unit_Loan_Record.h"

#include <QDialog>

class QButtonGroup;
class QComboBox;

const PostingModule &fLoanPostingModule();

// The issue window over the chosen movements.
class TForm_Loan_Posting : public TForm_Acc_Posting
{
    Q_OBJECT

public:
    TForm_Loan_Posting(int kind, const QString &from, const QString &to, const QList<int> &ids,
                       QWidget *parent = nullptr);

protected:
    PostingTotals fBuildLines() override;

private:
    int vKind;
    QString vFrom;
    QString vTo;
    QList<int> vIds;
};

class TForm_Loan_Document : public QDialog
{
    Q_OBJECT

public:
    explicit TForm_Loan_Document(QWidget *parent = nullptr);

    QButtonGroup *RadioGroup_IndexState;
    QButtonGroup *RadioGroup_1;
    QLineEdit *MyEdit_FromDate;
    QLineEdit *MyEdit_ToDate;
    DataSet *ADO_List;
    TMyDBGrid *MyDBGrid_List;

    int fKind() const;
    void pReadList();
    void AclAccountingExecute();
    void AclShowDocumentExecute();
    void AclDeleteDocumentExecute();
    void AclFixMoeinExecute();
};

// The accounts of each loan group ("معین گذاری").
class TForm_Loan_FixMoein : public TLoanRecordForm
{
    Q_OBJECT

public:
    explicit TForm_Loan_FixMoein(QWidget *parent = nullptr);
};

// Users' cost-centre grants ("تنظیم دسترسی کاربران به مراکز مسئولیت") of the session's company.
class TForm_Fee_ArmCostCentersLoan : public QDialog
{
    Q_OBJECT

public:
    explicit TForm_Fee_ArmCostCentersLoan(QWidget *parent = nullptr);

    DataSet *ADO_Users;
    DataSet *ADO_Grants;
    QComboBox *ComboBox_CostCenter;
    void pReadGrants();
    void AclNewExecute();
    void AclDeleteExecute();
};
