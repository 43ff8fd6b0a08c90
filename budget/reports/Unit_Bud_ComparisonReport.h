#pragma once

// The budget-versus-actual report: two date ranges side by side, for each heading of the levels chosen
// the approved budget, the amendment and the actual figure of each range with the actual's percentage of
// the budget. The server computes and keeps the rows (dbo.SP_Bud_ComparisonReport: the ranges, branch and
// levels go as bound values, the levels as an array); the window collects the choices, shows the rows,
// the saved reports, and sends the rows to Excel.

#include "data/DataSet.h"
#include "forms/FormBase.h"
#include "reports/Unit_Bud_ComparisonReportData.h"

#include <array>

class QCheckBox;
class QComboBox;
class QTabWidget;
class TMyDBGrid;
class TMyEdit;

class TForm_Bud_ComparisonReport : public TFormBase
{
    Q_OBJECT

public:
    explicit TForm_Bud_ComparisonReport(QWidget *parent = nullptr);

    // Computes the report (and keeps it when "ذخیره گزارش" is ticked); false when refused (told already).
    bool pSPPerusal();
    // Opens the saved report of the list's current line; deletes it after the question.
    void pLoadReport();
    void pDeleteReport();
    void AclExportExecute();

    TMyEdit *MyEdit_ReportCode;
    TMyEdit *MyEdit_ReportName;
    TMyEdit *MyEdit_StartDate;
    TMyEdit *MyEdit_EndDate;
    TMyEdit *MyEdit_StartDate1;
    TMyEdit *MyEdit_EndDate1;
    QComboBox *DBLookup_Arm;
    // Group, general account, Moein, activity, responsibility centre.
    std::array<QCheckBox *, 5> CheckBox_Level;
    QCheckBox *CheckBox_Save;
    QTabWidget *PageControl;
    TMyDBGrid *MyDBGrid_Report;
    TMyDBGrid *MyDBGrid_List;
    DataSet ADO_Report;
    DataSet ADO_List;

private:
    void pRunReport(BudComparison operation);
    void CADO_List();
    void pTitles();
};
