#pragma once

// Checking and making definitive the group ledger's vouchers: the accounting ledger's review windows over
// the group's vouchers of the year (the company and its direct members, what the user's read policy lets
// it see), their lines in the head company's chart, each step one call of the group's server function
// (dbo.SP_Arm_CheckDocuments, dbo.SP_Arm_DefiniteDocuments), which holds the rules and rights.

#include "vouchers/Unit_Acc_DocumentDefinite.h"
#include "yearend/Unit_Arm_DocumentCheckingData.h"

// Making definitive and taking it back (checking's 461 and 462 are asked by the accounting review window).
static constexpr int RightDefiniteVouchers = 464;
static constexpr int RightUndefiniteVouchers = 465;

class TForm_Arm_DocumentChecking : public TForm_Acc_DocumentChecking
{
    Q_OBJECT

public:
    explicit TForm_Arm_DocumentChecking(QWidget *parent = nullptr);

protected:
    CheckResult fChange(bool checked, bool run) override;
    void AclPrintExecute() override;
};

class TForm_Arm_DocumentDefinite : public TForm_Acc_DocumentDefinite
{
    Q_OBJECT

public:
    explicit TForm_Arm_DocumentDefinite(QWidget *parent = nullptr);

protected:
    // The server says whether vouchers go with the one in hand: the question comes after its answer.
    void pChange(bool definite) override;
    void AclPrintExecute() override;
};

// The group voucher print of the listed voucher, for the group's review windows.
void pPrintGroupVoucher(QWidget *parent, const QVariant &advertNo);
