#pragma once

#include "data/Unit_Connections.h"

#include <QAbstractTableModel>
#include <QHash>
#include <QPointer>
#include <QSet>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <optional>
#include <vector>

class QSqlQuery;

// The rows of one query, held in memory with a current row, as the forms' datasets are used: fields by
// name in any letter case, locate, filter and sort in memory, and edits posted to one table by its key.
// As a table model it feeds a QTableView directly; edit controls follow currentChanged().
//
// Record numbers (recNo) count from 1 in the shown order, 0 meaning no current row; model rows count
// from 0 in the same order. Values stay as the driver gives them (numeric arrives as exact text).
// Failures, also of misuse (a closed data set, an unknown field), throw SqlError.
//
// On demand (setFetchMode) the data set reads a page at a time instead of the whole result: the first
// screen at open, more as a view scrolls (canFetchMore/fetchMore) or the current row moves past the rows
// read. Each page is its own statement on the data set's connection, "SELECT * FROM (<sql>) q WHERE
// <filter> AND <after the last row read> ORDER BY <sort>, <key> LIMIT n" (keyset paging): nothing stays open
// on the server between pages, so the forms' commits and rollbacks on the same connection are free to
// run, and no result is materialised beside the one page. The key is the primary key of the one table the
// rows come from, or the fields given with setKeyFields. Sorting and filtering are then done by the server
// (the filter needs its SQL form, see setFilter); recordCount() counts the rows read so far. The query
// text must be a plain SELECT without its own ORDER BY, which the paging replaces.
class DataSet : public QAbstractTableModel
{
    Q_OBJECT

public:
    enum class State
    {
        Inactive,
        Browse,
        Edit,
        Insert
    };
    Q_ENUM(State)
    // How values of a field compare: integers and numbers by value (numbers held as exact text included),
    // texts in Persian alphabet order, other values by their own order.
    enum class FieldKind
    {
        Integer,
        Number,
        Text,
        Other
    };
    // Which columns find the row that an update is sent to, with ADO's numbering: the key columns only;
    // the key and every column; the key and the changed columns (the default), so that a row changed by
    // someone else since it was read is not overwritten.
    enum UpdateCriteria
    {
        CriteriaKey = 0,
        CriteriaAllColumns = 1,
        CriteriaChangedColumns = 2
    };
    enum LocateOption
    {
        CaseInsensitive = 0x1,
        PartialKey = 0x2
    };
    Q_DECLARE_FLAGS(LocateOptions, LocateOption)
    // Whole reads every row at open; OnDemand pages (above); Auto pages when the server estimates more
    // rows than autoThreshold() and the rows have a key, else reads them whole.
    enum class FetchMode
    {
        Whole,
        OnDemand,
        Auto
    };
    // The first page holds a screen and some; later pages grow to MaxPage rows.
    static constexpr int FirstPage = 100;
    static constexpr int MaxPage = 5000;
    // Tells whether a row is shown; it gets the row's values in field order (see fieldIndex()).
    using RowFilter = std::function<bool(const QVariantList &row)>;

    explicit DataSet(QObject *parent = nullptr, const QString &connectionName = Connection::Main);
    // Whether an amount typed in a grid is written with each key (the field follows the typing) or once,
    // when its cell is left (a data set whose every write reaches the server and reads its rows again).
    virtual bool fTakesEachKey() const { return true; }

    // The query, with "?" placeholders for values; takes effect at the next open(), also on an open data
    // set (see open()).
    void setSql(const QString &sql, const QVariantList &values = {});
    QString sql() const { return m_sql; }

    // Master and detail (a document's header and its lines): the query's values are those of setSql
    // followed by the master's values of masterFields in its current row, and the rows are read again
    // whenever that row changes (kept sort and filter), and at once when the master is open; without a
    // current row there are none. A held link
    // leaves the rows as they are while the master moves (lines being entered); released, the rows are
    // read again. A failed read is shown and leaves the data set closed.
    void setMasterSource(DataSet *master, const QStringList &masterFields);
    DataSet *masterSource() const { return m_master; }
    void holdMasterLink(bool hold);
    // Cached updates: posted edits, new rows and deletions stay in memory and no table is written; the
    // owner saves the rows itself (a document's lines go to its save function with the header).
    void setCachedUpdates(bool cached) { m_cached = cached; }
    bool cachedUpdates() const { return m_cached; }

