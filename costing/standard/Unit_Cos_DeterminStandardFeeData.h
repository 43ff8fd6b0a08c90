#pragma once

// The data layer of a period's standard raw-material rates (TForm_Cos_DeterminStandardFee): new item lines,
// a line's unit and the last purchase rates in the window's working lines, the save (one server function,
// dbo.SP_Cos_SaveDeterminStandardFee, whose header states how a rate is kept in both units) and the period's
// delete (the table's trigger keeps the rates a station's product uses). The table's rights below hold for
// every writer. Every call throws SqlError.

#include <QVariant>

static constexpr int RightNewStandardRate = 402;
static constexpr int RightChangeStandardRate = 403;
static constexpr int RightDeleteStandardRate = 404;

// A new line of the item in its main unit, numbered `row`, unless the lines have it already.
void pCosAddRawMaterial(int window, int row, int period, int item);
// A line's unit: the item's main or second one.
void pCosSetRateUnit(const QVariant &line, bool second);
// Each line's rate from the last priced purchase receipt up to the period's end: its total over its quantity
// in the line's unit; a receipt without that quantity leaves the rate.
void pCosLastPurchaseRates(int window);
// Saves the lines as the period's rates, raised or lowered by the percentage (0 none); version: the
// period's rates' as the window read them with its lines.
void pCosSaveStandardRates(int period, double percent, const QVariant &version);
void pCosDeleteStandardRates(int period);
