#pragma once

// The loan fund's record windows share one shape: a list of the company's rows of one table (keyed by a
// server-given Id) under the standard toolbar, and the bound fields of the current row. A save writes the
// bound columns (and the window's extra ones) with bound values, a new row taking its Id from the server;
// every rule is the server's (the table's rights, triggers and indexes).

#include "controls/MyEdit.h"
#include "data/DataSet.h"
#include "data/Unit_Sql.h"
#include "forms/FormBase.h"
#include "loanfund/Unit_Loan_RecordData.h"

#include <QMap>
#include <QPair>
#include <QVariantMap>

class QCheckBox;
class QComboBox;
class QFormLayout;
class QHBoxLayout;
class QLineEdit;
class QPushButton;
class QToolBar;
class TMyDBGrid;

// A date box of the fund's windows: the date typed as digits into its mask; fTypedText reads it, empty
// when nothing was typed.
TMyEdit *fLoanDateBox(QWidget *parent, const char *name, const QString &date = {});

class TLoanRecordForm : public TFormBase
{
    Q_OBJECT

public:
    TLoanRecordForm(const QString &table, QWidget *parent = nullptr);
    ~TLoanRecordForm() override;

    DataSet *ADO_List;
    TMyDBGrid *MyDBGrid_List = nullptr;
    QToolBar *ToolBar_Record;
    QFormLayout *vForm;
    // The panel's columns of fields, side by side (vForm the one fields are added to).
    QHBoxLayout *vFormRow;
    // The Id of the current row (0 when none).
    int vId = 0;

    // The row of the list with that Id made current (the list read again first when asked).
    bool fLocateId(int id, bool reread = false);

protected:
    // Fields bound to the table's columns, added to the panel with their captions.
    TMyEdit *fTextField(const QString &column, const QString &caption, int maxLength = 0);
    // A solar date typed into its mask (nothing typed reads as no date).
    QLineEdit *fDateField(const QString &column, const QString &caption);
    QCheckBox *fSwitchField(const QString &column, const QString &caption, bool reset = false);
    // reset: the position a clear shows (null: the one shown stays).
    QComboBox *fListField(const QString &column, const QString &caption, const QStringList &entries,
                          const QVariant &reset = 0);
    // A list of keys and texts the server gives (key first), bound by its key.
    QComboBox *fLookupField(const QString &column, const QString &caption, const QString &sql,
                            const QVariantList &values = {});
    QComboBox *fLookupField(const QString &column, const QString &caption, const SqlStatement &query)
    {
        return fLookupField(column, caption, query.sql, query.values);
    }

public:
    // A list box filled with keys and texts the server gives (key first), keeping the key it held.
    static void pFillKeys(QComboBox *box, const QString &sql, const QVariantList &values = {});
    static void pFillKeys(QComboBox *box, const SqlStatement &query)
    {
        pFillKeys(box, query.sql, query.values);
    }

protected:
    // A "..." button for the action beside a field of the panel.
    void pAddPicker(QWidget *field, QAction *action, const char *name, const QString &hint);
    // The fields added from here on go into a new column beside the others.
    void pNextColumn();
    // The list (its query must give Id and every bound column) and its grid's columns.
    void pSetList(const QString &sql, const QVariantList &values,
                  const QList<QPair<QString, QString>> &columns);
    void pSetList(const SqlStatement &query, const QList<QPair<QString, QString>> &columns)
    {
        pSetList(query.sql, query.values, columns);
    }
    // The list read again under another query, keeping its row where it stays listed.
    void pSetListKeepingRow(const QString &sql, const QVariantList &values);
    void pSetListKeepingRow(const SqlStatement &query) { pSetListKeepingRow(query.sql, query.values); }
    // Columns the save writes besides the bound ones (a member's key under a member's relatives).
    virtual QVariantMap fExtraValues() const { return {}; }
    // The bound columns a save writes as text that are numbers or dates in the table: empty as null.
    virtual QVariant fBoundValue(const QString &column) const;

    void AclFetchExecute() override;
    void AclClearExecute() override;
    void pSave() override;
    void pDelete() override;
    QVariantList fSavedKey() const override;
    void pReadList() override;

    QString vTable;
    QStringList vColumns;
    QStringList vLookups;
    // Amounts and rates the table keeps as 0 when the box is left empty (separators are dropped).
    QStringList vAmounts;

private:
    QString vListSql;
    QVariantList vListValues;
};

// A request's operation button: its name (the server's operation), caption and the request statuses it is
// offered for (-1: an instalment's, offered while the request has instalments).
struct LoanOperation
{
    const char *name;
    const char *caption;
    QList<int> statuses;
};

// Each operation's button enabled for the shown request's status, only while a saved request is browsed.
void pLockLoanOperations(const QList<LoanOperation> &operations, const QMap<QString, QPushButton *> &buttons,
                         bool browse, int status, bool payments);
