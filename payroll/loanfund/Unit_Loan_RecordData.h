#pragma once

// The data layer under the loan fund's record windows (TLoanRecordForm): a row of one of the fund's tables,
// keyed by the company and a server-given Id, written with bound values; table and column names are the
// windows' own, never data. Every rule is the server's (the table's rights, triggers and indexes). Each
// call throws SqlError.

#include "data/Unit_Sql.h"

#include <QString>
#include <QStringList>
#include <QVariantList>

// Whether the read gives a row.
bool fLoanAnyRow(const SqlStatement &query);

// A new row of the company with the columns' values: its Id.
int fLoanInsertRow(const QString &table, const QStringList &columns, const QVariantList &values);
// The row's columns written.
void pLoanUpdateRow(const QString &table, int id, const QStringList &columns, const QVariantList &values);
void pLoanDeleteRow(const QString &table, int id);
