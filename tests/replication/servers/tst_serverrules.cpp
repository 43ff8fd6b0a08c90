#include "TestDatabase.h"
#include "UserRoles.h"
#include "data/Session.h"
#include "data/Unit_Access.h"
#include "data/Unit_Sql.h"
#include "forms/ScriptedResponder.h"

#include <QScopeGuard>
#include <QTest>

using namespace UserRoles;

namespace {
const QString Password = QStringLiteral("Pass 1234!");
constexpr int Admin = 3;  // the register's rights
constexpr int Viewer = 4; // none
constexpr int Keeper = 5; // the server window and its edit
constexpr int Linker = 6; // the receiver and sender rows

const QString AddServer =
    QStringLiteral("INSERT INTO Rep.Tbl_DefineServer (Company, RecNo, ServerCode, ServerDes, ServerName, "
                   "UserName, Active, Self, ServerSource, LowID, HighID, LowAdvertNo, HighAdvertNo) VALUES "
                   "(1, ?, ?, ?, 'host', 'tv_repl', 1, ?, ?, ?, ?, ?, ?)");
// Roles of this server the addresses may name: a superuser, and a replication role.
const QString RootRole = QStringLiteral("tv_rules_root");
const QString ReplicationRole = QStringLiteral("tv_rules_repl");
} // namespace

