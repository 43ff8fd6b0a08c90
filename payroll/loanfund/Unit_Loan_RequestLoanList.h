#pragma once

// Loan requests ("ليست درخواست وام ") and their life: confirmed or declined, paid out with a schedule,
// repaid instalment by instalment or settled early, and a day's changes taken back. Every step is one call
// of the server's operation function, which checks the step's right for the session's own user; the window
// only chooses the step and shows the outcome.
//
// The window sends only the request (the operation, its date, the confirmed or part amount, the count and
// first date) and shows what the server stored (Unit_Loan_RequestLoanListData.h states how). A saved
// request's guarantees: a guarantor from the persons takes the person's names, only a cheque or note keeps
// a bank. Under the instalments, "مبلغ بازپرداخت شده:" and "مانده تسهیلات:" (the request's totals of
// View_Loan_RequestLoan) and "اصل قسط:" (the shown instalment's), an empty box for none or zero.
// TForm_Loan_List is the shape the turnover (Rep_Loan_Circuit) and the due list (Rep_Loan_DueList, open or
// extended instalments only) share: shown, printed, exported.

#include "data/Unit_Sql.h"
#include "loanfund/Unit_Loan_RequestForm.h"

#include <QDialog>

class QPushButton;

class TForm_Loan_RequestLoanList : public TLoanRequestForm
{
    Q_OBJECT

public:
    explicit TForm_Loan_RequestLoanList(QWidget *parent = nullptr);
    ~TForm_Loan_RequestLoanList() override;

    QComboBox *ComboBox_Relative;
    QComboBox *ComboBox_Group;
    QComboBox *ComboBox_Loan;
    QComboBox *ComboBox_Treaty;
    QLineEdit *MyEdit_ConfirmedAmount;
    QLineEdit *MyEdit_PaymentNumber;
    QLineEdit *MyEdit_PayStartDate;
    QLineEdit *MyEdit_PartAmount;
    QLineEdit *MyEdit_PartDate;
    QLineEdit *MyEdit_DueFrom;
    QLineEdit *MyEdit_DueTo;
    QLineEdit *MyEdit_SumPayAmount;
    QLineEdit *MyEdit_SumDebrisAmount;
    QLineEdit *MyEdit_InstalmentAmount;
    // The request's key and decision date, and the chosen contract's terms: shown, not stored.
    QLineEdit *MyEdit_RequestId;
    QLineEdit *MyEdit_ConfirmDate;
    QMap<QString, QLineEdit *> vTerms;
    // The list again under the ticked statuses and insert methods (none ticked: all), with
    // "درخواست های پرسنل" only the member list's member's.
    void pFilterList() override;
    // "جستجوی شماره درخواست:": the listed request of that key made current.
    bool fSearchRequest(const QString &number) override;

    QComboBox *ComboBox_GroupOperation;
    QLineEdit *MyEdit_GroupDate;
    QLineEdit *MyEdit_GroupCount;

    // The chosen group operation on each marked request (one transaction each), the requests of another
    // kind than the first skipped; the errors, each after "///", empty when all went.
    QString fRunGroupOperation();
    void AclGroupOperationExecute();

    // Runs one operation on the shown request (the current instalment for the instalment ones); true when
    // the server did it, else its reason shown.
    bool fRunOperation(const QString &operation) override;

protected:
    // Taking back a day's changes is asked first.
    bool fConfirmOperation(const QString &operation) override;
    void AclNewExecute() override;
    void AclFetchExecute() override;
    void AclClearExecute() override;
    bool fErrorInsert() override;
    // The saved request's number is told.
    void pDone(Verb verb) override;

private:
    void pReadPayments();
    void pShowTerms();
    static QString fSummaryText(const QString &amount);
};

// The guarantees of a saved request ("اطلاعات ضامن"): payslips, guarantee cheques and promissory notes
// (with their bank) and property deeds, the guarantor a person of the chart of accounts or typed by hand.
class TForm_Loan_RequestGuarantees : public TLoanRecordForm
{
    Q_OBJECT

public:
    TForm_Loan_RequestGuarantees(int request, const QString &title, QWidget *parent = nullptr);

protected:
    QVariantMap fExtraValues() const override;
    QVariant fBoundValue(const QString &column) const override;
    int vRequest;
};

// A list of the fund's rows the server gives, shown, printed through its template and exported.
class TForm_Loan_List : public QDialog
{
    Q_OBJECT

public:
    TForm_Loan_List(const char *name, const QString &title, const QString &templateName,
                    const SqlStatement &query, const QList<QPair<QString, QString>> &columns,
                    QWidget *parent = nullptr);
    DataSet *ADO_List;
    TMyDBGrid *MyDBGrid_List;
    void AclExportToExecute();
};

// The turnover of loans ("گردش تسهیلات/بیمه"): the instalments of the chosen requests with their
// members, organisation and payments (dbo.SP_Loan_Circuit), shown, printed and exported.
class TForm_Loan_Circuit : public TForm_Loan_List
{
    Q_OBJECT

public:
    // The given requests, or all of the company's when none.
    explicit TForm_Loan_Circuit(const QList<int> &requests = {}, QWidget *parent = nullptr);
};

// The instalments falling due between two dates that are not yet settled, with their members.
class TForm_Loan_DueList : public TForm_Loan_List
{
    Q_OBJECT

public:
    TForm_Loan_DueList(const QString &from, const QString &to, QWidget *parent = nullptr);
};