    // Takes effect at the next open().
    void setFetchMode(FetchMode mode) { m_mode = mode; }
    FetchMode fetchMode() const { return m_mode; }
    void setAutoThreshold(int rows) { m_autoThreshold = rows; }
    int autoThreshold() const { return m_autoThreshold; }
    // Fields that identify a row when paging; empty: the primary key of the table the rows come from.
    void setKeyFields(const QStringList &fields);
    // The open data set reads on demand.
    bool isOnDemand() const { return m_paging.has_value(); }
    // Reads every row not read yet (exports, select-all).
    void fetchAll();
    // Reads on until at least `rows` rows are read or none are left.
    void fetchUpTo(int rows);

    // On an open data set nothing happens while the query and its values are those its rows were read
    // by; when another query or other values were set since (one window serving one key after another),
    // the current row is left as moving leaves it (a pending edit is posted) and the rows are read again,
    // without the sort, as after close().
    void open();
    // Forgets the rows and the sort; a pending edit is dropped.
    void close();
    bool isOpen() const { return m_state != State::Inactive; }
    State state() const { return m_state; }

    int recordCount() const { return int(m_view.size()); }
    int recNo() const { return m_pos + 1; }
    // Moving posts a pending edit first (one with nothing assigned is dropped), as leaving a row does.
    void setRecNo(int recNo);
    void first();
    void last();
    void next();
    void prior();
    // As on the original datasets: bof after first() or a prior() on the first row, eof after last() or a
    // next() on the last row; both when there is no row.
    bool bof() const { return m_bof; }
    bool eof() const { return m_eof; }
    bool isEmpty() const { return m_view.empty(); }

    QStringList fieldNames() const;
    // Index of a field in any letter case, -1 when there is none.
    int fieldIndex(const QString &name) const;
    FieldKind fieldKind(int field) const { return m_fields.at(field).kind; }
    // The current row's value; null without a current row.
    QVariant value(const QString &field) const;
    // The current row's field as it was before the edit in progress (its value when none is).
    QVariant oldValue(const QString &field) const;
    // The value in a shown row, counted from 0 as the model's rows.
    QVariant valueAt(int row, const QString &field) const;
    QString asString(const QString &field) const;

    // Moves to the first shown row whose fields hold the values; false (staying put) when none does.
    // The options apply to text fields; numbers compare by value, other values by their text.
    bool locate(const QStringList &fields, const QVariantList &values, LocateOptions options = {});

    // "Name DESC, Code" (ASC is the default); an empty text restores the query's order.
    void setSort(const QString &sort);
    QString sort() const { return m_sortText; }
    // The filter stays across close() and open(); the current row stays when it is still shown,
    // else the first row becomes current. On demand the server filters with `where`, a condition on the
    // fields written by the program with "?" for each of `values`, and the first row becomes current.
    void setFilter(const RowFilter &filter, const QString &where = {}, const QVariantList &values = {});
    void clearFilter();
    bool isFiltered() const { return bool(m_filter) || !m_where.isEmpty(); }

    // Drops every row in memory, keeping the fields (the empty lines of a new document).
    void clearRows();

    void edit();
    // In browse mode this starts an edit (on an empty data set, an append).
    void setValue(const QString &field, const QVariant &value);
    // Writes the edited or new row to the unique table. On failure the edit stays, to be corrected or
    // cancelled.
    void post();
    void cancel();
    // Posts a pending edit, or drops one with nothing assigned, as leaving the row does.
    void checkBrowseMode();
    // A pending edit or new row with something assigned: what leaving the row posts rather than drops.
    bool isModified() const;
    // A new row after the last one, or before the current one.
    void append();
    void insert();
    void deleteRecord();

    // The table that receives posts; empty means the one table the query's columns come from.
    QString uniqueTable() const { return m_uniqueTable; }
    void setUniqueTable(const QString &table);
    UpdateCriteria updateCriteria() const { return m_criteria; }
    void setUpdateCriteria(UpdateCriteria criteria) { m_criteria = criteria; }
    // "Update Criteria" (as its number) and "Unique Table" as texts.
    QString recordsetProperty(const QString &name) const;
    void setRecordsetProperty(const QString &name, const QString &value);

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    // Edits the row of the index, which becomes the current row; false when the move or the edit fails.
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    bool canFetchMore(const QModelIndex &parent = {}) const override;
    void fetchMore(const QModelIndex &parent = {}) override;

Q_SIGNALS:
    // The current row changed (another row, or the same row at another position); 0 for none.
    void currentChanged(int recNo);
    // Browse, edit or insert began (for the row indicator and the forms' edit mode).
    void stateChanged(DataSet::State state);
    // The row is about to be posted or left: a control still holding typed text (a grid's open cell)
    // writes it first, as the user expects of what is on the screen.
    void updatingRecord();

private:
    struct Field
    {
        QString name;
        FieldKind kind;
        quint32 table; // where the column comes from, 0 for an expression
        int column;    // its attribute number in that table
    };
    struct SortKey
    {
        int field;
        bool descending;
    };
    // What paging needs of the query, learnt once per query text.
    struct Shape
    {
        QString sql;
        std::vector<Field> fields;
        std::vector<int> keyFields;
        std::vector<bool> notNull; // per field
    };
    // The state of an open data set that reads on demand.
    struct Paging
    {
        std::vector<SortKey> order; // the sort, then the key fields
        QVariantList last;          // the order's values in the last row read
        bool atEnd = false;
        int nextPage = 2 * FirstPage; // the size of the page after the first
        QSet<QString> posted;         // keys of rows written since the open, not to be shown twice
    };
    // The table that receives posts, read from the catalogue when first needed.
    struct Target
    {
        QString name;                 // quoted
        std::vector<QString> columns; // per field: its column in the table, empty when not of it
        std::vector<int> keyFields;   // the fields of the primary key
    };

