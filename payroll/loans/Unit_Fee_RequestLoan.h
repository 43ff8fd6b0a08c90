#pragma once

// Loan requests of the payroll: the list ("ليست درخواست وام", menu item "درخواست وام", right 676) and the
// request's dialog ("درخواست وام") with its instalments (TForm_Fee_Debit). A request names its kind
// (ceilings: the kind's loan ceiling per request, its credit ceiling over all requests), optionally the
// savings fund that pays it (its balance must cover the amount), the months and the first month of its
// instalments, interest at a rate in percent (decimals kept), and a guarantee. The repayment amount and the
// schedule's spread come from the server (dbo.Fun_Fee_LoanPayPrice, dbo.Fun_Fee_LoanSchedule), which saves
// the request and its schedule whole (dbo.SP_Fee_SaveRequestLoan) and deletes it with its instalments
// (dbo.SP_Fee_DeleteRequestLoan). The workbook import (right 677) reads A the person, F the request
// number, G the kind's code, H the date, I the amount, J the months, K and L the first month and year, M
// the rate, from row 4 (dbo.SP_Fee_ImportRequestLoans).

#include "loans/Unit_Fee_RequestHub.h"
#include "loans/Unit_Fee_Schedule.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QRadioButton;
class TMyEdit;

class TForm_Fee_RequestLoanList;

class TForm_Fee_RequestLoan : public TFee_RequestDialog
{
    Q_OBJECT

public:
    explicit TForm_Fee_RequestLoan(TForm_Fee_RequestLoanList *list);

    void pLoad(TFee_RequestHub::Mode mode) override;
    bool AclOkExecute() override;
    // Shows the schedule (made anew after a change of what shapes it); false when there is none.
    bool AclDebitExecute();
    // Saves the request with the schedule as it stands; true when saved.
    bool fSave();
    // The repayment amount of the inputs; -1 when they do not give one.
    qint64 fPayPrice() const;

    QLabel *Label_RequestNO;
    QComboBox *ComboBox_Loan;
    QLabel *Label_Ceilings;
    QComboBox *ComboBox_Depository;
    QLabel *Label_DepositoryBalance;
    QLineEdit *MyEdit_RequestDate;
    TMyEdit *MyEdit_RequestPrice;
    TMyEdit *MyEdit_MonthNumber;
    QComboBox *ComboBox_FirstMonth;
    TMyEdit *MyEdit_FirstYear;
    QRadioButton *RadioButton_NoLot;
    QRadioButton *RadioButton_Lot;
    QLineEdit *MyEdit_LotRate;
    QLabel *Label_PayPrice;
    QComboBox *ComboBox_Guaranty;
    QComboBox *ComboBox_Sponsor;
    QLineEdit *MyEdit_NameBank;
    QLineEdit *MyEdit_NameArm;
    QLineEdit *MyEdit_Serial;
    QPlainTextEdit *Memo_Des;
    TForm_Fee_Debit *Form_Debit;
    // Set when an input that shapes the schedule changes.
    bool vChange = false;

private:
    void pShowPayPrice();
    void pShowKind();
    void pShowDepository();
    void pGuarantyChanged();
    bool vLoading = false;
};

class TForm_Fee_RequestLoanList : public TFee_RequestHub
{
    Q_OBJECT

public:
    explicit TForm_Fee_RequestLoanList(QWidget *parent = nullptr);

    TForm_Fee_RequestLoan *Form_RequestLoan;

protected:
    TFee_RequestDialog *fDialog() const override { return Form_RequestLoan; }
    QList<QPair<QString, QString>> fExportColumns() const override;
    QList<std::pair<QString, QString>> fImportColumns() const override;
    int fImportRight() const override { return RightLoanRequestNew; }
};
