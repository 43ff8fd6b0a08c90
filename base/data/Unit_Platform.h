#pragma once

// Small services of the operating system that the shared routines need.

#include <QString>

// This computer's IPv4 address (the first one that is not a loop-back), or "127.0.0.1".
QString fLocalHost();

// The per-user folder "TS_TempFiles" under the application-data location, for pictures copied out of the
// database and other passing files; created when missing, open to its user alone (mode 0700).
QString fTempFilesFolder();
