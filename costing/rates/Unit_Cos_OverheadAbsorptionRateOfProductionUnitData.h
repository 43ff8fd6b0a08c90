#pragma once

// The data layer of the overhead absorption rates (TForm_Cos_OverheadAbsorptionRateOfProductionUnit): a
// driver's rates into the window's working lines (dbo.Fun_Cos_AbsorptionRates), the save
// (dbo.SP_Cos_SaveOverheadAbsorptionRateOfStation) and a station's delete
// (dbo.SP_Cos_DeleteOverheadAbsorptionRateOfStation), which hold the window's rights for every writer, and
// what each giver gave each station beside its rate. Every call throws SqlError.

#include <QList>
#include <QString>
#include <QVariant>

// The driver's value and rates into the working lines: every line (allLines) or the one of autoNumber.
void pCosApplyAbsorptionPortion(int window, int period, bool actual, int portion, bool allLines,
                                const QVariant &autoNumber);
// version: the period's rates' as the window read them with its lines.
void pCosSaveAbsorptionRates(int window, int period, bool actual, const QVariant &version);
void pCosDeleteAbsorptionRate(int period, int station, bool actual);

// One giver's share in a receiving station, with the station's driver, its value and rate (null: none).
struct AbsorptionShare
{
    int Station = 0;
    QString Receiver, Giver;
    double Share = 0;
    QString Portion;
    QVariant PortionValue, Rate;
};
// The period's shares by receiving station, then giver.
QList<AbsorptionShare> fCosAbsorptionShares(int period, bool actual);
