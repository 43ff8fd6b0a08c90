#pragma once

// Each test program (or test function) gets a database of its own, cloned from the template that the
// ctest fixture built with the schema installer, with the program's connections opened on it.

#include "data/Unit_Connections.h"

#include <QString>

namespace TestDatabase {
// A connection of the tests' own to the test database under the installation role, whatever role the
// program's connections run as after a log-in.
inline const QString Installation = QStringLiteral("TestInstallation");
// The installation role of the test server: the databases' owner, neither a superuser nor with CREATEROLE.
inline const QString InstallationRole = QStringLiteral("tarvanel_install");

// Clones a fresh database and opens the connections Main, Tunnel, Attach_Log, Report, Default and FireDAC
// on it (Master on the server's maintenance database) and Installation, all under the installation role,
// with the session's shared queries created.
void pCreate();
// The program's connections under the installation role again, as at a new start.
void pReconnectInstallation();
// Where the installation role reaches the test database.
ConnectionTarget fInstallationTarget();
// The program's connections Main, Tunnel and Default under the installation role on another database of
// the test server (a second installation, as an exchange's other side), with the session's shared queries.
void pUseDatabase(const QString &database);
// Closes the connections and drops the database.
void pDrop();
// Name of the current test database.
QString fName();
// Runs a statement as the test server's superuser, on its maintenance database, for what no installation
// role may do (server settings, its log). Returns the first value, or the error text in angle brackets.
QString fAsSuperuser(const QString &sql);
// Runs sql on the test database as the test server's superuser, which alone may pass over keys and triggers
// (session_replication_role), on one connection kept open (a transaction may span calls). False, with a
// warning, on an error.
bool fAsSuperuserHere(const QString &sql);
// A superuser step (the files of database/superuser/<step>, "roles" or "calc") on a database the test made
// itself (the template has them already), as the server's superuser. Returns the error text, empty on
// success.
QString fRunSuperuserStep(const QString &database, const QString &step);
// Both steps a new database needs before its schema is installed.
QString fRunSuperuserSteps(const QString &database);
// The server's socket folder.
QString fServer();
// Counts the locks sessions of the test database wait for. Other test programs share the server, and
// their waits must not count: a waiter is ours when the lock it waits for, or one it holds, is in this
// database (a wait for a row names only a transaction). pg_locks is read afresh in every statement, where
// pg_stat_activity would keep the transaction's first picture.
inline const QString LocksAwaited = QStringLiteral(
    "SELECT count(*) FROM pg_locks w WHERE NOT w.granted AND EXISTS (SELECT 1 FROM pg_locks h"
    " WHERE h.pid = w.pid AND h.database = (SELECT oid FROM pg_database WHERE datname = current_database()))");
} // namespace TestDatabase
