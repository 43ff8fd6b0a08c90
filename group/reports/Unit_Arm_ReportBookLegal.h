#pragma once

// The group ledger's legal books ("گزارشات دفتر قانوني", right 497): the accounting ledger's window over
// the group's summary vouchers, the rows from dbo.Fun_Arm_BookLegal (members' lines in the company's chart
// through their links; a line without a link stays in the books as a fault account).

#include "ledger/Unit_Acc_BookLegal.h"

class TForm_Arm_ReportBookLegal : public TForm_Acc_ReportBookLegal
{
    Q_OBJECT

public:
    explicit TForm_Arm_ReportBookLegal(QWidget *parent = nullptr);
};
