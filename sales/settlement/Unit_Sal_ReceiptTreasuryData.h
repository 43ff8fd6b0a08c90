#pragma once

// The statements of the receipts window's treasury actions and prints (TSal_ReceiptTreasury): the export of
// receipts or their rows to the treasury (Sal.SP_ExportReceipts holds every rule), the kind of a treasury
// document and the print's rows.

#include <QList>
#include <QString>

namespace ReceiptTreasury {
// Sends rows (of one receipt, in receipts) or, with no rows, the receipts whole, in the caller's transaction
// or its own; the number of treasury documents written. A refusal throws SqlError with the server's message.
int fExport(const QList<int> &receipts, const QList<int> &rows);
// The kind (IndexDocument) of the session company's treasury document recNo, 0 when there is none.
int fDocumentKind(int recNo);
// The print's rows: one a receipt row of the receipts, in date and number order, amounts only with right
// 3341 (Sal.Fun_PrintReceipts), and its bound values.
QString fPrintSql();
} // namespace ReceiptTreasury
