#pragma once

// The data layer of an item's barcodes (TForm_Clr_ObjectBarCode). The server keeps each barcode in one of
// its item's two units and a barcode that document rows name (dbo.Fun_Clr_KeyInUse inside the delete).
// Every call throws SqlError unless it says otherwise.

#include "data/Unit_Sql.h"

#include <QString>
#include <QVariant>

// The item's barcodes with their unit's title and the item's code and title, by unit and priority.
SqlStatement fClrBarcodeRows(int item);
// An item with its two units (secondUnit null when it has none).
struct ClrBarcodeItem
{
    int recNo = 0;
    QString code, name;
    int mainUnit = 0;
    QString mainName;
    QVariant secondUnit;
    QString secondName;
};
// False when no item has the key.
bool fClrBarcodeItem(int item, ClrBarcodeItem *found);
// The item a workbook row names: by its code when the code has the company's item code length, else the
// window's item. False when there is none.
bool fClrBarcodeImportItem(const QString &code, int windowItem, ClrBarcodeItem *found);
// The priority after the item's largest; 0 when the check could not be made.
int fClrNextBarcodePriority(int item);
// True when another barcode (RecNo other than recNo) reads the same, or has the priority in the item's
// unit; false also when the check could not be made.
bool fClrBarcodeHeld(const QString &barcode, int recNo);
bool fClrBarcodePriorityHeld(int item, int unit, int priority, int recNo);
// True when document rows name the barcode, and when the check could not be made.
bool fClrBarcodeInUse(int recNo);
struct ClrBarcode
{
    int item = 0, unit = 0;
    QString barcode;
    int priority = 0;
    QString defaultValue; // the quantity as text, read as numeric
};
void pClrInsertBarcode(int recNo, const ClrBarcode &barcode);
void pClrUpdateBarcode(int recNo, const ClrBarcode &barcode);
void pClrDeleteBarcode(int recNo);
// The barcodes with their item's name (RecNo, Company, BarCode, NameObject) as a table expression named
// alias: the source the filters' barcode pickers read their candidates from.
QString fClrBarcodePickerSource(const QString &alias);
