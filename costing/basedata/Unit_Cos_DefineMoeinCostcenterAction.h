#pragma once

// The behaviour of a station's cost accounts in a period (fixed, variable or mixed with its parts, the
// cost-factor type and the sharing basis), edited in the window's working lines (form code 8: the saved rows
// and the forecast accounts still without one) and saved, deleted and copied to another station by the
// server under rights of their own (7400 save, 7401 delete, 7402 copy).

#include "data/DataSet.h"
#include "forms/FormBase.h"

class QComboBox;
class QLabel;
class TMyDBGrid;

class TForm_Cos_DefineMoeinCostcenterAction : public TFormBase
{
    Q_OBJECT

public:
    static constexpr int Window = 8;

    explicit TForm_Cos_DefineMoeinCostcenterAction(QWidget *parent = nullptr);
    ~TForm_Cos_DefineMoeinCostcenterAction() override;

    void pSetPeriod(int period, const QString &name);
    void pSetStation(int station, const QString &name);
    bool fReload();
    // Adds working lines for the accounts (Tbl_Acc_DefineMoein keys).
    void pAddAccounts(const QList<int> &accounts);
    // Sets the behaviour of the current line (0 fixed, 1 variable, 2 mixed) with its percentages.
    void pSetBehaviour(int index, double fix = 0, double variable = 0);
    void pSetType(int type);

    int vRNPeriod = 0;
    int vRNStation = 0;
    int vCopyPeriod = 0;
    int vCopyStation = 0;
    QLabel *Label_Period;
    QLabel *Label_Caption;
    QLabel *Label_Station;
    QComboBox *ComboBox_Behaviour;
    QComboBox *ComboBox_Type;
    TMyDBGrid *MyDBGrid_Lines;
    DataSet ADO_TempOperation;

protected:
    void showEvent(QShowEvent *event) override;
    void AclNewExecute() override;
    void AclEditExecute() override;
    void AclOkExecute() override;
    void AclUndoExecute() override;
    void AclDeleteExecute() override;

private:
    void pApplyToLines(bool type);
    // Brings the parts of every mixed line to a whole (pCosMixedPercents).
    void pCorrectMixed();
    void pCopy();
    void pTransfer();
    bool vShown = false;
    bool vCorrecting = false;
};
