#include "data/Unit_DataSetHelpers.h"

#include "data/DataSet.h"

namespace {
const QString UpdateCriteria = QStringLiteral("Update Criteria");
const QString UniqueTable = QStringLiteral("Unique Table");

// Reopens the data set with its sort and, when it was open, its two recordset properties.
void reopen(DataSet &dataSet, bool wasOpen)
{
    QString criteria, uniqueTable;
    if (wasOpen) {
        criteria = dataSet.recordsetProperty(UpdateCriteria);
        uniqueTable = dataSet.recordsetProperty(UniqueTable);
    }
    const QString sort = dataSet.sort();
    dataSet.close();
    dataSet.open();
    if (!sort.isEmpty()) dataSet.setSort(sort);
    if (wasOpen) {
        dataSet.setRecordsetProperty(UpdateCriteria, criteria);
        dataSet.setRecordsetProperty(UniqueTable, uniqueTable);
    }
}
} // namespace

void pReOpenDataSet(DataSet &dataSet, const QString &keyField)
{
    const bool wasOpen = dataSet.isOpen();
    const QString key = keyField.trimmed();
    const bool byRecNo = key == QLatin1String("@RecNo");
    // A closed data set has no row to keep.
    const int recNo = wasOpen && byRecNo ? dataSet.recNo() : 0;
    const QVariant value = wasOpen && !byRecNo && !key.isEmpty() ? dataSet.value(key) : QVariant();
    reopen(dataSet, wasOpen);
    if (recNo > 0) dataSet.fetchUpTo(recNo + 1); // read on demand: the rows up to it, and one more
    if (!value.isNull() && !value.toString().isEmpty())
        dataSet.locate({key}, {value});
    else if (recNo > 0 && recNo < dataSet.recordCount())
        dataSet.setRecNo(recNo);
    else if (recNo > 0 && !dataSet.isEmpty())
        dataSet.last();
}

void pReOpenDataSetKeys(DataSet &dataSet, const QString &field1, const QString &field2)
{
    const bool wasOpen = dataSet.isOpen();
    QStringList fields;
    QVariantList values;
    for (const QString &field : {field1.trimmed(), field2.trimmed()}) {
        if (field.isEmpty()) continue;
        fields << field;
        values << (wasOpen ? dataSet.value(field) : QVariant());
    }
    reopen(dataSet, wasOpen);
    const QVariant first = values.value(0);
    if (!field1.trimmed().isEmpty() && !first.isNull() && !first.toString().isEmpty())
        dataSet.locate(fields, values);
}

void pUpdateCriteriaKey(DataSet &dataSet)
{
    dataSet.setUpdateCriteria(DataSet::CriteriaKey);
}

void pUniqueTable(DataSet &dataSet, const QString &tableName)
{
    dataSet.setUniqueTable(tableName);
}