    QSqlDatabase database() const;
    // The query's values: setSql's, then the master's.
    QVariantList queryValues() const { return m_values + m_masterValues; }
    void followMaster();
    // Forgets the rows and the current row (the model is being reset).
    void dropRows();
    void requireOpen() const;
    int field(const QString &name) const;
    int currentSource() const { return m_pos < 0 ? -1 : m_view[m_pos]; }
    void leaveRow();
    void moveTo(int pos, bool atStart, bool atEnd);
    void setState(State state);
    void setCurrent(int pos, bool notify = false);
    void setField(int field, const QVariant &value);
    std::vector<SortKey> parseSort(const QString &sort) const;
    std::vector<int> shownRows() const;
    void sortRows(std::vector<int> &rows) const;
    void addNewRow(int pos, int livePos);
    void removeShownRow(int pos);
    const Target &target();
    std::vector<int> allFields() const;
    void writeRow(const std::vector<int> &assigned);
    static QString whereClause(const Target &t, const std::vector<int> &checked, const QVariantList &original,
                               QVariantList &values);
    void takeReturned(QSqlQuery &query, const Target &t, int source);

    static std::vector<Field> fieldsOf(const QSqlQuery &query);

    // Paging.
    bool choosePaging();
    void openPaged();
    std::vector<QVariantList> queryRows(const QString &extra, const QVariantList &extraValues, int limit);
    void addRows(std::vector<QVariantList> rows, bool notify);
    void showFirstRows(std::vector<QVariantList> rows);
    const Shape &shape();
    QString orderBy() const;
    QString afterTerm(const QVariantList &last, QVariantList &values) const;
    QString pageSql(const QString &extra, int limit, QVariantList &values) const;
    QString rowKey(const QVariantList &row) const;
    QVariantList orderValues(const QVariantList &row) const;
    // Reads the next page, of at least `rows` rows.
    void readPage(int rows = 0);
    // Reads the first page again after the sort or the filter changed.
    void restartPaging();
    bool locateOnServer(const std::vector<int> &fields, const QVariantList &values, LocateOptions options);
    QString m_connection;
    QString m_sql;
    QVariantList m_values;
    // The query and values the open data set's rows were read by.
    QString m_openSql;
    QVariantList m_openValues;
    State m_state = State::Inactive;
    std::vector<Field> m_fields;
    QHash<QString, int> m_fieldByName; // lower-case names
    std::vector<QVariantList> m_rows;  // every row read or added; deleted rows stay unreferenced
    std::vector<int> m_live;           // rows not deleted, in the query's order
    std::vector<int> m_view;           // shown rows: m_live filtered and sorted
    int m_pos = -1;                    // current position in m_view
    bool m_bof = true;
    bool m_eof = true;
    QString m_sortText;
    std::vector<SortKey> m_sort;
    RowFilter m_filter;
    QVariantList m_original; // the edited row as it was read
    std::vector<bool> m_assigned;
    QString m_uniqueTable;
    UpdateCriteria m_criteria = CriteriaChangedColumns;
    std::optional<Target> m_target;
    FetchMode m_mode = FetchMode::Whole;
    int m_autoThreshold = 5000;
    QStringList m_keyNames;
    std::optional<Shape> m_shape;
    std::optional<Paging> m_paging;
    QString m_where;
    QVariantList m_whereValues;
    QPointer<DataSet> m_master;
    QStringList m_masterFields;
    QVariantList m_masterValues;
    bool m_masterHeld = false;
    bool m_cached = false;
};

Q_DECLARE_OPERATORS_FOR_FLAGS(DataSet::LocateOptions)
