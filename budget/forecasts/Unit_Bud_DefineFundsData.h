#pragma once

// The data layer of the resources, uses and shares the forecasts name (TForm_Bud_DefineResource,
// TForm_Bud_DefineCosts, TForm_Bud_DefineShareStock): their lists, the code check and the share's save. The
// tables hold the rules for every writer (database/patches/5611_budget_resources_uses_shares.sql: codes of at
// most four digits once in the company by a check and a unique key, a share's budget Moein by foreign key,
// the rights by the tables). Every call throws SqlError.

#include "data/Unit_Sql.h"

#include <QString>
#include <QVariantList>

// The company's rows of Tbl_Bud_DefineResource or Tbl_Bud_DefineCosts in code order.
SqlStatement fBudFundsList(const QString &table);
// Whether another row of the table (than recNo; 0 for a new one) has the code.
bool fBudFundCodeTaken(const QString &table, int recNo, const QString &code);

// The company's shares with their Moein's code and name, in key order.
SqlStatement fBudShareStocksList();
// The picker's table of the budget Moeins (no values bound).
QString fBudShareMoeinsTable();
// The condition leaving the chosen Moein out of the picker, its value appended.
QString fBudShareMoeinsCondition(int chosen, QVariantList &values);
// A Moein's code and name as the share's field shows them.
QString fBudShareMoeinTitle(int moein);

struct BudShareStock
{
    int recNo = 0; // 0: a new one
    QString typeName, name;
    QString count, nominalPrice; // the numbers as typed, without separators
    int moein = 0;               // 0: none
};
// Saves the share: its key.
int fBudSaveShareStock(const BudShareStock &share);
