#pragma once

// The data layer of the voucher species (TForm_Acc_DefineDocumentSpecies), over the tables and the
// numbering function of the ledger the window keeps (SpeciesBook: names of the program's own). Every call
// throws SqlError unless it says otherwise.

#include <QString>

// True when another species (RecNo other than recNo) has the name in column, trailing spaces aside, and when
// the check could not be made.
bool fSpeciesNameHeld(const QString &table, const QString &column, const QString &name, int recNo);
// The next free number of a user's species; 0 when it could not be read.
int fSpeciesNextNumber(const QString &nextFunction);
void pSpeciesInsert(const QString &table, int recNo, const QString &name, const QString &latinName);
void pSpeciesUpdate(const QString &table, int recNo, const QString &name, const QString &latinName);
// True when a voucher carries the species, and when the check could not be made.
bool fSpeciesUsed(const QString &voucherTable, int recNo);
// Deletes a user's species (a system one stays).
void pSpeciesDelete(const QString &table, int recNo);
