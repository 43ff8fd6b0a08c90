#pragma once

// The data layer of the guarantee kinds (TForm_Exr_WarrantyKind): the company's kinds, which the list writes
// as its own table under the kinds' rights, and whether a letter names one (the database keeps such a kind
// too). Every call throws SqlError.

#include "data/Unit_Sql.h"

#include <QVariant>

// The company's kinds by code.
SqlStatement fExrWarrantyKindRows();
// True when a letter, given or received, names the kind.
bool fExrWarrantyKindUsed(const QVariant &id);
