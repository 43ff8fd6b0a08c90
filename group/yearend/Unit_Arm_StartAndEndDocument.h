#pragma once

// The group ledger's closing voucher of the year (tag 0) and opening voucher of the next (tag 1): the
// accounting ledger's dialog over the group's server objects. dbo.SP_Arm_StartAndEndDocument builds the
// voucher of the head company from the group's balances in its chart, in one transaction with the
// replacement of an earlier opening voucher; dbo.SP_Arm_CheckMoeinAndRelations lists the members' accounts
// without a standard link, which stop the closing voucher.

#include "vouchers/Unit_Acc_StartAndEndDocument.h"

class TForm_Arm_StartAndEndDocument : public TForm_Acc_StartAndEndDocument
{
    Q_OBJECT

public:
    explicit TForm_Arm_StartAndEndDocument(QWidget *parent = nullptr);
};
