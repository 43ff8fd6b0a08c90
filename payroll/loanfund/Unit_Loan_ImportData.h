#pragma once

// The data layer of the fund's workbook imports (LoanImport): a sheet's rows, as JSON objects of cell texts
// (every cell a bound value, never SQL), handed to the server as one unit of work, the rows that pass stored
// together and, on a failure of the whole, none. A refused row comes back as «در سطر <sheet row><reason>»,
// never counted as stored. Each throws SqlError.

#include <QString>
#include <QStringList>

// Members, relatives, employment records or statuses (dbo.SP_Loan_ImportRows' kind: "members",
// "relatives", "employment", "status"): the refused rows.
QStringList fLoanImportRows(const QString &kind, const QString &rowsJson);
// The chart (dbo.SP_Loan_SaveOrganizationFromExcell): the refused rows.
QStringList fLoanImportChart(const QString &rowsJson);
