#pragma once

// The group ledger's closing of profit-and-loss accounts: the accounting ledger's closing window over the
// group's steps (Tbl_Arm_CloseAccount, each user's own drafts) and the group's balances in the head
// company's chart, members' lines through their standard links (dbo.Fun_Arm_CloseBalances); the voucher
// is issued by dbo.SP_Arm_CloseAccount through the group's voucher save, deleted by the group's delete and
// shown in the group viewer. Rights 503 to 505 (Unit_Arm_CloseAccountData.h).

#include "vouchers/Unit_Acc_CloseAccount.h"

struct ArmCloseScope;

// New, edit and delete of a closing step.
static constexpr int RightCloseNew = 503;
static constexpr int RightCloseEdit = 504;
static constexpr int RightCloseDelete = 505;

class TForm_Arm_CloseAccount : public TForm_Acc_CloseAccount
{
    Q_OBJECT

public:
    explicit TForm_Arm_CloseAccount(QWidget *parent = nullptr);

protected:
    void pSetClosingRights() override;
    bool fMayDropDrafts() const override;
    void pListBalances() override;
    bool fCheckDocuments() override;
    int pInsertSetting() override;
    void pDeleteIssued(int voucher) override;
    void pShowIssued(int advertNo) override;

private:
    // The filter's period, branch and kinds of account.
    ArmCloseScope fScope() const;
};
