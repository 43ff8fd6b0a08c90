#include "costing/Unit_Clr_PricingData.h"

#include "data/Session.h"
#include "data/Unit_Connections.h"
#include "data/Unit_Sql.h"

#include <QSqlQuery>
#include <QVariant>

QList<PricingCellar> PricingData::fCellars(const QList<PricingItem> &items)
{
    QList<PricingCellar> cellars;
    for (const PricingItem &item : items)
        if (cellars.isEmpty() || cellars.last().RNCellar != item.RNCellar)
            cellars.append({item.RNCellar, item.CodeCellar, item.NameCellar});
    return cellars;
}

QList<PricingItem> PricingData::fItems(const QString &fiscalYear, bool standardOnly, bool products,
                                       int station)
{
    QSqlQuery q = fOpenQuery(QStringLiteral("SELECT * FROM Clr.Fun_PricingItems(?, ?, NULL, ?, ?)"),
                             {fiscalYear, standardOnly, products, station});
    QList<PricingItem> items;
    while (q.next()) {
        PricingItem item;
        item.RNCellar = q.value(0).toInt();
        item.CodeCellar = q.value(1).toString();
        item.NameCellar = q.value(2).toString();
        item.RNObject = q.value(3).toInt();
        item.CodeObject = q.value(4).toString();
        item.NameObject = q.value(5).toString();
        item.NameKind = q.value(6).toString();
        item.TechnicalSpecs = q.value(7).toString();
        item.EndDocument = q.value(8).toString();
        item.EndConfirm = q.value(9).toString();
        items.append(item);
    }
    return items;
}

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
