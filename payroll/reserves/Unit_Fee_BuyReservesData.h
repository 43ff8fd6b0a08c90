#pragma once

// The data layer of the bonus, years and leave window (TForm_Fee_BuyReserves) beside the run itself
// (Unit_Fee_Reserves): the persons a month may pay, the stored rows, a row's removal, the payment method
// and the print. Each call throws SqlError with the server's words.
// - dbo.SP_Fee_BuyYearsTide and dbo.SP_Fee_BuyVacation list the persons a window may pay for a month,
//   employment type and insurance, with their days and the reserve made before the month;
//   dbo.View_Fee_Reserves reads the three tables in one layout.
// - dbo.SP_Fee_DeleteReserve removes one row under the rules of the save (dbo.Fun_Fee_ReserveRefusal).
// - dbo.SP_Fee_UpdatePayType sets the payment method and the date paid of chosen rows of a month, under
//   the right of the payment's own work.

#include "reserves/Unit_Fee_Reserves.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

class DataSet;

// The persons offered for the run's month, type and insurance (activeOnly: those still employed); for
// leave, minutes is the working minutes of a day and reserve tells a reserve from a buy-back.
QList<FeeReserve::Person> fFeeReserveCandidates(const FeeReserve::Run &run, bool activeOnly, bool reserve,
                                                int minutes, int index);
// A stored row of the run's month, type, insurance and calculation type.
struct FeeStoredReserve
{
    QString code, name, days, price, tax, pay;
    int fiat = 0;
};
QList<FeeStoredReserve> fFeeStoredReserves(const FeeReserve::Run &run, int index);
// Each person's reserves' version (fee.reserves) of the session's company, read before the run's rows: a
// row's save sends its person's.
QHash<QString, QVariant> fFeeReserveVersions();
// Why persons may not go on the list of the run's month and calculation type
// (dbo.Fun_Fee_ReserveAddRefusals): those who may go are left out.
struct FeeReserveAddRefusal
{
    enum Reason
    {
        Payslip = 1,
        WorkRecord = 2,
        TaxFile = 3,
        LaterMonth = 4
    };
    QString code;
    int reason = 0;
    QString text;
};
QList<FeeReserveAddRefusal> fFeeReserveAddRefusals(const FeeReserve::Run &run, int index,
                                                   const QStringList &persons);
// Removes a person's stored row.
void pDeleteFeeReserve(const FeeReserve::Run &run, const QString &person, int index);
// Sets the payment method (0 none, 1 bank, 2 cash box, 3 salary payable) of the persons' rows, dated by the
// run's pay date.
void pSetFeeReservePayType(const FeeReserve::Run &run, int index, const QStringList &persons, int payType);
// The listed persons' stored rows of the month, or summed up to it (sum), the months apart when byMonth.
void pOpenFeeReservePrint(DataSet &rows, const FeeReserve::Run &run, int index, const QStringList &persons,
                          bool sum, bool byMonth);
