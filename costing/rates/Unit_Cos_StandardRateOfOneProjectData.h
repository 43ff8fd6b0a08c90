#pragma once

// The data layer of the activity rates of a station (TForm_Cos_StandardRateOfOnePrject): the save and the
// emptying of the kept rates (dbo.SP_Cos_SaveProjectRates; the table holds the right below for every
// writer) and the station's totals (dbo.Fun_Cos_ProjectStationRate). Every call throws SqlError.

#include <QString>

static constexpr int RightDeleteActivityRates = 403;

// Keeps the rates of the window's lines, or (clear) empties the kept rates; the activity rows stay.
void pCosSaveProjectRates(int period, int station, bool clear);
// True when an activity of the station holds a kept rate.
bool fCosHasKeptProjectRates(int period, int station);

// The station's cost (to the unit), hours (to 2 decimals) and rate as texts; false when none came back.
struct ProjectStationRate
{
    QString Cost, Hours, Rate;
};
bool fCosProjectStationRate(int period, int station, ProjectStationRate &rate);
