#pragma once

// The data layer of the cash-flow classification of voucher lines (TForm_Acc_CashCircuit): the session
// user's working lines and their reclassification (dbo.SP_Acc_CashReclassify, which checks the lines and
// amounts again). Every call throws SqlError.

#include "data/Unit_Sql.h"

#include <QList>
#include <QString>

// Which working lines to show.
enum class CashCircuitShown
{
    All = 0,
    Default = 1, /**< as classified by default */
    Changed = 2  /**< reclassified */
};
SqlStatement fAccCashCircuitRows(CashCircuitShown shown);
// Reclassifies the lines with the amount (an exact text); true when a line changed.
bool fAccCashReclassify(const QList<int> &lines, const QString &amount);
// Gives the lines back their default classification.
void pAccCashDefault(const QList<int> &lines);
