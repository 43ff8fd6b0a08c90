#pragma once

#include <QString>

class DataSet;
class ReportEngine;

// The payroll's print hub: its report templates under their fixed print codes, and the fill that runs for
// a payroll code just before a report is previewed (with the report's rows) or printed directly (without
// them). A direct print fills the report as its preview does: a fill that needs the rows reads them itself
// when the print set-up passes none.
void ConfigPrintTable();
void ConfingPrint(ReportEngine &report, const QString &code, const DataSet *dataSet);

// The payroll's settings of the company, read at log-in.
struct FeeOptions
{
    int LenPersonel = 6; // digits of a personnel code
};
extern FeeOptions FeeSession;
void pDefaultValue();

void pRegisterPayrollMain();
