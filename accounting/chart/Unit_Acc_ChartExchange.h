#pragma once

// Sending the chart (groups, Kol, Moein) and the detail accounts (persons, cost centres, projects, other
// accounts, companies, documentary credits) from a head-office server to a branch as transfer files, and
// receiving them there. A received file is checked whole (structure, checksum, sender, keys) before a row
// is written, and is taken in one transaction in which every row stands or falls on its own and is
// reported. Received keys are never trusted: a received row lands on the local row that came from the same
// sender's row, or on the local row with the same code, or is added; a Kol takes the local group and a
// Moein the local Kol its code begins with; a new detail account keeps the sender's key only inside the
// sender's key range of Rep.Tbl_DefineServer.

#include "data/Unit_TransferFile.h"

#include <QList>
#include <QPair>
#include <QString>
#include <functional>

enum class ExchangeLevel
{
    Group,
    Total,
    Moein,
    Detail
};

struct ExchangeLine;
struct ExchangeReceipt;

struct ExchangeKind
{
    QString module = QStringLiteral("Acc"); // the module whose windows show the kind
    QString name;  // the windows' class names are "TForm_" + module + "_" + name + "ED" / "ID"
    QString table; // the kind's definition table
    QString keyField = QStringLiteral("RecNo"); // the table's key within the company, the file's first field
    QString fileName;
    QString sendCaption;
    QString receiveCaption;
    QString sendDialogTitle;
    QString receiveDialogTitle;
    QString noun; // names a row in the result lines
    ExchangeLevel level = ExchangeLevel::Detail;
    int formalKind = 0; // the detail kind (StateFormal); 0 for the chart's levels
    QString codeField;
    QStringList nameFields;                 // joined with a blank, the row's name in the result lines
    QList<TransferField> fields;            // the file's layout
    QList<QPair<QString, QString>> columns; // the lists' columns: field and caption
    QString computedColumns;                // the lists' computed columns, SQL written here
    QString listTable;                      // the table the lists read, when not the kind's own
    // A kind of another module that takes a received file by rules of its own; empty for the chart's.
    std::function<ExchangeReceipt(const ExchangeKind &, const QString &)> receive;
    // A file written beside the kind's own before it (the warehouses' kind links); empty or the reason.
    std::function<QString(const QString &path)> sendBefore;
    bool sendable = true; // false: a kind only received (its files come from elsewhere)
};

// Every kind, in the order of the chart.
const QList<ExchangeKind> &fExchangeKinds();
// The kind of that name, or null.
const ExchangeKind *fExchangeKind(const QString &name);

enum class ExchangeFilter
{
    All,
    Sent,      // rows stamped with this company's transfer key
    Remaining, // the others
    Received   // rows that came from the head office (RefMaster set)
};

// The list of the session company's rows of the kind (values bound in `values`). The list of the
// counterpart's rows reads the same table for `company`.
QString fExchangeListSql(const ExchangeKind &kind, ExchangeFilter filter, int company, QVariantList &values);

// Names this server, its database and the session's company as the file's sender (a failure throws).
void pStampSender(TransferTable &file);

// Writes the rows (their keys, in this order) to path and, once the file is complete, stamps them as sent
// in one transaction. Empty on success, otherwise the Persian reason (a file not written stamps nothing).
QString fSendExchange(const ExchangeKind &kind, const QList<int> &recNos, const QString &path);

struct ExchangeLine
{
    bool ok = false;
    QString text;   // the line as the results list shows it
    QString reason; // why a row was not taken, empty for a taken row
};

struct ExchangeReceipt
{
    QString error; // the file was refused whole (nothing written); empty otherwise
    QList<ExchangeLine> lines;
    int success = 0;
    int failure = 0;
};

// Receives the file into the session's company (by the kind's own receive when it has one). The
// counterpart settings must name the sender.
ExchangeReceipt fReceiveExchange(const ExchangeKind &kind, const QString &path);
