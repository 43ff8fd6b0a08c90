#pragma once

// The data layer of the payslip detail window (TForm_Fee_ListBehoofCodeMonthfee): a person's payslip rows
// and work record of a month with their item values, the items' settings of the employment type and
// insurance, and the captions of the company's payslip codes. Every read throws SqlError and reads the
// session's company's rows only: another company's person of the same code is not this one.

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantList>

class DataSet;

// Rows whose last column is a JSON object of item values (code -> value); columns are the other columns'
// stored names.
struct FeeItemRows
{
    QStringList columns;
    QList<QVariantList> rows; // each the columns' values, then the object's text
};

// The company's payslip codes in lower case (items P<n>, their cumulative columns PA<n>, loans, savings
// funds D<n>, DE<n>, DM<n>, DD<n>) with their names; a code without a name is left out.
QHash<QString, QString> fFeeItemCaptions();
// The person's payslips of the month (every order) and work record, with their items.
FeeItemRows fPersonPayslipRows(const QString &person, int year, int month);
FeeItemRows fPersonWorkRecordRows(const QString &person, int year, int month);
// Each item with its latest settings row of the employment type and insurance, and its kinds in words.
void pOpenItemSettings(DataSet &items, int employee, int insurance);
