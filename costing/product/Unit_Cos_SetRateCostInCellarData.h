#pragma once

// The data layer of the unit costs' transfer to the warehouse's rates (TForm_Cos_SetRateCostInCellar): the
// periods and warehouse kinds to choose, the receiving account of each cost-factor type, the transfer
// (dbo.SP_Cos_SetCellarPrice, all or nothing) and the breakdown by cost type (dbo.SP_Cos_CalcRateFactors).
// Both functions hold the right below for every writer. Every call throws SqlError.

#include "data/Unit_Sql.h"

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>

static constexpr int RightTransferCellarRate = 7463;

// The standard periods of the fiscal year at work, and the company's warehouse kinds (key, name).
KeyNames fCosCellarRatePeriods();
KeyNames fCosCellarKinds();

// A cost-factor type with the account that receives it in the period (0 and empty: none yet).
struct CellarRateAccount
{
    int Type = 0;
    QString TypeName;
    int Account = 0;
    QString Code;
};
QList<CellarRateAccount> fCosCellarRateAccounts(int period);

// The transfer of the period's unit costs (standard or actual) to the kind's rates, with the account of
// each type: the rows that stopped it (type, code, name), none when it was written.
QList<QStringList> fCosSetCellarRates(bool standard, const QVariant &period, const QVariant &kind,
                                      const QList<int> &types, const QList<int> &accounts);

// The period's rates broken down by the cost types: the count of rows written.
int fCosCalcRateFactors(int period, const QVariantList &types);
