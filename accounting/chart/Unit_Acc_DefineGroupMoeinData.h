#pragma once

// The data layer of the tree of subsidiary-account groups under one general account
// (TForm_Acc_DefineGroupMoein): its root, checks and writes. dbo.Trg_Acc_DefineGroupMoein_Rules keeps a
// used node and unique titles and codes under one parent for every writer; Acc.SP_UpdateGroupMoein holds
// the record version. Every call throws SqlError unless it says otherwise.

#include "controls/TreeModel.h"

#include <QString>
#include <QVariant>

// Gives the general account its tree's root, named and coded as the account, when it has no node yet.
void pAccEnsureGroupMoeinRoot(int total);
// True when a Moein's code begins with the node's full code; when the node has a child; and when the check
// could not be made.
bool fAccGroupMoeinHasMoeins(const QString &fullCode);
bool fAccGroupMoeinHasChildren(int node);
void pAccDeleteGroupMoein(int node);
// True when another node (RecNo other than recNo) under parent has the title, spaces aside; when another
// node has the code under the parent's code (numerically, "0" for none); and when the check could not be
// made.
bool fAccGroupMoeinNameHeld(int recNo, int parent, const QString &name);
bool fAccGroupMoeinCodeHeld(int recNo, const QString &code, const QString &parentCode);
void pAccInsertGroupMoein(int recNo, int parent, const QString &name, const QString &code,
                          const QString &parentCode, int total);
// Writes a node read at version; the server refuses one changed since.
void pAccUpdateGroupMoein(int recNo, const QString &name, const QString &code, const QString &parentCode,
                          const QVariant &version);
// The groups tree of a total account (one value), each node with the version its save sends back.
extern const TreeSource AccMoeinGroupNodes;
