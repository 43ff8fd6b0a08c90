#pragma once

// The payroll bank accounts with their banks' transfer-file formats, and the window that makes a bank file
// of chosen payments for the people paid through one of them.
//
// "ارتباط حساب بانکي با ديسکت" (menu right 644; new 723, edit 724, delete 725): one that a person's account
// or a bank file names is not deleted. " ايجاد فايل بانک" (menu right 710): the fiscal year's payments, the
// inputs the chosen account's format reads, and the file, the lines shown as text with their total (its
// database work and rules in Unit_Fee_BankFilesData). Without an account kind the file is refused naming «نوع
// حساب» as the window labels it, or, when the company has none yet, saying they are defined in «ارتباط حساب
// بانکي با ديسکت».

#include "bank/Unit_Fee_BankFormats.h"
#include "controls/Unit_UiHelpers.h"
#include "forms/FieldBinder.h"

#include <QDialog>

class DataSet;
class QCheckBox;
class QComboBox;
class QFormLayout;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;
class TMyDBGrid;

// "ارتباط حساب بانکي با ديسکت": title and format of each payroll bank account (rights 723 to 725).
// Payroll bank accounts: new, edit, delete; a payment's history deleted.
static constexpr int RightBankAccountNew = 723;
static constexpr int RightBankAccountEdit = 724;
static constexpr int RightBankAccountDelete = 725;

static constexpr int RightBankHistoryDelete = 774;

class TForm_Fee_DefineAccount : public QDialog
{
    Q_OBJECT

public:
    explicit TForm_Fee_DefineAccount(QWidget *parent = nullptr);

    DataSet *ADO_DefineAccount;
    TMyDBGrid *MyDBGrid_ListAccount;
    TMyDBGrid *MyDBGrid_Export; // hidden: the columns «لیست انواع حساب» is exported with
    QLineEdit *MyEdit_NameAccount;
    QComboBox *ComboBox_Account;
    QPushButton *BitBtn_New;
    QPushButton *BitBtn_Edit;
    QPushButton *BitBtn_Delete;
    QPushButton *BitBtn_Ok;
    QPushButton *BitBtn_Undo;
    QPushButton *BitBtn_ExportTo;
    QLabel *Label_RecordCount; // the row shown of how many

    void AclNewExecute();
    void AclEditExecute();
    void AclDeleteExecute();
    bool AclOkExecute();
    void AclUndoExecute();
    void AclSearchExecute();
    void AclExportToExecute();

private:
    void pMode(bool editing);
    NavigationActions vMoves;
    bool vEditing = false;
    bool vInsert = false;
    FieldBinder vFields; // the title and format shown of the current account
};

// " ايجاد فايل بانک": the chosen payments' net pay of the people paid through a payroll bank account,
// written in the account's format, kept in the history, shown as text and as the table of the lines written
// (printed as "Rep_Fee_BankFiles", exported).
class TForm_Fee_BankFiles : public QDialog
{
    Q_OBJECT

public:
    explicit TForm_Fee_BankFiles(QWidget *parent = nullptr);

    QComboBox *DBLookupComboBox_Account;
    QCheckBox *CheckBox_Default;
    QCheckBox *CheckBox_Split;
    DataSet *ADO_ListPay;
    TMyDBGrid *MyDBGrid_ListPay;
    DataSet *ADO_History;
    TMyDBGrid *MyDBGrid_History;
    DataSet *ADO_Lines;
    TMyDBGrid *MyDBGrid_Lines;
    QTabWidget *PageControl;
    QLineEdit *MyEdit_Branch;
    QLineEdit *MyEdit_Organisation;
    QLineEdit *MyEdit_Stage;
    QLineEdit *MyEdit_DatePay;
    QLineEdit *MyEdit_Account;
    QLineEdit *MyEdit_Cheque;
    QLineEdit *MyEdit_Path;
    QPlainTextEdit *Memo_Lines;
    QLabel *Label_Sum;
    QPushButton *BitBtn_Floppy;

    // The format of the chosen payroll bank account (-1 when none).
    int fFormat() const;
    // Why no file can be made without an account kind: none defined (and where they are), or none chosen.
    void pAccountRefusal() const;
    void pReadPayments();
    void pAccountChanged();
    void AclPathExecute();
    // Makes the file at the path; false (the user told) when it was not made.
    bool AclFloppyExecute();
    void AclDelExecute();
    // Empties the text of the file and the user's written lines.
    void AclClearExecute();
    void AclExportToExecute();
    // The current payment's history.
    void pReadHistory();

private:
    QFormLayout *vInputs = nullptr;
    BankInputs fInputs() const;
};

void pRegisterPayrollBankForms();
