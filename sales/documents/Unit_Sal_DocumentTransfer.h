#pragma once

// Sale documents carried to another server by transfer files (base/data/Unit_TransferFile): the headers in
// "SaleDocuments.ts" and their rows in "SaleDocumentsDetail.ts", side by side in one folder, every
// reference by its code. Receiving reads both files whole (structure, checksum, one sender) before anything
// is written and makes the documents through the same server function as the workbook import, so through
// the sale save, all or none; a document received before from the same sender is passed over.

#include "documents/Unit_Sal_ImportDocuments.h"

#include <QList>
#include <QString>

class QAction;
class TForm_Sal_SaleDocuments;
struct TransferTable;

namespace SaleTransfer {
inline const QString HeaderFile = QStringLiteral("SaleDocuments.ts");
inline const QString RowsFile = QStringLiteral("SaleDocumentsDetail.ts");

// The two layouts, empty of rows.
TransferTable fHeaderTable();
TransferTable fRowsTable();

// Writes the documents (their keys, in this order) into the folder; the files written, or the Persian
// reason in error. Throws SqlError.
QStringList fSendDocuments(const QList<int> &recNos, const QString &folder, QString &error);
// Reads the folder's two files and makes their documents in the form and process; the Persian reason in
// error when the files are refused (nothing written). Throws SqlError.
SaleImport::Outcome fReceiveDocuments(int process, int form, const QString &folder, QString &error);

// The window's send and receive actions.
QList<QAction *> fAddActions(TForm_Sal_SaleDocuments *window);
} // namespace SaleTransfer
