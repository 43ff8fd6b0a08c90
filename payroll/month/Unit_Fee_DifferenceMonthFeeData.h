#pragma once

// The data layer of the supplementary payslip window (TForm_Fee_DifferenceMonthFee) of an issue month,
// insurance and employment type. Every call throws SqlError. Making and calculating a supplement is
// Unit_Fee_Supplement's (FeeSupplement); the server checks every step: removing
// (dbo.SP_Fee_DeleteSupplements, right 707) and dropping this session's uncalculated supplements
// (dbo.SP_Fee_DropUncalculatedSupplements: those of sessions that have ended too, another session's in
// progress stay).
//
// Supplementary payslips (patch 3991_supplementary_payslips.sql: rights 706 calculate, 707 remove, under 705;
// Tbl_Fee_MonthFee.DraftSession). A supplement of issue month M for a retroactive decree is made uncalculated
// by dbo.SP_Fee_DifferenceMonthFee (a total row, OrderCode M of month M, and per month m from the decree's or
// the fiscal year's first month to M - 1 a difference row, OrderCode M, and a new payslip, OrderCode M + 100;
// months of the fiscal year with their own solar years, dbo.Fun_Fee_SupplementMonths), only when every such
// month has a calculated regular payslip (the missing ones are named) and no regular payslip of month M or
// later exists. dbo.SP_Fee_CalculateSupplement (right 706) reckons the new payslips with the new decree in
// the server and hands them to dbo.SP_Fee_CalcMotamam, internal (no user executes it, so no user stores
// figures of their own), which stores them and the differences: new less the regular payslip less what
// earlier supplements paid for the month; the total is what month M's payslip reads as the month's other
// rows. Uncalculated rows belong to the session that made them (Main.Fun_SessionKey):
// dbo.SP_Fee_DropUncalculatedSupplements drops only the caller's and those of ended sessions.
// dbo.SP_Fee_DeleteSupplements removes supplements (right 707), never another live session's uncalculated
// ones. dbo.SP_Fee_CalcMotamam_Initial gives a supplement's item comparison: per month and item the regular
// amount, what earlier supplements paid, the new amount and the difference. Patch 3992_supplement_steps.sql
// adds Tbl_Fee_SupplementSteps, the new payslips' formula steps, written by dbo.SP_Fee_CalcMotamam and
// removed with their supplement (users read them within their company and write none);
// dbo.SP_Fee_GetAmount_Initial reads an item's.

#include <QList>
#include <QString>
#include <QVariant>
#include <QVariantList>

class DataSet;

// The window's issue month, insurance and employment type, and the fiscal year the supplements are of.
struct FeeSupplementMonth
{
    int year = 0, month = 0, insurance = 0, employee = 0;
    QString yearMonth, fiscalStart;
};

// The month's persons with their decree in force: code, first and last name, decree.
QList<QVariantList> fSupplementCandidates(const FeeSupplementMonth &month);
// The month's supplements: code, first and last name, decree, SumAdd, SumUnder, Pay.
QList<QVariantList> fSupplementPayslips(const FeeSupplementMonth &month);
// The same rows for their export, under the list's captions.
void pOpenSupplementPayslips(DataSet &rows, const FeeSupplementMonth &month);
void pDropUncalculatedSupplements(const FeeSupplementMonth &month);
// Removes the person's supplements of the month, every person's when person is empty.
void pDeleteSupplements(const FeeSupplementMonth &month, const QString &person);
// The print's rows of the persons' supplements (kind: differences, new payslips or totals), amounts in whole
// rials with "," groups.
void pOpenSupplementPrint(DataSet &rows, const FeeSupplementMonth &month, int kind,
                          const QStringList &persons);
