#pragma once

// One group-ledger voucher of the session's company shown without any means of changing it: the ledger's
// own viewer over the group's header view and tables (whose read policies decide what the reader sees),
// printed by the group's voucher print. Other group windows open it by reference number and fiscal year.

#include "vouchers/Unit_Acc_ShowDocument.h"

class TForm_Arm_ShowDocument : public TForm_Acc_ShowDocument
{
    Q_OBJECT

public:
    explicit TForm_Arm_ShowDocument(QWidget *parent = nullptr);

protected:
    void pPrintVoucher(const QString &fiscalYear, int advertNo) override;
};

// The viewer on that group voucher, modal.
void pShowGroupVoucher(const QString &fiscalYear, int advertNo, QWidget *parent = nullptr, int row = 1);
