#pragma once

// The quantity and amount report's amounts (TForm_Bud_ReportDynamic, "گزارشات مقداری ریالی بودجه"): the
// budget against the ledger (dbo.SP_Bud_CompareReport) per combination of the fields ticked, with the
// approved budget, the amendment, the actual figure and the actual as a percentage of the approved budget
// (the ratio of the sums) of every fiscal year beside each other; the rows to a workbook.

#include "data/DataSet.h"
#include "forms/FormBase.h"

class QListWidget;
class TMyDBGrid;

class TForm_Bud_ReportDynamic : public TFormBase
{
    Q_OBJECT

public:
    explicit TForm_Bud_ReportDynamic(QWidget *parent = nullptr);

    // Runs the report for the fields ticked; false (told) when none is or the server refused.
    bool pRun();

    QListWidget *CheckListBox_Fields;
    TMyDBGrid *MyDBGrid_Report;
    DataSet ADO_Report;
};
