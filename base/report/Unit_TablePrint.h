#pragma once

// A window's table printed as it shows it, with no template of its own: for tables whose columns follow
// the data (a column per product), which a fixed template cannot hold. The page is landscape A4, the
// columns share its width in the table's order from the right, their titles (each "|" of a multi-level
// title a new line) repeat on every page under the page header, and each cell prints its shown text.

#include <QString>

class DataSet;
class QAbstractItemModel;
class QWidget;
class ReportEngine;

// Lays the report of the table out in report with its rows copied into rows (which must outlive the
// report); false when the table has no column.
bool fTableReport(ReportEngine &report, DataSet &rows, const QAbstractItemModel &model,
                  const QString &pageHeader);

// The print right ("خروجی پرینت", 31), then the preview of the table under its page header.
void pPreviewTable(QWidget *window, const QAbstractItemModel &model, const QString &pageHeader);
