#pragma once

// The data layer of the standard-rate periods (TForm_Clr_StandardPeriod). The server holds their rules
// (Clr.SP_SaveStandardPeriod with the record version, Clr.SP_DeleteStandardPeriod,
// Clr.Fun_StandardPeriodInUse). Every call throws SqlError unless it says otherwise.

#include "data/Unit_Sql.h"

#include <QString>
#include <QVariant>

// A period's title with its working months, working days and holidays of the costing calendar.
struct ClrPeriodFigures
{
    QString name, months, workDays, holidays;
};
// False when there is no such period.
bool fClrPeriodFigures(int period, ClrPeriodFigures *figures);
// The fiscal year's periods, each with the version its save sends back.
SqlStatement fClrStandardPeriodRows();
// True when the period is in use; false also when the check could not be made.
bool fClrStandardPeriodInUse(int period);
// Saves a period (0: a new one) read at version; returns its key (0 when the server gave none).
int fClrSaveStandardPeriod(int period, const QString &name, const QString &start, const QString &end,
                           bool active, const QVariant &version);
void pClrDeleteStandardPeriod(int period);
