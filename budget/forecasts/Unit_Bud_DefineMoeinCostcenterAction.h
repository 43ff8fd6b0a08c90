#pragma once

// The cost behaviour of the budget accounts at a budget station in a standard period: costing's behaviour
// window over its own lines (window 24) and the budget's accounts, saved into costing's store with the
// budget flag. Besides costing's window: the budget station, the sharing basis in bulk, the account group
// and general account that narrow the account picker, the copy of a station's rows pasted as new rows of
// another, and the delete of the marked rows (together). The bulk basis changes only the lines not saved yet.
// A mixed behaviour's parts are made whole, as in costing's window: fixed 100 and variable 30 is 70 and 30.

#include "basedata/Unit_Cos_DefineMoeinCostcenterAction.h"

// New rows, and the change of saved ones.
static constexpr int RightNewBudgetBehaviour = 7043;
static constexpr int RightEditBudgetBehaviour = 512;

class BudAccountFilter;
class BudCostSelection;

// "تعيين نوع رفتار هزينه"
class TForm_Bud_DefineMoeinCostcenterAction : public TForm_Cos_DefineMoeinCostcenterAction
{
    Q_OBJECT

public:
    explicit TForm_Bud_DefineMoeinCostcenterAction(QWidget *parent = nullptr);
    ~TForm_Bud_DefineMoeinCostcenterAction() override;

    void pSetBasis(int basis);
    // Copy mode keeps the station and period shown; paste mode (while editing) brings their rows as new ones.
    void pCopyOrPaste();
    void pDeleteMarked();

    BudCostSelection *Selection;
    BudAccountFilter *Filter;
    QComboBox *ComboBox_Basis;
    QAction *AclCopyPaste;
    int vRNStationCopy = 0;
    int vRNPeriodCopy = 0;
    bool vPasteMode = false;

protected:
    void showEvent(QShowEvent *event) override;
    // Edit opens an empty station too, for a paste into it.
    void AclEditExecute() override;
    void pPrepareFetch(CosFetch &fetch) override;
    QString fAccountCondition(QVariantList &values) const override;
};
