#pragma once

// A person's supplementary payslip of an issue month for a retroactive decree: made uncalculated over the
// months it reopens (dbo.SP_Fee_DifferenceMonthFee), then calculated by the server, which works each
// month's payslip out anew with the supplement's decree and stores it with its differences and their total
// (dbo.SP_Fee_CalculateSupplement). Each step is one unit of work of its own on the caller's connection (a
// savepoint inside the caller's open transaction); on a failure nothing of it stays and *error says why.
//
// A supplement made (FeeSupplement::fMake) and calculated (fCalculate, one call of
// dbo.SP_Fee_CalculateSupplement: the server works each month's payslip out from the stored inputs with the
// supplement's decree (sharing a month it starts within with the decree before it, as that month's payslip
// does), the month's own supplements paid counted as they were, through the database's module, and stores it
// with its differences and its report steps, FeePayslip::fReportSteps), one transaction each.

#include <QSqlDatabase>
#include <QString>

namespace FeeSupplement {

bool fMake(const QSqlDatabase &db, int company, const QString &fiscalStart, int year, int month,
           int insurance, int employee, const QString &person, int fiat, const QString &payDate,
           QString *error);

bool fCalculate(const QSqlDatabase &db, int company, int year, int month, const QString &person, int fiat,
                QString *error);

} // namespace FeeSupplement
