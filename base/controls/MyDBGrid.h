#pragma once

// The data grid of the forms: a right-to-left table over a DataSet, one row per record and one column per
// grid column (MyDBGridColumns.h), with a record indicator, a filter strip under the titles, sorting by a
// title click, multi-row selection, copy and paste of rows, deletion, check-box and thousands-separator
// columns, a record counter and a record-number box.
//
// The view and the DataSet keep one current row: moving in the grid moves the data set (posting an edited
// row on leaving it), and the data set's moves move the grid.

#include "controls/MyDBGridColumns.h"

#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QStyleOptionViewItem>
#include <QTableView>
#include <QTimer>

class DataSet;
class QDialog;
class FilterCondition;
class TFilterMyEdit;
class TMyDBGridHeader;
class TMyDBGridIndicator;
class TMyEdit;
class TSeparatorEdit;

enum TDBGridOption
{
    dgEditing = 0x1,
    dgAlwaysShowEditor = 0x2,
    dgTitles = 0x4,
    dgIndicator = 0x8,
    dgColumnResize = 0x10,
    dgColLines = 0x20,
    dgRowLines = 0x40,
    dgTabs = 0x80,
    dgRowSelect = 0x100,
    dgAlwaysShowSelection = 0x200,
    dgConfirmDelete = 0x400,
    dgCancelOnExit = 0x800,
    dgMultiSelect = 0x1000,
    dgTitleClick = 0x2000,
    dgTitleHotTrack = 0x4000
};
Q_DECLARE_FLAGS(TDBGridOptions, TDBGridOption)
Q_DECLARE_OPERATORS_FOR_FLAGS(TDBGridOptions)

class TMyDBGrid : public QTableView
{
    Q_OBJECT

public:
    // A dozen rows below the titles.
    QSize sizeHint() const override;
    // The options forms store; a new grid has them and dgTitleClick, dgTitleHotTrack.
    static constexpr TDBGridOptions DefaultOptions{dgEditing | dgTitles | dgIndicator | dgColumnResize |
                                                   dgColLines | dgRowLines | dgTabs | dgConfirmDelete |
                                                   dgCancelOnExit};
    // The filter strip is the bottom of the title row.
    static constexpr int FilterBarHeight = 18;
    // The filter is applied this long after the last change of the typed text, not at every key.
    static constexpr int FilterDelay = 250;

    explicit TMyDBGrid(QWidget *parent = nullptr);
    ~TMyDBGrid() override;

    DataSet *DataSource() const { return m_dataSet; }
    void SetDataSource(DataSet *dataSet);
    TDBGridColumns &Columns() { return m_columns; }
    const TDBGridColumns &Columns() const { return m_columns; }

