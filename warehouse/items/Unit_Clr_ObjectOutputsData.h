#pragma once

// The data layer of the item workbook's import and guide files (Unit_Clr_ObjectOutputs): the checks of a
// workbook row against the company's kinds, units and items, the insert of an imported item, and the
// guides' unit keys and kind codes. Every call throws SqlError.

#include "data/Unit_Sql.h"

#include <QString>
#include <QVariant>

// Whether the company has the inventory kind of that code, the unit of that key, an item of that code.
bool fClrImportKindExists(const QString &kind);
bool fClrImportUnitExists(int unit);
bool fClrImportCodeExists(const QString &code);
// Whether the company has an item of that title and description, blanks aside and the Arabic yeh and kaf
// read as the Persian ones (the stored titles hold the Arabic, the workbook either).
bool fClrImportTitleExists(const QString &name, const QString &description);

// An imported item as its workbook row gives it: the numbers as typed ("0" for an empty cell), the
// switches on or off; a null second unit for none; a null description for none.
struct ClrImportedItem
{
    QString code, name, latinName;
    bool productionDate = false, expiryDate = false;
    int unit = 0;
    QVariant secondUnit;
    QString each, equal, tolerance;
    bool toleranceOn = false, active = false;
    QString specs, nationalCode;
    QString minBackLog, maxBackLog, aceOrdered, amountOrdered, aceNick;
    QString length, width, height, scale;
    QString description;
};
// Inserts the item under a new key; its title takes the Arabic yeh and kaf that the input controls store,
// in the insert itself, so that no edit right is needed for it.
void pClrInsertImportedItem(const ClrImportedItem &item);

// The guides' lines: the company's units (key as text, title) in key order, its inventory kinds (code,
// title) in code order.
KeyNames fClrUnitGuide();
KeyNames fClrKindGuide();
