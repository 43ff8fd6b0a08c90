#pragma once

// Closing of profit-and-loss accounts (vIndexType 1) and, in the descendant TForm_Acc_ConvertMoein,
// conversion of Moein accounts (2): the accounts with a balance in the filter's dates are listed as a tree
// (Moein, detail account, cost centre, project); the user moves the Moeins to close into the second tree,
// names the intermediary account on a setting row and issues the voucher, which dbo.SP_Acc_CloseAccount
// writes in one transaction. The issued vouchers are listed on the first tab, where an unchecked one can be
// deleted or viewed.

#include "forms/FormBase.h"
#include "vouchers/Unit_Acc_CloseAccountData.h"

class DataSet;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QTimer;
class QTreeWidget;
class TMyDBGrid;
class TMyEdit;

class TForm_Acc_CloseAccount : public TFormBase
{
    Q_OBJECT

public:
    explicit TForm_Acc_CloseAccount(QWidget *parent = nullptr);
    ~TForm_Acc_CloseAccount() override;

    // The tool (1 closing, 2 conversion) and the three group types whose accounts are listed.
    void pManagerForm(int vIndex, int vTypeAccount1, int vTypeAccount2, int vTypeAccount3);

    TMyEdit *MyEdit_SDate;
    TMyEdit *MyEdit_EDate;
    QComboBox *DBLookup_Arm;
    QPushButton *BitBtn_ApplicatorFilter;
    QLabel *Label_Alarm;
    QTabWidget *PageControl;
    DataSet *ADO_ListDocuments;
    TMyDBGrid *DBGridEh1;
    QTreeWidget *TreeView_ListMoein;
    QTreeWidget *TreeView_SelectMoein;
    QLabel *StaticText_ListMoein;
    QLabel *StaticText_SelectMoein;
    TMyEdit *MyEdit_Des;
    QLineEdit *Edit_Moein;
    QLineEdit *Edit_Formal;
    QLineEdit *Edit_CostCenter;
    QLineEdit *Edit_Project;
    QAction *AclAddItem;
    QAction *AclDeleteItem;
    QAction *AclAddAll;
    QAction *AclDellAll;
    QAction *AclShowDocument;

protected:
    void showEvent(QShowEvent *event) override;
    void AclNewExecute() override;
    void AclEditExecute() override;
    void AclOkExecute() override;
    void AclUndoExecute() override;
    void AclDeleteExecute() override;
    void AclSearchExecute() override;

    int vIndexType = 1;
    int vTypeAcc1 = 1;
    int vTypeAcc2 = 1;
    int vTypeAcc3 = 1;

    // The ledger the window closes: its setting rows, voucher headers and the function that issues.
    QString vStepTable = QStringLiteral("Tbl_Acc_CloseAccount");
    QString vHeadTable = QStringLiteral("Tbl_Acc_HeadDocumentAccounting");
    QString vCloseFunction = QStringLiteral("dbo.SP_Acc_CloseAccount");
    // The closing's rights of new, edit and delete; whether the user may drop the open drafts (a right of
    // the kind).
    virtual void pSetClosingRights();
    virtual bool fMayDropDrafts() const;
    // The accounts with a balance in the filter as the tree's rows (Moein code and key, detail, cost
    // centre and project codes); whether a note stops the listing.
    virtual void pListBalances();
    virtual bool fCheckDocuments();
    // A new setting row of the user; its key.
    virtual int pInsertSetting();
    // The issued voucher deleted (in the caller's transaction) and shown.
    virtual void pDeleteIssued(int voucher);
    virtual void pShowIssued(int advertNo);
    // The tree of four levels (Moein, detail, cost centre, project) from rows a ledger's data unit read.
    void pListMoein(QTreeWidget *tree, const QList<CloseBalanceRow> &rows);
    int fArm() const;
    // The filter's period, branch and kinds of account.
    AccCloseScope fCloseScope() const;

private:
    void AclFormShowExecute();
    void pLockTools(bool browse);
    void pApplyFilter();
    bool fCheckDate();

    bool fMoveItem(QTreeWidget *from, QTreeWidget *to, bool showError);
    void pMoveAll(QTreeWidget *from, QTreeWidget *to);
    void pFetchName(QTreeWidget *tree, QLabel *label);
    void pDropSettingRows();
    void pOpenDocuments();
    void pReadSetting();
    void pChooseMoein();
    void pChooseDetail(int part);
    bool fErrorValue();
    void pAlarm(bool on);

    int vSetting = 0; // the setting row being edited
    QString vFormal;  // its Moein's tokens
    QTimer *Timer_Alarm;
};
