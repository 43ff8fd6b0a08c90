#include "Unit_Platform.h"

#include <QHostAddress>
#include <QNetworkInterface>

QString fLocalHost()
{
    for (const QHostAddress &a : QNetworkInterface::allAddresses())
        if (a.protocol() == QAbstractSocket::IPv4Protocol && !a.isLoopback()) return a.toString();
    return QStringLiteral("127.0.0.1");
}
