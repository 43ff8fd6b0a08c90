#pragma once

// The data layer of a document row's serials (TForm_Clr_DefineSerialObject): the serial structure in force,
// the user's scratch serials of the row (Tbl_Clr_TempSerialObject, by the caller's tag and the row's staging
// key), the next counters over the stored serials, and the server's offer of a row's serials
// (Clr.SP_FetchSerial). Every call throws SqlError unless it says otherwise; those that do not leave the
// server's text in fLastSqlError().

#include "data/Unit_Sql.h"

#include <QList>
#include <QString>

// The serial structure in force for an item on a date: its key (0 when none), kind (1 serial, 2 barcode),
// group, and its letters' and counter's lengths (-1 when it has no such component).
struct ClrSerialStructure
{
    int structure = 0;
    int kind = 0;
    int group = 0;
    int lettersLength = -1;
    int counterLength = -1;
};

ClrSerialStructure fClrSerialStructure(int rnObject, const QString &date);
// The fixed part the server composes for a row's serial with the letters typed. Does not throw.
QString fClrSerialFixedPart(const QString &date, int indexDoc, int rnCostCenter, int rnProject, int rnObject,
                            int rnFormal, const QString &letters);
// 1 + the highest counter of the stored serials of the item; of the group's structures (with the users'
// scratch serials when scratch); of the item's serials with the fixed part; of any serial with the fixed
// part, scratch ones included. They do not throw.
qlonglong fClrNextItemCounter(int rnObject);
qlonglong fClrNextGroupCounter(int group, bool scratch);
qlonglong fClrNextItemFixCounter(int rnObject, const QString &fixed);
qlonglong fClrNextFixCounter(const QString &fixed);
// The row's serials with the complete serial (the fixed part, the counter padded to the counter's length, a
// counter of 0 as nothing) and the item's code and name for the print.
SqlStatement fClrRowSerials(int tagSystem, int staging);
// Drops the row's serials of an item other than rnObject. Does not throw.
void pClrDropOtherItemSerials(int tagSystem, int staging, int rnObject);
// The server's offer of a staging row's serials (its stored row read from the staging row).
void pClrFetchRowSerials(int staging, int rnObject, int rnCellar, int indexDoc, int recNoAdvert,
                         int statusForm);
// The first counters below start that no stored receipt serial of the item with the fixed part uses, at most
// count of them.
QList<qlonglong> fClrUnusedCounters(qlonglong start, int rnObject, const QString &fixed, qlonglong count);
// Drops the row's serials; adds one ticked serial per counter.
void pClrDropRowSerials(int tagSystem, int staging);
void pClrAddRowSerials(int tagSystem, int structure, int rnObject, int staging, const QString &fixed,
                       const QList<qlonglong> &counters);
// Whether one of the row's serials is not as long as its structure. Does not throw.
bool fClrSerialsOffStructure(int tagSystem, int staging);
// Drops the row's unticked serials of the item; one serial; ticks or unticks one. They do not throw.
void pClrDropUntickedSerials(int tagSystem, int staging, int rnObject);
void pClrDropSerial(const QVariant &serial);
void pClrToggleSerial(const QVariant &serial);
