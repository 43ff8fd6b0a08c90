#pragma once

// Sale agents and commission periods. The agents window lists the company's agents, each a person or a
// company of the detail accounts, and saves them through Sal.SP_SaveSeller / Sal.SP_DeleteSeller; the
// period window keeps the periods, and opens for the current one its conditions, its agents and its
// factors, each saved whole by its server function. The server holds every rule (patch 1840).

#include "Unit_Clr_ListForm.h"
#include "forms/Unit_Main_Filter.h"

class QCheckBox;
class QComboBox;
class QListWidget;
class QTableWidget;
class QTreeWidget;
class QTreeWidgetItem;
class TMyEdit;

class TForm_Sal_DefineSeller : public TForm_Clr_List
{
    Q_OBJECT

public:
    explicit TForm_Sal_DefineSeller(QWidget *parent = nullptr);
    ~TForm_Sal_DefineSeller() override;

    TMyEdit *MyEdit_SellerCode;
    TMyEdit *MyEdit_Name;
    TMyEdit *MyEdit_NameEN;
    TMyEdit *MyEdit_NationalCode;
    TMyEdit *MyEdit_EconomicCode;
    QComboBox *ComboBox_Kind;
    QCheckBox *CheckBox_IsActive;
    QAction *AclSelectFormal;
    QAction *AclBaseInfo;
    QAction *AclExportTo;
    QAction *AclFilter;

    // The person (2) or company (3) chosen, its key, and the codes taken from its record.
    int vStateFormal = 0;
    int vRefFormal = 0;
    bool vLockNational = false;
    bool vLockEconomic = false;
    // The agent is in use: only its active flag opens.
    bool vLockBox = false;

    void AclSelectFormalExecute();
    void AclBaseInfoExecute();
    // The list with each agent's supplementary information, to a workbook, as the search narrows it.
    void AclExportToExecute();
    // Advanced search over the agents and their supplementary rows; the list and the export follow it.
    void AclFilterExecute();
    TForm_Main_Filter &fFilterDialog();
    // Sets the chosen person or company with the codes of its record.
    void pSetFormal(int kind, int recNo);

protected:
    void AclSearchExecute() override;
    void AclNewExecute() override;
    void AclEditExecute() override;
    bool fErrorInsert() override;
    bool fInUse() override;
    void pSave() override;
    void pDelete() override;
    QVariantList fSavedKey() const override;
    void pReadList() override;

private:
    void pOpenEditors();
    // The agents the search keeps, as a condition on s.RecNo with its bound values; empty without one.
    QString fFilterCondition(QVariantList &values) const;
    int vSavedKey = 0;
    TForm_Main_Filter *Form_Filter = nullptr;
    FilterClause vFilter;
};

class TForm_Sal_DefineCommission : public TForm_Clr_List
{
    Q_OBJECT

public:
    explicit TForm_Sal_DefineCommission(QWidget *parent = nullptr);
    ~TForm_Sal_DefineCommission() override;

    TMyEdit *MyEdit_CourseName;
    TMyEdit *MyEdit_StartDate;
    TMyEdit *MyEdit_EndDate;
    QCheckBox *CheckBox_IsActive;
    QCheckBox *CheckBox_IsReSale;
    QCheckBox *CheckBox_IsInterim;
    QCheckBox *CheckBox_IsSeconder;
    QComboBox *ComboBox_Period;
    QComboBox *ComboBox_Operation;
    QComboBox *ComboBox_Calculation;
    QAction *AclConditionCommission;
    QAction *AclSellerCommission;
    QAction *AclBelong;
    // The period had conditions, agents or factors when its edit began: only the active flag opens.
    bool vLinked = false;

    void AclConditionCommissionExecute();
    void AclSellerCommissionExecute();
    void AclBelongExecute();

protected:
    void AclSearchExecute() override;
    void AclNewExecute() override;
    void AclEditExecute() override;
    bool fErrorInsert() override;
    bool fInUse() override;
};

