#pragma once

// The chart dialog of the review reports: the user picks the grid columns that name each row's series and
// the columns that give its values, and draws the chart (Unit_Main_PreviewChart.h). The rows are the
// report's own query, narrowed by the caller's filter (bound values) and by the grid's filter strip, in
// the grid's order.

#include "forms/Unit_Main_Filter.h"

#include <QDialog>
#include <memory>

class DataSet;
class QLabel;
class QListWidget;
class TForm_Main_PreviewChar;
class TMyDBGrid;
class TMyEdit;
struct ChartSeries;

class TForm_Main_ExportToChart : public QDialog
{
    Q_OBJECT

public:
    // The most rows a chart takes.
    static constexpr int MaxRows = 256;

    explicit TForm_Main_ExportToChart(QWidget *owner = nullptr);
    ~TForm_Main_ExportToChart() override;

    // TempSQL (its "?" taking values) is the report's query, ending in a condition that filter extends
    // with " And "; query is the report's data set, grid its grid, whose columns are offered. Throws
    // SqlError when the rows cannot be read.
    void AddFieldToLisBox(const QString &TempSQL, const QVariantList &values, DataSet *query, TMyDBGrid *grid,
                          const QString &Title, const FilterClause &filter = {});

    // The categories (captions of the value columns) and a series per row.
    QStringList fCategories() const;
    QList<ChartSeries> fSeries() const;

    // Draws the chart in the chart window, shown modally; more than MaxRows rows are refused.
    void AclPreviewExecute();

    void pAddSeries();
    void pReturnSeries();
    void pAddValue();
    void pAddAllValues();
    void pReturnValue();
    void pReturnAllValues();
    void pValueUp();
    void pValueDown();

    DataSet *ADO_Char() const { return vRows.get(); }
    QListWidget *ListBox_AllItems;
    QListWidget *ListBox_SelectSeries;
    QListWidget *ListBox_SelectCategory;
    QLabel *Label_Series;
    QLabel *Label_Category;
    TMyEdit *MyEdit_Title;
    QAction *AclPreview;
    QAction *AclExit;
    QAction *AclHelp;
    // The chart window of the last drawing (shown modally, kept until the next one).
    std::unique_ptr<TForm_Main_PreviewChar> Form_Main_PreviewChar;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void pMarkTarget(QListWidget *list);
    void pMove(QListWidget *from, QListWidget *to, bool all);
    void pApplyGridFilter(const TMyDBGrid *grid);

    std::unique_ptr<DataSet> vRows;
    QListWidget *vTarget = nullptr;
};
