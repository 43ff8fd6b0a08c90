#include "batches/Unit_Rep_BatchFile.h"
#include "batches/Unit_Rep_Batches.h"
#include "compare/Unit_Rep_Compare.h"
#include "Unit_Rep_Function.h"
#include "data/Session.h"
#include "data/Unit_Access.h"
#include "data/Unit_Connections.h"
#include "forms/ScriptedResponder.h"

#include "../TwoServerTest.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QMap>
#include <QProcess>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>

namespace {
// Two servers of one company: the main server (code 1, keys 1..100000) sends master data to the branch
// (code 2, keys 100001..200000), which sends its warehouse documents back.
const QString Folder = QStringLiteral("/tmp/rt-%1").arg(QCoreApplication::applicationPid());

QString fScript()
{
    return qEnvironmentVariable("TARVANEL_SOURCE_DIR") +
           QStringLiteral("/tests/replication/transport/two_servers.sh");
}

bool fServers(const QStringList &arguments)
{
    QProcess p;
    p.setProcessChannelMode(QProcess::ForwardedChannels);
    p.start(fScript(), arguments);
    return p.waitForFinished(120000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

QSqlDatabase fDb(const QString &server)
{
    if (!QSqlDatabase::contains(server)) {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), server);
        db.setHostName(Folder + u'/' + server + QStringLiteral("/sock"));
        db.setUserName(QStringLiteral("tarvanel_install"));
        db.setDatabaseName(QStringLiteral("tarvanel"));
        db.setConnectOptions(QStringLiteral("options='-c search_path=dbo,public'"));
    }
    QSqlDatabase db = QSqlDatabase::database(server, false);
    if (!db.isOpen()) db.open();
    return db;
}

// Empty when it went through, else the server's message.
QString fRun(const QString &server, const QString &sql)
{
    QSqlQuery q(fDb(server));
    if (q.exec(sql)) return {};
    const QString error = q.lastError().databaseText();
    QSqlQuery(fDb(server)).exec(QStringLiteral("ROLLBACK"));
    return error;
}

// The statements one at a time in one transaction (the driver reports only the first statement of a
// text): empty when all went through, else the first message.
QString fRunEach(const QString &server, const QStringList &statements)
{
    QString error = fRun(server, QStringLiteral("BEGIN"));
    for (const QString &sql : statements)
        if (error.isEmpty()) error = fRun(server, sql);
    return error.isEmpty() ? fRun(server, QStringLiteral("COMMIT")) : error;
}

QString fValue(const QString &server, const QString &sql)
{
    QSqlQuery q(fDb(server));
    if (!q.exec(sql)) return QStringLiteral("<%1>").arg(q.lastError().databaseText());
    return q.next() ? q.value(0).toString() : QString();
}

// Waits until the query gives the value (the stream is asynchronous), up to half a minute.
QString fAwait(const QString &server, const QString &sql, const QString &expected)
{
    QString value;
    for (int i = 0; i < 300; ++i) {
        value = fValue(server, sql);
        if (value == expected) break;
        QTest::qWait(100);
    }
    return value;
}

// The receiving servers' own machines: each calls the schedules' run each minute, and the run goes on
// every two seconds for most of that minute (CALL Rep.SP_RunSchedulesFor()); here one call a server for
// the rest of the test run. A crashed server's call ends with it, and its machine calls again.
QMap<QString, QProcess *> Schedulers;

void pStartScheduler(const QString &server)
{
    delete Schedulers.take(server);
    auto *run = new QProcess;
    run->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    run->start(QStringLiteral("psql"),
               {QStringLiteral("-X"), QStringLiteral("-q"), QStringLiteral("-h"),
                Folder + u'/' + server + QStringLiteral("/sock"), QStringLiteral("-U"),
                QStringLiteral("tarvanel_install"), QStringLiteral("-d"), QStringLiteral("tarvanel"),
                QStringLiteral("-c"), QStringLiteral("CALL Rep.SP_RunSchedulesFor(3600)")});
    run->waitForStarted();
    Schedulers.insert(server, run);
}

void pStopSchedulers()
{
    for (QProcess *run : std::as_const(Schedulers)) {
        run->kill();
        run->waitForFinished();
    }
    qDeleteAll(Schedulers);
    Schedulers.clear();
}

// Once a fault has ended, each server writes a project of the two-way table; empty when each reached the
// other side with no one waking the streams but the machines' runs, which the log tells with the time it
// took from the fault's end.
QString fTwoWayCatchesUp(const QString &fault, int recNo)
{
    QElapsedTimer clock;
    clock.start();
    const QString main = QStringLiteral("main"), branch = QStringLiteral("branch");
    for (const QString &server : {main, branch}) {
        const int key = server == main ? recNo : 100000 + recNo;
        const QString error =
            fRun(server, QStringLiteral("INSERT INTO Tbl_Acc_DefineProject VALUES (1, %1, '%1', '%2')")
                             .arg(key)
                             .arg(server == main ? QStringLiteral("اصلی") : QStringLiteral("شعبه")));
        if (!error.isEmpty()) return error;
    }
    const QString both = QStringLiteral("2");
    const QString sql =
        QStringLiteral("SELECT count(*) FROM Tbl_Acc_DefineProject WHERE RecNo IN (%1, %2)").arg(recNo).arg(100000 + recNo);
    for (const QString &server : {main, branch}) {
        if (fAwait(server, sql, both) != both) return QStringLiteral("%1: %2 did not catch up (%3)")
                .arg(fault, server,
                     fValue(server, QStringLiteral("SELECT string_agg(concat(RecNo, ' ', Status, ' ', Enabled), ', ') "
                                                   "FROM Rep.Fun_SubscriptionState()")));
        qInfo("two-way catch-up after %s: %s in %lld ms", qPrintable(fault), qPrintable(server), clock.elapsed());
    }
    return QString();
}

// A warehouse receipt (kind 1004) of the branch: its header and its lines of item 13 in warehouse 12.
QString fDocument(int recNo, const QList<int> &quantities, bool held = false)
{
    QString sql =
        QStringLiteral("BEGIN; INSERT INTO Tbl_Clr_HeadDocument (Company, RecNo, DocumentNo, FiscalYear, "
                       "DocumentDate, DayNo, IndexDocument, RNCellar, IndexState) VALUES (1, %1, %1, "
                       "'1403/01/01', '1403/01/05', %1, 1004, 12, 1);")
            .arg(recNo);
    for (int i = 0; i < quantities.size(); ++i)
        sql += QStringLiteral(
                   "INSERT INTO Tbl_Clr_DetailDocument (Company, DRecNo, RefRecNo, Row, RNObject, "
                   "PriValue, Value, DIndexDocument, DRNCellar, DIndexState) VALUES (1, %1, %2, %3, 13, "
                   "%4, %4, 1004, 12, 1);")
                   .arg(recNo * 10 + i)
                   .arg(recNo)
                   .arg(i + 1)
                   .arg(quantities.at(i));
    if (held) sql += QStringLiteral("SELECT Rep.SP_SetSendStatus(%1, 2);").arg(recNo);
    return fRun(QStringLiteral("branch"), sql + QStringLiteral("COMMIT;"));
}

// A statement with one bound text: its first value, or the server's message in angle brackets.
QString fBoundValue(const QString &server, const QString &sql, const QString &text)
{
    QSqlQuery q(fDb(server));
    q.prepare(sql);
    q.addBindValue(text);
    if (!q.exec()) return QStringLiteral("<%1>").arg(q.lastError().databaseText());
    return q.next() ? q.value(0).toString() : QString();
}

// The cost centres of the batch test, as "code name" in key order.
const QString CostCentres =
    QStringLiteral("SELECT string_agg(concat(CodeCostCenter, ' ', NameCostCenter), ', ' ORDER BY RecNo) FROM "
                   "Tbl_Acc_DefineCostCenter WHERE RecNo > 100000");
const QString BatchKey = QStringLiteral("کلید مشترک 1405");

// The warehouse rows of the documents the later tests write, the same on both servers once level.
const QString NewDocuments = QStringLiteral(
    "SELECT concat(count(*), ' ', coalesce(sum(PriValue), 0)) FROM Tbl_Clr_DetailDocument WHERE RefRecNo >= "
    "100500");
const QString MainDocuments =
    QStringLiteral("SELECT concat(count(*), ' ', coalesce(sum(PriValue), 0)) FROM Tbl_Clr_DetailDocument");
const QString MainStock =
    QStringLiteral("SELECT coalesce(sum(Qty), 0)::text FROM Clr.Tbl_Stock WHERE RNObject = 13");

// The kept figures of company 1 that differ from their recompute from the documents, by name; empty when
// every one is equal.
const QString Drift = QStringLiteral(
    "SELECT concat_ws(' ', "
    "CASE WHEN EXISTS ((SELECT * FROM Acc.Fun_Acc_KeptBalances(1) EXCEPT SELECT * FROM "
    "Acc.Fun_Acc_BalancesFromLines(1) WHERE Lines <> 0) UNION ALL (SELECT * FROM "
    "Acc.Fun_Acc_BalancesFromLines(1) WHERE Lines <> 0 EXCEPT SELECT * FROM Acc.Fun_Acc_KeptBalances(1))) "
    "THEN 'balances' END, "
    "CASE WHEN EXISTS ((SELECT * FROM Acc.Fun_Acc_KeptDetailBalances(1) EXCEPT SELECT * FROM "
    "Acc.Fun_Acc_DetailBalancesFromLines(1) WHERE Lines <> 0) UNION ALL (SELECT * FROM "
    "Acc.Fun_Acc_DetailBalancesFromLines(1) WHERE Lines <> 0 EXCEPT SELECT * FROM "
    "Acc.Fun_Acc_KeptDetailBalances(1))) THEN 'detail-balances' END, "
    "CASE WHEN EXISTS ((SELECT RNCellar, RNObject, RNPhysical, Qty FROM Clr.Tbl_Stock WHERE Company = 1 AND "
    "Qty <> 0 EXCEPT SELECT * FROM Clr.Fun_RecomputeStock(1) WHERE Qty <> 0) UNION ALL (SELECT * FROM "
    "Clr.Fun_RecomputeStock(1) WHERE Qty <> 0 EXCEPT SELECT RNCellar, RNObject, RNPhysical, Qty FROM "
    "Clr.Tbl_Stock WHERE Company = 1 AND Qty <> 0)) THEN 'stock' END, "
    "CASE WHEN EXISTS ((SELECT RNCellar, RNObject, RNPhysical, SerialObject, Qty FROM Clr.Tbl_SpecialStock "
    "WHERE Company = 1 AND Qty <> 0 EXCEPT SELECT * FROM Clr.Fun_RecomputeSpecialStock(1) WHERE Qty <> 0) "
    "UNION ALL (SELECT * FROM Clr.Fun_RecomputeSpecialStock(1) WHERE Qty <> 0 EXCEPT SELECT RNCellar, "
    "RNObject, RNPhysical, SerialObject, Qty FROM Clr.Tbl_SpecialStock WHERE Company = 1 AND Qty <> 0)) "
    "THEN 'attribute-stock' END, "
    "CASE WHEN EXISTS ((SELECT RNCellar, RNObject, Qty FROM Sal.Tbl_ReservedStock WHERE Company = 1 AND Qty "
    "<> 0 EXCEPT SELECT * FROM Sal.Fun_RecomputeReservedStock(1) WHERE Qty <> 0) UNION ALL (SELECT * FROM "
    "Sal.Fun_RecomputeReservedStock(1) WHERE Qty <> 0 EXCEPT SELECT RNCellar, RNObject, Qty FROM "
    "Sal.Tbl_ReservedStock WHERE Company = 1 AND Qty <> 0)) THEN 'reserved-stock' END, "
    "CASE WHEN EXISTS ((SELECT RefCustomer, RefValuta, Amount, RialAmount FROM Sal.Tbl_CustomerBalance WHERE "
    "Company = 1 AND (Amount, RialAmount) <> (0, 0) EXCEPT SELECT RefCustomer, RefValuta, sum(Amount), "
    "sum(RialAmount) FROM Sal.Fun_CreditDocumentShares(1, NULL, false) GROUP BY 1, 2 HAVING (sum(Amount), "
    "sum(RialAmount)) <> (0, 0)) UNION ALL (SELECT RefCustomer, RefValuta, sum(Amount), sum(RialAmount) FROM "
    "Sal.Fun_CreditDocumentShares(1, NULL, false) GROUP BY 1, 2 HAVING (sum(Amount), sum(RialAmount)) <> "
    "(0, 0) EXCEPT SELECT RefCustomer, RefValuta, Amount, RialAmount FROM Sal.Tbl_CustomerBalance WHERE "
    "Company = 1 AND (Amount, RialAmount) <> (0, 0))) THEN 'customer-balances' END)");
// The ledger's kept balances of company 1 as one text, to be the same on both servers.
const QString Balances = QStringLiteral(
    "SELECT coalesce(string_agg(concat_ws(':', FiscalYear, Month, RNMoein, DocumentStateNo, "
    "Debtor::numeric(19,4), "
    "Creditor::numeric(19,4), Lines), ' ' ORDER BY FiscalYear, Month, RNMoein, DocumentStateNo), '') FROM "
    "Acc.Fun_Acc_KeptBalances(1)");
const QString VoucherLines = QStringLiteral(
    "SELECT concat(count(*), ' ', coalesce(sum(Debtor), 0), ' ', coalesce(sum(DRecNo), 0)) FROM "
    "Tbl_Acc_DetailDocumentAccounting");
// The same accounts on both servers (rows every server is given alike).
const QStringList Chart = {
    QStringLiteral("DELETE FROM Main.Tbl_SystemManager WHERE Company = 1"),
    QStringLiteral(
        "INSERT INTO Main.Tbl_SystemManager (Company, AccLenGroup, AccLenTotal, AccLenMoein) VALUES "
        "(1, 1, 2, 4)"),
    QStringLiteral(
        "INSERT INTO Tbl_Acc_DefineGroup (Company, RecNo, CodeGroup, NameGroup, TypeAccount) VALUES "
        "(1, 1, '1', 'دارایی', 0)"),
    QStringLiteral(
        "INSERT INTO Tbl_Acc_DefineTotal (Company, RecNo, RefGroup, CodeTotal, NameTotal) VALUES (1, "
        "1, 1, '11', 'جاری')"),
    QStringLiteral("INSERT INTO Tbl_Acc_DefineMoein (Company, RecNo, RefTotal, CodeMoein, NameMoein, Formal) "
                   "VALUES (1, 10, 1, '1101', 'صندوق', ''), (1, 13, 1, '1104', 'بدهکاران', '{2}')")};

// A voucher of the branch in one transaction: its header (date, state, numbers of the branch's range), then
// two balanced lines of the amount on the cash box and a debtor (keys recNo + 1000 and + 2000); linesFirst
// writes the lines before their header, as the voucher save does.
QString fVoucher(int recNo, const QString &date, int state, const QString &amount, bool linesFirst = false)
{
    const QString head =
        QStringLiteral(
            "INSERT INTO Tbl_Acc_HeadDocumentAccounting (Company, RecNo, FiscalYear, DocumentDate, "
            "DocumentStateNo, DocumentNo, AdvertNo) VALUES (1, %1, '1403/01/01', '%2', %3, %1 - "
            "99000, %1 - 99000)")
            .arg(recNo)
            .arg(date)
            .arg(state);
    const QString lines =
        QStringLiteral(
            "INSERT INTO Tbl_Acc_DetailDocumentAccounting (Company, DRecNo, RefRecNo, Row, RNMoein, "
            "Debtor, Creditor, RNPersona) VALUES (1, %1, %2, 1, 10, %3, 0, 0), (1, %4, %2, 2, 13, 0, "
            "%3, 3)")
            .arg(recNo + 1000)
            .arg(recNo)
            .arg(amount)
            .arg(recNo + 2000);
    return fRunEach(QStringLiteral("branch"),
                    linesFirst ? QStringList{QStringLiteral("SET CONSTRAINTS ALL DEFERRED"), lines, head}
                               : QStringList{head, lines});
}
} // namespace

