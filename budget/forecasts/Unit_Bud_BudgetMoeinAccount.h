#pragma once

// The posting accounts of the budget's sale and purchase forecasts (TForm_Bud_BudgetMoeinAccount): for the
// standard period chosen, rows of goods or services with the budget Moeins a sale and a purchase debit and
// credit; a period's rows can be replaced by another period's (dbo.Sp_Bud_CopyBudgetMoeinAccount). The
// accounts are the company's Moeins, held so by the table's foreign keys.

#include "data/DataSet.h"
#include "forecasts/Unit_Bud_BudgetMoeinAccountData.h"
#include "forms/FormBase.h"

#include <QComboBox>

// New, change and delete of the posting rows, what they cover and the copy of a period's.
static constexpr int RightPostingAccounts = 7045;

class QCheckBox;
class QLabel;
class QTreeView;
class TMyDBGrid;
class TreeModel;

// An account column of a posting row, its page and its role.
struct BudPostingAccount
{
    const char *column;
    bool sale;
    bool debit;
    const char *role;
};
const QList<BudPostingAccount> &fBudPostingAccounts();

class TForm_Bud_BudgetMoeinAccount : public TFormBase
{
    Q_OBJECT
public:
    explicit TForm_Bud_BudgetMoeinAccount(QWidget *parent = nullptr);
    ~TForm_Bud_BudgetMoeinAccount() override;
    DataSet *ADO_BudgetMoeinAccount;
    TMyDBGrid *MyDBGrid_Sale, *MyDBGrid_Buy;
    QComboBox *ComboBox_Period, *ComboBox_CopyFrom, *ComboBox_Kind;
    QHash<QString, QComboBox *> vAccounts; // by column
    QAction *AclCopy;
    QAction *AclSelectObjects; // "تخصیص کالا"
    QAction *AclGroups;        // "گروه کالا"
    int fPeriod() const;
    void pChoosePeriod();
    void AclCopyExecute();

protected:
    void AclNewExecute() override;
    void AclFetchExecute() override;
    void AclClearExecute() override;
    void pSave() override;
    void pDelete() override;
    QVariantList fSavedKey() const override;
    void pReadList() override;

private:
    int vRecNo = 0;
};

// The goods or services one posting row covers (vRefRecNo, vKindOfService): moved between the available
// and the chosen list, saved together (dbo.SP_Bud_SaveSelectObject).
class TForm_Bud_SelectBudgetMoeinObjects : public TFormBase
{
    Q_OBJECT
public:
    explicit TForm_Bud_SelectBudgetMoeinObjects(QWidget *parent = nullptr);
    ~TForm_Bud_SelectBudgetMoeinObjects() override;
    void pManageForm(int refRecNo, BudKindOfService kindOfService);
    DataSet *ADO_Available, *ADO_Chosen;
    TMyDBGrid *MyDBGrid_Available, *MyDBGrid_Chosen;
    QAction *AclAddChosen, *AclAddAll, *AclRemoveChosen, *AclRemoveAll, *AclSave;
    QAction *AclRestore; // "لغو": the lists as stored again, the moves since dropped
    QLabel *Label_Available, *Label_Chosen;
    int vRefRecNo = 0;
    BudKindOfService vKindOfService = BudKindOfService::Goods;
    QList<int> vChosen;
    QVariant vVersion; // the row's, read before what it covers
    void pMove(bool add, bool all);
    void AclSaveExecute();

private:
    void pRead();
};

// The item groups one posting row (vRefRecNo, of the period vRNPeriod) covers: a group at the bottom of the
// item tree, or the bottom groups of a branch (all, or those without a Moein in the period), stored by
// dbo.SP_Bud_SaveCellarKindGroup; the list shows the row's groups, and delete takes the current one off.
class TForm_Bud_CellarKindMoein : public TFormBase
{
    Q_OBJECT
public:
    explicit TForm_Bud_CellarKindMoein(QWidget *parent = nullptr);
    ~TForm_Bud_CellarKindMoein() override;
    void pManageForm(int rnPeriod, int refRecNo);
    TreeModel *Model;
    QTreeView *TreeView;
    QCheckBox *CheckBox_All, *CheckBox_NoMoein;
    DataSet *ADO_Groups;
    TMyDBGrid *MyDBGrid_Groups;
    int vRNPeriod = 0;
    int vRefRecNo = 0;
    int fSelectedGroup() const;

protected:
    void AclOkExecute() override;
    void AclUndoExecute() override;
    void pDelete() override;
    void pReadList() override;
};
