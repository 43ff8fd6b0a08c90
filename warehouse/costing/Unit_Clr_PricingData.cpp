#include "costing/Unit_Clr_PricingData.h"

#include "data/Unit_Connections.h"
#include "data/Unit_Sql.h"

#include <QVariant>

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
    case PricingMode::Price:
        r = fExecParams(db, QStringLiteral("SELECT AllMessages FROM Clr.SP_PriceItem(?, ?, ?, ?)"),
                        {cellar, object, date, actual});
        break;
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
