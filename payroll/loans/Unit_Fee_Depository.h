#pragma once

// Savings funds: the funds ("معرفي صندوق پس انداز", right 744; new 745, edit 14120, delete 747) with the
// employee's and the employer's share formula of each employment type, kept as the formula window writes
// them; the members ("ثبت نام اعضاء", right 748; new 749, edit 750, delete 751) with the opening balance,
// the start and the settlement; a member's contribution rows ("تغيير اقساط", the members' rights), and the
// month's shares of a fund on the payslips ("گزارش صندوق", right 752). A fund is a row: its payslip values
// are item rows (D, DM, DE, DD and its number). The server's functions write every row and hold the rules
// (dbo.SP_Fee_SaveDepository and the others of this folder).
//
// The report ("گزارش صندوق", opened by TForm_Fee_ReportDepository::ShowForm, which tells a company without a
// fund so instead) prints as "Rep_Fee_ReportDepository" (636) titled "گزارش صندوق " + fund + " در " + month +
// " ماه". The loan request list prints the shown request with its instalments ("Rep_Fee_RequestLoan", 630;
// its fill in reports/).

#include "forms/FormBase.h"

class DataSet;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QLayout;
class QToolBar;
class TMyDBGrid;
class TMyEdit;

// The frame the fund, member and contribution windows share: rows keyed by RecNo written by the server's
// functions under the three verbs' rights, the key of the shown row (0 for a new one) and one layout.
class TFee_DepositoryForm : public TFormBase
{
    Q_OBJECT

public:
    TFee_DepositoryForm(QWidget *parent, const QString &name, const QString &title, int rightNew,
                        int rightEdit, int rightDelete);
    ~TFee_DepositoryForm() override;

    int vRecNo = 0;

protected:
    void AclFetchExecute() override;
    void AclClearExecute() override;
    QVariantList fSavedKey() const override;
    // The rows, opened empty until the window reads them.
    DataSet *fEmptyRows();
    // Lays the window out: the tool bar (the verbs, the more actions, exit), the layouts above the grid,
    // the grid and what stands below it; the bound fields edit, the grid and the browse extras browse.
    QToolBar *fLayOut(DataSet *rows, const QList<QAction *> &more, const QList<QLayout *> &above,
                      TMyDBGrid *grid, QWidget *below = nullptr, const QList<QWidget *> &browse = {});
};

// Funds: new, edit, delete; members and their contribution rows: new, edit, delete.
static constexpr int RightFundNew = 745;
static constexpr int RightFundEdit = 14120;
static constexpr int RightFundDelete = 747;

static constexpr int RightFundMemberNew = 749;
static constexpr int RightFundMemberEdit = 750;
static constexpr int RightFundMemberDelete = 751;

class TForm_Fee_DefineDepository : public TFee_DepositoryForm
{
    Q_OBJECT

public:
    explicit TForm_Fee_DefineDepository(QWidget *parent = nullptr);

    DataSet *ADO_Depository;
    TMyDBGrid *MyDBGrid_Depository;
    TMyEdit *MyEdit_NameDepository;
    TMyEdit *MyEdit_Pay;
    QCheckBox *CheckBox_Active;
    // Opens the formula window of the current fund for an employment type and side (1 employee, 2 employer).
    void pShowFormula(int employee, const QString &employeeName, int side);

protected:
    bool fErrorInsert() override;
    void pSave() override;
    void pDelete() override;
};

class TForm_Fee_PaymentDepository;

class TForm_Fee_EnrolDepository : public TFee_DepositoryForm
{
    Q_OBJECT

public:
    explicit TForm_Fee_EnrolDepository(QWidget *parent = nullptr);

    DataSet *ADO_Enrol;
    TMyDBGrid *MyDBGrid_Enrol;
    QComboBox *ComboBox_Depository;
    QComboBox *ComboBox_Filter;
    QComboBox *ComboBox_Personel;
    TMyEdit *MyEdit_AmountEmployee;
    TMyEdit *MyEdit_AmountMaster;
    TMyEdit *MyEdit_AmountStart;
    TMyEdit *MyEdit_CountStart;
    TMyEdit *MyEdit_StartYear;
    QComboBox *ComboBox_StartMonth;
    QCheckBox *CheckBox_Defray;
    QLabel *Label_End;
    QLabel *Label_Sums;
    QAction *AclPayment;
    TForm_Fee_PaymentDepository *Form_Payment;
    // Reads the list for the chosen fund and state, and the bottom line.
    void pReadList() override;

protected:
    void AclFetchExecute() override;
    void AclClearExecute() override;
    void AclNewExecute() override;
    bool fErrorInsert() override;
    void pSave() override;
    void pDelete() override;
};

class TForm_Fee_PaymentDepository : public TFee_DepositoryForm
{
    Q_OBJECT

public:
    explicit TForm_Fee_PaymentDepository(QWidget *parent = nullptr);

    // The rows of the membership.
    void pOpen(int enrol, const QString &member);
    DataSet *ADO_Payment;
    TMyDBGrid *MyDBGrid_Payment;
    QLabel *Label_Member;
    TMyEdit *MyEdit_AmountEmployee;
    TMyEdit *MyEdit_AmountMaster;
    TMyEdit *MyEdit_Count;
    TMyEdit *MyEdit_Year;
    QComboBox *ComboBox_Month;
    int vEnrol = 0;

protected:
    void AclClearExecute() override;
    bool fInUse() override;
    void pSave() override;
    void pDelete() override;
};

class TForm_Fee_ReportDepository : public TFormBase
{
    Q_OBJECT

public:
    explicit TForm_Fee_ReportDepository(QWidget *parent = nullptr);
    ~TForm_Fee_ReportDepository() override;

    DataSet *ADO_Report;
    TMyDBGrid *MyDBGrid_Report;
    QComboBox *ComboBox_Depository;
    QComboBox *ComboBox_Month;
    QLabel *Label_Sums;
    QAction *AclExportTo;
    // Reads the chosen fund's shares of the chosen month.
    void pCompute();
    // The menu's way in: a company without a fund is told so and gets no window.
    static void ShowForm(QWidget *owner);
};
