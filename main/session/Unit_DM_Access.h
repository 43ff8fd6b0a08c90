#pragma once

// The connection settings: "Connection.ini" next to the program, one group per database role
// ([Main], [Attach_Log], [Report], [Master]) with the fields ServerName, UserName and DataBaseName, and over
// TCP sslmode (or TrustServerCertificate=true for "require").
// It holds no password: the server takes it from the password file or peer authentication.

#include <QList>
#include <QString>
#include <optional>

struct ConnectionRow
{
    QString TokenDataBase; // the role, matched exactly
    QString ServerName;
    QString UserName;
    QString DataBaseName;
    QString SslMode; // libpq's sslmode; TrustServerCertificate=true stands for "require"
};

class TDM_Access
{
public:
    static QString fSettingsPath();

    // Reads the settings file; on failure shows the error box and returns false (the program then ends).
    bool DataModuleCreate(const QString &path = fSettingsPath());
    // Reads without showing anything; the reason of a failure goes to error.
    bool fRead(const QString &path, QString *error);

    std::optional<ConnectionRow> fRow(const QString &role) const;
    const QList<ConnectionRow> &rows() const { return CDS_Connection; }

private:
    QList<ConnectionRow> CDS_Connection;
};
