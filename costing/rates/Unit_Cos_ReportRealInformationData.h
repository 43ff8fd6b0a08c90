#pragma once

// The data layer of the standard-against-actual report (TForm_Cos_ReportRealInformation): the report's
// rows (dbo.SP_Cos_ReportRealInformation) and the good of a row's code, for its price card. Every call
// throws SqlError.

#include <QString>
#include <QVariant>

class DataSet;

// The report of the form (3 a product's own, with its method) for the period and station.
void pSetCosRealInformation(DataSet &rows, int period, int station, int product, int method, int form,
                            int tag);
// The key of the company's good of the code, as text (empty: none).
QString fCosObjectOfCode(const QVariant &code);
