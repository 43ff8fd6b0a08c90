#pragma once

// The data layer of the allocations of a production station over its products, which
// TForm_Cos_CostSharingProduct and TForm_Cos_ProjectsCostSharing call: the year's allocations, the lines
// computed for what is entered or kept by a saved one, the activities the station received a share for,
// the saves and deletes. Every call throws SqlError. The lines shown are the server's own computation
// (dbo.Fun_Cos_ProductShares, dbo.Fun_Cos_ProjectCostSharingLines, whose headers state the rules), and each
// save computes them again (dbo.SP_Cos_SaveCostSharingProduct, dbo.SP_Cos_SaveProjectCostSharing), which
// hold the rights below for every writer.

#include "data/Unit_Sql.h"

#include <QList>
#include <QString>
#include <QVariant>
#include <QVariantList>

class DataSet;

// A station's cost to its products: save and delete.
static constexpr int RightSaveProductSharing = 7407;
static constexpr int RightDeleteProductSharing = 7408;
// The activity allocation: the table's own rights.
static constexpr int RightNewProjectSharing = 402;
static constexpr int RightDeleteProjectSharing = 404;

// Its rows, each a row of values in the statement's column order.
QList<QVariantList> fCosSharingRows(const SqlStatement &lines);

// The name of a cost centre's group of detail accounts.
QString fCosGroupFormalName(int group);

// A station's cost to its products. TypeCost of Tbl_Cos_HeadCostSharingProduct: 0 direct wages, 1 direct
// overheads, 2 indirect wages, 3 indirect overheads.
void pOpenCosProductSharings(DataSet &list);
SqlStatement fCosProductShareLines(int period, int station, int typeCost);
SqlStatement fCosSavedProductShareLines(const QVariant &recNo);
// The allocation's key.
int fCosSaveCostSharingProduct(int period, int station, int typeCost);
void pCosDeleteCostSharingProduct(const QVariant &recNo);

// The activity allocation of a kind (KindIndex), its basis CalculateMethodIndex: 0 labour time, 1 machine
// time, 2 forecast quantity of products at the top of their tree, 3 material cost of products.
void pOpenCosProjectSharings(DataSet &list, int kind);
struct CosReceivedProject
{
    QVariant project;
    QString code, name;
    double received = 0;
};
// The activities the station received a standard share for in the period's station allocations, once
// each, with what it received.
QList<CosReceivedProject> fCosReceivedProjects(int period, int station);
// What the chosen activities received, and their lines by the basis.
double fCosProjectSharingReceived(int period, int station, int basis, const QList<int> &projects);
SqlStatement fCosProjectSharingLines(int period, int station, int basis, const QList<int> &projects);
SqlStatement fCosSavedProjectSharingLines(const QVariant &recNo);
// The activities a saved allocation chose.
QList<int> fCosProjectSharingProjects(const QVariant &recNo);
// The allocation's key; version: the stored allocation's, as its window read it (null for a new one).
int fCosSaveProjectCostSharing(int period, int station, int kind, int basis, const QList<int> &projects,
                               const QVariant &version);
void pCosDeleteProjectCostSharing(const QVariant &recNo);
