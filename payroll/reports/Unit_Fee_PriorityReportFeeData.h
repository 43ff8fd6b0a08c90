#pragma once

// The data layer of the detailed payroll report (TForm_Fee_PriorityReportFee). Each call throws SqlError.
// The rows come from dbo.Fun_Fee_ShortReportFee, which takes the chosen item names as arrays and sums them
// on the server; the choice is saved per employment type by dbo.SP_Fee_SavePriorityReportFee.

// Unit_Fee_PriorityReportFee (TForm_Fee_PriorityReportFee, menu "ريز گزارش حقوق و دستمزد", right 641): the
// detailed payroll report. The items of three lists (information, deductions, benefits), each item in one
// list, are kept per company and employment type as rows of Tbl_Fee_PriorityReportFee (patch 4171, written by
// dbo.SP_Fee_SavePriorityReportFee or directly, under right 641). The items offered are
// dbo.Fun_Fee_ShortReportItems(company, type, insurance): active salary items (not decree items that are not
// counted by day), leave, loan and complementary-insurance kinds and the funds' three shares, each under its
// area's right (the payslip's 698, loans 676, complementary insurance 685, the fund report 752). The rows are
// dbo.Fun_Fee_ShortReportFee, which takes the three lists as arrays of item names, never as SQL: a row a
// person (or a person and month, or one summary row) over the regular payslips, the paid bonus (736), the
// years and leave buy-backs of months without a payslip and their reserves (their rights,
// dbo.Fun_Fee_ReserveRight); Amounts and Texts hold the items' sums in the lists' order (whole rials, half
// away from zero; time items as "d:h:m" or "h:m" texts), MyAdd and MyUnder the benefits' and deductions'
// totals of those whole figures (a negative buy-back or reserve adds nothing to its group and its size to
// MyUnder), Pay the net. More than 99 items, or an item in two lists, are refused. The window names the n-th
// item's columns I<n> and T<n>; the layout is 4, 5, 7 or 10 by the lists' counts (fReportRow; more than 99
// slots in eights is refused with "تعداد عوامل شما بیشتر از 99 مورد می باشد."), and the fill
// (pShortReportFeeFill) places the benefits, deductions and information in the template's slots (numbered up
// to 99, as many rows as its layout can fill) from the print request, labelling each group's first row
// (Memo_G<row>) and shrinking its bands to the rows in use; the persons are those chosen in the window's
// list. The export goes to the shared export window with the same rows.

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
// The type's stored lists, and in version their record version read before them (null when none are
// stored); the save sends it back and takes the version its lists then have.
QList<FeeChosenItem> fFeeShortReportChoice(int employee, QVariant &version);
void pSaveFeeShortReportChoice(int employee, const QStringList &information, const QStringList &deductions,
                               const QStringList &benefits, QVariant &version);

// The persons of the period (from to month of the year) with the given columns: the report's rows', and the
// person file's sex, certificate and its serial, birth date, father, marital state, start and end of work.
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
