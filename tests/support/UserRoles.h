#pragma once

// Users with their own roles for tests that act as a user (the server's checks of rights) or look at the
// roles the program makes. Roles belong to the whole server: each test database names its own.

#include "TestDatabase.h"
#include "data/Session.h"
#include "data/Unit_Connections.h"
#include "data/Unit_Sql.h"

#include <QRegularExpression>
#include <QSqlError>
#include <QSqlQuery>
#include <QTest>
#include <functional>
#include <thread>

namespace UserRoles {
inline QString fRoleName(int company, int userId)
{
    return QStringLiteral("%1_ts_%2_%3").arg(TestDatabase::fName()).arg(company).arg(userId);
}

// Runs under the installation's role, whoever the main connection runs as.
inline QString fValue(const QString &sql, const QVariantList &values = {})
{
    QSqlQuery q(QSqlDatabase::database(TestDatabase::Installation, false));
    q.prepare(sql);
    for (const QVariant &v : values)
        q.addBindValue(v);
    if (!q.exec()) return QStringLiteral("<%1>").arg(q.lastError().text());
    return q.next() ? q.value(0).toString() : QString();
}

// Waits until a session of this test database waits for a lock, or until done() tells that the other
// session finished without waiting. A session just started may take seconds to get there on a loaded machine.
inline bool fAwaitLockWait(const std::function<bool()> &done = {})
{
    for (int i = 0; i < 600; ++i) {
        if (fValue(TestDatabase::LocksAwaited).toInt() > 0) return true;
        if (done && done()) return false;
        QTest::qWait(50);
    }
    return false;
}

// A text of several statements goes as one message, so that a failure of any of them (which undoes them all)
// is the outcome; Qt's driver reports only the first statement's.
inline bool fRun(const QString &sql, const QVariantList &values = {})
{
    const QSqlDatabase db = QSqlDatabase::database(TestDatabase::Installation, false);
    const PgResult result = values.isEmpty() ? fExecText(db, sql) : fExecParams(db, sql, values);
    if (result.ok()) return true;
    qWarning("%s: %s", qPrintable(sql), qPrintable(result.error()));
    return false;
}

// Fixture statements that shape or clear stored warehouse and sale documents as only the system's own steps
// may (deleting confirmed documents, moving a state back): sql runs as the installation's role in one
// transaction with the document state rules switched off for it, as those steps switch them. What a
// confirmed row holds stays frozen even so.
inline bool fRunAsSteps(const QString &sql, const QVariantList &values = {})
{
    static const QString switches = QStringLiteral(
        "SELECT Main.SP_SwitchRule(r, true) FROM unnest(ARRAY['Clr.DeleteConfirmed', 'Clr.CancelConfirm', "
        "'Clr.PricingState', 'Clr.TakeBackPosting', 'Clr.Posting', "
        "'Sal.DeleteConfirmed', 'Sal.CancelConfirm', 'Sal.ResumeVoid', 'Sal.ReturnClose', "
        "'Sal.TakeBackPosting', 'Sal.Posting', 'Buy.CancelConfirm', 'Buy.SaleInvoice', 'Buy.InvoiceMoein', "
        "'Exr.SaleExport']) r;");
    if (values.isEmpty()) return fRun(switches + sql);
    const QSqlDatabase db = QSqlDatabase::database(TestDatabase::Installation, false);
    if (!fExecText(db, QStringLiteral("BEGIN;") + switches).ok()) return false;
    const bool done = fRun(sql, values);
    return fExecText(db, done ? QStringLiteral("COMMIT") : QStringLiteral("ROLLBACK")).ok() && done;
}

// Fixture statements that reshape what confirmed, priced or posted documents hold (a fixture's own history,
// never a step of the program): the stored states are taken down to temporary through the steps' own
// rules, sql runs, and every row and header it left temporary gets its state back, all in one transaction.
inline bool fRunReshaping(const QString &sql)
{
    return fRunAsSteps(
        QStringLiteral(
            "CREATE TEMP TABLE Tmp_Test_Rows ON COMMIT DROP AS SELECT Company, DRecNo, DIndexState FROM "
            "Tbl_Clr_DetailDocument WHERE DIndexState >= 2;"
            "CREATE TEMP TABLE Tmp_Test_Heads ON COMMIT DROP AS SELECT Company, RecNo, IndexState FROM "
            "Tbl_Clr_HeadDocument WHERE IndexState >= 2;"
            "UPDATE Tbl_Clr_DetailDocument SET DIndexState = 3 WHERE DIndexState > 3;"
            "UPDATE Tbl_Clr_DetailDocument SET DIndexState = 1 WHERE DIndexState >= 2;"
            "UPDATE Tbl_Clr_HeadDocument SET IndexState = 3 WHERE IndexState > 3;"
            "UPDATE Tbl_Clr_HeadDocument SET IndexState = 1 WHERE IndexState >= 2;") +
        sql +
        QStringLiteral(
            ";UPDATE Tbl_Clr_DetailDocument d SET DIndexState = k.DIndexState FROM Tmp_Test_Rows k "
            "WHERE d.Company = k.Company AND d.DRecNo = k.DRecNo AND d.DIndexState = 1;"
            "UPDATE Tbl_Clr_HeadDocument h SET IndexState = k.IndexState FROM Tmp_Test_Heads k "
            "WHERE h.Company = k.Company AND h.RecNo = k.RecNo AND h.IndexState = 1;"));
}

// Runs sql on the main connection (the user's role once connected): empty when it went through, else the
// server's own message without its severity. The first value of the first row comes back through value.
inline QString fUserMessage(const QString &sql, const QVariantList &values = {}, QString *value = nullptr)
{
    QSqlQuery q(QSqlDatabase::database(Connection::Main));
    q.prepare(sql);
    for (const QVariant &v : values)
        q.addBindValue(v);
    if (!q.exec()) {
        QString text = q.lastError().databaseText().section(u'\n', 0, 0);
        text.remove(QRegularExpression(QStringLiteral("^[A-Z]+:\\s+")));
        return text;
    }
    if (value) *value = q.next() ? q.value(0).toString() : QString();
    return {};
}

// A user's own role made or changed as the users window has it done: through the superuser step's definer
// (the installation role makes no role itself), the password as its SCRAM verifier, the log-in given or
// taken.
inline bool fWriteRole(const QString &role, const QString &password, bool login = true)
{
    return fRun(QStringLiteral("SELECT Roles.SP_WriteUserRole(?, ?, ?)"),
                {role, login, fPasswordVerifier(TestDatabase::Installation, password)});
}

inline bool fDropRole(const QString &role)
{
    return fRun(QStringLiteral("SELECT Roles.SP_DropUserRole(?)"), {role});
}

inline bool fRoleExists(int company, int userId)
{
    return fValue(QStringLiteral("SELECT count(*) FROM pg_roles WHERE rolname = ?"),
                  {fRoleName(company, userId)}) == QLatin1String("1");
}

// A user of the company with its own role, the password held by the server, and the rights given.
inline void pAddUser(int userId, const QString &name, const QString &password, const QList<int> &rights = {},
                     int company = 1)
{
    const QString role = fRoleName(company, userId);
    QVERIFY(fWriteRole(role, password));
    QVERIFY(
        fRun(QStringLiteral("INSERT INTO Tbl_Main_DefineUser (UserID, Company, UserName, PassWord, Active, "
                            "SQLUserName) VALUES (?, ?, ?, '$argon2id$test', 1, ?)"),
             {userId, company, name, role}));
    for (int right : rights)
        QVERIFY(fRun(QStringLiteral("INSERT INTO Tbl_Main_DefineAccessUser VALUES (?, ?, ?)"),
                     {company, userId, right}));
}

// Gives a user of the company a module's whole rights tree, as the rights window's «انتخاب همه» does
// (module is the tree's root, a negative number).
inline bool fGiveModuleTree(int userId, int module, int company = 1)
{
    return fRun(QStringLiteral(
                    "WITH RECURSIVE t AS (SELECT RecNo FROM Main.Tbl_SystemActionForms WHERE acParent = ?"
                    " UNION ALL SELECT f.RecNo FROM Main.Tbl_SystemActionForms f JOIN t ON f.acParent = t.RecNo)"
                    " INSERT INTO Tbl_Main_DefineAccessUser (Company, UserID, StateIndex) SELECT ?, ?, RecNo FROM t"),
                {module, company, userId});
}

// The main connection under a user's own role, as after that user's log-in.
inline QString fConnectAs(int company, int userId, const QString &password,
                          const QString &connection = Connection::Main)
{
    ConnectionTarget target = TestDatabase::fInstallationTarget();
    target.UserName = fRoleName(company, userId);
    target.Password = password;
    const QString error = fOpenConnection(connection, target);
    if (connection == Connection::Main) pCreateQuery(Session.SharedQuery);
    return error;
}

// The first value of sql run on the main connection as a user's own role: "!" and the server's message when
// it refuses, "<connect: ...>" when the role cannot log in.
inline QString fValueAs(int company, int userId, const QString &password, const QString &sql)
{
    const QString error = fConnectAs(company, userId, password);
    if (!error.isEmpty()) return QStringLiteral("<connect: %1>").arg(error);
    QString value;
    const QString refusal = fUserMessage(sql, {}, &value);
    return refusal.isEmpty() ? value : u'!' + refusal;
}

// The main connection under the installation's role again.
inline void pRestoreInstallation()
{
    QCOMPARE(fOpenConnection(Connection::Main, TestDatabase::fInstallationTarget()), QString());
    pCreateQuery(Session.SharedQuery);
}

// Two sessions at once: runs sql as a second session of the user, on a thread, while the caller's session
// holds a lock it needs; once that session waits for a lock, release() ends the caller's transaction (it
// returns false on failure) and the second's outcome is returned: "done", or its error text. Empty when the
// second session never came to wait, or could not connect.
inline QString fSecondSessionAfterWait(int company, int userId, const QString &password, const QString &sql,
                                       const std::function<bool()> &release)
{
    const QString name = QStringLiteral("second_session");
    QString outcome;
    std::thread second([&] {
        {
            if (!fConnectAs(company, userId, password, name).isEmpty()) return;
            QSqlQuery q(QSqlDatabase::database(name));
            outcome = q.exec(sql) ? QStringLiteral("done") : q.lastError().text();
        }
        QSqlDatabase::removeDatabase(name);
    });
    const bool waiting = fAwaitLockWait();
    const bool released = release();
    second.join();
    return waiting && released ? outcome : QString();
}

// Drops every role of this test database's users (the test database goes, its roles would stay). A closed
// session's server process drops its temporary tables only as it exits, after the client has moved on, so
// the users' sessions are ended and waited for first: a role that still owns such a table cannot be dropped.
inline void pDropRoles()
{
    const QString pattern = QStringLiteral("%1\\_ts\\_%").arg(TestDatabase::fName());
    const QString sessions = QStringLiteral("FROM pg_stat_activity WHERE usename LIKE '%1'").arg(pattern);
    TestDatabase::fAsSuperuser(QStringLiteral("SELECT count(pg_terminate_backend(pid, 10000)) ") + sessions);
    QCOMPARE(TestDatabase::fAsSuperuser(QStringLiteral("SELECT count(*) ") + sessions), QStringLiteral("0"));
    QSqlQuery roles(QSqlDatabase::database(TestDatabase::Installation, false));
    QVERIFY(roles.exec(QStringLiteral("SELECT rolname FROM pg_roles WHERE rolname LIKE '%1'").arg(pattern)));
    while (roles.next())
        QVERIFY(fDropRole(roles.value(0).toString()));
}
} // namespace UserRoles
