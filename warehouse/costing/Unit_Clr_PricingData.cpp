#include "costing/Unit_Clr_PricingData.h"

#include "data/Unit_Connections.h"
#include "data/Unit_Sql.h"

#include <QStringList>
#include <QVariant>
#include <algorithm>

QString PricingData::fSetStation(const QSqlDatabase &db, int station)
{
    const PgResult r = fExecParams(db, QStringLiteral("SELECT Clr.SP_SetPricingStation(?)"), {station});
    return r.ok() ? QString() : r.error();
}

QString PricingData::fNoRunRowsSql()
{
    return QStringLiteral(
        "SELECT NULL::varchar AS Code, NULL::varchar AS Name, NULL::varchar AS PriNameScruple "
        "WHERE false");
}

QString PricingData::fRunItem(const QSqlDatabase &db, PricingMode mode, int cellar, int object,
                              const QString &date, bool actual, bool returnFirst)
{
    PgResult r;
    // An item valued beyond the date (pricing) or not from it (take-back) is passed by.
    if (mode != PricingMode::Round) {
        r = fExecParams(db, QStringLiteral("SELECT Clr.Fun_PricingMustRun(?, ?, ?, ?, ?)::text"),
                        {cellar, object, date, actual, mode == PricingMode::TakeBack});
        if (!r.ok()) throw SqlError(r.error());
        if (r.rows() > 0 && r.text(0, 0) == QLatin1String("false")) return QString();
    }
    switch (mode) {
    case PricingMode::Price: {
        const QList<PricedItem> items = fPriceBatch(db, cellar, {object}, date, actual);
        if (!items.isEmpty() && !items.first().Failure.isEmpty()) throw SqlError(items.first().Failure);
        return items.isEmpty() ? QString() : items.first().Messages;
    }
    case PricingMode::TakeBack:
        r = fExecParams(db, QStringLiteral("SELECT Clr.SP_ObjectPrice_Rollback(?, ?, ?, ?, ?)"),
                        {cellar, object, date, returnFirst, actual});
        break;
    case PricingMode::Round:
        r = fExecParams(db, QStringLiteral("SELECT Clr.SP_RoundPrice(?, ?, ?, ?)::text"),
                        {cellar, object, date, actual});
        break;
    }
    if (!r.ok()) throw SqlError(r.error());
    return r.rows() > 0 ? r.text(0, 0) : QString();
}

int PricingData::fBatchItems(int tasks)
{
    return std::clamp(tasks / 20, 1, 100);
}

QList<PricedItem> PricingData::fPriceBatch(const QSqlDatabase &db, int cellar, const QList<int> &objects,
                                           const QString &date, bool actual)
{
    QStringList keys;
    for (const int object : objects)
        keys << QString::number(object);
    const PgResult r =
        fExecParams(db,
                    QStringLiteral("SELECT RNObject, Skipped::text, AllMessages, Failure FROM "
                                   "Clr.SP_PriceItems(?, string_to_array(?, ',')::integer[], ?, ?)"),
                    {cellar, keys.join(QLatin1Char(',')), date, actual});
    if (!r.ok()) throw SqlError(r.error());
    QList<PricedItem> items;
    for (int i = 0; i < r.rows(); ++i)
        items.append(
            {r.text(i, 0).toInt(), r.text(i, 1) == QLatin1String("true"), r.text(i, 2), r.text(i, 3)});
    return items;
}
