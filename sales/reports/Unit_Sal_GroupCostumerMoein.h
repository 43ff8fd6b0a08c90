#pragma once

// The ledgers whose voucher lines the trading parties' account report reads, chosen per company: the
// company's ledgers not chosen yet on the right, the chosen ones on the left; each ">" and "<" writes at once
// through Sal.SP_SaveGroupMoein.

#include "forms/FormBase.h"

class QPushButton;
class TMyDBGrid;

class TForm_Sal_GroupCostumerMoein : public TFormBase
{
    Q_OBJECT

public:
    explicit TForm_Sal_GroupCostumerMoein(QWidget *parent = nullptr);
    ~TForm_Sal_GroupCostumerMoein() override;

    // Reads both lists again.
    void ViewListMoein();
    // The current ledger of the right list chosen, the current one of the left list removed.
    void BitBtn_AddClick();
    void BitBtn_DeleteClick();
    void pLockLists(bool locked);

    DataSet *ADO_ListMoein;
    DataSet *ADO_SelectedMoein;
    TMyDBGrid *MyDBGrid_ListMoein;
    TMyDBGrid *MyDBGrid_SelectedMoein;
    QPushButton *BitBtn_Add;
    QPushButton *BitBtn_Delete;

protected:
    void showEvent(QShowEvent *event) override;
    void AclEditExecute() override;
    void AclOkExecute() override;

private:
    void pSave(int moein, bool add);
};

// The account report's windows.
void pRegisterSalPartyAccountForms();
