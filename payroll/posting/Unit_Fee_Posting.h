#pragma once

// The payroll's vouchers on the shared posting machinery (accounting/posting/), posting code 106: the links
// of salary items to Moein accounts, the list of payroll documents to post or posted, and the issue window
// over the chosen documents.
// The links window (menu right 730, edit 731): per employment type and insurance kind, each salary item's
// (and the net pay's, "Pay") ordered Moeins for production, service and administrative cost centres and
// the single debit and credit Moein of payments outside the work record; copy one pair's links onto
// another (a pair onto itself changes nothing); the loan kinds are listed with the items (their instalments
// always reach the voucher), and so are the active savings funds' employer shares, D<n> and DM<n>; the
// print "Rep_Fee_OperatorMoein" lists the items with a link of each of the three kinds, the lowest Moein of
// each. The documents window (menu right 732): issue (a month's payslips whose items lack links ask first),
// show and take back a voucher; closing releases the session's hold. The persons the build leaves out (a
// decree without a cost centre of the company, ...) are listed with the reason and where it is mended
// (dbo.Fun_Fee_PostingLeftOut): below the issue window's lines, and in the refusal when no one is left.

#include "controls/Unit_UiHelpers.h"
#include "posting/Unit_Acc_PostingRun.h"
#include "posting/Unit_Acc_PostingWindow.h"
#include "posting/Unit_Fee_PostingData.h"

#include <QDialog>
#include <QJsonArray>

class DataSet;
class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLabel;
class QListWidget;
class QPushButton;
class TMyDBGrid;

const PostingModule &fFeePostingModule();

// The issue window ("صدور سند حسابداري") over the chosen payroll documents.
class TForm_Fee_Accounting : public TForm_Acc_Posting
{
    Q_OBJECT

public:
    TForm_Fee_Accounting(const QJsonArray &documents, const QString &date, QWidget *parent = nullptr);
    QCheckBox *CheckBox_Merge;
    // The persons the last build left out and why, listed below the lines.
    QLabel *Label_LeftOut;
    QListWidget *List_LeftOut;
    const QStringList &fLeftOut() const { return vLeftOut; }

protected:
    PostingTotals fBuildLines() override;

private:
    QJsonArray vDocuments;
    QStringList vLeftOut;
};

// The payroll documents of the fiscal year, new or posted ("صدور سند حسابداري").
class TForm_Fee_Document : public QDialog
{
    Q_OBJECT

public:
    explicit TForm_Fee_Document(QWidget *parent = nullptr);
    ~TForm_Fee_Document() override;

    QButtonGroup *RadioGroup_Kind;
    DataSet *ADO_Document;
    TMyDBGrid *MyDBGrid_Document;
    QPushButton *BitBtn_Ok;
    QPushButton *BitBtn_Delete;
    QPushButton *BitBtn_ShowDocument;

    bool fNewDocuments() const;
    void pReadList();
    void AclOkExecute();
    void AclDeleteExecute();
    void AclShowDocumentExecute();

private:
    void pEnableActions();
};

// The Moein accounts of each salary item per employment type and insurance kind
// ("ارتباط عوامل حقوقي با کدهاي معين").
class TForm_Fee_OperatorMoein : public QDialog
{
    Q_OBJECT

public:
    explicit TForm_Fee_OperatorMoein(QWidget *parent = nullptr);

    QComboBox *ComboBox_Employee;
    QComboBox *ComboBox_Insurance;
    QComboBox *ComboBox_Filter;
    DataSet *ADO_Items;
    TMyDBGrid *MyDBGrid_Items;
    NavigationActions vMoves; // the moves in the items, closed while their links are edited
    // The ordered lists of kinds 0 (production), 1 (service), 2 (administrative).
    QListWidget *List_Moein[3];
    QComboBox *ComboBox_AddMoein[3];
    // The single debit (4) and credit (5) Moein of payments outside the work record.
    QComboBox *ComboBox_Moein4;
    QComboBox *ComboBox_Moein5;
    QPushButton *BitBtn_Edit;
    QPushButton *BitBtn_Ok;
    QPushButton *BitBtn_Undo;
    QPushButton *BitBtn_Copy;
    QPushButton *BitBtn_Paste;

    void pReadItems();
    void pFetch();
    void AclEditExecute();
    bool AclOkExecute();
    void AclUndoExecute();
    void AclCopyExecute();
    void AclPasteExecute();
    // The pair's items with a link of each cost-centre kind, one row an item: the lowest Moein of each
    // kind and its name (the print "Rep_Fee_OperatorMoein").
    DataSet *ADO_Report;
    void pReadReport();

private:
    void pLock(bool locked);
    QVariant vCopyEmployee;
    QVariant vCopyInsurance;
    bool vLocked = true;
};

void pRegisterPayrollPostingForms();
