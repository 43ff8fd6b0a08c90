#pragma once

// Relocation of group-ledger vouchers within a day: the accounting ledger's relocation window over the note
// and temporary vouchers of the direct member companies in the year; the server's dbo.SP_Arm_SwapDaysNo
// exchanges two daily numbers under the group's numbering lock and refuses what has left the list since.

#include "vouchers/Unit_Acc_RelocationDocument.h"

class TForm_Arm_RelocationDocument : public TForm_Acc_RelocationDocument
{
    Q_OBJECT

public:
    explicit TForm_Arm_RelocationDocument(QWidget *parent = nullptr);

protected:
    void pMove(int step) override;
};
