#pragma once

// The data layer of a station's products or services of a period (TForm_Cos_ProductInStation): new lines in
// the window's working lines, a line's unit, the save, delete, recompute and copy from an earlier period
// (server functions whose headers state the rules: dbo.Sp_SaveDefineObjectStation,
// dbo.SP_Cos_DeleteObjectStation, dbo.SP_Cos_RecomputeObjectStation, dbo.SP_Cos_CopyDataPeriod), the stations
// with lines of the period and a station's times. Every call throws SqlError; the rights below hold on the
// server for every writer.

#include <QStringList>
#include <QVariant>
#include <QVariantMap>

class DataSet;

static constexpr int RightNewStationLine = 7176;
static constexpr int RightChangeStationLine = 7177;
static constexpr int RightDeleteStationLine = 7178;
static constexpr int RightRecomputeStationLines = 7403;

// Stat of Tbl_Cos_DefineObjectStation, the window's form tag: 1 products, 2 services.
// A chosen item (the picker's row) as a new working line numbered `row`; a semi-finished group's head brings
// its members not in the lines yet, numbered from `row`.
void pCosAddStationItem(int window, int row, int period, int station, int stat, const QVariantMap &item);
// A line's unit: the item's main or second one.
void pCosSetStationLineUnit(const QVariant &autoNumber, bool second);

// Saves the user's working lines as the station's rows (fetchData: the actual figures from the subsystems);
// version: the station's rows' as the window read them with its lines.
void pCosSaveStationLines(int station, int groupFormal, int period, int stat, bool fetchData, bool actual,
                          const QVariant &version);
void pCosDeleteStationLine(int recNo, int formKind);
void pCosRecomputeStationLines(int period, int station, int stat);
void pCosCopyStationLines(int period, int fromPeriod, int station, int stat);

// The stations with lines of the period and kind, with their count.
void pSetCosStationsWithLines(DataSet &list, int period, int stat);
// The station's labour and machine time and what is left unabsorbed, as texts to 2 decimals (empty: none).
QStringList fCosStationTimes(int period, int station, int stat, bool actual);
