#pragma once

// The data layer of the serial-numbered items' count (TForm_Clr_CountSerialObject): the counted serials
// and the count's documents are written by the server (Clr.SP_SaveCountSerial, Clr.SP_DeleteCountSerial,
// Clr.Sp_SaveConflictCellarSerial, Clr.SP_DeleteCountSerialDocument). Every call throws SqlError unless
// it says otherwise.

#include "data/Unit_Sql.h"

#include <QString>
#include <QVariant>

// The period's tags with their warehouse, method, state and documents.
SqlStatement fClrSerialCountTags(int period);
// A tag's serial-numbered items; the serials in stock of an item in a warehouse; those counted at a level.
SqlStatement fClrSerialCountItems(int tag);
SqlStatement fClrSerialsInStock(const QVariant &cellar, int item);
SqlStatement fClrCountedSerials(int tag, int item, int level);
// Counts a serial at a level (old: the serial it replaces, null for a new one; version: the tag's, read
// with its counted serials); takes one off.
void pClrSaveCountSerial(int tag, int item, int level, const QString &serial, const QVariant &old,
                         const QVariant &version);
void pClrDeleteCountSerial(int tag, int level, const QString &serial);
// Issues the count's excess and lack documents on a date; their keys (0 when not issued).
void pClrIssueSerialCountDocuments(int tag, int cellar, const QString &date, int *excess, int *lack);
void pClrDeleteSerialCountDocument(int tag, int kind);
