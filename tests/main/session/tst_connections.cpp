#include "TestDatabase.h"
#include "data/Session.h"
#include "data/Unit_Connections.h"
#include "data/Unit_Sql.h"
#include "forms/ScriptedResponder.h"
#include "session/Unit_DM_Access.h"
#include "session/Unit_DM_Main.h"
#include "shell/Unit_Main.h"

#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>

namespace {
struct Role
{
    QString group, server, database;
};

QString iniText(const QList<Role> &roles, const QString &extra = {})
{
    QString text = QStringLiteral("; test settings\n");
    for (const Role &r : roles)
        text += QStringLiteral("[%1]\nServerName=%2\nUserName=postgres\nDataBaseName=%3\n%4\n")
                    .arg(r.group, r.server, r.database, extra);
    return text;
}

int backendPid(const QString &connection)
{
    QSqlQuery q(QSqlDatabase::database(connection, false));
    return q.exec(QStringLiteral("SELECT pg_backend_pid()")) && q.next() ? q.value(0).toInt() : -1;
}

QStringList dialogTexts()
{
    QStringList texts = ScriptedResponder::shownTexts();
    for (QString &t : texts)
        t = t.trimmed();
    return texts;
}
} // namespace

class tst_Connections : public QObject
{
    Q_OBJECT

    QTemporaryDir dir;
    QString server;
    QString database;

    QString writeIni(const QString &text)
    {
        const QString path = dir.filePath(QStringLiteral("Connection.ini"));
        QFile f(path);
        f.open(QIODevice::WriteOnly | QIODevice::Truncate);
        f.write(text.toUtf8());
        return path;
    }

    // Starts the program's connection sequence over the given settings.
    bool start(const QString &text, TDM_Main *dm = nullptr)
    {
        for (const QString &c :
             {Connection::Main, Connection::Tunnel, Connection::AttachLog, Connection::Report,
              Connection::Master, Connection::Default, Connection::FireDac})
            pRemoveConnection(c);
        TDM_Access access;
        if (!access.DataModuleCreate(writeIni(text))) return false;
        TDM_Main local;
        return (dm ? dm : &local)->DataModuleCreate(access);
    }

    QList<Role> allRoles() const
    {
        return {{"Main", server, database},
                {"Attach_Log", server, database},
                {"Report", server, database},
                {"Master", server, "postgres"}};
    }

private Q_SLOTS:
    void initTestCase()
    {
        TestDatabase::pCreate();
        server = TestDatabase::fServer();
        database = TestDatabase::fName();
        ScriptedResponder::start();
    }
    void init() { ScriptedResponder::clear(); }
    void cleanupTestCase()
    {
        start(iniText(allRoles()));
        TestDatabase::pDrop();
    }

    void rolesMatchExactly()
    {
        TDM_Access access;
        QString error;
        QVERIFY(access.fRead(writeIni(iniText({{"main", server, "x"}, {"Report", server, "r"}},
                                              QStringLiteral("PassWord=secret"))),
                             &error));
        QVERIFY(!access.fRow(QStringLiteral("Main")));
        QCOMPARE(access.fRow(QStringLiteral("Report"))->DataBaseName, QStringLiteral("r"));
        QCOMPARE(access.rows().size(), 2);
    }

