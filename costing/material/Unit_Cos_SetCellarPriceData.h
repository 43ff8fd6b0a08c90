#pragma once

// The data layer of the pricing of a centre's warehouse receipts (TForm_Cos_SetCellarPrice): the year's
// automatic allocations with their vouchers, the receipts' quantities and prices of a period, and the
// pricing (dbo.SP_Cos_SetCellarPriceOfCentre, all or nothing). The delete is the ledger allocation's
// (fAccDeleteCostPortion). The window's rights below hold for every writer. Every call throws SqlError.

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantList>

class DataSet;

static constexpr int RightNewCellarPricing = 576;
static constexpr int RightDeleteCellarPricing = 577;

// The fiscal year's automatic allocations, with their centre, period and voucher.
void pOpenCosCellarPricings(DataSet &list);
// The receipts of the centre in the period, with their quantity, cost and price by the driver.
void pSetCosCellarValuePrices(DataSet &rows, int period, int centre, int portion);
// The rows that stopped an all-or-nothing transfer's call (type, code, name); the rate transfer of
// product/ reads its answer so too.
QList<QStringList> fCosStoppingRows(const QString &sql, const QVariantList &values);
// Prices every receipt: the rows that stopped it (type, code, name), none when it was done.
QList<QStringList> fCosPriceCentreReceipts(int period, int centre, int portion);
