#pragma once

// The data layer of the currencies (TForm_Acc_DefineValuta, kind 8). dbo.Fun_Acc_ValutaInUse is the use
// check the server's triggers apply to every writer; dbo.Fun_Acc_StandardValuta the standard list; the
// base currency has one rule, dbo.Fun_Acc_BaseValuta. Every call throws SqlError unless it says otherwise.

#include "data/Unit_Sql.h"

#include <QString>
#include <QVariant>

SqlStatement fAccValutaRows();
// The currency types of the tax lists (value, title).
KeyNames fAccValutaTypes();
// True when something uses the currency.
bool fAccValutaInUse(int valuta);
// The largest numeric detail code plus 1; empty when there is no currency.
QString fAccNextValutaCode();
// A standard currency's names; false when the list has no such number.
struct AccStandardValuta
{
    QString name, latinName, country, alpha;
};
bool fAccStandardValuta(int codeValuta, AccStandardValuta *valuta);
// The standard list for the picker, from a function taking the company.
SqlStatement fAccStandardValutaSource();
// True when another account (RecNo other than recNo) has the code: of any kind when preventAllKinds, else
// another currency; and when the check could not be made.
bool fAccValutaCodeHeld(const QString &code, int recNo, bool preventAllKinds);
// The largest currency number in use, 0 when none.
int fAccLargestValutaNumber();
// One currency's stored fields as the window writes them.
struct AccValuta
{
    QString codeFormal;
    QVariant codeValuta;
    QString name, latinName, country, alpha;
    int active = 0, defaultValue = 0, decimals = 0;
    QVariant type; // null for none
};
// The other currencies lose the default flag.
void pAccClearOtherDefaultValuta(int recNo);
void pAccInsertValuta(int recNo, const AccValuta &valuta);
void pAccUpdateValuta(int recNo, const AccValuta &valuta);
void pAccDeleteValuta(int recNo);
// True when the company has a currency.
bool fAccHasValuta();
