#include "reports/Unit_Sal_SaleReviewData.h"

QVariantList fSalReportSums(const SqlStatement &rows, const QStringList &sums)
{
    QSqlQuery q = fOpenQuery(QStringLiteral("SELECT %1 FROM (%2) p").arg(sums.join(u','), rows.sql), rows.values);
    QVariantList row;
    if (q.next())
        for (int i = 0; i < sums.size(); ++i)
            row << q.value(i);
    return row;
}

SqlStatement fSalPerusalRows(const QString &level, const SaleReviewPath &path, int view, const QString &start,
                             const QString &end, int indexSale, bool valuta, int tax, bool services)
{
    QVariantList values = QVariantList{level} + fSaleReviewPathValues(path);
    values << view << start << end << indexSale << valuta << tax << services;
    return {QStringLiteral("SELECT * FROM Sal.SP_SalePerusal(?, %1, ?, ?, ?, ?, ?, ?, ?)").arg(fSaleReviewPathSql()),
            values};
}

SqlStatement fSalPerusalPrint(const SqlStatement &rows, const QString &start, const QString &end,
                              const QString &description, const QStringList &titles, const QStringList &fields,
                              const QStringList &keys, bool kinds)
{
    return {QStringLiteral("SELECT p.*, p.KindName AS KindOfServiceName, ?::text AS StartDate, ?::text AS EndDate,"
                           " ?::text AS Des, ?::text AS Title1, ?::text AS Title2, ?::text AS Title3, ?::text AS Title4,"
                           " ?::text AS Col1, ?::text AS Col2, ?::text AS Col3, ?::text AS Col4 FROM (%1) p"
                           " WHERE (?::text[] IS NULL OR p.RecNo::text || '_' || CASE WHEN ? THEN p.KindOfService"
                           " ELSE 0 END = ANY (?::text[])) ORDER BY p.Seq")
                .arg(rows.sql),
            QVariantList{start, end, description} + QVariantList(titles.begin(), titles.end()) +
                QVariantList(fields.begin(), fields.end()) + rows.values +
                QVariantList{fSqlTextArray(keys), kinds, fSqlTextArray(keys)}};
}

SqlStatement fSalCircuitRows(const SaleReviewPath &path, const QString &start, const QString &end, int groupBy,
                             int indexSell, int tax, bool showCost, bool allForms)
{
    QVariantList values = fSaleReviewPathValues(path);
    values << start << end << groupBy << indexSell << tax << showCost << allForms;
    return {QStringLiteral("SELECT * FROM Sal.SP_SaleCircuit(%1, ?, ?, ?, ?, ?, ?, ?)").arg(fSaleReviewPathSql()),
            values};
}

SqlStatement fSalCircuitPrint(const SqlStatement &rows, const QString &description)
{
    return {QStringLiteral("SELECT p.*, ?::text AS TitleDes FROM (%1) p ORDER BY p.Seq").arg(rows.sql),
            QVariantList{description} + rows.values};
}

SqlStatement fSalValueAddedRows(const QString &level, const QList<int> &kinds, const SaleReviewPath &path,
                                const QString &start, const QString &end, const QString &description, int indexSell)
{
    QVariantList values{level, kinds.isEmpty() ? QVariant(QMetaType(QMetaType::QString)) : QVariant(fSqlIntArray(kinds))};
    values += fSaleReviewPathValues(path);
    values << start << end << description << indexSell;
    return {QStringLiteral("SELECT * FROM Sal.SP_ValueAdded(?, ?::int[], %1, ?, ?, ?, ?) ORDER BY Seq").arg(fSaleReviewPathSql()),
            values};
}

QString fSalReviewChartSource(const QString &rows)
{
    return QStringLiteral("SELECT * FROM (%1) p WHERE true").arg(rows);
}
