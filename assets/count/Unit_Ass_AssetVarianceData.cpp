#include "count/Unit_Ass_AssetVarianceData.h"

#include "data/DataSet.h"
#include "data/Unit_Sql.h"

void pOpenAssPlaceAssets(DataSet &list, int place)
{
    list.setSql(QStringLiteral("SELECT NoPlaque, NoSecPlaque, NameAsset FROM dbo.Fun_Ass_AssetVariance(?, "
                               "'{}'::text[], '{}'::text[], 1)"),
                {place});
    list.close();
    list.open();
}

void pOpenAssVariance(DataSet &list, int place, const AssCountedPlaques &counted, AssVariance kind)
{
    list.setSql(
        QStringLiteral("SELECT * FROM dbo.Fun_Ass_AssetVariance(?, ?::text[], ?::text[], ?)"),
        {place, fSqlTextArray(counted.plaques), fSqlTextArray(counted.secondary), static_cast<int>(kind)});
    list.close();
    list.open();
}
