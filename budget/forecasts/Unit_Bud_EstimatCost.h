#pragma once

// The salary and overhead cost forecasts of a budget station for a standard period, per budget kind and
// branch, edited in the user's costing working lines (window 4 the salary lines, 7 the overhead rows) and
// saved by the server, which keeps their days (rights 402 new, 403 change, 404 delete). A monthly amount is
// the month's cost; the period total is the amount times the period's working months (a typed overhead
// total keeps, its months its shares).

#include "basedata/Unit_Cos_EstimatCostOverhead.h"
#include "common/Unit_Cos_StationLines.h"
#include "forecasts/Unit_Bud_EstimatCostData.h"

// The forecasts' rights: new rows, their change and their delete, held by the tables too.
static constexpr int RightNewForecast = 402;
static constexpr int RightEditForecast = 403;
static constexpr int RightDeleteForecast = 404;

class QLabel;
class QRadioButton;
class QToolBar;
class TFormBase;

// What both forecasts choose besides the period: the budget station, the branch (when the company budgets
// by branch) and the budget kind, put on the window's station bar.
class BudCostSelection : public QObject
{
    Q_OBJECT

public:
    // changed runs after each choice; editing tells whether the window is editing (no choice then); without
    // kindAndArm only the station is chosen.
    BudCostSelection(QWidget *form, QToolBar *bar, std::function<bool()> editing,
                     std::function<void()> changed, bool kindAndArm = true);

    void pSetStation(int station, const QString &name);
    void pSetArm(int arm, const QString &name);
    void pSetKind(BudgetKind kind);
    // The lines' fetch asks the kind and the branch.
    void pPrepare(CosFetch &fetch) const;
    // What is shown for the period: its station, kind and branch.
    BudCostForecastKey fKey(int period) const;

    int vStation = 0;
    int vGroupFormal = 0;
    int vArm = 0;
    BudgetKind vKind = BudgetKind::Approved;
    bool vArmBudget = false;
    QAction *AclSelectStation, *AclSelectArm;
    QLabel *Label_Station, *Label_Arm;
    QRadioButton *RadioButton_Standard, *RadioButton_Actual;

private:
    QWidget *vForm;
    std::function<bool()> vEditing;
    std::function<void()> vChanged;
};

// The account group "گروه حساب:" and general account "حساب کل:" that narrow a window's account picker,
// put on a bar; a group chosen clears the general account.
class BudAccountFilter : public QObject
{
    Q_OBJECT

public:
    BudAccountFilter(QWidget *form, QToolBar *bar);

    void pSetGroup(int group, const QString &name);
    void pSetTotal(int total, const QString &name);
    // The picker's added condition over Tbl_Bud_DefineMoein, its values appended.
    QString fCondition(QVariantList &values) const;

    int vRefGroup = 0;
    int vRefTotal = 0;
    QLabel *Label_Group, *Label_Total;

private:
    QWidget *vForm;
};

// The copy button of a copy and paste: "کپی", or "چسباندن" once something is copied.
void pBudPasteMode(QAction *action, bool &pasteMode, bool paste);

// What the cost forecasts' tools ask of their window.
struct BudCostToolHooks
{
    std::function<bool()> deleteDenied; // asks the delete right, told
    std::function<bool(const std::function<void()> &)> inTransaction;
    std::function<bool()> hasRows; // something shown to copy or delete
    std::function<void(const BudCostForecastKey &copy)>
        paste;                    // the copy's rows as new rows shown; throws SqlError
    std::function<void()> reshow; // the lines again after the bulk account
    std::function<bool()> reload; // after the delete of them all
    BudCostForecastForm form;     // whose saved rows "حذف همه" deletes
};

// The tools both cost forecasts put on their lines' bar: "کپی" of the selection shown (period, station, kind,
// branch) and "چسباندن" of it while editing, as new rows of the selection then shown that the save stores;
// "حذف همه" of the saved rows of the selection shown, together (right 404; a booked row stops it); and
// "تعیین معین :" with "اعمال", which sets after a question an account on every line as its account or (in the
// counter account's columns) its counter account.
class BudCostTools : public QObject
{
    Q_OBJECT

public:
    BudCostTools(TForm_Cos_StationLines *form, QToolBar *bar, BudCostSelection *selection,
                 BudCostToolHooks hooks);

    void pCopyOrPaste();
    void pDeleteAll();
    void pSetBulkAccount(int account);
    void pApplyBulkAccount(bool counter, bool account);

    int vBulkAccount = 0;
    QLabel *Label_BulkAccount;
    QAction *AclCopyPaste;
    bool vPasteMode = false;
    // Period, station, kind and branch of the copy.
    BudCostForecastKey vCopy;

private:
    TForm_Cos_StationLines *vForm;
    BudCostSelection *vSelection;
    BudCostToolHooks vHooks;
};

// The budget accounts a user picks for new lines: active ones, without those already in the window's lines
// nor those the station's saved forecast of the form uses in the period.
QList<int> fBudPickCostAccounts(QWidget *owner, int window, BudCostForecastForm form, int period, int station,
                                const BudAccountFilter *filter = nullptr);

// "پيش بيني هزينه هاي سربار"
class TForm_Bud_EstimatCostOverhead : public TForm_Cos_EstimatCostOverhead
{
    Q_OBJECT

public:
    explicit TForm_Bud_EstimatCostOverhead(QWidget *parent = nullptr);

    void pAddBudgetAccounts(const QList<int> &accounts);
    // The counter account of the current line (while editing).
    void pSetCounterAccount(int account);

    BudCostSelection *Selection;
    BudAccountFilter *Filter;
    BudCostTools *Tools;

protected:
    void AclNewExecute() override;
    void AclEditExecute() override;
    void pSaveLines() override;
    void pPrepareFetch(CosFetch &fetch) override;

private:
    void pPaste(const BudCostForecastKey &copy);
};

// "پيش بيني هزينه هاي حقوق ودستمزد"
class TForm_Bud_EstimatCosSalary : public TForm_Cos_StationLines
{
    Q_OBJECT

public:
    explicit TForm_Bud_EstimatCosSalary(QWidget *parent = nullptr);

    // The organisation row being edited: its unit and post (with the post's staff count).
    void pSetUnit(int unit, const QString &name);
    void pSetPost(int post, const QString &name, double people);
    // Lines of the budget accounts for the current organisation row; the counter account of the current line.
    void pAddBudgetAccounts(const QList<int> &accounts);
    void pSetCounterAccount(int account);

    BudCostSelection *Selection;
    BudAccountFilter *Filter;
    BudCostTools *Tools;
    DataSet ADO_Organization;
    TMyDBGrid *MyDBGrid_Organization;
    QLabel *Label_Sums;
    int vMonths = 0;

protected:
    void AclNewExecute() override;
    void AclEditExecute() override;
    void AclDeleteExecute() override;
    void pSaveLines() override;
    void pBeforeSave() override;
    void pAfterReload() override;
    void pPeriodChanged() override;
    void pPrepareFetch(CosFetch &fetch) override;

private:
    void pPaste(const BudCostForecastKey &copy);
    int fOrganizationKey() const;
    void pShowLines();
    void pShowSums();
    void pEditable(bool editable);
};
