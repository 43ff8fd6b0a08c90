#pragma once

// The data layer of an employment type's tax windows: the tax tables with their brackets
// (TForm_Fee_DefineHeaderTax, TForm_Fee_EnterTax), a table's exemptions (TForm_Fee_TaxAbility) and the
// percentage taxes (TForm_Fee_CentTax). Each call throws SqlError.
// - A new table takes the company's next code under a lock; a table a payslip names (year, type, CodeTax)
//   neither changes nor goes, nor do its brackets (dbo.Trg_Fee_HeaderTax_Rules, dbo.Trg_Fee_DetailTax_Rules).
//   The brackets are kept in the order typed (RowNo); dbo.Fun_Fee_TaxBrackets gives them in that order with
//   each bracket's tax at both rates, (bound - the bound before) x rate / 100, halves to even.
// - Exemptions: 0 to 100 in the column (the window asks 1 to 100), of the income ("دارای معلولیت") or of
//   the tax, one a tax group and date.
// - Percentages (dbo.Trg_Fee_CentTax_Rules): 1 to 100, one a percentage per type and year, the next number
//   of the year under a lock, a tax group of the company's FeeTaxCode coding, a row a payslip used kept.
//   The payslip takes the row of the person's tax group, else the type's first.

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

class DataSet;

static constexpr int RightTaxTableNew = 618, RightTaxTableEdit = 619, RightTaxTableDelete = 620;
static constexpr int RightCentTaxNew = 622, RightCentTaxEdit = 623, RightCentTaxDelete = 624;
static constexpr int RightTaxExemptionNew = 673, RightTaxExemptionEdit = 674, RightTaxExemptionDelete = 675;

// A tax group of the company's FeeTaxCode coding.
struct FeeTaxGroup
{
    QVariant code; // as the table that names it stores it
    QString title;
};
// The groups by code; asText gives the codes as text (the exemptions keep them so).
QList<FeeTaxGroup> fFeeTaxGroups(bool asText);

// The type's tables of the fiscal year's years (all years when allYears), titled for their print.
void pOpenFeeTaxTables(DataSet &tables, int employeeCode, bool allYears, const QString &title);
// A table's saved brackets as typed: bound, state rate, private rate (plain numbers).
QList<QStringList> fFeeTaxBrackets(int codeTax);
// The saved brackets with their amounts as the print shows them, titled by title.
void pOpenFeeTaxBracketsPrint(DataSet &rows, int codeTax, const QString &title);
// The exempt amount of another table (not codeTax) of the type and year with the same exempt amount as
// exempt (the first bracket's bound, whole rials); empty when none has it.
QString fFeeTaxTableWithExemption(int employeeCode, int year, int codeTax, const QString &exempt);
// Saves the table (a new one takes its code, returned) and replaces its brackets in the order given
// (bound, state rate, private rate as exact texts), as one unit of work.
int fSaveFeeTaxTable(bool isNew, int codeTax, int employeeCode, const QString &topic, int year,
                     const QList<QStringList> &brackets);
void pDeleteFeeTaxTable(int codeTax);

// A table's exemptions with their group's title.
void pOpenFeeTaxExemptions(DataSet &rows, int codeTax);
bool fFeeTaxExemptionExists(int codeTax, const QVariant &group, const QString &fromDate);
struct FeeTaxExemption
{
    QVariant group;
    QString percent, fromDate;
    bool ofIncome = false; // isTableTax
};
// Adds an exemption, or changes the one of (oldGroup, oldDate).
void pSaveFeeTaxExemption(int codeTax, const FeeTaxExemption &exemption, bool isNew, const QString &oldGroup,
                          const QString &oldDate);
void pDeleteFeeTaxExemption(int codeTax, const QString &group, const QString &fromDate);

// The type's percentages of the fiscal year's years (all years when allYears), titled for their print.
void pOpenFeeCentTaxes(DataSet &rows, int employeeCode, bool allYears, const QString &title);
// Whether the type has the percentage in the year other than the row (year, orderCode) being changed.
bool fFeeCentTaxTaken(int employeeCode, int year, int cent, bool editing, int oldYear, int orderCode);
// Adds a percentage (its number returned) or changes the row (year, orderCode).
int fSaveFeeCentTax(bool isNew, int employeeCode, int year, int orderCode, int cent, const QVariant &group);
void pDeleteFeeCentTax(int year, int orderCode);
