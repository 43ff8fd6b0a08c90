#pragma once

// The statements of the sale document window's prints (Unit_Sal_SalePrints): the list's rows
// (Sal.SP_PrintDocuments) with the seller and the document's own value-added tax
// (Sal.Fun_PrintDocumentFigures), each row's factor figures (Sal.Fun_PrintRowFactors) and the total in
// words; and the kind of a process the voucher hand-off asks. Every call throws SqlError unless it says
// otherwise.

#include <QList>
#include <QString>
#include <QVariantList>

namespace SalePrints {

// The print statement; its values come from fValues.
QString fSql();
// The values of fSql for the chosen documents: the totals in words are worked out here, so that every
// print of the documents spells them the same way.
QVariantList fValues(const QList<int> &documents, int process, int form, bool merged);
// Whether the process is a sale process (its type not 2, the returns'); true when it could not be read.
bool fIsSaleProcess(int process);

} // namespace SalePrints
