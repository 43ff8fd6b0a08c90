#include "product/Unit_Cos_SetRateCostInCellarData.h"

#include "common/Unit_Cos_Function.h"
#include "data/Session.h"
#include "data/Unit_Sql.h"
#include "material/Unit_Cos_SetCellarPriceData.h"

#include <QSqlQuery>

KeyNames fCosCellarRatePeriods()
{
    return fKeyNames(QStringLiteral("SELECT RecNo, Name FROM Tbl_Clr_StandardPeriod WHERE Company = ? "
                                    "AND FiscalYear = ? ORDER BY RecNo"),
                     {Session.CompanyCode, Session.FiscalYearStart});
}

KeyNames fCosCellarKinds()
{
    return fKeyNames(QStringLiteral("SELECT RecNo, NameKind FROM Tbl_Clr_DefineCellarKind WHERE Company = ? "
                                    "ORDER BY CodeKind::integer"),
                     {Session.CompanyCode});
}

QList<CellarRateAccount> fCosCellarRateAccounts(int period)
{
    QSqlQuery q = fOpenQuery(
        QStringLiteral("SELECT t.RecNo, t.TypeName, m.RecNo, m.CodeMoein FROM Tbl_Acc_DefineTypeMoein t LEFT "
                       "JOIN Tbl_Cos_CellarRateAccounts a ON a.Company = t.Company AND a.RNTypeMoein = "
                       "t.RecNo AND a.RNPeriod = ? LEFT JOIN Tbl_Acc_DefineMoein m ON m.Company = a.Company "
                       "AND m.RecNo = a.RNMoein WHERE t.Company = ? ORDER BY t.RecNo"),
        {period, Session.CompanyCode});
    QList<CellarRateAccount> rows;
    while (q.next())
        rows.append({q.value(0).toInt(), q.value(1).toString(), q.value(2).toInt(), q.value(3).toString()});
    return rows;
}

QList<QStringList> fCosSetCellarRates(bool standard, const QVariant &period, const QVariant &kind,
                                      const QList<int> &types, const QList<int> &accounts)
{
    return fCosStoppingRows(
        QStringLiteral("SELECT * FROM dbo.SP_Cos_SetCellarPrice(?, ?, ?, ?, ?::integer[], ?::integer[])"),
        {Session.CompanyCode, standard ? 1 : 2, period, kind, fSqlIntArray(types), fSqlIntArray(accounts)});
}

int fCosCalcRateFactors(int period, const QVariantList &types)
{
    QList<int> keys;
    for (const QVariant &type : types)
        keys << type.toInt();
    return fSqlValue(QStringLiteral("SELECT dbo.SP_Cos_CalcRateFactors(?, ?, ?::integer[])"),
                     {Session.CompanyCode, period, fSqlIntArray(keys)})
        .toInt();
}
