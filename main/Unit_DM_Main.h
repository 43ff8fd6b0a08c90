#pragma once

// The central data module, as far as the connections go: it opens one connection per database role of
// the settings, the tunnel beside the main connection, and the program's own extra connections.

#include <QString>

class TDM_Access;
struct ConnectionRow;
struct ConnectionTarget;

class TDM_Main
{
public:
    // The start-up sequence; false when the program must end (the message has been shown).
    bool DataModuleCreate(const TDM_Access &access);

    QString AttachLogServerName;
    QString AttachLogDatabaseName;
    QString ConnectionLogin; // the login of the last role connection opened

private:
    static ConnectionTarget fTarget(const ConnectionRow &row);
    bool fCheckServer(const ConnectionRow &mainRow);
    bool fMaintainConnectionTable();
};
