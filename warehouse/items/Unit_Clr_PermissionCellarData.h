#pragma once

// The data layer of the users' rights per warehouse (TForm_Clr_PermissionCellar), over the warehouses' own
// table or budget's with the same columns (table, written by the program). The server takes rows of the
// company's users alone. Every call throws SqlError unless it says otherwise.

#include "data/Unit_Sql.h"

#include <QString>

// The company's users, by name.
IdNames fClrCellarRightUsers();
// The active users' rows of a warehouse, by user name.
SqlStatement fClrCellarRightRows(const QString &table, int rnCellar);
// True when another row (RecNo other than recNo) of the warehouse is the user's; false also when the check
// could not be made.
bool fClrCellarRightHeld(const QString &table, int rnCellar, int user, int recNo);
// The user pick list's condition on Tbl_Main_DefineUser: the users without a row for the warehouse.
SqlStatement fClrUnlistedUsersCondition(const QString &table, int rnCellar);
