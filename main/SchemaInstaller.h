#pragma once

// Brings a database to the program's schema: every numbered patch of database/patches that the database
// has not had yet, in order, then every server object (written as CREATE OR REPLACE). All of it is one
// transaction, serialised against other clients by an advisory lock, so a failure leaves nothing changed.

#include <QSqlDatabase>
#include <QString>
#include <QStringList>

class SchemaInstaller
{
public:
    explicit SchemaInstaller(QSqlDatabase db) : m_db(std::move(db)) {}

    bool fInstall();
    QString fError() const { return m_error; }
    // Patches applied by the last fInstall().
    QStringList fApplied() const { return m_applied; }

    static QStringList fPatchFiles();
    static QStringList fObjectFiles();

private:
    bool fRun(const QString &sql, const QString &what);
    QStringList fPatchesDone();

    QSqlDatabase m_db;
    QString m_error;
    QStringList m_applied;
};
