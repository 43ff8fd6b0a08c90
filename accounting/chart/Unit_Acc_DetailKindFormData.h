#pragma once

// The data layer of the window the simpler detail kinds share (TForm_Acc_DetailKind): the kind's list and
// the write and delete of one account. The kind's triggers hold its rules for every writer
// (dbo.Trg_Acc_DetailKindInUse, the unique index of its codes). Every call throws SqlError.

#include "chart/Unit_Acc_FormalKinds.h"
#include "data/Unit_Sql.h"

#include <QStringList>
#include <QVariantList>

// The company's accounts of the kind in code order, with the state's word, the group's name (null without
// groups) and, for cost centres, their type and task words; only those the condition on T1 keeps when given.
SqlStatement fAccDetailKindRows(const FormalKind &kind, bool withGroup, const SqlStatement &condition = {});
// A new account's key, from the detail accounts' one series.
int fAccNewDetailKey();
// Writes the columns (names of the program's own) of a new account with the key, or of a kept one.
void pAccInsertDetailKind(const FormalKind &kind, int recNo, QStringList columns, QVariantList values);
void pAccUpdateDetailKind(const FormalKind &kind, int recNo, const QStringList &columns, QVariantList values);
void pAccDeleteDetailKind(const FormalKind &kind, int recNo);
