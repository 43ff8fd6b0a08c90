#pragma once

// The account turnover: the lines behind one account of the account review, in date order with the
// balance reached after each, read page by page from the user's rows that dbo.SP_Acc_AccountCircuit
// writes; opens the voucher behind a line, prints the turnover and its notices, exports to Excel.

#include "forms/FormBase.h"

#include <QHash>
#include <QVariantMap>

class DataSet;
class QCheckBox;
class QComboBox;
class QLabel;
class QMenu;
class QPushButton;
class TMyDBGrid;

// What the turnover window reads and calls of one ledger; the texts are the program's own, never input.
struct TCircuitLedger
{
    QString function;    // writes the user's rows; takes the arguments of dbo.SP_Acc_AccountCircuit by name
    QString rows;        // the rows table (the columns of Tbl_Acc_TempAccountCircuit, and its own)
    QString voucherHook; // opens a line's voucher: {fiscal year, DocumentNo, Row, the line's LineCompany}
    // The ledger's own columns of its rows, before and after the accounting ledger's in the list and export.
    QList<QPair<QString, QString>> leading;
    QList<QPair<QString, QString>> trailing;
    // Puts the user's rows in another order with their balances taken again: (company, column, descending);
    // empty: the list keeps the order the rows were written in.
    QString sortFunction = {};
};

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
    QString fUserRows() const;
    QString fOwnColumns() const;
    void CADO_TempAccountCircuit();
    void pBindAmounts();
    void pDebrisLine();

    QVariantMap vRequest;
    bool vRial = true;
    // Each line's budget mark as the review read it (or as its own save left it), by DRecNo: the save sends
    // back those of the lines whose mark the user changed.
    QHash<int, int> vReadMarks;
};

// The call of a turnover-shaped server function (dbo.SP_Acc_AccountCircuit, dbo.SP_Acc_Decomposition) for
// one account of a review's request (see pShowTurnover): recNo goes in the restriction of the request's
// level, the other arguments come by name. Empty when the level is unknown.
QString fCircuitCall(const QString &function, const QVariantMap &request, int recNo, QVariantList &values);
// The columns that name a voucher line in the ledger's line lists: number, row, reference, date, daily
// number, species, branch and description.
QList<QPair<QString, QString>> fVoucherLineColumns();
// The description prefix of a level ("معين:" for "Moein").
QString fCircuitPrefix(const QString &level);
// Before a report opens a line's voucher: an accounting voucher form already open is closed, when the user
// agrees; false when it stays open.
bool fVoucherFormClosed();

// The print texts of the turnover window on screen, for the accounting module's print hook.
QVariantMap fAccountCircuitPrintFields();
void pRegisterAccountCircuit();
