#pragma once

// Column readers the data-set tests compare with: what a DataSet shows against what the server holds.

#include "data/DataSet.h"
#include "data/Unit_Sql.h"

#include <QSqlQuery>
#include <QStringList>

// The value of one column for each row the data set holds, in order.
inline QStringList column(const DataSet &ds, const QString &field)
{
    QStringList values;
    for (int row = 0; row < ds.recordCount(); ++row)
        values << ds.valueAt(row, field).toString();
    return values;
}

// The first column of each row of a query, in order.
inline QStringList serverColumn(const QString &sql)
{
    QStringList values;
    QSqlQuery q = fOpenQuery(sql);
    while (q.next())
        values << q.value(0).toString();
    return values;
}
