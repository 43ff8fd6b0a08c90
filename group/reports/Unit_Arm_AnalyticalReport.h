#pragma once

// The group ledger's analytical report ("تراز آزمایشی", right 11024): the accounting ledger's window over
// the group's lines of the company and its direct members in the company's chart (dbo.SP_Acc_AnalyticalReport
// with p_group; a member's line without a link on a fault row of its own), and the group's statement of
// sales file and its error list (dbo.Fun_Arm_ReportTask).

#include "ledger/Unit_Acc_AnalyticalReport.h"

class TForm_Arm_AnalyticalReport : public TForm_Acc_AnalyticalReport
{
    Q_OBJECT

public:
    explicit TForm_Arm_AnalyticalReport(QWidget *parent = nullptr);
};
