#pragma once

// The data layer the budget's cost behaviour window (TForm_Bud_DefineMoeinCostcenterAction) adds to costing's
// (basedata/Unit_Cos_DefineMoeinCostcenterActionData.h, whose save and rights it shares): the sharing bases
// offered in bulk and the delete of marked budget rows. The store's delete right (7401) and the rule that a
// row whose type and basis a station sharing of its period uses stays (dbo.Trg_Cos_CostFactorsBehaviorInSharing)
// hold for every writer. Every call throws SqlError.

#include <QList>
#include <QPair>
#include <QString>

// The company's sharing bases (key, title) in key order.
QList<QPair<int, QString>> fBudSharingBases();
// Deletes the budget's behaviour rows of the keys (never costing's), together.
void pBudDeleteBehaviourRows(const QList<int> &keys);
