#include "documents/Unit_Clr_ListDocumentsData.h"

#include "data/Session.h"

SqlStatement fClrListDocumentRows(int mode, const QString &date, const QList<int> &cellars,
                                  const QList<int> &keys, int requestRow)
{
    return {QStringLiteral("SELECT * FROM Clr.Fun_ListDocuments(?, ?, ?, ?::integer[], ?::integer[], ?)"),
            {mode, Session.FiscalYearStart, date, fSqlIntArray(cellars), fSqlIntArray(keys), requestRow}};
}
