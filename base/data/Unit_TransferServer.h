#pragma once

// The counterpart server of a company's transfers (the branch on a head-office server, the head office on
// a branch): its settings row and a connection of its own to it. The settings hold no password: libpq
// takes it from the PostgreSQL password file of the user, or the caller passes the one the user typed.

#include "data/Unit_Connections.h"
#include "data/Unit_TransferFile.h"

#include <QString>

struct TransferSettings
{
    bool found = false;
    bool isMaster = false; // this server sends to the counterpart
    QString serverName;
    QString userName;
    QString dataBaseName;
    int refCompany = 0;  // the company's number on the counterpart
    int registryKey = 0; // on a branch, the head office's transfer key

    ConnectionTarget target(const QString &password = {}) const;
};

// The first transfer settings row of the session's company; found is false when there is none or it cannot
// be read.
TransferSettings fTransferSettings();

// The name of the connection fOpenCounterpart opens.
inline const QString CounterpartConnection = QStringLiteral("Counterpart");
// Opens the counterpart connection; empty on success, otherwise the server's error text.
QString fOpenCounterpart(const TransferSettings &settings, const QString &password = {});
// Whether a connection to the counterpart opens; the connection is closed again and nothing is shown.
bool fCanConnectServer(const TransferSettings &settings, const QString &password = {});

// Why a received file may not be taken by the session's company, empty when it may: this server must be a
// branch whose settings name the file's sender (its database and company) as the head office.
QString fTransferSenderError(const TransferTable &file);
