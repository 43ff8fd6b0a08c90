#pragma once

// The step window of a sale process ("عمليات فرآيند"): the order of its steps and the status operations
// each offers (confirm, void, close). The changes stay in the window until OK writes them all at once
// (Sal.SP_SaveProcessSteps, right 3078); a process named by sale documents shows them read-only. A step
// whose form is a sale or return invoice never offers close: its box is off and locked, and the server
// clears it whoever writes it.

#include "data/DataSet.h"
#include "forms/FormBase.h"

class QLabel;
class QStandardItemModel;
class QTableView;

class TForm_Sal_ProcessPriority : public TFormBase
{
    Q_OBJECT

public:
    explicit TForm_Sal_ProcessPriority(QWidget *parent = nullptr);

    QLabel *Label_Process;
    QTableView *MyDBGrid_Priority;
    QStandardItemModel *ADO_Process;
    QAction *AclOrderUp;
    QAction *AclOrderDown;

    // Shows the steps of the process in priority order, renumbered 1..n.
    void pManageForm(int process, const QString &title);
    // Moves the current step one place up (-1) or down (+1); the cursor stays on it.
    void pPriority(int direction);
    // The steps as "form:conf:cancel:finish" in the shown order.
    QStringList fSteps() const;
    bool fReadOnly() const { return vReadOnly; }

    enum Column
    {
        ColPriority,
        ColForm,
        ColConf,
        ColCancel,
        ColFinish
    };

protected:
    void AclOkExecute() override;

private:
    void CADO_Process();
    void pSetPriority();
    // Makes the step of the row current and selected.
    void pSelectStep(int row);
    int vProcess = 0;
    // The version read with what the window shows: its save sends it back.
    QVariant vVersion;
    bool vReadOnly = false;
};
