#pragma once

// The depreciation report ("گزارشات استهلاک"): the fiscal year's depreciation of every plaque month by
// month in the year's order (dbo.Fun_Ass_ReportMonth), for the whole year or chosen months, every plaque or
// only those computed or not, optionally with the latest revaluation; exported (right 30) and printed by
// plaque or summed by group (right 31; the template designer also needs right 3662). A second page pivots
// the same period through the shared pivot (report 3637): by method, group, title and plaque.

#include "reports/Unit_Ass_ReportsData.h"

#include <QDialog>
#include <QVariantMap>

class DataSet;
class QButtonGroup;
class QComboBox;
class QLabel;
class PivotModel;
class QMenu;
class QTabWidget;
class QTableView;
class TMyDBGrid;

class TForm_Ass_ReportMonth : public QDialog
{
    Q_OBJECT

public:
    explicit TForm_Ass_ReportMonth(QWidget *parent = nullptr);

    QButtonGroup *RadioGroup_Filter; // 2 to the year's end, 1 by the chosen months, 3 on revaluations
    QButtonGroup *RadioGroup_Show;   // 1 every plaque, 2 computed, 3 not computed
    QComboBox *ComboBox_StartMonth;
    QComboBox *ComboBox_EndMonth;
    QLabel *Label_Changed;
    DataSet *ADO_Report;
    DataSet *ADO_Group;
    TMyDBGrid *MyDBGrid_Perusal;
    QTabWidget *PageControl_Report; // the plaques' grid, the pivot
    PivotModel *Model_Pivot;
    QTableView *Grid_Pivot;

    void AclReportExecute();
    // The rows summed by asset group, as the group print reads them.
    void pOpenGroups();
    // Printing (0 print, 1 preview, 2 design) by plaque (false) or by group (true).
    void pPrint(int mode, bool byGroup);
    void AclExportToExecute();
    // The templates' memos: the period's months and the month columns' titles in fiscal order.
    QVariantMap fPrintMemos() const;
    // The months of the fiscal year in its order, as the choosers list them.
    static QStringList fFiscalMonths();
    // The report's period as dates: the fiscal year, or the chosen months' first and last days.
    QPair<QString, QString> fPeriod() const;

private:
    AssReportMonthChoice vChoice;
};

void pRegisterAssReportMonthForms();
