#pragma once

// The data layer of the station cost allocation (TForm_Cos_CostSharingStation): the year's allocations,
// a run's lines, the giver's accounts with their cost, what each receiver took by kind, the save, the lines
// taken out, the voucher and the deletes. Every call throws SqlError. Every figure is the server's
// (dbo.SP_Cos_SaveCostSharingStation, dbo.SP_Cos_PostCostSharingStation, dbo.SP_Cos_DeleteCostSharingStation,
// whose headers state the rules); they hold the rights below for every writer.

#include "ledger/Unit_Acc_CostPortionData.h"

#include <QList>
#include <QString>
#include <QVariant>

class DataSet;

// The standard run (the service departments' menu item) and the actual run, which posts.
static constexpr int RightStationStandardRun = 7097;
static constexpr int RightStationActualRun = 7104;

void pOpenCosStationSharings(DataSet &list);
// The lines of an allocation (id; 0 none) in the run's columns; set up only.
void pSetCosStationSharingLines(DataSet &lines, int id, bool actual);

// A giving account with its cost of the run, its sharing basis (the station's behaviour row) and its type's
// kind (0 materials, 1 wages, 2 overheads).
struct CosStationFactor
{
    QVariant moein;
    QString code, name, type, basis;
    int kind = 0;
    double cost = 0;
};
// While entering: every account of a cost-factor type with a cost; a saved allocation: its chosen ones.
QList<CosStationFactor> fCosStationFactors(int period, int station, bool actual);
QList<CosStationFactor> fCosSavedStationFactors(const QVariant &id, bool actual);
// Why the giver has no account to spread in the period, naming what is missing and where; empty if it has.
QString fCosStationFactorsMissing(int period, int station, bool actual);

// Takes a receiving line out of the saved run (a null line: brings every line back) and spreads it again.
void pCosRespreadStationLine(const QVariant &id, const QVariant &line, bool actual);

// What a receiving station took from a giver, by kind (1 wages, 2 overheads), in the period's allocations.
struct CosReceivedShare
{
    int receiver = 0, giver = 0, kind = 0;
    QString receiverName, giverName;
    double share = 0;
};
QList<CosReceivedShare> fCosReceivedShares(int period, bool actual);

// Saves the run (receiving kinds 0 production, 1 service, 2 administrative); the allocation's key.
// version: the stored allocation's, as its window read it (null for a new one).
int fCosSaveStationSharing(int period, int station, int portion, const QList<int> &kinds,
                           const QList<int> &moeins, bool actual, const QVariant &version);
// Posts the actual run as one voucher (no branch).
IssuedPortion fCosPostStationSharing(const QVariant &id, const QString &des);
// What a delete takes: the whole allocation, only its actual run, or only the voucher.
enum class StationDelete
{
    Standard,
    Actual,
    Voucher
};
PortionDeleteOutcome fCosDeleteStationSharing(const QVariant &id, StationDelete what);
