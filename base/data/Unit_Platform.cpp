#include "data/Unit_Platform.h"

#include <QDir>
#include <QHostAddress>
#include <QNetworkInterface>
#include <QStandardPaths>

QString fLocalHost()
{
    for (const QHostAddress &a : QNetworkInterface::allAddresses())
        if (a.protocol() == QAbstractSocket::IPv4Protocol && !a.isLoopback()) return a.toString();
    return QStringLiteral("127.0.0.1");
}

QString fTempFilesFolder()
{
    const QDir folder(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) +
                      QStringLiteral("/TS_TempFiles"));
    folder.mkpath(QStringLiteral("."));
    return folder.path();
}
