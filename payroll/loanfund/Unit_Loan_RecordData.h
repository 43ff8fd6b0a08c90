#pragma once

// The data layer under the loan fund's record windows (TLoanRecordForm): a row of one of the fund's tables,
// keyed by the company and a server-given Id, written with bound values; table and column names are the
// windows' own, never data. Every rule is the server's (the table's rights, triggers and indexes). Each
// call throws SqlError.

#include <QString>
#include <QStringList>
#include <QVariantList>

// A read a window's data unit hands to the record form to run (a list or the keys and texts of a list box):
// the statement and its bound values.
struct LoanQuery
{
    QString sql;
    QVariantList values;
};
// Whether the read gives a row.
bool fLoanAnyRow(const LoanQuery &query);

// A new row of the company with the columns' values: its Id.
int fLoanInsertRow(const QString &table, const QStringList &columns, const QVariantList &values);
// The row's columns written.
void pLoanUpdateRow(const QString &table, int id, const QStringList &columns, const QVariantList &values);
void pLoanDeleteRow(const QString &table, int id);
