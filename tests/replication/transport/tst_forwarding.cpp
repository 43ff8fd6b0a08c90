#include "data/Session.h"
#include "data/Unit_Access.h"
#include "data/Unit_Connections.h"
#include "forms/ScriptedResponder.h"
#include "transport/Unit_Rep_JobReceiver.h"
#include "transport/Unit_Rep_ServerLogJoin.h"

#include "../TwoServerTest.h"
#include <QAction>

#include <QCoreApplication>
#include <QProcess>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTableWidget>
#include <QTest>

namespace {
// The main server (1) sends item data to the branch (2); the branch has a receiver of its own, server 3,
// to which it may pass on what it receives.
const QString Folder = QStringLiteral("/tmp/rf-%1").arg(QCoreApplication::applicationPid());
const QString Main = QStringLiteral("main"), Branch = QStringLiteral("branch");

QSqlDatabase fDb(const QString &server)
{
    return TwoServerTest::fDb(Folder, server);
}
QString fRun(const QString &server, const QString &sql)
{
    return TwoServerTest::fRun(Folder, server, sql);
}
QString fValue(const QString &server, const QString &sql)
{
    return TwoServerTest::fValue(Folder, server, sql);
}

const QString Listed = QStringLiteral("SELECT string_agg(RefTable::text, ',' ORDER BY RefTable) FROM "
                                      "Rep.Tbl_TablePublisher WHERE RefPublisher = 2");
} // namespace

