#pragma once

// The data layer of the daily work report windows.

// IndexDocument of Tbl_Por_DailyReport: the kind of a work report.
enum class ReportKind
{
    Daily = 4002,  // what one station did in one shift
    Project = 4004 // what one station produced on a day for its projects
};
