#pragma once

// The data layer of the tax file's lines (TForm_Fee_FormulaTax) and a line's dated versions
// (TForm_Fee_TaxLineFormula). Each call throws SqlError. The server (dbo.Trg_Fee_FormulaTax_Rules,
// Tbl_Fee_FormulaTaxTitles) asks right 753 of every writer, keeps the catalogue's title whatever is
// written and the undated version always; a new company gets all 34 lines (dbo.Trg_Fee_CompanyFormulaTax).
// The payslip and the files read the version in force on their date.
// Line 30 of the catalogue carries no " @P129 " formula: the payslip values taxable pay from the lines as
// soon as any line has a formula, so a formula every company got would switch them all to the lines; a
// company writes it as a dated version when it uses the lines.

#include <QList>
#include <QString>
#include <QVariant>

class DataSet;

// Each line by its newest version, with its description (the tokens when none) and whether the system
// computes it.
void pOpenFeeTaxLines(DataSet &lines);

// A line's versions, newest first; the undated one has an empty date.
struct FeeTaxLineVersion
{
    QString fromDate, formula;
};
QList<FeeTaxLineVersion> fFeeTaxLineVersions(int indexTax);
// The title of an item named "P<code>", empty when the company has none.
QString fFeeItemTitle(const QString &item);
// Writes the line's version of the date (null lists for an empty formula), replacing one of the same date.
void pSaveFeeTaxLineVersion(int indexTax, const QString &fromDate, const QVariant &list,
                            const QVariant &descriptions, const QVariant &merged);
