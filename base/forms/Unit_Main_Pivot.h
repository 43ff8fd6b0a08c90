#pragma once

// The one pivot of every module's analytic reports. A report is a code of the server's pivot catalogue
// (Main.Tbl_Main_PivotSource, its fields in Main.Tbl_Main_PivotField); the user chooses row fields, column
// fields and figures, and the server sums the report's rows by GROUP BY (Main.Fun_PivotSums), with the row,
// column and grand totals as grouping sets of the same statement: the client holds only the grouped cells.
// Layouts are saved as JSON in the database per user and report (Tbl_Main_ReportPivotSave), each user
// seeing only the user's own.

#include "forms/FormBase.h"
#include "text/Money.h"

#include <QAbstractTableModel>
#include <QHash>
#include <QJsonObject>
#include <QMap>
#include <QStringList>

class QComboBox;
class QListWidget;
class QTableView;
class QToolBar;
class TMyEdit;

// The fields of a layout, in order, and the values each filtered field may hold.
struct PivotLayout
{
    QStringList rows;
    QStringList columns;
    QStringList values;
    QMap<QString, QStringList> filters = {};
    QJsonObject toJson() const;
    static PivotLayout fromJson(const QJsonObject &json);
    bool operator==(const PivotLayout &other) const = default;
};

struct PivotField
{
    QString name;
    QString caption;
    bool figure = false;
};

class PivotModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    explicit PivotModel(int report, QObject *parent = nullptr);

    int report() const { return vReport; }
    // Another report of the catalogue: its fields are read again, the layout and sums cleared.
    void setReport(int report);
    // The report's fields from the catalogue, read once.
    const QList<PivotField> &fields() const;
    QString fCaption(const QString &field) const;

    void setLayout(const PivotLayout &layout);
    const PivotLayout &layout() const { return vLayout; }
    // Figures that do not add up (ratios): no total row or column is shown or exported.
    void setTotalsShown(bool shown);
    bool totalsShown() const { return vTotalsShown; }
    // Reads the sums of the period for the layout; throws SqlError (the server's refusal included).
    void pRefresh(const QString &start, const QString &end);
    void pClear();
    // The values a field holds in the period's rows (the keys the server groups them by).
    QStringList fFieldValues(const QString &field, const QString &start, const QString &end) const;

    // A grouped figure: the row and column keys (empty lists for the totals), the figure's index.
    Money fSum(const QStringList &rowKeys, const QStringList &columnKeys, int value) const;
    const QList<QStringList> &rowKeys() const { return vRowKeys; }
    const QList<QStringList> &columnKeys() const { return vColumnKeys; }

    // Saved layouts of the session's user for this report.
    QStringList fSavedLayouts() const;
    void pSaveLayout(const QString &name) const;
    bool fLoadLayout(const QString &name);
    void pDeleteLayout(const QString &name) const;

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    static QString fKey(const QStringList &rowKeys, const QStringList &columnKeys);

    int vReport;
    bool vTotalsShown = true;
    mutable QList<PivotField> vFields;
    mutable bool vFieldsRead = false;
    PivotLayout vLayout;
    QList<QStringList> vRowKeys;    // distinct row tuples, in order; the total row follows them
    QList<QStringList> vColumnKeys; // distinct column tuples, in order; the total column follows them
    QHash<QString, QList<Money>> vCells;
};

// The export window over the pivot as shown, titled by the form, after the export right (30, logged).
void pExportPivot(QWidget *form, PivotModel *model);

// The pivot window: the period, the report's fields and the three areas, the grid of sums, saved layouts
// and the workbook export of the grid as shown.
class TForm_Main_Pivot : public TFormBase
{
    Q_OBJECT

public:
    explicit TForm_Main_Pivot(int report, const QString &title, QWidget *parent = nullptr);

    // Sums the layout shown over the period; saves, reads back and deletes a saved layout. A module's pivot
    // may ask more of each (its own period rule, questions, files).
    virtual void pApply();
    virtual void pSaveLayout(const QString &name);
    void pLoadLayout(const QString &name);
    virtual void pDeleteLayout(const QString &name);
    PivotLayout fLayoutShown() const;
    void pShowLayout(const PivotLayout &layout);
    // Pivots another source of the catalogue (a module's window offers its sources): its fields, its
    // saved layouts, nothing summed yet.
    void pSetReport(int report);
    // Keeps only the rows whose field holds one of the values; no values drops the field's filter.
    void pSetFilter(const QString &field, const QStringList &values);

    PivotModel *Model;
    TMyEdit *MyEdit_StartDate;
    TMyEdit *MyEdit_EndDate;
    QListWidget *ListBox_Fields;
    QListWidget *ListBox_Rows;
    QListWidget *ListBox_Columns;
    QListWidget *ListBox_Values;
    QListWidget *ListBox_Filters;
    QComboBox *ComboBox_Layouts;
    QTableView *Grid_Pivot;
    // The window's tool bar, where a module's pivot adds its own actions.
    QToolBar *ToolBar_Main;

protected:
    // What a module keeps beside a layout just saved (false: it could not, and the save says so).
    virtual bool fLayoutSaved(const QString &name)
    {
        Q_UNUSED(name);
        return true;
    }
    void pReadLayouts();

private:
    void pMove(QListWidget *to);
    void pShowFilters();
    // The values of the chosen field to tick, then its filter.
    void pChooseFilter();
    QMap<QString, QStringList> vFilters;
    void pReadFields();
};
