#pragma once

#include <QString>

class DataSet;

// Closes and reopens the data set keeping its sort, its "Update Criteria" and "Unique Table", and the
// user's row: the row whose keyField holds the value it held before (exact), or with "@RecNo" the same
// record number (the last row when the set shrank below it); an empty keyField keeps no row.
// Failures reach the caller as SqlError.
void pReOpenDataSet(DataSet &dataSet, const QString &keyField);
// The same, returning to the row whose two fields hold the values they held before.
void pReOpenDataSetKeys(DataSet &dataSet, const QString &field1, const QString &field2);
// Updates find their row by the key columns only.
void pUpdateCriteriaKey(DataSet &dataSet);
// The one table of a joined query that receives inserts, updates and deletes.
void pUniqueTable(DataSet &dataSet, const QString &tableName);
