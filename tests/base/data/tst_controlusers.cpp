#include "TestDatabase.h"
#include "UserRoles.h"
#include "data/Session.h"
#include "data/Unit_Connections.h"
#include "data/Unit_ControlUsers.h"
#include "data/Unit_Sql.h"
#include "forms/ScriptedResponder.h"
#include "session/Unit_DM_Main.h"
#include "text/Unit_SolarDate.h"

#include <QHostInfo>
#include <QLineEdit>
#include <QProcess>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTest>

namespace {
const QString SqlErrorText = QStringLiteral("خطا در اجرای دستورات پایگاه داده به وجود آمده است.");

// The log rows as the server stored them, oldest first, as field -> value.
QList<QVariantMap> logRows()
{
    QList<QVariantMap> rows;
    QSqlQuery q = fOpenQuery(QStringLiteral("SELECT * FROM Tbl_Main_ControlUsers ORDER BY RecNo"));
    while (q.next()) {
        QVariantMap row;
        for (int i = 0; i < q.record().count(); ++i)
            row.insert(q.record().fieldName(i).toLower(), q.value(i));
        rows << row;
    }
    return rows;
}
} // namespace

class tst_ControlUsers : public QObject
{
    Q_OBJECT

    std::unique_ptr<TDM_Main> dm;
    QWidget form;

private Q_SLOTS:
    void initTestCase()
    {
        TestDatabase::pCreate();
        form.setWindowTitle(QStringLiteral("معرفی اشخاص"));
        QVERIFY(
            fExecSQL(QStringLiteral("INSERT INTO Tbl_Main_DefineCompany (CompanyID, Active) VALUES (1, 1), "
                                    "(2, 1)")));
    }
    void cleanupTestCase()
    {
        UserRoles::pDropRoles();
        TestDatabase::pDrop();
    }

    void init()
    {
        ScriptedResponder::start();
        dm = std::make_unique<TDM_Main>();
        Session.CompanyCode = 1;
        Session.UserCode = 5;
        Session.UserLoginName = QStringLiteral("علی");
        Session.TodaySolar = QStringLiteral("1402/05/01");
        QVERIFY(fExecSQL(QStringLiteral("TRUNCATE Tbl_Main_ControlUsers")));
    }
    void cleanup()
    {
        dm.reset();
        ScriptedResponder::stop();
    }

    void operationTexts_data()
    {
        QTest::addColumn<int>("mask");
        QTest::addColumn<QString>("text");
        QTest::newRow("insert") << 1 << "ايجاد";
        QTest::newRow("edit") << 2 << "ويرايش";
        QTest::newRow("delete") << 4 << "حذف";
        QTest::newRow("log in") << 8 << "اتصال به سیستم";
        QTest::newRow("log off") << 16 << "خروج از سیستم";
        QTest::newRow("print") << 32 << "گزارش چاپ";
        QTest::newRow("excel") << 64 << "گزارش اکسل";
        QTest::newRow("failed log-in") << 128 << "اتصال ناموفق";
        QTest::newRow("attachments") << 256 << "تغییر فایل های ضمیمه";
        QTest::newRow("two members") << 3 << "";
        QTest::newRow("none") << 0 << "";
    }
    void operationTexts()
    {
        QFETCH(int, mask);
        QFETCH(QString, text);
        QCOMPARE(fOperationText(TOperation::fromInt(mask)), text);
    }