// Forwarding on PostgreSQL 15 as the log-join window chooses it: a sender's tables listed in the receiver's
// publication pass on what the sender's subscription brings; a sender of the receiver's own server is not
// offered; an installed publication keeps its tables. The sending schedule window shows each receiver.
class tst_Forwarding : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        const QString dbsetup =
            QCoreApplication::applicationDirPath() + QStringLiteral("/../tools/tarvanel-dbsetup");
        QVERIFY(TwoServerTest::fServers({QStringLiteral("start"), Folder, dbsetup}));
        for (const QString &server : {Main, Branch}) {
            const int self = server == Main ? 1 : 0;
            QCOMPARE(fRun(server,
                          QStringLiteral(
                              "INSERT INTO Tbl_Main_DefineCompany (CompanyID, NameCompany, Active) VALUES "
                              "(1, 'یک', 1); INSERT INTO Rep.Tbl_DefineServer (Company, RecNo, ServerCode, "
                              "ServerDes, ServerName, UserName, Active, Self, ServerSource, LowID, HighID, "
                              "LowAdvertNo, HighAdvertNo) VALUES (1, 1, 1, 'مرکزی', '%1', "
                              "'tv_repl', 1, %2, 1, 1, 100000, 1, 1000), (1, 2, 2, 'شعبه', "
                              "'%4', 'tv_repl', 1, %3, 0, 100001, 200000, 1001, 2000), "
                              "(1, 3, 3, 'شعبه دو', 'branch-two', 'tv_repl', 1, 0, 0, 200001, 300000, "
                              "2001, 3000)")
                              .arg(TwoServerTest::fAddress(Folder, QStringLiteral("main")))
                              .arg(self)
                              .arg(1 - self)
                              .arg(TwoServerTest::fAddress(Folder, QStringLiteral("branch")))),
                     QString());
        }
        QCOMPARE(
            fRun(Main,
                 QStringLiteral(
                     "INSERT INTO Rep.Tbl_DefinePublisher (Company, RecNo, PublisherCode, PublisherName) "
                     "VALUES (1, 1, 1, 'اطلاعات پایه'); INSERT INTO Rep.Tbl_TablePublisher VALUES (1, 1, "
                     "1, 4006), (2, 1, 1, 4001), (3, 1, 1, 4009); SELECT Rep.SP_InstallPublisher(1); "
                     "INSERT INTO Rep.Tbl_ServerReceiver (Company, RecNo, ServerCode, DataBaseName, "
                     "PublisherCode) VALUES (1, 1, 2, 'tarvanel', 1)")),
            QString());
        QCOMPARE(fRun(Main, QStringLiteral("SELECT Rep.SP_OpenReceiver(1)")), QString());
        // The branch: its sender rows of the main server (subscribed) and of server 3, its publication 2 with
        // no table yet and the receiver row of server 3.
        QCOMPARE(fRun(Branch,
                      QStringLiteral(
                          "INSERT INTO Rep.Tbl_ServerSender (Company, RecNo, ServerCode, DataBaseName, "
                          "PublisherCode) VALUES (1, 1, 1, 'tarvanel', 1), (1, 2, 3, 'tarvanel', 5); "
                          "SELECT Rep.SP_Subscribe(1); INSERT INTO Rep.Tbl_DefinePublisher (Company, RecNo, "
                          "PublisherCode, PublisherName) VALUES (1, 2, 2, 'به شعبه دو'); INSERT INTO "
                          "Rep.Tbl_ServerReceiver (Company, RecNo, ServerCode, DataBaseName, PublisherCode) "
                          "VALUES (1, 3, 3, 'tarvanel', 2)")),
                 QString());
        ConnectionTarget target;
        target.ServerName = Folder + QStringLiteral("/branch/sock");
        target.DataBaseName = QStringLiteral("tarvanel");
        target.UserName = QStringLiteral("tarvanel_install");
        QCOMPARE(fOpenConnection(Connection::Main, target), QString());
        QCOMPARE(fOpenConnection(Connection::Tunnel, target), QString());
        Session.CompanyCode = 1;
        // The installation role holds every right on the server; the window's own checks ask the same.
        pSetRightsLookup([](int, int, int) { return true; });
        ScriptedResponder::start();
    }
    void cleanupTestCase()
    {
        ScriptedResponder::stop();
        pSetRightsLookup({});
        pRemoveConnection(Connection::Main);
        pRemoveConnection(Connection::Tunnel);
        for (const QString &server : {Main, Branch})
            QSqlDatabase::removeDatabase(server);
        QVERIFY(TwoServerTest::fServers({QStringLiteral("stop"), Folder}));
    }

    void tickingListsTheSendersTables()
    {
        TForm_Rep_ServerLogJoin join(3);
        // Only the main server's sender: server 3 is the receiver itself.
        QCOMPARE(join.Grid_Senders->rowCount(), 1);
        QCOMPARE(join.Grid_Senders->item(0, 1)->text(), QStringLiteral("1"));
        QCOMPARE(join.Grid_Senders->item(0, 0)->checkState(), Qt::Unchecked);
        QVERIFY(join.Grid_Senders->item(0, 5)->text().startsWith(QStringLiteral("0 از 3")));
        QVERIFY(!join.AclSaveJoin->isEnabled());
        join.AclEditJoin->trigger();
        QVERIFY(join.Grid_Senders->item(0, 0)->flags() & Qt::ItemIsEnabled);
        join.Grid_Senders->item(0, 0)->setCheckState(Qt::Checked);
        QVERIFY2(join.fSaveJoin(), qPrintable(ScriptedResponder::shownTexts().join(u'|')));
        QCOMPARE(fValue(Branch, Listed), QStringLiteral("4001,4006,4009"));
        QCOMPARE(join.Grid_Senders->item(0, 0)->checkState(), Qt::Checked);
        // Installed, the branch publishes again what it applies of those tables.
        QCOMPARE(fRun(Branch, QStringLiteral("SELECT Rep.SP_InstallPublisher(2)")), QString());
        QCOMPARE(fValue(Branch, QStringLiteral("SELECT count(*) FROM pg_publication_tables WHERE pubname = "
                                               "Rep.Fun_PublicationName(1, 2)")),
                 QStringLiteral("3"));
        // An installed publication keeps its tables: unticking is refused and changes nothing.
        QVERIFY(join.fLoad());
        join.AclEditJoin->trigger();
        join.Grid_Senders->item(0, 0)->setCheckState(Qt::Unchecked);
        ScriptedResponder::clear();
        QVERIFY(!join.fSaveJoin());
        QVERIFY(ScriptedResponder::shownTexts().join(u'|').contains(QStringLiteral("نصب شده")));
        QCOMPARE(fValue(Branch, Listed), QStringLiteral("4001,4006,4009"));
        // A direct write of an installed publication's table list is refused by the server too.
        QVERIFY(!fRun(Branch, QStringLiteral("DELETE FROM Rep.Tbl_TablePublisher WHERE RefPublisher = 2"))
                     .isEmpty());
        QCOMPARE(fRun(Branch, QStringLiteral("SELECT Rep.SP_RemovePublisher(2)")), QString());
        QVERIFY(join.fLoad());
        join.AclEditJoin->trigger();
        join.Grid_Senders->item(0, 0)->setCheckState(Qt::Unchecked);
        QVERIFY(join.fSaveJoin());
        QCOMPARE(fValue(Branch, Listed), QString());
    }

    // The sending side's schedule: each receiver with how it is sent and its slot's state.
    void sendingScheduleShowsEachReceiver()
    {
        TForm_Rep_JobReceiver schedule;
        QCOMPARE(schedule.ADO_Receivers.recordCount(), 1);
        QCOMPARE(schedule.ADO_Receivers.value(QStringLiteral("State")).toString(),
                 QStringLiteral("ایجاد نشده"));
        QVERIFY(schedule.ADO_Receivers.value(QStringLiteral("Sending"))
                    .toString()
                    .contains(QStringLiteral("زمانبندي")));
        QCOMPARE(fRun(Branch, QStringLiteral("INSERT INTO Rep.Tbl_TablePublisher VALUES (21, 1, 2, 1009); "
                                             "SELECT Rep.SP_InstallPublisher(2)")),
                 QString());
        QCOMPARE(fRun(Branch, QStringLiteral("SELECT Rep.SP_OpenReceiver(3)")), QString());
        // The window reads its list again by itself (here at once, by its refresh).
        schedule.findChild<QAction *>(QStringLiteral("AclRefresh"))->trigger();
        QCOMPARE(schedule.ADO_Receivers.value(QStringLiteral("State")).toString(),
                 QStringLiteral("منتظر گیرنده"));
    }
};

QTEST_MAIN(tst_Forwarding)
#include "tst_forwarding.moc"
