#pragma once

// The data layer of the material turnover (TForm_Cos_Circuit) and the opening work in process
// (TForm_Cos_CircuitCostBeginning): the rows of dbo.Fun_Cos_Circuit and dbo.Fun_Cos_CircuitCostBeginning, as
// the server gives them (its headers state what each figure is). Every call throws SqlError.

#include "text/Money.h"

#include <QList>
#include <QPair>
#include <QString>

// A material of a product's method in a station's period: the forecast and actual production, and the
// standard and actual quantity and amount, then the material's actual consumption in the station.
struct CosCircuitRow
{
    int material = 0, product = 0, method = 0;
    QString materialCode, materialName, productName;
    // Forecast quantity, actual production, standard quantity and amount, actual quantity and amount.
    Money values[6];
    Money consumption;
};
// The turnover of the station's period; `filter` (product, method) pairs narrow it, none gives all.
QList<CosCircuitRow> fCosCircuitRows(int period, int station, const QList<QPair<int, int>> &filter);

// A material's opening work in process: its code and name, then the opening stock, the period's use, the
// use from the start, the opening rate and amount.
struct CosCircuitOpening
{
    QString code, name;
    Money values[5];
};
QList<CosCircuitOpening> fCosCircuitOpening(int period);
