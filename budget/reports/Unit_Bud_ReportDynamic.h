#pragma once

// The quantity and amount report (TForm_Bud_ReportDynamic, "گزارشات مقداری ریالی بودجه") of two kinds: 1
// "مقداری ریالی", the forecasts against invoices and warehouse documents in quantities and rials
// (dbo.SP_Bud_CompareQuantityReport), and 0 "ریالی", the budget against the ledger
// (dbo.SP_Bud_CompareReport). The kind's field tree (dbo.Tbl_Bud_ReportField) gives the fields the rows are
// made of and the figures shown, every fiscal year's beside each other (a percentage the ratio of the sums;
// all the kind's figures when none is ticked); the rows to a workbook. A choice of fields and its filter is
// kept under a name (dbo.Tbl_Bud_ReportSave) and opened again.

#include "data/DataSet.h"
#include "forms/FormBase.h"
#include "reports/Unit_Bud_ReportDynamicData.h"

#include <memory>

class QLineEdit;
class TForm_Main_Filter;
class QListWidget;
class QRadioButton;
class QTreeWidget;
class QTreeWidgetItem;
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

    // Sets the kind: its field tree, all unticked, its filter and its saved reports.
    void pSetKind(BudReportType kind);
    BudReportType fKind() const { return vKind; }
    // The tree's node of a field of the kind shown, null when it has none.
    QTreeWidgetItem *fFieldItem(const QString &name) const;
    // The fields or figures ticked, in the tree's order.
    QStringList fTicked(BudReportFieldKind kind) const;

    QRadioButton *RadioButton_Quantity;
    QRadioButton *RadioButton_Amount;
    QTreeWidget *TreeView_Fields;
    TMyDBGrid *MyDBGrid_Report;
    DataSet ADO_Report;
    QListWidget *List_Reports;
    QLineEdit *Edit_ReportName;
    QAction *AclEditReport;
    // The filter of the saved report opened last (data, as the report's functions take it).
    QString vFilter = QStringLiteral("[]");
    int vEditing = 0; // the saved report being edited, 0 for a new one
    BudReportType vKind = BudReportType::QuantityAmount;
    bool vLoading = false; // the tree being filled or ticked from a saved report
    std::unique_ptr<TForm_Main_Filter> vFilterForm;
};
