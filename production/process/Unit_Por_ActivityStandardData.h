#pragma once

// The data layer of the production process window: the lists it picks from, a process with its stations,
// their standard activities and products, its save, delete and print. Each function throws SqlError with
// the server's words.
//
// A process is saved with its stations by dbo.SP_Por_SaveActivityStandard, which checks the rights (7260
// new, 7261 edit) and refuses, for every caller, a process without a station, a station product or an
// activity, or with an incomplete one; it keeps the keys of the stations, station products and activities
// it keeps (orders on a station product name it by its key). A process that daily work reports use keeps
// everything but its state, whoever writes (dbo.Trg_Por_ProcessInUse). A delete takes the stations with it.

#include "data/Unit_Sql.h"
#include "lines/Unit_Por_StationsData.h"

#include <QJsonArray>
#include <QList>
#include <QString>
#include <QVariant>
#include <optional>

// KindOfService of Tbl_Por_ProductionActivity: the process's basis.
enum class KindOfService
{
    OwnProduction = 1,     // a goods item of the company's own production and its making method
    ContractProduction = 2 // « تولید قراردادی و کارمزدی» of a service
};

// ProductType of Tbl_Por_StationProducts: what a station puts out.
enum class StationProductType
{
    Main = 1,
    ByProduct = 2,
    NormalWaste = 3
};

// The company's goods ("code - name"), the station products' items.
IdNames fPorGoods();
// The company's active projects ("code - name"), the activities a station may have.
IdNames fPorActiveProjects();
// The company's processes ("code - title") in the order of their codes as numbers.
IdNames fPorProcesses();
// The goods (own production) or the services (contract production) a process may make.
IdNames fPorProcessItems(KindOfService basis);

struct PorTreaty
{
    QString number, title;
};
std::optional<PorTreaty> fPorTreaty(int treaty);
// The company's active contracts (RecNo, NameFormal, TreatyName, TreatyNo) for «ليست قرادادها».
SqlStatement fPorTreatyList();

struct PorProcess
{
    int process = 0; // 0: a new one
    QString code, name;
    KindOfService basis = KindOfService::OwnProduction;
    QVariant product; // the goods item or the service
    int method = 0;   // the making method, 0 none
    int treaty = 0;   // the contract, 0 none
    bool active = true;
    QVariant version; // the process's, read before it and its stations; the save sends it back
};
std::optional<PorProcess> fPorProcess(int process);

// A stored station of a process with its activities and products as the save sends them back (RowID,
// RNProject, Value, TimeProject, RateProject, Des; RowID, ProductType, RNProduct, MethodsCode).
struct PorProcessStation
{
    int centre = 0;
    QString name;
    int priority = 0;
    QVariant key; // null without keys
    QJsonArray activities, products;
};
// The process's stations in order of priority; without keys (a paste into another process) the activities
// carry no key and the products are left out.
QList<PorProcessStation> fPorProcessStations(int process, bool withKeys);

// Saves the process with its stations (RowID, RNCostCenter, PriorityStation, Products, Activities); its key.
int fPorSaveProcess(const PorProcess &process, const QJsonArray &stations);
void pPorDeleteProcess(int process);
// The rows "Rep_Por_ProductionActivity" prints: the process's stations and their activities.
SqlStatement fPorProcessPrint(int process);
