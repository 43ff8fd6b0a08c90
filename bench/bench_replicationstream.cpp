// The replication stream: 1,000 transactions of 100 rows (the company's projects, a program table) made on
// a main server reach a branch that subscribes to them through the replication functions, timed from the
// first statement until the branch holds the last row, as a ratio to the same statements in the same
// transactions run on the branch itself (aim 3 or less); then the lag at a steady 500 changes a second for
// 20 seconds, each row carrying the time it was written and the branch's commit time of it (both servers on
// this machine's clock), its 50th and 99th percentiles (aim p99 under 1 s). The two servers are started here
// at PostgreSQL's defaults but for what replication needs (tests/replication/transport/two_servers.sh with
// fsync on) and removed afterwards.
//   build-bench/bench/bench_replicationstream

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QThread>
#include <algorithm>
#include <cstdio>

namespace {
const QString Folder = QStringLiteral("/tmp/bench-rep-%1").arg(QCoreApplication::applicationPid());
const int Transactions = 1000;
const int RowsPerTransaction = 100;

bool fServers(const QStringList &arguments)
{
    QProcess p;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("TWO_SERVERS_DURABLE"), QStringLiteral("1"));
    p.setProcessEnvironment(environment);
    p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    p.start(QStringLiteral(TARVANEL_TWO_SERVERS), arguments);
    return p.waitForFinished(300000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

// The loopback address a server listens on (two_servers.sh), as the other server's register names it.
QString fAddress(const QString &server)
{
    QFile file(Folder + u'/' + server + QStringLiteral("/address"));
    return file.open(QIODevice::ReadOnly) ? QString::fromLatin1(file.readAll()).trimmed() : QString();
}

// A failed step stops the two servers before the run ends, so that none is left running.
[[noreturn]] void pFail()
{
    for (const QString &server : {QStringLiteral("main"), QStringLiteral("branch")})
        if (QSqlDatabase::contains(server)) QSqlDatabase::database(server, false).close();
    fServers({QStringLiteral("stop"), Folder});
    std::exit(1);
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
    if (!db.isOpen() && !db.open()) std::fprintf(stderr, "%s\n", qPrintable(db.lastError().text()));
    return db;
}

void pRun(const QString &server, const QString &sql)
{
    QSqlQuery q(fDb(server));
    if (!q.exec(sql)) {
        std::fprintf(stderr, "%s: %s\n", qPrintable(server), qPrintable(q.lastError().databaseText()));
        pFail();
    }
}

QString fValue(const QString &server, const QString &sql)
{
    QSqlQuery q(fDb(server));
    if (!q.exec(sql) || !q.next()) return {};
    return q.value(0).toString();
}

void pAwait(const QString &server, const QString &sql, const QString &expected, int seconds)
{
    QElapsedTimer timer;
    timer.start();
    while (fValue(server, sql) != expected) {
        if (timer.elapsed() > seconds * 1000) {
            std::fprintf(stderr, "%s never gave %s\n", qPrintable(sql), qPrintable(expected));
            pFail();
        }
        QThread::msleep(5);
    }
}

// One transaction's text: its rows of projects from key first on, one statement each.
QString fTransaction(int first)
{
    QString sql = QStringLiteral("BEGIN;");
    for (int i = 0; i < RowsPerTransaction; ++i)
        sql += QStringLiteral("INSERT INTO Tbl_Acc_DefineProject VALUES (1, %1, '%1', 'پروژه %1');")
                   .arg(first + i);
    return sql + QStringLiteral("COMMIT;");
}

// Milliseconds to run the transactions on the server, from key first on.
double fRunTransactions(const QString &server, int first)
{
    QElapsedTimer timer;
    timer.start();
    for (int t = 0; t < Transactions; ++t)
        pRun(server, fTransaction(first + t * RowsPerTransaction));
    return timer.nsecsElapsed() / 1e6;
}

void pSetUp()
{
    for (const QString &server : {QStringLiteral("main"), QStringLiteral("branch")}) {
        const int self = server == QLatin1String("main") ? 1 : 0;
        pRun(server,
             QStringLiteral("INSERT INTO Tbl_Main_DefineCompany (CompanyID, NameCompany, Active) VALUES "
                            "(1, 'یک', 1)"));
        pRun(server,
             QStringLiteral("INSERT INTO Rep.Tbl_DefineServer (Company, RecNo, ServerCode, ServerDes, "
                            "ServerName, UserName, Active, Self, ServerSource, LowID, HighID, "
                            "LowAdvertNo, HighAdvertNo) VALUES (1, 1, 1, 'مرکزی', '%1', "
                            "'tv_repl', 1, %2, 1, 1, 100000000, 1, 1000), (1, 2, 2, 'شعبه', "
                            "'%4', 'tv_repl', 1, %3, 0, 100000001, 200000000, 1001, 2000)")
                 .arg(fAddress(QStringLiteral("main")))
                 .arg(self)
                 .arg(1 - self)
                 .arg(fAddress(QStringLiteral("branch"))));
    }
    const QString main = QStringLiteral("main"), branch = QStringLiteral("branch");
    pRun(main,
         QStringLiteral("INSERT INTO Rep.Tbl_DefinePublisher (Company, RecNo, PublisherCode, PublisherName) "
                        "VALUES (1, 1, 1, 'پروژه ها')"));
    pRun(main, QStringLiteral("INSERT INTO Rep.Tbl_TablePublisher VALUES (1, 1, 1, 1016)"));
    pRun(main, QStringLiteral("SELECT Rep.SP_InstallPublisher(1)"));
    pRun(main, QStringLiteral("INSERT INTO Rep.Tbl_ServerReceiver (Company, RecNo, ServerCode, DataBaseName, "
                              "PublisherCode) VALUES (1, 1, 2, 'tarvanel', 1)"));
    pRun(main, QStringLiteral("SELECT Rep.SP_OpenReceiver(1)"));
    pRun(branch, QStringLiteral("INSERT INTO Rep.Tbl_ServerSender (Company, RecNo, ServerCode, DataBaseName, "
                                "PublisherCode) VALUES (1, 1, 1, 'tarvanel', 1)"));
    pRun(branch, QStringLiteral("SELECT Rep.SP_Subscribe(1)"));
    pAwait(branch, QStringLiteral("SELECT Status FROM Rep.Fun_SubscriptionState()"),
           QStringLiteral("replicating"), 60);
}

double fPercentile(std::vector<double> values, double p)
{
    std::sort(values.begin(), values.end());
    return values.at(std::min(values.size() - 1, size_t(p * values.size())));
}
} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    if (!fServers({QStringLiteral("start"), Folder, QStringLiteral(TARVANEL_DBSETUP)})) pFail();
    pSetUp();
    const QString main = QStringLiteral("main"), branch = QStringLiteral("branch");
    const int rows = Transactions * RowsPerTransaction;
    const QString count =
        QStringLiteral("SELECT count(*) FROM Tbl_Acc_DefineProject WHERE RecNo < 100000000");

