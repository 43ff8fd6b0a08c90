#pragma once

// The data layer of the transfer (TForm_Acc_TransferDocument). Vouchers carried from one database to another
// in three transfer files of one folder: Head.cds (the headers), Detail.cds (the lines) and Formal.cds (the
// chart and the detail accounts the lines name, one row layout for every kind, tagged by StateFormal). The
// files are the system's transfer files (data/Unit_TransferFile): sender, marker and checksum; amounts travel
// as exact texts.
//
// Receiving treats the files as outside input: their structure, the fiscal year, the dates and every
// line's voucher are checked before anything is written, and the whole run is one transaction. Keys of
// the sending database are never stored here: a definition lands on the local row with its code (added
// when missing, updated when present; a detail-account code held here by another kind is refused), and a
// line's Moein, detail accounts, cost centre, project and currency are translated to the local keys
// through those codes (voucher species and banks, which have no code, by their unique names; a branch by
// its code). A voucher received before (same sender, same voucher) is rewritten as a note,
// unless it is checked or final here: then it is left alone and reported. Every row not taken is
// reported, and the run succeeds only when everything was taken.

#include "data/Unit_TransferFile.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantList>

// The ledger whose vouchers a file set carries: the accounting ledger's, or the group ledger's (its vouchers
// received as notes through dbo.SP_Arm_ReceiveTransferVoucher, and a set whose lines name a definition the
// set lacks refused whole, the line named).
enum class TransferLedger
{
    Accounting,
    Group
};

struct TransferFiles
{
    TransferTable Head, Detail, Formal;
    TransferLedger Ledger = TransferLedger::Accounting;
};

struct TransferOutcome
{
    QStringList Log;      // one line per step taken
    QStringList NotTaken; // one line per row (definition or voucher) not taken, with the reason
    int Vouchers = 0;     // vouchers written
};

// The three empty tables with their markers and fields, ready to be read into.
TransferFiles fEmptyTransferFiles(TransferLedger ledger = TransferLedger::Accounting);
// Writes Head.cds, Detail.cds and Formal.cds into folder: the given vouchers of the session's company with
// their lines, and every definition of the company. Empty on success, else the reason (no file of the set
// is replaced unless all three were written).
QString fWriteTransferFiles(const QString &folder, const QList<int> &recNos, QStringList *log = nullptr,
                            TransferLedger ledger = TransferLedger::Accounting);
// Reads and checks the three files of folder for the session's company and fiscal year; empty on success,
// else the reason (and nothing may be received).
QString fReadTransferFiles(const QString &folder, TransferFiles &files,
                           TransferLedger ledger = TransferLedger::Accounting);
// True when the voucher of the files' sender (its key there) was received into the session's company.
bool fTransferExists(const TransferFiles &files, int senderRecNo);
// Receives the definitions and then the chosen vouchers (their keys in the files; empty: all) in one
// transaction. Throws SqlError only when the transaction itself fails (then nothing stays).
TransferOutcome fReceiveTransfer(const TransferFiles &files, const QList<int> &senderRecNos = {});

// The header file of a set, the one a receiver picks.
extern const QString TransferHeadFile;
// A row's field of a table read from a set, as text and as a number.
QString fTransferAt(const TransferTable &t, const QVariantList &row, const char *field);
int fTransferIntAt(const TransferTable &t, const QVariantList &row, const char *field);
