#pragma once

// Two users' sessions racing for one thing: the first runs a statement in an open transaction, the second
// runs its own in a thread of its own and must wait for the first's locks; the first then commits.

#include "TestDatabase.h"
#include "UserRoles.h"

#include <QTest>
#include <atomic>
#include <thread>

// What the second session's statement gave once the first committed: "saved", or its error; "not waiting"
// when it finished before the first committed, or the first's own error.
inline QString fSecondOfTwoSessions(const QString &first, const QString &second, int firstUser,
                                    int secondUser, const QString &password)
{
    const ConnectionTarget base = TestDatabase::fInstallationTarget();
    ConnectionTarget a = base;
    a.UserName = UserRoles::fRoleName(1, firstUser);
    a.Password = password;
    if (const QString error = fOpenConnection(QStringLiteral("SessionA"), a); !error.isEmpty()) return error;
    QString result;
    {
        QSqlDatabase db = QSqlDatabase::database(QStringLiteral("SessionA"), false);
        fExecText(db, QStringLiteral("BEGIN"));
        const PgResult savedA = fExecText(db, first);
        if (!savedA.ok()) result = savedA.error();
    }
    std::atomic<bool> finished = false;
    QString errorB;
    std::thread sessionB([&] {
        ConnectionTarget b = base;
        b.UserName = UserRoles::fRoleName(1, secondUser);
        b.Password = password;
        errorB = fOpenConnection(QStringLiteral("SessionB"), b);
        if (errorB.isEmpty()) {
            const QSqlDatabase db = QSqlDatabase::database(QStringLiteral("SessionB"), false);
            fExecText(db, QStringLiteral("BEGIN"));
            const PgResult savedB = fExecText(db, second);
            errorB = savedB.ok() ? QStringLiteral("saved") : savedB.error();
            fExecText(db, savedB.ok() ? QStringLiteral("COMMIT") : QStringLiteral("ROLLBACK"));
        }
        pRemoveConnection(QStringLiteral("SessionB"));
        finished = true;
    });
    UserRoles::fAwaitLockWait([&] { return bool(finished); });
    const bool waited = !finished;
    fExecText(QSqlDatabase::database(QStringLiteral("SessionA"), false), QStringLiteral("COMMIT"));
    sessionB.join();
    pRemoveConnection(QStringLiteral("SessionA"));
    if (!result.isEmpty()) return result;
    return waited ? errorB : QStringLiteral("not waiting");
}