    // The stream: from the main server's first statement until the branch holds every row.
    QElapsedTimer timer;
    timer.start();
    const double made = fRunTransactions(main, 1);
    pAwait(branch, count, QString::number(rows), 600);
    const double streamed = timer.nsecsElapsed() / 1e6;
    // The same transactions on the branch itself, keys of its own range.
    const double local = fRunTransactions(branch, 100000001);
    std::printf(
        "%d transactions of %d rows: made on the main server in %.0f ms, all on the branch after %.0f "
        "ms; the same run on the branch itself %.0f ms: ratio %.2f (aim 3 or less)\n",
        Transactions, RowsPerTransaction, made, streamed, local, streamed / local);

    // The lag at a steady 500 changes a second: five rows every 10 ms for 20 s, each naming when it was made.
    const int first = 200001, ticks = 2000;
    QElapsedTimer clock;
    clock.start();
    for (int t = 0; t < ticks; ++t) {
        QString sql = QStringLiteral("BEGIN;");
        for (int i = 0; i < 5; ++i)
            sql += QStringLiteral("INSERT INTO Tbl_Acc_DefineProject VALUES (1, %1, '%1', "
                                  "extract(epoch FROM clock_timestamp())::text);")
                       .arg(first + t * 5 + i);
        pRun(main, sql + QStringLiteral("COMMIT;"));
        const qint64 next = (t + 1) * 10;
        if (clock.elapsed() < next) QThread::msleep(next - clock.elapsed());
    }
    pAwait(branch,
           QStringLiteral("SELECT count(*) FROM Tbl_Acc_DefineProject WHERE RecNo >= %1 AND RecNo < %2")
               .arg(first)
               .arg(first + ticks * 5),
           QString::number(ticks * 5), 120);
    std::vector<double> lags;
    QSqlQuery q(fDb(branch));
    q.exec(QStringLiteral(
               "SELECT extract(epoch FROM pg_xact_commit_timestamp(xmin)) - NameProject::numeric FROM "
               "Tbl_Acc_DefineProject WHERE RecNo >= %1 AND RecNo < %2")
               .arg(first)
               .arg(first + ticks * 5));
    while (q.next())
        lags.push_back(q.value(0).toDouble() * 1000);
    std::printf(
        "lag at 500 changes a second over %.1f s: p50 %.0f ms, p99 %.0f ms, max %.0f ms (aim p99 under "
        "1,000 ms)\n",
        clock.elapsed() / 1000.0, fPercentile(lags, 0.5), fPercentile(lags, 0.99),
        *std::max_element(lags.begin(), lags.end()));
    for (const QString &server : {main, branch})
        QSqlDatabase::removeDatabase(server);
    return fServers({QStringLiteral("stop"), Folder}) ? 0 : 1;
}
