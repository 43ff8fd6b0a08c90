#pragma once

// The data layer of the count windows' shared routines (Unit_Clr_StockTaking): a period's heading and the
// number of a document a count issued. The reads throw SqlError.

#include <QString>
#include <QStringList>

// A stock-taking period's name, responsible person and date (three empty texts for none).
QStringList fPeriodFields(int period);
// The number of the company's warehouse document of that key (empty for none).
QString fClrCountDocumentNo(int recNo);
