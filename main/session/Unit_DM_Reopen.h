#pragma once

// The refresh every data module's lists share (defined with the central data module).

#include <QString>
#include <QVariantList>

class DataSet;

// Reopens a dataset on new SQL, unfiltered, with updates found by key (and written to uniqueTable when
// given); the standard SQL-error message on failure.
bool fReopen(DataSet &dataSet, const QString &sql, const QVariantList &values = {},
             const QString &uniqueTable = {});