// The server register's rules held by the server for a user's own role: ranges of two servers kept apart
// with both ends inclusive, keys and reference numbers each on their own; one current and one reference
// server; a server in use keeps its identity. The voucher numbering and the access check read the
// register.
class tst_ServerRules : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        TestDatabase::pCreate();
        Session.CompanyCode = 1;
        QVERIFY(fRun(QStringLiteral(
            "INSERT INTO Tbl_Main_DefineCompany (CompanyID, NameCompany) VALUES (1, 'یک'), (2, 'دو');")));
        pAddUser(Admin, QStringLiteral("مدیر"), Password, {4010, 4011, 4012});
        pAddUser(Viewer, QStringLiteral("بیننده"), Password, {});
        pAddUser(Keeper, QStringLiteral("سرورها"), Password, {4009, 4011});
        pAddUser(Linker, QStringLiteral("پیوندها"), Password, {4018, 4019, 4020, 8014, 8015, 8016});
        pAddUser(Admin, QStringLiteral("دیگر"), Password, {4010, 4011, 4012}, 2);
        QCOMPARE(TestDatabase::fAsSuperuser(QStringLiteral("CREATE ROLE %1 SUPERUSER NOLOGIN; CREATE ROLE %2 "
                                                           "LOGIN REPLICATION")
                                                .arg(RootRole, ReplicationRole)),
                 QString());
        ScriptedResponder::start();
    }
    void cleanupTestCase()
    {
        ScriptedResponder::stop();
        TestDatabase::fAsSuperuser(
            QStringLiteral("DROP ROLE %1; DROP ROLE %2").arg(RootRole, ReplicationRole));
        pRestoreInstallation();
        pDropRoles();
        TestDatabase::pDrop();
    }
    void init()
    {
        pRestoreInstallation();
        Session.MultiServerMode = false;
        QVERIFY(
            fRun(QStringLiteral("DELETE FROM Rep.Tbl_DefinePublisher; DELETE FROM Rep.Tbl_DefineServer;")));
        // The main server: keys 1..1000, reference numbers 1..500.
        QVERIFY(fRun(AddServer, {1, 1, QStringLiteral("مرکزی"), 1, 1, 1, 1000, 1, 500}));
        QCOMPARE(fConnectAs(1, Admin, Password), QString());
    }

    void rangesApart_data()
    {
        QTest::addColumn<QVariantList>("row"); // code, des, self, source, low, high, lowAdvert, highAdvert
        QTest::addColumn<bool>("taken");
        QTest::newRow("after both ranges") << QVariantList{2, "شعبه", 0, 0, 1001, 2000, 501, 900} << true;
        QTest::newRow("keys start at the other's end")
            << QVariantList{2, "شعبه", 0, 0, 1000, 2000, 501, 900} << false;
        QTest::newRow("keys enclose the other's")
            << QVariantList{2, "شعبه", 0, 0, 1, 5000, 501, 900} << false;
        QTest::newRow("keys apart, reference numbers meet at an end")
            << QVariantList{2, "شعبه", 0, 0, 1001, 2000, 500, 900} << false;
        QTest::newRow("a second current server")
            << QVariantList{2, "شعبه", 1, 0, 1001, 2000, 501, 900} << false;
        QTest::newRow("a second reference server")
            << QVariantList{2, "شعبه", 0, 1, 1001, 2000, 501, 900} << false;
        QTest::newRow("the same code") << QVariantList{1, "شعبه", 0, 0, 1001, 2000, 501, 900} << false;
        QTest::newRow("the same description but for spaces")
            << QVariantList{2, "مر کزی", 0, 0, 1001, 2000, 501, 900} << false;
        QTest::newRow("keys in the wrong order")
            << QVariantList{2, "شعبه", 0, 0, 2000, 1001, 501, 900} << false;
    }
    void rangesApart()
    {
        QFETCH(QVariantList, row);
        QFETCH(bool, taken);
        const QString message = fUserMessage(AddServer, QVariantList{2} + row);
        QVERIFY2(message.isEmpty() == taken, qPrintable(message));
    }

    // Another company's servers are its own: the same ranges there take nothing from this one's.
    void companiesApart()
    {
        QCOMPARE(fConnectAs(2, Admin, Password), QString());
        QCOMPARE(fUserMessage(
                     QStringLiteral("INSERT INTO Rep.Tbl_DefineServer (Company, RecNo, ServerCode, "
                                    "ServerDes, Self, LowID, HighID) VALUES (2, 5, 1, 'مرکزی', 1, 1, 1000)")),
                 QString());
        QString seen;
        QCOMPARE(fUserMessage(QStringLiteral("SELECT count(*) FROM Rep.Tbl_DefineServer"), {}, &seen),
                 QString());
        QCOMPARE(seen, QStringLiteral("1"));
        QCOMPARE(fUserMessage(QStringLiteral("UPDATE Rep.Tbl_DefineServer SET LowID = 5 WHERE Company = 1")),
                 QString());
        QCOMPARE(fValue(QStringLiteral("SELECT LowID FROM Rep.Tbl_DefineServer WHERE Company = 1")),
                 QStringLiteral("1"));
    }

    void rightsHeld()
    {
        QCOMPARE(fConnectAs(1, Viewer, Password), QString());
        QVERIFY(fUserMessage(AddServer, {2, 2, QStringLiteral("شعبه"), 0, 0, 1001, 2000, 501, 900})
                    .contains(QStringLiteral("4010")));
        QVERIFY(fUserMessage(QStringLiteral("DELETE FROM Rep.Tbl_DefineServer"))
                    .contains(QStringLiteral("4012")));
    }

    void addressesHeld_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::newRow("host") << "SELECT ServerName FROM Rep.Tbl_DefineServer";
        QTest::newRow("port") << "SELECT PortNo FROM Rep.Tbl_DefineServer";
        QTest::newRow("replication role") << "SELECT UserName FROM Rep.Tbl_DefineServer";
        QTest::newRow("every column") << "SELECT * FROM Rep.Tbl_DefineServer";
        QTest::newRow("in a condition")
            << "SELECT count(*) FROM Rep.Tbl_DefineServer WHERE ServerName = 'host'";
        QTest::newRow("written back") << "UPDATE Rep.Tbl_DefineServer SET LowID = 1 RETURNING ServerName";
    }
    // A server's address is read only with the server window's right (4009) or the windows that connect
    // to a server: the register's writers without it read the codes and ranges but no host, port or
    // replication role, by direct reads or the readers.
    void addressesHeld()
    {
        QFETCH(QString, sql);
        for (int user : {Admin, Viewer}) {
            QCOMPARE(fConnectAs(1, user, Password), QString());
            QVERIFY2(fUserMessage(sql).contains(QStringLiteral("permission denied")), qPrintable(sql));
            QString seen;
            QCOMPARE(
                fUserMessage(QStringLiteral("SELECT ServerCode || ':' || ServerDes || ':' || LowID || '-' || "
                                            "HighID || ':' || LowAdvertNo FROM Rep.Tbl_DefineServer"),
                             {}, &seen),
                QString());
            QCOMPARE(seen, QStringLiteral("1:مرکزی:1-1000:1"));
            QCOMPARE(
                fUserMessage(QStringLiteral("SELECT count(*) FROM Rep.Fun_ServerAddresses(1)"), {}, &seen),
                QString());
            QCOMPARE(seen, QStringLiteral("0"));
        }
        QCOMPARE(fConnectAs(1, Keeper, Password), QString());
        QString seen;
        QCOMPARE(fUserMessage(QStringLiteral("SELECT ServerName || ':' || PortNo || ':' || UserName FROM "
                                             "Rep.Fun_ServerAddresses(1)"),
                              {}, &seen),
                 QString());
        QCOMPARE(seen, QStringLiteral("host:5432:tv_repl"));
        QCOMPARE(fUserMessage(QStringLiteral("SELECT count(*) FROM Rep.Fun_ServerAddresses(2)"), {}, &seen),
                 QString());
        QCOMPARE(seen, QStringLiteral("0"));
    }

    // The address is written through its setter: a first one with the new-server right, a change with the
    // edit right, in the session's company only.
    void addressWritten()
    {
        const QString set = QStringLiteral("SELECT Rep.SP_SetServerAddress(1, ?, ?, 5433, 'tv_repl')");
        QCOMPARE(
            fUserMessage(QStringLiteral("INSERT INTO Rep.Tbl_DefineServer (Company, RecNo, ServerCode, "
                                        "ServerDes, LowID, HighID) VALUES (1, 2, 2, 'شعبه', 1001, 2000)")),
            QString());
        QCOMPARE(fConnectAs(1, Viewer, Password), QString());
        QVERIFY(fUserMessage(set, {2, QStringLiteral("branch")}).contains(QStringLiteral("4010")));
        QCOMPARE(fConnectAs(1, Admin, Password), QString());
        QCOMPARE(fUserMessage(set, {2, QStringLiteral("branch")}), QString());
        QCOMPARE(fConnectAs(2, Admin, Password), QString());
        QVERIFY(!fUserMessage(set, {2, QStringLiteral("elsewhere")}).isEmpty());
        QCOMPARE(fConnectAs(1, Keeper, Password), QString());
        QCOMPARE(fUserMessage(set, {1, QStringLiteral("main")}), QString());
        pRestoreInstallation();
        QCOMPARE(
            fValue(QStringLiteral("SELECT string_agg(ServerName || ':' || PortNo, ' ' ORDER BY RecNo) FROM "
                                  "Rep.Tbl_DefineServer")),
            QStringLiteral("main:5433 branch:5433"));
    }

    // A server's address is a host name or address and a replication role, for every writer, since the
    // subscription connects to it as this database server's superuser: a socket folder (which the
    // superuser reaches without a password), other connection keywords or hosts, postgres, a superuser of
    // this server or one of its roles without replication are refused on a user's direct insert and
    // update, through the address's setter and on the installation role's own insert.
    void addressIsAHostAndAReplicationRole_data()
    {
        QTest::addColumn<QString>("host");
        QTest::addColumn<QString>("role");
        QTest::addColumn<QString>("refusal"); // empty when kept
        const QString host = QStringLiteral("عنوان سرور باید نام یا نشانی میزبان باشد");
        const QString root = QStringLiteral("نام کاربر سرور نمی تواند مدیر پایگاه داده باشد");
        QTest::newRow("a host name") << "branch-2.example.org"
                                     << "tv_repl"
                                     << "";
        QTest::newRow("an address") << "10.0.0.7"
                                    << "tv_repl"
                                    << "";
        QTest::newRow("an IPv6 address") << "fd00::7"
                                         << "tv_repl"
                                         << "";
        QTest::newRow("a replication role of this server") << "branch" << ReplicationRole << "";
        QTest::newRow("a socket folder") << "/var/run/postgresql"
                                         << "tv_repl" << host;
        QTest::newRow("an abstract socket") << "@pg"
                                            << "tv_repl" << host;
        QTest::newRow("keywords after the host") << "branch dbname=postgres"
                                                 << "tv_repl" << host;
        QTest::newRow("a keyword for the host") << "host=/tmp"
                                                << "tv_repl" << host;
        QTest::newRow("a quote") << "branch' user='postgres"
                                 << "tv_repl" << host;
        QTest::newRow("a socket folder as a second host") << "branch,/tmp"
                                                          << "tv_repl" << host;
        QTest::newRow("postgres") << "branch"
                                  << "postgres" << root;
        QTest::newRow("postgres in capitals") << "branch"
                                              << "Postgres" << root;
        QTest::newRow("a superuser of this server") << "branch" << RootRole << root;
        QTest::newRow("a role of this server without replication")
            << "branch" << TestDatabase::InstallationRole
            << QStringLiteral("نقش انتشار \"%1\" روی این سرور تعریف نشده است")
                   .arg(TestDatabase::InstallationRole);
    }
    void addressIsAHostAndAReplicationRole()
    {
        QFETCH(QString, host);
        QFETCH(QString, role);
        QFETCH(QString, refusal);
        const QString insert = QStringLiteral("INSERT INTO Rep.Tbl_DefineServer (Company, RecNo, ServerCode, "
                                              "ServerDes, ServerName, UserName, LowID, "
                                              "HighID) VALUES (1, 9, 9, 'نه', ?, ?, 9001, 9999)");
        QCOMPARE(fConnectAs(1, Admin, Password), QString());
        QCOMPARE(fUserMessage(insert, {host, role}), refusal);
        QCOMPARE(
            fUserMessage(QStringLiteral("UPDATE Rep.Tbl_DefineServer SET ServerName = ?, UserName = ? WHERE "
                                        "RecNo = 1"),
                         {host, role}),
            refusal);
        QCOMPARE(
            fUserMessage(QStringLiteral("SELECT Rep.SP_SetServerAddress(1, 1, ?, 5432, ?)"), {host, role}),
            refusal);
        pRestoreInstallation();
        QVERIFY(fRun(QStringLiteral("DELETE FROM Rep.Tbl_DefineServer WHERE RecNo = 9")));
        QCOMPARE(fUserMessage(insert, {host, role}), refusal);
        QCOMPARE(fValue(QStringLiteral("SELECT count(*) FROM Rep.Tbl_DefineServer WHERE ServerName = ? AND "
                                       "UserName = ?"),
                        {host, role}),
                 refusal.isEmpty() ? QStringLiteral("2") : QStringLiteral("0"));
        QVERIFY(fRun(QStringLiteral("DELETE FROM Rep.Tbl_DefineServer WHERE RecNo = 9")));
    }

    // Once the company has a publication a server keeps its code, description, host and marks and stays;
    // its ranges may still change.
    void serverInUseKeepsItsIdentity()
    {
        QVERIFY(fRun(QStringLiteral("INSERT INTO Rep.Tbl_DefinePublisher (Company, RecNo, PublisherCode) "
                                    "VALUES (1, 1, 1)")));
        QCOMPARE(fUserMessage(QStringLiteral("UPDATE Rep.Tbl_DefineServer SET HighID = 1200")), QString());
        const QString used = QStringLiteral("از سرور \"host\" استفاده شده است.");
        QCOMPARE(fUserMessage(QStringLiteral("UPDATE Rep.Tbl_DefineServer SET ServerCode = 7")), used);
        QCOMPARE(fUserMessage(QStringLiteral("UPDATE Rep.Tbl_DefineServer SET Self = 0")), used);
        QCOMPARE(fUserMessage(QStringLiteral("DELETE FROM Rep.Tbl_DefineServer")), used);
    }

    void serverRowInUseKept_data()
    {
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("batch");
        QTest::addColumn<QString>("refusedEdit");
        QTest::addColumn<QString>("freeEdit");
        QTest::addColumn<QString>("refusal");
        QTest::newRow("receiver") << QStringLiteral("Tbl_ServerReceiver")
                                  << QStringLiteral(
                                         "INSERT INTO Rep.Tbl_BatchReceiver (RecNo, Company, RefReceiver, "
                                         "Ranking, MinLog, MaxLog) VALUES (1, 1, 1, 1, '0/1', '0/2')")
                                  << QStringLiteral("DataBaseName = 'db3'")
                                  << QStringLiteral("ReadMaxLog = 5")
                                  << QStringLiteral("برای رکورد انتخابی بچ ایجاد شده است.");
        // A sender row in use keeps its server; its database and publication may change.
        QTest::newRow("sender") << QStringLiteral("Tbl_ServerSender")
                                << QStringLiteral(
                                       "INSERT INTO Rep.Tbl_BatchSender (RecNo, Company, RefSender, "
                                       "Ranking, MinLog, MaxLog) VALUES (1, 1, 1, 1, '0/1', '0/2')")
                                << QStringLiteral("ServerCode = 1") << QStringLiteral("DataBaseName = 'db3'")
                                << QStringLiteral("از سرور \"host\" استفاده شده است.");
    }

    // A receiver or sender row that has batches, or whose schedule is installed, is refused on edit and
    // delete with its own words for every writer; what the transport writes on it stays free, and once the
    // batches are gone the row goes.
    void serverRowInUseKept()
    {
        QFETCH(QString, table);
        QFETCH(QString, batch);
        QFETCH(QString, refusedEdit);
        QFETCH(QString, freeEdit);
        QFETCH(QString, refusal);
        pRestoreInstallation();
        QVERIFY(fRun(AddServer, {2, 2, QStringLiteral("شعبه"), 0, 0, 1001, 2000, 501, 900}));
        QVERIFY(
            fRun(QStringLiteral("INSERT INTO Rep.Tbl_DefinePublisher (Company, RecNo, PublisherCode) VALUES "
                                "(1, 1, 1); INSERT INTO Rep.%1 (Company, RecNo, ServerCode, DataBaseName, "
                                "PublisherCode) VALUES (1, 1, 2, 'db2', 1); %2")
                     .arg(table, batch)));
        const auto drop = qScopeGuard([table] {
            pRestoreInstallation();
            fRun(QStringLiteral("DELETE FROM Rep.Tbl_BatchReceiver; DELETE FROM Rep.Tbl_BatchSender; DELETE "
                                "FROM Rep.%1")
                     .arg(table));
        });
        QCOMPARE(fConnectAs(1, Linker, Password), QString());
        const QString edit = QStringLiteral("UPDATE Rep.%1 SET %2 WHERE RecNo = 1").arg(table);
        const QString remove = QStringLiteral("DELETE FROM Rep.%1 WHERE RecNo = 1").arg(table);
        QCOMPARE(fUserMessage(edit.arg(refusedEdit)), refusal);
        QCOMPARE(fUserMessage(remove), refusal);
        QCOMPARE(fUserMessage(edit.arg(freeEdit)), QString());
        QCOMPARE(fUserMessage(QStringLiteral("UPDATE Rep.%1 SET InstallJob = 1").arg(table)), QString());

        pRestoreInstallation();
        QVERIFY(fRun(QStringLiteral("DELETE FROM Rep.Tbl_BatchReceiver; DELETE FROM Rep.Tbl_BatchSender")));
        QCOMPARE(fConnectAs(1, Linker, Password), QString());
        QCOMPARE(fUserMessage(remove), QStringLiteral("برای سرور انتخابی زمانبندی نصب شده است."));
        QCOMPARE(fUserMessage(QStringLiteral("UPDATE Rep.%1 SET InstallJob = 0").arg(table)), QString());
        QCOMPARE(fUserMessage(remove), QString());
    }

    // New vouchers take their reference numbers from the current server's range while it is active.
    void voucherNumbersReadTheReferenceRange()
    {
        pRestoreInstallation();
        QVERIFY(fRun(QStringLiteral(
            "INSERT INTO Tbl_Main_GroupNumber (Company, RecNo, CodeSystem) SELECT 1, 1, min(CodeSystem) FROM "
            "Tbl_Main_TableSystems; INSERT INTO Tbl_Main_FiscalYearNumber (Company, RecNo, StartFiscalYear, "
            "StartNumber, EndNumber, AdvertRecNo) VALUES (1, 1, '1403/01/01', 1, 99999, 1); INSERT INTO "
            "Tbl_Main_DocumentNumber (Company, RecNo, IndexDocument) VALUES (1, 1, 400)")));
        const QString range = QStringLiteral(
            "SELECT concat(StartNumber, '..', EndNumber) FROM dbo.Fun_Acc_VoucherRange(1, '1403/01/01')");
        QCOMPARE(fValue(range), QStringLiteral("1..500"));
        QVERIFY(fRun(QStringLiteral("UPDATE Rep.Tbl_DefineServer SET Active = 0")));
        QCOMPARE(fValue(range), QStringLiteral("1..99999"));
        QVERIFY(fRun(QStringLiteral("UPDATE Rep.Tbl_DefineServer SET Active = 1, LowAdvertNo = 7001, "
                                    "HighAdvertNo = 8000")));
        QCOMPARE(fValue(range), QStringLiteral("7001..8000"));
        QCOMPARE(fValue(QStringLiteral("SELECT AdvertNo FROM dbo.Fun_Acc_NextVoucherNumbers(1, '1403/01/01', "
                                       "'1403/01/05', 7001, 8000)")),
                 QStringLiteral("7001"));
    }

    // A voucher's day ordinal keeps to the current server's reference range and a sale document's series
    // is the current server's own, so neither meets another server's on the way in; renumbering the year
    // touches only the vouchers this server made.
    void dailyAndSaleNumbersKeepToTheServer()
    {
        pRestoreInstallation();
        QVERIFY(fRun(QStringLiteral(
            "INSERT INTO Tbl_Main_GroupNumber (Company, RecNo, CodeSystem) SELECT 1, 1, min(CodeSystem) FROM "
            "Tbl_Main_TableSystems ON CONFLICT DO NOTHING; INSERT INTO Tbl_Main_FiscalYearNumber (Company, "
            "RecNo, StartFiscalYear, StartNumber, EndNumber, AdvertRecNo) VALUES (1, 1, '1403/01/01', 1, "
            "99999, "
            "1) ON CONFLICT DO NOTHING; INSERT INTO Tbl_Main_DocumentNumber (Company, RecNo, IndexDocument) "
            "VALUES (1, 1, 400) ON CONFLICT DO NOTHING")));
        // The branch: keys 100001..200000, reference numbers 1001..2000; its voucher came in.
        QVERIFY(fRun(AddServer, {2, 2, QStringLiteral("شعبه"), 0, 0, 100001, 200000, 1001, 2000}));
        QVERIFY(fRun(QStringLiteral(
            "INSERT INTO Tbl_Acc_HeadDocumentAccounting (Company, RecNo, FiscalYear, DocumentDate, DaysNo, "
            "DocumentNo, AdvertNo) VALUES (1, 5, '1403/01/01', '1403/01/05', 1, 1, 1), (1, 7, '1403/01/01', "
            "'1403/01/05', 3, 3, 3), (1, 100005, '1403/01/01', '1403/01/05', 1001, 1001, 1001)")));
        const QString next = QStringLiteral("SELECT dbo.Fun_Acc_NextDaysNo(1, '1403/01/01', '1403/01/05')");
        const QString numbers = QStringLiteral("SELECT string_agg(concat(RecNo, ':', DocumentNo, '/', "
                                               "AdvertNo, '/', DaysNo), ' ' ORDER BY RecNo) "
                                               "FROM Tbl_Acc_HeadDocumentAccounting");
        const QString series =
            QStringLiteral("SELECT Sal.Fun_NumberSeries(1, 10, NULL, NULL, NULL, '1403/01/01')");
        QCOMPARE(fValue(next), QStringLiteral("4"));
        QCOMPARE(fValue(series), QStringLiteral("F10|Y1403/01/01|S1"));
        QCOMPARE(fValue(QStringLiteral("SELECT dbo.SP_Acc_SortDocument('1403/01/01', NULL, 1)")),
                 QStringLiteral("2"));
        QCOMPARE(fValue(numbers), QStringLiteral("5:1/1/1 7:2/2/2 100005:1001/1001/1001"));
        // On the branch the day's next ordinal is its own.
        QVERIFY(
            fRun(QStringLiteral("UPDATE Rep.Tbl_DefineServer SET Self = 0; UPDATE Rep.Tbl_DefineServer SET "
                                "Self = 1 WHERE ServerCode = 2")));
        QCOMPARE(fValue(next), QStringLiteral("1002"));
        QCOMPARE(fValue(series), QStringLiteral("F10|Y1403/01/01|S2"));
        // A company that does not replicate numbers as before.
        QVERIFY(fRun(QStringLiteral("UPDATE Rep.Tbl_DefineServer SET Active = 0")));
        QCOMPARE(fValue(series), QStringLiteral("F10|Y1403/01/01"));
        QCOMPARE(fValue(next), QStringLiteral("1002"));
        QVERIFY(fRun(QStringLiteral("DELETE FROM Tbl_Acc_HeadDocumentAccounting")));
    }

    // The access check: a record keyed in another server's range is refused with its message; a
    // company that names servers but none as this one is refused everything; an inactive current server
    // does not replicate and limits nothing.
    void accessCheck_data()
    {
        QTest::addColumn<int>("recNo");
        QTest::addColumn<int>("self");        // 1 an active current server, 0 an inactive one, -1 none marked
        QTest::addColumn<QString>("message"); // empty: allowed
        QTest::newRow("own record") << 20 << 1 << "";
        QTest::newRow("another server's record")
            << 1500 << 1 << "این اطلاعات برای دیگر شعب ارسال شده امکان تغییر نیست";
        QTest::newRow("no record") << 0 << 1 << "";
        QTest::newRow("current server inactive") << 1500 << 0 << "";
        QTest::newRow("no current server") << 20 << -1 << "سرور جاري اجازه انجام چنين عملياتي را ندارد.";
    }
    void accessCheck()
    {
        QFETCH(int, recNo);
        QFETCH(int, self);
        QFETCH(QString, message);
        pRestoreInstallation();
        QVERIFY(fRun(AddServer, {2, 2, QStringLiteral("شعبه"), 0, 0, 1001, 2000, 501, 900}));
        QVERIFY(fRun(QStringLiteral("UPDATE Rep.Tbl_DefineServer SET Active = ?, Self = ? WHERE RecNo = 1"),
                     {self == 1 ? 1 : 0, self < 0 ? 0 : 1}));
        QCOMPARE(fConnectAs(1, Admin, Password), QString());
        Session.UserCode = Admin;
        Session.MultiServerMode = true;
        ScriptedResponder::clear();
        const bool denied = fAccessDenied(QStringLiteral("ويرايش"), 4011, recNo, true,
                                          QStringLiteral("[dbo].[Tbl_Clr_DefineObject]"), false);
        QCOMPARE(denied, !message.isEmpty());
        if (denied) QVERIFY(ScriptedResponder::shownTexts().join(u'\n').contains(message));
        // With replication off the check is not asked.
        Session.MultiServerMode = false;
        QVERIFY(!fAccessDenied(QStringLiteral("ويرايش"), 4011, 1500, true,
                               QStringLiteral("[dbo].[Tbl_Clr_DefineObject]"), false));
    }
};

QTEST_MAIN(tst_ServerRules)
#include "tst_serverrules.moc"
