#pragma once

// A page of a person's sub-records (addresses, relatives, work history, education, bank accounts): a table
// whose cells are texts or choices from a list. The rows stay in the window until the person is saved,
// and go to the server's save as one array of objects keyed by column name.

#include <QJsonArray>
#include <QList>
#include <QSqlRecord>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QWidget>

class QAction;
class QComboBox;
class QTableWidget;

struct SubRecordColumn
{
    QString column; // the table's column, and the key of the row's object
    QString caption;
    // A choice: its texts and the codes stored for them (empty codes: the positions).
    QStringList entries = {};
    QVariantList codes = {};
    int maxLength = 0;         // a text's length (0: any)
    QString defaultValue = {}; // a new row's text or code
    // A choice whose entries each row is given (pSetChoices), such as the branches of the row's bank.
    bool rowChoices = false;
    // A text the row only shows (such as the city's telephone prefix): never typed, never saved.
    bool shownOnly = false;
    bool fChoice() const { return rowChoices || !entries.isEmpty(); }
};

class TFee_SubRecords : public QWidget
{
    Q_OBJECT

public:
    TFee_SubRecords(const QString &objectName, const QList<SubRecordColumn> &columns,
                    QWidget *parent = nullptr);

    // The person's rows, each value by its column name.
    void pLoad(const QList<QSqlRecord> &rows);
    void pClear();
    void pSetEditable(bool editable);
    int fRowCount() const;
    // The cell's stored value (a choice's code, or a text trimmed).
    QVariant fValue(int row, const QString &column) const;
    void pSetValue(int row, const QString &column, const QVariant &value);
    // A row's own entries of a choice (the chosen code kept when it is among them).
    void pSetChoices(int row, const QString &column, const QStringList &entries, const QVariantList &codes);
    // The entries and codes of every row's choice of the column (a list that changed, such as the banks).
    void pSetAllChoices(const QString &column, const QStringList &entries, const QVariantList &codes);
    QJsonArray fRows() const;
    // Adds an empty row (the columns' defaults) and returns it.
    int fAddRow();

    QTableWidget *Grid;
    QAction *AclAddRow;
    QAction *AclDeleteRow;
    // A row may be added only while fewer than this many are held (0: any number).
    int vMaxRows = 0;

Q_SIGNALS:
    // A choice of a row changed (by the user or by loading).
    void choiceChanged(int row, const QString &column);

private:
    QList<SubRecordColumn> vColumns;
    bool vEditable = false;
    int fColumn(const QString &column) const;
    static QVariant fCode(const QComboBox *box, const QVariant &value);
    void pLockActions();
};
