#include "material/Unit_Cos_CircuitData.h"

#include "data/Session.h"
#include "data/Unit_Sql.h"
#include "material/Unit_Cos_Material.h"

#include <QSqlQuery>

QList<CosCircuitRow> fCosCircuitRows(int period, int station, const QList<QPair<int, int>> &filter)
{
    QList<int> products, methods;
    for (const auto &[product, method] : filter) {
        products << product;
        methods << method;
    }
    QSqlQuery q = fOpenQuery(
        QStringLiteral(
            "SELECT RNObject, CodeObject, NameObject, RNProduct, NameProduct, MethodsCode, "
            "ForecastQuantity, ActualProduction, StandardQuantity, StandardAmount, ActualQuantity, "
            "ActualAmount, Consumption FROM dbo.Fun_Cos_Circuit(?, ?, ?, ?::integer[], ?::integer[])"),
        {Session.CompanyCode, period, station,
         filter.isEmpty() ? QVariant() : QVariant(fSqlIntArray(products)),
         filter.isEmpty() ? QVariant() : QVariant(fSqlIntArray(methods))});
    QList<CosCircuitRow> rows;
    while (q.next()) {
        CosCircuitRow row;
        row.material = q.value(0).toInt();
        row.materialCode = q.value(1).toString();
        row.materialName = q.value(2).toString();
        row.product = q.value(3).toInt();
        row.productName = q.value(4).toString();
        row.method = q.value(5).toInt();
        for (int i = 0; i < 6; ++i)
            row.values[i] = fCosMoney(q.value(6 + i));
        row.consumption = fCosMoney(q.value(12));
        rows << row;
    }
    return rows;
}

QList<CosCircuitOpening> fCosCircuitOpening(int period)
{
    QSqlQuery q = fOpenQuery(QStringLiteral("SELECT CodeObject, NameObject, FSumObject, PSumObject, FSum, "
                                            "FSumTot, FTot FROM dbo.Fun_Cos_CircuitCostBeginning(?, ?)"),
                             {Session.CompanyCode, period});
    QList<CosCircuitOpening> rows;
    while (q.next()) {
        CosCircuitOpening row{q.value(0).toString(), q.value(1).toString(), {}};
        for (int i = 0; i < 5; ++i)
            row.values[i] = fCosMoney(q.value(2 + i));
        rows << row;
    }
    return rows;
}
