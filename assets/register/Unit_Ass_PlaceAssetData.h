#pragma once

// The data layer of the asset places, which the places window (TForm_Ass_PlaceAsset) and the count window
// (TForm_Ass_AssetVariance) call: the company's tree under its one root (dbo.SP_Ass_PlaceRoot; a unique
// index keeps it one), a place's save and delete (dbo.SP_Ass_SavePlace, dbo.SP_Ass_DeletePlace, the code
// numbered under the tree's lock; neither for the root, a place with places under it or with cost
// centres), and the cost centres linked to the leaf places, whose table's rights trigger holds 3517 and
// 3518. Every call throws SqlError.

#include "data/Unit_Sql.h"

#include <QList>
#include <QString>
#include <QVariant>

class DataSet;

static constexpr int RightNewPlace = 3514;
static constexpr int RightEditPlace = 3515;
static constexpr int RightDeletePlace = 3516;
static constexpr int RightAddPlaceCostCenter = 3517;
static constexpr int RightDeletePlaceCostCenter = 3518;
static constexpr int RightCustodians = 3519;

// Makes the company's root when missing and names it after the company (the places' right 3513).
void pAssEnsurePlaceRoot();

// A place of the tree: its parent (Child, 0 for the root) and name.
struct AssPlace
{
    int recNo = 0, parent = 0;
    QString name;
    QVariant version; // ass.place, read with the place
};
// The company's places in code order.
QList<AssPlace> fAssPlaces();
QString fAssPlaceCode(int place);
// True when places stand under the place.
bool fAssPlaceHasChildren(int place);
// True when cost centres are linked to the place.
bool fAssPlaceHasCostCenters(int place);
// Saves a place: a new one (recNo 0) under parent, or renames recNo, whose version (ass.place) the window
// read. Its key.
int fAssSavePlace(int recNo, int parent, const QString &name, const QVariant &version = {});
void pAssDeletePlace(int place);

// The cost-centre links of the place at `router` and of every place below it (all under the root's
// empty router): the link's columns with CodeCostCenter, NameCostCenter and NamePlace, by code.
void pOpenAssPlaceCostCenters(DataSet &list, const QString &router);
// Links a cost centre to the place, with the cost centre's group of formal accounts.
void pAssAddPlaceCostCenter(int place, const QVariant &costCenter, const QVariant &groupFormal);
// True when the link has custodians.
bool fAssPlaceCostCenterHasCustodians(int link);
void pAssDeletePlaceCostCenter(int link);

// The pickers' conditions on their lists' rows (added to the list's own, values bound):
// the persons who are custodians at the place, or only at its cost centre;
SqlStatement fAssPlaceCustodiansCondition(int place);
SqlStatement fAssCostCenterCustodiansCondition(int place, int costCenter);
// the active cost centres not yet linked to the place;
SqlStatement fAssUnlinkedCostCentersCondition(int place);
// the active persons without an open appointment at the link but `self`.
SqlStatement fAssFreeCustodiansCondition(int link, int self);
