#pragma once

// The data layer of the stocktaking methods (TForm_Clr_CellarMethod) and the warehouses each is given to
// (Clr.SP_SaveSelectCellar with the record version). Every call throws SqlError unless it says otherwise.

#include "data/Unit_Sql.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

// The methods not used by a tag yet or used in the fiscal year, in priority order.
SqlStatement fClrCellarMethodRows();
// True when the method is given to a warehouse; false also when the check could not be made.
bool fClrCellarMethodInUse(int method);
// The warehouses, each with whether the method is given to it.
struct ClrMethodCellar
{
    QVariant recNo;
    QString name;
    bool chosen = false;
};
QList<ClrMethodCellar> fClrMethodCellars(int method);
// Gives the method the warehouses (keys) as read at version.
void pClrSaveMethodCellars(int method, const QStringList &cellars, const QVariant &version);