    void oneRowWithEveryColumn()
    {
        pControlUsers(&form, TOperationType::OpEdit, 42, QStringLiteral("1001"),
                      QStringLiteral("x'); drop--"), QStringLiteral("شرح"));
        const QList<QVariantMap> rows = logRows();
        QCOMPARE(rows.size(), 1);
        const QVariantMap &row = rows.first();
        QCOMPARE(row.value("username").toString(), QStringLiteral("علی"));
        QCOMPARE(row.value("computername").toString(), QHostInfo::localHostName());
        QVERIFY(!row.value("computerip").toString().isEmpty());
        QCOMPARE(row.value("formname").toString(), QStringLiteral("x'); drop--"));
        QCOMPARE(row.value("name").toString(), QStringLiteral("x'); drop--"));
        QCOMPARE(row.value("formcaption").toString(), QStringLiteral("معرفی اشخاص"));
        QCOMPARE(row.value("operation").toString(), QStringLiteral("ويرايش"));
        QCOMPARE(row.value("primarykey").toInt(), 42);
        QCOMPARE(row.value("code").toString(), QStringLiteral("1001"));
        QCOMPARE(row.value("description").toString(), QStringLiteral("شرح"));
        QCOMPARE(row.value("dateoperation").toString(), QStringLiteral("1402/05/01"));
        QCOMPARE(row.value("company").toInt(), 1);
        const QTime time =
            QTime::fromString(row.value("timeoperation").toString(), QStringLiteral("HH:mm:ss"));
        QVERIFY(time.isValid());
        QVERIFY(qAbs(time.secsTo(QTime::fromString(fSqlValue(QStringLiteral("SELECT to_char(localtimestamp, "
                                                                            "'HH24:MI:SS')")),
                                                   QStringLiteral("HH:mm:ss")))) <= 2);
        QVERIFY(ScriptedResponder::shown().isEmpty());
    }

    // Before the start-up has read the server's date, the row takes the server's date at that moment.
    void dateBeforeStartUpIsTheServers()
    {
        Session.TodaySolar.clear();
        pControlUsers(&form, TOperationType::OpInsert, 1, {}, {}, {});
        const QDate server = QDate::fromString(
            fSqlValue(QStringLiteral("SELECT to_char(localtimestamp, 'YYYY-MM-DD')")), Qt::ISODate);
        QCOMPARE(logRows().value(0).value("dateoperation").toString(), fGregorianToSolar(server));
    }

    // A failed log-in is logged for the company chosen in the log-in's companies list; once a user has
    // logged in, for the session's company, wherever other forms move that list.
    void logCompany_data()
    {
        QTest::addColumn<int>("userCode");
        QTest::addColumn<int>("company");
        QTest::newRow("before log-in") << 0 << 2;
        QTest::newRow("logged in") << 5 << 1;
    }
    void logCompany()
    {
        QFETCH(int, userCode);
        QFETCH(int, company);
        Session.UserCode = userCode;
        QVERIFY(dm->CADO_Company());
        QVERIFY(dm->ADO_DefineCompany.locate({QStringLiteral("CompanyID")}, {2}));
        pControlUsers(&form, TOperationType::OpLogOut, 0, {}, QStringLiteral("نام تایپ شده"), {});
        const QVariantMap row = logRows().value(0);
        QCOMPARE(row.value("operation").toString(), QStringLiteral("اتصال ناموفق"));
        QCOMPARE(row.value("company").toInt(), company);
    }

    // The log has a connection of its own: a row stays when the caller's transaction is rolled back.
    void rowOutlivesTheCallersRollback()
    {
        QSqlDatabase main = QSqlDatabase::database(Connection::Main, false);
        QVERIFY(main.transaction());
        QVERIFY(fExecSQL(QStringLiteral("INSERT INTO Tbl_Main_DefineCompany (CompanyID) VALUES (9)")));
        pControlUsers(&form, TOperationType::OpInsert, 9, {}, {}, {});
        QVERIFY(main.rollback());
        QCOMPARE(logRows().size(), 1);
    }

