#pragma once

// Sale documents carried to another server by transfer files (base/data/Unit_TransferFile): the headers in
// "SaleDocuments.ts" and their rows in "SaleDocumentsDetail.ts", side by side in one folder, every
// reference by its code; on request the rows' amount factors in "DetailBelong.ts", which the receiver's
// save values again by its own conditions, keeping the optional factors and the parameters set by hand.
// Receiving reads both files whole (structure, checksum, one sender) before anything is written and makes the
// documents through the same server function as the workbook import, so through the sale save, all or none; a
// document received before from the same sender is passed over.

#include "documents/Unit_Sal_ImportDocuments.h"

#include <QList>
#include <QString>

class QAction;
class TForm_Sal_SaleDocuments;
struct TransferTable;

namespace SaleTransfer {
inline const QString HeaderFile = QStringLiteral("SaleDocuments.ts");
inline const QString RowsFile = QStringLiteral("SaleDocumentsDetail.ts");
inline const QString FactorsFile = QStringLiteral("DetailBelong.ts");

// The two layouts, empty of rows.
TransferTable fHeaderTable();
TransferTable fRowsTable();
TransferTable fFactorsTable();

// Writes the documents (their keys, in this order) into the folder, with factors their amount factors too;
// the files written, or the Persian reason in error. Throws SqlError.
QStringList fSendDocuments(const QList<int> &recNos, const QString &folder, QString &error,
                           bool factors = false);
// Reads the folder's files (with factors the factor file too) and makes their documents in the form and
// process; the Persian reason in error when the files are refused (nothing written). Throws SqlError.
SaleImport::Outcome fReceiveDocuments(int process, int form, const QString &folder, QString &error,
                                      bool factors = false);
// Whether the user carries the amount factors: asked with the warning that both servers' factors must be
// alike. send chooses the sending or the receiving wording.
bool fAskFactors(bool send);

// The window's send and receive actions.
QList<QAction *> fAddActions(TForm_Sal_SaleDocuments *window);
} // namespace SaleTransfer
