#pragma once

// The data layer of the overhead forecast of a station (TForm_Cos_EstimatCostOverhead, and the salary costs
// window built on it): new account lines and how a line's monthly amount and total follow each other in the
// window's working lines, the lines' total, the copy from an earlier period and the save (server functions
// whose headers state the rules: dbo.SP_Cos_CopyDataPeriod, dbo.SP_Cos_SaveEstimateCostOverhead; the table's
// rights below hold for every writer). Calls throw SqlError unless they say otherwise.

#include <QString>

static constexpr int RightNewForecast = 402;
static constexpr int RightChangeForecast = 403;
static constexpr int RightDeleteForecast = 404;

// A new working line of the account, numbered `row`, for the period's working months.
void pCosAddForecastAccount(int window, int row, int period, int station, int months, int account);
// A line's amounts after an edit: a typed total keeps and its monthly amount is the quotient over the months
// (and people, byPeople) with halves to the even neighbour (dbo.Fun_Cos_Spread); otherwise the total is the
// monthly amount times the months (and people). False when the statement failed (the error is recorded).
bool fCosFollowForecastLine(int autoNumber, int months, bool totalTyped, bool byPeople);
// The total of the window's lines, as text.
QString fCosForecastLinesTotal(int window);

// Whether the station has overhead forecasts in the period.
bool fCosStationHasForecasts(int station, int period);
// Copies the station's forecasts of an earlier period into the open one.
void pCosCopyForecasts(int period, int fromPeriod, int station);
// Saves the user's working lines of the overhead forecast.
// version: the period's forecast's as the window read it with its lines.
void pCosSaveForecasts(int period, int station, const QVariant &version);
