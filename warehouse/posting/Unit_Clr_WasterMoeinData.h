#pragma once

// The data layer of the wastage accounts (TForm_Clr_WasterMoein): the rules of a wastage type per kind,
// cost centre, activity, group and item, which the server makes and saves (Clr.SP_WasterMoein,
// Clr.SP_SaveWasterMoein). Every call throws SqlError unless it says otherwise.

#include "data/Unit_Sql.h"

#include <QJsonArray>
#include <QVariant>

// The rules of a type with their element's code and title and the account: of the kinds; of a kind's cost
// centres; of its groups and items; of a kind's cost centre's activities; of all a kind's activities.
SqlStatement fClrWasterKindRules(int type);
SqlStatement fClrWasterCostCenterRules(int type, const QVariant &kind);
SqlStatement fClrWasterObjectRules(int type, const QVariant &kind);
SqlStatement fClrWasterProjectRules(int type, const QVariant &kind, const QVariant &costCenter);
SqlStatement fClrWasterKindProjectRules(int type, const QVariant &kind);
// Every item under a group and a kind with each rule that reaches it: its own, its group's, and its
// kind's (with an activity, a cost centre, or alone); all types together, rules without an account left
// out.
SqlStatement fClrWasterListing();
// The rules every kind and type takes, made where missing. Does not throw.
void pClrPrepareWasterMoein();
void pClrSaveWasterMoein(const QJsonArray &changes);
// The item pick list's condition on o: the kind's items.
SqlStatement fClrWasterKindItems(int kindLength, const QString &kindCode);
// The group pick list's condition on g: the kind's groups without sub-groups.
SqlStatement fClrWasterLeafGroups(int kindLength, const QString &kindCode);
