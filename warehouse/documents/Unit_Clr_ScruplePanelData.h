#pragma once

// The data layer of a row's unit panel (TClr_ScruplePanel): the item's two units and tolerance, and the
// barcodes that name a unit. Every call throws SqlError.

#include <QString>
#include <QVariant>

// An item's units as the panel shows them; secondUnit 0 when it has one unit. each and equal are the
// ratio's two sides as stored (text).
struct ClrItemUnits
{
    int mainUnit = 0, secondUnit = 0;
    QString mainName, secondName;
    QString each, equal;
    bool tolerance = false;
    QString toleranceText;
};
// False when no item has the code.
bool fClrItemUnitsByCode(const QString &codeObject, ClrItemUnits *found);
// The unit a barcode names; null when no barcode reads so.
QVariant fClrBarcodeUnit(const QString &barcode);
// The first barcode (by priority) of the item in the unit; false when it has none.
bool fClrFirstUnitBarcode(int item, int unit, QVariant *recNo, QVariant *barcode);
