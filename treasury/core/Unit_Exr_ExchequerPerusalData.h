#pragma once

// The data layer of the treasury review (TForm_Exr_ExchequerPerusal): its rows are one server function that
// reads as the user (Exr.SP_Perusal).

#include <QString>

// The review's rows: bound company, level, the main, operation and currency codes (text[]), start, end and
// rials; for the print first the description, start and end as columns.
QString fExrPerusalSql(bool print);
// The chart export's source: the review's rows (fExrPerusalSql) open to the conditions the export appends.
QString fExrPerusalChartSql(const QString &rows);
