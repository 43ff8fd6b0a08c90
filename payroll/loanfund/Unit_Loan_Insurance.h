#pragma once

// The fund's insurance: kinds ("تعريف بيمه"), contracts with their premiums and coverage rows ("قراردادهای
// بیمه"), decline reasons, and members' requests ("ليست درخواست بیمه") with the persons they cover and the
// premium instalments of a confirmed one. A request's amount, status and instalments are the server's: every
// decision and settlement is one call of dbo.SP_Loan_RequestInsurance_CalculateAndSave under its right.
// A new kind starts from the shown one's code, Latin title and type; a contract writes only its kind's
// group of premiums (a homes kind's three fire premiums or another kind's age limit with its two). An
// insurance claim's «اعلام هزینه» («مبلغ هزینه:», «موضوع هزینه:» over the contract's coverage rows) is a
// column of the request's panel; the request is read again after each step, so a save never writes an
// older state.

#include "loanfund/Unit_Loan_RequestForm.h"

#include <QMap>

class QPushButton;
class QRadioButton;

class TForm_Loan_DefineInsurance : public TLoanRecordForm
{
    Q_OBJECT

public:
    explicit TForm_Loan_DefineInsurance(QWidget *parent = nullptr);

protected:
    void AclNewExecute() override;
    bool fErrorInsert() override;
};

class TForm_Loan_InsuranceDeclineReason : public TLoanRecordForm
{
    Q_OBJECT

public:
    explicit TForm_Loan_InsuranceDeclineReason(QWidget *parent = nullptr);

protected:
    bool fErrorInsert() override;
    // Each save and delete goes to the users' operation log with the reason's key and title.
    void pDone(Verb verb) override;
};

class TForm_Loan_InsuranceTreaty : public TLoanRecordForm
{
    Q_OBJECT

public:
    explicit TForm_Loan_InsuranceTreaty(QWidget *parent = nullptr);
    QComboBox *ComboBox_Insurance;
    QLineEdit *MyEdit_Type;
    QAction *AclCoverage;
    // The kind's type (4 homes) decides which premiums the contract keeps.
    int fInsuranceType() const;
    void pShowType();

protected:
    bool fErrorInsert() override;
    void AclSearchExecute() override;
    void AclFetchExecute() override;
    void AclClearExecute() override;
    void pSave() override;
};

// The coverage rows of a saved contract: the services it covers, with their amount, ceiling and conditions.
class TForm_Loan_InsuranceTreatyDetails : public TLoanRecordForm
{
    Q_OBJECT

public:
    TForm_Loan_InsuranceTreatyDetails(int treaty, QWidget *parent = nullptr);

protected:
    QVariantMap fExtraValues() const override;
    int vTreaty;
};

class TForm_Loan_RequestInsurance : public TLoanRequestForm
{
    Q_OBJECT

public:
    explicit TForm_Loan_RequestInsurance(QWidget *parent = nullptr);
    ~TForm_Loan_RequestInsurance() override;

    QComboBox *ComboBox_Insurance;
    QComboBox *ComboBox_Treaty;
    // The claim's coverage row, one of the contract's.
    QComboBox *ComboBox_Cover;
    QComboBox *ComboBox_Reason;
    QLineEdit *MyEdit_Amount;

    // Runs one operation on the shown request (the current instalment for the instalment ones); true when
    // the server did it, else its reason shown. The request is read again either way.
    bool fRunOperation(const QString &operation) override;
    // "جستجوی شماره درخواست:": the listed request of that number (RequestNo) made current.
    bool fSearchRequest(const QString &number) override;
    // The premium the contract gives for the request's cover and units (homes), else its premium.
    QString fPremium() const;
    // The list again under the ticked statuses, insert methods and types (none ticked: all), and with
    // "درخواست های پرسنل" only the member list's member's.
    void pFilterList() override;
    QRadioButton *RadioButton_All = nullptr, *RadioButton_Member = nullptr;

protected:
    void AclNewExecute() override;
    void AclFetchExecute() override;
    void AclClearExecute() override;
    bool fErrorInsert() override;
    bool fInUse() override;
    // The saved request's number is told.
    void pDone(Verb verb) override;

private:
    void pReadPayments();
};

// The persons a request covers: the member's relatives with their age.
class TForm_Loan_RequestInsuranceDetails : public TLoanRecordForm
{
    Q_OBJECT

public:
    TForm_Loan_RequestInsuranceDetails(int request, int persona, QWidget *parent = nullptr);

protected:
    bool fErrorInsert() override;
    QVariantMap fExtraValues() const override;
    int vRequest;
};
