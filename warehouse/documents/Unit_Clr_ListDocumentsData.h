#pragma once

// The data layer of the document list (TForm_Clr_ListDocuments), read by the server's list function
// (Clr.Fun_ListDocuments). Every call throws SqlError unless it says otherwise.

#include "data/Unit_Sql.h"

#include <QList>
#include <QString>

// The list of a mode up to a date, in the warehouses and of the documents (keys; empty: all), for a request
// row.
SqlStatement fClrListDocumentRows(int mode, const QString &date, const QList<int> &cellars,
                                  const QList<int> &keys, int requestRow);
