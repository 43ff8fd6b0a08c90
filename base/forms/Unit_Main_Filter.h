#pragma once

// The advanced search of the document and report forms. The owner form describes its searchable fields
// as filter items once, shows the dialog whenever the user asks, and after OK appends the condition the
// dialog built to its own query with " And ". The dialog never runs the owner's query.
//
// The condition is SQL with "?" placeholders plus the values that fill them: typed text never becomes
// SQL text. Field names are the owner's program text; plain and qualified column names are quoted,
// expressions (function calls) are taken as written.
//
// The rows chosen in list items live in Tbl_Main_TempFilter under the dialog's own FilterID, handed out by
// TempFilterKey (data/Unit_TempFilter.h): the one way every window that keeps choices in that table (this
// dialog, the voucher review, warehouse, sales, costing and shop filters) takes, reads and clears its
// rows, so dialogs of one user open side by side keep their choices apart. Confirming a list item also
// fills the temporary table pg_temp.TempTable_<item>_<FilterID>, whose RecNo has the type of the list's
// column compared last.

#include "controls/MyEdit.h"
#include "data/Unit_TempFilter.h"

#include <QDialog>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <memory>
#include <vector>

class DataSet;
class QAction;
class QLabel;
class QStackedWidget;
class QStatusBar;
class QTreeWidget;
class QTreeWidgetItem;

// An SQL condition with "?" placeholders and the values that fill them, in order.
struct FilterClause
{
    QString sql;
    QVariantList values;
    bool isEmpty() const { return sql.trimmed().isEmpty(); }
};

class TForm_Main_Filter : public QDialog
{
    Q_OBJECT

public:
    // The kind of an item, kept as the state number of its tree node.
    enum TItemKind
    {
        ikInt = 1,
        ikReal = 2,
        ikStr = 3,
        ikFixStr = 4,
        ikDate = 5,
        ikCheck = 6,
        ikDBGrid = 8
    };
    // The images of a tree node: the item holds a condition, or it does not.
    static constexpr int ImageCondition = 10;
    static constexpr int ImageNoCondition = 11;

    // Takes a key of its own for its chosen rows in Tbl_Main_TempFilter (TempFilterKey, which also removes
    // the rows that programs of the user which have ended left there). Throws SqlError when the database
    // refuses.
    explicit TForm_Main_Filter(QWidget *owner = nullptr);
    // Removes this dialog's chosen rows.
    ~TForm_Main_Filter() override;

    // The next item gets index 0; items already added stay.
    void pClearItems();
    // vFieldName is "<expression>" or, for list items, "<expression>;<key field>"; vName is the caption.
    void pAddItemInt(const QString &vFieldName, const QString &vName);
    void pAddItemReal(const QString &vFieldName, const QString &vName);
    void pAddItemStr(const QString &vFieldName, const QString &vName);
    void pAddItemFixStr(const QString &vFieldName, const QString &vName, TEditMode vMode, int vLen);
    void pAddItemDate(const QString &vFieldName, const QString &vName);
    // vStr: the options' captions, vValue: their integer values, both comma-separated in the same order.
    void pAddItemCheck(const QString &vFieldName, const QString &vName, const QString &vStr,
                       const QString &vValue);
    // Rows of vTableName (a table, a view or a parenthesised derived table with an alias) to choose from;
    // vTerm is empty or an extra condition beginning with " And", whose "?" take vTermValues. vField,
    // vTitle and vWidth are comma-separated: the list's columns (at most four), their captions and widths
    // (0 or less hides a column). A failure to read the list reaches the caller as SqlError.
    void pAddItemDBGrid(const QString &vFieldName, const QString &vName, const QString &vTableName,
                        const QString &vTerm, const QString &vField, const QString &vTitle,
                        const QString &vWidth, const QVariantList &vTermValues = {});
    // OK runs this instead of closing the dialog.
    void pSetProcedure(std::function<void()> vProParam);

    // The candidates of list item vItem become the rows of vTableName meeting vTerm (whose "?" take
    // vTermValues); throws SqlError when they cannot be read.
    void pRefreshADO(int vItem, const QString &vTableName, const QString &vTerm,
                     const QVariantList &vTermValues = {});

    // What the last OK built, with a blank before and after (two blanks when nothing was built); empty
    // again at every showing. fSQLTable is the form of the list items that reads their temporary tables.
    FilterClause fSQLTerm() const;
    FilterClause fSQLTable() const;
    // The key of this dialog's rows in Tbl_Main_TempFilter.
    qint64 fFilterID() const { return vFilter.id(); }

    // What the user has set in one item, for owners that hand the choices to a server function as typed
    // values instead of a condition: a range item's bounds (an "equal" value gives both), a text item's
    // text, a check item's checked values, a list item's chosen keys (as text). Unset parts stay invalid
    // or empty.
    struct FilterChoice
    {
        QVariant low;
        QVariant high;
        QString text;
        QList<int> checked;
        QStringList chosen;
        bool isEmpty() const
        {
            return !low.isValid() && !high.isValid() && text.isEmpty() && checked.isEmpty() &&
                   chosen.isEmpty();
        }
    };
    // The choices of item vItem as they stand now; throws SqlError when a list's rows cannot be read.
    FilterChoice fItemChoice(int vItem) const;
    // ImageCondition or ImageNoCondition.
    int fItemImage(int vItem) const;

    QTreeWidget *TreeView_Items = nullptr;
    QWidget *Panel_Left = nullptr;
    QLabel *Panel_Caption = nullptr;
    QStatusBar *StatusBar = nullptr;
    QAction *AclOk = nullptr;
    QAction *AclDelete = nullptr;
    QAction *AclExit = nullptr;
    QAction *AclSelect = nullptr;
    QAction *AclNoSelect = nullptr;
    QAction *AllSelect = nullptr;

protected:
    void showEvent(QShowEvent *event) override;

private:
    struct TFilterItem;

    TFilterItem &pAddItems(const QString &vFieldName, const QString &vName, TItemKind vKind);
    void pAddRangeEdits(TFilterItem &vItem, TEditMode vMode, int vLen);
    TMyEdit *fAddEdit(TFilterItem &vItem, const QString &vName, TEditMode vMode, int vLen);
    TFilterItem *fItem(int vIndex) const;
    TFilterItem *fCurrentItem() const;
    TFilterItem *fCurrentListItem() const;
    void pOpenCandidates(TFilterItem &vItem);
    void pOpenChosen(TFilterItem &vItem);

    void AclFormShowExecute();
    void TreeView_ItemsChange();
    void AclOkExecute();
    void AclDeleteExecute();
    void AclSelectExecute();
    void AclNoSelectExecute();
    void AllSelectExecute();
    void pSetImage(TFilterItem &vItem, int vImage);
    void pSetColorItem(TFilterItem &vItem);
    bool fHoldsCondition(const TFilterItem &vItem) const;

    // Builds the condition; true (the error shown) when building failed.
    bool fErrorValue();
    void pAddSQLTerm(const QString &vSql, const QVariantList &vValues);
    void pAddSQLTable(const QString &vSql, const QVariantList &vValues);
    void pRangeTerms(const TFilterItem &vItem);
    void pCheckTerms(const TFilterItem &vItem);
    void pListTerms(const TFilterItem &vItem);

    std::vector<std::unique_ptr<TFilterItem>> vListItem;
    QStackedWidget *Stack_Pages = nullptr;
    int vItemCount = -1;
    int vBeforeItem = -1;
    FilterClause vSQLTerm;
    FilterClause vSQLTable;
    bool vShow = false;
    std::function<void()> vSendProcedure;
    TempFilterKey vFilter;
};
