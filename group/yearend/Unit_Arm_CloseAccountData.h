#pragma once

// The data layer of the group ledger's closing of profit-and-loss accounts (Unit_Arm_CloseAccount): the
// group's open balances in the head company's chart, the notes that stop a closing, a user's new step row
// and the delete of an issued voucher. Each function throws SqlError. The voucher itself is issued by
// dbo.SP_Arm_CloseAccount through the group's voucher save, which holds its rules and rights.

#include "vouchers/Unit_Acc_CloseAccount.h"

// What a closing covers: the period, the branch and the three kinds of account (TypeAccount) it closes.
struct ArmCloseScope
{
    QString start, end;
    int branch = 0;
    int typeAcc1 = 1, typeAcc2 = 1, typeAcc3 = 1;
};
// The group's accounts with a balance in the scope (dbo.Fun_Arm_CloseBalances: members' lines through
// RefMasterCompany/RefMasterKey by dbo.Fun_Arm_StandardLines), by Moein, detail, cost centre and project.
QList<CloseBalanceRow> fArmCloseBalances(const ArmCloseScope &scope);
// Whether a note voucher lies in the scope (dbo.Fun_Arm_CloseHasNotes).
bool fArmCloseHasNotes(const ArmCloseScope &scope);
// A new step row of the session's user (each user's own drafts; the server keeps the others' from it),
// in the caller's transaction: its key.
int fArmNewCloseStep(int indexType);
// The issued voucher deleted through the group's delete, in the caller's transaction.
void pArmDeleteCloseVoucher(int voucher);
