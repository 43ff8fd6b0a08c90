#pragma once

// The holding's statement and ratio report ("گزارش صورت مالي", "گزارش نسبتهای مالی"): the year, period
// length, unit and the companies (chosen ones, the members of groups, a main company's subsidiaries, or
// all), and for statements a template root down to a level, for ratios the ratio groups. The statement
// figures are the server's sums (pivot source 4801, Fin.Fun_PivotStatements over the session's request);
// the ratios are worked out here by the one evaluator over the server's sums per line
// (Fin.Fun_RatioOperands) and pivoted as source 4802. Either way only the companies opened to the user
// are read: the statements' row security applies to every row.

#include "data/DataSet.h"
#include "forms/FormBase.h"

#include "forms/Unit_Main_Pivot.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QListWidget;
class QRadioButton;
class QSpinBox;
class QTableView;
class QTreeView;
class TreeModel;

// Taking the statement report and changing its layout; the same of the ratio report.
static constexpr int RightStatementReport = 5040;
static constexpr int RightStatementReportLayout = 5041;
static constexpr int RightRatioReport = 5044;
static constexpr int RightRatioReportLayout = 5045;

class TForm_Fin_Reporting : public TFormBase
{
    Q_OBJECT

public:
    TForm_Fin_Reporting(bool isRatioReport, QWidget *parent = nullptr);
    static void ShowForm(bool isRatioReport);

    bool vRatio;
    QSpinBox *SpinBox_Year;
    QComboBox *ComboBox_Root;
    QListWidget *CheckList_RatioGroups;
    QComboBox *ComboBox_Period;
    QComboBox *ComboBox_Base;
    QComboBox *ComboBox_Level;
    QRadioButton *Radio_Specific;
    QRadioButton *Radio_All;
    QComboBox *ComboBox_Scope;
    QListWidget *CheckList_Companies;
    QListWidget *CheckList_Groups;
    QCheckBox *CheckBox_ByGroup;
    QComboBox *ComboBox_Parent;
    QComboBox *ComboBox_Arrangement;
    QCheckBox *CheckBox_WithParent;
    QCheckBox *CheckBox_SpecialExcel;
    PivotModel *Model;
    QTableView *Grid_Pivot;
    // The rows of the last run, as printed and sent to a workbook.
    DataSet ADO_Result;
    QCheckBox *CheckBox_Assign;
    // The template tree down to the levels the report takes, and under it the chosen node's level and title.
    TreeModel *Model_Template;
    QTreeView *Tree_Template;
    QLabel *Label_Node;

    // Runs the report with the choices shown; false (the user told) when a choice is missing.
    bool fOpenReport();
    void pTick(QListWidget *list, int key, bool ticked = true);
    // The name of the present choices: the template printed and the pivot layout kept under it,
    // "Rep_Fin_CompanyReport" + the root's order + "_" + the level, or "Rep_Fin_RatioReport" + the
    // positions of the ticked ratio choices ("0" for all ratios).
    QString fReportName() const;
    // The shipped template of the kind when the present choices have none of their own.
    QString fTemplateName() const;
    // Print (1), preview (2) or design (3) of the rows after a run.
    void pPrintReport(int mode);
    // The pivot laid out anew from the result's fields, or from the layout kept for the present choices.
    void pRebuild();
    bool fLoadLayout();
    // The layout shown kept for the present choices; an empty pivot keeps nothing.
    void pStoreLayout();

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    QList<int> fTicked(const QListWidget *list) const;
    // Hides the template's nodes of the level given and below.
    void pFilterTree(int fromLevel);
    void pEnableScope();
    PivotLayout fDefaultLayout() const;
    bool fByGroup() const;
};