    // A user's role writes history only under its own name and the server's time, and only for its company,
    // whatever the routine or a direct statement sends.
    void userRoleLogsUnderItsOwnName_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<bool>("stored");
        QTest::newRow("log routine") << QString() << true;
        QTest::newRow("another user's name and an old time")
            << "INSERT INTO Tbl_Main_ControlUsers (Company, UserName, Operation, LoggedAt, TimeOperation) "
               "VALUES (1, 'مدیر', 'حذف', '2020-01-01', '01:02:03')"
            << true;
        QTest::newRow("no name") << "INSERT INTO Tbl_Main_ControlUsers (Company, Operation) VALUES (1, 'حذف')"
                                 << true;
        QTest::newRow("another company")
            << "INSERT INTO Tbl_Main_ControlUsers (Company, UserName, Operation) VALUES (2, 'مدیر', 'حذف')"
            << false;
        QTest::newRow("renaming a stored line")
            << "UPDATE Tbl_Main_ControlUsers SET UserName = 'مدیر'" << false;
    }
    void userRoleLogsUnderItsOwnName()
    {
        QFETCH(QString, sql);
        QFETCH(bool, stored);
        const ConnectionTarget target = fConnectionTarget(Connection::AttachLog);
        if (!UserRoles::fRoleExists(1, 6))
            UserRoles::pAddUser(6, QStringLiteral("رضا"), QStringLiteral("p6"));
        QVERIFY(fExecSQL(QStringLiteral("INSERT INTO Tbl_Main_ControlUsers (Company, UserName, Operation) "
                                        "VALUES (1, 'مدیر', 'ايجاد')")));
        QCOMPARE(UserRoles::fConnectAs(1, 6, QStringLiteral("p6"), Connection::AttachLog), QString());
        Session.UserLoginName = QStringLiteral("مدیر");
        bool ran = true;
        if (sql.isEmpty()) {
            pControlUsers(&form, TOperationType::OpDelete, 1, {}, {}, {});
            ran = ScriptedResponder::shown().isEmpty();
        } else {
            QSqlQuery q(QSqlDatabase::database(Connection::AttachLog));
            ran = q.exec(sql);
        }
        QCOMPARE(fOpenConnection(Connection::AttachLog, target), QString());
        QCOMPARE(ran, stored);
        const QList<QVariantMap> rows = logRows();
        QCOMPARE(rows.size(), stored ? 2 : 1);
        QCOMPARE(rows.first().value("username").toString(), QStringLiteral("مدیر"));
        if (!stored) return;
        QCOMPARE(rows.last().value("username").toString(), QStringLiteral("رضا"));
        QVERIFY(qAbs(rows.last().value("loggedat").toDateTime().secsTo(QDateTime::currentDateTime())) < 60);
        const QTime time =
            QTime::fromString(rows.last().value("timeoperation").toString(), QStringLiteral("HH:mm:ss"));
        QVERIFY(qAbs(time.secsTo(QTime::currentTime())) < 60);
    }

    void closedLogConnectionIsShown()
    {
        const ConnectionTarget target = fConnectionTarget(Connection::AttachLog);
        QSqlDatabase::database(Connection::AttachLog, false).close();
        pControlUsers(&form, TOperationType::OpDelete, 1, {}, {}, {});
        QCOMPARE(ScriptedResponder::shown().size(), 1);
        QCOMPARE(ScriptedResponder::shown().first().text, SqlErrorText);
        QCOMPARE(fOpenConnection(Connection::AttachLog, target), QString());
        QCOMPARE(logRows().size(), 0);
    }

    void localHost()
    {
        QString host, address, error;
        QVERIFY(fLocalHost(host, address, error));
        QCOMPARE(host, QHostInfo::localHostName());
        QVERIFY(QHostAddress(address).protocol() == QAbstractSocket::IPv4Protocol);
        QVERIFY(error.isEmpty());
    }

    void windowsUser()
    {
        QProcess id;
        id.start(QStringLiteral("id"), {QStringLiteral("-un")});
        QVERIFY(id.waitForFinished());
        QCOMPARE(fWindowsUser(), QString::fromLocal8Bit(id.readAllStandardOutput()).trimmed());
    }

    void idleSecondsRestartOnInput()
    {
        pWatchUserInput();
        QLineEdit edit;
        edit.show();
        QTest::keyClick(&edit, Qt::Key_A);
        QCOMPARE(fIdleSeconds(), 0);
        QTest::qWait(1100);
        QVERIFY(fIdleSeconds() >= 1);
        QTest::mouseClick(&edit, Qt::LeftButton);
        QCOMPARE(fIdleSeconds(), 0);
    }
};

QTEST_MAIN(tst_ControlUsers)
#include "tst_controlusers.moc"
