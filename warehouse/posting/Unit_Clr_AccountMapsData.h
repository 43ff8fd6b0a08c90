#pragma once

// The data layer of the warehouse's account maps (warehouse/posting/Unit_Clr_AccountMaps): the fixed
// accounts (TForm_Clr_FixMoein) and the item groups' accounts per role, type, cost centre and activity
// (TForm_Clr_CellarKindMoein), written by the server (Clr.SP_DefaultFixMoein, Clr.SP_CellarKindMoein).
// Every call throws SqlError unless it says otherwise.

#include "data/Unit_Sql.h"

#include <QVariant>

// The fixed accounts with their Moein.
SqlStatement fClrFixMoeinRows();
// Sets a fixed account's Moein (null: none).
void pClrSetFixMoein(const QVariant &recNo, const QVariant &moein);
void pClrDefaultFixMoein();
// The item groups in code order.
SqlStatement fClrMapGroups();
// Every map row of a group that exists: its type, cost centre or project, and the fourteen roles' codes.
SqlStatement fClrKindMoeinPrintRows();
// A group's roles with their Moein for a type of cost centre.
SqlStatement fClrKindMoeinRoles(int group, int type);
// A group's cost centres' (or activities') rows with their Moein.
SqlStatement fClrKindMoeinElements(int group, bool projects);
// Sets a role's Moein (null: none) of a group and type, to all or the empty rows below (apply 1, 2; 0:
// the group alone), the cost-assignment flag with it.
void pClrSetKindMoein(int group, int type, const QVariant &role, const QVariant &moein, int apply,
                      bool costAss);
// Sets, or takes off, a cost centre's (project 0) or activity's (costCenter 0) account of a group.
void pClrSetElementMoein(int group, int costCenter, int project, int moein);
void pClrClearElementMoein(int group, int costCenter, int project);
