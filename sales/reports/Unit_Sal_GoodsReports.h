#pragma once

// What the goods status, goods attributes and value-added-tax reports share: the rows of a report whose
// specials columns come with it (Titles and Vals), the search text, and the registration of the windows and
// their prints.

#include <QString>
#include <QStringList>
#include <QVariantList>

class DataSet;
class TMyDBGrid;

namespace SalGoodsReports {
// Opens rows over the report call (a "SELECT * FROM Sal.SP_...(...)" with its values): every column it
// returns but Titles and Vals, then one column S<i> per special titled by Titles[i], each width wide, in
// the order of the first column; lays the grid's columns out in that order. Returns the result's own
// columns (without the specials); empty, the server's refusal shown, when it cannot be read.
QStringList fOpenSpecialRows(DataSet *rows, TMyDBGrid *grid, const QString &call, const QVariantList &values,
                             int width, QStringList *titles = nullptr);
// A typed search text with the Persian yeh and kaf as the stored texts have them.
QString fSearchText(const QString &typed);
} // namespace SalGoodsReports

void pRegisterSalGoodsReportForms();
