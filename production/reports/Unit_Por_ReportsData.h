#pragma once

// The data layer of the reports over the work reports: the statements whose rows the windows show, read
// with the reader's rights (only the session's company, the reports the user sees by dbo.Fun_Por_SeesReport,
// the warehouse documents and payroll people the tables' row security lets him read), and a report's kind.
// Each function throws SqlError.

#include "dailyreports/Unit_Por_DailyReportData.h"
#include "data/Unit_Sql.h"
#include "lines/Unit_Por_StationsData.h"

// The activities a status report covers (p_kind of dbo.Fun_Por_ReportStatus).
enum class ReportStatusKind
{
    OwnProduction = 1, // activities of goods: product receipts and consumption issues
    ForFee = 2         // services: consignment receipts and returns, service consumption
};

// The fiscal year's work reports dated in the period with the warehouse documents issued from each
// (dbo.Fun_Por_ReportStatus, right 7244).
SqlStatement fPorReportStatusRows(const QString &from, const QString &to, ReportStatusKind kind);
// One row per person and activity row of the reports dated in the period, or one row per person
// (dbo.SP_Por_ReportFunctionCalculation, right 7241); the function returns its rows rather than keeping them.
SqlStatement fPorPersonelWorkRows(const QString &from, const QString &to, bool byPerson);
// The kind of the company's report, the daily kind when it is none of the project's.
ReportKind fPorReportKind(int report);