// The agents of a period: the company's agents not chosen at the right, the chosen ones at the left.
class TForm_Sal_SellerCommission : public TFormBase
{
    Q_OBJECT

public:
    TForm_Sal_SellerCommission(int period, const QString &title, QWidget *parent = nullptr);

    QListWidget *ListBox_All;
    QListWidget *ListBox_Chosen;
    QAction *AclSelectOne;
    QAction *AclSelectAll;
    QAction *AclDeSelectOne;
    QAction *AclDeSelectAll;

protected:
    void AclEditExecute() override;
    void AclOkExecute() override;
    void AclUndoExecute() override;

private:
    void pLoad();
    void pMove(QListWidget *from, QListWidget *to, bool all);
    int vPeriod;
};

// The sale factors of a period: additions and deductions, ticked when they count.
class TForm_Sal_BelongCommission : public TFormBase
{
    Q_OBJECT

public:
    explicit TForm_Sal_BelongCommission(int period, QWidget *parent = nullptr);

    QListWidget *CheckListBox_Add;
    QListWidget *CheckListBox_Sub;

protected:
    void AclEditExecute() override;
    void AclOkExecute() override;
    void AclUndoExecute() override;

private:
    void pLoad();
    int vPeriod;
};

// The conditions of a period, edited as rows and saved whole by Sal.SP_ConditionCommission. The filters are
// chosen in pick lists; range and rate are typed.
class TForm_Sal_ConditionCommission : public TFormBase
{
    Q_OBJECT

public:
    TForm_Sal_ConditionCommission(int period, int calculation, const QString &title, int operation,
                                  int timeBasis, QWidget *parent = nullptr);

    QTableWidget *Grid_Condition;
    QAction *AclAdd;
    QAction *AclDel;
    QAction *AclShowList;
    QAction *AclDelCell;
    // Opened from the calculation details: browsing only.
    void pReadOnly();

    // The grid's columns.
    enum Column
    {
        ColRow,
        ColSaleCenter,
        ColDeliverySite,
        ColCity,
        ColProcess,
        ColSaleMethod,
        ColGroupCustomer,
        ColCustomer,
        ColGroupObject,
        ColObject,
        ColScruple,
        ColLow,
        ColHigh,
        ColObjectA,
        ColScrupleA,
        ColAmount,
        ColCount
    };

protected:
    void AclEditExecute() override;
    void AclDeleteExecute() override;
    void AclOkExecute() override;
    void AclUndoExecute() override;

private:
    void pLoad();
    void pAddRow();
    bool fCalculated() const;
    int vPeriod;
    int vCalculation;
    bool vReadOnly = false;
};

// The agents of one customer as a tree of main agents and sub-agents (Sal.Tbl_SellerCustomer, written under
// rights 4077-4079; the server writes each node's path and keeps a node with children).
class TForm_Sal_SellerCustomer : public TFormBase
{
    Q_OBJECT

public:
    explicit TForm_Sal_SellerCustomer(QWidget *parent = nullptr);

    void pManagerForm(int customer, const QString &name);
    // Selects the agents whose name holds the text (bound, with % and _ taken literally); false when none.
    bool fFind(const QString &text);
    void pFindNext(int step);

    QTreeWidget *TreeView;
    TMyEdit *MyEdit_SellerCode;
    TMyEdit *MyEdit_SellerName;
    TMyEdit *MyEdit_Search;
    QAction *AclNewSec;
    QAction *AclSelectSeller;

    int vRefCustomer = 0;
    int vRecNo = 0;
    int vRNChild = 0;

protected:
    void AclNewExecute() override;
    void AclEditExecute() override;
    void AclDeleteExecute() override;
    void AclOkExecute() override;
    void AclUndoExecute() override;

private:
    void pLoad(int select = 0);
    void pSelectSeller();
    void pBrowse();
    void pStartEdit(bool isNew, int parent);
    QTreeWidgetItem *fNode(int recNo) const;
    QList<int> vFound;
    int vFoundAt = -1;
    bool vAdding = false;
};

void pRegisterSalAgentForms();
