#include "common/Unit_Buy_DocumentWindowData.h"

#include "data/Session.h"
#include "data/Unit_Sql.h"

#include <QSqlQuery>

bool fBuyKindHasFormulas(int kind)
{
    return !fSqlIsEmpty(
        QStringLiteral("SELECT 1 FROM Tbl_Clr_DefineAutoDoc WHERE Company = ? AND RefAuto = ?"),
        {Session.CompanyCode, kind});
}

std::optional<BuyFormalFound> fBuyFormalByCode(const QString &code, const QList<int> &kinds)
{
    QSqlQuery q = fOpenQuery(
        QStringLiteral("SELECT RecNo, NameFormal, coalesce(RNGroupFormal, 0), count(*) OVER ()"
                       " FROM View_Acc_ListFormal WHERE Company = ? AND CodeFormal = ? AND Active = 1"
                       " AND StateFormal = ANY(CAST(? AS integer[])) ORDER BY RecNo"),
        {Session.CompanyCode, code, fSqlIntArray(kinds)});
    if (!q.next()) return std::nullopt;
    return BuyFormalFound{q.value(0).toInt(), q.value(1).toString(), q.value(2).toInt(), q.value(3).toInt()};
}

SqlStatement fBuyActiveTreatiesSource()
{
    return {QStringLiteral("SELECT * FROM dbo.Fun_Buy_ActiveTreaties()"), {}};
}
