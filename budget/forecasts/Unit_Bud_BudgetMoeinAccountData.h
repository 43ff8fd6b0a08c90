#pragma once

// The data layer of the posting accounts of the sale and purchase forecasts (TForm_Bud_BudgetMoeinAccount,
// TForm_Bud_SelectBudgetMoeinObjects, TForm_Bud_CellarKindMoein): a period's rows with their accounts' names,
// the company's standard periods and active Moeins, the row's save and delete, the copy of a period's rows
// (dbo.Sp_Bud_CopyBudgetMoeinAccount: one statement, the target then holds as many rows as the source, each
// with what it covers), the goods or services a row covers (dbo.SP_Bud_SaveSelectObject: set as a whole, only
// the company's) and its item groups (dbo.SP_Bud_SaveCellarKindGroup). Every account is a Moein of the
// company by foreign key (database/patches/5601_budget_posting_accounts.sql), so a named Moein is not deleted
// (the Moein's use check names the posting rows), and dbo.Trg_Bud_CellarKindMoein keeps a group row goods, of
// the row's period and on a bottom group of the company's tree for every writer
// (5602_budget_group_coverage.sql). Every call throws SqlError.

#include "forecasts/Unit_Bud_ForecastData.h"

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QVariantList>

class DataSet;

// How a group is covered (the mode dbo.SP_Bud_SaveCellarKindGroup takes).
enum class BudGroupCoverage
{
    Group = 0,                   /**< the group itself, which must be a bottom group */
    AllBottomGroups = 1,         /**< every bottom group of the branch */
    BottomGroupsWithoutMoein = 2 /**< the branch's bottom groups without a Moein in the period */
};

// The period's rows with each account's code and name (<column>Name) and the kind's word (Kind).
void pOpenBudPostingRows(DataSet &rows, const QStringList &accountColumns, int period);
// The company's standard periods (key, name and first day) by their first day.
QList<QPair<int, QString>> fBudPostingPeriods();
// The company's active Moeins (key, code and name) in code order.
QList<QPair<int, QString>> fBudActiveMoeins();
// Saves a row (a new one of the period when recNo is 0): its key. values follow columns; null for none.
int fBudSavePostingRow(int recNo, int period, const QStringList &columns, const QVariantList &values);
void pBudDeletePostingRow(int recNo);
// Replaces the target period's rows by copies of the source period's.
void pBudCopyPostingRows(int source, int target);

// The goods or services the row covers.
QList<int> fBudPostingObjects(int row, BudKindOfService kind);
// The company's goods (with their inventory kind) or services, those of the keys (chosen) or the others, by
// code: RecNo, Code, Name, NameKind.
void pOpenBudPostingObjects(DataSet &objects, BudKindOfService kind, const QList<int> &keys, bool chosen);
// Makes the row cover exactly the objects.
void pBudSavePostingObjects(int row, BudKindOfService kind, const QList<int> &objects, const QVariant &version);

// The row's item groups (RecNo, RNGroup, CodeGroup, NameGroup), by code; the data set is opened by the
// caller.
void pBindBudPostingGroups(DataSet &groups, int row);
// A group of the row's covering, or one passed over because the row holds it already.
struct BudCoveredGroup
{
    QString code, name;
    bool stored = false;
};
QList<BudCoveredGroup> fBudCoverGroups(int row, int group, BudGroupCoverage coverage);
void pBudDeletePostingGroup(int recNo);
