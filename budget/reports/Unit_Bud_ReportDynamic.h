#pragma once

// The quantity and amount report's amounts (TForm_Bud_ReportDynamic, "گزارشات مقداری ریالی بودجه"): the
// budget against the ledger (dbo.SP_Bud_CompareReport) per combination of the fields ticked, with the
// approved budget, the amendment, the actual figure and the actual as a percentage of the approved budget
// (the ratio of the sums) of every fiscal year beside each other; the rows to a workbook. A choice of fields
// and its filter is kept under a name (dbo.Tbl_Bud_ReportSave) and opened again.

#include "data/DataSet.h"
#include "forms/FormBase.h"

#include <memory>

class QLineEdit;
class TForm_Main_Filter;
class QListWidget;
class TMyDBGrid;

class TForm_Bud_ReportDynamic : public TFormBase
{
    Q_OBJECT

public:
    explicit TForm_Bud_ReportDynamic(QWidget *parent = nullptr);
    ~TForm_Bud_ReportDynamic() override;

    // Runs the report for the fields ticked; false (told) when none is or the server refused.
    bool pRun();
    // Keeps the fields ticked and the filter under the name typed, over the report opened when editing it;
    // false (told) when no field is ticked, the name is empty or the server refused.
    bool pSaveReport();
    // Ticks the saved report's fields and takes its filter; the report is run when asked.
    void pOpenReport(int recNo);
    // Deletes the current saved report after the delete question.
    bool pDeleteReport();
    void pListReports();
    // The filter dialog ("فيلتر خاص") over the report's fields, made at first use; null (told) when the
    // database refused.
    TForm_Main_Filter *fFilter();
    // Takes the dialog's choices as the filter (data: each item's field and its chosen values); true when
    // the filter changed.
    bool pTakeFilter();

    QListWidget *CheckListBox_Fields;
    TMyDBGrid *MyDBGrid_Report;
    DataSet ADO_Report;
    QListWidget *List_Reports;
    QLineEdit *Edit_ReportName;
    QAction *AclEditReport;
    // The filter of the saved report opened last (data, as dbo.SP_Bud_CompareReport takes it).
    QString vFilter = QStringLiteral("[]");
    int vEditing = 0; // the saved report being edited, 0 for a new one
    std::unique_ptr<TForm_Main_Filter> vFilterForm;
};
