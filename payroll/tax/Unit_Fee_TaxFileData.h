#pragma once

// The data layer of the tax files' window (TForm_Fee_TaxFile) beyond the files' own rows
// (Unit_Fee_TaxFileRecords, Unit_Fee_TaxReviewTables). Each call throws SqlError.

#include <QJsonObject>
#include <QList>
#include <QString>

class DataSet;

// The catalogue's 34 lines: number and title.
struct FeeTaxLineTitle
{
    int line = 0;
    QString title;
};
QList<FeeTaxLineTitle> fFeeTaxLineTitles();
// The run's salary list (rows held in memory) as a data set for the grid, the print and the workbook:
// a row an employee with its facts and lines Tax1 to Tax34 as numbers, with the print's heads Title and
// PersonelCount.
void pOpenFeeTaxSalaryList(DataSet &rows, const QList<QJsonObject> &list, const QString &title,
                           const QString &personelCount);
