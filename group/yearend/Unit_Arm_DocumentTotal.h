#pragma once

// The group ledger's summary vouchers of the session's company and year (Tbl_Arm_DocumentTotal): the
// accounting ledger's list, issue and view windows over them (fArmSummaryLedger), printed with its
// templates; issued by dbo.SP_Arm_IssueDocumentTotal over the group's definite vouchers, their lines
// from dbo.Fun_Arm_BookLegal, deleted by dbo.SP_Arm_DeleteDocumentTotal (right 496), the chosen rows or
// none.

#include "vouchers/Unit_Acc_DocumentTotal.h"

// Deleting summary vouchers.
static constexpr int RightDeleteSummaries = 496;

class TForm_Arm_DocumentTotal : public TForm_Acc_DocumentTotal
{
    Q_OBJECT

public:
    explicit TForm_Arm_DocumentTotal(QWidget *parent = nullptr);

    void AclDeleteExecute() override;
};

const TSummaryLedger &fArmSummaryLedger();
