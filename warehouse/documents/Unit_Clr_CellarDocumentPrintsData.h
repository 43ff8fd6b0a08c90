#pragma once

// The data layer of the document window's prints (Unit_Clr_CellarDocumentTools): the lines each print reads.
// The templates are the window's (fFileCellar); the statements throw SqlError when opened.

#include "data/Unit_Sql.h"

// The lines of the selected documents, one per document row (per item and unit of a document when merged),
// with the header, the counterpart, the item and, for the rial print (vIndex 2), the amounts of the price
// view: the stock card's for a document priced automatically, else its own price rows. Bound in order: the
// caption title, the warehouse's and the counterpart's labels, for the rial print the view twice, then the
// company, the kind and the documents' keys joined by commas.
QString fClrDocumentPrintSql(int vIndex, bool merged);
// An inspection's rows as entered in the user's staging rows: the confirmed ones with their quantity, or the
// others with what was not confirmed; the long description, title and quantity caption as columns.
SqlStatement fClrInspectionPrintRows(bool confirmed, const QString &fullDes, const QString &title,
                                     const QString &valueCaption);