    // Over TCP the connection takes libpq's sslmode of its group, verify-full when none is given;
    // TrustServerCertificate=true stands for require; a mode without TLS is refused before any connection.
    // A socket folder takes no TLS.
    void sslModeOverTcp_data()
    {
        QTest::addColumn<QString>("settings");
        QTest::addColumn<QString>("server");
        QTest::addColumn<QString>("mode");
        QTest::addColumn<bool>("refused");
        QTest::newRow("default") << "" << "localhost:1" << "verify-full" << false;
        QTest::newRow("trusted certificate") << "TrustServerCertificate=true" << "localhost:1" << "require" << false;
        QTest::newRow("sslmode wins") << "TrustServerCertificate=true\nsslmode=Verify-CA" << "localhost:1"
                                      << "verify-ca" << false;
        QTest::newRow("sslmode first") << "sslmode=verify-full\nTrustServerCertificate=true" << "localhost:1"
                                       << "verify-full" << false;
        QTest::newRow("disable") << "sslmode=disable" << "localhost:1" << "" << true;
        QTest::newRow("prefer") << "sslmode=prefer" << "localhost:1" << "" << true;
        QTest::newRow("socket") << "TrustServerCertificate=true" << "<socket>" << "" << false;
    }
    void sslModeOverTcp()
    {
        QFETCH(QString, settings);
        QFETCH(QString, server);
        QFETCH(QString, mode);
        QFETCH(bool, refused);
        if (server == QLatin1String("<socket>")) server = this->server;
        TDM_Access access;
        QString error;
        QVERIFY(access.fRead(writeIni(iniText({{"Main", server, database}}, settings)), &error));
        ConnectionTarget target;
        target.ServerName = server;
        target.DataBaseName = database;
        target.UserName = QStringLiteral("postgres");
        target.SslMode = access.fRow(QStringLiteral("Main"))->SslMode;
        const QString name = QStringLiteral("SslTrial");
        error = fOpenConnection(name, target);
        QCOMPARE(error.contains(QLatin1String("is not allowed")), refused);
        if (!refused) QCOMPARE(fConnectionTarget(name).SslMode, mode);
        if (server == this->server) QCOMPARE(error, QString());
        pRemoveConnection(name);
    }

    void unreadableSettingsEndTheProgram_data()
    {
        QTest::addColumn<QString>("content");
        QTest::newRow("missing") << QString();
        QTest::newRow("not settings") << "this is not a settings file\n";
        QTest::newRow("no role") << "; nothing\n";
    }
    void unreadableSettingsEndTheProgram()
    {
        QFETCH(QString, content);
        const QString path =
            content.isNull() ? dir.filePath(QStringLiteral("absent.ini")) : writeIni(content);
        TDM_Access access;
        QVERIFY(!access.DataModuleCreate(path));
        QCOMPARE(ScriptedResponder::shown().size(), 1);
        QVERIFY(dialogTexts().first().startsWith(
            QStringLiteral("خطا در اجرای دستورات پایگاه داده به وجود آمده است.")));
    }

    void opensEveryConnection()
    {
        QVERIFY(start(iniText(allRoles())));
        QVERIFY(ScriptedResponder::shown().isEmpty());
        for (const QString &c :
             {Connection::Main, Connection::Tunnel, Connection::AttachLog, Connection::Report,
              Connection::Master, Connection::Default, Connection::FireDac})
            QVERIFY2(QSqlDatabase::database(c, false).isOpen(), qPrintable(c));
        QCOMPARE(Session.RunMode, 2);
        QCOMPARE(Session.MainDatabaseName, database);
        // The tunnel is a session of its own, so its work commits apart from the user's transaction.
        QVERIFY(backendPid(Connection::Tunnel) != backendPid(Connection::Main));
        QCOMPARE(fSqlValue(QStringLiteral("SELECT current_database()"), {}, QStringLiteral("Master")),
                 QStringLiteral("postgres"));
        QVERIFY(fSqlIsEmpty(QStringLiteral("SELECT 1 FROM Tbl_Main_Connection")));
    }

    // With the attachments on another server the server's own code learns where, without any password.
    void attachmentsOnAnotherServerAreRecorded()
    {
        QList<Role> roles = allRoles();
        roles[1].server = server + u'/'; // the same server under another name
        QVERIFY(start(iniText(roles)));
        QCOMPARE(fSqlValue(QStringLiteral("SELECT count(*) FROM Tbl_Main_Connection")), QStringLiteral("1"));
        QCOMPARE(fSqlValue(QStringLiteral("SELECT ServerName || '|' || DataBaseName || '|' || UserName "
                                          "FROM Tbl_Main_Connection")),
                 server + QStringLiteral("/|") + database + QStringLiteral("|postgres"));
        QVERIFY(!fColumnExists(QStringLiteral("Tbl_Main_Connection"), QStringLiteral("PassWord")));
        QVERIFY(start(iniText(allRoles())));
        QVERIFY(fSqlIsEmpty(QStringLiteral("SELECT 1 FROM Tbl_Main_Connection")));
    }

