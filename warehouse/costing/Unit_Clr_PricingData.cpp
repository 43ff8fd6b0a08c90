#include "costing/Unit_Clr_PricingData.h"

#include "data/Unit_Connections.h"
#include "data/Unit_Sql.h"

#include <QVariant>

QString PricingData::fRunItem(const QSqlDatabase &db, PricingMode mode, int cellar, int object,
                              const QString &date, bool actual, bool returnFirst)
{
    PgResult r;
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
