#pragma once

// What the statement and reconciliation windows share: their edits and grid columns, their lists read on
// a record, the date check of a save, and a bank account shown by its code and name.

#include <QList>
#include <QString>
#include <QVariantList>
#include <utility>

class DataSet;
class QWidget;
class TMyDBGrid;
class TMyEdit;

TMyEdit *fExrBankEdit(const char *name, QWidget *parent, bool readOnly);
void pExrBankColumns(TMyDBGrid *grid, const QList<std::pair<const char *, QString>> &columns);
// The list read again, on recNo (its RecNo column) or else on its last row; an error is shown.
void pExrReadBankList(DataSet &list, const QString &sql, const QVariantList &values, int recNo);
// True, its message shown, when the date is no solar date or lies outside the session's fiscal year.
bool fExrBankDateRefused(TMyEdit *date);
// The company's bank account of that record: its code and name shown, its currency and bank-format
// number in the out values; false (the edits emptied) when there is none the user may read.
bool fExrShowBankAccount(int recNo, TMyEdit *code, TMyEdit *name, QString *valuta = nullptr,
                         int *bankFormat = nullptr);