    TDBGridOptions Options() const { return m_options; }
    void SetOptions(TDBGridOptions options);
    bool ReadOnly() const { return m_readOnly; }
    void SetReadOnly(bool readOnly);
    // A title click sorts the data set by the column (F11: the next column, F12: the other direction).
    bool UseSort() const { return m_useSort; }
    void SetUseSort(bool use);
    // Amounts (numeric and floating fields) show their thousands grouped whatever their column says: on
    // unless a grid turns it off. Integers (codes, counts, years) stay plain.
    bool GroupAmounts() const { return m_groupAmounts; }
    void SetGroupAmounts(bool group) { m_groupAmounts = group; }
    // Fields whose filter matches from the start of the value.
    QStringList CodeField() const { return m_codeField; }
    void SetCodeField(const QStringList &fields) { m_codeField = fields; }
    // Ctrl+Delete deletes the current or the selected records.
    bool UseDelete() const { return m_useDelete; }
    void SetUseDelete(bool use) { m_useDelete = use; }
    // The column the data set is sorted by when it opens, before any title click.
    int DefaultColumn() const { return m_defaultColumn; }
    void SetDefaultColumn(int column);
    // Titles can be dragged to move their columns.
    bool ColumnMove() const { return m_columnMove; }
    void SetColumnMove(bool move);
    // The title row's height in lines of title text.
    int TitleHeight() const { return m_titleHeight; }
    void SetTitleHeight(int lines);
    bool ShowFilterBar() const { return m_showFilterBar; }
    void SetShowFilterBar(bool show);
    // The strip is drawn but does not open.
    bool StopFilterBar() const { return m_stopFilterBar; }
    void SetStopFilterBar(bool stop) { m_stopFilterBar = stop; }
    // Ctrl+C copies the selected rows, Ctrl+V writes them from the current record on.
    bool CopyRows() const { return m_copyRows; }
    void SetCopyRows(bool copy) { m_copyRows = copy; }
    // A search box whose edit mode and length follow the column last sorted.
    TMyEdit *MyEditName() const;
    void SetMyEditName(TMyEdit *edit);
    // A label that shows " از " and the number of records.
    QLabel *RecCount() const { return m_recCount; }
    void SetRecCount(QLabel *label);
    // A box that shows the current record number and moves to a typed one on Enter (with RecCount bound).
    QLineEdit *RecNo() const { return m_recNo; }
    void SetRecNo(QLineEdit *edit);

    // Every column's filter emptied and the data set's filter removed.
    void ClearFilter();
    // The filter edit is open.
    bool ShowFilter() const;
    // The field and value kind of the column last sorted (before any, of the first column).
    QString ReturnFieldName() const;
    QString ReturnFieldType() const;
    // The strip's filter as the data set filter expression: "Name Like '%a%' And Code >= 10".
    QString FilterText() const;

    // The selected rows (model rows, in the shown order); with dgMultiSelect only.
    QList<int> SelectedRows() const;
    // A field of the rows an action takes: every selected row when two or more are selected, else the current
    // row; none without rows.
    QStringList fChosenValues(const QString &field) const;
    // The current column's index in Columns(); setting it makes that column current.
    int SelectedIndex() const;
    void SetSelectedIndex(int index);
    QString SelectedField() const;
    // Inverts the current check-box field and posts the record.
    void ToggleCheckCell();

    // The shown column next to index from in the direction of step (1 or -1), round the ends; 0 when none.
    int StepShownColumn(int from, int step) const;
    // Opens the filter edit of the column at index with the focus, as a click on its strip cell does.
    void OpenFilterAt(int index);

    // The column that shows the field (a model column), null when none does.
    TColumn *ColumnOfField(int field) const;
    // The text a cell shows: numbers without exponents, in separator columns with "," groups.
    QString DisplayText(const QModelIndex &index) const;

Q_SIGNALS:
    void OnFilterChanged();
    void OnTitleClick(TColumn *column);
    void OnCellClick(TColumn *column);
    void OnColEnter();
    void OnColExit();
    void OnColumnMoved(int fromIndex, int toIndex);
    void OnEditButtonClick();
    // At the start of the grid's own handling of a press (with an open data set) and of every release.
    void OnMouseDownCheckBox(QMouseEvent *event);
    void OnMouseUpCheckBox(QMouseEvent *event);
    // Before a data cell is drawn: the handler may change the option's colours and font.
    void OnDrawColumnCell(const QModelIndex &index, TColumn *column, QStyleOptionViewItem &option);

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;
    void currentChanged(const QModelIndex &current, const QModelIndex &previous) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    bool edit(const QModelIndex &index, EditTrigger trigger, QEvent *event) override;

private:
    friend class TColumn;
    friend class TColumnTitle;
    friend class TDBGridColumns;
    friend class TMyDBGridHeader;
    friend class TMyDBGridIndicator;
    friend class TMyDBGridDelegate;
    friend class TSeparatorEdit;
    friend class TFilterMyEdit;

