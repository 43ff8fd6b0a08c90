#pragma once

// The data layer of the received cheques brought in at the start (TForm_Exr_PitchReceiptCheque): the
// cheques, the choices of the page, the codes and names a row or an import sheet names, and the server's save
// and delete. Every call throws SqlError.

#include "data/Unit_Sql.h"

#include <QList>
#include <QPair>
#include <QString>
#include <QVariant>

// The opening cheques, each with its operation as "code:account".
SqlStatement fExrOpeningCheques();
// The choices (key, caption) of the currency, operation ("code:account") and bank boxes.
SqlStatement fExrOpeningValutaChoices();
SqlStatement fExrOpeningOperationChoices();
SqlStatement fExrOpeningBankChoices();
// The active detail account of the code in the first of the kinds: its RecNo and kind, {0, 0} none.
QPair<int, int> fExrOpeningFormal(const QString &code, const QList<int> &kinds);
// The name of the active detail account of the code in the first of the kinds (as "{2,3}").
QString fExrOpeningFormalName(const QString &code, const QString &kinds);
// The name of the active cash box of the code.
QString fExrOpeningCashName(const QString &code);
// The RecNo of the box of the code, empty none.
QString fExrOpeningCashByCode(const QString &code);
// The company's default currency.
QVariant fExrOpeningDefaultValuta();
// An import sheet's currency by its code, operation ("code:account") by its account's code and bank by name.
QVariant fExrOpeningValutaByCode(const QVariant &code);
QVariant fExrOpeningOperationByMoein(const QVariant &code);
QVariant fExrOpeningBankByName(const QVariant &name);
// The row (as the server's JSON) saved by the server: its RecNo, 0 refused.
int fExrSaveOpeningCheque(const QString &json);
void pExrDeleteOpeningCheque(int recNo);
