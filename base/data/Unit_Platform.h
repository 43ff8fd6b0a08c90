#pragma once

// Small services of the operating system that the shared routines need.

#include <QSettings>
#include <QString>

// This computer's IPv4 address (the first one that is not a loop-back), or "127.0.0.1".
QString fLocalHost();

// The per-user folder "TS_TempFiles" under the application-data location, for pictures copied out of the
// database and other passing files; created when missing, open to its user alone (mode 0700).
QString fTempFilesFolder();

// The user's remembered choices: the settings of organisation TarvanelSystemZelan, group "UserDefaults".
struct UserDefaultsSettings : QSettings
{
    UserDefaultsSettings() { beginGroup(QStringLiteral("UserDefaults")); }
};
// A remembered switch of the user's choices; one that cannot be read is written as true.
bool fUserDefaultSwitch(const QString &key);
