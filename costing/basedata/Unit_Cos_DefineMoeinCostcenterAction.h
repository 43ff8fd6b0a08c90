#pragma once

// The behaviour of a station's cost accounts in a period (fixed, variable or mixed with its parts, the
// cost-factor type and the sharing basis), edited in the window's working lines (form code 8: the saved rows
// and the forecast accounts still without one) and saved, deleted and copied to another station by the
// server under rights of their own (7400 save, 7401 delete, 7402 copy). The budget's twin keeps its budget
// accounts' behaviour at a budget station in the same store (its lines window 24).
// A line a station allocation uses (by the line's period, station, type and basis against the allocation's
// header or chosen factors) is deleted by no writer (dbo.Trg_Cos_CostFactorsBehaviorInSharing over
// dbo.Fun_Cos_BehaviorInSharing); the window refuses it before its question. «حذف همه» deletes the station's
// rows of the period. No print: the behaviour shares the types' unshipped template.

#include "common/Unit_Cos_StationLines.h"

#include <functional>

class QComboBox;

class TForm_Cos_DefineMoeinCostcenterAction : public TForm_Cos_StationLines
{
    Q_OBJECT

public:
    explicit TForm_Cos_DefineMoeinCostcenterAction(QWidget *parent = nullptr);

    // Adds working lines for the accounts (Tbl_Acc_DefineMoein keys).
    void pAddAccounts(const QList<int> &accounts);
    // Sets the behaviour of the current line (0 fixed, 1 variable, 2 mixed) with its percentages.
    void pSetBehaviour(int index, double fix = 0, double variable = 0);
    void pSetType(int type);

    int vCopyPeriod = 0;
    int vCopyStation = 0;
    QComboBox *ComboBox_Behaviour;
    QComboBox *ComboBox_Type;

protected:
    // budget: the budget's window (budget accounts, its own lines, the save's budget flag).
    TForm_Cos_DefineMoeinCostcenterAction(QWidget *parent, bool budget);
    // What the account picker of New adds to its condition (the budget's account filter).
    virtual QString fAccountCondition(QVariantList &values) const;
    // Runs apply on every line, or on the lines not saved yet, keeping the current line.
    void pForEachLine(bool unsavedOnly, const std::function<void()> &apply);

    const bool vBudget;
    QAction *AclCopy, *AclTransfer;

    void showEvent(QShowEvent *event) override;
    void AclNewExecute() override;
    void pSaveLines() override;
    void pBeforeSave() override;
    bool fInUse() override;

private:
    void pApplyToLines(bool type);
    // The accounts the window's lines name: the chart's or the budget's (a name of the code, never typed).
    QString fAccountTable() const;
    // Brings the parts of every mixed line to a whole (pCosMixedPercents).
    void pCorrectMixed();
    void pCopy();
    void pTransfer();
    bool vCorrecting = false;
};
