#pragma once

// The server's side of the sale documents made from a workbook (Unit_Sal_ImportDocuments) and carried
// between servers (Unit_Sal_DocumentTransfer): the documents made from rows that name everything by its
// code (Sal.SP_SaveDocumentFromExcell, through the sale save, all or none) and the documents read for
// sending (Sal.Fun_TransferDocuments, only those the session user may view, prices only with right 3341).
// Every call throws SqlError.

#include <QJsonArray>
#include <QList>
#include <QString>
#include <QVariantList>
#include <QVariantMap>

namespace SaleImport {
struct Outcome
{
    QList<int> saved;           // the new documents' keys, in the workbook's order
    QList<QVariantMap> refused; // row, documentno, documentdate, text; nothing is saved when any is
    QList<QVariantMap> skipped; // transferred documents received before, passed over
};
// The rows as one JSON array after the values given to a save function that answers {saved, errors,
// skipped}, then the origin; in the caller's transaction or its own. Sales and service purchases alike.
Outcome fSaveRows(const QString &statement, QVariantList values, const QList<QVariantMap> &rows,
                  const QString &origin);
// Makes the documents in the caller's transaction or its own (a missing right throws too). The origin
// "xlsx" for a workbook, "transfer" for transfer files (rows with their SourceKey).
Outcome fImport(int process, int form, const QList<QVariantMap> &rows,
                const QString &origin = QStringLiteral("xlsx"));
} // namespace SaleImport

namespace SaleTransfer {
// The documents to send (their keys, in this order), one element a row: the header's and the row's
// fields by code, SourceRecNo, and the row's amount factors under Factors.
QJsonArray fDocumentRows(const QList<int> &recNos);
} // namespace SaleTransfer