    void missingMasterLeavesItClosed()
    {
        QList<Role> roles = allRoles();
        roles.removeLast();
        QVERIFY(start(iniText(roles)));
        QVERIFY(!QSqlDatabase::database(Connection::Master, false).isOpen());
        QVERIFY(!fExecSQL(QStringLiteral("SELECT 1"), {}, QStringLiteral("master")));
        QVERIFY(fExecSQL(QStringLiteral("SELECT 1")));
    }

    // Without a "Main" row the extra connection follows the row the lookups found last (the Report row),
    // not the settings' last row.
    void missingMainLeavesMainClosed()
    {
        QList<Role> roles = allRoles();
        roles[2].database = QStringLiteral("postgres");
        roles[3].database = database;
        roles.removeFirst();
        QVERIFY(start(iniText(roles)));
        QVERIFY(!QSqlDatabase::database(Connection::Main, false).isOpen());
        QVERIFY(!QSqlDatabase::database(Connection::Tunnel, false).isOpen());
        QCOMPARE(Session.MainDatabaseName, QStringLiteral("postgres")); // the Report row's
        QVERIFY(!fExecSQL(QStringLiteral("SELECT 1")));
        QSqlQuery q(QSqlDatabase::database(Connection::FireDac, false));
        QVERIFY(q.exec(QStringLiteral("SELECT current_database()")) && q.next());
        QCOMPARE(q.value(0).toString(), QStringLiteral("postgres"));
    }

    void unreachableRoleShowsItsMessage_data()
    {
        QTest::addColumn<int>("role");
        QTest::addColumn<bool>("goesOn");
        QTest::addColumn<QStringList>("messages");
        QTest::newRow("main server") << 0 << false
                                     << QStringList{QStringLiteral("لطفا IP سیستم را چک کنید"),
                                                    QStringLiteral("کد 101: خطای دسترسی به اطلاعات!")};
        QTest::newRow("attachments") << 1 << true
                                     << QStringList{
                                            QStringLiteral("کد 105:خطای ارتباط با بانک اطلاعاتی ضمائم!")};
        QTest::newRow("reports") << 2 << true
                                 << QStringList{
                                        QStringLiteral("کد 106:خطای ارتباط با بانک اطلاعاتی گزارشات!")};
        QTest::newRow("master is silent") << 3 << true << QStringList{};
    }
    void unreachableRoleShowsItsMessage()
    {
        QFETCH(int, role);
        QFETCH(bool, goesOn);
        QFETCH(QStringList, messages);
        QList<Role> roles = allRoles();
        roles[role].database = QStringLiteral("no_such_database");
        QCOMPARE(start(iniText(roles)), goesOn);
        const QStringList texts = dialogTexts();
        QCOMPARE(texts.size(), messages.size());
        for (int i = 0; i < messages.size(); ++i)
            QVERIFY2(texts[i].startsWith(messages[i]), qPrintable(texts[i]));
    }

    void mainDatabaseFailureShows104()
    {
        QVERIFY(
            fExecSQL(QStringLiteral("ALTER TABLE Tbl_Main_Connection RENAME TO Tbl_Main_Connection_Away")));
        const bool started = start(iniText(allRoles()));
        QVERIFY(
            fExecSQL(QStringLiteral("ALTER TABLE Tbl_Main_Connection_Away RENAME TO Tbl_Main_Connection")));
        QVERIFY(started);
        QCOMPARE(dialogTexts(), QStringList{QStringLiteral("کد 104:خطای ارتباط با بانک اطلاعاتی اصلی!")});
    }

    // The main window owns the session's shared queries and closes the main connection when it goes.
    void mainWindowLifetime()
    {
        QVERIFY(start(iniText(allRoles())));
        {
            TForm_Main window;
            QVERIFY(Session.SharedQuery && Session.KeyQuery);
            QCOMPARE(Session.TodaySolar.size(), 10);
            QCOMPARE(fSqlRecordCount(QStringLiteral("SELECT 1 UNION SELECT 2")), 2);
        }
        QVERIFY(!Session.SharedQuery && !Session.KeyQuery);
        QVERIFY(!QSqlDatabase::database(Connection::Main, false).isOpen());
    }
};

QTEST_MAIN(tst_Connections)
#include "tst_connections.moc"
