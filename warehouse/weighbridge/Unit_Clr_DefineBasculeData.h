#pragma once

// The data layer of the weighbridges (TForm_Clr_DefineBascule) and of the weighing window that reads them
// (TForm_Clr_SelectBascule). Every call throws SqlError unless it says otherwise.

#include "data/Unit_Sql.h"
#include "weighbridge/Unit_Clr_BasculePort.h"

#include <QList>
#include <QString>

// The weighbridges with their state's and type's captions.
SqlStatement fClrBasculeRows();
// True when another weighbridge (RecNo other than recNo) has the title; false also when the check could
// not be made.
bool fClrBasculeNameHeld(const QString &name, int recNo);
// The active weighbridges with their ports' settings.
QList<BasculeDefinition> fClrActiveBascules();
// The unit titled «تن»; 0 when none. Does not throw.
int fClrTonUnit();
