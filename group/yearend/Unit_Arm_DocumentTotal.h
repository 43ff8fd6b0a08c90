#pragma once

// The group ledger's summary vouchers of the session's company and year (Tbl_Arm_DocumentTotal): the
// accounting ledger's list window over them, printed with its list template; deleted by
// dbo.SP_Arm_DeleteDocumentTotal (right 496), the chosen rows or none.

#include "vouchers/Unit_Acc_DocumentTotal.h"

class TForm_Arm_DocumentTotal : public TForm_Acc_DocumentTotal
{
    Q_OBJECT

public:
    explicit TForm_Arm_DocumentTotal(QWidget *parent = nullptr);

    void AclDeleteExecute() override;
    // Issuing and viewing the group's summary vouchers are not this window's.
    void AclNewExecute() override {}
    void AclViewExecute() override {}
};
