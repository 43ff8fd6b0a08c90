#include "data/Unit_Platform.h"

#include <QDir>
#include <QFile>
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
    // The passing files hold company data: only their user may list, read or add to them.
    constexpr QFile::Permissions OwnerOnly = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner;
    constexpr QFile::Permissions Others = QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup |
                                          QFile::ReadOther | QFile::WriteOther | QFile::ExeOther;
    const QString base = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    const QString path = base + QStringLiteral("/TS_TempFiles");
    QDir().mkpath(base);
    if (!QDir().mkdir(path, OwnerOnly) && (QFile::permissions(path) & Others))
        QFile::setPermissions(path, OwnerOnly);
    return path;
}

bool fUserDefaultSwitch(const QString &key)
{
    UserDefaultsSettings settings;
    const QVariant stored = settings.value(key);
    if (stored.canConvert<bool>() && !stored.isNull()) return stored.toBool();
    settings.setValue(key, true);
    return true;
}
