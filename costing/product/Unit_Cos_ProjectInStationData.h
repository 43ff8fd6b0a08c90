#pragma once

// The data layer of a station's activities of a period (TForm_Cos_ProjectInStation): new activity lines, a
// line's unit and total time in the window's working lines, the station's capacity beside them, and the save
// (dbo.Sp_SaveDefineProjectStation, whose header states what it refuses; the table's rights below hold for
// every writer). Every call throws SqlError.

#include <QList>
#include <QStringList>
#include <QVariant>

static constexpr int RightNewActivityLine = 402;
static constexpr int RightChangeActivityLine = 403;
static constexpr int RightDeleteActivityLine = 404;

// A new working line per activity, numbered from `row`.
void pCosAddActivityLines(int window, int row, int period, int station, const QList<int> &activities);
// The unit of a line.
void pCosSetActivityUnit(int window, const QVariant &autoNumber, int unit);
// Every line's total time: its unit time times its quantity.
void pCosFollowActivityTimes(int window);
// The station's labour and machine hours, the hours its kept activities use and what is left of the basis'
// capacity, as texts (empty: none).
QStringList fCosActivityCapacity(int period, int station);
// version: the station's activity rows' as the window read them with its lines.
void pCosSaveActivities(int period, int station, const QVariant &version);
