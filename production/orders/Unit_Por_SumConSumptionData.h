#pragma once

// The data layer of the consumption forecast: the fiscal year's confirmed order rows, the forecast of the
// rows chosen and the warehouses. Each function throws SqlError.
//
// dbo.SP_Por_GetConSumption counts, per order number, each component's need as its consumption without
// its waste, in its tree node's unit, against the stock of the warehouse chosen (or of every one), its stock
// counted in that unit once per order.

#include "data/Unit_Sql.h"
#include "lines/Unit_Por_StationsData.h"

#include <QList>
#include <optional>

class DataSet;

// Whether the company's setting breaks a tree down to its last level (ProductTree of Main.Tbl_SystemManager).
bool fPorBreaksDownToLastLevel();
// «ليست دستور ساختهاي تاييد شده»: the fiscal year's confirmed order rows.
void pOpenPorConfirmedOrderRows(DataSet &rows);
// The forecast of the order rows for the warehouse (0: every one), to the last level when exploded.
void pOpenPorConsumptionForecast(DataSet &forecast, const QList<int> &orderRows, bool exploded, int cellar);

struct PorCellar
{
    QString code, name;
};
std::optional<PorCellar> fPorCellar(int cellar);
// The company's active warehouses (RecNo, CodeCellar, NameCellar) for «لیست انبارها».
SqlStatement fPorActiveCellars();
