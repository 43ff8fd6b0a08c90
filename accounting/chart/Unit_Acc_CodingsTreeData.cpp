#include "chart/Unit_Acc_CodingsTreeData.h"

#include "data/Session.h"

QVariantList fAccChartTreeArguments(bool withUser)
{
    if (withUser) return {Session.CompanyCode, Session.UserCode};
    return {Session.CompanyCode};
}

SqlStatement fAccChartTreeRows(const char *function, bool withUser)
{
    return {QStringLiteral("SELECT * FROM %1 ORDER BY SortCode").arg(QLatin1String(function)),
            fAccChartTreeArguments(withUser)};
}
