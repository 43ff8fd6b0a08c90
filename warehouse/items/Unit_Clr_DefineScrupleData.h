#pragma once

// The data layer of the units of measure (TForm_Clr_DefineScruple) and of the two-unit panel of a document
// row (TForm_Clr_SelectScruple). The server holds the rules for every writer: dbo.Trg_Clr_PrimaryCompany,
// dbo.Trg_Clr_DefineObject_Use (a unit an item is counted in stays). Every call throws SqlError unless it
// says otherwise.

#include "data/Unit_Sql.h"

#include <QString>

// The company's units in key order: with their measure's caption, and their titles.
SqlStatement fClrScrupleRows();
IdNames fClrScrupleNames();
// True when an item is counted in the unit (main or second); false also when the check could not be made.
bool fClrScrupleInUse(int recNo);
// True when another unit (RecNo other than recNo) has the title, spaces ignored; false also when the check
// could not be made.
bool fClrScrupleNameHeld(const QString &name, int recNo);
// True when the company has a unit; false also when the check could not be made.
bool fClrHasScruples();
// The default units (keys 99-123) for the company.
void pClrDefaultScruples();

// An item's units as the two-unit panel shows them; the texts empty when no item has the code.
struct ClrItemUnits
{
    bool found = false;
    QString code, name;
    int mainUnit = 0, secondUnit = 0;
    QString mainName, secondName, each, equal;
    bool activeTolerance = false;
    QString tolerance;
};
ClrItemUnits fClrItemUnits(const QString &codeObject);
