#pragma once

// The data layer of the quantity and amount report (TForm_Bud_ReportDynamic): the field tree of a report type
// (dbo.Tbl_Bud_ReportField), the reports kept under a name (dbo.Tbl_Bud_ReportSave, written under the
// reports' right 7124; dbo.Trg_Bud_ReportSave keeps a saved report to its type's fields and filters for every
// writer), the fiscal years, and the report itself: dbo.SP_Bud_CompareQuantityReport or
// dbo.SP_Bud_CompareReport grouped by the fields chosen, a sum per figure and fiscal year. The fields' names
// and the filter go bound (the filter data, an array of field and values as one JSON value), never as SQL
// text. Every call throws SqlError.
//
// The forecasts' type shows two kinds of percentage: «درصد مقدار» and «درصد مبلغ» (PercentQty, PercentPrice)
// are the report's own figure, a sum of percentages as dbo.SP_Bud_CompareQuantityReport's header defines it
// (two rows each exactly on budget give 100), kept as the report defines it; «درصد عملکرد مقدار» and «درصد
// عملکرد مبلغ» (ActualShareQty, ActualSharePrice) beside them are the actual as a share of the approved.

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

#include <optional>

class DataSet;

// TypeReport of Tbl_Bud_ReportField and Tbl_Bud_ReportSave.
enum class BudReportType
{
    Amount = 0,        /**< "ریالی": the budget vouchers against the accounting vouchers */
    QuantityAmount = 1 /**< "مقداری ریالی": the forecasts against invoices and warehouse documents */
};

// Kind of Tbl_Bud_ReportField.
enum class BudReportFieldKind
{
    Folder = 0, /**< ticks its fields */
    Field = 1,  /**< a column the rows are made of */
    Figure = 2  /**< a sum shown per fiscal year */
};

struct BudReportField
{
    int recNo = 0, parent = 0;
    QString fieldName, caption;
    BudReportFieldKind kind = BudReportFieldKind::Folder;
};
// The type's fields, folders first, so a parent comes before its children.
QList<BudReportField> fBudReportFields(BudReportType type);

// The type's saved reports (key, name) in name order.
QList<QPair<int, QString>> fBudSavedReports(BudReportType type);
// Keeps the fields and the filter under the name, as a new report (recNo 0) or over the saved one, in one
// statement.
void pBudSaveReport(int recNo, const QString &name, BudReportType type, const QStringList &fields,
                    const QString &filter);
struct BudSavedReport
{
    QStringList fields;
    QString filter;
};
// A saved report's fields and filter; none when it is gone.
std::optional<BudSavedReport> fBudSavedReport(int recNo);
void pBudDeleteReport(int recNo);

// One column of the report: a field's (year empty) or a figure's sum in a fiscal year.
struct BudReportColumn
{
    QString alias, field, year;
};
// The report's columns over the fields and figures: the fields, then one sum of each figure per fiscal year
// of the company (figures no type sums are left out).
QList<BudReportColumn> fBudReportColumns(const QStringList &fields, const QStringList &figures);
// Opens the report of the type with those columns, grouped by its fields, under the filter.
void pOpenBudReport(DataSet &report, BudReportType type, const QList<BudReportColumn> &columns,
                    const QString &filter);
