#pragma once

// The data layer of the detailed payroll report (TForm_Fee_PriorityReportFee). Each call throws SqlError.
// The rows come from dbo.Fun_Fee_ShortReportFee, which takes the chosen item names as arrays and sums them
// on the server; the choice is saved per employment type by dbo.SP_Fee_SavePriorityReportFee.

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

class DataSet;

// ListKind of Tbl_Fee_PriorityReportFee: the report's three groups.
enum class ReportListKind
{
    Information = 0,
    Deductions = 1,
    Benefits = 2
};

// An item the report may show (dbo.Fun_Fee_ShortReportItems): code, titles, its kind's and type's names,
// its AgentTypeIndex and INTypeIndex.
struct FeeReportItem
{
    QString code, title, english, group, kind;
    int side = 2;
    int inType = 0;
};
// The items of the employment type and insurance (null: every one).
QList<FeeReportItem> fFeeShortReportItems(const QVariant &employee, const QVariant &insurance);
// The items chosen for the employment type, each with its group, in their order.
struct FeeChosenItem
{
    ReportListKind list = ReportListKind::Information;
    QString item;
};
QList<FeeChosenItem> fFeeShortReportChoice(int employee);
void pSaveFeeShortReportChoice(int employee, const QStringList &information, const QStringList &deductions,
                               const QStringList &benefits);

// The persons of the period (from to month of the year) with the given columns of the report's rows.
QList<QStringList> fFeeShortReportPersons(const QStringList &columns, const QVariant &employee,
                                          const QVariant &insurance, int year, int from, int month);

// The report's rows over the chosen items: for the n-th item of the lists (information, benefits,
// deductions) "I<n>" its sum and "T<n>" the text of a time item; the names are numbers of the window's own,
// never the items' names.
struct FeeShortReportRequest
{
    QVariant employee, insurance; // null: every one
    int year = 0, from = 0, month = 0;
    bool byMonth = false, withoutPersons = false;
    QStringList persons, information, benefits, deductions;
};
void pOpenFeeShortReport(DataSet &rows, const FeeShortReportRequest &request);
