#pragma once

// Savings funds: the funds ("معرفي صندوق پس انداز", right 744; new 745, edit 14120, delete 747) with the
// employee's and the employer's share formula of each employment type, kept as the formula window writes
// them; the members ("ثبت نام اعضاء", right 748; new 749, edit 750, delete 751) with the opening balance,
// the start and the settlement; a member's contribution rows ("تغيير اقساط", the members' rights), and the
// month's shares of a fund on the payslips ("گزارش صندوق", right 752). A fund is a row: its payslip values
// are item rows (D, DM, DE, DD and its number). The server's functions write every row and hold the rules
// (dbo.SP_Fee_SaveDepository and the others of this folder).

#include "forms/FormBase.h"

class DataSet;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class TMyDBGrid;
class TMyEdit;

class TForm_Fee_DefineDepository : public TFormBase
{
    Q_OBJECT

public:
    explicit TForm_Fee_DefineDepository(QWidget *parent = nullptr);
    ~TForm_Fee_DefineDepository() override;

    DataSet *ADO_Depository;
    TMyDBGrid *MyDBGrid_Depository;
    TMyEdit *MyEdit_NameDepository;
    TMyEdit *MyEdit_Pay;
    QCheckBox *CheckBox_Active;
    // Opens the formula window of the current fund for an employment type and side (1 employee, 2 employer).
    void pShowFormula(int employee, const QString &employeeName, int side);
    int vRecNo = 0;

protected:
    void AclFetchExecute() override;
    void AclClearExecute() override;
    bool fErrorInsert() override;
    void pSave() override;
    void pDelete() override;
    QVariantList fSavedKey() const override;
};

class TForm_Fee_PaymentDepository;

class TForm_Fee_EnrolDepository : public TFormBase
{
    Q_OBJECT

public:
    explicit TForm_Fee_EnrolDepository(QWidget *parent = nullptr);
    ~TForm_Fee_EnrolDepository() override;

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
    int vRecNo = 0;
    // Reads the list for the chosen fund and state, and the bottom line.
    void pReadList() override;

protected:
    void AclFetchExecute() override;
    void AclClearExecute() override;
    void AclNewExecute() override;
    bool fErrorInsert() override;
    void pSave() override;
    void pDelete() override;
    QVariantList fSavedKey() const override;
};

class TForm_Fee_PaymentDepository : public TFormBase
{
    Q_OBJECT

public:
    explicit TForm_Fee_PaymentDepository(QWidget *parent = nullptr);
    ~TForm_Fee_PaymentDepository() override;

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
    int vRecNo = 0;

protected:
    void AclFetchExecute() override;
    void AclClearExecute() override;
    bool fInUse() override;
    void pSave() override;
    void pDelete() override;
    QVariantList fSavedKey() const override;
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
