#pragma once

// The behaviour of a station's cost accounts in a period (fixed, variable or mixed with its parts, the
// cost-factor type and the sharing basis), edited in the window's working lines (form code 8: the saved rows
// and the forecast accounts still without one) and saved, deleted and copied to another station by the
// server under rights of their own (7400 save, 7401 delete, 7402 copy).

#include "common/Unit_Cos_StationLines.h"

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
    void showEvent(QShowEvent *event) override;
    void AclNewExecute() override;
    void pSaveLines() override;
    void pBeforeSave() override;

private:
    void pApplyToLines(bool type);
    // Brings the parts of every mixed line to a whole (pCosMixedPercents).
    void pCorrectMixed();
    void pCopy();
    void pTransfer();
    bool vCorrecting = false;
};
