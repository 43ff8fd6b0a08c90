#pragma once

// The data layer of a group's serial and barcode structures (TForm_DefineSerialBarcode): a structure with
// its ordered components. Every call throws SqlError unless it says otherwise.

#include "data/Unit_Sql.h"

#include <QList>
#include <QString>
#include <QVariant>

// Adds a component row after the structure's last; takes one off.
void pClrAddSerialBarcodeRow(int structure);
void pClrDeleteSerialBarcodeRow(const QVariant &row);
// The lengths the components take: cost centre, activity, person and item codes (0 when unknown).
struct ClrSerialLengths
{
    int costCenter = 0, project = 0, persona = 0, item = 0;
};
ClrSerialLengths fClrSerialLengths();
// The components the structure's rows name.
QList<int> fClrUsedSerialComponents(int structure);
// A row's component and length; its priority (null: none) and length.
void pClrSetSerialComponent(int row, int component, int length);
void pClrSetSerialRow(int row, const QVariant &priority, int length);
// The structure's rows with their components' names (a CASE over IdComponents, written by the program).
SqlStatement fClrSerialBarcodeRows(int structure, const QString &namesSql);
// The group's structures.
SqlStatement fClrSerialBarcodeStructures(int group);
// True when serials use the structure, when the group has a structure; false also when the check could
// not be made.
bool fClrSerialBarcodeUsed(int structure);
bool fClrGroupHasSerialBarcodes(int group);
// A new active structure of the group (the others made inactive first when deactivate); its key.
void pClrDeactivateSerialBarcodes(int group);
int fClrNewSerialBarcode(int group);
// How many counter rows stand before the structure's last priority (a counter is last); "0" when none.
// Does not throw.
QString fClrCountersBeforeLast(int structure, int counter);
// Writes the structure's header.
void pClrSaveSerialBarcode(int structure, const QString &date, const QString &title, bool active, int group,
                           int kind);
// Deletes the structure with its rows.
void pClrDeleteSerialBarcode(int structure);
