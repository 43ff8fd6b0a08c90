#pragma once

// The detail codes of the warehouses: the warehouses that hold a kind, each with its detail code, which an
// accountant changes (right 417) while no voucher carries it. The server's Clr.SP_SetCellarFormal writes
// the code under the detail accounts' rules; the warehouses themselves come from the warehouse window.

#include "chart/Unit_Acc_FormalCodeForm.h"

class TForm_Clr_FormalCellar : public TForm_Acc_FormalCodeForm
{
    Q_OBJECT

public:
    explicit TForm_Clr_FormalCellar(QWidget *parent = nullptr);

    QAction *AclNewCellar;

    void AclNewCellarExecute();

protected:
    bool fErrorInsert() override;
    void pSave() override;
    void pReadList() override;
};
