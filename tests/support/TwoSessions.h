#pragma once

// Two users' sessions racing for one thing: the first runs a statement in an open transaction, the second
// runs its own in a thread of its own and must wait for the first's locks; the first then commits.

#include "TestDatabase.h"
#include "UserRoles.h"

#include <QTest>
#include <atomic>
#include <chrono>
#include <thread>
#include <utility>

// What the second session's statement gave once the first committed: "saved", or its error; "not waiting"
// when it finished before the first committed, or the first's own error. Each session logs in as its target.
inline QString fSecondOfTwoSessions(const QString &first, const QString &second, const ConnectionTarget &a,
                                    const ConnectionTarget &b)
{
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

// The session of user `user` of company 1 with its password, or the installation's for 0.
inline ConnectionTarget fUserOrInstallation(int user, const QString &password)
{
    ConnectionTarget target = TestDatabase::fInstallationTarget();
    if (user != 0) {
        target.UserName = UserRoles::fRoleName(1, user);
        target.Password = password;
    }
    return target;
}

// A session's statement run at an isolation level ("REPEATABLE READ", "SERIALIZABLE"; empty for the
// server's default), as the first of its transaction.
inline QString fAtIsolation(const QString &level, const QString &sql)
{
    return level.isEmpty() ? sql : QStringLiteral("SET TRANSACTION ISOLATION LEVEL %1; %2").arg(level, sql);
}

// The isolation levels whose snapshot outlives a statement's wait for a lock.
inline const QStringList SnapshotLevels{QStringLiteral("REPEATABLE READ"), QStringLiteral("SERIALIZABLE")};

// What refuses a delete or key change of rows a key check holds at such a level: the check's serialization
// failure, or at SERIALIZABLE the server's own when it comes first.
inline QString fRefusalAt(const QString &level)
{
    return level == QLatin1String("SERIALIZABLE") ? QStringLiteral("could not serialize access")
                                                  : QStringLiteral("only under READ COMMITTED");
}

// The rows (columns first, second, outcome) of a race between a write naming a held row and that row's
// delete or key change, at each of those levels: the write first (under READ COMMITTED, as the program's
// saves run, and at the level) with the delete at the level, refused; the delete first at the level,
// refused at once; the delete first under READ COMMITTED, and the write at the level then fails on its lock.
inline void pAddKeyRaces(const QByteArray &name, const QString &naming, const QString &gone)
{
    for (const QString &level : SnapshotLevels) {
        const QByteArray row = name + ", " + level.toLatin1();
        QTest::newRow(QByteArray(row + ": the write first").constData())
            << naming << fAtIsolation(level, gone) << fRefusalAt(level);
        QTest::newRow(QByteArray(row + ": the write at the level first").constData())
            << fAtIsolation(level, naming) << fAtIsolation(level, gone) << fRefusalAt(level);
        QTest::newRow(QByteArray(row + ": gone first").constData())
            << fAtIsolation(level, gone) << fAtIsolation(level, naming) << fRefusalAt(level);
        QTest::newRow(QByteArray(row + ": gone first under READ COMMITTED").constData())
            << gone << fAtIsolation(level, naming)
            << QStringLiteral("could not serialize access due to concurrent");
    }
}

// The race of the current pAddKeyRaces row between two sessions of the installation's role: what the
// second (or a failing first) gave, and the outcome the row expects of it.
inline std::pair<QString, QString> fRunKeyRace()
{
    QFETCH(QString, first);
    QFETCH(QString, second);
    QFETCH(QString, outcome);
    const ConnectionTarget installation = TestDatabase::fInstallationTarget();
    return {fSecondOfTwoSessions(first, second, installation, installation), outcome};
}

// The same, the two sessions as users of company 1 (their roles and password).
inline QString fSecondOfTwoSessions(const QString &first, const QString &second, int firstUser,
                                    int secondUser, const QString &password)
{
    const auto user = [&password](int id) {
        ConnectionTarget target = TestDatabase::fInstallationTarget();
        target.UserName = UserRoles::fRoleName(1, id);
        target.Password = password;
        return target;
    };
    return fSecondOfTwoSessions(first, second, user(firstUser), user(secondUser));
}

// Two sessions saving at once, each having run its warm-up statement and committed first (so that what a
// session's first save takes once, as its key blocks, is not what the second waits for): the first runs its
// statement in an open transaction, the second its own meanwhile; then the first commits. "waited: " or
// "not waiting: ", then the second's outcome ("saved" or its error); a warm-up's or the first's error alone.
inline QString fRaceOfWarmSessions(const QString &warmFirst, const QString &warmSecond, const QString &first,
                                   const QString &second, int firstUser, int secondUser, const QString &password)
{
    const ConnectionTarget base = TestDatabase::fInstallationTarget();
    auto open = [&](const QString &name, int user) {
        ConnectionTarget target = base;
        target.UserName = UserRoles::fRoleName(1, user);
        target.Password = password;
        return fOpenConnection(name, target);
    };
    if (const QString error = open(QStringLiteral("SessionA"), firstUser); !error.isEmpty()) return error;
    QString errorA;
    if (const PgResult warm = fExecText(QSqlDatabase::database(QStringLiteral("SessionA"), false), warmFirst);
        !warm.ok())
        errorA = warm.error();
    std::atomic<bool> warmed = false, go = false, finished = false;
    QString errorB;
    std::thread sessionB([&] {
        errorB = open(QStringLiteral("SessionB"), secondUser);
        if (errorB.isEmpty()) {
            const QSqlDatabase db = QSqlDatabase::database(QStringLiteral("SessionB"), false);
            if (const PgResult warm = fExecText(db, warmSecond); !warm.ok()) errorB = warm.error();
            warmed = true;
            while (!go)
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
            if (errorB.isEmpty()) {
                fExecText(db, QStringLiteral("BEGIN"));
                const PgResult saved = fExecText(db, second);
                errorB = saved.ok() ? QStringLiteral("saved") : saved.error();
                fExecText(db, saved.ok() ? QStringLiteral("COMMIT") : QStringLiteral("ROLLBACK"));
            }
        }
        warmed = true;
        pRemoveConnection(QStringLiteral("SessionB"));
        finished = true;
    });
    while (!warmed)
        QTest::qWait(10);
    bool waited = false;
    {
        QSqlDatabase db = QSqlDatabase::database(QStringLiteral("SessionA"), false);
        if (errorA.isEmpty()) {
            fExecText(db, QStringLiteral("BEGIN"));
            if (const PgResult saved = fExecText(db, first); !saved.ok()) errorA = saved.error();
        }
        go = true;
        waited = UserRoles::fAwaitLockWait([&] { return bool(finished); });
        fExecText(db, errorA.isEmpty() ? QStringLiteral("COMMIT") : QStringLiteral("ROLLBACK"));
    }
    sessionB.join();
    pRemoveConnection(QStringLiteral("SessionA"));
    if (!errorA.isEmpty()) return errorA;
    return (waited ? QStringLiteral("waited: ") : QStringLiteral("not waiting: ")) + errorB;
}
