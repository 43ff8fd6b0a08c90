#pragma once

#include <functional>

// Warehouse documents of one kind sent from a head office to a branch as four transfer files in one folder,
// "<prefix>.ts" (headers), "<prefix>Detail.ts" (rows), "<prefix>DetailPrice.ts" (price rows) and
// "<prefix>CardexObject.ts" (stock-card rows), the prefix by kind. Sending writes the four files whole and
// only then marks the documents sent (Clr.SP_MarkDocumentsSent), so that a file not written marks nothing.
//
// Receiving checks the files whole (structure, checksum, sender) before anything is written, then stores
// each document of the kind in a transaction of its own through the ordinary save (Clr.SP_ReceiveDocument:
// the kind's rights, checks, numbering and stock), whole or not at all: a row that cannot be stored keeps
// its whole document out. Keys are never taken from the files: warehouses, items, units and detail accounts
// are the local rows received from the head office's keys; a document received before (RefMaster) is
// refused by the database, also when two users receive at once. The price and stock-card files are read
// with the others but not stored: the branch prices its receipts by its own pricing run.

#include "chart/Unit_Acc_ChartExchange.h"

#include <QList>
#include <QString>

struct DocumentTransferFiles
{
    QString header;
    QString rows;
    QString prices;
    QString cardex;
};

// The file-name prefix of a kind ("InBuyDocument" for 1002 ...; empty for a kind without one).
QString fDocumentFilePrefix(int kind);
// The four files of a kind beside the chosen one.
DocumentTransferFiles fDocumentFiles(int kind, const QString &chosenPath);

// The four files' tables (marker and layout, no rows), and the four files read into them: each whole, of
// this branch's head office; empty on success, otherwise the Persian reason (nothing read). Receivers of
// other modules read a kind's files through it.
struct DocumentTransferTables
{
    TransferTable headers;
    TransferTable rows;
    TransferTable prices;
    TransferTable cardex;
};
DocumentTransferTables fDocumentTransferTables();
QString fReadDocumentFiles(const DocumentTransferFiles &paths, DocumentTransferTables &tables);

// Writes the documents (their keys, in this order) of the kind; with amounts, also the price and stock-card
// rows of documents not priced automatically. Empty on success, otherwise the Persian reason.
QString fSendDocuments(int kind, const QList<int> &recNos, const QString &chosenPath, bool withAmounts);

enum class DocumentReceiveMode
{
    All,          // every document not received yet
    FirstSentOnly // only documents the head office sent for the first time
};

// Receives the kind's documents of the files beside the chosen one into the session's company and fiscal
// year; one line per document, and one per row that kept its document out. Before each document, status is
// told what is being registered.
ExchangeReceipt fReceiveDocuments(int kind, const QString &chosenPath, DocumentReceiveMode mode,
                                  const std::function<void(const QString &)> &status = {});
