#pragma once

// The account turnover: the lines behind one account of the account review, in date order with the
// balance reached after each, read page by page from the user's rows that dbo.SP_Acc_AccountCircuit
// writes; opens the voucher behind a line, prints the turnover and its notices, exports to Excel.

#include "forms/FormBase.h"
#include "ledger/Unit_Acc_AccountCircuitData.h"

#include <QHash>
#include <QVariantMap>

class DataSet;
class QCheckBox;
class QComboBox;
class QLabel;
class QMenu;
class QPushButton;
class TMyDBGrid;

// The accounting ledger's turnover (TCircuitLedger in the twin).
const TCircuitLedger &fAccCircuitLedger();

class TForm_Acc_AccountCircuit : public TFormBase
{
    Q_OBJECT

public:
    explicit TForm_Acc_AccountCircuit(QWidget *parent = nullptr);
    // Another ledger's turnover.
    TForm_Acc_AccountCircuit(QWidget *parent, const TCircuitLedger &ledger);
    ~TForm_Acc_AccountCircuit() override;

    // The review's request: "p_level" and the other arguments of dbo.SP_Acc_AccountCircuit under their own
    // names (restrictions as lists of record numbers), "Accounts" (a list of maps with RecNo, Code and
    // Name: the review rows chosen), "Des" (the review's description), "Rial" (false for currency
    // amounts), "Arms" (branches in use) and "Groups" (opened from the review by detail-account groups,
    // whose templates it prints with). Runs the turnover of the first account; false when it failed.
    bool pShowTurnover(const QVariantMap &request);
    // Runs the turnover of the chosen account and reopens the list.
    bool pCircuit(int index);
    // The print texts of the shown turnover (period, voucher numbers, row count, description).
    QVariantMap fPrintFields() const;

    // print 1, preview 2, design 3; notice 0 turnover, 1 debit, 2 credit, 3 both.
    void pPrint(int mode, int notice);
    // The rows a print or export takes (the selected or shown ones), in ADO_Export; false when they cannot
    // be read (the user told).
    bool fOpenExport(int notice);
    // The template of the turnover's print when a caller has its own (the notices keep theirs).
    QString vPrintForm;
    void AcExportToExecute();
    void AclShowDocumentExecute();
    // The rows in the order of the list's column field, ascending or descending, with the running balance
    // along it (the ledger's sortFunction); false when it failed (the user told).
    bool pSort(const QString &field, bool descending);
    // Stores the budget marks edited in the list on their voucher lines; false when it failed.
    bool BitBtn_SaveClick();

    QLabel *Label_Des;
    QWidget *Panel_Account;
    QComboBox *ComboBox_Code;
    QComboBox *ComboBox_Name;
    QCheckBox *CheckBox_DebrisLine;
    // Budget-linked accounts, for users who may change the marks: also the lines left out, and the save.
    QCheckBox *CheckBox_showIgnored;
    QPushButton *BitBtn_Save;
    TMyDBGrid *MyDBGrid_ListAccountCircuit;
    TMyDBGrid *MyDBGrid_Export;
    DataSet *ADO_TempAccountCircuit;
    DataSet *ADO_Export;
    QMenu *PopupMenu_Print;
    QMenu *PopupMenu_Sort = nullptr;
    QAction *AclShowDocument;
    QAction *AcExportTo;
    QAction *AclPrintPreview;
    QAction *AclPrintSetup;

protected:
    void AclPrintingExecute() override;

private:
    const TCircuitLedger &vLedger;
    void CADO_TempAccountCircuit();
    void pBindAmounts();
    void pDebrisLine();

    QVariantMap vRequest;
    bool vRial = true;
    // Each line's budget mark as the review read it (or as its own save left it), by DRecNo: the save sends
    // back those of the lines whose mark the user changed.
    QHash<int, int> vReadMarks;
};

// The columns that name a voucher line in the ledger's line lists: number, row, reference, date, daily
// number, species, branch and description.
QList<QPair<QString, QString>> fVoucherLineColumns();
// Before a report opens a line's voucher: an accounting voucher form already open is closed, when the user
// agrees; false when it stays open.
bool fVoucherFormClosed();

// The print texts of the turnover window on screen, for the accounting module's print hook.
QVariantMap fAccountCircuitPrintFields();
void pRegisterAccountCircuit();
