#pragma once

// What the loan and insurance request windows share: the applicant picked from the fund's members, the
// operation buttons of the shown request, its instalments with their booklet, and the lists beneath the
// panel (`TLoanRequestMembers`) that follow and choose the member.

#include "loanfund/Unit_Loan_Record.h"
#include "loanfund/Unit_Loan_RequestMembers.h"

class QGridLayout;
class QLabel;
class QWidget;

class TLoanRequestForm : public TLoanRecordForm
{
    Q_OBJECT

public:
    QComboBox *ComboBox_Persona;
    TMyEdit *MyEdit_RequestNo = nullptr;
    QLineEdit *MyEdit_OperationDate = nullptr;
    DataSet *ADO_Payments = nullptr;
    TMyDBGrid *MyDBGrid_Payments = nullptr;
    QWidget *TabSheet_Payments = nullptr;
    QLabel *Label_PaymentsFooter = nullptr;
    QMap<QString, QPushButton *> vOperations;
    // The request list's filters and search, and the members with their data.
    TLoanRequestMembers *PageControl_Requests = nullptr;

    // Runs one operation on the shown request; true when the server did it, else its reason shown.
    virtual bool fRunOperation(const QString &operation) = 0;
    // "جستجوی شماره درخواست:": the listed request of that number made current.
    virtual bool fSearchRequest(const QString &number) = 0;
    // The list again under the ticked boxes and, with "درخواست های پرسنل", only the member's requests.
    virtual void pFilterList() = 0;

protected:
    // table: the requests' table; rights: new, then edit and delete.
    TLoanRequestForm(const QString &table, const char *name, const QString &title, int rightNew,
                     QWidget *parent);
    // The operations' buttons, `columns` to a line, each running its operation (an `fConfirmOperation`
    // no stops it).
    QGridLayout *fOperationButtons(QWidget *panel, const QList<LoanOperation> &operations, int columns);
    virtual bool fConfirmOperation(const QString &) { return true; }
    // True (its message shown) when the applicant has no active employment record or has left.
    bool fApplicantRefused(int persona);
    // The shown request's instalments in a grid of these columns with the booklet's print, preview,
    // design and Excel export (right 30, «دفترچه اقساط») beneath, and a footer of the count and of the
    // summed columns' totals: a page of the lists («اقساط»), so that the panel stays low and the lists show
    // their rows on a 768-line screen. The booklet's line is returned for the window's own buttons.
    QHBoxLayout *fPaymentsPage(const QList<QPair<QString, QString>> &columns, const QStringList &summed);
    // The footer again, after the instalments were read.
    void pShowPaymentsFooter();
    // The lists placed under the panel (instead of the plain list grid), tied to the window: a new request
    // takes the member chosen there, and with every request listed the member list follows the request.
    void pPlaceLists(const QString &requests, const QList<TLoanRequestMembers::Group> &groups,
                     bool searchBarSetting);
    void pLockOperations(const QList<LoanOperation> &operations);

private:
    QList<QPair<QString, QString>> vSummedPayments;
};
