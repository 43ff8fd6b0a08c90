#pragma once

// Each test program (or test function) gets a database of its own, cloned from the template that the
// ctest fixture built with the schema installer, with the program's connections opened on it.

#include <QString>

namespace TestDatabase {
// Clones a fresh database and opens the connections Main, Tunnel, Attach_Log, Report, Default and FireDAC
// on it (Master on the server's maintenance database), with the session's shared queries created.
void pCreate();
// Closes the connections and drops the database.
void pDrop();
// Name of the current test database.
QString fName();
// The server's socket folder.
QString fServer();
} // namespace TestDatabase
