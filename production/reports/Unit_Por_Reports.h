#pragma once

// The production reports over the work reports: the status of work reports (which warehouse documents each
// has issued) and the personnel work report. Their rows come from server functions that read with the
// user's rights (Unit_Por_ReportsData); the windows choose the filter and show every row with its totals.

#include "data/DataSet.h"
#include "data/Unit_Sql.h"
#include "lines/Unit_Por_StationsData.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QLabel;
class TFiscalPeriod;
class TMyDBGrid;

// A report's frame: the period box with its apply button, the grid over the whole result, a line of
// totals under it and the Excel export (right 30).
class TForm_Por_ReportBase : public QDialog
{
    Q_OBJECT

public:
    TFiscalPeriod *Period;
    DataSet ADO_Report;
    TMyDBGrid *MyDBGrid_Report;
    QLabel *Label_Totals;

protected:
    TForm_Por_ReportBase(QWidget *parent, const QString &name, const QString &caption,
                         const QList<QPair<QString, QString>> &columns);
    // Reads the rows anew and sums the fields given into the totals line (with the row count first).
    bool fRun(const SqlStatement &rows, const QList<QPair<QString, QString>> &sums);
    QLayout *vOptions;
    QString vExportTitle; // the export's title and sheet name
    QString vTemplate;    // the shipped template its print, preview and design use
    bool vPrintNeedsRows = false;

public:
    // Print (1), preview (2) or design (3) of the template over the rows shown; nothing before a run (or,
    // where the report asks, while it has no rows).
    void pPrint(int mode);
};

class TForm_Por_ReportStatusDailyReport : public TForm_Por_ReportBase
{
    Q_OBJECT

public:
    explicit TForm_Por_ReportStatusDailyReport(QWidget *parent = nullptr);

    QComboBox *ComboBox_StatusDailyReport; // 0 the company's own production, 1 production for a fee
    bool CADO_Report3();
    // Opens the current row's report in its window.
    void pOpenReport();
};

class TForm_Por_ReportFunctionCalculation : public TForm_Por_ReportBase
{
    Q_OBJECT

public:
    explicit TForm_Por_ReportFunctionCalculation(QWidget *parent = nullptr);

    QCheckBox *CheckBox_Personel; // one row per person with his amount
    bool fApplyFilter();
};
