#pragma once

// The data layer of the rate windows of a standard period: the standard and actual rates
// (TForm_Clr_StandardRate) and the actual and real cost rates (TForm_Clr_CostRate, family 1 and 2). The
// server saves each rate and refuses rates the stock card already uses (Clr.SP_SaveStandardRate with the
// record version, Clr.SP_SaveCostRate), confirms, imports and takes items out of a period. Every call
// throws SqlError unless it says otherwise.

#include "data/Unit_Sql.h"

#include <QList>
#include <QString>
#include <QVariant>
#include <QVariantMap>

namespace ClrRates {
// Runs a rate import (its statement with the values before the rows, the rows as one JSON text last) and
// gives its refused rows (RNDocument, NoDetection and DateDetection when it returns them, DesError).
QList<QVariantMap> fImport(const QString &sql, QVariantList values, const QList<QVariantMap> &rows);
} // namespace ClrRates

// The fiscal year's standard periods in date order.
struct ClrRatePeriod
{
    QVariant recNo;
    QString name;
    QVariant start, end;
};
QList<ClrRatePeriod> fClrRatePeriods();
// The Moein types that Moeins use, by title.
IdNames fClrUsedCostTypes();

// The standard rates' list of a period, of the standard (kind 1) or actual (2) rates, each row with its
// lock and the version its save sends back.
SqlStatement fClrStandardRateRows(int kind, int period);
// The year's standard and actual rates of every item, four columns a period (the periods' keys in the
// order of their columns: PriStandardN, ForStandardN, PriActualN, ForActualN).
SqlStatement fClrStandardRateWorkbook(const QVariantList &periods);
// A rate row's detail of cost factors.
SqlStatement fClrStandardRateDetailRows(int rate);
void pClrConfirmStandardRates(int period);
// Saves a row's rates read at version; the server refuses one changed since.
void pClrSaveStandardRate(const QVariant &key, int kind, const QString &value, const QString &total,
                          const QVariant &version);
void pClrRemoveStandardRateItem(int period, const QVariant &object);
QList<QVariantMap> fClrImportStandardRates(int period, const QList<QVariantMap> &rows);

// The cost rates' list of a period (family 1: actual, of an inventory kind's key, 0 for all; 2: real), the
// marked rows' keys marked.
SqlStatement fClrCostRateRows(int family, int period, int kind, const QList<int> &marked);
// The warehouses that hold an inventory kind, unticked.
SqlStatement fClrKindCellarRows(int kind);
void pClrConfirmCostRates(int family, int period);
void pClrSaveCostRate(int family, const QVariant &key, const QString &value, const QString &total);
void pClrRemoveCostRateItem(int family, int period, const QVariant &object);
QList<QVariantMap> fClrImportCostRates(int family, int period, const QList<QVariantMap> &rows);
// The real rates of the marked rows from the costs.
void pClrRealRateFromCosts(int period, const QList<int> &marked);
// The actual prices from the costs (mode as the window's buttons), for a kind, warehouses and the marked
// rows: the server's outcome as JSON text (AdvertNo, Problems); empty when the call failed. Does not throw.
QString fClrActualPriceFromCosts(int mode, int period, int kind, const QList<int> &cellars,
                                 const QList<int> &marked);
// The kind picker's condition: the inventory kinds a rate is kept for (not the zero kind).
QString fClrRateKindsCondition();
