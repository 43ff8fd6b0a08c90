#pragma once

// Service purchase documents from a workbook and between servers. Both end in one server function,
// dbo.SP_Buy_SaveDocumentFromExcell, which makes every document through the service purchase save:
// - a workbook: the first sheet's rows from the fourth down, each a service row, the rows of one number and
//   date one document, each document saved on its own, every refused row named;
// - transfer files (base/data/Unit_TransferFile, sender and checksum in the envelope): "<name>.ts" holds the
//   headers, "<name>Detail.ts" their rows, every reference by its code. Receiving reads both whole, of one
//   sender, and the server checks every reference before anything is written; a document received before
//   from the same sender is passed over.

#include "documents/Unit_Sal_ImportDocuments.h"

#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QVariantMap>

struct TransferTable;

namespace BuyImport {
// The workbook's columns A to Z in order under the keys the server reads (K is not read: empty key).
const QStringList &fColumnKeys();
const QStringList &fColumnCaptions();
// The first sheet's rows from the fourth down to the first whose A or B is empty, each with its sheet row
// (Row) and its cells as text: spaces, tabs, line breaks and NULs go from every cell but the description,
// which loses only the invisible ones. False with the reason when the file cannot be read.
bool fReadWorkbook(const QString &path, QList<QVariantMap> &rows, QString &error);
// Writes the empty template (keys on row 2, captions on row 3) to path.
bool fWriteTemplate(const QString &path, QString &error);

// The new documents' keys in the file's order, the refused rows (each document is saved on its own), the
// transferred documents received before.
using Outcome = SaleImport::Outcome;
// Makes the documents of the kind; throws SqlError (a missing right too). The origin "xlsx" for a
// workbook, "transfer" for transfer files (rows with their SourceKey).
Outcome fImport(int kind, const QList<QVariantMap> &rows, const QString &origin = QStringLiteral("xlsx"));
// The outcome as the lines the windows list.
QStringList fOutcomeLines(const Outcome &outcome);
} // namespace BuyImport

namespace BuyTransfer {
// The files' base name by kind: purchases inside the country and from abroad have their own.
QString fBaseName(int kind);
QString fHeaderFile(int kind);
QString fRowsFile(int kind);
TransferTable fHeaderTable();
TransferTable fRowsTable();

// Writes the documents (their keys, in this order) of the kind into the folder, with their actual prices
// when amounts is set; the files written, or the reason in error. Throws SqlError.
QStringList fSendDocuments(int kind, const QList<int> &recNos, bool amounts, const QString &folder,
                           QString &error);
// Reads the folder's two files and makes their documents of the kind; the reason in error when the files
// are refused (nothing written). Throws SqlError.
BuyImport::Outcome fReceiveDocuments(int kind, const QString &folder, QString &error);

// Of the documents, those already sent (the company's registry key stamped on them). Throws SqlError.
QSet<int> fSentDocuments(const QList<int> &recNos);
// The fiscal year's documents of the kind as the receive window lists them: number, date, base, state,
// supplier. Throws SqlError.
QList<QStringList> fLocalDocuments(int kind);
// A document's number and date; empty ones when it is gone.
QStringList fDocumentNumberDate(int recNo);
} // namespace BuyTransfer

// The exchange's windows and the service purchase window's actions.
void pRegisterBuyServiceExchangeForms();
