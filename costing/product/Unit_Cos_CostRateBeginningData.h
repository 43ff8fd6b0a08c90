#pragma once

// The data layer of a product line's opening rates (TForm_Cos_CostRateBeginning): the kept rates and the
// save (dbo.SP_Cos_SaveRatesBeginning, which holds the line table's right for every writer). Every call
// throws SqlError.

#include <QList>
#include <QStringList>
#include <QVariant>

// The kept rates of the line, one per column in the columns' order; false when none are kept.
bool fCosOpeningRates(int line, const QStringList &columns, QList<double> &rates);
// Keeps the line's rates (texts of numbers) in the save's order, with the version (cos.openingrates) its
// window read; the version the save left.
QVariant fCosSaveOpeningRates(int line, const QStringList &rates, const QVariant &version);
