#include "TestDatabase.h"
#include "UserRoles.h"
#include "data/Unit_Connections.h"
#include "data/Unit_Sql.h"

#include <QSqlQuery>
#include <QTest>

using namespace UserRoles;

// The key a hold names its session by (Main.Fun_SessionKey) and the check every hold asks whether that
// session still lives (Main.Fun_SessionIsLive), as the installation's definers ask them for any user's
// session: a session that ended holds nothing, also when a later backend has its process number.
namespace {
const QString Password = QStringLiteral("Pass 1234!");
const QString Other = QStringLiteral("other_session");
const int OtherUser = 41;

// The first value of a statement on a connection, or its error in angle brackets.
QString on(const QString &connection, const QString &sql)
{
    QSqlQuery q(QSqlDatabase::database(connection, false));
    if (!q.exec(sql)) return QStringLiteral("<%1>").arg(q.lastError().text());
    return q.next() ? q.value(0).toString() : QString();
}

QString isLive(const QString &key)
{
    return fValue(QStringLiteral("SELECT Main.Fun_SessionIsLive(?)"), {key.isNull() ? QVariant() : key});
}
} // namespace

class tst_SessionKeys : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        TestDatabase::pCreate();
        pAddUser(OtherUser, QStringLiteral("other"), Password);
    }

    void cleanupTestCase()
    {
        QSqlDatabase::removeDatabase(Other);
        pDropRoles();
        TestDatabase::pDrop();
    }

    // Which keys name a live session, asked from the installation's session about a user's own: its key,
    // the same process number with another start, a key of no process, none.
    void liveness_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("live");
        QCOMPARE(fConnectAs(1, OtherUser, Password, Other), QString());
        const QString key = on(Other, QStringLiteral("SELECT Main.Fun_SessionKey()"));
        const QString pid = on(Other, QStringLiteral("SELECT pg_backend_pid()"));
        QVERIFY2(key.startsWith(pid + u'@'), qPrintable(key));
        QTest::newRow("a user's live session") << key << "true";
        QTest::newRow("its process number, an older start")
            << pid + QStringLiteral("@20000101000000000000") << "false";
        QTest::newRow("its start, another process number")
            << QStringLiteral("1@") + key.section(u'@', 1) << "false";
        QTest::newRow("no key") << QString() << "false";
    }
    void liveness()
    {
        QFETCH(QString, key);
        QFETCH(QString, live);
        QCOMPARE(isLive(key), live);
    }

    // A session's key stays while it lives; a value written into its setting by hand, or left by a
    // first ask that was rolled back, is not taken for it (a key of its own is made, the earlier ones
    // staying live); the key of a session that ended is dead, whoever later has its process number.
    void keyOfASession()
    {
        const QString key = on(Other, QStringLiteral("SELECT Main.Fun_SessionKey()"));
        QCOMPARE(on(Other, QStringLiteral("SELECT Main.Fun_SessionKey()")), key);
        const QString forged = key.section(u'@', 0, 0) + QStringLiteral("@20000101000000000000");
        on(Other, QStringLiteral("SELECT set_config('tarvanel_session.key', '%1', false)").arg(forged));
        const QString afresh = on(Other, QStringLiteral("SELECT Main.Fun_SessionKey()"));
        QVERIFY2(afresh != forged && afresh.startsWith(key.section(u'@', 0, 0) + u'@'), qPrintable(afresh));
        QCOMPARE(isLive(afresh), QStringLiteral("true"));
        QCOMPARE(isLive(key), QStringLiteral("true"));
        QCOMPARE(isLive(forged), QStringLiteral("false"));

        QCOMPARE(fConnectAs(1, OtherUser, Password, Other), QString());
        for (int i = 0; i < 200 && isLive(key) != u"false"; ++i)
            QTest::qWait(50);
        QCOMPARE(isLive(key), QStringLiteral("false"));
        QVERIFY(on(Other, QStringLiteral("BEGIN")).isEmpty());
        QVERIFY(on(Other, QStringLiteral("SELECT Main.Fun_SessionKey()")).contains(u'@'));
        QVERIFY(on(Other, QStringLiteral("ROLLBACK")).isEmpty());
        const QString fresh = on(Other, QStringLiteral("SELECT Main.Fun_SessionKey()"));
        QVERIFY2(fresh != key && fresh.contains(u'@'), qPrintable(fresh));
        QCOMPARE(isLive(fresh), QStringLiteral("true"));
        QCOMPARE(on(Other, QStringLiteral("SELECT Main.Fun_SessionKey()")), fresh);
    }
};

QTEST_MAIN(tst_SessionKeys)
#include "tst_sessionkeys.moc"
