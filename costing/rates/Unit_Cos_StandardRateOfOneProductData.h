#pragma once

// The data layer of a station's rate sheet (TForm_Cos_StandardRateOfOneProduct): the kept sheet and its
// method, the save and delete (dbo.SP_Cos_SaveStandardRateOfOneProduct,
// dbo.SP_Cos_DeleteStandardRateOfOneProduct, which hold rights 7420-7427), and the station's figures shown
// above the lines, as the sheet's computation (dbo.Fun_Cos_RateSheetLines, whose header states the rule)
// takes them. Every call throws SqlError; the figures are texts (empty when there is none).

#include <QString>

// KindIndex of Tbl_Cos_StandardRateOfOneProduct: 1 wage, 2 overhead.
// The kept sheet of the station, period and kind: its key and method; false when none is kept.
struct CosRateSheet
{
    int id = 0;
    int method = 0;
};
bool fCosKeptRateSheet(int period, int station, int kind, CosRateSheet &sheet);
void pCosSaveRateSheet(int period, int station, int kind, int method, bool actual);
void pCosDeleteRateSheet(int period, int station, int kind, bool actual);

// The station's cost (C) or the method's base (B) as the sheet computes them, to 3 decimals.
enum class RateSheetFigure
{
    StationCost,
    StationBase
};
QString fCosRateSheetFigure(RateSheetFigure figure, int period, int station, int kind, int method,
                            bool actual);
// The station's actual labour (or machine) hours of the period.
QString fCosStationActualHours(bool machine, int period, int station);
// The quantities of the window's lines: produced (actual) or forecast.
QString fCosRateLinesQuantity(int window, bool actual);
// The station's material cost of the period: actual, or the standard cost of its products.
QString fCosStationMaterialCost(int period, int station, bool actual);
