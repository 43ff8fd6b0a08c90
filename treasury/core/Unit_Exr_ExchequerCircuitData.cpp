#include "core/Unit_Exr_ExchequerCircuitData.h"

#include "data/Session.h"
#include "data/Unit_Sql.h"

QString fExrCircuitSql(bool print)
{
    QString sql = QStringLiteral("SELECT c.*");
    if (print) sql += QStringLiteral(", ?::text AS Title, ?::text AS StartDate, ?::text AS EndDate");
    return sql + QStringLiteral(" FROM Exr.SP_Circuit(?, ?, ?::text[], ?::text[], ?::text[], ?, ?, ?) c");
}

bool fExrDocumentEstablished(const QVariant &recNo)
{
    return fSqlValue(
               QStringLiteral("SELECT Established FROM Tbl_Exr_HeadDocument WHERE Company = ? AND RecNo = ?"),
               {Session.CompanyCode, recNo})
               .toInt() == 1;
}

int fExrDocumentIndexKind(const QVariant &recNo)
{
    return fSqlValue(
               QStringLiteral("SELECT IndexKind FROM Tbl_Exr_HeadDocument WHERE Company = ? AND RecNo = ?"),
               {Session.CompanyCode, recNo})
        .toInt();
}
