#pragma once

// The data layer of the supplementary payslip window (TForm_Fee_DifferenceMonthFee) of an issue month,
// insurance and employment type. Every call throws SqlError. Making and calculating a supplement is
// Unit_Fee_Supplement's (FeeSupplement); the server checks every step: removing
// (dbo.SP_Fee_DeleteSupplements, right 707) and dropping this session's uncalculated supplements
// (dbo.SP_Fee_DropUncalculatedSupplements: those of sessions that have ended too, another session's in
// progress stay).

#include <QList>
#include <QString>
#include <QVariant>
#include <QVariantList>

class DataSet;

// Making and calculating supplements; removing them.
static constexpr int RightSupplementCalculate = 706, RightSupplementRemove = 707;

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
void pDropUncalculatedSupplements(const FeeSupplementMonth &month);
// Removes the person's supplements of the month, every person's when person is empty.
void pDeleteSupplements(const FeeSupplementMonth &month, const QString &person);
// The print's rows of the persons' supplements (kind: differences, new payslips or totals), amounts in whole
// rials with "," groups.
void pOpenSupplementPrint(DataSet &rows, const FeeSupplementMonth &month, int kind,
                          const QStringList &persons);
