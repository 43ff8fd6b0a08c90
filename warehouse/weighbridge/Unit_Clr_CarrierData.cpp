#include "weighbridge/Unit_Clr_CarrierData.h"

#include "data/Session.h"
#include "data/Unit_Sql.h"

namespace Carrier {
int fCompanyKey(const QString &name)
{
    return fSqlValue(
               QStringLiteral("SELECT RecNo FROM View_Acc_ListFormal WHERE Company = ? AND Active = 1 AND "
                              "StateFormal = 3 AND NameFormal = ? ORDER BY RecNo LIMIT 1"),
               {Session.CompanyCode, name.trimmed()})
        .toInt();
}

int fEmployeeKey(int company, const QString &name)
{
    return fSqlValue(
               QStringLiteral("SELECT RecNo FROM View_Acc_DefineEmployee WHERE Company = ? AND RefRecNo = ? "
                              "AND FullName = ? ORDER BY RecNo LIMIT 1"),
               {Session.CompanyCode, company, name.trimmed()})
        .toInt();
}

QString fEmployeesCondition()
{
    return QStringLiteral(" And RefRecNo = ?");
}
} // namespace Carrier
