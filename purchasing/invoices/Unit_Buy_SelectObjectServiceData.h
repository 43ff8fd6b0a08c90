#pragma once

// The data layer of the purchase invoice's item picker (TForm_Buy_SelectObjectService): the company's goods
// and services in each group they belong to, with their making methods where the production module is
// there, and the groups' tree. Every call throws SqlError.

#include "controls/TreeModel.h"
#include "data/Unit_Sql.h"

#include <QList>

// True when the making methods are shown: the production module is there and the company does not search its
// goods without them (UseMethodsCodeInSearche).
bool fBuyPickerShowsMethods();
// Every active goods item and service of the kinds (1 goods, 2 services) in each group of the group kinds
// (empty: any) it belongs to; with a contract (0 none) only its items, when it names any.
SqlStatement fBuyPickerItems(const QList<int> &kinds, const QList<int> &groupKinds, int treaty);
// The groups' tree of goods and services, the kinds bound (an integer[] text).
extern const TreeSource BuyPickerGroups;
