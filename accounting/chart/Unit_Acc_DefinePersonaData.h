#pragma once

// The data layer of the persons (TForm_Acc_DefinePersona, kind 2): the list, the use check
// (Acc.Fun_PersonaInUse), the duplicate checks, the save (Acc.SP_SavePersona holds the record version), the
// delete, the roles a person holds and their making (dbo.Sp_Acc_DefineFormalAsOtherEntities).
// dbo.Trg_Acc_DefinePersona_InUse keeps a used person for every writer. Every call throws SqlError.

#include "data/Unit_Sql.h"

#include <QStringList>
#include <QVariant>

// The persons in code order, with their full name, group, state's word and the version each one's save
// sends back.
SqlStatement fAccPersonaRows();
// True when the person is used (note vouchers counting when notesCount), and when the answer is missing.
bool fAccPersonaInUse(int persona, bool notesCount);
// Another detail account (RecNo other than recNo) has the code (a person's, or any kind's when
// preventAllKinds), or the name, spaces aside.
bool fAccPersonaCodeHeld(const QString &code, int recNo, bool preventAllKinds);
bool fAccFormalNameHeld(const QString &name, int recNo);
// Another person is the currency intermediary; has the national code.
bool fAccOtherCashPersona(int recNo);
bool fAccPersonaNationalCodeHeld(const QString &nationalCode, int recNo);
// Saves the person's columns (names of the program's own; a null value stays null) read at version.
void pAccSavePersona(int recNo, bool isNew, const QStringList &columns, const QVariantList &values,
                     const QVariant &version);
void pAccDeletePersona(int recNo);

enum class AccPersonaRole
{
    Customer,
    Seller,
    Personnel
};
bool fAccPersonaHasRole(int persona, AccPersonaRole role);
// The personnel's own fields when the person becomes personnel.
struct AccPersonnelFields
{
    QString certificate, certificateSerial, birthDate;
    int birthPlace = 0;
    bool male = false, single = false;
};
void pAccPersonaAsOtherEntities(int persona, int kind, bool customer, bool seller, bool personnel,
                                const AccPersonnelFields &fields);
