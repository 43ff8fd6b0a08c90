#include "reports/Unit_Sal_ReportTools.h"

#include "data/Session.h"
#include "data/Unit_Sql.h"

#include <QStringList>

QString fSaleReviewPathSql()
{
    return QStringLiteral("?::text[], ?::int[], ?::int[]");
}

QVariantList fSaleReviewPathValues(const SaleReviewPath &path)
{
    QStringList levels;
    QList<int> keys, kinds;
    for (const SaleReviewChoice &c : path) {
        levels << c.level;
        keys << c.key;
        kinds << c.kind;
    }
    return {levels.isEmpty() ? QVariant(QStringLiteral("{}")) : fSqlTextArray(levels), fSqlIntArray(keys),
            fSqlIntArray(kinds)};
}

SaleReviewPath fWithoutLevel(const SaleReviewPath &path, const QString &level)
{
    SaleReviewPath rest;
    for (const SaleReviewChoice &c : path)
        if (c.level != level) rest << c;
    return rest;
}

bool fSeasonPeriod(int season, QString &start, QString &end)
{
    const QString year =
        Session.FiscalYearName.isEmpty() ? Session.FiscalYearStart.left(4) : Session.FiscalYearName.left(4);
    switch (season) {
    case 1:
        start = Session.FiscalYearStart;
        end = year + QStringLiteral("/03/31");
        return true;
    case 2:
        start = year + QStringLiteral("/04/01");
        end = year + QStringLiteral("/06/31");
        return true;
    case 3:
        start = year + QStringLiteral("/07/01");
        end = year + QStringLiteral("/09/30");
        return true;
    case 4:
        start = year + QStringLiteral("/10/01");
        end = Session.FiscalYearEnd;
        return true;
    case 5:
        start = Session.FiscalYearStart;
        end = Session.FiscalYearEnd;
        return true;
    default:
        return false;
    }
}
