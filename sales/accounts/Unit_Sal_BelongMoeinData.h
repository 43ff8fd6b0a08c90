#pragma once

// The data layer of the factors' accounts (TForm_Sal_BelongMoein): Sal.SP_SaveBelongMoein writes a factor's
// account, counter-party and detail-account kind under right 3133 and the record version sal.factor. Every call
// throws SqlError unless it says otherwise.

#include "data/Unit_Sql.h"

#include <QStringList>
#include <QVariant>

// The factors with their type's and detail-account kind's titles (formalCaptions: the kinds' texts from 1),
// their accounts' codes and names and the version each one's save sends back, in code order.
SqlStatement fSalBelongMoeinRows(const QStringList &formalCaptions);
// moein, counterParty: null for none; formal 1..5.
void pSalSaveBelongMoein(int factor, const QVariant &moein, const QVariant &counterParty, int formal,
                         const QVariant &version);
