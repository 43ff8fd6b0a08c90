#pragma once

// The data layer of the inventory kinds (TForm_Clr_DefineCellarKind), each the root of its group tree (kept
// by the server, as the primary company's rule, dbo.Trg_Clr_PrimaryCompany). Every call throws SqlError
// unless it says otherwise.

#include "data/Unit_Sql.h"

#include <QString>

// The code of the company's fixed-asset kind, "0" when none.
QString fAssetKindCode();
// The company's kinds in key order: their rows, and their codes with their titles.
SqlStatement fClrCellarKindRows();
KeyNames fClrKindCodes();
// What holds a kind's code, the first found in this order; None also when the checks could not be made.
enum class ClrKindUse
{
    None,
    Warehouse,
    Item,
    SubGroup
};
ClrKindUse fClrCellarKindUse(const QString &code);
// True when another kind (RecNo other than recNo) has the number, the title, or is the fixed-asset kind;
// false also when the check could not be made.
bool fClrCellarKindCodeHeld(const QString &code, int recNo);
bool fClrCellarKindNameHeld(const QString &name, int recNo);
bool fClrOtherAssetKind(int recNo);
// The seven default kinds, keyed from first on (the sixth the fixed-asset kind).
void pClrInsertDefaultKinds(int first);
