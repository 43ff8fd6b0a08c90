#pragma once

// A page of a person's sub-records (addresses, relatives, work history, education, bank accounts): a table
// whose cells are texts or choices from a list. The rows stay in the window until the person is saved,
// and go to the server's save as one array of objects keyed by column name.

#include <QJsonArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QWidget>

class QAction;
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
};

class TFee_SubRecords : public QWidget
{
    Q_OBJECT

public:
    TFee_SubRecords(const QString &objectName, const QList<SubRecordColumn> &columns,
                    QWidget *parent = nullptr);

    // The rows of the person that sql (one bound value: the code, the company first) returns, by column name.
    void pLoad(const QString &sql, const QVariantList &values);
    void pClear();
    void pSetEditable(bool editable);
    int fRowCount() const;
    // The cell's stored value (a choice's code, or a text trimmed).
    QVariant fValue(int row, const QString &column) const;
    void pSetValue(int row, const QString &column, const QVariant &value);
    QJsonArray fRows() const;
    // Adds an empty row (the columns' defaults) and returns it.
    int fAddRow();

    QTableWidget *Grid;
    QAction *AclAddRow;
    QAction *AclDeleteRow;
    // A row may be added only while fewer than this many are held (0: any number).
    int vMaxRows = 0;

private:
    QList<SubRecordColumn> vColumns;
    bool vEditable = false;
    int fColumn(const QString &column) const;
    void pLockActions();
};