    bool isOpen() const;
    bool editingAllowed() const;
    // Columns the grid may write: bound, not read-only, and in an editable grid.
    bool canEditColumn(const TColumn *column) const;
    bool isCheckColumn(const TColumn *column) const;
    bool isNumericField(int field) const;
    TColumn *currentColumn() const;
    int defaultColumnWidth(const TColumn &column) const;
    // The title row's height; its bottom FilterBarHeight pixels are the strip when shown.
    int titleRowHeight() const;
    // Whether columns carry merge captions, drawn as a band over the columns they group.
    bool fMergeBand() const;
    static bool fBandCaption(const TColumn *column);

    void columnChanged(TColumnChange what);
    void applyLayout();
    void linkActiveChanged(bool active);
    void dataSetMoved();
    void showRecordCount();
    void showRecordNumber();

    // Sorting and the filter strip.
    void columnTitleClick(TColumn *column);
    void titlePressed(int field, Qt::KeyboardModifiers modifiers);
    void openFilterEdit(TColumn *column);
    void placeFilterEdit();
    void closeFilterEdit();
    void filterEdited(const QString &text);
    void filterEditEnter();
    void filterEditExit();
    void applyColumnFilters();
    std::vector<FilterCondition> filterConditions() const;

    // Cells: texts edited, and the typing of separator columns.
    QString editText(const QModelIndex &index) const;
    QVariant typedValue(int field, const QString &text) const;
    // The typed text of a separator cell as it is shown and written; nullopt when it is refused.
    std::optional<QString> separatorTyped(const TColumn &column, const QString &text,
                                          const QString &before) const;

    void deleteRecords();
    void copyRows();
    void pasteRows();
    // A grid that only shows rows in a modal window is a picker: a double click on a row, or Enter, chooses
    // it through the window's confirmation.
    QDialog *fChooserWindow() const;
    bool pChooseRow();
    // Runs a step on the data set; its failure is shown and false returned.
    bool guarded(const std::function<void()> &step);
    // Runs writes of several records in one transaction; on a failure nothing stays written, the rows
    // are read again and the error is shown.
    bool writeInTransaction(const std::function<void()> &writes);

    QPointer<DataSet> m_dataSet;
    QList<QMetaObject::Connection> m_links;
    TDBGridColumns m_columns{this};
    std::vector<TColumn *> m_columnOfField;
    TMyDBGridHeader *m_header = nullptr;
    TMyDBGridIndicator *m_indicator = nullptr;
    TFilterMyEdit *m_filterEdit = nullptr;
    QTimer m_filterTimer;
    // A click on the current cell opens its editor once a double click can no longer come; keys typed
    // meanwhile open it at once (the view's own wait dropped them).
    QTimer m_clickEditTimer;
    QPersistentModelIndex m_clickEditCell;

    TDBGridOptions m_options = DefaultOptions | dgTitleClick | dgTitleHotTrack;
    bool m_readOnly = false;
    bool m_useSort = false;
    bool m_groupAmounts = true;
    QStringList m_codeField;
    bool m_useDelete = false;
    int m_defaultColumn = 0;
    bool m_columnMove = false;
    int m_titleHeight = 1;
    bool m_showFilterBar = false;
    bool m_stopFilterBar = false;
    bool m_copyRows = false;
    QPointer<TMyEdit> m_myEditName;
    QPointer<QLabel> m_recCount;
    int m_recCountTag = 0;
    QPointer<QLineEdit> m_recNo;
    int m_recNoTag = 0;

    int m_indexColumnSort = 0;
    bool m_ascColumnSort = true;
    QString m_fieldName;
    QString m_fieldType;
    // Ctrl+C's rows: the values of every column in column order (null for a column without a field).
    std::vector<QVariantList> m_copyBuffer;

    bool m_linkActive = false;
    int m_currentField = -1;  // the current column's field, kept across the data set's resets
    bool m_following = false; // the view follows the data set's move
    bool m_closingFilter = false;
    bool m_layingOut = false;
    QSize m_size;
};
