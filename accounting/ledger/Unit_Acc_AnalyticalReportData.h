#pragma once

// The data layer of the analytical report (TForm_Acc_AnalyticalReport): its rows, the year's voucher numbers
// and a date's fiscal year for its range, and the statement of sales file's rows and faults. Every call
// throws SqlError.

#include "data/DataSet.h"
#include "data/Unit_Sql.h"
#include "ledger/Unit_Acc_AccountPerusalData.h"

#include <QList>

// What one run of the report takes.
struct TAnalyticalOptions
{
    QList<int> levels; // dimensions 0..9 in priority order, the chosen ones only
    bool byDate = true;
    QString startDate;
    QString endDate;
    QString year; // the fiscal year of a voucher-number range
    int startNo = 0;
    int endNo = 0;
    int remindType = 3; // 1 with a balance, 2 without, 3 all
    int reportType = 6; // 2, 4 or 6 amount columns
    bool startEnd = false;
    bool closeAccount = true;
    bool startRemind = true;
    // The special filter «فيلتر».
    PerusalSpecialFilter filter;
    // The group ledger's report of the company and its members, in the company's chart.
    bool group = false;
};

// Opens the report's rows (the columns of the function) in rows.
void pOpenAnalyticalReport(DataSet &rows, const TAnalyticalOptions &options);

// One counterparty line of the statement of sales file.
struct TReportTaskRow
{
    QString nationality;
    QString codes;
    QString nationalCode;
    QString name;
    QString address;
    QString postalCode;
    QString sum;
};

// The rows of the company's counterparties that can be written for the date range; function: the rows (the
// arguments and columns of dbo.Fun_Acc_ReportTask), a name of the program's own.
QList<TReportTaskRow> fReportTaskRows(const QString &startDate, const QString &endDate,
                                      const QString &function = QStringLiteral("dbo.Fun_Acc_ReportTask"));
// The faults of the rows that cannot be written for the date range, for the list that shows them.
SqlStatement fAccReportTaskFaults(const QString &startDate, const QString &endDate, const QString &function);

// The first (or last) voucher number of the session's fiscal year in the ledger (the group's: of the
// company and its members); empty when it has none.
QString fAccAnalyticalVoucherNumber(bool group, bool last);
// The start of the company's fiscal year that holds date; empty when none does.
QString fAccFiscalYearStartOf(const QString &date);