// Two PostgreSQL servers started by the test itself, set up as the replication README says, each with a
// publication the other subscribes to through the replication functions: master data go from the main
// server to the branch and the branch's documents to the main server, each way once; a held document goes
// when it is released; a receiving server that stopped at once and started again catches up with nothing
// lost or doubled; a change the receiver cannot apply stops the stream until it is skipped.
class tst_TwoServers : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        const QString dbsetup =
            QCoreApplication::applicationDirPath() + QStringLiteral("/../tools/tarvanel-dbsetup");
        QVERIFY(fServers({QStringLiteral("start"), Folder, dbsetup}));
        for (const QString &server : {QStringLiteral("main"), QStringLiteral("branch")}) {
            const int self = server == QLatin1String("main") ? 1 : 0;
            QCOMPARE(fRun(server,
                          QStringLiteral(
                              "INSERT INTO Tbl_Main_DefineCompany (CompanyID, NameCompany, Active) VALUES "
                              "(1, 'یک', 1); INSERT INTO Rep.Tbl_DefineServer (Company, RecNo, ServerCode, "
                              "ServerDes, ServerName, UserName, Active, Self, ServerSource, LowID, HighID, "
                              "LowAdvertNo, HighAdvertNo) VALUES (1, 1, 1, 'مرکزی', '%1', "
                              "'tv_repl', 1, %2, 1, 1, 100000, 1, 1000), (1, 2, 2, 'شعبه', "
                              "'%4', 'tv_repl', 1, %3, 0, 100001, 200000, 1001, 2000)")
                              .arg(TwoServerTest::fAddress(Folder, QStringLiteral("main")))
                              .arg(self)
                              .arg(1 - self)
                              .arg(TwoServerTest::fAddress(Folder, QStringLiteral("branch")))),
                     QString());
        }
        // Each side: its publication, its receiver's slot; then each side subscribes to the other's.
        QCOMPARE(fRun(QStringLiteral("main"),
                      QStringLiteral(
                          "INSERT INTO Rep.Tbl_DefinePublisher (Company, RecNo, PublisherCode, "
                          "PublisherName) VALUES (1, 1, 1, 'اطلاعات پایه'); INSERT INTO "
                          "Rep.Tbl_TablePublisher VALUES (1, 1, 1, 4006), (2, 1, 1, 4001), (3, 1, 1, 4009);"
                          "SELECT Rep.SP_InstallPublisher(1); INSERT INTO Rep.Tbl_ServerReceiver (Company, "
                          "RecNo, ServerCode, DataBaseName, PublisherCode) VALUES (1, 1, 2, 'tarvanel', 1)")),
                 QString());
        QCOMPARE(fRun(QStringLiteral("branch"),
                      QStringLiteral(
                          "INSERT INTO Rep.Tbl_DefinePublisher (Company, RecNo, PublisherCode, "
                          "PublisherName) VALUES (1, 1, 2, 'اسناد'); INSERT INTO Rep.Tbl_TablePublisher "
                          "VALUES (1, 1, 1, 4036), (2, 1, 1, 4037); SELECT Rep.SP_InstallPublisher(1); "
                          "INSERT INTO Rep.Tbl_ServerReceiver (Company, RecNo, ServerCode, DataBaseName, "
                          "PublisherCode) VALUES (1, 1, 1, 'tarvanel', 2)")),
                 QString());
        for (const QString &server : {QStringLiteral("main"), QStringLiteral("branch")})
            QCOMPARE(fRun(server, QStringLiteral("SELECT Rep.SP_OpenReceiver(1)")), QString());
        QCOMPARE(fRun(QStringLiteral("branch"),
                      QStringLiteral(
                          "INSERT INTO Rep.Tbl_ServerSender (Company, RecNo, ServerCode, DataBaseName, "
                          "PublisherCode) VALUES (1, 1, 1, 'tarvanel', 1); SELECT Rep.SP_Subscribe(1)")),
                 QString());
        QCOMPARE(fRun(QStringLiteral("main"),
                      QStringLiteral(
                          "INSERT INTO Rep.Tbl_ServerSender (Company, RecNo, ServerCode, DataBaseName, "
                          "PublisherCode) VALUES (1, 1, 2, 'tarvanel', 2); SELECT Rep.SP_Subscribe(1)")),
                 QString());
    }
    void cleanupTestCase()
    {
        pStopSchedulers();
        for (const QString &server : {QStringLiteral("main"), QStringLiteral("branch")})
            QSqlDatabase::removeDatabase(server);
        QVERIFY(fServers({QStringLiteral("stop"), Folder}));
    }

    // Items made on the main server reach the branch, and the branch's documents of them reach the main
    // server, where the stock of the received rows is kept; nothing comes back the other way. (The units
    // a new company gets are the same on every server.)
    void bothWaysWithoutALoop()
    {
        QCOMPARE(
            fRun(QStringLiteral("main"),
                 QStringLiteral("INSERT INTO Tbl_Clr_DefineCellar (Company, RecNo, "
                                "CodeCellar, NameCellar) VALUES (1, 12, '01', 'انبار شعبه'); INSERT INTO "
                                "Tbl_Clr_DefineObject (Company, RecNo, CodeObject, NameObject, RNScruple) "
                                "VALUES (1, 13, 'C1', 'میز', 101)")),
            QString());
        QCOMPARE(fAwait(QStringLiteral("branch"),
                        QStringLiteral("SELECT NameObject FROM Tbl_Clr_DefineObject WHERE RecNo = 13"),
                        QStringLiteral("میز")),
                 QStringLiteral("میز"));
        QCOMPARE(fDocument(100001, {5, 2}), QString());
        QCOMPARE(fAwait(QStringLiteral("main"), MainDocuments, QStringLiteral("2 7.0000")),
                 QStringLiteral("2 7.0000"));
        QCOMPARE(fValue(QStringLiteral("main"), MainStock), QStringLiteral("7.0000"));
        // A change of the item on the main server reaches the branch once; the document stays once.
        QCOMPARE(
            fRun(QStringLiteral("main"),
                 QStringLiteral("UPDATE Tbl_Clr_DefineObject SET NameObject = 'میز تحریر' WHERE RecNo = 13")),
            QString());
        QCOMPARE(fAwait(QStringLiteral("branch"),
                        QStringLiteral("SELECT string_agg(NameObject, ',') FROM Tbl_Clr_DefineObject"),
                        QStringLiteral("میز تحریر")),
                 QStringLiteral("میز تحریر"));
        QCOMPARE(
            fValue(QStringLiteral("branch"), QStringLiteral("SELECT count(*) FROM Tbl_Clr_DetailDocument")),
            QStringLiteral("2"));
    }

    // A receiver that subscribes with a first copy gets the company's rows already there, and only them.
    void firstCopyTakesTheCompanysRows()
    {
        QCOMPARE(fRun(QStringLiteral("main"),
                      QStringLiteral(
                          "INSERT INTO Tbl_Main_DefineCompany (CompanyID, NameCompany, Active) VALUES "
                          "(2, 'دو', 1); INSERT INTO Tbl_Acc_DefineCostCenter (Company, RecNo, "
                          "CodeCostCenter, NameCostCenter, Active) VALUES (1, 21, '21', 'برش', 1), "
                          "(1, 22, '22', 'رنگ', 1), (2, 23, '23', 'دیگر', 1); INSERT INTO "
                          "Rep.Tbl_DefinePublisher (Company, RecNo, PublisherCode, PublisherName) VALUES "
                          "(1, 3, 3, 'مراکز'); INSERT INTO Rep.Tbl_TablePublisher VALUES (4, 1, 3, 1009); "
                          "SELECT Rep.SP_InstallPublisher(3); INSERT INTO Rep.Tbl_ServerReceiver "
                          "(Company, RecNo, ServerCode, DataBaseName, PublisherCode) VALUES (1, 2, 2, "
                          "'tarvanel', 3)")),
                 QString());
        QCOMPARE(fRun(QStringLiteral("main"), QStringLiteral("SELECT Rep.SP_OpenReceiver(2)")), QString());
        QCOMPARE(
            fRun(QStringLiteral("branch"),
                 QStringLiteral("INSERT INTO Rep.Tbl_ServerSender (Company, RecNo, ServerCode, DataBaseName, "
                                "PublisherCode) VALUES (1, 2, 1, 'tarvanel', 3); SELECT Rep.SP_Subscribe(2, "
                                "true)")),
            QString());
        const QString centres =
            QStringLiteral("SELECT string_agg(concat(Company, ':', CodeCostCenter), ' ' ORDER BY "
                           "RecNo) FROM Tbl_Acc_DefineCostCenter");
        QCOMPARE(fAwait(QStringLiteral("branch"), centres, QStringLiteral("1:21 1:22")),
                 QStringLiteral("1:21 1:22"));
    }

    // A document held back on the branch stays there; its release sends the header and its lines, and the
    // main server's stock moves only then.
    void heldDocumentGoesWhenReleased()
    {
        QCOMPARE(fDocument(100002, {3}, true), QString());
        QCOMPARE(fDocument(100003, {1}), QString());
        QCOMPARE(fAwait(QStringLiteral("main"), MainDocuments, QStringLiteral("3 8.0000")),
                 QStringLiteral("3 8.0000"));
        QCOMPARE(fValue(QStringLiteral("main"),
                        QStringLiteral("SELECT count(*) FROM Tbl_Clr_HeadDocument WHERE RecNo = 100002")),
                 QStringLiteral("0"));
        QCOMPARE(fRun(QStringLiteral("branch"), QStringLiteral("SELECT Rep.SP_SetSendStatus(100002, 0)")),
                 QString());
        QCOMPARE(fAwait(QStringLiteral("main"), MainDocuments, QStringLiteral("4 11.0000")),
                 QStringLiteral("4 11.0000"));
        QCOMPARE(fValue(QStringLiteral("main"), MainStock), QStringLiteral("11.0000"));
        // Held again after it went: the main server lets it go with its stock.
        QCOMPARE(fRun(QStringLiteral("branch"), QStringLiteral("SELECT Rep.SP_SetSendStatus(100002, 2)")),
                 QString());
        QCOMPARE(fAwait(QStringLiteral("main"), MainDocuments, QStringLiteral("3 8.0000")),
                 QStringLiteral("3 8.0000"));
        QCOMPARE(fValue(QStringLiteral("main"), MainStock), QStringLiteral("8.0000"));
    }

    // The comparison of two servers from their data finds a row changed on one side only and a row only
    // one side has (the document held back on the branch), and nothing else.
    void comparisonFindsTheDifferences()
    {
        const auto differences = [](int table) {
            QString error;
            QStringList found;
            for (const RepDifference &d :
                 fCompareTable(QStringLiteral("branch"), QStringLiteral("main"), 1, table, &error))
                found << QStringLiteral("%1 %2").arg(d.key).arg(int(d.side));
            return error.isEmpty() ? found.join(u',') : error;
        };
        QCOMPARE(differences(4009), QString());
        QCOMPARE(
            fRun(QStringLiteral("branch"),
                 QStringLiteral("UPDATE Tbl_Clr_DefineObject SET NameObject = 'صندلی' WHERE RecNo = 13")),
            QString());
        QCOMPARE(differences(4009), QStringLiteral("1|13 3"));
        QCOMPARE(differences(4036), QStringLiteral("1|100002 1"));
        QCOMPARE(
            fRun(QStringLiteral("branch"),
                 QStringLiteral("UPDATE Tbl_Clr_DefineObject SET NameObject = 'میز تحریر' WHERE RecNo = 13")),
            QString());
        QCOMPARE(differences(4009), QString());
    }

    // The main server stops at once, as in a crash, while the branch writes forty documents; once started
    // again it receives every one of them once.
    void receiverKilledCatchesUp()
    {
        QSqlDatabase::removeDatabase(QStringLiteral("main"));
        QVERIFY(fServers({QStringLiteral("kill"), Folder, QStringLiteral("main")}));
        for (int i = 0; i < 40; ++i)
            QCOMPARE(fDocument(100100 + i, {1, 1}), QString());
        QVERIFY(fServers({QStringLiteral("up"), Folder, QStringLiteral("main")}));
        QCOMPARE(fAwait(QStringLiteral("main"), MainDocuments, QStringLiteral("83 88.0000")),
                 QStringLiteral("83 88.0000"));
        QCOMPARE(fValue(QStringLiteral("main"), MainStock), QStringLiteral("88.0000"));
        QCOMPARE(fValue(QStringLiteral("main"),
                        QStringLiteral("SELECT count(DISTINCT RecNo) = count(*) FROM Tbl_Clr_HeadDocument")),
                 QStringLiteral("true"));
    }

    // Disabled, the main server takes nothing and the branch's slot keeps it; enabled again, it takes it.
    void manualSendingAndApplying()
    {
        QCOMPARE(
            fRun(QStringLiteral("main"), QStringLiteral("SELECT Rep.SP_SetSubscriptionEnabled(1, false)")),
            QString());
        QCOMPARE(fAwait(QStringLiteral("branch"),
                        QStringLiteral("SELECT Active FROM Rep.Fun_ReceiverSlots()"),
                        QStringLiteral("false")),
                 QStringLiteral("false"));
        QCOMPARE(fDocument(100300, {4}), QString());
        QTest::qWait(1500);
        QCOMPARE(fValue(QStringLiteral("main"), MainDocuments), QStringLiteral("83 88.0000"));
        QCOMPARE(fValue(QStringLiteral("branch"),
                        QStringLiteral(
                            "SELECT concat(WalStatus, ' ', BytesBehind > 0) FROM Rep.Fun_ReceiverSlots()")),
                 QStringLiteral("reserved t"));
        QCOMPARE(
            fRun(QStringLiteral("main"), QStringLiteral("SELECT Rep.SP_SetSubscriptionEnabled(1, true)")),
            QString());
        QCOMPARE(fAwait(QStringLiteral("main"), MainDocuments, QStringLiteral("84 92.0000")),
                 QStringLiteral("84 92.0000"));
    }

    // A change the main server cannot apply (a row of the branch's key made there by hand) stops the
    // stream, which stays enabled and tries it again; the error and its transaction's LSN are read back, that
    // one transaction is skipped, and the stream goes on with the next.
    void applyErrorIsSkipped()
    {
        QCOMPARE(fRun(QStringLiteral("main"),
                      QStringLiteral(
                          "INSERT INTO Tbl_Clr_HeadDocument (Company, RecNo, DocumentNo, FiscalYear, "
                          "DocumentDate, DayNo, IndexDocument, RNCellar, IndexState) VALUES (1, 100400, "
                          "900, '1403/01/01', '1403/01/05', 900, 1004, 12, 1)")),
                 QString());
        QCOMPARE(fDocument(100400, {6}), QString());
        // The worker tries it again and again; the subscription stays enabled, its error standing.
        QCOMPARE(fAwait(QStringLiteral("main"),
                        QStringLiteral("SELECT count(*) FROM Rep.Fun_ApplyErrors() WHERE RecNo = 1"),
                        QStringLiteral("1")),
                 QStringLiteral("1"));
        QCOMPARE(fValue(QStringLiteral("main"),
                        QStringLiteral("SELECT Enabled FROM Rep.Fun_SubscriptionState() WHERE RecNo = 1")),
                 QStringLiteral("true"));
        const QString lsn = fAwait(QStringLiteral("main"),
                                   QStringLiteral("SELECT FinishLsn IS NOT NULL FROM Rep.Fun_ApplyErrors()"),
                                   QStringLiteral("true"));
        QCOMPARE(lsn, QStringLiteral("true"));
        const QString message =
            fValue(QStringLiteral("main"), QStringLiteral("SELECT Message FROM Rep.Fun_ApplyErrors()"));
        QVERIFY2(!message.isEmpty() && !message.startsWith(u'<'), qPrintable(message));
        QCOMPARE(fValue(QStringLiteral("main"),
                        QStringLiteral("SELECT ApplyErrors > 0 FROM Rep.Fun_SubscriptionState()")),
                 QStringLiteral("true"));
        QCOMPARE(fRun(QStringLiteral("main"),
                      QStringLiteral("SELECT Rep.SP_SkipApplyError(1, (SELECT FinishLsn::pg_lsn FROM "
                                     "Rep.Fun_ApplyErrors()))")),
                 QString());
        QCOMPARE(fDocument(100401, {1}), QString());
        QCOMPARE(fAwait(QStringLiteral("main"), MainDocuments, QStringLiteral("85 93.0000")),
                 QStringLiteral("85 93.0000"));
        QCOMPARE(fValue(QStringLiteral("main"), QStringLiteral("SELECT count(*) FROM Rep.Fun_ApplyErrors()")),
                 QStringLiteral("0"));
        QCOMPARE(
            fValue(QStringLiteral("main"), QStringLiteral("SELECT DocumentNo FROM Tbl_Clr_HeadDocument WHERE "
                                                          "RecNo = 100400")),
            QStringLiteral("900"));
    }

    // The branch's cost centres go to the main server in files: its offline receiver's slot cut into
    // batches, a file signed with the key both administrators type and applied whole on the main server,
    // each change once however often its file is loaded; a changed file, a change of another company and a
    // sender the main server takes live are refused whole.
    void offlineBatches()
    {
        // One statement at a time: the driver reports only the first statement of a text.
        for (const QString &step :
             {QStringLiteral(
                  "INSERT INTO Rep.Tbl_DefinePublisher (Company, RecNo, PublisherCode, PublisherName) "
                  "VALUES (1, 2, 3, 'مراکز')"),
              QStringLiteral("INSERT INTO Rep.Tbl_TablePublisher VALUES (3, 1, 2, 1009)"),
              QStringLiteral("SELECT Rep.SP_InstallPublisher(2)"),
              QStringLiteral("INSERT INTO Rep.Tbl_ServerReceiver (Company, RecNo, ServerCode, DataBaseName, "
                             "PublisherCode, Offline) VALUES (1, 2, 1, 'tarvanel', 3, 1)"),
              QStringLiteral("SELECT Rep.SP_OpenReceiver(2)")})
            QCOMPARE(fRun(QStringLiteral("branch"), step), QString());
        QCOMPARE(
            fRun(QStringLiteral("main"),
                 QStringLiteral("INSERT INTO Rep.Tbl_ServerSender (Company, RecNo, ServerCode, DataBaseName, "
                                "PublisherCode) VALUES (1, 2, 2, 'tarvanel', 3)")),
            QString());
        const QString today = QStringLiteral("'1405/10/10'");
        QVERIFY(fValue(QStringLiteral("branch"), QStringLiteral("SELECT Rep.SP_MakeBatch(2, %1)").arg(today))
                    .contains(QStringLiteral("تراکنشی برای ایجاد بچ وجود ندارد.")));
        QCOMPARE(fRun(QStringLiteral("branch"),
                      QStringLiteral("INSERT INTO Tbl_Acc_DefineCostCenter (Company, RecNo, CodeCostCenter, "
                                     "NameCostCenter) VALUES (1, 100001, '11', 'تولید'), (1, 100002, '12', "
                                     "'فروش''ها')")),
                 QString());
        QCOMPARE(fRun(QStringLiteral("branch"),
                      QStringLiteral("UPDATE Tbl_Acc_DefineCostCenter SET NameCostCenter = 'تولید یک' WHERE "
                                     "RecNo = 100001")),
                 QString());
        QVERIFY(fValue(QStringLiteral("branch"), QStringLiteral("SELECT Rep.SP_MakeBatch(2, %1)").arg(today))
                    .toInt() > 0);
        QVERIFY(fValue(QStringLiteral("branch"), QStringLiteral("SELECT Rep.SP_MakeBatch(2, %1)").arg(today))
                    .contains(QStringLiteral("تراکنشی برای ایجاد بچ وجود ندارد.")));
        // A live receiver gets no batches.
        QVERIFY(fValue(QStringLiteral("branch"), QStringLiteral("SELECT Rep.SP_MakeBatch(1, %1)").arg(today))
                    .contains(QStringLiteral("نه با بچ")));
        const QByteArray first =
            fValue(QStringLiteral("branch"), QStringLiteral("SELECT Rep.Fun_BatchFile(2, 1, 1)::text"))
                .toUtf8();
        const QByteArray file = fSignedBatchFile(first, BatchKey);

        // Refused before the server reads it: another key, a changed byte.
        QString error;
        QVERIFY(fVerifiedBatchContent(file, QStringLiteral("کلید دیگر 1405"), &error).isEmpty());
        QByteArray forged = file;
        forged.replace("\"11\"", "\"19\"");
        QVERIFY(forged != file);
        QVERIFY(fVerifiedBatchContent(forged, BatchKey, &error).isEmpty());
        // Signed with the right key, a row of another company is refused whole by the server.
        QByteArray otherCompany = first;
        otherCompany.replace("\"company\": \"1\"", "\"company\": \"2\"");
        QVERIFY(otherCompany != first);
        const QString apply = QStringLiteral("SELECT Rep.SP_ApplyBatch(2, ?::jsonb, %1)").arg(today);
        QVERIFY(fBoundValue(QStringLiteral("main"), apply,
                            QString::fromUtf8(fVerifiedBatchContent(fSignedBatchFile(otherCompany, BatchKey),
                                                                    BatchKey, &error)))
                    .contains(QStringLiteral("ردیف نادرست")));
        QCOMPARE(fRun(QStringLiteral("main"), QStringLiteral("SELECT Rep.SP_EndBatchApply()")), QString());
        QCOMPARE(fValue(QStringLiteral("main"), CostCentres), QString());
        // A sender the main server takes live is not fed by files.
        QVERIFY(fBoundValue(QStringLiteral("main"),
                            QStringLiteral("SELECT Rep.SP_ApplyBatch(1, ?::jsonb, %1)").arg(today),
                            QString::fromUtf8(first))
                    .contains(QStringLiteral("نه با بچ")));

        const QString content = QString::fromUtf8(fVerifiedBatchContent(file, BatchKey, &error));
        QCOMPARE(fBoundValue(QStringLiteral("main"), apply, content), QStringLiteral("3"));
        QCOMPARE(fRun(QStringLiteral("main"), QStringLiteral("SELECT Rep.SP_EndBatchApply()")), QString());
        QCOMPARE(fValue(QStringLiteral("main"), CostCentres), QStringLiteral("11 تولید یک, 12 فروش'ها"));
        QCOMPARE(fBoundValue(QStringLiteral("main"), apply, content), QStringLiteral("0"));
        QCOMPARE(fRun(QStringLiteral("main"), QStringLiteral("SELECT Rep.SP_EndBatchApply()")), QString());

        // The next batch, written with the first into one file: only what is new is applied.
        QCOMPARE(fRun(QStringLiteral("branch"),
                      QStringLiteral("DELETE FROM Tbl_Acc_DefineCostCenter WHERE RecNo = 100002")),
                 QString());
        QVERIFY(fValue(QStringLiteral("branch"), QStringLiteral("SELECT Rep.SP_MakeBatch(2, %1)").arg(today))
                    .toInt() > 0);
        const QByteArray both =
            fValue(QStringLiteral("branch"), QStringLiteral("SELECT Rep.Fun_BatchFile(2, 1, 2)::text"))
                .toUtf8();
        QCOMPARE(fBoundValue(QStringLiteral("main"), apply, QString::fromUtf8(both)), QStringLiteral("1"));
        QCOMPARE(fRun(QStringLiteral("main"), QStringLiteral("SELECT Rep.SP_EndBatchApply()")), QString());
        QCOMPARE(fValue(QStringLiteral("main"), CostCentres), QStringLiteral("11 تولید یک"));
        QCOMPARE(
            fValue(QStringLiteral("main"), QStringLiteral("SELECT string_agg(Ranking::text, ' ' ORDER BY "
                                                          "Ranking) FROM Rep.Tbl_BatchSender")),
            QStringLiteral("1 2"));
        QCOMPARE(
            fValue(QStringLiteral("branch"), QStringLiteral("SELECT string_agg(Ranking::text, ' ' ORDER BY "
                                                            "Ranking) FROM Rep.Tbl_BatchReceiver")),
            QStringLiteral("1 2"));
    }

    // The windows at the two ends: the branch's administrator cuts a batch and writes its file, the main
    // server's loads it with the key they share; with another key nothing is applied.
    void windowsCarryABatch()
    {
        ScriptedResponder::start();
        pSetRightsLookup([](int, int, int) { return true; });
        Session.CompanyCode = 1;
        Session.TodaySolar = QStringLiteral("1405/10/11");
        const auto useServer = [](const QString &server) {
            ConnectionTarget target;
            target.ServerName = Folder + u'/' + server + QStringLiteral("/sock");
            target.DataBaseName = QStringLiteral("tarvanel");
            target.UserName = QStringLiteral("tarvanel_install");
            return fOpenConnection(Connection::Main, target);
        };
        QCOMPARE(fRun(QStringLiteral("branch"),
                      QStringLiteral("INSERT INTO Tbl_Acc_DefineCostCenter (Company, RecNo, CodeCostCenter, "
                                     "NameCostCenter) VALUES (1, 100003, '13', 'اداری')")),
                 QString());
        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("Patch_2_3.tvb"));
        QCOMPARE(useServer(QStringLiteral("branch")), QString());
        {
            TForm_Rep_BatchReceiver sending;
            QCOMPARE(sending.ADO_Servers.recordCount(), 1); // only the offline receiver
            QVERIFY2(sending.fMakeBatch(), qPrintable(ScriptedResponder::shownTexts().join(u'|')));
            QCOMPARE(sending.ADO_Batches.value(QStringLiteral("Ranking")).toInt(), 3);
            QVERIFY(sending.fWriteFile(path, false, BatchKey));
        }
        QCOMPARE(useServer(QStringLiteral("main")), QString());
        TForm_Rep_BatchSender receiving;
        QVERIFY(receiving.ADO_Servers.locate({QStringLiteral("RecNo")}, {2}));
        ScriptedResponder::clear();
        QVERIFY(!receiving.fLoadFile(path, QStringLiteral("کلید دیگر 1405")));
        QVERIFY(ScriptedResponder::shownTexts().join(u'|').contains(QStringLiteral("امضای فایل بچ")));
        QCOMPARE(fValue(QStringLiteral("main"), CostCentres), QStringLiteral("11 تولید یک"));
        QVERIFY2(receiving.fLoadFile(path, BatchKey), qPrintable(ScriptedResponder::shownTexts().join(u'|')));
        QCOMPARE(fValue(QStringLiteral("main"), CostCentres), QStringLiteral("11 تولید یک, 13 اداری"));
        QCOMPARE(receiving.ADO_Batches.recordCount(), 3);
        pRemoveConnection(Connection::Main);
        ScriptedResponder::stop();
    }

    // The comparison mends what it finds: the branch's cost centres made the same as the main server's, a
    // row changed there updated, a row only there deleted, a row it lacks inserted, in one transaction.
    void comparisonMendsTheOtherServer()
    {
        for (const QString &step :
             {QStringLiteral(
                  "UPDATE Tbl_Acc_DefineCostCenter SET NameCostCenter = 'تولید دو' WHERE RecNo = 100001"),
              QStringLiteral("DELETE FROM Tbl_Acc_DefineCostCenter WHERE RecNo = 100003"),
              QStringLiteral(
                  "INSERT INTO Tbl_Acc_DefineCostCenter (Company, RecNo, CodeCostCenter, NameCostCenter) "
                  "VALUES (1, 100015, '15', 'زائد')")})
            QCOMPARE(fRun(QStringLiteral("branch"), step), QString());
        QString error;
        const QList<RepDifference> found =
            fCompareTable(QStringLiteral("main"), QStringLiteral("branch"), 1, 1009, &error);
        QCOMPARE(error, QString());
        QCOMPARE(found.size(), 3);
        QMap<QString, QString> refused;
        QCOMPARE(fMendTables(QStringLiteral("main"), QStringLiteral("branch"), 1, {{1009, found}}, &refused,
                             &error),
                 3);
        QCOMPARE(error, QString());
        QCOMPARE(refused, (QMap<QString, QString>{}));
        QCOMPARE(fValue(QStringLiteral("branch"), CostCentres), fValue(QStringLiteral("main"), CostCentres));
        QCOMPARE(fCompareTable(QStringLiteral("main"), QStringLiteral("branch"), 1, 1009, &error).size(), 0);
        // A mending row of another company is refused whole.
        QCOMPARE(fRun(QStringLiteral("branch"),
                      QStringLiteral("UPDATE Tbl_Acc_DefineCostCenter SET NameCostCenter = 'اداری دو' WHERE "
                                     "RecNo = 100003")),
                 QString());
        QVERIFY(fBoundValue(
                    QStringLiteral("branch"),
                    QStringLiteral("SELECT Refusal FROM Rep.SP_MendRows(1, ?::jsonb)"),
                    QStringLiteral("[{\"table\": 1009, \"kind\": \"U\", \"new\": {\"company\": 1, "
                                   "\"recno\": 100003, \"namecostcenter\": \"اداری\"}}, {\"table\": "
                                   "1009, \"kind\": \"I\", \"new\": {\"company\": 2, \"recno\": 100016}}]"))
                    .contains(QStringLiteral("ردیف نادرست")));
        // A change that names no kind is no change at all: refused, not taken for a deletion.
        QVERIFY(
            fBoundValue(QStringLiteral("branch"),
                        QStringLiteral("SELECT Refusal FROM Rep.SP_MendRows(1, ?::jsonb)"),
                        QStringLiteral("[{\"table\": 1009, \"old\": {\"company\": 1, \"recno\": 100003}}]"))
                .contains(QStringLiteral("ردیف نادرست")));
        QVERIFY(fValue(QStringLiteral("branch"), CostCentres).contains(QStringLiteral("اداری دو")));
    }

    // Projects go both ways through pglogical: each server's own reach the other once and nothing comes
    // back; of two changes of one row made while the servers were apart the later wins on both; another
    // company's rows stay. A table a one-way publication sends, or held documents, cannot be two-way; the
    // replication role and users cannot reach pglogical's own functions.
    void twoWayTableGoesBothWaysOnce()
    {
        const QString main = QStringLiteral("main"), branch = QStringLiteral("branch");
        for (const QString &server : {main, branch}) {
            const int other = server == main ? 2 : 1;
            QCOMPARE(fRun(server, QStringLiteral("INSERT INTO Rep.Tbl_DefinePublisher (Company, RecNo, "
                                                 "PublisherCode, PublisherName, TwoWay) VALUES (1, 9, 9, "
                                                 "'پروژه ها', 1); INSERT INTO Rep.Tbl_TablePublisher VALUES "
                                                 "(91, 1, 9, 1016); SELECT Rep.SP_InstallPublisher(9); "
                                                 "INSERT INTO Rep.Tbl_ServerReceiver (Company, RecNo, "
                                                 "ServerCode, DataBaseName, PublisherCode) VALUES (1, 9, %1, "
                                                 "'tarvanel', 9)")
                                      .arg(other)),
                     QString());
            QCOMPARE(fRun(server, QStringLiteral("SELECT Rep.SP_OpenReceiver(9)")), QString());
        }
        for (const QString &server : {main, branch})
            QCOMPARE(
                fRun(server, QStringLiteral("INSERT INTO Rep.Tbl_ServerSender (Company, RecNo, ServerCode, "
                                            "DataBaseName, PublisherCode, TwoWay) VALUES (1, 9, %1, "
                                            "'tarvanel', 9, 1); SELECT Rep.SP_Subscribe(9)")
                                 .arg(server == main ? 2 : 1)),
                QString());
        // A pglogical subscription takes changes from when its worker has made its slot on the other side.
        const QString status =
            QStringLiteral("SELECT Status FROM Rep.Fun_SubscriptionState() WHERE RecNo = 9");
        for (const QString &server : {main, branch})
            QCOMPARE(fAwait(server, status, QStringLiteral("replicating")), QStringLiteral("replicating"));
        const QString projects = QStringLiteral("SELECT string_agg(concat(RecNo, ' ', NameProject), ', ' "
                                                "ORDER BY RecNo) FROM Tbl_Acc_DefineProject");
        QCOMPARE(fRun(main, QStringLiteral("INSERT INTO Tbl_Acc_DefineProject VALUES (1, 31, '31', 'سد'), "
                                           "(2, 32, '32', 'دیگر')")),
                 QString());
        QCOMPARE(
            fRun(branch, QStringLiteral("INSERT INTO Tbl_Acc_DefineProject VALUES (1, 100031, '131', 'پل')")),
            QString());
        const QString both = QStringLiteral("31 سد, 100031 پل");
        QCOMPARE(fAwait(branch, projects, both), both);
        QCOMPARE(
            fAwait(main, projects, both + QStringLiteral(", 32 دیگر")).remove(QStringLiteral(", 32 دیگر")),
            both);
        // Apart, each server changes project 31; the branch's change is the later one.
        for (const QString &server : {main, branch})
            QCOMPARE(fRun(server, QStringLiteral("SELECT Rep.SP_SetSubscriptionEnabled(9, false)")),
                     QString());
        QCOMPARE(fRun(main, QStringLiteral("UPDATE Tbl_Acc_DefineProject SET NameProject = 'سد اصلی' WHERE "
                                           "RecNo = 31")),
                 QString());
        QTest::qWait(50);
        QCOMPARE(fRun(branch, QStringLiteral("UPDATE Tbl_Acc_DefineProject SET NameProject = 'سد شعبه' WHERE "
                                             "RecNo = 31")),
                 QString());
        for (const QString &server : {main, branch})
            QCOMPARE(fRun(server, QStringLiteral("SELECT Rep.SP_SetSubscriptionEnabled(9, true)")),
                     QString());
        const QString name31 =
            QStringLiteral("SELECT NameProject FROM Tbl_Acc_DefineProject WHERE RecNo = 31");
        QCOMPARE(fAwait(main, name31, QStringLiteral("سد شعبه")), QStringLiteral("سد شعبه"));
        QCOMPARE(fAwait(branch, name31, QStringLiteral("سد شعبه")), QStringLiteral("سد شعبه"));
        // Nothing goes round: once both sides are level, no row is written again (a write gives it a new
        // xmin).
        const QString writes = QStringLiteral(
            "SELECT string_agg(xmin::text, ',' ORDER BY Company, RecNo) FROM Tbl_Acc_DefineProject");
        QTest::qWait(1500);
        const QString mainWrites = fValue(main, writes), branchWrites = fValue(branch, writes);
        QTest::qWait(1500);
        QCOMPARE(fValue(main, writes), mainWrites);
        QCOMPARE(fValue(branch, writes), branchWrites);

        // One statement at a time: the driver reports only the first statement of a text.
        for (const QString &step :
             {QStringLiteral(
                  "INSERT INTO Rep.Tbl_DefinePublisher (Company, RecNo, PublisherCode, PublisherName, "
                  "TwoWay) VALUES (1, 10, 10, 'واحدها دوطرفه', 1), (1, 11, 11, 'اسناد دوطرفه', 1)"),
              QStringLiteral(
                  "INSERT INTO Rep.Tbl_TablePublisher VALUES (101, 1, 10, 4006), (111, 1, 11, 4036)")})
            QCOMPARE(fRun(main, step), QString());
        QVERIFY(fRun(main, QStringLiteral("SELECT Rep.SP_InstallPublisher(10)"))
                    .contains(QStringLiteral("نمی تواند هم یک طرفه و هم دوطرفه")));
        QVERIFY(fRun(main, QStringLiteral("SELECT Rep.SP_InstallPublisher(11)"))
                    .contains(QStringLiteral("را نمی توان دوطرفه منتشر کرد")));
        QCOMPARE(fRun(main, QStringLiteral("SET ROLE tarvanel_user")), QString());
        QVERIFY(fRun(main, QStringLiteral("SELECT Rep.SP_InstallReplicationSet('tv_x', "
                                          "ARRAY['tbl_acc_defineproject'::regclass], ARRAY[''])"))
                    .contains(QStringLiteral("permission denied")));
        QCOMPARE(fRun(main, QStringLiteral("RESET ROLE")), QString());
        {
            QSqlDatabase repl = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), QStringLiteral("repl"));
            repl.setHostName(Folder + QStringLiteral("/main/sock"));
            repl.setUserName(QStringLiteral("tv_repl"));
            repl.setPassword(QStringLiteral("Repl pass 1!"));
            repl.setDatabaseName(QStringLiteral("tarvanel"));
            QVERIFY2(repl.open(), qPrintable(repl.lastError().text()));
            QSqlQuery q(repl);
            QVERIFY(!q.exec(QStringLiteral("SELECT pglogical.create_subscription('tv_x', 'dbname=tarvanel', "
                                           "'{tv_c1_p9}')")));
            QVERIFY2(q.lastError().databaseText().contains(QStringLiteral("permission denied")),
                     qPrintable(q.lastError().databaseText()));
        }
        QSqlDatabase::removeDatabase(QStringLiteral("repl"));
        // A project the branch cannot take stops its worker until that one transaction is skipped.
        for (const QString &step : {QStringLiteral("ALTER TABLE Tbl_Acc_DefineProject ADD CONSTRAINT "
                                                   "CK_Test_NoBad CHECK (NameProject <> 'بد')")})
            QCOMPARE(fRun(branch, step), QString());
        QCOMPARE(fRun(main, QStringLiteral("INSERT INTO Tbl_Acc_DefineProject VALUES (1, 36, '36', 'بد')")),
                 QString());
        const QString failed = QStringLiteral("SELECT FinishLsn FROM Rep.Fun_ApplyErrors() WHERE RecNo = 9");
        QString lsn;
        for (int i = 0; i < 300 && lsn.isEmpty(); ++i, QTest::qWait(100))
            lsn = fValue(branch, failed);
        QVERIFY2(lsn.contains(u'/'), qPrintable(lsn));
        QVERIFY(fValue(branch, QStringLiteral("SELECT Message FROM Rep.Fun_ApplyErrors() WHERE RecNo = 9"))
                    .contains(QStringLiteral("ck_test_nobad")));
        QCOMPARE(fRun(main, QStringLiteral("INSERT INTO Tbl_Acc_DefineProject VALUES (1, 37, '37', 'خوب')")),
                 QString());
        QCOMPARE(fRun(branch, QStringLiteral("SELECT Rep.SP_SkipApplyError(9, '%1')").arg(lsn)), QString());
        const QString name37 =
            QStringLiteral("SELECT NameProject FROM Tbl_Acc_DefineProject WHERE RecNo = 37");
        QCOMPARE(fAwait(branch, name37, QStringLiteral("خوب")), QStringLiteral("خوب"));
        QCOMPARE(
            fValue(branch, QStringLiteral("SELECT count(*) FROM Tbl_Acc_DefineProject WHERE RecNo = 36")),
            QStringLiteral("0"));
        // Unsubscribed, the branch's next project stays there.
        QCOMPARE(fRun(main, QStringLiteral("SELECT Rep.SP_Unsubscribe(9)")), QString());
        QCOMPARE(fRun(branch,
                      QStringLiteral("INSERT INTO Tbl_Acc_DefineProject VALUES (1, 100033, '133', 'تونل')")),
                 QString());
        QTest::qWait(1500);
        QCOMPARE(
            fValue(main, QStringLiteral("SELECT count(*) FROM Tbl_Acc_DefineProject WHERE RecNo = 100033")),
            QStringLiteral("0"));
    }

    // The kept figures of what the main server receives stay equal to their recompute from the documents,
    // on both servers, after each kind of received change: vouchers taken by a first copy of tables that
    // already hold rows, new vouchers (their lines before or after their header), a header moved to another
    // month and state, a line changed, a voucher deleted; warehouse rows with an attribute. The balance
    // tables themselves are never published: each server keeps its own.
    void keptFiguresOfReceivedDocuments()
    {
        const QString main = QStringLiteral("main"), branch = QStringLiteral("branch");
        // The branch's copy of the main server's cost centres stands at the rows the main server took from
        // the branch's batches, which come back to it (the cost centres go both ways, one way by files): it
        // is given up here, as an administrator would.
        QCOMPARE(fRun(branch, QStringLiteral("SELECT Rep.SP_Unsubscribe(2)")), QString());
        for (const QString &server : {main, branch})
            QCOMPARE(fRunEach(server, Chart), QString());
        QCOMPARE(fVoucher(100501, QStringLiteral("1403/02/05"), 1, QStringLiteral("1000.25")), QString());
        QCOMPARE(fVoucher(100502, QStringLiteral("1403/03/01"), 2, QStringLiteral("70")), QString());
        for (const QString &step :
             {QStringLiteral(
                  "INSERT INTO Rep.Tbl_DefinePublisher (Company, RecNo, PublisherCode, PublisherName) "
                  "VALUES (1, 4, 4, 'اسناد مالی')"),
              QStringLiteral("INSERT INTO Rep.Tbl_TablePublisher VALUES (41, 1, 4, 1021), (42, 1, 4, 1023)"),
              QStringLiteral("SELECT Rep.SP_InstallPublisher(4)"),
              QStringLiteral("INSERT INTO Rep.Tbl_ServerReceiver (Company, RecNo, ServerCode, DataBaseName, "
                             "PublisherCode) VALUES (1, 4, 1, 'tarvanel', 4)"),
              QStringLiteral("SELECT Rep.SP_OpenReceiver(4)")})
            QCOMPARE(fRun(branch, step), QString());
        QCOMPARE(fValue(branch,
                        QStringLiteral("SELECT pubtruncate FROM pg_publication WHERE pubname = 'tv_c1_p4'")),
                 QStringLiteral("false"));
        QCOMPARE(fRun(main, QStringLiteral("INSERT INTO Rep.Tbl_ServerSender (Company, RecNo, ServerCode, "
                                           "DataBaseName, PublisherCode) VALUES (1, 4, 2, 'tarvanel', 4)")),
                 QString());
        QCOMPARE(fRun(main, QStringLiteral("SELECT Rep.SP_Subscribe(4, true)")), QString());
        const auto level = [&](const QString &what) {
            const QString lines = fValue(branch, VoucherLines);
            QCOMPARE(fAwait(main, VoucherLines, lines), lines);
            // A first copy takes the lines and the headers in transactions of their own: the balances of
            // lines whose header has not come yet stand apart until it comes.
            const QString balances = fValue(branch, Balances);
            QVERIFY2(fAwait(main, Balances, balances) == balances, qPrintable(what));
            QCOMPARE(fValue(main, Drift), QString());
            QCOMPARE(fValue(branch, Drift), QString());
        };
        level(QStringLiteral("first copy"));
        QVERIFY(fValue(main, Balances).contains(QStringLiteral("1000.2500")));
        QCOMPARE(fVoucher(100503, QStringLiteral("1403/02/09"), 1, QStringLiteral("5.5")), QString());
        QCOMPARE(fVoucher(100504, QStringLiteral("1403/02/10"), 1, QStringLiteral("8"), true), QString());
        level(QStringLiteral("new vouchers"));
        QCOMPARE(fRun(branch, QStringLiteral("UPDATE Tbl_Acc_HeadDocumentAccounting SET DocumentDate = "
                                             "'1403/04/02', DocumentStateNo = 2 WHERE RecNo = 100501")),
                 QString());
        QCOMPARE(
            fRunEach(branch, {QStringLiteral("UPDATE Tbl_Acc_DetailDocumentAccounting SET Debtor = Debtor "
                                             "+ 1, RNMoein = 13 WHERE DRecNo = 101503"),
                              QStringLiteral("UPDATE Tbl_Acc_DetailDocumentAccounting SET Creditor = "
                                             "Creditor + 1 WHERE DRecNo = 102503")}),
            QString());
        // Seen on the main server only once the header's change arrived (nothing else moves the lines).
        const QString moved =
            QStringLiteral("SELECT DocumentDate FROM Tbl_Acc_HeadDocumentAccounting WHERE RecNo = 100501");
        QCOMPARE(fAwait(main, moved, QStringLiteral("1403/04/02")), QStringLiteral("1403/04/02"));
        level(QStringLiteral("header and line changed"));
        QCOMPARE(
            fRunEach(branch, {QStringLiteral("DELETE FROM Tbl_Acc_DetailDocumentAccounting WHERE RefRecNo "
                                             "= 100502"),
                              QStringLiteral("DELETE FROM Tbl_Acc_HeadDocumentAccounting WHERE RecNo = "
                                             "100502")}),
            QString());
        level(QStringLiteral("voucher deleted"));
        QVERIFY(!fValue(main, Balances).contains(QStringLiteral("1403/03")));
        // Warehouse rows with an attribute, and one that takes it off again.
        QCOMPARE(fDocument(100510, {4, 6}), QString());
        QCOMPARE(
            fRunEach(branch, {QStringLiteral("UPDATE Tbl_Clr_DetailDocument SET SerialObject = 'آبی' "
                                             "WHERE RefRecNo = 100510"),
                              QStringLiteral("UPDATE Tbl_Clr_DetailDocument SET SerialObject = NULL WHERE "
                                             "DRecNo = 1005101")}),
            QString());
        const QString attribute = QStringLiteral(
            "SELECT coalesce(sum(Qty), 0)::text FROM Clr.Tbl_SpecialStock WHERE SerialObject = 'آبی'");
        QCOMPARE(fAwait(main, attribute, QStringLiteral("4.0000")), QStringLiteral("4.0000"));
        QCOMPARE(fValue(main, Drift), QString());
        // The apply fired nothing else: no rule of the voucher's (the sender checked it) and no balance
        // was counted twice (the statement triggers stay the local writers').
        QCOMPARE(fValue(main, QStringLiteral("SELECT count(*) FROM pg_trigger t JOIN pg_proc p ON p.oid = "
                                             "t.tgfoid WHERE t.tgenabled = 'A' AND p.pronamespace <> "
                                             "'pglogical'::regnamespace")),
                 QStringLiteral("0"));
    }

    // The sending server stops at once, as in a crash, while the main server goes on writing master data;
    // started again, the branch writes documents: both streams go on by themselves (nothing is enabled by
    // hand) and each side ends with the other's rows, once, and kept figures equal to their recompute.
    void senderKilledStreamsResume()
    {
        const QString main = QStringLiteral("main"), branch = QStringLiteral("branch");
        // The main server takes the branch's projects again, so that the two-way table goes both ways.
        QCOMPARE(fRun(main, QStringLiteral("SELECT Rep.SP_Subscribe(9)")), QString());
        QCOMPARE(fAwait(main, QStringLiteral("SELECT Status FROM Rep.Fun_SubscriptionState() WHERE RecNo = 9"),
                        QStringLiteral("replicating")),
                 QStringLiteral("replicating"));
        for (const QString &server : {main, branch})
            pStartScheduler(server);
        QSqlDatabase::removeDatabase(branch);
        QVERIFY(fServers({QStringLiteral("kill"), Folder, branch}));
        QCOMPARE(
            fRunEach(main, {QStringLiteral("INSERT INTO Tbl_Clr_DefineObject (Company, RecNo, CodeObject, "
                                           "NameObject, RNScruple) VALUES (1, 14, 'C2', 'صندلی', 101)"),
                            QStringLiteral("INSERT INTO Tbl_Acc_DefineProject VALUES (1, 41, '41', 'راه')")}),
            QString());
        QTest::qWait(700); // a retry or two of the main server's worker against the stopped branch
        QVERIFY(fServers({QStringLiteral("up"), Folder, branch}));
        QCOMPARE(fTwoWayCatchesUp(QStringLiteral("a crash of the branch"), 43), QString());
        pStartScheduler(branch);
        const QString before = fValue(main, NewDocuments);
        QCOMPARE(fDocument(100520, {2}), QString());
        QCOMPARE(fVoucher(100521, QStringLiteral("1403/05/01"), 1, QStringLiteral("12")), QString());
        const QString documents = fValue(branch, NewDocuments);
        QVERIFY(documents != before);
        QCOMPARE(fAwait(main, NewDocuments, documents), documents);
        QCOMPARE(fAwait(branch,
                        QStringLiteral("SELECT NameObject FROM Tbl_Clr_DefineObject WHERE RecNo = 14"),
                        QStringLiteral("صندلی")),
                 QStringLiteral("صندلی"));
        const QString lines = fValue(branch, VoucherLines);
        QCOMPARE(fAwait(main, VoucherLines, lines), lines);
        // The branch's two-way subscription (pglogical's) takes the main server's projects again too.
        QCOMPARE(fAwait(branch,
                        QStringLiteral("SELECT NameProject FROM Tbl_Acc_DefineProject WHERE RecNo = 41"),
                        QStringLiteral("راه")),
                 QStringLiteral("راه"));
        for (const QString &server : {main, branch}) {
            QCOMPARE(fValue(server, Drift), QString());
            QCOMPARE(
                fValue(server, QStringLiteral("SELECT bool_and(Enabled) FROM Rep.Fun_SubscriptionState() "
                                              "WHERE RecNo IN (1, 4)")),
                QStringLiteral("true"));
            QCOMPARE(fValue(server, QStringLiteral("SELECT count(*) FROM Rep.Fun_ApplyErrors()")),
                     QStringLiteral("0"));
        }
        QCOMPARE(
            fValue(main, QStringLiteral("SELECT count(DISTINCT RecNo) = count(*) FROM Tbl_Clr_HeadDocument")),
            QStringLiteral("true"));
    }

    // The link between the servers is cut (each refuses the other's replication role and drops its
    // connections) while both write; nothing arrives and no error of a change is shown; the link back,
    // both streams go on by themselves and end level.
    void cutLinkStreamsResume()
    {
        const QString main = QStringLiteral("main"), branch = QStringLiteral("branch");
        QVERIFY(fServers({QStringLiteral("cut"), Folder}));
        const QString before = fValue(main, NewDocuments);
        QCOMPARE(fDocument(100530, {3, 1}), QString());
        QCOMPARE(fVoucher(100531, QStringLiteral("1403/05/03"), 1, QStringLiteral("40")), QString());
        QCOMPARE(fRunEach(main,
                          {QStringLiteral("UPDATE Tbl_Clr_DefineObject SET NameObject = 'صندلی گردان' "
                                          "WHERE RecNo = 14"),
                           QStringLiteral("INSERT INTO Tbl_Acc_DefineProject VALUES (1, 42, '42', 'بندر')")}),
                 QString());
        QTest::qWait(1000);
        QCOMPARE(fValue(main, NewDocuments), before);
        for (const QString &server : {main, branch}) {
            QCOMPARE(fValue(server, QStringLiteral("SELECT count(*) FROM Rep.Fun_ApplyErrors()")),
                     QStringLiteral("0"));
            QCOMPARE(
                fValue(server, QStringLiteral("SELECT bool_and(Enabled) FROM Rep.Fun_SubscriptionState() "
                                              "WHERE RecNo IN (1, 4)")),
                QStringLiteral("true"));
        }
        QVERIFY(fServers({QStringLiteral("join"), Folder}));
        QCOMPARE(fTwoWayCatchesUp(QStringLiteral("a cut link"), 44), QString());
        const QString documents = fValue(branch, NewDocuments);
        QCOMPARE(fAwait(main, NewDocuments, documents), documents);
        const QString lines = fValue(branch, VoucherLines);
        QCOMPARE(fAwait(main, VoucherLines, lines), lines);
        QCOMPARE(fAwait(branch,
                        QStringLiteral("SELECT NameObject FROM Tbl_Clr_DefineObject WHERE RecNo = 14"),
                        QStringLiteral("صندلی گردان")),
                 QStringLiteral("صندلی گردان"));
        QCOMPARE(fAwait(branch,
                        QStringLiteral("SELECT NameProject FROM Tbl_Acc_DefineProject WHERE RecNo = 42"),
                        QStringLiteral("بندر")),
                 QStringLiteral("بندر"));
        for (const QString &server : {main, branch})
            QCOMPARE(fValue(server, Drift), QString());
        QCOMPARE(fValue(main, Balances), fValue(branch, Balances));
    }

    // The main server crashes, then the link is cut again, both sides writing the two-way table: after
    // each, both two-way streams take it up again within seconds with no one enabling them.
    void twoWayResumesAfterRepeatedFaults()
    {
        const QString main = QStringLiteral("main");
        QSqlDatabase::removeDatabase(main);
        QVERIFY(fServers({QStringLiteral("kill"), Folder, main}));
        QCOMPARE(fRun(QStringLiteral("branch"), QStringLiteral("INSERT INTO Tbl_Acc_DefineProject VALUES "
                                                             "(1, 100045, '145', 'جاده')")),
                 QString());
        QTest::qWait(700);
        QVERIFY(fServers({QStringLiteral("up"), Folder, main}));
        QCOMPARE(fTwoWayCatchesUp(QStringLiteral("a crash of the main server"), 46), QString());
        pStartScheduler(main);
        QCOMPARE(fAwait(main, QStringLiteral("SELECT NameProject FROM Tbl_Acc_DefineProject WHERE RecNo = 100045"),
                        QStringLiteral("جاده")),
                 QStringLiteral("جاده"));
        QVERIFY(fServers({QStringLiteral("cut"), Folder}));
        // The sender window says why the two-way stream stands still.
        const QString state = fSenderStateSql(QStringLiteral("s.RecNo")).replace(u'?', u'1');
        for (const QString &server : {main, QStringLiteral("branch")})
            QCOMPARE(fAwait(server, QStringLiteral("SELECT State FROM (%1) w WHERE RecNo = 9").arg(state),
                            QStringLiteral("قطع ارتباط با فرستنده")),
                     QStringLiteral("قطع ارتباط با فرستنده"));
        QVERIFY(fServers({QStringLiteral("join"), Folder}));
        QCOMPARE(fTwoWayCatchesUp(QStringLiteral("a second cut link"), 47), QString());
    }
};

QTEST_MAIN(tst_TwoServers)
#include "tst_twoservers.moc"
