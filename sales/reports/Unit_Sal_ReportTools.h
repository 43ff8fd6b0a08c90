#pragma once

// What the sales reports share: the drill-down path of a review as the server reads it (three bound arrays
// of level, key and kind, checked there against the known levels) and the seasons of a fiscal year.

#include <QList>
#include <QString>
#include <QVariantList>

// One chosen row of a review level: its member key and, where goods and services keep apart, its kind
// (1 goods, 2 services; 0 any).
struct SaleReviewChoice
{
    QString level;
    int key = 0;
    int kind = 0;
};
using SaleReviewPath = QList<SaleReviewChoice>;

// "?::text[], ?::int[], ?::int[]" and their values for a path.
QString fSaleReviewPathSql();
QVariantList fSaleReviewPathValues(const SaleReviewPath &path);
// The path without the choices of one level.
SaleReviewPath fWithoutLevel(const SaleReviewPath &path, const QString &level);

// The period of a season of the session's fiscal year: 1 spring to 4 winter, 5 the whole year. The first
// season starts and the last ends with the fiscal year; the others follow the months of the year named.
bool fSeasonPeriod(int season, QString &start, QString &end);
