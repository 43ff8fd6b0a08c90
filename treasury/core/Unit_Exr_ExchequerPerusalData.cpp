#include "core/Unit_Exr_ExchequerPerusalData.h"

QString fExrPerusalSql(bool print)
{
    QString sql = QStringLiteral("SELECT p.*");
    if (print) sql += QStringLiteral(", ?::text AS Des, ?::text AS StartDate, ?::text AS EndDate");
    return sql + QStringLiteral(" FROM Exr.SP_Perusal(?, ?, ?::text[], ?::text[], ?::text[], ?, ?, ?) p");
}

QString fExrPerusalChartSql(const QString &rows)
{
    return rows + QStringLiteral(" WHERE true");
}
