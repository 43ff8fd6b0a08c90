#pragma once

// The data layer of the material cost of a station's products (TForm_Cos_DeterminProFee): the year's
// determinations, the product lines as dbo.Fun_Cos_MaterialCostLines computes them now (a kept line with
// the cost it was kept at), a line's breakdown over its tree root (dbo.Fun_Cos_MaterialCostBreakdown, whose
// header states the rule), the save and the delete. Every call throws SqlError; the server functions hold
// the rights below for every writer.

#include "allocation/Unit_Cos_ProductSharingData.h"
#include "data/Unit_Sql.h"

#include <QList>
#include <QVariant>

class DataSet;

static constexpr int RightSaveMaterialCost = 7461;
static constexpr int RightDeleteMaterialCost = 7462;

void pOpenCosMaterialCosts(DataSet &list);
// Lines begin with the keys: product, method, kind of service and whether the line is kept (0 or 1).
SqlStatement fCosMaterialCostLines(int period, int station);
SqlStatement fCosSavedMaterialCostLines(const QVariant &recNo);

// One component of a line's breakdown, for the line's forecast.
struct CosMaterialComponent
{
    QVariant code, name, consumption, forecast, standardFee, total;
};
QList<CosMaterialComponent> fCosMaterialBreakdown(int period, int station, const QVariant &product,
                                                  const QVariant &method, const QVariant &kind);

// Keeps the chosen lines (product and method each) as the station's one determination of the period.
int fCosSaveDeterminProFee(int period, int station, const QList<int> &products, const QList<int> &methods,
                           const QVariant &version);
void pCosDeleteDeterminProFee(const QVariant &recNo);
